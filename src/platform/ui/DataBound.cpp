/*
 * Keeps Qt controls in step with a recordset, or with a copy of its rows. A binding takes the
 * recordset's move handler; each move first refreshes the bound boxes and then signals the grid,
 * which redraws and stands on the recordset's row. Conversely, a row picked in the grid moves the
 * recordset, and flags tell the grid's own changes from the user's. The combo and the list copy
 * each row's text and bound value and then need no recordset.
 */
#include "platform/ui/DataBound.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScopedValueRollback>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaText.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Twips.h"

namespace ui {
namespace {

struct Entry {
    QString text;
    QString bound;
};

// The rows of a recordset as (list text, bound value) pairs; throws for unknown columns
// before anything is changed.
std::vector<Entry> readEntries(const db::Recordset& rs, const QString& listField, const QString& boundColumn) {
    const int li = rs.fieldIndex(listField);
    const int bi = rs.fieldIndex(boundColumn);
    if (li < 0) throw db::DbError(QStringLiteral("項目 '%1' が見つかりません。").arg(listField));
    if (bi < 0) throw db::DbError(QStringLiteral("項目 '%1' が見つかりません。").arg(boundColumn));
    std::vector<Entry> out;
    out.reserve(rs.RecordCount());
    // A null value turns into empty text here, and setBoundText() does not search for empty text,
    // so it cannot choose such a row.
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({rs.valueAt(r, li).toString(), rs.valueAt(r, bi).toString()});
    return out;
}

// Takes away the row a list view made current (and selected) for itself, drawn as a choice
// that its owner does not have.
void standOnNoRow(QAbstractItemView* view) {
    // Clearing the selection leaves the current index in place, so that is reset too; NoUpdate
    // keeps the second step from selecting anything.
    view->selectionModel()->clearSelection();
    view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// A view that stands on no row moves to its first row with any key; End and Page Down go
// from there, as they would from a row, before the view takes the key.
void beforeKeyOnNoRow(QAbstractItemView* view, const QKeyEvent* e) {
    if (view->currentIndex().isValid() || (e->key() != Qt::Key_End && e->key() != Qt::Key_PageDown)) return;
    const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
    if (first.isValid()) view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

}  // namespace

// --- DataBinding ----------------------------------------------------------------------

DataBinding::DataBinding(QObject* parent) : QObject(parent) {}

void DataBinding::setRecordset(db::Recordset* rs) {
    m_rs = rs;
    if (m_rs) {
        // The handler outlives neither side: it does nothing once the binding is gone.
        QPointer<DataBinding> self(this);
        // The handler remembers the rs it was installed on: once the binding is attached
        // elsewhere, a move of the older recordset is ignored. The refresh comes first, so a slot
        // of MoveComplete finds the new row in the controls.
        m_rs->setMoveHandler([self, rs] {
            if (!self || self->m_rs != rs) return;
            self->refresh();
            emit self->MoveComplete();
        });
    }
    refresh();
    emit recordsetChanged();
}

void DataBinding::bind(QLineEdit* box, const QString& column) {
    if (!box) return;
    m_bound.push_back({box, column});
    // This fills the new control at once, but also sets the other bound controls back to the row's
    // values, losing text typed but not written back.
    refresh();
}

void DataBinding::bind(QCheckBox* box, const QString& column) {
    if (!box) return;
    m_bound.push_back({box, column});
    refresh();
}

QVariant DataBinding::currentValue(const QString& column) const {
    if (!m_rs) return QVariant();
    // During a pending add the fields are read even at the end, so a row being added to an empty
    // recordset can be shown.
    if (!m_rs->addPending() && (m_rs->isEOF() || m_rs->isBOF())) return QVariant();
    try {
        return m_rs->field(column);
    } catch (const db::DbError&) {
        return QVariant();
    }
}

void DataBinding::refresh() {
    for (const auto& b : m_bound) {
        if (!b.widget) continue;
        const QVariant v = currentValue(b.column);
        if (auto* box = qobject_cast<QLineEdit*>(b.widget.data()))
            box->setText(v.toString());
        else if (auto* check = qobject_cast<QCheckBox*>(b.widget.data()))
            check->setChecked(!v.isNull() && v.toLongLong() != 0);
    }
}

void DataBinding::writeBack() {
    if (!m_rs) return;
    const bool adding = m_rs->addPending();
    for (const auto& b : m_bound) {
        if (!b.widget) continue;
        const QVariant now = currentValue(b.column);
        if (auto* box = qobject_cast<QLineEdit*>(b.widget.data())) {
            // Texts are compared, so a null column and an empty box count as equal and the null is
            // not overwritten with an empty text. If setField() throws, the columns handled before
            // this one have already been set.
            if (adding || now.toString() != box->text()) m_rs->setField(b.column, box->text());
        } else if (auto* check = qobject_cast<QCheckBox*>(b.widget.data())) {
            // Truth is compared, not numbers: a stored -1 stays -1 while the box remains checked,
            // and a changed box is written as 1 or 0.
            const bool was = !now.isNull() && now.toLongLong() != 0;
            if (adding || was != check->isChecked())
                m_rs->setField(b.column, check->isChecked() ? 1 : 0);
        }
    }
}

// A destroyed control still gets a place, as an invalid value, because showValues() pairs values
// and controls by position alone.
QVariantList DataBinding::shownValues() const {
    QVariantList out;
    for (const auto& b : m_bound) {
        if (auto* box = qobject_cast<QLineEdit*>(b.widget.data()))
            out << box->text();
        else if (auto* check = qobject_cast<QCheckBox*>(b.widget.data()))
            out << check->isChecked();
        else
            out << QVariant();
    }
    return out;
}

void DataBinding::showValues(const QVariantList& values) {
    for (size_t i = 0; i < m_bound.size() && i < static_cast<size_t>(values.size()); ++i) {
        QWidget* w = m_bound[i].widget.data();
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->setText(values[static_cast<qsizetype>(i)].toString());
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->setChecked(values[static_cast<qsizetype>(i)].toBool());
    }
}

// --- DataCombo ------------------------------------------------------------------------

ChoiceCombo::ChoiceCombo(QWidget* parent) : QComboBox(parent) { view()->installEventFilter(this); }

bool ChoiceCombo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == view() && e->type() == QEvent::KeyPress) beforeKeyOnNoRow(view(), static_cast<QKeyEvent*>(e));
    return QComboBox::eventFilter(watched, e);
}

void ChoiceCombo::showPopup() {
    const bool chosen = currentIndex() >= 0;
    QComboBox::showPopup();
    if (!chosen) standOnNoRow(view());
}

DataCombo::DataCombo(QWidget* parent) : ChoiceCombo(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
    // A list that fills when it gets the focus holds its rows before a click or Alt+Down
    // opens it, also when the focus came with its window's activation.
    onGotFocus(this, [this] { emit GotFocus(); });
}

void DataCombo::setRowSource(const db::Recordset& rs, const QString& listField, const QString& boundColumn) {
    const std::vector<Entry> entries = readEntries(rs, listField, boundColumn);
    const bool hadChoice = currentIndex() >= 0;
    {
        // Adding to an empty combo makes Qt choose the first entry, hence the step back to -1
        // below. Without the blocker these steps would send Change for choices nobody made. The
        // one Change that is due is sent after the blocker is gone.
        QSignalBlocker block(this);
        QComboBox::clear();
        for (const auto& e : entries) addItem(e.text, e.bound);
        setCurrentIndex(-1);
    }
    if (hadChoice) emit Change();
}

void DataCombo::clearRows() {
    const bool hadChoice = currentIndex() >= 0;
    {
        QSignalBlocker block(this);
        QComboBox::clear();
    }
    if (hadChoice) emit Change();
}

QString DataCombo::BoundText() const {
    return currentIndex() >= 0 ? currentData().toString() : QString();
}

void DataCombo::setBoundText(const QString& code) {
    int idx = -1;
    // An empty code skips the search, so it clears the choice even when a row has an empty bound
    // value. Whole texts are compared: "01" does not find "1".
    if (!code.isEmpty())
        for (int i = 0; i < count(); ++i)
            if (itemData(i).toString() == code) {
                idx = i;
                break;
            }
    if (idx != currentIndex()) setCurrentIndex(idx);
}

void DataCombo::setText(const QString& t) {
    const int idx = t.isEmpty() ? -1 : findText(t, Qt::MatchExactly);
    if (idx != currentIndex()) setCurrentIndex(idx);
}

// --- DataList -------------------------------------------------------------------------

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

void ChoiceList::focusInEvent(QFocusEvent* e) {
    const bool chosen = selectionModel()->hasSelection();
    QListWidget::focusInEvent(e);
    if (!chosen) standOnNoRow(this);
}

void ChoiceList::keyPressEvent(QKeyEvent* e) {
    beforeKeyOnNoRow(this, e);
    QListWidget::keyPressEvent(e);
}

DataList::DataList(QWidget* parent) : ChoiceList(parent) {
    // Change follows the selection, not the current row, so moving the current index alone with
    // NoUpdate sends nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { emit Change(); });
}

void DataList::setRowSource(const db::Recordset& rs, const QString& listField, const QString& boundColumn) {
    const std::vector<Entry> entries = readEntries(rs, listField, boundColumn);
    const bool hadChoice = !selectedItems().isEmpty();
    {
        // Only the list's own signals are silenced; its models still keep the view up to date.
        // Each new item appends itself to the list, which owns it.
        QSignalBlocker block(this);
        QListWidget::clear();
        for (const auto& e : entries) {
            auto* item = new QListWidgetItem(e.text, this);
            item->setData(Qt::UserRole, e.bound);
        }
        setCurrentRow(-1);
        clearSelection();
    }
    if (hadChoice) emit Change();
}

void DataList::clearRows() {
    const bool hadChoice = !selectedItems().isEmpty();
    {
        QSignalBlocker block(this);
        QListWidget::clear();
    }
    if (hadChoice) emit Change();
}

QString DataList::BoundText() const {
    const auto sel = selectedItems();
    return sel.isEmpty() ? QString() : sel.front()->data(Qt::UserRole).toString();
}

QString DataList::text() const {
    const auto sel = selectedItems();
    return sel.isEmpty() ? QString() : sel.front()->text();
}

void DataList::selectFirst(int role, const QString& value) {
    int row = -1;
    if (!value.isEmpty())
        for (int i = 0; i < count(); ++i)
            if (item(i)->data(role).toString() == value) {
                row = i;
                break;
            }
    if (row < 0) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        // ClearAndSelect also selects a row that is already current but not chosen, where changing
        // the current row alone would do nothing.
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

void DataList::setBoundText(const QString& code) { selectFirst(Qt::UserRole, code); }

void DataList::setText(const QString& t) { selectFirst(Qt::DisplayRole, t); }

// --- DataGrid -------------------------------------------------------------------------

class DataGrid::Model : public QAbstractTableModel {
public:
    explicit Model(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    db::Recordset* rs() const { return m_grid->m_source ? m_grid->m_source->recordset() : nullptr; }

    // This is the count the view was told at the last reload, not the live one, since a model must
    // announce a change of shape.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid()) return 0;
        return m_rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        if (parent.isValid()) return 0;
        return m_columns.size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        db::Recordset* r = rs();
        // Values are read live but the shape dates from the last reload, so the view can ask for
        // cells that are gone. If 5 rows were shown and 3 remain, rows 3 and 4 come back blank.
        if (!r || index.row() >= r->RecordCount() || index.column() >= r->fieldCount()) return QVariant();
        try {
            return m_grid->display(index.column(), r->valueAt(index.row(), index.column()));
        } catch (const db::DbError&) {
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        if (o == Qt::Horizontal) return section < m_columns.size() ? m_columns[section] : QVariant();
        return section + 1;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Takes the recordset's present shape; true when it differs from the one shown.
    bool shapeChanged() const {
        db::Recordset* r = rs();
        const int rows = r ? r->RecordCount() : 0;
        const QStringList cols = r ? r->fieldNames() : QStringList();
        return rows != m_rows || cols != m_columns;
    }
    void reload() {
        beginResetModel();
        db::Recordset* r = rs();
        m_rows = r ? r->RecordCount() : 0;
        m_columns = r ? r->fieldNames() : QStringList();
        endResetModel();
    }
    void touchAll() {
        if (m_rows > 0 && !m_columns.isEmpty())
            emit dataChanged(index(0, 0), index(m_rows - 1, m_columns.size() - 1));
    }

private:
    DataGrid* m_grid;
    int m_rows = 0;
    QStringList m_columns;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    m_model = new Model(this);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(twips(255));
    // Connected after setModel(), which gives the view a new selection model. Moves between cells
    // of one row do not fire currentRowChanged.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { userRowChanged(current); });
    m_reveal.setSingleShot(true);
    connect(&m_reveal, &QTimer::timeout, this, [this] {
        if (currentIndex().isValid()) scrollTo(currentIndex());
    });
    // The user scrolled meanwhile (the wheel, a scroll bar): the rows stay where they were put.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, &m_reveal, &QTimer::stop);
}

DataGrid::~DataGrid() {
    // The base class would cut these connections too, but only after the members their handlers
    // use have been destroyed.
    disconnect(m_moveConn);
    disconnect(m_changeConn);
}

void DataGrid::setDataSource(DataBinding* source) {
    disconnect(m_moveConn);
    disconnect(m_changeConn);
    m_source = source;
    if (source) {
        m_moveConn = connect(source, &DataBinding::MoveComplete, this, [this] { followRecordset(); });
        m_changeConn = connect(source, &DataBinding::recordsetChanged, this, [this] { refreshRows(); });
    }
    refreshRows();
}

void DataGrid::refreshRows() {
    // While m_syncing is set, userRowChanged() ignores the grid's signals. The reset loses the
    // current row, so followRecordset() has to choose it again afterwards.
    m_syncing = true;
    m_model->reload();
    applyLayout();
    m_syncing = false;
    followRecordset();
}

void DataGrid::setColumnWidthTwips(int column, int tw) {
    // Kept by column number, so a width may be given before there are columns; each later reload
    // applies it.
    m_widths[column] = tw;
    applyLayout();
}

void DataGrid::setColumnFormat(int column, Formatter format) {
    if (format)
        m_formats[column] = std::move(format);
    else
        m_formats.erase(column);
    m_model->touchAll();
}

DataGrid::Formatter DataGrid::dateFormat(const QString& qtFormat) {
    return [qtFormat](const QVariant& v) {
        const QString t = v.toString();
        if (t.isEmpty()) return t;
        if (auto d = jptext::parseDate(t)) return d->toString(qtFormat);
        return t;
    };
}

DataGrid::Formatter DataGrid::booleanFormat(const QString& trueText, const QString& falseText,
                                            const QString& nullText) {
    return [=](const QVariant& v) {
        // Null is tested first because it would convert to 0 and show as falseText.
        if (v.isNull()) return nullText;
        return v.toLongLong() != 0 ? trueText : falseText;
    };
}

QString DataGrid::display(int column, const QVariant& v) const {
    auto it = m_formats.find(column);
    if (it != m_formats.end()) return it->second(v);
    return v.toString();
}

void DataGrid::applyLayout() {
    const int n = m_model->columnCount();
    for (int c = 0; c < n; ++c) {
        auto it = m_widths.find(c);
        bool hidden = false;
        if (it != m_widths.end()) {
            // A width that was set decides alone: 1200 for the ID column shows it, 0 hides it. The
            // hidden state is set for each column, since the layout of an earlier recordset may
            // have hidden the same position.
            hidden = it->second <= 0;
            if (!hidden) setColumnWidth(c, twips(it->second));
        } else {
            hidden = db::sameName(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  QStringLiteral("ID"));
        }
        setColumnHidden(c, hidden);
    }
}

void DataGrid::followRecordset() {
    if (m_model->shapeChanged()) {
        m_syncing = true;
        m_model->reload();
        applyLayout();
        m_syncing = false;
    } else {
        m_model->touchAll();
    }
    db::Recordset* r = m_model->rs();
    // Counted from 0, or -1 without a current row. After a click on row 4, userRowChanged() asks
    // for position 5 and this gives 4, the grid's own row, so the method returns early. A reload
    // above leaves no current row, and the row is chosen again.
    const int row = (r && !r->isEOF() && !r->isBOF()) ? r->currentIndex() : -1;
    // The recordset came to the row the user chose: the grid stands on it already. Choosing
    // it again would scroll the rows under the pointer in the middle of a click.
    if (m_followingUser && row >= 0 && currentIndex().row() == row) return;
    m_syncing = true;
    if (row >= 0 && row < m_model->rowCount()) {
        // The current cell must be in a visible column, as scrollTo() does nothing for a hidden
        // one: with ID hidden in column 0, col becomes 1. The search stops at the last column.
        int col = 0;
        while (col < m_model->columnCount() - 1 && isColumnHidden(col)) ++col;
        const QModelIndex idx = m_model->index(row, col);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

void DataGrid::userRowChanged(const QModelIndex& current) {
    // Changes made under m_syncing came from the recordset itself; sending them back would move it
    // a second time.
    if (m_syncing || !current.isValid()) return;
    db::Recordset* r = m_model->rs();
    if (!r) return;
    const int row = current.row();
    if (!r->isEOF() && !r->isBOF() && r->currentIndex() == row) return;
    try {
        const QScopedValueRollback following(m_followingUser, true);
        // Grid rows count from 0, absolute positions from 1. A move reported during this call
        // reaches followRecordset() with m_followingUser set; the rollback clears the flag even on
        // an exception.
        r->setAbsolutePosition(row + 1);
    } catch (const db::DbError& e) {
        reportFailure(e, this);
        // By now m_followingUser is false again, so the grid really goes back to the recordset's
        // row, and RowColChange is not sent.
        followRecordset();
        return;
    }
    emit RowColChange();
}

void DataGrid::withoutScrolling(const std::function<void()>& handle) {
    // With auto-scroll on, the view scrolls to a row as soon as it becomes current. The earlier
    // setting is put back afterwards.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    handle();
    setAutoScroll(scrolls);
}

void DataGrid::mousePressEvent(QMouseEvent* e) {
    // Drops a scroll still waiting from the click before, so the rows do not move under this
    // press.
    m_reveal.stop();
    withoutScrolling([&] { QTableView::mousePressEvent(e); });
}

void DataGrid::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(e);
    else if (viewport()->rect().contains(e->position().toPoint()))
        withoutScrolling([&] { QTableView::mouseMoveEvent(e); });
    // Held out of the rows shown, the pointer chooses none: the rows under it do not show.
}

void DataGrid::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    // A press on the row already chosen, released over no row, would leave that row current
    // but no longer drawn as chosen.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent())) {
        const QScopedValueRollback syncing(m_syncing, true);
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Starting a running timer begins its wait anew, so the second release of a double click puts
    // the scroll off again. A row already in full view does not move.
    m_reveal.start(QApplication::doubleClickInterval());
}

}  // namespace ui
