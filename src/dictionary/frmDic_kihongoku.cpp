/*
 * Lets the user pick one basic phrase for a row and records it at once. Form_Load fills the combo
 * from basicPhrases(), and Command1_Click turns the chosen index back into an entry of that same
 * list. Once the store succeeds, m_code, m_choice and the two globals move on together; after a
 * failure they all keep their old values. The window can stay open after a store, so one visit may
 * record several choices in turn.
 */
#include "dictionary/frmDic_kihongoku.h"

#include "dictionary/Preamble.h"
#include "globals/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

frmDic_kihongoku::frmDic_kihongoku(int row, const QString& code, QWidget* parent)
    : ui::Form(parent), m_row(row), m_code(code) {
    setObjectName(QStringLiteral("frmDic_kihongoku"));
    setWindowTitle(QStringLiteral("基本語句の設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(187);
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    // 7770 x 4770 twips with its frame.
    ui::setTwipsGeometry(this, 0, 0, 7650, 4350);
    setFixedSize(size());

    Label1 = ui::make<QLabel>(this, "Label1", {360, 480, 3000, 255}, QStringLiteral("基本語句を選んでください"));
    ui::setTextColour(Label1, QColor(0, 0, 255));
    Combo1 = ui::make<ui::ChoiceCombo>(this, "Combo1", {360, 840, 2400, 330});
    Frame1 = ui::make<QGroupBox>(this, "Frame1", {3360, 720, 3000, 1500});
    for (int k = 0; k < 3; ++k)
        Label2[k] = ui::make<QLabel>(Frame1, ui::element("Label2", k), {240, 240 + 360 * k, 2500, 255});
    Command1 = ui::make<QPushButton>(this, "Command1", {3480, 3600, 1995, 555}, QStringLiteral("更新(&U)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {5520, 3600, 1995, 555}, QStringLiteral("閉じる(&C)"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    Command3 = ui::makeHelpButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ui::setTwipsGeometry(Command3, 6900, 60, 675, 675);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmDic_kihongoku::Form_Load() {
    ui::placeOverMain(this);
    const std::vector<BasicPhrase>& list = basicPhrases();
    // Label2 has three lines, so the list may hold at most three entries. The order of adding
    // matters too: combo index k must remain entry k of the list.
    for (std::size_t k = 0; k < list.size(); ++k) {
        Combo1->addItem(list[k].name, list[k].code);
        Label2[k]->setText(list[k].legend);
    }
    // The row's code chooses its entry; a row without one starts with none.
    Combo1->setCurrentIndex(Combo1->findData(m_code));
}

void frmDic_kihongoku::Command1_Click() {
    // The index is -1 when findData found no entry for m_code, as for a row without a code, and
    // stays so until the user chooses.
    if (Combo1->currentIndex() < 0) {
        ui::refuse({QStringLiteral("基本語句を選択してください。"), QStringLiteral("基本語句の選択")}, this);
        Combo1->setFocus();
        return;
    }
    const BasicPhrase& chosen = basicPhrases().at(static_cast<std::size_t>(Combo1->currentIndex()));
    // The store receives the row's present code as well as the new one. That is why m_code must
    // follow each success: after a change from A to B, a second one to C has to start from B.
    const bool stored = ui::guarded(
        ui::CancelReport::DescriptionFirst,
        [&] {
            db::Connection& c = companyConnection();
            ui::HourglassGuard hourglass;
            recordBasicPhraseChoice(c, m_code, chosen.code, m_row);
        },
        {}, this);
    if (!stored) return;
    m_code = chosen.code;
    m_choice = chosen;
    gKihongokuCode = chosen.code;
    // The global hand-over carries the code alone; the name is read from choice().
    gKihongokuMei.clear();
    if (ui::MsgBox(QStringLiteral("更新しました。フォームを閉じますか？"), ui::Buttons::YesNo, ui::Icon::None,
                   QStringLiteral("確認"), ui::Answer::Yes, this) == ui::Answer::Yes)
        Unload();
}

// m_choice is left as it is, so a phrase recorded earlier in the same visit still reaches the
// caller.
void frmDic_kihongoku::Command2_Click() { Unload(); }

void frmDic_kihongoku::Command3_Click() { ui::showHelp(187); }

}  // namespace dictionary
