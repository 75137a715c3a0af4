// The tables of the text export for the elements that act on trains on their way: TP elements
// with their parts, queue, reset times, line list and schedule; route points with their action,
// type, values and four lists; Dwx elements with their lists. Each writes into the open output
// stream and ends at the first stream error.
#include <initializer_list>
#include "app/startup.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/conditions.h"
#include "elements/dwx.h"
#include "elements/element_services.h"
#include "elements/rp.h"
#include "elements/schedule_text.h"
#include "elements/tp.h"

// A language text with its numbers (%u, %i) put in.
static int WriteFormatted(uint32_t id, std::initializer_list<uint32_t> values) {
  // The values go over as an array with its count, in the order written in the braces, so the
  // placeholders of the text take them in that order; the line is formatted into 400 units before
  // it is written.
  char16_t line[400];
  FormatTextWith(line, 400, GetLangText(id), values.begin(), (int)values.size(), nullptr, 0);
  return StreamWriteText(line);
}

// "<text> x,y,level" and a line end (the position in the export's own form).
static int WritePosition(const char16_t* text, int x, int y, int level) {
  char16_t line[200];
  int n = 0;
  if (text) {
    // The text is cut to 150 units so the space and the position still fit in the 200-unit line.
    CopyStringLimited(line, text, 150);
    n = StringLength(line);
    line[n++] = u' ';
  }
  // Each number has a width of at least five, and the level always carries its sign: x 12, y 7,
  // level 0 gives "   12,    7,+0" and CR LF.
  FormatCopyLine(line + n, 200 - n, "%5i,%5i,%+i\r\n", x, y, level);
  return StreamWriteText(line);
}

static int WriteText(uint32_t id) { return StreamWriteText(GetLangText(id)); }

// ---- TP -----------------------------------------------------------------------------------------
static int WriteTpReport(const TpElement* e, int withInfoTexts) {
  // Each later step runs only while r is 0, so the first nonzero stream result skips all further
  // writes and the closing rule, and is returned.
  int r = WriteText(LANG_ID(9020));
  if (!r) r = StreamWriteText(u" ");
  if (!r) r = StreamWriteText(e->name);
  if (!r) r = StreamWriteNewline();
  if (!r) r = WritePosition(GetLangText(LANG_ID(9021)), e->main.x, e->main.y, e->main.level);
  if (!r && withInfoTexts) r = WriteInfoTextReport(e->main.x, e->main.y, e->main.level);
  // The heading for the parts is written only when there is at least one part.
  if (!r && e->partCount) r = WriteText(LANG_ID(9027));
  for (int p = 0; p < e->partCount && !r; p++) {
    const TpCell& c = e->parts[p];
    r = WritePosition(GetLangText(LANG_ID(9028)), c.x, c.y, c.level);
    if (!r && withInfoTexts) r = WriteInfoTextReport(c.x, c.y, c.level);
  }
  if (!r) r = WriteFormatted(LANG_ID(9029), {e->capacity, e->queueCount});
  int set = 0;
  // A zero time counts as unset; when no time is set, text 9031 stands in place of the time line.
  for (uint32_t t : e->times) set += t != 0;
  if (!r && set) {
    r = WriteText(LANG_ID(9030));
    for (uint32_t t : e->times) {
      if (!t || r) continue;
      char16_t text[61];
      // A time that FormatDayTime rejects with a nonzero result is left out, so the line can end
      // up holding only its heading.
      if (FormatDayTime(t, text, 61, 0)) continue;
      r = StreamWriteText(u" ");
      if (!r) r = StreamWriteText(text);
    }
    if (!r) r = StreamWriteNewline();
  } else if (!r) {
    r = WriteText(LANG_ID(9031));
  }
  if (!r) {
    if (e->listLength) {
      r = WriteText(LANG_ID(9023));
      if (!r) r = WriteConditionText(e->list, e->listLength);
    } else {
      r = WriteText(LANG_ID(9024));
    }
  }
  if (!r) {
    // A schedule is listed only with at least three words and a nonzero first word; any other
    // schedule gets text 9025.
    if (e->scheduleLength >= 3 && e->schedule[0]) {
      r = WriteText(LANG_ID(9026));
      if (!r) r = FormatScheduleListing(e->schedule);
    } else {
      r = WriteText(LANG_ID(9025));
    }
  }
  return r ? r : StreamWriteRule();
}

int ExportTpText(int withInfoTexts) {
  int r = WriteText(LANG_ID(9000));
  if (!r) r = StreamWriteRule();
  // Elements are written in the order of the TpHead chain, and the loop stops at the first error.
  for (const TpElement* e = TpHead; e && !r; e = e->next) r = WriteTpReport(e, withInfoTexts);
  return r;
}

// ---- route points --------------------------------------------------------------------------------
static int WriteRpList(RpRecord* r, int n, uint32_t titleId) {
  int result = WriteText(titleId);
  if (result) return result;
  const uint32_t* list;
  // RpGetList takes selectors 1, 2, 4 and 5 for lists 1 to 4, so n 0 and 1 become 1 and 2 and n 2
  // and 3 become 4 and 5; for example, n 2 gives selector 4, which is list 3, a depot-slot pair
  // list.
  int length = RpGetList(r->h.x, r->h.y, r->h.level, n < 2 ? n + 1 : n + 2, &list, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
  if (!length) return WriteText(LANG_ID(15645));
  // Lists 1 and 2 are written as condition text and lists 3 and 4 as pair text.
  return n < 2 ? WriteConditionText(list, length) : WritePairListText(list, length);
}

static int WriteRpReport(RpRecord* e, int withInfoTexts) {
  int r = WritePosition(GetLangText(LANG_ID(15640)), e->h.x, e->h.y, e->h.level);
  uint32_t a = e->actionWord;
  if (!r) {
    if (a & RP_ACT_SPLIT) {
      int32_t v = e->values[0];
      // The magnitude is taken in 64 bits, so the smallest int32 still turns into 2147483648,
      // which fits in uint32; the sign then picks text 15651 or 15652. For example, -3 writes 3
      // followed by 15652.
      r = WriteFormatted(LANG_ID(15650), {(uint32_t)(v < 0 ? -(int64_t)v : v)});
      if (!r) r = WriteText(v >= 0 ? LANG_ID(15651) : LANG_ID(15652));
    } else {
      // Without a split, join and turn share text 15653, and every other action word gets 15654.
      r = WriteText((a & (RP_ACT_JOIN | RP_ACT_TURN)) ? LANG_ID(15653) : LANG_ID(15654));
    }
  }
  if (!r) r = WriteText(e->type == RP_TYPE_SELECTED ? LANG_ID(15657) : LANG_ID(15658));
  // Value 4 is always written, value 3 only for a split, and value 2 only for a join or a turn.
  if (!r) r = WriteFormatted(LANG_ID(15660), {(uint32_t)e->values[3]});
  if (!r && (a & RP_ACT_SPLIT)) r = WriteFormatted(LANG_ID(15661), {(uint32_t)e->values[2]});
  if (!r && (a & (RP_ACT_JOIN | RP_ACT_TURN)))
    r = WriteFormatted(LANG_ID(15662), {(uint32_t)e->values[1]});
  static const uint32_t kTitles[4] = {LANG_ID(15641), LANG_ID(15642), LANG_ID(15646),
                                      LANG_ID(15648)};
  for (int n = 0; n < 4 && !r; n++) r = WriteRpList(e, n, kTitles[n]);
  if (!r && withInfoTexts) r = WriteInfoTextReport(e->h.x, e->h.y, e->h.level);
  return r ? r : StreamWriteRule();
}

int ExportRpText(int withInfoTexts) {
  // The heading carries the record count, and the records follow in store order.
  int r = WriteFormatted(LANG_ID(15680), {(uint32_t)RpCount()});
  if (!r) r = StreamWriteRule();
  for (ElementHeader* h = RpStore.head; h && !r; h = h->next)
    r = WriteRpReport((RpRecord*)h, withInfoTexts);
  return r;
}

// ---- Dwx -------------------------------------------------------------------------------------------
int ExportDwxText(int withInfoTexts) {
  int r = WriteFormatted(LANG_ID(9600), {(uint32_t)DwxCount()});
  if (!r) r = StreamWriteRule();
  for (ElementHeader* h = DwxStore.head; h && !r; h = h->next) {
    const DwxRecord* e = (const DwxRecord*)h;
    r = WriteText(LANG_ID(9520));
    if (!r) r = StreamWriteText(u" ");
    if (!r) r = StreamWriteText(e->name);
    if (!r) r = StreamWriteNewline();
    if (!r) r = WritePosition(GetLangText(LANG_ID(9521)), h->x, h->y, h->level);
    if (!r && withInfoTexts) r = WriteInfoTextReport(h->x, h->y, h->level);
    if (!r) r = WriteText(LANG_ID(9523));
    // An empty list writes text 9524 in place of the condition text.
    if (!r)
      r = e->listLength ? WriteConditionText(e->list, e->listLength) : WriteText(LANG_ID(9524));
    if (!r) r = StreamWriteRule();
  }
  return r;
}
