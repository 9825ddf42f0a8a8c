#pragma once
// 語句設定（条の指定）: the first step of setting the embedded phrases of the regulation in
// gBunshoCode and gKiteiCode from the export window. The user picks a chapter, then one of
// its articles that carry phrases (found afresh, through the work table 語句設定■条, each
// time the article list is entered), and 次へ opens the phrase settings of that article
// with the Word preview offered. The two lists are the chapter and article lists of the
// cascading lists (company/CascadingLists.h) under the regulation in work.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

namespace company {
class CascadingLists;
}

namespace phrases {

class frmGokusentakuSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmGokusentakuSub(QWidget* parent = nullptr);

    QLabel* Label11;  // guidance
    QLabel* Label4;   // 規則・規程:
    QLabel* Label10;  // the regulation's name
    QLabel* Label8;   // Code
    QLabel* Label2;   // 章:
    QLabel* Label3;   // 条:
    ui::DataCombo* DataCombo2;   // chapters in the document
    ui::DataCombo* DataCombo3;   // their articles with phrases
    std::array<QLabel*, 3> Label7{};  // [1] the chosen chapter's Code, [2] the article's
    QGroupBox* Frame1;  // the 担当者 notice of the regulations 34 and 32
    QLabel* Label1;
    QLabel* Label5;
    QPushButton* Command4;  // まとめて変換(&M): offered, no action of its own
    QPushButton* Command1;  // 次へ(&N)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    company::CascadingLists& lists() { return *m_lists; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    company::CascadingLists* m_lists;
};

}  // namespace phrases
