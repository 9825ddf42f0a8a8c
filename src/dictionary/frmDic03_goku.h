#pragma once
// 語句の挿入: asks the label (表示名称) of a new embedded phrase that the level editor puts
// into an entry's text. 挿入 accepts a label that passes the field check; ｷｬﾝｾﾙ inserts
// nothing, once a label typed may go.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace dictionary {

class frmDic03_goku : public ui::Form {
    Q_OBJECT
public:
    explicit frmDic03_goku(QWidget* parent = nullptr);

    QLabel* Label1;        // the instruction
    QLabel* Label2;        // "表示名称:"
    QLineEdit* Text1;      // the label
    QLabel* Label3;        // "全角で40字以内"
    QPushButton* Command1; // 挿入(&I)
    QPushButton* Command2; // ｷｬﾝｾﾙ(&C)

    void Command1_Click();
    void Command2_Click();

    // The label accepted by 挿入; empty when the window was left otherwise.
    const QString& label() const { return m_label; }

protected:
    // A label typed and not inserted: leaving the window asks first.
    QString unstoredTyping() const override;
    KeptBy keptBy() const override { return {QStringLiteral("挿入"), QStringLiteral("挿入")}; }

private:
    QString m_label;
};

}  // namespace dictionary
