#include "dictionary/frmDic02_2.h"

#include <cmath>
#include <memory>

#include <algorithm>

#include "dictionary/PreambleControls.h"
#include "dictionary/frmDic_kihongoku.h"
#include "company/Levels.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

using ui::cellsX;
using ui::cellsY;

namespace {

// A row is a band of 3 character cells; the area shows about six of the fifteen.
constexpr int kRowCells = 3;
constexpr int kAllRowCells = kRowCells * kPreambleRows;
constexpr int kAreaBorderPx = 2;

// Which controls a row of each kind shows.
struct KindLook {
    RowKind kind;
    bool text, setting, status, value, codeCaption, code;
};
const KindLook kLooks[] = {
    {RowKind::Text, true, false, false, false, false, false},
    {RowKind::Phrase, false, true, true, true, true, true},
    {RowKind::Basic, false, true, true, true, true, true},
};
const KindLook& lookOf(RowKind kind) {
    for (const KindLook& l : kLooks)
        if (l.kind == kind) return l;
    return kLooks[0];
}

const QString kKnown = QStringLiteral("既");
const QString kUnknown = QStringLiteral("未");

}  // namespace

frmDic02_2::frmDic02_2(QWidget* parent) : ui::Form(parent) {
    setUpPreambleWindow(this, "frmDic02_2", 11340, 181);
    // The chooser stands where the editor stood while it is open.
    setStepsAsideForChildren(true);
    const PreambleHeader header = makePreambleHeader(this, 10560);
    Label4 = header.Label4;
    Label1 = header.Label1;
    Check2 = header.Check2;
    Check3 = header.Check3;
    Command1 = header.Command1;
    Label2 = ui::make<QLabel>(this, "Label2", {4680, 1680, 5475, 195}, QStringLiteral("↓文章は全角で125字以内"));
    ui::setTextColour(Label2, QColor(0, 0, 255));

    Picture1 = ui::make<QFrame>(this, "Picture1", {60, 1920, 10995, 4380});
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(kAreaBorderPx);
    m_area = new QWidget(Picture1);
    m_area->setObjectName(QStringLiteral("rows"));
    m_area->setGeometry(kAreaBorderPx, kAreaBorderPx, Picture1->width() - 2 * kAreaBorderPx,
                        Picture1->height() - 2 * kAreaBorderPx);
    VScroll1 = ui::make<QScrollBar>(this, "VScroll1", {11040, 1920, 195, 4380}, Qt::Vertical);
    VScroll1->setRange(0, 0);

    for (int r = 0; r < kPreambleRows; ++r) makeRow(r);

    Label30 =
        ui::make<QLabel>(this, "Label30", {720, 6390, 6360, 870},
                         QStringLiteral("「処理する種別」及び「分割の数」を変更する場合、使用データがあるときは先に"
                                        "「作成・改訂」でこのデータを外し、変更処理をした後、また追加してください。"));
    // The notice a size smaller, whole between the row area and the window's bottom, beside
    // the commands.
    Label30->setWordWrap(true);
    Label30->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label30->setFont(smallerFont(this));
    Command2 = ui::make<QPushButton>(this, "Command2", {7200, 6660, 1995, 555}, QStringLiteral("更新(&U)"));
    Command3 = ui::make<QPushButton>(this, "Command3", {9240, 6660, 1995, 555}, QStringLiteral("キャンセル(&C)"));
    for (QPushButton* b : {Command2, Command3}) b->setAutoDefault(false);
    ui::setCausesValidation(Command3, false);
    // After the last row (its 改行 hidden, the focus passes it by).
    setTabOrder(Check1[kPreambleRows - 1], Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    frmhyouji_a();
}

void frmDic02_2::makeRow(int r) {
    // Made at the row's left edges and sizes; frmhyouji_a and the layout pass place them.
    Label3[r] = makeRowNumber(m_area, ui::element("Label3", r), r + 1, {0, 0, 255, 195});
    Frame1[r] = ui::make<QGroupBox>(m_area, ui::element("Frame1", r), {0, 0, 2355, 705});
    struct Button {
        Rows<QRadioButton>& array;
        const char* name;
        const char* caption;
        ui::TwipsRect place;
        bool usable;
    };
    const Button buttons[] = {{Option1, "Option1", "文章", {120, 180, 675, 225}, true},
                              {Option2, "Option2", "語句", {840, 180, 675, 225}, false},
                              {Option3, "Option3", "番号", {1560, 180, 675, 225}, false},
                              {Option4, "Option4", "基本語句", {120, 420, 1035, 225}, true},
                              {Option5, "Option5", "ﾃﾝﾌﾟﾚｰﾄ", {1200, 420, 1035, 225}, false}};
    for (const Button& b : buttons) {
        b.array[r] = ui::make<QRadioButton>(Frame1[r], ui::element(b.name, r), b.place, QString::fromUtf8(b.caption));
        // Only 文章 and 基本語句 are for the user: a 語句 row comes from a stored piece, and
        // the other two kinds are not edited here.
        b.array[r]->setEnabled(b.usable);
    }
    // Only a click starts a kind change: buttons that the window sets itself never do.
    connect(Option1[r], &QRadioButton::clicked, this, [this, r] { Option1_Click(r); });
    connect(Option2[r], &QRadioButton::clicked, this, [this, r] { Option2_Click(r); });
    connect(Option4[r], &QRadioButton::clicked, this, [this, r] { Option4_Click(r); });

    Text1[r] = makePieceBox(
        m_area, ui::element("Text1", r), {0, 0, 7395, 660},
        [this](QPlainTextEdit* b) {
            bool failed = false;
            nyuuryoku_check(b, failed);
            return !failed;
        },
        [this, r] { Text1_GotFocus(r); });
    Command4[r] = ui::make<QPushButton>(m_area, ui::element("Command4", r), {0, 0, 915, 315}, QStringLiteral("設定"));
    Command4[r]->setAutoDefault(false);
    Command4[r]->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    connect(Command4[r], &QPushButton::clicked, this, [this, r] { Command4_Click(r); });
    Label5[r] = ui::make<QLabel>(m_area, ui::element("Label5", r), {0, 0, 195, 195}, kUnknown);
    ui::setTextColour(Label5[r], QColor(255, 0, 0));
    Label7[r] = ui::make<QLabel>(m_area, ui::element("Label7", r), {0, 0, 480, 195}, QStringLiteral("Code:"));
    Label7[r]->setFont(smallerFont(this));
    Label8[r] = ui::make<QLabel>(m_area, ui::element("Label8", r), {0, 0, 435, 195});
    Label6[r] = ui::make<QLabel>(m_area, ui::element("Label6", r), {0, 0, 4635, 375});
    Check1[r] = ui::make<QCheckBox>(m_area, ui::element("Check1", r), {0, 0, 675, 195}, QStringLiteral("改行"));
    ui::setTextColour(Check1[r], QColor(0, 128, 0));

    // Whatever control of a row the focus reaches, the row is scrolled into view.
    for (QWidget* w : std::initializer_list<QWidget*>{Option1[r], Option4[r], Command4[r], Check1[r]})
        ui::onGotFocus(w, [this, r] { ensureRowVisible(r); });
    if (r > 0) setTabOrder(Check1[r - 1], Option1[r]);
    setTabOrder(Option1[r], Option4[r]);
    setTabOrder(Option4[r], Text1[r]);
    setTabOrder(Text1[r], Command4[r]);
    setTabOrder(Command4[r], Check1[r]);
}

double frmDic02_2::innerHeightCells() const {
    return m_area->height() * static_cast<double>(ui::kTwipsPerPixel) / 240.0;
}

void frmDic02_2::frmhyouji_a() {
    for (int r = 0; r < kPreambleRows; ++r) {
        showKindButtons(r, RowKind::Text);
        const KindLook& look = lookOf(RowKind::Text);
        Text1[r]->setVisible(look.text);
        for (QWidget* w : std::initializer_list<QWidget*>{Command4[r], Label5[r], Label6[r], Label7[r], Label8[r]})
            w->setVisible(false);
        Label6[r]->clear();
        Label8[r]->clear();
        Label3[r]->setText(QString::number(r + 1));
        Label3[r]->move(cellsX(0.5), Label3[r]->y());
        Frame1[r]->move(cellsX(3), Frame1[r]->y());
        Text1[r]->setGeometry(cellsX(23), Text1[r]->y(), cellsX(61.625), Text1[r]->height());
        Command4[r]->move(cellsX(24), Command4[r]->y());
        Label5[r]->move(cellsX(32.5), Label5[r]->y());
        Label7[r]->move(cellsX(36.5), Label7[r]->y());
        Label8[r]->move(cellsX(40.5), Label8[r]->y());
        Label6[r]->move(cellsX(45.5), Label6[r]->y());
        Check1[r]->move(cellsX(85.5), Check1[r]->y());
    }
    // The last row has no row after it to break before.
    Check1[kPreambleRows - 1]->setVisible(false);
}

void frmDic02_2::layoutRows() {
    const int v = VScroll1->value();
    for (int r = 0; r < kPreambleRows; ++r) {
        const double band = kRowCells * r - v;
        Label3[r]->move(Label3[r]->x(), cellsY(band + 1.25));
        Frame1[r]->move(Frame1[r]->x(), cellsY(band));
        Command4[r]->move(Command4[r]->x(), cellsY(band + 1));
        for (QLabel* l : {Label5[r], Label7[r], Label8[r], Label6[r]}) l->move(l->x(), cellsY(band + 1.25));
        Check1[r]->move(Check1[r]->x(), cellsY(band + 2));
        Text1[r]->move(Text1[r]->x(), cellsY(band + 0.25));
    }
}

void frmDic02_2::setScrollRange() {
    // 45 cells less the rows' visible height, to the nearest whole number, halves to even.
    VScroll1->setRange(0, std::max(0, static_cast<int>(std::nearbyint(kAllRowCells - innerHeightCells()))));
    VScroll1->setSingleStep(kRowCells);
    VScroll1->setPageStep(static_cast<int>(innerHeightCells()));
}

void frmDic02_2::VScroll1_Change() { layoutRows(); }

void frmDic02_2::ensureRowVisible(int r) {
    const int shownRows = static_cast<int>(innerHeightCells()) / kRowCells;
    const int v = VScroll1->value();
    if (kRowCells * r < v)
        VScroll1->setValue(kRowCells * r);
    else if (kRowCells * (r + 1) > v + innerHeightCells())
        VScroll1->setValue(std::min(VScroll1->maximum(), kRowCells * (r + 1 - shownRows)));
}

void frmDic02_2::showKindButtons(int r, RowKind kind) {
    Option1[r]->setChecked(kind == RowKind::Text);
    Option2[r]->setChecked(kind == RowKind::Phrase);
    Option4[r]->setChecked(kind == RowKind::Basic);
}

void frmDic02_2::showRow(int r, const PreambleRow& row) {
    m_gyouShubetsu[r] = row.kind;
    showKindButtons(r, row.kind);
    const KindLook& look = lookOf(row.kind);
    Text1[r]->setVisible(look.text);
    Command4[r]->setVisible(look.setting);
    Label5[r]->setVisible(look.status);
    Label6[r]->setVisible(look.value);
    Label7[r]->setVisible(look.codeCaption);
    Label8[r]->setVisible(look.code);
    Text1[r]->setPlainText(row.text);
    Label8[r]->setText(row.code);
    Label6[r]->setText(row.value);
    Label5[r]->setText(row.known ? kKnown : kUnknown);
    ui::setTextColour(Label5[r], row.known ? QColor(0, 0, 255) : QColor(255, 0, 0));
    if (r > 0) Check1[r - 1]->setChecked(row.kaigyou);
}

void frmDic02_2::showRows(const PreambleRowSet& rows) {
    for (int r = 0; r < kPreambleRows; ++r) showRow(r, rows[r]);
    m_stored = currentRows();
}

QString frmDic02_2::unstoredTyping() const {
    return m_stored && currentRows() != *m_stored ? QStringLiteral("前文に入力した内容") : QString();
}

PreambleRowSet frmDic02_2::currentRows() const {
    PreambleRowSet rows;
    for (int r = 0; r < kPreambleRows; ++r) {
        PreambleRow& row = rows[r];
        row.kind = m_gyouShubetsu[r];
        if (row.kind == RowKind::Text)
            row.text = Text1[r]->toPlainText();
        else
            row.code = Label8[r]->text();
        if (row.kind != RowKind::Text) row.value = Label6[r]->text();
        row.known = Label5[r]->text() == kKnown;
        row.kaigyou = r > 0 && Check1[r - 1]->isChecked();
    }
    return rows;
}

void frmDic02_2::Form_Load() {
    ui::placeOverMain(this);
    m_junbiFlag = false;
    // A basic phrase chosen in an earlier opening never reaches this one.
    gKihongokuGyou = 0;
    gKihongokuCode.clear();
    gKihongokuMei.clear();
    const bool loaded = ui::guarded(
        ui::CancelReport::DescriptionFirst,
        [&] {
            db::Connection& c = companyConnection();
            Label1[0]->setText(company::styleName(c, gBunshoCode));
            Label1[1]->setText(phrases::regulationName(c, gBunshoCode, gKiteiCode));
            m_shoki = openPreambleRows(c, gBunshoCode, gKiteiCode);
            showRows(m_shoki.rows);
        },
        // Rows loaded in part are never stored back.
        [&] { Command2->setEnabled(false); }, this);
    VScroll1->setValue(0);
    layoutRows();
    setScrollRange();
    m_junbiFlag = loaded;
}

void frmDic02_2::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
    m_junbiFlag = true;
}

void frmDic02_2::Form_Unload() {
    gKihongokuGyou = 0;
    gKihongokuCode.clear();
    gKihongokuMei.clear();
}

void frmDic02_2::nyuuryoku_check(QPlainTextEdit* box, bool& failed) {
    const int r = int(std::find(Text1.begin(), Text1.end(), box) - Text1.begin());
    failed = !pieceTextPasses(box->toPlainText(), [&] {
        return rowKeptFromEmptying(companyConnection(), gBunshoCode, gKiteiCode, currentRows(), m_shoki, r);
    });
}

void frmDic02_2::Text1_GotFocus(int index) {
    ensureRowVisible(index);
    zensentaku(Text1[index]);
}

void frmDic02_2::Option1_Click(int index) { changeKind(index, RowKind::Text); }
void frmDic02_2::Option2_Click(int index) { changeKind(index, RowKind::Phrase); }
void frmDic02_2::Option4_Click(int index) { changeKind(index, RowKind::Basic); }

void frmDic02_2::changeKind(int r, RowKind target) {
    if (r < 0 || r >= kPreambleRows || !m_junbiFlag) return;
    const RowKind from = m_gyouShubetsu[r];
    if (from == target) return;
    // What the row holds goes with its kind: Enter keeps it.
    const KindChangeQuestion question = kindChangeQuestion(currentRows()[r], r);
    const QString title = QStringLiteral("変更の確認");
    const bool yes = question.losing ? ui::askBeforeLosing(question.text, title, ui::Icon::None, this)
                                     : ui::MsgBox(question.text, ui::Buttons::YesNo, ui::Icon::None, title,
                                                  ui::Answer::Yes, this) == ui::Answer::Yes;
    if (!yes) {
        showKindButtons(r, from);
        return;
    }
    // A phrase that no other 語句 row keeps leaves the work copy, and with it, when the rows
    // are stored, the regulation.
    if (from == RowKind::Phrase && !Label8[r]->text().isEmpty()) {
        const QStringList kept = phraseCodes(currentRows(), r);
        const bool done = ui::guarded(
            ui::CancelReport::DescriptionFirst, [&] { keepWorkCopy(companyConnection(), kept); }, {}, this);
        if (!done) {
            showKindButtons(r, from);
            return;
        }
    }
    PreambleRow row;
    row.kind = target;
    // A 文章 row shows what its box holds; a phrase row starts without a phrase.
    if (target == RowKind::Text) row.text = Text1[r]->toPlainText();
    row.kaigyou = r > 0 && Check1[r - 1]->isChecked();
    showRow(r, row);
}

void frmDic02_2::Command4_Click(int index) {
    if (index < 0 || index >= kPreambleRows || m_gyouShubetsu[index] != RowKind::Basic) return;
    gKihongokuGyou = index + 1;
    gKihongokuCode = Label8[index]->text();
    // Kept past its closing for the choice it holds, then gone with this handler.
    const auto chooser = std::make_unique<frmDic_kihongoku>(index + 1, Label8[index]->text());
    ui::showModal(chooser.get(), true);
    const std::optional<BasicPhrase> choice = chooser->choice();
    // Closed without a choice: the row stays as it was.
    if (!choice) return;
    PreambleRow row = currentRows()[index];
    row.code = choice->code;
    row.value = choice->name;
    row.known = true;
    showRow(index, row);
}

void frmDic02_2::koushin_a() {
    showRows(m_shoki.rows);
    ui::guarded(
        ui::CancelReport::DescriptionFirst, [&] { keepWorkCopy(companyConnection(), phraseCodes(m_shoki.rows)); },
        // Rows whose phrases the work copy lacks are never stored.
        [&] { Command2->setEnabled(false); }, this);
}

void frmDic02_2::Command2_Click() {
    // Every text row is checked again: what a file holds (a piece of blanks) stands in a box the
    // clerk never left, and would be stored again.
    for (int r = 0; r < kPreambleRows; ++r) {
        if (m_gyouShubetsu[r] != RowKind::Text) continue;
        bool failed = false;
        nyuuryoku_check(Text1[r], failed);
        if (failed) {
            Text1[r]->setFocus();
            return;
        }
    }
    const PreambleRowSet rows = currentRows();
    RowsStored result;
    m_junbiFlag = false;
    const bool ran = ui::guarded(
        ui::CancelReport::DescriptionFirst,
        [&] {
            db::Connection& c = companyConnection();
            ui::HourglassGuard hourglass;
            result = storePreambleRows(c, gBunshoCode, gKiteiCode, rows, m_shoki);
        },
        {}, this);
    if (!ran) {
        // Nothing of the update stays, and the rows keep what the user typed with the work
        // copy as it was: 更新 can be tried again and stores what the window shows.
        m_junbiFlag = true;
        return;
    }
    if (result.refusal != UpdateRefusal::None) {
        // The rows go back as last read only when the clerk says so; a row the user has yet to
        // finish stays as made, with its 設定 in view for the choice.
        if (askToPutBack(refusalMessage(result.refusal, kPreambleRows, result.refusedRow + 1), result.refusal,
                         QStringLiteral("すべての行"), this))
            koushin_a();
        else if (result.refusal == UpdateRefusal::BasicUnchosen)
            Command4[result.refusedRow]->setFocus();
        else if (result.refusal == UpdateRefusal::RowEmptied)
            Text1[result.refusedRow]->setFocus();
        m_junbiFlag = true;
        return;
    }
    if (!result.phraseErrorRows.empty()) {
        // The rows by their numbers and markers, as the window shows them.
        QStringList named;
        for (int r : result.phraseErrorRows)
            named << QStringLiteral("%1行目 %2").arg(r + 1).arg(rows[r].pieceText());
        ui::refuse({QStringLiteral("次の行の語句は、語句のデータがない（または二つ以上ある）ため、語句を更新できません"
                                   "でした。行の分割は更新しました。\r") +
                        named.join(QStringLiteral("\r")),
                    QStringLiteral("更新エラー")},
                   this);
    }
    m_shoki = result.stored;
    showRows(m_shoki.rows);
    layoutRows();
    setScrollRange();
    if (ui::MsgBox(QStringLiteral("データ更新が完了しました。\rフォームを閉じますか？"), ui::Buttons::YesNo,
                   ui::Icon::None, QStringLiteral("更新完了"), ui::Answer::Yes, this) == ui::Answer::Yes) {
        Unload();
        return;
    }
    m_junbiFlag = true;
}

void frmDic02_2::Command1_Click() { ui::showHelp(181); }

void frmDic02_2::Command3_Click() {
    if (mayClose()) Unload();
}

}  // namespace dictionary
