#include "dictionary/frmDic02.h"

#include "composition/RowView.h"
#include "dictionary/PieceBox.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace dictionary {

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                  int height) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    ui::setTwipsGeometry(l, left, top, width, height);
    return l;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, const QColor& colour, int left,
                     int top, int width, int height) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    composition::setTextColour(c, colour);
    ui::setTwipsGeometry(c, left, top, width, height);
    return c;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    ui::setTwipsGeometry(b, left, top, 1995, 555);
    return b;
}

}  // namespace

frmDic02::frmDic02(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmDic02"));
    setWindowTitle(QStringLiteral("「前文」の設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(111);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    ui::setTwipsGeometry(this, 0, 0, 9675, 7305);
    setFixedSize(size());

    Label4[0] = makeLabel(this, QStringLiteral("Label4_0"), QStringLiteral("文章形式:"), 120, 150, 795, 165);
    Label4[1] = makeLabel(this, QStringLiteral("Label4_1"), QStringLiteral("規則・規程:"), 60, 450, 855, 165);
    Label1[0] = makeLabel(this, QStringLiteral("Label1_0"), QString(), 960, 120, 1335, 255);
    Label1[1] = makeLabel(this, QStringLiteral("Label1_1"), QString(), 960, 420, 7395, 255);
    for (int k = 0; k < 2; ++k) {
        Label4[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[k]->setStyleSheet(composition::headerValueStyle());
    }
    Check2 = makeCheck(this, QStringLiteral("Check2"), QStringLiteral("変更"), QColor(0, 0, 255), 960, 900, 675, 195);
    Check3 = makeCheck(this, QStringLiteral("Check3"), QStringLiteral("選択"), QColor(0, 0, 255), 1800, 900, 675, 195);
    Check2->setEnabled(false);
    Check3->setEnabled(false);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("↓それぞれ全角で125字以内"), 5820, 1320, 2415, 195);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    composition::setTextColour(Label2, QColor(0, 0, 255));

    Command1 = ui::makeHelpButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    ui::setTwipsGeometry(Command1, 8880, 60, 675, 675);

    for (int i = 0; i < kShippedPieces; ++i) {
        Label3[i] = makeLabel(this, QStringLiteral("Label3_%1").arg(i), QString::number(i + 1), 600, 1800 + 720 * i, 255, 195);
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setAutoFillBackground(true);
        QPalette p = Label3[i]->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        Label3[i]->setPalette(p);

        auto* box = makePieceBox(
            this, QStringLiteral("Text1_%1").arg(i),
            [this](QPlainTextEdit* b) {
                bool failed = false;
                nyuuryoku_check(b, failed);
                return !failed;
            },
            [this, i] { Text1_GotFocus(i); });
        ui::setTwipsGeometry(box, 960, 1560 + 720 * i, 7395, 660);
        if (i > 0) setTabOrder(Text1[i - 1], box);
        Text1[i] = box;
    }
    for (int k = 0; k < kShippedPieces - 1; ++k)
        Check1[k] = makeCheck(this, QStringLiteral("Check1_%1").arg(k), QStringLiteral("改行"), QColor(0, 128, 0), 8460,
                              2160 + 720 * k, 735, 195);

    Command2 = makeButton(this, "Command2", QStringLiteral("更新(&U)"), 5520, 6660);
    Command3 = makeButton(this, "Command3", QStringLiteral("キャンセル(&C)"), 7560, 6660);
    ui::setCausesValidation(Command3, false);
    Label30 = makeLabel(this, QStringLiteral("Label30"),
                        QStringLiteral("分割の数を変更する場合、使用データがあるときは先に「作成・改訂」でこのデータを外し、"
                                       "変更処理をした後、また追加してください。"),
                        120, 6720, 5295, 375);
    Label30->setWordWrap(true);
    composition::setTextColour(Label30, QColor(128, 0, 0));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmDic02::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded(
        [&] {
            db::Connection& c = companyConnection();
            Label1[0]->setText(phrases::styleName(c, gBunshoCode));
            Label1[1]->setText(phrases::regulationName(c, gBunshoCode, gKiteiCode));
            showRead(readShippedPreamble(c, gBunshoCode, gKiteiCode));
        },
        [&] { Command2->setEnabled(false); }, this);
}

void frmDic02::showRead(const ShippedAsRead& read) {
    m_asRead = read;
    for (int i = 0; i < kShippedPieces; ++i) Text1[i]->setPlainText(read.shown.texts[i]);
    for (int k = 0; k < kShippedPieces - 1; ++k) Check1[k]->setChecked(read.shown.breaks[k]);
    Check2->setChecked(read.henkouFlag);
    Check3->setChecked(read.sentakuFlag);
}

void frmDic02::readAndShow() {
    ui::guarded([&] { showRead(readShippedPreamble(companyConnection(), gBunshoCode, gKiteiCode)); },
                [&] { Command2->setEnabled(false); }, this);
}

ShippedPieces frmDic02::boxes() const {
    ShippedPieces p;
    for (int i = 0; i < kShippedPieces; ++i) p.texts[i] = Text1[i]->toPlainText();
    for (int k = 0; k < kShippedPieces - 1; ++k) p.breaks[k] = Check1[k]->isChecked();
    return p;
}

void frmDic02::modoshi() {
    for (int i = 0; i < kShippedPieces; ++i) Text1[i]->setPlainText(m_asRead.shown.texts[i]);
}

void frmDic02::nyuuryoku_check(QPlainTextEdit* box, bool& failed) {
    failed = !pieceTextPasses(box->toPlainText());
}

void frmDic02::Text1_GotFocus(int index) { zensentaku(Text1[index]); }

void frmDic02::Command1_Click() { ui::showHelp(111); }

void frmDic02::Command2_Click() {
    const ShippedPieces edit = boxes();
    ShippedStored result;
    const bool ran = ui::guarded(
        ui::CancelReport::DescriptionFirst,
        [&] {
            db::Connection& c = companyConnection();
            ui::HourglassGuard hourglass;
            result = storeShippedPreamble(c, gBunshoCode, gKiteiCode, gBunshoShubetsu, edit, m_asRead);
        },
        {}, this);
    if (!ran) {
        // Nothing of the update stays: the window shows the pieces as they are stored.
        readAndShow();
        return;
    }
    if (result.refusal != Refusal::None) {
        const RefusalMessage m = refusalMessage(result.refusal, kShippedPieces);
        ui::MsgBox(m.text, ui::Buttons::OK, ui::Icon::Critical, m.title, ui::Answer::Yes, this);
        modoshi();
        return;
    }
    showRead(result.stored);
    if (ui::MsgBox(QStringLiteral("データ更新が完了しました。\rフォームを閉じますか？"), ui::Buttons::YesNo, ui::Icon::None,
                   QStringLiteral("更新完了"), ui::Answer::Yes, this) == ui::Answer::Yes)
        Unload();
}

void frmDic02::Command3_Click() { Unload(); }

}  // namespace dictionary
