#pragma once
// The one door through which failures leave a handler, and the one way an action runs in a
// transaction.
//
// A handler runs its work through ui::guarded: whatever fails inside is caught, the pointer
// goes back to the default and the failure is reported in the system's words -- a change
// that was rolled back with the standard 取消 message, anything else with its own
// description in a plain box. Nothing escapes a handler.
//
//   void frmX::Command1_Click() {
//       ui::guarded([&] {
//           db::Connection& conn = companyConnection();  // fails when no company is open
//           ui::HourglassGuard hourglass;
//           Tuika0102(conn, ...);   // runs its rows in ui::inTransaction
//           ...
//       });
//   }
//
// An action that changes rows runs its body through ui::inTransaction: BeginTrans, the
// body, CommitTrans; on any failure the transaction is rolled back and
// ui::TransactionCancelled is thrown, which the door reports with the 取消 message (and,
// with CancelReport::AlsoDescription, the failure's own description after it; with
// DescriptionFirst before it).
//
//   void Kaijo03(db::Connection& conn, const KaijoTarget& t) {
//       ui::inTransaction(conn, [&] { ...statements... });
//   }
//
// An action whose failures have a wording of their own ("バックアップに失敗しました。") goes
// through ui::guardedAs, which shows the message the action makes of the failure.
//
// Code that must catch a failure itself (to disable a command, to read a snapshot again)
// hands it on with ui::reportFailure(e) / ui::reportUnknownFailure().

#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/ui/MsgBox.h"

class QWidget;

namespace db {
class Connection;
}

namespace ui {

// The standard message of a change that failed and was taken back (information icon,
// title "取消").
inline const QString kTorikeshiText = QStringLiteral("処理中にエラーが発生しました。処理を取り消します。");
inline const QString kTorikeshiTitle = QStringLiteral("取消");

// How the door reports a cancelled transaction.
enum class CancelReport {
    Torikeshi,        // the 取消 message
    AlsoDescription,  // the 取消 message, then the failure's own description in a plain box
    DescriptionFirst,  // the failure's own description in a plain box, then the 取消 message
};

// A change that failed inside its transaction; the transaction has been rolled back.
class TransactionCancelled : public std::runtime_error {
public:
    explicit TransactionCancelled(const std::string& cause, CancelReport report = CancelReport::Torikeshi)
        : std::runtime_error(cause), m_report(report) {}
    CancelReport report() const { return m_report; }
    // The description of the failure that cancelled it.
    QString description() const { return QString::fromUtf8(what()); }

private:
    CancelReport m_report;
};

// Runs body between BeginTrans and CommitTrans on conn. A failure of BeginTrans itself
// propagates as it is (nothing was begun); a failure of the body or of the commit rolls
// the transaction back and throws TransactionCancelled carrying the failure's description.
void inTransaction(db::Connection& conn, const std::function<void()>& body,
                   CancelReport report = CancelReport::Torikeshi);

// Runs a procedure that keeps its own transaction and rolls it back itself before its
// failure leaves it (db::Transaction); the failure leaves as TransactionCancelled, so that
// the door reports it as a change that was taken back.
void cancelOnFailure(const std::function<void()>& body, CancelReport report = CancelReport::Torikeshi);

// The description of a failure, as the plain box shows it.
QString describe(const std::exception& e);

// Reports a caught failure: TransactionCancelled with the 取消 message (as its report says),
// anything else with its own description in a plain box. The pointer is the default
// before and after the message.
void reportFailure(const std::exception& e, QWidget* parent = nullptr);
// A failure that is no std::exception: "予期しないエラーが発生しました。" in a plain box.
void reportUnknownFailure(QWidget* parent = nullptr);

// The door: runs body; a failure is reported as above. onFailure (when given) runs first,
// before the report (to disable a command that must not act on a half-done state).
// Returns true when body ran through.
bool guarded(const std::function<void()>& body, const std::function<void()>& onFailure = {},
             QWidget* parent = nullptr);

// The door for an action that words its failures itself: runs body; a failure is shown as
// the message word makes of it (word receives nullptr for a failure that is no
// std::exception). A cancelled transaction is still reported with the 取消 message. The
// pointer is the default before and after the message. Returns true when body ran through.
bool guardedAs(const std::function<void()>& body, const std::function<Message(const std::exception*)>& word,
               QWidget* parent = nullptr);

}  // namespace ui
