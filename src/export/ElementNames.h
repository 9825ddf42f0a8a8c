#pragma once
// What the replacement and the creation-order check share about the document data of
// regulations: the elements that their lines hold, the numbers those lines carry, the names a
// message gives of where a marker stands and of what it points to, and the reference rows of
// a regulation.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "export/References.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace exporting::naming {

// A regulation named by its code, for the conditions of its rows.
company::ElementKey regulationKey(const QString& code, const QString& style = QString());

// The rows of a table under a condition, in the order they were written.
db::Recordset rowsOf(db::Connection& conn, const QString& table, const db::Where& where);

// An element of a regulation: its level and its codes down to it (the writing style and
// the regulation are the same for every element a table here holds).
struct Element {
    company::Kind kind;
    company::ElementKey codes;
    bool operator==(const Element&) const = default;
};
size_t qHash(const Element& e, size_t seed = 0) noexcept;

Element elementOf(company::Kind kind, const company::ElementKey& key);

// A line of an element, or of one of its pieces (empty: the element's first line).
struct LineOf {
    Element element;
    QString piece;
    bool operator==(const LineOf&) const = default;
};
size_t qHash(const LineOf& l, size_t seed = 0) noexcept;

// 番号 of the first line of each element (and of each piece) of the regulations asked for,
// any writing style. The lines do not change while one run reads them, so each regulation is
// read once.
class DocumentNumbers {
public:
    explicit DocumentNumbers(db::Connection& conn) : m_conn(conn) {}

    // The line of an element of a kind ('1' to '7', '10'); a non-empty ketsugou asks for that
    // piece.
    std::optional<QVariant> line(const QString& shubetsu, const company::ElementKey& key, const QString& ketsugou);
    // The formal name of a regulation chosen on the company's list.
    std::optional<QString> formalName(const QString& kitei);
    // The writing style the regulation's document data are in; nullopt when it has none.
    std::optional<QString> style(const QString& kitei);
    NumberSource source();

private:
    struct Lines {
        QHash<LineOf, QVariant> numbers;
        std::optional<QString> style;
    };
    const Lines& linesOf(const QString& kitei);

    db::Connection& m_conn;
    QHash<QString, Lines> m_lines;
    QHash<QString, std::optional<QString>> m_names;
};

// The names a message gives of where a marker stands and what it points to, in a message
// about a document of a writing style.
class Names {
public:
    Names(db::Connection& conn, DocumentNumbers& numbers, const QString& style)
        : m_conn(conn), m_numbers(numbers), m_style(style) {}

    // The element of a document line of the regulation: 第２条第１項 for a paragraph, its
    // levels from the article down (第１章 for a chapter, 前文 for the preamble). A heading
    // given follows the first of them (the article's, or the chapter's): 第２条（定義）第１項.
    QString holder(company::Kind kind, const company::ElementKey& key, const QVariant& own, const QString& heading = {});
    // What a reference points to, as far as a message names it: the article (the chapter or
    // the regulation where the reference points there), after the regulation's name when it
    // is another regulation's. Where its regulation's document data do not hold it, it is
    // named as the composition of their style numbers it (of the message's style when its
    // regulation is not built).
    QString target(const Target& t, const QString& fromKitei);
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

// A reference row of 変数テーブル番号.
struct ReferenceRow {
    QString code;
    QString kind;               // the kind of the element that holds the marker
    company::ElementKey owner;  // its location
    QString ketsugou;           // its piece
    Target target;
};

// The reference rows of a regulation; with otherOnly, those into another regulation.
std::vector<ReferenceRow> referenceRows(db::Connection& conn, const QString& code, bool otherOnly);

}  // namespace exporting::naming
