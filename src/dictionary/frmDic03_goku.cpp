/*
 * Asks for one label and hands it back through m_label. Command1_Click passes the text through two
 * checks, keeps it and unloads, and the caller reads label() once the window has closed. An empty
 * label means there is nothing to insert, so both ways out must leave m_label in the right state
 * before Unload.
 */
#include "dictionary/frmDic03_goku.h"

#include "dictionary/Kitei.h"
#include "globals/Checks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Refusal.h"

namespace dictionary {

frmDic03_goku::frmDic03_goku(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmDic03_goku"));
    setWindowTitle(QStringLiteral("語句の挿入"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::setTwipsGeometry(this, 0, 0, 6600, 2160);
    setFixedSize(size());
    // It asks for the editor under it, which stays in sight.
    setStandsOverCaller(true);
    Label1 = ui::make<QLabel>(this, "Label1", {240, 180, 6120, 255},
                              QStringLiteral("語句の表示名称（何を入力する語句か）を入力してください"));
    Label1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    Label2 = ui::make<QLabel>(this, "Label2", {240, 660, 1095, 285}, QStringLiteral("表示名称:"));
    Text1 = ui::make<QLineEdit>(this, "Text1", {1380, 630, 4980, 315});
    ui::setImeMode(Text1, true);
    Label3 = ui::make<QLabel>(this, "Label3", {4965, 1005, 1395, 255}, QStringLiteral("全角で40字以内"));
    Label3->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    Command1 = ui::make<QPushButton>(this, "Command1", {2880, 1500, 1695, 435}, QStringLiteral("挿入(&I)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {4665, 1500, 1695, 435}, QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    Command1->setDefault(true);
    ui::setCausesValidation(Command2, false);
    ui::selectAllOnFocus(Text1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmDic03_goku::Command1_Click() {
    // The limit of 80 fits the 40 full-width characters promised by Label3 when each counts as
    // two.
    const QString text = Text1->text();
    // The label is all 埋込語句の設定 shows beside the phrase's box: one that shows nothing is none.
    if (!koumoku_check(text, 80, false, QStringLiteral("･･･表示名称"))) {
        Text1->setFocus();
        return;
    }
    if (const ui::Refusal r = markerFreeRefusal(text, QStringLiteral("表示名称"), QStringLiteral("★・☆・◆"))) {
        ui::refuse(r);
        Text1->setFocus();
        return;
    }
    // Set before Unload, because unstoredTyping treats a filled m_label as proof that the typed
    // text has been taken.
    m_label = text;
    Unload();
}

void frmDic03_goku::Command2_Click() {
    // Asked before anything is cleared, so a user who decides to stay keeps the window and the
    // text.
    if (!mayClose()) return;
    m_label.clear();
    Unload();
}

// Text typed with m_label still empty is reported as unstored; an empty field or an accepted label
// gives an empty string, which means nothing would be lost.
QString frmDic03_goku::unstoredTyping() const {
    return Text1->text().isEmpty() || !m_label.isEmpty() ? QString() : QStringLiteral("入力した表示名称");
}

}  // namespace dictionary
