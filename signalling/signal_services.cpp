// The signal store's places in the rest of the program: its section row, clear row and post-load
// step, the name fields of dialogs, and the depot names of signal systems.
#include <cstring>
#include "app/dialog.h"
#include "app/dialog_fields.h"
#include "core/misc.h"
#include "elements/depots.h"
#include "model/netfile_sections.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"

// The name that stands `step` places from `text` in the name order (a step below 1 counts back
// from the end), the first name when text names nothing; 1 when there are no names.
template <class T>
static int StepName(T* head, int count, const char16_t* text, char16_t* out, int step) {
  if (!head || count <= 0) return 1;
  int index = -1, i = 0;
  for (T* p = head; p; p = p->next, i++)
    if (CompareStrings(p->name, text, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) == 0) {
      index = i;
      break;
    }
  int target = 0;
  if (index >= 0) {
    int64_t t = ((int64_t)index + step) % count;
    target = (int)(t < 0 ? t + count : t);
  }
  T* p = head;
  for (int k = 0; k < target && p->next; k++) p = p->next;
  CopyString(out, p->name);
  return 0;
}
static int SystemNameCount() { return Signals.systemCount; }
static int ElementNameCount() { return Signals.elementCount; }
static int StepSystemName(const char16_t* text, char16_t* out, int step) {
  return StepName(Signals.systems, Signals.systemCount, text, out, step);
}
static int StepElementName(const char16_t* text, char16_t* out, int step) {
  return StepName(Signals.elements, Signals.elementCount, text, out, step);
}

void GetDepotSignalSystemName(uint32_t system, char16_t* name, int capacity) {
  if (capacity <= 0) return;
  name[0] = 0;
  SignalSystem* s = system ? FindSignalSystem(system) : nullptr;
  if (s) CopyStringLimited(name, s->name, capacity);
}

void RegisterSignalServices() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "SIGS") == 0) {
      row.read = LoadSignals;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveSignals;
#endif
    }
  NetClearOrder[NET_CLEAR_SIGNALS] = ClearSignals;
  for (NetPostLoadStep& step : NetPostLoadSteps)
    if (std::strcmp(step.what, "FixSignalsAfterLoad") == 0) step.run = FixSignalsAfterLoad;
  SetDialogNameSource(DLGK_SIGNAL_SYSTEM, SystemNameCount, StepSystemName);
  SetDialogNameSource(DLGK_SIGNAL_ELEMENT, ElementNameCount, StepElementName);
}
