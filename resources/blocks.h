// Templates of the block commands and the position alarm.
#pragma once
#define IDD_POSITION_ALARM  115
#define IDD_PASTE_BLOCK     106
#define IDD_TRACK_LINE      59
#define IDD_RANDOM_BLOCKS   60
#define IDD_RANDOM_SETTINGS 61
#define IDD_MOVE_BLOCK      62
#define IDD_MOVE_CONFIRM    63
#define IDD_SCALE_BLOCK     64
#define IDD_SCALE_CONFIRM   65
#define IDD_CONVERT_KINDS   111
