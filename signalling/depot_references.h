// Typed lists of depot references ("name[:slot], ...") as the destination and depot-slot lists of
// the element dialogs take them: pairs (depot id, slot; slot 0 = the whole depot) of words.
#pragma once
#include <cstdint>

constexpr int DEPOT_REFS_MAX_WORDS = 598;  // words of one typed list (299 pairs)

// Reads the comma-separated references of text into pairs (room for DEPOT_REFS_MAX_WORDS words).
// A depot may stand once with slot 0 or with different slots, in this list and apart from the
// other list (otherWords words; may be empty). Returns the number of words written; -1 when the
// list is full, -2 on a bad entry (each after its message). badAt (may be null) receives the
// index in text of the item that failed, else -1. A bad reference offers the depot list; the slot
// the user picks there takes the item's place in text (capacity units with the terminator) when
// the text then fits.
int ParseDepotReferences(char16_t* text, int capacity, uint32_t* pairs, const uint32_t* other,
                         int otherWords, int* badAt);
