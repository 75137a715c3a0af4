// Neutral defaults of the train services until the trains and the clock are built: no train runs
// or is drawn, and the option values are kept. (The train records, the queues and the clock step
// are built: trains/train_records.cpp, trains/sim_clock.cpp; the event display:
// trains/event_display.cpp.)
#include "trains/train_services.h"
#include "core/misc.h"
#include "model/netfile_sections.h"

static int FollowMode = 0;
uint32_t TrainRunningOptions = 0;

void EmptyTrainHook() {}

int GetFollowMode() { return FollowMode; }
void SetFollowMode(int mode) { FollowMode = mode; }
