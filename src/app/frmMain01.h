#pragma once
// The main window: five task buttons, the File and Help menus and the status bar whose
// first panel names the company in use.

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <vector>

#include "globals/Globals.h"

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace app {

// Where the main window stands on a screen of which `available` is free (the desktop's panels
// left out), its frame taking `frame` around it: the size of `wanted` where that fits, no
// larger than the room inside the frame, at `wanted`'s place moved just far enough that the
// whole frame is on the screen.
QRect fittedGeometry(const QRect& available, const QMargins& frame, const QRect& wanted);

class frmMain01 : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain01(QWidget* parent = nullptr);

    // Panel 1 of the status bar: the name of the company in use, or the prompt.
    QString panel1() const;
    void setPanel1(const QString& text);
    void setTaskButtonsEnabled(bool enabled);
    bool taskButtonsEnabled() const;
    // True when all five task buttons are shown (they hide while a task window is open).
    bool taskButtonsVisible() const;

    // Controls.
    QPushButton* Command1 = nullptr;  // 基本設定
    QPushButton* Command2 = nullptr;  // 作成・改訂
    QPushButton* Command3 = nullptr;  // データをWordへ送る
    QPushButton* Command4 = nullptr;  // ディクショナリ管理
    QPushButton* Command5 = nullptr;  // 他社データ取込
    QFrame* Frame1 = nullptr;
    QLabel* lblWorking = nullptr;  // in place of the buttons while a task's windows are open
    QStatusBar* StatusBar1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuHelp = nullptr;
    std::vector<QAction*> mnuFileNo;  // items 0..8, separators included
    std::vector<QAction*> mnuHelpNo;  // items 0..2

    // Handlers.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // byUser: the close box, the system menu or Alt+F4; otherwise the session or
    // another program closes the window, which then closes whatever the answer.
    void Form_QueryUnload(bool& cancel, bool byUser);
    void Form_Unload() {}
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void mnuFileNo_Click(int index);
    void mnuHelpNo_Click(int index);

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The window's size and place made to fit the screen it stands on (fittedGeometry), with
    // its frame as the desktop draws it once it is shown.
    void fitOnScreen();
    // Shown, and not yet fitted with the frame the desktop drew around it: the desktop may frame
    // the window only after it is shown, and then move it.
    bool m_framePending = false;
    std::vector<QPushButton*> taskButtons() const;
    // The buttons and the frame around 他社データ取込, or (hidden) in their place the name of
    // the task's window in front.
    void setTaskButtonsVisible(bool visible);
    void showWorkingWindow(const QString& title);
    // Hides the task buttons and shows the window modally; nothing when there is none. Once it
    // has closed, the focus is back on `opener`, the button that opened it.
    void runTaskWindow(QPushButton* opener, QDialog* window);
    // Shows a dialog of the menus modally (the pointer is reset when there is none); once it has
    // closed, the focus is back where it stood.
    void runMenuWindow(QDialog* window);
    // The control that holds the focus once the window is the active one again, where it can.
    void focusBackOn(QWidget* control);
    // Asks before closing the company in use; true when the dialog may follow. The dialog closes
    // it only as it puts another in its place (新規作成 as it makes the new company, 会社指定 as it
    // opens the one chosen), so that a dialog that makes nothing leaves it open.
    bool confirmClosingCompany(const QString& question);

    QLabel* m_panel1 = nullptr;
    // A task's window is open: an activation meanwhile (a window manager gives it to the main
    // window as one window of the task leaves the screen before the next comes) keeps the name
    // of the window in front in place of the buttons.
    bool m_taskOpen = false;
};

}  // namespace app
