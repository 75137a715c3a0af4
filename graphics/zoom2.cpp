// Zoom-2 vehicle graphics: the single files of graphics, the combined file "quil.fz2" of the
// program's own graphics, the reader that attaches the finer pictures to a loaded graphic, the
// loading of all of them with progress and reports, and the switch that keeps or frees them.
#include "app/infobox.h"
#include "app/startup.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/platform.h"
#include "core/stream.h"
#include "graphics/symbols.h"
#include "graphics/vehicles.h"

// Only SetZoom2Option changes this, and only after loading or before freeing the data.
static int Zoom2Switch = 0;
// LoadVehicleGraphicSet reads this to skip per-set zoom-2 loading.
static int Zoom2Deferred = 0;
// The file the last read came from, for the report of a failure.
static char16_t LastZoom2File[STREAM_PATH_CHARS];

int IsZoom2Enabled() { return Zoom2Switch; }
void SetZoom2Deferred(int on) { Zoom2Deferred = on; }
int IsZoom2Deferred() { return Zoom2Deferred; }

uint32_t Zoom2BlockWords(int length, int e1, int e2, int e3, int ends34) {
  uint32_t L = (uint32_t)length;
  // Word counts per area, in the order used by SetAreas. For length 64, e1 8, e2 16, e3 8 and no
  // E3/E4: 2048 + 2048 + 256 + 41 = 4393 words. The final 41 words hold the 82-unit name.
  uint32_t w = 2 * (2 * L) * (uint32_t)e1 + 2 * L * (uint32_t)e2;
  w += 2 * (uint32_t)(e2 * e3) * (ends34 ? 2 : 1);
  return w + (Z2_NAME_UNITS + 1) / 2;
}

// ---- file names --------------------------------------------------------------------------------------
int MakeVehicleGraphicFileName(uint32_t code, char16_t* out) {
  // Program code 0x123 gives "00018-03.fzz". For a user code, set number 35 with slot 2 in file
  // "trains.nfz" gives "trains-05-02.fzz". A file number above 100 or with no name gives 2.
  out[0] = 0;
  uint32_t slot = code & 15;
  if (!(code & VG_USER)) {
    uint32_t values[2] = {code >> 4, slot};
    FormatTextWith(out, STREAM_PATH_CHARS, u"%05u-%02u.fzz", values, 2, nullptr, 0);
    return 0;
  }
  uint32_t n = (code & 0x7FFFFFFFu) >> 4;
  uint32_t file = n / VG_SETS_PER_FILE + 1;
  if (file > (uint32_t)VG_USER_FILES) return 2;
  char16_t name[STREAM_PATH_CHARS];
  if (GetVehicleGraphicFileName((int)file, name) || !name[0]) return 2;
  StripExtension(name);
  char16_t tail[16];
  uint32_t values[2] = {n % VG_SETS_PER_FILE, slot};
  int tailLength = FormatTextWith(tail, 16, u"-%02u-%02u.fzz", values, 2, nullptr, 0);
  int length = StringLength(name);
  // The +1 is for the terminator.
  if (length + tailLength + 1 > STREAM_PATH_CHARS) return 2;  // would be cut: no such file
  CopyStringLimited(out, name, STREAM_PATH_CHARS);
  CopyStringLimited(out + length, tail, STREAM_PATH_CHARS - length);
  return 1;
}

// ---- reading -----------------------------------------------------------------------------------------
static void CloseIfOpen() {
  // Failing reads leave the stream open, so callers close it with this.
  if (StreamIsOpen()) StreamCloseRead();
}

static VehicleGraphicEntry* EntryOf(VehicleGraphicSet* set, uint32_t code) {
  if (!set) return nullptr;
  for (int i = 0; i < set->count; i++)
    if (set->entries[i].slot == (code & 15)) return &set->entries[i];
  return nullptr;
}

// Opens "quil.fz2" and moves to the record of the code, past its text up to byte 26: 0 or 3.
static int OpenCombinedRecord(uint32_t code) {
  CopyStringLimited(LastZoom2File, u"quil.fz2", STREAM_PATH_CHARS);
  if (StreamOpenRead(u"quil.fz2", 0, FILE_KIND_PROGRAM)) return 3;
  uint32_t tag, key, offset, unused;
  if (StreamReadDword(&tag) || tag != 0x32585A46u) return 3;
  for (;;) {
    if (StreamReadDword(&key) || StreamReadDword(&offset)) return 3;
    if (key == 0) return 3;
    if (key == code) break;
  }
  // The offset must fit in the signed seek argument.
  if (offset > 0x7FFFFFFFu || StreamSeek((int32_t)offset)) return 3;
  for (int i = 0; i < 3; i++)
    if (StreamReadDword(&unused)) return 3;
  for (;;) {
    uint8_t b;
    if (StreamReadByte(&b)) return 3;
    if (b == 26) return 0;
  }
}

// The name after the sizes into name (Z2_NAME_UNITS): 0, 2 read error, 10 too long.
static int ReadZoom2Name(char16_t* name) {
  // Accepts four forms: a zero byte (empty name); one byte then zero; UTF-16 after a byte-order
  // mark, little-endian for FF FE and big-endian for FE FF; or multibyte text ended by zero.
  name[0] = 0;
  uint8_t b0, b1;
  if (StreamReadByte(&b0)) return 2;
  if (!b0) return 0;
  if (StreamReadByte(&b1)) return 2;
  if (!b1) {
    char one[2] = {(char)b0, 0};
    MultiByteToWide(one, name, Z2_NAME_UNITS);
    return 0;
  }
  if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
    int bigEndian = b0 == 0xFE;
    for (int n = 0;; n++) {
      uint8_t lo, hi;
      if (StreamReadByte(&lo) || StreamReadByte(&hi)) return 2;
      char16_t u = bigEndian ? (char16_t)(lo << 8 | hi) : (char16_t)(hi << 8 | lo);
      if (!u) {
        name[n] = 0;
        return 0;
      }
      // At most 81 units fit; reaching an 82nd non-zero unit gives 10.
      if (n >= Z2_NAME_UNITS - 1) return 10;
      name[n] = u;
    }
  }
  char bytes[Z2_NAME_UNITS + 1];
  bytes[0] = (char)b0, bytes[1] = (char)b1;
  for (int n = 2;; n++) {
    uint8_t c;
    if (StreamReadByte(&c)) return 2;
    if (!c) {
      bytes[n] = 0;
      break;
    }
    if (n >= Z2_NAME_UNITS - 1) return 10;
    bytes[n] = (char)c;
  }
  MultiByteToWide(bytes, name, Z2_NAME_UNITS);
  return 0;
}

// The areas are laid back to back; T1 and T2 are e2 wide and L2/2 high. The name's char16_t units
// start right after the last area in use. E3 and E4 are null without ends34.
static void SetAreas(VehicleGraphicEntry* e, uint32_t* block, int L2, int e1, int e2, int e3,
                     int ends34) {
  const int w[8] = {L2, L2, e2, e2, e2, e2, e2, e2};
  const int h[8] = {e1, e1, L2 / 2, e3, L2 / 2, e3, e3, e3};
  uint32_t at = 0;
  for (int k = 0; k < 8; k++) {
    if (k >= 6 && !ends34) {
      e->zoom2Areas[k] = nullptr;
      continue;
    }
    e->zoom2Areas[k] = block + at;
    at += (uint32_t)(w[k] * h[k]);
  }
  e->zoom2Name = (char16_t*)(block + at);
}

static void FreeEntryZoom2(VehicleGraphicEntry* e) {
  // Resets the entry to having no zoom-2 data, including clearing VG_FROM_FZ2.
  if (e->zoom2) MemFree(e->zoom2);
  e->zoom2 = nullptr;
  for (uint32_t*& a : e->zoom2Areas) a = nullptr;
  e->zoom2Name = nullptr;
  e->z2e1 = e->z2e2 = e->z2e3 = 0;
  e->flags &= (uint16_t)~VG_FROM_FZ2;
}

// The single file is tried first. Only a program graphic (kind 0) falls back to the combined file;
// a user graphic with no file gives 3.
int ReadZoom2Graphic(VehicleGraphicSet* set, uint32_t code) {
  VehicleGraphicEntry* e = EntryOf(set, code);
  if (!e) return 1;
  char16_t file[STREAM_PATH_CHARS];
  int kind = MakeVehicleGraphicFileName(set->id | (code & 15), file);
  if (kind == 2) return 1;
  int fromCombined = 0;
  CopyStringLimited(LastZoom2File, file, STREAM_PATH_CHARS);
  if (StreamOpenRead(file, STREAM_READ_SKIP_HEADER, kind ? FILE_KIND_NETWORK : FILE_KIND_ZOOM2)) {
    if (kind) return 3;
    int r = OpenCombinedRecord(set->id | (code & 15));
    if (r) return r;
    fromCombined = 1;
  }
  uint8_t tag[4], marker[2], layout;
  if (StreamReadBytes(tag, 4) < 4 || StreamReadBytes(marker, 2) < 2 || StreamReadByte(&layout))
    return 2;
  if (tag[0] != 'F' || tag[1] != 'Z' || tag[2] != 'G' || tag[3] != '2') return 4;
  if (marker[0] != 0x03 || marker[1] != 0x83 || (layout != 2 && layout != 3)) return 4;
  uint16_t length, e1, e2, e3, flags;
  if (StreamReadWord(&length)) return 2;
  // The zoom-2 length must be exactly twice the zoom-1 length, e.g. 64 becomes 128.
  if (length != 2 * e->length) return 5;
  if (StreamReadWord(&e1)) return 2;
  if (e1 < 4 || e1 > 28) return 6;
  if (StreamReadWord(&e2)) return 2;
  if (e2 < 8 || e2 > 32) return 7;
  if (StreamReadWord(&e3)) return 2;
  if (e3 < 4 || e3 > 28) return 8;
  if (StreamReadWord(&flags)) return 2;
  // Only packed pixels are read; 0x200 is the file's packed bit, as in VG_FILE_PACKED.
  if (!(flags & 0x200)) return 12;
  char16_t name[Z2_NAME_UNITS];
  int r = ReadZoom2Name(name);
  if (r) return r;
  int fileEnds = (flags & 0x100) != 0;
  // E3 and E4 get room when the file holds them or when the zoom-1 entry has them.
  int ends34 = fileEnds || (e->flags & VG_ENDS34);
  uint32_t words = Zoom2BlockWords(e->length, e1, e2, e3, ends34);
  uint32_t* block = (uint32_t*)GraphicsAlloc(words * 4);
  if (!block) return 14;
  // Areas are set up in a temporary entry. On a read failure only the new block is freed, and the
  // entry keeps its old zoom-2 data.
  VehicleGraphicEntry fresh = {};
  SetAreas(&fresh, block, length, e1, e2, e3, ends34);
  // The packed decoder is reset so no run carries over from an earlier read.
  ReadPackedPixel(nullptr);
  const int w[8] = {length, length, e2, e2, e2, e2, e2, e2};
  const int h[8] = {e1, e1, length / 2, e3, length / 2, e3, e3, e3};
  for (int k = 0; k < (fileEnds ? 8 : 6); k++) {
    uint32_t* p = fresh.zoom2Areas[k];
    // Layout 3 stores T1 and T2 column by column. For a T area 16 wide, pixel b of column a goes
    // to p[b*16+a], keeping the area row-major.
    int byColumn = layout == 3 && (k == 2 || k == 4);
    for (int a = 0; a < (byColumn ? w[k] : h[k]); a++)
      for (int b = 0; b < (byColumn ? h[k] : w[k]); b++)
        if (ReadPackedPixel(byColumn ? &p[b * w[k] + a] : &p[a * w[k] + b])) {
          MemFree(block);
          return 2;
        }
  }
  // The stream is closed here only on success; on failure the caller closes it.
  CloseIfOpen();
  if (ends34 && !fileEnds) {  // the entry asks for lit and dark ends the file has not: E1, E2
    uint32_t n = (uint32_t)(e2 * e3);
    CopyMem(fresh.zoom2Areas[6], fresh.zoom2Areas[3], n * 4);
    CopyMem(fresh.zoom2Areas[7], fresh.zoom2Areas[5], n * 4);
  }
  CopyStringLimited(fresh.zoom2Name, name, Z2_NAME_UNITS);
  // The old data is freed only after the new block has been read completely.
  FreeEntryZoom2(e);
  e->zoom2 = block;
  for (int k = 0; k < 8; k++) e->zoom2Areas[k] = fresh.zoom2Areas[k];
  e->zoom2Name = fresh.zoom2Name;
  e->z2e1 = (int16_t)e1, e->z2e2 = (int16_t)e2, e->z2e3 = (int16_t)e3;
  if (fromCombined)
    e->flags |= VG_FROM_FZ2;
  else
    e->flags &= (uint16_t)~VG_FROM_FZ2;
  return 0;
}

int LoadZoom2GraphicFor(uint32_t code) {
  // For a set that is not loaded, EntryOf gets null and 1 is returned.
  int r = ReadZoom2Graphic(FindVehicleGraphicSet(VehicleSetId(code)), code);
  if (r) CloseIfOpen();
  return r;
}

void FreeZoom2Data(VehicleGraphicSet* set) {
  if (!set) return;
  // Clears all VG_MAX_GRAPHICS entries, not just the first count.
  for (VehicleGraphicEntry& e : set->entries) FreeEntryZoom2(&e);
}

void FreeAllZoom2Data() {
  for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) FreeZoom2Data(s);
}

const char16_t* GetZoom2GraphicName(uint32_t code) {
  const VehicleGraphicEntry* e = FindVehicleGraphic(code);
  return e && e->zoom2 ? e->zoom2Name : nullptr;
}

// ---- loading with reports ------------------------------------------------------------------------
static void ReportZoom2Failure(int result) {
  char16_t text[STREAM_PATH_CHARS + 120];
  const char16_t* texts[3] = {GetLangText(LANG_ID(5500)), LastZoom2File,
                              GetLangText(LANG_ID(5501))};
  uint32_t value = (uint32_t)result;
  // The message shows a label, the file of the last read attempt, and the result number.
  FormatTextWith(text, STREAM_PATH_CHARS + 120, u"%s \"%s\" %s=%u", &value, 1, texts, 3);
  ShowInfo(620, text);
}

static int LoadSetZoom2(VehicleGraphicSet* s) {
  int failed = 0;
  for (int i = 0; i < s->count; i++) {
    // One failing graphic does not stop the others; each failure except 3 is reported separately.
    int r = ReadZoom2Graphic(s, s->id | s->entries[i].slot);
    if (!r) continue;
    CloseIfOpen();
    if (r == 3) continue;  // no zoom-2 file: drawn from the zoom-1 pixels
    failed = 1;
    ReportZoom2Failure(r);
  }
  return failed;
}

int LoadZoom2Graphics(uint32_t setId, int progress) {
  VehicleGraphicSet* only = nullptr;
  if (setId) {
    only = FindVehicleGraphicSet(setId);
    if (!only) return 2;
  }
  uint32_t total = 1;
  if (!only) {
    total = 0;
    for (VehicleGraphicSet* s = GetVehicleGraphicLibrary(); s; s = s->next) total++;
    // total is at least 1, so the percentage never divides by zero.
    if (!total) total = 1;
  }
  int boxOpen =
      progress && OpenInfoBox(GetLangText(LANG_ID(5600)), GetLangText(LANG_ID(5601)), 5, 0) >= 0;
  int failed = 0;
  uint32_t done = 0;
  for (VehicleGraphicSet* s = only ? only : GetVehicleGraphicLibrary(); s;
       s = only ? nullptr : s->next) {
    failed |= LoadSetZoom2(s);
    done++;
    // No percentage is shown after the last set. With 4 sets the box shows 25%, 50% and 75%, then
    // closes.
    if (boxOpen && done < total) {
      char16_t percent[8];
      uint32_t value = done * 100 / total;
      FormatTextWith(percent, 8, u"%u%%", &value, 1, nullptr, 0);
      SetInfoBoxText(percent);
    }
  }
  if (boxOpen) CloseInfoBox();
  return failed;
}

int SetZoom2Option(int on, int progress) {
  if (on && !Zoom2Switch) {
    // The load result is ignored; the switch is turned on even when some graphics were reported.
    LoadZoom2Graphics(0, progress);
    Zoom2Switch = 1;
  } else if (!on && Zoom2Switch) {
    Zoom2Switch = 0;
    // The switch is cleared before the data is freed. Asking for the current state again does
    // nothing.
    FreeAllZoom2Data();
  }
  return 0;
}
