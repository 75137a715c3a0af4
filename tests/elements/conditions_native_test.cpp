// Condition texts: every usage kind to words and back, each refusal with its code and message, the
// clash check over earlier words, lenient parsing of damaged texts, the record bound, formatting
// that stops at a damaged entry or a full buffer, and typed depot references under their flags.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/dialog_test_util.h"
#include "core/misc.h"
#include "core/msgbox_seam.h"
#include "elements/conditions.h"
#include "elements/element_services.h"
#include "elements/lines.h"
#include "model/grid.h"
#include "trains/train_services.h"

namespace {
using Words = std::vector<uint32_t>;
// Marks a range between the values on either side of it, so Z=3-7+9 becomes the four words 3,
// DASH, 7, 9 after a count of 4.
constexpr uint32_t DASH = 0xFFFFFFFFu;
// Day bits sit in the top byte, one per weekday from MON at bit 24 to SUN at bit 30, and ANY sets
// all seven. A window given as a single day, such as Mon, runs to the start of the next day, and
// Sun wraps round to MON.
constexpr uint32_t ANY = 0x7F000000u, MON = 0x01000000u, TUE = 0x02000000u, SUN = 0x40000000u;
// Packs a time of day below the day bits, with hours in bits 16 to 23 and minutes in bits 8 to 15.
// So H(9, 30) is 0x00091E00, and ANY | H(9, 30) is 9:30 on any day.
constexpr uint32_t H(uint32_t h, uint32_t m = 0) { return h << 16 | m << 8; }

struct Conditions : ::testing::Test {
  // Ids of the three lines, read back by name because the words hold ids, not names.
  uint32_t A = 0, B = 0, C = 0;
  // Id of the depot Nord, which the depot items of the expected words must hold.
  int nord = 0;
  void SetUp() override {
    REQUIRE_LANGUAGE();
    // Another test may have loaded a language file of its own.
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
    // The line table is set up and emptied, so A, B and C are its only lines whatever earlier
    // tests made.
    ASSERT_EQ(InitLineTable(), 1);
    ClearLineTable();
    ASSERT_EQ(CreateLine(u"A", 0, 0), 0);
    ASSERT_EQ(CreateLine(u"B", 0, 0), 0);
    ASSERT_EQ(CreateLine(u"C", 0, 0), 0);
    A = (uint32_t)FindLineByName(u"A");
    B = (uint32_t)FindLineByName(u"B");
    C = (uint32_t)FindLineByName(u"C");
    // The grid is left first, so InitGrid starts from an empty grid even if another test left one
    // behind.
    ExitGrid();
    ASSERT_EQ(InitGrid(), 0);
    InitDepots();
    SetCell(10, 10, 0, 137);
    SetCell(10, 12, 0, 137);
    // Nord gets slots 1 and 2 on the two cells just set, so references to Nord:2 resolve while
    // Nord:3 does not.
    ASSERT_GE(CreateDepotSlotAt(10, 10, 0, u"Nord", 1), 0);
    ASSERT_GE(CreateDepotSlotAt(10, 12, 0, u"Nord", 2), 0);
    nord = FindDepotByName(u"Nord", 0);
    ASSERT_GT(nord, 0);
    // Message counts start from zero, so each test sees only its own message boxes.
    MsgSeamReset();
  }
  void TearDown() override {
    // Freed in the reverse order of SetUp.
    FreeDepots();
    ExitGrid();
    ClearLineTable();
  }
  // Fills all COND_MAX_WORDS words before parsing, then keeps only the n words returned; on a
  // negative code the vector is left empty. The record starts at the output with no earlier words,
  // so no clash check reaches outside this text.
  static int Parse(const char16_t* text, int kind, Words* out, int lenient = 0) {
    out->assign(COND_MAX_WORDS, 0xDEADBEEFu);
    int n = ParseConditionText(text, out->data(), kind, out->data(), 0, lenient);
    out->resize(n > 0 ? (size_t)n : 0);
    return n;
  }
  static std::u16string Format(const Words& w, int capacity = COND_TEXT_CAPACITY,
                               int* result = nullptr) {
    // One char more than the capacity, filled with '#', so any position the formatter leaves
    // unwritten shows up in the result. The string is read up to the terminator that
    // FormatConditionText writes, so capacity 8 gives at most 7 characters.
    std::vector<char16_t> b((size_t)capacity + 1, u'#');
    int r = FormatConditionText(b.data(), capacity, w.data(), (int)w.size());
    if (result) *result = r;
    return b.data();
  }
  static int LastMessage() {
    const MsgBoxCall* c = MsgSeamLastCall();
    // Message boxes carry their message number plus 50000 as help topic; 0 means no box was shown.
    return c ? (int)c->helpTopic - 50000 : 0;
  }
};
}  // namespace

TEST_F(Conditions, TextsOfEachKindBecomeWordsAndFormatBack) {
  // Slot 2 of Nord; the ! marker after it sets 0x8000 in the slot word.
  uint32_t nordSlot2 = 2;
  // Each entry is one word with its count of lines, then the line ids (0 for *), then a flag word,
  // then the data of each flagged item. A comma starts a new entry and + adds a line to the same
  // entry, so A+B,C(...) begins 2, A, B, 0 and then 1, C.
  const struct {
    const char16_t* text;
    int kind;
    Words words;
    const char16_t* formatted;  // null: the text itself
  } cases[] = {
      {u"", 1, {}, nullptr},
      {u"A(Z=3-7+9)", 1, {1, A, LREF_RANGE, 4, 3, DASH, 7, 9}, nullptr},
      {u" A ( Z = 3 - 7 + 9 ) ", 1, {1, A, LREF_RANGE, 4, 3, DASH, 7, 9}, u"A(Z=3-7+9)"},
      {u"*(T=8:00-9:30)", 1, {1, 0, LREF_WINDOWS, 1, ANY | H(8), ANY | H(9, 30)}, nullptr},
      {u"A(t=Mon)", 1, {1, A, LREF_WINDOWS, 1, MON, TUE}, u"A(T=Mon)"},
      {u"A(T=Sun)", 1, {1, A, LREF_WINDOWS, 1, SUN, MON}, nullptr},
      {u"A(T=Mon:8:00-Tue:7:00)", 1, {1, A, LREF_WINDOWS, 1, MON | H(8), TUE | H(7)}, nullptr},
      {u"A(T=Mon:22:00-6:00)",
       1,
       {1, A, LREF_WINDOWS, 1, MON | H(22), TUE | H(6)},
       u"A(T=Mon:22:00-Tue:6:00)"},
      {u"A+B,C(T=8:00-9:00 +10:00-11:00,Z=5)",
       1,
       {2, A, B, 0, 1, C, LREF_WINDOWS | LREF_RANGE, 2, ANY | H(8), ANY | H(9), ANY | H(10),
        ANY | H(11), 1, 5},
       u"A+B, C(T=8:00-9:00 +10:00-11:00,Z=5)"},
      {u"A(Z=1,L=B,R=2-5,C=P,Y=e,D=R,N=max,S=1.50,V=0.05,O=1,P=0,A2=8:00:Nord:2!,E0=X,K=12.5,"
       u"I=-5,W=1:30)",
       2,
       {1,
        A,
        LREF_RANGE | LREF_TARGET | LREF_WAIT | LREF_CATEGORY | LREF_TYPE | LREF_WAY_KINDS |
            LREF_SUB_NUMBER | LREF_ACCELERATION | LREF_BRAKE | LREF_ATTR_8 | LREF_ATTR_4 |
            LREF_SCHEDULE_B | LREF_SCHEDULE_A | LREF_MAX_SPEED | LREF_VEHICLE_INDEX | LREF_BLOCKED,
        1,
        1,
        B,
        5u << 16 | 2,
        1,
        1,
        4,
        32766,
        150,
        5,
        1,
        0,
        1,
        ANY | H(8),
        (uint32_t)nord,
        nordSlot2 | 0x8000,
        2,
        1,
        0x180000,
        0,
        0,
        0,
        12500,
        (uint32_t)-5,
        5400},
       u"A(Z=1,L=B,R=2-5,C=P,Y=E,D=R,N=MAX,S=1.50,V=0.05,O=1,P=0,A2=8:00:Nord:2!,E0=X,"
       u"K=12.500,I=-5,W=1:30)"},
      {u"A(M=Y)", 3, {1, A, LREF_STATE, 1}, nullptr},
      {u"A(B=D:Nord:2)", 3, {1, A, LREF_DEPOT_ORDER, 1 | 4, (uint32_t)nord, 2}, nullptr},
      {u"A(B=A)", 3, {1, A, LREF_DEPOT_ORDER, 3}, nullptr},
      {u"*(L=B)", 4, {1, 0, LREF_TARGET, B}, nullptr},
  };
  // Each case is parsed, formatted and parsed again from its own formatted text.
  for (const auto& c : cases) {
    Words w;
    int n = Parse(c.text, c.kind, &w);
    std::string what(c.text, c.text + StringLength(c.text));
    // ASSERT stops this case before words of another length are compared.
    ASSERT_EQ(n, (int)c.words.size()) << what;
    EXPECT_EQ(w, c.words) << what;
    // Spaces are dropped, letters and keywords come back upper case, short forms are written out
    // in full, and entries are joined by ", ".
    EXPECT_EQ(Format(w), c.formatted ? c.formatted : c.text) << what;
    Words again;
    // The formatted text must parse back to the same words, so formatting loses nothing the parser
    // keeps.
    EXPECT_EQ(Parse(Format(w).c_str(), c.kind, &again), n) << what;
    EXPECT_EQ(again, w) << what;
  }
  // No valid text may open a message box.
  EXPECT_EQ(MsgSeamCallCount(), 0);
}

TEST_F(Conditions, EachRefusalHasItsCodeAndMessage) {
  std::u16string names;
  // 21 lines in one entry, one more than the parser takes.
  for (int i = 0; i < 21; i++) names += i ? u"+A" : u"A";
  // 21 windows, and entries of 20 windows each (44 words): the 14th does not fit the record.
  std::u16string windows = u"A(T=", full;
  for (int h = 0; h < 21; h++) {
    std::string w = (h ? "+" : "") + std::to_string(h) + ":00-" + std::to_string(h) + ":30";
    windows += std::u16string(w.begin(), w.end());
    // After h == 19 the text holds windows 0 to 19, so full is an entry of exactly 20 windows.
    if (h == 19) full = windows + u")";
  }
  windows += u")";
  const std::u16string twenty = full;
  // Each copy takes 44 words: count, line, flags, window count and 40 window words. 13 copies fill
  // 572 of the 600 record words, and the 14th would end at 616.
  for (int i = 1; i < 14; i++) full += u"," + twenty;
  // Message and its text (0: the depot resolver's own).
  const struct {
    const char16_t* text;
    int kind, code, message;
    uint32_t textId;
  } cases[] = {
      {u"A(Q=1)", 2, -1, 849, 21031},
      {u"A(Z=1)X", 1, -1, 856, 21031},
      {u"A,)", 1, -1, 856, 21031},
      {u"A,A", 1, -2, 853, 21017},
      {u"*(Z=1),A", 1, -2, 869, 21019},
      {u"A(Z=1),B+A(Z=1-2)", 1, -3, 854, 21018},
      {u"A(T=8:00-8:00)", 1, -4, 843, 21012},
      {u"A(T=8:00-9:00+8:30-10:00)", 1, -4, 762, 21027},
      {u"A(T=8:00-9:00,T=Mon)", 1, -4, 857, 21033},
      {u"A(Z=1,Z=2)", 1, -11, 757, 21089},
      {u"A(L=B)", 1, -6, 845, 21013},
      {u"A(L=Nope)", 2, -6, 846, 21014},
      {u"A(L=A)", 2, -6, 848, 21015},
      {u"A(L=B,L=C)", 2, -6, 858, 21034},
      {u"A(T=Mon)", 3, -7, 852, 21037},
      {u"A(R=5)", 2, -8, 804, 21050},
      {u"A(R=0-5)", 2, -8, 806, 21052},
      {u"A(R=5-3)", 2, -8, 807, 21053},
      {u"A(R=1-3)", 1, -8, 803, 21049},
      {u"A(Y=Q)", 2, -9, 767, 21082},
      {u"A(C=Q)", 2, -9, 897, 21057},
      {u"*", 1, -10, 868, 21030},
      {u"*(L=B)", 2, -10, 868, 21030},
      {u"A(Z=0)", 1, -11, 753, 21090},
      {u"A(Z=4294967297)", 1, -11, 753, 21090},
      {u"A(Z=7-3)", 1, -11, 754, 21091},
      {u"A(Z=3-7+5)", 1, -11, 755, 21092},
      {u"A(Z=1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21)", 1, -11, 756, 21093},
      {u"A(Z3)", 1, -12, 799, 21066},
      {u"A(N=1000)", 2, -13, 798, 21065},
      {u"A(N=4294967297)", 2, -13, 798, 21065},
      {u"A(D=Q)", 2, -14, 796, 21064},
      {u"A(S=0.04)", 2, -15, 794, 21063},
      {u"A(V=3.01)", 2, -16, 794, 21063},
      {u"A(O=2)", 2, -17, 792, 21051},
      {u"A(P=2)", 2, -18, 790, 21056},
      {u"A(A0=8:00)", 2, -19, 764, 21085},
      {u"A(A1=X,A1=X)", 2, -19, 841, 21010},
      {u"A(A0=X,A1=X)", 2, -19, 842, 21011},
      {u"A(A1=8:00:Nowhere)", 2, -19, 782, 0},
      {u"A(E1=8:00:Nord:100)", 2, -20, 783, 0},
      {u"A(K=0)", 2, -21, 777, 21075},
      {u"A(I=200)", 2, -22, 772, 21026},
      {u"A(M=Y)", 2, -23, 768, 21055},
      {u"A(M=Q)", 3, -23, 769, 21079},
      {names.c_str(), 1, -24, 759, 21086},
      {u"A+*", 1, -25, 760, 21087},
      {u"A+B+A", 1, -25, 761, 21088},
      {u"A(M=Y,B=N)", 3, -26, 750, 21094},
      {u"A(B=D:Nowhere)", 3, -26, 747, 0},
      {u"A(W=25:00)", 2, -27, 743, 21098},
      {u"A(W=-1)", 2, -27, 743, 21098},
      {u"A(W=-5:00)", 2, -27, 743, 21098},
      {u"A(W=1:-30)", 2, -27, 743, 21098},
      {u"A(W=4294967296)", 2, -27, 743, 21098},
      // A bad day-time in a window: the day-time reader's own message alone, or 856 when there
      // is nothing to read.
      {u"A(T=25:00-26:00)", 1, -4, 342, 18012},
      {u"A(T=8:00-26:00)", 1, -4, 342, 18012},
      {u"A(T=-)", 1, -4, 856, 21031},
      {u"A(T=)", 1, -4, 856, 21031},
      {u"A(T=Mon-)", 1, -4, 819, 21083},
      {u"A(T=8:00-)", 1, -4, 856, 21031},
      {u"A(T=8:00)", 1, -4, 856, 21031},
      {u"A(B=Q)", 3, -26, 752, 21095},
      {windows.c_str(), 1, -4, 763, 21032},
      {full.c_str(), 1, -5, 851, 21016},
      // The second item of one kind in an entry.
      {u"A(R=1-3,R=2-5)", 2, -8, 859, 21035},
      {u"A(Y=E,Y=E)", 2, -9, 850, 21036},
      {u"A(C=P,C=P)", 2, -9, 765, 21080},
      {u"A(N=1,N=MAX)", 2, -13, 805, 21067},
      {u"A(D=R,D=F)", 2, -14, 847, 21068},
      {u"A(S=1,S=2)", 2, -15, 895, 21069},
      {u"A(V=0,V=1)", 2, -16, 896, 21070},
      {u"A(O=1,O=0)", 2, -17, 787, 21039},
      {u"A(P=0,P=0)", 2, -18, 788, 21048},
      {u"A(K=1,K=2)", 2, -21, 881, 21005},
      {u"A(I=-1,I=1)", 2, -22, 778, 21024},
      {u"A(M=Y,M=N)", 3, -23, 770, 21094},
      {u"A(B=N,M=Y)", 3, -23, 770, 21094},
      {u"A(W=1:00,W=2:00)", 2, -27, 741, 21096},
      // An item that the usage kind does not take.
      {u"A(Y=E)", 1, -9, 766, 21081},
      {u"A(C=P)", 4, -9, 894, 21054},
      {u"A(N=1)", 1, -13, 797, 21055},
      {u"A(D=R)", 4, -14, 795, 21055},
      {u"A(S=1)", 1, -15, 793, 21055},
      {u"A(V=1)", 4, -16, 793, 21055},
      {u"A(O=1)", 1, -17, 791, 21055},
      {u"A(P=1)", 4, -18, 789, 21055},
      {u"A(A1=8:00)", 1, -19, 779, 21071},
      {u"A(E2=X)", 4, -20, 779, 21071},
      {u"A(K=1)", 1, -21, 776, 21073},
      {u"A(I=1)", 4, -22, 771, 21025},
      {u"A(B=N)", 2, -26, 751, 21055},
      {u"A(W=1:00)", 4, -27, 742, 21097},
  };
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    MsgSeamReset();
    Words w;
    // Every refusal returns its negative code and leaves the words empty.
    EXPECT_EQ(Parse(c.text, c.kind, &w), c.code) << what;
    // Exactly one message box per refusal, even where several checks could fail.
    EXPECT_EQ(MsgSeamCallCount(), 1) << what;
    EXPECT_EQ(LastMessage(), c.message) << what;
    if (c.textId && MsgSeamLastCall()) {
      // The shown text starts with the language text (up to its first field).
      std::u16string lang = GetLangText(c.textId);
      // With no % in the text, find gives npos and the whole text is compared.
      lang = lang.substr(0, lang.find(u'%'));
      EXPECT_EQ(std::u16string(MsgSeamLastCall()->text).substr(0, lang.size()), lang) << what;
    }
    // Lenient mode shows nothing.
    MsgSeamReset();
    // The result is not checked here, since lenient mode may drop the entry or still refuse; it
    // only must not open a box.
    Parse(c.text, c.kind, &w, 1);
    EXPECT_EQ(MsgSeamCallCount(), 0) << what;
  }
}

TEST_F(Conditions, ClashCheckCoversTheWordsBefore) {
  Words record(COND_MAX_WORDS, 0);
  // Seven words: 1, A, the range flag, 3, 1, DASH, 5.
  int n = ParseConditionText(u"A(Z=1-5)", record.data(), 1, record.data(), 0, 0);
  ASSERT_EQ(n, 7);
  // The new text is written behind the first and is given the record start and its 7 words, so
  // B+A(Z=3) is checked against A(Z=1-5) and clashes.
  EXPECT_EQ(ParseConditionText(u"B+A(Z=3)", record.data() + n, 1, record.data(), n, 0), -3);
  EXPECT_EQ(LastMessage(), 854);
  // Z=6 lies outside 1-5, so its six words are returned: 2, B, A, flags, 1, 6.
  EXPECT_EQ(ParseConditionText(u"B+A(Z=6)", record.data() + n, 1, record.data(), n, 0), 6);
  // Different times do not clash; an entry without times takes every time.
  EXPECT_EQ(ParseConditions(u"A(T=8:00-9:00),A(T=9:00-10:00)", 1, record.data()), 12);
  Words w;
  EXPECT_EQ(Parse(u"A(T=8:00-9:00),A(T=9:00-10:00)", 1, &w), 12);
  EXPECT_EQ(Parse(u"A(T=8:00-9:00),A(Z=4)", 1, &w), -3);
}

TEST_F(Conditions, LenientParsingDropsWhatCannotBeResolved) {
  const struct {
    const char16_t* text;
    int kind;
    const char16_t* kept;
  } cases[] = {
      {u"Nope(Z=1),A(Z=2)", 1, u"A(Z=2)"},
      {u"A(L=Nope,Z=1),B(Z=1)", 2, u"B(Z=1)"},
      {u"A(A1=8:00:Nowhere,Z=3),B(Z=2)", 2, u"B(Z=2)"},
      {u"A(A1=25:00),B(E1=X:Nord:1)", 2, u"B(E1=X:Nord:1)"},
      {u"A(B=D:Nowhere)", 3, u"A(B=D)"},
      {u"*", 1, u"*"},
  };
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    Words w(COND_MAX_WORDS, 0);
    // ParseConditions parses leniently into an empty record, dropping unresolved entries without a
    // message.
    int n = ParseConditions(c.text, c.kind, w.data());
    ASSERT_GE(n, 0) << what;
    w.resize((size_t)n);
    // Formatting the kept words shows which entries survived. An unknown depot in B=D loses only
    // the depot, and the entry stays.
    EXPECT_EQ(Format(w), c.kept) << what;
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // Other faults keep their codes.
  Words w(COND_MAX_WORDS, 0);
  EXPECT_EQ(ParseConditions(u"A(Z=0)", 1, w.data()), -11);
}

TEST_F(Conditions, NoWordIsWrittenPastTheRecord) {
  for (int lenient = 0; lenient <= 1; lenient++) {
    // Exactly COND_MAX_WORDS words: the sanitizer sees any write behind them.
    std::vector<uint32_t> record(COND_MAX_WORDS, 7);
    // A(Z=1) needs five words, so it fits when at most 595 words come before it and is refused at
    // 596, 598 and 600.
    for (int before : {598, 596, 595, 600}) {
      // Empty entries (no lines, no items) before, a sentinel behind.
      std::fill(record.begin(), record.begin() + before, 0);
      std::fill(record.begin() + before, record.end(), 7);
      int r =
          ParseConditionText(u"A(Z=1)", record.data() + before, 1, record.data(), before, lenient);
      EXPECT_EQ(r, before <= 595 ? 5 : -5) << before << " " << lenient;
      // A refusal must leave every word from the write position to the end as the sentinel 7.
      if (r < 0)
        for (int i = before; i < COND_MAX_WORDS; i++) EXPECT_EQ(record[(size_t)i], 7u);
    }
    // A long text into an empty record: the entries that fit, then -5.
    std::u16string many;
    // Each entry needs six words, so 100 fit in the 600 words and the 101st is refused, even in
    // lenient mode.
    for (int i = 0; i < 120; i++) many += u"A(T=Mon),";
    std::vector<uint32_t> fresh(COND_MAX_WORDS, 0);
    EXPECT_EQ(ParseConditionText(many.c_str(), fresh.data(), 1, fresh.data(), 0, 1), -5);
  }
}

TEST_F(Conditions, FormattingStopsAtADamagedEntryOrAFullBuffer) {
  int r = -1;
  // The second entry claims more words than the record holds.
  Words damaged = {1, A, LREF_RANGE, 1, 4, 1, B, LREF_TARGET};
  // The first entry is formatted, and result 1 reports that formatting stopped at the second.
  EXPECT_EQ(Format(damaged, COND_TEXT_CAPACITY, &r), u"A(Z=4)");
  EXPECT_EQ(r, 1);
  // The entry claims 21 windows with no words behind them, so nothing is written.
  Words tooMany = {1, A, LREF_WINDOWS, 21};
  EXPECT_EQ(Format(tooMany, COND_TEXT_CAPACITY, &r), u"");
  EXPECT_EQ(r, 1);
  Words w;
  ASSERT_GT(Parse(u"A(Z=1+2+3),B(Z=4)", 1, &w), 0);
  EXPECT_EQ(Format(w, 100, &r), u"A(Z=1+2+3), B(Z=4)");
  EXPECT_EQ(r, 0);
  // Capacity 8 leaves room for seven characters and the terminator; the cut text comes back with
  // result 1.
  EXPECT_EQ(Format(w, 8, &r), u"A(Z=1+2");
  EXPECT_EQ(r, 1);
  char16_t small[8];
  MsgSeamReset();
  // With its last argument 1 the wrapper shows message 867 for the cut text. With 0 it shows
  // nothing, so the count stays at 1.
  EXPECT_EQ(FormatConditions(small, 8, w.data(), (int)w.size(), 1), 1);
  EXPECT_EQ(MsgSeamCallCount(), 1);
  EXPECT_EQ(LastMessage(), 867);
  EXPECT_EQ(FormatConditions(small, 8, w.data(), (int)w.size(), 0), 1);
  EXPECT_EQ(MsgSeamCallCount(), 1);
}

TEST_F(Conditions, TypeAndCategoryLettersIgnoreCase) {
  // Lower-case letters map back to the same type (1 to 10) and category (1 to 3).
  for (int t = 1; t <= 10; t++) EXPECT_EQ(TypeFromLetter(CharToLower(TypeLetter(t))), t);
  for (int c = 1; c <= 3; c++) EXPECT_EQ(CategoryFromLetter(CharToLower(CategoryLetter(c))), c);
}

// The item letters, the marker and the type and category letters of each language file: the rules
// that keep condition texts readable, and one set of item letters and marker for every language.
TEST_F(Conditions, LetterTextsFollowTheirRulesInEveryLanguage) {
  // Text ids of the item letters, the marker and the other letter sets, each with the least number
  // of letters it must hold.
  const uint32_t kLetterTexts[] = {21700, 21701, 21702, 21703, 21704, 19000};
  const size_t kLengths[] = {19, 3, 1, 3, 3, 1};
  // Characters the condition syntax uses for numbers, times and separators, which no letter may
  // be.
  const std::u16string kForbidden = u"0123456789 \t=,()+-:*";
  std::vector<std::u16string> english;
  for (const char16_t* file : {u"quil.lng", u"quil_de.lng"}) {
    ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", file), LANG_OK);
    std::string lang(file, file + StringLength(file));
    for (size_t t = 0; t < std::size(kLetterTexts); t++) {
      std::u16string letters = GetLangText(LANG_ID(kLetterTexts[t]));
      std::string what = lang + " " + std::to_string(kLetterTexts[t]);
      EXPECT_GE(letters.size(), kLengths[t]) << what;
      // The first file loaded fills english, and each later file must match it text by text.
      if (english.size() < std::size(kLetterTexts))
        english.push_back(letters);
      else
        EXPECT_EQ(letters, english[t]) << what << ": the same letters in every language";
      for (size_t i = 0; i < letters.size(); i++) {
        EXPECT_EQ(kForbidden.find(letters[i]), std::u16string::npos) << what << " letter " << i;
        // No two letters of one text may be equal ignoring case, since the parser reads them
        // without regard to case.
        for (size_t k = 0; k < i; k++)
          EXPECT_NE(CharToUpper(letters[i]), CharToUpper(letters[k])) << what << " letter " << i;
      }
    }
    // The marker ends a name; the no-time letter is no weekday's initial.
    const char16_t marker = GetLangText(LANG_ID(19000))[0];
    // A depot name can only stop at the marker if the marker is not a name character.
    EXPECT_EQ(IsNameChar(marker), 0) << lang;
    const char16_t noTime = CharToUpper(GetLangText(LANG_ID(21702))[0]);
    for (uint32_t day = 1; day <= 7; day++)
      EXPECT_NE(CharToUpper(GetLangText(LANG_ID(17020) + day)[0]), noTime) << lang << " " << day;
    // Type and category letters: the initials of their names in this language, each its own.
    for (int t = 1; t <= 10; t++) {
      // Type names start at text 19600, and category names at text 19615.
      EXPECT_EQ(TypeLetter(t), GetLangText(LANG_ID(19600) + (uint32_t)t - 1)[0]) << lang << t;
      EXPECT_EQ(TypeFromLetter(TypeLetter(t)), t) << lang << " type " << t;
    }
    for (int c = 1; c <= 3; c++) {
      EXPECT_EQ(CategoryLetter(c), GetLangText(LANG_ID(19615) + (uint32_t)c - 1)[0]) << lang << c;
      EXPECT_EQ(CategoryFromLetter(CategoryLetter(c)), c) << lang << " category " << c;
    }
  }
  // The English file is loaded back for the tests after this one.
  ASSERT_EQ(LoadMainLanguageFrom(std::string(QUIL_TEST_DATA_DIR) + "/", u"quil.lng"), LANG_OK);
}

// A condition text written in one language reads back to the same words in the other: every item
// whose letters come from the letter texts, the no-time letter and the marker.
TEST_F(Conditions, ConditionTextsPasteAcrossLanguages) {
  const struct {
    const char16_t* text;
    int kind;
  } cases[] = {
      {u"A+B(T=8:00-9:30 +22:00-1:00,Z=3-7+9,L=C,R=2-5,D=B,N=MAX,S=1.50,V=0.05,O=1,P=0,"
       u"A2=8:00:Nord:2!,E0=X,A1=X:Nord,K=12.5,I=-5,W=1:30)",
       2},
      {u"A(M=Y),B(M=A),C(M=N)", 3},
      {u"A(B=D:Nord:2),B(B=A),C(B=N)", 3},
      {u"A(T=8:00-9:00,Z=4,L=C),B(L=A)", 4},
  };
  const std::string dir = std::string(QUIL_TEST_DATA_DIR) + "/";
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    for (const char16_t* from : {u"quil.lng", u"quil_de.lng"}) {
      // Index 4 is '.' only in quil.lng, so to is always the other file.
      const char16_t* to = from[4] == u'.' ? u"quil_de.lng" : u"quil.lng";
      // The words are parsed in English each time, then written in from and read in to.
      ASSERT_EQ(LoadMainLanguageFrom(dir, u"quil.lng"), LANG_OK);
      Words words;
      ASSERT_GT(Parse(c.text, c.kind, &words), 0) << what;
      ASSERT_EQ(LoadMainLanguageFrom(dir, from), LANG_OK);
      std::u16string written = Format(words);
      ASSERT_EQ(LoadMainLanguageFrom(dir, to), LANG_OK);
      Words read;
      EXPECT_EQ(Parse(written.c_str(), c.kind, &read), (int)words.size()) << what;
      EXPECT_EQ(read, words) << what;
      // Formatting in the other language gives the very same text, so the letters do not differ
      // between the two files.
      EXPECT_EQ(Format(read), written) << what;
    }
  }
  EXPECT_EQ(MsgSeamCallCount(), 0);
  // English is loaded again for the tests that follow.
  ASSERT_EQ(LoadMainLanguageFrom(dir, u"quil.lng"), LANG_OK);
}

TEST_F(Conditions, DepotReferencesUnderEachFlag) {
  const struct {
    const char16_t* text;
    int flags, result, slot, message;
  } cases[] = {
      {u"Nord", 0, 1, 1, 0},
      {u"Nord", DEPREF_NO_DEFAULT_SLOT, 1, 0, 0},
      {u" Nord:2", 0, 1, 2, 0},
      {u"Nord:2!", 0, 1, 2, 0},
      {u"Nord:2!", DEPREF_MARKER, 1, 2 | DEPREF_MARKED, 0},
      {u"Nord!", DEPREF_MARKER, 1, 1 | DEPREF_MARKED, 0},
      {u"!", DEPREF_MARKER, 0, DEPREF_MARKED, 0},
      {u"", 0, 0, 0, 0},
      {u"", DEPREF_EMPTY_IS_ERROR, -1, -7, 3},
      {u"Sued", 0, -1, -7, 4},
      {u"Sued:3", DEPREF_ACCEPT_UNKNOWN, 0, 3, 0},
      {u"Nord:3", 0, -1, -7, 4},
      {u"Nord:100", 0, -1, -7, 5},
      {u"Nord:4294967297", DEPREF_ACCEPT_UNKNOWN, -1, -7, 5},
      {u"Nord:100", DEPREF_SILENT, -1, -7, 0},
      {u"Abcdefghijklmnopq", 0, -1, -7, 1},
      {u"No$rd", 0, -1, -7, 2},
  };
  for (const auto& c : cases) {
    std::string what(c.text, c.text + StringLength(c.text));
    MsgSeamReset();
    // -7 stays where the resolver leaves the slot untouched.
    int slot = -7;
    // The five numbers are the messages shown for each fault and come back through LastMessage.
    // They are 1 for a name over the length limit, 2 for a character no name may hold, and 3 for
    // an empty text under DEPREF_EMPTY_IS_ERROR. They are 4 for an unknown depot or slot and 5 for
    // a slot number out of range; DEPREF_SILENT shows none of them.
    int r = ResolveDepotReference(c.text, c.flags, 1, 2, 3, 4, 5, &slot);
    // A positive expected result stands for Nord's id, which only SetUp knows.
    EXPECT_EQ(r, c.result > 0 ? nord : c.result) << what;
    EXPECT_EQ(slot, c.slot) << what;
    EXPECT_EQ(LastMessage(), c.message) << what;
  }
}
