// Text lines through the system clipboard (the wide text format when UnicodeFlag is set, else the
// ANSI one), a marked list copied as plain lines, and the device-independent bitmap of the
// clipboard.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int CLIP_LINE_MAX = 256;  // a list line of this many characters or more is refused

// 0, or 1 when the clipboard cannot be opened.
int ClearClipboard();
// Appends text as a new line (after CR LF when the clipboard already holds text of the format in
// use; else the clipboard is emptied first). 0; 1 out of memory; 2 the clipboard cannot be opened
// or does not take the text.
int AppendClipboardLine(const char16_t* text);
// Empties the clipboard and copies the lines of list (0-terminated lines ended by an empty one),
// without their marking codes (2 with 3 parameter units, 6 with 5, which may be 0 units; the next
// 2 or 6 closes the run), each followed by CR LF. Nothing at or past list[units] is read: the end
// of the units ends the line and the list, also inside a code's parameter units. 0; 3 a line of
// CLIP_LINE_MAX or more characters (the lines before it are on the clipboard); else the first
// failure of AppendClipboardLine.
int CopyListToClipboard(const char16_t* list, size_t units);
// A run of lines handed over once. Between BeginClipboardLines and the matching
// EndClipboardLines (calls nest; the outermost pair counts) AppendClipboardLine gathers the lines
// in the program (answering 0, 1 out of memory, or 2 when the clipboard cannot be opened at the
// first line) and EndClipboardLines puts the whole text on the clipboard: the same text the
// single appends would have left, in time proportional to the text. Other clipboard calls made
// during a run see the clipboard without the run's lines. EndClipboardLines answers 0, or 2 when
// the clipboard cannot be opened or does not take the text (the run's lines are dropped).
void BeginClipboardLines();
int EndClipboardLines();
// Line index (from 0) of the clipboard text into out (capacity characters with the terminator).
// 0; 1 cut to capacity - 1 characters; 2 the clipboard cannot be opened; 3 no text or no such
// line (out empty).
int ReadClipboardLine(int index, int capacity, char16_t* out);
// A MemAlloc copy of the clipboard's bitmap (header, colour table and pixels; the caller frees
// it), its size in *bytes (may be null). 0; 2 cannot open; 3 no bitmap, or a bitmap whose header is
// not one this program reads or claims more than the clipboard holds; 4 out of memory.
int ReadClipboardDib(void** block, size_t* bytes);
// The bytes a bitmap with this header takes (header, colour table, rows), or 0 when the header is
// refused; available bounds what the header may claim.
uint64_t ClipboardDibSize(const uint8_t* header, size_t available);
// Copies a text of several lines (ended by CR LF, or by a CR alone) as clipboard lines, emptying
// the clipboard first when clearFirst is set. 0 done, 1 a line could not be appended.
int CopyTextToClipboard(const char16_t* text, int clearFirst);
// Clipboard line firstLine into buffer (size units with the terminator) and, unless singleLine,
// the lines after it joined by CR LF while at least 2 units of room are left. Returns the units
// used with the terminator.
int ReadClipboardText(char16_t* buffer, int size, int firstLine, int singleLine);
