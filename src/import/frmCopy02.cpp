/*
 * Turns the checked one of two radio buttons into the writing style the import uses. Form_Load
 * preselects the first, and 次へ takes the entry of company::writingStyles() at the checked index,
 * stores it in gBunshoCode and shows frmCopy03 modally. That page reads gBunshoCode while it
 * loads, so the global must be set before the page is shown.
 */
#include "import/frmCopy02.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "company/CompanyWidgets.h"
#include "company/Levels.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "import/frmCopy03.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace importing {

namespace {

constexpr int kHelpId = 401;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = ui::make<QPushButton>(parent, name, {left, 3840, 1335, 375}, caption);
    // Qt lets Enter press an auto-default button in a dialog; this turns that off.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmCopy02::frmCopy02(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmCopy02"));
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    setWindowTitle(kStylePageTitle);
    setFixedSize(ui::twips(7680), ui::twips(4395));

    Label1 = ui::make<QLabel>(this, "Label1", {1560, 900, 5400, 255}, QStringLiteral("処理する「文章形式」を指定してください"));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", {1560, 1380, 3255, 1455}, QStringLiteral("文章形式"));
    // The position here is also the index into company::writingStyles() in Command1_Click, so
    // reordering the captions alone would store the other style.
    const QString captions[] = {QStringLiteral("である調"), QStringLiteral("ですます調")};
    // The first option stands at 420 and the second at 900, ending at 1215 within the frame's
    // height of 1455.
    for (int i = 0; i < 2; ++i)
        Option1[i] = ui::make<QRadioButton>(Frame1, ui::element("Option1", i), {480, 420 + 480 * i, 2400, 315}, captions[i]);
    company::makeRules(this, 120, 3480, 7560);
    Command1 = button(this, "Command1", QStringLiteral("次へ(&N)"), 4800);
    Command2 = button(this, "Command2", QStringLiteral("閉じる(&C)"), 6240);
    Command3 = company::makeHelpButton(this, 6900, 60, 675, 675);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setCausesValidation(Command2, false);

    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmCopy02::Form_Load() {
    ui::placeOverMain(this);
    // Radio buttons with the same parent exclude each other in Qt, so from here on a click can
    // change the choice but not clear it.
    Option1[0]->setChecked(true);
    Option1[0]->setFocus();
}

void frmCopy02::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmCopy02::Command1_Click() {
    QString style;
    // The options stand in the order of the writing styles, the upper one first.
    for (int i = 0; i < 2; ++i)
        if (Option1[i]->isChecked()) style = company::writingStyles()[i];
    // Returns before gBunshoCode is written, so a refusal leaves the earlier style in place.
    if (style.isEmpty()) {
        ui::refuse(kNoStyleChosen, this);
        return;
    }
    gBunshoCode = style;
    ui::showModal(new frmCopy03);
}

void frmCopy02::Command2_Click() { Unload(); }

void frmCopy02::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace importing
