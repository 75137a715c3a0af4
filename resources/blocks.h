// Templates of the block commands and the position alarm.
#pragma once
#define IDD_POSITION_ALARM 115
