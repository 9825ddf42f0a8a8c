// The export window: its load state, what each kind shows, the choice every action starts
// from, and the windows it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "app/TaskWindows.h"
#include "company/frmKakusyusettei.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/CompoFixture.h"

using app::TaskWindow;
using app::makeTaskWindow;
using company::frmKakusyusettei;
using exporting::frmExport;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Fixture that seeds the same five regulation codes under both styles and loads an export window
// without showing it. Tests set controls and call the window's handlers directly, then read its
// widgets, the globals and the two recorders.
class ExportWindow : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        // code, kind, listed in style 1, listed in style 2.
        const char* R[][4] = {{"01", "1", "1", "1"}, {"02", "1", "0", "1"}, {"10", "1", "1", "0"},
                              {"51", "2", "1", "0"}, {"52", "2", "0", "0"}};
        // The style digit prefixes each name and picks the flag column, so an entry's text tells
        // which style it came from: 02 is stored as 1-02 with flag 0 and as 2-02 with flag 1. Code
        // 52 has flag 0 in both styles, so it must not appear in either list.
        for (const char* b : {"1", "2"})
            for (const auto& r : R)
                exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values (?,?,?,?,?,?)"),
                     {s(b), s(r[0]), s(b) + s("-") + s(r[0]), s("正式") + s(r[0]), s(b[0] == '1' ? r[2] : r[3]).toInt(),
                      s(r[1])});
        w = std::make_unique<frmExport>();
        w->load();
    }
    void TearDown() override {
        // The window goes first, while what the base fixture set up still exists.
        w.reset();
        CompoTest::TearDown();
    }

    static QStringList entries(ui::DataList* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // setChecked does not emit clicked, so the handler is called by hand with the same index the
    // button has in its group.
    void click(std::vector<QRadioButton*>& options, int k, void (frmExport::*handler)(int)) {
        options[k]->setChecked(true);
        (w.get()->*handler)(k);
    }

    // The recorders exist before SetUp creates the window, so a message raised during load is
    // caught too.
    testing_support::MessageRecorder messages;
    testing_support::ModalRecorder modals;
    std::unique_ptr<frmExport> w;
};

TEST_F(ExportWindow, OpensWithRegulationsOfThePlainStyleAndTheDesignedChoices) {
    EXPECT_EQ(w->windowTitle(), s("データエクスポート"));
    EXPECT_TRUE(w->Option4[0]->isChecked() && w->Option2[0]->isChecked() && w->Option1[0]->isChecked() &&
                w->Option3[0]->isChecked() && w->Option5[0]->isChecked());
    // 1-02 is missing because its flag is 0 in style 1, and 1-51 because it belongs to the other
    // kind.
    EXPECT_EQ(entries(w->DataList1), (QStringList{s("1-01"), s("1-10")}));
    EXPECT_EQ(entries(w->DataList2), (QStringList{s("2-01"), s("2-02")}));
    // isHidden reports a widget's own state; isVisible would be false for each child here, since
    // the window itself is not shown.
    EXPECT_FALSE(w->DataList1->isHidden());
    EXPECT_TRUE(w->DataList2->isHidden());
    EXPECT_TRUE(w->Frame5->isHidden());
    EXPECT_TRUE(w->DataList1->BoundText().isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportWindow, EachKindShowsItsControls) {
    struct Case {
        int kind;
        bool frames12, frame3, frame5, commands, lists;
        QStringList list1;
    };
    // Kind 0 is the opening state, so it comes last, which proves that what kind 2 hid comes back.
    // Option index 1 lists rows whose 文章種別 is 2. Under kind 2 the hidden list keeps its earlier
    // entries, hence 1-51 again.
    const Case cases[] = {{1, true, false, false, true, true, {s("1-51")}},
                          {2, false, false, true, false, false, {s("1-51")}},
                          {0, true, true, false, true, true, {s("1-01"), s("1-10")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        click(w->Option4, c.kind, &frmExport::Option4_Click);
        EXPECT_EQ(!w->Frame1->isHidden(), c.frames12);
        EXPECT_EQ(!w->Frame2->isHidden(), c.frames12);
        EXPECT_EQ(!w->Frame3->isHidden(), c.frame3);
        EXPECT_EQ(!w->Frame5->isHidden(), c.frame5);
        EXPECT_EQ(!w->Label1->isHidden(), c.lists);
        EXPECT_EQ(!w->DataList1->isHidden(), c.lists);
        EXPECT_TRUE(w->DataList2->isHidden());
        for (QPushButton* b : {w->Command4, w->Command5, w->Command6}) EXPECT_EQ(b->isEnabled(), c.commands);
        for (QPushButton* b : {w->Command1, w->Command2, w->Command7}) EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(entries(w->DataList1), c.list1);
    }
}

TEST_F(ExportWindow, TheStyleShowsItsListAndAChangeOfKindDropsTheChoice) {
    click(w->Option2, 1, &frmExport::Option2_Click);
    EXPECT_TRUE(w->DataList1->isHidden());
    EXPECT_FALSE(w->DataList2->isHidden());
    w->DataList2->setBoundText(s("02"));
    click(w->Option4, 1, &frmExport::Option4_Click);
    EXPECT_FALSE(w->DataList2->isHidden());
    // Neither 51 nor 52 is flagged in style 2, so the list is empty yet still the one displayed.
    EXPECT_EQ(entries(w->DataList2), QStringList());
    EXPECT_TRUE(w->DataList2->BoundText().isEmpty());
    // Kind 2 has no list; returning to kind 0 must bring back the list of the chosen style, not
    // the first one.
    click(w->Option4, 2, &frmExport::Option4_Click);
    click(w->Option4, 0, &frmExport::Option4_Click);
    EXPECT_FALSE(w->DataList2->isHidden());
    EXPECT_TRUE(w->DataList1->isHidden());
}

TEST_F(ExportWindow, EveryActionRefusesWithoutARegulationAndFocusesTheList) {
    w->show();
    w->activateWindow();
    // QApplication::focusWidget gives a widget only while a window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (void (frmExport::*command)() : {&frmExport::Command4_Click, &frmExport::Command5_Click,
                                         &frmExport::Command6_Click, &frmExport::Command7_Click}) {
        messages.clear();
        // Focus is moved off the list before each command, so finding it there afterwards is that
        // command's doing.
        w->Command2->setFocus();
        (w.get()->*command)();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text, s("処理するデータを指定してください。"));
        EXPECT_EQ(messages.last().title, s("データ指定の確認"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        // The style code is written even when the command refuses: option index 0 gives 1.
        EXPECT_EQ(gBunshoCode, s("1"));
        EXPECT_EQ(QApplication::focusWidget(), w->DataList1);
    }
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_F(ExportWindow, SettingsOpenWithTheDateEditorOnlyForADocumentWithDates) {
    struct Case {
        int kind;
        bool flag;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.kind);
        click(w->Option4, c.kind, &frmExport::Option4_Click);
        // The choice is made after the kind is set, because a change of kind clears it. Kind 2
        // needs none.
        if (c.kind == 0) w->DataList1->setBoundText(s("10"));
        if (c.kind == 1) w->DataList1->setBoundText(s("51"));
        // Both the global and the local start opposite to the expected value, so the checks fail
        // if the click leaves the flag alone or the dialog never opens.
        gSekoubiFlag = !c.flag;
        bool dateButton = !c.flag;
        modals.drive([&](QDialog* d) {
            dateButton = static_cast<frmKakusyusettei*>(d)->Command4->isEnabled();
            return 0;
        });
        w->Command7_Click();
        EXPECT_EQ(gSekoubiFlag, c.flag);
        EXPECT_EQ(dateButton, c.flag);
        if (c.kind != 2) EXPECT_EQ(gKiteiCode, c.kind == 0 ? s("10") : s("51"));
    }
    EXPECT_EQ(modals.shown(), (QStringList{s("frmKakusyusettei"), s("frmKakusyusettei"), s("frmKakusyusettei")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportWindow, TheMainWindowsExportButtonOpensIt) {
    // qobject_cast gives null for a dialog of another class, so this checks the type made; the
    // window is neither loaded nor shown.
    std::unique_ptr<QDialog> made(makeTaskWindow(TaskWindow::Export));
    EXPECT_NE(qobject_cast<frmExport*>(made.get()), nullptr);
}

}  // namespace
