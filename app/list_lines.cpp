// Writing the lines of the owner-drawn lists.
#include "app/list_lines.h"
#include "core/misc.h"

void ListPut(ListLine* o, char16_t c) {
  // Keeps the last unit free for the terminator that ListEnd writes; units past cap - 1 are
  // dropped, so with cap 90 at most 89 go in.
  if (o->n < o->cap - 1) o->p[o->n++] = c;
}

void ListPutLeft(ListLine* o, const char16_t* s, int width) {
  int i = 0;
  for (; s && s[i] && (width == 0 || i < width); i++) ListPut(o, s[i]);
  // Pads with spaces up to width; with width 0 nothing is added.
  for (; i < width; i++) ListPut(o, u' ');
}

void ListPutRight(ListLine* o, const char16_t* s, int width) {
  for (int i = StringLength(s); i < width; i++) ListPut(o, u' ');
  ListPutLeft(o, s, 0);
}

void ListPutInt(ListLine* o, int32_t v, int width, int sign) {
  char16_t t[16];
  int n = 0;
  if (v < 0 || sign) t[n++] = v < 0 ? u'-' : u'+';
  // Negating in unsigned keeps INT32_MIN whole: 0u - 0x80000000 gives 2147483648.
  n += FormatUnsignedDigits(t + n, v < 0 ? 0u - (uint32_t)v : (uint32_t)v, 1);
  t[n] = 0;
  ListPutRight(o, t, width);
}

int ListEnd(ListLine* o) {
  o->p[o->n] = 0;
  return o->n + 1;
}
