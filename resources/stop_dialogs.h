// Template numbers of the property dialogs of stops (16), slow sections in their full (17) and
// simple form (18), depot slots (49) and buffer stops (109).
#pragma once
#define IDD_STOP_PROPERTIES        16
#define IDD_SLOW_SECTION_FULL      17
#define IDD_SLOW_SECTION_SIMPLE    18
#define IDD_DEPOT_PROPERTIES       49
#define IDD_BUFFER_STOP_PROPERTIES 109
