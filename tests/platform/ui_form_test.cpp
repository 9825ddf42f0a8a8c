#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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

TEST(UiForm, EnterInATextBoxClicksOnlyTheWindowsOwnDefaultButton) {
    for (bool withDefault : {false, true}) {
        TwoButtonForm f;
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

}  // namespace
