// Writing the lines of the owner-drawn lists (depots, lines, line references, log points): a line
// is written into a fixed room and never past it; its codes (keyed and position groups, marks)
// are put as plain units.
#pragma once
#include <cstdint>

struct ListLine {
  char16_t* p;
  int n, cap;  // units written, room with the terminator
};
void ListPut(ListLine* o, char16_t c);
// Text left-aligned in width characters, cut to width (width 0: as it is).
void ListPutLeft(ListLine* o, const char16_t* s, int width);
// Text right-aligned in width characters (longer text as it is).
void ListPutRight(ListLine* o, const char16_t* s, int width);
// A number right-aligned in width ("%<width>i"); with sign, a plus before positive numbers.
void ListPutInt(ListLine* o, int32_t v, int width, int sign = 0);
// Ends the line (terminator) and returns the units it takes with it.
int ListEnd(ListLine* o);
