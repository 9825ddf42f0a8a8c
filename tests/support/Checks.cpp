/*
 * Makes chosen SQL statements fail through a hook on the connection and compares what is left with
 * a snapshot taken before. A Fault decides which statement fails, hookOf turns it into the
 * throwing hook, and Injected installs that hook for one scope. cancelsWith and rollsBackWith both
 * snapshot with allTables, run the code under an Injected, then look at the outcome, the open
 * transaction and the tables. faultSweep sets its own counting hook and moves the fault on by one
 * statement per run. In all three the hook must be gone before the tables are read again, since
 * those reads pass through the same connection.
 */
#include "support/Checks.h"

#include <QCryptographicHash>
#include <QFile>
#include <memory>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"

namespace testing_support {

namespace {

// Copies the predicate and the text into the hook, so the Fault itself may go out of scope while
// the hook is installed. A counter inside the predicate is still shared with the Fault it came
// from.
std::function<void(const QString&)> hookOf(const Fault& fault) {
    return [when = fault.when, what = fault.what](const QString& sql) {
        if (when(sql)) throw db::DbError(what);
    };
}

QString describeMessage(const ui::Message& m) {
    return QStringLiteral("\"%1\" (title \"%2\", icon %3, buttons %4)")
        .arg(m.text, m.title)
        .arg(int(m.icon))
        .arg(int(m.buttons));
}

// The messages before index from are left out, so a failure lists just those the check was about.
QString describeAll(const std::vector<ui::Message>& messages, std::size_t from) {
    QStringList out;
    for (std::size_t i = from; i < messages.size(); ++i) out << describeMessage(messages[i]);
    return out.isEmpty() ? QStringLiteral("no message") : out.join(QStringLiteral(", "));
}

// The first line where two snapshots differ, for the failure output.
QString firstDifference(const QStringList& before, const QStringList& after) {
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString b = i < before.size() ? before[i] : QStringLiteral("(nothing)");
        const QString a = i < after.size() ? after[i] : QStringLiteral("(nothing)");
        if (a != b) return QStringLiteral("line %1 was %2, is %3").arg(i).arg(b, a);
    }
    return {};
}

}  // namespace

// The count lives behind a shared pointer because std::function copies its target, and each copy
// must go on with the same count. A Fault with an nth therefore keeps counting when it is used for
// a second run.
Fault::Fault(QString needle, int nth)
    : when([needle = std::move(needle), nth, seen = std::make_shared<int>(0)](const QString& sql) {
          // Only matching statements advance the count. With nth = 2 the first match makes it 1
          // and passes, the second makes it 2 and fails, the third makes it 3 and passes. With nth
          // = 0 it is not touched.
          if (!sql.contains(needle)) return false;
          return nth == 0 || ++*seen == nth;
      }) {}

// The connection must outlive this object, whose destructor uses the pointer again.
Injected::Injected(db::Connection& conn, Fault fault) : m_conn(&conn) { conn.setFaultHook(hookOf(fault)); }

Injected::Injected(Fault fault) : m_conn(nullptr) { db::Connection::setProcessFaultHook(hookOf(fault)); }

// A null m_conn marks the process-wide hook. The hook is emptied, not put back to an earlier one,
// so two Injected on the same target must not overlap.
Injected::~Injected() {
    if (m_conn)
        m_conn->setFaultHook({});
    else
        db::Connection::setProcessFaultHook({});
}

// A row of 1, NULL and a becomes "1|NULL|a". Cells are read by position, so the recordset's
// current row plays no part.
QStringList recordLines(const db::Recordset& rs, const QString& nullText) {
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.valueAt(r, c);
            cells << (v.isNull() ? nullText : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList queryLines(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& nullText) {
    return recordLines(conn.query(sql, params), nullText);
}

namespace {

// Every row of every table of one schema of the connection ("main", "temp"), as allTables.
QStringList schemaTables(db::Connection& conn, const QString& schema) {
    QStringList out;
    // Tables of main carry no prefix, so a table t gives "## t" there and "## temp.t" in the temp
    // schema.
    const QString prefix = schema == QLatin1String("main") ? QString() : schema + QLatin1Char('.');
    // The engine's own tables are left out, among them sqlite_sequence, so a moved AUTOINCREMENT
    // counter does not count as a change.
    const db::Recordset tables = conn.query(
        QStringLiteral("select name from \"%1\".sqlite_master where type = 'table' and name not like 'sqlite_%' "
                       "order by name")
            .arg(schema));
    for (int t = 0; t < tables.RecordCount(); ++t) {
        const QString table = tables.valueAt(t, 0).toString();
        out << QStringLiteral("## ") + prefix + table;
        // Ordering by rowid makes two snapshots comparable line by line, and requires that each
        // table has row ids.
        out << queryLines(conn, QStringLiteral("select * from \"%1\".\"%2\" order by rowid").arg(schema, table));
    }
    return out;
}

}  // namespace

QStringList allTables(db::Connection& conn) { return schemaTables(conn, QStringLiteral("main")) + temporaryTables(conn); }

QStringList temporaryTables(db::Connection& conn) { return schemaTables(conn, QStringLiteral("temp")); }

::testing::AssertionResult onlyMessage(const MessageRecorder& msgs, const QString& text, const QString& title,
                                       ui::Icon icon, std::optional<ui::Buttons> buttons) {
    // Buttons are compared only when the caller gives them. The failure text shows OK for them
    // otherwise, though they were not checked.
    const auto& m = msgs.messages();
    if (m.size() == 1 && m[0].text == text && m[0].title == title && m[0].icon == icon &&
        (!buttons || m[0].buttons == *buttons))
        return ::testing::AssertionSuccess();
    const ui::Message expected{text, buttons.value_or(ui::Buttons::OK), icon, title};
    return ::testing::AssertionFailure() << "expected only " << describeMessage(expected).toStdString() << ", got "
                                         << describeAll(m, 0).toStdString();
}

::testing::AssertionResult cancellationShown(const MessageRecorder& msgs, const Causes& causes, std::size_t from) {
    std::vector<ui::Message> expected;
    for (const QString& c : causes.before) expected.push_back({c, ui::Buttons::OK, ui::Icon::Critical, causes.title});
    expected.push_back({ui::kTorikeshiText, ui::Buttons::OK, ui::Icon::Critical, ui::kTorikeshiTitle});
    for (const QString& c : causes.after) expected.push_back({c, ui::Buttons::OK, ui::Icon::Critical, causes.title});

    const auto& m = msgs.messages();
    // The first test guards the subtraction, which is unsigned and would wrap if fewer than from
    // messages were recorded. With from = 2 and one cause before, 4 messages are needed: number 2
    // is the cause, number 3 the 取消 message.
    bool same = m.size() >= from && m.size() - from == expected.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i) {
        const ui::Message& got = m[from + i];
        same = got.text == expected[i].text && got.title == expected[i].title && got.icon == expected[i].icon;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << describeAll(expected, 0).toStdString() << ", got "
                                         << describeAll(m, from).toStdString();
}

::testing::AssertionResult cancelsWith(db::Connection& conn, MessageRecorder& msgs, const Fault& fault,
                                       const std::function<void()>& handler, const Causes& causes) {
    const QStringList before = allTables(conn);
    // Messages already in the recorder belong to earlier steps of the test and are not judged
    // here.
    const std::size_t from = msgs.messages().size();
    {
        // The inner block ends the fault before the second snapshot, whose own selects could
        // otherwise match it. An exception from the handler is not caught here and reaches the
        // test.
        Injected injected(conn, fault);
        handler();
    }
    if (auto shown = cancellationShown(msgs, causes, from); !shown) return shown;
    if (conn.inTransaction()) return ::testing::AssertionFailure() << "a transaction is left open";
    if (ui::hourglassOn()) return ::testing::AssertionFailure() << "the pointer is still the hourglass";
    const QStringList after = allTables(conn);
    if (after != before)
        return ::testing::AssertionFailure() << "the tables changed: " << firstDifference(before, after).toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult rollsBackWith(db::Connection& conn, const Fault& fault,
                                         const std::function<void()>& procedure) {
    const QStringList before = allTables(conn);
    bool cancelled = false;
    try {
        // Leaving the try block by an exception destroys this object first, so the hook is already
        // removed when a catch clause runs.
        Injected injected(conn, fault);
        procedure();
    } catch (const db::RolledBack&) {
        // Only this path counts as cancelled. Without the flag, a procedure that never met the
        // fault, or swallowed it, would look the same as one rolled back.
        cancelled = true;
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "expected the change to be cancelled, it failed with: " << e.what();
    }
    if (!cancelled) return ::testing::AssertionFailure() << "expected the change to be cancelled, it went through";
    if (conn.inTransaction()) return ::testing::AssertionFailure() << "a transaction is left open";
    const QStringList after = allTables(conn);
    if (after != before)
        return ::testing::AssertionFailure() << "the tables changed: " << firstDifference(before, after).toStdString();
    return ::testing::AssertionSuccess();
}

namespace {

// Reads the file itself and not through the connection, so it sees only what has been written to
// disk. It gives an empty array when the file cannot be opened.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Enough for any procedure of the program; a sweep that reaches it has not seen the end.
constexpr int kMaxStatements = 20000;

}  // namespace

::testing::AssertionResult faultSweep(db::Connection& conn, const std::function<void()>& procedure, int* statements,
                                      FailureLeaves leaves) {
    // With no transaction open everything is in the file, and a rolled-back transaction puts
    // every page back: equal bytes mean equal tables. Where the bytes differ (rows written and
    // deleted again leave other pages) the tables themselves are compared.
    const QByteArray beforeBytes = fileHash(conn.path());
    // Declared before the lambda that captures it by reference, and filled before the first run
    // can call that lambda.
    std::optional<QStringList> beforeRows;
    // The bytes of the file know nothing of the connection's temporary tables.
    const QStringList beforeTemporary = temporaryTables(conn);
    auto unchanged = [&]() -> ::testing::AssertionResult {
        // Comes before the comparison of bytes, which returns success at once and would hide a
        // changed temporary table.
        if (const QStringList temporary = temporaryTables(conn); temporary != beforeTemporary)
            return ::testing::AssertionFailure() << "the temporary tables changed: "
                                                 << firstDifference(beforeTemporary, temporary).toStdString();
        // The cheap test comes first because it runs after every failed statement. The full read
        // of all tables follows only when the bytes differ.
        if (fileHash(conn.path()) == beforeBytes) return ::testing::AssertionSuccess();
        const QStringList after = allTables(conn);
        if (after == *beforeRows) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the tables changed: " << firstDifference(*beforeRows, after).toStdString();
    };
    beforeRows = allTables(conn);

    for (int step = 1; step <= kMaxStatements; ++step) {
        int seen = 0;
        bool insideTransaction = false;
        QString failedSql;
        // Only statement number step throws. Later ones, such as the rollback that answers the
        // fault, still advance seen but go through.
        conn.setFaultHook([&](const QString& sql) {
            if (++seen != step) return;
            // Asked at the moment of the fault, because by the time the exception arrives the
            // transaction has been rolled back.
            insideTransaction = conn.inTransaction();
            failedSql = sql;
            throw db::DbError(QStringLiteral("injected fault"));
        });
        enum { WentThrough, TakenBack, Threw } outcome = WentThrough;
        QString failure;
        try {
            procedure();
        } catch (const db::RolledBack&) {
            outcome = TakenBack;
        } catch (const std::exception& e) {
            outcome = Threw;
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            // Something other than a std::exception was thrown, so failure stays empty.
            outcome = Threw;
        }
        // The hook refers to locals of this pass and must not outlive them. The checks below also
        // run statements, which must neither fail nor be counted.
        conn.setFaultHook({});
        auto at = [&] {
            return QStringLiteral("statement %1 (%2): ").arg(step).arg(failedSql.left(160)).toStdString();
        };
        // A procedure of 3 statements fails in passes 1 to 3. In pass 4 seen stops at 3, which is
        // less than 4, so nothing failed and the count reported is 3.
        if (seen < step) {
            // No statement was left to fail: the procedure ran through.
            if (outcome != WentThrough)
                return ::testing::AssertionFailure() << "with no fault left it failed: " << failure.toStdString();
            if (conn.inTransaction()) return ::testing::AssertionFailure() << "it went through leaving a transaction open";
            if (temporaryTables(conn) != beforeTemporary)
                return ::testing::AssertionFailure() << "it went through leaving a temporary table changed";
            if (step == 1) return ::testing::AssertionFailure() << "it ran no statement on the connection";
            if (statements) *statements = step - 1;
            return ::testing::AssertionSuccess();
        }
        // The statement failed but no exception came out, so the procedure swallowed the error.
        if (outcome == WentThrough)
            return ::testing::AssertionFailure() << at() << "it failed, yet the procedure went through";
        // A fault outside a transaction, for instance at the BEGIN that would open it, may come
        // out as any exception, since there was nothing to roll back.
        if (insideTransaction && leaves == FailureLeaves::AsRolledBack && outcome != TakenBack)
            return ::testing::AssertionFailure() << at() << "it failed inside a transaction, yet no rollback was "
                                                             "reported: "
                                                 << failure.toStdString();
        if (conn.inTransaction()) return ::testing::AssertionFailure() << at() << "a transaction is left open";
        // Each pass must leave the tables as they were, because the next one starts from them and
        // is compared with the same first snapshot.
        if (auto same = unchanged(); !same) return ::testing::AssertionFailure() << at() << same.message();
    }
    return ::testing::AssertionFailure() << "more than " << kMaxStatements << " statements";
}

}  // namespace testing_support
