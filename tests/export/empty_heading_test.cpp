// The refusal of an article whose heading is empty, followed to its end as a clerk follows it:
// the windows it names closed, ディクショナリ管理 reached from the main window, the heading typed
// where it says, データ作成 done again; the document then prints the article with its heading.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "dictionary/frmDic03.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace {

using testing_support::clickEntry;
using testing_support::clickLikeAPerson;
using testing_support::clickOption;
using testing_support::showActive;
using testing_support::shown;

QString s(const char* t) { return QString::fromUtf8(t); }

// The main window over the template company, every regulation of である調 composed and built;
// then 就業規則 第１条's heading emptied as an earlier build could store it.
class EmptyHeading : public export_test::ShippedRegulations {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        ASSERT_NO_FATAL_FAILURE(compose(s("1")));
        gConn->execute(s("update 条 set 正式名称 = '' where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'"));
        ASSERT_NO_FATAL_FAILURE(showActive(static_cast<QWidget*>(main.get())));
        main->Form_Activate();
    }
    void TearDown() override {
        ShippedRegulations::TearDown();
        gMainForm = nullptr;
        main.reset();
    }

    // ［データをWordへ送る］ on the main window: 規則・規程, である調, 就業規則, then `act` in the
    // export window, then 閉じる.
    void inTheExportWindow(testing_support::ModalRecorder& modals, const std::function<void(exporting::frmExport*)>& act) {
        modals.drive([act](QDialog* d) {
            auto* w = shown<exporting::frmExport>(d);
            if (!w) return 0;
            clickOption(w->Option4[0]);
            clickOption(w->Option2[0]);
            clickEntry(w->DataList1, s("就業規則"));
            act(w);
            clickLikeAPerson(w->Command2);
            return 0;
        });
        clickLikeAPerson(main->Command3);
    }

    std::unique_ptr<app::frmMain01> main;
};

TEST_F(EmptyHeading, TheRefusalIsFollowedToItsEnd) {
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    const QStringList before = testing_support::allTables(*gConn);
    inTheExportWindow(modals, [](exporting::frmExport* w) { clickLikeAPerson(w->Command5); });
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.messages().front().text,
              s("第１条〔条0001〕の見出し（正式名称）が空なので、データを作成できません。"
                "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
                "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
                "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
                "規則・規程「就業規則」、章「総則」を選んで［次へ］を押し、「条」の設定でCode 0001の行を選んで［編集］を押し、"
                "正式名称を入力して［更新］してください。"
                "そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で「就業規則」を"
                "選んで、もう一度［データ作成］を押してください。"));
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    // Nothing is left open in front of the main window: its buttons are there to press.
    EXPECT_FALSE(ui::handOverPending());
    ASSERT_TRUE(main->Command4->isVisible());
    ASSERT_TRUE(main->Command4->isEnabled());

    // ディクショナリ管理 as the message says: the style, 種別「条」 and the entries it names, the
    // row of Code 0001, 編集, the heading typed, 更新; every window it opened closed.
    const QString heading = s("この規則の目的");
    msgs.clear();
    testing_support::throughTheDictionary(modals, 0, s("条"), {s("就業規則"), s("総則")}, [&](dictionary::frmDic03* w) {
        EXPECT_EQ(w->windowTitle(), s("「条」の設定"));
        // The row the form shows as Code 0001, clicked.
        for (int row = 0; row < w->DataGrid1->model()->rowCount() && w->txtFields[0]->text() != s("0001"); ++row)
            testing_support::chooseRow(w->DataGrid1, testing_support::RowGesture::Click, row);
        EXPECT_EQ(w->txtFields[0]->text(), s("0001"));
        clickLikeAPerson(w->cmdEdit);
        QLineEdit* field = w->txtFields[2];
        clickLikeAPerson(field);
        EXPECT_EQ(QApplication::focusWidget(), field);
        for (const QChar c : heading) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        clickLikeAPerson(w->cmdUpdate);
    });
    clickLikeAPerson(main->Command4);
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(gConn->scalar(s("select 正式名称 from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = '0001'")),
              QVariant(heading));

    // Back as the message says: データ作成, 置換 and the Word output; the document prints the
    // article with its heading.
    opened.clear();
    inTheExportWindow(modals, [](exporting::frmExport* w) {
        clickLikeAPerson(w->Command5);
        clickLikeAPerson(w->Command4);
        clickLikeAPerson(w->Command1);
    });
    EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
    ASSERT_EQ(opened.size(), 1);
    const QStringList printed = testing_support::docxTexts(testing_support::readDocx(opened.front()));
    EXPECT_TRUE(printed.contains(s("第１条（この規則の目的）"))) << printed.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(modals.shown(), (QStringList{s("frmExport"), s("frmDicsentaku"), s("frmDicsentakuSub"), s("frmDic03"),
                                           s("frmExport")}));
    EXPECT_FALSE(ui::handOverPending());
    EXPECT_TRUE(main->taskButtonsVisible());
}

}  // namespace
