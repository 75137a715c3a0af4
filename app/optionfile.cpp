// The option file's search, reading and writing (the keys themselves: optionfile_keys.cpp).
#include "app/optionfile.h"
#include "app/optionfile_internal.h"
#include "app/entry.h"
#include "app/startup.h"
#include "app/titles.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/platform.h"
#include "core/settings_platform.h"
#include "core/stream.h"
#include "core/valuestore.h"
#include "model/general_section.h"

static char16_t SettingsFolder[STREAM_PATH_CHARS];
static char16_t SettingsName[STREAM_PATH_CHARS] = u"quil.ini";
static char16_t ReadPath[STREAM_PATH_CHARS];
static const char16_t* ReadSection = u"QUIL_384";
static int ReadVersion = 0;
static int KeepFaultyFile = 0;  // a faulty file could not be set aside: it is not overwritten

const char16_t* GetSettingsFolder() { return SettingsFolder; }
const char16_t* GetSettingsFileName() { return SettingsName; }
int GetSettingsVersion() { return ReadVersion; }
int OptVersion() { return ReadVersion; }

static const char16_t kAbsent[] = u"\x01";

int OptGet(const char16_t* key, char16_t* out, int capacity) {
  // In ANSI mode the platform call takes at most 520 characters.
  int cap = !UnicodeFlag && capacity > 520 ? 520 : capacity;
  int n = (int)SettingsProfileGet(ReadSection, key, kAbsent, out, (uint32_t)cap, ReadPath);
  if (out[0] == kAbsent[0] && !out[1]) {
    out[0] = 0;
    return OPT_ABSENT;
  }
  if (n >= cap - 1) {  // the value may go on: it is not taken cut
    out[0] = 0;
    return OPT_TOO_LONG;
  }
  // A lone line break inside a value cannot be written back as one line: the value is not taken,
  // so the next writing reads back to the same settings.
  for (int i = 0; i < n; i++)
    if (out[i] == u'\r' || out[i] == u'\n') {
      out[0] = 0;
      return OPT_TOO_LONG;
    }
  return n;
}

// Text within one line of the file. A line break or another character below U+0020 but TAB (a
// user text may hold one, pasted or cut) is written as a blank: so every line the program writes
// reads back as one line of its own form, never as a damaged file.
static int WriteInLine(const char16_t* text) {
  int r = STREAM_OK;
  for (int i = 0; !r && text[i]; i++)
    r = StreamWriteChar(text[i] < 0x20 && text[i] != u'\t' ? u' ' : text[i]);
  return r;
}

int OptPut(const char16_t* key, const char16_t* value) {
  int r = WriteInLine(key);
  if (!r) r = StreamWriteChar(u'=');
  if (!r) r = WriteInLine(value);
  if (!r) r = StreamWriteNewline();
  return r;
}

void SetDefaultSettings() { OptionKeysSetDefaults(); }

// folder + name into path (STREAM_PATH_CHARS); 1 when it does not fit.
static int JoinPath(char16_t* path, const char16_t* folder, const char16_t* name) {
  if (StringLength(folder) + StringLength(name) >= STREAM_PATH_CHARS) {
    path[0] = 0;
    return 1;
  }
  CopyString(path, folder);
  AppendString(path, name);
  return 0;
}

static const char16_t* const kSections[] = {u"QUIL_384", u"QUIL_383", u"QUIL_381", u"QUIL_380",
                                            u"QUIL_375", u"QUIL_370", u"QUIL_359", u"QUIL_358"};
static const int kSectionVersions[] = {384, 383, 381, 380, 375, 370, 359, 358};
constexpr int SECTION_COUNT = (int)(sizeof kSections / sizeof kSections[0]);

static int IsBlankChar(uint32_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

// What the option file holds, read once through the stream as its mark says (UTF-16 in either
// order, else narrow; a UTF-8 mark is no text either).
enum { TEXT_BLANK = 0, TEXT_LINES = 1, TEXT_DAMAGED = 2 };
// TEXT_BLANK: nothing but blanks and line ends. TEXT_LINES: every line that is not blank is a
// section head ('[' with its ']'), a ';' comment or has an '='. TEXT_DAMAGED: a line of another
// form, a character below U+0020 other than TAB, CR and LF, half a UTF-16 unit at the end, or a
// read error. Every line the program writes has one of those forms and no such character
// (WriteInLine), so only a file damaged or edited into another form is damaged here: one zero
// byte shifts every later unit of a UTF-16 file (the byte count turns odd and the rest is one
// line without '='), two make a unit 0. Noncharacters and lone surrogates are no damage: a
// separator may be any unit from U+0020 on, and a cut user text may end in half a pair.
struct TextScan {
  uint32_t first;  // the first character of the line that is no blank; 0 while there is none
  int equals, closes, any, damaged;
};

static void EndLine(TextScan* t) {
  uint32_t f = t->first;
  if (f && f != u';' && !t->equals && !(f == u'[' && t->closes)) t->damaged = 1;
  t->any |= f != 0;
  t->first = 0;
  t->equals = t->closes = 0;
}

static void ScanChar(TextScan* t, uint32_t c) {
  if (c == u'\n') {
    EndLine(t);
    return;
  }
  if (c < 0x20 && !IsBlankChar(c)) t->damaged = 1;
  if (!t->first && !IsBlankChar(c)) t->first = c;
  t->equals |= c == u'=';
  t->closes |= c == u']';
}

static int ScanSettingsText() {
  if (StreamOpenRead(SettingsName, 0, FILE_KIND_OPTIONS)) return TEXT_DAMAGED;
  TextScan t = {0, 0, 0, 0, 0};
  uint8_t bytes[512];  // even: UTF-16 units never straddle two reads
  uint32_t n = StreamReadBytes(bytes, sizeof bytes), at = 0;
  int wide = 0, big = 0;
  if (n >= 2) {
    StreamSetReadEncoding(bytes[0], bytes[1]);
    wide = StreamGetReadEncoding() != STREAM_ENC_NARROW;
    big = StreamGetReadEncoding() == STREAM_ENC_UTF16BE;
  }
  if (wide)
    at = 2;
  else if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    at = 3;
  for (;;) {
    if (wide) {
      for (; at + 1 < n; at += 2)
        ScanChar(&t, big ? (uint32_t)(bytes[at] << 8 | bytes[at + 1])
                         : (uint32_t)(bytes[at] | bytes[at + 1] << 8));
      if (at < n) t.damaged = 1;  // half a unit: only the last read can end on one
    } else {
      for (; at < n; at++) ScanChar(&t, bytes[at]);
    }
    if (n < sizeof bytes || t.damaged) break;
    n = StreamReadBytes(bytes, sizeof bytes);
    at = 0;
  }
  if (!StreamIsOpen()) return TEXT_DAMAGED;  // a read error has closed the file
  StreamCloseRead();
  EndLine(&t);
  return t.damaged ? TEXT_DAMAGED : t.any ? TEXT_LINES : TEXT_BLANK;
}

int ReadSettingsFile() {
  if (JoinPath(ReadPath, SettingsFolder, SettingsName)) return SETTINGS_CANNOT_OPEN;
  if (IsFileReadable(ReadPath)) return SETTINGS_CANNOT_OPEN;
  // Checked before the narrow conversion below rewrites the file, so that a damaged file is set
  // aside as it was.
  int text = ScanSettingsText();
  if (text == TEXT_DAMAGED) return SETTINGS_FAULTY;
  // The platform's narrow profile calls read only narrow text.
  if (!UnicodeFlag && CanOpenTextFile(SettingsName, FILE_KIND_OPTIONS) &&
      ConvertFileToNarrowText(SettingsName, FILE_KIND_OPTIONS))
    return SETTINGS_CANNOT_OPEN;
  ReadSection = u"QUIL_358";
  ReadVersion = 358;
  int held = 0;  // a known section holds a key
  for (int i = 0; i < SECTION_COUNT && !held; i++) {
    char16_t list[8];
    if (SettingsProfileGet(kSections[i], nullptr, u"", list, 8, ReadPath) > 0) {
      ReadSection = kSections[i];
      ReadVersion = kSectionVersions[i];
      held = 1;
    }
  }
  if (OptionKeysRead()) return SETTINGS_FAULTY;
  // Text without a key of any known section (a damaged section line, an unknown section) is no
  // file of defaults: it is faulty, so that it is set aside and never written over.
  return !held && text != TEXT_BLANK ? SETTINGS_FAULTY : SETTINGS_READ;
}

#ifdef QUIL_VIEWER
static const uint32_t kEditionText = LANG_ID(810);
#else
static const uint32_t kEditionText = LANG_ID(800);
#endif

static int WriteAll() {
  int r = StreamWriteChar(u';');
  if (!r) r = WriteInLine(GetLangText(kEditionText));
  if (!r) r = StreamWriteChar(u' ');
  if (!r) r = WriteInLine(GetLangText(LANG_ID(11041)));
  if (!r) r = StreamWriteNewline();
  if (!r) r = StreamWriteText(u"[QUIL_384]");
  if (!r) r = StreamWriteNewline();
  if (!r) r = OptionKeysWrite();
  return r;
}

int WriteSettingsFile() {
  if (SecondInstance) return SETTINGS_SECOND_INSTANCE;
  if (KeepFaultyFile) return SETTINGS_KEPT_FAULTY;
  if (!SettingsFolder[0]) GetKindFolder(FILE_KIND_PROGRAM, SettingsFolder);
  SetKindFolder(FILE_KIND_OPTIONS, SettingsFolder);
  // A temporary file in the same folder takes the old file's place only when it is complete.
  // Its name holds the thread id, so two programs sharing a folder never write the same one.
  char16_t temp[STREAM_PATH_CHARS], path[STREAM_PATH_CHARS], suffix[16] = u".~";
  suffix[2 + FormatUnsignedDigits(suffix + 2, WrapGetCurrentThreadId(), 1)] = 0;
  if (JoinPath(temp, SettingsName, suffix) || JoinPath(path, SettingsFolder, temp))
    return STREAM_ERR_OPEN;
  int flags = UnicodeFlag ? STREAM_WRITE_UTF16LE | STREAM_WRITE_MARK : STREAM_WRITE_NARROW;
  int r = StreamOpenWrite(temp, flags | STREAM_WRITE_FLUSH, FILE_KIND_OPTIONS);
  if (r) return r;
  r = WriteAll();
  int c = StreamCloseWrite();
  if (!r) r = c;
  if (!r && ReplaceKindFile(temp, SettingsName, FILE_KIND_OPTIONS)) r = SETTINGS_REPLACE_FAILED;
  if (r) DeleteKindFile(temp, FILE_KIND_OPTIONS);
  return r;
}

// ---- the search ------------------------------------------------------------------------------------
static const char16_t* const kStoredFolders[] = {u"Q384_PFAD", u"Q383_PFAD", u"Q381_PFAD",
                                                 u"Q380_PFAD", u"Q375_PFAD"};
static const char16_t* const kFixedPaths[] = {u"C:\\QUIL375\\QUIL.INI", u"C:\\QUIL370\\QUIL.INI",
                                              u"C:\\QUIL359\\QUIL.INI"};

#ifndef QUIL_VIEWER
// The full program looks for its own file in every remembered folder.
static const RememberedOptionFile kQuilIni[] = {{u"quil.ini", 0}};
const RememberedOptionFile* RememberedOptionFiles(int, int* count) {
  *count = 1;
  return kQuilIni;
}
#endif

// The program folder without its trailing backslash (as the value store keeps folders).
static void ProgramFolderPlain(char16_t* out) {
  GetKindFolder(FILE_KIND_PROGRAM, out);
  int n = StringLength(out);
  if (n > 0 && (out[n - 1] == u'\\' || out[n - 1] == u'/')) out[n - 1] = 0;
}

static void ShowPathError(uint32_t number, uint32_t textId, const char16_t* path) {
  char16_t text[800];
  const char16_t* texts[2] = {GetLangText(textId), path};
  FormatTextWith(text, 800, u"%s: \"%s\"", nullptr, 0, texts, 2);
  ShowError(number, text);
}

// Asks whether the file found elsewhere is taken, in the words of what was found (textId); Yes
// copies it into the program folder.
static void OfferFoundFile(const char16_t* found, uint32_t textId) {
  char16_t text[800];
  const char16_t* texts[2] = {GetLangText(textId), found};
  FormatTextWith(text, 800, u"%s (\"%s\")", nullptr, 0, texts, 2);
  int a = ShowMessageDialog(text, GetLangText(LANG_ID(11800)), 214,
                            MSG_STYLE_QUESTION | MSG_STYLE_NO_NUMBER);
  if (a != MSG_RESULT_YES) return;
  char16_t target[STREAM_PATH_CHARS];
  char16_t program[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_PROGRAM, program);
  if (JoinPath(target, program, SettingsName) || CopyFileBytes(found, target))
    ShowInfoText(215, LANG_ID(11802));
}

// Sets the faulty file aside as name + ".bad" (replacing an older one); 0 done.
static int SetFaultyFileAside(char16_t* shownPath) {
  char16_t bad[STREAM_PATH_CHARS];
  if (JoinPath(bad, SettingsName, u".bad")) return 1;
  if (ReplaceKindFile(SettingsName, bad, FILE_KIND_OPTIONS)) return 1;
  JoinPath(shownPath, SettingsFolder, bad);
  return 0;
}

void LocateAndReadSettings() {
  char16_t programFolder[STREAM_PATH_CHARS];
  GetKindFolder(FILE_KIND_PROGRAM, programFolder);
  SetDefaultSettings();
  SetValueStoreFolder(programFolder);
  KeepFaultyFile = 0;
  CopyStringLimited(SettingsName,
                    Entry.optionFileName[0] ? Entry.optionFileName : DefaultOptionFileName(),
                    STREAM_PATH_CHARS);
  char16_t path[STREAM_PATH_CHARS];
  if (Entry.optionFolder[0]) {
    // The folder of the I= switch: no remembered folder is searched.
    CopyStringLimited(SettingsFolder, Entry.optionFolder, STREAM_PATH_CHARS);
  } else {
    CopyString(SettingsFolder, programFolder);
    int found = !JoinPath(path, programFolder, SettingsName) && !IsFileReadable(path);
    char16_t program[STREAM_PATH_CHARS], q384[STORED_VALUE_MAX + 1];
    ProgramFolderPlain(program);
    ReadStoredValue(kStoredFolders[0], u"", q384, STORED_VALUE_MAX + 1);
    int different = CompareStrings(q384, program, CMPS_IGNORE_CASE | CMPS_SKIP_BLANKS) != 0;
    char16_t elsewhere[STREAM_PATH_CHARS];
    elsewhere[0] = 0;
    // What was found elsewhere: a file of this version in the folder it was last used in (11803),
    // another program's file there (11804: the full program's, found by the viewer), or a file of
    // an earlier version (11801).
    uint32_t what = LANG_ID(11801);
    int programLength = StringLength(program);
    for (int i = 0; !found && i < 5; i++) {
      char16_t v[STORED_VALUE_MAX + 1];
      ReadStoredValue(kStoredFolders[i], u"", v, STORED_VALUE_MAX + 1);
      int n = StringLength(v);
      if (n < 1 || n > 239 || programLength >= 240) continue;
      char16_t candidate[STREAM_PATH_CHARS];
      CopyString(candidate, v);
      AppendString(candidate, u"\\");
      int names;
      const RememberedOptionFile* files = RememberedOptionFiles(i, &names);
      for (int k = 0; k < names; k++) {
        if (JoinPath(path, candidate, files[k].name) || IsFileReadable(path)) continue;
        if (i == 0 && !different && !files[k].foreign) {
          found = 1;
        } else {
          CopyString(elsewhere, path);
          if (files[k].foreign)
            what = LANG_ID(11804);
          else if (i == 0)
            what = LANG_ID(11803);
        }
        break;
      }
      if (elsewhere[0]) break;
    }
    for (int i = 0; !found && !elsewhere[0] && i < 3; i++)
      if (!IsFileReadable(kFixedPaths[i])) CopyString(elsewhere, kFixedPaths[i]);
    if (!found && elsewhere[0]) OfferFoundFile(elsewhere, what);
    if (different) WriteStoredValue(kStoredFolders[0], program);
  }
  SetKindFolder(FILE_KIND_OPTIONS, SettingsFolder);
  int r = ReadSettingsFile();
  if (r == SETTINGS_READ) return;
  JoinPath(path, SettingsFolder, SettingsName);
  int present = SettingsGetFileAttributes(path) != SFILE_INVALID;
  if (present) {  // faulty or unreadable: set aside, reported, replaced by the defaults
    if (SetFaultyFileAside(path)) KeepFaultyFile = 1;
    ShowPathError(212, KeepFaultyFile ? LANG_ID(11130) : LANG_ID(11119), path);
  }
  SetDefaultSettings();
  if (!KeepFaultyFile) SaveSettingsCommand();
}

void LoadSettings() {
  ClearUserFileLists();  // both user graphic-file lists start empty
  LocateAndReadSettings();
}

// ---- saving --------------------------------------------------------------------------------
int SaveSettingsCommand() {
  int r = WriteSettingsFile();
  if (r == SETTINGS_SECOND_INSTANCE) {
    ShowInfoText(211, LANG_ID(11143));
  } else if (r) {
    char16_t text[800];
    const char16_t* texts[3] = {GetLangText(LANG_ID(11120)), SettingsFolder, SettingsName};
    FormatTextWith(text, 800, u"%s: \"%s%s\"", nullptr, 0, texts, 3);
    ShowError(213, text);
  }
  return r;
}

void SaveSettingsAtShutDown() {
  if (SaveSettingsAtExit != 1 || SecondInstance || KeepFaultyFile) return;
  SaveSettingsCommand();
}
