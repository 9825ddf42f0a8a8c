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

// 番号 of the first line of each element (and of each piece) of the regulations asked for,
// any writing style. The lines do not change while one run reads them, so each regulation is
// read once.
class DocumentNumbers {
public:
    explicit DocumentNumbers(db::Connection& conn) : m_conn(conn) {}

    // The line of an element of a kind ('1' to '7', '10'); a non-empty ketsugou asks for that
    // piece.
    std::optional<QVariant> line(const QString& shubetsu, const company::ElementKey& key, const QString& ketsugou);
    // The number an element the document data do not hold would take among the siblings of its
    // numbering that they hold, standing where its Code puts it: one more than those of a
    // lower Code (第２項 where 第１項 is there).
    int placeAmong(company::Kind kind, const company::ElementKey& key);
    // The formal name the company's dictionary gives a regulation in a writing style (the
    // other style's where that one has no record or a blank one), whether or not it is chosen;
    // nullopt when neither names it. Every name a document prints of a regulation is this one,
    // in the document's style: a reference to the regulation itself and its name alike.
    std::optional<QString> dictionaryName(const QString& kitei, const QString& style);
    // Takes the numbers of a regulation from its lines as a reader already read them (every
    // line of the regulation in the document data, any writing style, in document order, with
    // where each stands), in place of reading them again.
    void takeLines(const QString& kitei, const std::vector<DocumentLine>& lines);
    // That name, of a regulation chosen on the company's list in either style; nullopt when it
    // is on neither list.
    std::optional<QString> formalName(const QString& kitei, const QString& style);
    // The writing style the regulation's document data are in; nullopt when it has none.
    std::optional<QString> style(const QString& kitei);
    NumberSource source();

private:
    // A line of an element, or of one of its pieces (empty: the element's first line).
    struct LineOf {
        Element element;
        QString piece;
        bool operator==(const LineOf&) const = default;
        friend size_t qHash(const LineOf& l, size_t seed = 0) noexcept { return qHashMulti(seed, l.element, l.piece); }
    };
    const QHash<LineOf, QVariant>& linesOf(const QString& kitei);
    // A line's number taken into the lines of its regulation, unless an earlier line numbers
    // its element (or its piece) already.
    static void take(QHash<LineOf, QVariant>& lines, const DocumentLine& l);

    db::Connection& m_conn;
    QHash<QString, QHash<LineOf, QVariant>> m_lines;
    QHash<QString, bool> m_listed;
    QHash<std::pair<QString, QString>, std::optional<QString>> m_dictionaryNames;
    QHash<QString, std::optional<QString>> m_styles;
};

}  // namespace exporting
