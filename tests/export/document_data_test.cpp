// データ作成: the merged order of the composition rows, the texts taken afresh from the
// dictionary, the terminator row, and the one writing style a regulation's document data
// exist in.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "platform/db/Transaction.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using exporting::frmExport;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A document line as the tests read it: 順番 to テンプレート, then 本文, then the flags, the
// style and 正式名称.
QString doc(const char* head, const QString& text, const QString& style, const char* formal = "") {
    QStringList cells = s(head).split(QLatin1Char('|'));
    while (cells.size() < 13) cells << QString();
    return (cells + QStringList{text, s("0"), s("0"), s("0"), style, s(formal)}).join(QLatin1Char('|'));
}

const char* kColumns =
    "順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合, 改行, "
    "テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称";

class DocumentData : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        for (const char* b : {"1", "2"}) {
            const QString st = s(b);
            // The dictionary: texts end in the style, so that each line shows where it came from.
            exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
                   "(?, '01', '就業規則', ?, 1, '1'), (?, '51', '協定', ?, 1, '2')"),
                 {st, s("就業規則正式") + st, st, s("協定正式") + st});
            exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文) values "
                   "(?, '01', '01', '1', 1, ?), (?, '01', '01', '2', 0, ?)"),
                 {st, s("前文一") + st, st, s("前文二") + st});
            exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values (?, '01', '01', ?), (?, '51', '00', ?)"),
                 {st, s("総則") + st, st, s("なし") + st});
            exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
                   "(?, '01', '01', '0001', '目的', ?), (?, '01', '01', '0002', '適用', ?), (?, '51', '00', '0001', '期間', ?)"),
                 {st, s("目的の見出し") + st, st, s("適用の見出し") + st, st, s("期間の見出し") + st});
            exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 改行, テンプレート, 項) values "
                   "(?, '01', '01', '0001', '01', '1', 1, '0', ?), (?, '01', '01', '0001', '01', '2', 1, '0', ?), "
                   "(?, '01', '01', '0001', '02', '0', 0, '3', ''), (?, '51', '00', '0001', '01', '0', 0, '0', ?)"),
                 {st, s("項一の一") + st, st, s("項一の二") + st, st, st, s("協定の項") + st});
            exec(s("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 結合, 改行, テンプレート, 号) "
                   "values (?, '51', '00', '0001', '01', '01', '0', 0, '0', ?)"),
                 {st, s("号一") + st});
            exec(s("insert into 号の細分丸 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, Code, 結合, 改行, "
                   "テンプレート, 号の細分丸) values (?, '51', '00', '0001', '01', '01', '01', '0', 0, '0', ?)"),
                 {st, s("丸一") + st});
            exec(s("insert into 号の細分イロハ (文章形式Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                   "Code, 結合, 改行, テンプレート, 号の細分イロハ) values (?, '51', '00', '0001', '01', '01', '01', '01', "
                   "'0', 1, '0', ?)"),
                 {st, s("イ一") + st});
        }
    }

    // The composition of the Part's example in a style: title, a preamble of two pieces, a
    // chapter, article A with paragraph A1 in two pieces and A2 a template, article B
    // without paragraphs. Composition texts are stale on purpose.
    void compose01(const QString& st) {
        line(true, st, "01", 1, "1", {}, "", "", "", "0", 0, "0", "題", "就業規則正式");
        line(true, st, "01", 2, "10", {}, "", "", "", "2", 0, "0", "前2", "");
        line(true, st, "01", 2, "10", {}, "", "", "", "1", 1, "0", "前1", "");
        line(true, st, "01", 3, "2", 1, "01", "", "", "0", 0, "0", "章", "");
        line(true, st, "01", 5, "3", 2, "01", "0002", "", "0", 0, "0", "適用", "適用の見出し");
        line(true, st, "01", 4, "3", 1, "01", "0001", "", "0", 0, "0", "目的", "目的の見出し");
        line(false, st, "01", 2, "4", 1, "01", "0001", "01", "2", 0, "0", "古2", "");
        line(false, st, "01", 1, "4", 1, "01", "0001", "01", "1", 1, "0", "古1", "");
        line(false, st, "01", 3, "4", 2, "01", "0001", "02", "0", 1, "3", "", "");
    }
    // The agreement: chapter 00 and one article with a paragraph, an item and sub-items.
    void compose51(const QString& st) {
        line(true, st, "51", 1, "1", {}, "", "", "", "0", 0, "0", "題", "協定正式");
        line(true, st, "51", 2, "2", 1, "00", "", "", "0", 0, "0", "", "");
        line(true, st, "51", 3, "3", 1, "00", "0001", "", "0", 0, "0", "期間", "期間の見出し");
        line(false, st, "51", 1, "4", 1, "00", "0001", "01", "0", 0, "0", "", "");
        line(false, st, "51", 2, "5", 1, "00", "0001", "01", "0", 0, "0", "", "", "01");
        line(false, st, "51", 3, "6", 1, "00", "0001", "01", "0", 0, "0", "", "", "01", "01");
        line(false, st, "51", 4, "7", 1, "00", "0001", "01", "0", 0, "0", "", "", "01", "01", "01");
    }
    void line(bool upper, const QString& st, const char* kitei, int junban, const char* kind, const QVariant& number,
              const char* sho, const char* jo, const char* kou, const char* ketsugou, int kaigyou, const char* templ,
              const char* text, const char* formal, const char* gou = "", const char* maru = "",
              const char* iroha = "") {
        exec(s("insert into %1 (%2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,?)")
                 .arg(upper ? s("作成データ補助～条") : s("作成データ補助項～"), s(kColumns)),
             {junban, s(kind), s(kitei), number, s(sho), s(jo), s(kou), s(gou), s(maru), s(iroha), s(ketsugou), kaigyou,
              s(templ), s(text), st, s(formal)});
    }
    QStringList table(const char* name, const QString& st, const char* kitei) {
        return rows(s("select %1 from %2 where 文章形式Code = ? and 規程Code = ? order by 順番").arg(s(kColumns), s(name)),
                    {st, s(kitei)});
    }
};

TEST_F(DocumentData, TheRowsComeInDocumentOrderWithTheDictionarysTexts) {
    for (const char* b : {"1", "2"}) {
        const QString st = s(b);
        SCOPED_TRACE(b);
        compose01(st);
        exporting::createDocumentData(*gConn, st, s("01"), false);
        const QString S = st;
        EXPECT_EQ(table("作成データ置換前", st, "01"),
                  (QStringList{doc("1|1|01", s("題"), st, "就業規則正式"),
                               doc("2|10|01||||||||1|1", s("前1"), st),
                               doc("3|10|01||||||||2", s("前2"), st),
                               doc("4|2|01|1|01", s("章"), st),
                               doc("5|3|01|1|01|0001", s("目的"), st, "目的の見出し"),
                               doc("6|4|01|1|01|0001|01||||1|1", s("古1"), st),
                               doc("7|4|01|1|01|0001|01||||2", s("古2"), st),
                               doc("8|4|01|2|01|0001|02|||||1|3", QString(), st),
                               doc("9|3|01|2|01|0002", s("適用"), st, "適用の見出し")}));
        // Texts and the line breaks below the article from the dictionary; no 正式名称.
        EXPECT_EQ(table("作成データ", st, "01"),
                  (QStringList{doc("1|1|01", s("就業規則正式") + st, st),
                               doc("2|10|01||||||||1|1", s("前文一") + st, st),
                               doc("3|10|01||||||||2", s("前文二") + st, st),
                               doc("4|2|01|1|01", s("総則") + st, st),
                               doc("5|3|01|1|01|0001", s("目的の見出し") + st, st),
                               doc("6|4|01|1|01|0001|01||||1|1", s("項一の一") + st, st),
                               doc("7|4|01|1|01|0001|01||||2|1", s("項一の二") + st, st),
                               doc("8|4|01|2|01|0001|02||||||3", QString(), st),
                               doc("9|3|01|2|01|0002", s("適用の見出し") + st, st),
                               doc("10|11|01", s("ダミーの行"), st)}));
        // The other style's data went with the second build; its regulation left that list.
        gConn->execute(s("delete from 作成データ補助～条"));
        gConn->execute(s("delete from 作成データ補助項～"));
    }
}

TEST_F(DocumentData, ChapterZeroAndEveryLevelBelowTheArticle) {
    compose51(s("1"));
    exporting::createDocumentData(*gConn, s("1"), s("51"), false);
    EXPECT_EQ(rows(s("select 順番, 種別, 番号, 章Code, 号の細分イロハCode, 改行, 本文 from 作成データ order by 順番")),
              (QStringList{s("1|1|||||協定正式1"), s("2|2|1|00|||なし1"), s("3|3|1|00|||期間の見出し1"),
                           s("4|4|1|00|||協定の項1"), s("5|5|1|00|||号一1"), s("6|6|1|00|||丸一1"),
                           s("7|7|1|00|01|1|イ一1"), s("8|11|||||ダミーの行")}));
}

TEST_F(DocumentData, ARegulationWithItsTitleOnlyGetsTheTitleAndTheTerminator) {
    line(true, s("1"), "01", 1, "1", {}, "", "", "", "0", 0, "0", "題", "");
    exporting::createDocumentData(*gConn, s("1"), s("01"), false);
    EXPECT_EQ(rows(s("select 順番, 種別 from 作成データ order by 順番")), (QStringList{s("1|1"), s("2|11")}));
}

// データ作成 needs a composition beyond the title row; a preamble alone makes a document. The
// chapter 00 prints nothing (it holds the articles of a regulation without chapters): with no
// article under it, it is no content either. A numbered chapter prints its heading.
TEST_F(DocumentData, ARegulationIsBuiltOnlyWithSomethingComposedBeyondItsTitle) {
    compose01(s("1"));
    line(true, s("1"), "51", 1, "1", {}, "", "", "", "0", 0, "0", "題", "協定正式");
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('1', '04', '退職金規程', '退職金規程', 1, '1'), ('1', '70', '独自規程', '独自規程', 1, '1'), "
           "('1', '71', '章だけの規程', '章だけの規程', 1, '1')"));
    // 04: its chapter 00 alone, every article taken out; 70: chapter 00 with one article;
    // 71: a numbered chapter without an article.
    for (const char* kitei : {"04", "70", "71"}) line(true, s("1"), kitei, 1, "1", {}, "", "", "", "0", 0, "0", "題", "");
    line(true, s("1"), "04", 2, "2", 1, "00", "", "", "0", 0, "0", "", "");
    line(true, s("1"), "70", 2, "2", 1, "00", "", "", "0", 0, "0", "", "");
    line(true, s("1"), "70", 3, "3", 1, "00", "0001", "", "0", 0, "0", "", "");
    line(true, s("1"), "71", 2, "2", 1, "01", "", "", "0", 0, "0", "", "");
    const QString titleAlone = s("「協定」には、題名のほかに組み立てた内容がありません。");
    const QString chapterZeroAlone = s("「退職金規程」には、題名と章なし（章Code 00）のほかに組み立てた内容がありません。");
    const QString nothingComposed = s("「協定」には、作成・改訂で組み立てた内容がありません。");
    const struct {
        const char *style, *code;
        QString starts;
    } cases[] = {{"1", "01", QString()}, {"1", "51", titleAlone},       {"2", "51", nothingComposed},
                 {"1", "04", chapterZeroAlone}, {"1", "70", QString()}, {"1", "71", QString()}};
    for (const auto& c : cases) {
        const ui::Refusal r = exporting::creationRefusal(*gConn, s(c.style), s(c.code));
        EXPECT_TRUE(c.starts.isEmpty() ? !r : r.text.startsWith(c.starts)) << c.style << c.code << ": " << r.text.toStdString();
        if (r) EXPECT_EQ(r.title, s("データの確認"));
    }
    line(true, s("1"), "51", 2, "10", {}, "", "", "", "0", 0, "0", "前文", "");
    line(true, s("1"), "04", 3, "10", {}, "", "", "", "0", 0, "0", "前文", "");
    for (const char* kitei : {"51", "04"}) EXPECT_FALSE(exporting::creationRefusal(*gConn, s("1"), s(kitei))) << kitei;
}

// A paragraph whose pieces hold a 結合 no editor writes (NULL, a later 0, a letter), composed as
// an earlier build copied it -- one composition row a piece, the 結合 as the dictionary has
// it, in the order that build read them -- prints each piece once, in the order the editors
// show them, numbered as the pieces of any paragraph.
TEST_F(DocumentData, PiecesWhoseNumbersDoNotReadPrintOnceEach) {
    const struct {
        const char* what;
        QVariant second;                  // the dictionary's 結合 of 項一の二 (項一の一 keeps '1')
        std::vector<QVariant> composed;   // the composition rows' 結合, by 順番
        const char* printed;              // the pieces' texts as printed, in order
    } cases[] = {
        {"NULL", QVariant(), {QVariant(), s("1")}, "項一の一1 項一の二1"},
        {"a later 0", s("0"), {s("0"), s("1")}, "項一の二1 項一の一1"},
        {"a letter", s("x"), {s("1"), s("x")}, "項一の一1 項一の二1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->execute(s("delete from 作成データ補助～条"));
        gConn->execute(s("delete from 作成データ補助項～"));
        exec(s("update 項 set 結合 = ? where 文章形式Code = '1' and 条Code = '0001' and 項 = '項一の二1'"), {c.second});
        compose01(s("1"));
        gConn->execute(s("delete from 作成データ補助項～ where 項Code = '01'"));
        int order = 0;
        for (const QVariant& piece : c.composed)
            exec(s("insert into 作成データ補助項～ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                   "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code) "
                   "values (?, '4', '01', 1, '01', '0001', '01', '', '', '', ?, 0, '0', '古', 0, 0, 0, '1')"),
                 {++order, piece});
        exporting::createDocumentData(*gConn, s("1"), s("01"), false);
        const QStringList printed = s(c.printed).split(QLatin1Char(' '));
        EXPECT_EQ(rows(s("select 本文, 結合, 改行 from 作成データ where 文章形式Code = '1' and 種別 = '4' order by 順番")),
                  (QStringList{printed[0] + s("|1|1"), printed[1] + s("|2|1"), s("||")}));
    }
}

// An article's heading is read as the editors store it: one an earlier build stored with its
// brackets prints them once; one that is empty once stripped cannot print (第N条（） in the
// contents, nothing in the body), so データ作成 refuses it naming the article and where it is
// typed, and nothing of the build stays.
TEST_F(DocumentData, AnArticleHeadingIsReadAsTheEditorsStoreItAndAnEmptyOneIsNamed) {
    const QString refusal =
        s("第１条〔条0001〕の見出し（正式名称）が%1なので、データを作成できません。"
          "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
          "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
          "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
          "規則・規程「就業規則」、章「総則1」を選んで［次へ］を押し、「条」の設定でCode 0001の行を選んで［編集］を押し、"
          "正式名称を入力して［更新］してください。"
          "そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で「就業規則」を"
          "選んで、もう一度［データ作成］を押してください。");
    const struct {
        QVariant stored;
        const char* printed;  // empty: refused
        const char* held = "空";
    } cases[] = {
        {s("（目的）"), "目的"}, {s("(目的)"), "目的"}, {s("目的（趣旨）"), "目的（趣旨）"},
        {s(""), ""},           {QVariant(), ""},      {s("（）"), ""},
        {s("\u3000"), "", "空白や見えない文字（U+3000）だけ"},
        {s("（\u0301）"), "", "空白や見えない文字（U+0301）だけ"},
    };
    compose01(s("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        exec(s("update 条 set 正式名称 = ? where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"), {c.stored});
        const QStringList before = table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01");
        const ui::Refusal refused = exporting::createDocumentData(*gConn, s("1"), s("01"), false);
        if (!*c.printed) {
            EXPECT_EQ(refused.text, refusal.arg(s(c.held)));
            EXPECT_EQ(table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01"), before);
            continue;
        }
        EXPECT_FALSE(refused) << refused.text.toStdString();
        EXPECT_EQ(rows(s("select 本文 from 作成データ where 文章形式Code = '1' and 種別 = '3' and 条Code = '0001'")),
                  QStringList{s(c.printed)});
    }
}

// A title (its 正式名称) or a 項 an older or hand-edited file holds that is empty, NULL or of
// characters that show nothing alone -- blanks, what draws nothing, a mark with no letter to sit
// on, a 外字, also above U+FFFF, where a character is two units of a text -- would print a cover
// without its title, or a number before nothing: データ作成 refuses it, naming what it holds by
// its code points, and writes nothing. A text that shows, however little of it, is built.
TEST_F(DocumentData, ATitleOrATextThatShowsNothingIsRefusedAndOneThatShowsIsBuilt) {
    const QString title = s("規則・規程「就業規則」の題名（正式名称）が");
    const QString piece = s("第１条第１項〔条0001・項01〕の文章（項）の結合2の行が");
    const QString empty = s("空なので、");
    auto only = [](const char* codes) { return s("空白や見えない文字（%1）だけなので、").arg(s(codes)); };
    const struct {
        bool isTitle;
        QVariant value;
        QString refused;  // how the refusal begins; empty: built
    } cases[] = {
        {true, s(""), title + empty},
        {true, QVariant(), title + empty},
        {true, s("\u3000"), title + only("U+3000")},
        {true, s("\u200B"), title + only("U+200B")},
        {true, s("\u3164"), title + only("U+3164")},
        {true, s("\u2800"), title + only("U+2800")},
        {true, s("\u00AD"), title + only("U+00AD")},
        {true, s("\u0301"), title + only("U+0301")},
        {true, s("\uE000"), title + only("U+E000")},
        {true, QString::fromUcs4(U"\U000F0000"), title + only("U+F0000")},
        {true, QString::fromUcs4(U"\u3000\U00020BB7\u3000"), {}},
        {false, QString::fromUcs4(U"\U000E0020\U000E0041"), piece + only("U+E0020・U+E0041")},
        {false, QString::fromUcs4(U"\U000F0000\u3000"), piece + only("U+F0000・U+3000")},
        {false, s("\u3000\u3099"), piece + only("U+3000・U+3099")},
        {false, QString::fromUcs4(U"\u3000\U00020BB7"), {}},
        {false, s("a\u0301"), {}},
    };
    compose01(s("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        exec(c.isTitle ? s("update 規程 set 正式名称 = ? where 文章形式Code = '1' and Code = '01'")
                       : s("update 項 set 項 = ? where 文章形式Code = '1' and 条Code = '0001' and Code = '01' and 結合 = '2'"),
             {c.value});
        const QStringList before = table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01");
        const ui::Refusal refused = exporting::createDocumentData(*gConn, s("1"), s("01"), false);
        if (refused) {
            EXPECT_TRUE(refused.text.startsWith(c.refused) && !c.refused.isEmpty()) << refused.text.toStdString();
            EXPECT_EQ(table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01"), before);
        } else {
            EXPECT_TRUE(c.refused.isEmpty()) << "built";
            const QString line = c.isTitle ? s("1|1|01") : s("7|4|01|1|01|0001|01||||2|1");
            EXPECT_EQ(table("作成データ", s("1"), "01").filter(QRegularExpression(s("^") + QRegularExpression::escape(line) + s("\\|"))),
                      QStringList{doc(qPrintable(line), c.value.toString(), s("1"))});
        }
        exec(c.isTitle ? s("update 規程 set 正式名称 = '就業規則正式1' where 文章形式Code = '1' and Code = '01'")
                       : s("update 項 set 項 = '項一の二1' where 文章形式Code = '1' and 条Code = '0001' and Code = '01' and 結合 = '2'"));
    }
}

TEST_F(DocumentData, AMissingDictionaryRowUndoesTheWholeBuild) {
    compose01(s("1"));
    exporting::createDocumentData(*gConn, s("1"), s("01"), false);
    const QStringList before = table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01");
    exec(s("delete from 項 where 文章形式Code = '1' and Code = '01' and 結合 = '2'"));
    EXPECT_THROW(exporting::createDocumentData(*gConn, s("1"), s("01"), false), db::RolledBack);
    EXPECT_EQ(table("作成データ", s("1"), "01") + table("作成データ置換前", s("1"), "01"), before);
}

// Every statement of データ作成 failing in turn -- a first build, a rebuild, and a build that
// takes the regulation out of the other style: each time every table is as it was and no
// transaction stays open; the runs that go through build what a build without a fault does.
TEST_F(DocumentData, EveryStatementFailingInTurnLeavesEveryTableAsItWas) {
    compose01(s("1"));
    compose01(s("2"));
    compose51(s("1"));
    struct Case {
        const char* name;
        const char *style, *code;
        bool replaceOther;
        const char* before = nullptr;  // what the composition or the dictionary holds first, kept for
                                       // the cases after it
        int more = 0;                  // the statements it takes beyond those of a plain rebuild
    } cases[] = {
        {"first build", "1", "01", false},
        {"rebuild", "1", "01", false},
        // The lines of pieces whose 結合 an earlier insertion copied as no editor writes them
        // are numbered afresh by one more statement.
        {"pieces whose numbers do not read", "1", "01", false,
         "update 作成データ補助項～ set 結合 = 'x' where 文章形式Code = '1' and 規程Code = '01' and 結合 = '2'", 1},
        // A heading an earlier build stored in its brackets is written as stored by one more.
        {"a heading stored in brackets", "1", "01", false,
         "update 条 set 正式名称 = '（' || 正式名称 || '）' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'", 2},
        {"the other style, replacing this one's", "2", "01", true},
        {"an agreement with every level", "1", "51", false},
    };
    int plain = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) ASSERT_GT(gConn->execute(s(c.before)), 0);
        int statements = 0;
        EXPECT_TRUE(testing_support::faultSweep(
            *gConn, [&] { exporting::createDocumentData(*gConn, s(c.style), s(c.code), c.replaceOther); }, &statements));
        EXPECT_GE(statements, 6);
        if (!c.before && s(c.name) == s("rebuild")) plain = statements;
        if (c.before) {
            EXPECT_EQ(statements, plain + c.more);
            EXPECT_EQ(rows(s("select 結合 from 作成データ where 文章形式Code = '1' and 種別 = '4' and 結合 <> '' order by 順番")),
                      (QStringList{s("1"), s("2")}));
            EXPECT_EQ(rows(s("select 本文 from 作成データ where 文章形式Code = '1' and 種別 = '3' and 条Code = '0001'")),
                      QStringList{s("目的の見出し1")});
        }
    }
    EXPECT_EQ(table("作成データ", s("2"), "01").size(), 10);
    EXPECT_TRUE(table("作成データ", s("1"), "01").isEmpty());
    EXPECT_EQ(table("作成データ", s("1"), "51").size(), 8);
}

// The window: one style at a time, asked for; the other style's list follows.
class DocumentDataWindow : public DocumentData {
protected:
    void SetUp() override {
        DocumentData::SetUp();
        // One regulation in both styles, as the window prints it: one 正式名称 a Code.
        exec(s("update 規程 set 正式名称 = 規程 || '正式'"));
        compose01(s("1"));
        compose01(s("2"));
        w = std::make_unique<frmExport>();
        w->load();
    }
    void TearDown() override {
        w.reset();
        DocumentData::TearDown();
    }
    void build(int style, const char* code = "01") {
        w->Option2[style]->setChecked(true);
        w->Option2_Click(style);
        (style == 0 ? w->DataList1 : w->DataList2)->setBoundText(s(code));
        w->Command5_Click();
    }
    QStringList listed(const char* st) {
        return rows(s("select Code from 規程 where 文章形式Code = ? and 選択フラグ = 1 order by Code"), {s(st)});
    }
    testing_support::MessageRecorder messages;
    std::unique_ptr<frmExport> w;
};

TEST_F(DocumentDataWindow, BuildingOneStyleReplacesTheOtherWhenTheUserAgrees) {
    build(0);
    EXPECT_EQ(messages.texts(), QStringList{s("データ作成が完了しました。")});
    EXPECT_EQ(messages.last().icon, ui::Icon::None);
    EXPECT_EQ(messages.last().title, s("処理完了"));

    // No: nothing changes.
    messages.clear();
    messages.answer(ui::Answer::No);
    const QStringList before = everything() + table("作成データ", s("1"), "01");
    build(1);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text,
              s("である調の同Codeの規則・規程がデータ作成済です。\rそのデータを未選択の状態に戻し、ですます調のデータと"
                "置き換えますか？\r\r※である調はリストから外します！\rである調の作成データは元に戻せません。"));
    EXPECT_EQ(messages.messages()[0].title, s("置換の確認"));
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().text, s("処理を実行しません。"));
    EXPECT_EQ(messages.last().title, s("確認"));
    EXPECT_EQ(everything() + table("作成データ", s("1"), "01"), before);

    // Yes: the plain style's data and its place on the list go, its composition stays.
    messages.clear();
    build(1);
    EXPECT_EQ(messages.last().text, s("データ作成が完了しました。"));
    EXPECT_TRUE(table("作成データ", s("1"), "01").isEmpty());
    EXPECT_TRUE(table("作成データ置換前", s("1"), "01").isEmpty());
    EXPECT_EQ(table("作成データ", s("2"), "01").size(), 10);
    EXPECT_EQ(listed("1"), QStringList{s("51")});
    EXPECT_EQ(w->DataList1->count(), 0);  // the agreement is not a rule
    EXPECT_EQ(table("作成データ補助～条", s("1"), "01").size(), 6);
}

// データ作成 over a regulation the other style has built asks before it takes the other style off
// its list; for a regulation the user added it says that what the other style composed goes --
// where the other style holds more than its title row, and only there, whatever this style holds.
TEST_F(DocumentDataWindow, TheQuestionBeforeReplacingTheOtherStyleSaysWhatTheOtherStyleLoses) {
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('1', '70', '独自規程', '独自規程正式', 1, '1'), ('2', '70', '独自規程です', '独自規程正式', 1, '1')"));
    for (const char* st : {"1", "2"}) {
        exec(s("insert into 前文 (文章形式Code, 規程Code, Code, 結合, 改行, 前文) values (?, '70', '01', '0', 0, '前文')"), {s(st)});
        line(true, s(st), "70", 1, "1", {}, "", "", "", "0", 0, "0", "題", "");
        line(true, s(st), "70", 2, "10", {}, "", "", "", "0", 0, "0", "前文", "");
    }
    exporting::createDocumentData(*gConn, s("2"), s("70"), false);
    // The window opened again lists the new regulation.
    w = std::make_unique<frmExport>();
    w->load();
    const QString asked = s("ですます調の同Codeの規則・規程がデータ作成済です。\rそのデータを未選択の状態に戻し、である調のデータと"
                            "置き換えますか？\r\r※ですます調はリストから外します！\rですます調の作成データは元に戻せません。");
    const QString loses = s("\rですます調の「独自規程です」をリストから外すと、作成・改訂で組み立てたこの規程の内容（前文・章・条など）が"
                            "削除されます。削除した内容は元に戻せません。ディクショナリの規程と条文は残ります。");
    const struct {
        const char* what;
        const char* before;  // run first
        QString question;
    } cases[] = {
        {"the other style composed beyond its title", "", asked + loses},
        {"the other style's title alone",
         "delete from 作成データ補助～条 where 文章形式Code = '2' and 規程Code = '70' and 種別 = '10'", asked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.before) exec(s(c.before));
        messages.clear();
        messages.answer(ui::Answer::No);
        build(0, "70");
        ASSERT_EQ(messages.messages().size(), 2u) << messages.texts().join(s("/")).toStdString();
        EXPECT_EQ(messages.messages()[0].text, c.question);
        EXPECT_EQ(messages.last().text, s("処理を実行しません。"));
    }
}

// A regulation with nothing composed but its title row (as it stands when it was just put on
// the list), or but its title and its chapter 00 (made before any article, or left when every
// article was taken out): データ作成 says, one step a line, where it is composed, and writes
// nothing.
TEST_F(DocumentDataWindow, ARegulationWithItsTitleAloneIsRefusedSayingWhereToComposeIt) {
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('1', '70', '独自規程', '独自規程正式', 1, '1'), ('1', '71', '章なし規程', '章なし規程正式', 1, '1')"));
    line(true, s("1"), "70", 1, "1", {}, "", "", "", "0", 0, "0", "独自規程", "独自規程正式");
    line(true, s("1"), "71", 1, "1", {}, "", "", "", "0", 0, "0", "章なし規程", "章なし規程正式");
    line(true, s("1"), "71", 2, "2", 1, "00", "", "", "0", 0, "0", "", "");
    exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '71', '00', '章なし')"));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"独自規程",
         "「独自規程」には、題名のほかに組み立てた内容がありません。"
         "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
         "それから、次の順に組み立ててください。\r"
         "１．メイン画面の［作成・改訂］を開き、文章形式「である調」を選び、処理区分は「データ作成」のままにします。\r"
         "２．「独自規程」を選んで［次へ］を押します。\r"
         "３．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
         "４．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
         "５．条までの設定を［閉じる］で閉じ、メイン画面の［データをWordへ送る］で「独自規程」を選んで、もう一度［データ作成］を押します。"},
        {"章なし規程",
         "「章なし規程」には、題名と章なし（章Code 00）のほかに組み立てた内容がありません。"
         "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
         "それから、次の順に組み立ててください。\r"
         "１．メイン画面の［作成・改訂］を開き、文章形式「である調」を選び、処理区分は「データ作成」のままにします。\r"
         "２．「章なし規程」を選んで［次へ］を押します。\r"
         "３．条までの設定の章Code 00の行で、「条を追加（章の直下）」を選びます。\r"
         "４．［処理］を押して条を追加します。\r"
         "５．条までの設定を［閉じる］で閉じ、メイン画面の［データをWordへ送る］で「章なし規程」を選んで、もう一度［データ作成］を押します。"},
    };
    w = std::make_unique<frmExport>();
    w->load();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QList<QListWidgetItem*> item = w->DataList1->findItems(s(c.name), Qt::MatchExactly);
        ASSERT_EQ(item.size(), 1);
        QTest::mouseClick(w->DataList1->viewport(), Qt::LeftButton, {}, w->DataList1->visualItemRect(item.front()).center());
        const QStringList before = testing_support::allTables(*gConn);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        EXPECT_TRUE(testing_support::onlyMessage(messages, s(c.message), s("データの確認"), ui::Icon::Critical,
                                                 ui::Buttons::OK));
        EXPECT_EQ(testing_support::allTables(*gConn), before);
    }
    w->Unload();
}

TEST_F(DocumentDataWindow, ARefusalOrAFailureLeavesEverythingAsItWas) {
    w->DataList1->setBoundText(s("10"));
    w->Command5_Click();
    EXPECT_EQ(messages.texts(), QStringList{s("処理するデータを指定してください。")});

    messages.clear();
    exec(s("delete from 作成データ補助～条 where 文章形式Code = '1'"));
    build(0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(s("「就業規則」には、作成・改訂で組み立てた内容がありません。")))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, s("データの確認"));

    messages.clear();
    build(1);
    messages.clear();
    auto built = [&] {
        return table("作成データ", s("2"), "01") + table("作成データ置換前", s("2"), "01") + listed("1") + listed("2");
    };
    const QStringList before = built();
    // The first line that loses its text: the first chapter's.
    const QString lost = gConn->scalar(s("select min(順番) from 作成データ置換前 where 文章形式Code = '2' and 種別 = '2'"))
                             .toString();
    exec(s("delete from 章"));
    build(1);
    // The cause first, then the cancellation.
    EXPECT_TRUE(testing_support::cancellationShown(messages, {{lost + s("行目の文章が辞書にありません。")}}));
    EXPECT_EQ(built(), before);
}


// A line whose dictionary row is gone fails the whole creation, naming the line, whatever
// level it stands at: a line of one row, a piece of an element in pieces, and a piece that
// stands for a template (its line break comes from the row). The document data, the merged
// lines and every other table stay as they were.
TEST_F(DocumentDataWindow, ALineWhoseDictionaryRowIsGoneFailsTheWholeCreation) {
    const struct {
        const char* what;
        const char* table;
        const char* row;   // the row that goes, in its table
        const char* line;  // its line among the merged ones
    } cases[] = {
        {"a chapter", "章", "Code = '01'", "種別 = '2'"},
        {"the second piece of a paragraph", "項", "条Code = '0001' and Code = '01' and 結合 = '2'",
         "種別 = '4' and 条Code = '0001' and 項Code = '01' and 結合 = '2'"},
        {"a paragraph that stands for a template", "項", "条Code = '0001' and Code = '02'",
         "種別 = '4' and 条Code = '0001' and 項Code = '02'"},
        // The piece left is then found by its place, the first: the line with no row is the last.
        {"the first piece of the preamble", "前文", "結合 = '1'", "種別 = '10' and 結合 = '2'"},
    };
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::mouseClick(w->Option2[0], Qt::LeftButton);
    const QList<QListWidgetItem*> item = w->DataList1->findItems(s("就業規則"), Qt::MatchExactly);
    ASSERT_EQ(item.size(), 1);
    QTest::mouseClick(w->DataList1->viewport(), Qt::LeftButton, {}, w->DataList1->visualItemRect(item.front()).center());
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    ASSERT_EQ(messages.texts(), QStringList{s("データ作成が完了しました。")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString lost = gConn->scalar(s("select 順番 from 作成データ置換前 where 文章形式Code = '1' and 規程Code = '01' "
                                             "and %1").arg(s(c.line)))
                                 .toString();
        ASSERT_FALSE(lost.isEmpty());
        const QString row = s("文章形式Code = '1' and 規程Code = '01' and %1").arg(s(c.row));
        exec(s("create table 消した行 as select * from %1 where %2").arg(s(c.table), row));
        exec(s("delete from %1 where %2").arg(s(c.table), row));
        const QStringList before = testing_support::allTables(*gConn);
        messages.clear();
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        EXPECT_TRUE(testing_support::cancellationShown(messages, {{lost + s("行目の文章が辞書にありません。")}}));
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        exec(s("insert into %1 select * from 消した行").arg(s(c.table)));
        exec(s("drop table 消した行"));
    }
    w->Unload();
}

}  // namespace
