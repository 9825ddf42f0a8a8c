#pragma once
// 他社データ取込（種別の指定）: the last page of the import wizard. The user chooses the level
// of the element to import (a regulation down to a kana sub-item), picks the element in up
// to seven cascading lists filled from the source company (at the chosen level only the
// elements the source company added itself), and データ取込 runs that level's check and
// then its copy. The page stays open for the next import.

#include <QString>
#include <array>
#include <optional>

#include "import/Import.h"

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace importing {

class frmCopy03 : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kLevels = 7;
    using Check = ui::Refusal (*)(db::Connection& own, db::Connection& source, const company::ElementKey& key);
    using Copy = void (*)(db::Connection& own, db::Connection& source, const company::ElementKey& key);

    explicit frmCopy03(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1{};  // [0] the caption of row 1, [1] "文章形式:"
    QLabel* Label10 = nullptr;        // the writing style's name, read from the source
    QGroupBox* Frame2 = nullptr;      // 種別
    std::array<QRadioButton*, kLevels> Option2{};  // the level: option i chooses level i + 1
    QPushButton* Command3 = nullptr;  // help
    QLabel* Label8 = nullptr;         // heading of the code column
    QLabel* Label11 = nullptr;        // the instruction of the level
    QLabel* Label2 = nullptr;         // the captions of rows 2 to 7
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label20 = nullptr;
    std::array<QLabel*, kLevels> Label7{};  // the Code chosen in the list of each row
    ui::DataCombo* DataCombo1 = nullptr;    // regulations
    ui::DataCombo* DataCombo2 = nullptr;    // chapters
    ui::DataCombo* DataCombo3 = nullptr;    // articles
    ui::DataCombo* DataCombo4 = nullptr;    // paragraphs
    ui::DataCombo* DataCombo5 = nullptr;    // items
    ui::DataCombo* DataCombo6 = nullptr;    // circled sub-items
    ui::DataCombo* DataCombo7 = nullptr;    // kana sub-items
    QPushButton* Command1 = nullptr;        // データ取込
    QPushButton* Command2 = nullptr;        // 閉じる

    // The verdict of the last check: True stops the copy that follows it.
    bool chushiFlag = false;

    // The list of row k (1 to 7) and its caption.
    ui::DataCombo* list(int k) const { return m_lists.at(k - 1); }
    QLabel* caption(int k) const { return m_captions.at(k - 1); }
    // The level chosen on the page (1 to 7).
    int chosenLevel() const { return m_level; }

    void Option2_Click(int index);
    void DataCombo_GotFocus(int k);
    void DataCombo_Change(int k);
    bool DataCombo_KeyPress(int k, int key);  // true: the key is swallowed
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void layOut(int level);
    // Runs a level's check and keeps its verdict in chushiFlag.
    void runCheck(Check check, const company::ElementKey& key);
    // Runs a level's copy unless the check stopped the import, and tells its end.
    void runCopy(Copy copy, const company::ElementKey& key);

    std::array<ui::DataCombo*, kLevels> m_lists{};
    std::array<QLabel*, kLevels> m_captions{};
    int m_level = 1;
};

}  // namespace importing
