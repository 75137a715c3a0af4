// Condition expressions: the evaluator over every operator level (allocating nothing), the text
// form of conditions and signed system lists with their messages, and the question that creates
// an unknown system.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../app/dialog_test_util.h"
#include "core/langtext.h"
#include "core/misc.h"
#include "core/msgbox.h"
#include "core/msgbox_seam.h"
#include "elements/element_services.h"
#include "model/grid.h"
#include "signalling/signals.h"

namespace {
uint32_t N(int v) { return SIGVAL_NUMBER | ((uint32_t)v & 0xFFFF); }
constexpr uint32_t OR = SIGTOK_OR, AND = SIGTOK_AND, NOT = SIGTOK_NOT, OP = SIGTOK_OPEN,
                   CL = SIGTOK_CLOSE;

struct ExprFixture : ::testing::Test {
  void SetUp() override {
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    ClearSignals();
    MsgSeamReset();
    // A free, B occupied, C free.
    Make(1, u"A", 0);
    Make(2, u"B", 1);
    Make(3, u"C", 0);
  }
  void TearDown() override {
    ClearSignals();
    MsgSeamReset();
    StoreSigASwitch = 0;
  }
  static void Make(uint32_t id, const char16_t* name, int count) {
    ASSERT_EQ(CreateSignalSystem(id), id);
    ASSERT_EQ(SetSignalSystem(id, name, 0, nullptr, 0, nullptr, 0, 0, 0, 1, 1, count), 0);
  }
  static uint16_t LastMessage() {
    const MsgBoxCall* c = MsgSeamLastCall();
    return c ? (uint16_t)(c->helpTopic - 50000) : 0;
  }
  static std::u16string Format(const std::vector<uint32_t>& t) {
    char16_t out[1300];
    FormatConditionExpression(out, 1300, t.data(), (int)t.size());
    return out;
  }
};
}  // namespace

TEST_F(ExprFixture, EvaluatorTable) {
  struct Case {
    std::vector<uint32_t> tokens;
    uint32_t want;
  } cases[] = {
      {{}, 3},                       // empty: pass
      {{1}, 3},                      // A free
      {{2}, 2},                      // B occupied
      {{NOT, 2}, 3},                 // !B
      {{1, OR, 2, AND, 3}, 3},       // A | (B & C)
      {{2, OR, 2, AND, 3}, 2},       // B | (B & C)
      {{NOT, OP, 1, OR, 2, CL}, 2},  // !(A|B): only when both occupied
      {{NOT, OP, 2, OR, 2, CL}, 3},  //
      {{1, 3}, 0},                   // two names: tokens left over
      {{1, OR}, 0},                  // a trailing operator
      {{OP, 1}, 0},                  // unclosed
      {{1, CL}, 0},                  // surplus close
      {{NOT}, 0},                    // a prefix as last token
      {{NOT, NOT, 1}, 0},            // one prefix per unary level
      {{99}, 0},                     // no such system
      {{N(3)}, 0},                   // a number is no truth value
      {{N(3), SIGTOK_EQ, N(3)}, 3},  // equality
      {{N(3), SIGTOK_NE, N(3)}, 2},  //
      {{N(2), SIGTOK_LT, N(3)}, 3},  // comparisons
      {{N(3), SIGTOK_LE, N(3)}, 3},  //
      {{N(2), SIGTOK_GT, N(3)}, 2},  //
      {{N(3), SIGTOK_GE, N(4)}, 2},  //
      {{N(2), SIGTOK_ADD, N(3), SIGTOK_EQ, N(5)}, 3},
      {{N(2), SIGTOK_SUB, N(3), SIGTOK_EQ, SIGTOK_MINUS, N(1)}, 3},
      {{N(6), SIGTOK_MUL, N(7), SIGTOK_EQ, N(42)}, 3},
      {{N(7), SIGTOK_DIV, N(2), SIGTOK_EQ, N(3)}, 3},
      {{N(7), SIGTOK_MOD, N(4), SIGTOK_EQ, N(3)}, 3},
      {{N(7), SIGTOK_DIV, N(0), SIGTOK_EQ, N(3)}, 0},      // zero divisor
      {{N(200), SIGTOK_MUL, N(200), SIGTOK_EQ, N(1)}, 0},  // out of range
      {{N(32767), SIGTOK_ADD, N(1), SIGTOK_EQ, N(1)}, 0},  //
      {{SIGTOK_PLUS, N(4), SIGTOK_EQ, N(4)}, 3},           // unary plus
      {{N(1), SIGTOK_EQ, N(1), SIGTOK_EQ, N(1)}, 0},       // no chaining
      {{1, AND, N(1)}, 0},                                 // a number beside a truth value
      {{NOT, N(1)}, 0},                                    //
      {{SIGTOK_MINUS, 1}, 0},                              // minus needs a number
      {{1, SIGTOK_EQ, 1}, 0},                              // equality needs numbers
  };
  int32_t blocks = MemBlockCount;
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateTokenList((int)c.tokens.size(), c.tokens.data()), c.want)
        << "case " << (&c - cases);
  }
  EXPECT_EQ(MemBlockCount, blocks);  // the evaluator allocates nothing
  // Resolved references decide, not the token values.
  uint32_t t[1] = {1};
  SignalSystem* none[1] = {nullptr};
  EXPECT_EQ(EvaluateCondition(1, t, none), 0u);
}

TEST_F(ExprFixture, TheHighestIdResolves) {
  Make(SIGNAL_ID_MAX, u"Top", 1);
  uint32_t t[1] = {SIGNAL_ID_MAX};
  EXPECT_EQ(EvaluateTokenList(1, t), 2u);
  char16_t out[64];
  FormatConditionExpression(out, 64, t, 1);
  EXPECT_EQ(std::u16string(out), u"Top");
}

TEST_F(ExprFixture, ParseAndFormatRoundTrips) {
  const char16_t* texts[] = {u"A", u"A|B&C", u"!(A|B)", u"(A)&!C", u"A&(B|(C))"};
  for (const char16_t* text : texts) {
    uint32_t tokens[SIGNAL_TOKENS_MAX];
    int n = ParseConditionExpression(text, tokens);
    ASSERT_GT(n, 0);
    std::vector<uint32_t> v(tokens, tokens + n);
    EXPECT_EQ(Format(v), std::u16string(text));
  }
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  EXPECT_EQ(ParseConditionExpression(u"  a | b ", tokens), 3);  // blanks, any case
  EXPECT_EQ(tokens[0], 1u);
  EXPECT_EQ(tokens[1], OR);
  EXPECT_EQ(tokens[2], 2u);
  EXPECT_EQ(ParseConditionExpression(u"\ta\t|\tb\t", tokens), 3);  // tabs count as blanks
  EXPECT_EQ(tokens[2], 2u);
  EXPECT_EQ(ParseConditionExpression(u"", tokens), 0);
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // Formatting leaves out systems that are gone.
  EXPECT_EQ(Format({1, OR, 77}), u"A|");
}

TEST_F(ExprFixture, ParseMessages) {
  struct Case {
    const char16_t* text;
    uint16_t message;
  } cases[] = {
      {u"A B", 967},                         // two names with a blank between: tokens left over
      {u"A\tB", 967},                        // a tab between them is such a blank
      {u"A|", 967},                          // trailing operator: refused by the check
      {u"A#B", 967},                         // a character that is neither name nor operator
      {u"(A", 940},                          // unclosed
      {u"A)", 940},                          // surplus close
      {u")A(", 940},                         // below zero on the way
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 955},  // longer than 20
  };
  for (const Case& c : cases) {
    MsgSeamReset();
    uint32_t tokens[SIGNAL_TOKENS_MAX];
    EXPECT_EQ(ParseConditionExpression(c.text, tokens), -1);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(MsgSeamCallCount(), 1);
  }
  // 61 tokens.
  std::u16string many = u"A";
  for (int i = 0; i < 30; i++) many += u"|A";
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  MsgSeamReset();
  EXPECT_EQ(ParseConditionExpression(many.c_str(), tokens), -1);
  EXPECT_EQ(LastMessage(), 968);
  // An element's name is no system.
  ASSERT_EQ(SetCell(4, 4, 0, 440), 1);
  SignalElement* e;
  ASSERT_EQ(CreateSignalElement(4, 4, 0, 0, 440, &e), 0);
  CopyString(e->name, u"Sig");
  MsgSeamReset();
  EXPECT_EQ(ParseConditionExpression(u"Sig", tokens), -1);
  EXPECT_EQ(LastMessage(), 957);
}

TEST_F(ExprFixture, AnUnknownNameAsksToCreateTheSystem) {
  uint32_t tokens[SIGNAL_TOKENS_MAX];
  MsgSeamPushAnswer(MSG_RESULT_NO);
  EXPECT_EQ(ParseConditionExpression(u"A&New", tokens), -1);
  EXPECT_EQ(LastMessage(), 958);
  EXPECT_EQ(GetSignalSystemCount(), 3);
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(ParseConditionExpression(u"A&New", tokens), 3);
  SignalSystem* s = FindSignalSystemByNameExact(u"New");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(tokens[2], s->id);
  EXPECT_EQ(s->maximum, 1);
  EXPECT_EQ(s->threshold, 1);
  EXPECT_EQ(s->state, 3);
  // With "Store_SigA" on the last confirmed maximum and threshold are used.
  StoreSigASwitch = 1;
  LastSystemMaximum = 5;
  LastSystemThreshold = 2;
  MsgSeamPushAnswer(MSG_RESULT_YES);
  EXPECT_EQ(ParseConditionExpression(u"Other", tokens), 1);
  s = FindSignalSystemByNameExact(u"Other");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->maximum, 5);
  EXPECT_EQ(s->threshold, 2);
  LastSystemMaximum = LastSystemThreshold = 1;
}

TEST_F(ExprFixture, SignedLists) {
  int32_t list[SIGNAL_ACTIONS_MAX];
  EXPECT_EQ(ParseSignedSystemList(u"A+, B", list), 2);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], -2);
  char16_t out[900];
  FormatSignedSystemList(out, 900, list, 2);
  EXPECT_EQ(std::u16string(out), u"A+,B");
  EXPECT_EQ(ParseSignedSystemList(u"A+,A+", list), 2);  // the same sign twice is kept
  MsgSeamReset();
  EXPECT_EQ(ParseSignedSystemList(u"A+,A", list), -1);
  EXPECT_EQ(LastMessage(), 951);
  EXPECT_EQ(ParseSignedSystemList(u"", list), 0);
  std::u16string many = u"A";
  for (int i = 0; i < 40; i++) many += u",A";
  MsgSeamReset();
  EXPECT_EQ(ParseSignedSystemList(many.c_str(), list), -1);
  EXPECT_EQ(LastMessage(), 950);
  // Formatting skips entries whose system is gone, without empty separators.
  int32_t mixed[3] = {-77, 3, -1};
  FormatSignedSystemList(out, 900, mixed, 3);
  EXPECT_EQ(std::u16string(out), u"C+,A");
}

// The label of the action lists shows two quoted examples, the first occupying and the second
// releasing a system: in every language both read back as the label says, and nothing is asked.
TEST_F(ExprFixture, TheActionLabelShowsTheFormsTheListReads) {
  ASSERT_TRUE(LoadTestLanguage());                              // the language tables set up
  for (const char16_t* file : {u"quil_de.lng", u"quil.lng"}) {  // English stays loaded
    std::string lang(file, file + StringLength(file));
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", file), LANG_OK) << lang;
    std::u16string label = GetLangText(LANG_ID(22145));
    std::vector<std::u16string> quoted;
    for (size_t at = label.find(u'"'); at != std::u16string::npos; at = label.find(u'"', at + 1)) {
      size_t end = label.find(u'"', at + 1);
      ASSERT_NE(end, std::u16string::npos) << lang;
      quoted.push_back(label.substr(at + 1, end - at - 1));
      at = end;
    }
    ASSERT_EQ(quoted.size(), 2u) << lang;
    ClearSignals();
    Make(4, quoted[1].c_str(), 0);
    MsgSeamReset();
    int32_t list[SIGNAL_ACTIONS_MAX];
    EXPECT_EQ(ParseSignedSystemList(quoted[0].c_str(), list), 1) << lang;
    EXPECT_EQ(list[0], 4) << lang << ": occupies";
    EXPECT_EQ(ParseSignedSystemList(quoted[1].c_str(), list), 1) << lang;
    EXPECT_EQ(list[0], -4) << lang << ": releases";
    EXPECT_EQ(MsgSeamCallCount(), 0) << lang;
  }
}

TEST_F(ExprFixture, OperatorCharacters) {
  const char16_t chars[] = u"|&!()";
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(OperatorTokenOfChar(chars[i]), SIGTOK_OR + (uint32_t)i);
    EXPECT_EQ(CharOfOperatorToken(SIGTOK_OR + (uint32_t)i), chars[i]);
  }
  EXPECT_EQ(OperatorTokenOfChar(u'A'), SIGTOK_NAME);
  EXPECT_EQ(CharOfOperatorToken(SIGTOK_EQ), u'?');
}
