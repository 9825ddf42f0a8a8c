/*
 * Sends simulated keys, clicks and focus events to Qt widgets and checks what the field helpers
 * let through. The window tests share one fixture: a check on its first box counts its runs and
 * answers with a flag the test flips, and its buttons count their clicks. A refused move shows as
 * one more check, no click and the focus still in the box. The counters run on within a test, so
 * each expected number includes the steps before it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "support/Fixtures.h"

namespace {

using testing_support::clickLikeAPerson;

// A small window: the field, another box, 更新 (validates), キャンセル (does not).
class FieldsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* lay = new QVBoxLayout(&w);
        field = new QLineEdit(&w);
        other = new QLineEdit(&w);
        update = new QPushButton(QStringLiteral("更新(&U)"), &w);
        cancel = new QPushButton(QStringLiteral("キャンセル(&C)"), &w);
        for (QWidget* c : {static_cast<QWidget*>(field), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(update), static_cast<QWidget*>(cancel)})
            lay->addWidget(c);
        // QDialog makes its push buttons automatic defaults, so an Enter that reached the dialog
        // would click one and upset the click counts.
        for (auto* b : {update, cancel}) b->setAutoDefault(false);
        QObject::connect(update, &QPushButton::clicked, [this] { ++updateClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        ui::setCausesValidation(cancel, false);
        // The lambda reads passes at each run, so a test changes the answer by setting the flag,
        // without installing the check again.
        ui::installValidator(field, [this] {
            ++checks;
            return passes;
        });
        w.show();
        w.activateWindow();
        // QApplication reports a focus widget only while a window is active, so this wait comes
        // before setFocus. When either assertion fails, GoogleTest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    QDialog w;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* update = nullptr;
    QPushButton* cancel = nullptr;
    bool passes = false;
    int checks = 0, updateClicks = 0, cancelClicks = 0;
};

// Each attempt to leave, by button, other box, Tab or access key, runs the check exactly once: 1
// to 4 refused, then 5 for the click that passes.
TEST_F(FieldsWindow, AFailedCheckKeepsTheFocusAndTheClickDoesNothing) {
    clickLikeAPerson(update);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(updateClicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), field);

    clickLikeAPerson(other);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_U, Qt::AltModifier);  // the button's access key
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(updateClicks, 0);

    passes = true;
    clickLikeAPerson(update);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(updateClicks, 1);
}

TEST_F(FieldsWindow, ARefusedPressWhoseReleaseNeverCameDoesNotEatTheNextClick) {
    // In a real run the check's message box holds the mouse, so the release of the refused
    // press never reaches the window.
    QWidget* top = update->window();
    // Sent to the native window at the button's centre in window coordinates, so Qt itself finds
    // the widget under the mouse, as with a real press.
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, update->mapTo(top, update->rect().center()));
    EXPECT_EQ(checks, 1);
    QWidget elsewhere;
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    passes = true;
    clickLikeAPerson(update);
    EXPECT_EQ(updateClicks, 1);
}

TEST_F(FieldsWindow, NonValidatingButtonsSkipTheCheck) {
    clickLikeAPerson(cancel);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(cancelClicks, 1);

    field->setFocus();
    // With 更新 disabled and the second box hidden, Tab passes over both, so the order field, other,
    // update, cancel leads straight to the last.
    update->setEnabled(false);
    other->hide();
    QTest::keyClick(field, Qt::Key_Tab);  // the next stop is キャンセル
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
}

TEST_F(FieldsWindow, PassingCheckLetsTabAndClicksThrough) {
    passes = true;
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), other);
    clickLikeAPerson(update);
    EXPECT_EQ(checks, 1);  // the focus was no longer in the field
    EXPECT_EQ(updateClicks, 1);
}

TEST_F(FieldsWindow, ClicksSentStraightToTheControlAreVettedToo) {
    // QTest::mouseClick on a widget delivers the events to that widget, not through its window, so
    // the check has to be reached on this path as well.
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(updateClicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(cancelClicks, 1);
}

// A check that cannot decide (its database failed) keeps the focus and says why, through the
// one failure door: the failure's description, or the unknown-failure message.
TEST_F(FieldsWindow, ACheckThatThrowsFailsAndShowsItsFailure) {
    ui::installValidator(field, []() -> bool { throw std::runtime_error("disk I/O error"); });
    testing_support::MessageRecorder msgs;
    clickLikeAPerson(update);
    EXPECT_EQ(updateClicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), field);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.last().text, ui::describe(std::runtime_error("disk I/O error")));
    msgs.clear();
    // An int is not a std::exception and carries no description, which makes this the case for the
    // unknown-failure message.
    ui::installValidator(field, []() -> bool { throw 42; });
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("予期しないエラーが発生しました。")});
    // passes is still false, so the click gets through only if no check is left on the field, the
    // one from SetUp included.
    ui::removeValidator(field);
    clickLikeAPerson(update);
    EXPECT_EQ(updateClicks, 1);
}

TEST_F(FieldsWindow, EnterMovesOnAsTabDoesAndRunsTheCheck) {
    ui::enterMovesToNext(&w);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), field);
    passes = true;
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), other);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), update);
    EXPECT_EQ(updateClicks, 0);  // Enter on a text box never clicks a button
}

TEST_F(FieldsWindow, SelectAllOnEntryButNotWhenTheWindowComesBack) {
    other->setText(QStringLiteral("就業規則"));
    ui::selectAllOnFocus(other);
    passes = true;
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(other->selectedText(), QStringLiteral("就業規則"));
    // Moving the cursor drops the selection made by Tab, so a selection found at the end could
    // only come from the focus events below.
    other->setCursorPosition(1);
    // The window goes inactive with the box focused and comes back: no GotFocus.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(other, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(other, &back);
    EXPECT_FALSE(other->hasSelectedText());
}

TEST(UiFields, TheFirstFocusOfAnOpeningWindowSelectsAll) {
    // A window that opens gives its first box the focus with the activation reason.
    QLineEdit box(QStringLiteral("☆0001☆"));
    // The FocusIn below equals the one in the test before, yet the result is the opposite, so its
    // reason alone cannot decide: this box has had no focus before.
    ui::selectAllOnFocus(&box);
    box.setCursorPosition(2);
    QFocusEvent first(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&box, &first);
    EXPECT_EQ(box.selectedText(), QStringLiteral("☆0001☆"));
}

TEST(UiFields, ZensentakuSelectsTheWholeText) {
    QLineEdit box(QStringLiteral("☆0001☆"));
    box.setCursorPosition(2);
    ui::zensentaku(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("☆0001☆"));
}

TEST(UiFields, KeyFiltersDropOtherTypedCharacters) {
    const struct {
        QString allowed, typed, expected;
    } cases[] = {
        {QStringLiteral("0123456789"), QStringLiteral("1a2 3.4"), QStringLiteral("1234")},
        {QStringLiteral("0123456789-"), QStringLiteral("000-12a34"), QStringLiteral("000-1234")},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        ui::allowOnlyChars(&box, c.allowed);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.expected) << c.typed.toStdString();
        // Backspace is not in the allowed list but must still edit: 1234 becomes 123 and 000-1234
        // becomes 000-123.
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.text(), c.expected.chopped(1));
    }
    QLineEdit digits;
    ui::digitsOnly(&digits);
    QTest::keyClicks(&digits, QStringLiteral("x9"));
    EXPECT_EQ(digits.text(), QStringLiteral("9"));
}

TEST(UiFields, KeyHandlerSeesKeysFirstAndMayDropThem) {
    QLineEdit box;
    QList<int> seen;
    // Returning true drops the key, false passes it on to the box. The key is recorded before that
    // decision, so seen holds three keys while the box gets two letters.
    ui::onKeyPress(&box, [&](QKeyEvent* ke) {
        seen << ke->key();
        return ke->key() == Qt::Key_B;
    });
    QTest::keyClicks(&box, QStringLiteral("abc"));
    EXPECT_EQ(box.text(), QStringLiteral("ac"));
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C}));
}

TEST(UiFields, ImeModeHints) {
    QLineEdit box;
    ui::setImeMode(&box, false);
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhPreferLatin);
    ui::setImeMode(&box, true);
    EXPECT_FALSE(box.inputMethodHints() & Qt::ImhPreferLatin);
}

TEST(UiFields, OptionButtonsAlsoMoveOnWithEnter) {
    QDialog w;
    auto* lay = new QVBoxLayout(&w);
    auto* opt = new QRadioButton(QStringLiteral("規則・規程"), &w);
    auto* box = new QLineEdit(&w);
    lay->addWidget(opt);
    lay->addWidget(box);
    // Set once on the window, the rule must serve a radio button as well as text boxes: Enter on
    // opt goes to box, the next in creation order.
    ui::enterMovesToNext(&w);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    opt->setFocus();
    QTest::keyClick(opt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

}  // namespace
