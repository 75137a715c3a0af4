// Text lines through the system clipboard, the marked list copy and the clipboard bitmap.
#include "core/clipboard.h"
#include "core/misc.h"
#include "core/platform.h"

static uint32_t TextFormat() { return UnicodeFlag ? WRAP_CF_UNICODETEXT : WRAP_CF_TEXT; }
static size_t UnitSize() { return UnicodeFlag ? 2 : 1; }

static int OpenClip() { return WrapOpenClipboard(WrapGetClipboardOwner()); }

int ClearClipboard() {
  if (!OpenClip()) return 1;
  WrapEmptyClipboard();
  WrapCloseClipboard();
  return 0;
}

// Units of the text in a clipboard block, bounded by the block's size.
static size_t BlockTextUnits(WrapGlobal data, const void* text) {
  size_t units = WrapGlobalSize(data) / UnitSize(), n = 0;
  if (UnicodeFlag) {
    const char16_t* w = (const char16_t*)text;
    while (n < units && w[n]) n++;
  } else {
    const char* a = (const char*)text;
    while (n < units && a[n]) n++;
  }
  return n;
}

// Hands a MemAlloc block of text to the open clipboard: 0, after which the block is the
// clipboard's and off the allocator's counters; 2 refused (the block is freed).
static int HandOver(uint32_t format, void* block) {
  WrapGlobal handle = WrapGlobalHandle(block);
  size_t counted = WrapGlobalSize(handle);
  if (!WrapSetClipboardData(format, handle)) {
    MemFree(block);
    return 2;
  }
  MemForget(counted);
  return 0;
}

// Appends units of text (a line or several joined by CR LF) as AppendClipboardLine does.
static int AppendClipboardText(const char16_t* text, size_t length) {
  if (!OpenClip()) return 2;
  const uint32_t format = TextFormat();
  const size_t unit = UnitSize();
  WrapGlobal old = WrapGetClipboardData(format);
  const void* oldText = old ? WrapGlobalLock(old) : nullptr;
  size_t oldUnits = oldText ? BlockTextUnits(old, oldText) : 0;
  if (!oldText) WrapEmptyClipboard();
  // The ANSI form of a character takes up to 3 bytes in a multibyte code page.
  size_t newUnits = UnicodeFlag ? length : length * 3;
  size_t joint = oldText ? 2 : 0;
  size_t bytes = (oldUnits + joint + newUnits + 1) * unit;
  uint8_t* block = (uint8_t*)MemAlloc(bytes);
  if (!block) {
    if (old) WrapGlobalUnlock(old);
    WrapCloseClipboard();
    return 1;
  }
  if (oldText) CopyMem(block, oldText, oldUnits * unit);
  if (old) WrapGlobalUnlock(old);
  if (UnicodeFlag) {
    char16_t* w = (char16_t*)block + oldUnits;
    if (joint) {
      *w++ = u'\r';
      *w++ = u'\n';
    }
    CopyMem(w, text, length * 2);
    w[length] = 0;
  } else {
    char* a = (char*)block + oldUnits;
    if (joint) {
      *a++ = '\r';
      *a++ = '\n';
    }
    WideToMultiByteN(text, (int)length, a, (int)(newUnits + 1));
  }
  int r = HandOver(format, block);
  WrapCloseClipboard();
  return r;
}

// ---- a run of lines handed over once ---------------------------------------------------------------
// The text of the run in the format in use (bytes), grown by doubling, so that a run of n lines
// costs time in proportion to its text rather than n times the text.
struct LineRun {
  int depth;        // open BeginClipboardLines calls
  int started;      // the clipboard's text was taken (at the run's first line)
  int fromNothing;  // the clipboard held no text of the format: it is emptied at the hand-over
  int hasText;      // a following line is joined by CR LF
  int unicode;      // the mode the run was started in
  uint8_t* text;
  size_t used, capacity;  // bytes, without the terminator (room for it is always kept)
};
static LineRun Run;

static void DropRun() {
  MemFree(Run.text);
  Run = LineRun{};
}

// Room for more bytes and a terminator unit; 0 on success.
static int RunReserve(size_t more) {
  size_t need = Run.used + more + 2;
  if (need <= Run.capacity) return 0;
  size_t grown = Run.capacity ? Run.capacity : 256;
  while (grown < need) grown *= 2;
  uint8_t* bigger = Run.text ? (uint8_t*)MemRealloc(Run.text, grown) : (uint8_t*)MemAlloc(grown);
  if (!bigger) return 1;
  Run.text = bigger;
  Run.capacity = grown;
  return 0;
}

// Takes the clipboard's text of the format in use as the start of the run: 0, 1, 2.
static int StartRun() {
  if (!OpenClip()) return 2;
  WrapGlobal old = WrapGetClipboardData(TextFormat());
  const void* oldText = old ? WrapGlobalLock(old) : nullptr;
  size_t bytes = oldText ? BlockTextUnits(old, oldText) * UnitSize() : 0;
  int r = RunReserve(bytes);
  if (!r && bytes) CopyMem(Run.text, oldText, bytes);
  if (old) WrapGlobalUnlock(old);
  WrapCloseClipboard();
  if (r) return 1;
  Run.used = bytes;
  Run.started = 1;
  Run.fromNothing = !oldText;
  Run.hasText = oldText != nullptr;
  Run.unicode = UnicodeFlag;
  return 0;
}

static int RunAppend(const char16_t* text, size_t length) {
  if (!Run.started) {
    int r = StartRun();
    if (r) return r;
  }
  const size_t unit = Run.unicode ? 2 : 1;
  size_t most = (Run.unicode ? length : length * 3) * unit;
  if (RunReserve(2 * unit + most)) return 1;
  uint8_t* at = Run.text + Run.used;
  if (Run.hasText) {
    if (Run.unicode) {
      ((char16_t*)at)[0] = u'\r';
      ((char16_t*)at)[1] = u'\n';
    } else {
      at[0] = '\r';
      at[1] = '\n';
    }
    at += 2 * unit;
    Run.used += 2 * unit;
  }
  if (Run.unicode) {
    CopyMem(at, text, length * 2);
    Run.used += length * 2;
  } else {
    Run.used += (size_t)WideToMultiByteN(text, (int)length, (char*)at, (int)(most + 1)) - 1;
  }
  Run.hasText = 1;
  return 0;
}

void BeginClipboardLines() {
  if (Run.depth == 0) DropRun();
  Run.depth++;
}

int EndClipboardLines() {
  if (Run.depth <= 0) return 0;
  if (--Run.depth > 0) return 0;
  if (!Run.started) {
    DropRun();
    return 0;
  }
  const int unicode = Run.unicode;
  const uint32_t format = unicode ? WRAP_CF_UNICODETEXT : WRAP_CF_TEXT;
  if (unicode) {
    ((char16_t*)Run.text)[Run.used / 2] = 0;
  } else {
    Run.text[Run.used] = 0;
  }
  // The block given to the clipboard is cut to its text.
  size_t bytes = Run.used + (unicode ? 2 : 1);
  uint8_t* block = (uint8_t*)MemRealloc(Run.text, bytes);
  if (block) Run.text = block;
  int r = 2;
  if (OpenClip()) {
    if (Run.fromNothing) WrapEmptyClipboard();
    uint8_t* give = Run.text;
    Run.text = nullptr;  // the clipboard's now, or freed when refused
    r = HandOver(format, give);
    WrapCloseClipboard();
  }
  DropRun();
  return r;
}

int AppendClipboardLine(const char16_t* text) {
  size_t length = (size_t)StringLength(text);
  if (Run.depth > 0) return RunAppend(text, length);
  return AppendClipboardText(text, length);
}

// One list line without its marking codes into out (CLIP_LINE_MAX units); returns its length, or
// -1 when it has CLIP_LINE_MAX characters or more. The line ends at its 0 unit or at end, the end
// of the list: a code whose parameter units would reach past end ends the line there.
// *next receives the start of the next line.
static int StripListLine(const char16_t* line, const char16_t* end, char16_t* out,
                         const char16_t** next) {
  int n = 0, inRun = 0, tooLong = 0;
  const char16_t* p = line;
  while (p < end && *p) {
    char16_t c = *p++;
    if (c == 2 || c == 6) {
      if (inRun) {
        inRun = 0;
        continue;
      }
      // The parameter units are taken as they stand: a keyed run's key and its filler are 0
      // units more often than not (entry 0, the high half of a small key).
      size_t units = c == 2 ? 3 : 5;
      if ((size_t)(end - p) <= units) {
        p = end;
        break;
      }
      p += units;
      inRun = 1;
      continue;
    }
    if (n < CLIP_LINE_MAX - 1) {
      out[n++] = c;
    } else {
      tooLong = 1;
    }
  }
  *next = p < end ? p + 1 : end;
  return tooLong ? -1 : n;
}

int CopyListToClipboard(const char16_t* list, size_t units) {
  if (ClearClipboard()) return 2;
  // The whole text is built once (every line followed by CR LF) and handed over once.
  size_t capacity = 1024, used = 0;
  char16_t* text = (char16_t*)MemAlloc(capacity * 2);
  if (!text) return 1;
  const char16_t* p = list;
  const char16_t* end = list + units;
  char16_t line[CLIP_LINE_MAX];
  int result = 0;
  while (p < end && *p) {
    const char16_t* next;
    int n = StripListLine(p, end, line, &next);
    if (n < 0) {
      result = 3;
      break;
    }
    if (used + (size_t)n + 2 > capacity) {
      size_t grown = capacity * 2 + (size_t)n + 2;
      char16_t* bigger = (char16_t*)MemRealloc(text, grown * 2);
      if (!bigger) {
        MemFree(text);
        return 1;
      }
      text = bigger;
      capacity = grown;
    }
    CopyMem(text + used, line, (size_t)n * 2);
    used += (size_t)n;
    text[used++] = u'\r';
    text[used++] = u'\n';
    p = next;
  }
  // A refused line leaves the lines before it without the CR LF of the closing empty line.
  if (result == 3 && used >= 2) used -= 2;
  int r = 0;
  if (used > 0 || result == 0) r = AppendClipboardText(text, used);
  MemFree(text);
  return r ? r : result;
}

// ---- reading lines ------------------------------------------------------------------------------------
// What the last read learnt of the clipboard's text: its length, its line count and where a line
// starts. It holds while the clipboard's contents stay the same (same sequence number, block and
// format), so that reading the lines one after another walks the text once.
struct ReadPlace {
  int valid;
  uint32_t sequence, format;
  WrapGlobal data;
  size_t units;   // text units before the terminator or the end of the block
  size_t lines;   // CR characters + 1
  size_t line;    // a line that was reached ...
  size_t offset;  // ... and the unit it starts at
};
static ReadPlace Place;

int ReadClipboardLine(int index, int capacity, char16_t* out) {
  if (capacity >= 1) out[0] = 0;
  if (!OpenClip()) return 2;
  const uint32_t format = TextFormat();
  WrapGlobal data = WrapGetClipboardData(format);
  const void* text = data ? WrapGlobalLock(data) : nullptr;
  if (!text || capacity < 1 || index < 0) {
    if (text) WrapGlobalUnlock(data);
    WrapCloseClipboard();
    return 3;
  }
  auto at = [&](size_t i) -> unsigned {
    return UnicodeFlag ? ((const char16_t*)text)[i] : (unsigned char)((const char*)text)[i];
  };
  const uint32_t sequence = WrapGetClipboardSequenceNumber();
  if (!Place.valid || Place.sequence != sequence || Place.format != format || Place.data != data) {
    Place = ReadPlace{1, sequence, format, data, BlockTextUnits(data, text), 1, 0, 0};
    for (size_t k = 0; k < Place.units; k++)
      if (at(k) == u'\r') Place.lines++;
  }
  const size_t units = Place.units;
  size_t i = 0, line = 0;
  if (Place.line <= (size_t)index) i = Place.offset, line = Place.line;
  while (line < (size_t)index && i < units) {  // skip lines up to and including their LF
    if (at(i) == u'\n') line++;
    i++;
  }
  if ((size_t)index >= Place.lines || line < (size_t)index) {
    WrapGlobalUnlock(data);
    WrapCloseClipboard();
    return 3;
  }
  Place.line = line;
  Place.offset = i;
  size_t end = i;
  while (end < units && at(end) != u'\r') end++;
  int result = 0;
  if (UnicodeFlag) {
    size_t n = end - i;
    if (n >= (size_t)capacity) {
      n = (size_t)capacity - 1;
      result = 1;
    }
    CopyMem(out, (const char16_t*)text + i, n * 2);
    out[n] = 0;
  } else {
    // The ANSI line converted first, then cut to the capacity.
    size_t n = end - i;
    char* narrow = (char*)MemAlloc(n + 1);
    char16_t* wide = (char16_t*)MemAlloc((n + 1) * 2);
    if (!narrow || !wide) {
      MemFree(narrow);
      MemFree(wide);
      WrapGlobalUnlock(data);
      WrapCloseClipboard();
      return 3;
    }
    CopyMem(narrow, (const char*)text + i, n);
    narrow[n] = 0;
    int w = MultiByteToWide(narrow, wide, (int)n + 1) - 1;
    if (w >= capacity) {
      w = capacity - 1;
      result = 1;
    }
    CopyMem(out, wide, (size_t)w * 2);
    out[w] = 0;
    MemFree(narrow);
    MemFree(wide);
  }
  WrapGlobalUnlock(data);
  WrapCloseClipboard();
  return result;
}

static uint32_t ReadU32(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint64_t ClipboardDibSize(const uint8_t* h, size_t available) {
  if (available < 40) return 0;
  uint32_t headerSize = ReadU32(h);
  int32_t width = (int32_t)ReadU32(h + 4), height = (int32_t)ReadU32(h + 8);
  uint32_t bits = (uint32_t)h[14] | (uint32_t)h[15] << 8;
  uint32_t colours = ReadU32(h + 32);
  if (headerSize < 40 || headerSize > available || width <= 0) return 0;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  uint64_t row = bits >= 8 ? (uint64_t)width * bits / 8 : ((uint64_t)width + 7) / 8 * bits;
  row = (row + 3) & ~(uint64_t)3;
  uint64_t rows = height < 0 ? (uint64_t)(-(int64_t)height) : (uint64_t)height;
  uint64_t size = 40 + 4 * (uint64_t)colours + rows * row;
  return size <= available ? size : 0;
}

int ReadClipboardDib(void** block, size_t* bytes) {
  *block = nullptr;
  if (bytes) *bytes = 0;
  if (!OpenClip()) return 2;
  WrapGlobal data = WrapGetClipboardData(WRAP_CF_DIB);
  const uint8_t* dib = data ? (const uint8_t*)WrapGlobalLock(data) : nullptr;
  if (!dib) {
    WrapCloseClipboard();
    return 3;
  }
  uint64_t size = ClipboardDibSize(dib, WrapGlobalSize(data));
  int result = 3;
  if (size) {
    void* copy = MemAlloc((size_t)size);
    if (copy) {
      CopyMem(copy, dib, (size_t)size);
      *block = copy;
      if (bytes) *bytes = (size_t)size;
      result = 0;
    } else {
      result = 4;
    }
  }
  WrapGlobalUnlock(data);
  WrapCloseClipboard();
  return result;
}

int CopyTextToClipboard(const char16_t* text, int clearFirst) {
  if (clearFirst && ClearClipboard()) return 1;
  const char16_t* t = text ? text : u"";
  size_t length = (size_t)StringLength(t);
  char16_t* line = (char16_t*)MemAlloc((length + 1) * sizeof(char16_t));
  if (!line) return 1;
  int result = 0;
  for (size_t i = 0;;) {
    size_t n = 0;
    while (i < length && t[i] != u'\r') line[n++] = t[i++];
    line[n] = 0;
    if (AppendClipboardLine(line)) {
      result = 1;
      break;
    }
    if (i >= length) break;
    i++;                     // the CR
    if (t[i] == u'\n') i++;  // and its LF
  }
  MemFree(line);
  return result;
}

int ReadClipboardText(char16_t* buffer, int size, int firstLine, int singleLine) {
  if (!buffer || size < 1) return 0;
  buffer[0] = 0;
  if (ReadClipboardLine(firstLine, size, buffer) >= 2) buffer[0] = 0;
  int n = StringLength(buffer);
  for (int line = firstLine + 1; !singleLine && size - n - 1 >= 2; line++) {
    int r = ReadClipboardLine(line, size - n - 2, buffer + n + 2);
    if (r >= 2) break;
    buffer[n] = u'\r';
    buffer[n + 1] = u'\n';
    n += 2 + StringLength(buffer + n + 2);
  }
  buffer[n] = 0;
  return n + 1;
}
