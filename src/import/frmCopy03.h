#pragma once
// 他社データ取込（種別の指定）: the last page of the import wizard. The user chooses the level
// of the element to import (a regulation down to a kana sub-item), picks the element in up
// to seven cascading lists filled from the source company (at the chosen level only the
// elements the source company added itself), and データ取込 runs that level's check and
// then its copy. The page stays open for the next import.

#include <QString>
#include <array>

#include "import/Import.h"

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace company {
class CascadingLists;
}

namespace importing {

class frmCopy03 : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kLevels = 7;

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

    // The seven cascading lists (fill on entry, Enter to the next, a choice empties the lists
    // below), reading the source company; list k, its caption and its Code label.
    company::CascadingLists& lists() { return *m_lists; }
    ui::DataCombo* list(int k) const;
    QLabel* caption(int k) const;
    // The level chosen on the page (1 to 7).
    int chosenLevel() const { return m_level; }

    void Option2_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void layOut(int level);
    // Says why the list of the chosen level holds nothing the import brings, when the source
    // holds nothing there that a user made (nothingToImport): true then, and when the source
    // could not be read (the failure shown).
    bool refusedForNothingToImport();
    // What the copy of the element asks first (importQuestion): true when nothing is asked or the
    // answer is はい.
    bool askedFirst(company::Kind kind, const company::ElementKey& key);
    // Runs the check of the element of `kind` that key names: true when the copy may follow;
    // false when the check refused the import (the refusal shown) or could not finish.
    bool runCheck(company::Kind kind, const company::ElementKey& key);
    // Runs the copy and tells its end.
    void runCopy(company::Kind kind, const company::ElementKey& key);

    company::CascadingLists* m_lists = nullptr;
    // The level chosen (1 to 7); gShubetsu follows it for the windows that read it.
    int m_level = 1;
};

}  // namespace importing
