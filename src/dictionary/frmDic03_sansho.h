#pragma once
// 参照先の指定: picks the target of a new reference (◆) that the level editor puts into an
// entry's text: the kind of the target and, through the cascading lists of the dictionary
// selection, the target itself in the writing style in work -- a regulation, the name of a
// regulation alone, or a chapter, article, paragraph, item, circled or kana sub-item with the
// entries above it. An element that holds the referring entry cannot be its target (its number
// would not print). The window says what the marker prints for the kind chosen -- the whole
// designation (第N条, 前条, 第N条第M項, ...), so that nothing of it is typed around the marker
// -- and, for a regulation, what each of the two ways does where it is not built: the
// regulation itself goes with it (for a sentence that means nothing without it), its name
// prints anyway (for a regulation the company has in any case).

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "company/Levels.h"
#include "platform/ui/Form.h"

namespace company {
class CascadingLists;
}

namespace dictionary {

class frmDic03_sansho : public ui::Form {
    Q_OBJECT
public:
    // The referring entry: its level and its element (style, regulation and codes).
    frmDic03_sansho(company::Kind ownerKind, const company::ElementKey& owner, QWidget* parent = nullptr);

    QLabel* Label11;                     // the guidance
    QGroupBox* Frame2;                   // 参照先の種別
    std::vector<QRadioButton*> Option2;  // regulation, its name alone, chapter .. kana sub-item
    QLabel* lblPrints;                   // what the marker prints for the chosen kind
    QLabel* Label8;                      // the Code column header
    QPushButton* Command1;               // 決定(&O)
    QPushButton* Command2;               // ｷｬﾝｾﾙ(&C)

    // Shows the lists down to the chosen kind and what a marker of that kind prints.
    void Option2_Click(int index);
    void Command1_Click();
    void Command2_Click();

    company::CascadingLists& lists() { return *m_lists; }
    // The target chosen by 決定: its level and element; nullopt when the window was left
    // otherwise.
    std::optional<company::Kind> targetKind() const { return m_targetKind; }
    const company::ElementKey& target() const { return m_target; }
    // Whether the target chosen is the regulation's name alone (company::kRegulationNameKind).
    bool nameAlone() const { return m_nameAlone; }

protected:
    void Form_Load() override;

private:
    // The option chosen (an index of Option2); -1 for none.
    int chosenOption() const;

    company::Kind m_ownerKind;
    company::ElementKey m_owner;
    company::CascadingLists* m_lists;
    std::optional<company::Kind> m_targetKind;
    company::ElementKey m_target;
    bool m_nameAlone = false;
};

}  // namespace dictionary
