// The import wizard's pages: the company page opens the source for reading only (and refuses
// a folder that holds no company database without creating anything), the style page hands
// the style on, and the element page lays itself out by level and fills its seven lists from
// the source as they are entered.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ImportFixture.h"
#include "company/frmDBSentaku.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"
#include "support/CompanyFiles.h"

using importing::frmCopy01;
using importing::frmCopy02;
using importing::frmCopy03;

namespace import_test {
namespace {

using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

class WizardTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        importing::closeSource();  // the company page opens it
    }
    static void choose(QListWidget* list, const QString& name) {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        list->setCurrentItem(items.front());
    }
    static QStringList listed(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // The company page shown, 他社 clicked in its list, then 次へ.
    static void pickOtherCompany(frmCopy01& w) {
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QListWidgetItem* item = w.List1->findItems(s("他社"), Qt::MatchExactly).front();
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    }
    static QStringList folderEntries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    MessageRecorder messages;
};

TEST_F(WizardTest, TheCompanyPageListsEveryCompanyFolderAndOpensTheChosenSourceForReadingOnly) {
    QDir(dataFolder()).mkpath(s("空のフォルダ"));
    ModalRecorder modals;
    frmCopy01 w;
    w.load();
    EXPECT_EQ(w.windowTitle(), s("他社データ取込（会社指定）"));
    EXPECT_EQ(w.Label1->text(), s("取り込みたいデータのある会社を指定します。"));
    EXPECT_EQ(w.Label2->text(), s("会社名を選択し、［次へ］を押してください。"));
    EXPECT_TRUE(w.Command1->isHidden());
    EXPECT_EQ(w.Command2->text(), s("次へ(&N)"));
    EXPECT_EQ(w.Command3->text(), s("閉じる(&C)"));
    // The company in use and a folder without a database are listed too.
    EXPECT_EQ(listed(w.List1), (QStringList{s("他社"), s("空のフォルダ"), s("自社")}));
    EXPECT_EQ(w.List1->currentRow(), -1);

    bool styled = false;
    modals.drive([&](QDialog* d) {
        styled = qobject_cast<frmCopy02*>(d) != nullptr;
        // While the style page is up, the source is open and refuses every change.
        EXPECT_TRUE(gTashaOpen);
        EXPECT_TRUE(gConnTasha && gConnTasha->isReadOnly());
        EXPECT_THROW(gConnTasha->execute(s("delete from 章")), db::DbError);
        return 0;
    });
    const QByteArray before = [&] {
        QFile f(sourcePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    choose(w.List1, s("他社"));
    w.Command2_Click();
    EXPECT_TRUE(styled);
    EXPECT_EQ(messages.texts(), QStringList{s("『他社』を指定します。")});
    EXPECT_EQ(messages.last().title, s("会社指定の確認"));
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(gKaishaMei, s("自社"));
    EXPECT_EQ(gTashaMei, s("他社"));
    // Back on the company page the source stays open; 閉じる closes it.
    EXPECT_TRUE(gTashaOpen);
    EXPECT_EQ(modals.shown(), QStringList{s("frmCopy02")});
    w.Command3_Click();
    EXPECT_FALSE(gTashaOpen);
    EXPECT_FALSE(gConnTasha);
    QFile f(sourcePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(folderEntries(QFileInfo(sourcePath()).path()), QStringList{s("他社.db")});
}

TEST_F(WizardTest, TheCompanyPageRefusesNoChoiceAndOpensNothingOnNo) {
    ModalRecorder modals;
    frmCopy01 w;
    w.load();
    w.Command2_Click();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("処理する会社を指定してください。"), s("会社指定の確認"),
                                             ui::Icon::None, ui::Buttons::OK));
    messages.clear();
    choose(w.List1, s("他社"));
    messages.answer(ui::Answer::No);
    w.Command2_Click();
    EXPECT_EQ(messages.texts(), QStringList{s("『他社』を指定します。")});
    EXPECT_FALSE(gTashaOpen);
    EXPECT_FALSE(gConnTasha);
    EXPECT_TRUE(modals.shown().isEmpty());
}

// The company page opens with the focus in its list and shows no company as chosen, as 次へ
// finds none; so again when Tab brings the focus back; a click chooses.
TEST_F(WizardTest, TheCompanyListShowsAChoiceOnlyWhenThereIsOne) {
    ModalRecorder modals;
    frmCopy01 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.List1->hasFocus());
    const QImage focused = testing_support::rowPicture(w.List1, 0);
    QTest::keyClick(w.List1, Qt::Key_Tab);
    ASSERT_FALSE(w.List1->hasFocus());
    const QImage unchosen = testing_support::rowPicture(w.List1, 0);
    EXPECT_EQ(focused, unchosen);
    EXPECT_TRUE(testing_support::showsNoChoice(w.List1, unchosen));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{s("処理する会社を指定してください。")});
    ASSERT_TRUE(testing_support::tabInto(w.List1));
    EXPECT_TRUE(testing_support::showsNoChoice(w.List1, unchosen));
    messages.clear();
    messages.answer(ui::Answer::No);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(0)).center());
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{s("『他社』を指定します。")});
    EXPECT_TRUE(modals.shown().isEmpty());
}

TEST_F(WizardTest, AFolderWithoutASoundCompanyDatabaseIsRefusedAndNothingAppearsThere) {
    for (const testing_support::BrokenFile& broken : testing_support::brokenCompanyFiles()) {
        SCOPED_TRACE(broken.kind);
        const QString name = s("壊れた会社");
        const QString folder = QDir(dataFolder()).filePath(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        broken.make(companyDbPath(name));
        const QStringList before = folderEntries(folder);
        ModalRecorder modals;
        messages.clear();
        frmCopy01 w;
        w.load();
        choose(w.List1, name);
        w.Command2_Click();
        // The confirmation, then the reason in a plain box with the critical icon; the page stays and opened nothing.
        ASSERT_EQ(messages.messages().size(), 2u);
        EXPECT_TRUE(messages.messages()[1].text.startsWith(broken.refusalOf(name)))
            << messages.messages()[1].text.toStdString();
        EXPECT_EQ(messages.messages()[1].icon, ui::Icon::Critical);
        EXPECT_TRUE(modals.shown().isEmpty());
        EXPECT_FALSE(gTashaOpen);
        EXPECT_FALSE(gConnTasha);
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(folderEntries(folder), before);
        w.Command3_Click();
        EXPECT_EQ(messages.messages().size(), 2u);
    }
}

// Another program left the source in write-ahead-log mode: it opens for reading and imports,
// and its folder and file stay as they were (no log or index beside it, the mode kept).
TEST_F(WizardTest, ASourceLeftInWalModeOpensAndImportsWithNothingWrittenBesideIt) {
    QStringList expected;
    {
        auto w = writableSource();
        expected = rowsOf(*w, s("章"), s("規程Code = '01' and Code = '70'"));
        w->execute(s("PRAGMA journal_mode=WAL"));
        w->Close();
    }
    ASSERT_EQ(expected.size(), 1);
    const QString folder = QFileInfo(sourcePath()).path();
    auto bytes = [&] {
        QFile f(sourcePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_EQ(before.at(18), 2);
    const Subtree& chapter = userElement(company::Kind::Chapter);
    ModalRecorder modals;
    modals.drive([&](QDialog*) {
        EXPECT_EQ(folderEntries(folder), QStringList{s("他社.db")});
        syori02_copy(own(), importing::sourceConnection(), chapter.key);
        return 0;
    });
    frmCopy01 w;
    pickOtherCompany(w);
    EXPECT_EQ(messages.texts(), QStringList{s("『他社』を指定します。")});
    EXPECT_EQ(modals.shown(), QStringList{s("frmCopy02")});
    EXPECT_EQ(rowsOf(own(), s("章"), s("規程Code = '01' and Code = '70'")), expected);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    EXPECT_FALSE(gTashaOpen);
    EXPECT_EQ(folderEntries(folder), QStringList{s("他社.db")});
    EXPECT_EQ(bytes(), before);
}

// A source left by a write that was broken off (the program or the computer stopped while
// writing) cannot be read without writing beside it: its journal, or its log that still
// holds writes. The page says that the company was not closed properly, naming that file,
// and that choosing it once with 会社指定 settles it; nothing is written there. Choosing it
// so does settle it, and the import then opens it.
TEST_F(WizardTest, ASourceLeftByABrokenOffWriteIsSettledByChoosingItOnceWithTheCompanyChoice) {
    using testing_support::Unsettled;
    for (const auto& [kind, beside] : {std::pair{Unsettled::Journal, "-journal"}, std::pair{Unsettled::Log, "-wal"}}) {
        SCOPED_TRACE(beside);
        restoreSource();
        importing::closeSource();
        testing_support::copyWhileWriting(sourcePath(), sourcePath(), kind);
        const QString folder = QFileInfo(sourcePath()).path();
        const QStringList entries = folderEntries(folder);
        auto bytes = [&](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray file = bytes(sourcePath()), left = bytes(sourcePath() + s(beside));
        {
            ModalRecorder modals;
            messages.clear();
            frmCopy01 w;
            pickOtherCompany(w);
            ASSERT_EQ(messages.messages().size(), 2u);
            EXPECT_EQ(
                messages.last().text,
                s("『他社』は正しく閉じられていません（書き込みの途中でプログラムやコンピュータが止まったなど）。\n") +
                    QDir::toNativeSeparators(sourcePath() + s(beside)) +
                    s("\n［ﾌｧｲﾙ］メニューの［会社指定］でこの会社を一度指定すると直ります。そのあと、作業する会社を"
                      "指定し直してください。"));
            EXPECT_TRUE(modals.shown().isEmpty());
            EXPECT_FALSE(gTashaOpen);
            EXPECT_EQ(folderEntries(folder), entries);
            EXPECT_EQ(bytes(sourcePath()), file);
            EXPECT_EQ(bytes(sourcePath() + s(beside)), left);
        }
        // 会社指定 of the source settles it; then the company in use is chosen again.
        for (const QString& company : {s("他社"), s("自社")}) {
            company::frmDBSentaku choice;
            choice.load();
            choice.show();
            choice.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&choice));
            const QListWidgetItem* item = choice.List1->findItems(company, Qt::MatchExactly).front();
            QTest::mouseClick(choice.List1->viewport(), Qt::LeftButton, {},
                              choice.List1->visualItemRect(item).center());
            QTest::mouseClick(choice.Command2, Qt::LeftButton);
            EXPECT_EQ(currentCompany().name(), company);
        }
        EXPECT_FALSE(QFileInfo::exists(sourcePath() + s(beside)));
        // What the source committed is what it holds: the broken-off deletion is gone, the
        // logged change is in the file.
        const QStringList formal = [&] {
            auto c = db::Connection::open(sourcePath(), db::Access::ReadOnly);
            const QStringList out = rowsOf(*c, s("条"));
            c->Close();
            return out;
        }();
        ASSERT_FALSE(formal.isEmpty());
        EXPECT_EQ(formal.first().contains(s("|改")), kind == Unsettled::Log) << formal.first().toStdString();
        ModalRecorder modals;
        messages.clear();
        frmCopy01 w;
        pickOtherCompany(w);
        EXPECT_EQ(messages.texts(), QStringList{s("『他社』を指定します。")});
        EXPECT_EQ(modals.shown(), QStringList{s("frmCopy02")});
        w.Command3_Click();
    }
}

TEST_F(WizardTest, ChoosingAnotherCompanyClosesTheFirstSourceAndTheCloseBoxClosesTheLast) {
    ModalRecorder modals;
    makeCompany(s("三社"));
    frmCopy01 w;
    w.load();
    std::shared_ptr<db::Connection> first;
    modals.drive([&](QDialog*) {
        first = gConnTasha;
        return 0;
    });
    choose(w.List1, s("他社"));
    w.Command2_Click();
    ASSERT_TRUE(first);
    modals.drive([&](QDialog*) {
        EXPECT_EQ(gConnTasha->path(), companyDbPath(s("三社")));
        return 0;
    });
    choose(w.List1, s("三社"));
    w.Command2_Click();
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(gTashaOpen);
    // The company in use may be the source as well: its file is opened a second time.
    modals.drive([&](QDialog*) {
        EXPECT_EQ(gConnTasha->path(), gConn->path());
        EXPECT_NE(gConnTasha.get(), gConn.get());
        return 0;
    });
    choose(w.List1, s("自社"));
    w.Command2_Click();
    const std::shared_ptr<db::Connection> last = gConnTasha;
    w.close();  // the close box
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_FALSE(last->isOpen());
    EXPECT_FALSE(gTashaOpen);
    EXPECT_TRUE(gConn->isOpen());
}

TEST_F(WizardTest, TheStylePageHandsTheChosenStyleToTheElementPage) {
    reopenSource();
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        ModalRecorder modals;
        frmCopy02 w;
        w.load();
        EXPECT_EQ(w.windowTitle(), s("他社データ取込（文章形式の指定）"));
        EXPECT_EQ(w.Label1->text(), s("処理する「文章形式」を指定してください"));
        EXPECT_EQ(w.Frame1->title(), s("文章形式"));
        EXPECT_TRUE(w.Option1[0]->isChecked());
        EXPECT_EQ(w.Option1[0]->text(), s("である調"));
        EXPECT_EQ(w.Option1[1]->text(), s("ですます調"));
        w.Option1[option]->setChecked(true);
        w.Command1_Click();
        EXPECT_EQ(gBunshoCode, option == 0 ? s("1") : s("2"));
        EXPECT_EQ(modals.shown(), QStringList{s("frmCopy03")});
        // 閉じる leaves the source to the company page.
        w.Command2_Click();
        EXPECT_TRUE(w.isUnloaded());
        EXPECT_TRUE(gTashaOpen);
    }
    EXPECT_TRUE(messages.empty());
}

// A source whose regulation holds an article under a code that no editor gives, chosen
// through the three pages with clicks and keys as a person does: データ取込 is refused
// naming the article and its code, the company is as it was, and the page stays.
TEST_F(WizardTest, ARegulationHoldingACodeNoEditorGivesIsRefusedThroughThePages) {
    {
        auto w = writableSource();
        company::ElementKey article = userElement(company::Kind::Title).key;
        article.shoCode = s("70");
        article.joCode = s("ab01");
        plantElement(*w, company::Kind::Article, article, article.joCode);
        w->Close();
    }
    const QStringList before = testing_support::allTables(own());
    auto showAsAPerson = [](QWidget* page) {
        page->show();
        page->activateWindow();
        return QTest::qWaitForWindowActive(page);
    };
    ModalRecorder modals;
    modals.drive([&](QDialog* d) {
        auto* style = qobject_cast<frmCopy02*>(d);
        EXPECT_TRUE(style && showAsAPerson(style));
        if (style) testing_support::clickLikeAPerson(style->Command1);  // 次へ, である調 as offered
        return 0;
    });
    bool refused = false;
    modals.drive([&](QDialog* d) {
        auto* page = qobject_cast<frmCopy03*>(d);
        if (!page || !showAsAPerson(page)) {
            ADD_FAILURE() << "the element page";
            return 0;
        }
        EXPECT_TRUE(page->Option2[0]->isChecked());  // a regulation
        testing_support::clickLikeAPerson(page->DataCombo1);
        QAbstractItemView* view = page->DataCombo1->view();
        QTest::keyClick(view, Qt::Key_Home);
        for (int r = 0; r < view->model()->rowCount() && view->currentIndex().data().toString() != s("規程70:規程"); ++r)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(page->Label7[0]->text(), s("70"));
        messages.clear();
        testing_support::clickLikeAPerson(page->Command1);
        refused = testing_support::onlyMessage(
            messages,
            s("取り込み元の規則・規程・労使協定Code：70／章Code：70／条Code：ab01 の項目「Code」に、"
              "条のCodeとして使えない値「ab01」があるためデータ取込を中止します。\r"
              "条のCodeは半角数字4桁です。取り込み元の会社のデータを直してから、やり直してください。"),
            s("処理不可"), ui::Icon::Critical);
        EXPECT_FALSE(page->isUnloaded());
        return 0;
    });
    frmCopy01 w;
    pickOtherCompany(w);
    EXPECT_EQ(modals.shown(), (QStringList{s("frmCopy02"), s("frmCopy03")}));
    EXPECT_TRUE(refused) << messages.texts().join(s(" / ")).toStdString();
    EXPECT_EQ(testing_support::allTables(own()), before);
}

TEST_F(WizardTest, TheStylePageRefusesWhenNoStyleIsChosen) {
    ModalRecorder modals;
    frmCopy02 w;
    w.load();
    w.Option1[0]->setAutoExclusive(false);
    w.Option1[0]->setChecked(false);
    w.Command1_Click();
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("文章形式を指定してください。"), s("文章形式の指定"),
                                             ui::Icon::Critical));
    EXPECT_TRUE(modals.shown().isEmpty());
}

}  // namespace
}  // namespace import_test
