/*
 * Shows a small menu of four buttons: company information, dates, close and help. The first two
 * open modal windows made on the spot. State passes through globals: gSekoubiFlag decides whether
 * the date button can be used, gKihonFlag tells frmKihon that it was opened from here, and
 * gBunshoCode and gKiteiCode go into the check made before the dates open.
 */
#include "company/frmKakusyusettei.h"

#include <QPushButton>

#include "company/CompanyWidgets.h"
#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/frmKihon.h"
#include "company/frmSekoubi.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
constexpr int kHelpId = 10;
}

frmKakusyusettei::frmKakusyusettei(QWidget* parent) : ui::Form(parent) {
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    setWindowTitle(QStringLiteral("各種設定"));
    setFixedSize(ui::twips(7680), ui::twips(4395));

    Command1 = new QPushButton(QStringLiteral("基本設定の編集(&K)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 2040, 960, 3600, 735);
    Command4 = new QPushButton(QStringLiteral("日付の設定(&H)"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    place(Command4, 2040, 1980, 3600, 735);
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    place(Command2, 6240, 3840, 1335, 375);
    Command3 = company::makeHelpButton(this, 6900, 60, 675, 675);
    Command3->setObjectName(QStringLiteral("Command3"));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmKakusyusettei::Form_Load() {
    ui::placeOverMain(this);
    place(Command3, 6900, 60, 675, 675);
    // The flag is read here, while the window loads. Form_Activate does not read it again, so a
    // later change does not show on the button.
    Command4->setEnabled(gSekoubiFlag);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void frmKakusyusettei::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmKakusyusettei::Command1_Click() {
    // This has to be set before frmKihon opens: after storing, that window reads the flag to
    // decide whether to remind the user to build the export data again, and it clears the flag as
    // it unloads.
    gKihonFlag = true;
    ui::showModal(new frmKihon);
}

void frmKakusyusettei::Command2_Click() { Unload(); }

void frmKakusyusettei::Command3_Click() { ui::showHelp(kHelpId); }

void frmKakusyusettei::Command4_Click() {
    // The dates set there serve both styles of the Code: two regulations under it are named first,
    // with the way to part them.
    ui::Refusal refusal;
    // Two outcomes are kept apart. A read that failed gives false and ends the click; a refusal
    // filled in by twoRegulationsRefusal is shown below. frmSekoubi opens only when the read went
    // through and refusal is empty.
    const bool read = ui::guarded([&] {
        refusal = twoRegulationsRefusal(companyConnection(), gBunshoCode, gKiteiCode,
                                        ui::outOfReach(QStringLiteral("ディクショナリ管理"), QStringList{windowTitle()} + windowsBehind,
                                                       QStringLiteral("作成したデータ")) +
                                            QStringLiteral("それから、"));
    });
    if (!read) return;
    if (refusal) return ui::refuse(refusal, this);
    ui::showModal(new frmSekoubi);
}

}  // namespace company
