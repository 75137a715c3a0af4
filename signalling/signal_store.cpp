// The store of signal systems and signal elements: name-ordered lists, id buckets shared by both
// kinds of record, position buckets of signals and contacts, ids, names and the references between
// elements and systems.
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/depots.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/sim_clock.h"

// The one store instance. InitSignals must run before any lookup, because the buckets and lists
// start as null pointers.
SignalStoreState Signals;

// One comparison, ignoring case and blanks, serves both the name ordering of the lists and every
// exact-name lookup, so names differing only in case or blanks count as the same name.
static int NameOrder(const char16_t* a, const char16_t* b) {
  return CompareStrings(a, b, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS);
}
// Masks the low bits of a value. This stays in range only if SIGNAL_BUCKETS is a power of two:
// with 64 buckets, for example, id 70 maps to bucket 6.
static int Bucket(uint32_t v) { return (int)(v & (SIGNAL_BUCKETS - 1)); }
static int IsSignalKind(uint32_t kind) { return kind >= 1 && kind <= 4; }
// Contacts have their own position table. Every other kind, including ones outside 1..4, goes into
// the signal table.
static SignalElement** PositionTable(uint32_t kind) {
  return kind == SIGKIND_CONTACT ? Signals.contactAt : Signals.signalAt;
}

static void FreeSystem(SignalSystem* s) {
  if (s->pattern) MemFree(s->pattern);
  if (s->text) MemFree(s->text);
  if (s->members) MemFree(s->members);
  MemFree(s);
}
static void FreeElement(SignalElement* e) {
  if (e->lines) MemFree(e->lines);
  if (e->slots) MemFree(e->slots);
  MemFree(e);
}

void InitSignals() {
  // Zeroing leaves every list, bucket, count and cursor empty. nextId starts at 1 because 0 is the
  // "none" or failure value of the id functions.
  FillMem(&Signals, 0, sizeof Signals);
  Signals.nextId = 1;
}

void ClearSignals() {
  // The successor is read before the record is freed. Bucket and side lists are not walked, since
  // InitSignals wipes them afterwards.
  for (SignalSystem* s = Signals.systems; s;) {
    SignalSystem* n = s->next;
    FreeSystem(s);
    s = n;
  }
  for (SignalElement* e = Signals.elements; e;) {
    SignalElement* n = e->next;
    FreeElement(e);
    e = n;
  }
  InitSignals();
}

void ExitSignals() { ClearSignals(); }

// ---- lookups ---------------------------------------------------------------------------------------
SignalSystem* FindSignalSystem(uint32_t id) {
  for (SignalSystem* s = Signals.systemBuckets[Bucket(id)]; s; s = s->nextInBucket)
    if (s->id == id) return s;
  return nullptr;
}
SignalElement* FindSignalElementById(uint32_t id) {
  for (SignalElement* e = Signals.elementBuckets[Bucket(id)]; e; e = e->nextInBucket)
    if (e->id == id) return e;
  return nullptr;
}
// Position buckets are keyed on x alone, so y and level must still be compared. A negative x finds
// nothing.
static SignalElement* FindIn(SignalElement** table, int x, int y, int level) {
  if (x < 0) return nullptr;
  for (SignalElement* e = table[Bucket((uint32_t)x)]; e; e = e->nextAtPosition)
    if (e->x == x && e->y == y && e->level == level) return e;
  return nullptr;
}
SignalElement* FindSignalAt(int x, int y, int level) {
  return FindIn(Signals.signalAt, x, y, level);
}
SignalElement* FindContactAt(int x, int y, int level) {
  return FindIn(Signals.contactAt, x, y, level);
}
SignalElement* FindSignalElementAt(int x, int y, int level) {
  SignalElement* e = FindSignalAt(x, y, level);
  // When a cell holds both a signal and a contact, the signal wins.
  return e ? e : FindContactAt(x, y, level);
}
SignalSystem* FindSignalSystemByNameExact(const char16_t* name) {
  for (SignalSystem* s = Signals.systems; s; s = s->next)
    if (NameOrder(s->name, name) == 0) return s;
  return nullptr;
}
SignalElement* FindSignalElementByNameExact(const char16_t* name) {
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (NameOrder(e->name, name) == 0) return e;
  return nullptr;
}
// Systems are positive, elements are the negated element id, and 0 means no match or an empty
// name. Systems are checked first.
int GetSignalIdByName(const char16_t* name) {
  if (!name || !name[0]) return 0;
  if (SignalSystem* s = FindSignalSystemByNameExact(name)) return (int)s->id;
  if (SignalElement* e = FindSignalElementByNameExact(name)) return -(int)e->id;
  return 0;
}
int GetSignalSystemCount() { return Signals.systemCount; }
int GetSignalElementCount(int* contacts) {
  if (contacts) {
    int n = 0;
    for (SignalElement* e = Signals.elements; e; e = e->next) n += e->kind == SIGKIND_CONTACT;
    *contacts = n;
  }
  return Signals.elementCount;
}
int GetSignalSystemState(uint32_t id) {
  SignalSystem* s = FindSignalSystem(id);
  return s ? s->state : 0;
}
int GetSignalSystemName(uint32_t id, char16_t* name) {
  SignalSystem* s = FindSignalSystem(id);
  // The name is emptied first, so a caller gets an empty string when the id is unknown. The return
  // is the system's state, or 0.
  if (name) name[0] = 0;
  if (!s) return 0;
  if (name) CopyString(name, s->name);
  return s->state;
}
// Selector -1 starts at the first system in name order, and -2 steps past the previous result. Any
// other value is looked up as an id and also becomes the cursor, so a following -2 continues from
// it in name order.
int QuerySignalSystems(int selector, char16_t* name) {
  SignalSystem* s;
  if (selector == -1)
    s = Signals.systems;
  else if (selector == -2)
    s = Signals.queryCursor ? Signals.queryCursor->next : nullptr;
  else
    s = FindSignalSystem((uint32_t)selector);
  Signals.queryCursor = s;
  if (!s) return 0;
  if (name) CopyString(name, s->name);
  return s->state;
}

// ---- ids and names ---------------------------------------------------------------------------------
static int IdTaken(uint32_t id) { return FindSignalSystem(id) || FindSignalElementById(id); }

uint32_t NewSignalId() {
  // Systems and elements draw ids from one range, which IdTaken checks across both. When their
  // total reaches SIGNAL_ID_MAX, no id can be free and 0 is returned. Otherwise the search below
  // is sure to end.
  if ((uint32_t)(Signals.systemCount + Signals.elementCount) >= SIGNAL_ID_MAX) return 0;
  uint32_t id = Signals.nextId;
  if (id < 1 || id > SIGNAL_ID_MAX) id = 1;
  while (IdTaken(id)) id = id >= SIGNAL_ID_MAX ? 1 : id + 1;
  // nextId keeps the returned id, not the one after it, so the next call skips it once it is
  // inserted. For example, with nextId 5 and ids 5 and 6 taken, 7 is returned and kept.
  Signals.nextId = id;
  return id;
}

static char16_t KindLetter(int kind) {
  // Contacts use index 1, kinds 1..4 use kind + 1, and anything else uses 0. If the language text
  // ends before that index, or the entry is 0, the letter 'S' is used.
  int index = kind == SIGKIND_CONTACT ? 1 : kind >= 1 && kind <= 4 ? kind + 1 : 0;
  const char16_t* letters = GetLangText(LANG_ID(14140));
  for (int i = 0; i < index; i++)
    if (!letters[i]) return u'S';
  return letters[index] ? letters[index] : u'S';
}

void MakeDefaultSignalName(int kind, uint32_t id, char16_t* out) {
  out[0] = KindLetter(kind);
  // The name is the kind letter followed by the id's digits. The returned digit count places the
  // terminator.
  int n = FormatUnsignedDigits(out + 1, id, 1);
  out[1 + n] = 0;
}

static int NameTaken(const char16_t* name) {
  return FindSignalSystemByNameExact(name) || FindSignalElementByNameExact(name);
}

int MakeUniqueSignalName(int kind, uint32_t* id, char16_t* out) {
  uint32_t n = NewSignalId();
  if (id) *id = n;
  MakeDefaultSignalName(kind, n, out);
  // The default name is kept when nobody uses it. Otherwise fixed-width names follow, from
  // letter_NNNNNN_00 to letter_NNNNNN_99, each eleven characters long, with the id in six digits
  // at positions 2..7.
  if (!NameTaken(out)) return 0;
  for (uint32_t k = 0; k <= 99; k++) {
    out[0] = KindLetter(kind);
    out[1] = u'_';
    FormatUnsignedDigits(out + 2, n, 6);
    out[8] = u'_';
    FormatUnsignedDigits(out + 9, k, 2);
    out[11] = 0;
    if (!NameTaken(out)) return 0;
  }
  // After all 100 variants are taken, the name is emptied and 1 is returned. The id was already
  // handed out through *id.
  out[0] = 0;
  return 1;
}

// ---- lists -----------------------------------------------------------------------------------------
template <class T>
static void InsertByName(T** head, T* r) {
  T** p = head;
  while (*p && NameOrder((*p)->name, r->name) < 0) p = &(*p)->next;
  r->next = *p;
  *p = r;
}
template <class T>
static void UnlinkFrom(T** head, T* r) {
  // A record not in the list leaves the list unchanged.
  for (T** p = head; *p; p = &(*p)->next)
    if (*p == r) {
      *p = r->next;
      return;
    }
}

static void UnlinkTimed(SignalSystem* s) {
  for (SignalSystem** p = &Signals.timed; *p; p = &(*p)->nextTimed)
    if (*p == s) {
      *p = s->nextTimed;
      break;
    }
  // The link is cleared even when the system was not listed, so a later relink starts clean.
  s->nextTimed = nullptr;
}
void RelinkSignalTimed(SignalSystem* s) {
  // Unlinking first means repeated calls never put a system on the timed list twice. Only systems
  // with a pattern are put back, at the front, after their next start is computed.
  UnlinkTimed(s);
  if (!s->pattern) return;
  ComputeNextStart(s);
  s->nextTimed = Signals.timed;
  Signals.timed = s;
}
static void UnlinkDelayed(SignalElement* e) {
  for (SignalElement** p = &Signals.delayed; *p; p = &(*p)->nextDelayed)
    if (*p == e) {
      *p = e->nextDelayed;
      break;
    }
  e->nextDelayed = nullptr;
}
void RelinkSignalDelayed(SignalElement* e) {
  // Only elements flagged SIGEL_DELAYED stay on the delayed list, and calling twice never lists
  // one twice.
  UnlinkDelayed(e);
  if (!(e->flags & SIGEL_DELAYED)) return;
  e->nextDelayed = Signals.delayed;
  Signals.delayed = e;
}

// Puts a system into its id bucket, the timed list when it has a pattern, and the name list, and
// counts it. The id must be set first, because the bucket comes from it.
static void InsertSystem(SignalSystem* s) {
  s->nextInBucket = Signals.systemBuckets[Bucket(s->id)];
  Signals.systemBuckets[Bucket(s->id)] = s;
  s->nextTimed = nullptr;
  if (s->pattern) RelinkSignalTimed(s);
  InsertByName(&Signals.systems, s);
  Signals.systemCount++;
}
static void UnlinkSystem(SignalSystem* s) {
  UnlinkFrom(&Signals.systems, s);
  UnlinkTimed(s);
  for (SignalSystem** p = &Signals.systemBuckets[Bucket(s->id)]; *p; p = &(*p)->nextInBucket)
    if (*p == s) {
      *p = s->nextInBucket;
      break;
    }
  // The query cursor is dropped, so a later "next" query cannot follow a system that is about to
  // be freed.
  if (Signals.queryCursor == s) Signals.queryCursor = nullptr;
  Signals.systemCount--;
}

// The id, kind and x must be set before the call, because they choose the id bucket and the
// position table and bucket.
void InsertSignalElement(SignalElement* e) {
  InsertByName(&Signals.elements, e);
  e->nextDelayed = nullptr;
  if (e->flags & SIGEL_DELAYED) RelinkSignalDelayed(e);
  e->nextInBucket = Signals.elementBuckets[Bucket(e->id)];
  Signals.elementBuckets[Bucket(e->id)] = e;
  SignalElement** table = PositionTable(e->kind);
  e->nextAtPosition = table[Bucket((uint32_t)e->x)];
  table[Bucket((uint32_t)e->x)] = e;
  Signals.elementCount++;
}
// Finds the bucket from the element's current kind and x, so it must run before either of them
// changes.
static void UnlinkPosition(SignalElement* e) {
  SignalElement** table = PositionTable(e->kind);
  for (SignalElement** p = &table[Bucket((uint32_t)e->x)]; *p; p = &(*p)->nextAtPosition)
    if (*p == e) {
      *p = e->nextAtPosition;
      return;
    }
}
static void UnlinkElement(SignalElement* e) {
  UnlinkFrom(&Signals.elements, e);
  UnlinkDelayed(e);
  for (SignalElement** p = &Signals.elementBuckets[Bucket(e->id)]; *p; p = &(*p)->nextInBucket)
    if (*p == e) {
      *p = e->nextInBucket;
      break;
    }
  UnlinkPosition(e);
  Signals.elementCount--;
}

// Must run after a name change, to keep the list in name order.
void ReinsertSignalSystem(SignalSystem* s) {
  UnlinkFrom(&Signals.systems, s);
  InsertByName(&Signals.systems, s);
}
void ReinsertSignalElement(SignalElement* e) {
  UnlinkFrom(&Signals.elements, e);
  InsertByName(&Signals.elements, e);
}

// Unlinks under the old id before the id changes. The caller must pass an id no other record uses,
// because this function does not check.
void SetSignalElementId(SignalElement* e, uint32_t id) {
  for (SignalElement** p = &Signals.elementBuckets[Bucket(e->id)]; *p; p = &(*p)->nextInBucket)
    if (*p == e) {
      *p = e->nextInBucket;
      break;
    }
  e->id = id;
  e->nextInBucket = Signals.elementBuckets[Bucket(id)];
  Signals.elementBuckets[Bucket(id)] = e;
}

// Moves an element to another cell or kind (position bucket follows).
void MoveSignalElement(SignalElement* e, int x, int y, int level, uint32_t kind) {
  // Unlinking uses the old kind and x, so it must come before they are overwritten.
  UnlinkPosition(e);
  e->x = x;
  e->y = y;
  e->level = level;
  e->kind = kind;
  SignalElement** table = PositionTable(kind);
  e->nextAtPosition = table[Bucket((uint32_t)x)];
  table[Bucket((uint32_t)x)] = e;
}

uint32_t CreateSignalSystem(uint32_t id) {
  // A nonzero id is taken as given: it fails when it is above SIGNAL_ID_MAX or already used. An id
  // of 0 asks for a fresh one.
  if (id) {
    if (id > SIGNAL_ID_MAX || IdTaken(id)) return 0;
  } else if (!(id = NewSignalId())) {
    return 0;
  }
  SignalSystem* s = (SignalSystem*)MemAlloc(sizeof(SignalSystem));
  if (!s) return 0;
  FillMem(s, 0, sizeof *s);
  s->id = id;
  s->maximum = 1;
  s->threshold = 1;
  // The new system starts at count 0 with threshold 1. State 3 is the value SetSignalSystem gives
  // when the count is below the threshold.
  s->state = 3;
  InsertSystem(s);
  return id;
}

int CreateSignalElement(int x, int y, int level, uint32_t form, uint32_t code,
                        SignalElement** out) {
  // The mark bit is stripped before classifying. A symbol that gives 0 becomes a combined signal.
  int kind = ClassifySignalSymbol(code & ~(uint32_t)CELL_MARK_BIT, nullptr);
  uint32_t id = NewSignalId();
  if (!id) return 2;
  SignalElement* e = (SignalElement*)MemAlloc(sizeof(SignalElement));
  if (!e) return 2;
  FillMem(e, 0, sizeof *e);
  e->x = x;
  e->y = y;
  e->level = level;
  e->form = form;
  e->kind = kind ? (uint32_t)kind : SIGKIND_COMBINED;
  e->id = id;
  // Both due times start as "none", so WriteDue writes one byte for each.
  e->entryDue.hour = e->exitDue.hour = SIGNAL_NO_DUE;
  InsertSignalElement(e);
  if (out) *out = e;
  return 0;
}

// ---- references ------------------------------------------------------------------------------------
static SignalSystem* SystemOfToken(uint32_t token) {
  return token >= 1 && token <= SIGNAL_ID_MAX ? FindSignalSystem(token) : nullptr;
}
static SignalSystem* SystemOfAction(int32_t a) {
  // Actions carry a sign, and only its magnitude names the system, so -7 and 7 both mean system 7.
  // The 64-bit negation keeps INT32_MIN from overflowing.
  uint32_t v = a < 0 ? (uint32_t)(-(int64_t)a) : (uint32_t)a;
  return SystemOfToken(v);
}

static void ResolveOne(SignalElement* e) {
  // The ref arrays run parallel to tokens, entry and exit, one pointer per slot. An unknown id
  // gives null.
  for (int i = 0; i < e->tokenCount; i++) e->tokenRefs[i] = SystemOfToken(e->tokens[i]);
  for (int i = 0; i < e->entryCount; i++) e->entryRefs[i] = SystemOfAction(e->entry[i]);
  for (int i = 0; i < e->exitCount; i++) e->exitRefs[i] = SystemOfAction(e->exit[i]);
  e->linked = nullptr;
  // Only distant and combined signals keep a linked element. A link to a missing element, or to
  // the element itself, is erased together with its id, so it is not saved. All other kinds always
  // get linkedId 0.
  if (e->kind == SIGKIND_DISTANT || e->kind == SIGKIND_COMBINED) {
    if (e->linkedId) {
      e->linked = FindSignalElementById(e->linkedId);
      if (!e->linked || e->linked == e) {
        e->linked = nullptr;
        e->linkedId = 0;
      }
    }
  } else {
    e->linkedId = 0;
  }
}

void ResolveElementReferences(SignalElement* e) {
  if (e) {
    ResolveOne(e);
    return;
  }
  for (SignalElement* p = Signals.elements; p; p = p->next) ResolveOne(p);
}

static int AddMember(SignalSystem* s, SignalElement* e) {
  // The last slot is checked first as a quick path for repeated adds of one element; the full scan
  // then keeps the array free of duplicates. Storage grows by doubling, starting at 4. On
  // allocation failure, 1 is returned and the array is left as it was.
  if (s->memberCount && s->members[s->memberCount - 1] == e) return 0;
  for (int i = 0; i < s->memberCount; i++)
    if (s->members[i] == e) return 0;
  if (s->memberCount == s->memberCapacity) {
    int capacity = s->memberCapacity ? s->memberCapacity * 2 : 4;
    size_t bytes = (size_t)capacity * sizeof(SignalElement*);
    SignalElement** grown =
        (SignalElement**)(s->members ? MemRealloc(s->members, bytes) : MemAlloc(bytes));
    if (!grown) return 1;
    s->members = grown;
    s->memberCapacity = capacity;
  }
  s->members[s->memberCount++] = e;
  return 0;
}

static void ClearMembers(SignalSystem* s) {
  s->memberCount = 0;
  if (s->members) MemFree(s->members);
  s->members = nullptr;
  s->memberCapacity = 0;
}

// Adds e to every system its condition (and its linked element's) names: only to `only` when set.
static int AddMemberships(SignalElement* e, SignalSystem* only) {
  // Only signal kinds 1..4 join systems. The linked element's tokens are looked up directly, so
  // they do not depend on that element's refs having been resolved.
  if (!IsSignalKind(e->kind)) return 0;
  int r = 0;
  for (int i = 0; i < e->tokenCount; i++)
    if (e->tokenRefs[i] && (!only || e->tokenRefs[i] == only)) r |= AddMember(e->tokenRefs[i], e);
  if (e->linked)
    for (int i = 0; i < e->linked->tokenCount; i++) {
      SignalSystem* s = SystemOfToken(e->linked->tokens[i]);
      if (s && (!only || s == only)) r |= AddMember(s, e);
    }
  return r;
}

int RebuildSystemMembers(SignalSystem* s) {
  int r = 0;
  if (s) {
    // The count is reset but the storage is kept for refilling. A system left without members
    // gives up its storage. The result is nonzero if any growth failed.
    s->memberCount = 0;
    for (SignalElement* e = Signals.elements; e; e = e->next) r |= AddMemberships(e, s);
    if (!s->memberCount) ClearMembers(s);
    return r;
  }
  for (SignalSystem* p = Signals.systems; p; p = p->next) p->memberCount = 0;
  for (SignalElement* e = Signals.elements; e; e = e->next) r |= AddMemberships(e, nullptr);
  for (SignalSystem* p = Signals.systems; p; p = p->next)
    if (!p->memberCount) ClearMembers(p);
  return r;
}

static int ActionNames(const int32_t* list, int n, uint32_t id) {
  // Matches an action naming the system with either sign.
  for (int i = 0; i < n; i++)
    if (list[i] == (int32_t)id || list[i] == -(int32_t)id) return 1;
  return 0;
}
static int TokensName(const SignalElement* e, uint32_t id) {
  for (int i = 0; i < e->tokenCount; i++)
    if (e->tokens[i] == id) return 1;
  return 0;
}
int ElementNamesSystem(const SignalElement* e, uint32_t id) {
  return TokensName(e, id) || ActionNames(e->entry, e->entryCount, id) ||
         ActionNames(e->exit, e->exitCount, id) || (e->linked && TokensName(e->linked, id));
}

// Replaces ±oldId with ±newId and packs the list. With newId 0, renamed entries and any zero
// entries are dropped: {3,-5,7} with old 5 and new 0 becomes {3,7}, and 2 is returned.
static int RenameIn(int32_t* list, int n, uint32_t oldId, uint32_t newId) {
  int k = 0;
  for (int i = 0; i < n; i++) {
    int32_t v = list[i];
    if (v == (int32_t)oldId)
      v = (int32_t)newId;
    else if (v == -(int32_t)oldId)
      v = -(int32_t)newId;
    if (v || newId) list[k++] = v;
  }
  return k;
}

void RenameSystemIdInElements(uint32_t oldId, uint32_t newId) {
  for (SignalElement* e = Signals.elements; e; e = e->next) {
    // Tokens are renamed in place, and with newId 0 they keep a 0 entry. Refs and memberships are
    // rebuilt afterwards, because both are derived from ids.
    for (int i = 0; i < e->tokenCount; i++)
      if (e->tokens[i] == oldId) e->tokens[i] = newId;
    e->entryCount = RenameIn(e->entry, e->entryCount, oldId, newId);
    e->exitCount = RenameIn(e->exit, e->exitCount, oldId, newId);
  }
  ResolveElementReferences(nullptr);
  RebuildSystemMembers(nullptr);
}

void RelinkElementId(uint32_t oldId, uint32_t newId) {
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if ((e->kind == SIGKIND_DISTANT || e->kind == SIGKIND_COMBINED) && e->linkedId == oldId) {
      e->linkedId = newId;
      ResolveOne(e);
    }
}

// ---- delete ----------------------------------------------------------------------------------------
int DeleteSignalSystem(uint32_t id) {
  // Returns 1 for an unknown id. Returns 2 while any element's condition tokens, or any state
  // switch, still name the system. Entry and exit actions naming it are removed instead of
  // blocking the delete.
  SignalSystem* s = FindSignalSystem(id);
  if (!s) return 1;
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (TokensName(e, id)) return 2;
  if (CountStateSwitchesUsingElement(id)) return 2;
  RenameSystemIdInElements(id, 0);
  ClearSignalSystemInDepots(id);
  UnlinkSystem(s);
  FreeSystem(s);
  // Refs are resolved again after the free, so no element keeps a pointer to the freed system.
  ResolveElementReferences(nullptr);
  SetNetModified();
  return 0;
}

int DeleteSignalElementAt(int x, int y, int level) {
  SignalElement* e = FindSignalElementAt(x, y, level);
  if (!e) return 1;
  uint32_t id = e->id;
  UnlinkElement(e);
  FreeElement(e);
  // Once the element is freed, links to its id are cleared and memberships rebuilt, so no system
  // or element keeps a pointer to it.
  RelinkElementId(id, 0);
  RebuildSystemMembers(nullptr);
  SetNetModified();
  return 0;
}

// ---- the stores behind the dialogs -----------------------------------------------------------------
int SetSignalSystem(uint32_t id, const char16_t* name, uint32_t flags, const char16_t* text,
                    int textLength, const uint8_t* pattern, uint32_t patternKind,
                    uint32_t patternLength, uint32_t duration, int maximum, int threshold,
                    int count) {
  // Return codes: 2 for an id above range, 3 or 4 when another system or an element already has
  // the name, 11 to 14 for range checks, 1 when memory runs out. All checks and allocations come
  // before any change, so a failure leaves the system untouched.
  if (id > SIGNAL_ID_MAX) return 2;
  SignalSystem* s = id ? FindSignalSystem(id) : nullptr;
  if (name && name[0]) {
    SignalSystem* other = FindSignalSystemByNameExact(name);
    if (other && other != s) return 3;
    if (FindSignalElementByNameExact(name)) return 4;
  }
  if (maximum < 1) return 11;
  if (threshold < 1) return 12;
  if (count > maximum) return 13;
  if (threshold > maximum) return 14;
  // A negative count passes the checks above and is stored as 0.
  if (count < 0) count = 0;
  SignalTimePattern* p = nullptr;
  if (pattern && patternLength) {
    p = (SignalTimePattern*)MemAlloc(sizeof(SignalTimePattern) + patternLength);
    if (!p) return 1;
    FillMem(p, 0, sizeof(SignalTimePattern));
    p->kind = (uint8_t)patternKind;
    p->length = patternLength;
    // The duration is reduced to within one week.
    p->duration = duration % (uint32_t)SIGNAL_WEEK_SECONDS;
    CopyMem(p->bytes, pattern, patternLength);
  }
  char16_t* t = nullptr;
  if (text && textLength > 0) {
    t = (char16_t*)MemAlloc((size_t)textLength * sizeof(char16_t));
    if (!t) {
      if (p) MemFree(p);
      return 1;
    }
    CopyMem(t, text, (size_t)textLength * sizeof(char16_t));
  }
  // A missing system is created here, with a fresh id when id is 0.
  if (!s) {
    uint32_t made = CreateSignalSystem(id);
    if (!made || !(s = FindSignalSystem(made))) {
      if (p) MemFree(p);
      if (t) MemFree(t);
      return 1;
    }
  }
  if (s->pattern) MemFree(s->pattern);
  if (s->text) MemFree(s->text);
  s->pattern = p;
  s->text = t;
  s->textLength = t ? textLength : 0;
  // Bit 0 mirrors whether a pattern is attached, matching what the section writer relies on.
  s->flags = (uint8_t)((flags & ~1u) | (p ? 1u : 0u));
  s->maximum = maximum;
  s->threshold = threshold;
  s->count = count;
  if (name) CopyStringLimited(s->name, name, SIGNAL_NAME_CHARS);
  ReinsertSignalSystem(s);
  RelinkSignalTimed(s);
  // A system is in state 2 once its count reaches the threshold, and in state 3 below it. With
  // threshold 3, a count of 3 gives 2 and a count of 2 gives 3. The state setter runs only on a
  // change.
  int state = count >= threshold ? 2 : 3;
  if (state != s->state) SetSignalSystemState(s, state);
  SetNetModified();
  return 0;
}

static int CopyWords(const uint32_t* from, uint32_t n, uint32_t** to) {
  *to = nullptr;
  if (!n || !from) return 0;
  *to = (uint32_t*)MemAlloc(n * sizeof(uint32_t));
  if (!*to) return 2;
  CopyMem(*to, from, n * sizeof(uint32_t));
  return 0;
}

int SetSignalElement(int x, int y, int level, const SignalElementFields& f) {
  SignalElement* e = FindSignalElementAt(x, y, level);
  // Returns 1 when no element is at the cell. Returns 2 when a list copy fails, before anything is
  // changed.
  if (!e) return 1;
  uint32_t* lines;
  uint32_t* slots;
  if (CopyWords(f.lines, f.lineWords, &lines)) return 2;
  if (CopyWords(f.slots, f.slotWords, &slots)) {
    if (lines) MemFree(lines);
    return 2;
  }
  if (e->lines) MemFree(e->lines);
  if (e->slots) MemFree(e->slots);
  e->lines = lines;
  e->lineWords = lines ? f.lineWords : 0;
  e->slots = slots;
  e->slotWords = slots ? f.slotWords : 0;
  if (f.name) CopyStringLimited(e->name, f.name, SIGNAL_NAME_CHARS);
  e->flags = f.flags;
  // A change of kind can move the element between the contact and signal position tables.
  if (f.kind != e->kind) MoveSignalElement(e, x, y, level, f.kind);
  // The remainder keeps its sign, so negative delays become 0. A delay of one week plus 10 seconds
  // becomes 10. Pending due times are reset because the delays may have changed.
  int32_t delay = f.delay % SIGNAL_WEEK_SECONDS;
  e->entryDelay = e->exitDelay = delay < 0 ? 0 : delay;
  e->entryDue.hour = e->exitDue.hour = SIGNAL_NO_DUE;
  e->entryPending = e->exitPending = 0;
  // Counts are clamped to the fixed array sizes before copying.
  e->tokenCount = f.tokenCount < 0                   ? 0
                  : f.tokenCount > SIGNAL_TOKENS_MAX ? SIGNAL_TOKENS_MAX
                                                     : f.tokenCount;
  if (e->tokenCount) CopyMem(e->tokens, f.tokens, (size_t)e->tokenCount * sizeof(uint32_t));
  e->entryCount = f.entryCount < 0                    ? 0
                  : f.entryCount > SIGNAL_ACTIONS_MAX ? SIGNAL_ACTIONS_MAX
                                                      : f.entryCount;
  if (e->entryCount) CopyMem(e->entry, f.entry, (size_t)e->entryCount * sizeof(int32_t));
  e->exitCount = f.exitCount < 0                    ? 0
                 : f.exitCount > SIGNAL_ACTIONS_MAX ? SIGNAL_ACTIONS_MAX
                                                    : f.exitCount;
  if (e->exitCount) CopyMem(e->exit, f.exit, (size_t)e->exitCount * sizeof(int32_t));
  e->linkedId = f.linkedId;
  e->trainValue = f.trainValue;
  e->storedValue = (f.flags & SIGEL_STORED_VALUE) ? f.storedValue : 0;
  e->pasteId = f.pasteId;
  e->pasteLinkId = f.pasteLinkId;
  ReinsertSignalElement(e);
  RelinkSignalDelayed(e);
  ResolveOne(e);
  // The element stays updated even when membership growth fails. That failure shows only as the
  // result 2.
  int r = RebuildSystemMembers(nullptr) ? 2 : 0;
  UpdateElementAspect(e);
  UpdateElementsLinkedTo(e);
  SetNetModified();
  return r;
}

// ---- references held by the line table and the depots ---------------------------------------------
void RemoveLineFromSignalElements(uint32_t line) {
  for (SignalElement* e = Signals.elements; e; e = e->next) {
    if (!e->lines) continue;
    e->lineWords = (uint32_t)LineRefListRemove(e->lines, (int)e->lineWords, line, 0);
    // An emptied list is freed and its flags cleared, so the flags keep matching an absent list.
    if (!e->lineWords) {
      MemFree(e->lines);
      e->lines = nullptr;
      e->flags &= ~(SIGEL_LINES | SIGEL_LINES_NEG);
    }
  }
}

int AddLineAlongsideInSignalElements(uint32_t line, uint32_t newLine) {
  int refused = 0;
  for (SignalElement* e = Signals.elements; e; e = e->next) {
    if (!e->lines || LineRefListContains(e->lines, (int)e->lineWords, line) != 1) continue;
    // The new buffer holds at least LREF_ADD_LIMIT words, or more when the current list is longer.
    uint32_t room = e->lineWords > (uint32_t)LREF_ADD_LIMIT ? e->lineWords : LREF_ADD_LIMIT;
    uint32_t* out = (uint32_t*)MemAlloc(room * sizeof(uint32_t));
    if (!out) {
      refused = 1;
      continue;
    }
    int n = 0;
    int r = LineRefListAddAlongside(e->lines, (int)e->lineWords, out, line, newLine, &n);
    // Results -1 and -2 keep the old list, and only -2 counts as refused. Result -3 adopts the new
    // list but still counts as refused. The return is 1 if any element was refused or ran out of
    // memory.
    if (r == -2 || r == -1) {
      MemFree(out);
      refused |= r == -2;
      continue;
    }
    if (r == -3) refused = 1;
    MemFree(e->lines);
    e->lines = out;
    e->lineWords = (uint32_t)n;
  }
  return refused;
}

void RemoveDepotSlotFromSignalElements(uint32_t depot, uint32_t slot) {
  for (SignalElement* e = Signals.elements; e; e = e->next) {
    if (!e->slots) continue;
    e->slotWords = (uint32_t)DepotSlotListRemove(e->slots, (int)e->slotWords, depot, slot);
    if (!e->slotWords) {
      MemFree(e->slots);
      e->slots = nullptr;
      e->flags &= ~(SIGEL_SLOTS | SIGEL_SLOTS_NEG);
    }
  }
}

void RenumberDepotSlotInSignalElements(uint32_t depot, uint32_t oldSlot, uint32_t newSlot) {
  // Renumbers the slot lists in place. Their lengths do not change.
  for (SignalElement* e = Signals.elements; e; e = e->next)
    if (e->slots) DepotSlotListRenumber(e->slots, (int)e->slotWords, depot, oldSlot, newSlot);
}

int SignalElementsFindLine(uint32_t line, const ElementBox& box, SignalElement** cursor) {
  // A null cursor starts at the list head, and otherwise the search resumes after the previous
  // match. The cursor's element must still be listed between calls. At the end, the cursor is
  // reset to null and 0 is returned.
  SignalElement* e = *cursor ? (*cursor)->next : Signals.elements;
  for (; e; e = e->next)
    if (e->lines && InElementBox(box, e->x, e->y, e->level) &&
        LineRefListContains(e->lines, (int)e->lineWords, line) == 1) {
      *cursor = e;
      return 1;
    }
  *cursor = nullptr;
  return 0;
}
