// Stand-ins of the counts that the status report reads from components not built yet: no signal
// installations, no signal elements, no text runs (see core/interim.h).
#include "app/status_info.h"

int GetSignalSystemCount() { return 0; }
int GetSignalElementCount(int* contacts) {
  if (contacts) *contacts = 0;
  return 0;
}
int GetTextRunCount() { return 0; }
