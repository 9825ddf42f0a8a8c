#include "company/frmDBSakujyo.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/checks.h"
#include "app/globals.h"
#include "company/CompanyData.h"
#include "company/companyWidgets.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/twips.h"

using company::place;

namespace {
constexpr int kHelpId = 4;
const QString kTitle = QStringLiteral("会社削除の確認");

QString describe(const std::exception& e) {
    if (auto* f = dynamic_cast<const company::Failure*>(&e)) return f->message();
    return QString::fromUtf8(e.what());
}
}  // namespace

frmDBSakujyo::frmDBSakujyo(QWidget* parent) : ui::Form(parent) {
    setHelpContextId(kHelpId);
    setFixedSize(ui::twips(7680), ui::twips(4395));
    Image1 = company::makePicture(this, 120, 120, 2295, 3195);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, 2640, 900, 4800, 255);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    place(Label2, 2640, 1200, 4800, 255);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    place(List1, 2640, 1620, 3375, 1680);

    auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, 3840, 1335, 375);
        return b;
    };
    Command1 = button("Command1", 3360);
    Command2 = button("Command2", 4800);
    Command3 = button("Command3", 6240);
    Command4 = company::makeHelpButton(this, 6900, 60, 675, 675);
    Command4->setObjectName(QStringLiteral("Command4"));
    company::makeRules(this, 120, 3480, 7560);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmDBSakujyo::Form_Load() {
    form_haichi(this);
    setWindowTitle(QStringLiteral("会社削除"));
    Label1->setText(QStringLiteral("選択した会社データをすべて削除します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［削除］を押してください。"));
    Command1->setText(QStringLiteral("< 戻る(&B)"));
    Command2->setText(QStringLiteral("削除(&D)"));
    Command3->setText(QStringLiteral("キャンセル(&C)"));
    Command1->setVisible(false);
    try {
        QDir::setCurrent(dataFolder());
        List1->addItems(company::companyList());
    } catch (const std::exception& e) {
        ui::MsgBox(describe(e));
        ui::setHourglass(false);
    }
}

void frmDBSakujyo::Form_Activate() { ui::setHourglass(false); }

void frmDBSakujyo::Command2_Click() {
    QListWidgetItem* item = List1->currentItem();
    const QString c = (item && item->isSelected()) ? item->text() : QString();
    if (c.isEmpty()) {
        ui::MsgBox(QStringLiteral("削除する会社を選択してください。"), ui::Buttons::OK, ui::Icon::None, kTitle);
        return;
    }
    if (c == StatusPanel1()) {
        ui::MsgBox(QStringLiteral("『") + c + QStringLiteral("』は現在使用中なので削除できません。"), ui::Buttons::OK,
                   ui::Icon::None, kTitle);
        return;
    }
    if (ui::MsgBox(QStringLiteral("『") + c + QStringLiteral("』を削除します。"), ui::Buttons::YesNo, ui::Icon::None,
                   kTitle) != ui::Answer::Yes)
        return;
    ui::setHourglass(true);
    try {
        company::deleteCompany(c);
    } catch (const std::exception& e) {
        ui::setHourglass(false);
        ui::MsgBox(describe(e));
        return;
    }
    Unload();
    ui::setHourglass(false);
}

void frmDBSakujyo::Command3_Click() { Unload(); }

void frmDBSakujyo::Command4_Click() { ui::showHelp(kHelpId); }
