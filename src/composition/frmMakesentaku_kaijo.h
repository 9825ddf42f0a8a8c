#pragma once
// The removal dialog: takes the element the row view handed over out of the composition,
// with everything below it, when 解除 is pressed; 閉じる goes back to the row view that fits
// the element's kind.

#include <QLabel>
#include <QPushButton>

#include "composition/Selection.h"
#include "platform/ui/Form.h"

namespace composition {

class frmMakesentaku_kaijo : public ui::Form {
    Q_OBJECT
public:
    explicit frmMakesentaku_kaijo(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* Command1;  // 解除(&K)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;

private:
    // The notice above the buttons, broken where a reader would break it.
    void showNotice(const QString& notice);
    // Back to the row view of the element's level, which reads its rows again.
    void backToTheRowView();
    // The level of the element to remove; nullopt for a kind that cannot be removed.
    std::optional<company::Kind> removedKind() const;

    // What the row view handed over, read when the dialog loads.
    Selection m_selection;
    // What the window says once 解除 has taken the element out, and the way back.
    QString m_done;
};

}  // namespace composition
