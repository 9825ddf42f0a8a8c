#pragma once
// 他社データ取込（会社指定）: the first page of the import wizard. The user picks the company to
// import from among the folders of Data (the company in use among them); 次へ opens its
// database for reading only as the import source (gConnTasha) and shows the writing-style
// page over this one. The source stays open until this page closes.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace importing {

class frmCopy01 : public ui::Form {
    Q_OBJECT
public:
    explicit frmCopy01(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // < 戻る: the first page has no way back, never shown
    QPushButton* Command2 = nullptr;  // 次へ
    QPushButton* Command3 = nullptr;  // 閉じる
    QPushButton* Command4 = nullptr;  // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
};

}  // namespace importing
