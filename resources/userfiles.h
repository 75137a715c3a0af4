// Templates of the user graphic-file lists: 98 the symbol files, 99 the vehicle-graphic files,
// 120 the report of a missing or faulty symbol file.
#pragma once
#define IDD_SYMBOL_FILE_LIST  98
#define IDD_VEHICLE_FILE_LIST 99
#define IDD_MISSING_FILE      120
#define IDC_FILE_LIST         106
#define IDC_CHOOSE_FILE       120
#define IDC_CLEAR_ENTRY       121
