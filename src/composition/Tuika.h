#pragma once
// Insertion of a dictionary element, with the part of its subtree that the dictionary marks
// as chosen, into the composition of a regulation, directly after the row acted on in a row
// view (never between the pieces of an element or inside the block the new element follows). The twenty insert actions of the row views differ only in a few parameters (where
// the new rows go, which number the new element follows, which siblings move up); each is
// a one-line entry point over one insertion frame. Every insertion refuses an empty choice
// and an element already in use before any change; otherwise it runs in one transaction on
// the connection (db::inTransaction), and a failure inside it rolls back and throws
// db::RolledBack, which the failure door reports with the 取消 message (the insert dialog
// has it followed by the failure's own description for the article row view's insertions).

#include <QString>
#include <QVariantList>

#include "company/Levels.h"
#include "composition/Kaijo.h"
#include "composition/Selection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Refusal.h"

namespace composition {

// What an insertion acts on: the regulation, the row acted on (its 0-based line in the row
// view) and the codes that row shows. The same hand-over as for a removal.
using InsertTarget = KaijoTarget;

// The end of an insertion that did not fail: inserted (an empty refusal), or refused before
// any change (titled "未指定" or "使用中").
using InsertOutcome = ui::Refusal;

// An insertion: the connection, the row acted on and the Code chosen in the dialog's list
// (empty when nothing is chosen).
using InsertProcedure = InsertOutcome (*)(db::Connection& conn, const InsertTarget& target, const QString& code);

// One of the twenty insert actions of the row views.
struct InsertAction {
    company::Kind row;   // the kind of the row acted on
    company::Kind kind;  // the level of the element inserted
    bool articleTop;     // a paragraph that becomes its article's first
    InsertProcedure procedure;

    Insertion insertion() const { return {kind, articleTop}; }
    // The dialog's texts for the kind to insert.
    QString instruction() const;
    QString emptyListMessage() const;
};

// The action of a pair; nullptr for a pair outside the twenty.
const InsertAction* insertActionOf(company::Kind row, const Insertion& insertion);
// The action a selection names; nullptr when it names none of the twenty.
const InsertAction* insertActionOf(const Selection& selection);

// The filters of the dialog's list.
enum class ListFilter { All = 0, NotChosen = 1, UserMade = 2 };

// The dictionary entries the dialog lists for an action: one entry per element (its head
// row, all columns), of the kind to insert under the parent of the row acted on, in Code
// order. The list shows the level's text column.
db::Recordset insertList(db::Connection& conn, const InsertAction& action, ListFilter filter,
                         const InsertTarget& target);

// Why ディクショナリ管理 cannot be reached from a row view, and the windows to close first
// (ui::closeFirst): the view, and the regulation view after the article view.
QString dictionaryOutOfReach(company::RowView view);
// How the user comes back from the main window to the regulation view of the regulation the
// key names: "［作成・改訂］で文章形式「である調」を選び、一覧の「就業規則」を選んで［次へ］を
// 押し、" (what to do in that view follows).
QString backToRegulationView(db::Connection& conn, const company::ElementKey& key);

// The caption under which a row view offers an action (its Code) for a kind of row.
QString actionCaption(db::Connection& conn, company::Kind row, const QString& code);

// Why the insert dialog of an action would be of no use, said before it opens: the dictionary
// holds no entry of the kind to insert under the parent of the row acted on, and the refusal
// says where in ディクショナリ管理 one is made (its 種別, the entries to choose in the lists,
// the regulation by name; for the preamble the regulation's page and its 前文の編集) and which
// action of this row view to choose again (its caption, read for the action's Code); or every
// entry it holds there is composed already, and the refusal is the dialog's own sentence for
// an empty list followed by the same way to make a new one. Since ディクショナリ管理 is on the
// main window, the refusal first names the row views to close (dictionaryOutOfReach), and it
// ends with the way back to the row acted on, by its Codes. Empty otherwise. Reads only.
ui::Refusal nothingToAddRefusal(db::Connection& conn, const InsertAction& action, const InsertTarget& target,
                                const QString& actionCode);

}  // namespace composition

// The insertions, by the kind of the row acted on and the kind inserted.
composition::InsertOutcome Tuika0110(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0102(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika1002(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0203(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0302(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0303(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0400(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0404(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0405(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0504(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0505(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0506(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0604(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0605(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0606(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0607(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0704(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0705(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0706(db::Connection& c, const composition::InsertTarget& t, const QString& code);
composition::InsertOutcome Tuika0707(db::Connection& c, const composition::InsertTarget& t, const QString& code);
