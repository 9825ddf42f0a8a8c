// A command that finds missing what an earlier step writes says which step to run first, in
// which window and for which regulation; followed with clicks, the command then runs.

#include <gtest/gtest.h>

#include <QTest>

#include "Deselections.h"
#include "composition/Compose.h"
#include "composition/RowView.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/Fixtures.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using testing_support::clickOption;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

class WhatToRunFirst : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        gConn->execute(s("insert into 代表労働者の選択 (代表労働者区分) values ('2')"));
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '52', '2026/4/1'), "
                         "('1', '01', '2026/4/1')"));
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }
    // The texts of the boxes a click on the button brings, with the regulation shown as `name`
    // chosen in the list of the style.
    QStringList press(exporting::frmExport* w, int style, const char* name, QPushButton* button) {
        messages.clear();
        clickOption(w->Option2[style]);
        export_test::choose(style == 0 ? w->DataList1 : w->DataList2, s(name));
        QTest::mouseClick(button, Qt::LeftButton);
        return messages.texts();
    }
    // 作成・改訂 as its steps say, from its regulation list: in each 処理区分 given, the regulation
    // chosen and the command pressed (更新, then 次へ for データ作成); then, on the top line of
    // 条までの設定, 章を追加 of the chapter shown as `chapter`, 追加, 閉じる, and 閉じる.
    void composeFromTheList(ModalRecorder& modals, const char* name, const std::vector<int>& branches,
                            const char* chapter, const std::function<void(composition::frmMakesentaku*)>& first = {}) {
        modals.drive([=](QDialog* d) {
            auto* m = static_cast<composition::frmMakesentaku*>(d);
            export_test::showActive(m);
            if (first) first(m);
            for (int branch : branches) {
                clickOption(m->Option2[branch]);
                export_test::choose(m->DataList1, s(name));
                QTest::mouseClick(m->Command1, Qt::LeftButton);
            }
            return 0;
        });
        modals.drive([](QDialog* d) {
            auto* v = static_cast<composition::RowViewForm*>(d);
            export_test::showActive(v);
            export_test::act(v, 0, s("章を追加"));
            return 0;
        });
        modals.drive([=](QDialog* d) {
            auto* t = dynamic_cast<composition::frmMakesentaku_tsuika*>(d);
            EXPECT_TRUE(t) << d->objectName().toStdString();
            if (!t) return 0;
            export_test::showActive(t);
            export_test::pick(t->DataCombo1, s(chapter));
            QTest::mouseClick(t->Command1, Qt::LeftButton);  // 追加
            QTest::mouseClick(t->Command2, Qt::LeftButton);  // 閉じる
            return 0;
        });
        modals.drive(export_test::closeRowView);
    }
    MessageRecorder messages;
    QStringList opened;
};

// The export window, in one sitting: 置換 before データ作成; the Word output in the other style
// before データ作成 there (the first style's data are there); データ作成 of a regulation on the
// list with nothing composed (as an earlier build left it). Each says what to press first and
// where, and pressed so the command runs.
TEST_F(WhatToRunFirst, TheExportWindowSaysWhichButtonToPressFirst) {
    for (const char* style : {"1", "2"})
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("52")).text, QString());
    gConn->execute(s("update 規程 set 選択フラグ = 1 where Code = '01' and 文章形式Code = '1'"));
    auto w = std::make_unique<exporting::frmExport>();
    w->load();
    ASSERT_NO_FATAL_FAILURE(export_test::showActive(w.get()));
    clickOption(w->Option4[1]);  // 協約・協定

    EXPECT_EQ(press(w.get(), 0, "賃金控除協定", w->Command4),
              QStringList{s("である調の「賃金控除協定」には、文書のデータがありません。\r"
                            "この画面で「賃金控除協定」を選んだまま、［データ作成］を押してから［設定項目の置換］を押してください。")});
    EXPECT_EQ(press(w.get(), 0, "賃金控除協定", w->Command5), QStringList{s("データ作成が完了しました。")});
    EXPECT_EQ(press(w.get(), 0, "賃金控除協定", w->Command4), QStringList{s("置換処理が完了しました。")});

    EXPECT_EQ(press(w.get(), 1, "賃金控除協定", w->Command1),
              QStringList{s("ですます調の「賃金控除協定」には、文書のデータがありません。\r"
                            "この画面で「賃金控除協定」を選んだまま、［データ作成］、［設定項目の置換］の順に押してから"
                            "［データをWordへ送る］を押してください。\r"
                            "である調の文書のデータはあります。である調で作るときは、文章形式「である調」で"
                            "「賃金控除協定」を選び直してください。")});
    EXPECT_TRUE(opened.isEmpty());
    const QStringList built = press(w.get(), 1, "賃金控除協定", w->Command5);
    ASSERT_EQ(built.size(), 2);  // whether the other style's data may go, then done
    EXPECT_EQ(built.last(), s("データ作成が完了しました。"));
    EXPECT_EQ(press(w.get(), 1, "賃金控除協定", w->Command4), QStringList{s("置換処理が完了しました。")});
    EXPECT_EQ(press(w.get(), 1, "賃金控除協定", w->Command1), QStringList{});
    EXPECT_EQ(opened.size(), 1);

    clickOption(w->Option4[0]);  // 規則・規程
    EXPECT_EQ(press(w.get(), 0, "就業規則", w->Command5),
              QStringList{s("「就業規則」には、作成・改訂で組み立てた内容がありません。"
                            "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。"
                            "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。"
                            "閉じても、作成したデータは失われません。それから、次の順に組み立ててください。\r"
                            "１．メイン画面の［作成・改訂］を開き、文章形式「である調」を選びます。\r"
                            "２．処理区分「リストから外す」を選び、「就業規則」を選んで［更新］を押します。\r"
                            "３．処理区分「リストに追加」を選び、「就業規則」を選んで［更新］を押します。\r"
                            "４．処理区分「データ作成」を選び、「就業規則」を選んで［次へ］を押します。\r"
                            "５．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
                            "６．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
                            "７．条までの設定を［閉じる］で閉じ、メイン画面の［データをWordへ送る］で「就業規則」を選んで、"
                            "もう一度［データ作成］を押します。")});
    w->hide();
    {
        ModalRecorder modals;
        composeFromTheList(modals, "就業規則", {2, 1, 0}, "総則");
        messages.clear();
        ui::showModal(new composition::frmMakesentaku);
        EXPECT_FALSE(ui::handOverPending());
        const QStringList asked = messages.texts();
        ASSERT_EQ(asked.size(), 2) << asked.join(s("|")).toStdString();
        EXPECT_TRUE(asked[0].contains(s("追加しますか？"))) << asked[0].toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(export_test::showActive(w.get()));
    EXPECT_EQ(press(w.get(), 0, "就業規則", w->Command5), QStringList{s("データ作成が完了しました。")});
    w->Unload();
}

// 作成・改訂's Excel lists of a regulation with nothing composed (one not on the list yet, chosen
// in the list of リストに追加): the steps from this window; followed, the list is written.
TEST_F(WhatToRunFirst, AnExcelListOfARegulationNotComposedSaysHowToComposeIt) {
    ModalRecorder modals;
    composeFromTheList(modals, "退職金規程", {1, 0}, "章なし", [&](composition::frmMakesentaku* m) {
        clickOption(m->Option2[1]);
        export_test::choose(m->DataList1, s("退職金規程"));
        messages.clear();
        QTest::mouseClick(m->Command6, Qt::LeftButton);  // 参照条文番号
        EXPECT_EQ(messages.texts(),
                  QStringList{s("「退職金規程」には、作成・改訂で組み立てた内容がないので、一覧にするものがありません。"
                                "次の順に組み立ててから、もう一度［参照条文番号］を押してください。\r"
                                "１．この画面の処理区分「リストに追加」を選び、「退職金規程」を選んで［更新］を押します。\r"
                                "２．処理区分「データ作成」を選び、「退職金規程」を選んで［次へ］を押します。\r"
                                "３．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
                                "４．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
                                "５．条までの設定を［閉じる］で閉じ、メイン画面の［作成・改訂］で「退職金規程」を選んで、"
                                "もう一度［参照条文番号］を押します。")});
        EXPECT_TRUE(opened.isEmpty());
    });
    ui::showModal(new composition::frmMakesentaku);
    modals.drive([&](QDialog* d) {
        auto* m = static_cast<composition::frmMakesentaku*>(d);
        export_test::showActive(m);
        export_test::choose(m->DataList1, s("退職金規程"));
        messages.clear();
        QTest::mouseClick(m->Command6, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{s("処理が完了しました。")});
        QTest::mouseClick(m->Command2, Qt::LeftButton);
        return 0;
    });
    ui::showModal(new composition::frmMakesentaku);
    EXPECT_FALSE(ui::handOverPending());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(s("/【参照条文番号】退職金規程.xlsx"))) << opened[0].toStdString();
}

}  // namespace
