#include "company/frmDBSentaku.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <exception>

#include "app/checks.h"
#include "app/globals.h"
#include "company/CompanyData.h"
#include "company/companyWidgets.h"
#include "company/schema.h"
#include "platform/db/Connection.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/twips.h"

namespace {

const QString kTitle = QStringLiteral("会社指定");
const QString kConfirmTitle = QStringLiteral("会社指定の確認");

QString describe(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    if (auto* f = dynamic_cast<const company::Failure*>(&e)) return f->message();
    return QString::fromUtf8(e.what());
}

// Opens the company's database; a file that is not a company database is refused here,
// before it becomes the current company.
std::shared_ptr<db::Connection> openCompanyDatabase(const QString& company) {
    const QString path = companyDbPath(company);
    auto conn = db::Connection::open(path);
    QString why;
    if (!company::looksLikeCompanyDatabase(*conn, &why)) {
        conn->Close();
        throw company::Failure(QStringLiteral("『%1』は会社データのデータベースではありません。\n%2\n%3")
                                   .arg(company, QDir::toNativeSeparators(path), why));
    }
    return conn;
}

}  // namespace

frmDBSentaku::frmDBSentaku(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmDBSentaku"));
    setHelpContextId(3);
    setFixedSize(ui::twips(7680), ui::twips(4395));

    Image1 = company::makePicture(this, 120, 120, 2295, 3195);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    company::place(Label1, 3360, 900, 4020, 180);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    company::place(Label2, 3360, 1140, 4095, 255);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    company::place(List1, 3360, 1620, 3375, 1680);

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    company::place(Command1, 3360, 3840, 1335, 375);
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    company::place(Command2, 4800, 3840, 1335, 375);
    Command2->setDefault(true);
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    company::place(Command3, 6240, 3840, 1335, 375);
    Command4 = company::makeHelpButton(this, 6900, 60, 675, 675);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAutoDefault(false);

    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmDBSentaku::Form_Load() {
    form_haichi(this);
    setWindowTitle(kTitle);
    Label1->setText(QStringLiteral("処理する会社を指定します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［指定］を押してください。"));
    Command1->setText(QStringLiteral("< 戻る(&B)"));
    Command2->setText(QStringLiteral("指定(&S)"));
    Command3->setText(QStringLiteral("キャンセル(&C)"));
    Command1->setVisible(false);
    company::makeRules(this, 120, 3480, 7552);

    try {
        QDir::setCurrent(dataFolder());
        for (const QString& name : company::companyList()) List1->addItem(name);
    } catch (const std::exception& e) {
        ui::MsgBox(describe(e), ui::Buttons::OK, ui::Icon::None, QString(), ui::Answer::OK, this);
        ui::setHourglass(false);
    }
}

void frmDBSentaku::Form_Activate() { ui::setHourglass(false); }

void frmDBSentaku::Command2_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) {
        ui::MsgBox(QStringLiteral("処理する会社を指定してください。"), ui::Buttons::OK, ui::Icon::None, kConfirmTitle,
                   ui::Answer::OK, this);
        return;
    }
    const QString name = item->text();
    if (ui::MsgBox(QStringLiteral("『") + name + QStringLiteral("』を指定します。"), ui::Buttons::YesNo,
                   ui::Icon::None, kConfirmTitle, ui::Answer::Yes, this) != ui::Answer::Yes)
        return;

    ui::HourglassGuard hourglass;
    try {
        QDir::setCurrent(dataFolder());
        gConn = openCompanyDatabase(name);
        setStatusPanel1(name);
        setTaskButtonsEnabled(true);
    } catch (const std::exception& e) {
        hourglass.release();
        ui::MsgBox(describe(e), ui::Buttons::OK, ui::Icon::None, QString(), ui::Answer::OK, this);
        return;
    }
    hourglass.release();
    Unload();
}

void frmDBSentaku::Command3_Click() { Unload(); }

void frmDBSentaku::Command4_Click() { ui::showHelp(helpContextId()); }
