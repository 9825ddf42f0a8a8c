#pragma once
// ディクショナリ管理（文章形式の指定）: the first page of the dictionary maintenance. The user
// chooses the writing style; 次へ opens the level page over it, which may be opened again
// any number of times until 閉じる.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/ui/Form.h"

namespace dictionary {

class frmDicsentaku : public ui::Form {
    Q_OBJECT
public:
    explicit frmDicsentaku(QWidget* parent = nullptr);

    QLabel* Label1;                      // the instruction
    QGroupBox* Frame1;                   // 文章形式
    std::vector<QRadioButton*> Option1;  // である調, ですます調
    QPushButton* Command1;               // 次へ(&N)
    QPushButton* Command2;               // 閉じる(&C)
    QPushButton* Command3;               // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace dictionary
