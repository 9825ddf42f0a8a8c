#pragma once
// The splash window shown while the program starts. Closing it keeps it on screen until
// a little over two seconds have passed since the closing began.

#include <vector>

#include "platform/ui/Form.h"

class QFrame;
class QLabel;

namespace app {

class frmSplash1 : public ui::Form {
    Q_OBJECT
public:
    explicit frmSplash1(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;          // product family line
    QLabel* lblProductName = nullptr;
    QLabel* Label1 = nullptr;          // "for"
    QLabel* Label3 = nullptr;          // "Windows"
    QLabel* lblWarning = nullptr;      // the maker's notice
    std::vector<QFrame*> Shapes;       // Shape1 .. Shape7

    void Form_Load() override;
    void Form_KeyPress();
    void Form_Unload() override;

    // How long closing keeps the window on screen, in milliseconds.
    static constexpr int kWaitMs = 2000;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace app
