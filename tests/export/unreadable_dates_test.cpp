// A stored effective date that reads as no date (typed before the date box refused it, or by
// another program): 置換 and the Word output refuse it naming the regulation and where to put it
// right, and 日付の設定 opens with it, as stored, for the clerk to correct or delete. Once put
// right, both print the 付則.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WordFixture.h"
#include "company/frmKakusyusettei.h"
#include "company/frmSekoubi.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/ProgramRuns.h"

namespace word_test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using testing_support::chooseRow;
using testing_support::clickEntry;
using testing_support::clickLikeAPerson;
using testing_support::MessageRecorder;
using testing_support::ProgramRuns;

QStringList gridTexts(company::frmSekoubi* w) {
    QStringList out;
    for (int r = 0; r < w->DataGrid1->model()->rowCount(); ++r) out << w->DataGrid1->model()->index(r, 3).data().toString();
    return out;
}

TEST_F(WordOutputTest, AStoredDateThatIsNoDateIsNamedAndPutRightInTheDateWindow) {
    kitei(s("就業規則"));
    companyInfo();
    built({s("この規則は、全従業員に適用する。")});
    QStringList opened;
    ui::setOpenRecorder([&](const QString& p) { opened << p; });
    const struct {
        const char* stored;  // NULL: no value at all
        const char* named;   // as the refusal names it
        const char* shown;   // as the window's list shows it
    } bad[] = {
        {"abc", "「abc」", "abc"},
        {"2020/2/30", "「2020/2/30」", "2020/2/30"},
        {"H32/4/1", "「H32/4/1」", "H32/4/1"},
        {"", "（空欄の行）", ""},
        {"\u3000", "（空白や見えない文字（U+3000）だけの行）", "\u3000"},
        {nullptr, "（空欄の行）", ""},
    };
    const QString refusal = s("「就業規則」の施行日に、日付として読めないものがあります：%1\r"
                              "この画面で「就業規則」を選んだまま［基本設定・日付設定］を押し、「各種設定」の［日付の設定］で"
                              "その行を選んで、［編集］で正しい日付（例：2009/1/1）に直すか、［削除］してください。");
    for (const auto& b : bad) {
        for (const bool correct : {true, false}) {
            SCOPED_TRACE(std::string(b.stored ? b.stored : "NULL") + (correct ? ", corrected" : ", deleted"));
            exec(s("delete from 施行日"));
            date(s("2019/1/1"));
            exec(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('2', '01', ?)"),
                 {b.stored ? QVariant(s(b.stored)) : QVariant()});
            opened.clear();
            MessageRecorder msgs;
            ProgramRuns run;
            run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
                clickEntry(w->DataList1, s("就業規則"));
                // 置換 and the Word output refuse, naming the regulation and the way to the row.
                for (QPushButton* command : {w->Command4, w->Command1}) {
                    msgs.clear();
                    clickLikeAPerson(command);
                    EXPECT_TRUE(onlyMessage(msgs, refusal.arg(s(b.named)), s("データの確認"), ui::Icon::Critical))
                        << command->text().toStdString();
                }
                EXPECT_TRUE(opened.isEmpty());
                // The way the refusal gives, followed.
                run.answer<company::frmKakusyusettei>([&](company::frmKakusyusettei* k) {
                    run.answer<company::frmSekoubi>([&](company::frmSekoubi* d) {
                        EXPECT_EQ(d->Label1[1]->text(), s("就業規則"));
                        EXPECT_EQ(gridTexts(d), (QStringList{s(b.shown), s("2019/01/01")}));
                        EXPECT_TRUE(d->cmdEdit->isEnabled() && d->cmdDelete->isEnabled());
                        chooseRow(d->DataGrid1, testing_support::RowGesture::Click, 1);
                        chooseRow(d->DataGrid1, testing_support::RowGesture::Click, 0);
                        EXPECT_EQ(d->Text1->text(), s(b.shown));
                        if (correct) {
                            // An access key clicks its button a moment later.
                            QTest::keyClick(d->DataGrid1, Qt::Key_E, Qt::AltModifier);
                            EXPECT_TRUE(QTest::qWaitFor([&] { return d->Text1->hasFocus(); }));
                            QTest::keyClick(d->Text1, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(d->Text1, s("2020/4/1"));
                            QTest::keyClick(d->Text1, Qt::Key_U, Qt::AltModifier);
                            EXPECT_TRUE(QTest::qWaitFor([&] { return !d->editing(); }));
                            EXPECT_EQ(gridTexts(d), (QStringList{s("2019/01/01"), s("2020/04/01")}));
                        } else {
                            clickLikeAPerson(d->cmdDelete);
                            EXPECT_EQ(gridTexts(d), QStringList{s("2019/01/01")});
                        }
                        clickLikeAPerson(d->cmdClose);
                    });
                    clickLikeAPerson(k->Command4);
                    ASSERT_TRUE(run.backIn(k));
                    clickLikeAPerson(k->Command2);
                });
                clickLikeAPerson(w->Command7);
                ASSERT_TRUE(run.backIn(w));
                // Put right, データ作成, 置換 and the Word output go through and print the 付則.
                msgs.clear();
                for (QPushButton* command : {w->Command5, w->Command4, w->Command1}) clickLikeAPerson(command);
                EXPECT_EQ(msgs.texts(), (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
                clickLikeAPerson(w->Command2);
            });
            run.open(new exporting::frmExport);
            ASSERT_EQ(opened.size(), 1);
            const QStringList printed = testing_support::docxTexts(testing_support::readDocx(opened.front()));
            EXPECT_TRUE(printed.contains(s("付則　この規則は平成31年1月1日から施行する。")));
            EXPECT_EQ(printed.contains(s("　　　令和02年4月1日改訂")), correct);
        }
    }
    ui::setOpenRecorder({});
}

}  // namespace
}  // namespace word_test
