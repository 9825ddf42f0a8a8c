#pragma once
// ディクショナリ管理（種別の指定）: the level page of the dictionary maintenance. The user
// chooses the level to maintain and, for a level below the regulations, the entries above it
// through the cascading lists; 次へ opens the editor of the level. Each time the page becomes
// active again it checks that the entries still chosen in its lists stand as they were, since
// the editor may have changed or deleted them.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {
class DataCombo;
}

namespace company {
class CascadingLists;
}

namespace dictionary {

class frmDicsentakuSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmDicsentakuSub(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1{};     // (0) "規則・規程:" of list 1, (1) "文章形式:"
    QLabel* Label10;                     // the style's name
    QGroupBox* Frame2;                   // 種別
    std::vector<QRadioButton*> Option2;  // the seven levels
    QLabel* Label8;                      // the Code column header
    QLabel* Label11;                     // the guidance
    QLabel* lblNoChapter;                // why the chapter list of the chosen regulation is empty
    std::array<QLabel*, 6> Label7{};     // the Codes chosen in lists 1 to 6
    // The lists of regulations, chapters, articles, paragraphs, items and circled sub-items.
    ui::DataCombo* DataCombo1;
    ui::DataCombo* DataCombo2;
    ui::DataCombo* DataCombo3;
    ui::DataCombo* DataCombo4;
    ui::DataCombo* DataCombo5;
    ui::DataCombo* DataCombo6;
    QPushButton* Command1;  // 次へ(&N)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    void Option2_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    company::CascadingLists& lists() { return *m_lists; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The level chosen by the options: 1 (regulations) to 7 (kana sub-items); 0 when none is.
    int chosenLevel() const;
    // Opens the editor of the chosen level for the entries chosen above it.
    void openEditor();
    // Shows lblNoChapter while the chosen level lies below the chapters and the regulation
    // chosen for it has none: its chapter list would be empty.
    void showChapterNote();
    company::CascadingLists* m_lists;
};

}  // namespace dictionary
