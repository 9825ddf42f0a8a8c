#include "composition/frmMakesentaku_tsuika.h"

#include <algorithm>

#include "company/Levels.h"
#include "composition/CompositionWindows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Failure.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace composition {

namespace {
// The designed width of the chosen Code, in twips.
constexpr int kCodeLabelWidth = 375;
}  // namespace

frmMakesentaku_tsuika::frmMakesentaku_tsuika(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmMakesentaku_tsuika"));
    setWindowTitle(QStringLiteral("追加"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(210);

    Command1 = new QPushButton(QStringLiteral("追加(&A)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    Label1->setPalette(blue);
    DataCombo1 = new ui::DataCombo(this);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    Frame1 = new QGroupBox(QStringLiteral("データ表示"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    for (const char* caption : {"すべて表示", "未選択のデータのみ表示", "ユーザー作成データのみ表示"}) {
        auto* o = new QRadioButton(QString::fromUtf8(caption), Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(Option1.size()));
        Option1.push_back(o);
    }
    Label50 = new QLabel(this);
    Label50->setObjectName(QStringLiteral("Label50"));
    Label51 = new QLabel(QStringLiteral("Code："), this);
    Label51->setObjectName(QStringLiteral("Label51"));

    // Client area of a fixed dialog of 7770 x 4770 twips (frame and caption taken off).
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    setFixedSize(size());
    ui::setTwipsGeometry(Command1, 2820, 1980, 1995, 615);
    ui::setTwipsGeometry(Command2, 5580, 3660, 1995, 615);
    ui::setTwipsGeometry(Command3, 6900, 60, 675, 675);
    ui::setTwipsGeometry(Label1, 180, 1320, 4635, 195);
    ui::setTwipsGeometry(DataCombo1, 120, 1560, 7395, 300);
    ui::setTwipsGeometry(Frame1, 120, 120, 2835, 1035);
    ui::setTwipsGeometry(Option1[0], 120, 240, 1335, 180);
    ui::setTwipsGeometry(Option1[1], 120, 480, 2355, 180);
    ui::setTwipsGeometry(Option1[2], 120, 720, 2595, 180);
    ui::setTwipsGeometry(Label50, 6840, 1320, kCodeLabelWidth, 195);
    ui::setTwipsGeometry(Label51, 6300, 1320, 495, 195);
    // Its caption is wider than designed on common fonts (the full-width colon was cut off):
    // it keeps its right edge, next to the Code, and grows to the left into the free space.
    const int captionWidth = std::max(Label51->width(), Label51->sizeHint().width());
    Label51->setGeometry(Label51->geometry().right() + 1 - captionWidth, Label51->y(), captionWidth,
                         Label51->height());
    Option1[0]->setChecked(true);

    // Tab order: 追加, 閉じる, help, the list, the options.
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, DataCombo1);
    QWidget::setTabOrder(DataCombo1, Option1[0]);
    QWidget::setTabOrder(Option1[0], Option1[1]);
    QWidget::setTabOrder(Option1[1], Option1[2]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
}

void frmMakesentaku_tsuika::Form_Load() {
    ui::placeOverMain(this);
    const composition::InsertAction* action = composition::insertActionOf(gShubetsu, gTsuikaShubetsu);
    if (!action) return;
    // The preamble is one entry: only the whole list makes sense.
    if (action->kind == company::Kind::Preamble) {
        Option1[1]->setEnabled(false);
        Option1[2]->setEnabled(false);
    }
    fillList(0);
}

void frmMakesentaku_tsuika::fillList(int filter) {
    const composition::InsertAction* action = composition::insertActionOf(gShubetsu, gTsuikaShubetsu);
    if (!action) return;
    ui::guarded(
        [&] {
            const db::Recordset rs = composition::insertList(companyConnection(), *action,
                                                             static_cast<composition::ListFilter>(filter),
                                                             composition::InsertTarget::fromGlobals());
            DataCombo1->setRowSource(rs, company::level(action->kind).textColumn, QStringLiteral("Code"));
            DataCombo1->clearText();
            DataCombo1->setVisible(true);
            Label1->setText(action->instruction());
            if (rs.isEmpty()) {
                ui::MsgBox(action->emptyListMessage(), ui::Buttons::OK, ui::Icon::Critical,
                           QStringLiteral("ストックデータなし"));
                Command1->setEnabled(false);
            } else {
                Command1->setEnabled(true);
            }
        },
        {}, this);
}

// The designed label is narrower than a four-digit article Code on common fonts: it keeps its
// place and grows to the right, into the free space up to the dialog's edge, so that the
// whole Code shows.
void frmMakesentaku_tsuika::DataCombo1_Change() {
    Label50->setText(DataCombo1->BoundText());
    const int needed = Label50->fontMetrics().horizontalAdvance(Label50->text()) + 2 * Label50->margin() +
                       2 * Label50->frameWidth();
    Label50->resize(std::clamp(needed, ui::twips(kCodeLabelWidth), width() - Label50->x()), Label50->height());
}

void frmMakesentaku_tsuika::Option1_Click(int index) {
    if (index < 0 || index > 2) return;
    fillList(index);
}

void frmMakesentaku_tsuika::Command1_Click() {
    const composition::InsertAction* action = composition::insertActionOf(gShubetsu, gTsuikaShubetsu);
    if (!action) return;
    const QString code = DataCombo1->BoundText();
    // The article row view's insertions also say what went wrong when they are taken back.
    ui::guarded(
        action->inArticleView() ? ui::CancelReport::AlsoDescription : ui::CancelReport::Torikeshi,
        [&] {
            db::Connection& conn = companyConnection();
            composition::InsertOutcome out;
            try {
                out = action->procedure(conn, composition::InsertTarget::fromGlobals(), code);
            } catch (const db::RolledBack&) {
                // It got past its refusals: the later windows see the Code it was given.
                composition::rememberInserted(*action, code);
                throw;
            }
            if (out.refused()) {
                ui::MsgBox(out.refusal, ui::Buttons::OK, ui::Icon::Critical, out.refusalTitle);
                DataCombo1->setFocus();
                return;
            }
            composition::rememberInserted(*action, code);
            ui::MsgBox(QStringLiteral("処理を終了しました。"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("確認"));
            Command1->setEnabled(false);
            ui::setHourglass(false);
        },
        {}, this);
}

void frmMakesentaku_tsuika::Command2_Click() {
    const composition::InsertAction* action = composition::insertActionOf(gShubetsu, gTsuikaShubetsu);
    Unload();
    if (!action) return;
    if (action->inArticleView()) {
        gSub2SaiHyouji = true;
        ui::handOver(composition::makeMakesentakuSub2);
    } else {
        gSubSaiHyouji = true;
        ui::handOver(composition::makeMakesentakuSub);
    }
}

void frmMakesentaku_tsuika::Command3_Click() { ui::showHelp(210); }

}  // namespace composition
