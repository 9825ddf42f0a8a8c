// The road of a recode onto a Code the other writing style holds, driven as a person drives the
// program (recode-NN-....png): ディクショナリ管理 → である調 → 規則・規程・労使協定, the user's
// regulation 71 given Code 77, which ですます調 holds for a regulation of its own: refused, naming
// where the names differ and the two ways on; its 正式名称 typed as ですます調's, the question
// that names the name typed, keeps 71's dates under 71 and says what each style's 付則 will
// print, answered いいえ (the entry stays open), then はい; its 正式名称 edited, the question
// saying that ですます調's record takes it too, answered いいえ and the entry cancelled; the
// regulation deleted again, its question saying what ですます調 keeps. Every message box is shown for real and its picture taken.

#include <QLineEdit>

#include "app/frmMain01.h"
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

class RecodeShots : public ProgramFolder {};

}  // namespace

TEST_F(RecodeShots, ARecodeOntoACodeTheOtherStyleHolds) {
    app::frmMain01 main;
    openCompany();
    // である調's 71「七一規程」 dated twice, ですます調's 77「七七規程」 once.
    for (const auto& [style, code, name] : {std::tuple{"1", "71", "七一規程"}, std::tuple{"2", "77", "七七規程"}})
        gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values (?, ?, ?, ?, '1')"),
                       {s(style), s(code), s(name), s(name)});
    for (const auto& [style, code, date] :
         {std::tuple{"1", "71", "2020/4/1"}, std::tuple{"1", "71", "2024/10/1"}, std::tuple{"2", "77", "2019/1/1"}})
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, ?)"),
                       {s(style), s(code), s(date)});

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("recode");
    Boxes boxes(road);
    boxes.answer(QMessageBox::Ok);   // the refusal of another regulation under 77
    boxes.answer(QMessageBox::No);   // the recode's question, first
    boxes.answer(QMessageBox::Yes);  // then again
    boxes.answer(QMessageBox::No);   // the edit of its name
    boxes.answer(QMessageBox::No);   // the deletion's question

    road.then("frmDicsentaku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentaku*>(d);
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDicsentakuSub", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
        click(w->Option2[0]);  // 規則・規程・労使協定
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDic01", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic01*>(d);
        click(w->cmdLast);
        EXPECT_EQ(w->txtFields[0]->text(), s("71"));
        click(w->cmdEdit);
        retype(w->txtFields[0], "77");
        road.shot(w, "code-typed");
        click(w->cmdUpdate);  // refused
        retype(w->txtFields[2], "七七規程");
        road.shot(w, "name-typed");
        click(w->cmdUpdate);  // いいえ
        road.shot(w, "after-no");
        click(w->cmdUpdate);  // はい
        road.shot(w, "recoded");
        click(w->cmdEdit);
        retype(w->txtFields[2], "七七手当規程");
        click(w->cmdUpdate);  // いいえ
        click(w->cmdCancel);
        click(w->cmdDelete);  // いいえ
        click(w->cmdClose);
    });
    click(main.Command4);  // ディクショナリ管理
    EXPECT_TRUE(road.done());
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
    // 71 took ですます調's 正式名称 and left 七一規程: its dates stay under 71.
    EXPECT_EQ(gConn->scalar(s("select group_concat(年月日, ' ') from (select 年月日 from 施行日 where 規程Code = '77' "
                              "order by CDate(年月日))"))
                  .toString(),
              s("2019/1/1"));
}
