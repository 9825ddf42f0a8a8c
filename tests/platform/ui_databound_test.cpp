#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/MsgBox.h"
#include "support/Fixtures.h"

namespace {

class UiDataBound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(QStringLiteral("t.db")));
        conn->executeScript(QStringLiteral(
            "CREATE TABLE 章 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 文章形式Code TEXT, Code TEXT, 章 TEXT,"
            " 選択フラグ INTEGER);"
            "INSERT INTO 章 (文章形式Code, Code, 章, 選択フラグ) VALUES"
            " ('1','01','総則',1), ('1','02','採用',0), ('1','10','服務規律',NULL), ('1','70','独自',1);"
            "CREATE TABLE 施行日 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 規程Code TEXT, 年月日 TEXT);"
            "INSERT INTO 施行日 (規程Code, 年月日) VALUES ('01','2009/1/1'), ('01','2010/04/01');"));
    }
    db::Recordset chapters() { return conn->query(QStringLiteral("select * from 章 order by Cint(Code)")); }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

TEST_F(UiDataBound, ComboShowsTheListFieldAndYieldsTheBoundColumn) {
    ui::DataCombo combo;
    QSignalSpy changes(&combo, &ui::DataCombo::Change);
    combo.setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("総則"));
    EXPECT_EQ(combo.BoundText(), QString());  // nothing chosen after filling
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(changes.count(), 0);

    combo.setCurrentIndex(2);  // as the user picks
    EXPECT_EQ(combo.BoundText(), QStringLiteral("10"));
    EXPECT_EQ(combo.text(), QStringLiteral("服務規律"));
    EXPECT_EQ(changes.count(), 1);

    combo.clearText();
    EXPECT_EQ(combo.BoundText(), QString());
    EXPECT_EQ(changes.count(), 2);
    combo.clearText();  // no choice, no change
    EXPECT_EQ(changes.count(), 2);

    combo.setBoundText(QStringLiteral("02"));
    EXPECT_EQ(combo.text(), QStringLiteral("採用"));
    combo.setBoundText(QStringLiteral("99"));
    EXPECT_EQ(combo.BoundText(), QString());
    combo.setText(QStringLiteral("総則"));
    EXPECT_EQ(combo.BoundText(), QStringLiteral("01"));

    // Filling again drops the choice: a change, as emptying the text is.
    const int before = changes.count();
    combo.setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    EXPECT_EQ(combo.BoundText(), QString());
    EXPECT_EQ(changes.count(), before + 1);
}

TEST_F(UiDataBound, ComboKeepsItsRowsWhenTheSourceIsUnusable) {
    ui::DataCombo combo;
    combo.setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    EXPECT_THROW(combo.setRowSource(chapters(), QStringLiteral("条"), QStringLiteral("Code")), db::DbError);
    EXPECT_EQ(combo.count(), 4);
    // The rows are a copy: the recordset may go away.
    {
        db::Recordset rs = conn->query(QStringLiteral("select Code, 章 from 章 where Code >= ? order by Code"),
                                       {QStringLiteral("10")});
        combo.setRowSource(rs, QStringLiteral("章"), QStringLiteral("Code"));
    }
    ASSERT_EQ(combo.count(), 2);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.BoundText(), QStringLiteral("70"));
}

TEST_F(UiDataBound, ComboGotFocusWhenEnteredNotWhenTheFocusOnlyComesBack) {
    // Two lists in a window, and another window that takes the activation away, as a
    // message box or a second window of the program does.
    QWidget w;
    auto* first = new ui::DataCombo(&w);
    auto* second = new ui::DataCombo(&w);
    second->move(0, 40);
    first->setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    QSignalSpy gotFirst(first, &ui::DataCombo::GotFocus);
    QSignalSpy gotSecond(second, &ui::DataCombo::GotFocus);
    QWidget other;
    auto activate = [](QWidget& win) {
        win.show();
        win.activateWindow();
        return QTest::qWaitForWindowActive(&win);
    };

    // The window opens: its first list gets the focus with the activation, and enters it.
    ASSERT_TRUE(activate(w));
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(gotFirst.count(), 1);
    // The window is left and comes back: the focus only returns.
    ASSERT_TRUE(activate(other));
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(gotFirst.count(), 1);
    // Its popup opens and closes: the same.
    QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(first->view()->isVisible());
    first->hidePopup();
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(gotFirst.count(), 1);
    // Code moves the focus while another window is active (a message box answered): the
    // list focused enters when its window comes back.
    ASSERT_TRUE(activate(other));
    second->setFocus();
    ASSERT_TRUE(activate(w));
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(gotSecond.count(), 1);
    // Entered by the mouse: a GotFocus each time.
    QTest::mouseClick(first, Qt::LeftButton);
    first->hidePopup();
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(gotFirst.count(), 2);
    EXPECT_EQ(gotSecond.count(), 1);
}

TEST_F(UiDataBound, ListChoiceIsTheSelectedEntryOnly) {
    ui::DataList list;
    list.setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    ASSERT_EQ(list.count(), 4);
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate);  // current but not chosen
    EXPECT_EQ(list.BoundText(), QString());
    list.setCurrentRow(3, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(list.BoundText(), QStringLiteral("70"));
    EXPECT_EQ(list.text(), QStringLiteral("独自"));
    list.setBoundText(QStringLiteral("01"));
    EXPECT_EQ(list.text(), QStringLiteral("総則"));
    list.setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    EXPECT_EQ(list.BoundText(), QString());
}

// A list reached with Tab shows no row as chosen while none is (the view would make its first
// row current, drawn much like a choice that BoundText does not find); Down, or a click,
// then chooses as in any list.
TEST_F(UiDataBound, AListShowsAChoiceOnlyWhenThereIsOne) {
    QWidget w;
    auto* field = new QLineEdit(&w);
    auto* list = new ui::DataList(&w);
    list->setGeometry(0, 30, 200, 120);
    list->setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(field->hasFocus());
    const QImage unchosen = testing_support::rowPicture(list, 0);
    ASSERT_TRUE(testing_support::tabInto(list));
    EXPECT_TRUE(testing_support::showsNoChoice(list, unchosen));
    EXPECT_EQ(list->BoundText(), QString());
    // Round the window and back: still none.
    ASSERT_TRUE(testing_support::tabInto(field));
    ASSERT_TRUE(testing_support::tabInto(list));
    EXPECT_TRUE(testing_support::showsNoChoice(list, unchosen));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->BoundText(), QStringLiteral("01"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(list->BoundText(), QStringLiteral("10"));
    // A choice stays when the list is left and entered again.
    ASSERT_TRUE(testing_support::tabInto(field));
    ASSERT_TRUE(testing_support::tabInto(list));
    EXPECT_EQ(list->BoundText(), QStringLiteral("10"));
    EXPECT_EQ(list->currentRow(), 2);
    // Without a choice, End goes to the last row, as from any row.
    list->setBoundText(QString());
    ASSERT_TRUE(testing_support::tabInto(field));
    ASSERT_TRUE(testing_support::tabInto(list));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->BoundText(), QStringLiteral("70"));
}

// The drop-down list of a combo opened while nothing is chosen shows no row as chosen (its
// view, given the focus, would make the first row current, and Enter would pick it): Enter
// picks nothing; Down, then Enter, chooses as in any list. Opened over a choice, it stands
// on that one.
TEST_F(UiDataBound, AComboListShowsAChoiceOnlyWhenThereIsOne) {
    const struct {
        const char* what;
        std::function<QComboBox*(QWidget*)> make;
    } combos[] = {
        {"filled by hand",
         [](QWidget* p) {
             auto* c = new ui::ChoiceCombo(p);
             c->addItems({QStringLiteral("総則"), QStringLiteral("採用"), QStringLiteral("服務規律")});
             c->setCurrentIndex(-1);
             return c;
         }},
        {"rows of a recordset",
         [this](QWidget* p) {
             auto* c = new ui::DataCombo(p);
             c->setRowSource(chapters(), QStringLiteral("章"), QStringLiteral("Code"));
             return c;
         }},
    };
    for (const auto& c : combos) {
        SCOPED_TRACE(c.what);
        QWidget w;
        auto* field = new QLineEdit(&w);
        QComboBox* combo = c.make(&w);
        combo->setGeometry(0, 30, 200, 25);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(field->hasFocus());
        ASSERT_TRUE(testing_support::tabInto(combo));
        QAbstractItemView* list = combo->view();
        // Opened by either key, as often as the user likes: no row chosen, Enter picks none.
        for (Qt::Key open : {Qt::Key_Space, Qt::Key_F4, Qt::Key_Space}) {
            QTest::keyClick(combo, open);
            ASSERT_TRUE(list->isVisible());
            EXPECT_FALSE(list->currentIndex().isValid()) << "row " << list->currentIndex().row();
            EXPECT_FALSE(list->selectionModel()->hasSelection());
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_EQ(combo->currentIndex(), -1);
            if (list->isVisible()) QTest::keyClick(list, Qt::Key_Escape);
            ASSERT_FALSE(list->isVisible());
            EXPECT_EQ(combo->currentIndex(), -1);
        }
        QTest::keyClick(combo, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(combo->currentIndex(), 0);
        // The choice is where the list opens next time; Down goes on from it.
        QTest::keyClick(combo, Qt::Key_Space);
        EXPECT_EQ(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(combo->currentIndex(), 1);
        // Without a choice, End goes to the last row, as from any row.
        combo->setCurrentIndex(-1);
        QTest::keyClick(combo, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(combo->currentIndex(), combo->count() - 1);
    }
}

TEST_F(UiDataBound, BindingShowsTheCurrentRowAndWritesBack) {
    db::Recordset rs = chapters();
    QLineEdit code, name;
    QCheckBox flag;
    ui::DataBinding binding;
    QSignalSpy moves(&binding, &ui::DataBinding::MoveComplete);
    binding.setRecordset(&rs);
    binding.bind(&code, QStringLiteral("Code"));
    binding.bind(&name, QStringLiteral("章"));
    binding.bind(&flag, QStringLiteral("選択フラグ"));
    EXPECT_EQ(name.text(), QStringLiteral("総則"));
    EXPECT_TRUE(flag.isChecked());

    rs.MoveNext();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(code.text(), QStringLiteral("02"));
    rs.MoveNext();
    EXPECT_EQ(name.text(), QStringLiteral("服務規律"));
    EXPECT_FALSE(flag.isChecked());  // NULL

    name.setText(QStringLiteral("服務規律（改）"));
    binding.writeBack();
    rs.Update();
    EXPECT_EQ(conn->scalar(QStringLiteral("select 章 from 章 where Code = '10'")).toString(), QStringLiteral("服務規律（改）"));
    // Unchanged controls are not written: the NULL flag stays NULL.
    EXPECT_TRUE(conn->scalar(QStringLiteral("select 選択フラグ from 章 where Code = '10'")).isNull());

    rs.AddNew();
    binding.refresh();
    EXPECT_EQ(code.text(), QString());
    code.setText(QStringLiteral("71"));
    name.setText(QStringLiteral("独自の章"));
    binding.writeBack();
    rs.Update();
    EXPECT_EQ(conn->scalar(QStringLiteral("select 選択フラグ from 章 where Code = '71'")).toInt(), 0);

    rs.MoveLast();
    rs.MoveNext();  // EOF: no row to show
    EXPECT_EQ(code.text(), QString());
    binding.setRecordset(nullptr);
    rs.MoveFirst();
    EXPECT_EQ(code.text(), QString());  // detached
}

TEST_F(UiDataBound, GridFollowsTheRecordsetAndTheRecordsetFollowsTheGrid) {
    db::Recordset rs = chapters();
    ui::DataBinding binding;
    binding.setRecordset(&rs);
    ui::DataGrid grid;
    QSignalSpy rowChanges(&grid, &ui::DataGrid::RowColChange);
    grid.setDataSource(&binding);
    grid.resize(600, 300);
    grid.show();

    auto* model = grid.model();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("章"));
    EXPECT_TRUE(grid.isColumnHidden(0));  // ID
    EXPECT_FALSE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.currentIndex().row(), 0);

    rs.MoveLast();
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(rowChanges.count(), 0);  // a move of the recordset is not a choice in the grid

    const QRect cell = grid.visualRect(model->index(1, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Code")), QStringLiteral("02"));
    EXPECT_EQ(rowChanges.count(), 1);

    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(rowChanges.count(), 2);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    rs.Sort(QStringLiteral("Code DESC"));  // keeps the current row; the grid shows the new order
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("70"));
    EXPECT_EQ(model->index(grid.currentIndex().row(), 2).data().toString(), rs.text(QStringLiteral("Code")));

    grid.setDataSource(nullptr);
    EXPECT_EQ(model->rowCount(), 0);
}

// The chapters and thirty more in a grid shown, cut through row 5 (which shows in part).
class UiDataGridOfManyRows : public UiDataBound {
protected:
    void SetUp() override {
        UiDataBound::SetUp();
        for (int i = 0; i < 30; ++i)
            conn->execute(QStringLiteral("INSERT INTO 章 (文章形式Code, Code, 章) VALUES ('1', ?, ?)"),
                          {QString::number(71 + i), QStringLiteral("章%1").arg(i)});
        rs = chapters();
        binding.setRecordset(&rs);
        grid.setDataSource(&binding);
        grid.resize(600, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        testing_support::cutGridThrough(&grid, 5);
    }
    QPoint middleOf(int row) const { return grid.visualRect(grid.model()->index(row, 3)).center(); }

    db::Recordset rs;
    ui::DataBinding binding;
    ui::DataGrid grid;
};

// The wheel turned just after a click scrolls the rows where the user turned it: the row
// clicked stays the one chosen, and is not brought back into view once the click is over.
TEST_F(UiDataGridOfManyRows, AWheelTurnedJustAfterAClickIsNotUndone) {
    QWidget* rows = grid.viewport();
    QTest::mouseClick(rows, Qt::LeftButton, {}, middleOf(2));
    ASSERT_EQ(rs.AbsolutePosition(), 3);
    const QPointF at = rows->rect().center();
    QWheelEvent wheel(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -2 * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows, &wheel);
    const int scrolled = grid.verticalScrollBar()->value();
    ASSERT_GT(grid.rowAt(0), 2);  // the row clicked is out of view above
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    EXPECT_EQ(grid.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(testing_support::highlightedRows(&grid), QList<int>{2});
}

// A press held and moved down out of the rows shown chooses no row there: not the row hidden
// under the pointer, and not none where no row is. Released there, the row pressed stays the
// one chosen and drawn as chosen, also when it was chosen before the press.
TEST_F(UiDataGridOfManyRows, APressMovedOutOfTheRowsShownKeepsTheRowPressed) {
    QWidget* rows = grid.viewport();
    const struct {
        const char* name;
        int below;  // how far below the rows shown the button is let go
    } cases[] = {
        {"over a row that does not show", grid.rowHeight(0)},
        {"the row pressed chosen already, over no row", 60 * grid.rowHeight(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = middleOf(2);
        const QPoint below(at.x(), rows->height() + c.below);
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        QTest::mouseMove(rows, below);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, below);
        EXPECT_EQ(rs.AbsolutePosition(), 3);
        EXPECT_EQ(testing_support::highlightedRows(&grid), QList<int>{2});
        EXPECT_EQ(grid.rowAt(0), 0);
    }
}

// A row chosen in the grid that the recordset cannot move to (the edit pending on the row
// left cannot be written) is reported through the failure door, and the grid stays where
// the recordset is.
TEST_F(UiDataBound, AMoveTheGridCannotMakeIsReportedAndTheGridStays) {
    db::Recordset rs = chapters();
    ui::DataBinding binding;
    binding.setRecordset(&rs);
    ui::DataGrid grid;
    grid.setDataSource(&binding);
    grid.resize(600, 300);
    grid.show();
    rs.setField(QStringLiteral("章"), QStringLiteral("総則（改）"));
    conn->setFaultHook([](const QString& sql) {
        if (sql.startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive)) throw db::DbError(QStringLiteral("書けません"));
    });
    testing_support::MessageRecorder msgs;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(grid.model()->index(2, 3)).center());
    conn->setFaultHook({});
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("書けません"));
    EXPECT_EQ(msgs.last().title, ui::kFailureTitle);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(UiDataBound, GridLayoutWidthsAndFormatsSurviveRebinding) {
    db::Recordset rs = conn->query(QStringLiteral("select * from 施行日"));
    ui::DataBinding binding;
    binding.setRecordset(&rs);
    ui::DataGrid grid;
    grid.setColumnWidthTwips(0, 0);
    grid.setColumnWidthTwips(1, 0);
    grid.setColumnWidthTwips(2, 1500);
    grid.setColumnFormat(2, ui::DataGrid::dateFormat());
    grid.setDataSource(&binding);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(2), 100);
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), QStringLiteral("2009/01/01"));

    rs.AddNew();
    rs.setField(QStringLiteral("年月日"), QStringLiteral("2011/2/3"));
    rs.Update();
    grid.setDataSource(&binding);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(2), 100);
    EXPECT_EQ(grid.model()->index(2, 2).data().toString(), QStringLiteral("2011/02/03"));

    const auto boolean = ui::DataGrid::booleanFormat();
    EXPECT_EQ(boolean(QVariant(1)), QStringLiteral("True"));
    EXPECT_EQ(boolean(QVariant(0)), QStringLiteral("False"));
    EXPECT_EQ(boolean(QVariant()), QString());
    EXPECT_EQ(ui::DataGrid::dateFormat()(QStringLiteral("not a date")), QStringLiteral("not a date"));
}

}  // namespace
