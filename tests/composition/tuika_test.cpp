// Insertion of the preamble, chapters and articles: the whole row sets before and after,
// the flags in the dictionary and in 変数テーブル語句, the refusals before any change and the
// rollback of every table when a statement fails inside the insertion.

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <functional>

#include "platform/db/Transaction.h"
#include "composition/Kaijo.h"
#include "composition/Tuika.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using composition::frmMakesentaku_kaijo;
using composition::frmMakesentaku_tsuika;

using namespace compo_test;
using composition::InsertTarget;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QStringList L(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines) out << QString::fromUtf8(l);
    return out;
}

class TuikaTest : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        gConn->BeginTrans();
        build();
        gConn->CommitTrans();
    }

    // Regulation 01, style 1, composed: title; chapter 01 with articles 0010, 0020, 0030;
    // chapter 02 with articles 0040, 0050 (each with one paragraph row). The dictionary also
    // holds a preamble of three pieces, chapter 03 with articles 0060 (chosen), 0070 (not
    // chosen) and 0080 (chosen), and article 0045 of chapter 02 with a subtree.
    void build() {
        const QVariant none;
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "規則"});
        addUpper({2, "2", 1, "01", "", "", "", "", "", "0", "章01"});
        addUpper({3, "3", 1, "01", "0010", "", "", "", "", "0", "条0010"});
        addUpper({4, "3", 2, "01", "0020", "", "", "", "", "0", "条0020"});
        addUpper({5, "3", 3, "01", "0030", "", "", "", "", "0", "条0030"});
        addUpper({6, "2", 2, "02", "", "", "", "", "", "0", "章02"});
        addUpper({7, "3", 4, "02", "0040", "", "", "", "", "0", "条0040"});
        addUpper({8, "3", 5, "02", "0050", "", "", "", "", "0", "条0050"});
        for (auto [c, a] : {std::pair{"01", "0010"}, {"01", "0020"}, {"01", "0030"}, {"02", "0040"}, {"02", "0050"}})
            addLower({1, "4", 1, s(c), s(a), "01", "", "", "", "0", "項"});
        // The other style and another regulation, which no insertion touches.
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "規則"}, "2");
        addUpper({2, "2", 1, "01", "", "", "", "", "", "0", "章01"}, "2");
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "別規程"}, "1", "02");

        for (const char* b : {"1", "2"}) {
            const QString bs = s(b);
            for (int piece = 1; piece <= 3; ++piece)
                exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文, 変数語句, 変更フラグ, 選択フラグ) "
                       "values (?, '01', '01', ?, ?, ?, ?, 0, ?)"),
                     {bs, QString::number(piece), piece == 1 ? 1 : 0, s("前文") + QString::number(piece),
                      piece == 2 ? 1 : 0, piece == 3 ? 1 : 0});
            for (auto [c, sel] : {std::pair{"01", 1}, {"02", 1}, {"03", 0}})
                exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 変更フラグ, 選択フラグ) values (?, '01', ?, ?, 1, ?)"),
                     {bs, s(c), s("章") + s(c), sel});
            for (auto [c, a, sel] : {std::tuple{"01", "0010", 1}, {"01", "0020", 1}, {"01", "0030", 1},
                                     {"01", "0015", 0}, {"02", "0040", 1}, {"02", "0045", 0}, {"02", "0050", 1}, {"03", "0060", 1},
                                     {"03", "0070", 0}, {"03", "0080", 1}})
                exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                       "values (?, '01', ?, ?, ?, 0, ?, ?)"),
                     {bs, s(c), s(a), s("条") + s(a), s("正式") + s(a), sel});
        }
        // Below article 0045: paragraph 01 in two pieces with items 01 and 02, item 01 with
        // circled sub-item 01 holding kana sub-items 01 and 02; paragraph 02 of one row;
        // paragraph 03 not chosen (with a chosen item that therefore stays out).
        para("02", "0045", "01", 2, 1);
        item("02", "0045", "01", "01", 0, 1);
        item("02", "0045", "01", "02", 0, 1);
        item("02", "0045", "01", "03", 0, 0);
        circled("02", "0045", "01", "01", "01", 0, 1);
        kana("02", "0045", "01", "01", "01", "01", 0, 1);
        kana("02", "0045", "01", "01", "01", "02", 0, 1);
        para("02", "0045", "02", 0, 1);
        para("02", "0045", "03", 0, 0);
        item("02", "0045", "03", "01", 0, 1);
        // Below the articles of chapter 03: one paragraph each; 0060's in three pieces.
        para("03", "0060", "01", 3, 1);
        para("03", "0070", "01", 0, 1);
        para("03", "0080", "01", 0, 1);
        item("03", "0080", "01", "01", 2, 1);

        // Phrases: code, kind, chapter, article, paragraph, item, circled, kana, regulation.
        const char* P[][9] = {
            {"P10", "10", "", "", "", "", "", "", "01"},  {"Q10", "10", "", "", "", "", "", "", "02"},
            {"P60", "4", "03", "0060", "01", "", "", "", "01"}, {"P70", "4", "03", "0070", "01", "", "", "", "01"},
            {"P80", "5", "03", "0080", "01", "01", "", "", "01"}, {"P45", "4", "02", "0045", "01", "", "", "", "01"},
            {"P45k", "7", "02", "0045", "01", "01", "01", "02", "01"}, {"P40", "4", "02", "0040", "01", "", "", "", "01"},
            {"X60", "4", "03", "0060", "01", "", "", "", "02"},
        };
        for (const auto& p : P)
            exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                   "号の細分丸Code, 号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) "
                   "values (?,'',?,?,?,?,?,?,?,'',?,'',0)"),
                 {s(p[0]), s(p[8]), s(p[2]), s(p[3]), s(p[4]), s(p[5]), s(p[6]), s(p[7]), s(p[1])});
    }

    // One element of a level below the article, in both styles: pieces 0 is one row
    // (結合 '0'), otherwise pieces '1'..n; sel is the head's 選択フラグ (the other pieces
    // are not chosen: they come along with their head).
    void element(const char* table, const QStringList& parents, const char* code, int pieces, int sel) {
        static const QStringList parentColumns = {s("章Code"), s("条Code"), s("項Code"), s("号Code"), s("号の細分丸Code")};
        const QString t = s(table);
        for (const char* b : {"1", "2"})
            for (int k = pieces == 0 ? 0 : 1; k <= pieces; ++k) {
                QString cols = s("文章形式Code, 規程Code");
                QString marks = s("?, '01'");
                QVariantList v{s(b)};
                for (int i = 0; i < parents.size(); ++i) {
                    cols += s(", ") + parentColumns[i];
                    marks += s(", ?");
                    v << parents[i];
                }
                cols += s(", Code, ") + t + s(", 結合, 改行, テンプレート, 変数語句, 変数番号, 変更フラグ, 選択フラグ");
                marks += s(", ?, ?, ?, ?, ?, 0, 0, 0, ?");
                v << s(code) << t + s(code) + s("-") + QString::number(k) << QString::number(k) << (k > 1 ? 1 : 0)
                  << (k == 2 ? s("5") : s("0")) << (k <= 1 ? sel : 0);
                exec(s("insert into ") + t + s(" (") + cols + s(") values (") + marks + s(")"), v);
            }
    }
    void para(const char* sho, const char* jo, const char* code, int pieces, int sel) {
        element("項", {s(sho), s(jo)}, code, pieces, sel);
    }
    void item(const char* sho, const char* jo, const char* kou, const char* code, int pieces, int sel) {
        element("号", {s(sho), s(jo), s(kou)}, code, pieces, sel);
    }
    void circled(const char* sho, const char* jo, const char* kou, const char* gou, const char* code, int pieces,
                 int sel) {
        element("号の細分丸", {s(sho), s(jo), s(kou), s(gou)}, code, pieces, sel);
    }
    void kana(const char* sho, const char* jo, const char* kou, const char* gou, const char* maru, const char* code,
              int pieces, int sel) {
        element("号の細分イロハ", {s(sho), s(jo), s(kou), s(gou), s(maru)}, code, pieces, sel);
    }

    InsertTarget at(int line, const char* sho = "", const char* jo = "") {
        InsertTarget t;
        t.bunshoCode = s("1");
        t.kiteiCode = s("01");
        t.shoCode = s(sho);
        t.joCode = s(jo);
        t.sentakuGyou = line;
        return t;
    }

    QStringList flaggedPhrases() { return rows(s("select Code from 変数テーブル語句 where 選択フラグ = 1 order by Code")); }
    // table:style:codes of the dictionary rows chosen, in one list.
    QStringList chosen(const char* table) {
        return rows(QStringLiteral("select * from \"%1\" where 選択フラグ = 1 and 文章形式Code = '1' order by ID")
                        .arg(s(table)));
    }
    // Everything that no insertion into regulation 01 of style 1 touches.
    QStringList untouched() {
        QStringList out = upperRows(s("2"));
        out += upperRows(s("1"), s("02"));
        for (const char* t : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"})
            out += rows(QStringLiteral("select * from \"%1\" where 文章形式Code = '2' order by ID").arg(s(t)));
        out += rows(s("select * from 変数テーブル語句 where 規程Code <> '01' order by ID"));
        return out;
    }

    void expectInserted(const composition::InsertOutcome& out) {
        EXPECT_FALSE(out) << out.text.toStdString();
        EXPECT_FALSE(gConn->inTransaction());
    }
};

// ---- the preamble

TEST_F(TuikaTest, PreambleGoesBelowTheTitleWithEveryPieceInOrder) {
    const QStringList before = untouched();
    expectInserted(Tuika0110(*gConn, at(0), s("01")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|10||||3", "5|2|1|01||0", "6|3|1|01|0010|0",
                              "7|3|2|01|0020|0", "8|3|3|01|0030|0", "9|2|2|02||0", "10|3|4|02|0040|0",
                              "11|3|5|02|0050|0"}));
    // Every column of a preamble row: no number, no codes, no template, copied flags.
    EXPECT_EQ(rows(s("select * from 作成データ補助～条 where 種別 = '10' and 文章形式Code = '1' order by 順番")),
              L({"12|2|10|01||||||||1|1|0|前文1|0|0|0|1|", "13|3|10|01||||||||2|0|0|前文2|1|0|0|1|",
                 "14|4|10|01||||||||3|0|0|前文3|0|0|0|1|"}));
    // Every piece is chosen now, also those that were not.
    EXPECT_EQ(chosen("前文").size(), 3);
    EXPECT_EQ(flaggedPhrases(), L({"P10"}));
    EXPECT_EQ(untouched(), before);
}

// ---- chapters

TEST_F(TuikaTest, ChapterBelowTheTitleBecomesChapterOneWithItsChosenArticles) {
    const QStringList before = untouched();
    expectInserted(Tuika0102(*gConn, at(0), s("03")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|03||0", "3|3|1|03|0060|0", "4|3|2|03|0080|0", "5|2|2|01||0",
                              "6|3|3|01|0010|0", "7|3|4|01|0020|0", "8|3|5|01|0030|0", "9|2|3|02||0",
                              "10|3|6|02|0040|0", "11|3|7|02|0050|0"}));
    // The chapter and article rows as the dictionary holds them.
    EXPECT_EQ(rows(s("select * from 作成データ補助～条 where 章Code = '03' order by 順番")),
              L({"12|2|2|01|1|03||||||0|0|0|章03|0|0|1|1|", "13|3|3|01|1|03|0060|||||0|0|0|条0060|0|0|0|1|正式0060",
                 "14|4|3|01|2|03|0080|||||0|0|0|条0080|0|0|0|1|正式0080"}));
    // Each chosen article with its own rows, 順番 from 1; the article not chosen has none.
    EXPECT_EQ(lowerRows(s("0060"), s("03")), L({"1|4|1|01||||1", "2|4|1|01||||2", "3|4|1|01||||3"}));
    EXPECT_EQ(lowerRows(s("0080"), s("03")), L({"1|4|1|01||||0", "2|5|1|01|01|||1", "3|5|1|01|01|||2"}));
    EXPECT_TRUE(lowerRows(s("0070"), s("03")).isEmpty());
    // The chapter is chosen; its articles keep their flags. Every phrase of kinds 4 to 7 of
    // the chapter is in use, also that of the article not taken.
    EXPECT_EQ(chosen("章").size(), 3);
    EXPECT_EQ(chosen("条").size(), 7);
    EXPECT_EQ(flaggedPhrases(), L({"P60", "P70", "P80"}));
    EXPECT_EQ(untouched(), before);
}

// Acted on any piece of the preamble -- the row view offers only its last -- the chapter
// follows the preamble's whole block, never one of its pieces.
TEST_F(TuikaTest, ChapterBelowThePreambleFollowsEveryPieceOfIt) {
    const QStringList composed = upperRows();
    for (int piece : {3, 1, 2}) {
        SCOPED_TRACE(piece);
        expectInserted(Tuika0110(*gConn, at(0), s("01")));
        expectInserted(Tuika1002(*gConn, at(piece), s("03")));
        EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|10||||3", "5|2|1|03||0", "6|3|1|03|0060|0",
                                  "7|3|2|03|0080|0", "8|2|2|01||0", "9|3|3|01|0010|0", "10|3|4|01|0020|0",
                                  "11|3|5|01|0030|0", "12|2|3|02||0", "13|3|6|02|0040|0", "14|3|7|02|0050|0"}));
        Kaijo02(*gConn, at(4, "03"));
        Kaijo10(*gConn, at(1));
        ASSERT_EQ(upperRows(), composed);
    }
}

// The worked example: the article at row 5 (the last of chapter 1) is acted on; the chosen
// chapter has two chosen articles.
TEST_F(TuikaTest, ChapterBelowTheLastArticleOfAChapterTakesTheNumbersAfterIt) {
    expectInserted(Tuika0302(*gConn, at(4, "01", "0030"), s("03")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|01||0", "3|3|1|01|0010|0", "4|3|2|01|0020|0", "5|3|3|01|0030|0",
                              "6|2|2|03||0", "7|3|4|03|0060|0", "8|3|5|03|0080|0", "9|2|3|02||0", "10|3|6|02|0040|0",
                              "11|3|7|02|0050|0"}));
}

TEST_F(TuikaTest, ChapterBelowTheLastRowOfTheRegulationMovesNothing) {
    expectInserted(Tuika0302(*gConn, at(7, "02", "0050"), s("03")));
    EXPECT_EQ(upperRows().mid(7), L({"8|3|5|02|0050|0", "9|2|3|03||0", "10|3|6|03|0060|0", "11|3|7|03|0080|0"}));
}

// Gaps among the later rows and numbers close; the insertion leaves them dense.
TEST_F(TuikaTest, ChapterInsertionClosesGapsInOrderAndNumbers) {
    exec(s("update 作成データ補助～条 set 順番 = 順番 * 2, 番号 = 番号 * 3 where 文章形式Code = '1' and 規程Code = '01' "
           "and 順番 > 1"));
    expectInserted(Tuika0102(*gConn, at(0), s("03")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|03||0", "3|3|1|03|0060|0", "4|3|2|03|0080|0", "5|2|2|01||0",
                              "6|3|3|01|0010|0", "7|3|4|01|0020|0", "8|3|5|01|0030|0", "9|2|3|02||0",
                              "10|3|6|02|0040|0", "11|3|7|02|0050|0"}));
}

// ---- articles

TEST_F(TuikaTest, ArticleBelowAChapterRowFollowsTheArticlesAboveIt) {
    const QStringList before = untouched();
    expectInserted(Tuika0203(*gConn, at(5, "02"), s("0045")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|01||0", "3|3|1|01|0010|0", "4|3|2|01|0020|0", "5|3|3|01|0030|0",
                              "6|2|2|02||0", "7|3|4|02|0045|0", "8|3|5|02|0040|0", "9|3|6|02|0050|0"}));
    // The chosen paragraphs in document order: pieces first, then the items with their
    // sub-items; the paragraph not chosen stays out with its chosen item.
    EXPECT_EQ(lowerRows(s("0045"), s("02")),
              L({"1|4|1|01||||1", "2|4|1|01||||2", "3|5|1|01|01|||0", "4|6|1|01|01|01||0", "5|7|1|01|01|01|01|0",
                 "6|7|2|01|01|01|02|0", "7|5|2|01|02|||0", "8|4|2|02||||0"}));
    // The copied columns of a second piece: its 改行, テンプレート and text.
    EXPECT_EQ(rows(s("select 改行, テンプレート, 本文, 正式名称 from 作成データ補助項～ where 条Code = '0045' and 順番 = 2")),
              L({"1|5|項01-2|"}));
    EXPECT_EQ(chosen("条").size(), 8);
    // The article's phrases of every kind below it, also that of the paragraph not taken.
    EXPECT_EQ(flaggedPhrases(), L({"P45", "P45k"}));
    EXPECT_EQ(untouched(), before);
}

TEST_F(TuikaTest, ArticleWithNoArticleAboveItIsArticleOne) {
    exec(s("delete from 作成データ補助～条 where 種別 = '3' and 章Code = '01'"));
    exec(s("update 作成データ補助～条 set 順番 = 順番 - 3, 番号 = 番号 - 3 where 章Code = '02' and 文章形式Code = '1' "
           "and 規程Code = '01'"));
    exec(s("update 作成データ補助～条 set 番号 = 2 where 種別 = '2' and 章Code = '02' and 文章形式Code = '1' and "
           "規程Code = '01'"));
    expectInserted(Tuika0203(*gConn, at(1, "01"), s("0020")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|01||0", "3|3|1|01|0020|0", "4|2|2|02||0", "5|3|2|02|0040|0",
                              "6|3|3|02|0050|0"}));
}

TEST_F(TuikaTest, ArticleBelowAnArticleTakesTheNumberAfterIt) {
    expectInserted(Tuika0303(*gConn, at(2, "01", "0010"), s("0015")));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|01||0", "3|3|1|01|0010|0", "4|3|2|01|0015|0", "5|3|3|01|0020|0",
                              "6|3|4|01|0030|0", "7|2|2|02||0", "8|3|5|02|0040|0", "9|3|6|02|0050|0"}));
}

TEST_F(TuikaTest, ArticleBelowTheLastRowOfTheRegulationMovesNothing) {
    expectInserted(Tuika0303(*gConn, at(7, "02", "0050"), s("0045")));
    EXPECT_EQ(upperRows().mid(6), L({"7|3|4|02|0040|0", "8|3|5|02|0050|0", "9|3|6|02|0045|0"}));
}

// Both members copy the same rows for the same dictionary content.
TEST_F(TuikaTest, ArticleBelowAChapterOrAnArticleCopiesTheSameRows) {
    expectInserted(Tuika0203(*gConn, at(5, "02"), s("0045")));
    const QStringList below = lowerRows(s("0045"), s("02"));
    exec(s("delete from 作成データ補助～条 where 条Code = '0045'"));
    exec(s("delete from 作成データ補助項～ where 条Code = '0045'"));
    expectInserted(Tuika0303(*gConn, at(7, "02", "0050"), s("0045")));
    EXPECT_EQ(lowerRows(s("0045"), s("02")), below);
}

}  // namespace

// ---- refusals and failures

namespace {

using Procedure = composition::InsertOutcome (*)(db::Connection&, const InsertTarget&, const QString&);

// Refusals come before any change: no transaction is begun and nothing is written.
TEST_F(TuikaTest, RefusalsComeBeforeAnyTransaction) {
    struct Case {
        const char* name;
        Procedure procedure;
        InsertTarget target;
        const char* code;
        const char* text;
        const char* title;
    };
    exec(s("insert into 作成データ補助～条 (順番, 種別, 規程Code, 章Code, 条Code, 結合, 文章形式Code) "
           "values (9, '10', '01', '', '', '1', '1')"));
    const std::vector<Case> cases = {
        {"preamble, nothing chosen", Tuika0110, at(0), "", "「前文」を指定してください", "未指定"},
        {"preamble in use (a piece of it)", Tuika0110, at(0), "01", "この前文は既に使用しています", "使用中"},
        {"chapter, nothing chosen", Tuika0102, at(0), "", "「章」を指定してください", "未指定"},
        {"chapter in use", Tuika1002, at(0), "02", "この章は既に使用しています", "使用中"},
        {"chapter in use, below an article", Tuika0302, at(4, "01", "0030"), "01", "この章は既に使用しています", "使用中"},
        {"article, nothing chosen", Tuika0203, at(1, "01"), "", "「条」を指定してください", "未指定"},
        {"article in use in its chapter", Tuika0303, at(2, "01", "0010"), "0020", "この条は既に使用しています", "使用中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused([&] { return c.procedure(*gConn, c.target, s(c.code)); }, s(c.text), s(c.title));
    }
}

// The same article Code under another chapter is another article.
TEST_F(TuikaTest, AnArticleCodeOfAnotherChapterIsNoObstacle) {
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('1', '01', '02', '0010', 'x', 0)"));
    expectInserted(Tuika0303(*gConn, at(6, "02", "0040"), s("0010")));
    EXPECT_EQ(upperRows().at(7), s("8|3|5|02|0010|0"));
}

// A statement failing after the first write leaves every table as it was.
TEST_F(TuikaTest, FailureInsideEveryInsertionRollsBackEveryTable) {
    struct Case {
        const char* name;
        Procedure procedure;
        InsertTarget target;
        const char* code;
        const char* failOn;
    };
    const std::vector<Case> cases = {
        {"preamble at its phrases", Tuika0110, at(0), "01", "update \"変数テーブル語句\""},
        {"chapter at its rows", Tuika0102, at(0), "03", "insert into \"作成データ補助～条\""},
        {"chapter below an article at its articles' rows", Tuika0302, at(4, "01", "0030"), "03",
         "insert into \"作成データ補助項～\""},
        {"chapter at article numbers", Tuika1002, at(0), "03", "set \"番号\""},
        {"article at its phrases", Tuika0203, at(5, "02"), "0045", "update \"変数テーブル語句\""},
        {"article at its row", Tuika0303, at(2, "01", "0010"), "0015", "insert into \"作成データ補助～条\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(testing_support::rollsBackWith(*gConn, s(c.failOn), [&] { c.procedure(*gConn, c.target, s(c.code)); }));
    }
}

// Every statement of every insertion from the regulation's row view failing in turn:
// each time every table is as it was and no transaction stays open.
struct UpperSweep {
    const char* name;
    Procedure procedure;
    int line;
    const char *sho, *jo, *code;
};

void PrintTo(const UpperSweep& c, std::ostream* os) { *os << c.name; }

class TuikaSweep : public TuikaTest, public ::testing::WithParamInterface<UpperSweep> {};

TEST_P(TuikaSweep, EveryStatementFailingInTurnLeavesEveryTableAsItWas) {
    const UpperSweep& c = GetParam();
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [&] { ASSERT_FALSE(c.procedure(*gConn, at(c.line, c.sho, c.jo), s(c.code))); },
        &statements));
    EXPECT_GT(statements, 5);
}

INSTANTIATE_TEST_SUITE_P(EveryUpperInsertion, TuikaSweep,
                         ::testing::Values(UpperSweep{"preamble", Tuika0110, 0, "", "", "01"},
                                           UpperSweep{"chapter_below_the_title", Tuika0102, 0, "", "", "03"},
                                           UpperSweep{"chapter_below_the_preamble", Tuika1002, 0, "", "", "03"},
                                           UpperSweep{"chapter_below_an_article", Tuika0302, 4, "01", "0030", "03"},
                                           UpperSweep{"first_article", Tuika0203, 5, "02", "", "0045"},
                                           UpperSweep{"next_article", Tuika0303, 2, "01", "0010", "0015"}),
                         [](const ::testing::TestParamInfo<UpperSweep>& info) { return std::string(info.param.name); });

// An element whose pieces hold a 結合 no editor writes (a file written so by another program
// or an earlier import) is inserted with every piece, once, in the order the editors show
// them, numbered afresh: never a failure, never a piece twice.
TEST_F(TuikaTest, PiecesWhoseNumbersDoNotReadAreInsertedOnceEachNumberedAfresh) {
    exec(s("update 項 set 結合 = 'x' where 条Code = '0060' and 結合 = '2'"));
    exec(s("update 項 set 結合 = NULL where 条Code = '0060' and 結合 = '3'"));
    exec(s("update 項 set 結合 = '00' where 条Code = '0045' and Code = '02'"));
    exec(s("update 号 set 結合 = '0' where 条Code = '0080' and 結合 = '2'"));
    expectInserted(Tuika0102(*gConn, at(0), s("03")));
    EXPECT_EQ(rows(s("select 順番, 本文, 結合 from 作成データ補助項～ where 文章形式Code = '1' and 条Code = '0060' "
                     "order by 順番")),
              L({"1|項01-1|1", "2|項01-3|2", "3|項01-2|3"}));
    EXPECT_EQ(rows(s("select 順番, 本文, 結合 from 作成データ補助項～ where 文章形式Code = '1' and 条Code = '0080' "
                     "order by 順番")),
              L({"1|項01-0|0", "2|号01-2|1", "3|号01-1|2"}));
    expectInserted(Tuika0203(*gConn, at(5, "02"), s("0045")));
    EXPECT_EQ(rows(s("select 本文, 結合 from 作成データ補助項～ where 文章形式Code = '1' and 条Code = '0045' and "
                     "項Code = '02' and 種別 = '4'")),
              L({"項02-0|0"}));
}

}  // namespace

// ---- the dialog

namespace {

class DialogTest : public TuikaTest {
protected:
    void SetUp() override {
        TuikaTest::SetUp();
        // Chapters and articles the user made (Codes from 70 and 7000), around the bound.
        for (auto [c, sel] : {std::pair{"69", 1}, {"70", 0}})
            exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values ('1', '01', ?, ?, ?)"),
                 {s(c), s("章") + s(c), sel});
        for (const char* a : {"6999", "7000"})
            exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('1', '01', '01', ?, ?, 0)"),
                 {s(a), s("条") + s(a)});
    }

    void pair(const char* row, const char* insert, const char* sho = "", const char* jo = "", int line = 0) {
        gShubetsu = s(row);
        gTsuikaShubetsu = s(insert);
        gShoCode = s(sho);
        gJoCode = s(jo);
        gSentakuGyou = line;
    }

    // The entries of the list as "Code:text".
    static QStringList entries(const frmMakesentaku_tsuika& d) {
        QStringList out;
        for (int i = 0; i < d.DataCombo1->count(); ++i)
            out << d.DataCombo1->itemData(i).toString() + QLatin1Char(':') + d.DataCombo1->itemText(i);
        return out;
    }
};

// Each pair lists the entries of its kind to insert under the parent of the row acted on,
// one entry per element, in the integer order of Code; only the preamble disables the
// narrower filters.
TEST_F(DialogTest, EveryPairListsItsKindUnderTheParentOfTheRow) {
    struct Case {
        const char *row, *insert, *sho;
        QStringList expected;
        const char* instruction;
    };
    const QStringList chapters = L({"01:章01", "02:章02", "03:章03", "69:章69", "70:章70"});
    const QStringList articles = L({"0010:条0010", "0015:条0015", "0020:条0020", "0030:条0030", "6999:条6999",
                                    "7000:条7000"});
    const std::vector<Case> cases = {
        {"1", "10", "", L({"01:前文1"}), "前文を指定して追加ボタンを押してください。"},
        {"1", "2", "", chapters, "章を指定して追加ボタンを押してください。"},
        {"10", "2", "", chapters, "章を指定して追加ボタンを押してください。"},
        {"3", "2", "01", chapters, "章を指定して追加ボタンを押してください。"},
        {"2", "3", "01", articles, "条を指定して追加ボタンを押してください。"},
        {"3", "3", "01", articles, "条を指定して追加ボタンを押してください。"},
        {"3", "3", "03", L({"0060:条0060", "0070:条0070", "0080:条0080"}), "条を指定して追加ボタンを押してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.insert + "/" + c.sho);
        testing_support::MessageRecorder msgs;
        pair(c.row, c.insert, c.sho);
        frmMakesentaku_tsuika d;
        d.load();
        EXPECT_EQ(entries(d), c.expected);
        EXPECT_EQ(d.Label1->text(), s(c.instruction));
        EXPECT_TRUE(d.DataCombo1->BoundText().isEmpty());
        EXPECT_TRUE(d.Label50->text().isEmpty());
        EXPECT_TRUE(d.Command1->isEnabled());
        EXPECT_TRUE(d.Option1[0]->isChecked());
        const bool preamble = *c.insert == '1' && c.insert[1] == '0';
        EXPECT_EQ(d.Option1[1]->isEnabled(), !preamble);
        EXPECT_EQ(d.Option1[2]->isEnabled(), !preamble);
        EXPECT_TRUE(msgs.empty());
    }
}

TEST_F(DialogTest, FiltersListTheEntriesNotChosenOrMadeByTheUser) {
    struct Case {
        const char *row, *insert, *sho;
        int filter;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // 69 is chosen in the dictionary but not in the composition: it is not yet used.
        {"1", "2", "", 1, L({"03:章03", "69:章69", "70:章70"})},
        {"1", "2", "", 2, L({"70:章70"})},
        {"1", "2", "", 0, L({"01:章01", "02:章02", "03:章03", "69:章69", "70:章70"})},
        {"2", "3", "01", 1, L({"0015:条0015", "6999:条6999", "7000:条7000"})},
        {"2", "3", "01", 2, L({"7000:条7000"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.insert + " filter " + std::to_string(c.filter));
        testing_support::MessageRecorder msgs;
        pair(c.row, c.insert, c.sho);
        frmMakesentaku_tsuika d;
        d.load();
        d.DataCombo1->setBoundText(d.DataCombo1->itemData(0).toString());
        d.Option1[c.filter]->click();
        EXPECT_EQ(entries(d), c.expected);
        EXPECT_TRUE(d.DataCombo1->BoundText().isEmpty());
        EXPECT_TRUE(d.Command1->isEnabled());
        EXPECT_TRUE(msgs.empty());
    }
}

// 未選択のデータのみ表示 lists the entries that have no composition row in the writing style
// (the entries an insertion would not refuse as in use), whatever the dictionary's 選択フラグ
// says: here it says the opposite for chapters 02 and 03 and article 0015.
TEST_F(DialogTest, NotChosenMeansNotInTheCompositionOfTheStyle) {
    exec(s("update 章 set 選択フラグ = 1 - 選択フラグ where 規程Code = '01' and Code in ('02', '03')"));
    exec(s("update 条 set 選択フラグ = 1 where 規程Code = '01' and Code = '0015'"));
    struct Case {
        const char *style, *row, *insert, *sho;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"1", "1", "2", "", L({"03:章03", "69:章69", "70:章70"})},
        // The polite style's composition holds only chapter 01.
        {"2", "1", "2", "", L({"02:章02", "03:章03"})},
        {"1", "2", "3", "01", L({"0015:条0015", "6999:条6999", "7000:条7000"})},
        {"1", "3", "3", "02", L({"0045:条0045"})},
        // Article 0045's paragraphs: none is composed; the continuation piece is never listed.
        {"1", "4", "4", "02", L({"01:項01-1", "02:項02-0", "03:項03-0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.row + "/" + c.insert + " " + c.sho);
        testing_support::MessageRecorder msgs;
        gBunshoCode = s(c.style);
        pair(c.row, c.insert, c.sho, *c.row == '4' ? "0045" : "");
        frmMakesentaku_tsuika d;
        d.load();
        d.Option1[1]->click();
        EXPECT_EQ(entries(d), c.expected);
        // An entry listed is one that the insertion takes; the others it refuses as in use.
        EXPECT_TRUE(msgs.empty());
    }
}

// The chosen Code shows whole: the label keeps its place and designed width for a short Code
// and grows to the right, within the dialog, for a four-digit one.
TEST_F(DialogTest, TheChosenCodeShowsWhole) {
    testing_support::MessageRecorder msgs;
    pair("2", "3", "01");
    frmMakesentaku_tsuika d;
    d.load();
    const QRect designed = d.Label50->geometry();
    for (const char* code : {"0010", "7000", ""}) {
        SCOPED_TRACE(code);
        d.DataCombo1->setBoundText(s(code));
        EXPECT_EQ(d.Label50->text(), s(code));
        EXPECT_EQ(d.Label50->pos(), designed.topLeft());
        EXPECT_EQ(d.Label50->height(), designed.height());
        EXPECT_GE(d.Label50->contentsRect().width(), d.Label50->fontMetrics().horizontalAdvance(s(code)));
        EXPECT_LE(d.Label50->geometry().right(), d.rect().right());
    }
    EXPECT_EQ(d.Label50->geometry(), designed);
    // Its caption shows whole too, ending where it was designed to.
    EXPECT_EQ(d.Label51->text(), s("Code："));
    EXPECT_GE(d.Label51->contentsRect().width(), d.Label51->fontMetrics().horizontalAdvance(d.Label51->text()));
    EXPECT_EQ(d.Label51->geometry().right() + 1, ui::twips(6300 + 495));
    EXPECT_LT(d.Label51->geometry().right(), d.Label50->x());
}

TEST_F(DialogTest, AnEmptyListSaysSoAndDisablesAdd) {
    testing_support::MessageRecorder msgs;
    pair("2", "3", "04");
    frmMakesentaku_tsuika d;
    d.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s("追加する条がありません。"));
    EXPECT_EQ(msgs.last().title, s("ストックデータなし"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_EQ(d.Label1->text(), s("条を指定して追加ボタンを押してください。"));
    EXPECT_FALSE(d.isUnloaded());
}

TEST_F(DialogTest, AddRunsTheInsertionOfThePairAndIsDisabledUntilAFilterRefillsTheList) {
    testing_support::MessageRecorder msgs;
    pair("1", "2");
    frmMakesentaku_tsuika d;
    d.load();
    // Nothing chosen: the insertion refuses, nothing changes.
    d.Command1_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s("「章」を指定してください"));
    EXPECT_EQ(msgs.last().title, s("未指定"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_EQ(gShoCode, s(""));

    d.DataCombo1->setBoundText(s("03"));
    EXPECT_EQ(d.Label50->text(), s("03"));
    d.Command1_Click();
    ASSERT_EQ(msgs.messages().size(), 2u);
    EXPECT_EQ(msgs.last().text, s("処理を終了しました。"));
    EXPECT_EQ(msgs.last().title, s("確認"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Information);
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_EQ(gShoCode, s("03"));
    // The list is not read again; another choice does not enable 追加.
    d.DataCombo1->setBoundText(s("70"));
    EXPECT_FALSE(d.Command1->isEnabled());

    // A filter refills the list; a second chapter goes below the same row, above the first.
    d.Option1[1]->click();
    EXPECT_EQ(entries(d), L({"69:章69", "70:章70"}));
    EXPECT_TRUE(d.Command1->isEnabled());
    d.DataCombo1->setBoundText(s("70"));
    d.Command1_Click();
    EXPECT_EQ(upperRows().mid(0, 6), L({"1|1||||0", "2|2|1|70||0", "3|2|2|03||0", "4|3|1|03|0060|0",
                                        "5|3|2|03|0080|0", "6|2|3|01||0"}));
    // An entry in use is refused.
    d.Option1[0]->click();
    d.DataCombo1->setBoundText(s("01"));
    d.Command1_Click();
    EXPECT_EQ(msgs.last().text, s("この章は既に使用しています"));
    EXPECT_EQ(msgs.last().title, s("使用中"));
    EXPECT_TRUE(d.Command1->isEnabled());
}

// A chapter or an article whose insertion fails: the 取消 message, then what went wrong, as
// the insertions below the article say it; 追加 stays enabled.
TEST_F(DialogTest, AFailureShowsTheCancelMessageWithItsCauseAndLeavesAddEnabled) {
    const struct {
        const char *row, *insert, *sho, *jo;
        int line;
        const char* code;
    } cases[] = {
        {"1", "2", "", "", 0, "03"},          // a chapter below the title
        {"3", "2", "01", "0030", 4, "03"},    // a chapter below an article
        {"2", "3", "01", "", 1, "0015"},      // an article below a chapter
        {"3", "3", "01", "0010", 2, "0015"},  // an article below an article
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.insert);
        testing_support::MessageRecorder msgs;
        pair(c.row, c.insert, c.sho, c.jo, c.line);
        frmMakesentaku_tsuika d;
        d.load();
        d.show();
        d.DataCombo1->setBoundText(s(c.code));
        EXPECT_TRUE(testing_support::cancelsWith(
            *gConn, msgs, testing_support::Fault("insert into \"作成データ補助").describedAs(s("書き込めません。")),
            [&] { QTest::mouseClick(d.Command1, Qt::LeftButton); }, {.after = {s("書き込めません。")}}));
        EXPECT_TRUE(d.Command1->isEnabled());
    }
}

// 閉じる shows the first row view again, with its reload flag; the close box shows nothing.
// 閉じる, the close box and Esc all lead back to the row view of the row acted on, which
// reads its rows again; so do they from the removal dialog.
TEST_F(DialogTest, EveryWayOfClosingGoesBackToTheRowViewOfTheRow) {
    const struct {
        const char* how;
        std::function<void(ui::Form*)> close;
    } ways[] = {
        {"閉じる",
         [](ui::Form* w) {
             if (auto* d = qobject_cast<frmMakesentaku_tsuika*>(w)) d->Command2_Click();
             if (auto* d = qobject_cast<frmMakesentaku_kaijo*>(w)) d->Command2_Click();
         }},
        {"close box", [](ui::Form* w) { w->close(); }},
        {"Esc", [](ui::Form* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    const struct {
        const char *row, *insert;
        bool removal;
        const char* view;
    } pairs[] = {
        {"2", "3", false, "frmMakesentakuSub"},
        {"5", "6", false, "frmMakesentakuSub2"},
        {"3", "", true, "frmMakesentakuSub"},
        {"7", "", true, "frmMakesentakuSub2"},
    };
    for (const auto& way : ways)
        for (const auto& p : pairs) {
            SCOPED_TRACE(std::string(way.how) + " " + p.row + "/" + p.insert);
            testing_support::MessageRecorder msgs;
            testing_support::ModalRecorder modals;
            gSubSaiHyouji = gSub2SaiHyouji = false;
            pair(p.row, p.insert, "01", "0010", 1);
            modals.drive([&](QDialog* w) {
                way.close(static_cast<ui::Form*>(w));
                return 0;
            });
            QDialog* dialog = p.removal ? static_cast<QDialog*>(new frmMakesentaku_kaijo) : new frmMakesentaku_tsuika;
            const QString name = dialog->objectName();
            ui::showModal(dialog);
            EXPECT_EQ(modals.shown(), (QStringList{name, s(p.view)}));
            EXPECT_EQ(gSubSaiHyouji, s(p.view) == s("frmMakesentakuSub"));
            EXPECT_EQ(gSub2SaiHyouji, s(p.view) == s("frmMakesentakuSub2"));
            EXPECT_FALSE(ui::handOverPending());
        }
}

// The frame's caption stands above the options, and each option shows whole inside the frame.
TEST_F(DialogTest, TheOptionsStandBelowTheFramesCaption) {
    testing_support::MessageRecorder msgs;
    pair("2", "3", "01");
    frmMakesentaku_tsuika d;
    d.load();
    d.show();
    QStyleOptionGroupBox frame;
    frame.initFrom(d.Frame1);
    frame.text = d.Frame1->title();
    frame.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = d.Frame1->style()->subControlRect(QStyle::CC_GroupBox, &frame, QStyle::SC_GroupBoxLabel, d.Frame1);
    ASSERT_FALSE(caption.isEmpty());
    int below = caption.bottom();
    for (QRadioButton* o : d.Option1) {
        SCOPED_TRACE(o->text().toStdString());
        EXPECT_GT(o->y(), below);
        // As high as its text and its round button.
        EXPECT_GE(o->height(), std::max(o->fontMetrics().height(),
                                         o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, o)));
        EXPECT_LE(o->geometry().bottom(), d.Frame1->height());
        EXPECT_EQ(o->x(), ui::twips(120));
        below = o->geometry().bottom();
    }
    // The frame ends above the instruction.
    EXPECT_LT(d.Frame1->geometry().bottom(), d.Label1->y());
}

}  // namespace
