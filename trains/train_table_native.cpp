// The train table's list entries in the native build: there is no device context to draw on (the
// tests read the runs through TrainTableRowRuns).
#include "trains/train_dialogs.h"

void DrawTrainTableEntry(void* drawItem) { (void)drawItem; }
