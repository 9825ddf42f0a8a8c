#pragma once
// 「前文」の設定 of a user regulation (gKiteiCode "70" and above) in the writing style
// gBunshoCode: fifteen rows in a scrolled area, each plain text (文章), an embedded phrase
// (語句, only as stored) or a basic phrase (基本語句, chosen in frmDic_kihongoku with the
// row's 設定). The user turns a row into 文章 or 基本語句 with its kind buttons; 更新 stores
// the rows with content as the preamble's pieces (dictionary/Preamble.h).
//
// The window keeps the rows as it last read them (at opening, after an update): a refused
// update shows them again, and while the preamble is in use the kinds and the number of
// pieces are checked against them. A failed update (nothing written) leaves the rows as the
// user made them, to be stored by the next 更新.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <optional>

#include "dictionary/Preamble.h"
#include "platform/ui/Form.h"

namespace dictionary {

class frmDic02_2 : public ui::Form {
    Q_OBJECT
public:
    explicit frmDic02_2(QWidget* parent = nullptr);

    template <typename T>
    using Rows = std::array<T*, kPreambleRows>;

    std::array<QLabel*, 2> Label4{};  // 文章形式:, 規則・規程:
    std::array<QLabel*, 2> Label1{};  // the style's and the regulation's names
    QCheckBox* Check2;                // 変更 (never ticked)
    QCheckBox* Check3;                // 選択 (never ticked)
    QPushButton* Command1;            // help
    QLabel* Label2;                   // the length notice
    QFrame* Picture1;                 // the row area (measured in character cells)
    QScrollBar* VScroll1;
    QLabel* Label30;        // how to change kinds and the number of pieces in use
    QPushButton* Command2;  // 更新(&U)
    QPushButton* Command3;  // キャンセル(&C)

    // The rows: element r belongs to the row numbered r + 1.
    Rows<QLabel> Label3{};         // the row number
    Rows<QGroupBox> Frame1{};      // the row's kind buttons
    Rows<QRadioButton> Option1{};  // 文章
    Rows<QRadioButton> Option2{};  // 語句 (disabled: a 語句 row comes only from a stored piece)
    Rows<QRadioButton> Option3{};  // 番号 (disabled)
    Rows<QRadioButton> Option4{};  // 基本語句
    Rows<QRadioButton> Option5{};  // ﾃﾝﾌﾟﾚｰﾄ (disabled)
    Rows<QPlainTextEdit> Text1{};  // a 文章 row's text
    Rows<QPushButton> Command4{};  // 設定: the basic-phrase chooser
    Rows<QLabel> Label5{};         // 未 (red) / 既 (blue)
    Rows<QLabel> Label6{};         // a 語句 row's phrase value, a 基本語句 row's phrase name
    Rows<QLabel> Label7{};         // "Code:"
    Rows<QLabel> Label8{};         // the code
    Rows<QCheckBox> Check1{};      // element r: 改行 before row r + 2; the last is hidden

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click(int index);
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Option4_Click(int index);
    void VScroll1_Change();
    void Text1_GotFocus(int index);
    // The check of one row's text; failed is set when it is refused (after the message).
    void nyuuryoku_check(QPlainTextEdit* box, bool& failed);

    // The kind now in effect of each row.
    const std::array<RowKind, kPreambleRows>& gyouShubetsu() const { return m_gyouShubetsu; }
    // The rows as last read, with the number of stored pieces and 選択フラグ.
    const PreambleRowsAsRead& shoki() const { return m_shoki; }
    // While false the kind buttons do nothing (the window is setting its rows itself).
    bool junbiFlag() const { return m_junbiFlag; }
    // What the rows show now.
    PreambleRowSet currentRows() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    QString unstoredTyping() const override;

private:
    void makeRow(int r);
    // Every row the empty 文章 look at its unscrolled place, numbered.
    void frmhyouji_a();
    // Shows one row as the model says (its 改行 mark too, from row 1 on).
    void showRow(int r, const PreambleRow& row);
    // Shows the rows as read (at opening, after an update or a revert): what the window then
    // holds is what is stored.
    void showRows(const PreambleRowSet& rows);
    void showKindButtons(int r, RowKind kind);
    // Places the rows for the scroll value.
    void layoutRows();
    void setScrollRange();
    void ensureRowVisible(int r);
    // The kind change of a row, asked for by a click on one of its kind buttons.
    void changeKind(int r, RowKind target);
    // After a refusal: every row as last read, the work copy with them.
    void koushin_a();
    double innerHeightCells() const;

    QWidget* m_area = nullptr;
    std::array<RowKind, kPreambleRows> m_gyouShubetsu{};
    PreambleRowsAsRead m_shoki;
    // What the rows showed as they were last shown as read.
    std::optional<PreambleRowSet> m_stored;
    bool m_junbiFlag = false;
};

}  // namespace dictionary
