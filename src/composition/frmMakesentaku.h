#pragma once
// The regulation list (データ作成（規則・規程・協定の指定）): the regulations of each writing
// style, with three kinds of processing: open one for composition, put one on the company's
// list, take one off it.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "platform/ui/DataBound.h"
#include "platform/ui/Form.h"

namespace composition {
enum class PlaceholderList;
}

namespace composition {

class frmMakesentaku : public ui::Form {
    Q_OBJECT
public:
    explicit frmMakesentaku(QWidget* parent = nullptr);

    QGroupBox* Frame1;                   // 文章形式
    std::vector<QRadioButton*> Option1;  // である調, ですます調
    QGroupBox* Frame2;                   // 処理区分
    std::vector<QRadioButton*> Option2;  // データ作成, リストに追加, リストから外す
    ui::DataList* DataList1;             // regulations of style '1'
    ui::DataList* DataList2;             // regulations of style '2'
    QLabel* Label1;                      // the instruction
    QPushButton* Command1;               // 次へ(&N) / 更新(&U)
    QPushButton* Command2;               // 閉じる(&C)
    QPushButton* Command3;               // help
    QGroupBox* Frame3;                   // Excelで一覧表示
    QPushButton* Command4;               // 基本語句
    QPushButton* Command5;               // 埋込語句
    QPushButton* Command6;               // 参照条文番号
    QPushButton* Command7;               // テンプレート

    void Option1_Click(int index);
    void Option2_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The lists of the frame Excelで一覧表示: basic phrases, embedded phrases, article-number
    // references, template slots of the chosen regulation.
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Reads the list of a style again: the regulations on the company's list (listed) or
    // those not on it.
    void readList(int style, bool listed);
    // Whether the chosen 処理区分 shows the regulations on the list.
    bool showsListed() const;
    // gBunshoCode and gKiteiCode from the chosen style and the regulation chosen in its list;
    // refuses (message, focus on that list) when no regulation is chosen.
    bool chooseRegulation();
    // Asks (default いいえ) before the regulation chosen to go off the list takes its
    // composition with it; true for はい.
    bool takingOffConfirmed();
    // The Excel lists work on the regulation chosen in the visible list, whatever the 処理区分.
    void excelList(composition::PlaceholderList list);
};

}  // namespace composition
