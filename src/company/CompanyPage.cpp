/*
 * Builds the frame shared by the company dialogs and reads what their lists hold. The constructor
 * makes and wires the buttons; a derived page adds its own controls and then calls loadPage, which
 * sets the captions and focuses the first of those controls. Command2's click goes to the derived
 * page, while cancel and help are handled here.
 */
#include "company/CompanyPage.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "company/CompanyData.h"
#include "company/CompanyWidgets.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace company {

QStringList loadCompanyList(QWidget* parent) {
    QStringList names;
    ui::guarded(
        [&] {
            QDir::setCurrent(dataFolder());
            names = companyList();
        },
        {}, parent);
    // Assigned only once companyList has returned, so a failure gives the same empty list as
    // having no companies.
    return names;
}

QString selectedCompany(const QListWidget* list) {
    // A row can stay current after its selection is cleared, so being current is not enough to
    // count as chosen.
    const QListWidgetItem* item = list->currentItem();
    return (item && item->isSelected()) ? item->text() : QString();
}

CompanyPage::CompanyPage(int helpId, int pictureWidth, QWidget* parent) : ui::Form(parent) {
    setHelpContextId(helpId);
    setFixedSize(ui::twips(7680), ui::twips(4395));
    Image1 = makePicture(this, 120, 120, pictureWidth, 3195);

    auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // Lefts step by 1440 twips, leaving 105 between buttons; the last ends at 6240 + 1335 =
        // 7575 of 7680.
        place(b, left, 3840, 1335, 375);
        return b;
    };
    Command1 = button("Command1", 3360);
    Command2 = button("Command2", 4800);
    Command3 = button("Command3", 6240);
    Command4 = makeHelpButton(this, 6900, 60, 675, 675);
    Command4->setObjectName(QStringLiteral("Command4"));

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void CompanyPage::loadPage(const QString& caption, const QString& command, int rulesRight) {
    form_haichi(this);
    setWindowTitle(caption);
    makeRules(this, 120, 3480, rulesRight);
    Command1->setText(QStringLiteral("< 戻る(&B)"));
    Command2->setText(command);
    Command3->setText(QStringLiteral("キャンセル(&C)"));
    Command1->setVisible(false);

    // The page opens with the focus in its own first control; Tab goes round its controls
    // and then the buttons.
    const QList<QWidget*> buttons = {Command1, Command2, Command3, Command4};
    // The focus chain is a ring, so reaching the page again ends the search. The buttons, made in
    // the constructor, precede controls added later and have to be skipped.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !buttons.contains(w)) {
            w->setFocus();
            break;
        }
}

void CompanyPage::Form_Activate() { ui::setHourglass(false); }

void CompanyPage::Command3_Click() {
    if (mayClose()) Unload();
}

void CompanyPage::Command4_Click() { ui::showHelp(helpContextId()); }

}  // namespace company
