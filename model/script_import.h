// The drawing-script import: a text file (extension "qna") with one command per line that draws
// track lines, places symbols and writes text labels and info texts into the current network.
// The track lines, the symbols, the info texts and the error dialog belong to the layers above:
// they are reached through ScriptHooks, which start-up fills.
#pragma once
#include <cstdint>

// Results of ImportDrawingScript.
constexpr int SCRIPT_DONE = 0;     // ended with END, stopped by the user, or a read error
constexpr int SCRIPT_NO_FILE = 1;  // the file cannot be opened
constexpr int SCRIPT_NO_END = 2;   // the file ended without END

constexpr int SCRIPT_LINE_CHARS = 256;       // characters of a line kept (terminator not counted)
constexpr int SCRIPT_INFO_FILE_MAX = 10000;  // bytes of an info-text file read
constexpr int SCRIPT_VERSION_FIRST = 0x3750;
constexpr int SCRIPT_VERSION_LAST = 0x3840;
constexpr int SCRIPT_KEYWORDS = 13;

// Keyword positions (0: none applies, shown as "???").
enum : int {
  SCRIPT_KW_NONE = 0,
  SCRIPT_KW_VERSION = 1,
  SCRIPT_KW_END = 2,
  SCRIPT_KW_ORIGIN = 3,
  SCRIPT_KW_SETPOSABS = 4,
  SCRIPT_KW_LINEABS = 5,
  SCRIPT_KW_WIDTH = 6,
  SCRIPT_KW_SETPOSREL = 7,
  SCRIPT_KW_LINEREL = 8,
  SCRIPT_KW_LINEMODE = 9,
  SCRIPT_KW_TEXT = 10,
  SCRIPT_KW_INFOTEXT = 11,
  SCRIPT_KW_INFOTEXTFILE = 12,
  SCRIPT_KW_SYMBOL = 13
};

// What the import needs of the layers above; a member left null answers as given.
struct ScriptImportHooks {
  // A track line (kind with 0x8000: no info box, no repaint): 0, or 1, 2, 3 refused. Null: 0.
  int (*drawTrackLine)(int x1, int y1, int x2, int y2, int level, int width, int kind);
  // Writes a symbol code into a cell: 1 done, 0 no memory. Null: 1 (nothing written).
  int (*placeSymbol)(int x, int y, int level, int redraw, uint32_t code);
  // A new info-text area of the capacity at the cell: 0, 1 no memory. Null: 1.
  int (*setInfoAt)(int x, int y, int level, int capacity);
  int (*setInfoText)(int x, int y, int level, const char16_t* text);  // null: nothing
  // Runs the error dialog with its title, the line, the keyword line and the fault text; the
  // dialog's result (120 go on, 121 go on and ignore later errors, anything else stop). Null: stop.
  int (*runErrorDialog)(const char16_t* title, const char16_t* lineText,
                        const char16_t* keywordText, const char16_t* text);
};
extern ScriptImportHooks ScriptHooks;

// Dialog results of the error dialog.
constexpr int SCRIPT_ANSWER_GO_ON = 120;
constexpr int SCRIPT_ANSWER_IGNORE = 121;

// Line ends counted while reading, so a message names the line an editor shows: CR, LF and
// CR LF each count once.
struct ScriptLineReader {
  uint32_t lineEnds;    // line ends passed
  uint32_t previous;    // the character read last
  uint32_t lineNumber;  // the line of the text last returned (1 = the first)
};

// Runs the script (a name in the folder of drawing scripts): SCRIPT_DONE, SCRIPT_NO_FILE or
// SCRIPT_NO_END. Reports its own errors. The caller recomputes the used area afterwards (the
// script's track lines leave it to the caller).
int ImportDrawingScript(const char16_t* name);
// Reads the next non-empty line of the open stream into line (SCRIPT_LINE_CHARS + 1 units):
// characters below 32 end a line; a double quote toggles quoting and is not kept; ";" outside
// quotes begins a comment to the line end. 0 a line was read; 3 it was longer than
// SCRIPT_LINE_CHARS (cut); else the stream's read result (1 the end of the file).
int ReadScriptLine(char16_t* line, ScriptLineReader* reader);
// The keyword of a line (leading blanks skipped, its first word compared ignoring case): 1..13, or
// 0 when none matches; *argument gets the index where the argument begins.
int FindScriptKeyword(const char16_t* line, int* argument);
// The keyword's name ("???" for 0 and positions out of range).
const char16_t* GetScriptKeyword(int position);
// Error box 700: "<23101> <line>: <23102> <keyword>: <text>".
void ShowScriptError(uint32_t lineNumber, int keyword, const char16_t* text);
// The error dialog unless errors are ignored; 0 go on, 1 stop. *ignoreErrors is set by the
// dialog's ignore button.
int AskScriptError(uint32_t lineNumber, int keyword, const char16_t* text, int* ignoreErrors);

// The track kind code of a line-mode name (two characters, exact), 0 when none.
int ScriptLineModeCode(const char16_t* name);
