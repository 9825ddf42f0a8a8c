#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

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

}  // namespace
