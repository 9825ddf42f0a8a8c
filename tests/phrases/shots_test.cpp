// Pictures of the phrase windows for a person to look at (run with
// --gtest_also_run_disabled_tests; KISOKU_SHOTS names the folder).

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "PhrasesFixture.h"
#include "app/globals.h"
#include "phrases/frmGokusentaku_01.h"

namespace phrases_test {
namespace {

// Adds nothing to the fixture; it only gives the pictures a suite name of their own to filter by.
class Shots : public PhrasesTest {};
using testing_support::shoot;

// Asserts nothing itself: the pictures are the result. The steps share one database and the same
// globals, so their order matters.
TEST_F(Shots, DISABLED_PhraseWindows) {
    testing_support::MessageRecorder msgs;
    dictionary();
    variables();
    gBunshoCode = s("1");
    gKiteiCode = s("01");
    gShoCode = s("01");
    gJoCode = s("0010");
    gGokuSubFlag = true;
    { frmGokusentaku_01 w; shoot(w, s("frmGokusentaku_01")); }
    gJoCode = s("0020");
    // Clears the flag on every phrase row of article 0020 before the window is built.
    exec(s("update 変数テーブル語句 set 選択フラグ = 0 where 条Code = '0020'"));
    { frmGokusentaku_01 w; shoot(w, s("frmGokusentaku_01_none")); }
    gJoCode = s("0010");
    // Adds 21 phrases, only after the first picture of 0010 is taken. Codes step by five,
    // zero-padded to four digits: k = 20 gives 0100 with marker ★0100★, k = 40 gives 0200.
    for (int k = 20; k <= 40; ++k)
        addPhrase(QStringLiteral("%1").arg(k * 5, 4, 10, QLatin1Char('0')), s("★%1★").arg(k * 5, 4, 10, QLatin1Char('0')),
                  s("01"), s("0010"), s("項目") + QString::number(k));
    {
        frmGokusentaku_01 w;
        w.load();
        w.Text1[0]->setFocus();
        shoot(w, s("frmGokusentaku_01_many_top"), false);
        // The same window, with focus moved from the first box to the last, gives the second
        // picture.
        w.Text1.back()->setFocus();
        shoot(w, s("frmGokusentaku_01_many_end"), false);
    }
}

}  // namespace
}  // namespace phrases_test
