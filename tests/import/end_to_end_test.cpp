// From one company to another and on to the printed document: a user regulation (preamble
// with its own phrase, chapters, articles, every lower level, pieces, phrases and references)
// imported whole, and one article imported into a regulation the company has, are composed,
// built and printed in the company that imported them with the same text as in the company
// they came from.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <map>

#include "ImportFixture.h"
#include "company/DictionaryCopy.h"
#include "composition/Compose.h"
#include "company/CompanyData.h"
#include "composition/KiteiList.h"
#include "dictionary/frmDic01.h"
#include "dictionary/Kitei.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "phrases/Goku.h"
#include "platform/word/Document.h"
#include "support/Checks.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;

const QString kStyle = QStringLiteral("1");

class EndToEndTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        makeCompany(s("元の会社"));
        makeCompany(s("先の会社"));
    }
    void TearDown() override {
        importing::closeSource();
        ProgramFolder::TearDown();
    }
    static QStringList regulations(db::Connection& c, const QString& style) {
        QStringList out;
        const db::Recordset rs =
            c.query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    }
    // Every regulation of the style composed whole and built (references need their targets'
    // lines), then the one asked for built, its settings replaced and printed; the paragraphs'
    // texts.
    QStringList printed(db::Connection& c, const QString& code, const QString& style = kStyle) {
        for (const QString& r : regulations(c, style)) {
            if (!c.scalar(s("select 1 from 施行日 where 規程Code = ?"), {r}).isValid())
                c.execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {style, r});
            EXPECT_EQ(composition::composeWholeRegulation(c, style, r).text, QString());
            exporting::createDocumentData(c, style, r, true);
        }
        exporting::createDocumentData(c, style, code, false);
        QStringList unresolved;
        exporting::runReplacement(c, style, code, [&](const QString& what) { unresolved << what; });
        EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(s(" ")).toStdString();
        exporting::WordRequest req;
        req.bunshoCode = style;
        req.kiteiCode = code;
        if (const auto refusal = exporting::checkWordRequest(c, req)) {
            ADD_FAILURE() << refusal.text.toStdString();
            return {};
        }
        word::Document doc;
        exporting::writeWordDocument(c, req, doc);
        const QString path = QDir(m_out.path()).filePath(QStringLiteral("%1_%2.docx").arg(++m_printed).arg(code));
        doc.save(path);
        return testing_support::docxTexts(testing_support::readDocx(path));
    }
    // Article 7000 of regulation 01 (chapter 01) in a company file, its headings as given, with one
    // paragraph (Code 70) of one piece holding the text.
    static void addArticleOfOneParagraph(db::Connection& c, const QString& heading, const QString& formalName,
                                         const QString& text) {
        insertRow(c, s("条"), {{"文章形式Code", kStyle}, {"規程Code", s("01")}, {"章Code", s("01")}, {"Code", s("7000")},
                               {"条", heading}, {"正式名称", formalName}, {"選択フラグ", 1}});
        insertRow(c, s("項"), {{"文章形式Code", kStyle}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("7000")},
                               {"Code", s("70")}, {"結合", s("0")}, {"項", text}, {"選択フラグ", 1}, {"改行", 0},
                               {"変数語句", 0}, {"変数番号", int(text.contains(u'◆'))}});
    }
    // The company in use, and the other one as the source of an import.
    db::Connection& useCompany(const QString& name) {
        currentCompany().open(name, db::Connection::open(companyDbPath(name)));
        return *gConn;
    }
    QTemporaryDir m_out;
    int m_printed = 0;
};

// Regulation 01 of the template copied as the user's regulation 70 of the company, in the
// styles given: its own references follow it, its preamble gets a phrase of its own. Where both
// styles are copied, their texts share the rows of 01's phrases and references, as the
// template's do, and the preamble's phrase.
void makeUserRegulation(db::Connection& c, const QStringList& styles = {kStyle}) {
    for (const QString& style : styles) {
        ElementKey from, to;
        from.bunshoCode = to.bunshoCode = style;
        from.kiteiCode = s("01");
        to.kiteiCode = s("70");
        company::copyDictionarySubtree(c, c, Kind::Title, from, to);
    }
    for (const company::VariableTable& t : company::variableTables()) {
        db::Where w;
        w.eq(s("規程Code"), s("01"));
        db::RowCopier(c, c, {.table = t.table}).copy(w, {{s("規程Code"), s("70")}});
    }
    c.execute(s("update 変数テーブル番号 set 変換参照■規程Code = '70' where 規程Code = '70' and 変換参照■規程Code = '01'"));
    c.execute(s("update 規程 set 規程 = '社外の就業規則', 正式名称 = '社外の就業規則' where Code = '70'"));
    c.execute(s("update 前文 set 前文 = 前文 || '（★0999★）', 変数語句 = 1 where 規程Code = '70' and 結合 in ('0', '1')"));
    insertRow(c, company::phraseTable(), {{"Code", s("0999")}, {"設定内容", s("前文の語句")}, {"規程Code", s("70")},
                                          {"種別", s("10")}, {"表示名称", s("前文の語句")}});
}

// The first variable row of regulation 70 of a table (Code, 章Code, 条Code, 項Code) whose
// paragraph's text holds its marker in both styles.
QStringList usedByBoth(db::Connection& c, const QString& table) {
    const db::Recordset rs = c.query(
        s("select v.Code, v.章Code, v.条Code, v.項Code from %1 v where v.規程Code = '70' and v.種別 = '4' and "
          "(select count(distinct p.文章形式Code) from 項 p where p.規程Code = '70' and p.章Code = v.章Code and "
          "p.条Code = v.条Code and p.Code = v.項Code and instr(p.項, ?1 || v.Code || ?1) > 0) = 2 order by v.Code limit 1")
            .arg(table),
        {company::variableMarker(table, QString()).left(1)});
    QStringList out;
    for (int i = 0; i < 4; ++i) out << rs.valueAt(0, i).toString();
    return out;
}

TEST_F(EndToEndTest, AnImportedUserRegulationPrintsAsInTheCompanyItCameFrom) {
    QStringList original;
    {
        auto source = db::Connection::open(companyDbPath(s("元の会社")));
        makeUserRegulation(*source);
        // Every level and kind of variable is there to travel.
        for (const char* table : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ", "変数テーブル語句",
                                  "変数テーブル番号"})
            EXPECT_TRUE(source->scalar(s("select 1 from %1 where 規程Code = '70'").arg(s(table))).isValid()) << table;
        EXPECT_TRUE(source->scalar(s("select 1 from 項 where 規程Code = '70' and 結合 = '2'")).isValid());
        original = printed(*source, s("70"));
        source->Close();
    }
    ASSERT_GT(original.size(), 100);
    // The preamble's own phrase is replaced like any other.
    EXPECT_TRUE(original.join(s("\n")).contains(s("（前文の語句）")));
    EXPECT_FALSE(original.join(s("\n")).contains(s("★0999★")));

    db::Connection& own = useCompany(s("先の会社"));
    importing::openSource(s("元の会社"));
    ElementKey key;
    key.bunshoCode = kStyle;
    key.kiteiCode = s("70");
    ASSERT_FALSE(syori01_check(own, *gConnTasha, key));
    syori01_copy(own, *gConnTasha, key);
    importing::closeSource();
    // The regulation is not on the list until the user puts it there.
    EXPECT_EQ(own.scalar(s("select 選択フラグ from 規程 where Code = '70'")).toInt(), 0);
    // The preamble's phrase came with it.
    EXPECT_EQ(own.scalar(s("select 設定内容 from 変数テーブル語句 where 規程Code = '70' and Code = '0999' and 種別 = '10'"))
                  .toString(),
              s("前文の語句"));
    EXPECT_EQ(printed(own, s("70")), original);
}

// A user regulation in both styles whose texts share their phrases and references, as the
// template's do: its ですます調 imported, then its である調, each prints in the importing company as
// it printed where it came from, and a value set once in 埋込語句の設定 prints in both; the である調
// imported again after a deletion of that style alone, which leaves the rows the ですます調 uses,
// prints as where it came from. Where the company held rows of its own under the regulation's
// Code and a phrase's and a reference's Codes, the ですます調's took Codes of their own, which the
// である調 shares.
TEST_F(EndToEndTest, BothStylesOfAUserRegulationImportedOneAfterTheOtherPrintAsWhereTheyCameFrom) {
    const QString plain = s("1"), polite = s("2");
    for (const bool clashing : {false, true}) {
        SCOPED_TRACE(clashing ? "the company holding rows under the Codes" : "as they came");
        const QString from = s("元の会社") + (clashing ? s("2") : QString()), to = s("先の会社") + (clashing ? s("2") : QString());
        if (clashing) {
            makeCompany(from);
            makeCompany(to);
        }
        std::map<QString, QStringList> original;
        QStringList phrase, reference;  // of an article's paragraph, its marker in both styles' texts
        {
            auto source = db::Connection::open(companyDbPath(from));
            makeUserRegulation(*source, {plain, polite});
            ASSERT_GT(source->scalar(s("select count(*) from 変数テーブル語句 where 規程Code = '70'")).toInt(), 30);
            for (const QString& style : {plain, polite}) original[style] = printed(*source, s("70"), style);
            phrase = usedByBoth(*source, company::phraseTable());
            reference = usedByBoth(*source, company::referenceTable());
            source->Close();
        }
        ASSERT_FALSE(phrase.front().isEmpty());
        ASSERT_FALSE(reference.front().isEmpty());
        ASSERT_GT(original[plain].size(), 100);
        ASSERT_NE(original[plain], original[polite]);

        db::Connection& own = useCompany(to);
        if (clashing)
            for (const auto& [table, code] : {std::pair{company::phraseTable(), phrase.front()},
                                              std::pair{company::referenceTable(), reference.front()}})
                insertRow(own, table, {{"Code", code}, {"規程Code", s("70")}, {"章Code", s("99")}, {"条Code", s("9999")},
                                       {"項Code", s("99")}, {"種別", s("4")}});
        importing::openSource(from);
        std::vector<importing::Renumbered> renumbered;
        auto import = [&](const QString& style) {
            const ElementKey key = ElementKey::fromCodes(style, s("70"), {});
            const ui::Refusal r = syori01_check(own, *gConnTasha, key);
            ASSERT_FALSE(r) << r.text.toStdString();
            renumbered = syori01_copy(own, *gConnTasha, key).rows;
        };
        const auto variables = [&] {
            return testing_support::queryLines(own, s("select * from 変数テーブル語句 where 規程Code = '70' order by ID")) +
                   testing_support::queryLines(own, s("select * from 変数テーブル番号 where 規程Code = '70' order by ID"));
        };
        ASSERT_NO_FATAL_FAILURE(import(polite));
        EXPECT_EQ(renumbered.size(), clashing ? 2u : 0u);
        // The Code the ですます調's text gives the phrase.
        QString phraseCode = phrase.front();
        for (const importing::Renumbered& r : renumbered)
            if (r.from == company::phraseMarker(phraseCode)) phraseCode = r.to.mid(1, 4);
        const QStringList brought = variables();
        ASSERT_NO_FATAL_FAILURE(import(plain));
        EXPECT_EQ(variables(), brought);  // the same rows serve both
        importing::closeSource();
        for (const QString& style : {plain, polite})
            EXPECT_EQ(printed(own, s("70"), style), original[style]) << style.toStdString();
        phrases::storePhraseValues(own, s("70"), phrase[1], phrase[2], {{phraseCode, s("自社で入れた値")}});
        for (const QString& style : {plain, polite})
            EXPECT_TRUE(printed(own, s("70"), style).join(s("\n")).contains(s("自社で入れた値"))) << style.toStdString();

        // である調 taken off the list and deleted alone, as the regulation editor deletes it, then
        // imported again.
        composition::takeOffList(own, plain, s("70"));
        const ui::Refusal deleted = dictionary::codesakujo(own, plain, s("70"));
        ASSERT_FALSE(deleted) << deleted.text.toStdString();
        own.execute(s("delete from 規程 where 文章形式Code = '1' and Code = '70'"));
        importing::openSource(from);
        ASSERT_NO_FATAL_FAILURE(import(plain));
        importing::closeSource();
        EXPECT_EQ(printed(own, s("70"), plain), original[plain]);
        currentCompany().close();
    }
}

// The marker of the Code after the highest that the regulation holds stands, with no row, in the
// company's ですます調 text of a phrase whose value the clerk set after that style came in; the
// である調 imported then brings the phrase with the source's value, which takes a Code of its own:
// never that one, which the ですます調 text would then print as the imported value without a word.
// The ですます調 prints as before (the marker as it stands, the value the clerk set), the である調
// as where it came from.
TEST_F(EndToEndTest, ACodeAMarkerWithoutARowHoldsIsGivenToNoImportedRow) {
    const QString plain = s("1"), polite = s("2");
    std::map<QString, QStringList> original;
    QStringList phrase;
    {
        auto source = db::Connection::open(companyDbPath(s("元の会社")));
        makeUserRegulation(*source, {plain, polite});
        for (const QString& style : {plain, polite}) original[style] = printed(*source, s("70"), style);
        phrase = usedByBoth(*source, company::phraseTable());
        source->Close();
    }
    ASSERT_FALSE(phrase.front().isEmpty());
    db::Connection& own = useCompany(s("先の会社"));
    importing::openSource(s("元の会社"));
    auto import = [&](const QString& style) {
        const ElementKey key = ElementKey::fromCodes(style, s("70"), {});
        const ui::Refusal r = syori01_check(own, *gConnTasha, key);
        EXPECT_FALSE(r) << r.text.toStdString();
        return syori01_copy(own, *gConnTasha, key);
    };
    EXPECT_TRUE(import(polite).rows.empty());
    EXPECT_EQ(printed(own, s("70"), polite), original[polite]);
    phrases::storePhraseValues(own, s("70"), phrase[1], phrase[2], {{phrase[0], s("自社で入れた値")}});
    const QString rowless = own.scalar(s("select printf('★%04d★', max(cast(Code as integer)) + 1) from 変数テーブル語句 "
                                         "where 規程Code = '70'"))
                                .toString();
    own.execute(s("update 項 set 項 = 項 || ? where 文章形式Code = ? and 規程Code = '70' and 章Code = ? and 条Code = ? and Code = ? "
                  "and 結合 in ('0', '1')"),
                {rowless, polite, phrase[1], phrase[2], phrase[3]});
    const QStringList before = printed(own, s("70"), polite);
    ASSERT_TRUE(before.join(s("\n")).contains(rowless));
    ASSERT_TRUE(before.join(s("\n")).contains(s("自社で入れた値")));

    const std::vector<importing::Renumbered> renumbered = import(plain).rows;
    importing::closeSource();
    ASSERT_EQ(renumbered.size(), 1u);
    EXPECT_EQ(renumbered[0].from, company::phraseMarker(phrase[0]));
    EXPECT_EQ(renumbered[0].to, company::phraseMarker(s("%1").arg(rowless.mid(1, 4).toInt() + 1, 4, 10, QLatin1Char('0'))));
    EXPECT_EQ(printed(own, s("70"), polite), before);
    EXPECT_EQ(printed(own, s("70"), plain), original[plain]);
}

TEST_F(EndToEndTest, AnArticleImportedIntoARegulationOfTheCompanyPrintsAsThere) {
    // Article 7000 added by the user to chapter 01 of regulation 01, with a paragraph in two
    // pieces, items, circled and kana sub-items, a phrase and references to another article
    // and to its own paragraph.
    auto addArticle = [](db::Connection& c) {
        const auto row = [&](const char* table, Values v) { insertRow(c, s(table), v); };
        row("条", {{"文章形式Code", kStyle}, {"規程Code", s("01")}, {"章Code", s("01")}, {"Code", s("7000")},
                   {"条", s("社内連絡")}, {"正式名称", s("社内連絡")}, {"選択フラグ", 1}});
        auto lower = [&](const char* table, std::vector<std::pair<const char*, QVariant>> codes, const char* code,
                         const char* piece, const char* text) {
            QStringList columns{s("文章形式Code"), s("規程Code"), s("章Code"), s("条Code"), s("Code"), s("結合"),
                                s(table), s("選択フラグ"), s("改行"), s("変数語句"), s("変数番号")};
            const QString t = s(text);
            QVariantList values{kStyle, s("01"), s("01"), s("7000"), s(code), s(piece), t, 1, s(piece) == s("2") ? 1 : 0,
                                t.contains(s("★")) ? 1 : 0, t.contains(s("◆")) ? 1 : 0};
            for (const auto& [column, value] : codes) {
                columns << s(column);
                values << value;
            }
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) marks << s("?");
            c.execute(s("insert into %1 (%2) values (%3)").arg(s(table), columns.join(s(", ")), marks.join(s(", "))),
                      values);
        };
        lower("項", {}, "70", "1", "連絡は、★7001★が定める方法による。");
        lower("項", {}, "70", "2", "ただし、◆7002◆の場合を除く。");
        lower("項", {}, "71", "0", "前項の方法は、次のとおりとする。");
        lower("号", {{"項Code", s("71")}}, "70", "0", "書面");
        lower("号", {{"項Code", s("71")}}, "71", "0", "電子メール（◆7003◆による。）");
        lower("号の細分丸", {{"項Code", s("71")}, {"号Code", s("71")}}, "70", "0", "社内のもの");
        lower("号の細分イロハ", {{"項Code", s("71")}, {"号Code", s("71")}, {"号の細分丸Code", s("70")}}, "70", "0",
              "★7001★の承認したもの");
        insertRow(c, company::phraseTable(),
                  {{"Code", s("7001")}, {"設定内容", s("総務部長")}, {"規程Code", s("01")}, {"章Code", s("01")},
                   {"条Code", s("7000")}, {"項Code", s("70")}, {"結合", s("1")}, {"種別", s("4")},
                   {"表示名称", s("連絡の担当")}});
        insertRow(c, company::referenceTable(),
                  {{"Code", s("7002")}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("7000")},
                   {"項Code", s("70")}, {"結合", s("2")}, {"種別", s("4")}, {"変換参照■規程Code", s("01")},
                   {"変換参照■章Code", s("01")}, {"変換参照■条Code", s("0003")}, {"変換参照■種別", s("3")}});
        insertRow(c, company::referenceTable(),
                  {{"Code", s("7003")}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("7000")},
                   {"項Code", s("71")}, {"号Code", s("71")}, {"種別", s("5")}, {"変換参照■規程Code", s("01")},
                   {"変換参照■章Code", s("01")}, {"変換参照■条Code", s("7000")}, {"変換参照■項Code", s("70")},
                   {"変換参照■種別", s("4")}});
    };
    QStringList original;
    {
        auto source = db::Connection::open(companyDbPath(s("元の会社")));
        addArticle(*source);
        original = printed(*source, s("01"));
        source->Close();
    }
    const QString text = original.join(s("\n"));
    EXPECT_TRUE(text.contains(s("（社内連絡）")));
    EXPECT_TRUE(text.contains(s("総務部長が定める方法による。")));

    db::Connection& own = useCompany(s("先の会社"));
    // Composed and printed before, without the article.
    const QStringList before = printed(own, s("01"));
    EXPECT_NE(before, original);
    importing::openSource(s("元の会社"));
    const ElementKey key = ElementKey::fromCodes(kStyle, s("01"), {s("01"), s("7000")});
    ASSERT_FALSE(syori03_check(own, *gConnTasha, key));
    syori03_copy(own, *gConnTasha, key);
    importing::closeSource();
    EXPECT_EQ(printed(own, s("01")), original);
}

// Work a clerk added to a regulation: article `article` of chapter `chapter` (the chapter made
// first where the regulation lacks it) with one paragraph holding the phrases of `codes` (the
// n-th valued 値n and labelled 項目n, whatever its Code) and a reference of Code `reference` to
// the regulation's first article, as the editors store them; and, where given, the marker of the
// phrase `rowless` with no row.
void addWork(db::Connection& c, const QString& regulation, const QString& chapter, const QString& article,
             const QStringList& codes, const QString& reference, const QString& rowless = {}) {
    if (!c.scalar(s("select 1 from 章 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, regulation, chapter})
             .isValid())
        insertRow(c, s("章"), {{"文章形式Code", kStyle}, {"規程Code", regulation}, {"Code", chapter}, {"章", s("自社の規定")},
                               {"選択フラグ", 1}});
    QString text = s("届出は、");
    for (const QString& code : codes) text += company::phraseMarker(code) + s("、");
    if (!rowless.isEmpty()) text += company::phraseMarker(rowless) + s("、");
    text += s("及び") + company::refMarker(reference) + s("による。");
    insertRow(c, s("条"), {{"文章形式Code", kStyle}, {"規程Code", regulation}, {"章Code", chapter}, {"Code", article},
                           {"条", s("届出") + article}, {"正式名称", s("届出") + article}, {"選択フラグ", 1}});
    insertRow(c, s("項"), {{"文章形式Code", kStyle}, {"規程Code", regulation}, {"章Code", chapter}, {"条Code", article},
                           {"Code", s("70")}, {"結合", s("0")}, {"項", text}, {"選択フラグ", 1}, {"改行", 0},
                           {"変数語句", 1}, {"変数番号", 1}});
    for (qsizetype i = 0; i < codes.size(); ++i)
        insertRow(c, company::phraseTable(),
                  {{"Code", codes[i]}, {"設定内容", s("値%1").arg(i + 1)}, {"規程Code", regulation}, {"章Code", chapter},
                   {"条Code", article}, {"項Code", s("70")}, {"結合", s("0")}, {"種別", s("4")},
                   {"表示名称", s("項目%1").arg(i + 1)}});
    const QString first =
        c.scalar(s("select min(Code) from 条 where 文章形式Code = ? and 規程Code = ? and Code < '7000'"), {kStyle, regulation})
            .toString();
    const QString firstChapter =
        c.scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, regulation, first})
            .toString();
    insertRow(c, company::referenceTable(),
              {{"Code", reference}, {"規程Code", regulation}, {"章Code", chapter}, {"条Code", article}, {"項Code", s("70")},
               {"結合", s("0")}, {"種別", s("4")}, {"変換参照■規程Code", regulation}, {"変換参照■章Code", firstChapter},
               {"変換参照■条Code", first}, {"変換参照■種別", s("3")}});
}

// The next Codes of a variable table after the highest a regulation holds.
QStringList nextCodes(db::Connection& c, const QString& table, const QString& regulation, int count) {
    const int last = c.scalar(s("select max(Cint(Code)) from %1 where 規程Code = ?").arg(table), {regulation}).toInt();
    QStringList out;
    for (int i = 1; i <= count; ++i) out << s("%1").arg(last + i, 4, 10, QLatin1Char('0'));
    return out;
}

// Two clerks added work to the same regulation, each taking the next Codes of its own company:
// the source's element to import uses Codes that the company's own added article uses for other
// phrases and another reference, in the style imported. The element comes in at the first try,
// its rows under Codes of their own that its text follows, their values as the source has them;
// the regulation prints as it prints in the source, which holds the same added article, and the
// message of the import names each row given a new Code, however many. The shipped 就業規則 with
// an article, and a user regulation with a chapter meeting more of the company's Codes. Where
// the company's article holds, after its phrases, the marker of the next Code with no row (as
// does the source's copy of it), no row of the import takes that Code: the article prints the
// marker as before, not the imported value.
TEST_F(EndToEndTest, AnElementWhoseCodesTheCompanysTextsUseComesInAtOnceAndPrintsAsInTheSource) {
    const struct {
        const char* what;
        QString regulation;
        Kind kind;
        QString chapter;  // the imported element's chapter; the company's work stands in chapter 71
        int imported;     // phrases of the imported element
        int ownWork;      // phrases of the company's own article, whose Codes the element meets
        bool rowless;     // the company's article holds the next Code's marker, which has no row
    } cases[] = {
        {"the shipped regulation, an article", s("01"), Kind::Article, s("01"), 1, 3, false},
        {"a user regulation, a chapter", s("70"), Kind::Chapter, s("70"), 2, 9, false},
        {"a user regulation, a chapter of many phrases", s("70"), Kind::Chapter, s("70"), 25, 26, false},
        {"the shipped regulation, the next Code's marker without a row", s("01"), Kind::Article, s("01"), 2, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString at = QString::number(&c - cases);
        const QString from = s("元の会社") + at, to = s("先の会社") + at;
        makeCompany(from);
        makeCompany(to);
        const QString workChapter = c.regulation == s("01") ? s("01") : s("71");
        QStringList original, phrases, references;
        {
            auto source = db::Connection::open(companyDbPath(from));
            auto own = db::Connection::open(companyDbPath(to));
            if (c.regulation != s("01")) {
                makeUserRegulation(*source);
                makeUserRegulation(*own);
            }
            // The element's Codes and the company's article's from the first, then the next one,
            // then the source's copy of the company's article.
            phrases = nextCodes(*source, company::phraseTable(), c.regulation, 2 * c.ownWork + 1);
            references = nextCodes(*source, company::referenceTable(), c.regulation, 2);
            const QString rowless = c.rowless ? phrases[c.ownWork] : QString();
            addWork(*source, c.regulation, c.chapter, s("7000"), phrases.mid(0, c.imported), references[0]);
            addWork(*source, c.regulation, workChapter, s("7001"), phrases.mid(c.ownWork + 1), references[1], rowless);
            addWork(*own, c.regulation, workChapter, s("7001"), phrases.mid(0, c.ownWork), references[0], rowless);
            original = printed(*source, c.regulation);
            source->Close();
            own->Close();
        }
        if (c.rowless) EXPECT_TRUE(original.join(s("\n")).contains(company::phraseMarker(phrases[c.ownWork])));
        db::Connection& own = useCompany(to);
        importing::openSource(from);
        const ElementKey key = ElementKey::fromCodes(kStyle, c.regulation, {c.chapter, s("7000")}).upTo(c.kind);
        const ui::Refusal r = importing::checkImport(own, *gConnTasha, c.kind, key);
        EXPECT_FALSE(r) << r.text.toStdString();
        const importing::Imported imported = importing::copyImport(own, *gConnTasha, c.kind, key);
        importing::closeSource();
        EXPECT_EQ(printed(own, c.regulation), original);
        // Each row under its new Code, one line each: the next after the highest the company held
        // (or after the marker without a row).
        const QString name = own.scalar(s("select 規程 from 規程 where 文章形式Code = ? and Code = ?"), {kStyle, c.regulation})
                                 .toString();
        QString words = s("届出は、");
        for (int i = 0; i < c.imported; ++i) words += s("…、");
        words += s("及び…による。");
        const QString element =
            s("である調「%1」〔条7000・項70〕「%2」").arg(name, words.size() > 20 ? words.left(20) + s("…") : words);
        QString message = s("データ取込処理が完了しました。\r自社に同じCodeで内容の違う語句・参照があるため、次の語句・参照は新しいCodeで"
                            "取り込みました。取り込んだ文の印も新しいCodeになっています。");
        const int after = phrases[c.ownWork - 1].toInt() + (c.rowless ? 2 : 1);
        for (int i = 0; i < c.imported; ++i)
            message += s("\r・埋込語句「項目%1」：★%2★ → ★%3★（%4）")
                           .arg(i + 1)
                           .arg(phrases[i])
                           .arg(after + i, 4, 10, QLatin1Char('0'))
                           .arg(element);
        message += s("\r・参照条文番号：◆%1◆ → ◆%2◆（%3）").arg(references[0], references[1], element);
        EXPECT_TRUE(imported.elements.empty());
        EXPECT_EQ(importing::completionMessage(imported), message);
        currentCompany().close();
    }
}

// The name of a regulation travels with the paragraph that holds it, as every reference does, and
// prints the name the importing company gives that regulation, not the one it had where it came
// from.
TEST_F(EndToEndTest, AnImportedNameOfARegulationPrintsTheNameTheCompanyGivesIt) {
    {
        auto source = db::Connection::open(companyDbPath(s("元の会社")));
        addArticleOfOneParagraph(*source, s("社内連絡"), s("社内連絡"), s("連絡の費用は、◆7004◆の定めるところによる。"));
        insertRow(*source, company::referenceTable(),
                  {{"Code", s("7004")}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("7000")},
                   {"項Code", s("70")}, {"種別", s("4")}, {"変換参照■規程Code", s("02")}, {"変換参照■種別", s("12")}});
        EXPECT_TRUE(printed(*source, s("01")).join(s("\n")).contains(s("連絡の費用は、賃金規程の定めるところによる。")));
        source->Close();
    }
    db::Connection& own = useCompany(s("先の会社"));
    own.execute(s("update 規程 set 正式名称 = '給与規程' where Code = '02'"));
    importing::openSource(s("元の会社"));
    const ElementKey key = ElementKey::fromCodes(kStyle, s("01"), {s("01"), s("7000")});
    ASSERT_FALSE(syori03_check(own, *gConnTasha, key));
    syori03_copy(own, *gConnTasha, key);
    importing::closeSource();
    EXPECT_EQ(own.scalar(s("select 変換参照■規程Code || '|' || 変換参照■種別 from 変数テーブル番号 where 規程Code = '01' "
                           "and Code = '7004'"))
                  .toString(),
              s("02|12"));
    const QString text = printed(own, s("01")).join(s("\n"));
    EXPECT_TRUE(text.contains(s("連絡の費用は、給与規程の定めるところによる。"))) << text.toStdString();
}

// An article whose heading was typed with a blank outside its brackets, imported into a
// regulation of the company, prints its heading in brackets once, in the contents and in the
// body: the import stores it as the editor does, without the blank and the brackets.
TEST_F(EndToEndTest, AHeadingWithABlankOutsideItsBracketsPrintsInBracketsOnce) {
    {
        auto source = db::Connection::open(companyDbPath(s("元の会社")));
        addArticleOfOneParagraph(*source, s("（社内連絡） "), s("\u3000（社内連絡） "), s("連絡は、書面で行う。"));
        source->Close();
    }
    db::Connection& own = useCompany(s("先の会社"));
    importing::openSource(s("元の会社"));
    const ElementKey key = ElementKey::fromCodes(kStyle, s("01"), {s("01"), s("7000")});
    ASSERT_FALSE(syori03_check(own, *gConnTasha, key));
    syori03_copy(own, *gConnTasha, key);
    importing::closeSource();
    const QStringList lines = printed(own, s("01"));
    const QStringList headings = lines.filter(s("社内連絡"));
    ASSERT_EQ(headings.size(), 2) << headings.join(s(" / ")).toStdString();
    for (const QString& h : headings) {
        EXPECT_TRUE(h.trimmed().startsWith(s("第"))) << h.toStdString();
        EXPECT_TRUE(h.endsWith(s("条（社内連絡）"))) << h.toStdString();
        EXPECT_EQ(h.count(s("（")), 1) << h.toStdString();
    }
}

// A regulation whose title shows nothing (a zero-width space: its cover would print no title)
// is refused by the import and by a new company made from its company's data; followed as the
// refusal says -- the title typed in the company it comes from, in 「規則・規程・協定」の設定,
// 編集, 更新 -- the import, or the new company, goes through and prints the title on the cover,
// in the contents and above the body.
TEST_F(EndToEndTest, ATitleThatShowsNothingIsRefusedUntilItIsTypedWhereItComesFrom) {
    const QString title = s("社外の就業規則");
    for (const bool newCompany : {false, true}) {
        SCOPED_TRACE(newCompany ? "新規作成" : "他社データ取込");
        {
            auto source = db::Connection::open(companyDbPath(s("元の会社")));
            if (!newCompany) makeUserRegulation(*source);
            source->execute(s("update 規程 set 正式名称 = ? where Code = '70'"), {s("\u200B")});
            source->Close();
        }
        const ElementKey key = ElementKey::fromCodes(kStyle, s("70"), {});
        // What the door says, empty where it goes through.
        auto refused = [&]() -> QString {
            if (newCompany) {
                try {
                    company::createCompany(companyDbPath(s("元の会社")), s("新会社"));
                    return {};
                } catch (const company::Failure& f) {
                    return f.message();
                }
            }
            db::Connection& own = useCompany(s("先の会社"));
            importing::openSource(s("元の会社"));
            const ui::Refusal r = syori01_check(own, *gConnTasha, key);
            if (!r) syori01_copy(own, *gConnTasha, key);
            importing::closeSource();
            return r.text;
        };
        const QString refusal = refused();
        const QString where = newCompany ? s("コピー元の『元の会社』の文章形式「である調」／規則・規程・労使協定Code：70")
                                         : s("取り込み元の規則・規程・労使協定Code：70");
        EXPECT_TRUE(refusal.startsWith(where + s(" の項目「正式名称」に、空白や見えない文字（U+200B）だけの正式名称がある")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(s("でこの項目を入力し直してから、やり直してください。"))) << refusal.toStdString();

        // Typed where it comes from, as a clerk types it.
        useCompany(s("元の会社"));
        gBunshoCode = kStyle;
        {
            dictionary::frmDic01 w;
            testing_support::showActive(w);
            testing_support::clickLikeAPerson(w.cmdLast);
            ASSERT_EQ(w.txtFields[0]->text(), s("70"));
            testing_support::clickLikeAPerson(w.cmdEdit);
            testing_support::typeOver(w.txtFields[2], title);
            testing_support::MessageRecorder msgs;
            testing_support::clickLikeAPerson(w.cmdUpdate);
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
            w.Unload();
        }
        currentCompany().close();
        EXPECT_EQ(refused(), QString());
        db::Connection& own = newCompany ? useCompany(s("新会社")) : *gConn;
        EXPECT_GE(printed(own, s("70")).count(title), 3);
        currentCompany().close();
    }
}

}  // namespace
}  // namespace import_test
