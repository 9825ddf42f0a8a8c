#pragma once
// 基本語句の設定: the basic phrase of one row of the preamble row editor (frmDic02_2), made for
// the row (1 to 15) and its code ("" while it has none). 更新 records the choice in
// 基本語句更新後 and keeps it as the window's choice (code and name), which the editor reads
// when the window has closed; the program-wide hand-over (gKihongokuCode, gKihongokuMei) is
// set as before.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "dictionary/Preamble.h"
#include "platform/ui/Form.h"

namespace dictionary {

class frmDic_kihongoku : public ui::Form {
    Q_OBJECT
public:
    frmDic_kihongoku(int row, const QString& code, QWidget* parent = nullptr);

    QLabel* Label1;                   // the prompt
    QComboBox* Combo1;                // 事業場名, 従業員氏名, 日付
    QGroupBox* Frame1;                // the legend
    std::array<QLabel*, 3> Label2{};  // its lines
    QPushButton* Command1;            // 更新(&U)
    QPushButton* Command2;            // 閉じる(&C)
    QPushButton* Command3;            // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The basic phrase 更新 last recorded; none when the window was left without one.
    const std::optional<BasicPhrase>& choice() const { return m_choice; }

protected:
    void Form_Load() override;

private:
    int m_row;
    // The row's code as recorded: the one handed in, then the one 更新 recorded last.
    QString m_code;
    std::optional<BasicPhrase> m_choice;
};

}  // namespace dictionary
