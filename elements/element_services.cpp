// Settings of the element dialogs that the option file sets: the remembered defaults and symbol
// forms, kept and checked.
#include "elements/element_services.h"
#include "core/misc.h"

// The three dialog defaults start at form 0 and change only through their setters below, which
// refuse any form outside the setter's range.
static int StopDefault = 0, SlowSectionDefault = 0, BufferStopDefault = 0;
int StoreHstSwitch = 0;
// Stores v only when it lies in 0..high and returns 0; otherwise returns 1 and leaves the target
// as it was, e.g. SetInRange(&StopDefault, 17, 16) returns 1 and the default keeps its old form.
static int SetInRange(int* target, int v, int high) {
  if (v < 0 || v > high) return 1;
  *target = v;
  return 0;
}
int GetStopDefault() { return StopDefault; }
int SetStopDefault(int form) { return SetInRange(&StopDefault, form, 16); }
int GetSlowSectionDefault() { return SlowSectionDefault; }
int SetSlowSectionDefault(int form) { return SetInRange(&SlowSectionDefault, form, 17); }
int GetBufferStopDefault() { return BufferStopDefault; }
int SetBufferStopDefault(int form) { return SetInRange(&BufferStopDefault, form, 11); }

// Remembered symbol forms of the signal, switch, route-point, TP and Dwx dialogs (option keys
// BauformHSig .. BauformSK, BauformWei, BauformRp, BauformTp, BauformDwx).
static int SymbolForms[9];
// Slots of SymbolForms by which: 0..4 the signal forms HSig, VSig, KSig, BUESig and SK, 5 switch,
// 6 route point, 7 TP, 8 Dwx; which is not checked here and comes only from the fixed numbers in
// the accessors below.
static int SetForm(int which, int form, int highest) {
  return SetInRange(&SymbolForms[which], form, highest);
}
int GetSignalSymbolFormHSig() { return SymbolForms[0]; }
int SetSignalSymbolFormHSig(int form) { return SetForm(0, form, 59); }
int GetSignalSymbolFormVSig() { return SymbolForms[1]; }
int SetSignalSymbolFormVSig(int form) { return SetForm(1, form, 59); }
int GetSignalSymbolFormKSig() { return SymbolForms[2]; }
int SetSignalSymbolFormKSig(int form) { return SetForm(2, form, 47); }
int GetSignalSymbolFormBUESig() { return SymbolForms[3]; }
int SetSignalSymbolFormBUESig(int form) { return SetForm(3, form, 23); }
int GetSignalSymbolFormSK() { return SymbolForms[4]; }
int SetSignalSymbolFormSK(int form) { return SetForm(4, form, 11); }
int GetSwitchSymbolForm() { return SymbolForms[5]; }
int SetSwitchSymbolForm(int form) { return SetForm(5, form, 2); }
int GetRoutePointSymbolForm() { return SymbolForms[6]; }
int SetRoutePointSymbolForm(int form) { return SetForm(6, form, 2); }
int GetTpSymbolForm() { return SymbolForms[7]; }
int SetTpSymbolForm(int form) { return SetForm(7, form, 2); }
int GetDwxSymbolForm() { return SymbolForms[8]; }
int SetDwxSymbolForm(int form) { return SetForm(8, form, 2); }
int StoreSigASwitch = 0;
