#pragma once
// The insert dialog (追加): lists the dictionary entries of the kind to insert under the
// parent of the row chosen in a row view, shows the Code of the chosen entry, hands 追加 to
// the insertion of the pair (kind of the chosen row, kind to insert) and on 閉じる shows
// the row view that fits the row again, with its reload flag set. The dialog itself never
// writes to the company database.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "composition/Selection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

namespace composition {

struct InsertAction;

class frmMakesentaku_tsuika : public ui::Form {
    Q_OBJECT
public:
    explicit frmMakesentaku_tsuika(QWidget* parent = nullptr);

    QPushButton* Command1;               // 追加(&A)
    QPushButton* Command2;               // 閉じる(&C)
    QPushButton* Command3;               // help
    QLabel* Label1;                      // the instruction of the kind
    ui::DataCombo* DataCombo1;           // the entries; its bound value is the chosen Code
    QGroupBox* Frame1;                   // データ表示
    std::vector<QRadioButton*> Option1;  // すべて表示, 未選択のデータのみ表示, ユーザー作成データのみ表示
    QLabel* Label50;                     // the Code of the chosen entry
    QLabel* Label51;                     // "Code："

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void DataCombo1_Change();
    void Option1_Click(int index);

protected:
    void Form_Load() override;

private:
    void placeOptionsBelowTheCaption();
    // Back to the row view of the row acted on, which reads its rows again.
    void backToTheRowView();
    // Fills the list for the pair in work under the filter; a pair outside the twenty does
    // nothing. Refills enable 追加 exactly when entries were found.
    void fillList(int filter);

    // What the row view handed over, read when the dialog loads; after an insertion it names
    // the element inserted, and goes back to the program-wide variables.
    Selection m_selection;
    const InsertAction* m_action = nullptr;
};

}  // namespace composition
