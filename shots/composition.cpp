// Pictures of the composition windows for a person to look at, made by scripts/shots into
// the folder it is given (KISOKU_SHOTS).

#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

using composition::frmMakesentaku_tsuika;

using namespace testing_support;

namespace {
class CompositionShots : public ProgramFolder {};
}  // namespace

// The insert dialog with an entry chosen: a chapter, an article (a four-digit Code) and a
// paragraph of the template company's 就業規則.
TEST_F(CompositionShots, InsertDialog) {
    MessageRecorder msgs;
    openCompany();
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    struct Shot {
        const char *name, *row, *insert, *sho, *jo;
    };
    const Shot shots[] = {
        {"frmMakesentaku_tsuika-chapter", "1", "2", "", ""},
        {"frmMakesentaku_tsuika-article", "2", "3", "01", ""},
        {"frmMakesentaku_tsuika-paragraph", "4", "4", "01", "0002"},
    };
    for (const Shot& s : shots) {
        gShubetsu = QString::fromLatin1(s.row);
        gTsuikaShubetsu = QString::fromLatin1(s.insert);
        gShoCode = QString::fromLatin1(s.sho);
        gJoCode = QString::fromLatin1(s.jo);
        gKouCode = QStringLiteral("01");
        gSentakuGyou = 0;
        frmMakesentaku_tsuika w;
        w.load();
        const int last = w.DataCombo1->count() - 1;
        if (last >= 0) w.DataCombo1->setBoundText(w.DataCombo1->itemData(last).toString());
        shoot(w, QString::fromLatin1(s.name), false);
    }
}
