#pragma once
// The preamble (前文, Code "01") of one regulation in one writing style, as its two editors
// read and write it: stored as one row of 前文 per piece, in 結合 order ("0" for the only
// piece, "1".."n" otherwise; company::dictionaryPieces reads whatever else a file holds).
//
// The editor of a shipped regulation (below "70") shows up to seven free-text pieces; the
// row editor of a user regulation ("70" and above) shows fifteen rows, each plain text
// (文章), an embedded phrase (語句, "★code★" backed by a record of 変数テーブル語句 with
// 種別 '10') or a basic phrase (基本語句, "☆code☆"). While the preamble is in use (inserted
// into the company's composition of the regulation in that style) neither editor may change
// the number of pieces; the shipped editor may not move a marker and the row editor may
// not change a piece's kind.
//
// While the row editor is open, 変数テーブル語句更新前 holds the phrase records of its
// 語句 rows as read when it opened, and 変数テーブル語句更新後 the work copy: one record per
// code that a 語句 row keeps. A save re-creates each kept phrase from the work copy and
// deletes the phrases that no 語句 row keeps any more, where the other writing style's
// preamble does not hold their marker either; it reads only the work records of the
// regulation it saves. The work tables are one per company, not one per editor: only the
// modal row editor, between its open and its save, fills them (openPreambleRows empties them
// first) and calls keepWorkCopy, which works on the whole work copy.
//
// Every procedure that writes runs in db::inTransaction: a failure leaves every table as it
// was and throws db::RolledBack. Refusals are answers, never failures: nothing is written.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/ui/Refusal.h"

namespace db {
class Connection;
}

namespace dictionary {

// ---- texts the editors check and show

// A piece's text: at most 250 CP932 bytes, no quote characters; the label the check names.
inline constexpr int kPieceTextLimit = 250;
inline const QString kPieceTextLabel = QStringLiteral("･･･文章");

// Why an update was refused before anything was written.
enum class UpdateRefusal {
    None,
    TooManyStored,  // more pieces are stored than the editor shows
    PieceCount,     // in use: the number of pieces would change
    Emptied,        // a shipped agreement's preamble would be emptied
    Markers,        // in use: a piece would gain or lose ★ or ☆
    KindChanged,    // in use: a piece would change its kind
    RowEmptied,     // in use: an emptied row would move the later pieces up (their number or kinds change)
    BasicUnchosen,  // a 基本語句 row has no phrase chosen
};

// The critical message of a refusal (for TooManyStored, the pieces the editor shows; for
// RowEmptied and BasicUnchosen, the row refused, from 1).
ui::Refusal refusalMessage(UpdateRefusal refusal, int shownPieces, int row = 0);

// ---- what both editors share

struct StoredPiece {
    QString text;
    QString joinKind;  // 結合種別 as stored
    bool kaigyou = false;
    bool henkou = false;
    bool sentaku = false;
};

// The stored pieces of the preamble, in the order every reader takes pieces in
// (company::dictionaryPieces), whatever their 結合.
std::vector<StoredPiece> storedPieces(db::Connection& conn, const QString& bunsho, const QString& kitei);

// True when the preamble stands in the company's composition of the regulation in this style.
bool preambleInUse(db::Connection& conn, const QString& bunsho, const QString& kitei);

// Gives each preamble phrase of the regulation (種別 '10') the 結合 of the stored piece that
// holds its marker: "" when the preamble is one piece, the last such piece's 結合 otherwise;
// a phrase whose marker no piece holds keeps its 結合. Writes without a transaction of its
// own (its callers run it inside theirs).
void numberPreamblePhrases(db::Connection& conn, const QString& bunsho, const QString& kitei);

// ---- the editor of a shipped regulation: seven pieces

inline constexpr int kShippedPieces = 7;

struct ShippedPieces {
    std::array<QString, kShippedPieces> texts;      // box i holds piece i+1; "" for none
    std::array<bool, kShippedPieces - 1> breaks{};  // breaks[k]: 改行 before the piece in box k+1
    bool operator==(const ShippedPieces&) const = default;
};

// The preamble as the editor last read it.
struct ShippedAsRead {
    ShippedPieces shown;  // the stored pieces from box 0 on (the first seven)
    int storedCount = 0;
    bool sentakuFlag = false;  // 選択フラグ of the last piece shown
    bool henkouFlag = false;   // 変更フラグ of the stored pieces
    // Whether the text of box i held ★ (marks[i]) and ☆ (marks[i + 7]).
    std::array<bool, 2 * kShippedPieces> umekomiFlag{};
};

ShippedAsRead readShippedPreamble(db::Connection& conn, const QString& bunsho, const QString& kitei);

struct ShippedStored {
    UpdateRefusal refusal = UpdateRefusal::None;
    ShippedAsRead stored;  // after a store: the pieces as stored, read in its transaction
};

// Writes the boxes back as the preamble's pieces, one per non-empty box, in one
// transaction, numbers the regulation's preamble phrases and reads the pieces again; or
// refuses (nothing written). bunshoShubetsu is the regulation's 文章種別 ('2' an agreement).
ShippedStored storeShippedPreamble(db::Connection& conn, const QString& bunsho, const QString& kitei,
                                   const QString& bunshoShubetsu, const ShippedPieces& edit,
                                   const ShippedAsRead& asRead);

// Why box `box` of the shipped editor may not be emptied now -- its update would refuse the boxes
// as they stand with it empty: the preamble in use (the number of pieces would change), a shipped
// agreement's left without a piece -- said with what to type instead, for the refusal of a text
// that shows nothing; empty where it may be emptied. Reads only.
QString shippedPieceKeptFromEmptying(db::Connection& conn, const QString& bunsho, const QString& kitei,
                                    const QString& bunshoShubetsu, const ShippedPieces& edit, const ShippedAsRead& asRead,
                                    int box);

// ---- the row editor of a user regulation: fifteen rows

inline constexpr int kPreambleRows = 15;

enum class RowKind { Text, Phrase, Basic };
// The stored 結合種別 of a kind: "0", "1", "3".
QString joinKindCode(RowKind kind);
// The kind a stored piece shows as: 語句 for 結合種別 "1", 基本語句 for "3", where its text is
// that one marker alone (company::textFitsJoinKind); 文章 for anything else, a piece whose text
// holds more than its 結合種別 says included, so that a store keeps its text whole.
RowKind rowKindOf(const QString& joinKind, const QString& text);

struct PreambleRow {
    RowKind kind = RowKind::Text;
    QString text;          // a 文章 row's text
    QString code;          // a 語句 or 基本語句 row's four-digit code ("" while none is chosen)
    QString value;         // a 語句 row's phrase value, a 基本語句 row's phrase name
    bool known = false;    // the status 既 (phrase found, basic phrase chosen); 未 otherwise
    bool kaigyou = false;  // 改行 before the row's piece (never for row 0)

    // The row yields a piece: its text (文章) or its code (語句, 基本語句) is not empty.
    bool hasContent() const;
    // The stored text of its piece: the text, "★code★" or "☆code☆".
    QString pieceText() const;
    bool operator==(const PreambleRow&) const = default;
};

using PreambleRowSet = std::array<PreambleRow, kPreambleRows>;

// The question before the kind of row r (0 to 14) changes, and whether its はい drops what the
// row holds: a 文章 row's text, a 語句 row's phrase (by its value), a 基本語句 row's basic
// phrase (by its name). Such a question names what goes and says it cannot be undone, to be
// asked with いいえ first (ui::askBeforeLosing); a row that holds nothing is asked plainly.
struct KindChangeQuestion {
    QString text;
    bool losing = false;
};
KindChangeQuestion kindChangeQuestion(const PreambleRow& row, int r);

// The preamble as the row editor last read it.
struct PreambleRowsAsRead {
    PreambleRowSet rows;  // the first fifteen stored pieces from row 0 on; empty 文章 rows after
    int storedCount = 0;
    bool sentakuFlag = false;  // 選択フラグ of the last piece shown
};

// Opening the row editor: empties its four work tables and loads into 変数テーブル語句更新前
// and 更新後 one copy of the phrase record of each code of a 語句 row (found once by its
// code, the regulation and 種別 '10'), in one transaction; then the rows as read.
PreambleRowsAsRead openPreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei);

// The stored rows again (reads only): a 語句 row shows its phrase's value when its record is
// found once, a 基本語句 row its phrase's name.
PreambleRowsAsRead readPreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei);

// Makes the work copy hold the codes that 語句 rows keep and no other: drops the records of
// other codes and takes back, from 変数テーブル語句更新前, a kept code's record that a kind
// change dropped. In one transaction. Only the modal row editor calls it (the work copy holds
// the one regulation it opened).
void keepWorkCopy(db::Connection& conn, const QStringList& phraseCodes);

// The codes of the 語句 rows (each once), optionally leaving one row out.
QStringList phraseCodes(const PreambleRowSet& rows, int except = -1);

struct RowsStored {
    UpdateRefusal refusal = UpdateRefusal::None;
    int refusedRow = -1;  // RowEmptied: the row emptied; BasicUnchosen: the row without its phrase (0 to 14)
    // The rows whose phrase could not be written again (no work record, or more than one
    // for the code): their piece is stored, their phrase record left as it was.
    std::vector<int> phraseErrorRows;
    PreambleRowsAsRead stored;  // after a store: the rows as stored, read in its transaction
};

// The same for row `row` (0 to 14) of the row editor, its rows as they stand. Reads only.
QString rowKeptFromEmptying(db::Connection& conn, const QString& bunsho, const QString& kitei, const PreambleRowSet& rows,
                            const PreambleRowsAsRead& asRead, int row);

// The update of the row editor: refuses (nothing written; a 基本語句 row without its phrase
// after the refusals of a preamble in use) or, in one transaction, replaces
// the stored pieces by one piece per row with content, re-creates the phrase of every 語句
// row from the work copy (選択フラグ as the preamble's use in a composition of either style),
// deletes the phrases of 更新前 whose code the work copy no longer holds (but those whose
// marker the other writing style's preamble holds: phrase rows have no style), numbers the
// preamble's phrases and reads the rows again.
RowsStored storePreambleRows(db::Connection& conn, const QString& bunsho, const QString& kitei,
                             const PreambleRowSet& rows, const PreambleRowsAsRead& asRead);

// ---- the basic-phrase chooser

struct BasicPhrase {
    QString name;    // the list entry
    QString code;    // its basic-phrase code
    QString legend;  // the legend line
};
// 事業場名 (0001), 従業員氏名 (0010), 日付 (0030), in list order.
const std::vector<BasicPhrase>& basicPhrases();
// The name of the basic phrase of a code; empty for a code not in the list.
QString basicPhraseName(const QString& code);

// Records a choice in 基本語句更新後, in one transaction: the records of the former code go,
// one record (new code, row number "1".."15") comes.
void recordBasicPhraseChoice(db::Connection& conn, const QString& formerCode, const QString& code, int rowNumber);

}  // namespace dictionary
