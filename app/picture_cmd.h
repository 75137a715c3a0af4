// The picture export's commands: the export (menu command 262) and its options dialog (template
// 100; menu command 393 and the file dialog's options button).
#pragma once
#include <cstdint>
#include "core/platform.h"

constexpr uint32_t PICTURE_OPTIONS_TEMPLATE = 100;
// Radio buttons of template 100: the colour modes 1, 5, 2, 6, 10, 14, then the scales 1..16.
constexpr uint32_t PICTURE_MODE_FIRST_RADIO = 400;
constexpr uint32_t PICTURE_SCALE_FIRST_RADIO = 410;

void ExportPictureCommand();
// The options dialog (parent null: the active edit window); OK stores mode and scale.
void PictureOptionsDialog(WrapWindow parent);
// The radio button index (0..5) a mode preselects.
int PictureModeButton(int32_t mode);
