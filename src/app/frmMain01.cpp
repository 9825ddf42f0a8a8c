#include "app/frmMain01.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "app/Main.h"
#include "app/TaskWindows.h"
#include "app/frmAbout.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/ui/Form.h"
#include "platform/ui/Help.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace app {

namespace {

int px(int tw) { return ui::twips(tw); }

// Design size of the window; the load handler places the window by this size before it
// grows to its working size.
constexpr int kDesignWidth = 11520, kDesignHeight = 8040;
constexpr int kWidth = 12000, kHeight = 8600;
constexpr int kMinWidth = 11520, kMinHeight = 8040;

// A caption that does not fit its button in the program's font is drawn a little smaller,
// so that it never touches or crosses the button's edge.
void fitCaption(QPushButton* b) {
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    QFont f = b->font();
    const int room = b->width() - 8;  // the raised edge and some air on either side
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPointSizeF(f.pointSizeF() - 0.5);
    b->setFont(f);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height, const char* colour) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(px(left), px(top), px(width), px(height));
    // Buttons drawn in their own colour, with a raised edge that sinks when pressed.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                    " border: 2px outset #d4d0c8; padding: 0px; }"
                                    "QPushButton:pressed { border-style: inset; }"
                                    "QPushButton:focus { border-color: #808080; }"
                                    "QPushButton:disabled { color: #808080; }")
                         .arg(QString::fromLatin1(colour)));
    fitCaption(b);
    return b;
}

// The frame the desktop draws around a window (none before it is shown).
QMargins frameAround(const QWidget* w) {
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

QRect fittedGeometry(const QRect& available, const QMargins& frame, const QRect& wanted) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = wanted.size().boundedTo(room);
    // The place wanted, moved onto the screen: the left and upper edges win over the others.
    const int left = std::max(available.left() + frame.left(),
                              std::min(wanted.left(), available.right() + 1 - frame.right() - size.width()));
    const int top = std::max(available.top() + frame.top(),
                             std::min(wanted.top(), available.bottom() + 1 - frame.bottom() - size.height()));
    return {QPoint(left, top), size};
}

frmMain01::frmMain01(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain01"));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(px(2340), px(840), px(1995), px(735));
    Frame1->setAutoFillBackground(true);
    QPalette framePal = Frame1->palette();
    framePal.setColor(QPalette::Window, palette().color(QPalette::Button));
    Frame1->setPalette(framePal);

    Command1 = makeButton(client, "Command1", QStringLiteral("基本設定(&K)"), 300, 300, 1995, 615, "#C0FFFF");
    Command4 = makeButton(client, "Command4", QStringLiteral("ディクショナリ管理(&D)"), 300, 960, 1995, 615, "#C0FFC0");
    Command2 = makeButton(client, "Command2", QStringLiteral("作成・改訂(&M)"), 300, 1620, 1995, 615, "#FFFFC0");
    Command3 = makeButton(client, "Command3", QStringLiteral("データをWordへ送る(&E)"), 300, 2280, 1995, 615, "#FFE0C0");
    Command5 = makeButton(client, "Command5", QStringLiteral("他社データ取込(&T)"), 2460, 1080, 1755, 375, "#FFFFFF");
    Frame1->lower();  // the frame lies behind Command5 and frames it

    lblWorking = new QLabel(client);
    lblWorking->setObjectName(QStringLiteral("lblWorking"));
    lblWorking->setFrameShape(QFrame::Panel);
    lblWorking->setFrameShadow(QFrame::Sunken);
    lblWorking->setGeometry(px(300), px(300), px(7200), px(615));
    lblWorking->setIndent(px(120));
    lblWorking->setAutoFillBackground(true);
    lblWorking->setPalette(framePal);
    lblWorking->setVisible(false);

    // Tab follows the screen: down the column of the four tasks, then the import framed beside it.
    setTabOrder(Command1, Command4);
    setTabOrder(Command4, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command5);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

    // Menus: each an indexed array of items handled by one handler; separators take an
    // index too.
    mnuFile = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const struct {
        const char* caption;
        QKeySequence shortcut;
    } fileItems[] = {
        {"新規作成(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"会社指定(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {nullptr, {}},
        {"ﾊﾞｯｸｱｯﾌﾟ(&B)...", {}},
        {"最適化(&S)...", {}},
        {nullptr, {}},
        {"会社削除(&D)...", {}},
        {nullptr, {}},
        {"終了(&E)", {}},
    };
    for (int i = 0; i < int(std::size(fileItems)); ++i) {
        QAction* a = fileItems[i].caption ? mnuFile->addAction(QString::fromUtf8(fileItems[i].caption))
                                          : mnuFile->addSeparator();
        a->setObjectName(QStringLiteral("mnuFileNo_%1").arg(i));
        if (!fileItems[i].shortcut.isEmpty()) a->setShortcut(fileItems[i].shortcut);
        if (fileItems[i].caption) connect(a, &QAction::triggered, this, [this, i] { mnuFileNo_Click(i); });
        mnuFileNo.push_back(a);
    }
    mnuHelp = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    const char* helpItems[] = {"ヘルプ目次(&H)...", "解説ヘルプ(&K)...", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."};
    for (int i = 0; i < int(std::size(helpItems)); ++i) {
        QAction* a = mnuHelp->addAction(QString::fromUtf8(helpItems[i]));
        a->setObjectName(QStringLiteral("mnuHelpNo_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuHelpNo_Click(i); });
        mnuHelpNo.push_back(a);
    }

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    m_panel1 = new QLabel(StatusBar1);
    m_panel1->setObjectName(QStringLiteral("panel1"));
    m_panel1->setFrameShape(QFrame::Panel);
    m_panel1->setFrameShadow(QFrame::Sunken);
    m_panel1->setMinimumWidth(px(4800));
    StatusBar1->addWidget(m_panel1, 1);
    StatusBar1->setSizeGripEnabled(true);

    // Panel 1 and the task buttons follow the company in use.
    connect(&currentCompany(), &globals::CurrentCompany::opened, this, [this](const QString& name) {
        setPanel1(name);
        setTaskButtonsEnabled(true);
    });
    connect(&currentCompany(), &globals::CurrentCompany::closed, this, [this] {
        setPanel1(kNoCompanyPrompt);
        setTaskButtonsEnabled(false);
    });

    resize(px(kDesignWidth), px(kDesignHeight));
    Form_Load();
}

QString frmMain01::panel1() const { return m_panel1->text(); }

void frmMain01::setPanel1(const QString& text) { m_panel1->setText(text); }

std::vector<QPushButton*> frmMain01::taskButtons() const { return {Command1, Command2, Command3, Command4, Command5}; }

void frmMain01::setTaskButtonsEnabled(bool enabled) {
    for (QPushButton* b : taskButtons()) b->setEnabled(enabled);
}

bool frmMain01::taskButtonsEnabled() const {
    for (QPushButton* b : taskButtons())
        if (!b->isEnabled()) return false;
    return true;
}

void frmMain01::setTaskButtonsVisible(bool visible) {
    for (QPushButton* b : taskButtons()) b->setVisible(visible);
    Frame1->setVisible(visible);
    lblWorking->setVisible(!visible);
}

void frmMain01::showWorkingWindow(const QString& title) {
    lblWorking->setText(QStringLiteral("「%1」の画面で作業中です。").arg(title));
    setTaskButtonsVisible(false);
}

bool frmMain01::taskButtonsVisible() const {
    for (QPushButton* b : taskButtons())
        if (b->isHidden()) return false;
    return true;
}

void frmMain01::Form_Load() {
    form_haichi(this);  // placed by the design size, before the window grows
    setWindowTitle(kProgramTitle);
    resize(px(kWidth), px(kHeight));
    fitOnScreen();
    // The workspace colour of an application, as behind the documents of an MDI window.
    QPalette pal = centralWidget()->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Dark));
    centralWidget()->setPalette(pal);
    centralWidget()->setAutoFillBackground(true);
    setTaskButtonsEnabled(false);
}

void frmMain01::Form_Activate() {
    unsetCursor();
    setTaskButtonsVisible(!m_taskOpen);
    if (panel1().isEmpty()) setPanel1(kNoCompanyPrompt);
}

void frmMain01::Form_Resize() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // No smaller than the design, unless the screen has no room for that.
    QSize least(px(kMinWidth), px(kMinHeight));
    if (const QScreen* s = screen()) least = least.boundedTo(s->availableGeometry().size().shrunkBy(frameAround(this)));
    if (height() < least.height()) resize(width(), least.height());
    if (width() < least.width()) resize(least.width(), height());
}

void frmMain01::fitOnScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QMargins frame = frameAround(this);
    const QRect fitted = fittedGeometry(s->availableGeometry(), frame, geometry());
    if (fitted.size() != size()) resize(fitted.size());
    if (fitted.topLeft() != geometry().topLeft()) move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void frmMain01::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    fitOnScreen();
    m_framePending = frameGeometry() == geometry();
}

void frmMain01::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // Once, when the desktop has framed the window it placed: fitted again with its frame.
    if (!m_framePending || frameGeometry() == geometry()) return;
    m_framePending = false;
    fitOnScreen();
}

void frmMain01::Form_QueryUnload(bool& cancel, bool byUser) {
    if (byUser) cancel = true;
    mnuFileNo_Click(8);
}

void frmMain01::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmMain01::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmMain01::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    Form_QueryUnload(cancel, e->spontaneous());
    if (cancel)
        e->ignore();
    else
        e->accept();
}

void frmMain01::keyPressEvent(QKeyEvent* e) {
    // A task button reached with Tab is pressed by Enter, as a button is in every other window.
    if (ui::enterPressesFocusedButton(e, this)) return;
    QMainWindow::keyPressEvent(e);
}

void frmMain01::focusBackOn(QWidget* control) {
    // Given while the window may not be the active one yet: it is the control that takes the
    // focus as the window becomes active again.
    if (control && control->isVisibleTo(this) && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

void frmMain01::runTaskWindow(QPushButton* opener, QDialog* window) {
    if (!window) return;
    // Hidden, not disabled: the buttons come back with the activation after the task. In their
    // place the window in front is named, each window of the task in turn.
    setTaskButtonsVisible(false);
    {
        ui::setFrontWatcher([this](const QDialog* w) { showWorkingWindow(w->windowTitle()); });
        m_taskOpen = true;
        struct Unwatch {
            bool& taskOpen;
            ~Unwatch() {
                ui::setFrontWatcher({});
                taskOpen = false;
            }
        } unwatch{m_taskOpen};
        ui::showModal(window);
    }
    Form_Activate();
    // Back on the button that opened the task, however it was pressed: hidden meanwhile, it lost
    // the focus to whatever came after it.
    focusBackOn(opener);
}

void frmMain01::runMenuWindow(QDialog* window) {
    if (!window) {
        unsetCursor();
        return;
    }
    const QPointer<QWidget> focused = focusWidget();
    ui::showModal(window);
    Form_Activate();
    focusBackOn(focused);
}

void frmMain01::Command1_Click() { runTaskWindow(Command1, makeTaskWindow(TaskWindow::Kihon)); }
void frmMain01::Command2_Click() { runTaskWindow(Command2, makeTaskWindow(TaskWindow::Makesentaku)); }
void frmMain01::Command3_Click() { runTaskWindow(Command3, makeTaskWindow(TaskWindow::Export)); }
void frmMain01::Command4_Click() { runTaskWindow(Command4, makeTaskWindow(TaskWindow::Dicsentaku)); }
void frmMain01::Command5_Click() { runTaskWindow(Command5, makeTaskWindow(TaskWindow::Copy01)); }

bool frmMain01::confirmClosingCompany(const QString& question) {
    if (!currentCompany().isOpen()) return true;
    if (ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("データ指定の確認"),
                   ui::Answer::Yes, this) != ui::Answer::Yes) {
        unsetCursor();
        return false;
    }
    return true;
}

void frmMain01::mnuFileNo_Click(int index) {
    setCursor(Qt::WaitCursor);
    switch (index) {
        case 0:
            if (confirmClosingCompany(QStringLiteral("作業中の『") + currentCompany().name() +
                                          QStringLiteral("』を閉じて、新規データを作成しますか？")))
                runMenuWindow(makeTaskWindow(TaskWindow::DBSakuseiSub));
            break;
        case 1:
            if (confirmClosingCompany(QStringLiteral("『") + currentCompany().name() +
                                          QStringLiteral("』を閉じて、別の会社を指定しますか？")))
                runMenuWindow(makeTaskWindow(TaskWindow::DBSentaku));
            break;
        case 3: runMenuWindow(makeTaskWindow(TaskWindow::Backup)); break;
        case 4: runMenuWindow(makeTaskWindow(TaskWindow::Saiteki)); break;
        case 6: runMenuWindow(makeTaskWindow(TaskWindow::DBSakujyo)); break;
        case 8:
            if (ui::MsgBox(QStringLiteral("終了しますか？"), ui::Buttons::YesNo, ui::Icon::None,
                           QStringLiteral("終了の確認"), ui::Answer::Yes, this) == ui::Answer::Yes) {
                currentCompany().closeAtEnd();
                endProgram();
                return;
            }
            unsetCursor();
            break;
        default: unsetCursor(); break;  // separators
    }
}

void frmMain01::mnuHelpNo_Click(int index) {
    switch (index) {
        case 0: ui::showHelpIndex(); break;
        case 1: ui::showKaisetsuHelp(); break;
        case 2: runMenuWindow(new frmAbout); break;
        default: break;
    }
}

}  // namespace app
