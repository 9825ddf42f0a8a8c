#pragma once
// The About window: the program's title, version, a short description and notices.

#include <vector>

#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace app {

class frmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    std::vector<QLabel*> lblTitle;  // 0: title, 1: version line
    QLabel* Label1 = nullptr;       // description
    std::vector<QFrame*> Line1;     // two separator lines
    QLabel* lblVersion = nullptr;   // the maker's notice
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();

    static QString versionLine();
};

}  // namespace app
