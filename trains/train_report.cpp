// The plain-text list of all trains in the text-table export: a heading with the train count, then
// per train a line of its names, home depot, flag letters and speeds with the six departures, a
// line of the six returns, and its info text when asked.
#include "core/langtext.h"
#include "core/daytime.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "trains/train_dialogs.h"
#include "trains/train_ops.h"
#include "trains/train_records.h"
#include "trains/train_services.h"

namespace {
// A line being built (long enough for a train's line with its six entries).
struct ReportLine {
  char16_t s[1024];
  int n = 0;
  void Put(char16_t c) {
    if (n < 1023) s[n++] = c;
  }
  void Put(const char16_t* t) {
    while (*t) Put(*t++);
  }
  // The text right-aligned in width places (longer texts are kept whole).
  void Right(const char16_t* t, int width) {
    for (int k = StringLength(t); k < width; k++) Put(u' ');
    Put(t);
  }
  void Number(uint32_t v, int width) {
    char16_t d[12];
    int k = FormatUnsignedDigits(d, v, 1);
    d[k] = 0;
    Right(d, width);
  }
  int Write() {
    s[n] = 0;
    n = 0;
    return StreamWriteText(s);
  }
};

void DepotWithSlot(int depot, int slot, char16_t* out) {
  out[0] = 0;
  if (depot <= 0 || FormatDepotName(depot, slot & 0x7FFF, out, nullptr) != 0)
    CopyString(out, u"--:--");
}

// The six entries of a schedule: "%15s%c%7s%c" or "           ---%c ----:--%c".
void Entries(ReportLine& l, const uint32_t* times, const uint16_t* depots, const uint16_t* slots,
             char16_t separator) {
  for (int k = 0; k < 6; k++) {
    if ((times[k] >> 24) == 0) {
      l.Put(u"           ---");
      l.Put(separator);
      l.Put(u" ----:--");
      l.Put(separator);
      continue;
    }
    char16_t depot[64], time[40];
    DepotWithSlot(depots[k], slots[k], depot);
    if (FormatDayTime(times[k], time, 40, DAYTEXT_NO_SECONDS) != 0) CopyString(time, u"?");
    l.Right(depot, 15);
    l.Put(separator);
    l.Right(time, 7);
    l.Put(separator);
  }
}
}  // namespace

int WriteTrainListReport(char16_t separator, int withInfo) {
  ReportLine l;
  l.Put(u"\r\n");
  l.Put(GetLangText(LANG_ID(19280)));
  l.Put(u' ');
  l.Number((uint32_t)GetTrainCount(), 1);
  l.Put(u"\r\n");
  l.Put(GetLangText(LANG_ID(19281)));
  l.Put(u"\r\n");
  l.Put(GetLangText(LANG_ID(19282)));
  l.Put(u"\r\n");
  int r = l.Write();
  for (TrainRecord* t = GetFirstTrain(); t && !r; t = t->next) {
    char16_t name[32], home[64];
    GetLineName((int)t->line, name, 0);
    l.Right(name, 8);
    l.Put(separator);
    l.Number(t->subNumber, 3);
    l.Put(u'.');
    l.Put(separator);
    GetLineName((int)t->secondLine, name, 0);
    l.Right(name, 8);
    l.Put(separator);
    DepotWithSlot(t->homeDepot, t->homeSlot, home);
    l.Right(home, 19);
    l.Put(separator);
    // the way kind (five places), then the flag letters: the two state letters, turned,
    // reserving, runs without reserving, may not be split; type, '/', category
    char16_t way[8];
    CopyStringLimited(way, WayKindText(t->wayKinds), 6);
    l.Right(way, 5);
    l.Put(separator);
    char16_t first, second;
    int c1, c2;
    TrainStateLetters(t->flags, &first, &c1, &second, &c2);
    l.Put(u' ');
    l.Put(first);
    l.Put(second);
    l.Put((t->flags & TRAIN_TURNED) ? u'T' : u'-');
    l.Put((t->flags & TRAIN_RESERVING) ? u'R' : u'-');
    l.Put((t->tpAttribute5 & 8) ? u'N' : u'-');
    l.Put((t->tpAttribute5 & 4) ? u'S' : u'-');
    l.Put(u' ');
    l.Put(TypeLetter((int)t->type));
    l.Put(u'/');
    l.Put(CategoryLetter((int)t->category));
    l.Put(u' ');
    l.Number((uint32_t)(t->maxSpeed < 0 ? 0 : t->maxSpeed / 1000), 3);
    l.Put(separator);
    l.Put(u' ');
    l.Number((uint32_t)(t->speed < 0 ? 0 : t->speed / 1000), 3);
    l.Put(separator);
    l.Put(u' ');
    Entries(l, t->scheduleBTime, t->scheduleBDepot, t->scheduleBSlot, separator);
    l.Put(u"\r\n");
    for (int k = 0; k < 71; k++) l.Put(u' ');
    Entries(l, t->scheduleATime, t->scheduleADepot, t->scheduleASlot, separator);
    l.Put(u"\r\n");
    r = l.Write();
    if (!r && withInfo && t->list && t->listCount >= 2) {
      l.Put(GetLangText(LANG_ID(19284)));
      r = l.Write();
      for (int i = 0; !r && i < t->listCount && t->list[i];) {  // in pieces of a line's room
        for (; i < t->listCount && t->list[i] && l.n < 1000; i++) l.Put((char16_t)t->list[i]);
        r = l.Write();
      }
      if (!r) r = StreamWriteNewline();
    }
    if (!r) r = StreamWriteNewline();
  }
  return r;
}
