// The import of the second writing style of an element whose texts in both styles share their
// phrase and reference markers, as the editors allow: the rows the first style brought are the
// second's too. A row of the company's of the imported row's contents is shared; one of other
// contents -- another element's that a text of either style uses, or one that no text uses --
// stays and the import's row takes a Code of its own, the imported text's marker following it;
// where the regulation has no Code left, the import is refused with the text that holds the
// Code and what to do.

#include <gtest/gtest.h>

#include <functional>

#include "ImportFixture.h"
#include "company/Schema.h"
#include "dictionary/Entries.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;
using ui::Refusal;

using Check = Refusal (*)(db::Connection&, db::Connection&, const ElementKey&);
using Copy = decltype(&syori01_copy);

const struct {
    Kind kind;
    Check check;
    Copy copy;
} kLevels[] = {
    {Kind::Title, &syori01_check, &syori01_copy},     {Kind::Chapter, &syori02_check, &syori02_copy},
    {Kind::Article, &syori03_check, &syori03_copy},   {Kind::Paragraph, &syori04_check, &syori04_copy},
    {Kind::Item, &syori05_check, &syori05_copy},      {Kind::Circled, &syori06_check, &syori06_copy},
    {Kind::Kana, &syori07_check, &syori07_copy},
};

ElementKey inStyle(ElementKey key, const QString& style) {
    key.bunshoCode = style;
    return key;
}

class SecondStyleTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        {
            auto w = writableSource();
            mirrorStyles(*w);
            w->Close();
        }
        reopenSource();
        mirrorStyles(own());
    }
    // The company as SetUp made it, the parents in both styles.
    void afresh() {
        restoreOwn();
        mirrorStyles(own());
    }
    // The source as SetUp made it, after the statements given (none: as it was).
    void sourceAfter(const QStringList& sql, const QVariantList& params = {}) {
        restoreSource();
        auto w = writableSource();
        mirrorStyles(*w);
        for (const QString& statement : sql) w->execute(statement, params);
        w->Close();
        reopenSource();
    }
    // A row of the company's under each Code of the phrases and references that the import of the
    // element carries, in the element's regulation, of another paragraph's that no text holds.
    void anotherRowUnderEachCode(Kind kind, const ElementKey& key) {
        for (const company::VariableTable& t : company::variableTables()) {
            const importing::CarriedVariables carried = importing::carriedVariables(source(), t, kind, key);
            for (int r : carried.carried)
                insertRow(own(), t.table, {{"Code", carried.rows.valueAt(r, s("Code"))}, {"規程Code", key.kiteiCode},
                                           {"章Code", s("01")}, {"条Code", s("0001")}, {"項Code", s("72")}, {"種別", s("4")}});
        }
    }
    QStringList variables() {
        return rowsOf(own(), company::phraseTable()) + rowsOf(own(), company::referenceTable());
    }
    // The rows of the element's dictionary subtree in a company, table by table.
    static QStringList subtree(db::Connection& c, Kind kind, const ElementKey& key) {
        QStringList out;
        for (const company::TableRows& t : key.dictionarySubtree(kind)) {
            QStringList rows = rowsOf(c, t.table, t.where.sql, t.where.params);
            // An imported regulation is off the company's list.
            if (t.kind == Kind::Title) rows = withColumn(rows, t.table, company::chosenColumn(), s("0"));
            out << t.table << rows;
        }
        return out;
    }
    // The elements of the company whose texts hold a marker: table, style and own Code of each
    // piece, every level whose texts carry markers.
    QStringList textsHolding(const QString& marker) {
        QStringList out;
        for (Kind k : company::treeKinds()) {
            const company::Level& l = company::level(k);
            if (!l.carriesVariables) continue;
            const db::Recordset rs = own().query(s("select 文章形式Code, %1 from \"%2\" where instr(\"%3\", ?) > 0")
                                                     .arg(k == Kind::Preamble ? s("''") : s("Code"), l.table, l.textColumn),
                                                 {marker});
            for (int r = 0; r < rs.RecordCount(); ++r)
                out << l.table + u'|' + rs.valueAt(r, 0).toString() + u'|' + rs.valueAt(r, 1).toString();
        }
        out.removeDuplicates();
        return out;
    }
    // The whole text of an element of the company (its pieces joined).
    QString textOf(Kind kind, const ElementKey& key) {
        const company::Level& l = company::level(kind);
        const db::Where w = key.dictionary(kind);
        return own().scalar(s("select group_concat(\"%1\", '') from (select \"%1\" from \"%2\" where ").arg(l.textColumn, l.table) +
                                w.sql + s(" order by 結合)"),
                            w.params)
            .toString();
    }
};

// Each level, either style first: the second style's element comes in, its rows the ones the
// first brought, its dictionary rows as the source holds them. Where the company held another
// row under each Code the element carries, the first style's rows took Codes of their own: the
// second finds them (the same contents under the Code the first style's text of the element
// uses), writes no row, and its text's markers follow them as the first's did.
TEST_F(SecondStyleTest, EachLevelBringsTheSecondStyleSharingTheRowsTheFirstBrought) {
    for (const auto& c : kLevels)
        for (const auto& [first, second] : {std::pair{s("2"), s("1")}, std::pair{s("1"), s("2")}})
            for (const bool renumbered : {false, true}) {
                SCOPED_TRACE(company::kindCode(c.kind).toStdString() + " " + first.toStdString() + " then " +
                             second.toStdString() + (renumbered ? ", the first renumbered" : ""));
                afresh();
                const ElementKey key = userElement(c.kind).key;
                if (renumbered) anotherRowUnderEachCode(c.kind, inStyle(key, first));
                ASSERT_FALSE(c.check(own(), source(), inStyle(key, first)));
                const std::vector<importing::Renumbered> firstCodes = c.copy(own(), source(), inStyle(key, first)).rows;
                EXPECT_EQ(firstCodes.empty(), !renumbered);
                const QStringList shared = variables();
                const Refusal r = c.check(own(), source(), inStyle(key, second));
                EXPECT_FALSE(r) << r.text.toStdString();
                const std::vector<importing::Renumbered> secondCodes = c.copy(own(), source(), inStyle(key, second)).rows;
                EXPECT_EQ(variables(), shared);
                // The second style's markers take the Codes the first style's took, each named as shared.
                QStringList expected = subtree(source(), c.kind, inStyle(key, second));
                ASSERT_EQ(secondCodes.size(), firstCodes.size());
                for (size_t i = 0; i < firstCodes.size(); ++i) {
                    EXPECT_EQ(secondCodes[i].from, firstCodes[i].from);
                    EXPECT_EQ(secondCodes[i].to, firstCodes[i].to);
                    EXPECT_TRUE(secondCodes[i].shared);
                    EXPECT_FALSE(firstCodes[i].shared);
                    expected.replaceInStrings(firstCodes[i].from, firstCodes[i].to);
                }
                EXPECT_EQ(subtree(own(), c.kind, inStyle(key, second)), expected);
                // Once there, the element is refused by its own Code.
                EXPECT_TRUE(c.check(own(), source(), inStyle(key, second)));
            }
}

// The paragraph's phrase and reference after its ですます調 came in, the company's row changed in
// one way, then its である調 imported: a row of other contents, or one that no text uses, stays
// as it is and the import's row takes a Code of its own, which the imported text's marker
// follows; a row of the same contents is shared, whatever is no content of a row (where the
// editor last stored the marker, whether the phrase is in use).
TEST_F(SecondStyleTest, ARowThatDiffersGivesTheImportACodeOfItsOwnWhichItsTextFollows) {
    const Subtree& t = userElement(Kind::Paragraph);
    const ElementKey plain = inStyle(t.key, s("1"));
    const QString phrase = t.phrases.first(), reference = t.references.first();
    // Another paragraph of the company's holding the markers, for a row that names it: in ですます調,
    // or in the style imported.
    const QString elsewhere = s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) "
                                "values ('2', '01', '01', '0001', '72', '0', '自社の項 ★%1★ ◆%2◆')")
                                  .arg(phrase, reference);
    const QString elsewhereInPlain = QString(elsewhere).replace(s("values ('2'"), s("values ('1'"));
    const struct {
        const char* what;
        QString table;
        QStringList sql;  // run on the company, the code bound
        bool shared;
        QStringList sourceSql = {};  // run on the source first, the marker bound
    } cases[] = {
        {"its value set", company::phraseTable(), {s("update 変数テーブル語句 set 設定内容 = '30,000' where Code = ?")}, false},
        {"its label", company::phraseTable(), {s("update 変数テーブル語句 set 表示名称 = '月額' where Code = ?")}, false},
        {"another element's", company::phraseTable(), {elsewhere, s("update 変数テーブル語句 set 項Code = '72' where Code = ?")},
         false},
        {"its target", company::referenceTable(),
         {s("update 変数テーブル番号 set 変換参照■条Code = '0002' where Code = ?")}, false},
        {"another element's reference", company::referenceTable(),
         {elsewhere, s("update 変数テーブル番号 set 項Code = '72' where Code = ?")}, false},
        {"no text's", company::phraseTable(),
         {s("update 変数テーブル語句 set 項Code = '73' where Code = ?"),
          s("update 項 set 項 = replace(項, ?, '') where 文章形式Code = '2' and Code = '71'")},
         false},
        {"no text's, of the same contents", company::phraseTable(),
         {s("update 項 set 項 = replace(項, ?, '') where 文章形式Code = '2' and Code = '71'")}, true},
        {"its piece", company::phraseTable(), {s("update 変数テーブル語句 set 結合 = '1' where Code = ?")}, true},
        {"its reference's piece", company::referenceTable(), {s("update 変数テーブル番号 set 結合 = '1' where Code = ?")},
         true},
        {"in use", company::phraseTable(), {s("update 変数テーブル語句 set 選択フラグ = 1 where Code = ?")}, true},
        {"another element's in the style imported", company::phraseTable(),
         {elsewhereInPlain, s("update 変数テーブル語句 set 項Code = '72' where Code = ?")}, false},
        {"another element's reference in the style imported", company::referenceTable(),
         {elsewhereInPlain, s("update 変数テーブル番号 set 項Code = '72' where Code = ?")}, false},
        // The Code after the highest the regulation holds stands in a text of the company without
        // a row: never given to the import's row, whose value that text would print.
        {"its value set, the next Code's marker in a text without a row", company::phraseTable(),
         {s("update 変数テーブル語句 set 設定内容 = '30,000' where Code = ?"),
          s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values ('2', '01', '01', '0001', '72', "
            "'0', '自社の項 ★' || (select printf('%04d', max(cast(Code as integer)) + 1) from 変数テーブル語句 "
            "where 規程Code = '01') || '★')")},
         false},
        {"its reference's value set, the next Code's marker in a text without a row", company::referenceTable(),
         {s("update 変数テーブル番号 set 変換参照■条Code = '0002' where Code = ?"),
          s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values ('1', '01', '01', '0001', '72', "
            "'0', '自社の項 ◆' || (select printf('%04d', max(cast(Code as integer)) + 1) from 変数テーブル番号 "
            "where 規程Code = '01') || '◆')")},
         false},
        // No row of its Code, but another element's text holds its marker without one.
        {"no row, its marker in another element's text", company::phraseTable(),
         {elsewhere, s("delete from 変数テーブル語句 where Code = ?")}, false},
        {"no row, its reference's marker in another element's text", company::referenceTable(),
         {elsewhere, s("delete from 変数テーブル番号 where Code = ?")}, false},
        {"its value set, its marker twice in the text", company::phraseTable(),
         {s("update 変数テーブル語句 set 設定内容 = '30,000' where Code = ?")}, false,
         {s("update 項 set 項 = 項 || '、' || ? where Code = '71' and 結合 = '2'")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        afresh();
        if (!c.sourceSql.isEmpty()) sourceAfter(c.sourceSql, {c.table == company::phraseTable() ? s("★") + phrase + s("★")
                                                                                                 : s("◆") + reference + s("◆")});
        syori04_copy(own(), source(), inStyle(t.key, s("2")));
        const bool isPhrase = c.table == company::phraseTable();
        const QString code = isPhrase ? phrase : reference;
        const QString mark = isPhrase ? s("★") : s("◆");
        for (const QString& sql : c.sql)
            own().execute(sql, !sql.contains(u'?')         ? QVariantList{}
                               : sql.contains(s("replace")) ? QVariantList{mark + code + mark}
                                                            : QVariantList{code});
        const QStringList before = variables();
        const QStringList theirs = rowsOf(own(), c.table, s("Code = ?"), {code});

        const Refusal r = syori04_check(own(), source(), plain);
        EXPECT_FALSE(r) << r.text.toStdString();
        const std::vector<importing::Renumbered> renumbered = syori04_copy(own(), source(), plain).rows;
        EXPECT_EQ(rowsOf(own(), c.table, s("Code = ?"), {code}), theirs);  // the company's row as it was
        const QString text = textOf(Kind::Paragraph, plain);
        if (c.shared) {
            EXPECT_TRUE(renumbered.empty());
            EXPECT_EQ(variables(), before);
            EXPECT_TRUE(text.contains(mark + code + mark)) << text.toStdString();
            continue;
        }
        // One row more: the source's, under a Code that was free, which the text names instead.
        QStringList added = variables();
        added.removeIf([&](const QString& row) { return before.contains(row); });
        ASSERT_EQ(added.size(), 1) << added.join(s(" / ")).toStdString();
        const QString fresh = added.front().section(u'|', 0, 0);
        for (const QString& row : rowsOf(own(), c.table))
            if (row != added.front()) EXPECT_NE(row.section(u'|', 0, 0), fresh) << row.toStdString();
        EXPECT_NE(fresh, code);
        QStringList source = rowsOf(this->source(), c.table, s("Code = ?"), {code});
        if (isPhrase) source = withColumn(source, c.table, company::chosenColumn(), s("0"));
        EXPECT_EQ(added, withColumn(source, c.table, s("Code"), fresh));
        EXPECT_FALSE(text.contains(mark + code + mark)) << text.toStdString();
        EXPECT_TRUE(text.contains(mark + fresh + mark)) << text.toStdString();
        // No text of the company but the imported one holds the new Code's marker.
        EXPECT_EQ(textsHolding(mark + fresh + mark), QStringList{s("項|1|71")});
        ASSERT_EQ(renumbered.size(), 1u);
        EXPECT_EQ(renumbered[0].from, mark + code + mark);
        EXPECT_EQ(renumbered[0].to, mark + fresh + mark);
        // Everything else of the imported rows as the source has it.
        EXPECT_EQ(subtree(own(), Kind::Paragraph, plain),
                  subtree(this->source(), Kind::Paragraph, plain).replaceInStrings(mark + code + mark, mark + fresh + mark));
        if (!c.sourceSql.isEmpty()) sourceAfter({});
    }
}

// Rows that meet others of the company's where the regulation has fewer Codes left than they
// need (every Code of four digits held, or all but one) are refused, saying how many need a Code
// and how many are free, naming each row by its phrase and its text, and which text of the company
// uses its Code, without a marker, and how many markers to take out. Followed -- a marker the
// company does not need taken out of its text, as the editor's 更新 stores it -- the import comes
// in, the rows under the Codes so freed.
TEST_F(SecondStyleTest, RowsThatMeetOthersWhereTooFewCodesAreLeftAreRefusedUntilTheClerkFreesThem) {
    const Subtree& t = userElement(Kind::Paragraph);
    const ElementKey plain = inStyle(t.key, s("1"));
    const QString phrase = t.phrases.first(), itemPhrase = t.phrases[1];
    const QString head = s("自社データに埋込語句の重複Codeがあるためデータ取込を中止します。\r");
    auto counts = [](int needed, int free) {
        return s("取り込む埋込語句のうち次の%1件は、自社のこの規則・規程で同じCodeがほかに使われているため新しいCodeが要りますが、"
                 "この規則・規程の埋込語句のCode 0001～9999で空いているのは%2件です。\r")
            .arg(needed)
            .arg(free);
    };
    auto takeOut = [](int markers) {
        return s("\r取り込むには、自社の［ディクショナリ管理］で、この規則・規程の文から使わない埋込語句の印を%1件以上消して［更新］"
                 "し、Codeを空けてから、やり直してください。")
            .arg(markers);
    };
    const QString paragraphRow = s("・埋込語句「名%1」（取り込む文：文章形式「である調」 親:規程 〔条0001・項71〕「取込4:項 一」）：").arg(phrase);
    const QString itemRow = s("・埋込語句「名%1」（取り込む文：文章形式「である調」 親:規程 〔条0001・項71・号70〕「取込4:号 一」）：")
                                .arg(itemPhrase);
    const QString noText = s("自社では、どの文も使っていない埋込語句が同じCodeです。");
    auto paragraph72 = [&](const char* style, const QString& text) {
        insertRow(own(), s("項"), {{"文章形式Code", s(style)}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("0001")},
                                  {"Code", s("72")}, {"結合", s("0")}, {"項", text}});
    };
    auto row72 = [&](const QString& code) {
        insertRow(own(), company::phraseTable(), {{"Code", code}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("0001")},
                                                  {"項Code", s("72")}, {"種別", s("4")}, {"表示名称", s("自社の語句")}});
    };
    const struct {
        const char* what;
        std::function<void()> plant;
        QStringList freeCodes;  // held by no row and no text
        QString text;
        QStringList fresh;  // the Codes the rows take once the clerk frees one more
    } cases[] = {
        {"another paragraph of the style imported",
         [&] {
             paragraph72("1", s("自社の項★%1★").arg(phrase));
             row72(phrase);
         },
         {},
         head + counts(1, 0) + paragraphRow + s("自社では文章形式「である調」 親:規程 〔条0001・項72〕「自社の項…」が同じCodeを使っています。") +
             takeOut(1),
         {s("0001")}},
        {"the other style's paragraph",
         [&] {
             paragraph72("2", s("自社の項★%1★").arg(phrase));
             row72(phrase);
         },
         {},
         head + counts(1, 0) + paragraphRow + s("自社では文章形式「ですます調」 親:規程 〔条0001・項72〕「自社の項…」が同じCodeを使っています。") +
             takeOut(1),
         {s("0001")}},
        {"no text's", [&] { row72(phrase); }, {}, head + counts(1, 0) + paragraphRow + noText + takeOut(1), {s("0001")}},
        {"a text's marker without a row",
         [&] { paragraph72("1", s("自社の項★%1★").arg(phrase)); },
         {},
         head + counts(1, 0) + paragraphRow + s("自社では文章形式「である調」 親:規程 〔条0001・項72〕「自社の項…」が同じCodeを使っています。") +
             takeOut(1),
         {s("0001")}},
        {"two rows, one Code free",
         [&] {
             row72(phrase);
             row72(itemPhrase);
         },
         {s("0002")},
         head + counts(2, 1) + paragraphRow + noText + s("\r") + itemRow + noText + takeOut(1),
         {s("0001"), s("0002")}},
    };
    // Paragraph 01 of article 0001 in the style imported, holding a phrase the company does not
    // need, Code 0001.
    const ElementKey paragraph01 = ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0001"), s("01")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        afresh();
        c.plant();
        insertRow(own(), company::phraseTable(), {{"Code", s("0001")}, {"規程Code", s("01")}, {"章Code", s("01")},
                                                  {"条Code", s("0001")}, {"項Code", s("01")}, {"種別", s("4")}});
        own().execute(s("update 項 set 項 = 項 || '★0001★' where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0001' "
                        "and Code = '01'"));
        leaveNoCode(own(), source(), Kind::Paragraph, plain);
        for (const QString& code : c.freeCodes) own().execute(s("delete from 変数テーブル語句 where 規程Code = '01' and Code = ?"), {code});
        const QStringList before = testing_support::allTables(own());
        const Refusal r = syori04_check(own(), source(), plain);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.title, s("Code重複"));
        EXPECT_EQ(testing_support::allTables(own()), before);

        // The marker taken out of paragraph 01's text, and the paragraph stored as the editor stores it.
        const db::Where w = paragraph01.dictionary(Kind::Paragraph);
        const qint64 id = own().scalar(s("select ID from 項 where ") + w.sql, w.params).toLongLong();
        const dictionary::PieceValues typed{.text = s("親:項")};
        ASSERT_FALSE(dictionary::pieceRefusal(own(), Kind::Paragraph, paragraph01, id, typed, {}));
        dictionary::storePiece(own(), Kind::Paragraph, paragraph01, id, typed, {});
        const Refusal again = syori04_check(own(), source(), plain);
        EXPECT_FALSE(again) << again.text.toStdString();
        const std::vector<importing::Renumbered> renumbered = syori04_copy(own(), source(), plain).rows;
        ASSERT_EQ(renumbered.size(), size_t(c.fresh.size()));
        for (qsizetype i = 0; i < c.fresh.size(); ++i) {
            EXPECT_EQ(renumbered[size_t(i)].from, s("★%1★").arg(t.phrases[i]));
            EXPECT_EQ(renumbered[size_t(i)].to, s("★%1★").arg(c.fresh[i]));
        }
        EXPECT_TRUE(textOf(Kind::Paragraph, plain).contains(s("★%1★").arg(c.fresh.front())))
            << textOf(Kind::Paragraph, plain).toStdString();
    }
}

// The copy that shares a row and gives others a Code of their own: a failure at any statement of
// either company leaves the company as it was; the run that goes through writes what a copy
// without failures writes.
TEST_F(SecondStyleTest, AFailureAtAnyStatementOfTheCopyThatSharesAndRecodesLeavesTheCompanyAsItWas) {
    const Subtree& t = userElement(Kind::Article);
    for (bool onSource : {false, true}) {
        SCOPED_TRACE(onSource ? "source" : "company");
        afresh();
        syori03_copy(own(), source(), inStyle(t.key, s("2")));
        // The article's first phrase differs now, and its last one is another paragraph's, whose
        // text in the style imported holds it: each is given a Code of its own; the second stands
        // under another Code, as a recode leaves it, which the first style's text follows: it is
        // shared under that Code; the rest is shared.
        own().execute(s("update 変数テーブル語句 set 設定内容 = '自社の値' where Code = ?"), {t.phrases.first()});
        own().execute(s("update 変数テーブル語句 set Code = '0500' where Code = ?"), {t.phrases[1]});
        own().execute(s("update 号 set 号 = replace(号, ?, '★0500★') where 文章形式Code = '2'"), {s("★%1★").arg(t.phrases[1])});
        own().execute(s("update 変数テーブル語句 set 章Code = '01', 条Code = '0001', 項Code = '72', 号Code = null, "
                        "号の細分丸Code = null, 号の細分イロハCode = null, 種別 = '4' where Code = ?"),
                      {t.phrases.last()});
        insertRow(own(), s("項"), {{"文章形式Code", s("1")}, {"規程Code", s("01")}, {"章Code", s("01")}, {"条Code", s("0001")},
                                  {"Code", s("72")}, {"結合", s("0")}, {"項", s("自社の項★%1★").arg(t.phrases.last())}});
        own().BeginTrans();
        syori03_copy(own(), source(), inStyle(t.key, s("1")));
        const QStringList expected = testing_support::allTables(own());
        own().RollbackTrans();
        const QStringList variablesBefore = variables();
        int statements = 0;
        EXPECT_TRUE(testing_support::faultSweep(onSource ? source() : own(),
                                                [&] { syori03_copy(own(), source(), inStyle(t.key, s("1"))); },
                                                &statements));
        EXPECT_GT(statements, 5);
        EXPECT_EQ(testing_support::allTables(own()), expected);
        EXPECT_EQ(variables().size(), variablesBefore.size() + 2);
        EXPECT_EQ(own().scalar(s("select count(*) from 号 where 文章形式Code = '1' and instr(号, '★0500★') > 0")).toInt(), 1);
    }
}

// The regulation's second style joins the first under one Code through the one store of a
// regulation record: a failure at any statement leaves the company as it was, and the run that
// goes through writes what a copy without failures writes. Called without its check, the copy of
// another regulation -- another 正式名称, or another kind -- under that Code is refused before
// anything is written.
TEST_F(SecondStyleTest, AFailureAtAnyStatementOfTheSecondStyleOfARegulationLeavesTheCompanyAsItWas) {
    const ElementKey key = userElement(Kind::Title).key;
    afresh();
    syori01_copy(own(), source(), inStyle(key, s("2")));
    own().BeginTrans();
    syori01_copy(own(), source(), inStyle(key, s("1")));
    const QStringList expected = testing_support::allTables(own());
    own().RollbackTrans();
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(own(), [&] { syori01_copy(own(), source(), inStyle(key, s("1"))); }, &statements));
    EXPECT_GT(statements, 5);
    EXPECT_EQ(testing_support::allTables(own()), expected);

    for (const char* change : {"update 規程 set 正式名称 = '別の規程' where 文章形式Code = '2'",
                               "update 規程 set 文章種別 = '2' where 文章形式Code = '2'"}) {
        SCOPED_TRACE(change);
        afresh();
        syori01_copy(own(), source(), inStyle(key, s("2")));
        own().execute(s(change));
        const QStringList before = testing_support::allTables(own());
        EXPECT_THROW(syori01_copy(own(), source(), inStyle(key, s("1"))), db::RolledBack);
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

}  // namespace
}  // namespace import_test
