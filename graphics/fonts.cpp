// The program's eight fonts: settings, defaults, creation with the old handles deleted first,
// queries and handles.
#include "graphics/fonts.h"
#include "core/misc.h"
#include "core/platform.h"
#include "graphics/fonts_platform.h"

namespace {
// The default face names: A proportional for the wide calls, B proportional for the ANSI calls,
// C fixed-pitch.
const char kFaceA[] = "Tahoma";
const char kFaceB[] = "MS Sans Serif";
const char kFaceC[] = "Courier New";

// SetDefaults turns this value into FontPlatformPointHeight(8); every other height is stored as
// given.
constexpr int32_t kEightPoints = 0x7FFFFFFF;  // marks a default height of 8 points

struct FontDefault {
  int32_t height, width, weight;
  uint32_t pitchAndFamily;
  int fixedFace;  // 1: face C, 0: face A or B
};
// Index 0: the map-label font; 1..7: display fonts 1..7.
const FontDefault kDefaults[8] = {
    {-14, 7, 100, 49, 1},          {-12, 0, 500, 1, 1},           {kEightPoints, 0, 700, 32, 0},
    {-12, 0, 500, 1, 1},           {kEightPoints, 0, 100, 32, 0}, {kEightPoints, 0, 700, 32, 0},
    {kEightPoints, 0, 400, 32, 0}, {kEightPoints, 0, 100, 32, 0},
};
// GetZoomFont matches these exact steps, so a step such as 3 finds no handle.
const int kZoomSteps[FONT_ZOOM_SIZES] = {1, 2, 4, 6, 8};

// Index 0 holds the zoom-label font, shared by all zoom sizes; indexes 1..7 hold the display
// fonts.
FontSetting Settings[8];
void* ZoomHandles[FONT_ZOOM_SIZES];
void* DisplayHandles[8];  // 1..7

void SetDefaults(int n) {
  const FontDefault& d = kDefaults[n];
  FontSetting& s = Settings[n];
  // Fixed-pitch entries use face C; the others use A when UnicodeFlag is set, else B.
  ExpandStoredFaceName(s.face, d.fixedFace ? kFaceC : (UnicodeFlag ? kFaceA : kFaceB));
  s.height = d.height == kEightPoints ? FontPlatformPointHeight(8) : d.height;
  s.width = d.width;
  s.weight = d.weight;
  s.charSet = 0;
  s.pitchAndFamily = d.pitchAndFamily;
  s.italic = 0;
}

void Store(int n, int useGiven, int32_t height, int32_t width, int32_t weight, uint32_t charSet,
           uint32_t pitchAndFamily, uint32_t italic, const char16_t* face) {
  // With useGiven zero, every other argument is ignored and the defaults apply.
  if (!useGiven) {
    SetDefaults(n);
    return;
  }
  FontSetting& s = Settings[n];
  // A null face is stored as empty, truncated to FONT_FACE_CHARS.
  CopyStringLimited(s.face, face ? face : u"", FONT_FACE_CHARS);
  s.height = height;
  s.width = width;
  s.weight = weight;
  s.charSet = charSet;
  s.pitchAndFamily = pitchAndFamily;
  s.italic = italic;
}

void CreateDisplay(int n, int useGiven, int32_t height, int32_t width, int32_t weight,
                   uint32_t charSet, uint32_t pitchAndFamily, uint32_t italic,
                   const char16_t* face) {
  Store(n, useGiven, height, width, weight, charSet, pitchAndFamily, italic, face);
  // The old handle and any narrowed font made from it are deleted first. A failed creation leaves
  // the slot null.
  DeleteDisplayFont(n);
  DisplayHandles[n] = FontPlatformCreate(&Settings[n], 1);
}

// Each out pointer may be null.
void Info(int n, int32_t* height, int32_t* width, int32_t* weight, uint32_t* charSet,
          uint32_t* pitchAndFamily, uint32_t* italic, char16_t* face) {
  const FontSetting& s = Settings[n];
  if (height) *height = s.height;
  if (width) *width = s.width;
  if (weight) *weight = s.weight;
  if (charSet) *charSet = s.charSet;
  if (pitchAndFamily) *pitchAndFamily = s.pitchAndFamily;
  if (italic) *italic = s.italic;
  if (face) CopyStringLimited(face, s.face, FONT_FACE_CHARS);
}

// The one narrowed display font (GetNarrowDisplayFont) and what it was made from.
struct Narrowed {
  void* handle;
  void* from;  // the display font's handle then
  int n;
  int32_t width;
};
// Only one narrowed font exists at a time. It is reused only when n, width and the display handle
// it came from all match.
Narrowed Narrow = {};

void DeleteNarrowFont() {
  if (Narrow.handle) FontPlatformDelete(Narrow.handle);
  // Clearing n to 0 means DeleteDisplayFont's test matches no font 1..7 afterwards.
  Narrow = Narrowed{};
}

void DeleteZoomFonts() {
  for (void*& h : ZoomHandles) {
    if (h) FontPlatformDelete(h);
    h = nullptr;
  }
}
}  // namespace

void ExpandStoredFaceName(char16_t* target, const char* stored) {
  int n = 0;
  while (stored[n] && n < FONT_FACE_CHARS - 1) {
    // Bytes are widened one to one through unsigned char, so values above 127 do not sign-extend.
    // The result holds at most FONT_FACE_CHARS - 1 characters and is always terminated.
    target[n] = (char16_t)(unsigned char)stored[n];
    n++;
  }
  target[n] = 0;
}

void CreateZoomFonts(int useGiven, int32_t height, int32_t width, int32_t weight, uint32_t charSet,
                     uint32_t pitchAndFamily, uint32_t italic, const char16_t* face) {
  Store(0, useGiven, height, width, weight, charSet, pitchAndFamily, italic, face);
  DeleteZoomFonts();
  // Every zoom handle is built from setting 0 with its step as the multiplier.
  for (int i = 0; i < FONT_ZOOM_SIZES; i++)
    ZoomHandles[i] = FontPlatformCreate(&Settings[0], kZoomSteps[i]);
}

// This generates the create, info and handle functions for one display font number.
#define DISPLAY_FONT_FUNCTIONS(n)                                                                 \
  void CreateDisplayFont##n(int useGiven, int32_t height, int32_t width, int32_t weight,          \
                            uint32_t charSet, uint32_t pitchAndFamily, uint32_t italic,           \
                            const char16_t* face) {                                               \
    CreateDisplay(n, useGiven, height, width, weight, charSet, pitchAndFamily, italic, face);     \
  }                                                                                               \
  void GetDisplayFontInfo##n(int32_t* height, int32_t* width, int32_t* weight, uint32_t* charSet, \
                             uint32_t* pitchAndFamily, uint32_t* italic, char16_t* face) {        \
    Info(n, height, width, weight, charSet, pitchAndFamily, italic, face);                        \
  }                                                                                               \
  void* GetDisplayFont##n() { return DisplayHandles[n]; }

DISPLAY_FONT_FUNCTIONS(1)
DISPLAY_FONT_FUNCTIONS(2)
DISPLAY_FONT_FUNCTIONS(3)
DISPLAY_FONT_FUNCTIONS(4)
DISPLAY_FONT_FUNCTIONS(5)
DISPLAY_FONT_FUNCTIONS(6)
DISPLAY_FONT_FUNCTIONS(7)

void GetZoomFontInfo(int32_t* height, int32_t* width, int32_t* weight, uint32_t* charSet,
                     uint32_t* pitchAndFamily, uint32_t* italic, char16_t* face) {
  Info(0, height, width, weight, charSet, pitchAndFamily, italic, face);
}

void* GetZoomFont(int zoomStep) {
  for (int i = 0; i < FONT_ZOOM_SIZES; i++)
    if (kZoomSteps[i] == zoomStep) return ZoomHandles[i];
  return nullptr;
}

void* GetDisplayFont(int n) { return n >= 1 && n <= 7 ? DisplayHandles[n] : nullptr; }

void* GetNarrowDisplayFont(int n, int32_t width) {
  if (n < 1 || n > 7 || width < 1 || !DisplayHandles[n]) return nullptr;
  if (Narrow.handle && Narrow.n == n && Narrow.width == width && Narrow.from == DisplayHandles[n])
    return Narrow.handle;
  // Making a new narrowed font deletes the previous one, so a handle from an earlier call with
  // another n or width becomes invalid. On failure, null is returned and nothing is cached.
  DeleteNarrowFont();
  FontSetting s = Settings[n];
  s.width = width;
  void* handle = FontPlatformCreate(&s, 1);
  if (handle) Narrow = Narrowed{handle, DisplayHandles[n], n, width};
  return handle;
}

int CreateAllFonts() {
  // Every font is created from its defaults, and 0 is returned whatever the creations yield.
  CreateZoomFonts(0, 0, 0, 0, 0, 0, 0, nullptr);
  for (int n = 1; n <= 7; n++) CreateDisplay(n, 0, 0, 0, 0, 0, 0, 0, nullptr);
  return 0;
}

void DeleteDisplayFont(int n) {
  if (n < 1 || n > 7) return;
  // The narrowed font goes first, even when the display handle is already null.
  if (Narrow.n == n) DeleteNarrowFont();
  if (!DisplayHandles[n]) return;
  FontPlatformDelete(DisplayHandles[n]);
  DisplayHandles[n] = nullptr;
}

void DeleteGlyphFonts() {
  // Only fonts 1 and 2 are deleted here; ExitFonts deletes the zoom fonts and 3..7.
  DeleteDisplayFont(1);
  DeleteDisplayFont(2);
}

void ExitFonts() {
  DeleteZoomFonts();
  for (int n = 3; n <= 7; n++) DeleteDisplayFont(n);
}
