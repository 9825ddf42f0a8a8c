#pragma once
// 「前文」の設定 of a shipped regulation (gKiteiCode below "70") in the writing style
// gBunshoCode: up to seven pieces, each in its own box, with a 改行 mark before every piece
// after the first. 更新 writes the pieces back in one transaction (dictionary/Preamble.h
// says what it refuses); after a refused update the boxes show the texts as last read, after
// a failed one (nothing written) they keep what the user typed, to be stored by the next 更新.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "dictionary/Preamble.h"
#include "platform/ui/Form.h"

namespace dictionary {

class frmDic02 : public ui::Form {
    Q_OBJECT
public:
    explicit frmDic02(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label4{};                      // 文章形式:, 規則・規程:
    std::array<QLabel*, 2> Label1{};                      // the style's and the regulation's names
    QCheckBox* Check2;                                    // 変更 (shown, not editable)
    QCheckBox* Check3;                                    // 選択 (shown, not editable)
    QLabel* Label2;                                       // the length notice
    std::array<QLabel*, kShippedPieces> Label3{};         // piece numbers
    std::array<QPlainTextEdit*, kShippedPieces> Text1{};  // the pieces
    std::array<QCheckBox*, kShippedPieces - 1> Check1{};  // 改行 before pieces 2 to 7
    QPushButton* Command1;                                // help
    QPushButton* Command2;                                // 更新(&U)
    QPushButton* Command3;                                // キャンセル(&C)
    QLabel* Label30;                                      // how to change the number of pieces of a preamble in use

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_GotFocus(int index);
    // The check of one box; failed is set when its text is refused (after the message).
    void nyuuryoku_check(QPlainTextEdit* box, bool& failed);
    // Puts the texts as last read back into the boxes; the marks stay as they are.
    void modoshi();

    // The preamble as last read (at opening, after an update).
    const ShippedAsRead& asRead() const { return m_asRead; }

protected:
    void Form_Load() override;
    QString unstoredTyping() const override;

private:
    ShippedPieces boxes() const;
    void showRead(const ShippedAsRead& read);

    ShippedAsRead m_asRead;
};

}  // namespace dictionary
