// The hand-over between the composition windows: what the program-wide variables hold and
// what a window reads from them and writes back.

#include <gtest/gtest.h>

#include "composition/Selection.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"

using company::Kind;
using composition::Insertion;
using composition::Selection;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

TEST(Selection, KindCodesBecomeLevelsAndGoBackAsTheyCame) {
    const struct {
        const char* shubetsu;
        const char* tsuika;
        std::optional<Kind> row;
        std::optional<Insertion> insert;
        composition::InsertProcedure procedure;  // the insertion the pair names
    } cases[] = {
        {"1", "10", Kind::Title, Insertion{Kind::Preamble}, Tuika0110},
        {"10", "2", Kind::Preamble, Insertion{Kind::Chapter}, Tuika1002},
        {"3", "3", Kind::Article, Insertion{Kind::Article}, Tuika0303},
        // The article's new first paragraph and a paragraph after the one acted on.
        {"4", "0", Kind::Paragraph, Insertion{Kind::Paragraph, true}, Tuika0400},
        {"4", "4", Kind::Paragraph, Insertion{Kind::Paragraph}, Tuika0404},
        {"7", "7", Kind::Kana, Insertion{Kind::Kana}, Tuika0707},
        // Pairs outside the twenty, and values that name nothing.
        {"2", "2", Kind::Chapter, Insertion{Kind::Chapter}, nullptr},
        {"10", "0", Kind::Preamble, Insertion{Kind::Paragraph, true}, nullptr},
        {"-", "", std::nullopt, std::nullopt, nullptr},
        {"99", "x", std::nullopt, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shubetsu) + "/" + c.tsuika);
        gShubetsu = s(c.shubetsu);
        gTsuikaShubetsu = s(c.tsuika);
        const Selection sel = Selection::fromGlobals();
        EXPECT_EQ(sel.row, c.row);
        EXPECT_EQ(sel.insert, c.insert);
        const composition::InsertAction* action = composition::insertActionOf(sel);
        EXPECT_EQ(action ? action->procedure : nullptr, c.procedure);
        gShubetsu = gTsuikaShubetsu = s("?");
        sel.toGlobals();
        // What names nothing is left as it stands.
        EXPECT_EQ(gShubetsu, c.row ? s(c.shubetsu) : s("?"));
        EXPECT_EQ(gTsuikaShubetsu, c.insert ? s(c.tsuika) : s("?"));
    }
}

// What a window hands on replaces what the window before it handed on: the row kind of a
// removal (no insertion), the insertion of a hand-over without a row, and both, each whatever
// the other is.
TEST(Selection, AHandOverWritesItsRowAndItsInsertionOverTheOnesBefore) {
    const struct {
        std::optional<Kind> row;
        std::optional<Insertion> insert;
    } cases[] = {
        {Kind::Paragraph, std::nullopt},
        {Kind::Kana, std::nullopt},
        {std::nullopt, Insertion{Kind::Item}},
        {std::nullopt, Insertion{Kind::Paragraph, true}},
        {Kind::Article, Insertion{Kind::Article}},
        {Kind::Paragraph, Insertion{Kind::Paragraph, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.row ? int(*c.row) : -1) << "/" << (c.insert ? int(c.insert->kind) : -1));
        // The hand-over before: a chapter row and an insertion of a chapter.
        gShubetsu = gTsuikaShubetsu = company::kindCode(Kind::Chapter);
        Selection sel;
        sel.row = c.row;
        sel.insert = c.insert;
        sel.toGlobals();
        const Selection read = Selection::fromGlobals();
        EXPECT_EQ(read.row, c.row ? c.row : std::optional<Kind>(Kind::Chapter));
        EXPECT_EQ(read.insert, c.insert ? c.insert : std::optional<Insertion>(Insertion{Kind::Chapter}));
    }
}

TEST(Selection, ARowViewHandsOnTheCodesOfTheLevelsItLists) {
    company::ElementKey line;
    line.bunshoCode = s("2");
    line.kiteiCode = s("09");
    line.shoCode = s("03");
    line.joCode = s("0120");
    line.kouCode = s("02");
    line.gouCode = s("01");
    line.maruCode = s("04");
    line.irohaCode = s("05");
    const struct {
        company::RowView view;
        QStringList codes;  // 文章形式, 規程, 章 .. イロハ afterwards
    } cases[] = {
        {company::RowView::Regulation, {s("1"), s("01"), s("03"), s("0120"), s("k"), s("g"), s("m"), s("i")}},
        {company::RowView::Article, {s("1"), s("01"), s("s"), s("j"), s("02"), s("01"), s("04"), s("05")}},
    };
    for (const auto& c : cases) {
        Selection sel;
        sel.key = company::ElementKey::fromCodes(s("1"), s("01"), {s("s"), s("j"), s("k"), s("g"), s("m"), s("i")});
        sel.line = 7;
        sel.takeCodesOf(c.view, line);
        sel.toGlobals();
        EXPECT_EQ((QStringList{gBunshoCode, gKiteiCode, gShoCode, gJoCode, gKouCode, gGouCode, gMaruCode, gIrohaCode}),
                  c.codes);
        EXPECT_EQ(gSentakuGyou, 7);
        const composition::KaijoTarget t = Selection::fromGlobals().target();
        EXPECT_EQ(t.sentakuGyou, 7);
        EXPECT_EQ(t.codes(), c.codes.mid(2));
    }
}

}  // namespace
