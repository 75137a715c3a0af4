// The small train services that have no file of their own: the follow mode, the train-running
// option word of key V (kept as the option file gives it), and the hook a new network calls.
#include "trains/train_services.h"
#include "core/misc.h"
#include "model/netfile_sections.h"

static int FollowMode = 0;
uint32_t TrainRunningOptions = 0;

void EmptyTrainHook() {}

int GetFollowMode() { return FollowMode; }
void SetFollowMode(int mode) { FollowMode = mode; }
