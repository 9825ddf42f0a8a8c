#include "support/Fixtures.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <span>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "company/Schema.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "globals/Globals.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Failure.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"

namespace testing_support {

MessageRecorder::MessageRecorder() {
    ui::setMsgBoxResponder([this](const ui::Message& m) {
        // No box of the program is without a title: the real box would put the program's
        // name there, which says nothing of what the box is.
        if (m.title.isEmpty()) ADD_FAILURE() << "a message box without a title: " << m.text.toStdString();
        m_messages.push_back(m);
        // Prepared answers are used up first, in order. After that a question is answered Yes and
        // any other box OK, so a test needs to prepare only the answers that differ.
        if (!m_answers.empty()) {
            ui::Answer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        return (m.buttons == ui::Buttons::YesNo || m.buttons == ui::Buttons::YesNoCancel) ? ui::Answer::Yes
                                                                                           : ui::Answer::OK;
    });
}

// The responder holds this object's address, so it must not outlive it.
MessageRecorder::~MessageRecorder() { ui::setMsgBoxResponder({}); }

const ui::Message& MessageRecorder::last() const {
    // Static, because a reference is returned and the caller may still read it after the failure
    // was recorded.
    static const ui::Message none{};
    if (m_messages.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return m_messages.back();
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : m_messages) out << m.text;
    return out;
}

ModalRecorder::ModalRecorder() {
    ui::setModalHook([this](QDialog* w) {
        // The window's own name, without the namespace of its layer.
        m_shown << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (!m_drivers.empty()) {
            // Taken off the queue before it runs: the driver may open another window, and that
            // call must find the next driver at the front, not this one again.
            auto d = std::move(m_drivers.front());
            m_drivers.pop_front();
            return d(w);
        }
        // A window nobody drives is reported as cancelled and is never shown, so the test cannot
        // hang on it.
        return int(QDialog::Rejected);
    });
}

ModalRecorder::~ModalRecorder() { ui::setModalHook({}); }

QImage rowPicture(const QAbstractItemView* list, int row) {
    // Grabs the viewport, as visualRect is in its coordinates. A row outside the visible part
    // gives no useful picture.
    return list->viewport()->grab(list->visualRect(list->model()->index(row, 0))).toImage();
}

::testing::AssertionResult showsNoChoice(const QAbstractItemView* list, const QImage& unchosen) {
    // Checks the current index, the selection and the drawing, since a list can have no selection
    // and still draw its current row differently. `unchosen` has to be a rowPicture of row 0 taken
    // while nothing was chosen, at the same size.
    if (list->currentIndex().isValid())
        return ::testing::AssertionFailure() << "row " << list->currentIndex().row() << " is current";
    if (list->selectionModel()->hasSelection()) return ::testing::AssertionFailure() << "a row is selected";
    if (rowPicture(list, 0) != unchosen) return ::testing::AssertionFailure() << "the first row is drawn as chosen";
    return ::testing::AssertionSuccess();
}

void cutGridThrough(QTableView* grid, int row) {
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // What the grid needs besides header and rows: its border and anything else around the
    // viewport.
    const int frame = grid->height() - grid->viewport()->height() -
                      (grid->horizontalHeader()->isVisible() ? grid->horizontalHeader()->height() : 0);
    // Leaves room for the rows above and half of this one. With row 3, rows of 20, a header of 25
    // and a frame of 2, the height is 2 + 25 + 60 + 10 = 97; the viewport is then 70 high and cuts
    // the row that runs from 60 to 80.
    grid->resize(grid->width(), frame + grid->horizontalHeader()->height() + row * rowHeight + rowHeight / 2);
    const int top = grid->rowViewportPosition(row), bottom = top + grid->rowHeight(row);
    // The geometry is checked afterwards, because a layout, a minimum size or a scrolled grid can
    // undo the calculation.
    if (!grid->isVisible() || top >= grid->viewport()->height() || bottom <= grid->viewport()->height())
        ADD_FAILURE() << "row " << row << " does not show in part at the bottom of the grid";
}

namespace {

// The middle of the row's cell in the first shown column from the left, and in the one after it.
std::pair<QPoint, QPoint> rowPoints(const QTableView* grid, int row) {
    std::vector<int> shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) shown.push_back(c);
    // The middle of the part of a cell that shows.
    const QRect view = grid->viewport()->rect();
    auto middle = [&](int column) {
        // Clipped to the viewport, so that for a row cut at the bottom the point lies in the part
        // that can be clicked and not below the edge.
        return grid->visualRect(grid->model()->index(row, column)).intersected(view).center();
    };
    const QPoint at = middle(shown.front());
    // The second point keeps the height of the first, so a move between them stays in the row.
    // With one shown column both points are the same.
    return {at, QPoint(middle(shown.size() > 1 ? shown[1] : shown.front()).x(), at.y())};
}

}  // namespace

// Performs one way of choosing a row with real mouse or key events. The points are computed from
// the grid's present scroll position, so the row must already show at least in part when it is
// pressed.
void chooseRow(QTableView* grid, RowGesture how, int row) {
    QWidget* rows = grid->viewport();
    switch (how) {
        case RowGesture::Click: QTest::mouseClick(rows, Qt::LeftButton, {}, rowPoints(grid, row).first); break;
        case RowGesture::PressMoveRelease:
        case RowGesture::PressHoldMoveRelease:
        case RowGesture::SecondPressHeld: {
            const auto [at, along] = rowPoints(grid, row);
            // The first click goes to the row above, so this gesture needs a row of at least 1.
            if (how == RowGesture::SecondPressHeld) QTest::mouseClick(rows, Qt::LeftButton, {}, rowPoints(grid, row - 1).first);
            QTest::mousePress(rows, Qt::LeftButton, {}, at);
            // Holding the button longer than the double-click interval lets timers started by the
            // press run out before the mouse moves.
            if (how != RowGesture::PressMoveRelease) QTest::qWait(QApplication::doubleClickInterval() + 300);
            QTest::mouseMove(rows, along);
            // Back to the starting point, so the button is released where it was pressed.
            QTest::mouseMove(rows, at);
            QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
            break;
        }
        case RowGesture::PressMoveBelowRelease:
            // Twice: the second press is on the row already chosen.
            for (int time = 0; time < 2; ++time) {
                const QPoint at = rowPoints(grid, row).first;
                // One row height below the grid's lower edge, given in viewport coordinates, so
                // the release happens outside the whole grid and not just outside the rows.
                const QPoint below(at.x(), rows->mapFrom(grid, QPoint(0, grid->height())).y() + grid->rowHeight(row));
                QTest::mousePress(rows, Qt::LeftButton, {}, at);
                QTest::mouseMove(rows, below);
                QTest::mouseRelease(rows, Qt::LeftButton, {}, below);
            }
            break;
        case RowGesture::KeysDown:
            // Starts from row 0, so exactly `row` presses of Down lead to the target.
            QTest::mouseClick(rows, Qt::LeftButton, {}, rowPoints(grid, 0).first);
            if (!grid->hasFocus()) ADD_FAILURE() << "the click left the focus elsewhere";
            for (int r = 0; r < row; ++r) QTest::keyClick(grid, Qt::Key_Down);
            break;
        case RowGesture::WheelThenClick: {
            const QPointF at = rows->rect().center();
            // An angle of -120 is one notch of a usual wheel, turned towards the user, which
            // scrolls down.
            QWheelEvent wheel(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(rows, &wheel);
            // The point is worked out after the wheel event, because the scrolling may have moved
            // the row.
            QTest::mouseClick(rows, Qt::LeftButton, {}, rowPoints(grid, row).first);
            break;
        }
    }
}

QList<int> highlightedRows(const QTableView* grid) {
    QList<int> out;
    // selectedIndexes gives one index per cell, so a fully selected row appears once per column
    // and is kept only the first time.
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes())
        if (!out.contains(i.row())) out << i.row();
    std::sort(out.begin(), out.end());
    return out;
}

bool tabInto(QWidget* w) {
    // Tab goes to whichever widget has the focus now, or to the window when none has. The limit of
    // 50 ends the walk when the tab order never reaches the widget, and the result is then false.
    for (int i = 0; i < 50 && !w->hasFocus(); ++i) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from ? from : w->window(), Qt::Key_Tab);
    }
    return w->hasFocus();
}

void shoot(ui::Form& w, const QString& name, bool load) {
    if (load) w.load();
    w.show();
    w.activate();
    QApplication::processEvents();
    // The folder comes from KISOKU_SHOTS when it is set. An existing picture of the same name is
    // overwritten.
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Keeps the old values before changing them. Whether XDG_CONFIG_HOME was set is stored apart,
// because qgetenv returns an empty value both for an unset and for an empty variable.
HomeFolder::HomeFolder(const QString& path)
    : m_path(path), m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
      m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    QDir().mkpath(path);
    qputenv("HOME", QFile::encodeName(path));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(path).filePath(QStringLiteral(".config"))));
}

HomeFolder::~HomeFolder() {
    // The variables belong to the whole process, so guards that are nested must be destroyed in
    // reverse order to bring back the right values.
    qputenv("HOME", m_home);
    if (m_hadConfig)
        qputenv("XDG_CONFIG_HOME", m_config);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

void clickLikeAPerson(QWidget* target) {
    QWidget* top = target->window();
    // Sent to the native window and not to the widget, so Qt finds the receiver by position: a
    // widget that is covered does not get the click. The window must have been shown, or it has no
    // handle.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, target->rect().center()));
}

void pressByAccessKey(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // For a text such as 次へ(&N) the mnemonic is Alt+N. Only the key is taken from it, and Alt is
    // added again when it is sent.
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(key.isEmpty()) << button->text().toStdString() << " has no access key";
    QTest::keyClick(button->window(), key[0].key(), Qt::AltModifier);
}

QAbstractButton* namedButton(QWidget* window, const QString& name) {
    // Strips the access key and line breaks, so 閉じる(&C) is found as 閉じる.
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)|\n"));
    QList<QAbstractButton*> named;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && QString(b->text()).remove(accessKey).trimmed() == name) named << b;
    // Two visible buttons with the same name fail as well as none, since picking one of them would
    // make the test depend on their order.
    if (named.size() != 1) {
        ADD_FAILURE() << named.size() << " buttons of " << window->objectName().toStdString() << " read "
                      << name.toStdString();
        return nullptr;
    }
    return named.front();
}

void typeOver(QWidget* field, const QString& text) {
    clickLikeAPerson(field);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Goes by code points and not by UTF-16 units, so a character outside the basic plane arrives
    // whole in one event and not as two surrogates.
    for (char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

void showActive(ui::Form& w) {
    w.load();
    w.activate();
    // The cast selects the QWidget overload; without it this function would call itself without
    // end.
    showActive(static_cast<QWidget*>(&w));
}

void chooseWithKey(QComboBox* list, Qt::Key key) {
    QTest::mouseClick(list, Qt::LeftButton);
    // The key must reach an open list: on a closed box it would change the entry directly and the
    // test would not notice.
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), key);
    QTest::keyClick(list->view(), Qt::Key_Return);
}

void pick(ui::DataCombo* list, const QString& text) {
    clickLikeAPerson(list);
    QTest::keyClick(list->view(), Qt::Key_Home);
    // The text is compared before each step, so an entry at the top needs no key, and of equal
    // texts the first is chosen. When none fits, the final assertion fails.
    for (int i = 0; i < list->count() && list->view()->currentIndex().data().toString() != text; ++i)
        QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_EQ(list->currentText(), text);
}

void clickEntry(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> item = list->findItems(text, Qt::MatchExactly);
    // Exactly one match is required, as a click on one of several equal entries would prove
    // nothing.
    ASSERT_EQ(item.size(), 1) << text.toStdString();
    // Scrolled into view first, because the rectangle below is read from the current scroll
    // position and a hidden entry could not be clicked.
    list->scrollToItem(item.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item.front()).center());
}

void clickOption(QRadioButton* o) {
    QWidget* top = o->window();
    // Clicks near the left edge, at the round mark, because the middle of a wide option can lie
    // beyond its label, where a click may have no effect.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, o->mapTo(top, QPoint(8, o->height() / 2)));
    EXPECT_TRUE(o->isChecked()) << o->text().toStdString();
}

void showAndWait(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

DesktopWithoutApplications::DesktopWithoutApplications(bool hasOpener) : m_path(qgetenv("PATH")) {
    // The opener, and beside it the tool that names the application of a type: it knows the
    // type of every file and no application for any.
    const struct {
        const char* name;
        const char* script;
    } tools[] = {{"xdg-open", "#!/bin/sh\nexit 3\n"},
                 {"xdg-mime", "#!/bin/sh\n[ \"$2\" = filetype ] && echo application/octet-stream\nexit 0\n"}};
    // With hasOpener false the span is empty and no script is written.
    for (const auto& t : std::span(tools).first(hasOpener ? std::size(tools) : 0)) {
        QFile tool(m_bin.filePath(QString::fromLatin1(t.name)));
        // Throwing here ends the construction before PATH is changed, so there is nothing to
        // restore.
        if (!m_bin.isValid() || !tool.open(QIODevice::WriteOnly)) throw std::runtime_error("no desktop tools");
        tool.write(t.script);
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Without an opener, none of the system's own is in the path either.
    qputenv("PATH", hasOpener ? QFile::encodeName(m_bin.path()) + ":" + m_path : QFile::encodeName(m_bin.path()));
    ui::setOpenRecorder({});
}

// Waits up to 30 seconds for running openers before PATH goes back; the order keeps a late one
// from seeing the restored value.
DesktopWithoutApplications::~DesktopWithoutApplications() {
    // An opener still running would find the next test's PATH and answer for it.
    if (!QTest::qWaitFor([] { return ui::openersRunning() == 0; }, 30000))
        ADD_FAILURE() << "a desktop stand-in still runs when the test ends";
    qputenv("PATH", m_path);
}

// Runs `act` in a forked copy of the process, so whatever it changes, such as user, limits or
// globals, is lost with the child. Its text comes back through a pipe. The child leaves with
// _exit, so the test program's exit handlers and destructors do not run a second time.
QString inChildProcess(const std::function<QString()>& act, int* exitCode) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        QByteArray said;
        try {
            said = act().toUtf8();
        } catch (const std::exception& e) {
            // An exception must not leave the child's branch, or the copy would go on running the
            // remaining tests.
            said = QByteArray("other failure: ") + e.what();
        }
        // write may accept only a part, so the loop goes on from where it stopped.
        for (qsizetype at = 0; at < said.size();) {
            const ssize_t n = ::write(pipeFds[1], said.constData() + at, said.size() - at);
            if (n <= 0) break;
            at += n;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray said;
    char buffer[512];
    // Reads to the end before waiting for the child: with more text than the pipe holds, a child
    // blocked in write would never exit. The end is only seen because the parent has closed its
    // own writing side.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a child ended by a signal. A normal run gives 0, so another code appears only
    // when `act` itself ends the process.
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return QString::fromUtf8(said);
}

bool canActAsNobody() { return ::geteuid() == 0; }

QString asNobody(const std::function<QString()>& act) {
    return inChildProcess([&] {
        // The group changes first, because after setuid the process no longer has the right to
        // change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return QStringLiteral("no other user");
        return act();
    });
}

// Without root rights `act` runs directly in this process, so its side effects then stay.
QString asAnotherUser(const std::function<QString()>& act) { return canActAsNobody() ? asNobody(act) : act(); }

// Each step builds on the one before: the home folder is moved before program code can read it,
// and the program folder is set before paths are taken from gAppPath.
void ProgramFolder::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_home = std::make_unique<HomeFolder>(QDir(m_dir.path()).filePath(QStringLiteral("home")));
    setAppPath(m_dir.path());
    QDir(gAppPath).mkpath(QStringLiteral("Data"));
    const QString tmpl = qEnvironmentVariable("KISOKU_TEMPLATE_DB");
    ASSERT_FALSE(tmpl.isEmpty()) << "KISOKU_TEMPLATE_DB is not set";
    ASSERT_TRUE(QFile::copy(tmpl, templateDbPath())) << tmpl.toStdString();
    // QFile::copy carries the permissions over, so a read-only template would give a copy that
    // cannot be written.
    QFile(templateDbPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ProgramFolder::TearDown() {
    // Also closes a connection a test put in gConn itself, outside the company in use.
    currentCompany().close();
    setTaskButtonsEnabled(false);
    // Last, so that closing the company still happens with the test's home folder in place.
    m_home.reset();
}

QString ProgramFolder::makeCompany(const QString& name) {
    QDir(dataFolder()).mkpath(name);
    // QFile::copy does not replace an existing file, so a second call with the same name keeps the
    // company as it is.
    QFile::copy(templateDbPath(), companyDbPath(name));
    QFile(companyDbPath(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return companyDbPath(name);
}

void ProgramFolder::openCompany(const QString& name) {
    makeCompany(name);
    currentCompany().open(name, db::Connection::open(companyDbPath(name)));
}

void ProgramFolder::openEmptyCompany(const QString& name) {
    QDir(dataFolder()).mkpath(name);
    {
        // The block closes and releases the creating connection before the same file is opened as
        // the company in use.
        auto c = db::Connection::create(companyDbPath(name));
        company::createSchema(*c);
        c->Close();
    }
    currentCompany().open(name, db::Connection::open(companyDbPath(name)));
}

void composedWhole(const QString& style, const QString& code) {
    // The regulation is put on the list before it is composed. An empty text in the result means
    // that no message was given.
    composition::putOnList(*gConn, style, code);
    EXPECT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
}

// Writes the smallest regulation with content: one chapter 01, one article 7001 in it and one
// paragraph 01 in that. Each row repeats the codes of its parents, which is how the levels belong
// together, so a changed code has to be changed in all the inserts below it.
void writeUserRegulation(const QString& style, const QString& code, const QString& name) {
    gConn->execute(QStringLiteral("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 変更フラグ, 選択フラグ, 文章種別) "
                                  "values (?, ?, ?, ?, 1, 0, '1')"),
                   {style, code, name, name});
    gConn->execute(QStringLiteral("insert into 章 (文章形式Code, 規程Code, Code, 章) values (?, ?, '01', '総則')"), {style, code});
    gConn->execute(QStringLiteral("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称, 選択フラグ) "
                                  "values (?, ?, '01', '7001', '目的', '目的', 1)"),
                   {style, code});
    gConn->execute(QStringLiteral("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 選択フラグ, 改行, "
                                  "変数語句, 変数番号) values (?, ?, '01', '7001', '01', '0', 'この規程は、社内の定めである。', "
                                  "1, 0, 0, 0)"),
                   {style, code});
}

// Runs two writers in threads and holds the first at the given step until the second gets there or
// ends. What each one threw comes back as text under its own index, empty for a writer that
// succeeded.
std::array<QString, 2> twoWritersMeetingAt(const char* step, const std::function<bool(const QString& path)>& at,
                                           const std::function<void(int writer)>& run) {
    std::mutex m;
    std::condition_variable cv;
    int come = 0;  // the writers at the meeting step, or ended before it
    auto arrive = [&] {
        std::unique_lock lock(m);
        ++come;
        cv.notify_all();
        // Only a writer that hangs elsewhere keeps the other here; the test then goes on.
        cv.wait_for(lock, std::chrono::minutes(1), [&] { return come >= 2; });
    };
    // The hook runs on the thread of the writer that reaches the step, which is why a thread-local
    // flag can tell the writers apart.
    files::setStepHook([&](const char* now, const QString& path) {
        thread_local bool met = false;  // each writer is a new thread
        // Each writer meets only once; later passes through the same step go straight on.
        if (met || QLatin1String(now) != QLatin1String(step) || !at(path)) return;
        met = true;
        arrive();
    });
    std::array<QString, 2> failures;
    auto writer = [&](int i) {
        // `i` is copied, since the parameter is gone by the time the thread runs. The rest is
        // shared by reference and lives until both joins.
        return std::thread([&, i] {
            try {
                run(i);
            } catch (const std::exception& e) {
                failures[i] = ui::describe(e);
            }
            // A writer that never came to the step holds the other no longer.
            std::unique_lock lock(m);
            // Counts a writer that has met already too, so the total can pass two, and the wait
            // therefore asks for at least two. If writer 0 fails before the step, it brings the
            // count to 1 here, and writer 1 makes it 2 on arrival and does not wait.
            ++come;
            cv.notify_all();
        });
    };
    std::thread first = writer(0), second = writer(1);
    first.join();
    second.join();
    // Removed only after both joins, as the hook refers to locals of this function and a running
    // writer may still call it.
    files::setStepHook({});
    return failures;
}

}  // namespace testing_support
