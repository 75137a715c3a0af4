// The text labels in the block copy text ("STRING_A" ... "STRING_E") and their row of the element
// family table.
#pragma once
#include "elements/element_store.h"

// One line per text cell inside the box: "x,y,level,background,text" in hexadecimal (level
// decimal), then the four characters, each ",c", or ",\n" with its decimal code for a blank, a
// control character, "," and "\". 0 or the clipboard's error.
int WriteTextsText(const ElementBox& box);
// *lineIndex points at the "STRING_A" line; reads to "STRING_E" and writes each cell at its place
// plus the offset. 0; 1 when a cell was not written (outside the grid or out of memory); 2 bad
// text (a line that cannot be read, ends early, holds a code above 65535, or an end that is not
// "STRING_E"). On 0 and 1 *lineIndex stands after the end marker.
int ReadTextsText(int* lineIndex, int dx, int dy, int dlevel);

// The block hooks of the family table.
void MoveTextsInElementBox(const ElementBox& box, int dx, int dy, int dlevel);
void ScaleTextsInElementBox(const ElementBox& box, int a, int b, int c, int d);
void DeleteTextsInElementBox(const ElementBox& box);
int TextsCrossElementBox(const ElementBox& a, const ElementBox& b);
// Non-zero when a hook above could not write a label cell since the last call (then cleared).
int TakeTextLabelBlockProblem();
