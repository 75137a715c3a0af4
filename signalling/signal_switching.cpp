// Signal switching: count changes of systems with their result codes, the aspects of the signals
// that name a system, time windows and delayed releases on the clock, the blinking of
// level-crossing signals, switching by hand, and what trains ask of the signal store.
#include "core/misc.h"
#include "core/timepattern.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "graphics/colours.h"
#include "model/cellcodes.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/signal_symbols.h"
#include "signalling/signals.h"
#include "trains/sim_clock.h"
#include "trains/train_records.h"
#include "trains/train_services.h"
#include "views/view_services.h"

// ---- count changes ---------------------------------------------------------------------------------
void SetSignalSystemState(SignalSystem* s, int state) {
  // Each member element re-reads its condition after the new state is stored, so every signal that
  // names this system shows the new state at once.
  s->state = (uint8_t)state;
  for (int i = 0; i < s->memberCount; i++) UpdateElementAspect(s->members[i]);
}

// Return codes: 13 when the state is neither 2 nor 3; 1 when the count stays below the threshold;
// 3 when already occupied; 0 when this call occupies it. Clamping at the maximum turns these into
// 12 and 6. Example: count 4, maximum 5, threshold 3, state 3, n 2. The sum 6 exceeds 5, so the
// count becomes 5 and the state 2, and it returns 6.
int OccupySignalSystem(SignalSystem* s, int n) {
  if (s->state != 2 && s->state != 3) return 13;
  // The sum is formed in 64 bits so a large n cannot overflow before the comparison with the
  // maximum.
  int limit = (int64_t)s->count + n > s->maximum;
  s->count = limit ? s->maximum : s->count + n;
  if (s->count < s->threshold) return 1;
  if (s->state == 2) return limit ? 12 : 3;
  SetSignalSystemState(s, 2);
  return limit ? 6 : 0;
}

// This mirrors OccupySignalSystem. The count floors at 0 instead of clamping at the maximum. It
// returns 1 while the count is still at or above the threshold, 3 or 12 when already free, and 0
// or 7 when this call frees it.
int ReleaseSignalSystem(SignalSystem* s, int n) {
  if (s->state != 2 && s->state != 3) return 13;
  int limit = s->count < n;
  s->count = limit ? 0 : s->count - n;
  if (s->count >= s->threshold) return 1;
  if (s->state == 3) return limit ? 12 : 3;
  SetSignalSystemState(s, 3);
  return limit ? 7 : 0;
}

// Mode 0 empties, mode 1 fills to the maximum, and mode 2 toggles: a count of 0 becomes the
// maximum, any other count becomes 0. Any other mode does nothing.
void SetSystemCountByMode(SignalSystem* s, int mode) {
  int count;
  if (mode == 0)
    count = 0;
  else if (mode == 1)
    count = s->maximum;
  else if (mode == 2)
    count = s->count == 0 ? s->maximum : 0;
  else
    return;
  // An unchanged count returns early, so no members are redrawn.
  if (count == s->count) return;
  s->count = count;
  // The state changes only when the count crosses the threshold. A state other than 2 or 3 is
  // never changed here.
  if (count >= s->threshold && s->state == 3)
    SetSignalSystemState(s, 2);
  else if (count < s->threshold && s->state == 2)
    SetSignalSystemState(s, 3);
}

// ---- aspects -----------------------------------------------------------------------------------------
static void RedrawSignalCell(const SignalElement* e) {
  // The signal's own cell is redrawn with 3. Up to two cells above it are redrawn with 1, and the
  // y checks keep this from going past the top row.
  if (TrainDrawSuppressed) return;
  DrawCell(e->x, e->y, e->level, 3);
  if (e->y >= 1) DrawCell(e->x, e->y - 1, e->level, 1);
  if (e->y >= 2) DrawCell(e->x, e->y - 2, e->level, 1);
}

// The change of the symbol number for a kind, its current aspect group (3 A, 4 B, 2 C) and the
// verdict (2 stop, 3 pass, 4 pass here and stop at the next signal).
static int AspectStep(uint32_t kind, int group, uint32_t verdict) {
  // The step moves the cell code from one group's symbols to another's; 0 means the aspect already
  // fits. Example: a combined signal in group 3 with verdict 2 steps +16, and back from group 2
  // with verdict 3 steps -16.
  switch (kind) {
    case SIGKIND_MAIN:
    case SIGKIND_CROSSING:
      if (group == 3 && verdict == 2) return 8;
      if (group == 2 && verdict == 3) return -8;
      return 0;
    case SIGKIND_DISTANT:
      if (group == 3 && verdict == 4) return 8;
      if (group == 4 && verdict == 3) return -8;
      return 0;
    case SIGKIND_COMBINED:
      if (group == 3) return verdict == 4 ? 8 : verdict == 2 ? 16 : 0;
      if (group == 4) return verdict == 3 ? -8 : verdict == 2 ? 8 : 0;
      if (group == 2) return verdict == 3 ? -16 : verdict == 4 ? -8 : 0;
      return 0;
  }
  return 0;
}

void UpdateElementAspect(SignalElement* e) {
  // Only kinds 1 to 4 show an aspect; contacts and other kinds return at once.
  if (e->kind < 1 || e->kind > 4) return;
  CellCode raw = GetCell(e->x, e->y, e->level);
  int onTrain = IsTrainCellCode(raw);
  // Under a train, the real code comes from the train records. Otherwise the mark bit is stripped
  // here and kept in mark, so it can be put back when the cell is written.
  uint32_t code = onTrain ? GetTrainCellCode(e->x, e->y, e->level, raw) : raw & ~CELL_MARK_BIT;
  uint32_t mark = onTrain ? 0 : raw & CELL_MARK_BIT;
  // A lamp group of 0 means the code is not a signal symbol with a known group, so the cell is
  // left alone.
  int group = GetSignalLampCount(code);
  if (!group) return;
  // Distant signals have no condition of their own. They start from pass and take their verdict
  // from the linked signal.
  uint32_t verdict = e->kind == SIGKIND_DISTANT
                         ? SIGVAL_TRUE
                         : EvaluateCondition(e->tokenCount, e->tokens, e->tokenRefs);
  // A linked signal showing stop turns this signal's pass into verdict 4: pass here, stop at the
  // next signal.
  if (verdict == SIGVAL_TRUE && e->linked) {
    verdict = EvaluateCondition(e->linked->tokenCount, e->linked->tokens, e->linked->tokenRefs);
    if (verdict == SIGVAL_FALSE) verdict = 4;
  }
  if (verdict == SIGVAL_INVALID) return;
  int step = AspectStep(e->kind, group, verdict);
  if (!step) return;
  uint32_t changed = (uint32_t)((int)code + step);
  // Every aspect change restarts both timers at 7, so a crossing signal's blinking starts a fresh
  // cycle.
  e->blinkTimer = e->secondTimer = 7;
  // A cell under a train is rewritten through the train records and not redrawn.
  if (onTrain) {
    SetTrainCellCode(e->x, e->y, e->level, raw, (uint16_t)changed);
    return;
  }
  SetCell(e->x, e->y, e->level, changed | mark);
  RedrawSignalCell(e);
}

void UpdateElementsLinkedTo(SignalElement* e) {
  // The whole element list is scanned, so the cost grows with the number of elements, not the
  // number of links.
  for (SignalElement* p = Signals.elements; p; p = p->next)
    if (p->linked == e) UpdateElementAspect(p);
}

void RefreshSignalElementAspectAt(int x, int y, int level) {
  if (SignalElement* e = FindSignalAt(x, y, level)) UpdateElementAspect(e);
}

// ---- by hand -----------------------------------------------------------------------------------------
static int InEntries(const SignalElement* e, SignalSystem* s) {
  for (int i = 0; i < e->entryCount; i++)
    if (e->entryRefs[i] == s) return 1;
  return 0;
}

// With x equal to -1, y carries a system id. Results: 1 for an unknown system, 2 for no element or
// kind 0, otherwise 0.
int SwitchSignalManually(int x, int y, int level, int mode) {
  if (x == -1) {
    SignalSystem* s = FindSignalSystem((uint32_t)y);
    if (!s) return 1;
    SetSystemCountByMode(s, mode);
    return 0;
  }
  SignalElement* e = FindSignalElementAt(x, y, level);
  if (!e || e->kind == 0) return 2;
  // Distant signals, and combined signals without actions, hand the switching to their linked
  // element. With no link nothing happens, and the call still succeeds.
  if (e->kind == SIGKIND_DISTANT ||
      (e->kind == SIGKIND_COMBINED && !e->entryCount && !e->exitCount)) {
    e = e->linked;
    if (!e) return 0;
  }
  for (int i = 0; i < e->entryCount; i++)
    if (e->entryRefs[i]) SetSystemCountByMode(e->entryRefs[i], mode);
  // A system in both lists is skipped here. Mode 2 toggles, so setting it twice would undo the
  // switch.
  for (int i = 0; i < e->exitCount; i++)
    if (e->exitRefs[i] && !InEntries(e, e->exitRefs[i])) SetSystemCountByMode(e->exitRefs[i], mode);
  // An element with no actions but a one-token condition switches the system that token names.
  if (!e->entryCount && !e->exitCount && e->tokenCount == 1 && e->tokenRefs[0])
    SetSystemCountByMode(e->tokenRefs[0], mode);
  return 0;
}

// On a depot, the system of its first slot is switched. Result 1 means the slot could not be read
// or has no system. Any failure of the switching itself becomes 3.
int OperateSignalAt(int x, int y, int level, int mode) {
  int slot = 0;
  int depot = FindDepotAt(x, y, level, &slot);
  if (depot) {
    int sx, sy, slevel;
    uint32_t direction, system = 0, timeMs, flags;
    if (GetDepotSlot(depot, GetFirstDepotSlot(depot), &sx, &sy, &slevel, &direction, &system,
                     &timeMs, &flags) ||
        !system)
      return 1;
    return SwitchSignalManually(-1, (int)system, 0, mode) ? 3 : 0;
  }
  return SwitchSignalManually(x, y, level, mode) ? 3 : 0;
}

// ---- the clock -----------------------------------------------------------------------------------------
static uint32_t WeekdayBit(int weekday) {
  // A weekday outside 1 to 7 counts as 1. Example: weekday 3 gives bit 1 << 2 = 4.
  return 1u << ((weekday >= 1 && weekday <= 7 ? weekday : 1) - 1);
}

void ComputeNextStart(SignalSystem* s) {
  // Systems without a pattern keep no next start.
  if (!s->pattern) return;
  const DocumentState& d = DocState;
  s->pattern->nextStart =
      NextTimeInPattern(s->pattern->bytes, WeekdayBit(d.weekday), d.hour, d.minute, d.second, 0);
}

void RecomputeSignalTimes() {
  for (SignalSystem* s = Signals.timed; s; s = s->nextTimed) ComputeNextStart(s);
}

// Each action is reversed: positive entries release and all others occupy. Empty references are
// skipped.
static void UndoActions(const int32_t* list, SignalSystem* const* refs, int n, int32_t amount) {
  for (int i = 0; i < n; i++) {
    if (!refs[i]) continue;
    if (list[i] > 0)
      ReleaseSignalSystem(refs[i], amount);
    else
      OccupySignalSystem(refs[i], amount);
  }
}

// An hour of SIGNAL_NO_DUE marks an empty due time, so it never matches the clock.
static int DueNow(const SignalDueTime& t, const DocumentState& d) {
  return t.hour != SIGNAL_NO_DUE && t.hour == d.hour && t.minute == d.minute &&
         t.second == d.second;
}

void SwitchSignalsByTime() {
  const DocumentState& d = DocState;
  uint32_t now = ClockDayTime();
  int weekday = d.weekday >= 1 && d.weekday <= 7 ? d.weekday : 1;
  for (SignalSystem* s = Signals.timed; s; s = s->nextTimed) {
    SignalTimePattern* p = s->pattern;
    if (!p) continue;
    // A window starts when the stored next start equals the clock's day-time. The following start
    // is then searched from now.
    int started = p->nextStart == now;
    if (started)
      p->nextStart =
          NextTimeInPattern(p->bytes, WeekdayBit(weekday), d.hour, d.minute, d.second, 0);
    int ended = 0;
    // The end is found by looking back one duration, taken modulo a week. Example: with a duration
    // of 600 s, at 10:10:00 it asks whether a window started at 10:00:00.
    if (p->duration) {
      int w, h, m, sec;
      SplitWeekTime(weekday, d.hour, d.minute, d.second,
                    -(int32_t)(p->duration % SIGNAL_WEEK_SECONDS), &w, &h, &m, &sec);
      ended = IsTimeInPattern(p->bytes, WeekdayBit(w), h, m, sec);
    }
    int occupies = p->kind & 1;
    // A start and an end in the same second cancel out. For an occupying pattern a start occupies
    // and an end releases; for a freeing pattern it is the other way round.
    int delta = started == ended ? 0 : started ? (occupies ? 1 : -1) : (occupies ? -1 : 1);
    if (delta > 0)
      OccupySignalSystem(s, 1);
    else if (delta < 0)
      ReleaseSignalSystem(s, 1);
  }
  // When a due time comes, its pending amount is taken and cleared before the element's actions on
  // that side are undone by that amount.
  for (SignalElement* e = Signals.delayed; e; e = e->nextDelayed) {
    int32_t entry = 0, exit = 0;
    if (DueNow(e->entryDue, d)) {
      entry = e->entryPending;
      e->entryDue.hour = SIGNAL_NO_DUE;
      e->entryPending = 0;
    }
    if (DueNow(e->exitDue, d)) {
      exit = e->exitPending;
      e->exitDue.hour = SIGNAL_NO_DUE;
      e->exitPending = 0;
    }
    if (entry > 0) UndoActions(e->entry, e->entryRefs, e->entryCount, entry);
    if (exit > 0) UndoActions(e->exit, e->exitRefs, e->exitCount, exit);
  }
}

// ---- blinking ------------------------------------------------------------------------------------------
static void RedrawBlinkingSignal(const SignalElement* e) {
  // Only crossing signals whose lamp group is 2 are redrawn.
  if (e->kind != SIGKIND_CROSSING) return;
  CellCode raw = GetCell(e->x, e->y, e->level);
  uint32_t code =
      IsTrainCellCode(raw) ? GetTrainCellCode(e->x, e->y, e->level, raw) : raw & ~CELL_MARK_BIT;
  if (GetSignalLampCount(code) == 2) RedrawSignalCell(e);
}

// blinkTimer runs 7 down to 0 and then reloads 7, with a redraw as it leaves 4 and on reload, so
// there are two redraws in every 8 calls. secondTimer counts down once to 0 and stops, with a
// single redraw at 4.
void CountDownTimerElements() {
  for (SignalElement* bucket : Signals.signalAt)
    for (SignalElement* e = bucket; e; e = e->nextAtPosition) {
      if (e->kind != SIGKIND_CROSSING) continue;
      int change = 0;
      if (e->blinkTimer > 0) {
        if (e->blinkTimer == 4) change = 1;
        e->blinkTimer--;
      } else {
        e->blinkTimer = 7;
        change = 1;
      }
      if (e->secondTimer > 0) {
        if (e->secondTimer == 4) change = 1;
        e->secondTimer--;
      }
      if (change) RedrawBlinkingSignal(e);
    }
}

// ---- drawing -------------------------------------------------------------------------------------------
int GetSignalAspectAt(int x, int y, int level, int noLamps, int displayMode) {
  // Result 6 means there is no signal at the position.
  SignalElement* e = FindSignalAt(x, y, level);
  if (!e) return 6;
  // Lamp marks stand in for the aspect unless the caller or display option 2 asks for none.
  if (e->kind >= 1 && e->kind <= 3 && (e->flags & SIGEL_LAMP_MARK) && !noLamps && !ShowOption[2]) {
    uint32_t lamps = MapAspectToLamps((int)e->kind, e->form);
    // Lamp bit 8 gives 104. Otherwise a missing bit 4 gives 102, and bit 4 alone gives 103.
    return (lamps & 8) ? 104 : !(lamps & 4) ? 102 : 103;
  }
  if (e->kind == SIGKIND_CROSSING && displayMode == 2) {
    if (e->form < 16) {
      // blinkTimer runs 7 down to 0, so the phase covers values 3 to 0, half the cycle; the flag
      // moves it to 7 to 4. During the phase, 24 is added to the form.
      int phase = (e->flags & SIGEL_BLINK_INVERT) ? e->blinkTimer >= 4 : e->blinkTimer < 4;
      return (int)e->form + (phase ? 24 : 0);
    }
    return (int)e->form + (e->secondTimer < 4 ? 24 : 0);
  }
  return (int)e->form;
}

int GetContactStateAt(int x, int y, int level) {
  // Result 6 means there is no contact at the position.
  SignalElement* e = FindContactAt(x, y, level);
  return e ? (int)e->form : 6;
}

// ---- trains --------------------------------------------------------------------------------------------
int TestElementTrainCondition(const SignalElement* e, uint32_t secondLine, uint32_t subNumber,
                              uint32_t depotSlot) {
  // The low 16 bits of depotSlot hold the depot and the high 16 bits the slot. A listed slot
  // decides at once, reversed by the negation flag. An unlisted slot falls through to the line
  // test.
  if (depotSlot) {
    if (e->slots) {
      if (LineRefListFind(e->slots, (int)e->slotWords, depotSlot & 0xFFFF, depotSlot >> 16))
        return (e->flags & SIGEL_SLOTS_NEG) ? 0 : 1;
    } else if (e->flags & SIGEL_SLOTS_NEG) {
      return 1;
    }
  }
  // With no second line the test passes.
  if (!secondLine) return 1;
  // With no line list the test passes unless negated. A line list that does not match fails, or
  // passes when negated.
  if (e->lines &&
      !MatchLineRefForTrain(e->lines, (int)e->lineWords, secondLine, subNumber, nullptr))
    return (e->flags & SIGEL_LINES_NEG) ? 1 : 0;
  return (e->flags & SIGEL_LINES_NEG) ? 0 : 1;
}

// Positive actions occupy and all others release. An event entry (1 occupy, 2 release) is added
// only when the count was clamped.
static void RunAction(int32_t action, SignalSystem* s, int32_t amount, int x, int y, int level,
                      int subNumber, int secondLine, int line) {
  if (!s) return;
  if (action > 0) {
    int r = OccupySignalSystem(s, amount);
    if (r == 6 || r == 12)
      AddEventDisplayEntry(1, x, y, level, line, secondLine, subNumber, (int32_t)s->id);
  } else {
    int r = ReleaseSignalSystem(s, amount);
    if (r == 7 || r == 12)
      AddEventDisplayEntry(2, x, y, level, line, secondLine, subNumber, (int32_t)s->id);
  }
}

// The delay, taken modulo a week, is added to the current clock time. Each new trigger replaces
// the earlier due time.
static void SetDue(SignalDueTime* due, int32_t delay) {
  const DocumentState& d = DocState;
  int w, h, m, s;
  SplitWeekTime(d.weekday >= 1 && d.weekday <= 7 ? d.weekday : 1, d.hour, d.minute, d.second,
                delay % SIGNAL_WEEK_SECONDS, &w, &h, &m, &s);
  due->weekday = (uint8_t)w;
  due->hour = (uint8_t)h;
  due->minute = (uint8_t)m;
  due->second = (uint8_t)s;
}

// Mode bit 0 selects a signal and bit 1 a contact; bit 0 wins when both are set. Bit 2 picks the
// entry list, otherwise the exit list. Without either element bit, bit 4 uses the depot slot, and
// bit 5 then chooses occupy over release. Codes: 7 none, 5 condition failed, 1 no actions, 8
// unreadable slot, 9 slot without a system. 256 is added when counting by vehicles.
int TriggerElementAt(int x, int y, int level, uint32_t depotSlot, int subNumber, int secondLine,
                     int line, int vehicleCount, int mode) {
  if (mode & 3) {
    SignalElement* e = (mode & 1) ? FindSignalAt(x, y, level) : FindContactAt(x, y, level);
    if (!e) return 7;
    int base = (e->flags & SIGEL_BY_COUNT) ? 256 : 0;
    if (!TestElementTrainCondition(e, (uint32_t)secondLine, (uint32_t)subNumber, depotSlot))
      return 5 | base;
    int entry = (mode & 4) != 0;
    const int32_t* list = entry ? e->entry : e->exit;
    SignalSystem* const* refs = entry ? e->entryRefs : e->exitRefs;
    int n = entry ? e->entryCount : e->exitCount;
    if (!n) return 1 | base;
    // When counting by vehicles, a vehicle count of 0 applies no action.
    int32_t amount = base ? vehicleCount : 1;
    if (e->flags & SIGEL_DELAYED) {
      // The due time undoes what was applied now (the vehicles only when counted by them).
      int32_t delay = entry ? e->entryDelay : e->exitDelay;
      if (delay > 0) {
        SetDue(entry ? &e->entryDue : &e->exitDue, delay);
        int32_t& pending = entry ? e->entryPending : e->exitPending;
        // Pending amounts add up and saturate at INT32_MAX instead of wrapping.
        int64_t sum = (int64_t)pending + amount;
        pending = sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
      }
    }
    if (amount)
      for (int i = 0; i < n; i++)
        RunAction(list[i], refs[i], amount, x, y, level, subNumber, secondLine, line);
    return base;
  }
  if (!(mode & 16)) return 7;
  int sx, sy, slevel;
  uint32_t direction, system = 0, timeMs, flags = 0;
  if (GetDepotSlot((int)(depotSlot & 0xFFFF), (int)(depotSlot >> 16), &sx, &sy, &slevel, &direction,
                   &system, &timeMs, &flags))
    return 8;
  if (!system) return 9;
  // Slot flag bit 0 makes the depot switching count by vehicles.
  int base = (flags & 1) ? 256 : 0;
  int32_t amount = base ? vehicleCount : 1;
  if (amount)
    RunAction((mode & 32) ? 1 : -1, FindSignalSystem(system), amount, x, y, level, subNumber,
              secondLine, line);
  return base;
}

int TestElementConditionAt(int x, int y, int level, uint32_t* value, uint32_t depotSlot,
                           int subNumber, int secondLine) {
  // Codes: 11 no signal, 1 train condition fails, 2 a stored value is written (when value is
  // given), 0 passes without a value.
  SignalElement* e = FindSignalAt(x, y, level);
  if (!e) return 11;
  if (!TestElementTrainCondition(e, (uint32_t)secondLine, (uint32_t)subNumber, depotSlot)) return 1;
  if (e->flags & SIGEL_STORED_VALUE) {
    if (value) *value = e->storedValue;
    return 2;
  }
  return 0;
}

int GetElementValueForTrain(int x, int y, int level, uint32_t depotSlot, int subNumber,
                            int secondLine) {
  // The train value is given only when there is no linked element or the linked element's train
  // condition passes; otherwise the result is -1.
  SignalElement* e = FindSignalAt(x, y, level);
  if (!e) return -1;
  if (!e->linked ||
      TestElementTrainCondition(e->linked, (uint32_t)secondLine, (uint32_t)subNumber, depotSlot))
    return e->trainValue;
  return -1;
}
