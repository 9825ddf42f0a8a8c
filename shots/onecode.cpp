// One Code, one regulation, driven as a person drives the program (onecode-NN-....png):
// である調 and ですます調 70「慶弔見舞金規程」, dated, named by 06's text in both styles; である調's
// names edited to 「通勤手当支給規程」, the question answered いいえ, the free Code it names typed and
// 更新: the question names the name typed, keeps 70's dates where they are and says that 06's texts
// go on naming 70 (はい). 追加 of Code 71, which である調 now holds: the refusal on
// leaving the Code box names the free Code. Then two regulations an older file holds under one Code: データ作成 and
// 日付の設定 name them with the way out; under a shipped Code whose である調 正式名称 shows nothing, the
// way to make them one. Every message box is shown for real and its picture taken.

#include <QLineEdit>

#include "app/frmMain01.h"
#include "company/frmKakusyusettei.h"
#include "composition/Compose.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "Road.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

using namespace roads;

class OneCodeShots : public ProgramFolder {
protected:
    // The user's regulation of the style and Code, named as given, with an article to print.
    static void regulation(const char* style, const char* code, const char* name) {
        writeUserRegulation(s(style), s(code), s(name));
    }
    static void dated(const char* code, const char* date) {
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, ?)"), {s(code), s(date)});
    }
    // ディクショナリ管理 → である調 → 規則・規程・労使協定, the editor driven by `edit`.
    static void toTheRegulations(Road& road, std::function<void(dictionary::frmDic01*)> edit) {
        road.then("frmDicsentaku", [](QDialog* d) {
            auto* w = static_cast<dictionary::frmDicsentaku*>(d);
            click(w->Command1);
            click(w->Command2);
        });
        road.then("frmDicsentakuSub", [](QDialog* d) {
            auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
            click(w->Option2[0]);  // 規則・規程・労使協定
            click(w->Command1);
            click(w->Command2);
        });
        road.then("frmDic01", [edit](QDialog* d) { edit(static_cast<dictionary::frmDic01*>(d)); });
    }
};

}  // namespace

TEST_F(OneCodeShots, ARegulationRenamedAndMovedLeavesItsDates) {
    app::frmMain01 main;
    openCompany();
    for (const char* style : {"1", "2"}) {
        regulation(style, "70", "慶弔見舞金規程");
        regulation(style, "06", "慶弔細則");
        gConn->execute(s("update 項 set 項 = ?, 変数番号 = 1 where 文章形式Code = ? and 規程Code = '06'"),
                       {s(*style == '1' ? "慶弔見舞金は、◆0001◆の定めるところによる。" : "慶弔見舞金は、◆0001◆の定めるところによります。"),
                        s(style)});
    }
    gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 種別, 変換参照■規程Code, 変換参照■種別) "
                     "values ('0001', '06', '01', '7001', '01', '4', '70', '12')"));
    dated("70", "2019/1/1");

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("onecode");
    Boxes boxes(road);
    boxes.answer(QMessageBox::No);   // the edit's question
    boxes.answer(QMessageBox::Yes);  // the recode's question
    boxes.answer(QMessageBox::Ok);   // the Code the style holds
    toTheRegulations(road, [&](dictionary::frmDic01* w) {
        click(w->cmdLast);
        EXPECT_EQ(w->txtFields[0]->text(), s("70"));
        click(w->cmdEdit);
        retype(w->txtFields[1], "通勤手当支給規程");
        retype(w->txtFields[2], "通勤手当支給規程");
        click(w->cmdUpdate);  // いいえ
        retype(w->txtFields[0], "71");
        click(w->cmdUpdate);  // はい
        road.shot(w, "moved");
        // The window manager gives the activation back once the box has gone.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        click(w->cmdAdd);
        retype(w->txtFields[0], "71");
        click(w->txtFields[1]);  // refused on leaving the Code box
        road.shot(w, "code-held");
        click(w->cmdCancel);
        click(w->cmdClose);
    });
    click(main.Command4);  // ディクショナリ管理
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
    EXPECT_EQ(gConn->scalar(s("select group_concat(規程Code || ' ' || 年月日) from 施行日")).toString(), s("70 2019/1/1"));
    EXPECT_EQ(gConn->scalar(s("select 変換参照■規程Code from 変数テーブル番号 where 規程Code = '06'")).toString(), s("70"));
}

TEST_F(OneCodeShots, TwoRegulationsUnderOneCodeAreNamedBeforeAnythingPrints) {
    app::frmMain01 main;
    openCompany();
    regulation("1", "70", "通勤手当支給規程");
    regulation("2", "70", "慶弔見舞金規程");
    dated("70", "2019/1/1");
    for (const char* style : {"1", "2"}) ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s("70")));

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("twocode");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("通勤手当支給規程"));
        click(w->Command5);  // データ作成: refused
        road.then("frmKakusyusettei", [&](QDialog* d2) {
            auto* settings = static_cast<company::frmKakusyusettei*>(d2);
            click(settings->Command4);  // 日付の設定: refused
            click(settings->Command2);
        });
        click(w->Command7);
        click(w->Command2);
    });
    click(main.Command3);  // データをWordへ送る
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
    EXPECT_EQ(boxes.seen().size(), 2);
}

TEST_F(OneCodeShots, TwoRegulationsUnderAShippedCodeAreMadeOne) {
    app::frmMain01 main;
    openCompany();
    regulation("1", "05", "育児介護休業規程");
    regulation("2", "05", "育児介護休業協定");
    gConn->execute(s("update 規程 set 正式名称 = '\u3000' where 文章形式Code = '1'"));
    gConn->execute(s("update 規程 set 文章種別 = '2' where 文章形式Code = '2'"));
    dated("05", "2019/1/1");
    for (const char* style : {"1", "2"}) ASSERT_FALSE(composition::composeWholeRegulation(*gConn, s(style), s("05")));

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("twoshipped");
    Boxes boxes(road);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        chooseRegulation(w, s("育児介護休業規程"));
        click(w->Command5);  // データ作成: refused
        click(w->Command2);
    });
    click(main.Command3);  // データをWordへ送る
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
    EXPECT_EQ(boxes.seen().size(), 1);
}
