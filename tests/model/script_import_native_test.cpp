// The drawing-script import: one table of scripts over every keyword and fault (each with the
// user's answers, the drawing calls, questions and reports, and the grid the program's own drawing
// leaves), symbols, labels and info texts that find no memory, the three script encodings, the
// line numbers of messages, info-text files in each encoding and at their limits, the random
// symbol groups, and a script run through the program's own drawing of lines, symbols and info
// texts.
#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>
#include "core/msgbox_seam.h"
#include "core/platform_native.h"
#include "core/random.h"
#include "core/stream.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "model/script_import.h"
#include "model/textlabel.h"
#include "netfile_test_util.h"
#include "not_a_file.h"

namespace {

// Each UTF-16 unit below 128 is kept as its ASCII character and every other unit becomes '?'.
// Reading stops at the first zero unit, and a null pointer gives an empty string.
std::string Narrow(const char16_t* s) {
  std::string out;
  for (; s && *s; s++) out += *s < 128 ? (char)*s : '?';
  return out;
}

// A text looked up without a language file reads "?@F<id>": the id is shown as the number.
std::string Shown(const char16_t* s) {
  // The search restarts from the front after each erase, so every "?@F" prefix goes, not only the
  // first. For example, "?@F8000 ?@F8040701" becomes "8000 8040701", the form FakeDialog checks a
  // title against.
  std::string t = Narrow(s);
  for (size_t p; (p = t.find("?@F")) != std::string::npos;) t.erase(p, 3);
  return t;
}

// After the first blank ("<text 23101> 3:" -> "3", "<text 23102> ORIGIN" -> "ORIGIN").
std::string AfterBlank(const char16_t* s) {
  // A text without a blank is kept whole. Only one trailing colon is dropped, so the line number
  // and keyword labels shrink to their bare value.
  std::string t = Narrow(s);
  size_t p = t.find(' ');
  t = p == std::string::npos ? t : t.substr(p + 1);
  if (!t.empty() && t.back() == ':') t.pop_back();
  return t;
}

// The drawing calls and questions of one run, joined by Log. Tests compare it whole against the
// table's strings, so the format each hook logs in is part of every expectation.
std::string gLog;
// Answers FakeDialog hands back in order. Once they run out, each further question gets
// SCRIPT_ANSWER_GO_ON.
std::deque<int> gAnswers;
// When nonzero, FakeLine returns this value instead of drawing, so the import sees a refused line.
// SetUp puts it back to 0.
int gLineResult = 0;
// The program's own drawing, which the recording hooks below pass their calls on to.
ScriptImportHooks gProgram;

// The separator goes only between entries, so a single entry carries no "; ".
void Log(const std::string& s) { gLog += (gLog.empty() ? "" : "; ") + s; }

// The kind is logged with the 0x8000 bit masked off, so a call with kind 0x8002 shows as "k2" in
// the expected logs.
int FakeLine(int x1, int y1, int x2, int y2, int level, int width, int kind) {
  EXPECT_TRUE(kind & 0x8000) << "a script's line draws without its own box and repaint";
  Log("L " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
      std::to_string(y2) + " " + std::to_string(level) + " w" + std::to_string(width) + " k" +
      std::to_string(kind & 0x7FFF));
  // A forced result skips the program's drawing, so a refused line leaves the grid as it was.
  if (gLineResult) return gLineResult;
  return gProgram.drawTrackLine(x1, y1, x2, y2, level, width, kind);
}

// A line that draws nothing and makes the next memory allocation fail.
int LineThenNoMemory(int, int, int, int, int, int, int) {
  // Returning 0 lets the script take the line as drawn and go on. The symbol, label or info text
  // on the next line then meets the failed allocation. TearDown clears the fault.
  SetGlobalAllocFault(1);
  return 0;
}

// The code is logged in upper-case hexadecimal without leading zeros, e.g. 0xC801 as "C801", the
// same form the grid strings use. A script's symbol must come with redraw 0.
int FakeSymbol(int x, int y, int level, int redraw, uint32_t code) {
  EXPECT_EQ(redraw, 0);
  char hex[16];
  snprintf(hex, sizeof hex, "%X", code);
  Log("S " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + " " + hex);
  return gProgram.placeSymbol(x, y, level, redraw, code);
}

// Capacity given by the last setInfoAt call. FakeInfoText checks that the text and its terminating
// zero fit, e.g. "a note" needs at least 7.
int gInfoCapacity = 0;
int FakeInfoAt(int x, int y, int level, int capacity) {
  gInfoCapacity = capacity;
  return gProgram.setInfoAt(x, y, level, capacity);
}
int FakeInfoText(int x, int y, int level, const char16_t* text) {
  // The info text must fit the space reserved just before it, counting its terminating zero.
  EXPECT_GE(gInfoCapacity, (int)std::u16string(text).size() + 1);
  Log("I " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(level) + " " +
      Narrow(text));
  return gProgram.setInfoText(x, y, level, text);
}

// Last info text set, kept in UTF-16 so the encoding tests can compare characters such as U+00E9
// that Narrow would turn into '?'.
std::u16string gLastInfo;
// Records the text, then goes through FakeInfoText, so the capacity check and the log still apply.
int KeepInfoText(int x, int y, int level, const char16_t* text) {
  gLastInfo = text;
  return FakeInfoText(x, y, level, text);
}

int FakeDialog(const char16_t* title, const char16_t* line, const char16_t* keyword,
               const char16_t* text) {
  // Every question a script asks must carry the error title shown through its ids.
  EXPECT_EQ(Shown(title), "8000 8040701");  // an error
  // Logged as "ask <line> <keyword> <text>", e.g. "ask 2 WIDTH 23015", with the labels in front of
  // the line and keyword cut off by AfterBlank.
  Log("ask " + AfterBlank(line) + " " + AfterBlank(keyword) + " " + Shown(text));
  // Cases without answers go on past every question, so all of a script's faults show in one log.
  if (gAnswers.empty()) return SCRIPT_ANSWER_GO_ON;
  int a = gAnswers.front();
  gAnswers.pop_front();
  return a;
}

// The error boxes shown since the reset, as "box <line> <keyword> <text>".
std::string Boxes() {
  // Each message box recorded since the last MsgSeamReset is turned into one "box" entry, in the
  // order shown.
  std::string s;
  for (int i = 0; i < MsgSeamCallCount(); i++) {
    std::string t = Shown(MsgSeamCall(i)->text);  // "23101 <line>: 23102 <keyword>: <text>"
    for (const char* id : {"23101 ", "23102 "})
      if (size_t p = t.find(id); p != std::string::npos) t.erase(p, 6);
    s += (s.empty() ? "" : "; ") + std::string("box ") + t;
  }
  return s;
}

// The label runs as "x,y,level:text".
std::string Labels() {
  std::string s;
  // Walks the label runs in list order. A zero character is shown as '_' so it stays apart from
  // the blanks that pad a run, as in "0,0,0:A   ".
  for (const TextRun* r = GetFirstTextRun(); r; r = r->next) {
    if (!s.empty()) s += " ";
    s += std::to_string(r->x) + "," + std::to_string(r->y) + "," + std::to_string(r->level) + ":";
    for (int i = 0; i < r->length; i++) s += r->chars[i] ? (char)r->chars[i] : '_';
  }
  return s;
}

// The grid's cells in the area as runs of one code along a row: "x1-x2,y,level:code" (hex).
std::string Grid(int x1, int y1, int x2, int y2, int level1, int level2) {
  std::string s;
  // Levels are read from the highest down, then rows, then columns, so the string order is fixed
  // for comparison.
  for (int level = level2; level >= level1; level--)
    for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) {
        const uint32_t code = GetCell(x, y, level);
        // Empty cells produce nothing and end any run of equal codes.
        if (code == CELL_EMPTY) continue;
        int last = x;
        while (last < x2 && GetCell(last + 1, y, level) == code) last++;
        char run[64];
        snprintf(run, sizeof run, "%d-%d,%d,%d:%X", x, last, y, level, code);
        s += (s.empty() ? "" : " ") + std::string(run);
        // Jumping to the run's last cell keeps its cells from being reported again.
        x = last;
      }
  return s;
}

// The cells the script left in the grid (its lines leave the used area to the caller).
std::string DrawnGrid() {
  // When ComputeGridArea returns nonzero, no grid text is produced. Cases that draw nothing expect
  // exactly that empty string.
  int x1, y1, l1, x2, y2, l2;
  if (ComputeGridArea(&x1, &y1, &l1, &x2, &y2, &l2)) return "";
  return Grid(x1, y1, x2, y2, l1, l2);
}

// SetUp points the script folder at the test output folder, keeps the program's hooks and installs
// the recording ones. TearDown restores the kept hooks and empties the label and info-text stores.
struct ScriptImport : ::testing::Test {
  ScriptImportHooks saved;
  void SetUp() override {
    NetTestSetUp();
    ClearTexts();
    FreeInfoList();
    UseFolder(OutputDir());
    const std::string folder = OutputDir();
    SetKindFolder(FILE_KIND_SCRIPT, std::u16string(folder.begin(), folder.end()).c_str());
    // Both copies must be taken before ScriptHooks is replaced. Otherwise the recording hooks
    // would pass their calls on to themselves.
    saved = ScriptHooks;
    gProgram = ScriptHooks;
    ScriptHooks = ScriptImportHooks{FakeLine, FakeSymbol, FakeInfoAt, FakeInfoText, FakeDialog};
    gLog.clear();
    gAnswers.clear();
    gLineResult = 0;
    MsgSeamReset();
  }
  void TearDown() override {
    // The allocation fault is cleared first, so the cleanup that follows can allocate.
    SetGlobalAllocFault(0);
    ScriptHooks = saved;
    ClearTexts();
    FreeInfoList();
    NetTestTearDown();
  }
  static void Write(const char* name, const std::string& bytes) {
    WriteWholeFile(OutputDir() + name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  // Puts the byte-order mark first, then widens each byte to one unit with a zero high byte. This
  // is only right for ASCII text: "A" little-endian gives FF FE 41 00.
  static std::string Utf16(const std::string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (unsigned char c : text) {
      out += bigEndian ? '\0' : (char)c;
      out += bigEndian ? (char)c : '\0';
    }
    return out;
  }
  // Writes the script under the given name in the output folder, then imports it by that name,
  // which is resolved against the script folder SetUp set. Returns the import's result.
  int Run(const std::string& script, const char* name = "case.qna") {
    Write(name, script);
    std::string n = name;
    return ImportDrawingScript(std::u16string(n.begin(), n.end()).c_str());
  }
};

// One row of the script table. Its empty strings expect nothing at all: no log, no box, no label
// or no cell.
struct ScriptCase {
  const char* name;
  std::string script;
  std::vector<int> answers;  // dialog answers in order (then: go on)
  int result;
  std::string log;     // drawing calls and questions in order
  std::string boxes;   // error boxes
  std::string labels;  // label runs afterwards
  std::string grid;    // the cells drawn, as DrawnGrid shows them
};

// Version line most scripts start with. By contrast with the cases that have no version or an
// older one, it reads positions as three values.
const std::string V = "QNAFILEVERSION 3840\n";

// Line numbers in the expected questions count the script's lines from 1. In the first case,
// LINEABS 10,0 from origin 100,200 ends at 110,200. SETPOSREL 0,1,0 then moves to 110,201, and
// LINEREL 0,5 ends at 110,206, as the log shows.
const ScriptCase kCases[] = {
    {"every drawing keyword",
     V + "ORIGIN 100,200,0\nLINEMODE R1\nWIDTH 3\nLINEABS 10,0\nSETPOSREL 0,1,0\nLINEREL 0,5\n"
         "SETPOSABS 1,2,-1\nSYMBOL X C801\nSETPOSREL 1,0,0\nSYMBOL D 51202\n"
         "TEXT Hello World\nINFOTEXT a note\nEND\nWIDTH 0\n",
     {},
     SCRIPT_DONE,
     "L 100,200-110,200 0 w3 k6; L 110,201-110,206 0 w3 k6; S 101,202,-1 C801; "
     "S 102,202,-1 C802; I 102,202,-1 a note",
     "",
     "101,202,-1:Hello World ",
     "100-110,198,0:600 100-110,199,0:600 100-110,200,0:600 108-110,201,0:601 "
     "108-110,202,0:601 108-110,203,0:601 108-110,204,0:601 108-110,205,0:601 "
     "108-110,206,0:601 101-101,202,-1:C801 102-102,202,-1:C802"},
    {"keywords ignore case, the first line mode and width",
     V + "origin 5,5,-2\nLineRel 3,-2\nend\n",
     {},
     SCRIPT_DONE,
     "L 5,5-8,3 -2 w1 k2",
     "",
     "",
     "8-8,3,-2:121F 7-7,4,-2:1203 5-5,5,-2:1200 6-6,5,-2:121D"},
    {"no version asks once, then three values",
     "ORIGIN 1,2,-1\nSETPOSABS 3,4,-1\nLINEREL 1,0\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 1 ORIGIN 23003; L 4,6-5,6 -2 w1 k2",
     "",
     "",
     "4-5,6,-2:1200"},
    {"version 3714 is refused and read as 3840",
     "QNAFILEVERSION 3714\nORIGIN 1,2\nORIGIN 1,2,0\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 1 QNAFILEVERSION 23006; ask 2 ORIGIN 23028",
     "",
     "",
     ""},
    {"older versions read two values",
     "QNAFILEVERSION 3750\nORIGIN 7,8\nLINEREL 1,1\nORIGIN 7\nEND\n",
     {},
     SCRIPT_DONE,
     "L 7,8-8,9 0 w1 k2; ask 4 ORIGIN 23007",
     "",
     "",
     "7-8,8,0:1200"},
    {"a second or unreadable version",
     "QNAFILEVERSION zz\nQNAFILEVERSION 3840\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 1 QNAFILEVERSION 23005; ask 2 QNAFILEVERSION 23004",
     "",
     "",
     ""},
    {"a lower-case line mode does not match and gives mode 1; a line is refused at a cell "
     "already drawn (its first) and drawn on",
     V + "LINEMODE b2\nLINEREL 2,0\nLINEMODE B2\nLINEREL 2,0\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 LINEMODE 23016; L 0,0-2,0 0 w1 k1; L 2,0-4,0 0 w1 k23; ask 5 LINEREL 23012",
     "",
     "",
     "0-2,0,0:1000 3-4,0,0:2A00"},
    {"nine characters make three cells from one cell left",
     V + "SETPOSABS 10,3,0\nTEXT abcdefghi\nSETPOSABS 1,4,0\nTEXT 0123456789abcdef\n"
         "SETPOSABS 32767,5,0\nTEXT 0123456789\nEND\n",
     {},
     SCRIPT_DONE,
     "",
     "",
     "9,3,0:abcdefghi    0,4,0:0123456789abcdef 32765,5,0:0123456789  ",
     ""},
    {"quotes keep a semicolon, a comment is dropped",
     V + "TEXT \"a;b\" ; a comment\n; only a comment\n   \nEND\n",
     {},
     SCRIPT_DONE,
     "",
     "",
     "0,0,0:a;b ",
     ""},
    {"a file without END keeps what was drawn",
     V + "LINEREL 4,4\n",
     {},
     SCRIPT_NO_END,
     "L 0,0-4,4 0 w1 k2",
     "box 3: ???: 23000",
     "",
     "0-0,0,0:1200 1-1,0,0:121C 2-2,1,0:1202 3-3,2,0:1202 4-4,3,0:121E"},
    {"the ignore button silences every later error",
     V + "WIDTH 0\nWIDTH x\nFOO\nLINEREL 1,0\nEND\n",
     {SCRIPT_ANSWER_IGNORE},
     SCRIPT_DONE,
     "ask 2 WIDTH 23015; L 0,0-1,0 0 w1 k2",
     "",
     "",
     "0-1,0,0:1200"},
    {"any other answer stops",
     V + "WIDTH 10\nLINEREL 1,0\nEND\n",
     {1},
     SCRIPT_DONE,
     "ask 2 WIDTH 23015",
     "",
     "",
     ""},
    {"an unknown keyword is quoted",
     V + "  FOO bar\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 ??? 23010: \"FOO bar\"",
     "",
     "",
     ""},
    {"positions out of range, also beyond 32 bits",
     V + "ORIGIN 32768,0,0\nORIGIN 0,-1,0\nORIGIN 0,0,1\nORIGIN 0,0,-5\n"
         "ORIGIN 4294967296,0,0\nORIGIN 0,4294967297,0\nORIGIN 32000,0,0\nSETPOSREL 767,0,0\n"
         "SETPOSREL 1,0,0\nSETPOSABS 768,0,0\nLINEREL 0,4294967296\nLINEABS 1\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 ORIGIN 23008; ask 3 ORIGIN 23009; ask 4 ORIGIN 23029; ask 5 ORIGIN 23029; "
     "ask 6 ORIGIN 23008; ask 7 ORIGIN 23009; ask 10 SETPOSREL 23008; ask 11 SETPOSABS 23008; "
     "ask 12 LINEREL 23009; ask 13 LINEABS 23007",
     "",
     "",
     ""},
    {"numbers in hexadecimal and octal",
     V + "ORIGIN 0x10,010,-0\nLINEREL +1,-0x1\nEND\n",
     {},
     SCRIPT_DONE,
     "L 16,8-17,7 0 w1 k2",
     "",
     "",
     "16-17,8,0:1200"},
    {"widths",
     V + "WIDTH x\nWIDTH 0\nWIDTH 10\nWIDTH 4294967297\nWIDTH 9\nSETPOSABS 0,8,0\n"
         "LINEREL 1,0\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 WIDTH 23014; ask 3 WIDTH 23015; ask 4 WIDTH 23015; ask 5 WIDTH 23015; "
     "L 0,8-1,8 0 w9 k2",
     "",
     "",
     "0-1,0,0:1200 0-1,1,0:1200 0-1,2,0:1200 0-1,3,0:1200 0-1,4,0:1200 0-1,5,0:1200 "
     "0-1,6,0:1200 0-1,7,0:1200 0-1,8,0:1200"},
    {"symbol faults place nothing",
     V + "SYMBOL X 1C801\nSYMBOL D 116737\nSYMBOL X 8005\nSYMBOL X 9000\nSYMBOL X FC20\n"
         "SYMBOL D\nSYMBOL Q 1\nSYMBOL I 1\nSYMBOL N 2\nSYMBOL R 2\nSYMBOL X C801\n"
         "SYMBOL X C802\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 SYMBOL 23030; ask 3 SYMBOL 23030; ask 4 SYMBOL 23030; ask 5 SYMBOL 23030; "
     "ask 6 SYMBOL 23030; ask 7 SYMBOL 23014; ask 8 SYMBOL 23018; ask 9 SYMBOL 23021; "
     "ask 10 SYMBOL 23020; ask 11 SYMBOL 23022; S 0,0,0 C801; ask 13 SYMBOL 23023",
     "",
     "",
     "0-0,0,0:C801"},
    {"texts and file names missing",
     V + "TEXT\nINFOTEXT\nINFOTEXTFILE\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 TEXT 23017; ask 3 INFOTEXT 23017; ask 4 INFOTEXTFILE 23024",
     "",
     "",
     ""},
    {"line numbers count every line end (CR LF, CR, LF)",
     "\r\n\r\nQNAFILEVERSION 3840\r\n\r\nWIDTH 0\r\rWIDTH 0\n\nWIDTH 0\r\n\n\rEND",
     {},
     SCRIPT_DONE,
     "ask 5 WIDTH 23015; ask 7 WIDTH 23015; ask 9 WIDTH 23015",
     "",
     "",
     ""},
    {"an over-long line asks, then its first 256 characters count",
     V + "TEXT " + std::string(300, 'x') + "\nEND\n",
     {},
     SCRIPT_DONE,
     "ask 2 ??? 23002",
     "",
     "0,0,0:" + std::string(251, 'x') + " ",
     ""},
};

TEST_F(ScriptImport, TableOfScripts) {
  // Each case starts on an empty grid, label list, info list, log and box list, so no case sees
  // another's drawing. Its answers are loaded before the run.
  for (const ScriptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ClearGrid();
    ClearTexts();
    FreeInfoList();
    gLog.clear();
    MsgSeamReset();
    gAnswers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(Run(c.script), c.result);
    EXPECT_EQ(gLog, c.log);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(DrawnGrid(), c.grid);
    // The script's stream must be closed after every run, whatever the case's faults.
    EXPECT_FALSE(StreamIsOpen());
  }
}

TEST_F(ScriptImport, DrawingResultsAndThePositionAfterThem) {
  const struct {
    int result;
    const char* asked;
  } results[] = {{1, "23012"}, {2, "23013"}, {3, "8005"}};
  for (const auto& r : results) {
    SCOPED_TRACE(r.asked);
    gLog.clear();
    gLineResult = r.result;
    EXPECT_EQ(Run(V + "LINEREL 3,0\nTEXT A\nEND\n"), SCRIPT_DONE);
    EXPECT_EQ(gLog, "L 0,0-3,0 0 w1 k2; ask 2 LINEREL " + std::string(r.asked));
    // The label after the refused line lands at 0,0, the line's start, not at its end 3,0.
    EXPECT_EQ(Labels(), "0,0,0:A   ");  // the refused line did not move the position
    ClearTexts();
  }
}

// A symbol, a label and an info text that find no memory ask with text 8005 and leave nothing
// behind (an info text already there stays); the script goes on and the next one is made. The
// line before each makes the next allocation fail.
TEST_F(ScriptImport, NoMemoryForASymbolLabelOrInfoText) {
  // Symbols, labels and info texts go to the program's own stores here, so a failed allocation
  // meets their real code. Only the dialog and the line are replaced.
  ScriptHooks = gProgram;
  ScriptHooks.runErrorDialog = FakeDialog;
  ScriptHooks.drawTrackLine = LineThenNoMemory;
  Write("info.txt", "from a file");
  EXPECT_EQ(Run(V + "ORIGIN 30000,30000,0\nLINEREL 0,0\nSYMBOL X C801\nSYMBOL X C802\n"
                    "SETPOSREL 0,1,0\nLINEREL 0,0\nTEXT Halt\nTEXT Gate\n"
                    "SETPOSREL 0,1,0\nINFOTEXT old\nLINEREL 0,0\nINFOTEXT new\n"
                    "SETPOSREL 0,1,0\nLINEREL 0,0\nINFOTEXTFILE info.txt\nINFOTEXT second\nEND\n"),
            SCRIPT_DONE);
  // Only the first of each pair meets the failure. C801, "Halt", the replacement "new" and the
  // file text ask, while C802, "Gate" and "second" are made.
  EXPECT_EQ(gLog,
            "ask 4 SYMBOL 8005; ask 8 TEXT 8005; ask 13 INFOTEXT 8005; "
            "ask 16 INFOTEXTFILE 8005");
  EXPECT_EQ(DrawnGrid(), "30000-30000,30000,0:C802");
  EXPECT_EQ(Labels(), "30000,30001,0:Gate");
  char16_t text[64] = {0};
  // The failed replacement left the earlier text "old" at that cell.
  EXPECT_EQ(GetInfoText(30000, 30002, 0, text, 64), 0);
  EXPECT_EQ(Narrow(text), "old");
  EXPECT_EQ(GetInfoText(30000, 30003, 0, text, 64), 0);
  EXPECT_EQ(Narrow(text), "second");
}

TEST_F(ScriptImport, EachScriptEncodingGivesTheSameDrawing) {
  const std::string script = V + "ORIGIN 3,4,-1\nLINEREL 2,0\nTEXT x\nEND\n";
  const std::string expected = "L 3,4-5,4 -1 w1 k2";
  // The plain bytes, UTF-16 little-endian with mark and UTF-16 big-endian with mark must all give
  // the same line and label.
  const std::string forms[] = {script, Utf16(script, false), Utf16(script, true)};
  for (const std::string& form : forms) {
    gLog.clear();
    ClearGrid();
    ClearTexts();
    EXPECT_EQ(Run(form), SCRIPT_DONE);
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(Labels(), "5,4,-1:x   ");
  }
}

TEST_F(ScriptImport, MissingFileAndEmptyFile) {
  EXPECT_EQ(ImportDrawingScript(u"no such script.qna"), SCRIPT_NO_FILE);
  EXPECT_EQ(Boxes(), "box 0: ???: 23000");
  MsgSeamReset();
  EXPECT_EQ(Run(""), SCRIPT_NO_END);
  EXPECT_EQ(Boxes(), "box 1: ???: 23000");
  EXPECT_EQ(gLog, "");
}

TEST_F(ScriptImport, ReadScriptLineResults) {
  // Two blank lines, a line with a comment after a semicolon, a quoted part followed by an
  // over-long run of 'q', and a last line without a line end.
  Write("lines.qna", "\n\n  ab;c\r\n\"x;y\"z" + std::string(260, 'q') + "\nlast");
  ASSERT_EQ(StreamOpenRead(u"lines.qna", 0, FILE_KIND_SCRIPT), 0);
  // The reader starts zeroed, with no line counted yet.
  ScriptLineReader reader = {};
  // One unit more than SCRIPT_LINE_CHARS leaves room for the terminating zero of a full line.
  char16_t line[SCRIPT_LINE_CHARS + 1];
  // The blank lines are skipped and the comment is cut off, so the first line returned is the
  // third one.
  EXPECT_EQ(ReadScriptLine(line, &reader), 0);
  EXPECT_EQ(Narrow(line), "  ab");
  EXPECT_EQ(reader.lineNumber, 3u);
  // The over-long line returns 3. Its 256 kept characters are counted after the quotes are
  // dropped: 4 from the quoted part plus 252 'q'.
  EXPECT_EQ(ReadScriptLine(line, &reader), 3);
  EXPECT_EQ(Narrow(line), "x;yz" + std::string(252, 'q'));
  EXPECT_EQ(reader.lineNumber, 4u);
  // A last line without a line end is still returned whole with result 0. Only the next read
  // reports the end of the stream.
  EXPECT_EQ(ReadScriptLine(line, &reader), 0);
  EXPECT_EQ(Narrow(line), "last");
  EXPECT_EQ(reader.lineNumber, 5u);
  EXPECT_EQ(ReadScriptLine(line, &reader), STREAM_ERR_EOF);
  StreamCloseRead();
}

TEST_F(ScriptImport, KeywordsAndLineModes) {
  int argument = -1;
  // The argument index points just after the keyword and one following blank. Two blanks, twelve
  // letters and one blank give 15, while END ends the line at 3.
  EXPECT_EQ(FindScriptKeyword(u"  InfoTextFile name.txt", &argument), SCRIPT_KW_INFOTEXTFILE);
  EXPECT_EQ(argument, 15);
  EXPECT_EQ(FindScriptKeyword(u"END", &argument), SCRIPT_KW_END);
  EXPECT_EQ(argument, 3);
  // A shortened keyword, a longer word and an empty line all match nothing and return 0.
  EXPECT_EQ(FindScriptKeyword(u"INFOTEX x", &argument), 0);
  EXPECT_EQ(FindScriptKeyword(u"TEXTS x", &argument), 0);
  EXPECT_EQ(FindScriptKeyword(u"", &argument), 0);
  const struct {
    const char16_t* name;
    int code;
  } modes[] = {{u"T0", 1},  {u"T3", 4},  {u"R0", 5},  {u"N2", 11}, {u"M3", 16}, {u"P0", 17},
               {u"W1", 18}, {u"DE", 19}, {u"W0", 20}, {u"B0", 21}, {u"B3", 24}, {u"P1", 25},
               {u"t0", 0},  {u"X1", 0},  {u"T", 0},   {u"T4", 0}};
  // Codes are matched in upper case only, and a digit outside a letter's range such as T4 gives 0.
  for (const auto& m : modes) EXPECT_EQ(ScriptLineModeCode(m.name), m.code) << Narrow(m.name);
}

TEST_F(ScriptImport, RandomSymbolsStayInTheirGroups) {
  const struct {
    const char* symbol;
    uint32_t first, count;
  } groups[] = {
      {"I 0", 0xCB00, 110}, {"N 0", 0xC800, 144}, {"R 0", 0xD100, 102}, {"R 1", 0xD200, 90}};
  // The fixed seed makes the drawn codes the same on every run.
  RuntimeSrand(7);
  for (const auto& g : groups) {
    SCOPED_TRACE(g.symbol);
    ClearGrid();
    std::string script = V;
    // 400 symbols of one group go into one row, one per column, far more than any group has codes.
    for (int i = 0; i < 400; i++)
      script += "SETPOSABS " + std::to_string(i) + ",0,0\nSYMBOL " + g.symbol + "\n";
    EXPECT_EQ(Run(script + "END\n"), SCRIPT_DONE);
    // Marks which codes of the group appeared at least once.
    std::vector<int> seen(g.count, 0);
    for (int i = 0; i < 400; i++) {
      uint32_t code = GetCell(i, 0, 0);
      ASSERT_GE(code, g.first);
      ASSERT_LT(code, g.first + g.count);
      seen[code - g.first] = 1;
    }
    int distinct = 0;
    for (int s : seen) distinct += s;
    // For example, more than 55 of the 110 codes of group "I 0" must appear.
    EXPECT_GT(distinct, (int)g.count / 2);  // drawn, not one fixed code
  }
}

TEST_F(ScriptImport, InfoTextFilesInEachEncoding) {
  // Keeps the whole UTF-16 text, so characters above 127 can be compared.
  ScriptHooks.setInfoText = KeepInfoText;
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;
  } files[] = {
      {"utf-16 with mark", std::string("\xFF\xFE", 2) + std::string("h\0i\0", 4), u"hi"},
      {"utf-16 without mark", std::string("n\0o\0t\0e\0", 8), u"note"},
      {"swapped with mark", std::string("\xFE\xFF\0o\0k", 6), u"ok"},
      {"narrow", "caf\xE9", u"caf\u00E9"},
      {"a zero unit at an even offset ends the text",
       std::string("\xFF\xFE"
                   "A\0\0\x4E\0\0B\0",
                   10),
       u"A\u4E00"},
      {"two zero bytes end narrow text", std::string("ab\0\0cd", 6), u"ab"},
  };
  // Each file is read through one INFOTEXTFILE line and must give its text without any question.
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    gLastInfo.clear();
    gLog.clear();
    Write("info.txt", f.bytes);
    EXPECT_EQ(Run(V + "SETPOSABS 2,3,0\nINFOTEXTFILE info.txt\nEND\n"), SCRIPT_DONE);
    EXPECT_EQ(gLastInfo, f.text);
    EXPECT_EQ(gLog.find("ask"), std::string::npos) << gLog;
  }
}

TEST_F(ScriptImport, InfoTextFileLimits) {
  ScriptHooks.setInfoText = KeepInfoText;
  // 10000 bytes are read whole; a longer file asks and its rest is left out.
  Write("full.txt", std::string(SCRIPT_INFO_FILE_MAX, 'a'));
  EXPECT_EQ(Run(V + "INFOTEXTFILE full.txt\nEND\n"), SCRIPT_DONE);
  EXPECT_EQ(gLastInfo.size(), (size_t)SCRIPT_INFO_FILE_MAX);
  EXPECT_EQ(gLog.find("ask"), std::string::npos);
  gLog.clear();
  Write("long.txt", std::string(SCRIPT_INFO_FILE_MAX, 'b') + "tail");
  EXPECT_EQ(Run(V + "INFOTEXTFILE long.txt\nEND\n"), SCRIPT_DONE);
  EXPECT_EQ(gLastInfo, std::u16string(SCRIPT_INFO_FILE_MAX, u'b'));
  EXPECT_EQ(gLog.substr(0, 25), "ask 2 INFOTEXTFILE 23027;");
  // Stopping there sets nothing.
  gLog.clear();
  gLastInfo.clear();
  // Answering 1 stops the script at that question, before any text is set.
  gAnswers = {1};
  EXPECT_EQ(Run(V + "INFOTEXTFILE long.txt\nEND\n"), SCRIPT_DONE);
  EXPECT_EQ(gLog, "ask 2 INFOTEXTFILE 23027");
  EXPECT_TRUE(gLastInfo.empty());
  // A missing file and a path too long for the path buffer are quoted.
  gLog.clear();
  EXPECT_EQ(Run(V + "INFOTEXTFILE none.txt\nEND\n"), SCRIPT_DONE);
  // The message quotes the full path, the folder joined to the name.
  EXPECT_EQ(gLog, "ask 2 INFOTEXTFILE 23026: \"" + OutputDir() + "none.txt\"");
  // The folder and the name are measured before they are joined: 261 characters are too many
  // for the path buffer, 260 fit (and the file does not exist).
  gLog.clear();
  const std::string folder = OutputDir();
  // With at least 18 characters of folder, the name has at most 243, and with "INFOTEXTFILE " (13)
  // the line stays within 256 characters.
  ASSERT_GE(folder.size(), 18u);  // so that the name fits a script line
  // The folder and this name make 261 characters. The second line's name is one shorter and makes
  // 260.
  const std::string name(261 - folder.size(), 'n');
  EXPECT_EQ(Run(V + "INFOTEXTFILE " + name + "\nINFOTEXTFILE " + name.substr(1) + "\nEND\n"),
            SCRIPT_DONE);
  EXPECT_EQ(gLog, "ask 2 INFOTEXTFILE 23025: \"" + folder + name +
                      "\"; ask 3 INFOTEXTFILE 23026: \"" + folder + name.substr(1) + "\"");
}

// A script, or an info-text file a script names, that is no file on the disk (a pipe without a
// writer, a folder) is not read: the import comes back at once with what it says of a name that
// cannot be opened, the same as for a missing file.
TEST_F(ScriptImport, NamesOfNoFileOnTheDiskGiveTheCannotOpenMessageAtOnce) {
  // Each place first records what a missing file of that name gives. Every not-a-file kind must
  // then give exactly the same result, log and boxes.
  const struct {
    const char* what;
    const char* file;  // the name that is no file
    std::string script;
    const char* message;
  } places[] = {{"the script", "place.qna", "", "23000"},
                {"an info-text file", "place.txt", V + "INFOTEXTFILE place.txt\nEND\n", "23026"}};
  for (const auto& p : places) {
    // What a missing file of that name gives.
    RemoveNotAFile(OutputDir() + p.file);
    gLog.clear();
    MsgSeamReset();
    // An empty script string means the script itself is the name, imported directly rather than
    // written by Run.
    int missing = p.script.empty() ? ImportDrawingScript(u"place.qna") : Run(p.script);
    const std::string missingSays = gLog + " | " + Boxes();
    EXPECT_NE(missingSays.find(p.message), std::string::npos) << p.what << ": " << missingSays;
    for (NotAFileKind kind : kNotAFileKinds) {
      SCOPED_TRACE(std::string(p.what) + " named by " + NotAFileKindName(kind));
      ASSERT_TRUE(PutNotAFile(OutputDir() + p.file, kind));
      gLog.clear();
      MsgSeamReset();
      int result = -1;
      // The run goes inside ReturnsAtOnce together with the path of the name that is no file.
      EXPECT_TRUE(ReturnsAtOnce(
          [&] { result = p.script.empty() ? ImportDrawingScript(u"place.qna") : Run(p.script); },
          OutputDir() + p.file));
      EXPECT_EQ(result, missing);
      EXPECT_EQ(gLog + " | " + Boxes(), missingSays);
      // No stream may stay open after a name that is no file.
      EXPECT_EQ(StreamIsOpen(), 0);
      RemoveNotAFile(OutputDir() + p.file);
    }
  }
}

// The program's own drawing: the track line, the symbol and the info text reach the grid and
// the info-text store, and the label store holds the text.
TEST_F(ScriptImport, ThroughTheProgramsDrawing) {
  // Only the dialog stays replaced, so gLog holds questions alone and an empty log means the
  // script ran without any.
  ScriptHooks = saved;
  ScriptHooks.runErrorDialog = FakeDialog;
  EXPECT_EQ(Run(V + "ORIGIN 50,60,0\nLINEMODE T1\nLINEREL 10,0\nSETPOSREL 0,2,0\n"
                    "SYMBOL X C801\nINFOTEXT at the symbol\nSETPOSREL 0,1,0\nTEXT Halt\nEND\n"),
            SCRIPT_DONE);
  EXPECT_EQ(gLog, "");
  for (int x = 50; x <= 60; x++) EXPECT_NE(GetCell(x, 60, 0), CELL_EMPTY) << x;
  // The line ends at 60,60, and SETPOSREL 0,2,0 places the symbol two rows below, at 60,62.
  EXPECT_EQ(GetCell(60, 62, 0), 0xC801u);
  char16_t text[64] = {0};
  EXPECT_EQ(GetInfoText(60, 62, 0, text, 64), 0);
  EXPECT_EQ(Narrow(text), "at the symbol");
  EXPECT_EQ(Labels(), "60,63,0:Halt");
  // The info text is removed again so it does not remain in the store for later tests.
  DeleteInfoAt(60, 62, 0);
}

}  // namespace
