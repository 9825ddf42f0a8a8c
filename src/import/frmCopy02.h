#pragma once
// 他社データ取込（文章形式の指定）: the second page of the import wizard. The user picks the
// writing style whose dictionary entries are imported; 次へ keeps it in gBunshoCode and
// shows the element page over this one. 閉じる goes back to the company page; the source
// stays open.

#include <array>

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace importing {

class frmCopy02 : public ui::Form {
    Q_OBJECT
public:
    explicit frmCopy02(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};  // である調, ですます調
    QPushButton* Command1 = nullptr;         // 次へ
    QPushButton* Command2 = nullptr;         // 閉じる
    QPushButton* Command3 = nullptr;         // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace importing
