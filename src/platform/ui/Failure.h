#pragma once
// The one door through which failures leave a handler.
//
// A handler runs its work through ui::guarded: whatever fails inside is caught, the pointer
// goes back to the default and the failure is reported in the system's words -- a change
// that was rolled back (db::RolledBack, thrown by db::inTransaction, platform/db/
// Transaction.h) with the standard 取消 message, anything else with its own description in
// a plain box. Nothing escapes a handler.
//
//   void frmX::Command1_Click() {
//       ui::guarded([&] {
//           db::Connection& conn = companyConnection();  // fails when no company is open
//           ui::HourglassGuard hourglass;
//           Kaijo03(conn, ...);   // runs its rows in db::inTransaction
//           ...
//       });
//   }
//
// The window, not the procedure, decides how a rolled-back change is reported: by default
// the 取消 message alone; a window that also shows what went wrong names it first.
//
//   ui::guarded(ui::CancelReport::AlsoDescription, [&] { ... });  // 取消, then the cause
//   ui::guarded(ui::CancelReport::DescriptionFirst, [&] { ... }); // the cause, then 取消
//
// Every box has a title and the critical icon: the plain box of a failure's own description
// (the description alone, OK only) says what failed where the handler names it, else that it
// is a failure (kFailureTitle).
//
//   ui::guarded({ui::CancelReport::Torikeshi, QStringLiteral("Word出力エラー")}, [&] { ... });
//
// An action that says of its failure a sentence of its own names it too: the box shows the
// sentence, then, on the next line, the failure's own description.
//
//   ui::guarded({ui::CancelReport::Torikeshi, QStringLiteral("データ最適化失敗"),
//                QStringLiteral("最適化に失敗しました。もう一度やり直してください。")}, [&] { ... });
//
// An action whose failures have a wording of their own in another kind of box goes through
// ui::guardedAs, which shows the message the action makes of the failure.
//
// Code that must catch a failure itself (to disable a command, to read a snapshot again)
// hands it on with ui::reportFailure(e) / ui::reportUnknownFailure().

#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/ui/MsgBox.h"

class QWidget;

namespace ui {

// The standard message of a change that failed and was taken back (critical icon, title
// "取消").
inline const QString kTorikeshiText = QStringLiteral("処理中にエラーが発生しました。処理を取り消します。");
inline const QString kTorikeshiTitle = QStringLiteral("取消");

// How the door reports a change that was rolled back.
enum class CancelReport {
    Torikeshi,         // the 取消 message
    AlsoDescription,   // the 取消 message, then the failure's own description in a plain box
    DescriptionFirst,  // the failure's own description in a plain box, then the 取消 message
};

// The title of the plain box in which the door shows a failure's own description, unless the
// handler names what failed.
inline const QString kFailureTitle = QStringLiteral("エラー");

// How the door reports a failure: a rolled-back change as `cancel` says, and the plain box
// of a failure's own description under `title` -- what failed, where the handler names it
// ("Word出力エラー"), else kFailureTitle -- after the action's own `sentence`, when it has one.
struct Reporting {
    Reporting(CancelReport cancel = CancelReport::Torikeshi, QString title = kFailureTitle, QString sentence = {})
        : cancel(cancel), title(std::move(title)), sentence(std::move(sentence)) {}
    CancelReport cancel;
    QString title;
    QString sentence;
};

// What the door says of a failure it does not know.
inline const QString kUnexpectedText = QStringLiteral("予期しないエラーが発生しました。");

// The description of a failure, as the plain box shows it: the program's own failures
// (platform::SystemError) in their own words (a change taken back in those of its cause);
// any other failure -- the standard library's (std::logic_error and the like), whose words
// are a programmer's English -- as kUnexpectedText with its words after it as the detail.
QString describe(const std::exception& e);

// What an action that failed says: its own sentence ("バックアップに失敗しました。"), then, on the
// next line, what stopped it as describe tells it (a full disk, another program holding the
// file, the file that could not be written); the sentence alone for a failure that is no
// std::exception.
QString failedBecause(const QString& sentence, const std::exception* e);

// Reports a caught failure: a rolled-back change (db::RolledBack) with the 取消 message as
// `report` says, anything else with its own description in a plain box. The pointer is the
// default before and after the message.
void reportFailure(const std::exception& e, QWidget* parent = nullptr, const Reporting& report = {});
// A failure that is no std::exception: kUnexpectedText in a plain box.
void reportUnknownFailure(QWidget* parent = nullptr, const Reporting& report = {});

// The door: runs body; a failure is reported as above. onFailure (when given) runs first,
// before the report (to disable a command that must not act on a half-done state).
// Returns true when body ran through.
bool guarded(const std::function<void()>& body, const std::function<void()>& onFailure = {},
             QWidget* parent = nullptr);
// The same, reported as `report` says (a CancelReport alone keeps the usual title).
bool guarded(const Reporting& report, const std::function<void()>& body, const std::function<void()>& onFailure = {},
             QWidget* parent = nullptr);

// The door for an action that words its failures itself: runs body; a failure is shown as
// the message word makes of it (word receives nullptr for a failure that is no
// std::exception). A rolled-back change is still reported with the 取消 message. The
// pointer is the default before and after the message. Returns true when body ran through.
bool guardedAs(const std::function<void()>& body, const std::function<Message(const std::exception*)>& word,
               QWidget* parent = nullptr);

}  // namespace ui
