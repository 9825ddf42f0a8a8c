/*
 * Lets the user choose the source company and passes the choice on through globals. 次へ writes
 * gKaishaMei and gTashaMei, asks for confirmation, opens the source with openSource and, only when
 * that succeeds, shows frmCopy02 modally. The source outlives that window, because it is this
 * page's Form_Unload that closes it; pressing 次へ again replaces it.
 */
#include "import/frmCopy01.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "company/CompanyPage.h"
#include "company/CompanyWidgets.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "import/frmCopy02.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace importing {

namespace {

// One id serves both the form's help context and the help button.
constexpr int kHelpId = 400;
const QString kConfirmTitle = QStringLiteral("会社指定の確認");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    // The buttons share one row and differ only in their left edge: the last, at 6240, ends at
    // 7575, inside the form's width of 7680.
    auto* b = ui::make<QPushButton>(parent, name, {left, 3840, 1335, 375}, caption);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmCopy01::frmCopy01(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmCopy01"));
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    setFixedSize(ui::twips(7680), ui::twips(4395));

    Image1 = company::makePicture(this, 120, 120, 2295, 3195);
    Label1 = ui::make<QLabel>(this, "Label1", {3360, 900, 4200, 180});
    Label2 = ui::make<QLabel>(this, "Label2", {3360, 1140, 4200, 255});
    List1 = ui::make<ui::ChoiceList>(this, "List1", {3360, 1620, 3375, 1680});

    Command1 = button(this, "Command1", QStringLiteral("< 戻る(&B)"), 3360);
    Command2 = button(this, "Command2", QStringLiteral("次へ(&N)"), 4800);
    Command3 = button(this, "Command3", QStringLiteral("閉じる(&C)"), 6240);
    Command4 = company::makeHelpButton(this, 6900, 60, 675, 675);
    Command4->setObjectName(QStringLiteral("Command4"));
    ui::setCausesValidation(Command3, false);
    Command1->setVisible(false);

    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmCopy01::Form_Load() {
    ui::placeOverMain(this);
    setWindowTitle(kCompanyPageTitle);
    Label1->setText(QStringLiteral("取り込みたいデータのある会社を指定します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［次へ］を押してください。"));
    company::makeRules(this, 120, 3480, 7560);
    // Resets the flag alone; gConnTasha is not touched here, and sourceConnection goes by the
    // connection, not by this flag.
    gTashaOpen = false;
    // Every company folder, the company in use among them, as the company list shows them.
    List1->addItems(company::loadCompanyList(this));
    List1->setFocus();
}

void frmCopy01::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

// Also right when no source was ever opened: closeSource skips the Close call on an empty
// gConnTasha.
void frmCopy01::Form_Unload() { closeSource(); }

void frmCopy01::Command1_Click() { hide(); }

void frmCopy01::Command2_Click() {
    // Both names are stored before the question is asked, so answering No leaves them set while
    // the source stays as it was.
    gKaishaMei = currentCompany().name();
    gTashaMei = company::selectedCompany(List1);
    if (gTashaMei.isEmpty()) {
        ui::MsgBox(QStringLiteral("処理する会社を指定してください。"), ui::Buttons::OK, ui::Icon::None, kConfirmTitle,
                   ui::Answer::OK, this);
        return;
    }
    if (ui::MsgBox(QStringLiteral("『") + gTashaMei + QStringLiteral("』を指定します。"), ui::Buttons::YesNo,
                   ui::Icon::None, kConfirmTitle, ui::Answer::Yes, this) != ui::Answer::Yes)
        return;
    // The hourglass guard lives inside the lambda, so it is gone before a failure is reported or
    // the next page opens.
    const bool opened = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            openSource(gTashaMei);
        },
        {}, this);
    if (opened) ui::showModal(new frmCopy02);
}

void frmCopy01::Command3_Click() { Unload(); }

void frmCopy01::Command4_Click() { ui::showHelp(kHelpId); }

}  // namespace importing
