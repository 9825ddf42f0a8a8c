#pragma once
// 日付の設定: the record editor of a regulation's effective dates.

#include <QString>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/ui/RecordEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace company {

class frmSekoubi : public ui::RecordEditor {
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
    QPushButton* Command1;

    db::Recordset rs1;

    void rs1_MoveComplete() { showPosition(); }
    void Command1_Click();
    void nyuuryoku_check(bool& failed);

protected:
    void Form_Load() override;
    void Form_Activate() override;

    db::Connection& connection() override;
    void layoutGrid() override;
    void beginEntry(ui::RecordMode mode) override;
    void restoreEntry() override;
    void endEntry() override;
    bool entryComplete() override;
    ui::Refusal store(db::Connection& conn, bool adding) override;
    void afterStore(bool added) override;
    QString removeQuestion() override;

private:
    // The row 編集 works on; none while adding or browsing.
    std::optional<qint64> editedRow() const;
    // The text of the date box when adding or editing began; ｷｬﾝｾﾙ puts it back.
    QString m_text;
    // The row the last 更新 stored.
    QVariant m_storedRow;
};

}  // namespace company
