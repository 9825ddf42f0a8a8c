#pragma once
// 基本設定: the company information (sixteen fields) and the workers' party.

#include <QStringList>
#include <vector>

#include "platform/ui/Form.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace company {

class frmKihon : public ui::Form {
    Q_OBJECT
public:
    explicit frmKihon(QWidget* parent = nullptr);

    std::vector<QLabel*> Label1;     // the field names
    std::vector<QLineEdit*> Text1;   // the sixteen fields
    std::vector<QLabel*> Label2;     // hints beside boxes 1, 4, 13, 14 and 15
    QGroupBox* Frame1;
    std::vector<QRadioButton*> Option1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

    // The check of one box; failed is set when the box's text is refused.
    void nyuuryoku_check(int index, bool& failed);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_GotFocus(int index);
    // Returns true when the key is consumed.
    bool Text1_KeyPress(int index, QKeyEvent* key);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    QString unstoredTyping() const override;

private:
    // What the boxes and the party hold: as loaded, and now.
    QStringList shown() const;
    QStringList m_loaded;
};

}  // namespace company
