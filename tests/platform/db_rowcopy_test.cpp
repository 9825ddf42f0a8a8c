// The row copier: rows go by column name from one database into another (a second
// connection, or a database attached read-only), with values given in place of the source's,
// columns one side lacks handled, rows whose key is present skipped, every value bound --
// and the source file is never written.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"

namespace {

// Each test starts from two small SQLite files built afresh by the fixture: a source whose digest
// is recorded once its connection is gone, and an open target holding two rows of its own. Rows
// are moved with db::RowCopier, either from a second connection or through a db::Attached guard on
// the target's connection. Results are read back as text lines in ID order, and most tests also
// compare the source's digest at the end. Expected rows depend on the seed data in SetUp, so a
// change there reaches every test.
QString s(const char* t) { return QString::fromUtf8(t); }

// A file that cannot be opened gives an empty array, which no SHA-256 digest equals, so a source
// that disappeared after SetUp shows as a mismatch.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class RowCopyTest : public ::testing::Test {
public:  // the cases of the tables below act on the fixture
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sourcePath = dir.filePath(QStringLiteral("source.db"));
        {
            // The inner scope lets go of this connection before the digest is taken, so the digest
            // covers the finished file.
            auto c = db::Connection::create(sourcePath);
            // 種類 only here; the target has 既定 and 数 instead.
            c->executeScript(s("CREATE TABLE 表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 区分 TEXT, 番 TEXT, 値 TEXT, 種類 TEXT);"
                               "INSERT INTO 表 (区分, 番, 値, 種類) VALUES ('A', '1', 'A1', 'x');"
                               "INSERT INTO 表 (区分, 番, 値, 種類) VALUES ('A', '2', 'A2', 'y');"
                               "INSERT INTO 表 (区分, 番, 値, 種類) VALUES ('A', NULL, 'A-', 'z');"
                               "INSERT INTO 表 (区分, 番, 値, 種類) VALUES ('B', '1', 'B1', 'w');"
                               "INSERT INTO 表 (区分, 番, 値, 種類) VALUES ('A', '2', 'A2 again', 'v');"
                               "CREATE TABLE 別表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 区分 TEXT, 名 TEXT);"
                               "INSERT INTO 別表 (区分, 名) VALUES ('A', 'named');"));
        }
        sourceDigest = digest(sourcePath);
        target = db::Connection::create(dir.filePath(QStringLiteral("target.db")));
        // These two rows get IDs 1 and 2, which the cleanup between cases relies on. Their keys
        // A/2 and A/NULL are also keys in the source, so the skipping cases have something to
        // meet.
        target->executeScript(
            s("CREATE TABLE 表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 区分 TEXT, 番 TEXT, 値 TEXT, 既定 TEXT DEFAULT 'd', 数 INTEGER);"
              "INSERT INTO 表 (区分, 番, 値) VALUES ('A', '2', 'here before');"
              "INSERT INTO 表 (区分, 番, 値) VALUES ('A', NULL, 'null key here');"));
    }
    // ID orders the lines but is not selected: AUTOINCREMENT does not reuse deleted IDs, so the
    // numbers differ from case to case while the order of insertion holds.
    QStringList rows() { return testing_support::queryLines(*target, s("select 区分, 番, 値, 既定, 数 from 表 order by ID")); }

    // Declared before the target connection and so destroyed after it: the connection is released
    // before the directory is removed.
    QTemporaryDir dir;
    QString sourcePath;
    QByteArray sourceDigest;
    std::shared_ptr<db::Connection> target;
};

struct CopyCase {
    const char* name;
    db::RowCopy copy;
    // A function and not a value, so each run builds its own condition; every case runs twice.
    std::function<db::Where()> where;
    std::vector<db::ColumnValue> values;
    int written;
    QStringList added;  // the target's rows after its two own
};

TEST_F(RowCopyTest, RowsGoByNameWithValuesInPlaceAndPresentKeysSkipped) {
    // Selects four of the five source rows, in order A1, A2, A- (番 is NULL) and "A2 again"; B1
    // stays out.
    auto areaA = [] {
        db::Where w;
        w.eq(s("区分"), s("A"));
        return w;
    };
    // Keys are compared with the values as they will be written, and against rows the same copy
    // has just added. With the key 区分, 番 and no values given, A/2 and A/NULL are in the target
    // already, so only A/1 goes in: 1. With EmptyText the NULL is looked for as '' and finds
    // nothing, so A- goes in too: 2. Under the new code C nothing is present at first, but "A2
    // again" meets the C/2 written just before it: 3.
    const CopyCase cases[] = {
        {"by name: the source's own column is dropped, the target's own takes its default",
         {.table = s("表")}, areaA, {}, 4, {"A|1|A1|d|NULL", "A|2|A2|d|NULL", "A|NULL|A-|d|NULL", "A|2|A2 again|d|NULL"}},
        {"values in place of the source's (a new code), and for a column the source lacks",
         {.table = s("表")}, areaA, {{s("区分"), s("C")}, {s("数"), 7}}, 4,
         {"C|1|A1|d|7", "C|2|A2|d|7", "C|NULL|A-|d|7", "C|2|A2 again|d|7"}},
        {"skipping present keys: one already there, a NULL key matches NULL, a repeat goes in once",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}}, areaA, {}, 1, {"A|1|A1|d|NULL"}},
        {"skipping present keys, a NULL looked for as the empty text: the target's NULL does not match it",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}, .nullKey = db::NullKey::EmptyText}, areaA, {}, 2,
         {"A|1|A1|d|NULL", "A|NULL|A-|d|NULL"}},
        {"rows whose key holds NULL all go in when a NULL is looked for as the empty text",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}, .nullKey = db::NullKey::EmptyText}, areaA,
         {{s("区分"), s("E")}, {s("番"), QVariant()}}, 4,
         {"E|NULL|A1|d|NULL", "E|NULL|A2|d|NULL", "E|NULL|A-|d|NULL", "E|NULL|A2 again|d|NULL"}},
        {"... and as NULL they go in once",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}}, areaA, {{s("区分"), s("E")}, {s("番"), QVariant()}}, 1,
         {"E|NULL|A1|d|NULL"}},
        {"... and not at all when the target holds their NULL key already",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}}, areaA, {{s("番"), QVariant()}}, 0, {}},
        {"the empty text given for every row goes in once",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}, .nullKey = db::NullKey::EmptyText}, areaA,
         {{s("区分"), s("E")}, {s("番"), s("")}}, 1, {"E||A1|d|NULL"}},
        {"skipping under the new code: nothing of it is there yet",
         {.table = s("表"), .skipKey = {s("区分"), s("番")}}, areaA, {{s("区分"), s("C")}}, 3,
         {"C|1|A1|d|NULL", "C|2|A2|d|NULL", "C|NULL|A-|d|NULL"}},
        {"another source table, a renamed column and a value where the source has none",
         {.table = s("別表"), .targetTable = s("表"), .renamed = {{s("値"), s("名")}},
          .otherwise = {{s("番"), s("0")}, {s("既定"), s("none")}}},
         [] { return db::Where{}; }, {}, 1, {"A|0|named|none|NULL"}},
        {"a condition that selects nothing writes nothing",
         {.table = s("表")}, [] {
             db::Where w;
             w.eq(s("区分"), s("Z"));
             return w;
         },
         {}, 0, {}},
    };
    const QStringList own = rows();
    // Both ways of reaching the source must give the same counts and rows, so one table of cases
    // serves both.
    for (bool attached : {false, true}) {
        for (const CopyCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (attached ? " (attached)" : " (second connection)"));
            // Removes what the previous case added and keeps the target's own two rows, so each
            // case starts from the same state.
            target->execute(s("DELETE FROM 表 WHERE ID > 2"));
            // No case expects -1, so a copy that never sets the count cannot pass.
            int written = -1;
            if (attached) {
                // The guard outlives the transaction below, because SQLite refuses to detach a
                // database that a transaction is still using.
                db::Attached other(*target, sourcePath, s("other"));
                db::RowCopy copy = c.copy;
                copy.sourceDatabase = other.name();
                // Source and target are the same connection here; only sourceDatabase tells the
                // two tables named 表 apart.
                db::inTransaction(*target, [&] { written = db::RowCopier(*target, *target, copy).copy(c.where(), c.values); });
            } else {
                auto source = db::Connection::open(sourcePath);
                db::inTransaction(*target, [&] { written = db::RowCopier(*source, *target, c.copy).copy(c.where(), c.values); });
            }
            EXPECT_EQ(written, c.written);
            EXPECT_EQ(rows(), own + c.added);
            EXPECT_EQ(digest(sourcePath), sourceDigest);
        }
    }
}

TEST_F(RowCopyTest, ValuesAreBoundAndNamesAreChecked) {
    auto source = db::Connection::open(sourcePath);
    const QString hostile = s("x'); DROP TABLE 表; --");
    db::RowCopier copier(*source, *target, {.table = s("表")});
    // The condition looks at the source's own value, B1, while the value given for the same column
    // replaces only what is written.
    db::Where w;
    w.eq(s("値"), s("B1"));
    EXPECT_EQ(copier.copy(w, {{s("値"), hostile}}), 1);
    EXPECT_EQ(rows().last(), s("B|1|") + hostile + s("|d|NULL"));

    // The values arrive with the call, so an unknown column among them is refused by copy; an
    // unknown table or key column is already refused by the constructor.
    EXPECT_THROW(copier.copy(w, {{s("種類"), s("no such target column")}}), db::DbError);
    EXPECT_THROW(db::RowCopier(*source, *target, {.table = s("無い表")}), db::DbError);
    EXPECT_THROW(db::RowCopier(*source, *target, {.table = s("表"), .skipKey = {s("種類")}}), db::DbError);
    // The name of an attached database is refused when it carries SQL, here a second statement
    // after the semicolon.
    EXPECT_THROW(db::Attached(*target, sourcePath, s("a; DETACH main")), db::DbError);
    EXPECT_THROW(db::Attached(*target, dir.filePath(s("missing.db")), s("other")), db::DbError);
}

TEST_F(RowCopyTest, AnAttachedDatabaseIsReadOnlyAndGoesAwayWithItsGuard) {
    {
        db::Attached other(*target, sourcePath, s("other"));
        EXPECT_EQ(target->scalar(s("select count(*) from other.表")).toInt(), 5);
        // The target's connection is writable, yet writes addressed to the attached database must
        // fail.
        EXPECT_THROW(target->execute(s("INSERT INTO other.表 (値) VALUES ('x')")), db::DbError);
        EXPECT_THROW(target->execute(s("DELETE FROM other.表")), db::DbError);
        // Copying from it into the target leaves it whole.
        db::inTransaction(*target, [&] {
            // An empty condition selects every row and no key is set, so all five source rows go
            // in beside the target's two, giving the seven counted at the end.
            db::RowCopier(*target, *target, {.table = s("表"), .sourceDatabase = s("other")}).copy({});
        });
    }
    EXPECT_THROW(target->scalar(s("select count(*) from other.表")), db::DbError);  // detached
    EXPECT_EQ(digest(sourcePath), sourceDigest);
    EXPECT_EQ(rows().size(), 7);
}

TEST_F(RowCopyTest, AFailingWriteInsideATransactionLeavesTheTargetAsItWas) {
    auto source = db::Connection::open(sourcePath);
    const QStringList before = rows();
    // The copy has five rows to write, so failing at the first to the fourth insert leaves none to
    // three inserts already done for the rollback to undo.
    for (int nth = 1; nth <= 4; ++nth) {
        SCOPED_TRACE(nth);
        int seen = 0;
        target->setFaultHook([&](const QString& sql) {
            // The match is case-sensitive: it counts only statements that begin with a lower-case
            // "insert", and other statements pass untouched.
            if (sql.startsWith(s("insert")) && ++seen == nth) throw db::DbError(s("injected"));
        });
        // The injected DbError reaches the caller as RolledBack, which inTransaction throws once
        // the body has failed.
        EXPECT_THROW(db::inTransaction(*target, [&] { db::RowCopier(*source, *target, {.table = s("表")}).copy({}); }),
                     db::RolledBack);
        // The hook refers to this round's counter, so it must be cleared before the round ends.
        target->setFaultHook({});
        EXPECT_EQ(rows(), before);
        EXPECT_FALSE(target->inTransaction());
    }
}

}  // namespace
