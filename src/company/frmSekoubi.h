#pragma once
// 日付の設定: the record editor of a regulation's effective dates.

#include <QVariant>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataBinding;
class DataGrid;
}  // namespace ui

class frmSekoubi : public ui::Form {
    Q_OBJECT
public:
    explicit frmSekoubi(QWidget* parent = nullptr);

    std::vector<QLabel*> lblLabels;  // "規則・規程:", "施行日:"
    std::vector<QLabel*> Label1;     // (0) hidden, (1) the regulation's display name
    QLabel* Label4;                  // hidden
    QLineEdit* Text1;
    QLabel* Label2;
    QGroupBox* Frame1;
    std::vector<QLabel*> Label3;
    ui::DataGrid* DataGrid1;
    QFrame* picButtons;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QFrame* picStatBox;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QLabel* lblStatus;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QPushButton* Command1;

    db::Recordset rs1;

    void Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void rs1_MoveComplete();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void Command1_Click();
    void nyuuryoku_check(bool& failed);
    void SetButtons(bool b);

    bool adding() const { return m_addFlag; }
    bool editing() const { return m_editFlag; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void bindGrid();
    void enableBrowsing(bool hasRows);
    void layoutStatus();
    // After a rolled-back store the snapshot is read again; the typed date stays.
    void recoverAfterRollback();
    void reportFailure(const std::exception& e, bool inTransaction);

    ui::DataBinding* m_binding;
    bool m_addFlag = false;
    bool m_editFlag = false;
    QVariant m_bookmark;
    QString m_text;
};
