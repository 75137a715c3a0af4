// The depot table of the text export: a heading with the counts, the column titles, one row per
// slot with its place, exit speed limit, signal system and the trains that refer to it, and a
// closing rule.
#include <cstdio>
#include "core/langtext.h"
#include "core/misc.h"
#include "core/stream.h"
#include "elements/depots.h"
#include "elements/element_services.h"
#include "trains/train_services.h"

// Appends text right-aligned in width columns (a longer text stands whole).
static void PutRight(char16_t* out, int* n, const char16_t* text, int width) {
  // Pads with blanks only while the text is shorter than width, so a width of 0, as the heading
  // uses, appends the text bare; no terminator is written and the caller's buffer must hold the
  // result.
  int len = StringLength(text);
  for (int i = len; i < width; i++) out[(*n)++] = u' ';
  for (int i = 0; i < len; i++) out[(*n)++] = text[i];
}

// Appends a narrow printf conversion of one number.
static void PutNumber(char16_t* out, int* n, const char* format, long value) {
  char narrow[32];
  // snprintf returns the length it would have written, so the loop also stops at the 31 characters
  // that really stand in narrow; the output gets no terminator.
  int len = snprintf(narrow, sizeof narrow, format, value);
  for (int i = 0; i < len && i < (int)sizeof narrow - 1; i++) out[(*n)++] = (char16_t)narrow[i];
}

static int WriteHeading() {
  int slots = 0;
  int depots = CountDepots(&slots);
  char16_t line[400];
  int n = 0;
  line[n++] = u'\r';
  line[n++] = u'\n';
  PutRight(line, &n, GetLangText(LANG_ID(7100)), 0);
  line[n++] = u'\r';
  line[n++] = u'\n';
  line[n++] = u' ';
  PutRight(line, &n, GetLangText(LANG_ID(7101)), 0);
  PutNumber(line, &n, " %ld ", (long)depots);
  PutRight(line, &n, GetLangText(LANG_ID(7102)), 0);
  PutNumber(line, &n, " %ld", (long)slots);
  line[n++] = u'\r';
  line[n++] = u'\n';
  line[n] = 0;
  int r = StreamWriteText(line);
  // The two column title texts follow the counts line; the first failing write skips the rest and
  // its code is returned.
  if (!r) r = StreamWriteText(GetLangText(LANG_ID(7111)));
  if (!r) r = StreamWriteText(GetLangText(LANG_ID(7112)));
  return r;
}

int ExportDepotText(char16_t separator, int withInfoTexts) {
  int r = WriteHeading();
  for (const DepotRecord* d = DepotList; d && !r; d = d->next)
    for (int i = 0; i < d->slotCount && !r; i++) {
      const DepotSlot& s = d->slots[i];
      // With info texts asked for, each slot's report comes before its row, and a failing report
      // ends the export at once without the closing rule.
      if (withInfoTexts && (r = WriteInfoTextReport(s.x, s.y, s.level))) return r;
      char16_t full[DEPOT_NAME_CHARS + 8], shortName[DEPOT_SHORT_CHARS + 8];
      FormatDepotName(d->id, s.number, full, shortName);
      // The short name column shows the depot's short name alone, overwriting the one with the
      // slot number that FormatDepotName wrote.
      CopyString(shortName, d->shortName);
      char16_t time[16], system[24];
      if (s.timeMs) {
        int k = 0;
        // The exit limit is shown in whole seconds, e.g. 45000 ms gives " 45", and a limit of 0
        // gives "---".
        PutNumber(time, &k, "%3ld", (long)(s.timeMs / 1000));
        time[k] = 0;
      } else {
        CopyString(time, u"---");
      }
      GetDepotSignalSystemName(s.signalSystem, system, 21);
      if (!system[0]) CopyString(system, u"----");
      int pending = 0, scheduleB = 0, scheduleA = 0, parked = 0;
      // Day mask 127 holds all seven weekday bits, so the counts cover every day.
      int home = CountTrainsForDepotSlot(d->id, s.number, s.x, s.y, s.level, 127, &pending,
                                         &scheduleB, &scheduleA, &parked);
      char16_t line[200];
      int n = 0;
      PutRight(line, &n, full, 19);
      line[n++] = separator;
      PutRight(line, &n, shortName, 4);
      line[n++] = separator;
      PutNumber(line, &n, "%5ld", (long)s.x);
      line[n++] = separator;
      PutNumber(line, &n, "%5ld", (long)s.y);
      line[n++] = separator;
      // The level always carries a sign, e.g. "+0" or "-1".
      PutNumber(line, &n, "%+ld", (long)s.level);
      line[n++] = separator;
      PutRight(line, &n, time, 3);
      line[n++] = separator;
      PutRight(line, &n, system, 20);
      line[n++] = separator;
      PutNumber(line, &n, " %5ld", (long)home);
      line[n++] = separator;
      PutNumber(line, &n, "  %5ld", (long)parked);
      line[n++] = separator;
      PutNumber(line, &n, "  %5ld", (long)scheduleB);
      line[n++] = separator;
      PutNumber(line, &n, "  %5ld", (long)scheduleA);
      line[n++] = u'\r';
      line[n++] = u'\n';
      line[n] = 0;
      r = StreamWriteText(line);
    }
  // The closing rule is written only when every row was written.
  return r ? r : StreamWriteRule();
}
