#pragma once
// The checks that tests repeat: the one message a step shows, and a failure in the middle of
// a change that must be cancelled whole (the 取消 message, every table as it was, no
// transaction left open, the pointer back).

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/ui/Failure.h"
#include "platform/ui/MsgBox.h"
#include "support/Fixtures.h"

namespace db {
class Connection;
class Recordset;
}

namespace testing_support {

// Which statement fails: the nth (from 1; 0 = every one) whose SQL contains `needle`, or
// the ones `when` picks. It fails as the database would, with the description `what`.
struct Fault {
    Fault(const char* needle, int nth = 0) : Fault(QString::fromUtf8(needle), nth) {}
    Fault(QString needle, int nth = 0);
    Fault(std::function<bool(const QString& sql)> when) : when(std::move(when)) {}
    Fault& describedAs(const QString& description) {
        what = description;
        return *this;
    }
    std::function<bool(const QString& sql)> when;
    QString what = QStringLiteral("injected");
};

// Makes statements of one connection (or, without one, of every connection of the process)
// fail while it lives; the hook is removed again however the test leaves the scope.
class Injected {
public:
    Injected(db::Connection& conn, Fault fault);
    explicit Injected(Fault fault);
    ~Injected();
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;

private:
    db::Connection* m_conn;
};

// Every row of every table of the connection, table by table in name order, rows in
// rowid order, the connection's temporary tables after the file's ("## temp.name"): equal
// snapshots mean that nothing was written, nor left in a table of the connection's own.
QStringList allTables(db::Connection& conn);
// The temporary tables of allTables alone.
QStringList temporaryTables(db::Connection& conn);
// The rows of a result, one line each: the cells joined by '|', a NULL as nullText.
QStringList recordLines(const db::Recordset& rs, const QString& nullText = QStringLiteral("NULL"));
// The rows a query gives, as recordLines.
QStringList queryLines(db::Connection& conn, const QString& sql, const QVariantList& params = {},
                       const QString& nullText = QStringLiteral("NULL"));

// The recorder holds exactly one message, with this text, title and icon (and buttons, when
// given).
::testing::AssertionResult onlyMessage(const MessageRecorder& msgs, const QString& text, const QString& title,
                                       ui::Icon icon, std::optional<ui::Buttons> buttons = std::nullopt);

// The failure's own descriptions that the door shows in plain boxes around the 取消 message:
// `before` it (CancelReport::DescriptionFirst), `after` it (CancelReport::AlsoDescription),
// under the title the handler gives them.
struct Causes {
    QStringList before;
    QStringList after;
    QString title = ui::kFailureTitle;
};

// The messages recorded since message number `from` are exactly the causes' plain boxes
// (with their title) and the 取消 message with its title, each with the critical icon.
::testing::AssertionResult cancellationShown(const MessageRecorder& msgs, const Causes& causes = {},
                                             std::size_t from = 0);

// Runs a handler with the fault injected on conn and checks what the person sees and what
// stays: the messages it shows are the 取消 message with its causes, every table of conn is
// as before, no transaction is left open and the pointer is back.
::testing::AssertionResult cancelsWith(db::Connection& conn, MessageRecorder& msgs, const Fault& fault,
                                       const std::function<void()>& handler, const Causes& causes = {});

// Runs a procedure with the fault injected on conn: it throws db::RolledBack,
// every table of conn is as before and no transaction is left open.
::testing::AssertionResult rollsBackWith(db::Connection& conn, const Fault& fault,
                                         const std::function<void()>& procedure);

// How a procedure hands on a failure that its transaction rolled back: as db::RolledBack
// (reported with the 取消 message), or as the failure itself, after the rollback (a
// procedure whose window shows the failure's own description).
enum class FailureLeaves { AsRolledBack, AsItIs };

// A fault sweep, for every procedure that writes:
//
//   EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] { Kaijo03(*gConn, target); }));
//
// Runs the procedure with its 1st statement on conn failing (every statement counts:
// reads, writes, BEGIN, SAVEPOINT, COMMIT), then with its 2nd failing, and so on, until a run
// finds no statement left to fail and goes through; that last run's changes stay. After
// every failed run: the procedure threw -- db::RolledBack when the statement failed inside
// a transaction, unless `leaves` says the procedure hands on the failure as it is --, every
// table of conn is as before (its temporary tables too) and no transaction is left open. The
// run that goes through must leave no transaction open either, and the temporary tables as
// they were: the program keeps none. `statements`, when given, receives how many
// statements that run took (at least one, or the sweep fails).
::testing::AssertionResult faultSweep(db::Connection& conn, const std::function<void()>& procedure,
                                      int* statements = nullptr, FailureLeaves leaves = FailureLeaves::AsRolledBack);

}  // namespace testing_support
