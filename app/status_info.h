// The status report on the network, its contents, the trains, the grid, the system and the files
// in use (dialog 50, command 417), and the general information of a network (dialog 20,
// command 307). ShowStatusInfo and EditGeneralInfo are declared with the train services.
#pragma once
#include <cstdint>
#include "app/dialog.h"

constexpr uint32_t GENERAL_INFO_TEMPLATE = 20, STATUS_REPORT_TEMPLATE = 50;
// Room of the report the status command shows: about 60 lines, three of them with file names of
// up to 512 characters.
constexpr int STATUS_REPORT_CHARS = 16384;
constexpr int GENERAL_INFO_LINE = 80;     // characters of texts 0 and 1
constexpr int GENERAL_INFO_TEXT = 20000;  // characters of text 2

// What the report reads from the system: the network file's date, the operating system, the
// memory, the screen and the present time.
struct StatusSystemValues {
  int fileDateOk;  // 0: the file's date could not be read ("?")
  int fileYear, fileMonth, fileDay, fileHour, fileMinute, fileSecond;
  uint32_t osVersion;  // major << 16 | minor
  int osClass;         // 1..8 the known systems, else unknown
  char16_t osExtra[128];
  uint64_t totalPhysical, freePhysical, totalVirtual, freeVirtual;  // bytes
  uint32_t memoryLoad;                                              // percent
  int32_t blockCount;                                               // the allocator's blocks
  uint32_t byteTotal;                                               // and their bytes
  int bitsPerPixel, screenWidth, screenHeight;
  int nowYear, nowMonth, nowDay, nowHour, nowMinute, nowSecond;
};
// Fills the values; the platform's by default, tests set a source of their own.
typedef void (*StatusSystemFn)(StatusSystemValues* out);
extern StatusSystemFn StatusSystemSource;
void ReadStatusSystemValues(StatusSystemValues* out);

// Writes the report's lines (each ended by its terminator, the list ended by an empty line) into
// buffer of capacity characters. A line that would not fit together with the end mark is not
// written: the list ends before it and the result is 1; else 0.
int BuildStatusReport(char16_t* buffer, int capacity);

intptr_t QUIL_DLGCALL DlgF_StatusInfo(WrapWindow window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam);
intptr_t QUIL_DLGCALL DlgF_EditAllgInfo(WrapWindow window, uint32_t message, uintptr_t wParam,
                                        intptr_t lParam);
