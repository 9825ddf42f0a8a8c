// Transactions nest on savepoints: a level that fails takes back only its own rows and its
// failure travels on as db::RolledBack; the level outside decides whether the rest stays.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

// These tests check nested transactions against a real database file in a temporary directory.
// Each test gets a fresh table holding the one row 'before', runs nested levels that add rows,
// fail or get interrupted, and then compares the surviving rows, the failure reported and the
// transaction depth. Failures come from throwing in a body or from a fault hook on the connection
// that sees the SQL text and can throw for a chosen statement. The hook stays on the shared
// connection until it is replaced, so it has to be cleared before that connection is used for
// anything else.
QString s(const char* t) { return QString::fromUtf8(t); }

class Nesting : public ::testing::Test {
public:  // the cases of the table below act on the fixture
    // Creating the table and the first row happens outside any level, so 'before' is already
    // committed when a test starts and no rollback in a test can remove it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(QStringLiteral("t.db")));
        conn->execute(s("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        conn->execute(s("INSERT INTO t (v) VALUES ('before')"));
    }
    void add(const char* v) { conn->execute(s("INSERT INTO t (v) VALUES (?)"), {s(v)}); }
    // Ordering by ID gives insertion order, so expected lists are written in the order of the add
    // calls. Gaps in the IDs do not matter, as only v is read.
    QStringList rows() {
        QStringList out;
        const db::Recordset rs = conn->query(s("select v from t order by ID"));
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    }
    // A level that adds a row and then fails.
    void failingLevel(const char* v) {
        // It never returns normally: the DbError ends this level, which takes back v, and the
        // caller sees a db::RolledBack carrying the same text. Called inside another level it is a
        // nested one, called alone it would be the outermost.
        db::inTransaction(*conn, [&] {
            add(v);
            throw db::DbError(s("書けません: ") + s(v));
        });
    }

    // Declared before conn so that it is destroyed after it: the fixture lets go of its connection
    // before the directory with the database file is removed.
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

// One scenario of the table: run performs the levels, and the loop below does all the checking of
// rows, failure and depth.
struct NestCase {
    const char* name;
    std::function<void(Nesting&)> run;  // the outermost call
    QStringList rows;                   // the rows afterwards
    const char* failure;                // the description of the RolledBack that leaves; nullptr: none
};

TEST_F(Nesting, AnInnerFailureTakesBackItsOwnRowsAndTheOutermostLevelDecides) {
    const NestCase cases[] = {
        {"an inner failure caught: the outer commit keeps the rest",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer 1");
                 db::inTransaction(*t.conn, [&] { t.add("inner kept"); });
                 // The catch sits inside the outer body, so that body still returns normally and
                 // its level commits. Only 'inner lost' is missing afterwards.
                 try {
                     t.failingLevel("inner lost");
                 } catch (const db::RolledBack&) {
                 }
                 t.add("outer 2");
             });
         },
         {"before", "outer 1", "inner kept", "outer 2"}, nullptr},
        {"an inner failure that travels on takes everything back",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer");
                 db::inTransaction(*t.conn, [&] { t.add("inner kept"); });
                 // Nothing catches here, so the exception leaves the outer body as well. The add
                 // after it is not reached, and 'inner kept' goes too although its own level had
                 // ended well.
                 t.failingLevel("inner lost");
                 t.add("never");
             });
         },
         {"before"}, "書けません: inner lost"},
        {"an outer failure removes what committed inner levels wrote",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 db::inTransaction(*t.conn, [&] { t.add("inner 1"); });
                 db::inTransaction(*t.conn, [&] { t.add("inner 2"); });
                 // An exception that is not a database error also leaves as RolledBack, with its
                 // what() text as the description.
                 throw std::runtime_error("outer fails");
             });
         },
         {"before"}, "outer fails"},
        {"three levels: the middle one catches the innermost and commits",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer");
                 db::inTransaction(*t.conn, [&] {
                     t.add("middle");
                     try {
                         db::inTransaction(*t.conn, [&] {
                             t.add("innermost kept");
                             // The failure crosses two levels before it is caught: first its own,
                             // then the one holding 'innermost kept', which therefore disappears
                             // too. The middle level catches it and keeps 'middle'.
                             t.failingLevel("innermost lost");
                         });
                     } catch (const db::RolledBack&) {
                     }
                 });
             });
         },
         {"before", "outer", "middle"}, nullptr},
        {"a refused keptIf and a takenBack inside an outer level: their rows go, the outer level's stay",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer 1");
                 // Returning false takes the level's rows back without an exception, so the outer
                 // body simply goes on.
                 db::keptIf(*t.conn, [&] {
                     t.add("refused");
                     return false;
                 });
                 db::takenBack(*t.conn, [&] { t.add("only looked at"); });
                 EXPECT_TRUE(db::keptIf(*t.conn, [&] {
                     t.add("kept");
                     return true;
                 }));
                 t.add("outer 2");
             });
         },
         {"before", "outer 1", "kept", "outer 2"}, nullptr},
        {"a failed release of a savepoint takes that level back",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer");
                 try {
                     db::inTransaction(*t.conn, [&] {
                         t.add("inner");
                         // Installed from within the body, when the savepoint already exists, so
                         // the fault strikes only as the level ends. The hook matches RELEASE
                         // alone and lets the statements that undo the level through.
                         t.conn->setFaultHook([](const QString& sql) {
                             if (sql.startsWith(QStringLiteral("RELEASE"))) throw db::DbError(s("release"));
                         });
                     });
                 } catch (const db::RolledBack&) {
                     t.conn->setFaultHook({});
                 }
             });
         },
         {"before", "outer"}, nullptr},
        {"a failed commit takes everything back",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 db::inTransaction(*t.conn, [&] { t.add("inner"); });
                 // The inner level has already ended here, so the fault meets the outermost
                 // commit. The loop clears the hook after the case.
                 t.conn->setFaultHook([](const QString& sql) {
                     if (sql.startsWith(QStringLiteral("COMMIT"))) throw db::DbError(s("commit"));
                 });
             });
         },
         {"before"}, "commit"},
        {"a body that leaves a level open fails and is taken back whole",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 t.add("outer");
                 // Opens a second level that nothing closes: the body starts at depth 1 and
                 // returns at depth 2. That mismatch is reported as a failure, and both rows go.
                 t.conn->BeginTrans();
                 t.add("unbalanced");
             });
         },
         {"before"}, "トランザクションの開始と終了が対応していません。"},
        {"after the engine ended the transaction nothing more is written",
         [](Nesting& t) {
             db::inTransaction(*t.conn, [&] {
                 db::inTransaction(*t.conn, [&] {
                     t.add("gone with the engine's rollback");
                     // This ends the transaction in the engine, behind the back of the two open
                     // levels. The next add must not be stored on its own, so the expected rows
                     // hold neither text.
                     t.conn->execute(s("ROLLBACK"));  // as the engine does after a full disk
                     t.add("would be written outside any transaction");
                 });
             });
         },
         {"before"}, "データベースの処理に失敗しました。\nトランザクションが中断されました。"},
    };
    for (const NestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so the rows kept by the previous case are removed first.
        conn->execute(s("DELETE FROM t WHERE v <> 'before'"));
        QString failure;
        try {
            c.run(*this);
        } catch (const db::RolledBack& e) {
            failure = e.description();
        }
        // Reached whether or not the case threw, and needed before the next statements, since a
        // hook left in place would act on later cases.
        conn->setFaultHook({});
        EXPECT_EQ(failure, c.failure ? s(c.failure) : QString());
        // A level left open would turn the next case's outermost call into a nested one.
        EXPECT_EQ(conn->transactionDepth(), 0);
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(Nesting, EachLevelIsASavepointOfTheOneTransaction) {
    std::vector<int> depths;
    db::inTransaction(*conn, [&] {
        depths.push_back(conn->transactionDepth());
        db::inTransaction(*conn, [&] {
            depths.push_back(conn->transactionDepth());
            db::inTransaction(*conn, [&] { depths.push_back(conn->transactionDepth()); });
            depths.push_back(conn->transactionDepth());
        });
    });
    // The last 2 is read after the third level has ended, showing that leaving a level lowers the
    // depth by exactly one.
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_FALSE(conn->inTransaction());

    // Nothing of the inner levels is in the file before the outermost commit: a second
    // connection still reads the rows as they were.
    auto other = db::Connection::open(conn->path());
    db::inTransaction(*conn, [&] {
        db::inTransaction(*conn, [&] { add("inner"); });
        // The 1 is the row 'before'. The inner level has ended by now, yet its row becomes visible
        // to the other connection only after the outer commit, when the count is 2.
        EXPECT_EQ(other->scalar(s("select count(*) from t")).toInt(), 1);
    });
    EXPECT_EQ(other->scalar(s("select count(*) from t")).toInt(), 2);
}

TEST_F(Nesting, TheFailureTravelsOnUnchangedWithItsCause) {
    try {
        // The error is thrown at the third level and crosses all three, yet its description must
        // arrive without additions from the levels passed.
        db::inTransaction(*conn, [&] { db::inTransaction(*conn, [&] { failingLevel("x"); }); });
        FAIL() << "no failure";
    } catch (const db::RolledBack& e) {
        EXPECT_EQ(e.description(), s("書けません: x"));
        // Asserted rather than expected, because rethrowing a null exception_ptr is undefined
        // behaviour.
        ASSERT_TRUE(e.cause());
        try {
            std::rethrow_exception(e.cause());
        } catch (const db::DbError& cause) {
            EXPECT_EQ(cause.message(), s("書けません: x"));
        } catch (...) {
            ADD_FAILURE() << "the cause is not the DbError thrown";
        }
    }
    EXPECT_EQ(rows(), QStringList{s("before")});

    // Something that is no std::exception is rolled back all the same.
    EXPECT_THROW(db::inTransaction(*conn,
                                   [&] {
                                       add("x");
                                       throw 42;
                                   }),
                 db::RolledBack);
    EXPECT_EQ(rows(), QStringList{s("before")});
}

TEST_F(Nesting, AFailedBeginLeavesAsItIsAndUndoesNothingOfTheOuterLevel) {
    // BEGIN and SAVEPOINT alike: nothing was begun, so nothing is taken back, and the
    // failure is no rolled-back change.
    for (const char* statement : {"BEGIN", "SAVEPOINT"}) {
        SCOPED_TRACE(statement);
        conn->execute(s("DELETE FROM t WHERE v <> 'before'"));
        bool rolledBack = false, failed = false;
        auto begin = [&] {
            // Set just before the level is started, so that for SAVEPOINT the outer level has
            // already begun unhindered.
            conn->setFaultHook([statement](const QString& sql) {
                if (sql.startsWith(s(statement))) throw db::DbError(s("busy"));
            });
            try {
                // The body must not run when the start fails; if it did, 'never' would show up in
                // the rows compared below.
                db::inTransaction(*conn, [&] { add("never"); });
            } catch (const db::RolledBack&) {
                rolledBack = true;
            } catch (const db::DbError&) {
                failed = true;
            }
            conn->setFaultHook({});
        };
        // BEGIN is issued only for an outermost level and SAVEPOINT only for a nested one, so the
        // second needs an enclosing level to be reached at all.
        if (s(statement) == s("BEGIN")) {
            begin();
        } else {
            db::inTransaction(*conn, [&] {
                add("outer");
                begin();
            });
        }
        EXPECT_TRUE(failed);
        EXPECT_FALSE(rolledBack);
        EXPECT_EQ(conn->transactionDepth(), 0);
        // begin() swallows the failure inside the outer body, so the outer level commits and
        // 'outer' stays.
        const QStringList expected =
            s(statement) == s("BEGIN") ? QStringList{s("before")} : QStringList{s("before"), s("outer")};
        EXPECT_EQ(rows(), expected);
    }
}

}  // namespace
