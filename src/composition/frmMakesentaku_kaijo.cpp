#include "composition/frmMakesentaku_kaijo.h"

#include "app/globals.h"
#include "composition/Kaijo.h"
#include "composition/Transact.h"
#include "composition/compositionWindows.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/twips.h"

frmMakesentaku_kaijo::frmMakesentaku_kaijo(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmMakesentaku_kaijo"));
    setWindowTitle(QStringLiteral("解除"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(211);

    Label1 = new QLabel(QStringLiteral("解除ボタンを押してください"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("解除(&K)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    // Client area of a fixed dialog of 7770 x 4770 twips (frame and caption taken off).
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    setFixedSize(size());
    ui::setTwipsGeometry(Label1, 600, 1500, 5400, 300);
    ui::setTwipsGeometry(Command1, 3480, 3600, 1935, 495);
    ui::setTwipsGeometry(Command2, 5520, 3600, 1935, 495);
    ui::setTwipsGeometry(Command3, 6900, 60, 675, 675);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmMakesentaku_kaijo::Form_Load() { ui::placeOverMain(this); }

void frmMakesentaku_kaijo::Command1_Click() {
    using Member = void (*)(db::Connection&, const composition::KaijoTarget&);
    Member member = nullptr;
    if (gShubetsu == QLatin1String("10")) member = Kaijo10;
    else if (gShubetsu == QLatin1String("2")) member = Kaijo02;
    else if (gShubetsu == QLatin1String("3")) member = Kaijo03;
    else if (gShubetsu == QLatin1String("4")) member = Kaijo04;
    else if (gShubetsu == QLatin1String("5")) member = Kaijo05;
    else if (gShubetsu == QLatin1String("6")) member = Kaijo06;
    else if (gShubetsu == QLatin1String("7")) member = Kaijo07;
    if (!member) return;
    try {
        if (!gConn) throw db::DbError(QStringLiteral("会社が選択されていません。"));
        ui::HourglassGuard hourglass;
        member(*gConn, composition::KaijoTarget::fromGlobals());
        hourglass.release();
        ui::MsgBox(QStringLiteral("処理を終了しました。"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("確認"));
        // The same element cannot be removed twice from one opening.
        Command1->setEnabled(false);
        ui::setHourglass(false);
    } catch (const std::exception& e) {
        composition::reportFailure(e);
    } catch (...) {
        composition::reportUnknownFailure();
    }
}

void frmMakesentaku_kaijo::Command2_Click() {
    const QString kind = gShubetsu;
    Unload();
    if (kind == QLatin1String("10") || kind == QLatin1String("2") || kind == QLatin1String("3")) {
        gSubSaiHyouji = true;
        ui::handOver(composition::makeMakesentakuSub);
    } else if (kind == QLatin1String("4") || kind == QLatin1String("5") || kind == QLatin1String("6") ||
               kind == QLatin1String("7")) {
        gSub2SaiHyouji = true;
        ui::handOver(composition::makeMakesentakuSub2);
    }
}

void frmMakesentaku_kaijo::Command3_Click() { ui::showHelp(211); }
