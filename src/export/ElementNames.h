#pragma once
// The names the messages of the replacement and of the creation-order check give of where a
// marker stands (第２条第１項) and of what it points to (賃金規程 第１２条, 「休職」の条).

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "company/Levels.h"
#include "export/DocumentNumbers.h"
#include "export/References.h"
#include "platform/db/Connection.h"

namespace exporting {

// The names a message gives of where a marker stands and what it points to, in a message
// about a document of a writing style.
class ElementNames {
public:
    ElementNames(db::Connection& conn, DocumentNumbers& numbers, const QString& style)
        : m_conn(conn), m_numbers(numbers), m_style(style) {}

    // The element of a document line of the regulation: 第２条第１項 for a paragraph, its
    // levels from the article down (第１章 for a chapter, 前文 for the preamble). A heading
    // given follows the first of them (the article's, or the chapter's): 第２条（定義）第１項.
    QString holder(company::Kind kind, const company::ElementKey& key, const QVariant& own, const QString& heading = {});
    // What a reference points to, as far as a message names it: the article (the chapter or
    // the regulation where the reference points there), after the regulation's name when it
    // is another regulation's. Where its regulation's document data do not hold it, it is
    // named as the composition of their style numbers it (of the message's style when its
    // regulation is not built). A 項 or 号 (or what stands below one) missing from an article
    // the document data hold is named after the article, by its dictionary text, and said to be
    // not selected: 第７条の項「会社は、障害のある従業員について、障害の…」（選択されていません）.
    QString target(const Target& t, const QString& fromKitei);
    // Where the target is such a missing element of an article its regulation's document data
    // hold: what target() names after the article ("の項「…」（選択されていません）").
    std::optional<QString> notSelected(const Target& t);
    // How that name ends.
    static inline const QString kNotSelected = QStringLiteral("（選択されていません）");
    // The regulation's formal name (its short name, its Code when it has neither).
    QString regulation(const QString& kitei);

private:
    // A chapter or article: 第N条 as the document data number it; else as the composition of
    // the style numbers it, where the user finds it next (the other style's composition may
    // give that number to another article of the document); else by its heading, 「休職」の条.
    QString element(company::Kind kind, const company::ElementKey& key, const QString& style);
    std::optional<QVariant> compositionNumber(company::Kind kind, const company::ElementKey& key, const QString& style);
    QString dictionaryText(company::Kind kind, const company::ElementKey& key, const QString& style);

    db::Connection& m_conn;
    DocumentNumbers& m_numbers;
    QString m_style;
    QHash<QString, QString> m_regulations;
};

}  // namespace exporting
