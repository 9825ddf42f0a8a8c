/*
 * Lists the registered companies and deletes the one chosen. Loading fills List1 through
 * loadCompanyList; Command2_Click takes the selection, turns away an empty one and the company in
 * use, asks, and then calls deleteCompany. The page closes itself only after a deletion that went
 * through, so the list is not filled again here.
 */
#include "company/frmDBSakujyo.h"

#include <QLabel>
#include <QListWidget>

#include "company/CompanyData.h"
#include "company/CompanyWidgets.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"

namespace company {

using company::place;

namespace {
const QString kTitle = QStringLiteral("会社削除の確認");
}  // namespace

frmDBSakujyo::frmDBSakujyo(QWidget* parent) : company::CompanyPage(4, 2295, parent) {
    setObjectName(QStringLiteral("frmDBSakujyo"));
    Label1 = company::control<QLabel>(this, "Label1", 2640, 900, 4800, 255);
    Label2 = company::control<QLabel>(this, "Label2", 2640, 1200, 4800, 255);
    List1 = company::control<company::CompanyList>(this, "List1", 2640, 1620, 3375, 1680);
}

void frmDBSakujyo::Form_Load() {
    loadPage(QStringLiteral("会社削除"), QStringLiteral("削除(&D)"));
    Label1->setText(QStringLiteral("選択した会社データをすべて削除します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［削除］を押してください。"));
    List1->addItems(company::loadCompanyList(this));
}

void frmDBSakujyo::Command2_Click() {
    const QString c = company::selectedCompany(List1);
    if (c.isEmpty()) {
        ui::MsgBox(QStringLiteral("削除する会社を選択してください。"), ui::Buttons::OK, ui::Icon::None, kTitle);
        return;
    }
    // The company in use is refused by its name before the question is asked, so deleteCompany is
    // not reached for it.
    if (c == currentCompany().name()) {
        ui::MsgBox(QStringLiteral("『") + c + QStringLiteral("』は現在使用中なので削除できません。"), ui::Buttons::OK,
                   ui::Icon::None, kTitle);
        return;
    }
    if (!ui::askBeforeLosing(QStringLiteral("『") + c + QStringLiteral("』を削除します。") + ui::CR +
                                 ui::cannotBeUndone(QStringLiteral("削除したデータ")),
                             kTitle))
        return;
    // The hourglass guard lives inside the lambda, so it is gone before the result is tested. When
    // the deletion fails, the page stays open and another company can be chosen.
    const bool deleted = ui::guarded([&] {
        ui::HourglassGuard hourglass;
        company::deleteCompany(c);
    });
    if (deleted) Unload();
}

}  // namespace company
