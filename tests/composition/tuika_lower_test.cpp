// Insertion of paragraphs, items and sub-items into the rows of one article: for each of the
// fourteen insertions of the article row view, the whole row set of the article after it
// (順番 dense, 番号 per parent, pieces sharing their number), the dictionary and phrase flags,
// and the removal that gives back the rows before; refusals before any change; rollback.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "composition/Kaijo.h"
#include "platform/db/Transaction.h"
#include "composition/Tuika.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using composition::frmMakesentaku_tsuika;

using namespace compo_test;
using composition::InsertTarget;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// One row of an article in short: "kind number codes piece", the codes from the paragraph
// down joined by '/' ("7 2 02/01/01/02 1").
QString row(const QString& shortRow) {
    const QStringList t = shortRow.split(QLatin1Char(' '));
    QStringList codes = t[2].split(QLatin1Char('/'));
    while (codes.size() < 4) codes << QString();
    return t[0] + QLatin1Char('|') + t[1] + QLatin1Char('|') + codes.join(QLatin1Char('|')) + QLatin1Char('|') + t[3];
}

QStringList rowsOf(const std::vector<const char*>& shortRows) {
    QStringList out;
    for (const char* r : shortRows) out << row(s(r));
    return out;
}

// The article: paragraph 01; paragraph 02 in two pieces with item 01 (circled sub-item 01 in
// two pieces with kana sub-items 01 and 02, the second in two pieces; circled sub-item 03)
// and item 03 in two pieces; paragraph 04 with item 01 and its circled sub-item 01;
// paragraph 06 with item 01, circled sub-item 01 and kana sub-item 01.
const std::vector<const char*> kArticle = {
    "4 1 01 0",          "4 2 02 1",          "4 2 02 2",          "5 1 02/01 0",       "6 1 02/01/01 1",
    "6 1 02/01/01 2",    "7 1 02/01/01/01 0", "7 2 02/01/01/02 1", "7 2 02/01/01/02 2", "6 2 02/01/03 0",
    "5 2 02/03 1",       "5 2 02/03 2",       "4 3 04 0",          "5 1 04/01 0",       "6 1 04/01/01 0",
    "4 4 06 0",          "5 1 06/01 0",       "6 1 06/01/01 0",    "7 1 06/01/01/01 0",
};

// The dictionary and row readers of article 01/0010, for fixtures of its rows.
class ArticleTest : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        gConn->BeginTrans();
        build();
        gConn->CommitTrans();
    }
    virtual void build() = 0;

    // A dictionary element below article 01/0010, in both styles: its parents' codes from
    // the paragraph down, its Code, its pieces (0: one row) and its head's 選択フラグ.
    void element(const QStringList& parents, const char* code, int pieces, int chosen) {
        static const char* tables[] = {"項", "号", "号の細分丸", "号の細分イロハ"};
        static const char* parentColumns[] = {"項Code", "号Code", "号の細分丸Code"};
        const QString table = s(tables[parents.size()]);
        for (const char* b : {"1", "2"})
            for (int k = pieces == 0 ? 0 : 1; k <= pieces; ++k) {
                QString cols = s("文章形式Code, 規程Code, 章Code, 条Code");
                QString marks = s("?, '01', '01', '0010'");
                QVariantList v{s(b)};
                for (int i = 0; i < parents.size(); ++i) {
                    cols += s(", ") + s(parentColumns[i]);
                    marks += s(", ?");
                    v << parents[i];
                }
                cols += s(", Code, ") + table + s(", 結合, 改行, テンプレート, 変数語句, 変数番号, 変更フラグ, 選択フラグ");
                marks += s(", ?, ?, ?, ?, '0', 0, 0, 0, ?");
                v << s(code) << table + s(code) << QString::number(k) << (k > 1 ? 1 : 0) << (k <= 1 ? chosen : 0);
                exec(s("insert into ") + table + s(" (") + cols + s(") values (") + marks + s(")"), v);
            }
    }

    QStringList article() {
        QStringList out;
        for (const QString& r : lowerRows(s("0010"))) out << r;
        return out;
    }
    // The expected rows with their dense 順番.
    static QStringList numbered(const QStringList& rows) {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i) out << QString::number(i + 1) + QLatin1Char('|') + rows[i];
        return out;
    }
    QStringList phrasesInUse() { return rows(s("select Code from 変数テーブル語句 where 選択フラグ = 1 order by Code")); }
    // Dictionary rows of style 1 chosen: table:codes:piece.
    QStringList chosenDictionary() {
        QStringList out;
        for (const char* t : {"項", "号", "号の細分丸", "号の細分イロハ"})
            for (const QString& r : rows(QStringLiteral("select * from \"%1\" where 選択フラグ = 1 and 文章形式Code = '1' "
                                                        "order by ID")
                                             .arg(s(t))))
                out << s(t) + QLatin1Char(':') + r;
        return out;
    }
};

class ArticleInsertTest : public ArticleTest {
protected:
    void build() override {
        int j = 0;
        for (const char* r : kArticle) {
            const QStringList t = s(r).split(QLatin1Char(' '));
            QStringList c = t[2].split(QLatin1Char('/'));
            while (c.size() < 4) c << QString();
            addLower({++j, t[0], t[1].toInt(), "01", "0010", c[0], c[1], c[2], c[3], t[3], ""});
        }
        // Another article and the other style, which no insertion touches.
        addLower({1, "4", 1, "01", "0020", "01", "", "", "", "0", ""});
        addLower({1, "4", 1, "01", "0010", "01", "", "", "", "0", ""}, "2");

        // The dictionary of what is composed, chosen.
        element({}, "01", 0, 1);
        element({}, "02", 2, 1);
        element({"02"}, "01", 0, 1);
        element({"02", "01"}, "01", 2, 1);
        element({"02", "01", "01"}, "01", 0, 1);
        element({"02", "01", "01"}, "02", 2, 1);
        element({"02", "01"}, "03", 0, 1);
        element({"02"}, "03", 2, 1);
        element({}, "04", 0, 1);
        element({"04"}, "01", 0, 1);
        element({"04", "01"}, "01", 0, 1);
        element({}, "06", 0, 1);
        element({"06"}, "01", 0, 1);
        element({"06", "01"}, "01", 0, 1);
        element({"06", "01", "01"}, "01", 0, 1);
        // What can be inserted, not chosen itself; below it, what is chosen comes along.
        element({}, "03", 3, 0);                 // paragraph 03: 3 pieces
        element({"03"}, "01", 0, 1);             //   item 01
        element({"03"}, "02", 2, 1);             //   item 02 in two pieces
        element({"03", "02"}, "01", 0, 1);       //     circled 01
        element({"03"}, "03", 0, 0);             //   item 03, not chosen
        element({"03", "03"}, "01", 0, 1);       //     circled 01, chosen but hidden
        element({}, "05", 0, 0);                 // paragraph 05
        element({"01"}, "01", 0, 0);             // item 01 of paragraph 01
        element({"02"}, "02", 3, 0);             // item 02 of paragraph 02: 3 pieces
        element({"02", "02"}, "01", 0, 1);       //   circled 01
        element({"02", "02", "01"}, "01", 0, 1); //     kana 01
        element({"02", "02", "01"}, "02", 2, 1); //     kana 02 in two pieces
        element({"02", "02"}, "02", 0, 0);       //   circled 02, not chosen
        element({"02"}, "04", 0, 0);             // item 04 of paragraph 02
        element({"06"}, "02", 0, 0);             // item 02 of paragraph 06
        element({"02", "01"}, "02", 3, 0);       // circled 02 of item 02/01: 3 pieces
        element({"02", "01", "02"}, "01", 0, 1); //   kana 01
        element({"02", "01", "02"}, "02", 2, 1); //   kana 02 in two pieces
        element({"02", "01", "02"}, "03", 0, 0); //   kana 03, not chosen
        element({"02", "01"}, "04", 0, 0);       // circled 04 of item 02/01
        element({"02", "03"}, "01", 0, 0);       // circled 01 of item 02/03
        element({"02", "01", "01"}, "03", 3, 0); // kana 03 of 02/01/01: 3 pieces
        element({"02", "01", "01"}, "04", 0, 0); // kana 04 of 02/01/01
        element({"02", "01", "03"}, "01", 0, 0); // kana 01 of 02/01/03

        // Phrases, not in use: of the insertable elements and of parts of them not chosen,
        // and of an element already composed.
        const char* P[][5] = {
            {"pP03", "03", "", "", ""},          {"pP03i3", "03", "03", "", ""},   {"pP03c", "03", "03", "01", ""},
            {"pP05", "05", "", "", ""},          {"pI0101", "01", "01", "", ""},   {"pI0202", "02", "02", "", ""},
            {"pI0202c2", "02", "02", "02", ""},  {"pI0204", "02", "04", "", ""},   {"pI0602", "06", "02", "", ""},
            {"pC020102", "02", "01", "02", ""},  {"pC020102k3", "02", "01", "02", "03"},
            {"pC020104", "02", "01", "04", ""},  {"pC020301", "02", "03", "01", ""},
            {"pK02010103", "02", "01", "01", "03"}, {"pK02010104", "02", "01", "01", "04"},
            {"pK02010301", "02", "01", "03", "01"}, {"pOther", "02", "01", "01", "01"},
        };
        for (const auto& p : P) {
            int depth = 0;
            for (int i = 1; i < 5; ++i)
                if (*p[i]) depth = i;
            exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, "
                   "号の細分丸Code, 号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) "
                   "values (?, '', '01', '01', '0010', ?, ?, ?, ?, '', ?, '', 0)"),
                 {s(p[0]), s(p[1]), s(p[2]), s(p[3]), s(p[4]), QString::number(depth + 3)});
        }
    }
};

using Procedure = composition::InsertOutcome (*)(db::Connection&, const InsertTarget&, const QString&);

struct Case {
    const char* name;
    Procedure procedure;
    int line;            // the row acted on, 0-based
    const char* code;    // the element chosen in the dialog
    std::vector<const char*> after;   // the article's rows afterwards
    std::vector<const char*> phrases; // the phrases in use afterwards
    int removedLine;     // where the inserted element's first row stands afterwards
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ArticleInsertCases : public ArticleInsertTest, public ::testing::WithParamInterface<Case> {};

// The target the row view hands over for a line of article 01/0010: its codes from the
// paragraph down.
InsertTarget targetOf(int line, QStringList codes) {
    while (codes.size() < 4) codes << QString();
    InsertTarget x;
    x.bunshoCode = s("1");
    x.kiteiCode = s("01");
    x.shoCode = s("01");
    x.joCode = s("0010");
    x.kouCode = codes[0];
    x.gouCode = codes[1];
    x.maruCode = codes[2];
    x.irohaCode = codes[3];
    x.sentakuGyou = line;
    return x;
}

// The same for a line of the article as it stands before any insertion.
InsertTarget targetAt(int line) {
    return targetOf(line, s(kArticle[line]).split(QLatin1Char(' '))[2].split(QLatin1Char('/')));
}

TEST_P(ArticleInsertCases, GivesTheWholeRowSetAndFlagsAndItsRemovalGivesBackTheRows) {
    const Case& c = GetParam();
    const QStringList before = everything();
    const QStringList untouched = rows(s("select * from 作成データ補助項～ where 条Code <> '0010' or 文章形式Code <> '1' "
                                         "order by ID"));
    const QStringList chosenBefore = chosenDictionary();
    const composition::InsertOutcome out = c.procedure(*gConn, targetAt(c.line), s(c.code));
    ASSERT_FALSE(out) << out.text.toStdString();
    EXPECT_FALSE(gConn->inTransaction());

    EXPECT_EQ(article(), numbered(rowsOf(c.after)));
    QStringList phrases;
    for (const char* p : c.phrases) phrases << s(p);
    phrases.sort();
    EXPECT_EQ(phrasesInUse(), phrases);
    // The chosen element's pieces are chosen in the dictionary now; nothing else changed.
    const QStringList chosenAfter = chosenDictionary();
    QStringList added;
    for (const QString& r : chosenAfter)
        if (!chosenBefore.contains(r)) added << r;
    EXPECT_FALSE(added.isEmpty());
    for (const QString& r : chosenBefore) EXPECT_TRUE(chosenAfter.contains(r)) << r.toStdString();
    // Each of them a piece of the element: its table's text of the chosen Code.
    static const char* tables[] = {"項", "号", "号の細分丸", "号の細分イロハ"};
    const QString table = s(tables[article().at(c.removedLine).section(QLatin1Char('|'), 1, 1).toInt() - 4]);
    for (const QString& r : added) {
        EXPECT_TRUE(r.startsWith(table + QLatin1Char(':'))) << r.toStdString();
        EXPECT_TRUE(r.contains(QLatin1Char('|') + table + s(c.code) + QLatin1Char('|'))) << r.toStdString();
    }
    EXPECT_EQ(rows(s("select * from 作成データ補助項～ where 条Code <> '0010' or 文章形式Code <> '1' order by ID")),
              untouched);

    // Taking the element out again, from its first row, gives back every table.
    composition::KaijoTarget t = targetAt(c.line);
    const QStringList first = article().at(c.removedLine).split(QLatin1Char('|'));
    t.kouCode = first[3];
    t.gouCode = first[4];
    t.maruCode = first[5];
    t.irohaCode = first[6];
    t.sentakuGyou = c.removedLine;
    void (*removals[])(db::Connection&, const composition::KaijoTarget&) = {Kaijo04, Kaijo05, Kaijo06, Kaijo07};
    removals[first[1].toInt() - 4](*gConn, t);
    EXPECT_EQ(everything(), before);
}

// The rows of the insertable elements, numbered as given.
#define P03(n) "4 " n " 03 1", "4 " n " 03 2", "4 " n " 03 3", "5 1 03/01 0", "5 2 03/02 1", "5 2 03/02 2", "6 1 03/02/01 0"
#define I0202(n) "5 " n " 02/02 1", "5 " n " 02/02 2", "5 " n " 02/02 3", "6 1 02/02/01 0", "7 1 02/02/01/01 0", \
                 "7 2 02/02/01/02 1", "7 2 02/02/01/02 2"
#define C020102(n) "6 " n " 02/01/02 1", "6 " n " 02/01/02 2", "6 " n " 02/01/02 3", "7 1 02/01/02/01 0", \
                   "7 2 02/01/02/02 1", "7 2 02/01/02/02 2"
// Slices of the article as it stands before.
#define PARA01 "4 1 01 0"
#define PARA02(n) "4 " n " 02 1", "4 " n " 02 2"
#define ITEM0201(n) "5 " n " 02/01 0"
#define CIRC010201(n) "6 " n " 02/01/01 1", "6 " n " 02/01/01 2"
#define KANA(a, b) "7 " a " 02/01/01/01 0", "7 " b " 02/01/01/02 1", "7 " b " 02/01/01/02 2"
#define CIRC030201(n) "6 " n " 02/01/03 0"
#define ITEM0203(n) "5 " n " 02/03 1", "5 " n " 02/03 2"
#define PARA04(n) "4 " n " 04 0", "5 1 04/01 0", "6 1 04/01/01 0"
#define PARA06(n) "4 " n " 06 0", "5 1 06/01 0", "6 1 06/01/01 0", "7 1 06/01/01/01 0"
#define PARA02BLOCK PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"), ITEM0203("2")

INSTANTIATE_TEST_SUITE_P(
    Cases, ArticleInsertCases,
    ::testing::Values(
        // Paragraphs.
        Case{"paragraph below a paragraph row", Tuika0404, 0, "05",
             {PARA01, "4 2 05 0", PARA02("3"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              ITEM0203("2"), PARA04("4"), PARA06("5")},
             {"pP05"}, 1},
        // Acted on the head piece of a paragraph with items (the row view refuses it), the new
        // paragraph still follows the paragraph's whole block.
        Case{"paragraph below the head piece of a paragraph with items", Tuika0404, 1, "05",
             {PARA01, PARA02BLOCK, "4 3 05 0", PARA04("4"), PARA06("5")}, {"pP05"}, 12},
        Case{"first paragraph, from the last paragraph's row", Tuika0400, 12, "03",
             {P03("1"), "4 2 01 0", PARA02("3"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              ITEM0203("2"), PARA04("4"), PARA06("5")},
             {"pP03", "pP03i3", "pP03c"}, 0},
        Case{"paragraph below an item row", Tuika0504, 11, "05",
             {PARA01, PARA02BLOCK, "4 3 05 0", PARA04("4"), PARA06("5")}, {"pP05"}, 12},
        Case{"paragraph below a circled sub-item row", Tuika0604, 14, "05",
             {PARA01, PARA02BLOCK, PARA04("3"), "4 4 05 0", PARA06("5")}, {"pP05"}, 15},
        Case{"paragraph below the last row, a kana sub-item", Tuika0704, 18, "03",
             {PARA01, PARA02BLOCK, PARA04("3"), PARA06("4"), P03("5")}, {"pP03", "pP03i3", "pP03c"}, 19},
        // Items.
        Case{"first item of a paragraph without items", Tuika0405, 0, "01",
             {PARA01, "5 1 01/01 0", PARA02BLOCK, PARA04("3"), PARA06("4")}, {"pI0101"}, 1},
        Case{"first item of a paragraph with items, below its last piece", Tuika0405, 2, "02",
             {PARA01, PARA02("2"), I0202("1"), ITEM0201("2"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              ITEM0203("3"), PARA04("3"), PARA06("4")},
             {"pI0202", "pI0202c2"}, 3},
        Case{"first item of a paragraph with items, from its head piece", Tuika0405, 1, "02",
             {PARA01, PARA02("2"), I0202("1"), ITEM0201("2"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              ITEM0203("3"), PARA04("3"), PARA06("4")},
             {"pI0202", "pI0202c2"}, 3},
        Case{"item below an item row", Tuika0505, 11, "04",
             {PARA01, PARA02BLOCK, "5 3 02/04 0", PARA04("3"), PARA06("4")}, {"pI0204"}, 12},
        Case{"item below a circled sub-item row", Tuika0605, 9, "02",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"), I0202("2"),
              ITEM0203("3"), PARA04("3"), PARA06("4")},
             {"pI0202", "pI0202c2"}, 10},
        Case{"item below a kana sub-item row", Tuika0705, 18, "02",
             {PARA01, PARA02BLOCK, PARA04("3"), PARA06("4"), "5 2 06/02 0"}, {"pI0602"}, 19},
        // Circled sub-items.
        Case{"first circled sub-item of an item that has two", Tuika0506, 3, "02",
             {PARA01, PARA02("2"), ITEM0201("1"), C020102("1"), CIRC010201("2"), KANA("1", "2"), CIRC030201("3"),
              ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pC020102", "pC020102k3"}, 4},
        Case{"first circled sub-item of an item in pieces", Tuika0506, 11, "01",
             {PARA01, PARA02BLOCK, "6 1 02/03/01 0", PARA04("3"), PARA06("4")}, {"pC020301"}, 12},
        Case{"circled sub-item below a circled sub-item row", Tuika0606, 9, "04",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              "6 3 02/01/04 0", ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pC020104"}, 10},
        Case{"circled sub-item with kana sub-items below a circled sub-item row", Tuika0606, 9, "02",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"), C020102("3"),
              ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pC020102", "pC020102k3"}, 10},
        Case{"circled sub-item below a kana sub-item row", Tuika0706, 8, "02",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), C020102("2"), CIRC030201("3"),
              ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pC020102", "pC020102k3"}, 9},
        // Kana sub-items.
        Case{"kana sub-item in pieces below a kana sub-item row", Tuika0707, 6, "03",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), "7 1 02/01/01/01 0", "7 2 02/01/01/03 1",
              "7 2 02/01/01/03 2", "7 2 02/01/01/03 3", "7 3 02/01/01/02 1", "7 3 02/01/01/02 2", CIRC030201("2"),
              ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pK02010103"}, 7},
        Case{"first kana sub-item of a circled sub-item that has two", Tuika0607, 5, "04",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), "7 1 02/01/01/04 0", KANA("2", "3"),
              CIRC030201("2"), ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pK02010104"}, 6},
        Case{"first kana sub-item of a circled sub-item without any", Tuika0607, 9, "01",
             {PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"), CIRC030201("2"),
              "7 1 02/01/03/01 0", ITEM0203("2"), PARA04("3"), PARA06("4")},
             {"pK02010301"}, 10}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string out;
        for (const char* p = info.param.name; *p; ++p)
            out += ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) ? *p : '_';
        return out;
    });

// Every statement of the insertion failing in turn, then every statement of the removal of
// what it inserted: each time every table is as it was and no transaction stays open; the
// runs that go through do what they do without a fault.
TEST_P(ArticleInsertCases, EveryStatementFailingInTurnLeavesEveryTableAsItWas) {
    const Case& c = GetParam();
    const QStringList before = everything();
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [&] { ASSERT_FALSE(c.procedure(*gConn, targetAt(c.line), s(c.code))); }, &statements));
    EXPECT_GT(statements, 5);
    EXPECT_EQ(article(), numbered(rowsOf(c.after)));

    composition::KaijoTarget t = targetAt(c.line);
    const QStringList first = article().at(c.removedLine).split(QLatin1Char('|'));
    t.kouCode = first[3];
    t.gouCode = first[4];
    t.maruCode = first[5];
    t.irohaCode = first[6];
    t.sentakuGyou = c.removedLine;
    void (*removals[])(db::Connection&, const composition::KaijoTarget&) = {Kaijo04, Kaijo05, Kaijo06, Kaijo07};
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] { removals[first[1].toInt() - 4](*gConn, t); }));
    EXPECT_EQ(everything(), before);
}

// Refusals come first and change nothing; the in-use test looks at the parent of the row.
TEST_F(ArticleInsertTest, RefusalsComeBeforeAnyTransaction) {
    struct R {
        Procedure procedure;
        int line;
        const char* code;
        const char* text;
        const char* title;
    };
    const std::vector<R> cases = {
        {Tuika0404, 0, "", "「項」を指定してください", "未指定"},
        {Tuika0400, 0, "04", "この項は既に使用しています", "使用中"},
        {Tuika0704, 18, "02", "この項は既に使用しています", "使用中"},
        {Tuika0405, 2, "", "「号」を指定してください", "未指定"},
        {Tuika0505, 11, "01", "この号は既に使用しています", "使用中"},
        {Tuika0705, 18, "01", "この号は既に使用しています", "使用中"},
        {Tuika0506, 3, "", "「①～⑳」を指定してください", "未指定"},
        {Tuika0706, 8, "03", "この①～⑳は既に使用しています", "使用中"},
        {Tuika0607, 5, "", "「イ～ネ」を指定してください", "未指定"},
        {Tuika0707, 6, "02", "このイ～ネは既に使用しています", "使用中"},
    };
    for (const R& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.text);
        expectRefused([&] { return c.procedure(*gConn, targetAt(c.line), s(c.code)); }, s(c.text), s(c.title));
    }
}

// A statement failing after the first write leaves every table as it was.
TEST_F(ArticleInsertTest, AFailureInsideAnInsertionRollsBackEveryTable) {
    struct F {
        Procedure procedure;
        int line;
        const char* code;
        const char* failOn;
    };
    const std::vector<F> cases = {
        {Tuika0400, 12, "03", "insert into \"作成データ補助項～\""},
        {Tuika0605, 9, "02", "update \"変数テーブル語句\""},
        {Tuika0606, 9, "02", "set \"番号\""},
        {Tuika0707, 6, "03", "set \"順番\""},
    };
    for (const F& c : cases) {
        SCOPED_TRACE(c.failOn);
        EXPECT_TRUE(testing_support::rollsBackWith(*gConn, s(c.failOn), [&] { c.procedure(*gConn, targetAt(c.line), s(c.code)); }));
    }
}

// The dialog for the rows of an article: the entries under the parent of the row, a failure
// shown as the 取消 message and then its own description, and a second insertion from the
// same opening going directly below the same row, before the first.
TEST_F(ArticleInsertTest, TheDialogListsUnderTheRowsParentAndInsertsAgainBelowTheSameRow) {
    struct L {
        const char *row, *insert;
        int line;
        QStringList entries;
        const char* instruction;
    };
    const std::vector<L> lists = {
        {"4", "0", 12, {s("01:項01"), s("02:項02"), s("03:項03"), s("04:項04"), s("05:項05"), s("06:項06")},
         "項を指定して追加ボタンを押してください。"},
        {"5", "4", 11, {s("01:項01"), s("02:項02"), s("03:項03"), s("04:項04"), s("05:項05"), s("06:項06")},
         "項を指定して追加ボタンを押してください。"},
        {"6", "5", 9, {s("01:号01"), s("02:号02"), s("03:号03"), s("04:号04")}, "号を指定して追加ボタンを押してください。"},
        {"5", "6", 3, {s("01:号の細分丸01"), s("02:号の細分丸02"), s("03:号の細分丸03"), s("04:号の細分丸04")},
         "①～⑳を指定して追加ボタンを押してください。"},
        {"7", "7", 6, {s("01:号の細分イロハ01"), s("02:号の細分イロハ02"), s("03:号の細分イロハ03"),
                      s("04:号の細分イロハ04")},
         "イ～ネを指定して追加ボタンを押してください。"},
    };
    for (const L& l : lists) {
        SCOPED_TRACE(std::string(l.row) + "/" + l.insert);
        testing_support::MessageRecorder msgs;
        const InsertTarget t = targetAt(l.line);
        gShubetsu = s(l.row);
        gTsuikaShubetsu = s(l.insert);
        gShoCode = t.shoCode;
        gJoCode = t.joCode;
        gKouCode = t.kouCode;
        gGouCode = t.gouCode;
        gMaruCode = t.maruCode;
        gIrohaCode = t.irohaCode;
        gSentakuGyou = l.line;
        frmMakesentaku_tsuika d;
        d.load();
        QStringList entries;
        for (int i = 0; i < d.DataCombo1->count(); ++i)
            entries << d.DataCombo1->itemData(i).toString() + QLatin1Char(':') + d.DataCombo1->itemText(i);
        EXPECT_EQ(entries, l.entries);
        EXPECT_EQ(d.Label1->text(), s(l.instruction));
        EXPECT_TRUE(msgs.empty());
    }

    // A circled sub-item below circled sub-item 03, with a failure first.
    testing_support::MessageRecorder msgs;
    gShubetsu = s("6");
    gTsuikaShubetsu = s("6");
    gKouCode = s("02");
    gGouCode = s("01");
    gMaruCode = s("03");
    gSentakuGyou = 9;
    frmMakesentaku_tsuika d;
    d.load();
    d.DataCombo1->setBoundText(s("04"));
    EXPECT_TRUE(testing_support::cancelsWith(*gConn, msgs, "insert into \"作成データ補助項～\"", [&] { d.Command1_Click(); },
                                             {.after = {s("injected")}}));
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_EQ(article(), numbered(rowsOf(kArticle)));

    d.Command1_Click();
    EXPECT_EQ(msgs.last().text, s("処理を終了しました。"));
    EXPECT_FALSE(d.Command1->isEnabled());
    EXPECT_EQ(gMaruCode, s("04"));
    d.Option1[1]->click();
    d.DataCombo1->setBoundText(s("02"));
    d.Command1_Click();
    EXPECT_EQ(article(), numbered(rowsOf({PARA01, PARA02("2"), ITEM0201("1"), CIRC010201("1"), KANA("1", "2"),
                                          CIRC030201("2"), C020102("3"), "6 4 02/01/04 0", ITEM0203("2"), PARA04("3"),
                                          PARA06("4")})));
}

TEST_F(ArticleInsertTest, AFirstParagraphListWithNothingToInsertSaysSo) {
    testing_support::MessageRecorder msgs;
    exec(s("delete from 項 where 文章形式Code = '1'"));
    gShubetsu = s("4");
    gTsuikaShubetsu = s("0");
    gShoCode = s("01");
    gJoCode = s("0010");
    frmMakesentaku_tsuika d;
    d.load();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s("第１項として追加する項がありません。"));
    EXPECT_EQ(msgs.last().title, s("ストックデータなし"));
    EXPECT_FALSE(d.Command1->isEnabled());
    // The same for a paragraph below another row.
    gTsuikaShubetsu = s("4");
    frmMakesentaku_tsuika d2;
    d2.load();
    EXPECT_EQ(msgs.last().text, s("追加する項がありません。"));
}


// ---- a Code without a dictionary row

// The article of ArticleInsertTest within its regulation: the title row, chapter 01 and
// article 0010 composed, with their dictionary rows; no preamble in the dictionary.
class MissingCodeTest : public ArticleInsertTest {
protected:
    void build() override {
        ArticleInsertTest::build();
        const QVariant none;
        addUpper({1, "1", none, "", "", "", "", "", "", "0", "規則"});
        addUpper({2, "2", 1, "01", "", "", "", "", "", "0", "章01"});
        addUpper({3, "3", 1, "01", "0010", "", "", "", "", "0", "条0010"});
        exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values ('1', '01', '01', '章01', 1)"));
        exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values ('1', '01', '01', '0010', "
               "'条0010', 1)"));
    }
    static InsertTarget upper(int line, const char* sho = "", const char* jo = "") {
        InsertTarget t;
        t.bunshoCode = s("1");
        t.kiteiCode = s("01");
        t.shoCode = s(sho);
        t.joCode = s(jo);
        t.sentakuGyou = line;
        return t;
    }
};

// Inserting a Code that the dictionary does not hold fails and takes everything back: a
// numbered element without a row would leave a gap in its siblings' numbers.
TEST_F(MissingCodeTest, ACodeWithoutADictionaryRowFailsAtEveryLevel) {
    struct M {
        const char* level;
        Procedure procedure;
        InsertTarget target;
        const char* code;
        const char* description;
    };
    const std::vector<M> cases = {
        {"preamble", Tuika0110, upper(0), "01", "前文 01 は辞書にありません。"},
        {"chapter", Tuika0102, upper(0), "99", "章 99 は辞書にありません。"},
        {"article", Tuika0203, upper(1, "01"), "9999", "条 9999 は辞書にありません。"},
        {"article after an article", Tuika0303, upper(2, "01", "0010"), "9999", "条 9999 は辞書にありません。"},
        {"first paragraph", Tuika0400, targetAt(12), "99", "項 99 は辞書にありません。"},
        {"paragraph", Tuika0404, targetAt(0), "99", "項 99 は辞書にありません。"},
        {"item", Tuika0405, targetAt(0), "99", "号 99 は辞書にありません。"},
        {"circled sub-item", Tuika0506, targetAt(3), "99", "号の細分丸 99 は辞書にありません。"},
        {"kana sub-item", Tuika0607, targetAt(9), "99", "号の細分イロハ 99 は辞書にありません。"},
    };
    for (const M& c : cases) {
        SCOPED_TRACE(c.level);
        const QStringList before = everything();
        QString description;
        try {
            const composition::InsertOutcome out = c.procedure(*gConn, c.target, s(c.code));
            ADD_FAILURE() << "went through: " << out.text.toStdString();
        } catch (const db::RolledBack& e) {
            description = e.description();
        }
        EXPECT_EQ(description, s(c.description));
        EXPECT_FALSE(gConn->inTransaction());
        EXPECT_EQ(everything(), before);
    }
}

// ---- an article whose last element is stored in pieces

struct LastPiecesCase {
    const char* name;
    int depth;                         // the level of the last element (0: paragraph)
    const char* insertKind;            // 種別 of the element inserted
    const char* code;                  // its Code
    std::vector<const char*> newRows;  // its rows, which follow every row of the article
};

const LastPiecesCase kLastPiecesCases[] = {
    {"paragraph after the last paragraph", 0, "4", "03", {"4 3 03 1", "4 3 03 2"}},
    {"first item of the last paragraph", 0, "5", "01", {"5 1 02/01 1", "5 1 02/01 2"}},
    {"paragraph after the last item", 1, "4", "03", {"4 3 03 1", "4 3 03 2"}},
    {"item after the last item", 1, "5", "03", {"5 2 02/03 1", "5 2 02/03 2"}},
    {"first circled sub-item of the last item", 1, "6", "01", {"6 1 02/01/01 1", "6 1 02/01/01 2"}},
    {"paragraph after the last circled sub-item", 2, "4", "03", {"4 3 03 1", "4 3 03 2"}},
    {"item after the last circled sub-item", 2, "5", "03", {"5 2 02/03 1", "5 2 02/03 2"}},
    {"circled sub-item after the last circled sub-item", 2, "6", "03", {"6 2 02/01/03 1", "6 2 02/01/03 2"}},
    {"first kana sub-item of the last circled sub-item", 2, "7", "01", {"7 1 02/01/01/01 1", "7 1 02/01/01/01 2"}},
    {"paragraph after the last kana sub-item", 3, "4", "03", {"4 3 03 1", "4 3 03 2"}},
    {"item after the last kana sub-item", 3, "5", "03", {"5 2 02/03 1", "5 2 02/03 2"}},
    {"circled sub-item after the last kana sub-item", 3, "6", "03", {"6 2 02/01/03 1", "6 2 02/01/03 2"}},
    {"kana sub-item after the last kana sub-item", 3, "7", "03", {"7 2 02/01/01/03 1", "7 2 02/01/01/03 2"}},
};

// A case and whether it acts on the last element's head piece (else on its last piece, the
// only one the row view acts on).
using LastPiecesParam = std::tuple<int, bool>;

// Article 01/0010: paragraph 01, then paragraph 02 and below it item 01, circled sub-item 01
// and kana sub-item 01 down to the case's level, whose element is the last of the article and
// stored in three pieces; the levels above it are one row each. In the dictionary, not yet
// composed, each level on that path has a sibling 03 and the last element a first child 01,
// all in two pieces.
class LastPiecesInsertTest : public ArticleTest, public ::testing::WithParamInterface<LastPiecesParam> {
protected:
    const LastPiecesCase& theCase() const { return kLastPiecesCases[std::get<0>(GetParam())]; }
    static QStringList pathTo(int level) {
        QStringList codes{s("02")};
        for (int l = 1; l <= level; ++l) codes << s("01");
        return codes;
    }
    void build() override {
        const int depth = theCase().depth;
        int order = 0;
        addLower({++order, "4", 1, "01", "0010", "01", "", "", "", "0", ""});
        element({}, "01", 0, 1);
        for (int level = 0; level <= depth; ++level) {
            QStringList c = pathTo(level);
            const QStringList parents = c.mid(0, level);
            while (c.size() < 4) c << QString();
            const int number = level == 0 ? 2 : 1;
            const QString kind = QString::number(4 + level);
            const char* const pieces[] = {"1", "2", "3"};
            const int count = level < depth ? 1 : 3;
            for (int k = 0; k < count; ++k)
                addLower({++order, kind, number, "01", "0010", c[0], c[1], c[2], c[3],
                          level < depth ? s("0") : s(pieces[k]), ""});
            element(parents, level == 0 ? "02" : "01", level < depth ? 0 : 3, 1);
            element(parents, "03", 2, 0);
        }
        if (depth < 3) element(pathTo(depth), "01", 2, 0);
        // The other style keeps its own rows.
        addLower({1, "4", 1, "01", "0010", "01", "", "", "", "0", ""}, "2");
    }
    // The target the row view hands over for a line of the article as it stands.
    InsertTarget lineTarget(int line) { return targetOf(line, article().at(line).split(QLatin1Char('|')).mid(3, 4)); }
};

// The new element comes after every piece of the last one, never between them, with its
// number among its siblings; its removal gives back every table.
TEST_P(LastPiecesInsertTest, TheNewElementFollowsEveryPieceAndItsRemovalGivesEverythingBack) {
    const LastPiecesCase& c = theCase();
    const QStringList before = everything();
    const QStringList rowsBefore = article();
    const int head = c.depth + 1;
    const int line = std::get<1>(GetParam()) ? head : head + 2;
    const composition::InsertAction* action = composition::insertActionOf(
        company::Kind(4 + c.depth), *composition::insertionOf(s(c.insertKind)));
    ASSERT_NE(action, nullptr);
    const composition::InsertOutcome out = action->procedure(*gConn, lineTarget(line), s(c.code));
    ASSERT_FALSE(out) << out.text.toStdString();

    QStringList expected;
    for (const QString& r : rowsBefore) expected << r.section(QLatin1Char('|'), 1);
    expected += rowsOf(c.newRows);
    EXPECT_EQ(article(), numbered(expected));

    // Taken out again from its first row.
    const int first = static_cast<int>(rowsBefore.size());
    void (*removals[])(db::Connection&, const composition::KaijoTarget&) = {Kaijo04, Kaijo05, Kaijo06, Kaijo07};
    removals[QString::fromUtf8(c.insertKind).toInt() - 4](*gConn, lineTarget(first));
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastPiecesInsertTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLastPiecesCases))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<LastPiecesParam>& info) {
                             std::string out;
                             for (const char* p = kLastPiecesCases[std::get<0>(info.param)].name; *p; ++p)
                                 out += ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) ? *p : '_';
                             return out + (std::get<1>(info.param) ? "_from_its_head" : "_from_its_last_piece");
                         });

}  // namespace
