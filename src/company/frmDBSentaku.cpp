/*
 * Lets the user pick a company from a list and opens it. Loading fills List1; Command2_Click reads
 * the selection, asks for confirmation and calls openCompany under ui::guarded. The page closes
 * only when the company opened; after an empty selection, a No or a failure it stays, and another
 * choice can be made.
 */
#include "company/frmDBSentaku.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <exception>

#include "company/CompanyData.h"
#include "company/CompanyWidgets.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace company {

namespace {

const QString kConfirmTitle = QStringLiteral("会社指定の確認");

}  // namespace

frmDBSentaku::frmDBSentaku(QWidget* parent) : company::CompanyPage(3, 2295, parent) {
    setObjectName(QStringLiteral("frmDBSentaku"));

    Label1 = company::control<QLabel>(this, "Label1", 3360, 900, 4020, 180);
    Label2 = company::control<QLabel>(this, "Label2", 3360, 1140, 4095, 255);
    List1 = new company::CompanyList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    company::place(List1, 3360, 1620, 3375, 1680);

    Command2->setDefault(true);
    // Keeps Command4 from taking over the role of default button when it gets the focus, so Enter
    // stays with Command2.
    Command4->setAutoDefault(false);
    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
}

void frmDBSentaku::Form_Load() {
    loadPage(QStringLiteral("会社指定"), QStringLiteral("指定(&S)"), 7552);
    Label1->setText(QStringLiteral("処理する会社を指定します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［指定］を押してください。"));
    List1->addItems(company::loadCompanyList(this));
}

void frmDBSentaku::Command2_Click() {
    const QString name = company::selectedCompany(List1);
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("処理する会社を指定してください。"), ui::Buttons::OK, ui::Icon::None, kConfirmTitle,
                   ui::Answer::OK, this);
        return;
    }
    // An answer other than Yes returns before openCompany is called, so the company in use is left
    // as it is.
    if (ui::MsgBox(QStringLiteral("『") + name + QStringLiteral("』を指定します。"), ui::Buttons::YesNo,
                   ui::Icon::None, kConfirmTitle, ui::Answer::Yes, this) != ui::Answer::Yes)
        return;

    // The empty braces fill the place of the failure handler, so that this page can be passed as
    // the last argument.
    const bool opened = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            company::openCompany(name);
        },
        {}, this);
    if (opened) Unload();
}

}  // namespace company
