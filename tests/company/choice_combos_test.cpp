// The company combos that open without a choice (the company to back up, the company to copy
// from) show none as chosen in their opened list: Enter there picks no company, and the
// window's command still asks for one.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "company/frmBackup.h"
#include "company/frmDBSakusei.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

class ChoiceCombos : public ProgramFolder {};

TEST_F(ChoiceCombos, ACompanyComboShowsAChoiceOnlyWhenThereIsOne) {
    makeCompany(QStringLiteral("A社"));
    makeCompany(QStringLiteral("B社"));
    struct Window {
        std::unique_ptr<ui::Form> form;
        QComboBox* combo;
        QPushButton* command;
    };
    const struct {
        const char* what;
        std::function<Window()> make;
        const char* asked;  // what the command says without a company
    } cases[] = {
        {"バックアップ",
         [] {
             auto* w = new company::frmBackup;
             return Window{std::unique_ptr<ui::Form>(w), w->Combo1, w->cmdOK};
         },
         "バックアップするデータを選択してください。"},
        {"他の会社から新規作成",
         [] {
             auto* w = new company::frmDBSakusei2;
             return Window{std::unique_ptr<ui::Form>(w), w->Combo1, w->Command2};
         },
         "ソースファイルを選択してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder msgs;
        const Window w = c.make();
        w.form->load();
        w.form->show();
        w.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
        ASSERT_EQ(w.combo->currentIndex(), -1);
        ASSERT_TRUE(tabInto(w.combo));
        QAbstractItemView* list = w.combo->view();
        QTest::keyClick(w.combo, Qt::Key_Space);
        ASSERT_TRUE(list->isVisible());
        EXPECT_FALSE(list->currentIndex().isValid()) << "row " << list->currentIndex().row();
        QTest::keyClick(list, Qt::Key_Return);
        if (list->isVisible()) QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(w.combo->currentIndex(), -1);
        clickLikeAPerson(w.command);
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.asked)});
        w.form->Unload();
    }
}

}  // namespace
