// The copy-text section "WEI" of the switch control records: written for a block, read back at the
// paste offset with new ids.
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "elements/conditions.h"
#include "elements/schedule_text.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"

// Line lists are condition texts of the first usage kind (times and numbers), destination lists
// depot lists; a list that does not parse as a whole answers -1.
static int FormatSwitchConditions(const uint32_t* list, uint32_t length, char16_t* out,
                                  int capacity) {
  // The formatter's result is passed back unchanged; WriteSwitchSection writes a list only when
  // this is zero or more, so a negative result carries that list as empty.
  return FormatConditions(out, capacity, list, (int)length, 0);
}

static int ParseSwitchConditions(const char16_t* text, uint32_t* list, uint32_t capacity) {
  // Parsing goes into this static scratch buffer first, so the caller's list is written only when
  // the whole result fits its capacity; because the buffer is shared, calls must not overlap.
  static uint32_t words[COND_MAX_WORDS];
  int n = ParseConditions(text, COND_KIND_TIMES, words);
  // A parse error and a list longer than capacity both give -1 and leave the list untouched, e.g.
  // 2500 words against a capacity of 2400.
  if (n < 0 || (uint32_t)n > capacity) return -1;
  CopyMem(list, words, (size_t)n * sizeof(uint32_t));
  return n;
}

static int FormatSwitchPairList(const uint32_t* list, uint32_t length, char16_t* out,
                                int capacity) {
  return FormatPairList(out, capacity, list, (int)length);
}

static int ParseSwitchPairList(const char16_t* text, uint32_t* list, uint32_t capacity) {
  static uint32_t words[2 * PAIR_LIST_MAX];
  int n = ParsePairList(text, words);
  // A negative parser result becomes a huge unsigned value in this cast, so this single comparison
  // rejects parse errors as well as lists that do not fit.
  if ((uint32_t)n > capacity) return -1;
  CopyMem(list, words, (size_t)n * sizeof(uint32_t));
  return n;
}

// The members are in the order of SwitchTextForms: the first two serve the three line lists, the
// last two the three destination (depot pair) lists.
SwitchTextForms SwitchTexts = {FormatSwitchConditions, ParseSwitchConditions, FormatSwitchPairList,
                               ParseSwitchPairList};

static const char16_t kTag[] = u"WEI";
constexpr int kRecordLine = 100;       // record and data lines
constexpr int kExpressionLine = 1260;  // expression lines
// This is the longest line kind, so the line buffers sized from it serve every line of the
// section.
constexpr int kListLine = 2001;        // line and destination list lines

static int Append(char16_t* line) { return AppendCopyLine(line); }

// Writes the start marker, then for each record inside the box one record line followed by the
// lines of its type data, and finally the end marker; r holds the first error and ends the loop.
int WriteSwitchSection(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(15200)));
  int r = WriteCopyTextMarker(kTag, u'A');
  char16_t line[kListLine + 1];
  for (ElementHeader* h = SwitchStore.head; h && !r; h = h->next) {
    const SwitchControl* s = (const SwitchControl*)h;
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    // The fields are in the order the reader parses them with kRecordBases; position is relative
    // to nothing, the reader adds the paste offset.
    FormatCopyLine(line, kRecordLine, "%x,%x,%i,%i,%u,%x,%x,%x,%x,%x", (unsigned)h->x,
                   (unsigned)h->y, (int)h->level, (int)s->exitIndex, (unsigned)s->type,
                   (unsigned)s->entry, (unsigned)s->exit1, (unsigned)s->exit2, (unsigned)s->exit3,
                   (unsigned)s->displayState);
    if ((r = Append(line))) break;
    switch (s->type) {
      case SWITCH_RATIO: {
        const SwitchRatioData& q = s->data.ratio;
        // The live counter is not written, only the counts and the three reset time and value
        // pairs; the reader rebuilds reset positions from these values.
        FormatCopyLine(line, kRecordLine, "%u,%u,%u,%x,%x,%x,%x,%x,%x", (unsigned)q.count[0],
                       (unsigned)q.count[1], (unsigned)q.count[2], (unsigned)q.resetTime[0],
                       (unsigned)q.resetValue[0], (unsigned)q.resetTime[1],
                       (unsigned)q.resetValue[1], (unsigned)q.resetTime[2],
                       (unsigned)q.resetValue[2]);
        r = Append(line);
        break;
      }
      case SWITCH_RANDOM:
        FormatCopyLine(line, kRecordLine, "%u,%u,%u", (unsigned)s->data.random.share[0],
                       (unsigned)s->data.random.share[1], (unsigned)s->data.random.share[2]);
        r = Append(line);
        break;
      case SWITCH_ATTRIBUTES: {
        const uint32_t* m = s->data.attributes.mask;
        // Each exit contributes four masks in turn, and the reader parses exactly twelve hex
        // fields.
        FormatCopyLine(line, kRecordLine, "%x,%x,%x,%x,%x,%x,%x,%x,%x,%x,%x,%x,", (unsigned)m[0],
                       (unsigned)m[1], (unsigned)m[2], (unsigned)m[3], (unsigned)m[4],
                       (unsigned)m[5], (unsigned)m[6], (unsigned)m[7], (unsigned)m[8],
                       (unsigned)m[9], (unsigned)m[10], (unsigned)m[11]);
        r = Append(line);
        break;
      }
      case SWITCH_STATES: {
        // Expressions travel only in their text form.
        const SwitchStateData& q = s->data.states;
        char16_t text[3][kExpressionLine + 1];
        int n[3];
        for (int i = 0; i < 3; i++) {
          n[i] = 0;
          // An expression whose length is out of range or that fails to format gets count 0, and
          // then no text line is written for it, so the reader sees no line for it.
          if (q.length[i] > 0 && q.length[i] <= SWITCH_EXPRESSION_MAX &&
              FormatConditionExpression(text[i], kExpressionLine, q.tokens[i], q.length[i]) > 0)
            n[i] = q.length[i];
        }
        // The reader uses the counts only as zero or non-zero; the token length of each expression
        // comes from parsing its text again.
        FormatCopyLine(line, kRecordLine, "%u,%u,%u,%x", (unsigned)n[0], (unsigned)n[1],
                       (unsigned)n[2], (unsigned)q.priority);
        r = Append(line);
        for (int i = 0; i < 3 && !r; i++)
          if (n[i]) r = Append(text[i]);
        break;
      }
      case SWITCH_ROUTE1:
      case SWITCH_ROUTE2:
      case SWITCH_ROUTE3: {
        const SwitchRouteData& q = s->data.route;
        // Each of the six lists gets its own buffer because all list lines are written only after
        // the count line.
        static char16_t text[6][kListLine + 1];  // a list line and its end
        uint32_t n[6], offset = 0;
        for (int i = 0; i < 6; i++) {
          n[i] = 0;
          // Lists 0..2 are line lists and use the condition form; lists 3..5 are destination lists
          // and use the pair form.
          auto format = i < 3 ? SwitchTexts.formatConditions : SwitchTexts.formatPairList;
          if (q.length[i] && format &&
              format(q.values + offset, q.length[i], text[i], kListLine + 1) >= 0)
            n[i] = q.length[i];
          // The offset advances by the stored length even when a list is skipped, so the next list
          // still starts at its right place; lengths {4, 0, 6} put list 2 at values + 4.
          offset += q.length[i];
        }
        FormatCopyLine(line, kRecordLine, "%u,%u,%u,%u,%u,%u", (unsigned)n[0], (unsigned)n[1],
                       (unsigned)n[2], (unsigned)n[3], (unsigned)n[4], (unsigned)n[5]);
        r = Append(line);
        for (int i = 0; i < 6 && !r; i++)
          if (n[i]) r = Append(text[i]);
        break;
      }
    }
  }
  // The end marker is written only when every earlier line succeeded.
  if (!r) r = WriteCopyTextMarker(kTag, u'E');
  return r;
}

// ---- reading ---------------------------------------------------------------------------------------
static const int kRecordBases[10] = {16, 16, -10, -10, 10, 16, 16, 16, 16, 16};

// True for one set bit from 1 to 128: 4 passes, 6 fails because 6 & 5 is 4, and 0 and 256 fail.
static int IsDirection(int64_t d) { return d > 0 && d <= 128 && (d & (d - 1)) == 0; }

// Reads the type data lines of a record (at *index on) and applies them to rec (null: the record
// was dropped, its lines are only consumed). 0, 2 lists not set, 4 read or format error; 5 the
// record's data were refused (the record is to be dropped).
static int ReadTypeLines(int type, int* index, SwitchControl* rec) {
  static char16_t line[kListLine + 1];
  int64_t v[12];
  static const int dec[6] = {10, 10, 10, 10, 10, 10};
  static const int hex[12] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
  switch (type) {
    case SWITCH_RATIO: {
      static const int bases[9] = {10, 10, 10, 16, 16, 16, 16, 16, 16};
      if (ReadCopyLine((*index)++, kRecordLine, line) || ParseCopyFields(line, bases, 9, v) != 9)
        return 4;
      // A dropped record still consumes its data line, which keeps the following records aligned.
      if (!rec) return 0;
      // Rebuilds each reset position from the written counter value: with counts 3, 2, 1 the total
      // is 6, and a reset value of 4 gives position 2.
      uint32_t total = (uint32_t)(v[0] + v[1] + v[2]);
      uint32_t times[3], positions[3];
      for (int i = 0; i < 3; i++) {
        times[i] = (uint32_t)v[3 + 2 * i];
        positions[i] = (total - (uint32_t)v[4 + 2 * i]) & 0xFFFF;
      }
      return SetRatioSwitchData(rec->h.x, rec->h.y, rec->h.level, rec->exitIndex, (uint32_t)v[0],
                                (uint32_t)v[1], (uint32_t)v[2], 0, times, positions)
                 ? 5
                 : 0;
    }
    case SWITCH_RANDOM:
      if (ReadCopyLine((*index)++, kRecordLine, line) || ParseCopyFields(line, dec, 3, v) != 3)
        return 4;
      if (!rec) return 0;
      return SetRandomSwitchData(rec->h.x, rec->h.y, rec->h.level, rec->exitIndex, (uint32_t)v[0],
                                 (uint32_t)v[1], (uint32_t)v[2])
                 ? 5
                 : 0;
    case SWITCH_ATTRIBUTES: {
      if (ReadCopyLine((*index)++, kRecordLine, line) || ParseCopyFields(line, hex, 12, v) != 12)
        return 4;
      if (!rec) return 0;
      uint32_t masks[12];
      for (int i = 0; i < 12; i++) masks[i] = (uint32_t)v[i];
      // The result of setting the masks is not checked, so these records are never dropped here.
      SetAttributeSwitchMasks(rec->h.x, rec->h.y, rec->h.level, rec->exitIndex, masks);
      return 0;
    }
    case SWITCH_STATES: {
      static const int bases[4] = {10, 10, 10, 16};
      if (ReadCopyLine((*index)++, kRecordLine, line) || ParseCopyFields(line, bases, 4, v) != 4)
        return 4;
      int lengths[3];
      static uint32_t tokens[3][SWITCH_EXPRESSION_MAX];
      int warning = 0;
      for (int i = 0; i < 3; i++) {
        lengths[i] = 0;
        // Only a non-zero count means an expression line follows; a line that does not parse
        // empties just that expression, sets warning 2, and reading goes on.
        if (v[i] == 0) continue;
        if (ReadCopyLine((*index)++, kExpressionLine, line)) return 4;
        int n = ParseConditionExpression(line, tokens[i]);
        if (n < 0 || n > SWITCH_EXPRESSION_MAX)
          warning = 2;
        else
          lengths[i] = n;
      }
      if (!rec) return 0;
      // A refused expression set gives warning 2 instead of 5, so the record is kept.
      if (SetStateSwitchExpressions(rec->h.x, rec->h.y, rec->h.level, rec->exitIndex, lengths[0],
                                    tokens[0], lengths[1], tokens[1], lengths[2], tokens[2],
                                    (uint32_t)v[3]))
        warning = 2;
      return warning;
    }
    case SWITCH_ROUTE1:
    case SWITCH_ROUTE2:
    case SWITCH_ROUTE3: {
      if (ReadCopyLine((*index)++, kRecordLine, line) || ParseCopyFields(line, dec, 6, v) != 6)
        return 4;
      // Each parsed list is written at values + used, so the lists end up concatenated in order,
      // the layout SetRouteSwitchLists receives.
      static uint32_t values[6 * SWITCH_ROUTE_LIST_MAX];
      uint32_t lengths[6], used = 0;
      int warning = 0;
      for (int i = 0; i < 6; i++) {
        lengths[i] = 0;
        if (v[i] == 0) continue;
        if (ReadCopyLine((*index)++, kListLine, line)) return 4;
        auto parse = i < 3 ? SwitchTexts.parseConditions : SwitchTexts.parsePairList;
        // When a parse member is null, the list counts as failed: it stays empty and warning 2 is
        // set.
        int n = parse ? parse(line, values + used, SWITCH_ROUTE_LIST_MAX) : -1;
        if (n < 0 || (uint32_t)n > SWITCH_ROUTE_LIST_MAX) {
          warning = 2;
          continue;
        }
        lengths[i] = (uint32_t)n;
        used += (uint32_t)n;
      }
      if (!rec) return 0;
      if (SetRouteSwitchLists(rec->h.x, rec->h.y, rec->h.level, rec->exitIndex, lengths, values))
        warning = 2;
      return warning;
    }
  }
  // Types without data lines (plain and fixed) read nothing.
  return 0;
}

// Reads from *lineIndex and stores the index past the end marker only on success; a 4 result
// leaves *lineIndex as it was.
int ReadSwitchSection(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(15200)));
  static char16_t line[kListLine + 1];
  int index = *lineIndex;
  if (ReadCopyLine(index++, kRecordLine, line) || !IsCopyTextMarker(line, kTag, u'A')) return 4;
  int dropped = 0, listsNotSet = 0;
  for (;;) {
    if (ReadCopyLine(index++, kRecordLine, line)) return 4;
    int64_t f[10];
    // Any line that is not ten fields must be the end marker.
    if (ParseCopyFields(line, kRecordBases, 10, f) != 10) {
      if (!IsCopyTextMarker(line, kTag, u'E')) return 4;
      break;
    }
    // The offset is added in 64 bits, so the sum cannot overflow before CopyTextPositionOk checks
    // it.
    int64_t x = f[0] + dx, y = f[1] + dy, level = f[2] + dlevel;
    int type = (int)f[4];
    // The exit index must be 0..4, entry and exits 1 and 2 single directions, exit 3 zero or a
    // single direction, and type at most 255; any failure ends the paste with 4.
    if (f[3] < 0 || f[3] > 4 || !IsDirection(f[5]) || !IsDirection(f[6]) || !IsDirection(f[7]) ||
        (f[8] && !IsDirection(f[8])) || f[4] > 255)
      return 4;
    if (!CopyTextPositionOk(x, y, level)) return 4;
    // Pasted records always get a new free id; when none is left, the record is dropped but its
    // lines are still consumed.
    uint32_t id = FindFreeSwitchId();
    SwitchControl* rec = nullptr;
    // A creation failure (memory or refused type) also leaves rec null, so the type lines are only
    // consumed.
    if (!id ||
        CreateSwitchRecord(nullptr, (int)x, (int)y, (int)level, (int)f[3], type, id, (uint32_t)f[5],
                           (uint32_t)f[6], (uint32_t)f[7], (uint32_t)f[8], (uint32_t)f[9], &rec))
      rec = nullptr;
    int r = ReadTypeLines(type, &index, rec);
    if (r == 4) {
      if (rec) FreeSwitchRecord(rec);
      return 4;
    }
    // Refused type data free the new record, and it then counts as dropped.
    if (r == 5) {
      FreeSwitchRecord(rec);
      rec = nullptr;
    }
    if (r == 2) listsNotSet = 1;
    if (!rec) {
      dropped = 1;
      // A dropped record still sets its target cell, and the loop continues with the next record,
      // so one drop does not end the paste.
      SetCell((int)x, (int)y, (int)level, 0xC000);
      continue;
    }
    SetNetModified();
  }
  *lineIndex = index;
  // Bit 1 means records were dropped and bit 2 means lists were not set, giving 0..3.
  return (dropped ? 1 : 0) | (listsNotSet ? 2 : 0);
}
