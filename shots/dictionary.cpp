// Pictures of the dictionary windows for a person to look at, made by scripts/shots into the
// folder it is given (KISOKU_SHOTS).

#include <QLineEdit>
#include <QRadioButton>

#include "company/CascadingLists.h"
#include "company/Levels.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "support/Fixtures.h"

using company::ElementKey;
using company::Kind;

using namespace testing_support;

namespace {

class DictionaryShots : public ProgramFolder {};

QString s(const char* t) { return QString::fromUtf8(t); }

// Chooses the entries of lists 1 to codes.size() as a user would, top down.
void choose(company::CascadingLists& lists, const QStringList& codes) {
    for (int k = 1; k <= codes.size(); ++k) {
        lists.gotFocus(k);
        lists.row(k).list->setBoundText(codes[k - 1]);
    }
}

}  // namespace

TEST_F(DictionaryShots, Windows) {
    MessageRecorder msgs;
    openCompany();
    gBunshoCode = s("1");
    { dictionary::frmDicsentaku w; shoot(w, s("frmDicsentaku")); }
    {
        dictionary::frmDicsentakuSub w;
        w.load();
        w.Option2[3]->click();
        choose(w.lists(), {s("01"), s("01"), s("0003")});
        shoot(w, s("frmDicsentakuSub"), false);
    }
    {
        dictionary::frmDic01 w;
        shoot(w, s("frmDic01"));
        w.cmdAdd_Click();
        w.txtFields[0]->setText(s("70"));
        w.txtFields[1]->setText(s("在宅勤務規程"));
        w.txtFields[2]->setText(s("在宅勤務規程"));
        w.Option1[0]->setChecked(true);
        shoot(w, s("frmDic01-adding"), false);
        // Stored, and active again (as after its preamble editor): on the new record.
        w.cmdUpdate_Click();
        w.activate();
        shoot(w, s("frmDic01-added"), false);
    }
    {
        // The regulation just added has no chapter yet: chosen for its articles, the page says so.
        dictionary::frmDicsentakuSub w;
        w.load();
        w.Option2[2]->click();
        choose(w.lists(), {s("70")});
        shoot(w, s("frmDicsentakuSub-nochapter"), false);
    }
    {
        dictionary::frmDic03 w(Kind::Chapter, ElementKey::fromCodes(s("1"), s("01"), {}));
        shoot(w, s("frmDic03-chapters"));
    }
    {
        dictionary::frmDic03 w(Kind::Article, ElementKey::fromCodes(s("1"), s("01"), {s("01")}));
        w.load();
        w.cmdAdd_Click();
        w.txtFields[1]->setText(s("在宅勤務"));
        w.txtFields[2]->setText(s("在宅勤務"));
        w.cmdUpdate_Click();
        w.cmdLast_Click();
        shoot(w, s("frmDic03-articles"), false);
    }
    // The paragraphs of an article whose paragraphs are stored in pieces.
    const QVariant withPieces = gConn->scalar(
        s("select 条Code from 項 where 文章形式Code = '1' and 規程Code = '01' and 結合 = '2' Order by Cint(条Code) limit 1"));
    const QString sho = gConn->scalar(s("select 章Code from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = ?"),
                                      {withPieces})
                            .toString();
    {
        dictionary::frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {sho, withPieces.toString()}));
        w.load();
        w.cmdNext_Click();
        shoot(w, s("frmDic03-paragraphs"), false);
    }
    {
        ui::setModalHook([&](QDialog* d) {
            if (auto* ask = qobject_cast<dictionary::frmDic03_goku*>(d)) {
                ask->Text1->setText(s("届出の日数（数字のみ、単位：日）"));
                shoot(*ask, s("frmDic03_goku"), false);
                ask->Command1_Click();
            } else if (auto* pick = qobject_cast<dictionary::frmDic03_sansho*>(d)) {
                // The name of a regulation alone, then an article as the reference taken.
                pick->Option2[1]->click();
                choose(pick->lists(), {s("02")});
                shoot(*pick, s("frmDic03_sansho-name"), false);
                pick->Option2[3]->click();
                choose(pick->lists(), {s("01"), s("01"), s("0003")});
                shoot(*pick, s("frmDic03_sansho"), false);
                pick->Command1_Click();
            }
            return 0;
        });
        dictionary::frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("7000")}));
        w.load();
        w.cmdAdd_Click();
        w.txtFields[1]->setText(s("従業員は、日以内に、の定めによる届出をしなければならない。"));
        w.txtFields[1]->setCursorPosition(5);
        w.cmdGoku_Click();
        w.txtFields[1]->setCursorPosition(w.txtFields[1]->text().indexOf(s("の定め")));
        w.cmdSansho_Click();
        ui::setModalHook({});
        shoot(w, s("frmDic03-adding"), false);
        // Stored: the editor stands on the new paragraph.
        w.cmdUpdate_Click();
        shoot(w, s("frmDic03-added"), false);
    }
}
