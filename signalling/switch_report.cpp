// The switch report of the text export: the record counts by control type and by cell shape, then
// one block per switch control record with its place, exits, control type and the data of that
// type, written into the open export stream.
#include <cstdio>
#include <initializer_list>
#include "app/startup.h"
#include "core/daytime.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "signalling/signals.h"
#include "signalling/switch_control.h"
#include "trains/train_services.h"

namespace {
// Buffer size in UTF-16 units of one report line.
constexpr int kLine = 1400;

// One line: the language text as a format with numbers, then CR LF.
int Line(uint32_t textId, std::initializer_list<uint32_t> values) {
  char16_t line[kLine];
  int n = FormatTextWith(line, kLine - 2, GetLangText(textId), values.begin(), (int)values.size(),
                         nullptr, 0);
  line[n++] = u'\r';
  line[n++] = u'\n';
  line[n] = 0;
  // The stream's result is returned; callers stop writing at the first nonzero one.
  return StreamWriteText(line);
}

// Pieces of one line gathered before it is written.
struct Text {
  char16_t s[kLine];
  int n = 0;
  // Put stops at kLine - 3 so that End still has room for CR, LF and the terminator.
  void Put(const char16_t* t) {
    while (*t && n < kLine - 3) s[n++] = *t++;
    s[n] = 0;
  }
  void Put(char16_t c) {
    if (n < kLine - 3) s[n++] = c;
    s[n] = 0;
  }
  void Number(uint32_t v) {
    char16_t d[12];
    d[FormatUnsignedDigits(d, v, 1)] = 0;
    Put(d);
  }
  // n moves on by the count FormatTextWith returns, and it is given only the room left below kLine
  // - 3.
  void Format(uint32_t textId, std::initializer_list<uint32_t> values) {
    n += FormatTextWith(s + n, kLine - 3 - n, GetLangText(textId), values.begin(),
                        (int)values.size(), nullptr, 0);
  }
  // After writing, the buffer is emptied so the same Text can gather the next line.
  int End() {
    s[n++] = u'\r';
    s[n++] = u'\n';
    s[n] = 0;
    int r = StreamWriteText(s);
    n = 0;
    s[0] = 0;
    return r;
  }
};

// A route list (line list or destination list) in its text form; an empty list is text 15045.
int WriteList(uint32_t labelId, const uint32_t* list, uint32_t length, int lines) {
  Text t;
  t.Put(GetLangText(labelId));
  t.Put(u' ');
  // Line lists use the condition formatter and destination lists the pair formatter. If the chosen
  // formatter is null, or it returns a negative count, only the label is written.
  auto format = lines ? SwitchTexts.formatConditions : SwitchTexts.formatPairList;
  if (!length) {
    t.Put(GetLangText(LANG_ID(15045)));
  } else if (format) {
    char16_t text[kLine];
    if (format(list, length, text, kLine - 200) >= 0) t.Put(text);
  }
  return t.End();
}

int WriteRouteLists(const SwitchControl* r) {
  const SwitchRouteData& d = r->data.route;
  uint32_t offset[6], at = 0;
  // The six lists lie back to back in values, so each start is the sum of the lengths before it.
  // Example: lengths {2,0,3,1,1,0} give offsets {0,2,2,5,6,7}.
  for (int i = 0; i < 6; i++) offset[i] = at, at += d.length[i];
  static const uint32_t kLabels[6] = {LANG_ID(15042), LANG_ID(15043), LANG_ID(15044),
                                      LANG_ID(15046), LANG_ID(15047), LANG_ID(15048)};
  int res = 0;
  for (int i = 0; i < 6 && !res; i++) {
    // Lists 2 and 5 belong to the third exit and are skipped without one; their lengths still
    // count in the offsets.
    if ((i == 2 || i == 5) && !r->exit3) continue;
    res = WriteList(kLabels[i], d.values ? d.values + offset[i] : nullptr, d.length[i], i < 3);
  }
  return res;
}

int WriteRatio(const SwitchControl* r) {
  const SwitchRatioData& d = r->data.ratio;
  Text t;
  if (r->exit3)
    t.Format(LANG_FMT(15086, "%u%u%u"), {d.count[0], d.count[1], d.count[2]});
  else
    t.Format(LANG_FMT(15085, "%u%u"), {d.count[0], d.count[1]});
  t.Put(u' ');
  t.Put(GetLangText(LANG_ID(15087)));
  t.Put(u' ');
  // The remaining count is the total minus the counter when the counter lies in 1..total, else 0.
  // Example: total 10 and counter 3 give 7; counter 0 gives 0.
  t.Number(RatioTotal(r) -
           (d.counter >= 1 && d.counter <= RatioTotal(r) ? d.counter : RatioTotal(r)));
  t.Put(u",");
  t.Put(u' ');
  int any = 0;
  for (int i = 0; i < 3; i++) {
    // Only resets with a nonzero time are listed, each followed by a comma.
    if (!d.resetTime[i]) continue;
    if (!any) t.Put(GetLangText(LANG_ID(15089)));
    any = 1;
    char16_t time[60];
    FormatDayTime(d.resetTime[i], time, 60, DAYTEXT_ANY_DAY);
    t.Put(u' ');
    t.Put(GetLangText(LANG_ID(15090)));
    t.Put(u' ');
    t.Put(time);
    t.Put(u' ');
    t.Put(GetLangText(LANG_ID(15091)));
    t.Put(u' ');
    t.Number(d.resetValue[i]);
    t.Put(u',');
  }
  if (any)
    t.s[--t.n] = 0;  // the last comma
  else
    t.Put(GetLangText(LANG_ID(15088)));
  return t.End();
}

int WriteStates(const SwitchControl* r) {
  const SwitchStateData& d = r->data.states;
  int res = 0;
  // Each exit, two or three of them, gets a heading line and then a line holding its expression.
  for (int i = 0; i < (r->exit3 ? 3 : 2) && !res; i++) {
    Text t;
    t.Put(GetLangText(LANG_ID(15095)));
    t.Put(u' ');
    t.Number((uint32_t)i + 1);
    t.Put(u':');
    res = t.End();
    if (res) break;
    char16_t text[kLine];
    // The expression is formatted only for a length in 1..SWITCH_EXPRESSION_MAX; any other length
    // writes an empty line.
    int n = d.length[i] > 0 && d.length[i] <= SWITCH_EXPRESSION_MAX
                ? FormatConditionExpression(text, kLine - 4, d.tokens[i], d.length[i])
                : 0;
    text[n++] = u'\r';
    text[n++] = u'\n';
    text[n] = 0;
    res = StreamWriteText(text);
  }
  return res;
}
}  // namespace

// For each category 1..3, bit type-1 of its mask (types 1..10) adds the category letter, the type
// letter and a comma. Example: category1 = 0b101 gives the pairs for types 1 and 3. Flag texts
// follow in the order of bits 1, 4, 2, 8. out receives the line with CR LF and must hold it.
void FormatAttributeMasks(uint32_t category1, uint32_t category2, uint32_t category3, char16_t* out,
                          uint32_t flags) {
  Text t;
  const uint32_t masks[3] = {category1, category2, category3};
  // With no mask bit and no flag, text 15120 stands alone.
  if (!category1 && !category2 && !category3 && !flags) {
    t.Put(GetLangText(LANG_ID(15120)));
  } else {
    for (int c = 1; c <= 3; c++)
      for (int type = 1; type <= 10; type++)
        if (masks[c - 1] & (1u << (type - 1))) {
          t.Put(CategoryLetter(c));
          t.Put(TypeLetter(type));
          t.Put(u',');
        }
    if (flags & 1) t.Put(GetLangText(LANG_ID(15121)));
    if (flags & 4) t.Put(GetLangText(LANG_ID(15122)));
    if (flags & 2) t.Put(GetLangText(LANG_ID(15123)));
    if (flags & 8) t.Put(GetLangText(LANG_ID(15124)));
    if (t.n) t.n--;  // the last character gives way to the line end
  }
  t.s[t.n++] = u'\r';
  t.s[t.n++] = u'\n';
  t.s[t.n] = 0;
  CopyString(out, t.s);
}

// The name of a control type (text 15050 + type).
static const char16_t* TypeName(int type) {
  static const struct {
    int type;
    uint32_t text;
  } kNames[] = {{SWITCH_PLAIN, LANG_ID(15051)},      {SWITCH_FIXED1, LANG_ID(15052)},
                {SWITCH_FIXED2, LANG_ID(15053)},     {SWITCH_FIXED3, LANG_ID(15054)},
                {SWITCH_RATIO, LANG_ID(15061)},      {SWITCH_RANDOM, LANG_ID(15062)},
                {SWITCH_ATTRIBUTES, LANG_ID(15064)}, {SWITCH_STATES, LANG_ID(15065)},
                {SWITCH_ROUTE1, LANG_ID(15071)},     {SWITCH_ROUTE2, LANG_ID(15072)},
                {SWITCH_ROUTE3, LANG_ID(15073)}};
  // Types not in the table are shown as "?".
  for (const auto& n : kNames)
    if (n.type == type) return GetLangText(n.text);
  return u"?";
}

int WriteSwitchReportEntry(const SwitchControl* r, int withInfoText) {
  Text t;
  t.Put(GetLangText(LANG_ID(15041)));
  t.Number(r->id);
  // Exit records 1..4 append a..d to the id, so id 17 with exitIndex 2 reads "17b"; any other
  // index appends a blank.
  t.Put(r->exitIndex >= 1 && r->exitIndex <= 4 ? (char16_t)(u'a' + r->exitIndex - 1) : u' ');
  int res = t.End();
  if (!res) {
    char narrow[64];
    // x and y take five places and the level always has a sign: 12, 3, 0 give "    12,    3,+0".
    // The ASCII result is widened character by character.
    std::snprintf(narrow, sizeof narrow, " %5i,%5i,%+i", (int)r->h.x, (int)r->h.y, (int)r->h.level);
    t.Put(GetLangText(LANG_ID(15049)));
    for (char* c = narrow; *c; c++) t.Put((char16_t)*c);
    res = t.End();
  }
  if (!res) {
    t.Put(GetLangText(LANG_ID(15080)));
    // Exit records, three-exit cells and two-exit cells each get their own kind text.
    t.Put(GetLangText(r->exitIndex ? LANG_ID(15082) : r->exit3 ? LANG_ID(15084) : LANG_ID(15081)));
    res = t.End();
  }
  if (!res) {
    t.Put(GetLangText(LANG_ID(15040)));
    t.Put(TypeName(r->type));
    res = t.End();
  }
  // The four heading lines stop at the first failed write, and the type data is then skipped.
  if (res) return res;
  switch (r->type) {
    case SWITCH_ROUTE1:
    case SWITCH_ROUTE2:
    case SWITCH_ROUTE3: res = WriteRouteLists(r); break;
    case SWITCH_RATIO: res = WriteRatio(r); break;
    case SWITCH_RANDOM: {
      const SwitchRandomData& d = r->data.random;
      res = r->exit3 ? Line(LANG_FMT(15094, "%u%u%u"), {d.share[0], d.share[1], d.share[2]})
                     : Line(LANG_FMT(15093, "%u%u"), {d.share[0], d.share[1]});
      break;
    }
    case SWITCH_ATTRIBUTES: {
      const uint32_t* m = r->data.attributes.mask;
      for (int e = 0; e < (r->exit3 ? 3 : 2) && !res; e++) {
        char16_t masks[kLine];
        // Each exit has four mask values: three category masks, then the flags.
        FormatAttributeMasks(m[4 * e], m[4 * e + 1], m[4 * e + 2], masks, m[4 * e + 3]);
        static const uint32_t kExits[3] = {LANG_ID(15100), LANG_ID(15101), LANG_ID(15102)};
        t.Put(GetLangText(kExits[e]));
        t.Put(masks);
        // The CR LF that FormatAttributeMasks ends with is removed, because End adds its own.
        t.n -= 2;  // the masks end their line
        t.s[t.n] = 0;
        res = t.End();
      }
      break;
    }
    case SWITCH_STATES: res = WriteStates(r); break;
  }
  // The cell's info text is added only when the caller asks; a rule then closes the entry.
  if (!res && withInfoText) res = WriteInfoTextReport(r->h.x, r->h.y, r->h.level);
  if (!res) res = StreamWriteRule();
  return res;
}

int WriteSwitchReport() {
  SwitchStatistics s;
  int count = GetSwitchCount(&s);
  int r = Line(LANG_FMT(15000, "%u"), {(uint32_t)count});
  const uint32_t byType[7] = {(uint32_t)s.plain, (uint32_t)s.fixed,  (uint32_t)s.route,
                              (uint32_t)s.ratio, (uint32_t)s.random, (uint32_t)s.attributes,
                              (uint32_t)s.states};
  static const uint32_t kTypeTexts[7] = {
      LANG_FMT(15001, "%u"), LANG_FMT(15002, "%u"), LANG_FMT(15003, "%u"), LANG_FMT(15004, "%u"),
      LANG_FMT(15005, "%u"), LANG_FMT(15006, "%u"), LANG_FMT(15007, "%u")};
  for (int i = 0; i < 7 && !r; i++) r = Line(kTypeTexts[i], {byType[i]});
  if (!r) r = StreamWriteNewline();
  if (!r) r = Line(LANG_ID(15010), {});
  // The last count adds two-exit, three-exit, class 3 and class 4 cells; class 5 cells are not in
  // it.
  const uint32_t byCell[6] = {
      (uint32_t)s.twoExitCells,
      (uint32_t)s.threeExitCells,
      (uint32_t)s.class5Cells,
      (uint32_t)s.class3Cells,
      (uint32_t)s.class4Cells,
      (uint32_t)(s.twoExitCells + s.threeExitCells + s.class3Cells + s.class4Cells)};
  static const uint32_t kCellTexts[6] = {LANG_FMT(15011, "%u"), LANG_FMT(15012, "%u"),
                                         LANG_FMT(15013, "%u"), LANG_FMT(15014, "%u"),
                                         LANG_FMT(15015, "%u"), LANG_FMT(15016, "%u")};
  for (int i = 0; i < 6 && !r; i++) r = Line(kCellTexts[i], {byCell[i]});
  if (!r) r = StreamWriteNewline();
  // Records are written in the store's list order; each header is read as the start of its
  // SwitchControl, and the walk stops at the first failed write.
  for (const ElementHeader* h = SwitchStore.head; h && !r; h = h->next)
    r = WriteSwitchReportEntry((const SwitchControl*)h, 1);
  return r;
}
