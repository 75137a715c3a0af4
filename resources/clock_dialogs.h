// Templates of the clock and simulation forms: 46 the clock settings, 47 the simulated day and
// time, 48 the stop time, 51 the cell scale and the grid of the edit windows.
#pragma once
#define IDD_CLOCK_SETTINGS        46
#define IDD_SIMULATION_TIME       47
#define IDD_STOP_TIME             48
#define IDD_SIMULATION_PARAMETERS 51
