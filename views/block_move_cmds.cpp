// Moving and enlarging the marked block or the whole network: the offset (dialog 62) and the
// factors (dialog 64) with their checks, the target test and the questions (dialogs 63, 65).
#include "../resources/blocks.h"
#include "app/dialog.h"
#include "app/frontend.h"
#include "app/position_cmds.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "model/grid.h"
#include "trains/train_ops.h"
#include "views/block_commands.h"
#include "views/blocks.h"
#include "views/view_services.h"

static int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Returns 0 with the marked block when marking is on, and otherwise the used area of the whole
// network. Non-zero means GetUsedArea found no area, and callers then report that there is nothing
// to work on.
int BlockCommandBox(MarkedBox* box, int* marked) {
  *marked = BlockMarkingOn();
  if (*marked) {
    *box = MarkedBlockBox();
    return 0;
  }
  return GetUsedArea(&box->x1, &box->y1, &box->l1, &box->x2, &box->y2, &box->l2, 1) ? 1 : 0;
}

// ---- move ----------------------------------------------------------------------------------------------
struct OffsetForm {
  // The edit buffers, the values parsed from them by the check, and the per-axis bounds that
  // AskMoveOffset sets for each run.
  char16_t text[3][16];
  int64_t value[3];
  int lowest[3], highest[3];
};

// Returns 0 to accept, or the id of the edit field (140..142) to send the user back to. Every
// field must parse before any range is tested, so a parse error is reported ahead of a range
// error.
static uint32_t CheckOffsetFields(DialogRecord*, void* context) {
  OffsetForm* f = (OffsetForm*)context;
  for (int i = 0; i < 3; i++)
    if (!ReadIntField(f->text[i], &f->value[i])) {
      ShowErrorText(908, LANG_ID(8006));
      return 140 + (uint32_t)i;
    }
  for (int i = 0; i < 3; i++)
    if (f->value[i] < f->lowest[i] || f->value[i] > f->highest[i]) {
      ShowErrorText(909, LANG_ID(20007));
      return 140 + (uint32_t)i;
    }
  return 0;
}

// Dialog 62: 1 with the offset chosen.
static int AskMoveOffset(const EditViewSlot* s, const MarkedBox& b, int marked, int d[3]) {
  static OffsetForm form;
  // The bounds keep the moved box inside the grid. For x1 = 10 and x2 = 20 the x offset may run
  // from -10 to GRID_MAX_XY - 20.
  form.lowest[0] = -b.x1, form.highest[0] = GRID_MAX_XY - b.x2;
  form.lowest[1] = -b.y1, form.highest[1] = GRID_MAX_XY - b.y2;
  // Levels are 0 or below, so for l1 = -3 and l2 = -1 the level offset runs from GRID_LEVEL_BOTTOM
  // + 3 to +1, where +1 lifts l2 to 0.
  form.lowest[2] = GRID_LEVEL_BOTTOM - b.l1, form.highest[2] = -b.l2;
  // The proposed offset brings the first corner to the cursor.
  const int cursor[3] = {s->cursorX - b.x1, s->cursorY - b.y1, s->cursorLevel - b.l1};
  for (int i = 0; i < 3; i++) {
    // A cursor offset that would leave the grid is proposed as 0 instead.
    int v = cursor[i] < form.lowest[i] || cursor[i] > form.highest[i] ? 0 : cursor[i];
    FormatCopyLine(form.text[i], 16, "%i", v);
  }
  char16_t size[160], ranges[3][40];
  // The caption tells apart the whole network, a marked block over several levels, and a marked
  // block on one level.
  const uint16_t caption = !marked        ? LANG_ID(20140)
                           : b.l1 != b.l2 ? LANG_ID(20149)
                                          : LANG_ID(20150);
  FormatBlockSizeLine(size, 160, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1, b.l2 - b.l1 + 1);
  FormatCopyLine(ranges[0], 40, "%6i..%i", form.lowest[0], form.highest[0]);
  FormatCopyLine(ranges[1], 40, "%6i..%i", form.lowest[1], form.highest[1]);
  // The level range is written with signs because level offsets are usually negative.
  FormatCopyLine(ranges[2], 40, "%+i..%+i", form.lowest[2], form.highest[2]);
  DialogRecord r[] = {
      DlgTitle(caption, marked ? 41208 : 41203, DLG_NO_FOCUS),
      DlgTextPtr(190, size),
      DlgText(191, LANG_ID(20141)),
      DlgText(192, LANG_ID(20142)),
      DlgText(193, LANG_ID(20143)),
      DlgTextPtr(194, ranges[0]),
      DlgTextPtr(195, ranges[1]),
      DlgTextPtr(196, ranges[2]),
      DlgEdit(140, form.text[0], 15, 0),
      DlgEdit(141, form.text[1], 15, 0),
      DlgEdit(142, form.text[2], 15, 0),
      DlgOk(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_MOVE_BLOCK, nullptr, r, CheckOffsetFields, &form) != DLGR_OK) return 0;
  // These values are the ones CheckOffsetFields stored while accepting the fields.
  for (int i = 0; i < 3; i++) d[i] = (int)form.value[i];
  return 1;
}

// Dialogs 63 and 65: the question with its detail line; 1 answered yes.
static int Confirm(uint32_t templateId, uint32_t questionText, uint32_t detailText,
                   const char16_t* detail) {
  char16_t line[160];
  // The detail label is capped at 100 units so that the space and the detail text fit in the line.
  CopyStringLimited(line, GetLangText(detailText), 100);
  int n = StringLength(line);
  line[n++] = u' ';
  CopyStringLimited(line + n, detail, 160 - n);
  DialogRecord r[] = {
      DlgTitle(LANG_ID(8020), 0, DLG_NO_FOCUS),
      DlgText(190, questionText),
      DlgTextPtr(191, line),
      DlgYes(),
      DlgNo(),
      DlgEnd(),
  };
  return RunDialog(nullptr, templateId, DlgF_Einfach, r) == DLGR_YES;
}

void MoveBlockCommand(int) {
  EditViewSlot* s = BlockCommandSlot();
  if (!s) return;
  if (IsGridEmpty()) {
    ShowErrorText(907, LANG_ID(20006));
    return;
  }
  MarkedBox b;
  int marked;
  if (BlockCommandBox(&b, &marked)) {
    ShowInfoText(926, LANG_ID(20017));
    return;
  }
  if (TrainsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 0) == 2) {
    ShowErrorText(927, LANG_ID(20018));
    return;
  }
  int d[3];
  if (!AskMoveOffset(s, b, marked, d)) return;
  // A zero offset ends the command without asking the question.
  if (!d[0] && !d[1] && !d[2]) return;
  // Only a marked block is tested against the cells around its target. Moving the whole used area
  // skips this test.
  if (marked && CheckBlockTarget(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, b.x1 + d[0], b.y1 + d[1],
                                 b.l1 + d[2], b.x2 + d[0], b.y2 + d[1], b.l2 + d[2])) {
    ShowErrorText(928, LANG_ID(20019));
    return;
  }
  char16_t detail[48];
  FormatCopyLine(detail, 48, "%+i, %+i, %+i", d[0], d[1], d[2]);
  if (!Confirm(IDD_MOVE_CONFIRM, LANG_ID(20144), LANG_ID(20145), detail)) return;
  int r = MoveBlock(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, d[0], d[1], d[2]);
  // Only result 1 stops here. Result 2 still scrolls the view and then shows its note.
  if (r == 1) {
    ShowErrorText(910, LANG_ID(20003));
    return;
  }
  s = BlockCommandSlot();
  // onCorner is true when the cursor already sits on the moved block's new first corner.
  const int onCorner =
      s && s->cursorX == b.x1 + d[0] && s->cursorY == b.y1 + d[1] && s->cursorLevel == b.l1 + d[2];
  // In every other case the view follows the cursor shifted by the offset, clamped to the grid: a
  // cursor at (5, 5, 0) with offset (+3, 0, 0) scrolls to (8, 5, 0).
  if (s && !(marked && onCorner))
    ScrollCellIntoView(EditViews.active, Clamp(s->cursorX + d[0], 0, GRID_MAX_XY),
                       Clamp(s->cursorY + d[1], 0, GRID_MAX_XY),
                       Clamp(s->cursorLevel + d[2], GRID_LEVEL_BOTTOM, 0));
  if (r == 2) ShowInfoText(929, LANG_ID(20020));
}

// ---- scale --------------------------------------------------------------------------------------------
struct FactorForm {
  char16_t text[4][16];
  int64_t value[4];
};

// Each factor a number of at least 1, and only enlarging: b <= a, d <= c, not a = b with c = d.
static uint32_t CheckFactorFields(DialogRecord*, void* context) {
  FactorForm* f = (FactorForm*)context;
  for (int i = 0; i < 4; i++)
    if (!ReadIntField(f->text[i], &f->value[i]) || f->value[i] < 1 || f->value[i] > 32768) {
      ShowErrorText(571, LANG_ID(20054));
      return 140 + (uint32_t)i;
    }
  const int64_t* v = f->value;
  if (v[1] > v[0] || v[3] > v[2] || (v[0] == v[1] && v[2] == v[3])) {
    ShowErrorText(571, LANG_ID(20054));
    // Focus returns to field 143 when the y pair is wrong, and otherwise to 141, which includes
    // the case where both pairs are equal.
    return v[3] > v[2] ? 143 : 141;
  }
  return 0;
}

void ScaleBlockCommand(int) {
  if (!BlockCommandSlot()) return;
  if (IsGridEmpty()) {
    ShowErrorText(570, LANG_ID(20006));
    return;
  }
  MarkedBox b;
  int marked;
  if (BlockCommandBox(&b, &marked)) {
    ShowInfoText(558, LANG_ID(20009));
    return;
  }
  if (TrainsInRect(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, 0) == 2) {
    ShowErrorText(559, LANG_ID(20018));
    return;
  }
  // The form starts at 2/1 for both axes. Because it is static, it keeps the last factors entered
  // for the next run.
  static FactorForm form = {{u"2", u"1", u"2", u"1"}, {2, 1, 2, 1}};
  char16_t size[160];
  FormatBlockSizeLine(size, 160, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1, b.l2 - b.l1 + 1);
  DialogRecord r[] = {
      DlgTitle(marked ? LANG_ID(20161) : LANG_ID(20160), 0, DLG_NO_FOCUS),
      DlgTextPtr(190, size),
      DlgText(191, LANG_ID(20162)),
      DlgText(192, LANG_ID(20163)),
      DlgText(195, LANG_ID(20164)),
      DlgEdit(140, form.text[0], 15, 0),
      DlgEdit(141, form.text[1], 15, 0),
      DlgEdit(142, form.text[2], 15, 0),
      DlgEdit(143, form.text[3], 15, 0),
      DlgOk(),
      DlgCancel(),
      DlgEnd(),
  };
  if (RunFrontEndDialog(IDD_SCALE_BLOCK, nullptr, r, CheckFactorFields, &form) != DLGR_OK) return;
  const int a = (int)form.value[0], bb = (int)form.value[1], c = (int)form.value[2],
            d = (int)form.value[3];
  // The products are computed in 64 bits so that a large span times a factor cannot overflow int.
  // For x1 = 100, x2 = 109, a = 3 and bb = 2, farX = 100 + 9 * 3 / 2 = 113.
  const int64_t farX = b.x1 + (int64_t)(b.x2 - b.x1) * a / bb;
  const int64_t farY = b.y1 + (int64_t)(b.y2 - b.y1) * c / d;
  if (farX > GRID_MAX_XY || farY > GRID_MAX_XY) {
    ShowErrorText(572, LANG_ID(20055));
    return;
  }
  // The target runs from the unchanged first corner to the far corner on the same levels.
  if (marked && CheckBlockTarget(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, b.x1, b.y1, b.l1, (int)farX,
                                 (int)farY, b.l2)) {
    ShowErrorText(573, LANG_ID(20019));
    return;
  }
  char16_t detail[48];
  // The detail shows the new size. With the numbers above, that is 113 - 100 + 1 = 14 columns.
  FormatCopyLine(detail, 48, "%i x %i", (int)(farX - b.x1 + 1), (int)(farY - b.y1 + 1));
  if (!Confirm(IDD_SCALE_CONFIRM, LANG_ID(20165), LANG_ID(20166), detail)) return;
  int result = ScaleBlock(b.x1, b.y1, b.l1, b.x2, b.y2, b.l2, a, bb, c, d);
  if (result == 1) ShowErrorText(919, LANG_ID(20003));
  if (result == 2) ShowInfoText(920, LANG_ID(20020));
}
