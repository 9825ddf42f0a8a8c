#pragma once
// 「規則・規程・協定」の設定: the record editor of the regulation records (規程) of the writing
// style in work. The current record shows in three fields (Code, 表示名称, 正式名称), the
// flags 変更 and 選択 and the kind (規則・規程 / 協約・協定); ★前文あり★ tells whether the
// regulation has a preamble, and 前文の編集 opens the preamble editor of the current
// regulation. User regulations (70 to 99) are added, edited (a changed Code is carried through
// every table that holds it, after a question where it touches what the other writing style
// uses) and deleted (with everything that depends on them) in one transaction each.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "dictionary/Kitei.h"
#include "platform/db/Recordset.h"
#include "platform/ui/RecordEditor.h"

class QCheckBox;
class QLineEdit;

namespace dictionary {

class frmDic01 : public ui::RecordEditor {
    Q_OBJECT
public:
    explicit frmDic01(QWidget* parent = nullptr);

    QLabel* Label4;                     // "文章形式:"
    QLabel* Label1;                     // the style's name
    std::array<QLabel*, 3> lblLabels{}; // "Code:", "表示名称:", "正式名称:"
    std::array<QLineEdit*, 3> txtFields{};  // Code, 表示名称 (規程), 正式名称
    QLabel* Label2;                     // "数字で1～99（ユーザー設定は70～99）"
    QLabel* Label3;                     // "全角で40字以内"
    QLabel* Label5;                     // "全角で40字以内"
    QGroupBox* Frame1;                  // 【文章種別】
    std::array<QRadioButton*, 2> Option1{};  // 規則・規程 ('1'), 協約・協定 ('2')
    QCheckBox* Check1;                  // 変更
    QCheckBox* Check3;                  // 選択
    QPushButton* Command1;              // help
    QLabel* Label6;                     // ★前文あり★
    QPushButton* Command2;              // 前文の編集(&Z)

    db::Recordset adoPrimaryRS;

    // Window state kept while adding or editing.
    QString msOldCode, msOldKitei, msOldSeishiki, msOldHenkou, msOldSentaku;
    bool mbDeleteFlag = false;
    // The Code 更新 last stored.
    QString m_storedCode;

    void Command1_Click();
    void Command2_Click();
    // The check of a field as the user leaves it; true when the field's content is refused.
    bool nyuuryoku_check(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;

    db::Connection& connection() override;
    void layoutGrid() override;
    void beginEntry(ui::RecordMode mode) override;
    void restoreEntry() override;
    void endEntry() override;
    bool entryComplete() override;
    ui::Refusal store(db::Connection& conn, bool adding) override;
    bool mayRemove() override;
    QString removeQuestion() override;
    ui::Refusal remove(db::Connection& conn) override;
    void afterRemove(bool removed) override;
    void afterStore(bool added) override;

private:
    // Opening and every activation: the records read anew, the one of the Code current (the
    // first one when no record has it).
    void initialise(const QString& code = QString());
    // The Code of the current record; empty when there is none.
    QString currentCode() const;
    // Makes the record of the Code current, else the first one.
    void standOn(const QString& code);
    // The indicators of the current record: gKiteiCode, ★前文あり★ and, unless a deletion is
    // laying the grid out again, the kind.
    void showCurrent();
    // The kind options from 文章種別 of the current record; none chosen.
    void showKind();
    void clearKind();
    void enableForm(bool on);
    QString kindChosen() const;
    // What 更新 asks before it writes, where the entry touches the other writing style's
    // regulation (entryMeets: a record of another regulation coming under a Code that style holds
    // refused; the same asked about; an edit that would make the two differ asked about), and a
    // changed Code (recodeQuestion); false after いいえ, a refusal or a failure.
    bool askedFirst();
};

}  // namespace dictionary
