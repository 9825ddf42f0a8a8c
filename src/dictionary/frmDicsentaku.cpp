/*
 * Takes the writing style and opens the level page for it. Command1_Click writes the style's code
 * to gBunshoCode and then shows the page modally; the page reads that variable as it loads, so the
 * order matters. When the level page closes, control returns here and the user may choose again,
 * each time getting a newly built page.
 */
#include "dictionary/frmDicsentaku.h"

#include "company/Levels.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

namespace {
constexpr int kHelpId = 100;
}  // namespace

frmDicsentaku::frmDicsentaku(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmDicsentaku"));
    setWindowTitle(kStylePageTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStepsAsideForChildren(true);
    setHelpContextId(kHelpId);
    ui::setTwipsGeometry(this, 0, 0, 7680, 4395);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("処理する「文章形式」を指定してください"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::setTwipsGeometry(Label1, 600, 840, 5400, 255);
    Frame1 = new QGroupBox(QStringLiteral("文章形式"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::setTwipsGeometry(Frame1, 600, 1260, 3000, 1215);
    // The captions follow the order of writingStyles(), while Command1_Click turns button 0 into
    // code "1" and button 1 into code "2". A change in that order would pair a caption with the
    // wrong code.
    for (int k = 0; k < 2; ++k) {
        auto* o = new QRadioButton(company::styleCaption(company::writingStyles()[k]), Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(k));
        ui::setTwipsGeometry(o, 360, 330 + 390 * k, 2400, 300);
        Option1.push_back(o);
    }
    // One style is chosen from the start, so the refusal in Command1_Click is left for the case
    // where neither button is checked.
    Option1[0]->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("次へ(&N)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setTwipsGeometry(Command1, 3960, 3720, 1695, 495);
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    ui::setTwipsGeometry(Command2, 5820, 3720, 1695, 495);
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, 6900, 60, 675, 675);
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    ui::setCausesValidation(Command2, false);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmDicsentaku::Form_Load() { ui::placeOverMain(this); }

// Puts the normal cursor and the position over the main window back whenever the page becomes
// active, which includes the return from the level page.
void frmDicsentaku::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmDicsentaku::Command1_Click() {
    // The return after the refusal leaves the lambda, and as nothing follows the guarded block,
    // the click ends there with gBunshoCode unchanged.
    ui::guarded([&] {
        if (Option1[0]->isChecked()) {
            gBunshoCode = QStringLiteral("1");
        } else if (Option1[1]->isChecked()) {
            gBunshoCode = QStringLiteral("2");
        } else {
            ui::refuse(kNoStyleChosen);
            return;
        }
        ui::showModal(new frmDicsentakuSub);
    });
}

void frmDicsentaku::Command2_Click() { Unload(); }

void frmDicsentaku::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace dictionary
