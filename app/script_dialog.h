// The error dialog of the drawing-script import (template 110).
#pragma once
#include <cstdint>

constexpr uint32_t SCRIPT_ERROR_TEMPLATE = 110;

// Shows the title, the line, the keyword line and the fault text; the dialog's result: 120 go on,
// 121 go on and ignore later errors, anything else stop.
int RunScriptErrorDialog(const char16_t* title, const char16_t* lineText,
                         const char16_t* keywordText, const char16_t* text);
