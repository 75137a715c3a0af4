// The signal systems and elements in the block copy text ("SIGANL", "SIGELEM"), the block hooks of
// the signal elements, and the report of the text export.
#pragma once
#include <cstdint>
#include "elements/element_store.h"

// 1 when an element inside the box names the system in its condition or an action list.
int IsSystemReferencedInBox(uint32_t id, const ElementBox& box);

// Copy: the systems that the box uses (its elements, depot slots and switch controls), in name
// order, and the elements inside the box. 0 or the first line error.
int WriteSignalSystemsText(const ElementBox& box);
int WriteSignalElementsText(const ElementBox& box);
// Paste: 0; 2 bad text (fatal); else a warning mask: 4 a name already held or an element not
// made, 8 no id for a new system, 16 a system's text, pattern or fields not stored. Pasted
// elements get fresh names; a system whose name is held already is used as it is.
int ReadSignalSystemsText(int* lineIndex);
int ReadSignalElementsText(int* lineIndex, int dx, int dy, int dlevel);
// The systems made by a paste are noted, and taken back when the paste fails.
void NoteSignalSystemsBeforePaste();
void RemoveSignalSystemsOfPaste(const ElementBox& box);

// Block hooks of the elements (the family table).
void MoveSignalsInBox(const ElementBox& box, int dx, int dy, int dlevel);
void TransformSignalsInBox(const ElementBox& box, int a, int b, int c, int d);
void DeleteSignalsInBox(const ElementBox& box);
int SignalsCrossBox(const ElementBox& a, const ElementBox& b);

// ---- report (text export) ------------------------------------------------------------------------
// The elements that refer to a system: signals whose condition names it (directly or through
// their linked element), contacts and signals whose entry actions name it, elements whose exit
// actions name it, and the contacts and signals that refer to it in any way.
struct SignalReferenceCounts {
  int conditions, entryContacts, entrySignals, exits, contacts, signals;
};
SignalReferenceCounts CountSystemReferences(uint32_t id);
// The systems and the elements, each a heading with the count and one block per record, into the
// open output stream: 0 or the first stream error.
int ListSignalSystems();
int ListSignalElements();
