// The text labels in the block copy text and their block hooks for the element family table.
#include "elements/textlabel_copytext.h"
#include "core/misc.h"
#include "model/grid.h"
#include "model/textlabel.h"

// The tag of the begin and end lines; WriteCopyTextMarker and IsCopyTextMarker pair it with the
// letter A or E.
static const char16_t kTag[] = u"STRING";
constexpr int kLineChars = 100;

// Copies the six bounds field by field, so the text functions see the same box as the element
// hooks.
static TextBox ToTextBox(const ElementBox& b) {
  return {b.x0, b.y0, b.level0, b.x1, b.y1, b.level1};
}

// Each run is cut into cells of four characters, cell c standing at x + c: a run of length 6 gives
// two lines, the second padded with two blanks. The first clipboard error stops the loops and is
// returned without writing the end marker.
int WriteTextsText(const ElementBox& box) {
  int r = WriteCopyTextMarker(kTag, u'A');
  for (const TextRun* t = GetFirstTextRun(); t && !r; t = t->next)
    for (int c = 0; 4 * c < t->length && !r; c++) {
      if (!InElementBox(box, t->x + c, t->y, t->level)) continue;
      char16_t line[kLineChars + 1];
      int n =
          FormatCopyLine(line, kLineChars, "%x,%x,%i,%x,%x", (unsigned)(t->x + c), (unsigned)t->y,
                         (int)t->level, (unsigned)t->background, (unsigned)t->foreground);
      for (int i = 0; i < 4; i++) {
        char16_t ch = 4 * c + i < t->length ? t->chars[4 * c + i] : u' ';
        line[n++] = u',';
        // Blanks, control characters, commas and backslashes go out as a backslash and their
        // decimal code, so the reader can split on commas: a blank becomes a backslash followed by
        // 32.
        if (ch > 32 && ch != u'\\' && ch != u',') {
          line[n++] = ch;
        } else {
          line[n++] = u'\\';
          n += FormatUnsignedDigits(line + n, ch, 1);
        }
      }
      line[n] = 0;
      r = AppendCopyLine(line);
    }
  return r ? r : WriteCopyTextMarker(kTag, u'E');
}

// The four characters after the fifth comma: 0, or 1 when the line ends early or a code does not
// fit a character.
static int ParseCellChars(const char16_t* line, char16_t* chars) {
  // Walks to just after the fifth comma, the one that closes the text colour field.
  const char16_t* p = line;
  for (int commas = 0; commas < 5; p++)
    if (*p == u',')
      commas++;
    else if (!*p)
      return 1;
  for (int i = 0; i < 4; i++) {
    if (i > 0 && *p++ != u',') return 1;
    if (*p == u'\\') {
      p++;
      uint32_t code = 0;
      int digits = 0;
      for (; *p >= u'0' && *p <= u'9'; p++, digits++) {
        code = code * 10 + (uint32_t)(*p - u'0');
        // Checked after every digit, so a long digit string stops at the first value above 65535
        // before the sum could wrap.
        if (code > 0xFFFF) return 1;
      }
      if (!digits) return 1;
      chars[i] = (char16_t)code;
    } else {
      if (!*p) return 1;
      chars[i] = *p++;
    }
  }
  return 0;
}

int ReadTextsText(int* lineIndex, int dx, int dy, int dlevel) {
  char16_t line[kLineChars + 1];
  int index = *lineIndex + 1;  // after the "STRING_A" line
  static const int kBases[5] = {16, 16, -10, 16, 16};
  int result = 0;
  for (;;) {
    if (ReadCopyLine(index++, kLineChars, line)) return 2;
    int64_t v[5];
    // A line with fewer than five numbers must be the end marker; anything else is bad text.
    if (ParseCopyFields(line, kBases, 5, v) < 5) {
      if (!IsCopyTextMarker(line, kTag, u'E')) return 2;
      break;
    }
    TextCellRecord cell;
    if (ParseCellChars(line, cell.chars)) return 2;
    cell.backColour = (uint32_t)v[3];
    cell.textColour = (uint32_t)v[4];
    // The offset is added in 64 bits; a place outside the grid or outside int is skipped with
    // result 1, and reading goes on with the next line.
    int64_t x = v[0] + dx, y = v[1] + dy, level = v[2] + dlevel;
    if (!GridPositionValid((int)x, (int)y, (int)level) || x != (int)x || y != (int)y ||
        level != (int)level) {
      result = 1;
      continue;
    }
    // Only a memory failure counts; other results of SetTextCell leave result as it is.
    if (SetTextCell((int)x, (int)y, (int)level, &cell) == TEXTSET_MEMORY) result = 1;
  }
  *lineIndex = index;
  return result;
}

// A label cell that a block hook could not write, kept until the operation asks.
static int BlockProblem = 0;
// Each hook ORs its failure into BlockProblem, so a single failure stays reported until
// TakeTextLabelBlockProblem clears it.
void MoveTextsInElementBox(const ElementBox& box, int dx, int dy, int dlevel) {
  BlockProblem |= MoveTextsInBox(ToTextBox(box), dx, dy, dlevel);
}
void ScaleTextsInElementBox(const ElementBox& box, int a, int b, int c, int d) {
  BlockProblem |= TransformTextsInBox(ToTextBox(box), a, b, c, d);
}
void DeleteTextsInElementBox(const ElementBox& box) {
  BlockProblem |= DeleteTextsInBox(ToTextBox(box));
}
int TakeTextLabelBlockProblem() {
  int r = BlockProblem;
  BlockProblem = 0;
  return r;
}
int TextsCrossElementBox(const ElementBox& a, const ElementBox& b) {
  return TextsCrossBox(ToTextBox(a), ToTextBox(b));
}
