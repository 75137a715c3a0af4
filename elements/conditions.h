// Condition texts: the typed form of line-reference lists ("L1+L2(T=Mon:8:00-9:00,N=3-7+9)"),
// parsed into the packed words of elements/lines.h and formatted back. Elements keep such lists
// for stops, slow sections, signal elements, switches, TP, route points and Dwx elements; the
// same text travels in copy texts, sections and reports.
#pragma once
#include <cstdint>

constexpr int COND_MAX_WORDS = 600;        // words of one record, those before included
constexpr int COND_TEXT_CAPACITY = 2001;   // what dialogs, copy texts and sections format into
constexpr int COND_WRITE_CAPACITY = 4002;  // what WriteConditionText formats into

// Usage kinds: which items a caller takes.
constexpr int COND_KIND_TIMES = 1;    // time windows and numbers
constexpr int COND_KIND_ACTIONS = 2;  // all but the state and depot-order items
constexpr int COND_KIND_ALL = 3;      // every item
constexpr int COND_KIND_ROUTE = 4;    // time windows, numbers and the line item

// Parses text into entries written at out, which lies inside a record that starts at base and
// already holds `before` words (out == base + before); the new words never pass the record's
// COND_MAX_WORDS. Returns the words written or a negative code (-1 .. -27). Without lenient every
// fault is reported with its message and the clash check covers the earlier words too; lenient
// shows nothing, drops entries with an unknown line, a faulty line item or a faulty time entry.
int ParseConditionText(const char16_t* text, uint32_t* out, int kind, const uint32_t* base,
                       int before, int lenient);
// The lenient parse into a record of its own (copy texts and sections).
int ParseConditions(const char16_t* text, int kind, uint32_t* out);
// 0 when the whole text fitted capacity units (with the terminator), 1 when it was cut; the
// record is formatted only as far as its entries lie wholly inside it.
int FormatConditionText(char16_t* buffer, int capacity, const uint32_t* record, int words);
// The same; with report set a cut text is told with information message 867.
int FormatConditions(char16_t* buffer, int capacity, const uint32_t* record, int words, int report);
// Writes the text of the record and a line end to the open output stream (nothing for 0 words);
// 0 or the stream's error.
int WriteConditionText(const uint32_t* record, int words);

// ResolveDepotReference flags.
constexpr int DEPREF_EMPTY_IS_ERROR = 1;
constexpr int DEPREF_OFFER_LIST = 2;
constexpr int DEPREF_ACCEPT_UNKNOWN = 4;
constexpr int DEPREF_NO_DEFAULT_SLOT = 8;
constexpr int DEPREF_MARKER = 16;
constexpr int DEPREF_SILENT = 32;
constexpr int DEPREF_MARKED = 0x8000;  // in *slotOut: the marker was typed
// A typed depot reference "name[:slot][marker]": the depot id with *slotOut (the slot, with
// DEPREF_MARKED when the marker counts); 0 for an empty or accepted unknown name; -1 after an
// error (told with the caller's message numbers unless DEPREF_SILENT). With DEPREF_OFFER_LIST the
// error box offers the depot list, and the slot the user picks there replaces the text (which
// holds at least 20 units): the depot's name, a colon and the slot number; the result stays -1,
// so the caller opens its form again with the new text.
int ResolveDepotReference(char16_t* text, int flags, int msgTooLong, int msgBadChar, int msgEmpty,
                          int msgUnknown, int msgSlot, int* slotOut);
// The same for a text that cannot be replaced: DEPREF_OFFER_LIST is not taken.
int ResolveDepotReference(const char16_t* text, int flags, int msgTooLong, int msgBadChar,
                          int msgEmpty, int msgUnknown, int msgSlot, int* slotOut);
