#pragma once
// Shared test scaffolding: a temporary program folder with the template database, a
// company made from it, and recorders for message boxes, modal windows and output files.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTableView;
namespace ui {
class DataCombo;
}

namespace testing_support {

// Records every message box and answers from a queue (default: Yes / OK). A box without a
// title fails the test.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    void answer(ui::Answer a) { m_answers.push_back(a); }
    const std::vector<ui::Message>& messages() const { return m_messages; }
    QStringList texts() const;
    // The last box shown; with none shown, a failure of the test and an empty box, so that
    // what the test checks of it fails instead of ending the run.
    const ui::Message& last() const;
    bool empty() const { return m_messages.empty(); }
    void clear() { m_messages.clear(); }
    // Takes the last box off what was recorded (a helper's own question, answered).
    void forgetLast() { m_messages.pop_back(); }

private:
    std::vector<ui::Message> m_messages;
    std::deque<ui::Answer> m_answers;
};

// Receives modal windows instead of running them: each window goes to the next queued
// driver (or is just closed when none is queued) and is recorded by class name.
class ModalRecorder {
public:
    ModalRecorder();
    ~ModalRecorder();
    void drive(std::function<int(QDialog*)> driver) { m_drivers.push_back(std::move(driver)); }
    const QStringList& shown() const { return m_shown; }

private:
    QStringList m_shown;
    std::deque<std::function<int(QDialog*)>> m_drivers;
};

// The user's home for the documents the program writes: HOME (and XDG_CONFIG_HOME, where
// the desktop names its documents folder) point at a folder of the test's own while the
// object lives, and back at what they were after.
class HomeFolder {
public:
    explicit HomeFolder(const QString& path);
    ~HomeFolder();
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_home, m_config;
    bool m_hadConfig;
};

// A left click in the middle of the control, delivered to its window as a person's (a click
// sent straight to a field would find the focus already moved into it).
void clickLikeAPerson(QWidget* target);

// Presses a button by its access key, as a clerk does: Alt and the key its caption underlines
// (a failure where it has none), sent to its window. The button is clicked a moment later.
void pressByAccessKey(QAbstractButton* button);
// The button of the window shown where a message names it ［name］: the one whose caption reads
// so, its access key and line breaks left out (a failure, and nullptr, where none or several do).
QAbstractButton* namedButton(QWidget* window, const QString& name);

// Clicks into a field, clears what it holds (Ctrl+A, Backspace) and types the text there as a person's keys
// give it, one character a key (a character above U+FFFF in one key, as an input method gives it).
void typeOver(QWidget* field, const QString& text);

// Shows a window (one the program has opened) and waits until it is the active one, as a
// person finds it.
void showActive(QWidget* w);
// Opens a window as the program does (its load handler, then its activation handler), shows
// it and waits until it is the active one.
void showActive(ui::Form& w);
// Chooses in a drop-down list as a person does: a click opens it, the key moves in it (Home:
// to the first entry, End: to the last), Return takes the entry.
void chooseWithKey(QComboBox* list, Qt::Key key);
// Opens a shown list with the mouse and picks the entry shown as `text` with the keys (a
// failure when it holds none).
void pick(ui::DataCombo* list, const QString& text);
// Clicks the entry of a list shown as `text` (a failure when it holds none, or several).
void clickEntry(QListWidget* list, const QString& text);
// A click on the mark of an option button, where a person clicks it.
void clickOption(QRadioButton* o);
// Shows the window and waits until it is the active one (a failure when it does not become it).
void showAndWait(QWidget* w);

// The window a modal driver was given, as the window it expects (nullptr, and a failure,
// otherwise).
template <class Window>
Window* expectWindow(QDialog* w) {
    auto* window = dynamic_cast<Window*>(w);
    if (!window) ADD_FAILURE() << "another window: " << w->objectName().toStdString();
    return window;
}
// The same, shown and active as a person sees it.
template <class Window>
Window* shown(QDialog* w) {
    auto* window = expectWindow<Window>(w);
    if (window) showAndWait(window);
    return window;
}

// While it lives, the desktop has no application registered for any type of file (its
// opener would exit 3) or, without hasOpener, no opener at all; output files go to it
// instead of to the open recorder. Before it goes it waits until the desktop has answered
// for every file handed to it (and the user has been told).
class DesktopWithoutApplications {
public:
    explicit DesktopWithoutApplications(bool hasOpener = true);
    ~DesktopWithoutApplications();
    DesktopWithoutApplications(const DesktopWithoutApplications&) = delete;
    DesktopWithoutApplications& operator=(const DesktopWithoutApplications&) = delete;

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

// Runs act in a child process and returns what it returned (a failure it throws, as text);
// *exitCode, when given, receives how the child ended (an act may end it itself, as a
// program killed midway ends).
QString inChildProcess(const std::function<QString()>& act, int* exitCode = nullptr);

// Whether the tests run as root, who alone can become a user who owns nothing here (asNobody).
bool canActAsNobody();
// What act returns when run as the user nobody (65534), who owns none of the test's files, in
// a child process; "no other user" when the child cannot become that user.
QString asNobody(const std::function<QString()>& act);
// Runs act as a user whom the permission bits of the test's files stop, and returns what it
// returned: as nobody when the tests run as root, whom no permission bit stops, otherwise
// here. Folders on the way to the files must let that user pass.
QString asAnotherUser(const std::function<QString()>& act);

// Two writers at once: run(0) and run(1) on two threads, each held at the first step of the
// files layer named `step` whose path `at` accepts (files::setStepHook) until the other has
// come to its own, or has ended; both then go on together. Returns what each threw, as the
// failure door describes it (empty: it ended well).
std::array<QString, 2> twoWritersMeetingAt(const char* step, const std::function<bool(const QString& path)>& at,
                                           const std::function<void(int writer)>& run);

// What a list draws of one of its rows. Taken before and after something happens to the
// list, it tells whether the row came to look chosen (or current) meanwhile.
QImage rowPicture(const QAbstractItemView* list, int row);
// Whether the list shows no row as chosen: no current row, nothing selected, and its first
// row drawn as `unchosen` shows it (a picture taken while the list had no focus).
::testing::AssertionResult showsNoChoice(const QAbstractItemView* list, const QImage& unchosen);
// How a person makes a row of a grid the current one.
enum class RowGesture {
    Click,                 // press and release on the row
    PressMoveRelease,      // press, move along the row to the next column and back, release
    PressHoldMoveRelease,  // as PressMoveRelease, the button held a while before the move
    KeysDown,              // a click on the first row, then Down until the row
    WheelThenClick,        // the wheel turned down over the rows, then a click on the row
    PressMoveBelowRelease, // press on the row, move down out of the grid, release there; twice
    SecondPressHeld,       // a click on the row above, then at once a press held on the row, a
                           // move along it and back, and the release
};
// Makes the grid as high as its header and `row` whole rows, and half the height of a row
// more: row `row` (counted from 0) is the half visible one at the bottom.
void cutGridThrough(QTableView* grid, int row);
// Makes the row current with the gesture, with real mouse, key and wheel events. The pointer
// stays where the row was when the gesture reached it, whatever the view does under it.
void chooseRow(QTableView* grid, RowGesture how, int row);
// The rows the grid draws as chosen.
QList<int> highlightedRows(const QTableView* grid);
// Presses Tab in the window of w until w has the focus, at most once round the window: whether
// it came to w.
bool tabInto(QWidget* w);

// Saves a picture of the window for a person to look at, as it stands after loading (unless
// load is false), showing and activation, into KISOKU_SHOTS (default /tmp/shots)/<name>.png.
void shoot(ui::Form& w, const QString& name, bool load = true);

// A regulation of the company in use (gConn) put on its style's list and composed whole, as
// 作成・改訂 leaves it (a failure where the composition refuses).
void composedWhole(const QString& style, const QString& code);

// A regulation of the user's written into the company in use (gConn) under the style and Code,
// off the lists: its 表示名称 and 正式名称 `name`, a chapter 01, an article 7001 and its 項.
void writeUserRegulation(const QString& style, const QString& code, const QString& name);

// A temporary program folder: gAppPath points at it, Data/ holds the template database.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Copies the template into Data/<name>/<name>.db (no connection opened).
    QString makeCompany(const QString& name);
    // makeCompany and opens gConn on it, with panel 1 naming it.
    void openCompany(const QString& name = QStringLiteral("テスト会社"));
    // A company with the tables of a company database and no rows, opened as gConn with
    // panel 1 naming it; the test writes the rows it needs.
    void openEmptyCompany(const QString& name);
    QString root() const { return m_dir.path(); }
    // The home of this test (root()/home): documents and lists are written under it.
    QString home() const { return m_home ? m_home->path() : QString(); }

    QTemporaryDir m_dir;
    std::unique_ptr<HomeFolder> m_home;
};

}  // namespace testing_support
