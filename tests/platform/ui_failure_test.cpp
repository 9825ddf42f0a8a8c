// The failure door and the transaction helper: what the user is told for each kind of
// failure, that the pointer comes back, and that a failed transaction leaves nothing behind.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "support/Fixtures.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class FailureDoor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(QStringLiteral("t.db")));
        conn->execute(s("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        conn->execute(s("INSERT INTO t (v) VALUES ('before')"));
    }
    int rows() { return conn->scalar(s("select count(*) from t")).toInt(); }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

struct DoorCase {
    const char* name;
    std::function<void(db::Connection&)> body;
    std::vector<std::pair<const char*, ui::Icon>> messages;  // text ("*" the failure's own), icon
    const char* title;                                     // of the first message
};

TEST_F(FailureDoor, EveryFailureIsReportedInTheSystemsWordsWithThePointerBack) {
    const char* const torikeshi = "処理中にエラーが発生しました。処理を取り消します。";
    auto failingChange = [](ui::CancelReport report) {
        return [report](db::Connection& c) {
            ui::inTransaction(
                c,
                [&] {
                    c.execute(s("INSERT INTO t (v) VALUES ('half')"));
                    throw db::DbError(s("書けません"));
                },
                report);
        };
    };
    const DoorCase cases[] = {
        {"rolled back", failingChange(ui::CancelReport::Torikeshi), {{torikeshi, ui::Icon::Information}}, "取消"},
        {"rolled back, then its description", failingChange(ui::CancelReport::AlsoDescription),
         {{torikeshi, ui::Icon::Information}, {"書けません", ui::Icon::None}}, "取消"},
        {"its description, then rolled back", failingChange(ui::CancelReport::DescriptionFirst),
         {{"書けません", ui::Icon::None}, {torikeshi, ui::Icon::Information}}, ""},
        {"outside a transaction", [](db::Connection&) { throw db::DbError(s("読めません")); },
         {{"読めません", ui::Icon::None}}, ""},
        {"a failure of the commit",
         [](db::Connection& c) {
             ui::inTransaction(c, [&] {
                 c.execute(s("INSERT INTO t (v) VALUES ('half')"));
                 c.setFaultHook([](const QString& sql) {
                     if (sql.startsWith(QStringLiteral("COMMIT"))) throw db::DbError(QStringLiteral("commit"));
                 });
             });
         },
         {{torikeshi, ui::Icon::Information}}, "取消"},
        {"no std::exception", [](db::Connection&) { throw 42; }, {{"予期しないエラーが発生しました。", ui::Icon::None}},
         ""},
        {"a procedure that rolls itself back",
         [](db::Connection& c) {
             ui::cancelOnFailure([&] {
                 db::Transaction t(c);
                 c.execute(s("INSERT INTO t (v) VALUES ('half')"));
                 throw db::DbError(s("書けません"));
             });
         },
         {{torikeshi, ui::Icon::Information}}, "取消"},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::MessageRecorder msgs;
        bool failedFirst = false;
        ui::setHourglass(true);
        const bool ran = ui::guarded([&] { c.body(*conn); }, [&] { failedFirst = msgs.empty(); });
        conn->setFaultHook({});
        EXPECT_FALSE(ran);
        EXPECT_TRUE(failedFirst);
        EXPECT_FALSE(ui::hourglassOn());
        ASSERT_EQ(msgs.messages().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(msgs.messages()[i].text, s(c.messages[i].first));
            EXPECT_EQ(msgs.messages()[i].icon, c.messages[i].second);
            EXPECT_EQ(msgs.messages()[i].buttons, ui::Buttons::OK);
        }
        EXPECT_EQ(msgs.messages()[0].title, s(c.title));  // the first message's title
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), 1);
    }
}

TEST_F(FailureDoor, AnActionWithItsOwnWordingShowsItsMessageButACancelledChangeStaysTorikeshi) {
    auto word = [](const std::exception* e) {
        return ui::Message{e ? s("失敗: ") + ui::describe(*e) : s("失敗"), ui::Buttons::OK, ui::Icon::Exclamation,
                           s("バックアップ")};
    };
    struct Case {
        const char* name;
        std::function<void()> body;
        const char* text;
        ui::Icon icon;
        const char* title;
    };
    const Case cases[] = {
        {"a failure", [] { throw db::DbError(s("読めません")); }, "失敗: 読めません", ui::Icon::Exclamation,
         "バックアップ"},
        {"no std::exception", [] { throw 42; }, "失敗", ui::Icon::Exclamation, "バックアップ"},
        {"a cancelled change",
         [&] {
             ui::inTransaction(*conn, [&] {
                 conn->execute(s("INSERT INTO t (v) VALUES ('half')"));
                 throw db::DbError(s("書けません"));
             });
         },
         "処理中にエラーが発生しました。処理を取り消します。", ui::Icon::Information, "取消"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::MessageRecorder msgs;
        ui::setHourglass(true);
        EXPECT_FALSE(ui::guardedAs(c.body, word));
        EXPECT_FALSE(ui::hourglassOn());
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, s(c.text));
        EXPECT_EQ(msgs.last().icon, c.icon);
        EXPECT_EQ(msgs.last().title, s(c.title));
        EXPECT_EQ(rows(), 1);
    }
    testing_support::MessageRecorder msgs;
    EXPECT_TRUE(ui::guardedAs([] {}, word));
    EXPECT_TRUE(msgs.empty());
}

TEST_F(FailureDoor, ATransactionThatRunsThroughIsCommittedAndNothingIsReported) {
    testing_support::MessageRecorder msgs;
    EXPECT_TRUE(ui::guarded([&] { ui::inTransaction(*conn, [&] { conn->execute(s("INSERT INTO t (v) VALUES ('x')")); }); }));
    EXPECT_TRUE(msgs.empty());
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(rows(), 2);
}

TEST_F(FailureDoor, AFailedBeginIsNoCancelledChange) {
    conn->BeginTrans();  // a second BeginTrans fails before anything was begun by the helper
    try {
        ui::inTransaction(*conn, [] {});
        FAIL() << "no failure";
    } catch (const ui::TransactionCancelled&) {
        FAIL() << "reported as a cancelled change";
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(conn->inTransaction());
    conn->RollbackTrans();
}

}  // namespace
