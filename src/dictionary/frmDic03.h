#pragma once
// 「章」の設定 .. 「イ～ネ」の設定: the record editor of the dictionary entries of one level
// (chapters, articles, paragraphs, items, circled or kana sub-items) under the parent chosen on
// the level page. Each row is one stored piece of an entry: its Code, its piece (結合), its
// text (an article: its heading and the formal name the documents print) and, below the
// article, whether it begins a paragraph (改行) and whether it stands for a template slot
// (テンプレート). What differs from level to level is read from the regulation model. A
// heading the documents print in brackets (an article's) is stored without the brackets
// typed around it, as the caption by the field says; an entry whose 結合 no editor writes is
// listed like the others, to be mended or deleted.
//
// 追加 adds a user entry (the next free user Code is offered; the Code of an entry of the
// parent adds a piece to it), 編集 changes a piece, 削除 deletes a piece or, with the last one,
// the entry with everything below it -- each refused while a composition holds the entry.
// 語句の挿入 and 参照の挿入 put a new embedded phrase (★, with the label the user gives) or a
// reference (◆, to a target picked with the level page's lists) into the text; 更新 stores
// their rows with the piece.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "company/Levels.h"
#include "dictionary/Entries.h"
#include "platform/db/Recordset.h"
#include "platform/ui/RecordEditor.h"

namespace dictionary {

class frmDic03 : public ui::RecordEditor {
    Q_OBJECT
public:
    // The editor of the entries of level `kind` ("2" to "7") under `parent` (the style, the
    // regulation and the codes of the entries above the level).
    frmDic03(company::Kind kind, const company::ElementKey& parent, QWidget* parent_ = nullptr);

    QLabel* Label4;                         // "文章形式:"
    QLabel* Label1;                         // the style's name
    std::array<QLabel*, 2> lblParent{};     // "規則・規程:", the parent's caption
    std::array<QLabel*, 2> Label10{};       // the regulation's name, the parent's Code and text
    std::array<QLabel*, 5> lblLabels{};     // Code, 結合, the text, 正式名称, テンプレート
    // Code, the text, 正式名称 (articles), テンプレート (below the article), 結合 (shown only)
    std::array<QLineEdit*, 5> txtFields{};
    QLabel* Label2;                         // the user Codes
    QLabel* Label3;                         // the length of the text
    QLabel* lblBrackets;                    // a heading the documents print in brackets is typed without them
    QCheckBox* chkKaigyou;                  // 改行
    QCheckBox* chkGoku;                     // 変数語句 (follows the text)
    QCheckBox* chkBangou;                   // 変数番号 (follows the text)
    QCheckBox* Check1;                      // 変更
    QCheckBox* Check3;                      // 選択
    QPushButton* cmdGoku;                   // 語句の挿入(&G)
    QPushButton* cmdSansho;                 // 参照の挿入(&R)
    QPushButton* Command1;                  // help

    db::Recordset rs1;

    void Command1_Click();
    void cmdGoku_Click();
    void cmdSansho_Click();
    // The check of the Code field as the user leaves it while adding; true when refused.
    bool nyuuryoku_check(int index);

    company::Kind kind() const { return m_kind; }
    // The phrases and references inserted since 追加 or 編集 began.
    const NewVariables& inserted() const { return m_inserted; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

    db::Connection& connection() override;
    void layoutGrid() override;
    void beginEntry(ui::RecordMode mode) override;
    void restoreEntry() override;
    void endEntry() override;
    bool mayAdd() override;
    bool entryComplete() override;
    ui::Refusal store(db::Connection& conn, bool adding) override;
    void afterStore(bool added) override;
    bool mayRemove() override;
    QString removeQuestion() override;
    ui::Refusal remove(db::Connection& conn) override;
    void afterRemove(bool removed) override;

private:
    // The element of the current row, or of the Code field while adding.
    company::ElementKey element() const;
    std::optional<qint64> currentPiece() const;
    void enableForm(bool on);
    PieceValues values() const;
    // Puts a marker into the text at the cursor, the text selected kept, and gives the text the
    // focus back.
    void insertMarker(const QString& marker);
    // The codes a new phrase (or reference) may not take besides those of the regulation: the
    // markers of the text being edited and the insertions not stored yet.
    QStringList takenCodes(bool phrases) const;

    company::Kind m_kind;
    company::ElementKey m_parent;
    NewVariables m_inserted;
    std::array<QString, 4> m_before;  // what ｷｬﾝｾﾙ puts back
    bool m_lineBreakBefore = false;
    int m_removedAt = 0;  // the row deleted last (0-based)
    qint64 m_storedId = 0;  // the row 更新 stored last
    bool m_wholeElement = false;  // 削除 takes the entry with everything below it
};

}  // namespace dictionary
