#pragma once
// 会社指定: lists the companies under Data and makes the chosen one the current company:
// the one connection gConn opens on its database, panel 1 of the main window names it
// and the task buttons come alive.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmDBSentaku : public ui::Form {
    Q_OBJECT
public:
    explicit frmDBSentaku(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "< 戻る(&B)", never shown: this dialog has no way back
    QPushButton* Command2 = nullptr;  // 指定
    QPushButton* Command3 = nullptr;  // キャンセル
    QPushButton* Command4 = nullptr;  // help

    void Form_Load() override;
    void Form_Activate() override;
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};
