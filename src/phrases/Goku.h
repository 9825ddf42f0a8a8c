#pragma once
// The embedded phrases (★ markers) of one article and their values in 変数テーブル語句,
// and the articles of a chapter that carry phrases (the chooser's work table 語句設定■条).

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace phrases {

// The limits of a phrase value: CP932 bytes, and the label the field checks name.
inline constexpr int kValueLimit = 80;
inline const QString kValueLabel = QStringLiteral("･･･設定内容");

// A phrase's label as a window or a list shows it: where an older file or an import holds it of
// what shows nothing alone, by its code points (shownValue), so that it says what the value is
// for; an empty one, of a phrase without a label, as it stands.
QString shownLabel(const QString& label);

struct Phrase {
    QString code;   // four digits
    QString value;  // 設定内容 as stored: its own marker while unset
    QString label;  // 表示名称, may be empty
};

// The phrases of the article that a text of the writing style uses (company::variableHeldIn:
// the marker stands in that style's text of the phrase's element) and whose elements are in
// the composition (選択フラグ), in the numeric order of their codes. The table has no writing
// style: a phrase that both styles' texts use is offered in both, while one that only the
// other style's text uses prints there alone, and a value set for it here would never reach
// this style's document.
std::vector<Phrase> articlePhrases(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                                   const QString& jo);

struct PhraseValue {
    QString code;
    QString text;  // as typed; the empty text stores the phrase's own marker (unset)
};

// Stores the values into the article's phrases in one transaction: each text exactly as
// given (not trimmed), the empty text as the phrase's marker. A phrase that is not found
// (or no longer in the composition) fails the whole store: nothing is written.
// Throws db::RolledBack after the rollback (its window reports the cause first, then 取消).
void storePhraseValues(db::Connection& conn, const QString& kitei, const QString& sho, const QString& jo,
                       const std::vector<PhraseValue>& values);

// Rebuilds the chooser's work table 語句設定■条 in one transaction: emptied as a whole, then
// one copy of each article of the chapter that is in the document (選択フラグ) and has a
// paragraph, item or sub-item in the document whose text holds a ★ or ☆ marker (read from the
// text, whatever its 変数語句 flag says), in
// the numeric order of the article codes. Throws db::RolledBack after the rollback (the
// table holds what it held before; its window reports the cause first, then 取消).
void rebuildArticleTable(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho);

// The phrases of the regulation labelled 担当者 whose elements are in the document and that a
// text of the writing style uses, as articlePhrases offers them.
int tantoushaCount(db::Connection& conn, const QString& bunsho, const QString& kitei);

// The header of the settings window (after the style's name, company::styleName): the
// regulation's name, the chapter's title and the article's heading. Each throws db::DbError
// when its record is missing.
QString regulationName(db::Connection& conn, const QString& bunsho, const QString& kitei);
QString chapterTitle(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho);
QString articleHeading(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                       const QString& jo);

}  // namespace phrases
