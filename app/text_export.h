// The text-table export: menu command 261 writes a plain-text report of the network (the track
// network's overview and the tables of the element kinds the user ticks) into a ".dat" file; its
// options dialog (template 101; menu command 394 and the file dialog's options button).
#pragma once
#include <cstdint>
#include "core/platform.h"

// The option word (option key Stat_Opt): the kinds written, the detail flag and the encoding.
constexpr uint32_t TEXT_EXPORT_OVERVIEW = 0x1, TEXT_EXPORT_LINES = 0x2, TEXT_EXPORT_DEPOTS = 0x4,
                   TEXT_EXPORT_TRAINS = 0x8, TEXT_EXPORT_TP = 0x10, TEXT_EXPORT_SWITCHES = 0x20,
                   TEXT_EXPORT_RP = 0x40, TEXT_EXPORT_SYSTEMS = 0x80, TEXT_EXPORT_DWX = 0x100,
                   TEXT_EXPORT_ELEMENTS = 0x200, TEXT_EXPORT_DETAILS = 0x400,
                   TEXT_EXPORT_UTF16 = 0x2000, TEXT_EXPORT_NARROW = 0x4000;
constexpr uint32_t TEXT_EXPORT_KINDS = 0x3FF;
constexpr uint32_t TEXT_EXPORT_DEFAULT = 2047;
constexpr uint32_t TEXT_OPTIONS_TEMPLATE = 101;
// Controls of template 101: the eleven check boxes in the order of the option bits shown, the
// separator's code and the three encodings.
constexpr uint32_t TEXT_OPTIONS_FIRST_CHECK = 470;
constexpr uint32_t TEXT_OPTIONS_SEPARATOR = 140;
constexpr uint32_t TEXT_OPTIONS_FIRST_RADIO = 400;

uint32_t GetTextExportOptions();
void SetTextExportOptions(uint32_t options);
// The separator of the tables that take one (option key Stat_Sep): one unit, below 32 kept as 32.
char16_t GetTextExportSeparator();
void SetTextExportSeparator(char16_t separator);

void ExportTextTableCommand();
void TextExportOptionsDialog(WrapWindow parent);
// Writes the file (file kind 4) as a temporary file beside it that replaces the old file only once
// complete: 0, or 1, 2 a stream error of a writer, 3 cannot create (also: cannot replace), 4, 5 a
// close error + 3.
int WriteTextTable(const char16_t* name);
int WriteTrackNetworkReport();  // 0 or the stream error

// The table writers in the order they are written, each with its option bit; tests replace them.
struct TextTableWriter {
  uint32_t bit;
  int (*write)(char16_t separator, int details);
};
constexpr int TEXT_TABLE_WRITERS = 10;
extern TextTableWriter TextTableWriters[TEXT_TABLE_WRITERS];
