// The record editor base driven through a small editor of one text column: the modes and
// buttons each command leaves, and that a failed store or removal leaves the rows as they
// were, says so with the 取消 message and keeps what the user typed.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/RecordEditor.h"
#include "platform/ui/Twips.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

using testing_support::Fault;
using testing_support::MessageRecorder;
using ui::RecordMode;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class DateEditor : public ui::RecordEditor {
public:
    explicit DateEditor(db::Connection& conn) : m_conn(conn) {
        setFixedSize(ui::twips(8505), ui::twips(4395));
        box = new QLineEdit(this);
        makeGrid(120, 1080, 2400, 2340);
        makeStrips();
    }
    void open() {
        rs = db::Recordset(m_conn, s("select * from 施行日 order by ID"));
        attachRecords(rs);
        binding()->bind(box, s("年月日"));
        box->setEnabled(false);
        showRecords();
    }

    // A control that keeps every key it gets (previewed like the window's own).
    class KeyProbe : public QWidget {
    public:
        using QWidget::QWidget;
        std::vector<int> keys;

    protected:
        void keyPressEvent(QKeyEvent* e) override {
            keys.push_back(e->key());
            e->accept();
        }
    };
    KeyProbe* addProbe() {
        auto* probe = new KeyProbe(this);
        probe->setFocusPolicy(Qt::StrongFocus);
        previewKeys(probe);
        return probe;
    }
    void passKeys(bool on) { setNavigationKeysReachControls(on); }

    QLineEdit* box;
    db::Recordset rs;
    bool noConnection = false;
    // What afterRemove was told, with the row then current.
    QStringList removals;
    // A date that store and remove refuse, as a check of the procedure inside them would.
    QString refusedDate;
    // Store and remove write the row before they find the refusal (a check that comes late).
    bool writesBeforeRefusing = false;

protected:
    db::Connection& connection() override {
        if (noConnection) throw db::DbError(s("会社が選択されていません。"));
        return m_conn;
    }
    void beginEntry(RecordMode) override {
        box->setEnabled(true);
        m_remembered = box->text();
    }
    void restoreEntry() override { box->setText(m_remembered); }
    void endEntry() override { box->setEnabled(false); }
    bool entryComplete() override { return !box->text().isEmpty(); }
    ui::Refusal store(db::Connection&, bool adding) override {
        const bool refused = box->text() == refusedDate;
        if (refused && !writesBeforeRefusing) return {s("この日付は使えません。"), s("入力エラー")};
        if (adding) rs.setField(s("規程Code"), s("01"));
        rs.setField(s("年月日"), box->text());
        rs.Update();
        if (refused) return {s("この日付は使えません。"), s("入力エラー")};
        return {};
    }
    ui::Refusal remove(db::Connection& conn) override {
        const bool refused = box->text() == refusedDate;
        if (refused && !writesBeforeRefusing) return {s("この日付は削除できません。"), s("削除制限")};
        const ui::Refusal removed = RecordEditor::remove(conn);
        if (refused) return {s("この日付は削除できません。"), s("削除制限")};
        return removed;
    }
    QString removeQuestion() override { return box->text(); }
    void afterRemove(bool removed) override {
        removals << (removed ? s("removed ") : s("kept ")) + box->text();
    }

private:
    db::Connection& m_conn;
    QString m_remembered;
};

class RecordEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = db::Connection::create(dir.filePath(s("t.db")));
        conn->execute(s("CREATE TABLE 施行日 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 規程Code TEXT, 年月日 TEXT)"));
    }
    void addRows(int n) {
        for (int i = 1; i <= n; ++i)
            conn->execute(s("INSERT INTO 施行日 (規程Code, 年月日) VALUES ('01', ?)"), {QStringLiteral("2009/1/%1").arg(i)});
    }
    QStringList stored() {
        QStringList out;
        db::Recordset r(*conn, s("select * from 施行日 order by ID"));
        for (int i = 0; i < r.RecordCount(); ++i) out << r.valueAt(i, 2).toString();
        return out;
    }
    static QString shown(DateEditor& w) {
        QStringList out;
        for (QPushButton* b : {w.cmdAdd, w.cmdEdit, w.cmdDelete, w.cmdClose, w.cmdUpdate, w.cmdCancel})
            if (b->isVisibleTo(&w)) out << b->objectName();
        return out.join(QLatin1Char(' '));
    }
    static QString enabled(DateEditor& w) {
        QStringList out;
        for (QPushButton* b : {w.cmdEdit, w.cmdDelete, w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast})
            if (b->isEnabled()) out << b->objectName();
        return out.join(QLatin1Char(' '));
    }
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conn;
};

enum class Step { Add, Edit, Type, Clear, Update, Cancel, Delete, DeleteNo, Escape };

struct StateCase {
    const char* name;
    int rows;
    std::vector<Step> steps;
    RecordMode mode;
    const char* shown;    // visible record commands
    const char* enabled;  // enabled among 編集 削除 and the navigation buttons
    bool grid;
    int storedRows;
};

}  // namespace

TEST_F(RecordEditorTest, EachCommandLeavesItsModeAndButtons) {
    const char* const browse = "cmdAdd cmdEdit cmdDelete cmdClose";
    const char* const entry = "cmdUpdate cmdCancel";
    const char* const all = "cmdEdit cmdDelete cmdFirst cmdPrevious cmdNext cmdLast";
    const char* const navigation = "cmdFirst cmdPrevious cmdNext cmdLast";
    using enum Step;
    const StateCase cases[] = {
        {"an empty list", 0, {}, RecordMode::Browsing, browse, "", true, 0},
        {"a list with rows", 2, {}, RecordMode::Browsing, browse, all, true, 2},
        {"追加", 2, {Add}, RecordMode::Adding, entry, "cmdEdit cmdDelete", false, 2},
        {"編集", 2, {Edit}, RecordMode::Editing, entry, "cmdEdit cmdDelete", false, 2},
        {"追加 to an empty list, 更新", 0, {Add, Type, Update}, RecordMode::Browsing, browse, all, true, 1},
        {"編集, 更新", 2, {Edit, Type, Update}, RecordMode::Browsing, browse, all, true, 2},
        // ｷｬﾝｾﾙ enables navigation and leaves 編集 and 削除 as they were.
        {"追加 to an empty list, ｷｬﾝｾﾙ", 0, {Add, Type, Cancel}, RecordMode::Browsing, browse, navigation, true, 0},
        {"編集, ｷｬﾝｾﾙ", 2, {Edit, Type, Cancel}, RecordMode::Browsing, browse, all, true, 2},
        {"更新 refused by the entry's check", 2, {Add, Clear, Update}, RecordMode::Adding, entry, "cmdEdit cmdDelete",
         false, 2},
        {"Escape while adding", 2, {Add, Escape}, RecordMode::Adding, entry, "cmdEdit cmdDelete", false, 2},
        {"削除 of the only row", 1, {Delete}, RecordMode::Browsing, browse, "", true, 0},
        {"削除 of one of two rows", 2, {Delete}, RecordMode::Browsing, browse, all, true, 1},
        {"削除 answered No", 2, {DeleteNo}, RecordMode::Browsing, browse, all, true, 2},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(c.rows);
        DateEditor w(*conn);
        w.open();
        MessageRecorder msgs;
        for (Step step : c.steps) {
            switch (step) {
                case Add: w.cmdAdd_Click(); break;
                case Edit: w.cmdEdit_Click(); break;
                case Type: w.box->setText(s("2020/4/1")); break;
                case Clear: w.box->clear(); break;
                case Update: w.cmdUpdate_Click(); break;
                case Cancel: w.cmdCancel_Click(); break;
                case Delete: w.cmdDelete_Click(); break;
                case DeleteNo:
                    msgs.answer(ui::Answer::No);
                    w.cmdDelete_Click();
                    break;
                case Escape: QTest::keyClick(&w, Qt::Key_Escape); break;
            }
        }
        EXPECT_EQ(w.mode(), c.mode);
        EXPECT_EQ(shown(w), s(c.shown));
        EXPECT_EQ(enabled(w), s(c.enabled));
        EXPECT_EQ(w.DataGrid1->isVisibleTo(&w), c.grid);
        EXPECT_EQ(w.box->isEnabled(), c.mode != RecordMode::Browsing);
        EXPECT_EQ(stored().size(), c.storedRows);
        EXPECT_FALSE(w.isUnloaded());
        // The question of 削除, and of ｷｬﾝｾﾙ after typing.
        for (const auto& m : msgs.messages())
            EXPECT_TRUE(m.title == s("削除の確認") || m.title == s("キャンセルの確認")) << m.text.toStdString();
    }
}

// ｷｬﾝｾﾙ of an entry typed into asks first, いいえ the default: いいえ keeps the entry as typed,
// はい takes it back to the row as stored. An entry begun and left as it began goes without a
// question, also one typed into and typed back.
TEST_F(RecordEditorTest, CancelOfTypingAsksFirstAndいいえKeepsIt) {
    const struct {
        const char* what;
        bool adding;
        const char* typed;  // nullptr: nothing typed
        ui::Answer answer;
        bool asked, kept;
    } cases[] = {
        {"追加, nothing typed", true, nullptr, ui::Answer::No, false, false},
        {"編集, nothing typed", false, nullptr, ui::Answer::No, false, false},
        {"編集, typed and typed back", false, "2009/1/1", ui::Answer::No, false, false},
        {"追加, typed, いいえ", true, "2020/4/1", ui::Answer::No, true, true},
        {"編集, typed, いいえ", false, "2020/4/1", ui::Answer::No, true, true},
        {"追加, typed, はい", true, "2020/4/1", ui::Answer::Yes, true, false},
        {"編集, typed, はい", false, "2020/4/1", ui::Answer::Yes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(1);
        DateEditor w(*conn);
        w.open();
        MessageRecorder msgs;
        msgs.answer(c.answer);
        c.adding ? w.cmdAdd_Click() : w.cmdEdit_Click();
        if (c.typed) w.box->setText(s(c.typed));
        w.cmdCancel_Click();
        ASSERT_EQ(msgs.messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(msgs.last().title, s("キャンセルの確認"));
            EXPECT_EQ(msgs.last().defaultAnswer, ui::Answer::No);
            EXPECT_TRUE(msgs.last().text.contains(s(c.adding ? "取り消すと、追加中の内容は元に戻せません。"
                                                              : "取り消すと、編集中の内容は元に戻せません。")))
                << msgs.last().text.toStdString();
        }
        EXPECT_EQ(w.mode(), c.kept ? (c.adding ? RecordMode::Adding : RecordMode::Editing) : RecordMode::Browsing);
        EXPECT_EQ(w.box->text(), c.kept ? s(c.typed) : s("2009/1/1"));
        EXPECT_EQ(stored(), QStringList{s("2009/1/1")});
    }
}

TEST_F(RecordEditorTest, UpdateAndCancelGoBackToTheRowThatWasCurrent) {
    addRows(3);
    DateEditor w(*conn);
    w.open();
    w.cmdNext_Click();
    w.cmdAdd_Click();
    w.box->setText(s("2030/1/1"));
    w.cmdUpdate_Click();
    EXPECT_EQ(w.box->text(), s("2009/1/2"));  // the row current before 追加
    EXPECT_EQ(w.lblStatus->text(), s("Record: 2"));
    w.cmdLast_Click();
    w.cmdEdit_Click();
    w.box->setText(s("2031/1/1"));
    MessageRecorder asked;  // はい to ｷｬﾝｾﾙ's question
    w.cmdCancel_Click();
    EXPECT_EQ(w.box->text(), s("2030/1/1"));
    EXPECT_EQ(w.lblStatus->text(), s("Record: 4"));
    EXPECT_EQ(stored(), (QStringList{s("2009/1/1"), s("2009/1/2"), s("2009/1/3"), s("2030/1/1")}));
}

// A store that fails at any point, before or after the snapshot took the row, leaves the
// table as it was, shows the 取消 message and keeps the entry as the user typed it; 更新
// then stores it, ｷｬﾝｾﾙ shows the stored row again.
TEST_F(RecordEditorTest, AFailedStoreLeavesTheRowsAndTheEntry) {
    struct FailCase {
        const char* name;
        bool editing;
        const char* failingStatement;
    };
    const FailCase cases[] = {
        {"adding, the row refused", false, "INSERT"},
        {"adding, the commit refused", false, "COMMIT"},
        {"editing, the row refused", true, "UPDATE"},
        {"editing, the commit refused", true, "COMMIT"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(2);
        DateEditor w(*conn);
        w.open();
        if (c.editing)
            w.cmdEdit_Click();
        else
            w.cmdAdd_Click();
        w.box->setText(s("2020/4/1"));
        MessageRecorder msgs;
        EXPECT_TRUE(testing_support::cancelsWith(*conn, msgs, Fault(c.failingStatement), [&] { w.cmdUpdate_Click(); }));
        EXPECT_EQ(w.mode(), c.editing ? RecordMode::Editing : RecordMode::Adding);
        EXPECT_EQ(w.box->text(), s("2020/4/1"));
        EXPECT_EQ(w.rs.RecordCount(), 2);

        if (c.editing) {
            // What ｷｬﾝｾﾙ shows is the stored row, not the change that was taken back.
            w.cmdCancel_Click();
            EXPECT_EQ(w.box->text(), s("2009/1/1"));
            w.cmdEdit_Click();
            w.box->setText(s("2020/4/1"));
        }
        w.cmdUpdate_Click();
        // The 取消 message, and in editing the question of ｷｬﾝｾﾙ.
        EXPECT_EQ(msgs.messages().size(), c.editing ? 2u : 1u);
        EXPECT_EQ(w.mode(), RecordMode::Browsing);
        EXPECT_EQ(stored().size(), c.editing ? 2 : 3);
        EXPECT_TRUE(stored().contains(s("2020/4/1")));
    }
}

TEST_F(RecordEditorTest, AFailedRemovalLeavesTheRowsAndShowsThemAgain) {
    addRows(2);
    DateEditor w(*conn);
    w.open();
    w.cmdLast_Click();
    for (const char* failing : {"DELETE", "COMMIT"}) {
        SCOPED_TRACE(failing);
        const QStringList before = testing_support::allTables(*conn);
        MessageRecorder msgs;
        {
            testing_support::Injected fault(*conn, Fault(failing));
            w.cmdDelete_Click();
        }
        ASSERT_FALSE(msgs.empty());
        EXPECT_EQ(msgs.messages()[0].title, s("削除の確認"));
        EXPECT_TRUE(testing_support::cancellationShown(msgs, {}, 1));
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(testing_support::allTables(*conn), before);
        EXPECT_EQ(w.rs.RecordCount(), 2);
        w.cmdLast_Click();
    }
}

// A refusal that the store or the removal finds is shown as the refusal it is -- its own
// message, never the 取消 message -- and nothing is kept of what they wrote before they found
// it: 更新 keeps the entry as typed and then stores another, 削除 browses the rows as they
// were, the row it stood on current.
TEST_F(RecordEditorTest, ARefusalFoundWhileStoringOrRemovingIsShownAsARefusal) {
    enum class Command { Add, Edit, Delete };
    for (const bool writesFirst : {false, true}) {
        for (const Command command : {Command::Add, Command::Edit, Command::Delete}) {
            SCOPED_TRACE(testing::Message() << (writesFirst ? "written before the refusal" : "refused before writing")
                                            << ", command " << static_cast<int>(command));
            conn->execute(s("DELETE FROM 施行日"));
            addRows(3);
            DateEditor w(*conn);
            w.open();
            w.show();
            w.writesBeforeRefusing = writesFirst;
            const QStringList before = testing_support::allTables(*conn);
            MessageRecorder msgs;
            if (command == Command::Delete) {
                w.refusedDate = s("2009/1/2");
                testing_support::clickLikeAPerson(w.cmdNext);
                testing_support::clickLikeAPerson(w.cmdDelete);
                ASSERT_EQ(msgs.messages().size(), 2u);
                EXPECT_EQ(msgs.messages()[0].title, s("削除の確認"));
                EXPECT_EQ(msgs.last().text, s("この日付は削除できません。"));
                EXPECT_EQ(msgs.last().title, s("削除制限"));
                EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
                EXPECT_EQ(testing_support::allTables(*conn), before);
                EXPECT_FALSE(conn->inTransaction());
                EXPECT_EQ(w.mode(), RecordMode::Browsing);
                EXPECT_TRUE(w.DataGrid1->isVisibleTo(&w));
                EXPECT_EQ(enabled(w), s("cmdEdit cmdDelete cmdFirst cmdPrevious cmdNext cmdLast"));
                EXPECT_EQ(w.rs.RecordCount(), 3);
                EXPECT_EQ(w.box->text(), s("2009/1/2"));
                EXPECT_EQ(w.lblStatus->text(), s("Record: 2"));
                EXPECT_TRUE(w.removals.isEmpty());
                continue;
            }
            const RecordMode mode = command == Command::Add ? RecordMode::Adding : RecordMode::Editing;
            w.refusedDate = s("2020/4/1");
            testing_support::clickLikeAPerson(command == Command::Add ? w.cmdAdd : w.cmdEdit);
            w.box->setText(s("2020/4/1"));
            testing_support::clickLikeAPerson(w.cmdUpdate);
            EXPECT_TRUE(testing_support::onlyMessage(msgs, s("この日付は使えません。"), s("入力エラー"),
                                                     ui::Icon::Critical, ui::Buttons::OK));
            EXPECT_EQ(w.mode(), mode);
            EXPECT_EQ(w.box->text(), s("2020/4/1"));
            EXPECT_EQ(testing_support::allTables(*conn), before);
            EXPECT_EQ(w.rs.RecordCount(), 3);
            EXPECT_FALSE(conn->inTransaction());
            // Another date goes in as the entry it is, once.
            w.box->setText(s("2021/4/1"));
            testing_support::clickLikeAPerson(w.cmdUpdate);
            EXPECT_EQ(w.mode(), RecordMode::Browsing);
            EXPECT_EQ(stored(), command == Command::Add
                                    ? (QStringList{s("2009/1/1"), s("2009/1/2"), s("2009/1/3"), s("2021/4/1")})
                                    : (QStringList{s("2021/4/1"), s("2009/1/2"), s("2009/1/3")}));
            EXPECT_EQ(w.rs.RecordCount(), stored().size());
        }
    }
}

TEST_F(RecordEditorTest, AFailureOutsideTheTransactionShowsItsDescription) {
    addRows(1);
    DateEditor w(*conn);
    w.open();
    w.cmdAdd_Click();
    w.box->setText(s("2020/4/1"));
    w.noConnection = true;
    MessageRecorder msgs;
    w.cmdUpdate_Click();
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, s("会社が選択されていません。"));
    EXPECT_EQ(msgs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(w.adding());
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(RecordEditorTest, AnEditorWithoutRowsMovesNowhereAndSaysNothing) {
    DateEditor w(*conn);  // as after a load that failed before the rows were attached
    MessageRecorder msgs;
    for (int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Up}) QTest::keyClick(&w, Qt::Key(key));
    w.cmdNext_Click();
    w.cmdPrevious_Click();
    EXPECT_TRUE(msgs.empty());
    EXPECT_FALSE(w.isUnloaded());
}

TEST_F(RecordEditorTest, NavigationKeysReachTheControlsOnlyWhenTheWindowLetsThem) {
    const struct {
        const char* name;
        bool pass;
        bool adding;
        bool onGrid;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* status;   // where the rows stand afterwards
        bool controlGetsKey;
        bool closed;
    } cases[] = {
        {"kept by default", false, false, false, Qt::Key_Down, Qt::NoModifier, "Record: 2", false, false},
        {"passed on after the move", true, false, false, Qt::Key_Down, Qt::NoModifier, "Record: 2", true, false},
        {"Ctrl+End, passed on", true, false, false, Qt::Key_End, Qt::ControlModifier, "Record: 3", true, false},
        {"the grid does not move a second time", true, false, true, Qt::Key_Down, Qt::NoModifier, "Record: 2",
         false, false},
        {"Escape closes while browsing", true, false, false, Qt::Key_Escape, Qt::NoModifier, "Record: 1", false, true},
        {"adding: the key is the control's", true, true, false, Qt::Key_End, Qt::NoModifier, nullptr, true, false},
        {"adding: Escape closes nothing", true, true, false, Qt::Key_Escape, Qt::NoModifier, nullptr, true, false},
        {"adding, kept by default", false, true, false, Qt::Key_Home, Qt::NoModifier, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(3);
        DateEditor w(*conn);
        auto* probe = w.addProbe();
        w.open();
        w.passKeys(c.pass);
        if (c.adding) w.cmdAdd_Click();
        QWidget* target = c.onGrid ? static_cast<QWidget*>(w.DataGrid1) : probe;
        QTest::keyClick(target, c.key, c.mods);
        if (c.status) EXPECT_EQ(w.lblStatus->text(), s(c.status));
        // (Ctrl comes to the control as a key of its own.)
        EXPECT_EQ(std::count(probe->keys.begin(), probe->keys.end(), c.key), c.controlGetsKey ? 1 : 0);
        EXPECT_EQ(w.isUnloaded(), c.closed);
        EXPECT_EQ(w.mode(), c.adding ? RecordMode::Adding : RecordMode::Browsing);
    }
}

TEST_F(RecordEditorTest, AfterRemoveSeesTheRowLeftCurrentOrTheAnswerNo) {
    const struct {
        const char* name;
        int rows;
        bool onLast;
        ui::Answer answer;
        const char* failing;  // a statement that fails, or nullptr
        QStringList told;
    } cases[] = {
        {"the first row", 3, false, ui::Answer::Yes, nullptr, {s("removed 2009/1/2")}},
        {"the last row", 3, true, ui::Answer::Yes, nullptr, {s("removed 2009/1/2")}},
        {"the only row", 1, false, ui::Answer::Yes, nullptr, {s("removed ")}},
        {"answered No", 3, false, ui::Answer::No, nullptr, {s("kept 2009/1/1")}},
        {"a failed deletion", 3, false, ui::Answer::Yes, "DELETE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(c.rows);
        DateEditor w(*conn);
        w.open();
        if (c.onLast) w.cmdLast_Click();
        MessageRecorder msgs;
        msgs.answer(c.answer);
        {
            std::optional<testing_support::Injected> fault;
            if (c.failing) fault.emplace(*conn, Fault(c.failing));
            w.cmdDelete_Click();
        }
        EXPECT_EQ(w.removals, c.told);
    }
}

// However a row is chosen in the grid -- a click on the half visible last row that makes the
// view scroll, a press with a move along the row, the keys, the wheel -- the row drawn as
// chosen is the one the form shows, the status counts and 削除 asks about.
TEST_F(RecordEditorTest, TheRowHighlightedIsTheRecordShownAndActedOn) {
    using enum testing_support::RowGesture;
    const struct {
        testing_support::RowGesture how;
        int row;
    } cases[] = {
        {Click, 5},          {PressMoveRelease, 5},      {PressHoldMoveRelease, 5}, {KeysDown, 6},
        {WheelThenClick, 5}, {PressMoveBelowRelease, 5}, {SecondPressHeld, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gesture " << static_cast<int>(c.how) << ", row " << c.row);
        conn->execute(s("DELETE FROM 施行日"));
        addRows(7);
        DateEditor w(*conn);
        w.open();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        testing_support::cutGridThrough(w.DataGrid1, 5);
        testing_support::chooseRow(w.DataGrid1, c.how, c.row);
        const QString date = QStringLiteral("2009/1/%1").arg(c.row + 1);
        EXPECT_EQ(testing_support::highlightedRows(w.DataGrid1), QList<int>{c.row});
        EXPECT_EQ(w.DataGrid1->currentIndex().row(), c.row);
        EXPECT_EQ(w.box->text(), date);
        EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Record: %1").arg(c.row + 1));
        MessageRecorder msgs;
        msgs.answer(ui::Answer::No);
        testing_support::clickLikeAPerson(w.cmdDelete);
        EXPECT_EQ(msgs.texts(), QStringList{date + s("\r削除したデータは元に戻せません。")});
        // Once the gesture is over, the row comes whole into view and stays the one chosen.
        const QModelIndex chosen = w.DataGrid1->model()->index(c.row, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QRect r = w.DataGrid1->visualRect(chosen);
            return r.top() >= 0 && r.bottom() < w.DataGrid1->viewport()->height();
        }));
        EXPECT_EQ(testing_support::highlightedRows(w.DataGrid1), QList<int>{c.row});
    }
}

// 編集 and 削除 by their access keys while the grid holds the focus (the row just clicked) act on
// the row highlighted: the grid, hidden while they work, never passes the focus on as a step to
// the next row.
TEST_F(RecordEditorTest, AnAccessKeyFromTheGridActsOnTheRowHighlighted) {
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "編集" : "削除");
        conn->execute(s("DELETE FROM 施行日"));
        addRows(3);
        DateEditor w(*conn);
        w.open();
        // One column shown, as in the date window: a step from its cell goes to the next row.
        w.DataGrid1->setColumnWidthTwips(1, 0);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        testing_support::chooseRow(w.DataGrid1, testing_support::RowGesture::Click, 2);
        testing_support::chooseRow(w.DataGrid1, testing_support::RowGesture::Click, 0);
        ASSERT_TRUE(w.DataGrid1->hasFocus());
        MessageRecorder msgs;
        // An access key clicks its button a moment later.
        QTest::keyClick(w.DataGrid1, edit ? Qt::Key_E : Qt::Key_D, Qt::AltModifier);
        if (edit) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.editing(); }));
            EXPECT_EQ(w.box->text(), s("2009/1/1"));
            w.box->setText(s("2010/4/1"));
            w.cmdUpdate_Click();
            EXPECT_EQ(stored(), (QStringList{s("2010/4/1"), s("2009/1/2"), s("2009/1/3")}));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !msgs.empty(); }));
            EXPECT_EQ(msgs.texts(), QStringList{s("2009/1/1\r削除したデータは元に戻せません。")});
            EXPECT_EQ(stored(), (QStringList{s("2009/1/2"), s("2009/1/3")}));
        }
    }
}
