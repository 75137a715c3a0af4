// Condition expressions over signal systems: the evaluator (recursive descent over eight levels,
// allocating nothing), the text form of conditions and of signed system lists, and the reading of
// one system name with the question that creates an unknown system.
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "elements/element_services.h"
#include "signalling/signals.h"

// New systems created by AskCreateSystem take these values only when StoreSigASwitch is set;
// otherwise they take 1 and 1.
int32_t LastSystemMaximum = 1, LastSystemThreshold = 1;

// ---- evaluation ----------------------------------------------------------------------------------
namespace {
struct Expr {
  // r holds, for each token index, the system that token refers to, or null.
  const uint32_t* t;
  SignalSystem* const* r;
  int n;
};

int IsTruth(uint32_t v) { return v == SIGVAL_FALSE || v == SIGVAL_TRUE; }
int IsNumber(uint32_t v) { return (v & SIGVAL_NUMBER) != 0; }
uint32_t Low(uint32_t v) { return v & 0xFFFF; }
// Values outside ±32767 become invalid. A negative value keeps its 16-bit pattern; for example, -5
// becomes NUMBER|0xFFFB.
uint32_t Number(int32_t v) {
  if (v < -32767 || v > 32767) return SIGVAL_INVALID;
  return SIGVAL_NUMBER | ((uint32_t)v & 0xFFFF);
}

uint32_t Or(const Expr& e, int i, int* out);

// A parenthesis recurses into Or and requires the matching close. A number token is its own value;
// any other token takes the state of its system, and a null slot is invalid. A zero value counts
// as failure at every level.
uint32_t Primary(const Expr& e, int i, int* out) {
  if (i >= e.n) return SIGVAL_INVALID;
  uint32_t t = e.t[i];
  if (t == SIGTOK_OPEN) {
    int j;
    uint32_t v = Or(e, i + 1, &j);
    if (!v || j >= e.n || e.t[j] != SIGTOK_CLOSE) return SIGVAL_INVALID;
    *out = j + 1;
    return v;
  }
  *out = i + 1;
  if (IsNumber(t)) return t;
  return e.r[i] ? e.r[i]->state : SIGVAL_INVALID;
}

uint32_t Unary(const Expr& e, int i, int* out) {
  if (i >= e.n) return SIGVAL_INVALID;
  uint32_t op = e.t[i];
  // Only one prefix operator is read, and its operand is a Primary, so "!!a" and "--3" fail.
  if (op != SIGTOK_NOT && op != SIGTOK_MINUS && op != SIGTOK_PLUS) return Primary(e, i, out);
  if (i + 1 >= e.n) return SIGVAL_INVALID;
  uint32_t v = Primary(e, i + 1, out);
  if (!v) return SIGVAL_INVALID;
  if (op == SIGTOK_NOT) {
    if (!IsTruth(v)) return SIGVAL_INVALID;
    return v == SIGVAL_TRUE ? SIGVAL_FALSE : SIGVAL_TRUE;
  }
  if (!IsNumber(v)) return SIGVAL_INVALID;
  if (op == SIGTOK_PLUS) return v;
  return SIGVAL_NUMBER | ((0u - Low(v)) & 0xFFFF);
}

// The loop is left-associative: 8/2/2 gives 2. MUL and DIV work on the unsigned low 16 bits, and a
// product over 32767 fails. MOD uses the signed values, so 7 % -3 gives 1.
uint32_t Product(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = Unary(e, i, &j);
  while (v && j < e.n && (e.t[j] == SIGTOK_MUL || e.t[j] == SIGTOK_DIV || e.t[j] == SIGTOK_MOD)) {
    uint32_t op = e.t[j];
    if (j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = Unary(e, j + 1, &j);
    if (!w || !IsNumber(v) || !IsNumber(w)) return SIGVAL_INVALID;
    uint32_t a = Low(v), b = Low(w);
    int32_t r;
    if (op == SIGTOK_MUL) {
      r = (int32_t)(a * b);
      if (a * b > 32767) return SIGVAL_INVALID;
    } else if (!b) {
      return SIGVAL_INVALID;
    } else if (op == SIGTOK_DIV) {
      r = (int32_t)(a / b);
    } else {
      r = (int32_t)(int16_t)a % (int32_t)(int16_t)b;
    }
    v = Number(r);
  }
  *out = j;
  return v;
}

uint32_t Sum(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = Product(e, i, &j);
  while (v && j < e.n && (e.t[j] == SIGTOK_ADD || e.t[j] == SIGTOK_SUB)) {
    uint32_t op = e.t[j];
    if (j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = Product(e, j + 1, &j);
    if (!w || !IsNumber(v) || !IsNumber(w)) return SIGVAL_INVALID;
    // Works on the unsigned low halves with a 64-bit result checked against ±32767; for example,
    // 30000+5000 fails.
    int64_t r = op == SIGTOK_ADD ? (int64_t)Low(v) + Low(w) : (int64_t)Low(v) - Low(w);
    if (r < -32767 || r > 32767) return SIGVAL_INVALID;
    v = Number((int32_t)r);
  }
  *out = j;
  return v;
}

uint32_t Compare(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = Sum(e, i, &j);
  // At most one comparison is read, so "a<b<c" leaves tokens unread and EvaluateCondition rejects
  // the whole list.
  if (v && j < e.n && e.t[j] >= SIGTOK_LT && e.t[j] <= SIGTOK_GE) {
    uint32_t op = e.t[j];
    if (!IsNumber(v) || j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = Sum(e, j + 1, &j);
    if (!w || !IsNumber(w)) return SIGVAL_INVALID;
    uint32_t a = Low(v), b = Low(w);
    int holds = op == SIGTOK_LT   ? a < b
                : op == SIGTOK_LE ? a <= b
                : op == SIGTOK_GT ? a > b
                                  : a >= b;
    v = holds ? SIGVAL_TRUE : SIGVAL_FALSE;
  }
  *out = j;
  return v;
}

uint32_t Equality(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = Compare(e, i, &j);
  // Both sides must be numbers; truth values cannot be compared with = or !=.
  if (v && j < e.n && (e.t[j] == SIGTOK_EQ || e.t[j] == SIGTOK_NE)) {
    uint32_t op = e.t[j];
    if (!IsNumber(v) || j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = Compare(e, j + 1, &j);
    if (!w || !IsNumber(w)) return SIGVAL_INVALID;
    int equal = Low(v) == Low(w);
    v = (equal == (op == SIGTOK_EQ)) ? SIGVAL_TRUE : SIGVAL_FALSE;
  }
  *out = j;
  return v;
}

uint32_t And(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = Equality(e, i, &j);
  // Both sides are always evaluated, and an invalid or non-truth operand anywhere makes the result
  // invalid.
  while (v && j < e.n && e.t[j] == SIGTOK_AND) {
    if (j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = Equality(e, j + 1, &j);
    if (!w || !IsTruth(v) || !IsTruth(w)) return SIGVAL_INVALID;
    v = (v == SIGVAL_FALSE || w == SIGVAL_FALSE) ? SIGVAL_FALSE : SIGVAL_TRUE;
  }
  *out = j;
  return v;
}

uint32_t Or(const Expr& e, int i, int* out) {
  int j;
  uint32_t v = And(e, i, &j);
  while (v && j < e.n && e.t[j] == SIGTOK_OR) {
    if (j + 1 >= e.n) return SIGVAL_INVALID;
    uint32_t w = And(e, j + 1, &j);
    if (!w || !IsTruth(v) || !IsTruth(w)) return SIGVAL_INVALID;
    v = (v == SIGVAL_TRUE || w == SIGVAL_TRUE) ? SIGVAL_TRUE : SIGVAL_FALSE;
  }
  *out = j;
  return v;
}
}  // namespace

uint32_t EvaluateCondition(int count, const uint32_t* tokens, SignalSystem* const* refs) {
  // An empty list counts as true. Every token must be consumed and the result must be a truth
  // value, so a bare number is invalid.
  if (count <= 0) return SIGVAL_TRUE;
  Expr e = {tokens, refs, count};
  int end = 0;
  uint32_t v = Or(e, 0, &end);
  if (!v || end != count || !IsTruth(v)) return SIGVAL_INVALID;
  return v;
}

uint32_t EvaluateTokenList(int count, const uint32_t* tokens) {
  if (count > SIGNAL_TOKENS_MAX) return SIGVAL_INVALID;
  SignalSystem* refs[SIGNAL_TOKENS_MAX];
  for (int i = 0; i < count; i++)
    refs[i] = tokens[i] >= 1 && tokens[i] <= SIGNAL_ID_MAX ? FindSignalSystem(tokens[i]) : nullptr;
  return EvaluateCondition(count, tokens, refs);
}

// ---- text form -----------------------------------------------------------------------------------
static const char16_t kOperatorChars[] = u"|&!()";

uint32_t OperatorTokenOfChar(char16_t c) {
  // The position in "|&!()" maps to SIGTOK_OR+i, so these five tokens must be consecutive in that
  // order. Any other character gives SIGTOK_NAME.
  for (int i = 0; i < 5; i++)
    if (kOperatorChars[i] == c) return SIGTOK_OR + (uint32_t)i;
  return SIGTOK_NAME;
}

char16_t CharOfOperatorToken(uint32_t token) {
  // Tokens outside OR..CLOSE print as '?'.
  if (token >= SIGTOK_OR && token <= SIGTOK_CLOSE) return kOperatorChars[token - SIGTOK_OR];
  return u'?';
}

static int IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

constexpr int kMessageChars = 400;

// "<text>: "<word>"" (the word cut to `cut` characters, 0 = whole) as error `number`.
static void ReportQuoted(uint32_t number, uint32_t textId, const char16_t* word, int cut) {
  // A cut of 0 is passed on as -1, meaning the whole word.
  ShowErrorQuoted(number, textId, word, cut ? cut : -1);
}

// Asks whether an unknown name makes a new system; creates it on yes (its id), else 0.
static int32_t AskCreateSystem(const char16_t* name) {
  char16_t msg[kMessageChars];
  // The question reads "<text 22023>: "name", <text 22003>". The first text is capped at 200
  // characters and the name at SIGNAL_NAME_CHARS, inside the 400-character buffer.
  int n = CopyStringLimited(msg, GetLangText(LANG_ID(22023)), 200);
  msg[n++] = u':';
  msg[n++] = u' ';
  msg[n++] = u'"';
  n += CopyStringLimited(msg + n, name, SIGNAL_NAME_CHARS);
  msg[n++] = u'"';
  msg[n++] = u',';
  msg[n++] = u' ';
  CopyStringLimited(msg + n, GetLangText(LANG_ID(22003)), kMessageChars - n);
  if (AskQuestion(958, msg) != MSG_RESULT_YES) return 0;
  uint32_t id = CreateSignalSystem(0);
  int maximum = StoreSigASwitch ? LastSystemMaximum : 1;
  int threshold = StoreSigASwitch ? LastSystemThreshold : 1;
  // If naming the new system fails, the system is deleted again, so no nameless system remains.
  if (!id || SetSignalSystem(id, name, 0, nullptr, 0, nullptr, 0, 0, 0, maximum, threshold, 0)) {
    if (id) DeleteSignalSystem(id);
    ShowErrorText(959, LANG_ID(8005));
    return 0;
  }
  return (int32_t)id;
}

// Returns the id (>0), 0 after showing an error, or -1 when no name is found and mayEnd is set.
// length is set in every case.
int32_t ReadSystemNameAt(const char16_t* text, char16_t* name, int* length, int mayEnd) {
  char16_t bad = 0;
  int consumed = 0;
  int r = ScanNameToken(text, name, &consumed, &bad, SIGNAL_NAME_CHARS - 1);
  if (length) *length = consumed;
  if (r == NAME_NONE) {
    if (mayEnd) return -1;
    ShowErrorText(954, LANG_ID(22000));
    return 0;
  }
  if (r == NAME_TOO_LONG) {
    ReportQuoted(955, LANG_ID(22001), text, 23);
    return 0;
  }
  if (r != NAME_OK) {
    ReportQuoted(956, LANG_ID(22002), text, 0);
    return 0;
  }
  // An existing system is taken first. A name held by an element is an error; only a name held by
  // neither leads to the question.
  if (SignalSystem* s = FindSignalSystemByNameExact(name)) return (int32_t)s->id;
  if (FindSignalElementByNameExact(name)) {
    ReportQuoted(957, LANG_ID(22019), name, 0);
    return 0;
  }
  return AskCreateSystem(name);
}

int ParseConditionExpression(const char16_t* text, uint32_t* tokens) {
  int depth = 0;
  // The first pass checks the characters and the parenthesis balance before any name is read, so
  // malformed text like this never asks to create a system.
  for (int i = 0; text[i]; i++) {
    char16_t c = text[i];
    if (IsBlank(c)) continue;
    uint32_t op = OperatorTokenOfChar(c);
    if (op == SIGTOK_NAME && !IsNameChar(c)) {
      ShowErrorText(967, LANG_ID(22017));
      return -1;
    }
    if (op == SIGTOK_OPEN) depth++;
    // A ')' before its '(' stops the scan with depth -1, which fails below; for example, ")a(".
    if (op == SIGTOK_CLOSE && --depth < 0) break;
  }
  if (depth != 0) {
    ShowErrorText(940, LANG_ID(22024));
    return -1;
  }
  int n = 0;
  for (int i = 0; text[i];) {
    char16_t c = text[i];
    if (IsBlank(c)) {
      i++;
      continue;
    }
    uint32_t token = OperatorTokenOfChar(c);
    int length = 1;
    if (token == SIGTOK_NAME) {
      char16_t name[SIGNAL_NAME_CHARS];
      int32_t id = ReadSystemNameAt(text + i, name, &length, 1);
      if (id == 0) return -1;
      if (id < 0 || length <= 0) break;
      token = (uint32_t)id;
    }
    if (n == SIGNAL_TOKENS_MAX) {
      ShowErrorText(968, LANG_ID(22018));
      return -1;
    }
    tokens[n++] = token;
    i += length;
  }
  // The grammar is checked by evaluating the new tokens.
  if (EvaluateTokenList(n, tokens) == SIGVAL_INVALID) {
    ShowErrorText(967, LANG_ID(22017));
    return -1;
  }
  return n;
}

// Stops at capacity-1, always terminates, and returns the new length.
static int Put(char16_t* out, int capacity, int n, const char16_t* s) {
  while (*s && n < capacity - 1) out[n++] = *s++;
  out[n] = 0;
  return n;
}

// No blanks are inserted: tokens a, OR, b give "a|b". Ids of systems that no longer exist are
// skipped.
int FormatConditionExpression(char16_t* out, int capacity, const uint32_t* tokens, int count) {
  int n = 0;
  out[0] = 0;
  for (int i = 0; i < count; i++) {
    uint32_t t = tokens[i];
    if (t >= 1 && t <= SIGNAL_ID_MAX) {
      if (SignalSystem* s = FindSignalSystem(t)) n = Put(out, capacity, n, s->name);
    } else {
      char16_t op[2] = {CharOfOperatorToken(t), 0};
      n = Put(out, capacity, n, op);
    }
  }
  return n;
}

// Negative entries print as the plain name and positive ones with "+", separated by commas.
// Missing systems are skipped without a comma; for example, -3 and 5 give "A,B+".
int FormatSignedSystemList(char16_t* out, int capacity, const int32_t* list, int count) {
  int n = 0, written = 0;
  out[0] = 0;
  for (int i = 0; i < count; i++) {
    uint32_t id = list[i] < 0 ? (uint32_t)(-(int64_t)list[i]) : (uint32_t)list[i];
    SignalSystem* s = id >= 1 && id <= SIGNAL_ID_MAX ? FindSignalSystem(id) : nullptr;
    if (!s) continue;
    if (written++) n = Put(out, capacity, n, u",");
    n = Put(out, capacity, n, s->name);
    if (list[i] > 0) n = Put(out, capacity, n, u"+");
  }
  return n;
}

int ParseSignedSystemList(const char16_t* text, int32_t* list) {
  int n = 0;
  for (int i = 0;;) {
    char16_t name[SIGNAL_NAME_CHARS];
    int length = 0;
    int32_t id = ReadSystemNameAt(text + i, name, &length, 1);
    if (id == 0) return -1;
    if (id < 0) break;
    i += length;
    while (IsBlank(text[i])) i++;
    // An entry is negative unless '+' follows the name.
    int32_t entry = -id;
    if (text[i] == u'+') {
      entry = id;
      i++;
    }
    if (n == SIGNAL_ACTIONS_MAX) {
      ShowErrorText(950, LANG_ID(22010));
      return -1;
    }
    // Only the same system given both with and without '+' is rejected. "A,A+" fails with 951,
    // while "A,A" is accepted twice.
    for (int k = 0; k < n; k++)
      if (list[k] == -entry) {
        ReportQuoted(951, LANG_ID(22011), name, 0);
        return -1;
      }
    list[n++] = entry;
  }
  return n;
}
