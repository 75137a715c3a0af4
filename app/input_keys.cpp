// Key dispatch: the prefixes Ctrl+K and Ctrl+Q, then one modifier branch (Ctrl, Shift, Alt or
// none). Virtual-key codes and upper-cased characters share one code space.
#include "app/commands.h"
#include "../resources/menus.h"
#include "app/editwnd.h"
#include "app/help.h"
#include "app/input.h"
#include "app/position_dialogs.h"
#include "app/search_cmds.h"
#include "app/text_element.h"
#include "app/tick.h"
#include "core/langtext.h"
#include "core/sound.h"
#include "elements/element_services.h"
#include "graphics/background.h"
#include "model/general_section.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "trains/train_services.h"
#include "views/block_commands.h"
#include "views/saved_positions.h"
#include "views/view_services.h"
#include "graphics/colours.h"

// Both prefixes are set only by CtrlKey while an edit window is active, and HandleKey clears each
// one on the very next key, whether or not that key completes it. The two frame pointers stay null
// until the frame sets them, and every caller checks them first.
uint32_t CtrlKPrefix = 0, CtrlQPrefix = 0;
void (*FrameActivateWindow)(int n) = nullptr;
int (*FrameSetFrameRate)(int n) = nullptr;

// Upper-cases a–z and the Latin-1 range 0xE0..0xFE (skipping 0xF7) by subtracting 32, so 'e' (101)
// gives 'E' (69); every other code passes unchanged.
static int Upper(int c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// Example: letters "AB-C" with key 'C' gives 3, because the '-' still occupies position 2; key '-'
// itself is refused at once, so a placeholder can never match.
int LetterPosition(const char16_t* letters, int key) {
  // The key is a key code or an upper-cased character already (97..122 are keypad and function
  // keys); only the letters of the text are upper-cased.
  if (!letters || key == '-') return -1;
  for (int p = 0; letters[p]; p++)
    if (letters[p] != u'-' && Upper(letters[p]) == key) return p;
  return -1;
}

// Does nothing while FrameWindowCommand is unset.
static void FrameCommand(int id) {
  if (FrameWindowCommand) FrameWindowCommand(id);
}

// The cursor of the active window; 0 when there is none.
static EditViewSlot* ActiveSlot() {
  // A slot without a window counts as no active window, so every "if (s)" guard below also fails
  // for it.
  EditViewSlot* s = GetEditSlot(EditViews.active);
  return (s && s->window) ? s : nullptr;
}

// Calls the frame only when no edit window is active and the frame has installed its hook.
static void ActivateLastUsedWhenNone() {
  if (!ActiveSlot() && FrameActivateWindow) FrameActivateWindow(-4);
}

// Ctrl+K: returns 1 when the key was used; else it beeps and the key goes on.
static int ConsumeCtrlK(int key, EditViewSlot* s, int a) {
  // A digit stores the cursor as saved position 0..9 with an empty name. 'B' keeps the block's end
  // corner and moves its start to the cursor, while 'K' keeps the start and moves the end.
  if (key >= '0' && key <= '9') {
    SetSavedPosition(key - '0', s->cursorX, s->cursorY, s->cursorLevel, u"", 0);
    return 1;
  }
  int x1, y1, l1, x2, y2, l2;
  switch (Upper(key)) {
    case 'B':
      GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
      SetMarkedBlock(s->cursorX, s->cursorY, s->cursorLevel, x2, y2, l2, 1);
      return 1;
    case 'K':
      GetMarkedBlock(&x1, &y1, &l1, &x2, &y2, &l2);
      SetMarkedBlock(x1, y1, l1, s->cursorX, s->cursorY, s->cursorLevel, 1);
      return 1;
    case 'H': SetBlockMarkMode(2); return 1;
    // MoveBlockCommand gets 1 only when SetBlockMarkMode(3) returns 1, and 'C' copies only in that
    // case.
    case 'V': MoveBlockCommand(SetBlockMarkMode(3) == 1 ? 1 : 0); return 1;
    case 'C':
      if (SetBlockMarkMode(3) == 1) CopyBlockToClipboardCommand();
      return 1;
  }
  (void)a;
  PlayStartSound();
  return 0;
}

// F4 with Ctrl (mode 0: count 0), Shift (1: the maximum) or alone (2: toggled): the signal at
// the cursor, or the system of the first slot of a depot there; a positive result beeps.
static void OperateSignalAtCursor(EditViewSlot* s, int mode) {
  // Does nothing without an active slot.
  if (s && OperateSignalAt(s->cursorX, s->cursorY, s->cursorLevel, mode) > 0) PlayStartSound();
}

// A digit is always consumed, but the view scrolls only when GetSavedPosition returns 0 for that
// slot.
static int ConsumeCtrlQ(int key, int a) {
  int x, y, level, x2, y2, l2;
  if (key >= '0' && key <= '9') {
    if (GetSavedPosition(key - '0', &x, &y, &level, nullptr, nullptr) == 0)
      ScrollCellIntoView(a, x, y, level);
    return 1;
  }
  switch (Upper(key)) {
    case 'F': SearchTextCommand(1); return 1;
    case 'B':
      GetMarkedBlock(&x, &y, &level, &x2, &y2, &l2);
      ScrollCellIntoView(a, x, y, level);
      return 1;
    // 'K' passes the output pointers in swapped order, so x, y and level receive the second corner
    // of the block.
    case 'K':
      GetMarkedBlock(&x2, &y2, &l2, &x, &y, &level);
      ScrollCellIntoView(a, x, y, level);
      return 1;
  }
  PlayStartSound();
  return 0;
}

// position is an index into the Ctrl letter text (LANG_ID 921), so which letter triggers each case
// depends on the language; positions 5 and 6 also check for a slot here, and CtrlKey filters them
// out before calling.
static void CtrlLetter(int position, EditViewSlot* s) {
  switch (position) {
    case 0:
      SetAnimationSwitch(!AnimationSwitch);
      InvalidateViews(4);
      break;
    case 1: FlipDisplaySwitch(FLIP_GRID); break;
    case 2: FlipDisplaySwitch(FLIP_DAY_PHASE); break;
    case 3:
      OverlayPauseSwitch = !OverlayPauseSwitch;
      if (!OverlayPauseSwitch) InvalidateViews(2);
      break;
    case 4: SetReverseAdvance(!GetReverseAdvance()); break;
    case 7: SetBlockMarkMode(2); break;
    case 8:
      if (s) FrameCommand(CMD_DISPLAY_SWITCH_ON);
      break;
    case 9: FlipDisplaySwitch(FLIP_OPTION5); break;
    case 10:
      SetShowOption7(!ShowOption[7]);
      InvalidateViews(4);
      break;
    case 11: FlipDisplaySwitch(FLIP_CYCLE_MODE); break;
    case 15:
      if (SetBlockMarkMode(3) == 1) CopyBlockToClipboardCommand();
      break;
    case 16: PasteBlockCommand(0); break;
    case 17:
      if (SetBlockMarkMode(3) == 1) CutBlockCommand();
      break;
    case 5:
      if (s) EditPositionInfo(s->cursorX, s->cursorY, s->cursorLevel, 1);
      break;
    case 6:
      if (s) EditElementSettings(s->cursorX, s->cursorY, s->cursorLevel);
      break;
    case 12: SearchTextCommand(1); break;
    case 13: SearchAgain(); break;
    case 14: FlipBackgroundShown(); break;
  }
}

// Ctrl or Alt with an arrow key: the view moves by a page (byGrid 0) or by the major grid
// spacing (byGrid 1).
static void PageMove(int key, int a, int byGrid) {
  // 37..40 are the virtual keys for left, up, right and down.
  if (key == 37) MoveViewLeft(a, byGrid);
  if (key == 38) MoveViewUp(a, byGrid);
  if (key == 39) ScrollViewPage(a, byGrid);
  if (key == 40) MoveViewDown(a, byGrid);
}

// 33/34 (Page Up/Down) change the level, 115 is F4, 118..120 are F7..F9 and 123 is F12. Navigation
// rows are consumed even without an active window, so the key does not fall through to the letter
// lookup.
static int CtrlKey(int key, EditViewSlot* s, int a) {
  switch (key) {
    case 37:
    case 38:
    case 39:
    case 40:
      if (s) PageMove(key, a, 0);
      return 1;
    case 33:
    case 34:
      if (s) key == 33 ? LevelUp(a) : LevelDown(a);
      return 1;
    case 8:
      if (s) GoForwardInHistory();
      return 1;
    case 13:
      if (s) EditElementAtCursor(2);
      return 1;
    case 'K':
    case 'Q':
      if (s) (key == 'K' ? CtrlKPrefix : CtrlQPrefix) = 1;
      return 1;
    case 115: OperateSignalAtCursor(s, 0); return 1;
    case 118: HandlePaletteCommand(306); return 1;
    case 119: HandlePaletteCommand(307); return 1;
    case 120: HandlePaletteCommand(302); return 1;
    case 123:
      if (s) StepCellTrackKind(s->cursorX, s->cursorY, s->cursorLevel, -1);
      return 1;
  }
  int p = LetterPosition(GetLangText(LANG_ID(921)), key);
  if (p < 0) return 0;
  // Without an active window, positions 5 and 6 count as used but do nothing.
  if ((p == 5 || p == 6) && !s) return 1;
  CtrlLetter(p, s);
  return 1;
}

// 107 and 109 are the keypad plus and minus keys. Any other code from 65 up, whether a letter or a
// function key not listed here, goes to PlaceSymbolAtCursor.
static int ShiftKey(int key, EditViewSlot* s, int a) {
  (void)a;
  switch (key) {
    case 112: ShowHelpTopic(1); return 1;
    case 115: OperateSignalAtCursor(s, 1); return 1;
    case 120: HandlePaletteCommand(303); return 1;
    case 123: PasteBlockCommand(1); return 1;
    case 107:
    case 109:
      if (FrameSetFrameRate) FrameSetFrameRate(key == 107 ? -4 : -3);
      return 1;
  }
  if (key >= 65) {
    PlaceSymbolAtCursor(Upper(key), 1);  // letters go to the palette from any window
    return 1;
  }
  return 0;
}

static int AltKey(int key, EditViewSlot* s, int a) {
  switch (key) {
    case 37:
    case 38:
    case 39:
    case 40:
      if (s) PageMove(key, a, 1);
      return 1;
    case 120: HandlePaletteCommand(304); return 1;
    case 123:
      if (s) CopyCellToClipboard(s->cursorX, s->cursorY, s->cursorLevel);
      return 1;
  }
  // Alt letters come from LANG_ID 920. Position 0 first activates a window when none is active,
  // then opens the event display.
  switch (LetterPosition(GetLangText(LANG_ID(920)), key)) {
    case 0:
      ActivateLastUsedWhenNone();
      ShowEventDisplay();
      return 1;
    case 1: SetSimulationRunning(SIMRUN_TOGGLE); return 1;
    case 2:
      if (s) GoToNextInfoText();
      return 1;
    case 3:
      if (s) GoToNextLogPoint();
      return 1;
  }
  return 0;
}

// Unmodified keys are handled here; any code not matched returns 0, so the caller can let the key
// through.
static int PlainKey(int key, EditViewSlot* s, int a) {
  switch (key) {
    case 8:
      if (s) GoBackInHistory();
      return 1;
    case 13:
      if (s) EditElementAtCursor(1);
      return 1;
    case 32:
      if (s) EditTextElement(s->cursorX, s->cursorY, s->cursorLevel);
      return 1;
    case 33:
    case 34:
    case 35:
    case 46:
      if (s) {
        if (key == 33) MoveViewUp(a, 0);
        if (key == 34) MoveViewDown(a, 0);
        if (key == 35) ScrollViewPage(a, 0);
        if (key == 46) MoveViewLeft(a, 0);
      }
      return 1;
    case 36:
      if (s) CentreViewOnCursor(a);
      return 1;
    case 37:
    case 38:
    case 39:
    case 40:
      if (s) {
        if (key == 37) ScrollViewLeft(a);
        if (key == 38) ScrollViewUp(a);
        if (key == 39) ScrollViewRight(a);
        if (key == 40) ScrollViewDown(a);
      }
      return 1;
    case 42:
    case 47:
      if (s) FrameCommand(key == 42 ? CMD_ZOOM_IN : CMD_ZOOM_OUT);
      return 1;
    case 43:
    // '+' and '=' share one action, which puts '+' on keyboards where it needs no Shift.
    case 61: SetClockSpeed(-1); return 1;
    case 45: SetClockSpeed(-2); return 1;
    case 106:
    case 107:
    case 109:
    // Returning 0 lets the keypad operators come back as character messages, which the '+', '-',
    // '*' and '/' rows then handle.
    case 111: return 0;  // they arrive again as characters
    case 112:
      if (!s)
        ShowHelpTopic(44000);
      else
        ShowHelpTopic(s->viewMode == VIEW_OVERVIEW  ? 44003
                      : s->viewMode == VIEW_DIAGRAM ? 44002
                                                    : 44001);
      return 1;
    case 115: OperateSignalAtCursor(s, 2); return 1;
    case 118: StepPaletteSymbol(1); return 1;
    case 119: StepPaletteSymbol(-1); return 1;
    case 120: HandlePaletteCommand(301); return 1;
    case 121: HandlePaletteCommand(305); return 1;
    case 122:
      if (IsLogFileOpen())
        CloseLogFile();
      else
        OpenLogFile();
      return 1;
    case 123:
      if (s) StepCellTrackKind(s->cursorX, s->cursorY, s->cursorLevel, 1);
      return 1;
  }
  // Keypad digits 96..105 become '0'..'9'; for example, 101 - (96 - 48) = 53, which is '5'.
  if (key >= 96 && key <= 105) key -= 96 - '0';
  if ((key >= '0' && key <= '9') || key >= 65) {
    // A digit places only at an active window's cursor; a letter selects its palette entry.
    PlaceSymbolAtCursor(key, 1);
    return 1;
  }
  return 0;
}

// Returns 1 when the key was used, 0 when it was not.
int HandleKey(int key, int flags, int fromEdit) {
  // A simulation step waiting in a modal question still holds its train: no key edits meanwhile.
  if (IsSimulationStepActive()) return 0;
  int a = EditViews.active;
  EditViewSlot* s = ActiveSlot();
  // From an edit window, an active slot is required. From the status window, the key is refused
  // whenever the active index is an edit slot.
  if (fromEdit ? !s : IsEditSlot(a)) return 0;
  if (!fromEdit) s = nullptr;  // edit-only rows do nothing from the status window
  // Any accepted key from an edit window marks its view dirty before any branch runs.
  if (s) s->dirty = 1;

  // In follow mode 1, any key outside kKeep switches to mode 2. The list holds the speed keys and
  // the bare Shift, Ctrl and Alt codes (16..18), so changing speed or pressing a modifier alone
  // does not end following. Esc in mode 2 returns to mode 1.
  if (s && a == EditViews.followed) {
    int mode = GetFollowMode();
    if (mode == 1) {
      static const int kKeep[] = {'+', '-', '=', '*', '/', 107, 109,
                                  106, 111, 187, 189, 16,  17,  18};
      int keep = 0;
      for (int k : kKeep) keep |= key == k;
      if (!keep) SetFollowMode(2);
    } else if (mode == 2 && key == 27) {
      SetFollowMode(1);
    }
  }

  // -1 means undecided. A prefix that does not consume the key has already been cleared, so the
  // same key then runs through the normal modifier branch.
  int handled = -1;
  if (s && CtrlKPrefix) {
    CtrlKPrefix = 0;
    if (ConsumeCtrlK(key, s, a)) handled = 1;
  }
  if (handled < 0 && s && CtrlQPrefix) {
    CtrlQPrefix = 0;
    if (ConsumeCtrlQ(key, a)) handled = 1;
  }
  if (handled < 0) {
    if (flags & KEYMOD_CTRL)
      handled = CtrlKey(key, s, a);
    else if (flags & KEYMOD_SHIFT)
      handled = ShiftKey(key, s, a);
    else if (flags & KEYMOD_ALT)
      handled = AltKey(key, s, a);
    else
      handled = PlainKey(key, s, a);
  }
  // Runs after every key that got past the early returns, whether or not it was handled.
  DispatchEpilogue();
  return handled;
}
