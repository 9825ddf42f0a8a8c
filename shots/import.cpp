// Pictures of the import wizard's three pages for a person to look at, made by scripts/shots
// into the folder it is given (KISOKU_SHOTS).

#include <QListWidget>
#include <QRadioButton>

#include "ImportFixture.h"
#include "Road.h"
#include "company/CascadingLists.h"
#include "globals/Globals.h"
#include "import/Source.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"

namespace import_test {
namespace {

using testing_support::shoot;

class ImportShots : public ImportTest {};

TEST_F(ImportShots, Pages) {
    testing_support::MessageRecorder messages;
    {
        importing::frmCopy01 w;
        w.load();
        w.List1->setCurrentRow(0);
        shoot(w, s("frmCopy01"), false);
    }
    reopenSource();
    {
        importing::frmCopy02 w;
        shoot(w, s("frmCopy02"));
    }
    gBunshoCode = s("1");
    {
        importing::frmCopy03 w;
        shoot(w, s("frmCopy03_open"));
    }
    {
        // A kana sub-item chosen down the seven lists.
        importing::frmCopy03 w;
        w.load();
        w.Option2[6]->setChecked(true);
        const char* codes[] = {"01", "01", "0001", "01", "01", "01", "71"};
        for (int k = 1; k <= importing::frmCopy03::kLevels; ++k) {
            w.lists().gotFocus(k);
            w.list(k)->setBoundText(s(codes[k - 1]));
        }
        shoot(w, s("frmCopy03_kana"), false);
    }
    {
        // A chapter chosen: the deeper rows are hidden.
        importing::frmCopy03 w;
        w.load();
        w.Option2[1]->setChecked(true);
        w.lists().gotFocus(1);
        w.DataCombo1->setBoundText(s("01"));
        w.lists().gotFocus(2);
        w.DataCombo2->setBoundText(s("70"));
        shoot(w, s("frmCopy03_chapter"), false);
    }
}

// The element page in the style, the level of regulations chosen and its list entered with
// a click, as the road named `name` takes its pictures.
void enterTheRegulations(const char* style, const char* name) {
    gBunshoCode = s(style);
    roads::Road road(name);
    roads::Boxes boxes(road);
    importing::frmCopy03 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    roads::click(w.Option2[0]);
    roads::click(w.list(1));
    if (w.list(1)->view()->isVisible()) QTest::keyClick(w.list(1)->view(), Qt::Key_Escape);
    road.shot(&w, "page");
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

// Over a source that holds no regulation of its own: the refusal says why and what to do
// instead. Picture nothing-to-bring-NN-msg.png.
TEST_F(ImportShots, NothingToBring) {
    {
        auto w = writableSource();
        w->execute(s("delete from 規程 where Code = '70'"));
        w->Close();
    }
    reopenSource();
    enterTheRegulations("1", "nothing-to-bring");
}

// Over a source whose regulation a user made only in である調, chosen with ですます調: the box
// names the style that holds it and how to choose it. Pictures nothing-in-this-style-NN-msg.png.
TEST_F(ImportShots, NothingToBringInThisStyle) { enterTheRegulations("2", "nothing-in-this-style"); }

// データ取込 of a source holding what no editor gives, as a person chooses it on the page: an
// article whose heading is brackets alone, a regulation whose preamble piece of one phrase
// holds more. Pictures refused-value-NN-msg.png.
TEST_F(ImportShots, RefusedValues) {
    {
        auto w = writableSource();
        w->execute(s("update 条 set 条 = '（）' where 規程Code = '01' and Code = '7010'"));
        w->execute(s("update 前文 set 前文 = '前文' || 前文, 結合種別 = '1' where 規程Code = '70' and 結合 = '2'"));
        w->Close();
    }
    reopenSource();
    gBunshoCode = s("1");
    roads::Road road("refused-value");
    roads::Boxes boxes(road);
    importing::frmCopy03 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    roads::click(w.Option2[2]);
    roads::pickCode(w.list(1), s("01"));
    roads::pickCode(w.list(2), s("01"));
    roads::pickCode(w.list(3), s("7010"));
    roads::click(w.Command1);
    roads::click(w.Option2[0]);
    roads::pickCode(w.list(1), s("70"));
    roads::click(w.Command1);
    road.shot(&w, "page");
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}

}  // namespace
}  // namespace import_test
