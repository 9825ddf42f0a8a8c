#pragma once
// データエクスポート: the road from a composed regulation to its document. The user chooses
// what to produce (a regulation, an agreement, or the notification with the opinion letter),
// the writing style and the regulation, and runs the steps top to bottom: build the document
// data, edit company information and dates, set embedded phrases, replace the placeholders
// and send the text to Word.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"
#include "platform/ui/Opener.h"

namespace exporting {

// The title of a failure of データをWordへ送る: what failed, the Word output.
inline const QString kWordFailureTitle = QStringLiteral("Word出力エラー");

class frmExport : public ui::Form {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);

    QGroupBox* Frame4;                   // 種別
    std::vector<QRadioButton*> Option4;  // 規則・規程, 協約・協定, 就業規則届
    QGroupBox* Frame2;                   // 文章形式
    std::vector<QRadioButton*> Option2;  // である調, ですます調
    QGroupBox* Frame1;                   // 第１項の数字表示
    std::vector<QRadioButton*> Option1;  // 表示する, 表示しない
    QGroupBox* Frame3;                   // 表紙・目次の有無
    std::vector<QRadioButton*> Option3;  // 両方有, 表紙のみ有, 目次のみ有, 無
    QLabel* Label1;                      // 指定してください
    ui::DataList* DataList1;             // listed regulations of style '1'
    ui::DataList* DataList2;             // listed regulations of style '2'
    QGroupBox* Frame5;                   // the notification's choice, over the list area
    QGroupBox* Frame6;
    std::vector<QRadioButton*> Option5;  // 作成, 変更
    QLabel* Label3;                      // 就業規則届と意見書を作成します。
    QPushButton* Command5;               // データ作成
    QPushButton* Command3;               // help
    QPushButton* Command7;               // 基本設定・日付設定
    QPushButton* Command6;               // 埋込語句の設定
    QPushButton* Command4;               // 設定項目の置換
    QPushButton* Command1;               // データをWordへ送る
    QPushButton* Command2;               // 閉じる
    std::vector<QLabel*> Label2;         // the arrows between the steps
    ui::OutputStatusBar* StatusBar1;     // the full path of the document written

    void Option2_Click(int index);
    void Option4_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    // The choice every action starts from: the writing style (gBunshoCode) and the
    // regulation chosen in that style's list (gKiteiCode). Refuses with the window's messages
    // and returns false when either is missing.
    bool takeChoice();
    // The list of the chosen writing style (null when no style is chosen).
    ui::DataList* chosenList() const;
    // The chosen kind: 0 規則・規程, 1 協約・協定, 2 就業規則届, -1 none.
    int chosenKind() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Fills the list of a style (1 or 2) with the listed regulations of a document kind
    // ('1' rules and regulations, '2' agreements).
    void readList(int style, const QString& documentKind);
    void readLists(const QString& documentKind);
};

}  // namespace exporting
