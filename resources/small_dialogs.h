// Templates of the small dialogs: 20 the general information of a network, 21 going to a
// position, 22 the stored positions, 23 one saved position, 50 the status report, 53 the About
// box; menu 3 the context menu of the stored positions.
#pragma once
#define IDD_GENERAL_INFO   20
#define IDD_GO_TO_POSITION 21
#define IDD_POSITIONS      22
#define IDD_POSITION_ENTRY 23
#define IDD_STATUS_REPORT  50
#define IDD_ABOUT          53
#define MENU_POSITIONS     3
