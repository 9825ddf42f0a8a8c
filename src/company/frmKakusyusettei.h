#pragma once
// 各種設定: the settings menu of the export window (company information, effective dates).

#include <QStringList>

#include "platform/ui/Form.h"

class QPushButton;

namespace company {

class frmKakusyusettei : public ui::Form {
    Q_OBJECT
public:
    explicit frmKakusyusettei(QWidget* parent = nullptr);

    QPushButton* Command1;  // 基本設定の編集
    QPushButton* Command4;  // 日付の設定
    QPushButton* Command2;  // 閉じる
    QPushButton* Command3;  // help
    // The titles of the windows between this one and the main window, in the order a clerk closes
    // them (the export window's): a message sending the clerk to the main window names them.
    QStringList windowsBehind;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace company
