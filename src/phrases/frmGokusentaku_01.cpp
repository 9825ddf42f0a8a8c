#include "phrases/frmGokusentaku_01.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "company/Levels.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "phrases/Preview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Twips.h"

namespace phrases {

namespace {

// Rows stand 300 twips apart in the scrolling area; the area shows kVisibleRows of them. A
// row whose label takes two lines is as much higher.
constexpr int kRowPitch = 300;
// The label column: as designed, or as wide as its widest label up to what leaves the value
// boxes kMinBoxWidth; a label wider than that wraps onto further lines.
constexpr int kLabelWidth = 2400;
constexpr int kBoxGap = 60;
constexpr int kBoxRight = 7800;
constexpr int kMinBoxWidth = 2700;
constexpr int kRowAreaTop = 1500;
constexpr int kRowAreaWidth = 9120;
constexpr int kButtonTop = 6300;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    // The value boxes follow one another in the tab order; the commands are clicked.
    b->setFocusPolicy(Qt::ClickFocus);
    ui::setTwipsGeometry(b, left, top, 1935, 435);
    return b;
}

}  // namespace

frmGokusentaku_01::frmGokusentaku_01(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmGokusentaku_01"));
    setWindowTitle(QStringLiteral("埋込語句の設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(311);
    ui::setTwipsGeometry(this, 0, 0, 9360, 6900);
    setFixedSize(size());
    StatusBar1 = ui::addOutputStatusBar(this);

    const char* captions[] = {"文章形式:", "規則・規程:", "章:", "条:"};
    for (int k = 0; k < 4; ++k) {
        auto* cap = new QLabel(QString::fromUtf8(captions[k]), this);
        cap->setObjectName(QStringLiteral("Label4_%1").arg(k));
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTwipsGeometry(cap, 120, 120 + 270 * k, 1200, 255);
        Label4.push_back(cap);
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("Label1_%1").arg(k));
        v->setStyleSheet(ui::headerValueStyle());
        ui::setTwipsGeometry(v, 1380, 120 + 270 * k, k == 0 ? 1800 : 6000, 255);
        Label1.push_back(v);
    }
    Label5 = new QLabel(QStringLiteral("Code"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    ui::setTwipsGeometry(Label5, 120 + 7920, 1260, 600, 195);

    rowArea = new QScrollArea(this);
    rowArea->setObjectName(QStringLiteral("rowArea"));
    rowArea->setFrameShape(QFrame::NoFrame);
    rowArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowArea->setFocusPolicy(Qt::NoFocus);
    ui::setTwipsGeometry(rowArea, 120, kRowAreaTop, kRowAreaWidth, kVisibleRows * kRowPitch + 60);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("rows"));
    rowArea->setWidget(m_rows);
    addRow(0);
    resizeRowArea();

    Command1 = ui::makeHelpButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    ui::setTwipsGeometry(Command1, 8565, 60, 675, 675);
    Command4 = makeButton(this, "Command4", QStringLiteral("Wordで確認(&E)"), 120, kButtonTop);
    Command4->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    Command2 = makeButton(this, "Command2", QStringLiteral("更新(&U)"), 5265, kButtonTop);
    Command3 = makeButton(this, "Command3", QStringLiteral("キャンセル(&C)"), 7305, kButtonTop);
    ui::setCausesValidation(Command3, false);
    // The help button first, then the value boxes in row order.
    setTabOrder(Command1, Text1[0]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmGokusentaku_01::addRow(int i) {
    const int top = 30 + kRowPitch * i;
    auto* label = ui::make<QLabel>(m_rows, ui::element("Label2", i), {0, top, kLabelWidth, 255});
    ui::setTextColour(label, QColor(0, 0, 255));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* box = ui::make<QLineEdit>(m_rows, ui::element("Text1", i), {kLabelWidth + kBoxGap, top - 15, 5340, 270});
    ui::setImeMode(box, true);
    auto* code = ui::make<QLabel>(m_rows, ui::element("Label3", i), {7920, top, 600, 255});
    for (QWidget* w : std::initializer_list<QWidget*>{label, box, code}) w->setVisible(false);

    ui::onGotFocus(box, [this, i] { Text1_GotFocus(i); });
    ui::enterMovesToNext(box);
    ui::installValidator(box, [this, box] {
        bool failed = false;
        nyuuryoku_check(box, failed);
        return !failed;
    });
    if (!Text1.empty()) setTabOrder(Text1.back(), box);
    Label2.push_back(label);
    Text1.push_back(box);
    Label3.push_back(code);
}

void frmGokusentaku_01::resizeRowArea() {
    int bottom = ui::twips(30 + kRowPitch);
    for (size_t i = 0; i < Text1.size(); ++i)
        if (!Label2[i]->isHidden() || !Text1[i]->isHidden())
            bottom = std::max({bottom, Label2[i]->geometry().bottom(), Text1[i]->geometry().bottom()}) + 1;
    m_rows->resize(ui::twips(kRowAreaWidth) - rowArea->verticalScrollBar()->sizeHint().width(),
                   bottom + ui::twips(kRowPitch - 255));
}

// Every label shows whole: the label column takes the width its widest label needs (within
// bounds), a label wider still wraps and its row grows by the lines it takes, and a label that
// does not fit on one line shows its whole text on hover.
void frmGokusentaku_01::layoutRows() {
    const int rows = shownRows();
    int needed = ui::twips(kLabelWidth);
    for (int i = 0; i < rows; ++i)
        needed = std::max(needed, Label2[i]->fontMetrics().horizontalAdvance(Label2[i]->text()) + 2);
    const int labelWidth = std::min(needed, ui::twips(kBoxRight - kBoxGap - kMinBoxWidth));
    const int boxLeft = labelWidth + ui::twips(kBoxGap);
    int top = ui::twips(30);
    for (int i = 0; i < rows; ++i) {
        QLabel* label = Label2[i];
        const int lineHeight = ui::twips(255);
        const int height = std::max(lineHeight, label->heightForWidth(labelWidth));
        label->setGeometry(0, top, labelWidth, height);
        label->setToolTip(label->fontMetrics().horizontalAdvance(label->text()) + 2 > labelWidth ? label->text()
                                                                                                  : QString());
        Text1[i]->setGeometry(boxLeft, top - ui::twips(15), ui::twips(kBoxRight) - boxLeft, Text1[i]->height());
        Label3[i]->move(Label3[i]->x(), top);
        top += height + ui::twips(kRowPitch - 255);
    }
    resizeRowArea();
}

int frmGokusentaku_01::shownRows() const {
    int n = 0;
    for (QLineEdit* t : Text1)
        if (!t->isHidden()) ++n;
    return n;
}

void frmGokusentaku_01::Form_Load() {
    ui::placeOverMain(this);
    // Rows loaded in part are never stored back.
    ui::guarded([&] { loadHeaderAndRows(); }, [&] { Command2->setEnabled(false); });
}

void frmGokusentaku_01::loadHeaderAndRows() {
    db::Connection& c = companyConnection();
    Label1[0]->setText(company::styleName(c, gBunshoCode));
    Label1[1]->setText(phrases::regulationName(c, gBunshoCode, gKiteiCode));
    Label1[2]->setText(phrases::chapterTitle(c, gBunshoCode, gKiteiCode, gShoCode));
    Label1[3]->setText(phrases::articleHeading(c, gBunshoCode, gKiteiCode, gShoCode, gJoCode));
    Command4->setVisible(gGokuSubFlag);

    const std::vector<phrases::Phrase> list = phrases::articlePhrases(c, gBunshoCode, gKiteiCode, gShoCode, gJoCode);
    if (list.empty()) {
        Label5->setVisible(false);
        Label2[0]->setText(QStringLiteral("埋込語句はありません。"));
        Label2[0]->setVisible(true);
        Label2[0]->resize(ui::twips(7800), Label2[0]->height());
        Command2->setVisible(false);
        Command3->setText(QStringLiteral("閉じる(&C)"));
        Command4->setVisible(false);
        return;
    }
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (i >= static_cast<int>(Text1.size())) addRow(i);
        Label2[i]->setText(phrases::shownLabel(list[i].label));
        Label2[i]->setVisible(true);
        Label3[i]->setText(list[i].code);
        Label3[i]->setVisible(true);
        Text1[i]->setText(list[i].value);
        Text1[i]->setVisible(true);
    }
    layoutRows();
    m_stored = typedValues();
}

QStringList frmGokusentaku_01::typedValues() const {
    QStringList out;
    for (const QLineEdit* box : Text1)
        if (!box->isHidden()) out << box->text();
    return out;
}

QString frmGokusentaku_01::unstoredTyping() const {
    return typedValues() != m_stored ? QStringLiteral("埋込語句に入力した内容") : QString();
}

void frmGokusentaku_01::nyuuryoku_check(QLineEdit* box, bool& failed) {
    // A value replaces the phrase's marker in the text: one of blanks alone would print as nothing
    // there. Left empty, the phrase is unset and prints its marker.
    failed = !koumoku_check(box->text(), phrases::kValueLimit, true, phrases::kValueLabel);
}

void frmGokusentaku_01::Text1_GotFocus(int index) {
    zensentaku(Text1[index]);
    // The margin of one row keeps the whole box in view, not only its text cursor.
    rowArea->ensureWidgetVisible(Text1[index], 0, ui::twips(kRowPitch));
}

void frmGokusentaku_01::Command1_Click() { ui::showHelp(311); }

void frmGokusentaku_01::Command2_Click() {
    // Every box is checked again: a refused text may stand in a box the user never left.
    for (QLineEdit* box : Text1) {
        if (box->isHidden()) continue;
        bool failed = false;
        nyuuryoku_check(box, failed);
        if (failed) {
            box->setFocus();
            return;
        }
    }
    std::vector<phrases::PhraseValue> values;
    for (size_t i = 0; i < Text1.size(); ++i)
        if (!Text1[i]->isHidden()) values.push_back({Label3[i]->text(), Text1[i]->text()});
    const bool stored = ui::guarded(ui::CancelReport::DescriptionFirst, [&] {
        db::Connection& c = companyConnection();
        ui::HourglassGuard hourglass;
        phrases::storePhraseValues(c, gKiteiCode, gShoCode, gJoCode, values);
    });
    if (!stored) return;
    m_stored = typedValues();
    if (Text1[0]->isHidden()) return;
    if (ui::MsgBox(QStringLiteral("データ更新が完了しました。\rフォームを閉じますか？"), ui::Buttons::YesNo, ui::Icon::None,
                   QStringLiteral("更新完了")) == ui::Answer::Yes)
        Unload();
}

void frmGokusentaku_01::Command3_Click() {
    if (mayClose()) Unload();
}

// The preview shows the document data as last built and replaced, not the boxes.
void frmGokusentaku_01::Command4_Click() { phrases::previewArticle(gBunshoCode, gKiteiCode, gShoCode, gJoCode); }

}  // namespace phrases
