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

static uint32_t DefaultTrainFlags = 0;
static char16_t DefaultTrainTexts[3][33];
void GetDefaultTrainTexts(uint32_t* flags, char16_t* text0, char16_t* text1, char16_t* text2) {
  if (flags) *flags = DefaultTrainFlags;
  char16_t* outs[3] = {text0, text1, text2};
  for (int i = 0; i < 3; i++)
    if (outs[i]) CopyString(outs[i], DefaultTrainTexts[i]);
}
int SetDefaultTrainTexts(uint32_t flags, const char16_t* text0, const char16_t* text1,
                         const char16_t* text2) {
  const char16_t* ins[3] = {text0, text1, text2};
  for (const char16_t* t : ins)
    if (t && StringLength(t) >= 33) return 1;
  DefaultTrainFlags = flags;
  for (int i = 0; i < 3; i++) CopyString(DefaultTrainTexts[i], ins[i] ? ins[i] : u"");
  return 0;
}
