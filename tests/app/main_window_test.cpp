// The main window: its states (no company, company open, task window open), the File
// menu's questions, ending the program and the Help menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QLockFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "app/Main.h"
#include "app/TaskWindows.h"
#include "app/frmMain01.h"
#include "company/CompanyPage.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKakusyusettei.h"
#include "company/frmSaiteki.h"
#include "composition/Compose.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Form.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Twips.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

using app::Main;
using app::TaskWindow;
using app::acquireInstanceLock;
using app::frmMain01;
using app::setEndProgramHook;
using app::setProgramIdentity;
using app::setTaskWindowOverride;

using testing_support::clickLikeAPerson;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

namespace {

class MainWindow : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        main = std::make_unique<frmMain01>();
        gMainForm = main.get();
        setEndProgramHook([this] { ++ended; });
    }
    void TearDown() override {
        ProgramFolder::TearDown();
        gMainForm = nullptr;
        main.reset();
        setEndProgramHook({});
        setTaskWindowOverride({});
        ui::setOpenRecorder({});
        QDir::setCurrent(QDir::tempPath());
    }
    // Every window is a plain stand-in that records which one was asked for.
    void standInWindows() {
        setTaskWindowOverride([this](TaskWindow w) -> QDialog* {
            asked.push_back(w);
            return new ui::Form;
        });
    }
    bool waitCursor() const { return main->testAttribute(Qt::WA_SetCursor) && main->cursor().shape() == Qt::WaitCursor; }

    std::unique_ptr<frmMain01> main;
    int ended = 0;
    std::vector<TaskWindow> asked;
};

// The buttons of a window that Tab reaches, in the order the screen shows them: in columns (the
// buttons whose horizontal stretches overlap), the columns from the left, each from the top down.
std::vector<QPushButton*> inScreenOrder(QWidget* window) {
    std::vector<QPushButton*> buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) buttons.push_back(b);
    auto place = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    std::sort(buttons.begin(), buttons.end(), [&](QPushButton* a, QPushButton* b) { return place(a).left() < place(b).left(); });
    std::vector<std::vector<QPushButton*>> columns;
    int right = -1;
    for (QPushButton* b : buttons) {
        if (columns.empty() || place(b).left() > right) columns.emplace_back();
        columns.back().push_back(b);
        right = std::max(right, place(b).right());
    }
    std::vector<QPushButton*> ordered;
    for (auto& column : columns) {
        std::sort(column.begin(), column.end(), [&](QPushButton* a, QPushButton* b) { return place(a).top() < place(b).top(); });
        ordered.insert(ordered.end(), column.begin(), column.end());
    }
    return ordered;
}

QString captionOf(const QWidget* w) {
    const auto* b = qobject_cast<const QPushButton*>(w);
    return b ? b->text() : w ? w->objectName() : QStringLiteral("nothing");
}

}  // namespace

TEST_F(MainWindow, FirstActivationShowsThePromptWithButtonsVisibleAndDisabled) {
    EXPECT_EQ(main->windowTitle(), kProgramTitle);
    EXPECT_TRUE(main->panel1().isEmpty());
    EXPECT_FALSE(main->taskButtonsEnabled());

    main->Form_Activate();
    EXPECT_EQ(main->panel1(), kNoCompanyPrompt);
    EXPECT_TRUE(main->taskButtonsVisible());
    EXPECT_FALSE(main->taskButtonsEnabled());
    EXPECT_EQ(main->Command1->text(), QStringLiteral("基本設定(&K)"));
    EXPECT_EQ(main->Command3->text(), QStringLiteral("データをWordへ送る(&E)"));

    // Later activations never write a company's name over.
    main->setPanel1(QStringLiteral("山田商事"));
    main->Form_Activate();
    EXPECT_EQ(main->panel1(), QStringLiteral("山田商事"));
}

TEST_F(MainWindow, TaskButtonHidesAllButtonsWhileItsWindowIsOpenAndKeepsThemEnabled) {
    main->Form_Activate();
    openCompany();
    standInWindows();
    ModalRecorder modal;
    bool visibleDuring = true;
    modal.drive([&](QDialog*) {
        visibleDuring = !main->Command1->isHidden() || !main->Command5->isHidden();
        return int(QDialog::Rejected);
    });
    main->Command2_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], TaskWindow::Makesentaku);
    EXPECT_EQ(modal.shown().size(), 1);
    EXPECT_FALSE(visibleDuring);
    EXPECT_TRUE(main->taskButtonsVisible());
    EXPECT_TRUE(main->taskButtonsEnabled());
    EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
}

// While a task's windows are open, the main window names the one in front where its buttons
// stood, however often it is activated meanwhile: the task window, each window of its chain
// after it, a window one of them opened, and that one again once the window it opened has
// closed. No empty frame is left. The window in
// front is the only one of the task in sight: one that opened it stands nowhere on the screen
// (not aside in a corner of it) and is back where it stood when it is in front again. Closed, the
// buttons and the frame come back.
TEST_F(MainWindow, WhileATaskIsOpenTheMainWindowNamesTheWindowInFront) {
    openCompany();
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, QStringLiteral("1"), QStringLiteral("01")).text, QString());
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->Form_Activate();
    // What the main window shows while a window is open: the name, or "frame" where the
    // empty frame of the hidden buttons shows.
    QStringList said, titles;
    auto shownInPlaceOfTheButtons = [&] {
        QString shown;
        if (!main->Frame1->isHidden()) shown = QStringLiteral("frame");
        if (main->lblWorking && !main->lblWorking->isHidden()) shown += main->lblWorking->text();
        EXPECT_FALSE(main->taskButtonsVisible());
        return shown;
    };
    auto look = [&](QDialog* w) {
        // A window manager hands the activation to the main window when the window before this
        // one leaves the screen.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        w->show();
        QApplication::processEvents();
        titles << w->windowTitle();
        said << shownInPlaceOfTheButtons();
        for (QWidget* other : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(other) && other != w)
                EXPECT_FALSE(other->isVisible()) << other->windowTitle().toStdString() << " in sight behind "
                                                 << w->windowTitle().toStdString();
    };
    MessageRecorder msgs;
    ModalRecorder modal;
    // 作成・改訂: データ作成 of 就業規則, an article's 項以下の設定, back to 条までの設定.
    modal.drive([&](QDialog* d) {
        look(d);
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        w->Option2[0]->click();
        w->DataList1->setBoundText(QStringLiteral("01"));
        w->Command1->click();  // 次へ
        return 0;
    });
    modal.drive([&](QDialog* d) {
        look(d);
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        int article = 0;
        while (article < v->rowCount() && v->shownKind(article) != QStringLiteral("条")) ++article;
        v->scrollTo(article);
        const int k = v->elementOf(article);
        v->Option1[k]->click();
        v->DataCombo1[k]->setBoundText(QStringLiteral("5"));  // 項以下の設定
        v->Command1->click();
        return 0;
    });
    for (int i = 0; i < 2; ++i)
        modal.drive([&](QDialog* d) {
            look(d);
            static_cast<composition::RowViewForm*>(d)->Command2->click();  // 閉じる
            return 0;
        });
    clickLikeAPerson(main->Command2);
    // データをWordへ送る: 基本設定・日付設定 in front of the export window.
    modal.drive([&](QDialog* d) {
        look(d);
        auto* w = static_cast<exporting::frmExport*>(d);
        w->Option4[0]->click();  // 規則・規程
        w->Option2[0]->click();  // である調
        w->DataList1->setBoundText(QStringLiteral("01"));
        const QPoint stood = w->pos();
        w->Command7->click();
        said << shownInPlaceOfTheButtons();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->pos(), stood);
        return 0;
    });
    modal.drive([&](QDialog* d) {
        look(d);
        static_cast<company::frmKakusyusettei*>(d)->Command2->click();  // 閉じる
        return 0;
    });
    clickLikeAPerson(main->Command3);
    EXPECT_EQ(modal.shown(), (QStringList{QStringLiteral("frmMakesentaku"), QStringLiteral("frmMakesentakuSub"),
                                          QStringLiteral("frmMakesentakuSub2"), QStringLiteral("frmMakesentakuSub"),
                                          QStringLiteral("frmExport"), QStringLiteral("frmKakusyusettei")}));
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
    ASSERT_EQ(titles.size(), 6);
    const QString working = QStringLiteral("「%1」の画面で作業中です。");
    EXPECT_EQ(said, (QStringList{working.arg(titles[0]), working.arg(titles[1]), working.arg(titles[2]),
                                 working.arg(titles[3]), working.arg(titles[4]), working.arg(titles[5]),
                                 working.arg(titles[4])}));
    EXPECT_EQ(titles.mid(0, 3), (QStringList{QStringLiteral("データ作成（規則・規程・協定の指定）"), QStringLiteral("条までの設定"),
                                             QStringLiteral("項以下の設定")}));
    EXPECT_TRUE(main->taskButtonsVisible());
    EXPECT_FALSE(main->Frame1->isHidden());
    EXPECT_TRUE(main->lblWorking->isHidden());
}

TEST_F(MainWindow, TaskButtonWithoutItsWindowDoesNothing) {
    main->Form_Activate();
    setTaskWindowOverride([](TaskWindow) -> QDialog* { return nullptr; });
    ModalRecorder modal;
    main->Command1_Click();
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_TRUE(main->taskButtonsVisible());
}

TEST_F(MainWindow, EachTaskButtonAsksForItsOwnWindow) {
    standInWindows();
    ModalRecorder modal;
    main->Command1_Click();
    main->Command2_Click();
    main->Command3_Click();
    main->Command4_Click();
    main->Command5_Click();
    const std::vector<TaskWindow> expected = {TaskWindow::Kihon, TaskWindow::Makesentaku, TaskWindow::Export,
                                              TaskWindow::Dicsentaku, TaskWindow::Copy01};
    EXPECT_EQ(asked, expected);
}

// A task button reached with Tab is pressed by Enter (either key) as by Space, as a button is
// in every other window of the program; a key pressed on one button opens that one's window
// alone.
TEST_F(MainWindow, EnterOnTheFocusedTaskButtonPressesIt) {
    main->Form_Activate();
    openCompany();
    standInWindows();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const std::map<QPushButton*, TaskWindow> opens = {{main->Command1, TaskWindow::Kihon},
                                                      {main->Command2, TaskWindow::Makesentaku},
                                                      {main->Command3, TaskWindow::Export},
                                                      {main->Command4, TaskWindow::Dicsentaku},
                                                      {main->Command5, TaskWindow::Copy01}};
    std::vector<TaskWindow> order;
    for (QPushButton* b : inScreenOrder(main.get())) order.push_back(opens.at(b));
    ASSERT_EQ(order.size(), opens.size());
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier}};
    for (const auto& key : keys)
        for (size_t tabs = 0; tabs < order.size(); ++tabs) {
            SCOPED_TRACE(std::string(key.name) + " after " + std::to_string(tabs) + " Tab");
            asked.clear();
            ModalRecorder modal;
            inScreenOrder(main.get()).front()->setFocus(Qt::TabFocusReason);
            for (size_t i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
            EXPECT_EQ(asked, std::vector<TaskWindow>{order[tabs]});
        }
    main->hide();
}

// Tab and Shift+Tab go round the main window's buttons as the screen shows them, every button
// found from the window.
TEST_F(MainWindow, TabFollowsTheScreen) {
    main->Form_Activate();
    openCompany();
    testing_support::showActive(static_cast<QWidget*>(main.get()));
    const std::vector<QPushButton*> screen = inScreenOrder(main.get());
    ASSERT_GE(screen.size(), 5u);
    QStringList expected, forward, backward;
    for (QPushButton* b : screen) expected << b->text();
    screen.front()->setFocus(Qt::TabFocusReason);
    for (size_t i = 0; i < screen.size(); ++i) {
        forward << captionOf(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(QApplication::focusWidget(), screen.front()) << "Tab does not come round to the first";
    for (size_t i = 0; i < screen.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(captionOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(backward, expected);
}

// In one sitting, every task button of the main window opens its window by a click, by its
// access key (the focus on another button) and by Enter after Tab; the window closed with
// Escape, the focus is back on the button that opened it, so that Enter opens that window again.
// A window of the File menu or the Help menu, opened by its keys and closed, leaves the focus
// where it was.
TEST_F(MainWindow, TheFocusComesBackToTheButtonThatOpenedTheWindow) {
    using testing_support::ProgramRuns;
    enum class Way { Click, AccessKey, TabEnter };
    main->Form_Activate();
    openCompany();
    testing_support::showActive(static_cast<QWidget*>(main.get()));
    MessageRecorder msgs;
    // The window opened next: its class noted, closed by Escape; the main window made active
    // again, as the desktop makes it.
    auto closedByEscape = [&](ProgramRuns& run, QString& opened) {
        run.answer<QDialog>([&opened](QDialog* w) {
            opened = QString::fromLatin1(w->metaObject()->className());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
        });
    };
    // Once the window has come and gone (an access key clicks its button a moment later).
    auto backInTheMainWindow = [&](ProgramRuns& run, const QString& opened) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty() && !QApplication::activeModalWidget(); }));
        main->activateWindow();
        return run.backIn(main.get());
    };
    QStringList windows;
    for (QPushButton* button : inScreenOrder(main.get()))
        for (Way way : {Way::Click, Way::AccessKey, Way::TabEnter}) {
            const char* how = way == Way::Click ? "a click" : way == Way::AccessKey ? "its access key" : "Tab, Enter";
            SCOPED_TRACE(button->text().toStdString() + " by " + how + ", from " +
                         captionOf(QApplication::focusWidget()).toStdString());
            QString opened, again;
            {
                ProgramRuns run;
                run.fromTheMainWindow();
                closedByEscape(run, opened);
                switch (way) {
                    case Way::Click: testing_support::clickLikeAPerson(button); break;
                    case Way::AccessKey: testing_support::pressByAccessKey(button); break;
                    case Way::TabEnter:
                        ASSERT_TRUE(testing_support::tabInto(button));
                        QTest::keyClick(button, Qt::Key_Return);
                        break;
                }
                ASSERT_TRUE(backInTheMainWindow(run, opened));
            }
            EXPECT_TRUE(main->taskButtonsVisible());
            EXPECT_EQ(captionOf(QApplication::focusWidget()), button->text());
            {
                ProgramRuns run;
                run.fromTheMainWindow();
                closedByEscape(run, again);
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main.get(), Qt::Key_Return);
                ASSERT_TRUE(backInTheMainWindow(run, again));
            }
            EXPECT_EQ(again, opened) << "Enter opened another window";
            EXPECT_EQ(captionOf(QApplication::focusWidget()), button->text());
            if (!windows.contains(opened)) windows << opened;
        }
    EXPECT_EQ(windows.size(), 5) << windows.join(QLatin1Char(' ')).toStdString();

    // The menus' windows, each opened by its keys with the focus on a button.
    const struct {
        Qt::Key menu, item;
    } menuItems[] = {{Qt::Key_F, Qt::Key_B}, {Qt::Key_F, Qt::Key_S}, {Qt::Key_F, Qt::Key_D}, {Qt::Key_H, Qt::Key_A}};
    const std::vector<QPushButton*> buttons = inScreenOrder(main.get());
    for (size_t i = 0; i < std::size(menuItems); ++i) {
        QPushButton* focused = buttons[(i + 1) % buttons.size()];
        ASSERT_TRUE(testing_support::tabInto(focused));
        QString opened;
        {
            ProgramRuns run;
            run.fromTheMainWindow();
            closedByEscape(run, opened);
            QTest::keyClick(main.get(), menuItems[i].menu, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
            QTest::keyClick(QApplication::activePopupWidget(), menuItems[i].item);
            ASSERT_TRUE(backInTheMainWindow(run, opened));
        }
        SCOPED_TRACE(opened.toStdString());
        EXPECT_EQ(captionOf(QApplication::focusWidget()), focused->text());
    }
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
}

// Every window of the File menu, opened from the menu and followed to its end, each question
// answered はい: a box that says what was made (after the last question) carries a title of its
// own, never the title of a question asked on the way.
TEST_F(MainWindow, ABoxThatSaysWhatWasMadeCarriesNoQuestionsTitle) {
    using testing_support::ProgramRuns;
    using testing_support::clickEntry;
    using testing_support::clickLikeAPerson;
    const QString inUse = QStringLiteral("自社"), other = QStringLiteral("他社");
    main->Form_Activate();
    makeCompany(other);
    openCompany(inUse);
    testing_support::showActive(static_cast<QWidget*>(main.get()));
    auto chosen = [](QListWidget* list, const QString& name) {
        clickEntry(list, name);
        ASSERT_EQ(company::selectedCompany(list), name);
    };
    const struct {
        const char* item;        // the menu item's caption
        const char* completion;  // what its box says once made; nullptr: no such box
        std::function<void(ProgramRuns&)> answer;
        // The compaction's every box, its completion included, carries the one title its
        // window has always given them: kept, as clerks know it.
        bool oneTitleForAll = false;
    } rows[] = {
        {"ﾊﾞｯｸｱｯﾌﾟ(&B)...", "をバックアップしました。",
         [&](ProgramRuns& run) {
             run.answer<company::frmBackup>([&](company::frmBackup* w) {
                 w->Combo1->setCurrentIndex(w->Combo1->findText(other));
                 ASSERT_EQ(w->Combo1->currentText(), other);
                 clickLikeAPerson(w->cmdOK);
             });
         }},
        {"最適化(&S)...", "の最適化に成功しました。",
         [&](ProgramRuns& run) {
             run.answer<company::frmSaiteki>([&](company::frmSaiteki* w) {
                 chosen(w->List1, other);
                 clickLikeAPerson(w->最適化);
             });
         },
         true},
        {"新規作成(&N)...", "を作成しました。",
         [&](ProgramRuns& run) {
             run.answer<company::frmDBSakuseiSub>([&](company::frmDBSakuseiSub* w) {
                 testing_support::clickOption(w->Option1[1]);  // another company's data
                 run.answer<company::frmDBSakusei2>([&](company::frmDBSakusei2* page) {
                     page->Combo1->setCurrentIndex(page->Combo1->findText(other));
                     ASSERT_EQ(page->Combo1->currentText(), other);
                     testing_support::typeOver(page->Text1, QStringLiteral("新会社"));
                     clickLikeAPerson(page->Command2);
                 });
                 clickLikeAPerson(w->Command2);
             });
         }},
        {"会社指定(&O)...", nullptr,
         [&](ProgramRuns& run) {
             run.answer<company::frmDBSentaku>([&](company::frmDBSentaku* w) {
                 chosen(w->List1, inUse);
                 clickLikeAPerson(w->Command2);
             });
         }},
        {"会社削除(&D)...", nullptr,
         [&](ProgramRuns& run) {
             run.answer<company::frmDBSakujyo>([&](company::frmDBSakujyo* w) {
                 chosen(w->List1, other);
                 clickLikeAPerson(w->Command2);
             });
         }},
    };
    // Every item of the menu that opens a window has its row (終了 ends the program).
    QStringList items, covered;
    for (const QAction* a : main->mnuFile->actions())
        if (!a->isSeparator() && a->text() != QStringLiteral("終了(&E)")) items << a->text();
    for (const auto& row : rows) covered << QString::fromUtf8(row.item);
    std::sort(items.begin(), items.end());
    std::sort(covered.begin(), covered.end());
    EXPECT_EQ(covered, items);

    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        MessageRecorder msgs;
        {
            ProgramRuns run;
            run.fromTheMainWindow();
            row.answer(run);
            for (QAction* a : main->mnuFile->actions())
                if (a->text() == QString::fromUtf8(row.item)) a->trigger();
            main->activateWindow();
            ASSERT_TRUE(run.backIn(main.get()));
        }
        QStringList questions, afterThem, said;
        for (const ui::Message& m : msgs.messages()) {
            said << m.title + QStringLiteral(": ") + m.text;
            if (m.buttons == ui::Buttons::YesNo) {
                questions << m.title;
                afterThem.clear();
            } else {
                afterThem << m.title;
            }
        }
        ASSERT_FALSE(questions.isEmpty()) << said.join(QLatin1Char('/')).toStdString();
        if (row.completion) {
            ASSERT_FALSE(afterThem.isEmpty()) << said.join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(row.completion))) << msgs.last().text.toStdString();
        } else {
            EXPECT_TRUE(afterThem.isEmpty()) << said.join(QLatin1Char('/')).toStdString();
        }
        for (const QString& title : afterThem)
            EXPECT_EQ(questions.contains(title), row.oneTitleForAll) << title.toStdString();
        if (!currentCompany().isOpen()) openCompany(inUse);
    }
}

TEST_F(MainWindow, NewDataAndChoosingAskNothingWithoutACompany) {
    main->Form_Activate();
    standInWindows();
    MessageRecorder msgs;
    ModalRecorder modal;
    main->mnuFileNo_Click(0);
    main->mnuFileNo_Click(1);
    EXPECT_TRUE(msgs.empty());
    const std::vector<TaskWindow> expected = {TaskWindow::DBSakuseiSub, TaskWindow::DBSentaku};
    EXPECT_EQ(asked, expected);
    EXPECT_FALSE(waitCursor());
}

TEST_F(MainWindow, ACompanyNamedLikeThePromptIsStillACompanyInUse) {
    main->Form_Activate();
    openCompany(kNoCompanyPrompt);
    standInWindows();
    MessageRecorder msgs;
    msgs.answer(ui::Answer::No);
    main->mnuFileNo_Click(1);
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("『") + kNoCompanyPrompt + QStringLiteral("』を閉じて、別の会社を指定しますか？")});
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(gConn);
    EXPECT_TRUE(main->taskButtonsEnabled());

    msgs.answer(ui::Answer::Yes);
    main->mnuFileNo_Click(8);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(gConn);
}

TEST_F(MainWindow, NoKeepsTheCompanyOpen) {
    main->Form_Activate();
    openCompany();
    standInWindows();
    const struct {
        int item;
        QString question;
    } cases[] = {
        {0, QStringLiteral("作業中の『テスト会社』を閉じて、新規データを作成しますか？")},
        {1, QStringLiteral("『テスト会社』を閉じて、別の会社を指定しますか？")},
    };
    for (const auto& c : cases) {
        MessageRecorder msgs;
        msgs.answer(ui::Answer::No);
        ModalRecorder modal;
        main->mnuFileNo_Click(c.item);
        ASSERT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().text, c.question);
        EXPECT_EQ(msgs.last().title, QStringLiteral("データ指定の確認"));
        EXPECT_EQ(msgs.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(msgs.last().icon, ui::Icon::None);
        EXPECT_EQ(msgs.last().defaultAnswer, ui::Answer::Yes);
        EXPECT_TRUE(modal.shown().isEmpty());
        ASSERT_TRUE(gConn);
        EXPECT_TRUE(gConn->isOpen());
        EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
        EXPECT_TRUE(main->taskButtonsEnabled());
        EXPECT_FALSE(waitCursor());
    }
    EXPECT_TRUE(asked.empty());
}

// はい to 新規作成's and 会社指定's question leaves the company to the window, which closes it only
// as it puts another in its place: a window closed without doing anything leaves it open.
TEST_F(MainWindow, YesToChoosingLeavesTheCompanyToTheDialog) {
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        main->Form_Activate();
        openCompany(QStringLiteral("会社%1").arg(item));
        standInWindows();
        MessageRecorder msgs;
        msgs.answer(ui::Answer::Yes);
        ModalRecorder modal;  // the dialog is closed without doing anything
        main->mnuFileNo_Click(item);
        EXPECT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(modal.shown().size(), 1);
        EXPECT_TRUE(gConn);
        EXPECT_EQ(main->panel1(), QStringLiteral("会社%1").arg(item));
        EXPECT_TRUE(main->taskButtonsEnabled());
        EXPECT_TRUE(main->taskButtonsVisible());
        currentCompany().close();
    }
}

TEST_F(MainWindow, ChoosingACompanyOpensTheCompanyDialog) {
    main->Form_Activate();
    MessageRecorder msgs;
    ModalRecorder modal;
    main->mnuFileNo_Click(1);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("frmDBSentaku")});
}

TEST_F(MainWindow, BackupCompactionAndDeletionOpenWithOrWithoutACompany) {
    standInWindows();
    MessageRecorder msgs;
    ModalRecorder modal;
    main->Form_Activate();
    main->mnuFileNo_Click(3);
    main->mnuFileNo_Click(4);
    main->mnuFileNo_Click(6);
    openCompany();
    main->mnuFileNo_Click(3);
    main->mnuFileNo_Click(4);
    main->mnuFileNo_Click(6);
    EXPECT_TRUE(msgs.empty());
    const std::vector<TaskWindow> expected = {TaskWindow::Backup, TaskWindow::Saiteki, TaskWindow::DBSakujyo,
                                              TaskWindow::Backup, TaskWindow::Saiteki, TaskWindow::DBSakujyo};
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(gConn);
    EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
}

TEST_F(MainWindow, EndWithoutACompanyDoesNotTouchTheConnection) {
    main->Form_Activate();
    // A connection that panel 1 does not name is not the company in use.
    makeCompany(QStringLiteral("他社"));
    gConn = db::Connection::open(companyDbPath(QStringLiteral("他社")));
    MessageRecorder msgs;
    main->mnuFileNo_Click(8);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("終了しますか？"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("終了の確認"));
    EXPECT_EQ(msgs.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(msgs.last().icon, ui::Icon::None);
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(gConn);
    EXPECT_TRUE(gConn->isOpen());
}

TEST_F(MainWindow, EndWithACompanyClosesTheConnectionAndLeavesPanelAlone) {
    main->Form_Activate();
    openCompany();
    MessageRecorder msgs;
    main->mnuFileNo_Click(8);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(gConn);
    EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
}

TEST_F(MainWindow, EndAnsweredNoKeepsRunning) {
    main->Form_Activate();
    openCompany();
    MessageRecorder msgs;
    msgs.answer(ui::Answer::No);
    main->mnuFileNo_Click(8);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(gConn);
    EXPECT_FALSE(waitCursor());
}

TEST_F(MainWindow, CloseBoxBecomesTheEndQuestion) {
    main->Form_Activate();
    openCompany();
    {
        MessageRecorder msgs;
        msgs.answer(ui::Answer::No);
        bool cancel = false;
        main->Form_QueryUnload(cancel, true);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("終了しますか？")});
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(gConn);
        EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
    }
    {
        // Closed by the session: the same question, and the window closes whatever the answer.
        MessageRecorder msgs;
        msgs.answer(ui::Answer::No);
        bool cancel = false;
        main->Form_QueryUnload(cancel, false);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("終了しますか？")});
        EXPECT_TRUE(gConn);
    }
    {
        MessageRecorder msgs;
        bool cancel = false;
        main->Form_QueryUnload(cancel, true);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(gConn);
    }
}

TEST(MainWindowLook, TaskButtonCaptionsStayInsideTheirButtons) {
    // The program's Japanese font, as at start-up: wider than the captions were drawn for.
    const QFont saved = QApplication::font();
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPointSize(9);
    QApplication::setFont(f);
    {
        frmMain01 w;
        for (QPushButton* b : {w.Command1, w.Command2, w.Command3, w.Command4, w.Command5}) {
            QString text = b->text();
            text.remove(QLatin1Char('&'));
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(text), b->width() - 8) << text.toStdString();
        }
    }
    QApplication::setFont(saved);
}

TEST(ProgramIdentity, UntitledBoxesCarryTheProgramTitleAndNoTitleGetsASuffix) {
    const QString saved = QCoreApplication::applicationName();
    setProgramIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), kProgramTitle);
    // No display name of its own: the platform would append one to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(saved);
}

TEST_F(MainWindow, NormalWindowCannotBeMadeSmallerThanItsMinimum) {
    main->resize(ui::twips(6000), ui::twips(5000));
    main->Form_Resize();
    EXPECT_EQ(main->width(), ui::twips(11520));
    EXPECT_EQ(main->height(), ui::twips(8040));
    main->resize(ui::twips(15000), ui::twips(9000));
    main->Form_Resize();
    EXPECT_EQ(main->width(), ui::twips(15000));
    EXPECT_EQ(main->height(), ui::twips(9000));
}

TEST_F(MainWindow, HelpMenuOpensTheContentsTheExplanationAndTheAboutWindow) {
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    // The pages lie in the program folder's help folder.
    QDir(gAppPath).mkpath(QStringLiteral("help"));
    for (const char* page : {"index.html", "kaisetsu.html"}) {
        QFile f(QDir(gAppPath).filePath(QStringLiteral("help/") + QString::fromLatin1(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    main->mnuHelpNo_Click(0);
    main->mnuHelpNo_Click(1);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("help/index.html")));
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("help/kaisetsu.html")));

    ModalRecorder modal;
    QString title;
    modal.drive([&](QDialog* w) {
        title = w->windowTitle();
        return int(QDialog::Accepted);
    });
    main->mnuHelpNo_Click(2);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("frmAbout")});
    EXPECT_EQ(title, kProgramTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
}

TEST(HelpPages, EveryWindowHasAPageInUtf8) {
    const QString dir = qEnvironmentVariable("KISOKU_HELP_DIR");
    ASSERT_FALSE(dir.isEmpty());
    QStringList pages = {QStringLiteral("index.html"), QStringLiteral("kaisetsu.html")};
    for (int id : {2, 3, 4, 5, 6, 10, 15, 20, 100, 101, 110, 111, 120, 181, 187, 200, 201, 202, 210, 211, 300, 310, 311,
                   400, 401, 402})
        pages << QStringLiteral("%1.html").arg(id);
    for (const QString& page : pages) {
        QFile f(QDir(dir).filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << page.toStdString();
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << page.toStdString();
    }
}

TEST(InstanceLock, ASecondInstanceIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = acquireInstanceLock(dir.path());
    ASSERT_TRUE(first);
    EXPECT_FALSE(acquireInstanceLock(dir.path()));
    first.reset();
    EXPECT_TRUE(acquireInstanceLock(dir.path()));
}

// Where the main window stands on a screen: the size it asks for where that fits, no larger
// than the room the screen leaves free (the desktop's panels left out) inside its frame, and at
// its place moved just far enough that the whole frame is on the screen -- a netbook's 1024x600,
// with a panel below or above, as a large screen.
TEST(MainWindowGeometry, TheWindowAndItsFrameFitTheRoomTheScreenLeaves) {
    const QMargins frame(4, 30, 4, 4);  // a title bar above, thin edges around
    const struct {
        const char* what;
        QRect available;
        QMargins frame;
        QRect wanted;
        QRect fitted;
    } cases[] = {
        {"a large screen", {0, 0, 1920, 1080}, frame, {560, 240, 800, 573}, {560, 240, 800, 573}},
        {"1024x600", {0, 0, 1024, 600}, frame, {112, 32, 800, 573}, {112, 30, 800, 566}},
        {"1024x600, a panel below", {0, 0, 1024, 560}, frame, {112, 12, 800, 573}, {112, 30, 800, 526}},
        {"1024x600, a panel above", {0, 28, 1024, 572}, frame, {112, 32, 800, 573}, {112, 58, 800, 538}},
        {"narrower than the window", {0, 0, 800, 800}, QMargins(2, 2, 2, 2), {13, 90, 800, 573}, {2, 90, 796, 573}},
        {"beyond the right and lower edges", {0, 0, 1280, 800}, frame, {900, 500, 800, 573}, {476, 223, 800, 573}},
        {"a second screen", {1920, 0, 1024, 600}, frame, {1900, 0, 800, 573}, {1924, 30, 800, 566}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fittedGeometry(c.available, c.frame, c.wanted), c.fitted) << c.what;
}

// The main window as the program shows it fits the screen it stands on, its frame too, and its
// status bar with the company in use is in sight.
TEST_F(MainWindow, ShownItFitsItsScreenWithTheCompanyInSight) {
    openCompany();
    testing_support::showActive(static_cast<QWidget*>(main.get()));
    const QRect screen = main->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(main->frameGeometry())) << "the frame beyond the screen";
    auto* status = main->findChild<QWidget*>(QStringLiteral("panel1"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(screen.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())))
        << "the status bar beyond the screen";
    EXPECT_EQ(main->panel1(), QStringLiteral("テスト会社"));
}
