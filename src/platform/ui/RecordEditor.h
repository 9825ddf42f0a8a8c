#pragma once
// Base of the record editors: a grid and a form over one recordset, the command strip
// 追加 / 編集 / 削除 / 閉じる (更新 and ｷｬﾝｾﾙ in the places of the first two) and the
// navigation strip |◀ ◀ status ▶ ▶|.
//
// The editor is in one of three modes, and each command that runs through leaves it so:
//
//   command  from       to         shown                        編集/削除, navigation
//   (load)   -          browsing   追加 編集 削除 閉じる          enabled when there are rows
//   追加     browsing   adding     更新 ｷｬﾝｾﾙ                    navigation disabled
//   編集     browsing   editing    更新 ｷｬﾝｾﾙ                    navigation disabled
//   更新     adding/    browsing   追加 編集 削除 閉じる          enabled when there are rows
//            editing
//   ｷｬﾝｾﾙ    adding/    browsing   追加 編集 削除 閉じる          navigation enabled; 編集/削除
//            editing                                            as they were
//   削除     browsing   browsing   追加 編集 削除 閉じる          enabled when rows are left
//
// ｷｬﾝｾﾙ of an entry typed into asks first (Form::mayLeave), いいえ keeping the mode and the
// entries. A refused or failed 更新 leaves the mode as it was, with the user's entries in place. The
// grid is hidden while adding or editing. While browsing, the row the grid draws as chosen is
// the current row: the one the form shows, the status counts and the commands act on, however
// the user came to it. The navigation keys (Escape closes) work only
// while browsing. The window sees them before the controls made with previewKeys; by
// default it keeps them, with setNavigationKeysReachControls(true) they go on to the control
// that has the focus afterwards (a text box's Home and End, the arrows of option buttons),
// except in the grid, which already follows the row the window moved to. Escape never
// closes the window while adding or editing.
//
// A window derives from it, makes its own controls and calls makeGrid and makeStrips where
// they belong in its tab order, attaches its recordset and fills in the hooks:
//
//   connection()      the connection 更新 and 削除 write through
//   mayAdd()          追加's refusals before anything changes (it shows them; false stops it)
//   layoutGrid()      the grid's column widths and formats (after every binding)
//   beginEntry(mode)  追加 / 編集 began: enable the form, remember what ｷｬﾝｾﾙ puts back, focus
//   restoreEntry()    ｷｬﾝｾﾙ: put back what beginEntry remembered
//   endEntry()        back to browsing after ｷｬﾝｾﾙ or 更新: disable the form
//   entryComplete()   更新's own check before anything is written (false stops it)
//   store(conn, add)  write the pending row; runs inside the transaction. A refusal found
//                     there is returned, and what store wrote before it is taken back:
//                     更新 shows it (ui::refuse) and leaves the mode as a refused
//                     entryComplete does
//   reload()          read the rows again after store, in its transaction (default: Requery)
//   afterStore(added) after a stored 更新, back on the row that was current when 追加 or
//                     編集 began: a window that stands elsewhere moves there
//   mayRemove()       削除's refusals before its question
//   removeQuestion()  the text of 削除's question
//   remove(conn)      delete the current row; runs inside the transaction (default: Delete).
//                     A refusal found there is returned, and what remove wrote before it is
//                     taken back: 削除 shows it and browses the rows as they are, on the row
//                     it stood on
//   afterRemove(done) after 削除's question: done after a deletion (the grid bound again,
//                     the row after the deleted one current, the buttons set for what is
//                     left), not done after No; not called after a refusal or a failure
//
// Every handler leaves through the failure door (ui::guarded); store (with the rows read
// again) and remove run in one transaction (db::keptIf), so a failure there rolls back and
// shows the 取消 message, and a refusal takes back what was written before it. After either
// the rows are read again where the snapshot already held the change that was taken back,
// and the user's entries stay in the form.

#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Refusal.h"

class QFrame;
class QLabel;
class QPushButton;

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace ui {

class DataBinding;
class DataGrid;

enum class RecordMode { Browsing, Adding, Editing };

class RecordEditor : public Form {
    Q_OBJECT
public:
    explicit RecordEditor(QWidget* parent = nullptr);
    ~RecordEditor() override;

    DataGrid* DataGrid1 = nullptr;
    QFrame* picButtons = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFrame* picStatBox = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    // True: the browse commands shown and navigation enabled; false: 更新 and ｷｬﾝｾﾙ shown and
    // navigation disabled. It does not look at the row count.
    void SetButtons(bool b);

    RecordMode mode() const { return m_mode; }
    bool adding() const { return m_mode == RecordMode::Adding; }
    bool editing() const { return m_mode == RecordMode::Editing; }

protected:
    // How the two strips along the bottom of the window are drawn (twips): the command strip,
    // and right below it the status strip, which ends at the window's bottom; both span the
    // window. The defaults are the thin strips whose buttons fill them (the dictionary's
    // editors).
    struct Strips {
        int height = 300;       // height of each strip
        int buttonTop = 0;      // top of the buttons and of the status text inside a strip
        int buttonHeight = 300;
        int commandWidth = 1095;
        std::array<int, 4> commandLefts{290, 1675, 3060, 4445};  // 追加 編集 削除 閉じる; 更新 and ｷｬﾝｾﾙ take the first two
        int navigationWidth = 345;
        int statusHeight = 285;  // 0: as high as the buttons
    };
    DataGrid* makeGrid(int left, int top, int width, int height);
    // Makes the strips; the window has its size already.
    void makeStrips(const Strips& strips);
    void makeStrips() { makeStrips(Strips{}); }
    // The window sees the navigation keys before this control does (key preview).
    void previewKeys(QWidget* w);
    // Whether a navigation key the window has seen goes on to the previewed control (false:
    // the window keeps it).
    void setNavigationKeysReachControls(bool on) { m_keysReachControls = on; }

    // Attaches the recordset the editor works on (again after it was opened anew).
    void attachRecords(db::Recordset& rs);
    db::Recordset& records();
    DataBinding* binding() const { return m_binding; }

    // Browsing from the rows as they are: the grid bound and shown, 編集/削除 and
    // navigation following the row count, the status text.
    void showRecords();
    // After a load that failed: nothing can be added, edited, deleted or moved.
    void lockRecords();
    // Binds the grid to the recordset and lays it out.
    void bindGrid();
    // The status text: "Record: " and the position (0 before the first row).
    void showPosition();

    virtual db::Connection& connection() = 0;
    virtual void layoutGrid() {}
    virtual bool mayAdd() { return true; }
    virtual void beginEntry(RecordMode mode) { (void)mode; }
    virtual void restoreEntry() {}
    virtual void endEntry() {}
    virtual bool entryComplete() { return true; }
    virtual Refusal store(db::Connection& conn, bool adding) = 0;
    virtual void reload();
    virtual void afterStore(bool added) { (void)added; }
    virtual bool mayRemove() { return true; }
    virtual QString removeQuestion() = 0;
    virtual Refusal remove(db::Connection& conn);
    virtual void afterRemove(bool removed) { (void)removed; }

    // An entry begun with 追加 or 編集 and typed into since, not stored: the close box and ｷｬﾝｾﾙ
    // ask before it goes.
    QString unstoredTyping() const override;

    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Hides the grid while an entry or a deletion is made, the record staying the one chosen,
    // and shows it again, with the focus where the grid had it.
    void hideGrid();
    void showGrid();
    void enableBrowsing(bool hasRows);
    void layoutStatus();
    void backToRemembered();
    void recoverStore(const QVariantList& typed);
    // The rows read again after a removal that was taken back; `current` (a bookmark) the row
    // then current, the first row when none is given.
    void recoverRemove(const QVariant& current = QVariant());

    DataBinding* m_binding;
    bool m_gridHadFocus = false;
    // Until a recordset is attached (a load that failed) the editor works on no rows.
    std::unique_ptr<db::Recordset> m_none;
    db::Recordset* m_rs;
    std::vector<QWidget*> m_previewed;
    bool m_keysReachControls = false;
    // True while a navigation key the window has handled goes on to its control: when the
    // control leaves it, it reaches the window again and is not handled twice.
    bool m_passingKey = false;
    RecordMode m_mode = RecordMode::Browsing;
    // The row 更新 and ｷｬﾝｾﾙ go back to: the current row when 追加 or 編集 began.
    QVariant m_bookmark;
    // What the form showed when 追加 or 編集 began (shownInput).
    QStringList m_entryBegun;
    int m_statusTop = 0;
    int m_statusHeight = 0;
    int m_buttonHeight = 0;
    int m_navigationWidth = 0;
};

}  // namespace ui
