// Template numbers of the route point, TP and Dwx dialogs: 33 the route point, 34 its actions, 35
// the Dwx element, 36 the TP element, 37 the TP's additional values, 38 the time offset of a
// schedule, 41 the route point list, 42 the TP list, 43 the Dwx list (32, the route lists of a
// switch, is with the switch dialogs).
#pragma once
#define IDD_ROUTE_POINT 33
#define IDD_RP_ACTIONS  34
#define IDD_DWX         35
#define IDD_TP          36
#define IDD_TP_VALUES   37
#define IDD_TIME_OFFSET 38
#define IDD_RP_LIST     41
#define IDD_TP_LIST     42
#define IDD_DWX_LIST    43
