/*
 * Runs the browse, add and edit cycle of a grid and a form over one recordset. The click handlers
 * move the recordset or change m_mode, and call the subclass hooks on the way; moves report back
 * through the binding's MoveComplete signal, which rewrites the status text. m_bookmark and
 * m_entryBegun are taken when an entry begins, for the way back and for telling whether anything
 * was typed. A window calls makeGrid and makeStrips first, then attachRecords, then showRecords,
 * because the later calls use the controls without checking for them.
 */
#include "platform/ui/RecordEditor.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace ui {

namespace {

const QString kRecordPrefix = QStringLiteral("Record: ");

// ｷｬﾝｾﾙ and the recovery after a rolled-back change go on step by step: a step that fails
// is skipped, so the window still gets back to a state the user can work from.
void stepQuietly(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
    }
}

// Shared by keyPressEvent and eventFilter, so both take the same keys from the controls. Left and
// Right are not among them and stay with the control.
bool isNavigationKey(int k) {
    return k == Qt::Key_Escape || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Up || k == Qt::Key_PageUp ||
           k == Qt::Key_Down || k == Qt::Key_PageDown;
}

}  // namespace

// m_rs can be set from m_none here because members are built in declaration order and the header
// declares m_none first.
RecordEditor::RecordEditor(QWidget* parent)
    : Form(parent), m_binding(new DataBinding(this)), m_none(std::make_unique<db::Recordset>()), m_rs(m_none.get()) {
    // The navigation handlers do not write the status text themselves: it follows from this
    // signal. Code that blocks the binding's signals has to call showPosition afterwards.
    connect(m_binding, &DataBinding::MoveComplete, this, [this] { showPosition(); });
}

// Defined here, where db::Recordset is a complete type: the header only declares it, and
// destroying m_none needs the full class.
RecordEditor::~RecordEditor() = default;

// ---------------------------------------------------------------------------------------
// Controls

DataGrid* RecordEditor::makeGrid(int left, int top, int width, int height) {
    DataGrid1 = new DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    setTwipsGeometry(DataGrid1, left, top, width, height);
    previewKeys(DataGrid1);
    return DataGrid1;
}

// Measures up from the window's bottom. With the default height of 300 in a window 6000 twips
// high, the command strip starts at 5400 and the status strip at 5700, ending at 6000.
void RecordEditor::makeStrips(const Strips& s) {
    const int width = toTwips(this->width());
    const int top = toTwips(height()) - 2 * s.height;
    picButtons = new QFrame(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    setTwipsGeometry(picButtons, 0, top, width, s.height);
    auto command = [&](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, picButtons);
        b->setObjectName(QString::fromLatin1(name));
        setTwipsGeometry(b, left, s.buttonTop, s.commandWidth, s.buttonHeight);
        return b;
    };
    cmdAdd = command("cmdAdd", QStringLiteral("追加(&A)"), s.commandLefts[0]);
    cmdEdit = command("cmdEdit", QStringLiteral("編集(&E)"), s.commandLefts[1]);
    cmdDelete = command("cmdDelete", QStringLiteral("削除(&D)"), s.commandLefts[2]);
    cmdClose = command("cmdClose", QStringLiteral("閉じる(&C)"), s.commandLefts[3]);
    cmdUpdate = command("cmdUpdate", QStringLiteral("更新(&U)"), s.commandLefts[0]);
    cmdCancel = command("cmdCancel", QStringLiteral("ｷｬﾝｾﾙ(&C)"), s.commandLefts[1]);
    // The window starts in browsing, so the two buttons that lie over 追加 and 編集 stay hidden until
    // SetButtons(false).
    cmdUpdate->setVisible(false);
    cmdCancel->setVisible(false);

    picStatBox = new QFrame(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    setTwipsGeometry(picStatBox, 0, top + s.height, width, s.height);
    auto navigation = [&](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, picStatBox);
        b->setObjectName(QString::fromLatin1(name));
        setTwipsGeometry(b, left, s.buttonTop, s.navigationWidth, s.buttonHeight);
        // A click on a navigation button leaves the keyboard focus where it was, in the grid for
        // example.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cmdFirst = navigation("cmdFirst", QStringLiteral("|◀"), 0);
    cmdPrevious = navigation("cmdPrevious", QStringLiteral("◀"), s.navigationWidth);
    lblStatus = new QLabel(picStatBox);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    // The left of 0 is provisional for this button and the next: layoutStatus places both, since
    // they depend on the window's width.
    cmdNext = navigation("cmdNext", QStringLiteral("▶"), 0);
    cmdLast = navigation("cmdLast", QStringLiteral("▶|"), 0);
    // These measures are kept because layoutStatus runs again at every resize, when the Strips
    // value is no longer at hand.
    m_statusTop = s.buttonTop;
    m_buttonHeight = s.buttonHeight;
    m_statusHeight = s.statusHeight > 0 ? s.statusHeight : s.buttonHeight;
    m_navigationWidth = s.navigationWidth;
    layoutStatus();

    // ｷｬﾝｾﾙ and 閉じる leave a refused entry without its check.
    setCausesValidation(cmdCancel, false);
    setCausesValidation(cmdClose, false);
    // 更新 and ｷｬﾝｾﾙ are left out: they show only during an entry, when Form_KeyDown does nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdEdit, cmdDelete, cmdClose}) previewKeys(w);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
}

void RecordEditor::hideGrid() {
    // A view hidden with the focus passes it on as a Tab press to itself, which steps its
    // current cell to the next row where its last column is current: the record would move
    // under 編集 or 削除. The focus leaves it first.
    m_gridHadFocus = DataGrid1->hasFocus();
    if (m_gridHadFocus) DataGrid1->clearFocus();
    DataGrid1->setVisible(false);
}

void RecordEditor::showGrid() {
    DataGrid1->setVisible(true);
    // The keys go on where they were.
    if (m_gridHadFocus) DataGrid1->setFocus();
    m_gridHadFocus = false;
}

// The filter alone is not enough: eventFilter looks the object up in this list before it takes a
// key. The stored pointers are only compared, never followed.
void RecordEditor::previewKeys(QWidget* w) {
    w->installEventFilter(this);
    m_previewed.push_back(w);
}

void RecordEditor::layoutStatus() {
    if (!lblStatus) return;
    // The status text takes the width that the four buttons leave.
    const int statusWidth = std::max(600, toTwips(width()) - 3375);
    // The text begins at 690, where two buttons 345 wide end. In a window 6000 twips wide it gets
    // 6000 - 3375 = 2625, which puts ▶ at 3325 and ▶| at 3665. Below 3975 the width stays at 600,
    // and the buttons no longer move left.
    setTwipsGeometry(lblStatus, 690, m_statusTop, statusWidth, m_statusHeight);
    const int nextLeft = statusWidth + 700;
    setTwipsGeometry(cmdNext, nextLeft, m_statusTop, m_navigationWidth, m_buttonHeight);
    setTwipsGeometry(cmdLast, nextLeft + 340, m_statusTop, m_navigationWidth, m_buttonHeight);
}

// A resize can come before makeStrips, which layoutStatus answers by returning while lblStatus is
// null. The quiet step keeps an exception from leaving a Qt event handler.
void RecordEditor::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    stepQuietly([this] { layoutStatus(); });
}

// ---------------------------------------------------------------------------------------
// The rows

void RecordEditor::attachRecords(db::Recordset& rs) {
    // Only the address is kept, so the recordset must live as long as the editor works on it or
    // until another is attached.
    m_rs = &rs;
    m_binding->setRecordset(&rs);
}

db::Recordset& RecordEditor::records() { return *m_rs; }

void RecordEditor::bindGrid() {
    DataGrid1->setDataSource(m_binding);
    layoutGrid();
}

void RecordEditor::showRecords() {
    bindGrid();
    enableBrowsing(records().RecordCount() > 0);
    showPosition();
}

void RecordEditor::lockRecords() {
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(false);
}

// 追加 is left out, since an empty list can still take its first row; lockRecords is the one that
// disables it too.
void RecordEditor::enableBrowsing(bool hasRows) {
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(hasRows);
}

void RecordEditor::SetButtons(bool b) {
    cmdAdd->setVisible(b);
    cmdEdit->setVisible(b);
    cmdDelete->setVisible(b);
    cmdClose->setVisible(b);
    cmdUpdate->setVisible(!b);
    cmdCancel->setVisible(!b);
    for (QPushButton* n : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) n->setEnabled(b);
}

// BOF is tested first, so a recordset that stands at both ends at once shows 0. Past the last row
// alone the text stays as it was.
void RecordEditor::showPosition() {
    const db::Recordset& rs = records();
    if (rs.isBOF())
        lblStatus->setText(kRecordPrefix + QString::number(0));
    else if (!rs.isEOF())
        lblStatus->setText(kRecordPrefix + QString::number(rs.AbsolutePosition()));
}

void RecordEditor::reload() { records().Requery(); }

// The empty Refusal lets cmdDelete_Click go on to commit. An override that returns a refusal has
// its writes rolled back.
Refusal RecordEditor::remove(db::Connection& conn) {
    (void)conn;
    records().Delete();
    return {};
}

// ---------------------------------------------------------------------------------------
// Record commands

void RecordEditor::cmdAdd_Click() {
    guarded([&] {
        if (!mayAdd()) return;
        db::Recordset& rs = records();
        hideGrid();
        DataGrid1->setDataSource(nullptr);
        // Adding to an empty list remembers no row: 更新 and ｷｬﾝｾﾙ go to the first one.
        m_bookmark = (rs.RecordCount() > 0 && !rs.isEOF() && !rs.isBOF()) ? rs.Bookmark() : QVariant();
        // The bookmark has to be taken before this call, which leaves the recordset on the pending
        // row.
        rs.AddNew();
        m_binding->refresh();
        // Written after AddNew and the refresh, because a MoveComplete from either would put the
        // position in its place.
        lblStatus->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
        m_mode = RecordMode::Adding;
        SetButtons(false);
        beginEntry(RecordMode::Adding);
        // Taken after beginEntry, so that values the hook fills in do not count as the user's
        // typing.
        m_entryBegun = shownInput();
    });
}

void RecordEditor::cmdEdit_Click() {
    guarded([&] {
        db::Recordset& rs = records();
        DataGrid1->setDataSource(m_binding);
        hideGrid();
        lblStatus->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
        // Read without a check for a current row: 編集 relies on enableBrowsing having disabled it
        // while the list is empty.
        m_bookmark = rs.Bookmark();
        m_mode = RecordMode::Editing;
        SetButtons(false);
        beginEntry(RecordMode::Editing);
        m_entryBegun = shownInput();
    });
}

// Runs after reload, so it relies on a bookmark taken before the rows were read again still
// finding its row. An invalid bookmark means that the entry was an addition begun without a
// current row.
void RecordEditor::backToRemembered() {
    db::Recordset& rs = records();
    if (m_bookmark.isValid() && rs.RecordCount() > 0) {
        try {
            rs.setBookmark(m_bookmark);
        } catch (const db::DbError&) {
            // The remembered row is gone (deleted meanwhile): the first row instead.
            rs.MoveFirst();
        }
    } else {
        rs.MoveFirst();
    }
}

void RecordEditor::cmdUpdate_Click() {
    // Runs before the transaction opens, so a refusal here has nothing to take back.
    if (!entryComplete()) return;
    guarded([&] {
        setHourglass(true);
        db::Connection& conn = connection();
        // Remembered now because m_mode is back to Browsing by the time afterStore is told which
        // kind of entry it was.
        const bool added = adding();
        // Taken before store, since reading the rows again during recovery can replace what the
        // form shows.
        const QVariantList typed = m_binding->shownValues();
        Refusal refused;
        try {
            // The rows are read again before the change is committed: a failure of either
            // takes the change back, and the window never browses rows other than those stored.
            // A refusal takes back what the store wrote before it found it.
            db::keptIf(conn, [&] {
                refused = store(conn, adding());
                if (refused) return false;
                // Keeps the moves made by reload from changing the status text before the commit
                // has succeeded. The refresh and showPosition further down bring the form and the
                // text up to date.
                const QSignalBlocker quiet(m_binding);
                reload();
                return true;
            });
        } catch (const db::RolledBack&) {
            // The entry is restored first; the rethrow then lets guarded report the failure.
            recoverStore(typed);
            throw;
        }
        if (refused) {
            // As a refused entry: the mode and the user's entries stay.
            recoverStore(typed);
            setHourglass(false);
            refuse(refused, this);
            return;
        }
        m_mode = RecordMode::Browsing;
        SetButtons(true);
        // 追加 took the grid's source away, so it is bound again before it is shown.
        bindGrid();
        showGrid();
        // Has to follow SetButtons(true), which enables navigation even for a list without rows.
        enableBrowsing(records().RecordCount() > 0);
        endEntry();
        backToRemembered();
        m_binding->refresh();
        showPosition();
        afterStore(added);
        setHourglass(false);
    });
}

void RecordEditor::recoverStore(const QVariantList& typed) {
    // The snapshot may have taken the row, or the rows read again, before the transaction was
    // rolled back: read the rows again and start the same entry over, with what the user
    // typed still in the form.
    db::Recordset& rs = records();
    // A pending flag that is gone means the recordset already took the change that was rolled
    // back. If an addition is stored and reload then fails, addPending is false, so the rows are
    // read again, AddNew starts a new pending row and the typed values go back into the form. If
    // the flag is still set, the rows are left alone and only the values are shown again.
    const bool lost = (adding() && !rs.addPending()) || (editing() && !rs.editPending());
    if (lost)
        stepQuietly([&] {
            // Without the block, the moves below would put the position over the text that says a
            // record is being added or edited.
            const QSignalBlocker block(m_binding);
            rs.Requery();
            if (adding())
                rs.AddNew();
            else if (m_bookmark.isValid())
                rs.setBookmark(m_bookmark);
        });
    // Comes last and also runs when the steps above failed, so the user's typing is put back
    // either way.
    m_binding->showValues(typed);
}

void RecordEditor::cmdCancel_Click() {
    if (!mayLeave(Leaving::Cancelling)) return;
    // The hook runs while the mode still tells adding from editing.
    stepQuietly([&] { restoreEntry(); });
    SetButtons(true);
    m_mode = RecordMode::Browsing;
    // The pending row is dropped before the move below, so that the move does not start from a
    // half-made entry.
    stepQuietly([&] { records().CancelUpdate(); });
    // After an addition to an empty list there is no bookmark, and a failure of MoveFirst on no
    // rows is simply skipped. A bookmark that fails is skipped as well, without the fallback to
    // the first row that backToRemembered has.
    stepQuietly([&] {
        if (m_bookmark.isValid())
            records().setBookmark(m_bookmark);
        else
            records().MoveFirst();
    });
    stepQuietly([&] {
        m_binding->refresh();
        showPosition();
    });
    stepQuietly([&] { endEntry(); });
    // A step of its own, so the grid comes back even when one of the steps before it failed.
    stepQuietly([&] {
        bindGrid();
        showGrid();
    });
}

void RecordEditor::cmdDelete_Click() {
    guarded([&] {
        if (!mayRemove()) return;
        setHourglass(true);
        db::Recordset& rs = records();
        if (askBeforeLosing(removeQuestion() + CR + cannotBeUndone(QStringLiteral("削除したデータ")),
                            QStringLiteral("削除の確認"))) {
            db::Connection& conn = connection();
            DataGrid1->setDataSource(m_binding);
            hideGrid();
            // Both values are read before the removal, which changes the row count and the current
            // row.
            const bool onlyRow = rs.RecordCount() == 1;
            const QVariant current = rs.isBOF() || rs.isEOF() ? QVariant() : rs.Bookmark();
            Refusal refused;
            try {
                // Without rows left, they are read again before the deletion is committed. A
                // refusal takes back what the removal wrote before it found it.
                db::keptIf(conn, [&] {
                    refused = remove(conn);
                    if (refused) return false;
                    if (onlyRow) rs.Requery();
                    return true;
                });
            } catch (const db::RolledBack&) {
                // Called without a bookmark, so the recordset stays on the row where Requery
                // leaves it.
                recoverRemove();
                throw;
            }
            if (refused) {
                // The rows as they are, on the row that was to go.
                recoverRemove(current);
                bindGrid();
                showGrid();
                enableBrowsing(rs.RecordCount() > 0);
                setHourglass(false);
                refuse(refused, this);
                return;
            }
            // With no row left there is nothing to move to, so this path refreshes the form and
            // the status itself and returns before the moves below.
            if (onlyRow) {
                m_binding->refresh();
                bindGrid();
                showGrid();
                enableBrowsing(false);
                showPosition();
                afterRemove(true);
                setHourglass(false);
                return;
            }
            // The row after the deleted one, or the last row when it was the last.
            bindGrid();
            // After row 3 of 5 is deleted, the former row 4 is current and Move(0) stays on it.
            // After row 5 is deleted, the recordset is at its end and MoveLast goes to row 4.
            // Neither refresh nor showPosition is called on this path: the form and the status
            // follow from the move, which is why one is made even where the position stays.
            if (rs.isEOF())
                rs.MoveLast();
            else
                rs.Move(0);
            showGrid();
            enableBrowsing(rs.RecordCount() > 0);
            afterRemove(true);
        } else {
            // The answer was No: the grid was not hidden and no row was touched, so only the
            // buttons are set.
            enableBrowsing(rs.RecordCount() > 0);
            afterRemove(false);
        }
        setHourglass(false);
    });
}

// Each step is caught on its own: when the bookmark no longer finds its row, the form and the
// status still follow the row that is current after Requery.
void RecordEditor::recoverRemove(const QVariant& current) {
    // The snapshot may have lost a row that the rollback kept.
    stepQuietly([&] { records().Requery(); });
    if (current.isValid()) stepQuietly([&] { records().setBookmark(current); });
    stepQuietly([&] {
        m_binding->refresh();
        showPosition();
    });
}

void RecordEditor::cmdClose_Click() { Unload(); }

QString RecordEditor::unstoredTyping() const {
    // Compares contents, not keystrokes: a field changed from A to AB and back to A counts as
    // untouched, and an empty string is returned.
    if (m_mode == RecordMode::Browsing || shownInput() == m_entryBegun) return {};
    switch (m_mode) {
        case RecordMode::Adding: return QStringLiteral("追加中の内容");
        case RecordMode::Editing: return QStringLiteral("編集中の内容");
        // Already answered by the test above; the case keeps the switch complete over RecordMode.
        case RecordMode::Browsing: break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Navigation

void RecordEditor::cmdFirst_Click() {
    guarded([&] {
        if (!records().isBOF()) records().MoveFirst();
    });
}

void RecordEditor::cmdLast_Click() {
    guarded([&] {
        if (!records().isEOF()) records().MoveLast();
    });
}

void RecordEditor::cmdNext_Click() {
    guarded([&] {
        db::Recordset& rs = records();
        // Steps past the end first and then comes back: on row 3 of 3, MoveNext reaches the end,
        // the beep sounds and MoveLast returns to row 3. The row count keeps an empty list from
        // beeping or calling MoveLast.
        if (!rs.isEOF()) rs.MoveNext();
        if (rs.isEOF() && rs.RecordCount() > 0) {
            QApplication::beep();
            rs.MoveLast();
        }
    });
}

void RecordEditor::cmdPrevious_Click() {
    guarded([&] {
        db::Recordset& rs = records();
        // The mirror of cmdNext_Click: from row 1 the step goes before the first row, then beeps
        // and returns to row 1.
        if (!rs.isBOF()) rs.MovePrevious();
        if (rs.isBOF() && rs.RecordCount() > 0) {
            QApplication::beep();
            rs.MoveFirst();
        }
    });
}

void RecordEditor::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift) {
    if (m_mode != RecordMode::Browsing) return;
    // Control must be the only modifier: Ctrl+Up goes to the first row, while Ctrl+Shift+Up counts
    // as a plain Up and goes one row back. Home, End and Escape ignore modifiers.
    const bool ctrlOnly = shift == Qt::ControlModifier;
    switch (keyCode) {
        case Qt::Key_Escape: cmdClose_Click(); break;
        case Qt::Key_End: cmdLast_Click(); break;
        case Qt::Key_Home: cmdFirst_Click(); break;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            if (ctrlOnly)
                cmdFirst_Click();
            else
                cmdPrevious_Click();
            break;
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            if (ctrlOnly)
                cmdLast_Click();
            else
                cmdNext_Click();
            break;
        default: break;
    }
}

void RecordEditor::keyPressEvent(QKeyEvent* e) {
    // Navigation keys are accepted in every mode, so Form does not see them even when Form_KeyDown
    // ignores them during an entry. The keypad flag is masked out because Qt can set it on arrow
    // keys, and Ctrl would then no longer be the only modifier.
    if (isNavigationKey(e->key())) {
        // Escape closes the window only while browsing.
        if (!m_passingKey) Form_KeyDown(e->key(), e->modifiers() & ~Qt::KeypadModifier);
        e->accept();
        return;
    }
    Form::keyPressEvent(e);
}

bool RecordEditor::eventFilter(QObject* o, QEvent* e) {
    // The window sees the navigation keys before the grid and the buttons do.
    if (e->type() == QEvent::KeyPress && !m_passingKey &&
        std::find(m_previewed.begin(), m_previewed.end(), o) != m_previewed.end()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (isNavigationKey(ke->key())) {
            // Escape can close the window inside Form_KeyDown and take the control with it; the
            // guarded pointer then reads null and nothing is sent on.
            const QPointer<QObject> control(o);
            Form_KeyDown(ke->key(), ke->modifiers() & ~Qt::KeypadModifier);
            if (m_keysReachControls && control && control != DataGrid1 && !isUnloaded()) {
                // A copy is sent, since the original ends here. It passes this filter again on its
                // way, and m_passingKey lets it through to the control instead of moving the
                // record a second time.
                const std::unique_ptr<QEvent> key(ke->clone());
                m_passingKey = true;
                QCoreApplication::sendEvent(control, key.get());
                m_passingKey = false;
            }
            // The original key stops here in every mode, so a previewed control gets a navigation
            // key only as the copy sent above.
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

}  // namespace ui
