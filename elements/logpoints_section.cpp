// Reading the network-file section "LOGP" in every file version, the LOG copy text, and the
// log-point row of the section table (the section writer is in logpoints_section_write.cpp).
#include <cstring>
#include "app/infobox.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "elements/logpoints.h"
#include "model/grid.h"
#include "model/netfile.h"
#include "model/netfile_sections.h"

// The name of a point: UTF-16 up to a 0 unit from 14389 (a name over 32 characters is a format
// error), before that a 33-byte narrow field (a short read is 1).
static int ReadPointName(int version, char16_t* name) {
  if (version >= 14389) {
    for (int i = 0;; i++) {
      uint16_t u;
      if (int r = StreamReadWord(&u)) return r;
      if (u == 0) {
        name[i] = 0;
        return 0;
      }
      if (i == LOGPOINT_NAME_CHARS) return NETSEC_FORMAT;
      name[i] = (char16_t)u;
    }
  }
  char narrow[LOGPOINT_NAME_CHARS + 2] = {};
  if (StreamReadBytes(narrow, LOGPOINT_NAME_CHARS + 1) != LOGPOINT_NAME_CHARS + 1) return 1;
  narrow[LOGPOINT_NAME_CHARS + 1] = 0;
  char16_t wide[2 * (LOGPOINT_NAME_CHARS + 2)];
  MultiByteToWide(narrow, wide, (int)(sizeof wide / sizeof wide[0]));
  const char16_t* p = wide;
  while (*p == u' ') p++;
  int n = 0;
  while (p[n] && n < LOGPOINT_NAME_CHARS) {
    name[n] = p[n];
    n++;
  }
  name[n] = 0;
  return 0;
}

static int ReadLogPoint(int version) {
  int x, y, level, r;
  if ((r = ReadBlockPosition(&x, &y, &level, version))) return r;
  if (!GridPositionValid(x, y, level)) return NETSEC_FORMAT;
  uint32_t mask = 255, flags;
  if (version >= 14389) {
    if ((r = StreamReadDword(&mask))) return r;
  } else if (version >= 14347) {
    uint16_t m;
    if ((r = StreamReadWord(&m))) return r;
    mask = m;
  }
  if ((r = StreamReadDword(&flags))) return r;
  char16_t name[LOGPOINT_NAME_CHARS + 1];
  if ((r = ReadPointName(version, name))) return r;
  return AddLogPointRecord(x, y, level, flags, name, mask) ? NETSEC_MEMORY : 0;
}

int LoadLogPointSection(int version) {
  FreeLogPoints();
  int r = ReadSectionTag(version, NetTag4('L', 'O', 'G', 'P'), NetTag2('Z', 'A'));
  uint32_t count = 0;
  if (!r) r = ReadVersionedCount(version, 14389, &count);
  if (r) return r;
  if (version < 14164) return count ? NETSEC_FORMAT : 0;
  uint32_t zero;
  if ((r = StreamReadDword(&zero))) return r;
  if (zero) return NETSEC_FORMAT;
  for (uint32_t i = 0; i < count && !r; i++) r = ReadLogPoint(version);
  if (r) FreeLogPoints();  // nothing of a section that could not be read stays
  return r;
}

// ---- copy text "LOG" ----------------------------------------------------------------------------
constexpr int LOG_LINE_CHARS = 200;

int WriteLogPointCopyText(const ElementBox& box) {
  SetInfoBoxText(GetLangText(LANG_ID(6100)));
  int r = WriteCopyTextMarker(u"LOG", u'A');
  for (ElementHeader* h = LogPointStore.head; h && !r; h = h->next) {
    if (!InElementBox(box, h->x, h->y, h->level)) continue;
    const LogPoint* p = (const LogPoint*)h;
    char16_t line[LOG_LINE_CHARS + 1];
    int n = FormatCopyLine(line, LOG_LINE_CHARS, "%x,%x,%i,%x,%x,", h->x, h->y, h->level,
                           p->directionMask, p->flags);
    for (int i = 0; p->name[i] && n < LOG_LINE_CHARS; i++) line[n++] = p->name[i];
    line[n] = 0;
    r = AppendCopyLine(line);
  }
  return r ? r : WriteCopyTextMarker(u"LOG", u'E');
}

// An element line: the five numbers before the fifth comma and the name after it. 1 when it is
// one, 0 when it does not give the five numbers.
static int ParseLogLine(const char16_t* line, int64_t* fields, const char16_t** name) {
  int commas = 0, i = 0;
  for (; line[i] && commas < 5; i++)
    if (line[i] == u',') commas++;
  if (commas < 5) return 0;
  char16_t head[LOG_LINE_CHARS + 1];
  CopyMem(head, line, (size_t)(i - 1) * sizeof(char16_t));
  head[i - 1] = 0;
  static const int kBases[5] = {16, 16, -10, 16, 16};
  if (ParseCopyFields(head, kBases, 5, fields) != 5) return 0;
  *name = line + i;
  return 1;
}

int ReadLogPointCopyText(int* lineIndex, int dx, int dy, int dlevel) {
  SetInfoBoxText(GetLangText(LANG_ID(6100)));
  char16_t line[LOG_LINE_CHARS + 1];
  int n = *lineIndex;
  if (ReadCopyLine(n++, LOG_LINE_CHARS, line)) return 2;
  int notAdded = 0;
  for (;; n++) {
    if (ReadCopyLine(n, LOG_LINE_CHARS, line)) return 2;
    int64_t f[5];
    const char16_t* name;
    if (!ParseLogLine(line, f, &name)) break;
    int length = 0;
    while (name[length]) length++;
    if (length > LOGPOINT_NAME_CHARS) return 2;
    int64_t x = f[0] + dx, y = f[1] + dy, level = f[2] + dlevel;
    if (!CopyTextPositionOk(x, y, level)) return 2;
    if (LogPoint* old = FindLogPointAt((int)x, (int)y, (int)level))
      StoreFree(&LogPointStore, &old->h);
    if (AddLogPointRecord((int)x, (int)y, (int)level, (uint32_t)f[4], name, (uint32_t)f[3]))
      notAdded = 1;
  }
  if (!IsCopyTextMarker(line, u"LOG", u'E')) return 2;
  *lineIndex = n + 1;
  return notAdded;
}

// ---- start-up ---------------------------------------------------------------------------------------
void RegisterLogPointSection() {
  for (NetSectionRow& row : NetSectionTable)
    if (row.name && std::strcmp(row.name, "LOGP") == 0) {
      row.read = LoadLogPointSection;
#ifdef QUIL_VIEWER
      row.write = nullptr;
#else
      row.write = SaveLogPointSection;
#endif
    }
  NetClearOrder[NET_CLEAR_LOGPOINTS] = FreeLogPoints;
}
