/*
 * Shows the preamble of one regulation as numbered text boxes with break marks, and writes the
 * edited pieces back on request. The regulation and style come from the globals gBunshoCode and
 * gKiteiCode, so both must be set before the form loads. Reading fills m_asRead and the controls
 * together; from then on m_asRead is the baseline for the checks, for storing, for putting texts
 * back and for spotting unstored typing. An update checks the boxes, takes one snapshot of them,
 * stores it against that baseline and, on success, takes what was stored as the new baseline.
 */
#include "dictionary/frmDic02.h"

#include <algorithm>

#include "dictionary/PreambleControls.h"
#include "company/Levels.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

frmDic02::frmDic02(QWidget* parent) : ui::Form(parent) {
    setUpPreambleWindow(this, "frmDic02", 9675, 111);
    const PreambleHeader header = makePreambleHeader(this, 8880);
    Label4 = header.Label4;
    Label1 = header.Label1;
    Check2 = header.Check2;
    Check3 = header.Check3;
    Command1 = header.Command1;
    Label2 = ui::make<QLabel>(this, "Label2", {5820, 1320, 2415, 195}, QStringLiteral("↓それぞれ全角で125字以内"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setTextColour(Label2, QColor(0, 0, 255));

    // Rows are 720 twips apart and a box is 660 high, which leaves a gap of 60. With seven pieces
    // the last box starts at 1560 + 720 * 6 = 5880 and ends at 6540, just above the buttons at
    // 6660; a further row would run into them.
    for (int i = 0; i < kShippedPieces; ++i) {
        Label3[i] = makeRowNumber(this, ui::element("Label3", i), i + 1, {600, 1800 + 720 * i, 255, 195});
        Text1[i] = makePieceBox(
            this, ui::element("Text1", i), {960, 1560 + 720 * i, 7395, 660},
            [this](QPlainTextEdit* b) {
                // The callback answers true when the text is accepted, the reverse of the failed
                // flag that nyuuryoku_check sets.
                bool failed = false;
                nyuuryoku_check(b, failed);
                return !failed;
            },
            [this, i] { Text1_GotFocus(i); });
        if (i > 0) setTabOrder(Text1[i - 1], Text1[i]);
    }
    // The mark of piece k + 2 stands level with the gap above it.
    for (int k = 0; k < kShippedPieces - 1; ++k) {
        // Index k belongs to piece k + 2: Check1[0], at 2160 to 2355, spans the gap between box 1
        // (ending at 2220) and box 2 (starting at 2280).
        Check1[k] = ui::make<QCheckBox>(this, ui::element("Check1", k), {8460, 2160 + 720 * k, 735, 195},
                                        QStringLiteral("改行"));
        ui::setTextColour(Check1[k], QColor(0, 128, 0));
    }

    Command2 = ui::make<QPushButton>(this, "Command2", {5520, 6660, 1995, 555}, QStringLiteral("更新(&U)"));
    Command3 = ui::make<QPushButton>(this, "Command3", {7560, 6660, 1995, 555}, QStringLiteral("キャンセル(&C)"));
    for (QPushButton* b : {Command2, Command3}) b->setAutoDefault(false);
    // Leaving through キャンセル must stay possible while a box holds text that the check would refuse.
    ui::setCausesValidation(Command3, false);
    Label30 = ui::make<QLabel>(
        this, "Label30", {120, 6720, 5295, 570},
        QStringLiteral("分割の数を変更する場合、使用データがあるときは先に「作成・改訂」でこのデータを外し、"
                       "変更処理をした後、また追加してください。"));
    // The notice in three lines, a size smaller, below the row area.
    Label30->setWordWrap(true);
    Label30->setFont(smallerFont(this));
    ui::setTextColour(Label30, QColor(128, 0, 0));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmDic02::Form_Load() {
    ui::placeOverMain(this);
    // A failed read leaves the boxes without the regulation's texts, so 更新 is disabled; otherwise
    // blank boxes could be stored over the real preamble.
    ui::guarded(
        [&] {
            db::Connection& c = companyConnection();
            Label1[0]->setText(company::styleName(c, gBunshoCode));
            Label1[1]->setText(phrases::regulationName(c, gBunshoCode, gKiteiCode));
            showRead(readShippedPreamble(c, gBunshoCode, gKiteiCode));
        },
        [&] { Command2->setEnabled(false); }, this);
}

// Baseline and controls are set together here, so that straight after a read or an update the form
// does not count as edited.
void frmDic02::showRead(const ShippedAsRead& read) {
    m_asRead = read;
    for (int i = 0; i < kShippedPieces; ++i) Text1[i]->setPlainText(read.shown.texts[i]);
    for (int k = 0; k < kShippedPieces - 1; ++k) Check1[k]->setChecked(read.shown.breaks[k]);
    Check2->setChecked(read.henkouFlag);
    Check3->setChecked(read.sentakuFlag);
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

// The box's position in Text1 gives the piece index, so box must be one of that array's elements.
// The lambda passes the contents of all the boxes, not just this one, along with the baseline.
void frmDic02::nyuuryoku_check(QPlainTextEdit* box, bool& failed) {
    const int i = int(std::find(Text1.begin(), Text1.end(), box) - Text1.begin());
    failed = !pieceTextPasses(box->toPlainText(), [&] {
        return shippedPieceKeptFromEmptying(companyConnection(), gBunshoCode, gKiteiCode, gBunshoShubetsu, boxes(),
                                            m_asRead, i);
    });
}

void frmDic02::Text1_GotFocus(int index) { zensentaku(Text1[index]); }

void frmDic02::Command1_Click() { ui::showHelp(111); }

void frmDic02::Command2_Click() {
    // Every box is checked again: what a file holds (a piece of blanks) stands in a box the
    // clerk never left, and would be stored again.
    for (QPlainTextEdit* box : Text1) {
        bool failed = false;
        nyuuryoku_check(box, failed);
        if (failed) {
            box->setFocus();
            return;
        }
    }
    // Taken only after every box has passed, so the values stored are the ones just checked.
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
    // Nothing of a failed update stays, and the boxes keep what the user typed: 更新 can be
    // tried again and stores what they show.
    if (!ran) return;
    // A refusal comes back as a normal result, not as a failure, so ran is true here and the
    // reason still has to be looked at.
    if (result.refusal != UpdateRefusal::None) {
        if (askToPutBack(refusalMessage(result.refusal, kShippedPieces), result.refusal, QStringLiteral("各欄の文"), this))
            modoshi();
        else if (result.refusal == UpdateRefusal::Emptied)
            Text1[0]->setFocus();  // an agreement's text emptied: where it is typed again
        return;
    }
    // Without the new baseline, the texts just stored would still count as unstored typing, and
    // the next update would be compared with outdated pieces.
    showRead(result.stored);
    if (ui::MsgBox(QStringLiteral("データ更新が完了しました。\rフォームを閉じますか？"), ui::Buttons::YesNo,
                   ui::Icon::None, QStringLiteral("更新完了"), ui::Answer::Yes, this) == ui::Answer::Yes)
        Unload();
}

QString frmDic02::unstoredTyping() const {
    return boxes() != m_asRead.shown ? QStringLiteral("前文に入力した内容") : QString();
}

// Unlike the close after a successful update, this one goes through mayClose first, since the
// boxes may differ from the baseline.
void frmDic02::Command3_Click() {
    if (mayClose()) Unload();
}

}  // namespace dictionary
