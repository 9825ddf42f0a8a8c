#pragma once
// 会社削除: deletes a company's folder with all its data.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmDBSakujyo : public ui::Form {
    Q_OBJECT
public:
    explicit frmDBSakujyo(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};
