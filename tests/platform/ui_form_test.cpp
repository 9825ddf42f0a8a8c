#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/MsgBox.h"
#include "support/Fixtures.h"

namespace {

class TwoButtonForm : public ui::Form {
public:
    TwoButtonForm() {
        auto* lay = new QVBoxLayout(this);
        Text1 = new QLineEdit(this);
        Command1 = new QPushButton(QStringLiteral("更新(&U)"), this);
        Command2 = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
        lay->addWidget(Text1);
        lay->addWidget(Command1);
        lay->addWidget(Command2);
        connect(Command1, &QPushButton::clicked, [this] { ++clicks1; });
        connect(Command2, &QPushButton::clicked, [this] { ++clicks2; });
    }
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    int clicks1 = 0, clicks2 = 0;
};

// Enter in a text box clicks only the window's own default button; Enter on a button that holds
// the focus clicks that button, also one that is not an automatic default (as the windows make
// their buttons, so that Enter in a text box never runs them).
TEST(UiForm, EnterInATextBoxClicksOnlyTheWindowsOwnDefaultButton) {
    for (bool withDefault : {false, true})
        for (bool autoDefault : {true, false}) {
        SCOPED_TRACE(std::string(withDefault ? "a default button" : "no default button") +
                     (autoDefault ? ", automatic defaults" : ", no automatic default"));
        TwoButtonForm f;
        for (QPushButton* b : {f.Command1, f.Command2}) b->setAutoDefault(autoDefault);
        if (withDefault) f.Command2->setDefault(true);
        f.load();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Text1->setFocus();
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(f.clicks1, 0);
        EXPECT_EQ(f.clicks2, withDefault ? 1 : 0);
        // A button with the focus still answers Enter.
        f.Command1->setFocus();
        QTest::keyClick(f.Command1, Qt::Key_Return);
        EXPECT_EQ(f.clicks1, 1);
        f.Unload();
    }
}

class AskingForm : public ui::Form {
public:
    int asked = 0, unloaded = 0;
    bool refuse = false;

protected:
    void Form_QueryUnload(bool& cancel) override {
        ++asked;
        cancel = refuse;
    }
    void Form_Unload() override { ++unloaded; }
};

TEST(UiForm, TheCloseBoxAsksQueryUnloadOnce) {
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "allowed");
        AskingForm f;
        f.refuse = refuse;
        f.load();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.close();  // as the close box does
        EXPECT_EQ(f.asked, 1);
        EXPECT_EQ(f.isVisible(), refuse);
        EXPECT_EQ(f.unloaded, refuse ? 0 : 1);
        EXPECT_EQ(f.closedByUser(), !refuse);
        if (refuse) f.Unload();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.unloaded, 1);
    }
}

TEST(UiForm, EnterOnTheDefaultButtonRunsTheCheckOfTheFieldFirst) {
    for (bool passes : {false, true}) {
        SCOPED_TRACE(passes ? "passes" : "fails");
        TwoButtonForm f;
        f.Command1->setDefault(true);
        int checks = 0;
        ui::installValidator(f.Text1, [&] {
            ++checks;
            return passes;
        });
        f.load();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Text1->setFocus();
        QTest::keyClick(f.Text1, Qt::Key_Return);
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(f.clicks1, passes ? 1 : 0);
        ui::removeValidator(f.Text1);
        f.Unload();
    }
}

// Alt with a letter in a text box: the access key of that letter clicks its button, and no
// letter is ever typed into the box, whether the window has such an access key or not.
TEST(UiForm, AccessKeysNeverTypeIntoATextBox) {
    TwoButtonForm f;
    f.load();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.Text1, Qt::LeftButton);
    QTest::keyClicks(f.Text1, QStringLiteral("ab"));
    QTest::keyClick(f.Text1, Qt::Key_U, Qt::AltModifier);
    // An access key presses its button as a click does, released a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.clicks1 == 1; }));
    f.Text1->setFocus();
    QTest::keyClick(f.Text1, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(f.Text1, Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("ab"));
    // Typing goes on as before.
    QTest::keyClicks(f.Text1, QStringLiteral("c"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("abc"));
    f.Unload();
}

// A window whose 閉じる leads somewhere: Esc and the close box click it, and nothing else
// closes the window; with 閉じる disabled they close the window as usual.
class ClosingForm : public ui::Form {
public:
    ClosingForm() {
        auto* lay = new QVBoxLayout(this);
        Text1 = new QLineEdit(this);
        Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
        lay->addWidget(Text1);
        lay->addWidget(Command2);
        connect(Command2, &QPushButton::clicked, [this] {
            ++clicks;
            Unload();
        });
        setCloseCommand(Command2);
    }
    QLineEdit* Text1;
    QPushButton* Command2;
    int clicks = 0, asked = 0;

protected:
    void Form_QueryUnload(bool&) override { ++asked; }
};

TEST(UiForm, EscAndTheCloseBoxDoWhatTheCloseCommandDoes) {
    const struct {
        const char* how;
        bool enabled;
    } cases[] = {{"Esc", true}, {"close box", true}, {"Esc", false}, {"close box", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.enabled ? "" : ", 閉じる disabled"));
        ClosingForm f;
        f.Command2->setEnabled(c.enabled);
        f.load();
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Text1, Qt::LeftButton);
        if (std::string(c.how) == "Esc")
            QTest::keyClick(f.Text1, Qt::Key_Escape);
        else
            f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.clicks, c.enabled ? 1 : 0);
        EXPECT_EQ(f.asked, c.enabled ? 0 : 1);
        EXPECT_EQ(f.closedByUser(), !c.enabled);
    }
}

// Enter (either key) pressed while a button of the window holds the focus clicks that button and
// is taken; any other key, the focus elsewhere, or a button of another window, is left alone. A
// window that is no dialog (the main window) is served alike.
TEST(EnterOnAFocusedButton, ClicksTheButtonOfTheWindowAndNothingElse) {
    enum class Focus { Button, TextBox, OtherWindowsButton };
    const struct {
        const char* what;
        Focus focus;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    } cases[] = {
        {"Return on a button", Focus::Button, Qt::Key_Return, Qt::NoModifier, true},
        {"the keypad's Enter on a button", Focus::Button, Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space on a button", Focus::Button, Qt::Key_Space, Qt::NoModifier, false},
        {"Escape on a button", Focus::Button, Qt::Key_Escape, Qt::NoModifier, false},
        {"a letter on a button", Focus::Button, Qt::Key_A, Qt::NoModifier, false},
        {"Return in a text box", Focus::TextBox, Qt::Key_Return, Qt::NoModifier, false},
        {"Return on another window's button", Focus::OtherWindowsButton, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (bool dialog : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dialog ? ", a dialog" : ", a window that is no dialog"));
            std::unique_ptr<QWidget> window = dialog ? std::unique_ptr<QWidget>(new QDialog) : std::make_unique<QWidget>();
            auto* lay = new QVBoxLayout(window.get());
            auto* text = new QLineEdit(window.get());
            auto* button = new QPushButton(QStringLiteral("開く(&O)"), window.get());
            lay->addWidget(text);
            lay->addWidget(button);
            QWidget other;
            auto* otherButton = new QPushButton(QStringLiteral("別(&B)"), &other);
            int clicks = 0, otherClicks = 0;
            QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
            QObject::connect(otherButton, &QPushButton::clicked, [&] { ++otherClicks; });
            QWidget* focused = c.focus == Focus::Button ? static_cast<QWidget*>(button)
                               : c.focus == Focus::TextBox ? static_cast<QWidget*>(text)
                                                           : static_cast<QWidget*>(otherButton);
            QWidget* active = focused->window();
            if (active == &other) window->show();
            active->show();
            active->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(active));
            focused->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), focused);
            QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
            EXPECT_EQ(ui::enterPressesFocusedButton(&key, window.get()), c.taken);
            EXPECT_EQ(clicks, c.taken ? 1 : 0);
            EXPECT_EQ(otherClicks, 0);
        }
}

// A window holding typing not stored, as the windows of the program say it (unstoredTyping), with
// its own キャンセル that asks before it closes the window.
class TypingForm : public TwoButtonForm {
public:
    TypingForm() {
        Command2->setAutoDefault(false);
        connect(Command2, &QPushButton::clicked, [this] {
            if (mayClose()) Unload();
        });
    }

protected:
    QString unstoredTyping() const override {
        return Text1->text().isEmpty() ? QString() : QStringLiteral("テストに入力した内容");
    }
};

// The next message box, once it is the window in front, answered by `answer`; what it showed kept.
struct Shown {
    QString text, title, defaultButton;
};
void answerNextBox(std::optional<Shown>& shown, std::function<void(QMessageBox*)> answer) {
    auto* look = new QTimer;
    look->setInterval(5);
    QObject::connect(look, &QTimer::timeout, [look, &shown, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow()) return;
        look->stop();
        look->deleteLater();
        shown = Shown{box->text().remove(QLatin1Char('\n')), box->windowTitle(),
                      box->defaultButton() ? box->defaultButton()->text() : QString()};
        answer(box);
    });
    look->start();
}

// Every way of leaving the window with typing in it (Escape, the close box, its キャンセル clicked,
// by its access key, by Enter with the focus on it) asks first: いいえ is the default, so that
// Return, the keypad's Enter, Escape and Alt+N keep the window with the text, the cursor and the
// selection as they were; はい, clicked or by Alt+Y, closes it. Nothing typed, nothing is asked.
TEST(UiForm, LeavingTypingNotStoredAsksFirstAndOnlyはいLetsItGo) {
    enum class Way { Escape, CloseBox, Click, AccessKey, EnterOnIt };
    enum class Answer { Return, KeypadEnter, Escape, AltN, AltY, ClickYes };
    const std::pair<Way, const char*> ways[] = {{Way::Escape, "Escape"},
                                                {Way::CloseBox, "the close box"},
                                                {Way::Click, "a click on キャンセル"},
                                                {Way::AccessKey, "Alt+C"},
                                                {Way::EnterOnIt, "Enter on キャンセル"}};
    const std::pair<Answer, const char*> answers[] = {{Answer::Return, "Return"}, {Answer::KeypadEnter, "the keypad's Enter"},
                                                      {Answer::Escape, "Escape"}, {Answer::AltN, "Alt+N"},
                                                      {Answer::AltY, "Alt+Y"},    {Answer::ClickYes, "a click on はい"}};
    for (const auto& [way, wayName] : ways)
        for (bool typed : {true, false})
            for (const auto& [answer, answerName] : answers) {
                if (!typed && answer != Answer::Return) continue;
                SCOPED_TRACE(std::string(wayName) + (typed ? ", answered with " + std::string(answerName) : ", nothing typed"));
                TypingForm f;
                testing_support::showActive(f);
                QTest::mouseClick(f.Text1, Qt::LeftButton);
                if (typed) {
                    QTest::keyClicks(f.Text1, QStringLiteral("abcd"));
                    f.Text1->setCursorPosition(1);
                    QTest::keyClick(f.Text1, Qt::Key_Right, Qt::ShiftModifier);
                    QTest::keyClick(f.Text1, Qt::Key_Right, Qt::ShiftModifier);
                }
                std::optional<Shown> shown;
                const bool goes = !typed || answer == Answer::AltY || answer == Answer::ClickYes;
                if (typed)
                    answerNextBox(shown, [answer](QMessageBox* box) {
                        switch (answer) {
                            case Answer::Return: QTest::keyClick(box, Qt::Key_Return); break;
                            case Answer::KeypadEnter: QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier); break;
                            case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
                            case Answer::AltN: QTest::keyClick(box, Qt::Key_N, Qt::AltModifier); break;
                            case Answer::AltY: QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier); break;
                            case Answer::ClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
                        }
                    });
                switch (way) {
                    case Way::Escape: QTest::keyClick(f.Text1, Qt::Key_Escape); break;
                    case Way::CloseBox: f.close(); break;
                    case Way::Click: QTest::mouseClick(f.Command2, Qt::LeftButton); break;
                    case Way::AccessKey: QTest::keyClick(&f, Qt::Key_C, Qt::AltModifier); break;
                    case Way::EnterOnIt:
                        f.Command2->setFocus();
                        QTest::keyClick(f.Command2, Qt::Key_Return);
                        break;
                }
                // An access key presses its button a moment later; the window closes or comes back.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return typed ? shown.has_value() && !QApplication::activeModalWidget() : !f.isVisible(); }));
                QTest::qWait(20);
                EXPECT_EQ(f.isVisible(), !goes);
                if (!typed) {
                    EXPECT_FALSE(shown);
                    continue;
                }
                ASSERT_TRUE(shown);
                EXPECT_EQ(shown->title, QStringLiteral("閉じる確認"));
                EXPECT_EQ(shown->defaultButton, QStringLiteral("いいえ(&N)"));
                EXPECT_EQ(shown->text, QStringLiteral("テストに入力した内容は、まだ保存されていません。保存せずに閉じますか？"
                                                      "閉じると、テストに入力した内容は元に戻せません。"
                                                      "保存するときは［いいえ］を押してから［更新］を押してください。"));
                if (goes) {
                    EXPECT_TRUE(f.isUnloaded());
                    continue;
                }
                EXPECT_EQ(f.Text1->text(), QStringLiteral("abcd"));
                EXPECT_EQ(f.Text1->cursorPosition(), 3);
                // The keys leave the focus in the text box, its selection kept.
                if (way == Way::Escape || way == Way::CloseBox) {
                    f.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                    EXPECT_EQ(QApplication::focusWidget(), f.Text1);
                    EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("bc"));
                }
                f.Unload();
            }
}

// The question of a window that keeps its typing by another command than 更新, and of an entry
// taken back rather than the window closed, says so: what goes, by which way, and which command
// keeps it.
class CreatingForm : public TypingForm {
protected:
    KeptBy keptBy() const override { return {QStringLiteral("作成"), QStringLiteral("登録")}; }
};

TEST(UiForm, TheQuestionNamesTheWayOutAndTheCommandThatKeeps) {
    const struct {
        bool creating;
        ui::Form::Leaving how;
        const char* title;
        const char* text;
    } cases[] = {
        {false, ui::Form::Leaving::Cancelling, "キャンセルの確認",
         "テストに入力した内容は、まだ保存されていません。保存せずに取り消しますか？\r取り消すと、テストに入力した内容は元に戻せません。"
         "保存するときは［いいえ］を押してから［更新］を押してください。"},
        {true, ui::Form::Leaving::Closing, "閉じる確認",
         "テストに入力した内容は、まだ登録されていません。登録せずに閉じますか？\r閉じると、テストに入力した内容は元に戻せません。"
         "登録するときは［いいえ］を押してから［作成］を押してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::optional<ui::Message> asked;
        ui::setMsgBoxResponder([&](const ui::Message& m) {
            asked = m;
            return m.defaultAnswer;
        });
        std::unique_ptr<TypingForm> f(c.creating ? new CreatingForm : new TypingForm);
        f->Text1->setText(QStringLiteral("x"));
        EXPECT_FALSE(f->mayLeave(c.how));
        ui::setMsgBoxResponder({});
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->title, QString::fromUtf8(c.title));
        EXPECT_EQ(asked->text, QString::fromUtf8(c.text));
        EXPECT_EQ(asked->buttons, ui::Buttons::YesNo);
        EXPECT_EQ(asked->defaultAnswer, ui::Answer::No);
    }
}

}  // namespace
