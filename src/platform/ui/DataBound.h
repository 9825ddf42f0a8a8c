#pragma once
// Controls bound to recordsets:
// - DataBinding: text boxes and check boxes showing columns of a recordset's current row,
//   and the recordset's move notification (MoveComplete). One binding per recordset: it
//   takes the recordset's move handler.
// - DataCombo / DataList: a list of a recordset's rows showing one column (list field)
//   and yielding another (bound column) as BoundText; empty when nothing is chosen.
// - ChoiceList, ChoiceCombo: the list and the combo of one choice under DataList and
//   DataCombo, for lists filled by hand; each shows a row as chosen only when one is.
// - DataGrid: a read-only table of a recordset's rows whose current row follows the
//   recordset, and the recordset follows the row the user chooses. The row drawn as chosen
//   is always the recordset's current row, however it was chosen (a click, keys, the wheel).

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace db {
class Recordset;
}

namespace ui {

class DataBinding : public QObject {
    Q_OBJECT
public:
    explicit DataBinding(QObject* parent = nullptr);

    // Attaches to the recordset and shows its current row. Call it again whenever the
    // recordset has been opened anew (assigning a new query result drops the handler).
    // Null detaches: the bound controls are emptied.
    void setRecordset(db::Recordset* rs);
    db::Recordset* recordset() const { return m_rs; }

    // Binds a control to a column by name. A check box shows a Boolean column (1/0).
    void bind(QLineEdit* box, const QString& column);
    void bind(QCheckBox* box, const QString& column);

    // Shows the current row (or the row being added) in the bound controls; empty
    // controls when there is no current row. Moves refresh by themselves; call it after
    // AddNew and CancelUpdate.
    void refresh();
    // Writes the bound controls into the current row (or the row being added), pending
    // until the recordset's Update. Only values that differ from the row are written, all
    // of them for a row being added. Throws db::DbError as setField does.
    void writeBack();
    // What the bound controls show now (texts and check states, in binding order), and
    // showing such values again: what a user typed survives a re-read of the rows.
    QVariantList shownValues() const;
    void showValues(const QVariantList& values);

signals:
    // After every move of the recordset's current row (the controls already show it).
    void MoveComplete();
    // The binding was attached to a (new) recordset or detached.
    void recordsetChanged();

private:
    QVariant currentValue(const QString& column) const;

    struct Bound {
        QPointer<QWidget> widget;
        QString column;
    };
    db::Recordset* m_rs = nullptr;
    std::vector<Bound> m_bound;
};

// A combo whose drop-down list shows a row as chosen only when one is. Opened while nothing
// is chosen, the list would stand on its first row, drawn as chosen, and Enter would pick
// it; here it stands on none: Enter picks nothing, Down or a click chooses as in any list.
class ChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceCombo(QWidget* parent = nullptr);
    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class DataCombo : public ChoiceCombo {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Offers the recordset's rows as they are now (a copy: the recordset may be released
    // afterwards), showing listField and yielding boundColumn. Clears the choice (a Change
    // when there was one). Throws db::DbError for an unknown column; the list keeps its
    // rows then.
    void setRowSource(const db::Recordset& rs, const QString& listField, const QString& boundColumn);
    // Drops all rows (and the choice).
    void clearRows();

    // The bound value of the chosen entry; empty when nothing is chosen.
    QString BoundText() const;
    // Chooses the first entry whose bound value is code; nothing chosen when none has it.
    void setBoundText(const QString& code);
    // The shown text of the chosen entry; empty when nothing is chosen.
    QString text() const { return currentIndex() >= 0 ? currentText() : QString(); }
    // Chooses the first entry showing t; the empty text (or an unknown one) clears the choice.
    void setText(const QString& t);
    void clearText() { setText(QString()); }

signals:
    // The choice (and so the text) changed, by the user or by code.
    void Change();
    // The list got the focus, as ui::onGotFocus tells it (platform/ui/Fields.h).
    void GotFocus();
};

// A list of one choice that shows a row as chosen only when one is. A list view that gets
// the focus (with its window, by code or by Tab) makes its first row the current one, drawn
// much like a choice that its owner, reading the selection, does not find. Down or a click
// then chooses a row as in any list (End the last one).
class ChoiceList : public QListWidget {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class DataList : public ChoiceList {
    Q_OBJECT
public:
    explicit DataList(QWidget* parent = nullptr);

    void setRowSource(const db::Recordset& rs, const QString& listField, const QString& boundColumn);
    void clearRows();
    QString BoundText() const;
    void setBoundText(const QString& code);
    QString text() const;
    void setText(const QString& t);
    void clearText() { setText(QString()); }

signals:
    void Change();

private:
    // Selects the first entry whose value in the role equals the text; none for "" or no match.
    void selectFirst(int role, const QString& value);
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Shows the rows of the binding's recordset with the column names as headings and
    // follows its moves; null detaches (an empty grid). Bind again after rows were added,
    // deleted or the recordset reopened (moves and sorts are followed by themselves).
    void setDataSource(DataBinding* source);
    DataBinding* dataSource() const { return m_source; }

    // Column layout, kept across bindings. A width of 0 hides the column; the ID column
    // is hidden unless given a width.
    void setColumnWidthTwips(int column, int twips);
    using Formatter = std::function<QString(const QVariant&)>;
    void setColumnFormat(int column, Formatter format);
    // "yyyy/MM/dd" and the like for dates stored as typed text (2009/1/1 shows as
    // 2009/01/01); a text that is not a date shows as it is.
    static Formatter dateFormat(const QString& qtFormat = QStringLiteral("yyyy/MM/dd"));
    // A Boolean column (1/0/NULL) shown as the given texts.
    static Formatter booleanFormat(const QString& trueText = QStringLiteral("True"),
                                   const QString& falseText = QStringLiteral("False"),
                                   const QString& nullText = QString());

    // Reads the rows again from the recordset.
    void refreshRows();

signals:
    // The user made another row current; the recordset has already moved to it.
    void RowColChange();

protected:
    // The rows stand still under a pressed button, so that the row pressed is the row
    // released on, and the button held out of the rows shown chooses none there; a row that
    // shows only in part comes into view after the click, unless the user scrolled meanwhile.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    class Model;
    void followRecordset();
    void applyLayout();
    void userRowChanged(const QModelIndex& current);
    // The view's own handling of a mouse event, without its scrolling to the current row.
    void withoutScrolling(const std::function<void()>& handle);
    QString display(int column, const QVariant& v) const;

    Model* m_model = nullptr;
    QPointer<DataBinding> m_source;
    QMetaObject::Connection m_moveConn, m_changeConn;
    std::map<int, int> m_widths;
    std::map<int, Formatter> m_formats;
    bool m_syncing = false;
    // True while the recordset moves to the row the user chose in the grid.
    bool m_followingUser = false;
    // Brings the current row into view once a click is over (not before a second click of a
    // double click could come, which would land on another row).
    QTimer m_reveal;
};

}  // namespace ui
