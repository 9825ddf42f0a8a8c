/*
 * Declares a window with a company list and three buttons, whose handlers run the compaction,
 * close the window or open its help page.
 */
#pragma once
// データベース最適化: compacts a company's database file.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace company {

class frmSaiteki : public ui::Form {
    Q_OBJECT
public:
    explicit frmSaiteki(QWidget* parent = nullptr);

    QLabel* メッセージ;
    QListWidget* List1;
    QPushButton* 最適化;
    QPushButton* Command1;
    QPushButton* Command2;

    void 最適化_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

}  // namespace company
