#pragma once
// 埋込語句の設定: the embedded phrases of one article (gBunshoCode, gKiteiCode, gShoCode,
// gJoCode), one row each with its label, its value and its code, the values stored in one
// transaction. Every phrase of the article has its row; the rows scroll when there are more
// than fit. Opened from the article chooser (gGokuSubFlag True: the Word preview is offered)
// or from the article row view.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Opener.h"

class QScrollArea;

namespace phrases {

class frmGokusentaku_01 : public ui::Form {
    Q_OBJECT
public:
    explicit frmGokusentaku_01(QWidget* parent = nullptr);

    std::vector<QLabel*> Label4;  // header captions
    std::vector<QLabel*> Label1;  // style, regulation, chapter, article
    QLabel* Label5;               // "Code"
    // One row per phrase: label, value box, code. Row 0 exists from the start (it carries
    // the notice of an article without phrases).
    std::vector<QLabel*> Label2;
    std::vector<QLineEdit*> Text1;
    std::vector<QLabel*> Label3;
    QPushButton* Command1;  // help
    QPushButton* Command2;  // 更新(&U)
    QPushButton* Command3;  // キャンセル(&C) / 閉じる(&C)
    QPushButton* Command4;  // Wordで確認(&E)
    QScrollArea* rowArea;
    ui::OutputStatusBar* StatusBar1;  // the full path of the preview written

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text1_GotFocus(int index);
    // The check of one box; failed is set when the text is refused (after its message).
    void nyuuryoku_check(QLineEdit* box, bool& failed);

    // Rows in use (their box is shown).
    int shownRows() const;
    // The number of rows that fit without scrolling.
    static constexpr int kVisibleRows = 15;

protected:
    void Form_Load() override;
    QString unstoredTyping() const override;

private:
    void loadHeaderAndRows();
    // Makes row i (label, box, code), hidden.
    void addRow(int i);
    void resizeRowArea();
    void layoutRows();

    // The values of the rows in use: as loaded or last stored, and now.
    QStringList typedValues() const;
    QStringList m_stored;

    QWidget* m_rows = nullptr;
};

}  // namespace phrases
