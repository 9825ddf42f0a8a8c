// The template source: what a small source writes, and the refusals of inconsistent
// sources, each naming the file and the line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "template/TemplateSource.h"

using template_source::TemplateError;
using template_source::TemplateSource;

namespace {

const QStringList kRegulation = {
    "規程 01 テスト規則",                   // 1
    "正式名称 テスト規則",                  // 2
    "文章種別 1",                           // 3
    "前文 前文の一つ目。",                  // 4
    "/ 前文の二つ目。",                     // 5
    "章 01 総則",                           // 6
    "条 0001 目的",                         // 7
    "項 01 この規則は★0001★を定める。",    // 8
    "+ 続きの文。",                         // 9
    "/ [テンプレート 2]",                   // 10
    "項 02 ◆0001◆による。",                // 11
    "号 01 一号",                           // 12
    "号 02 二号",                           // 13
    "丸 01 丸一",                           // 14
    "丸 02 丸二",                           // 15
    "イロハ 01 イ一",                       // 16
    "イロハ 02 イ二",                       // 17
    "章 02 雑則",                           // 18
    "条 0002 改廃",                         // 19
    "項 01 この規則の改廃は、☆0030☆に行う。", // 20
    "語句 0001 担当 = 総務課",              // 21
    "参照 0001 条=0001 項=01",              // 22
};

// The full set of choices, 28 rows in all (2+2+2, three times 4, twice 5). TablesGivenAsRows shows
// that a row too few or a row given twice is refused, so the lists must match what the source
// expects exactly.
QString actions() {
    const std::vector<std::pair<QString, QStringList>> asked = {
        {"1", {"3", "4"}},           {"10", {"2", "3"}},          {"2", {"2", "3"}},
        {"3", {"2", "3", "4", "5"}}, {"4", {"2", "3", "4", "5"}}, {"5", {"2", "3", "4", "5"}},
        {"6", {"2", "3", "4", "5", "6"}}, {"7", {"2", "3", "4", "5", "6"}},
    };
    QString s = "種別\tCode\t選択肢\n";
    // Kind 1 with codes 3 and 4 gives the tab-separated rows "1 3 動作3" and "1 4 動作4". The last row
    // written is "7 6 動作6", which TablesGivenAsRows cuts out by that exact text, so the wording of
    // the label matters there too.
    for (const auto& [kind, codes] : asked)
        for (const QString& c : codes) s += kind + "\t" + c + "\t動作" + c + "\n";
    return s;
}

// A header of 16 columns and exactly one row. The number in each ☆ marker is the position of its
// column, so ☆0005☆ stands under tel, the fifth. Columns 2, 4 and 15 are empty, and their tabs
// must stay: a row with fewer fields than the header is refused.
QString companyInfo() {
    return "事業所名\t郵便番号\t所在地1\t所在地2\ttel\t使用者職名\t使用者氏名\t労働組合名\t従業員職名\t従業員氏名\t"
           "パート職名\tパート氏名\t業種\t労働者数\t労働保険番号\t管轄の労基署\n"
           "☆0001☆\t\t☆0003☆\t\t☆0005☆\t☆0006☆\t☆0007☆\t☆0008☆\t☆0009☆\t☆0010☆\t☆0011☆\t☆0012☆\t"
           "☆0013☆\t☆0014☆\t\t☆0016☆\n";
}

// A complete source that is accepted as it stands. Both styles hold the same regulation text,
// because they are checked against each other; a test that changes a text and still expects
// acceptance has to change it under 1/ and 2/ alike. The table of 代表労働者の選択 starts with a # line,
// which must not be taken for its header.
std::map<QString, QString> baseFiles() {
    return {
        {"文章形式.tsv", "Code\t文章形式\n1\tである調\n2\tですます調\n"},
        {"作成データ選択肢.tsv", actions()},
        {"企業情報.tsv", companyInfo()},
        {"代表労働者の選択.tsv", "# comment\n代表労働者区分\n2\n"},
        {"1/01.txt", kRegulation.join('\n')},
        {"2/01.txt", kRegulation.join('\n')},
    };
}

// Line n (1-based) of the regulation replaced by text (which may hold several lines).
QString withLine(int n, const QString& text) {
    // A copy is edited, so the shared lines stay as they are for the next case. n must lie between
    // 1 and 22, since it indexes the list directly.
    QStringList l = kRegulation;
    l[n - 1] = text;
    return l.join('\n');
}

// Feeds the files to the source in the order of the map, by name. With the base names that is the
// text of style 1, that of style 2, then the tables. Any refusal leaves this function as a
// TemplateError.
TemplateSource load(const std::map<QString, QString>& files) {
    TemplateSource src;
    for (const auto& [name, content] : files) {
        // The ending alone decides how a file is read, so an unknown name such as 施行日.tsv still
        // reaches addTable and is refused as a table.
        if (name.endsWith(".tsv")) src.addTable(name, content);
        else src.addRegulation(name, content);
    }
    // Comes after the loop because some faults show only when everything has been added, such as a
    // missing table, a regulation absent from one style or a reference to a regulation in another
    // file.
    src.finish();
    return src;
}

// Turns the outcome of load into one string, so a table of cases can hold acceptance and refusal
// in the same column. The error may come from adding a file or from finish. An exception of
// another type is not caught and fails the test.
QString refusal(const std::map<QString, QString>& files) {
    try {
        load(files);
    } catch (const TemplateError& e) {
        return e.text();
    }
    // A refusal starts with a file name, so this word cannot be confused with one.
    return "(accepted)";
}

// Copies a whole result into maps keyed by column name, so the checks don't depend on the order of
// columns. The tests read them with at(), which throws on a column the query did not return
// instead of yielding an empty value.
std::vector<std::map<QString, QVariant>> rows(db::Connection& c, const QString& sql) {
    db::Recordset rs = c.query(sql);
    std::vector<std::map<QString, QVariant>> out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        std::map<QString, QVariant> row;
        for (const QString& f : rs.fieldNames()) row[f] = rs.valueAt(r, f);
        out.push_back(row);
    }
    return out;
}

// For tests that need real files. The temporary directory lives as long as the fixture;
// connections are locals of the test bodies and are released before it is removed.
class SourceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Loads, creates a database with the company schema and writes the source into it. The schema
    // has to exist before write, which fills its tables. A source that is refused throws before
    // any database is created.
    std::shared_ptr<db::Connection> written(const std::map<QString, QString>& files) {
        TemplateSource src = load(files);
        // The counter gives each call its own file, w1.db, then w2.db, so a second call in one
        // test does not meet the tables of the first.
        auto c = db::Connection::create(dir.filePath(QString("w%1.db").arg(++n)));
        company::createSchema(*c);
        src.write(*c);
        return c;
    }
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(SourceTest, WritesPiecesSlotsAndFlags) {
    auto c = written(baseFiles());
    const auto kou = rows(*c, "select * from 項 where 文章形式Code = '1' and 条Code = '0001' order by ID");
    ASSERT_EQ(kou.size(), 4u);
    // Paragraph 01 in three pieces: joined, then a template slot in a paragraph of its own.
    const char* join[] = {"1", "2", "3", "0"};
    // The expected columns read across the rows: pieces are numbered 1, 2, 3 and an element of a
    // single piece has 0. "+" continues the paragraph (0), "/" starts a new one (1), and so does
    // the first of several pieces, while the single-piece 項 02 has 0.
    const int newPara[] = {1, 0, 1, 0};
    const char* slot[] = {"0", "0", "2", "0"};
    const char* joinKind[] = {"0", "0", "4", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kou[i].at("結合").toString(), join[i]) << i;
        EXPECT_EQ(kou[i].at("改行").toInt(), newPara[i]) << i;
        EXPECT_EQ(kou[i].at("テンプレート").toString(), slot[i]) << i;
        EXPECT_EQ(kou[i].at("結合種別").toString(), joinKind[i]) << i;
        EXPECT_EQ(kou[i].at("章Code").toString(), "01");
    }
    // A template slot has no text of its own. The column must hold an empty string and not null,
    // and since toString() gives an empty string for null as well, the second check is needed to
    // tell them apart.
    EXPECT_EQ(kou[2].at("項").toString(), "");
    EXPECT_FALSE(kou[2].at("項").isNull());
    // The flags belong to the piece and not to the element: ★0001★ stands in the first piece of 項
    // 01, so the second has 0. The fourth row is 項 02, which holds ◆0001◆.
    EXPECT_EQ(kou[0].at("変数語句").toInt(), 1);
    EXPECT_EQ(kou[1].at("変数語句").toInt(), 0);
    EXPECT_EQ(kou[3].at("変数番号").toInt(), 1);

    const auto pre = rows(*c, "select * from 前文 where 文章形式Code = '2' order by ID");
    ASSERT_EQ(pre.size(), 2u);
    EXPECT_EQ(pre[0].at("Code").toString(), "01");
    EXPECT_EQ(pre[1].at("結合").toString(), "2");
    EXPECT_EQ(pre[1].at("改行").toInt(), 1);

    const auto iroha = rows(*c, "select * from 号の細分イロハ where 文章形式Code = '1' order by ID");
    ASSERT_EQ(iroha.size(), 2u);
    EXPECT_EQ(iroha[1].at("号の細分丸Code").toString(), "02");
    EXPECT_EQ(iroha[1].at("号Code").toString(), "02");
    EXPECT_EQ(iroha[1].at("項Code").toString(), "02");

    // One variable row per regulation code, whatever the number of styles.
    const auto phrases = rows(*c, "select * from 変数テーブル語句");
    ASSERT_EQ(phrases.size(), 1u);
    EXPECT_EQ(phrases[0].at("設定内容").toString(), "総務課");
    // The 語句 line gives only number, name and value. The place is found from the text that holds
    // ★0001★: chapter 01, article 0001, 項 01, first piece. Levels below the holder stay empty.
    EXPECT_EQ(phrases[0].at("章Code").toString(), "01");
    EXPECT_EQ(phrases[0].at("条Code").toString(), "0001");
    EXPECT_EQ(phrases[0].at("項Code").toString(), "01");
    EXPECT_EQ(phrases[0].at("号Code").toString(), "");
    EXPECT_EQ(phrases[0].at("結合").toString(), "1");
    EXPECT_EQ(phrases[0].at("種別").toString(), "4");
    EXPECT_EQ(phrases[0].at("表示名称").toString(), "担当");

    const auto refs = rows(*c, "select * from 変数テーブル番号");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].at("項Code").toString(), "02");
    EXPECT_EQ(refs[0].at("結合").toString(), "") << "a single-row owner names no piece";
    // The 参照 line reads 条=0001 項=01 and names neither regulation nor chapter. Both are filled in,
    // the regulation as the one holding the line and the chapter as the one where article 0001
    // stands. Levels below the target are empty.
    EXPECT_EQ(refs[0].at("変換参照■規程Code").toString(), "01");
    EXPECT_EQ(refs[0].at("変換参照■章Code").toString(), "01");
    EXPECT_EQ(refs[0].at("変換参照■条Code").toString(), "0001");
    EXPECT_EQ(refs[0].at("変換参照■項Code").toString(), "01");
    EXPECT_EQ(refs[0].at("変換参照■号Code").toString(), "");
    EXPECT_EQ(refs[0].at("変換参照■種別").toString(), "4");

    // Every row of an article and below it is chosen, continuation pieces and slots too;
    // titles, preambles, chapters and phrases are not.
    const std::vector<std::pair<const char*, int>> chosen = {
        {"規程", 0}, {"前文", 0}, {"章", 0}, {"条", 1}, {"項", 1}, {"号", 1}, {"号の細分丸", 1}, {"号の細分イロハ", 1},
        {"変数テーブル語句", 0}};
    // Goes over the rows of both styles, so a flag set in only one of them is caught too.
    for (const auto& [table, flag] : chosen)
        for (const auto& r : rows(*c, QString("select 選択フラグ from \"%1\"").arg(table)))
            EXPECT_EQ(r.at("選択フラグ").toInt(), flag) << table;

    // One regulation in two styles makes two rows, unlike the variable tables above.
    EXPECT_EQ(c->scalar("select count(*) from 規程").toInt(), 2);
    EXPECT_EQ(c->scalar("select count(*) from 企業情報").toInt(), 1);
    EXPECT_EQ(c->scalar("select 代表労働者区分 from 代表労働者の選択").toString(), "2");
}

TEST_F(SourceTest, UnsetPhraseHoldsItsMarkerAndTheChapterOfATargetIsLookedUp) {
    auto files = baseFiles();
    QStringList l = kRegulation;
    l[20] = "語句 0001 担当";
    l[21] = "参照 0001 条=0002";
    files["1/01.txt"] = files["2/01.txt"] = l.join('\n');
    auto c = written(files);
    EXPECT_EQ(c->scalar("select 設定内容 from 変数テーブル語句").toString(), "★0001★");
    // Article 0002 stands in chapter 02, while the reference is held in chapter 01, so this tells
    // the target's chapter from the holder's. The kind is 3 for a target that is an article, where
    // the 項 target of the test above gives 4.
    EXPECT_EQ(c->scalar("select 変換参照■章Code from 変数テーブル番号").toString(), "02");
    EXPECT_EQ(c->scalar("select 変換参照■種別 from 変数テーブル番号").toString(), "3");
}

// A reference to the name of a regulation alone (名称=) is written with the kind of a name,
// its regulation and no other target column, in another regulation or its own.
TEST_F(SourceTest, TheNameOfARegulationIsWrittenAsAReferenceOfItsOwnKind) {
    auto files = baseFiles();
    files["1/01.txt"] = files["2/01.txt"] = withLine(22, "参照 0001 名称=02\n参照 0002 名称=01").replace(
        "項 01 この規則の改廃は、☆0030☆に行う。", "項 01 この規則及び◆0002◆の改廃は、☆0030☆に行う。");
    // Regulation 02 must exist in both styles: 名称=02 would otherwise name a missing regulation,
    // and a regulation found in one style only is refused.
    files["1/02.txt"] = files["2/02.txt"] =
        QStringList{"規程 02 他の規則", "正式名称 他の規則", "文章種別 1", "章 01 総則", "条 0001 目的", "項 01 目的。"}.join('\n');
    auto c = written(files);
    const auto refs = rows(*c, "select * from 変数テーブル番号 where 規程Code = '01' order by Code");
    ASSERT_EQ(refs.size(), 2u);
    // Each tuple is the row index, the regulation named and the article holding the reference:
    // ◆0001◆ in article 0001 names 02, ◆0002◆ in article 0002 names 01.
    for (const auto& [r, regulation, article] : {std::tuple{0, "02", "0001"}, std::tuple{1, "01", "0002"}}) {
        EXPECT_EQ(refs[r].at("条Code").toString(), article);
        EXPECT_EQ(refs[r].at("変換参照■規程Code").toString(), regulation);
        EXPECT_EQ(refs[r].at("変換参照■種別").toString(), "12");
        for (const char* empty : {"変換参照■章Code", "変換参照■条Code", "変換参照■項Code", "変換参照■号Code", "変換参照■結合"})
            EXPECT_EQ(refs[r].at(empty).toString(), "") << empty;
    }
}

// One fault put into the sound regulation. The line reported may differ from the line replaced,
// because a fault is named where its cause stands.
struct Bad {
    const char* what;
    int line;            // the line replaced in 1/01.txt
    const char* text;    // its new text
    const char* where;   // expected "file:line"
    const char* message; // expected part of the message
};

class RegulationRefusals : public ::testing::TestWithParam<Bad> {};

// Only the file of style 1 is changed, so the two styles differ as well in many rows. The expected
// text makes sure that the fault itself is reported and not that difference.
TEST_P(RegulationRefusals, NameFileLineAndFault) {
    const Bad& b = GetParam();
    auto files = baseFiles();
    files["1/01.txt"] = withLine(b.line, QString::fromUtf8(b.text));
    const QString got = refusal(files);
    EXPECT_TRUE(got.startsWith(QString::fromUtf8(b.where) + ": ")) << b.what << ": " << got.toStdString();
    EXPECT_TRUE(got.contains(QString::fromUtf8(b.message))) << b.what << ": " << got.toStdString();
}

const Bad kBad[] = {
    {"not a regulation first", 1, "正式名称 テスト規則", "1/01.txt:1", "first line must be 規程"},
    {"code against file name", 1, "規程 02 テスト規則", "1/01.txt:1", "does not match the file name"},
    {"user code range", 1, "規程 70 テスト規則", "1/01.txt:1", "01 to 69"},
    {"formal name missing", 2, "# none", "1/01.txt:1", "正式名称 is missing"},
    {"kind out of range", 3, "文章種別 3", "1/01.txt:3", "文章種別 must be 1"},
    {"quote in preamble", 4, "前文 \"引用\"", "1/01.txt:4", "quote"},
    {"slot in preamble", 5, "/ [テンプレート 1]", "1/01.txt:5", "preamble holds no template slot"},
    {"reference in preamble", 5, "/ ◆0001◆", "1/01.txt:5", "◆ references stand only"},
    {"eight preamble pieces", 5, "/ 二\n+ 三\n+ 四\n+ 五\n+ 六\n+ 七\n+ 八", "1/01.txt:11", "more than 7 pieces"},
    {"heading in brackets", 7, "条 0001 （目的）", "1/01.txt:7", "without （）"},
    {"marker in heading", 7, "条 0001 ★0001★", "1/01.txt:7", "may hold no ★"},
    {"stray star", 8, "項 01 この規則は★001★を定める。", "1/01.txt:8", "stray ★"},
    {"slot first of several", 8, "項 01 [テンプレート 1]", "1/01.txt:8", "first of several pieces"},
    {"empty piece", 9, "+", "1/01.txt:9", "no text"},
    {"unknown directive", 9, "節 01 本文", "1/01.txt:9", "unknown directive '節'"},
    {"joined slot", 10, "+ [テンプレート 2]", "1/01.txt:10", "write it with /"},
    {"slot number", 10, "/ [テンプレート 02]", "1/01.txt:10", "template number"},
    {"descending item", 13, "号 01 二号", "1/01.txt:13", "codes ascend"},
    {"chapter user code", 18, "章 70 雑則", "1/01.txt:18", "chapter code '70' is not two digits from 00 to 69"},
    {"article user code", 19, "条 7000 改廃", "1/01.txt:19", "article code '7000' is not four digits from 0001 to 6999"},
    {"paragraph code 00", 11, "項 00 ◆0001◆による。", "1/01.txt:11", "項 code '00' is not two digits from 01 to 69"},
    {"kana user code", 17, "イロハ 70 イ二", "1/01.txt:17", "イロハ code '70' is not two digits from 01 to 69"},
    {"article key digits", 22, "参照 0001 条=001", "1/01.txt:22", "条=001: the code has 4 digits"},
    {"article codes ascend", 19, "条 0001 改廃", "1/01.txt:19", "codes ascend through the regulation"},
    {"chapter 00 with others", 18, "章 00", "1/01.txt:18", "章 00"},
    {"article without paragraph", 20, "# none", "1/01.txt:19", "article 0002 has no paragraph"},
    {"item without paragraph", 20, "号 01 一号", "1/01.txt:20", "号 needs a 項"},
    {"continuation after article", 20, "+ 続き", "1/01.txt:20", "there is none before it"},
    {"unknown basic phrase", 20, "項 01 ☆0020☆に行う。", "1/01.txt:20", "no basic phrase"},
    {"phrase in two places", 20, "項 01 ★0001★に行う。", "1/01.txt:20", "two places (also line 8)"},
    {"phrase without its line", 21, "# none", "1/01.txt:8", "★0001★ has no 語句 line"},
    {"phrase line unused", 21, "語句 0002 担当", "1/01.txt:21", "no text holds it"},
    {"quote in phrase value", 21, "語句 0001 担当 = 総務'課", "1/01.txt:21", "quote"},
    {"reference without its line", 22, "# none", "1/01.txt:11", "◆0001◆ has no 参照 line"},
    {"keys out of order", 22, "参照 0001 項=01 条=0001", "1/01.txt:22", "most general down"},
    {"level left out", 22, "参照 0001 条=0001 号=01", "1/01.txt:22", "names 号 but not 項"},
    {"bad key", 22, "参照 0001 節=01", "1/01.txt:22", "key=value"},
    {"missing article", 22, "参照 0001 条=0099", "1/01.txt:22", "no article 0099"},
    {"wrong chapter", 22, "参照 0001 章=02 条=0001", "1/01.txt:22", "stands in chapter 01"},
    {"missing item", 22, "参照 0001 条=0001 項=01 号=09", "1/01.txt:22", "does not exist"},
    {"missing regulation", 22, "参照 0001 規程=05", "1/01.txt:22", "no regulation 05"},
    {"own element", 22, "参照 0001 条=0001 項=02", "1/01.txt:22", "holds it"},
    {"own article", 22, "参照 0001 条=0001", "1/01.txt:22", "holds it"},
    // The name of a regulation stands alone, for a regulation of the style.
    {"name with another key", 22, "参照 0001 名称=01 条=0001", "1/01.txt:22", "名称= names a regulation alone"},
    {"name code digits", 22, "参照 0001 名称=1", "1/01.txt:22", "名称=1: the code has 2 digits"},
    {"name of a missing regulation", 22, "参照 0001 名称=05", "1/01.txt:22", "no regulation 05"},
    {"key after the name", 22, "参照 0001 規程=01 名称=01", "1/01.txt:22", "or 名称= alone"},
    // A 項 or 号 of the regulation itself is a reference, in every text that prints.
    {"literal paragraph", 20, "項 01 この規則の改廃は、第２項に行う。", "1/01.txt:20", "第２項 names an element"},
    {"literal item in ASCII", 12, "号 01 第2号による", "1/01.txt:12", "第2号 names an element"},
    {"literal item in kanji", 17, "イロハ 02 第三号による", "1/01.txt:17", "第三号 names an element"},
    {"literal in a later piece", 9, "+ 同条第１項による。", "1/01.txt:9", "第１項 names an element"},
    {"literal in the preamble", 5, "/ 第１項の前文。", "1/01.txt:5", "第１項 names an element"},
    {"literal after a marker", 11, "項 02 ◆0001◆第２号による。", "1/01.txt:11", "第２号 names an element"},
    {"literal after a law's article, not its citation", 20, "項 01 労働基準法第36条の規定にかかわらず、第２項に行う。",
     "1/01.txt:20", "第２項 names an element"},
    // A parenthesis ending 以下同じ defines the words before it: where they do not tell where
    // the term starts, the line is refused, in whichever piece it stands.
    {"term of a parenthesis not told", 20, "項 01 会社の定める手当（通勤手当を除く。以下同じ。）を支払う。", "1/01.txt:20",
     "the words before 「（通勤手当を除く。以下同じ。）」 do not tell"},
    {"term of a parenthesis in a later piece", 9, "+ 会社の定める手当（通勤手当を除く。以下同じ。）を支払う。", "1/01.txt:9",
     "the words before 「（通勤手当を除く。以下同じ。）」 do not tell"},
    // 同項 (同条, 同号) takes its level from the reference before it in the same text.
    {"same-level word first", 11, "項 02 同項◆0001◆による。", "1/01.txt:11", "◆0001◆ follows 同項 but no reference"},
    {"same-level word at its own level", 11, "項 02 ◆0002◆又は同項◆0001◆による。\n参照 0002 条=0001 項=02 号=01",
     "1/01.txt:11", "◆0001◆ follows 同項 but its target lies below no 項 that ◆0002◆ names"},
    {"same-level word in another paragraph", 20, "項 01 ◆0002◆及び同項◆0003◆に行う。\n参照 0002 条=0001 項=01\n"
     "参照 0003 条=0001 項=02 号=01", "1/01.txt:20", "◆0003◆ follows 同項 but its target lies below no 項 that ◆0002◆ names"},
    {"same-level word after an article", 20, "項 01 ◆0002◆及び同項◆0003◆に行う。\n参照 0002 条=0001\n"
     "参照 0003 条=0001 項=02 号=01", "1/01.txt:20", "◆0003◆ follows 同項 but its target lies below no 項"},
    {"same-level word after a name", 20, "項 01 ◆0002◆及び同条◆0003◆に行う。\n参照 0002 名称=01\n"
     "参照 0003 条=0001 項=02", "1/01.txt:20", "◆0003◆ follows 同条 but its target lies below no 条 that ◆0002◆ names"},
};

// Makes one test of each row. The test name carries only the index of the row, which is why the
// checks print b.what.
INSTANTIATE_TEST_SUITE_P(Cases, RegulationRefusals, ::testing::ValuesIn(kBad));

// A law's citation keeps its numbers, and a reference after 同条, 同項 or 同号 that lies in
// the element the reference before it names there stands.
TEST(SourceAccepts, CitationsOfLawsAndTheSameLevelWord) {
    // In the third text both targets are 号 of 項 02 in article 0001, so 同項 holds; in the fourth
    // both are 項 of article 0001, so 同条 holds. The rows of kBad with these words are the
    // counterparts, where the two targets share no such element.
    const char* texts[] = {
        "項 01 労働基準法第36条第１項、民法第536条第２項及び労働基準法第41条第２号による。",
        "項 01 育児・介護休業法第二十三条第一項第三号及び同法施行規則第74条の２第３項による。",
        "項 01 ◆0002◆又は同項◆0003◆に行う。\n参照 0002 条=0001 項=02 号=01\n参照 0003 条=0001 項=02 号=02",
        "項 01 ◆0002◆（同条◆0003◆）に行う。\n参照 0002 条=0001 項=01\n参照 0003 条=0001 項=02",
    };
    for (const char* t : texts) {
        auto files = baseFiles();
        // Both styles get the text, since a change in one alone could be refused as a disagreement
        // and hide what is tested here.
        files["1/01.txt"] = files["2/01.txt"] = withLine(20, QString::fromUtf8(t));
        EXPECT_EQ(refusal(files), "(accepted)") << t;
    }
}

// Here style 2 is changed and style 1 stays sound. The refusal names the file where the difference
// can be pointed at: an element absent from style 2 is reported at its line in 1/01.txt, another
// value or target at the line in 2/01.txt.
TEST(SourceRefusals, BothStylesMustAgree) {
    struct Case {
        const char* what;
        int line;
        const char* text;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"element missing", 13, "# none", "1/01.txt:13", "項 02 号 02 is missing in 2/01.txt"},
        {"other value", 21, "語句 0001 担当 = 人事課", "2/01.txt:21", "another 表示名称 or value"},
        {"other piece", 9, "+ 続きの★0001★", "2/01.txt:21", "stands in"},
        {"other target", 22, "参照 0001 条=0002", "2/01.txt:22", "another target"},
        {"other kind", 3, "文章種別 2", "2/01.txt:1", "文章種別 differs"},
        {"the name for the regulation", 22, "参照 0001 名称=01", "2/01.txt:22", "another target"},
    };
    for (const Case& c : cases) {
        auto files = baseFiles();
        QStringList l = kRegulation;
        l[c.line - 1] = QString::fromUtf8(c.text);
        if (QString(c.what) == "other piece") l[7] = "項 01 この規則を定める。";
        files["2/01.txt"] = l.join('\n');
        const QString got = refusal(files);
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.where) + ": ")) << c.what << ": " << got.toStdString();
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.message))) << c.what << ": " << got.toStdString();
    }
    auto files = baseFiles();
    // Adds a second regulation to style 1 only. Its first line must carry 02 to agree with the
    // file name.
    files["1/02.txt"] = withLine(1, "規程 02 他の規則");
    EXPECT_TRUE(refusal(files).contains("regulation 02 is missing in style 2")) << refusal(files).toStdString();
}

// A term defined in an element the creation order's way out can take is used elsewhere only
// where the use goes with it. Each row gives the texts of 条 0001 項 01 (line 6), its 号 01
// (7), 項 02 (8), 項 03 (9) and 条 0002 項 01 (12, in 章 02), and the reference lines besides
// ◆0001◆, which refers to regulation 02 (the way out takes what holds it when 02 is not built).
TEST(SourceRefusals, DefinedTermsGoWithTheirDefinition) {
    struct Case {
        const char* what;
        const char* defining;  // 項 01
        const char* item;      // 項 01 号 01
        const char* second;    // 項 02
        const char* third;     // 項 03
        const char* other;     // 条 0002 項 01
        const char* refs;      // reference lines besides 参照 0001 規程=02
        const char* expected;  // "(accepted)", or the start of the refusal
    };
    // Holds both the definition and ◆0001◆, so the element defining the term is itself one the way
    // out can take.
    const char* def = "◆0001◆に従う作業（以下「特定作業」という。）を定める。";
    const Case cases[] = {
        {"use in another article", def, "号", "二。", "三。", "特定作業を行う。", "", "1/01.txt:12: 「特定作業」 is defined at line 6"},
        {"use in the next paragraph", def, "号", "特定作業を行う。", "三。", "他。", "", "1/01.txt:8: 「特定作業」"},
        {"use in an item of the defining paragraph", def, "特定作業の範囲", "二。", "三。", "他。", "", "(accepted)"},
        {"defined again", def, "号", "二。", "三。", "作業（以下「特定作業」という。）を行う。", "", "(accepted)"},
        {"by a reference to the definition", def, "号", "二。", "三。", "◆0002◆の特定作業を行う。",
         "参照 0002 条=0001 項=01", "(accepted)"},
        {"by a reference to an item inside it", def, "号", "二。", "三。", "◆0002◆の特定作業を行う。",
         "参照 0002 条=0001 項=01 号=01", "(accepted)"},
        {"by a reference to its article only", def, "号", "二。", "三。", "◆0002◆の特定作業を行う。", "参照 0002 条=0001",
         "1/01.txt:12: 「特定作業」"},
        {"worded against it", def, "号", "前項の特定作業を行う。", "三。", "他。", "", "(accepted)"},
        {"worded against every one before", def, "号", "二。", "前各項の特定作業を行う。", "他。", "",
         "1/01.txt:9: 「特定作業」"},
        {"taken with what it refers to", "◆0001◆による。", "号", "◆0002◆の作業（以下「特定作業」という。）を定める。", "三。",
         "特定作業を行う。", "参照 0002 条=0001 項=01", "1/01.txt:12: 「特定作業」 is defined at line 8"},
        {"taken with a chapter it refers to", "一。", "号", "◆0002◆の作業（以下「特定作業」という。）を定める。", "特定作業を行う。",
         "◆0001◆による。", "参照 0002 章=02", "1/01.txt:9: 「特定作業」 is defined at line 8"},
        {"defined where the way out cannot go", "◆0001◆による。", "号", "作業（以下「特定作業」という。）を定める。", "三。",
         "特定作業を行う。", "", "(accepted)"},
        {"defined for its article only", "◆0001◆に従う作業（以下この条において「特定作業」という。）を定める。", "号", "二。",
         "三。", "特定作業を行う。", "", "(accepted)"},
        {"defined with とは", "この規則において「特定作業」とは、◆0001◆に従う作業をいう。", "号", "二。", "三。", "特定作業を行う。",
         "", "1/01.txt:12: 「特定作業」 is defined at line 6"},
        // The way out's every rule: a 項 goes with the last 号 it introduces, and what refers to
        // what goes with the definition goes with it.
        {"taken with the items it introduces", "次の各号に掲げる作業（以下「特定作業」という。）を定める。",
         "◆0001◆に従う作業", "二。", "三。", "特定作業を行う。", "", "1/01.txt:12: 「特定作業」 is defined at line 6"},
        {"by a reference to what goes with it", def, "号", "前項の作業は、届け出る。", "三。", "◆0002◆の特定作業を行う。",
         "参照 0002 条=0001 項=02", "(accepted)"},
        // The name of another regulation goes with nothing: the definition beside it stays.
        {"beside the name of another regulation", "◆0002◆に従う作業（以下「特定作業」という。）を定める。", "号", "二。",
         "◆0001◆による。", "特定作業を行う。", "参照 0002 名称=02", "(accepted)"},
        // Every form of definition the dictionary uses is read: without brackets, and a
        // definitions list, whose 号 each define the term before their blank.
        {"defined without brackets", "この規則において特定作業とは、◆0001◆に従う作業をいう。", "号", "二。", "三。",
         "特定作業を行う。", "", "1/01.txt:12: 「特定作業」 is defined at line 6"},
        {"defined by a 号 of a definitions list",
         "この規則において、次の各号に掲げる用語の意義は、それぞれ当該各号に定めるところによる。",
         "特定作業　◆0001◆に従う作業をいう。", "二。", "三。", "特定作業を行う。", "",
         "1/01.txt:12: 「特定作業」 is defined at line 7"},
        {"defined by a parenthesis ending 以下同じ", "◆0001◆に従い、特定作業（危険な作業に限る。以下同じ。）を定める。", "号",
         "二。", "三。", "特定作業を行う。", "", "1/01.txt:12: 「特定作業」 is defined at line 6"},
        {"defined so for its article only", "◆0001◆に従い、特定作業（危険な作業に限る。以下この条において同じ。）を定める。",
         "号", "二。", "三。", "特定作業を行う。", "", "(accepted)"},
        {"a 号 of another list defines nothing", "次の各号に掲げる作業を定める。", "特定作業　◆0001◆に従う作業", "二。", "三。",
         "特定作業を行う。", "", "(accepted)"},
    };
    const QString other = QStringList{"規程 02 他の規則", "正式名称 他の規則", "文章種別 1", "章 01 総則", "条 0001 目的",
                                      "項 01 目的。"}
                              .join('\n');
    for (const Case& c : cases) {
        const QStringList lines = {
            "規程 01 テスト規則", "正式名称 テスト規則", "文章種別 1", "章 01 総則", "条 0001 定義",  // 1-5
            QString("項 01 ") + c.defining, QString("号 01 ") + c.item, QString("項 02 ") + c.second,     // 6-8
            QString("項 03 ") + c.third, "章 02 雑則", "条 0002 雑則", QString("項 01 ") + c.other,         // 9-12
            "参照 0001 規程=02", c.refs,
        };
        auto files = baseFiles();
        // The same text goes into both styles, and regulation 02 exists in both, so the rule on
        // terms alone decides between the rows.
        files["1/01.txt"] = files["2/01.txt"] = lines.join('\n');
        files["1/02.txt"] = files["2/02.txt"] = other;
        const QString got = refusal(files);
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.what << ": " << got.toStdString();
    }
}

// A regulation that says its terms are another's (by the name of that one) uses its terms only
// where the creation order's way out there cannot take every definition of them: a way out
// there never takes the use here. Each row gives 01's 項 01 and 項 02 (lines 6 and 7: ◆0001◆
// refers to regulation 02), and 02's 項 01 (line 6, beside the name of 01) and 項 02 (line 7).
TEST(SourceRefusals, TermsTakenFromAnotherRegulation) {
    struct Case {
        const char* what;
        const char* defining;  // 01 項 01
        const char* second;    // 01 項 02
        const char* clause;    // 02 項 01
        const char* use;       // 02 項 02
        const char* expected;  // "(accepted)", or the start of the refusal
    };
    // Reference numbers belong to one regulation. ◆0001◆ here is the giver's and refers to
    // regulation 02; in the next line it is the taker's and gives the name of regulation 01.
    const char* def = "◆0001◆に従う作業（以下「特定作業」という。）を定める。";
    const char* takes = "この規程における用語の意義は、◆0001◆の定めるところによる。";
    // The second row moves ◆0001◆ from the definition to 項 02, so the definition stays and the use
    // is accepted. In the last row the clause still names regulation 01 but does not say that
    // terms are taken from it, so the same use is not checked against its definitions.
    const Case cases[] = {
        {"its definition the way out may take there", def, "二。", takes, "特定作業を行う。",
         "1/02.txt:7: 「特定作業」 is taken from 1/01.txt, defined at its line 6"},
        {"its definition the way out cannot take there", "作業（以下「特定作業」という。）を定める。", "◆0001◆による。",
         takes, "特定作業を行う。", "(accepted)"},
        {"defined again here", def, "二。", takes, "作業（以下「特定作業」という。）を行う。", "(accepted)"},
        {"no text takes the terms", def, "二。", "この規程は、◆0001◆を補う。", "特定作業を行う。", "(accepted)"},
    };
    for (const Case& c : cases) {
        const QStringList giver = {"規程 01 テスト規則", "正式名称 テスト規則", "文章種別 1", "章 01 総則", "条 0001 定義",
                                   QString("項 01 ") + c.defining, QString("項 02 ") + c.second, "参照 0001 規程=02"};
        const QStringList taker = {"規程 02 他の規則", "正式名称 他の規則", "文章種別 1", "章 01 総則", "条 0001 目的",
                                   QString("項 01 ") + c.clause, QString("項 02 ") + c.use, "参照 0001 名称=01"};
        auto files = baseFiles();
        files["1/01.txt"] = files["2/01.txt"] = giver.join('\n');
        files["1/02.txt"] = files["2/02.txt"] = taker.join('\n');
        const QString got = refusal(files);
        EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.expected))) << c.what << ": " << got.toStdString();
    }
}

TEST(SourceRefusals, TablesGivenAsRows) {
    struct Case {
        const char* file;
        QString content;  // empty: the file is left out
        const char* expected;
    };
    QString lessActions = actions();
    // Cuts the last row of the table by its exact text; the next line instead appends a second row
    // for the same 種別 and Code, with another label.
    lessActions.replace("7\t6\t動作6\n", "");
    QString twice = actions() + "7\t6\t重複\n";
    // Faults in one row or in the header name a line, counted from the header as 1; faults of the
    // table as a whole, such as a missing row or file, name the file alone. section('\n', 1) is
    // what follows the header, so adding it gives the company table two rows.
    const Case cases[] = {
        {"作成データ選択肢.tsv", lessActions, "作成データ選択肢.tsv: 種別 7 Code 6 is missing"},
        {"作成データ選択肢.tsv", twice, "種別 7 Code 6 twice"},
        {"作成データ選択肢.tsv", "種別\tCode\t選択肢\n1\t3\n", "作成データ選択肢.tsv:2: 2 fields where the header names 3"},
        {"作成データ選択肢.tsv", "種別\tCode\tラベル\n", "作成データ選択肢.tsv:1: 'ラベル' is no column"},
        {"代表労働者の選択.tsv", "代表労働者区分\n4\n", "代表労働者の選択.tsv:2: 代表労働者区分 is 1, 2 or 3"},
        {"代表労働者の選択.tsv", "代表労働者区分\n1\n2\n", "exactly one row"},
        {"企業情報.tsv", companyInfo() + companyInfo().section('\n', 1), "企業情報.tsv: exactly one row"},
        {"企業情報.tsv", "事業所名\n☆0001☆\n", "企業情報.tsv:1: column '郵便番号' is missing"},
        {"文章形式.tsv", "Code\t文章形式\n1\tである調\n", "both styles"},
        {"企業情報.tsv", QString(), "企業情報.tsv: the file is missing"},
        {"施行日.tsv", "年月日\n", "not a table given as rows"},
    };
    for (const Case& c : cases) {
        auto files = baseFiles();
        // Only a null QString leaves the file out; an empty but non-null one would be written as
        // an empty table. The erased table is one that baseFiles holds, so the case tests its
        // absence.
        if (c.content.isNull()) files.erase(c.file);
        else files[c.file] = c.content;
        const QString got = refusal(files);
        // Looks anywhere in the message, because some expected texts leave out the file name.
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.expected))) << c.file << ": " << got.toStdString();
    }
}

// The build writes a new file only when the source is sound, and never leaves half a file.
TEST_F(SourceTest, BuildReplacesTheOutputOnlyWhenTheSourceIsSound) {
    const QString src = dir.filePath("src");
    // Writes over what an earlier call left and removes nothing, so a file that is not in the map
    // stays in the directory. Each QFile closes at the end of its turn, which flushes it before
    // the build reads. A failed ASSERT leaves only this lambda, not the test.
    auto writeFiles = [&](const std::map<QString, QString>& files) {
        QDir().mkpath(src + "/1");
        QDir().mkpath(src + "/2");
        for (const auto& [name, content] : files) {
            QFile f(src + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content.toUtf8());
        }
    };
    writeFiles(baseFiles());
    const QString out = dir.filePath("out.db");
    // The first build has no earlier output; its result is the one that must survive the refused
    // build below.
    template_source::buildTemplate(src, out);
    {
        // The inner block releases this connection before the next build works on the same path.
        auto c = db::Connection::open(out);
        QString why;
        EXPECT_TRUE(company::looksLikeCompanyDatabase(*c, &why)) << why.toStdString();
        EXPECT_EQ(c->scalar("select count(*) from 規程").toInt(), 2);
    }
    auto broken = baseFiles();
    broken["2/01.txt"] = withLine(19, "条 0001 改廃");
    writeFiles(broken);
    try {
        template_source::buildTemplate(src, out);
        // Reached only when nothing was thrown. It records the failure and lets the checks on the
        // files below run as well.
        ADD_FAILURE() << "a broken source was accepted";
    } catch (const TemplateError& e) {
        EXPECT_EQ(e.file(), "2/01.txt");
        EXPECT_EQ(e.line(), 19);
    }
    // The refused build must not leave its partial file beside the output.
    EXPECT_FALSE(QFile::exists(out + ".part"));
    auto c = db::Connection::open(out);
    EXPECT_EQ(c->scalar("select count(*) from 規程").toInt(), 2) << "the previous build stays";

    // A file of no known kind at the top of the source directory.
    QFile stray(src + "/notes.txt");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    // Restores the sound 2/01.txt first, so that the stray file is the only reason left for the
    // refusal.
    writeFiles(baseFiles());
    EXPECT_THROW(template_source::buildTemplate(src, out), TemplateError);
}

}  // namespace
