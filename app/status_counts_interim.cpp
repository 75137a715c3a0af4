// Stand-in of the count that the status report reads from the text labels until they are built:
// no text runs (see core/interim.h).
#include "app/status_info.h"

int GetTextRunCount() { return 0; }
