// Reading the text labels' section of the network file ("ZKTN"; "ZK" with narrow characters in
// older files; in the oldest files the labels were grid codes with a table of entries).
#include "core/infobox_hooks.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/platform.h"
#include "core/stream.h"
#include "model/grid.h"
#include "model/grid_section.h"
#include "model/netfile.h"
#include "model/textlabel.h"

constexpr int kNarrowFrom = 13577;  // runs with narrow characters ("ZK")
constexpr int kAnsiFrom = 14162;    // u32 counts and ANSI characters (OEM before)

// A stream result or a short read as the section's result.
static int ShortRead(uint32_t got, uint32_t wanted) { return got == wanted ? 0 : got ? 1 : 2; }

// The run's place and length are checked before anything is written: inside the grid, at least
// one cell, whole cells, and no cell past the last column.
static int RunFits(int x, int y, int level, uint32_t length) {
  if (!GridPositionValid(x, y, level) || length == 0 || length % 4) return 0;
  return (uint64_t)x + length / 4 - 1 <= (uint64_t)GRID_MAX_XY;
}

static int WriteCell(int x, int y, int level, const char16_t* chars, uint32_t back, uint32_t text) {
  TextCellRecord cell = {{chars[0], chars[1], chars[2], chars[3]}, text, back};
  return SetTextCell(x, y, level, &cell) == TEXTSET_MEMORY ? NETSEC_MEMORY : 0;
}

// Four narrow characters of a file of this version as UTF-16.
static void NarrowCell(int version, const uint8_t* bytes, char16_t* out) {
  char narrow[5] = {(char)bytes[0], (char)bytes[1], (char)bytes[2], (char)bytes[3], 0};
  if (version < kAnsiFrom) WrapOemToCharBuff(narrow, 4);
  char16_t wide[8] = {};
  MultiByteToWide(narrow, wide, 8);
  int ended = 0;
  for (int i = 0; i < 4; i++) {
    if (!wide[i]) ended = 1;
    out[i] = ended ? u' ' : wide[i];
  }
}

static int ReadWideRuns(int version) {
  uint32_t count;
  int r = StreamReadDword(&count);
  if (r) return r;
  for (uint32_t i = 0; i < count; i++) {
    int x, y, level;
    uint32_t length, reserved, back, text;
    if ((r = ReadBlockPosition(&x, &y, &level, version)) || (r = StreamReadDword(&length)) ||
        (r = StreamReadDword(&reserved)) || (r = StreamReadDword(&back)) ||
        (r = StreamReadDword(&text)))
      return r;
    if (!RunFits(x, y, level, length)) return NETSEC_FORMAT;
    for (uint32_t c = 0; c < length / 4; c++) {
      uint8_t bytes[8];
      if ((r = ShortRead(StreamReadBytes(bytes, 8), 8))) return r == 2 ? 2 : 1;
      char16_t chars[4];
      for (int k = 0; k < 4; k++) chars[k] = (char16_t)(bytes[2 * k] | bytes[2 * k + 1] << 8);
      if ((r = WriteCell(x + (int)c, y, level, chars, back, text))) return r;
    }
  }
  return 0;
}

static int ReadNarrowRuns(int version) {
  uint32_t count;
  uint16_t skipped;
  int r = ReadVersionedCount(version, kAnsiFrom, &count);
  if (r || (r = StreamReadWord(&skipped))) return r;
  for (uint32_t i = 0; i < count; i++) {
    int x, y, level;
    uint32_t length;
    if ((r = ReadBlockPosition(&x, &y, &level, version)) ||
        (r = ReadVersionedCount(version, kAnsiFrom, &length)) || (r = StreamReadWord(&skipped)))
      return r;
    if (!RunFits(x, y, level, length)) return NETSEC_FORMAT;
    for (uint32_t c = 0; c < length / 4; c++) {
      uint8_t bytes[4];
      if ((r = ShortRead(StreamReadBytes(bytes, 4), 4))) return r == 2 ? 2 : 1;
      char16_t chars[4];
      NarrowCell(version, bytes, chars);
      if ((r = WriteCell(x + (int)c, y, level, chars, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR)))
        return r;
    }
  }
  return 0;
}

// The oldest files: the grid reader kept the cells 0xF000-0xFFFF of level 0 in its list. Each
// becomes a placeholder (character 220 and the code's low 12 bits as three hexadecimal digits)
// until its table entry replaces it; placeholders that no entry replaces are erased at the end.
static int ReadLegacyTable(int version) {
  int count = 0;
  const LegacyTextCell* cells = GetLegacyTextCells(&count);
  int lastRow = -1;
  char16_t progress[32];
  for (int i = 0; i < count; i++) {
    if (cells[i].y != lastRow) {
      lastRow = cells[i].y;
      CopyString(progress, u"Text-y ");
      progress[7 + FormatUnsignedDigits(progress + 7, (uint32_t)lastRow, 1)] = 0;
      ProgressBoxText(progress);
    }
    static const char16_t kHex[] = u"0123456789abcdef";
    int n = cells[i].code & 0xFFF;
    char16_t chars[4] = {220, n >= 0x100 ? kHex[n >> 8] : u' ',
                         n >= 0x10 ? kHex[(n >> 4) & 15] : u' ', kHex[n & 15]};
    int r = WriteCell(cells[i].x, cells[i].y, 0, chars, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR);
    if (r) return r;
  }
  static uint8_t replaced[4096];
  FillMem(replaced, 0, sizeof replaced);
  for (int e = 0; e < 4000; e++) {
    uint8_t b[2];
    int r = ShortRead(StreamReadBytes(b, 2), 2);
    if (r) return r;
    if (!b[1]) continue;
    uint8_t bytes[4] = {b[1], 0, 0, 0};
    if ((r = ShortRead(StreamReadBytes(bytes + 1, 3), 3))) return 1;
    char16_t chars[4];
    NarrowCell(version, bytes, chars);
    int found = ReplaceLegacyTextPlaceholder(e, chars);
    if (found == TEXTSET_MEMORY) return NETSEC_MEMORY;
    if (found == 0) replaced[e] = 1;
  }
  static const char16_t kBlank[4] = {u' ', u' ', u' ', u' '};
  for (int i = 0; i < count; i++)
    if (!replaced[cells[i].code & 0xFFF])
      WriteCell(cells[i].x, cells[i].y, 0, kBlank, TEXT_DEFAULT_COLOUR, TEXT_DEFAULT_COLOUR);
  return 0;
}

int ReadTextsSection(int version) {
  ClearTexts();
  int r;
  if (version >= NET_VERSION_U32_TAGS) {
    if ((r = ReadSectionTag(version, NetTag4('Z', 'K', 'T', 'N'), 0))) return r;
    return ReadWideRuns(version);
  }
  if (version >= kNarrowFrom) {
    if ((r = ReadSectionTag(version, 0, NetTag2('Z', 'K')))) return r;
    return ReadNarrowRuns(version);
  }
  r = ReadLegacyTable(version);
  ClearLegacyTextCells();
  return r;
}
