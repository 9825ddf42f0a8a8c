#include "import/frmCopy03.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "company/CompanyWidgets.h"
#include "company/Levels.h"
#include "composition/RowView.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace importing {

namespace {

using company::Kind;

constexpr int kHelpId = 402;

// What the page shows and keeps for each of its rows, row 1 (the regulations) first.
struct Row {
    const char* caption;   // the row's caption
    const char* listName;  // how entering a list below names this list when it has no choice
    QString* pathCode;     // where entering the list below keeps this list's value
    QString* importCode;   // where データ取込 writes this list's value
};

const std::array<Row, frmCopy03::kLevels>& rows() {
    static const std::array<Row, frmCopy03::kLevels> all = {{
        {"規則・規程:", "規則・規程・労使協定", &gKiteiCodeCombo, &gKiteiCode},
        {"章:", "章", &gShoCode, &gShoCode},
        {"条:", "条", &gJoCode, &gJoCode},
        {"項:", "項", &gKouCode, &gKouCode},
        {"号:", "号", &gGouCode, &gGouCode},
        {"①～⑳:", "号の細分丸", &gMaruCode, &gMaruCode},
        {"イ～ネ:", "イ～ネ", nullptr, &gIrohaCode},
    }};
    return all;
}

// The instruction of a level: its name alone for a regulation, else the span of names
// from the regulation down to it.
QString instruction(int level) {
    const auto& levels = importLevels();
    const QString& first = levels.front().name;
    if (level == 1) return first + QStringLiteral("を指定してください");
    const QString& last = levels[level - 1].name;
    return QStringLiteral("「") + first + (level == 2 ? QStringLiteral("」と「") : QStringLiteral("」～「")) + last +
           QStringLiteral("」を指定してください");
}

void refuse(const QString& name, QWidget* parent) {
    ui::refuse({QStringLiteral("「") + name + QStringLiteral("」を指定してください"), QStringLiteral("未指定")}, parent);
}

// The check and the copy of each level, a regulation first.
struct Steps {
    frmCopy03::Check check;
    frmCopy03::Copy copy;
};
const Steps kSteps[frmCopy03::kLevels] = {
    {&syori01_check, &syori01_copy}, {&syori02_check, &syori02_copy}, {&syori03_check, &syori03_copy},
    {&syori04_check, &syori04_copy}, {&syori05_check, &syori05_copy}, {&syori06_check, &syori06_copy},
    {&syori07_check, &syori07_copy}};

}  // namespace

frmCopy03::frmCopy03(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmCopy03"));
    setHelpContextId(kHelpId);
    setWindowTitle(QStringLiteral("他社データ取込（種別の指定）"));
    setFixedSize(ui::twips(9345), ui::twips(6120));

    Label1[1] = ui::make<QLabel>(this, ui::element("Label1", 1), {0, 165, 915, 195}, QStringLiteral("文章形式:"));
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10 = ui::make<QLabel>(this, "Label10", {960, 120, 1335, 255});
    Label10->setStyleSheet(ui::headerValueStyle());

    // The frame and its options are wider than the layout gives them, so that the longest
    // option shows whole in the program's font; the row captions keep their right edge.
    Frame2 = ui::make<QGroupBox>(this, "Frame2", {3300, 90, 2835, 2115}, QStringLiteral("種別"));
    Frame2->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    for (int i = 0; i < kLevels; ++i) {
        Option2[i] = ui::make<QRadioButton>(Frame2, ui::element("Option2", i), {180, 300 + 240 * i, 2535, 240},
                                            importLevels()[i].name);
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option2_Click(i);
        });
    }

    Command3 = company::makeHelpButton(this, 8580, 60, 675, 675);
    Command3->setObjectName(QStringLiteral("Command3"));
    Label8 = ui::make<QLabel>(this, "Label8", {1260, 2460, 435, 195});
    Label11 = ui::make<QLabel>(this, "Label11", {2220, 2460, 6435, 195});
    ui::setTextColour(Label11, QColor(0, 0, 255));

    const char* captionNames[] = {"Label1_0", "Label2", "Label3", "Label4", "Label5", "Label6", "Label20"};
    for (int k = 1; k <= kLevels; ++k) {
        const int top = 2820 + 360 * (k - 1);
        m_captions[k - 1] =
            ui::make<QLabel>(this, captionNames[k - 1], {0, top, 1215, 195}, QString::fromUtf8(rows()[k - 1].caption));
        m_captions[k - 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label7[k - 1] = ui::make<QLabel>(this, ui::element("Label7", k - 1), {1260, top, 435, 195});
        auto* combo = ui::make<ui::DataCombo>(this, QStringLiteral("DataCombo%1").arg(k), {1800, top - 60, 7395, 300});
        m_lists[k - 1] = combo;
        connect(combo, &ui::DataCombo::GotFocus, this, [this, k] { DataCombo_GotFocus(k); });
        connect(combo, &ui::DataCombo::Change, this, [this, k] { DataCombo_Change(k); });
        if (k < kLevels)
            ui::onKeyPress(combo, [this, k](QKeyEvent* e) { return DataCombo_KeyPress(k, e->key()); });
    }
    Label1[0] = m_captions[0];
    Label2 = m_captions[1];
    Label3 = m_captions[2];
    Label4 = m_captions[3];
    Label5 = m_captions[4];
    Label6 = m_captions[5];
    Label20 = m_captions[6];
    DataCombo1 = m_lists[0];
    DataCombo2 = m_lists[1];
    DataCombo3 = m_lists[2];
    DataCombo4 = m_lists[3];
    DataCombo5 = m_lists[4];
    DataCombo6 = m_lists[5];
    DataCombo7 = m_lists[6];

    Command1 = ui::make<QPushButton>(this, "Command1", {5220, 5460, 1995, 555}, QStringLiteral("データ取込(&I)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {7260, 5460, 1995, 555}, QStringLiteral("閉じる(&C)"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    ui::setCausesValidation(Command2, false);

    // Tab order: データ取込, the level options, 閉じる, help, the lists top down, and the
    // first level option last.
    QWidget* order[] = {Command1, Option2[1], Option2[2], Option2[3], Option2[4], Option2[5], Option2[6],
                        Command2, Command3, DataCombo1, DataCombo2, DataCombo3, DataCombo4, DataCombo5,
                        DataCombo6, DataCombo7, Option2[0]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmCopy03::Form_Load() {
    ui::placeOverMain(this);
    // The style's name comes from the source company. When it cannot be read the page is
    // still laid out for a regulation, so that what the page shows and the level an import
    // runs agree.
    ui::guarded([&] { Label10->setText(composition::styleName(sourceConnection(), gBunshoCode)); }, {}, this);
    {
        const QSignalBlocker block(Option2[0]);
        Option2[0]->setChecked(true);
    }
    layOut(1);
    for (ui::DataCombo* l : m_lists) l->clearText();
    gShubetsu = QStringLiteral("1");
    Command1->setFocus();
}

void frmCopy03::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmCopy03::layOut(int level) {
    m_level = level;
    for (int k = 1; k <= kLevels; ++k) {
        const bool shown = k <= level;
        list(k)->setVisible(shown);
        caption(k)->setVisible(shown);
        Label7[k - 1]->setVisible(shown);
    }
    Label8->setText(level == 1 ? QString() : QStringLiteral("Code"));
    Label11->setText(instruction(level));
}

void frmCopy03::Option2_Click(int) {
    int level = 0;
    for (int i = 0; i < kLevels && level == 0; ++i)
        if (Option2[i]->isChecked()) level = i + 1;
    if (level == 0) {
        ui::MsgBox(QStringLiteral("種別を指定してください。"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("種別の指定"), ui::Answer::OK, this);
        return;
    }
    gShubetsu = QString::number(level);
    layOut(level);
}

void frmCopy03::DataCombo_GotFocus(int k) {
    for (int j = 1; j < k; ++j)
        if (list(j)->BoundText().isEmpty()) {
            refuse(QString::fromUtf8(rows()[j - 1].listName), this);
            list(j)->setFocus();
            return;
        }
    if (k >= 2) *rows()[k - 2].pathCode = list(k - 1)->BoundText();
    ui::guarded(
        [&] {
            const Kind kind = importLevels()[k - 1].kind;
            const company::ElementKey parent = company::ElementKey::fromCodes(
                gBunshoCode, gKiteiCodeCombo, {gShoCode, gJoCode, gKouCode, gGouCode, gMaruCode});
            // At the level chosen for import only what the source company added itself.
            const db::Where own = m_level == k ? company::userAdded(kind) : db::Where();
            const db::Recordset elements = company::dictionaryChildHeads(sourceConnection(), kind, parent, own);
            list(k)->setRowSource(elements, company::level(kind).textColumn,
                                  company::codeColumnIn(kind, company::level(kind).table));
            list(k)->clearText();
            Label7[k - 1]->clear();
        },
        {}, this);
}

void frmCopy03::DataCombo_Change(int k) {
    Label7[k - 1]->setText(list(k)->BoundText());
    for (int j = k + 1; j <= kLevels; ++j)
        if (!list(j)->text().isEmpty()) {
            list(j)->clearText();
            Label7[j - 1]->clear();
        }
}

bool frmCopy03::DataCombo_KeyPress(int k, int key) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || k >= kLevels || list(k + 1)->isHidden()) return false;
    ui::focusNext(list(k));
    return true;
}

void frmCopy03::Command1_Click() {
    for (int k = 1; k <= kLevels; ++k)
        if (!list(k)->isHidden() && list(k)->BoundText().isEmpty()) {
            refuse(importLevels()[k - 1].name, this);
            list(k)->setFocus();
            return;
        }
    bool ok = false;
    const int level = gShubetsu.toInt(&ok);
    if (!ok || level < 1 || level > kLevels) return;
    for (int k = 1; k <= level; ++k) *rows()[k - 1].importCode = list(k)->BoundText();
    const Kind kind = importLevels()[level - 1].kind;
    const QStringList codes{gShoCode, gJoCode, gKouCode, gGouCode, gMaruCode, gIrohaCode};
    const company::ElementKey key = company::ElementKey::fromCodes(gBunshoCode, gKiteiCode, codes).upTo(kind);
    runCheck(kSteps[level - 1].check, key);
    runCopy(kSteps[level - 1].copy, key);
}

void frmCopy03::runCopy(Copy copy, const company::ElementKey& key) {
    if (chushiFlag) return;
    const bool done = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            copy(companyConnection(), sourceConnection(), key);
        },
        {}, this);
    if (done)
        ui::MsgBox(QStringLiteral("データ取込処理が完了しました。"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("処理完了"), ui::Answer::OK, this);
}

void frmCopy03::runCheck(Check check, const company::ElementKey& key) {
    chushiFlag = false;
    ui::Refusal refusal;
    const bool ran = ui::guarded(
        [&] {
            ui::HourglassGuard hourglass;
            refusal = check(companyConnection(), sourceConnection(), key);
        },
        {}, this);
    // A check that could not finish stops the copy as a refusal does.
    if (!ran) {
        chushiFlag = true;
        return;
    }
    if (refusal) {
        ui::refuse(refusal, this);
        chushiFlag = true;
    }
}

void frmCopy03::Command2_Click() { Unload(); }

void frmCopy03::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace importing
