// The copy of an import, one table of cases for the seven levels: the element with its
// subtree, every piece, and the variables its texts use arrive whole under the source's
// codes; present rows stay; a failure at any statement of either company leaves the company
// as it was; the optional 結合種別 follows the company's tables; the source is never written.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <functional>
#include <utility>

#include "ImportFixture.h"
#include "company/Schema.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaText.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;

using Copy = decltype(&syori01_copy);

const struct {
    Kind kind;
    Copy copy;
} kLevels[] = {
    {Kind::Title, &syori01_copy},   {Kind::Chapter, &syori02_copy}, {Kind::Article, &syori03_copy},
    {Kind::Paragraph, &syori04_copy}, {Kind::Item, &syori05_copy},  {Kind::Circled, &syori06_copy},
    {Kind::Kana, &syori07_copy},
};

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class CopyTest : public ImportTest {
protected:
    // What the company's tables hold after importing the element: what they held, then the
    // source's rows of the subtree and the carried variables, in the source's order.
    std::map<QString, QStringList> expectedAfter(const Subtree& t) {
        std::map<QString, QStringList> out;
        for (const QString& table : company::tableNames()) out[table] = rowsOf(own(), table);
        for (const company::TableRows& r : t.key.dictionarySubtree(t.kind)) {
            QStringList added = rowsOf(source(), r.table, r.where.sql, r.where.params);
            if (r.kind == Kind::Title) added = withColumn(added, r.table, company::chosenColumn(), s("0"));
            out[r.table] += added;
        }
        for (const QString& code : t.phrases)
            out[company::phraseTable()] += withColumn(rowsOf(source(), company::phraseTable(), s("Code = ?"), {code}),
                                                     company::phraseTable(), company::chosenColumn(), s("0"));
        for (const QString& code : t.references)
            out[company::referenceTable()] += rowsOf(source(), company::referenceTable(), s("Code = ?"), {code});
        return out;
    }
    // The same where elements of the subtree take other Codes (`to`, by level): every row of the
    // subtree and every carried row under them, and the references pointing into the element there.
    std::map<QString, QStringList> expectedAfter(const Subtree& t, const std::map<Kind, QString>& to) {
        std::map<QString, QStringList> out = ownTables();
        auto renamed = [&](QStringList rows, const QString& table) {
            for (const auto& [kind, code] : to) {
                if (const QString column = company::codeColumnIn(kind, table); !column.isEmpty())
                    rows = withColumn(rows, table, column, code);
                // A reference pointing into the element (pointingInto) follows it.
                if (table == company::referenceTable() && company::contains(kind, t.kind)) {
                    const qsizetype at = company::tableColumns(table).indexOf(company::referenceTargetColumn(kind));
                    for (QString& row : rows)
                        if (row.split(u'|')[at] == t.key.code(kind)) row = withColumn({row}, table, company::referenceTargetColumn(kind), code)[0];
                }
            }
            return rows;
        };
        for (const company::TableRows& r : t.key.dictionarySubtree(t.kind))
            out[r.table] += renamed(rowsOf(source(), r.table, r.where.sql, r.where.params), r.table);
        for (const QString& code : t.phrases)
            out[company::phraseTable()] +=
                renamed(withColumn(rowsOf(source(), company::phraseTable(), s("Code = ?"), {code}), company::phraseTable(),
                                   company::chosenColumn(), s("0")),
                        company::phraseTable());
        for (const QString& code : t.references)
            out[company::referenceTable()] +=
                renamed(rowsOf(source(), company::referenceTable(), s("Code = ?"), {code}), company::referenceTable());
        return out;
    }
    // An element of the company's at the key, one piece holding the text.
    void insertElement(Kind kind, const ElementKey& key, const QString& text) {
        const company::Level& L = company::level(kind);
        QStringList columns{db::quoted(L.textColumn)}, marks{s("?")};
        QVariantList values{text};
        for (const QString& column : company::keyColumns(kind, L.table)) {
            columns << db::quoted(column);
            marks << s("?");
            if (column == company::pieceColumn())
                values << company::kSingleRow;
            else if (column == company::styleColumn())
                values << key.bunshoCode;
            else
                for (Kind k : company::treeKinds())
                    if (company::codeColumnIn(k, L.table) == column) {
                        values << key.code(k);
                        break;
                    }
        }
        own().execute(s("insert into %1 (%2) values (%3)").arg(db::quoted(L.table), columns.join(s(", ")), marks.join(s(", "))),
                      values);
    }
    // Every reference of the source's subtree made to point at the element itself.
    void pointingInto(const Subtree& t) {
        auto w = writableSource();
        for (const QString& code : t.references) {
            QStringList set{s("変換参照■種別 = ?")};
            QVariantList values{company::kindCode(t.kind)};
            for (int i = 0; i < company::elementCodeColumns().size(); ++i) {
                const Kind k = company::kindOfCodeColumn(i);
                set << s("\"%1\" = ?").arg(company::referenceTargetColumn(k));
                values << (company::contains(k, t.kind) ? t.key.code(k) : QString());
            }
            values << code;
            w->execute(s("update 変数テーブル番号 set %1 where Code = ?").arg(set.join(s(", "))), values);
        }
        w->Close();
        reopenSource();
    }
    std::map<QString, QStringList> ownTables() {
        std::map<QString, QStringList> out;
        for (const QString& table : company::tableNames()) out[table] = rowsOf(own(), table);
        return out;
    }
    // Fails the 1st, 2nd, ... statement on `failing` until a run of the copy goes through;
    // after each failed run the company is as it was and no transaction is left open.
    int sweep(db::Connection& failing, const std::function<void()>& copy) {
        const QStringList before = testing_support::allTables(own());
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE(k);
            int seen = 0;
            bool failed = false;
            {
                testing_support::Injected fault(failing, testing_support::Fault([&](const QString&) {
                    if (++seen != k) return false;
                    failed = true;
                    return true;
                }));
                try {
                    copy();
                } catch (const db::RolledBack&) {
                    EXPECT_TRUE(failed);
                } catch (const db::DbError&) {
                    // Only the beginning of the transaction fails as itself: nothing was begun.
                    EXPECT_TRUE(failed && k == 1 && &failing == &own());
                }
            }
            EXPECT_FALSE(own().inTransaction());
            if (!failed) break;
            EXPECT_EQ(testing_support::allTables(own()), before);
            if (k > 10000) break;
        }
        return k;
    }
};

TEST_F(CopyTest, EachLevelBringsTheElementWithItsSubtreeAndItsVariablesWhole) {
    for (const auto& c : kLevels) {
        SCOPED_TRACE(company::kindCode(c.kind).toStdString());
        const Subtree& t = userElement(c.kind);
        const QByteArray sourceBefore = fileHash(sourcePath());
        const std::map<QString, QStringList> expected = expectedAfter(t);
        c.copy(own(), source(), t.key);
        EXPECT_EQ(ownTables(), expected);
        EXPECT_FALSE(own().inTransaction());
        // What no text uses stays behind.
        for (const QString& code : t.unused)
            EXPECT_FALSE(own().scalar(s("select 1 from 変数テーブル語句 where Code = ?"), {code}).isValid());
        EXPECT_EQ(fileHash(sourcePath()), sourceBefore);
        // Once there, the element is refused by its check.
        EXPECT_TRUE(importing::checkImport(own(), source(), c.kind, t.key));
    }
}

// A row of the company's under the element's Codes (a piece of an item of the paragraph, which
// the company lacks) stays as it is, and no piece of the source's joins it: the paragraph takes a
// Code of its own, with everything below it.
TEST_F(CopyTest, RowsThatTheCompanyHoldsStayAsTheyAre) {
    const Subtree& t = userElement(Kind::Paragraph);
    insertRow(own(), s("号"), {{"文章形式Code", s("1")}, {"規程Code", s("01")}, {"章Code", s("01")},
                               {"条Code", s("0001")}, {"項Code", s("71")}, {"Code", s("70")}, {"結合", s("2")},
                               {"号", s("自社の号")}, {"選択フラグ", 0}, {"変更フラグ", 0}});
    const std::map<QString, QStringList> expected = expectedAfter(t, {{Kind::Paragraph, s("72")}});
    const importing::Imported imported = syori04_copy(own(), source(), t.key);
    EXPECT_EQ(ownTables(), expected);
    ASSERT_EQ(imported.elements.size(), 1u);
    EXPECT_EQ(imported.elements[0].from, s("71"));
    EXPECT_EQ(imported.elements[0].to, s("72"));
}

// The rows an element of many pieces brings are those of the source in its order, every one of
// them, where the company holds some pieces under its Code: they stay as they are, and the
// element takes a Code of its own. (A repeat of a 結合 in the source is refused by the check.)
TEST_F(CopyTest, AnElementOfManyPiecesBringsEveryPieceInTheSourcesOrder) {
    const Subtree& t = userElement(Kind::Item);  // two pieces, its markers in the second
    auto piece = [&](db::Connection& c, int n, const QString& text) {
        insertRow(c, s("号"), {{"文章形式Code", s("1")}, {"規程Code", s("01")}, {"章Code", s("01")},
                               {"条Code", s("0001")}, {"項Code", s("01")}, {"Code", s("71")},
                               {"号", text}, {"結合", QString::number(n)}, {"改行", n % 2}});
    };
    {
        auto w = writableSource();
        db::inTransaction(*w, [&] {
            for (int n = 3; n <= 300; ++n) piece(*w, n, s("片%1").arg(n));
        });
        w->Close();
    }
    reopenSource();
    for (int n : {2, 77, 300}) piece(own(), n, s("自社の片%1").arg(n));
    const std::map<QString, QStringList> expected = expectedAfter(t, {{Kind::Item, s("72")}});
    EXPECT_EQ(expected.at(s("号")).size() - rowsOf(own(), s("号")).size(), 300);
    syori05_copy(own(), source(), t.key);
    EXPECT_EQ(ownTables(), expected);
}

TEST_F(CopyTest, AVariableThatIsThereIsOverwrittenAndKeepsItsInUseFlag) {
    const Subtree& t = userElement(Kind::Item);
    const QString phrase = t.phrases.first();
    const QString reference = t.references.first();
    // Rows that a text of the company in the style imported uses, where the regulation has no
    // Code left to give the import's (which the check refuses).
    insertRow(own(), company::phraseTable(),
              {{"Code", phrase}, {"規程Code", s("01")}, {"設定内容", s("自社の値")}, {"章Code", s("01")}, {"条Code", s("0001")},
               {"項Code", s("01")}, {"種別", s("4")}, {"選択フラグ", 1}});
    insertRow(own(), company::referenceTable(), {{"Code", reference}, {"規程Code", s("01")}, {"章Code", s("01")},
                                                 {"条Code", s("0001")}, {"項Code", s("01")}, {"種別", s("4")}});
    leaveNoCode(own(), source(), Kind::Item, t.key);
    own().execute(s("update 項 set 項 = 項 || ? || ? where 文章形式Code = '1' and 規程Code = '01' and Code = '01'"),
                  {s("★") + phrase + s("★"), s("◆") + reference + s("◆")});
    ASSERT_TRUE(syori05_check(own(), source(), t.key));
    syori05_copy(own(), source(), t.key);
    EXPECT_EQ(rowsOf(own(), company::phraseTable(), s("Code = ?"), {phrase}),
              withColumn(rowsOf(source(), company::phraseTable(), s("Code = ?"), {phrase}), company::phraseTable(),
                         company::chosenColumn(), s("1")));
    EXPECT_EQ(rowsOf(own(), company::referenceTable(), s("Code = ?"), {reference}),
              rowsOf(source(), company::referenceTable(), s("Code = ?"), {reference}));
    // Two rows of the source with one key: one row, with the values of the later. (The company's
    // paragraph no longer holds the marker: a marker without a row keeps its Code from the import.)
    restoreSource();
    own().execute(s("delete from 変数テーブル語句"));
    own().execute(s("update 項 set 項 = replace(項, ?, '') where 文章形式Code = '1' and 規程Code = '01' and Code = '01'"),
                  {s("★") + phrase + s("★")});
    {
        auto w = writableSource();
        w->execute(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                     "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) select Code, '二つ目', 規程Code, 章Code, 条Code, "
                     "項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ from 変数テーブル語句 "
                     "where Code = ?"),
                   {phrase});
        w->Close();
    }
    reopenSource();
    own().execute(s("delete from 号 where Code = '71'"));
    own().execute(s("delete from 号の細分丸 where 号Code = '71'"));
    own().execute(s("delete from 号の細分イロハ where 号Code = '71'"));
    syori05_copy(own(), source(), t.key);
    const QStringList rows = rowsOf(own(), company::phraseTable(), s("Code = ?"), {phrase});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.front().contains(s("|二つ目|"))) << rows.front().toStdString();
}

TEST_F(CopyTest, AFailureAtAnyStatementOfEitherCompanyLeavesTheCompanyAsItWas) {
    for (const auto& c : kLevels)
        for (bool onSource : {false, true}) {
            SCOPED_TRACE(company::kindCode(c.kind).toStdString() + (onSource ? " source" : " company"));
            restoreOwn();
            const ElementKey key = userElement(c.kind).key;
            const std::map<QString, QStringList> expected = expectedAfter(userElement(c.kind));
            const QByteArray sourceBefore = fileHash(sourcePath());
            const int statements = sweep(onSource ? source() : own(), [&] { c.copy(own(), source(), key); });
            EXPECT_GT(statements, 5);
            // The run that went through imported the element whole.
            EXPECT_EQ(ownTables(), expected);
            EXPECT_EQ(fileHash(sourcePath()), sourceBefore);
        }
}

// An article's heading and formal name arrive as the editor stores them, without the brackets
// typed around them (the documents print their own); brackets inside stay, and a clause's
// text keeps what it holds. The copy writes as many rows either way: a failure at any
// statement leaves the company as it was.
TEST_F(CopyTest, AnArticlesHeadingsInBracketsArriveWithoutThem) {
    const Subtree& t = userElement(Kind::Article);
    const struct {
        const char* source;
        const char* arrives;
    } cases[] = {
        {"（目的）", "目的"},
        {"(目的)", "目的"},
        {"目的）", "目的"},
        {"（賃金（基本給）の計算）", "賃金（基本給）の計算"},
        {"（a）（b）", "（a）（b）"},
        {"目的", "目的"},
    };
    bool swept = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            ASSERT_EQ(w->execute(s("update 条 set 条 = ?1, 正式名称 = ?1 where 規程Code = '01' and Code = '7010'"),
                                 {s(c.source)}),
                      1);
            ASSERT_EQ(w->execute(s("update 項 set 項 = ?1 where 条Code = '7010' and 結合 = '1'"), {s(c.source)}), 1);
            w->Close();
        }
        reopenSource();
        EXPECT_FALSE(syori03_check(own(), source(), t.key));
        if (!std::exchange(swept, true))
            EXPECT_GT(sweep(own(), [&] { syori03_copy(own(), source(), t.key); }), 5);
        else
            syori03_copy(own(), source(), t.key);
        EXPECT_EQ(testing_support::queryLines(own(), s("select 条 || '|' || 正式名称 from 条 where Code = '7010'")),
                  QStringList{s(c.arrives) + s("|") + s(c.arrives)});
        EXPECT_EQ(testing_support::queryLines(own(), s("select 項 from 項 where 条Code = '7010' and 結合 = '1'")),
                  QStringList{s(c.source)});
    }
}

// Called without its check, the copy refuses a text of the source that is no UTF-8, or that
// holds a character no editor takes, as the check does, before anything is written.
TEST_F(CopyTest, ATextThatIsNoUtf8FailsTheCopyBeforeAnythingIsWritten) {
    for (const char* text : {"x'ff'", "'項' || char(9)"}) {
        SCOPED_TRACE(text);
        restoreSource();
        {
            auto w = writableSource();
            ASSERT_EQ(w->execute(s("update 項 set 項 = %1 where 条Code = '7010' and 結合 = '2'").arg(s(text))), 1);
            w->Close();
        }
        reopenSource();
        const std::map<QString, QStringList> before = ownTables();
        try {
            syori03_copy(own(), source(), userElement(Kind::Article).key);
            ADD_FAILURE() << "copied";
        } catch (const db::RolledBack& e) {
            EXPECT_TRUE(e.description().startsWith(s("取り込み元の条Code：7010／項Code：70 の項目「項」に")))
                << e.description().toStdString();
        }
        EXPECT_EQ(ownTables(), before);
    }
}

TEST_F(CopyTest, TheCompanysTablesDecideWhetherTheKindOfAPieceIsCopied) {
    const Subtree& t = userElement(Kind::Paragraph);
    // The source without the column: its rows go into a company table without it, and the
    // import fails into one with it, unless every row of that table is there already.
    restoreSource();
    {
        auto w = writableSource();
        for (const char* table : {"項", "号", "号の細分丸"})
            w->execute(s("alter table %1 drop column 結合種別").arg(s(table)));
        w->Close();
    }
    reopenSource();
    const QStringList before = testing_support::allTables(own());
    EXPECT_THROW(syori04_copy(own(), source(), t.key), db::RolledBack);
    EXPECT_EQ(testing_support::allTables(own()), before);

    own().execute(s("alter table 号 drop column 結合種別"));
    own().execute(s("alter table 号の細分丸 drop column 結合種別"));
    // 項 still has it: the paragraph's own rows fail the import, under its Code or under one of its
    // own where the company holds the paragraph's.
    EXPECT_THROW(syori04_copy(own(), source(), t.key), db::RolledBack);
    own().execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values "
                    "('1', '01', '01', '0001', '71', '1', '自社一'), ('1', '01', '01', '0001', '71', '2', '自社二')"));
    EXPECT_THROW(syori04_copy(own(), source(), t.key), db::RolledBack);
    own().execute(s("delete from 項 where Code = '71'"));

    // The source with the column, the company without: the rest is copied, the column not.
    restoreSource();
    own().execute(s("alter table 項 drop column 結合種別"));
    syori04_copy(own(), source(), t.key);
    QStringList expected;
    for (QString r : rowsOf(source(), s("号"), s("項Code = '71' and 規程Code = '01'"))) expected << r.section(QLatin1Char('|'), 0, -2);
    EXPECT_EQ(rowsOf(own(), s("号"), s("項Code = '71'")), expected);
}

// Per level, the company holding the element's Code -- its own element in either style, a phrase
// row of an element there, a reference of another regulation pointing there, a composition row
// of it (a file an older build left) --, and for a chapter also its article's Code in another
// chapter, since articles are numbered across the regulation: the element takes the first free
// Code of its level, its article the article's; every row below it, its phrases and references
// (where their markers stand) and the references pointing into it follow; the company's own rows
// stay as they are. A failure at any statement of the copy leaves the company as it was.
TEST_F(CopyTest, AnElementWhoseCodeTheCompanyHoldsTakesTheNextFreeCodeWithAllThatFollowsIt) {
    // A row of the table naming the element at the key in its code columns, with other values.
    auto naming = [&](const QString& table, Kind kind, const ElementKey& key, QStringList columns, QVariantList values) {
        for (int i = 0; i < company::elementCodeColumns().size(); ++i) {
            const Kind k = company::kindOfCodeColumn(i);
            if (!company::contains(k, kind)) break;
            columns << company::elementCodeColumns()[i];
            values << key.code(k);
        }
        QStringList marks;
        for (QString& c : columns) {
            c = db::quoted(c);
            marks << s("?");
        }
        own().execute(s("insert into %1 (%2) values (%3)").arg(db::quoted(table), columns.join(s(", ")), marks.join(s(", "))),
                      values);
    };
    const struct {
        const char* what;
        std::function<void(Kind, const ElementKey&)> hold;
    } holders[] = {
        {"its own element in である調", [&](Kind kind, const ElementKey& key) { insertElement(kind, key, s("自社の要素")); }},
        {"its own element in ですます調",
         [&](Kind kind, ElementKey key) {
             key.bunshoCode = s("2");
             insertElement(kind, key, s("自社の要素"));
         }},
        {"a phrase row of an element there",
         [&](Kind kind, const ElementKey& key) {
             naming(company::phraseTable(), kind, key, {s("Code"), s("規程Code"), s("種別"), s("設定内容")},
                    {s("9000"), key.kiteiCode, company::kindCode(kind), s("自社の値")});
         }},
        {"a reference of another regulation pointing there",
         [&](Kind kind, const ElementKey& key) {
             QStringList columns{s("Code"), s("規程Code"), s("種別"), s("変換参照■規程Code"), s("変換参照■種別")};
             QVariantList values{s("9001"), s("02"), s("3"), key.kiteiCode, company::kindCode(kind)};
             for (Kind k : company::treeKinds())
                 if (k != Kind::Title && k != Kind::Preamble && company::contains(k, kind)) {
                     columns << company::referenceTargetColumn(k);
                     values << key.code(k);
                 }
             naming(company::referenceTable(), Kind::Article, ElementKey::fromCodes(s("1"), s("02"), {s("01"), s("0001")}),
                    columns, values);
         }},
        {"a composition row of it",
         [&](Kind kind, const ElementKey& key) {
             naming(company::level(kind).compositionTable, kind, key, {s("文章形式Code"), s("規程Code"), s("種別"), s("順番")},
                    {key.bunshoCode, key.kiteiCode, company::kindCode(kind), 1});
         }},
    };
    for (const auto& c : kLevels) {
        if (c.kind == Kind::Title) continue;
        for (const auto& holder : holders) {
            SCOPED_TRACE(company::kindCode(c.kind).toStdString() + ", held by " + holder.what);
            restoreOwn();
            restoreSource();
            const Subtree& t = userElement(c.kind);
            pointingInto(t);
            holder.hold(c.kind, t.key);
            const company::Level& L = company::level(c.kind);
            std::map<Kind, QString> to{
                {c.kind, QString::number(t.key.code(c.kind).toInt() + 1).rightJustified(L.codeWidth, QLatin1Char('0'))}};
            if (c.kind == Kind::Chapter) {
                // Its article's Code held by an article of the company in another chapter.
                insertElement(Kind::Article, ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("7000")}), s("自社の条"));
                to[Kind::Article] = s("7001");
            }
            const std::map<QString, QStringList> expected = expectedAfter(t, to);
            ASSERT_FALSE(importing::checkImport(own(), source(), c.kind, t.key));
            EXPECT_GT(sweep(own(), [&] { c.copy(own(), source(), t.key); }), 5);
            EXPECT_EQ(ownTables(), expected);
        }
    }
}

}  // namespace
}  // namespace import_test
