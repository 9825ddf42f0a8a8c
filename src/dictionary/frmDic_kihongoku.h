#pragma once
// 基本語句の設定: the basic phrase of one row of the preamble row editor (frmDic02_2). The
// editor hands over the row (gKihongokuGyou, 1 to 15) and its code (gKihongokuCode); 更新
// records the choice in 基本語句更新後 and hands the chosen code back in gKihongokuCode (with
// an empty gKihongokuMei), which the editor takes into the row when it is active again.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform/ui/Form.h"

namespace dictionary {

class frmDic_kihongoku : public ui::Form {
    Q_OBJECT
public:
    explicit frmDic_kihongoku(QWidget* parent = nullptr);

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

protected:
    void Form_Load() override;
};

}  // namespace dictionary
