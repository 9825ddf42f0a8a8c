#pragma once
// The regulation row view (条までの設定): the title, preamble, chapter and article rows of
// the regulation under composition, one line per row of 作成データ補助～条, and the action
// command that hands the chosen action to the insert dialog, the removal dialog or the
// article row view.

#include <QPushButton>

#include "composition/RowView.h"

namespace db {
class Recordset;
}

class frmMakesentakuSub : public composition::RowViewForm {
    Q_OBJECT
public:
    explicit frmMakesentakuSub(QWidget* parent = nullptr);

    // What a line stands for.
    struct Line {
        QString shubetsu;  // 種別: '1' title, '10' preamble, '2' chapter, '3' article
        QString zenCode;   // "01" (the preamble's Code) when the row has a regulation code
        QString shoCode;   // 章Code
        QString joCode;    // 条Code
        QString ketsugou;  // 結合
    };
    std::vector<Line> lines;

    QLabel* Label10;  // the writing style's name
    QLabel* Label4;   // ※データがありません
    QPushButton* Command1;  // 処理(&P)
    QPushButton* Command2;  // 閉じる(&C)
    QPushButton* Command3;  // help

    void Hairetsu();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    const composition::RowKind* lineKind(int line) const override;

private:
    void fillLine(int i, const db::Recordset& rows, int r);
    // Closes the view and hands the next window to the navigator.
    void handOverTo(QDialog* (*factory)());
};
