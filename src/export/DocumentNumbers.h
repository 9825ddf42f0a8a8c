#pragma once
// The numbers (番号) the document data give the elements of regulations, and the writing
// style each regulation's document data are in, as the replacement resolves references and
// as its messages name elements.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "export/DocumentLines.h"
#include "export/Elements.h"
#include "export/References.h"
#include "platform/db/Connection.h"

namespace exporting {

// 番号 of the first line of each element (and of each piece) of the regulations asked for, in
// the writing style asked for where the regulation's document data are in it, else in the
// style they are in: each style's document numbers its own articles, and a line of one style
// prints the numbers of its own style's document. The lines do not change while one run reads
// them, so each regulation is read once in each style.
class DocumentNumbers {
public:
    explicit DocumentNumbers(db::Connection& conn) : m_conn(conn) {}

    // The line of an element of a kind ('1' to '7', '10'); a non-empty ketsugou asks for that
    // piece. The key's writing style is the one asked for (none: the style the document data
    // are in).
    std::optional<QVariant> line(const QString& shubetsu, const company::ElementKey& key, const QString& ketsugou);
    // The number an element the document data do not hold would take among the siblings of its
    // numbering that they hold, standing where its Code puts it: one more than those of a
    // lower Code (第２項 where 第１項 is there). In the key's writing style, as line() reads.
    int placeAmong(company::Kind kind, const company::ElementKey& key);
    // The formal name the company's dictionary gives a regulation in a writing style (the
    // other style's where that one has no record or a blank one), whether or not it is chosen;
    // nullopt when neither names it. Every name a document prints of a regulation is this one,
    // in the document's style: a reference to the regulation itself and its name alike.
    std::optional<QString> dictionaryName(const QString& kitei, const QString& style);
    // Takes the numbers of a regulation from its lines as a reader already read them (every
    // line of the regulation in the document data, any writing style, in document order, with
    // where each stands and its style: LinePart::Place | LinePart::Regulation), in place of reading
    // them again.
    void takeLines(const QString& kitei, const std::vector<DocumentLine>& lines);
    // That name, of a regulation chosen on the company's list in either style; nullopt when it
    // is on neither list.
    std::optional<QString> formalName(const QString& kitei, const QString& style);
    // The writing style the regulation's document data are in (those built first, where both
    // styles are built); nullopt when it has none.
    std::optional<QString> style(const QString& kitei);
    // The writing style whose document data give the regulation's numbers to a line of the
    // style `asked`: that style where the regulation's document data are in it, else style().
    std::optional<QString> style(const QString& kitei, const QString& asked);
    NumberSource source();

private:
    // A line of an element, or of one of its pieces (empty: the element's first line).
    struct LineOf {
        Element element;
        QString piece;
        bool operator==(const LineOf&) const = default;
        friend size_t qHash(const LineOf& l, size_t seed = 0) noexcept { return qHashMulti(seed, l.element, l.piece); }
    };
    using Lines = QHash<LineOf, QVariant>;
    // A regulation and a writing style.
    using InStyle = std::pair<QString, QString>;
    // The lines of the regulation that give its numbers to a line of the style asked; nullptr
    // when it has no document data.
    const Lines* linesOf(const QString& kitei, const QString& asked);
    // A line's number taken into the lines of its regulation, unless an earlier line numbers
    // its element (or its piece) already.
    static void take(Lines& lines, const DocumentLine& l);

    db::Connection& m_conn;
    QHash<InStyle, Lines> m_lines;   // by the style of the lines
    QHash<InStyle, bool> m_built;    // whether the regulation's document data are in the style
    // The lines of the last regulation and style asked for: a run asks for one regulation
    // many times in a row.
    InStyle m_lastAsked;
    const Lines* m_lastLines = nullptr;
    QHash<QString, bool> m_listed;
    QHash<std::pair<QString, QString>, std::optional<QString>> m_dictionaryNames;
    QHash<QString, std::optional<QString>> m_styles;
};

}  // namespace exporting
