// Signal systems and signal elements: the named counters that trains, time windows and the user
// raise and lower (a system is occupied, state 2, while its count is at least its threshold, else
// free, state 3), the placed signals and contacts whose aspect follows a condition over systems,
// their store (name-ordered lists, id and position buckets, one id space), the condition
// expressions, the switching and timers, the train interface and the network-file section
// "SIGS"/"SIGE".
#pragma once
#include <cstdint>
#include "elements/element_store.h"

constexpr uint32_t SIGNAL_ID_MAX = 0x3FFFF;
constexpr int SIGNAL_NAME_CHARS = 21;  // 20 characters and the terminator
constexpr int SIGNAL_TOKENS_MAX = 60;
constexpr int SIGNAL_ACTIONS_MAX = 40;
constexpr int SIGNAL_BUCKETS = 64;
constexpr int SIGNAL_TEXT_MAX = 10001;           // units of a system's text from a file
constexpr uint32_t SIGNAL_PATTERN_MAX = 605318;  // bytes of a time pattern from a file
constexpr int32_t SIGNAL_WEEK_SECONDS = 604800;  // durations and delays are kept within a week

// Evaluator values.
constexpr uint32_t SIGVAL_INVALID = 0;
constexpr uint32_t SIGVAL_FALSE = 2;  // occupied: stop
constexpr uint32_t SIGVAL_TRUE = 3;   // free: pass
constexpr uint32_t SIGVAL_NUMBER = 0x2000000;
// Tokens.
constexpr uint32_t SIGTOK_OR = 0x1000001, SIGTOK_AND = 0x1000002, SIGTOK_NOT = 0x1000003;
constexpr uint32_t SIGTOK_OPEN = 0x1000004, SIGTOK_CLOSE = 0x1000005;
constexpr uint32_t SIGTOK_EQ = 0x1000006, SIGTOK_NE = 0x1000007, SIGTOK_LT = 0x1000008;
constexpr uint32_t SIGTOK_LE = 0x1000009, SIGTOK_GT = 0x100000A, SIGTOK_GE = 0x100000B;
constexpr uint32_t SIGTOK_ADD = 0x100000C, SIGTOK_SUB = 0x100000D, SIGTOK_MUL = 0x100000E;
constexpr uint32_t SIGTOK_DIV = 0x100000F, SIGTOK_MOD = 0x1000010, SIGTOK_PLUS = 0x1000011;
constexpr uint32_t SIGTOK_MINUS = 0x1000012, SIGTOK_NAME = 0x1000013;

// Element flags.
constexpr uint32_t SIGEL_LINES = 0x1, SIGEL_LINES_NEG = 0x2, SIGEL_SLOTS = 0x4,
                   SIGEL_SLOTS_NEG = 0x8, SIGEL_DELAYED = 0x10, SIGEL_BLINK_INVERT = 0x20,
                   SIGEL_BY_COUNT = 0x100, SIGEL_LAMP_MARK = 0x200, SIGEL_STORED_VALUE = 0x400;
constexpr uint8_t SIGNAL_NO_DUE = 255;  // due hour: nothing pending

struct SignalTimePattern {
  uint8_t kind;  // bit 0: each window occupies (else it frees)
  uint32_t length;
  uint32_t duration;   // seconds each switching lasts, 0 = no end
  uint32_t nextStart;  // packed day-time, memory only
  uint8_t bytes[1];    // length bytes
};

struct SignalElement;
struct SignalSystem {
  SignalSystem* next;
  SignalSystem* nextTimed;
  SignalSystem* nextInBucket;
  SignalTimePattern* pattern;
  uint32_t id;
  char16_t name[SIGNAL_NAME_CHARS];
  uint8_t flags;  // bit 0: has a pattern
  uint8_t state;  // 2 occupied, 3 free
  int32_t count, maximum, threshold;
  int32_t textLength;
  char16_t* text;
  SignalElement** members;
  int32_t memberCount, memberCapacity;
};

struct SignalDueTime {
  uint8_t weekday, hour, minute, second;  // hour 255: nothing pending
};

struct SignalElement {
  SignalElement* next;
  SignalElement* nextDelayed;
  SignalElement* nextAtPosition;
  SignalElement* nextInBucket;
  int32_t x, y, level;
  uint32_t flags, form, kind, id, pasteId;
  char16_t name[SIGNAL_NAME_CHARS];
  int32_t tokenCount;
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  SignalSystem* tokenRefs[SIGNAL_TOKENS_MAX];
  uint32_t linkedId, pasteLinkId;
  SignalElement* linked;
  int32_t trainValue;
  uint32_t storedValue;
  int32_t entryCount;
  int32_t entry[SIGNAL_ACTIONS_MAX];
  SignalSystem* entryRefs[SIGNAL_ACTIONS_MAX];
  int32_t exitCount;
  int32_t exit[SIGNAL_ACTIONS_MAX];
  SignalSystem* exitRefs[SIGNAL_ACTIONS_MAX];
  uint32_t lineWords;
  uint32_t* lines;
  uint32_t slotWords;
  uint32_t* slots;
  int32_t entryDelay, exitDelay;
  SignalDueTime entryDue, exitDue;
  int32_t entryPending, exitPending;
  int32_t blinkTimer, secondTimer;
};

struct SignalStoreState {
  SignalSystem* systems;
  int32_t systemCount;
  SignalElement* elements;
  int32_t elementCount;
  SignalSystem* timed;
  SignalElement* delayed;
  SignalSystem* systemBuckets[SIGNAL_BUCKETS];
  SignalElement* elementBuckets[SIGNAL_BUCKETS];
  SignalElement* signalAt[SIGNAL_BUCKETS];   // kinds 1-4 by x & 63
  SignalElement* contactAt[SIGNAL_BUCKETS];  // kind 10 by x & 63
  SignalSystem* queryCursor;
  uint32_t nextId;
};
extern SignalStoreState Signals;

// ---- store (signal_store.cpp) --------------------------------------------------------------------
void InitSignals();
void ExitSignals();
void ClearSignals();
// A given id a record already holds, or no free id, or no memory: 0. 0 asks for a new id.
uint32_t CreateSignalSystem(uint32_t id);
// 0 done (*out when asked), 2 no id or no memory.
int CreateSignalElement(int x, int y, int level, uint32_t form, uint32_t code, SignalElement** out);
int DeleteSignalSystem(uint32_t id);                 // 0; 1 none; 2 still referred to
int DeleteSignalElementAt(int x, int y, int level);  // 0; 1 none
SignalSystem* FindSignalSystem(uint32_t id);
SignalElement* FindSignalElementById(uint32_t id);
SignalElement* FindSignalAt(int x, int y, int level);   // kinds 1-4
SignalElement* FindContactAt(int x, int y, int level);  // kind 10
SignalElement* FindSignalElementAt(int x, int y, int level);
SignalSystem* FindSignalSystemByNameExact(const char16_t* name);
SignalElement* FindSignalElementByNameExact(const char16_t* name);
int GetSignalIdByName(const char16_t* name);  // system id, element id negated, 0 none
int GetSignalSystemCount();
int GetSignalElementCount(int* contacts);
int GetSignalSystemState(uint32_t id);
int GetSignalSystemName(uint32_t id, char16_t* name);
uint32_t NewSignalId();
void MakeDefaultSignalName(int kind, uint32_t id, char16_t* out);  // kind 0 = system
int MakeUniqueSignalName(int kind, uint32_t* id, char16_t* out);   // 0, or 1 no name found
// The stored order: re-sorts a record after its name changed.
void ReinsertSignalSystem(SignalSystem* s);
void ReinsertSignalElement(SignalElement* e);
void InsertSignalElement(SignalElement* e);  // links a prepared record and raises the count
void SetSignalElementId(SignalElement* e, uint32_t id);  // moves it to the id's bucket
void MoveSignalElement(SignalElement* e, int x, int y, int level, uint32_t kind);
// Timed and delayed lists follow the flags.
void RelinkSignalTimed(SignalSystem* s);
void RelinkSignalDelayed(SignalElement* e);
void ResolveElementReferences(SignalElement* e);  // null: every element
int RebuildSystemMembers(SignalSystem* s);        // null: every system; 1 out of memory
void RenameSystemIdInElements(uint32_t oldId, uint32_t newId);
void RelinkElementId(uint32_t oldId, uint32_t newId);
int ElementNamesSystem(const SignalElement* e, uint32_t id);  // tokens, actions or linked
// Stores of the dialogs and the paste. 0 done; see signal_store.cpp for the refusals.
int SetSignalSystem(uint32_t id, const char16_t* name, uint32_t flags, const char16_t* text,
                    int textLength, const uint8_t* pattern, uint32_t patternKind,
                    uint32_t patternLength, uint32_t duration, int maximum, int threshold,
                    int count);
struct SignalElementFields {
  const char16_t* name;
  uint32_t kind, flags;
  const uint32_t* tokens;
  int tokenCount;
  uint32_t linkedId;
  int32_t trainValue;
  uint32_t storedValue;
  const int32_t* entry;
  int entryCount;
  const int32_t* exit;
  int exitCount;
  int32_t delay;
  const uint32_t* lines;
  uint32_t lineWords;
  const uint32_t* slots;
  uint32_t slotWords;
  uint32_t pasteId, pasteLinkId;
};
int SetSignalElement(int x, int y, int level, const SignalElementFields& f);
int QuerySignalSystems(int selector, char16_t* name);
// References kept by the line table and the depots.
void RemoveLineFromSignalElements(uint32_t line);
int AddLineAlongsideInSignalElements(uint32_t line, uint32_t newLine);
void RemoveDepotSlotFromSignalElements(uint32_t depot, uint32_t slot);
void RenumberDepotSlotInSignalElements(uint32_t depot, uint32_t oldSlot, uint32_t newSlot);
int SignalElementsFindLine(uint32_t line, const ElementBox& box, SignalElement** cursor);

// ---- condition expressions (signal_expr.cpp) -----------------------------------------------------
uint32_t EvaluateCondition(int count, const uint32_t* tokens, SignalSystem* const* refs);
uint32_t EvaluateTokenList(int count, const uint32_t* tokens);
// Token count 0..60, or -1 after an error message.
int ParseConditionExpression(const char16_t* text, uint32_t* tokens);
// Writes at most capacity units with the terminator; returns the length.
int FormatConditionExpression(char16_t* out, int capacity, const uint32_t* tokens, int count);
int ParseSignedSystemList(const char16_t* text, int32_t* list);
int FormatSignedSystemList(char16_t* out, int capacity, const int32_t* list, int count);
// The id of the system named at text (creating it on request); -1 no name and ending allowed; 0
// after an error message.
int32_t ReadSystemNameAt(const char16_t* text, char16_t* name, int* length, int mayEnd);
uint32_t OperatorTokenOfChar(char16_t c);
char16_t CharOfOperatorToken(uint32_t token);
// Maximum and threshold of new systems made by the name question when "Store_SigA" is on.
extern int32_t LastSystemMaximum, LastSystemThreshold;

// ---- switching, timers and the train interface (signal_switching.cpp) ---------------------------
int OccupySignalSystem(SignalSystem* s, int n);
int ReleaseSignalSystem(SignalSystem* s, int n);
void SetSignalSystemState(SignalSystem* s, int state);
void SetSystemCountByMode(SignalSystem* s, int mode);
int SwitchSignalManually(int x, int y, int level, int mode);
void SwitchSignalsByTime();
void CountDownTimerElements();
void RecomputeSignalTimes();
void ComputeNextStart(SignalSystem* s);
void UpdateElementAspect(SignalElement* e);
void UpdateElementsLinkedTo(SignalElement* e);
void RefreshSignalElementAspectAt(int x, int y, int level);
int TestElementTrainCondition(const SignalElement* e, uint32_t secondLine, uint32_t subNumber,
                              uint32_t depotSlot);
int TriggerElementAt(int x, int y, int level, uint32_t depotSlot, int subNumber, int secondLine,
                     int line, int vehicleCount, int mode);
int TestElementConditionAt(int x, int y, int level, uint32_t* value, uint32_t depotSlot,
                           int subNumber, int secondLine);
int GetElementValueForTrain(int x, int y, int level, uint32_t depotSlot, int subNumber,
                            int secondLine);
int GetSignalAspectAt(int x, int y, int level, int noLamps, int displayMode);
int GetContactStateAt(int x, int y, int level);
int OperateSignalAt(int x, int y, int level, int mode);

// ---- network-file section (signal_section.cpp, signal_section_write.cpp) ------------------------
int SaveSignals();
int LoadSignals(int version);
int FixSignalsAfterLoad(const char16_t* name, int version);
void RegisterSignalServices();
// Old-symbol conversions of files below 14390.
uint32_t ConvertOldSignalSymbol(uint32_t code, uint32_t* form);
uint32_t ConvertOldContactSymbol(uint32_t code, uint32_t* form);
uint32_t ConvertOldSignalForm(uint32_t form);
