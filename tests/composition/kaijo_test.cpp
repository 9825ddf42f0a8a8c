// Removal of an element with its subtree: rows, order, numbers and flags, compared as whole
// row sets; and the rollback of every table when a statement fails inside the removal.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <iostream>
#include <map>

#include "composition/Kaijo.h"
#include "platform/db/Transaction.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using namespace compo_test;
using composition::KaijoTarget;
using composition::frmMakesentaku_kaijo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class KaijoTest : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        gConn->BeginTrans();
        buildRegulation();
        gConn->CommitTrans();
    }

    // Regulation 01, style 1: title, a preamble of two pieces, chapters 01 (articles 0010,
    // 0020), 02 (0030), 03 (no article) and 04 (0040). Article 0010 holds four paragraphs,
    // the second with pieces, items, circled and kana sub-items; the fourth with pieces.
    void buildRegulation() {
        const QVariant none;
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "規則"});
        addUpper({2, "10", none, "", "", "", "", "", "", "1", "前文1"});
        addUpper({3, "10", none, "", "", "", "", "", "", "2", "前文2"});
        addUpper({4, "2", 1, "01", "", "", "", "", "", "0", "第一章"});
        addUpper({5, "3", 1, "01", "0010", "", "", "", "", "0", "条10"});
        addUpper({6, "3", 2, "01", "0020", "", "", "", "", "0", "条20"});
        addUpper({7, "2", 2, "02", "", "", "", "", "", "0", "第二章"});
        addUpper({8, "3", 3, "02", "0030", "", "", "", "", "0", "条30"});
        addUpper({9, "2", 3, "03", "", "", "", "", "", "0", "第三章"});
        addUpper({10, "2", 4, "04", "", "", "", "", "", "0", "第四章"});
        addUpper({11, "3", 4, "04", "0040", "", "", "", "", "0", "条40"});
        // The same regulation in the other style, and another regulation: never touched.
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "規則"}, "2");
        addUpper({2, "10", none, "", "", "", "", "", "", "0", "前文"}, "2");
        addUpper({3, "2", 1, "01", "", "", "", "", "", "0", "第一章"}, "2");
        addUpper({4, "3", 1, "01", "0010", "", "", "", "", "0", "条10"}, "2");
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "別規程"}, "1", "02");
        addUpper({2, "2", 1, "01", "", "", "", "", "", "0", "章"}, "1", "02");
        addUpper({3, "3", 1, "01", "0010", "", "", "", "", "0", "条"}, "1", "02");

        const char* L[][8] = {
            // 種別, 番号, 項, 号, 丸, イロハ, 結合, テンプレート
            {"4", "1", "01", "", "", "", "0", "0"},   {"4", "2", "02", "", "", "", "1", "0"},
            {"4", "2", "02", "", "", "", "2", "0"},   {"5", "1", "02", "01", "", "", "0", "0"},
            {"6", "1", "02", "01", "01", "", "0", "0"}, {"7", "1", "02", "01", "01", "01", "1", "0"},
            {"7", "1", "02", "01", "01", "01", "2", "0"}, {"7", "2", "02", "01", "01", "02", "0", "0"},
            {"6", "2", "02", "01", "02", "", "0", "0"}, {"7", "1", "02", "01", "02", "01", "0", "0"},
            {"5", "2", "02", "02", "", "", "1", "0"},   {"5", "2", "02", "02", "", "", "2", "0"},
            {"5", "3", "02", "03", "", "", "0", "0"},   {"4", "3", "03", "", "", "", "0", "0"},
            {"4", "4", "04", "", "", "", "1", "0"},   {"4", "4", "04", "", "", "", "2", "3"},
            {"5", "1", "04", "01", "", "", "0", "0"},
        };
        int j = 0;
        for (const auto& r : L)
            addLower({++j, s(r[0]), s(r[1]).toInt(), "01", "0010", s(r[2]), s(r[3]), s(r[4]), s(r[5]), s(r[6]),
                      "", s(r[7])});
        addLower({1, "4", 1, "01", "0020", "01", "", "", "", "0", ""});
        addLower({2, "5", 1, "01", "0020", "01", "01", "", "", "0", ""});
        addLower({1, "4", 1, "02", "0030", "01", "", "", "", "0", ""});
        addLower({1, "4", 1, "04", "0040", "01", "", "", "", "0", ""});
        addLower({1, "4", 1, "01", "0010", "01", "", "", "", "0", ""}, "2");
        addLower({1, "4", 1, "01", "0010", "01", "", "", "", "0", ""}, "1", "02");

        // Dictionary rows, all chosen, in both styles.
        for (const char* b : {"1", "2"}) {
            const QString bs = s(b);
            exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 前文, 選択フラグ) values (?,?,?,?,?,1)"),
                 {bs, "01", "01", "1", "前文1"});
            exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 前文, 選択フラグ) values (?,?,?,?,?,1)"),
                 {bs, "01", "01", "2", "前文2"});
            for (const char* c : {"01", "02", "03", "04"})
                exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values (?,?,?,?,1)"),
                     {bs, "01", s(c), s("章") + s(c)});
            for (auto [c, a] : {std::pair{"01", "0010"}, {"01", "0020"}, {"02", "0030"}, {"04", "0040"}})
                exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values (?,?,?,?,?,1)"),
                     {bs, "01", s(c), s(a), s("条") + s(a)});
            for (auto [k, piece] : {std::pair{"01", "0"}, {"02", "1"}, {"02", "2"}, {"03", "0"}, {"04", "1"},
                                    {"04", "2"}})
                exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 選択フラグ) "
                       "values (?,'01','01','0010',?,?,?,1)"),
                     {bs, s(k), s("項") + s(k), s(piece)});
            exec(s("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 号, 結合, 選択フラグ) "
                   "values (?,'01','01','0010','02','01','号','0',1)"),
                 {bs});
            exec(s("insert into 号の細分丸 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, Code, "
                   "号の細分丸, 結合, 選択フラグ) values (?,'01','01','0010','02','01','01','丸','0',1)"),
                 {bs});
            for (const char* piece : {"1", "2"})
                exec(s("insert into 号の細分イロハ (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                       "号の細分丸Code, Code, 号の細分イロハ, 結合, 選択フラグ) "
                       "values (?,'01','01','0010','02','01','01','01','イ',?,1)"),
                     {bs, s(piece)});
        }

        // Phrases: code, kind, chapter, article, paragraph, item, circled, kana, regulation.
        const char* P[][9] = {
            {"P10", "10", "", "", "", "", "", "", "01"},
            {"Pa", "4", "01", "0010", "02", "", "", "", "01"},
            {"Pb", "5", "01", "0010", "02", "01", "", "", "01"},
            {"Pc", "6", "01", "0010", "02", "01", "01", "", "01"},
            {"Pd", "7", "01", "0010", "02", "01", "01", "01", "01"},
            {"Pe", "4", "01", "0010", "01", "", "", "", "01"},
            {"Pf", "4", "01", "0020", "01", "", "", "", "01"},
            {"Pg", "4", "02", "0030", "01", "", "", "", "01"},
            {"Ph", "4", "01", "0010", "02", "", "", "", "02"},
            {"Pi", "7", "01", "0010", "02", "01", "01", "02", "01"},
        };
        for (const auto& p : P)
            exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                   "号の細分丸Code, 号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) "
                   "values (?,'',?,?,?,?,?,?,?,'',?,'',1)"),
                 {s(p[0]), s(p[8]), s(p[2]), s(p[3]), s(p[4]), s(p[5]), s(p[6]), s(p[7]), s(p[1])});
    }

    QStringList clearedPhrases() {
        return rows(s("select Code from 変数テーブル語句 where 選択フラグ = 0 order by Code"));
    }
    // Dictionary rows whose flag is cleared: table|style|codes...
    QStringList clearedDictionary() {
        QStringList out;
        for (const char* t : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"}) {
            const QString table = s(t);
            for (const QString& r : rows(QStringLiteral("select * from \"%1\" where 選択フラグ = 0 order by ID").arg(table)))
                out << table + QLatin1Char(':') + r.section(QLatin1Char('|'), 1, 8);
        }
        return out;
    }

    KaijoTarget target(int line, const char* sho = "", const char* jo = "", const char* kou = "",
                       const char* gou = "", const char* maru = "", const char* iroha = "") {
        KaijoTarget t;
        t.bunshoCode = s("1");
        t.kiteiCode = s("01");
        t.shoCode = s(sho);
        t.joCode = s(jo);
        t.kouCode = s(kou);
        t.gouCode = s(gou);
        t.maruCode = s(maru);
        t.irohaCode = s(iroha);
        t.sentakuGyou = line;
        return t;
    }

    // The rows outside the removed element's regulation and style, which no removal touches.
    QStringList untouched() {
        QStringList out = upperRows(s("2"));
        out += upperRows(s("1"), s("02"));
        out += rows(s("select * from 作成データ補助項～ where not (文章形式Code = '1' and 規程Code = '01') order by ID"));
        out += rows(s("select * from 前文 where 文章形式Code = '2' order by ID"));
        out += rows(s("select * from 章 where 文章形式Code = '2' order by ID"));
        out += rows(s("select * from 条 where 文章形式Code = '2' order by ID"));
        out += rows(s("select * from 項 where 文章形式Code = '2' order by ID"));
        return out;
    }
};

QStringList L(std::initializer_list<const char*> lines) {
    QStringList out;
    for (const char* l : lines) out << QString::fromUtf8(l);
    return out;
}

TEST_F(KaijoTest, PreambleOfTwoPiecesGoesAndTheRowsAfterItMoveUpByTwo) {
    const QStringList before = untouched();
    Kaijo10(*gConn, target(1));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|2|1|01||0", "3|3|1|01|0010|0", "4|3|2|01|0020|0", "5|2|2|02||0",
                              "6|3|3|02|0030|0", "7|2|3|03||0", "8|2|4|04||0", "9|3|4|04|0040|0"}));
    EXPECT_EQ(clearedDictionary(), L({"前文:1|01|01|1|0|前文1|0|0", "前文:1|01|01|2|0|前文2|0|0"}));
    // The style-2 composition still holds the regulation's preamble: its phrase stays in use.
    EXPECT_TRUE(clearedPhrases().isEmpty());
    EXPECT_EQ(untouched(), before);
}

TEST_F(KaijoTest, ChapterWithTwoArticlesTakesItsArticlesAndEverythingBelow) {
    const QStringList before = untouched();
    Kaijo02(*gConn, target(3, "01"));
    // Later rows up by 3, later chapters down by one, later articles down by two.
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|2|1|02||0", "5|3|1|02|0030|0",
                              "6|2|2|03||0", "7|2|3|04||0", "8|3|2|04|0040|0"}));
    EXPECT_TRUE(lowerRows(s("0010")).isEmpty());
    EXPECT_TRUE(lowerRows(s("0020")).isEmpty());
    EXPECT_EQ(lowerRows(s("0030"), s("02")).size(), 1);
    // Only the chapter's own flag: its articles and paragraphs come back with it.
    EXPECT_EQ(clearedDictionary(), L({"章:1|01|01|章01|0|0"}));
    // Paragraph 01 of article 0010 is also composed in style 2: its phrase Pe stays in use.
    EXPECT_EQ(clearedPhrases(), L({"Pa", "Pb", "Pc", "Pd", "Pf", "Pi"}));
    EXPECT_EQ(untouched(), before);
}

TEST_F(KaijoTest, ChapterWithoutArticlesLeavesEveryArticleNumber) {
    Kaijo02(*gConn, target(8, "03"));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|2|1|01||0", "5|3|1|01|0010|0",
                              "6|3|2|01|0020|0", "7|2|2|02||0", "8|3|3|02|0030|0", "9|2|3|04||0",
                              "10|3|4|04|0040|0"}));
    EXPECT_EQ(clearedDictionary(), L({"章:1|01|03|章03|0|0"}));
    EXPECT_TRUE(clearedPhrases().isEmpty());
}

TEST_F(KaijoTest, ArticleRenumbersLaterArticlesAcrossChaptersButNoChapter) {
    const QStringList before = untouched();
    Kaijo03(*gConn, target(4, "01", "0010"));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|2|1|01||0", "5|3|1|01|0020|0",
                              "6|2|2|02||0", "7|3|2|02|0030|0", "8|2|3|03||0", "9|2|4|04||0",
                              "10|3|3|04|0040|0"}));
    EXPECT_TRUE(lowerRows(s("0010")).isEmpty());
    EXPECT_EQ(lowerRows(s("0020")).size(), 2);
    // The article's own flag only; its paragraphs and items keep theirs.
    EXPECT_EQ(clearedDictionary(), L({"条:1|01|01|0010|条0010|0||0"}));
    EXPECT_EQ(clearedPhrases(), L({"Pa", "Pb", "Pc", "Pd", "Pi"}));
    EXPECT_EQ(untouched(), before);
}

TEST_F(KaijoTest, LastArticleOfTheRegulationRenumbersNothing) {
    Kaijo03(*gConn, target(10, "04", "0040"));
    EXPECT_EQ(upperRows(), L({"1|1||||0", "2|10||||1", "3|10||||2", "4|2|1|01||0", "5|3|1|01|0010|0",
                              "6|3|2|01|0020|0", "7|2|2|02||0", "8|3|3|02|0030|0", "9|2|3|03||0",
                              "10|2|4|04||0"}));
    EXPECT_TRUE(lowerRows(s("0040"), s("04")).isEmpty());
}

TEST_F(KaijoTest, ParagraphInPiecesGoesWithItsBlockAndLaterParagraphsShareTheirNumber) {
    const QStringList before = untouched();
    Kaijo04(*gConn, target(1, "01", "0010", "02"));
    EXPECT_EQ(lowerRows(s("0010")), L({"1|4|1|01||||0", "2|4|2|03||||0", "3|4|3|04||||1", "4|4|3|04||||2",
                                      "5|5|1|04|01|||0"}));
    // Every piece of the paragraph; its items and sub-items keep their flags.
    EXPECT_EQ(clearedDictionary(), L({"項:1|01|01|0010|02|項02|1|0", "項:1|01|01|0010|02|項02|2|0"}));
    EXPECT_EQ(clearedPhrases(), L({"Pa", "Pb", "Pc", "Pd", "Pi"}));
    EXPECT_EQ(upperRows().size(), 11);
    EXPECT_EQ(untouched(), before);
}

TEST_F(KaijoTest, LastParagraphRenumbersNothing) {
    Kaijo04(*gConn, target(14, "01", "0010", "04"));
    const QStringList after = lowerRows(s("0010"));
    ASSERT_EQ(after.size(), 14);
    EXPECT_EQ(after.first(), s("1|4|1|01||||0"));
    EXPECT_EQ(after.last(), s("14|4|3|03||||0"));
    EXPECT_EQ(clearedDictionary(), L({"項:1|01|01|0010|04|項04|1|0", "項:1|01|01|0010|04|項04|2|0"}));
}

TEST_F(KaijoTest, ItemRenumbersOnlyTheItemsOfItsParagraph) {
    Kaijo05(*gConn, target(3, "01", "0010", "02", "01"));
    EXPECT_EQ(lowerRows(s("0010")),
              L({"1|4|1|01||||0", "2|4|2|02||||1", "3|4|2|02||||2", "4|5|1|02|02|||1", "5|5|1|02|02|||2",
                 "6|5|2|02|03|||0", "7|4|3|03||||0", "8|4|4|04||||1", "9|4|4|04||||2", "10|5|1|04|01|||0"}));
    EXPECT_EQ(clearedDictionary(), L({"号:1|01|01|0010|02|01|号|0"}));
    EXPECT_EQ(clearedPhrases(), L({"Pb", "Pc", "Pd", "Pi"}));
}

TEST_F(KaijoTest, CircledSubItemTakesItsKanaSubItems) {
    Kaijo06(*gConn, target(4, "01", "0010", "02", "01", "01"));
    const QStringList after = lowerRows(s("0010"));
    ASSERT_EQ(after.size(), 13);
    EXPECT_EQ(after.mid(3, 3), L({"4|5|1|02|01|||0", "5|6|1|02|01|02||0", "6|7|1|02|01|02|01|0"}));
    EXPECT_EQ(clearedDictionary(), L({"号の細分丸:1|01|01|0010|02|01|01|丸"}));
    EXPECT_EQ(clearedPhrases(), L({"Pc", "Pd", "Pi"}));
}

TEST_F(KaijoTest, KanaSubItemInPiecesGoesAndItsSiblingMovesUp) {
    Kaijo07(*gConn, target(5, "01", "0010", "02", "01", "01", "01"));
    const QStringList after = lowerRows(s("0010"));
    ASSERT_EQ(after.size(), 15);
    EXPECT_EQ(after.mid(4, 3), L({"5|6|1|02|01|01||0", "6|7|1|02|01|01|02|0", "7|6|2|02|01|02||0"}));
    // The kana sub-item under the other circled sub-item keeps its number.
    EXPECT_EQ(after.at(7), s("8|7|1|02|01|02|01|0"));
    EXPECT_EQ(clearedDictionary(), L({"号の細分イロハ:1|01|01|0010|02|01|01|01", "号の細分イロハ:1|01|01|0010|02|01|01|01"}));
    EXPECT_EQ(clearedPhrases(), L({"Pd"}));
}

// Removing any element of the article, from its first row, leaves the article's rows in
// their order with 順番 1, 2, 3, ... and every group of siblings numbered 1, 2, 3, ... with
// all pieces of an element sharing its number; exactly the element's block is gone.
TEST_F(KaijoTest, EveryRemovalBelowAnArticleLeavesDenseOrderAndNumbers) {
    struct R {
        int junban, bangou;
        QString kind, kou, gou, maru, iroha, ketsugou;
    };
    auto article = [&] {
        std::vector<R> out;
        for (const QString& line : lowerRows(s("0010"))) {
            const QStringList c = line.split(QLatin1Char('|'));
            out.push_back({c[0].toInt(), c[2].toInt(), c[1], c[3], c[4], c[5], c[6], c[7]});
        }
        return out;
    };
    // The codes that name a row's element at each level, and its parent.
    auto codes = [](const R& r) { return QStringList{r.kou, r.gou, r.maru, r.iroha}; };
    exec(s("create temp table snap as select * from 作成データ補助項～"));
    const std::vector<R> before = article();
    for (size_t line = 0; line < before.size(); ++line) {
        const R& e = before[line];
        if (e.ketsugou != s("0") && e.ketsugou != s("1")) continue;  // not a first row
        const int level = e.kind.toInt();
        SCOPED_TRACE(QStringLiteral("line %1 kind %2").arg(line).arg(e.kind).toStdString());
        exec(s("delete from 作成データ補助項～"));
        exec(s("insert into 作成データ補助項～ select * from snap"));
        const KaijoTarget t = target(static_cast<int>(line), "01", "0010", e.kou.toUtf8().constData(),
                                     e.gou.toUtf8().constData(), e.maru.toUtf8().constData(),
                                     e.iroha.toUtf8().constData());
        void (*members[])(db::Connection&, const KaijoTarget&) = {Kaijo04, Kaijo05, Kaijo06, Kaijo07};
        members[level - 4](*gConn, t);

        // The block: every row whose codes down to the element's level are the element's.
        const QStringList key = codes(e).mid(0, level - 3);
        std::vector<R> kept;
        for (const R& r : before)
            if (codes(r).mid(0, level - 3) != key) kept.push_back(r);
        const std::vector<R> after = article();
        ASSERT_EQ(after.size(), kept.size());
        std::map<QString, int> lastNumber;   // per sibling group
        std::map<QString, QString> lastOwn;  // the element seen last in the group
        for (size_t k = 0; k < after.size(); ++k) {
            const R& r = after[k];
            EXPECT_EQ(r.junban, static_cast<int>(k) + 1);
            EXPECT_EQ(codes(r), codes(kept[k]));
            EXPECT_EQ(r.ketsugou, kept[k].ketsugou);
            const int depth = r.kind.toInt() - 4;  // 0 paragraph .. 3 kana
            const QString group = r.kind + QLatin1Char(':') + codes(r).mid(0, depth).join(QLatin1Char('/'));
            const QString own = codes(r).at(depth);
            if (lastOwn[group] != own || r.ketsugou == s("0") || r.ketsugou == s("1")) {
                ++lastNumber[group];
                lastOwn[group] = own;
            }
            EXPECT_EQ(r.bangou, lastNumber[group]) << "row " << k + 1;
        }
    }
}

// A statement failing anywhere inside a removal leaves every table as it was.
TEST_F(KaijoTest, FailureInsideEveryRemovalRollsBackEveryTable) {
    struct Case {
        const char* name;
        void (*member)(db::Connection&, const KaijoTarget&);
        KaijoTarget t;
        const char* failOn;
    };
    const std::vector<Case> cases = {
        {"preamble at phrases", Kaijo10, target(1), "変数テーブル語句"},
        {"chapter at article numbers", Kaijo02, target(3, "01"), "set \"番号\""},
        {"article at phrases", Kaijo03, target(4, "01", "0010"), "変数テーブル語句"},
        {"paragraph at numbers", Kaijo04, target(1, "01", "0010", "02"), "set \"番号\""},
        {"item at order", Kaijo05, target(3, "01", "0010", "02", "01"), "set \"順番\""},
        {"circled at dictionary", Kaijo06, target(4, "01", "0010", "02", "01", "01"), "update \"号の細分丸\""},
        {"kana at phrases", Kaijo07, target(5, "01", "0010", "02", "01", "01", "01"), "変数テーブル語句"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(testing_support::rollsBackWith(*gConn, s(c.failOn), [&] { c.member(*gConn, c.t); }));
    }
}

// Every statement of every removal failing in turn: each time every table is as it was and
// no transaction stays open.
struct RemovalSweep {
    const char* name;
    void (*member)(db::Connection&, const KaijoTarget&);
    int line;
    const char *sho, *jo, *kou, *gou, *maru, *iroha;
};

void PrintTo(const RemovalSweep& c, std::ostream* os) { *os << c.name; }

class KaijoSweep : public KaijoTest, public ::testing::WithParamInterface<RemovalSweep> {};

TEST_P(KaijoSweep, EveryStatementFailingInTurnLeavesEveryTableAsItWas) {
    const RemovalSweep& c = GetParam();
    const KaijoTarget t = target(c.line, c.sho, c.jo, c.kou, c.gou, c.maru, c.iroha);
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] { c.member(*gConn, t); }, &statements));
    EXPECT_GT(statements, 5);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRemoval, KaijoSweep,
    ::testing::Values(RemovalSweep{"preamble", Kaijo10, 1, "", "", "", "", "", ""},
                      RemovalSweep{"chapter", Kaijo02, 3, "01", "", "", "", "", ""},
                      RemovalSweep{"article", Kaijo03, 4, "01", "0010", "", "", "", ""},
                      RemovalSweep{"paragraph", Kaijo04, 1, "01", "0010", "02", "", "", ""},
                      RemovalSweep{"item", Kaijo05, 3, "01", "0010", "02", "01", "", ""},
                      RemovalSweep{"circled", Kaijo06, 4, "01", "0010", "02", "01", "01", ""},
                      RemovalSweep{"kana", Kaijo07, 5, "01", "0010", "02", "01", "01", "01"}),
    [](const ::testing::TestParamInfo<RemovalSweep>& info) { return std::string(info.param.name); });

// The dialog: 解除 runs the member of the kind, reports, and is disabled after a success;
// a failure shows the 取消 message and leaves 解除 enabled.
TEST_F(KaijoTest, DialogReportsSuccessAndCancellation) {
    testing_support::MessageRecorder msgs;
    // What the dialog names the regulation by.
    exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調')"));
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('1', '01', '規則', '規則', '1')"));
    {
        gShubetsu = s("4");
        gSentakuGyou = 13;
        gShoCode = s("01");
        gJoCode = s("0010");
        gKouCode = s("03");
        frmMakesentaku_kaijo dlg;
        dlg.load();
        EXPECT_TRUE(testing_support::cancelsWith(*gConn, msgs, "set \"順番\"", [&] { dlg.Command1_Click(); }));
        EXPECT_TRUE(dlg.Command1->isEnabled());

        dlg.Command1_Click();
        ASSERT_EQ(msgs.messages().size(), 2u);
        EXPECT_EQ(msgs.last().text, s("処理を終了しました。"));
        EXPECT_EQ(msgs.last().title, s("確認"));
        EXPECT_EQ(msgs.last().icon, ui::Icon::Information);
        EXPECT_FALSE(dlg.Command1->isEnabled());
        EXPECT_EQ(lowerRows(s("0010")).size(), 16);
    }
}

// What the 解除 window says at each level a removal takes out, found from the levels: the
// regulation by its name and style, the element by its numbers (a chapter and an article with
// their headings) and what lies below it, never a Code; before the removal, what cannot be undone
// after it; once done, the same element named alike and no more.
TEST_F(KaijoTest, TheRemovalNoticeNamesTheElementAndWhatLiesBelowItAtEveryLevel) {
    exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調')"));
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('1', '01', '規則', '規則', '1')"));
    const struct {
        company::Kind kind;
        KaijoTarget t;
        const char* what;  // the element and what lies below it
        const char* undone;
    } rows[] = {
        {company::Kind::Preamble, target(1), "前文", "選択解除は元に戻せません。"},
        {company::Kind::Chapter, target(3, "01"), "第１章（章01）と、その条以下のすべて",
         "選択解除は元に戻せません。もう一度追加すると、条以下はディクショナリで選択されているものが入ります。"},
        {company::Kind::Article, target(4, "01", "0010"), "第１条（条0010）と、その項以下のすべて",
         "選択解除は元に戻せません。もう一度追加すると、項以下はディクショナリで選択されているものが入ります。"},
        {company::Kind::Paragraph, target(1, "01", "0010", "02"), "第１条第２項と、その号以下のすべて",
         "選択解除は元に戻せません。もう一度追加すると、号以下はディクショナリで選択されているものが入ります。"},
        {company::Kind::Item, target(3, "01", "0010", "02", "01"), "第１条第２項第１号と、その①～⑳以下のすべて",
         "選択解除は元に戻せません。もう一度追加すると、①～⑳以下はディクショナリで選択されているものが入ります。"},
        {company::Kind::Circled, target(4, "01", "0010", "02", "01", "01"), "第１条第２項第１号①と、そのイ～ネのすべて",
         "選択解除は元に戻せません。もう一度追加すると、イ～ネはディクショナリで選択されているものが入ります。"},
        {company::Kind::Kana, target(5, "01", "0010", "02", "01", "01", "01"), "第１条第２項第１号①イ",
         "選択解除は元に戻せません。"},
    };
    std::vector<company::Kind> removable, covered;
    for (company::Kind k : company::treeKinds())
        if (k != company::Kind::Title) removable.push_back(k);
    for (const auto& row : rows) covered.push_back(row.kind);
    EXPECT_EQ(covered, removable);
    const QString from = s("「規則」（である調）から、");
    for (const auto& row : rows) {
        SCOPED_TRACE(company::level(row.kind).name.toStdString());
        const composition::RemovalNotice notice = composition::removalNotice(*gConn, row.kind, row.t);
        EXPECT_EQ(notice.before, from + s("次を選択解除します。\r") + s(row.what) + s("\r\r") + s(row.undone));
        EXPECT_EQ(notice.done, from + s("次を選択解除しました。\r") + s(row.what));
    }
}

// A kind that cannot be taken out: the dialog names nothing and offers no 解除.
TEST_F(KaijoTest, DialogWithAnUnknownKindDoesNothing) {
    testing_support::MessageRecorder msgs;
    gShubetsu = s("1");
    frmMakesentaku_kaijo dlg;
    dlg.load();
    const QStringList before = everything();
    dlg.Command1_Click();
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(dlg.Command1->isEnabled());
}

}  // namespace

// The phrase flags have no style: a removal in one style leaves in use a phrase whose owner
// the other style's composition still holds, and frees it once neither holds it.
TEST_F(KaijoTest, APhraseStaysInUseWhileTheOtherStyleHoldsItsOwner) {
    // Paragraph 01 of article 0010 (phrase Pe) stands in both styles.
    KaijoTarget plain = target(0, "01", "0010", "01");
    Kaijo04(*gConn, plain);
    EXPECT_TRUE(clearedPhrases().isEmpty());
    KaijoTarget polite = plain;
    polite.bunshoCode = s("2");
    Kaijo04(*gConn, polite);
    EXPECT_EQ(clearedPhrases(), L({"Pe"}));
    // The preamble (P10) likewise, from the title row's next line in each style.
    Kaijo10(*gConn, target(1));
    EXPECT_EQ(clearedPhrases(), L({"Pe"}));
    KaijoTarget politePreamble = target(1);
    politePreamble.bunshoCode = s("2");
    Kaijo10(*gConn, politePreamble);
    EXPECT_EQ(clearedPhrases(), L({"P10", "Pe"}));
}

// ---- every removal of the fixture, as whole table contents

namespace {

const char* const kTouched[] = {"規程", "前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ",
                                "変数テーブル語句", "作成データ補助～条", "作成データ補助項～"};

// One removal from the first row of each element of regulation 01 in style 1, and a digest of
// every table afterwards. The digests were taken from the removal procedures as they were
// before they were rewritten over the level model (those of the preamble, chapter 01,
// article 0010 and its paragraph 01 again once a removal left in use the phrases that the
// style-2 composition still holds); any change of a stored row changes them.
TEST_F(KaijoTest, EveryRemovalStoresExactlyTheRowsItAlwaysStored) {
    for (const char* t : kTouched)
        exec(QStringLiteral("create temp table \"snap_%1\" as select * from \"%1\"").arg(s(t)));
    auto restore = [&] {
        gConn->BeginTrans();
        for (const char* t : kTouched) {
            exec(QStringLiteral("delete from \"%1\"").arg(s(t)));
            exec(QStringLiteral("insert into \"%1\" select * from \"snap_%1\"").arg(s(t)));
        }
        gConn->CommitTrans();
    };
    struct Case {
        QString name;
        void (*member)(db::Connection&, const KaijoTarget&);
        KaijoTarget t;
    };
    std::vector<Case> cases;
    void (*byKind[])(db::Connection&, const KaijoTarget&) = {nullptr, nullptr, Kaijo02, Kaijo03, Kaijo04,
                                                             Kaijo05,  Kaijo06, Kaijo07};
    const QStringList upper = rows(s("select 種別, 章Code, 条Code, 結合 from 作成データ補助～条 where 文章形式Code = '1' "
                                     "and 規程Code = '01' order by 順番"));
    for (int line = 0; line < upper.size(); ++line) {
        const QStringList c = upper[line].split(QLatin1Char('|'));
        if (c[3] != s("0") && c[3] != s("1")) continue;
        KaijoTarget t = target(line, c[1].toUtf8().constData(), c[2].toUtf8().constData());
        if (c[0] == s("10")) cases.push_back({upper[line], Kaijo10, t});
        if (c[0] == s("2") || c[0] == s("3")) cases.push_back({upper[line], byKind[c[0].toInt()], t});
        if (c[0] != s("3")) continue;
        const QStringList lower = lowerRows(c[2], c[1]);
        for (int k = 0; k < lower.size(); ++k) {
            const QStringList r = lower[k].split(QLatin1Char('|'));
            if (r[7] != s("0") && r[7] != s("1")) continue;
            const KaijoTarget lt = target(k, c[1].toUtf8().constData(), c[2].toUtf8().constData(),
                                          r[3].toUtf8().constData(), r[4].toUtf8().constData(),
                                          r[5].toUtf8().constData(), r[6].toUtf8().constData());
            cases.push_back({c[2] + QLatin1Char('/') + lower[k], byKind[r[1].toInt()], lt});
        }
    }
    const std::map<QString, QString> expected = {
#include "removal_digests.inc"
    };
    QStringList digests;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        restore();
        c.member(*gConn, c.t);
        const QByteArray all = everything().join(QLatin1Char('\n')).toUtf8();
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(16));
        digests << QStringLiteral("{\"%1\", \"%2\"},").arg(c.name, digest);
        const auto it = expected.find(c.name);
        EXPECT_TRUE(it != expected.end() && digest == it->second) << digest.toStdString();
    }
    EXPECT_EQ(cases.size(), expected.size());
    if (qEnvironmentVariableIsSet("KISOKU_PRINT_DIGESTS")) std::cout << digests.join(QLatin1Char('\n')).toStdString() << "\n";
}

}  // namespace
