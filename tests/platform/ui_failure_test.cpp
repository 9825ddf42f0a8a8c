// The failure door and the transaction helper: what the user is told for each kind of
// failure, that the pointer comes back, and that a failed transaction leaves nothing behind.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <new>
#include <system_error>

#include "company/CompanyData.h"
#include "platform/db/Connection.h"
#include "platform/excel/Workbook.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Opener.h"
#include "platform/word/Document.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "support/Fixtures.h"

namespace {

// Runs failing actions through ui::guarded and ui::guardedAs and checks the boxes shown, the
// hourglass, and the rows left in a small database. A body throws, often inside db::inTransaction,
// which takes the change back and lets the failure go on to the guard; the guard turns it into
// messages and returns false. A recorder stands in for the message boxes, so texts, icons, titles
// and their order can be compared. Table-driven cases share one connection, so each must leave it
// outside a transaction and without a fault hook.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test its own database file holding a single row, 'before'. A count of 1 afterwards
// therefore means that nothing the test inserted was kept.
class FailureDoor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(QStringLiteral("t.db")));
        conn->execute(s("CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        conn->execute(s("INSERT INTO t (v) VALUES ('before')"));
    }
    int rows() { return conn->scalar(s("select count(*) from t")).toInt(); }

    // Declared before the connection, so it is destroyed after it: the test's own hold on the
    // database is dropped before the directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

// One row of the table below: how the door is asked to report, what fails, and the boxes expected
// in the order they appear.
struct DoorCase {
    const char* name;
    ui::Reporting report;  // as the window asks the door
    std::function<void(db::Connection&)> body;
    std::vector<std::pair<const char*, ui::Icon>> messages;  // text ("*" the failure's own), icon
    const char* title;  // of the plain boxes (the 取消 message has its own)
};

// Each case goes through the same steps: hourglass on, body run under the guard, then boxes,
// pointer, transaction state and row count compared.
TEST_F(FailureDoor, EveryFailureIsReportedInTheSystemsWordsWithThePointerBack) {
    const char* const torikeshi = "処理中にエラーが発生しました。処理を取り消します。";
    // Inserts before it throws, so there is a real change to take back: were the rollback missing,
    // rows() would give 2 instead of 1.
    auto failingChange = [](db::Connection& c) {
        db::inTransaction(c, [&] {
            c.execute(s("INSERT INTO t (v) VALUES ('half')"));
            throw db::DbError(s("書けません"));
        });
    };
    using R = ui::CancelReport;
    // A report is either the choice alone, and then plain boxes are titled エラー, or the choice with
    // a title of the handler's. The choice matters only when a change was rolled back; a failure
    // outside a transaction gives one box whichever is asked.
    const DoorCase cases[] = {
        {"rolled back", R::Torikeshi, failingChange, {{torikeshi, ui::Icon::Critical}}, "エラー"},
        {"rolled back, then its description", R::AlsoDescription, failingChange,
         {{torikeshi, ui::Icon::Critical}, {"書けません", ui::Icon::Critical}}, "エラー"},
        {"its description, then rolled back", R::DescriptionFirst, failingChange,
         {{"書けません", ui::Icon::Critical}, {torikeshi, ui::Icon::Critical}}, "エラー"},
        {"outside a transaction", R::Torikeshi, [](db::Connection&) { throw db::DbError(s("読めません")); },
         {{"読めません", ui::Icon::Critical}}, "エラー"},
        {"outside a transaction, whatever the window asks", R::AlsoDescription,
         [](db::Connection&) { throw db::DbError(s("読めません")); }, {{"読めません", ui::Icon::Critical}}, "エラー"},
        // The handler names what failed.
        {"named by the handler", {R::Torikeshi, s("Word出力エラー")},
         [](db::Connection&) { throw db::DbError(s("読めません")); }, {{"読めません", ui::Icon::Critical}}, "Word出力エラー"},
        {"named by the handler, its description around the 取消 message", {R::AlsoDescription, s("Word出力エラー")},
         failingChange, {{torikeshi, ui::Icon::Critical}, {"書けません", ui::Icon::Critical}}, "Word出力エラー"},
        {"named by the handler, no std::exception", {R::Torikeshi, s("Word出力エラー")},
         [](db::Connection&) { throw 42; }, {{"予期しないエラーが発生しました。", ui::Icon::Critical}}, "Word出力エラー"},
        {"a failure of the commit", R::Torikeshi,
         [](db::Connection& c) {
             // The body itself ends normally. The hook is set after BEGIN and the insert have
             // passed, so the first statement to fail is the COMMIT, and that too must count as a
             // cancelled change.
             db::inTransaction(c, [&] {
                 c.execute(s("INSERT INTO t (v) VALUES ('half')"));
                 c.setFaultHook([](const QString& sql) {
                     if (sql.startsWith(QStringLiteral("COMMIT"))) throw db::DbError(QStringLiteral("commit"));
                 });
             });
         },
         {{torikeshi, ui::Icon::Critical}}, "エラー"},
        {"no std::exception", R::Torikeshi, [](db::Connection&) { throw 42; },
         {{"予期しないエラーが発生しました。", ui::Icon::Critical}}, "エラー"},
        {"a failure inside a nested level, reported once with its own description", R::AlsoDescription,
         [](db::Connection& c) {
             db::inTransaction(c, [&] {
                 c.execute(s("INSERT INTO t (v) VALUES ('outer')"));
                 // The failure crosses both levels on its way out, yet gives one 取消 message and
                 // one description, not a pair for each level. Both inserts must be gone, 'outer'
                 // as well as 'inner'.
                 db::inTransaction(c, [&] {
                     c.execute(s("INSERT INTO t (v) VALUES ('inner')"));
                     throw files::FileError(s("施行日の日付が正しくありません。"));
                 });
             });
         },
         {{torikeshi, ui::Icon::Critical}, {"施行日の日付が正しくありません。", ui::Icon::Critical}}, "エラー"},
        // A fault of the program (the standard library's English) is never said alone.
        {"a fault of the program", R::Torikeshi, [](db::Connection&) { throw std::logic_error("no such column: x"); },
         {{"予期しないエラーが発生しました。\n詳細：no such column: x", ui::Icon::Critical}}, "エラー"},
        {"a fault of the program that took a change back", R::DescriptionFirst,
         [](db::Connection& c) {
             // The rollback does not turn a fault into one of the program's own failures: its
             // description still carries the 予期しない wording. With DescriptionFirst that box comes
             // before the 取消 message.
             db::inTransaction(c, [&] {
                 c.execute(s("INSERT INTO t (v) VALUES ('half')"));
                 throw std::out_of_range("vector::_M_range_check");
             });
         },
         {{"予期しないエラーが発生しました。\n詳細：vector::_M_range_check", ui::Icon::Critical},
          {torikeshi, ui::Icon::Critical}},
         "エラー"},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the boxes counted are this case's alone.
        testing_support::MessageRecorder msgs;
        // Starts false, so the check below fails both when the callback is not run and when it
        // runs after a box has been shown.
        bool failedFirst = false;
        ui::setHourglass(true);
        const bool ran = ui::guarded(c.report, [&] { c.body(*conn); }, [&] { failedFirst = msgs.empty(); });
        // The commit case leaves its hook on the shared connection; it is taken off before the
        // next case uses it.
        conn->setFaultHook({});
        EXPECT_FALSE(ran);
        EXPECT_TRUE(failedFirst);
        EXPECT_FALSE(ui::hourglassOn());
        // Stops the test on a different count, since the loop below indexes the recorded boxes by
        // the expected ones.
        ASSERT_EQ(msgs.messages().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(msgs.messages()[i].text, s(c.messages[i].first));
            EXPECT_EQ(msgs.messages()[i].icon, c.messages[i].second);
            EXPECT_EQ(msgs.messages()[i].buttons, ui::Buttons::OK);
            // The 取消 message keeps its own title even where the handler gave one: with Word出力エラー
            // and AlsoDescription the first box is titled 取消 and the second Word出力エラー. The texts
            // are compared as QStrings, by content and not by pointer.
            EXPECT_EQ(msgs.messages()[i].title, s(c.messages[i].first) == s(torikeshi) ? s("取消") : s(c.title));
        }
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), 1);
    }
}

// The program's own failures say what happened in the user's words; any other failure (a
// fault of the program, the system's own, whatever its type) says in Japanese that it was
// not expected, its own words (a programmer's English) kept as the detail after it.
TEST(Describe, OnlyTheProgramsOwnFailuresSpeakForThemselves) {
    const QString unexpected = s("予期しないエラーが発生しました。\n詳細：");
    // Derives straight from std::exception, as a type from some other library might, so nothing
    // but what() is there to describe it.
    struct Foreign : std::exception {
        const char* what() const noexcept override { return "foreign"; }
    };
    const struct {
        const char* name;
        std::function<void()> fail;
        QString said;
    } cases[] = {
        {"database", [] { throw db::DbError(s("データベースの処理に失敗しました。")); },
         s("データベースの処理に失敗しました。")},
        {"file", [] { throw files::FileError(s("『a』を作成できません。")); }, s("『a』を作成できません。")},
        {"opener", [] { throw ui::OpenError(s("作成した文書を開けませんでした。")); }, s("作成した文書を開けませんでした。")},
        {"document", [] { throw word::WordError(s("文書を保存できません。")); }, s("文書を保存できません。")},
        {"workbook", [] { throw excel::ExcelError(s("『a.xlsx』を保存できません。")); }, s("『a.xlsx』を保存できません。")},
        {"company data", [] { throw company::Failure(s("会社データをコピーできません。")); }, s("会社データをコピーできません。")},
        {"another library's type", [] { throw Foreign(); }, unexpected + s("foreign")},
        {"logic_error", [] { throw std::logic_error("unknown level"); }, unexpected + s("unknown level")},
        {"runtime_error", [] { throw std::runtime_error("stop"); }, unexpected + s("stop")},
        {"bad_alloc", [] { throw std::bad_alloc(); }, unexpected + s("std::bad_alloc")},
        {"system_error", [] { throw std::system_error(std::make_error_code(std::errc::permission_denied), "open"); },
         unexpected + s("open: Permission denied")},
        {"rolled back over the program's own failure",
         [] {
             try {
                 throw files::FileError(s("『a』を作成できません。"));
             } catch (...) {
                 // Thrown inside the handler because std::current_exception() gives the failure
                 // only while it is being handled. The wrapped failure decides the wording: a
                 // FileError is said as it stands, while the logic_error in the next case gets the
                 // 予期しない text before its own.
                 throw db::RolledBack(s("『a』を作成できません。"), std::current_exception());
             }
         },
         s("『a』を作成できません。")},
        {"rolled back over a fault",
         [] {
             try {
                 throw std::logic_error("no such table: x");
             } catch (...) {
                 throw db::RolledBack(s("no such table: x"), std::current_exception());
             }
         },
         unexpected + s("no such table: x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
        } catch (const std::exception& e) {
            EXPECT_EQ(ui::describe(e), c.said);
        }
    }
}

// Called without a report, guarded behaves as with CancelReport::Torikeshi: the description 書けません
// is not shown, only the 取消 message.
TEST_F(FailureDoor, WithoutAChoiceTheWindowShowsTheTorikeshiMessageAlone) {
    testing_support::MessageRecorder msgs;
    EXPECT_FALSE(ui::guarded([&] {
        db::inTransaction(*conn, [&] {
            conn->execute(s("INSERT INTO t (v) VALUES ('half')"));
            throw db::DbError(s("書けません"));
        });
    }));
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, ui::kTorikeshiText);
    EXPECT_EQ(msgs.last().title, ui::kTorikeshiTitle);
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(rows(), 1);
}

// guardedAs lets the caller build the message, but a change that was rolled back does not use that
// wording: it gets the 取消 text, title and icon.
TEST_F(FailureDoor, AnActionWithItsOwnWordingShowsItsMessageButACancelledChangeStaysTorikeshi) {
    // The pointer is null when what was thrown is no std::exception. So a DbError gives 失敗: 読めません,
    // while throw 42 gives 失敗 alone.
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
             db::inTransaction(*conn, [&] {
                 conn->execute(s("INSERT INTO t (v) VALUES ('half')"));
                 throw db::DbError(s("書けません"));
             });
         },
         "処理中にエラーが発生しました。処理を取り消します。", ui::Icon::Critical, "取消"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::MessageRecorder msgs;
        // Turned on before each case, so that finding it off afterwards shows the guard did it.
        ui::setHourglass(true);
        EXPECT_FALSE(ui::guardedAs(c.body, word));
        EXPECT_FALSE(ui::hourglassOn());
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, s(c.text));
        EXPECT_EQ(msgs.last().icon, c.icon);
        EXPECT_EQ(msgs.last().title, s(c.title));
        EXPECT_EQ(rows(), 1);
    }
    // The other outcome: a body that does not throw returns true and its wording is not used.
    testing_support::MessageRecorder msgs;
    EXPECT_TRUE(ui::guardedAs([] {}, word));
    EXPECT_TRUE(msgs.empty());
}

// The one row from SetUp and the one inserted here make 2, which holds only if the change was
// kept.
TEST_F(FailureDoor, ATransactionThatRunsThroughIsCommittedAndNothingIsReported) {
    testing_support::MessageRecorder msgs;
    EXPECT_TRUE(ui::guarded([&] { db::inTransaction(*conn, [&] { conn->execute(s("INSERT INTO t (v) VALUES ('x')")); }); }));
    EXPECT_TRUE(msgs.empty());
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(rows(), 2);
}

TEST_F(FailureDoor, AFailedBeginIsNoCancelledChange) {
    // A database another program holds: BEGIN itself fails, nothing was begun.
    conn->setFaultHook([](const QString& sql) {
        if (sql.startsWith(QStringLiteral("BEGIN"))) throw db::DbError(s("他の処理が使用中です。"));
    });
    testing_support::MessageRecorder msgs;
    // AlsoDescription tells the two outcomes apart: a cancelled change would give two boxes, the
    // 取消 message and the description. One box with the description alone shows that a failed BEGIN
    // is treated as a failure outside a transaction.
    EXPECT_FALSE(ui::guarded(ui::CancelReport::AlsoDescription, [&] { db::inTransaction(*conn, [] {}); }));
    conn->setFaultHook({});
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s("他の処理が使用中です。"));
    EXPECT_FALSE(conn->inTransaction());
}

}  // namespace
