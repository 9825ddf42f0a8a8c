// Copying an element's dictionary subtree from another company's database: every row below
// it comes under the new codes, rows whose key is already there stay as they are, the
// optional 結合種別 is handled whichever side lacks it, and the other company's file is
// never written.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "company/DictionaryCopy.h"
#include "company/Levels.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

using company::ElementKey;
using company::Kind;

namespace {

// Table names, column names and texts here are Japanese literals held as UTF-8 bytes, so they are
// decoded explicitly before Qt joins or compares them.
QString s(const char* t) { return QString::fromUtf8(t); }

// A file that cannot be opened gives an empty array, while a real hash has 32 bytes even for an
// empty file.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Style 1 and regulation 01 are fixed. The codes below the article stay unset, so the key names
// the article itself and not something inside it.
ElementKey article(const char* chapter, const char* code) {
    ElementKey k;
    k.bunshoCode = s("1");
    k.kiteiCode = s("01");
    k.shoCode = s(chapter);
    k.joCode = s(code);
    return k;
}

// Where one side's 項 and 号 lack the optional 結合種別.
enum class Lacks { Neither, Source, Target };

// googletest builds a new fixture, and with it a new directory, for each test, so file names may
// repeat between tests but must differ within one.
class DictionaryCopyTest : public ::testing::Test {
protected:
    // The schema is created whole and the column dropped afterwards, from 項 and 号 alone; 号の細分丸
    // keeps its 結合種別 in every case.
    std::shared_ptr<db::Connection> company(const char* name, bool withoutJoinKind) {
        const QString path = dir.filePath(s(name));
        auto c = db::Connection::create(path);
        company::createSchema(*c);
        if (withoutJoinKind)
            for (const char* t : {"項", "号"}) c->execute(s("ALTER TABLE %1 DROP COLUMN 結合種別").arg(s(t)));
        return c;
    }

    // Article 0010 of chapter 01 with a paragraph in two pieces, an item, a circled and a
    // kana sub-item; article 0020 beside it, which must not come along.
    void fillSource(db::Connection& c) {
        // Asked of the database itself, so one filler serves both shapes; an insert naming the
        // dropped column would fail.
        const bool joinKind = c.hasColumn(s("項"), s("結合種別"));
        // Names cannot be bound as parameters, so they go into the SQL text, with one "?" per
        // column: three columns give "?,?,?". The values must follow the columns in number and
        // order.
        auto add = [&](const char* table, const QStringList& columns, const QVariantList& values) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) marks << s("?");
            c.execute(s("insert into %1 (%2) values (%3)").arg(s(table), columns.join(','), marks.join(',')), values);
        };
        const QStringList base{s("文章形式Code"), s("規程Code"), s("章Code")};
        for (const char* a : {"0010", "0020"})
            add("条", base + QStringList{s("Code"), s("条"), s("選択フラグ")}, {s("1"), s("01"), s("01"), s(a), s("条") + s(a), 1});
        // Both rows have Code 01 and differ in 結合, 1 and 2, which makes them two pieces of one
        // paragraph and gives each its own key.
        for (auto [piece, text] : {std::pair{"1", "項の一"}, {"2", "項の二"}}) {
            QStringList cols = base + QStringList{s("条Code"), s("Code"), s("項"), s("結合"), s("改行"), s("テンプレート")};
            QVariantList vals{s("1"), s("01"), s("01"), s("0010"), s("01"), s(text), s(piece), 1, s("0")};
            // A value other than NULL, so that a copied 結合種別 can be told from one that was left
            // unset.
            if (joinKind) {
                cols << s("結合種別");
                vals << s("3");
            }
            add("項", cols, vals);
        }
        // This paragraph has the same Code 01 as the copied one, and only its 条Code tells them
        // apart. A copy that ignored 条Code would bring it in as an extra piece 0 under 7001.
        add("項", base + QStringList{s("条Code"), s("Code"), s("項"), s("結合")},
            {s("1"), s("01"), s("01"), s("0020"), s("01"), s("別の条の項"), s("0")});
        {
            QStringList cols = base + QStringList{s("条Code"), s("項Code"), s("Code"), s("号"), s("結合")};
            QVariantList vals{s("1"), s("01"), s("01"), s("0010"), s("01"), s("01"), s("号"), s("0")};
            if (joinKind) {
                cols << s("結合種別");
                vals << s("3");
            }
            add("号", cols, vals);
        }
        // No 結合種別 is given although this table has the column, hence the NULL that ends its
        // expected line.
        add("号の細分丸", base + QStringList{s("条Code"), s("項Code"), s("号Code"), s("Code"), s("号の細分丸"), s("結合")},
            {s("1"), s("01"), s("01"), s("0010"), s("01"), s("01"), s("01"), s("丸"), s("0")});
        add("号の細分イロハ",
            base + QStringList{s("条Code"), s("項Code"), s("号Code"), s("号の細分丸Code"), s("Code"), s("号の細分イロハ"), s("結合")},
            {s("1"), s("01"), s("01"), s("0010"), s("01"), s("01"), s("01"), s("01"), s("イ"), s("0")});
    }

    // The rows of a dictionary table, as text: the row's key, its text and, where the table
    // has it, 結合種別.
    QStringList rowsOf(db::Connection& c, const char* table) {
        // Key and text columns are looked up by level, so the table name is first turned back into
        // its Kind. Title is only the start value and remains when no level's table matches.
        Kind kind = Kind::Title;
        for (Kind k : company::treeKinds())
            if (company::level(k).table == s(table)) kind = k;
        QStringList columns = company::keyColumns(kind, s(table));
        columns << company::level(kind).textColumn;
        if (c.hasColumn(s(table), s("結合種別"))) columns << s("結合種別");
        // Ordering by ID lists a row that was there before the copy ahead of the copied ones,
        // whatever their 結合.
        return testing_support::queryLines(c, s("select %1 from %2 order by ID").arg(columns.join(','), s(table)));
    }

    QTemporaryDir dir;
};

TEST_F(DictionaryCopyTest, AnArticleComesUnderItsNewCodesWithEverythingBelowIt) {
    struct Case {
        const char* name;
        Lacks lacks;
        bool attached;
        const char* joinKind;  // 結合種別 of the copied paragraph pieces ("-": the target has no such column)
    } cases[] = {
        {"both have 結合種別, from a second connection", Lacks::Neither, false, "3"},
        {"both have 結合種別, attached", Lacks::Neither, true, "3"},
        {"the source lacks it: NULL", Lacks::Source, true, "NULL"},
        {"the target lacks it: dropped", Lacks::Target, false, "-"},
    };
    // The cases share one directory, so the counter gives each its own pair of files.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString sourceName = s("source%1.db").arg(n);
        // The temporary byte array lives until the end of this statement, long enough for the call
        // but not for keeping the pointer.
        auto source = company(sourceName.toUtf8().constData(), c.lacks == Lacks::Source);
        fillSource(*source);
        source->Close();
        const QString sourcePath = dir.filePath(sourceName);
        const QByteArray before = digest(sourcePath);
        auto target = company(s("target%1.db").arg(n).toUtf8().constData(), c.lacks == Lacks::Target);
        // One piece of the new paragraph is there already: it stays as it is.
        target->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) "
                          "values ('1', '01', '03', '7001', '01', 'ここにあった', '2')"));

        int written = 0;
        if (c.attached) {
            // With the file attached, one connection is both source and target, and the attached
            // name tells the two databases apart.
            db::Attached other(*target, sourcePath, s("other"));
            written = company::copyDictionarySubtree(*target, *target, Kind::Article, article("01", "0010"),
                                                     article("03", "7001"), other.name());
        } else {
            auto from = db::Connection::open(sourcePath);
            written = company::copyDictionarySubtree(*from, *target, Kind::Article, article("01", "0010"),
                                                     article("03", "7001"));
        }
        // The source holds six rows for the article: 1 + 2 pieces + 1 + 1 + 1. Piece 2 gets the
        // key 7001/01/2 under its new codes, which the target already holds, so five are written.
        EXPECT_EQ(written, 5);  // the article, one paragraph piece, the item, the circled and the kana sub-item
        EXPECT_EQ(digest(sourcePath), before);

        // The ending expected on copied rows: "3" gives "|3", "-" gives nothing. An empty ending
        // also means that the row already there shows no 結合種別.
        const QString jk = s(c.joinKind) == s("-") ? QString() : s("|") + s(c.joinKind);
        EXPECT_EQ(rowsOf(*target, "条"), QStringList{s("1|01|03|7001|条0010")});
        // The older row comes first with its own text and, where the column exists, NULL, even
        // when the copied piece beside it carries 3.
        EXPECT_EQ(rowsOf(*target, "項"),
                  (QStringList{s("1|01|03|7001|01|2|ここにあった") + (jk.isEmpty() ? QString() : s("|NULL")),
                               s("1|01|03|7001|01|1|項の一") + jk}));
        EXPECT_EQ(rowsOf(*target, "号"), QStringList{s("1|01|03|7001|01|01|0|号") + jk});
        EXPECT_EQ(rowsOf(*target, "号の細分丸"), QStringList{s("1|01|03|7001|01|01|01|0|丸|NULL")});
        EXPECT_EQ(rowsOf(*target, "号の細分イロハ"), QStringList{s("1|01|03|7001|01|01|01|01|0|イ")});

        // Again: every key is there now, nothing is written.
        auto from = db::Connection::open(sourcePath);
        // The second run uses a separate connection in the attached case too, and must find the
        // keys the first run wrote, pieces included.
        EXPECT_EQ(company::copyDictionarySubtree(*from, *target, Kind::Article, article("01", "0010"), article("03", "7001")),
                  0);
        EXPECT_EQ(digest(sourcePath), before);
    }
}

TEST_F(DictionaryCopyTest, InsideAnOuterTransactionTheOuterLevelDecides) {
    auto source = company("source.db", false);
    fillSource(*source);
    auto target = company("target.db", false);
    // The outer change fails after the copy: nothing of it stays.
    EXPECT_THROW(db::inTransaction(*target,
                                   [&] {
                                       // The target is empty here, so all six rows are written,
                                       // piece 2 among them. A failed EXPECT does not leave the
                                       // lambda, so the throw below is reached either way.
                                       EXPECT_EQ(company::copyDictionarySubtree(*source, *target, Kind::Article,
                                                                                article("01", "0010"), article("03", "7001")),
                                                 6);
                                       throw std::runtime_error("the import fails later");
                                   }),
                 db::RolledBack);
    for (const char* t : {"条", "項", "号", "号の細分丸", "号の細分イロハ"}) EXPECT_TRUE(rowsOf(*target, t).isEmpty()) << t;
    // A copy that fails inside is taken back alone; the outer level goes on and commits.
    db::inTransaction(*target, [&] {
        // A change belonging to the outer level itself; finding it afterwards shows that the outer
        // level was committed.
        target->execute(s("insert into 章 (文章形式Code, 規程Code, Code, 章) values ('1', '01', '03', '第三章')"));
        // The hook sits on the target, so reads through the source connection do not trigger it.
        // The match also covers statements that merely name the column 号の細分丸Code.
        target->setFaultHook([](const QString& sql) {
            if (sql.contains(s("号の細分丸"))) throw db::DbError(s("injected"));
        });
        // The exception is caught inside the outer lambda. If it escaped, the outer level would be
        // rolled back as well.
        EXPECT_THROW(company::copyDictionarySubtree(*source, *target, Kind::Article, article("01", "0010"),
                                                    article("03", "7001")),
                     db::RolledBack);
        // Removed before the lambda ends, because the checks below query 号の細分丸 on this same
        // connection and would hit the fault.
        target->setFaultHook({});
    });
    EXPECT_EQ(target->scalar(s("select count(*) from 章")).toInt(), 1);
    for (const char* t : {"条", "項", "号", "号の細分丸", "号の細分イロハ"}) EXPECT_TRUE(rowsOf(*target, t).isEmpty()) << t;
}

TEST_F(DictionaryCopyTest, EveryStatementOfTheCopyFailingInTurnChangesNothing) {
    auto source = company("source.db", false);
    fillSource(*source);
    auto target = company("target.db", false);
    target->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合) "
                      "values ('1', '01', '03', '7001', '01', 'ここにあった', '2')"));
    int statements = 0;
    // The sweep runs the copy repeatedly against the same target, with the piece already there, so
    // a failing run is also tried beside a row that must survive.
    EXPECT_TRUE(testing_support::faultSweep(
        *target,
        [&] {
            company::copyDictionarySubtree(*source, *target, Kind::Article, article("01", "0010"), article("03", "7001"));
        },
        &statements));
    // A lower bound guards against a sweep that passes because it met hardly any statements to
    // fail.
    EXPECT_GE(statements, 7);
    // The piece that was there and the copied piece 1: the copy did go through in the end, and
    // piece 2 was not doubled.
    EXPECT_EQ(rowsOf(*target, "項").size(), 2);
}

}  // namespace
