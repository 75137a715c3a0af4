// Templates of the block commands and the position alarm.
#pragma once
#define IDD_POSITION_ALARM 115
#define IDD_PASTE_BLOCK    106
