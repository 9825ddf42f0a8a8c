/*
 * Describes the levels a regulation is built from (title, preamble, chapter down to kana, plus a
 * terminator) as one table of Level rows, and derives from it the SQL conditions, keys and readers
 * that work on those levels. levels() builds the table on first use, and level() and the tree
 * helpers (path, contains, subtreeKinds) read it. ElementKey carries the codes that name one
 * element; its methods walk the tree to turn them into db::Where conditions for the dictionary,
 * composition and variable tables. The readers run those conditions and put the pieces of a text,
 * stored as rows numbered by 結合, back in order.
 */
#include "company/Levels.h"

#include <QHashFunctions>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "company/ReferenceWording.h"
#include "company/Schema.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"

namespace company {

namespace {

QStringList codes(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list) out << QString::fromLatin1(c);
    return out;
}

// Built once, at the first call, and kept for the life of the program, so references and pointers
// into it (level, levelOf) stay valid. While the lambda runs nothing in it may call level() or
// levels(): that would enter the initialisation of this static a second time.
const std::vector<Level>& levels() {
    static const std::vector<Level> all = [] {
        const QStringList upTo5 = codes({"2", "3", "4", "5"});
        const QStringList upTo6 = codes({"2", "3", "4", "5", "6"});
        // Fields not named keep the defaults of Level (false, empty, Kind::Title, 0).
        std::vector<Level> l;
        // The title is its own parent, which is what ends the walks up the tree; code that looks
        // for children has to leave it out for the same reason. Its text and the text used in
        // documents stand in different columns.
        l.push_back({.kind = Kind::Title,
                     .shubetsu = QStringLiteral("1"),
                     .table = regulationTable(),
                     .textColumn = regulationTable(),
                     .documentTextColumn = formalNameColumn(),
                     .codeColumn = regulationColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = upperTable(),
                     .parent = Kind::Title,
                     .rowView = RowView::Regulation,
                     .caption = QStringLiteral("規則"),
                     .name = QStringLiteral("規則・規程・労使協定"),
                     .listCaption = QStringLiteral("規則・規程:"),
                     .colour = QColor(0xFF, 0xC0, 0xC0),
                     .actionCodes = codes({"3", "4"})});
        // The preamble has no codeColumn: a fixed code names it instead, and its composition rows
        // are told apart by their kind. Code that goes through the levels therefore tests
        // codeColumn for empty before using it.
        l.push_back({.kind = Kind::Preamble,
                     .shubetsu = QStringLiteral("10"),
                     .table = preambleTable(),
                     .textColumn = preambleTable(),
                     .documentTextColumn = preambleTable(),
                     .fixedCode = QStringLiteral("01"),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = upperTable(),
                     .parent = Kind::Title,
                     .rowView = RowView::Regulation,
                     .caption = QStringLiteral("前文"),
                     .colour = QColor(0xFF, 0xE0, 0xC0),
                     .actionCodes = codes({"2", "3"})});
        // From the chapter down the levels form a single chain, each the parent of the next, while
        // the preamble stands beside the chapter under the title.
        l.push_back({.kind = Kind::Chapter,
                     .shubetsu = QStringLiteral("2"),
                     .table = chapterTable(),
                     .textColumn = chapterTable(),
                     .documentTextColumn = chapterTable(),
                     .codeColumn = chapterCodeColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = upperTable(),
                     .parent = Kind::Title,
                     .numbered = true,
                     .numberedWithin = Kind::Title,
                     .orderedWithin = Kind::Title,
                     .rowView = RowView::Regulation,
                     .caption = QStringLiteral("章"),
                     .name = QStringLiteral("章"),
                     .listCaption = QStringLiteral("章:"),
                     .colour = QColor(0xFF, 0xFF, 0xC0),
                     .actionCodes = codes({"2", "3"})});
        // Articles hang below a chapter but are numbered within the title, so their numbers run on
        // from one chapter to the next. Their codes are four digits wide, hence a user range from
        // 7000 instead of 70. This is the one level with bracketedHeading, so the one
        // storeHeadings works on.
        l.push_back({.kind = Kind::Article,
                     .shubetsu = QStringLiteral("3"),
                     .table = articleTable(),
                     .textColumn = articleTable(),
                     .documentTextColumn = formalNameColumn(),
                     .codeColumn = articleCodeColumn(),
                     .codeWidth = 4,
                     .userCodeFrom = QStringLiteral("7000"),
                     .compositionTable = upperTable(),
                     .parent = Kind::Chapter,
                     .numbered = true,
                     .numberedWithin = Kind::Title,
                     .orderedWithin = Kind::Title,
                     .bracketedHeading = true,
                     .rowView = RowView::Regulation,
                     .caption = QStringLiteral("条"),
                     .name = QStringLiteral("条"),
                     .listCaption = QStringLiteral("条:"),
                     .colour = QColor(0xC0, 0xFF, 0xC0),
                     .actionCodes = upTo5});
        // From here down the rows live in the lower composition table, and their order runs within
        // the article instead of the whole regulation.
        l.push_back({.kind = Kind::Paragraph,
                     .shubetsu = QStringLiteral("4"),
                     .table = paragraphTable(),
                     .textColumn = paragraphTable(),
                     .documentTextColumn = paragraphTable(),
                     .codeColumn = paragraphCodeColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = lowerTable(),
                     .parent = Kind::Article,
                     .numbered = true,
                     .numberedWithin = Kind::Article,
                     .orderedWithin = Kind::Article,
                     .parentKeepsOne = true,
                     .rowView = RowView::Article,
                     .caption = QStringLiteral("項"),
                     .name = QStringLiteral("項"),
                     .listCaption = QStringLiteral("項:"),
                     .colour = QColor(0xFF, 0xC0, 0xC0),
                     .actionCodes = upTo5});
        // Numbering and order part here: the number of an item starts again in each paragraph,
        // while its place in the order is counted through the whole article. composition(Siblings)
        // follows the first, compositionOrder the second.
        l.push_back({.kind = Kind::Item,
                     .shubetsu = QStringLiteral("5"),
                     .table = itemTable(),
                     .textColumn = itemTable(),
                     .documentTextColumn = itemTable(),
                     .codeColumn = itemCodeColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = lowerTable(),
                     .parent = Kind::Paragraph,
                     .numbered = true,
                     .numberedWithin = Kind::Paragraph,
                     .orderedWithin = Kind::Article,
                     .rowView = RowView::Article,
                     .caption = QStringLiteral("号"),
                     .name = QStringLiteral("号"),
                     .listCaption = QStringLiteral("号:"),
                     .colour = QColor(0xFF, 0xE0, 0xC0),
                     .actionCodes = upTo5});
        l.push_back({.kind = Kind::Circled,
                     .shubetsu = QStringLiteral("6"),
                     .table = circledTable(),
                     .textColumn = circledTable(),
                     .documentTextColumn = circledTable(),
                     .codeColumn = circledCodeColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = lowerTable(),
                     .parent = Kind::Item,
                     .numbered = true,
                     .numberedWithin = Kind::Item,
                     .orderedWithin = Kind::Article,
                     .rowView = RowView::Article,
                     .caption = QStringLiteral("①～⑳"),
                     .name = QStringLiteral("①～⑳"),
                     .listCaption = QStringLiteral("①～⑳:"),
                     .colour = QColor(0xFF, 0xFF, 0xC0),
                     .captionPointSize = 7,
                     .actionCodes = upTo6});
        l.push_back({.kind = Kind::Kana,
                     .shubetsu = QStringLiteral("7"),
                     .table = kanaTable(),
                     .textColumn = kanaTable(),
                     .documentTextColumn = kanaTable(),
                     .codeColumn = kanaCodeColumn(),
                     .codeWidth = 2,
                     .userCodeFrom = QStringLiteral("70"),
                     .compositionTable = lowerTable(),
                     .parent = Kind::Circled,
                     .numbered = true,
                     .numberedWithin = Kind::Circled,
                     .orderedWithin = Kind::Article,
                     .rowView = RowView::Article,
                     .caption = QStringLiteral("イ～ネ"),
                     .name = QStringLiteral("イ～ネ"),
                     .listCaption = QStringLiteral("イ～ネ:"),
                     .colour = QColor(0xC0, 0xFF, 0xC0),
                     .captionPointSize = 7,
                     .actionCodes = upTo6});
        // The terminator has a 種別 but no table, text or codes. It is in levels() so that
        // levelOf("11") finds it, and it is left out of treeKinds(), so walks over the tree do not
        // meet it.
        l.push_back({.kind = Kind::Terminator, .shubetsu = QStringLiteral("11"), .codeWidth = 0});
        // The ancestors are the chain of parents; what a level's rows hold is what the
        // columns of its dictionary table say.
        auto parentOf = [&](Kind kind) {
            // Searches the vector under construction, since level() cannot be used yet. The result
            // is dereferenced unchecked, so each parent named above must have its own row in l.
            return std::find_if(l.begin(), l.end(), [&](const Level& x) { return x.kind == kind; })->parent;
        };
        for (Level& x : l) {
            // The terminator names no table, so there is no schema to read its flags from.
            if (x.kind == Kind::Terminator) continue;
            // Climbs from the parent to just below the title, putting each level in front, so
            // ancestors run from the outermost inwards. For Kind::Item: Paragraph, then Article,
            // then Chapter are inserted, giving {Chapter, Article, Paragraph}. The title is not
            // listed; users of ancestors add the regulation code themselves.
            if (x.kind != Kind::Title)
                for (Kind p = x.parent; p != Kind::Title; p = parentOf(p)) x.ancestors.insert(x.ancestors.begin(), p);
            const Table& t = table(x.table);
            // These flags follow the schema, so giving a dictionary table the column, or taking it
            // away, changes how its level is read and written without an edit here.
            x.inPieces = t.has(pieceColumn());
            x.carriesVariables = t.has(hasPhrasesColumn());
            x.hasTemplates = t.has(templateColumn());
            x.hasJoinKind = t.has(joinKindColumn());
        }
        return l;
    }();
    return all;
}

// The path of levels down to `kind` below the regulation: its ancestors and itself.
std::vector<Kind> path(Kind kind) {
    const Level& l = level(kind);
    std::vector<Kind> p = l.ancestors;
    // For the title the path is empty, which makes conditions built from it cover the whole
    // regulation. For an article it is {Chapter, Article}.
    if (kind != Kind::Title) p.push_back(kind);
    return p;
}

}  // namespace

// Returns a reference into the static table, so it may be kept. A kind without a row there is a
// programming error and throws, so callers use the result unchecked.
const Level& level(Kind kind) {
    for (const Level& l : levels())
        if (l.kind == kind) return l;
    throw std::logic_error("unknown level");
}

// The lookup for values read from the database: an unknown or empty 種別 gives a null pointer
// instead of an exception, and the caller has to test for it. The pointer stays valid.
const Level* levelOf(const QString& shubetsu) {
    for (const Level& l : levels())
        if (l.shubetsu == shubetsu) return &l;
    return nullptr;
}

std::optional<Kind> kindOf(const QString& shubetsu) {
    const Level* l = levelOf(shubetsu);
    if (!l) return std::nullopt;
    return l->kind;
}

// The order matters: parents come before their children, and results built by filtering this list
// (children, subtreeKinds, the loop of gridCodes) keep that order. The terminator is left out.
const std::vector<Kind>& treeKinds() {
    static const std::vector<Kind> k = {Kind::Title,     Kind::Preamble, Kind::Chapter, Kind::Article,
                                        Kind::Paragraph, Kind::Item,     Kind::Circled, Kind::Kana};
    return k;
}

// Same order as treeKinds(), without the preamble, which has one fixed code and so nothing to
// choose between.
const std::vector<Kind>& choosableKinds() {
    static const std::vector<Kind> k = {Kind::Title, Kind::Chapter, Kind::Article, Kind::Paragraph,
                                        Kind::Item,  Kind::Circled, Kind::Kana};
    return k;
}

// Direct children, in tree order. The title is skipped because it is its own parent and would
// otherwise be listed as its own child; children(Kind::Title) is {Preamble, Chapter}.
std::vector<Kind> children(Kind kind) {
    std::vector<Kind> out;
    for (Kind k : treeKinds())
        if (k != Kind::Title && level(k).parent == kind) out.push_back(k);
    return out;
}

// True also when both are the same kind, so "contains" means "at or below". The title holds
// everything but the terminator. The preamble holds just itself: contains(Preamble, Chapter) is
// false, as the chapter's ancestors are empty.
bool contains(Kind outer, Kind inner) {
    if (outer == inner || outer == Kind::Title) return inner != Kind::Terminator;
    for (Kind a : level(inner).ancestors)
        if (a == outer) return true;
    return false;
}

// The kind itself comes first, then what lies below it: for Paragraph that is {Paragraph, Item,
// Circled, Kana}.
std::vector<Kind> subtreeKinds(Kind kind) {
    std::vector<Kind> out;
    for (Kind k : treeKinds())
        if (contains(kind, k)) out.push_back(k);
    return out;
}

// The 種別 values by which rows of the variable tables are picked for a whole subtree; levels whose
// dictionary table lacks the phrase column are left out.
QStringList subtreeVariableKinds(Kind kind) {
    QStringList out;
    for (Kind k : subtreeKinds(kind))
        if (level(k).carriesVariables) out << level(k).shubetsu;
    return out;
}

// Each composition table once, in tree order: both the upper and the lower one for a title,
// chapter or article, the lower one alone from the paragraph down.
QStringList subtreeTables(Kind kind) {
    QStringList out;
    for (Kind k : subtreeKinds(kind))
        if (!out.contains(level(k).compositionTable)) out << level(k).compositionTable;
    return out;
}

// Maps a position in elementCodeColumns() to its level, worked out once by matching column names.
// The title is skipped because its column holds the code of the regulation, not of an element in
// it. An index outside the list throws, so callers bound it first, as fromCodes does with
// codeLevels().
Kind kindOfCodeColumn(int index) {
    static const std::vector<Kind> order = [] {
        std::vector<Kind> out;
        for (const QString& column : elementCodeColumns())
            for (Kind k : treeKinds())
                if (k != Kind::Title && level(k).codeColumn == column) out.push_back(k);
        return out;
    }();
    if (index < 0 || index >= int(order.size())) throw std::logic_error("no such code column");
    return order[index];
}

// index counts from 0, the stored value from 1: piece 0 of 3 is "1", piece 2 of 3 is "3". A text
// in one piece gets kSingleRow instead, whatever the index. piecesAsAnEditorNumbers calls this
// rule, and the SQL of freshPieces repeats it, so a change here must be made there too.
QString pieceKetsugou(int index, int count) { return count <= 1 ? kSingleRow : QString::number(index + 1); }

// Describes how the rows of a table fall into elements: two rows belong together when they agree
// in the key columns other than 結合. ID closes the order, so that rows with equal 結合 still have a
// definite sequence.
PieceRows levelPieces(Kind kind, const QString& table, const db::Where& rows) {
    PieceRows p{table, rows, {}, pieceOrderTerms(db::quoted(pieceColumn()))};
    p.order << db::quoted(idColumn());
    for (const QString& column : keyColumns(kind, table))
        if (column != pieceColumn()) p.element << db::quoted(column);
    return p;
}

FreshPieces freshPieces(const PieceRows& p) {
    // pieceKetsugou(index, count) over the rows of each element: the single 結合 alone, the
    // place (index + 1) among several.
    const QString piece = db::quoted(pieceColumn());
    const QString id = db::quoted(idColumn());
    const QString element = p.element.join(QStringLiteral(", "));
    // The window e groups the rows of one element; a group of one gets the bound single value, a
    // larger one its row number in the given order, as text. Rows stored 2, 5, 9 come out as '1',
    // '2', '3'. The multi-argument arg() fills the places in one pass, so a % inside a name or
    // condition is not taken for a place.
    FreshPieces f{QStringLiteral("SELECT %1, %2, %7, CASE WHEN count(*) OVER e = 1 THEN ? ELSE CAST(row_number() OVER "
                                 "(e ORDER BY %3) AS TEXT) END AS fresh, count(*) OVER e AS pieces FROM %4%5 "
                                 "WINDOW e AS (PARTITION BY %6)")
                      .arg(id, piece, p.order.join(QStringLiteral(", ")), db::quoted(p.table),
                           p.rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.rows.sql, element, element),
                  {p.single}};
    // The single value is bound first because its ? stands in the select list, before those of the
    // WHERE. Statements that embed f.sql have to keep its parameters in this sequence.
    f.params += p.rows.params;
    return f;
}

bool piecesAsAnEditorNumbers(db::Connection& conn, const PieceRows& p) {
    // Numbering afresh changes nothing exactly where each element holds what pieceKetsugou gives
    // its rows, in any order: the single 結合 alone, or '1'..'n' each once (the one order of pieces
    // then reads them in that order). So each row is read once, with its element, and no row
    // is ranked: the ranking of freshPieces sorts every row of the table, which costs the
    // document data's build more than the rest of its reading. The values are compared as the
    // engine stores them (as its own comparisons do), and none is kept as a text of ours.
    std::unordered_map<std::string, std::vector<std::string>> pieces;
    // Set when a NULL 結合 is met, which settles the answer as false.
    bool unnumbered = false;
    // Kept outside the callback so that its buffer is reused from row to row.
    std::string element;
    conn.forEachRow(QStringLiteral("SELECT %1, %2 FROM %3%4")
                        .arg(db::quoted(pieceColumn()), p.element.join(QStringLiteral(", ")), db::quoted(p.table),
                             p.rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.rows.sql),
                    p.rows.params, [&](const db::RowView& row) {
                        // The callback has no way to end the query, so the rows after the first
                        // NULL are just passed over.
                        if (unnumbered) return;
                        if (row.isNull(0)) {
                            unnumbered = true;  // no editor leaves a 結合 out
                            return;
                        }
                        // The values that name the element, each written with its length (NULL
                        // as none), so that no two elements read alike.
                        element.clear();
                        // Column 0 is the 結合; the columns from 1 on name the element. The lengths
                        // keep neighbours apart: the values 1 and 23 give "1:12:23", while 12 and
                        // 3 give "2:121:3". A NULL is written "-;", which differs from an empty
                        // value, "0:;" being avoided by the plain "0:".
                        for (int c = 1; c < row.size(); ++c) {
                            if (row.isNull(c)) {
                                element += "-;";
                                continue;
                            }
                            const QByteArrayView v = row.bytes(c);
                            element += std::to_string(v.size());
                            element += ':';
                            element.append(v.data(), size_t(v.size()));
                        }
                        const QByteArrayView piece = row.bytes(0);
                        pieces[element].emplace_back(piece.data(), size_t(piece.size()));
                    });
    if (unnumbered) return false;
    const std::string single = p.single.toStdString();
    std::vector<std::string> given;
    // Both lists are sorted as bytes, so the comparison is of contents, not sequence; that "10"
    // comes before "2" does no harm, as it does so on both sides. Three pieces must hold exactly
    // 1, 2 and 3: a gap (1, 2, 4) or a repeat (1, 1, 2) makes the lists differ.
    for (auto& [key, held] : pieces) {
        const int n = int(held.size());
        given.clear();
        for (int i = 0; i < n; ++i) given.push_back(n == 1 ? single : pieceKetsugou(i, n).toStdString());
        std::sort(held.begin(), held.end());
        std::sort(given.begin(), given.end());
        if (held != given) return false;
    }
    return true;
}

// Tries the cheaper reading first and ranks the rows only if some element is numbered otherwise.
// The update pairs rows by ID and writes just those whose value changes; IS NOT, unlike <>, also
// catches a NULL 結合. Rows outside p.rows are not in r and stay as they are.
void numberPiecesAfresh(db::Connection& conn, const PieceRows& p) {
    if (piecesAsAnEditorNumbers(conn, p)) return;
    const FreshPieces f = freshPieces(p);
    const QString piece = db::quoted(pieceColumn());
    const QString table = db::quoted(p.table);
    const QString id = db::quoted(idColumn());
    conn.execute(QStringLiteral("UPDATE %1 SET %2 = r.fresh FROM (%3) AS r WHERE %1.%4 = r.%4 AND %1.%2 IS NOT r.fresh")
                     .arg(table, piece, f.sql, id),
                 f.params);
}

// "0" and "1" are both the start of a text: alone, or as the first of several. The comparison is
// exact, so " 1" or "01" is not a head, although pieceNumber reads both as 1.
bool isHeadPiece(const QString& ketsugou) {
    return ketsugou == QLatin1String("0") || ketsugou == QLatin1String("1");
}

// Blanks around the digits are ignored: " 3 " gives 3. An empty text, or one that is no number or
// too large for an int, gives nullopt, which keeps it distinct from a real 0.
std::optional<int> pieceNumber(const QString& ketsugou) {
    bool ok = false;
    const int n = ketsugou.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// A condition that keeps the first piece of each element: a row passes when no other row of the
// same element comes before it. It refers to the outer table by its own name, so the query using
// it must not give that table an alias, and the table must be one for which keyColumns has a key.
// For a level not in pieces the condition is empty, as each row is then a whole text.
db::Where headPieces(Kind kind, const QString& table) {
    db::Where w;
    if (!level(kind).inPieces) return w;
    const QString self = db::quoted(table);
    const QString other = db::quoted(QStringLiteral("other piece"));
    QStringList same;
    // IS instead of =, so that two rows whose key column is NULL count as the same element.
    for (const QString& column : keyColumns(kind, table))
        if (column != pieceColumn())
            same << QStringLiteral("%1.%3 IS %2.%3").arg(other, self, db::quoted(column));
    // The same terms for both rows, compared as row values. With ID as the last term no two rows
    // are equal, so exactly one row of an element has none before it.
    QStringList before = pieceOrderTerms(other + QLatin1Char('.') + db::quoted(pieceColumn()));
    QStringList after = pieceOrderTerms(self + QLatin1Char('.') + db::quoted(pieceColumn()));
    before << other + QLatin1Char('.') + db::quoted(idColumn());
    after << self + QLatin1Char('.') + db::quoted(idColumn());
    w.raw(QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS %2 WHERE %3 AND (%4) < (%5))")
              .arg(self, other, same.join(QStringLiteral(" AND ")), before.join(QStringLiteral(", ")),
                   after.join(QStringLiteral(", "))),
          {});
    return w;
}

const std::vector<VariableTable>& variableTables() {
    static const std::vector<VariableTable> all = {{phraseTable(), kPhraseMark}, {referenceTable(), kReferenceMark}};
    return all;
}

// Decides by the columns, not the name: a table with a column for a reference's target regulation
// holds references. The work copies, having the same layout, get the right marker without being
// listed.
QString variableMarker(const QString& table, const QString& code) {
    // Qualified because the parameter table hides the function of that name.
    const Table& t = company::table(table);
    const bool references = t.has(referenceTargetColumn(Kind::Title));
    return references ? refMarker(code) : phraseMarker(code);
}

QString variableCodeColumn() { return ownCodeColumn(); }
QString rowKindColumn() { return kindColumn(); }

// The order carries meaning: styleCaption and otherStyle take the first as である調 and the last as
// ですます調.
const QStringList& writingStyles() {
    static const QStringList styles{QStringLiteral("1"), QStringLiteral("2")};
    return styles;
}

// An unknown style gives an empty caption, not an error.
QString styleCaption(const QString& style) {
    if (style == writingStyles().front()) return QStringLiteral("である調");
    if (style == writingStyles().back()) return QStringLiteral("ですます調");
    return {};
}

// Whatever is not the first style, an empty or unknown value included, gives the first.
QString otherStyle(const QString& style) {
    return style == writingStyles().front() ? writingStyles().back() : writingStyles().front();
}

// If several rows carry the code, the one with the lowest ID counts. An invalid result is raised
// as a DbError, so callers need not check for a missing style.
QString styleName(db::Connection& conn, const QString& style) {
    const QVariant name = conn.scalar(QStringLiteral("select %1 from %2 where %3 = ? Order by ID")
                                          .arg(db::quoted(styleNameColumn()), db::quoted(writingStyleTable()),
                                               db::quoted(ownCodeColumn())),
                                      {style});
    if (!name.isValid()) throw db::DbError(QStringLiteral("ディクショナリに文章形式がありません。"));
    return name.toString();
}

// The bound is bound as text, which agrees with the order of the numbers as long as the codes are
// zero-filled to the level's width: "0123" is below "7000".
db::Where userAdded(Kind kind) {
    db::Where w;
    w.raw(db::quoted(ownCodeColumn()) + QStringLiteral(" >= ?"), {level(kind).userCodeFrom});
    return w;
}

// Tests for the range '0' to '9' itself because QChar::isDigit would also accept full-width
// digits. For a chapter "07" passes, "7" and "007" do not.
bool isCanonicalCode(Kind kind, const QString& code) {
    if (code.size() != level(kind).codeWidth) return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString firstUserCode(Kind kind) { return level(kind).userCodeFrom; }

// The largest code of the level's width: "99" for two digits, "9999" for an article.
QString lastUserCode(Kind kind) { return QString(level(kind).codeWidth, QLatin1Char('9')); }

// Codes of the level's width compare as their numbers do.
bool isUserCode(Kind kind, const QString& code) { return isCanonicalCode(kind, code) && code >= firstUserCode(kind); }

// Not simply the opposite of isUserCode: a code of the wrong width or with other characters is
// neither.
bool isShippedCode(Kind kind, const QString& code) { return isCanonicalCode(kind, code) && code < firstUserCode(kind); }

// The kind follows from the whole text: it counts as a phrase or basic join only when it consists
// of one such marker and nothing else, which is tested by building the marker again from its code
// and comparing. A marker with even one more character beside it gives "0". A template slot is "4"
// whatever its text.
QString joinKindOf(const QString& text, bool templateSlot) {
    if (templateSlot) return QStringLiteral("4");
    const QStringList phrases = markerCodes(text, kPhraseMark);
    if (phrases.size() == 1 && text == phraseMarker(phrases.front())) return kPhraseJoinKind;
    const QStringList basics = markerCodes(text, kBasicMark);
    if (basics.size() == 1 && text == basicMarker(basics.front())) return kBasicJoinKind;
    return QStringLiteral("0");
}

// The kinds are taken from joinKindOf where it yields them, so that the two stay in step. "4" is
// accepted only where the caller says templates are possible; an empty kind is accepted too.
bool joinKindWritten(const QString& joinKind, bool templates) {
    return joinKind.isEmpty() || joinKind == joinKindOf(QString()) || joinKind == kPhraseJoinKind ||
           joinKind == kBasicJoinKind || (templates && joinKind == joinKindOf(QString(), true));
}

// Only the phrase and basic kinds bind the text: under them it must be exactly one marker of that
// sort. Under other kinds any text fits.
bool textFitsJoinKind(const QString& joinKind, const QString& text) {
    if (joinKind != kPhraseJoinKind && joinKind != kBasicJoinKind) return true;
    return joinKindOf(text) == joinKind;
}

// ---------------------------------------------------------------------------------------
// Headings

namespace {

// The text without what shows nothing at either end (blanks of any kind, and what takes no
// room: a zero-width space, a joiner, a control), a character of two units as one.
QString withoutInvisibleEnds(const QString& text) {
    // The visible part is [from, to). The second loop never goes below from, and its pair test
    // needs two units left, so a text of invisible characters ends with from == to and gives an
    // empty result.
    qsizetype from = 0, to = text.size();
    while (from < to) {
        // A surrogate without its partner is judged by its own value and counts as one unit.
        const bool pair = text[from].isHighSurrogate() && from + 1 < to && text[from + 1].isLowSurrogate();
        if (!jptext::showsNothing(pair ? QChar::surrogateToUcs4(text[from], text[from + 1]) : text[from].unicode())) break;
        from += pair ? 2 : 1;
    }
    while (to > from) {
        const bool pair = text[to - 1].isLowSurrogate() && to - 2 >= from && text[to - 2].isHighSurrogate();
        if (!jptext::showsNothing(pair ? QChar::surrogateToUcs4(text[to - 2], text[to - 1]) : text[to - 1].unicode())) break;
        to -= pair ? 2 : 1;
    }
    return text.mid(from, to - from);
}

}  // namespace

// Each round trims the ends and takes off one pair or one lone bracket, so the text gets shorter
// until nothing applies. 「（（目的）」: the inner pair matches, the first bracket is left alone and
// goes, then the pair goes, leaving 目的. 「（甲）と（乙）」 stays whole, since the first bracket closes
// before the end.
QString storedHeading(const QString& typed) {
    auto opens = [](QChar c) { return c == QChar(0xFF08) || c == QLatin1Char('('); };
    auto closes = [](QChar c) { return c == QChar(0xFF09) || c == QLatin1Char(')'); };
    QString h = typed;
    for (;;) {
        // What shows nothing around it, and around the brackets taken off: blanks of any kind
        // (half and full width, no-break ...) and what takes no room, so that 「（目的） 」 and
        // 「（目的）」 with a zero-width space after it are both 目的.
        h = withoutInvisibleEnds(h);
        // Must come before the brackets are looked at: h[0] and h[last] need at least one
        // character. 「（）」 ends here in its second round.
        if (h.isEmpty()) return h;
        // The partner of each bracket, full-width and ASCII alike (-1: none).
        std::vector<qsizetype> partner(h.size(), -1);
        // The positions of brackets still open, innermost last, so a closing one pairs with the
        // nearest. Widths may be mixed: 「（目的)」 is a pair.
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < h.size(); ++i) {
            if (opens(h[i])) {
                open.push_back(i);
            } else if (closes(h[i]) && !open.empty()) {
                partner[open.back()] = i;
                partner[i] = open.back();
                open.pop_back();
            }
        }
        // For 「（目的）」 last is 3, and mid(1, 2) keeps the two characters between the brackets.
        const qsizetype last = h.size() - 1;
        if (opens(h[0]) && partner[0] == last)
            h = h.mid(1, last - 1);  // a pair around the whole
        else if (opens(h[0]) && partner[0] < 0)
            h = h.mid(1);  // a lone one in front
        else if (closes(h[last]) && partner[last] < 0)
            h.chop(1);  // a lone one at the end
        else
            return h;
    }
}

// Brings the headings already in the dictionary to the form storedHeading gives. Running it again
// changes nothing, since storedHeading leaves its own results as they are.
void storeHeadings(db::Connection& conn) {
    for (Kind kind : treeKinds()) {
        const Level& l = level(kind);
        if (!l.bracketedHeading) continue;
        QStringList columns{l.textColumn};
        // Where both texts come from one column, it is read and written once.
        if (l.documentTextColumn != l.textColumn) columns << l.documentTextColumn;
        QStringList selected{db::quoted(idColumn())};
        for (const QString& c : columns) selected << db::quoted(c);
        const db::Recordset rs =
            conn.query(QStringLiteral("select %1 from %2").arg(selected.join(QStringLiteral(", ")), db::quoted(l.table)));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            std::vector<db::ColumnValue> changed;
            for (int i = 0; i < columns.size(); ++i) {
                // The ID was selected first, so column i of the list is value i + 1 of the row.
                const QVariant was = rs.valueAt(r, i + 1);
                // A NULL or a value that is no text is left untouched instead of becoming an empty
                // text.
                if (was.typeId() != QMetaType::QString) continue;
                const QString heading = storedHeading(was.toString());
                if (heading != was.toString()) changed.push_back({columns[i], heading});
            }
            // One update for the row with just the columns that changed; rows already in form
            // cause no write.
            if (!changed.empty()) db::update(conn, l.table, changed, db::rowId(rs.idAt(r)));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Rows

namespace {

bool isCompositionTable(const Table& t) { return t.role == TableRole::Composition; }
// The document tables hold the lines of every level, in the composition tables' layout.
bool isDocumentTable(const Table& t) { return t.role == TableRole::DocumentData; }
// 変数テーブル語句 and 番号, and their work copies (…更新前, …更新後) of the same layout.
bool isVariableTable(const Table& t) { return t.role == TableRole::Variables || t.role == TableRole::VariableWork; }

// The names of `wanted` in the order the table has them.
QStringList inTableOrder(const Table& t, const QStringList& wanted) {
    // Compares the counts to notice a column the table lacks, so wanted must name each column
    // once. Throwing is better than a shorter key, which would treat different elements as one.
    QStringList out;
    for (const Column& c : t.columns)
        if (wanted.contains(c.name)) out << c.name;
    if (out.size() != wanted.size()) throw std::logic_error("key column missing in " + t.name.toStdString());
    return out;
}

}  // namespace

// Which columns tell one row of an element from another depends on the sort of table. In the
// level's dictionary it is the style, the regulation, the ancestors and the own code; in
// composition and document tables the codes of the path with the 種別. 結合 is added for levels in
// pieces. An empty list means that the table does not hold this level, and callers have to allow
// for it.
QStringList keyColumns(Kind kind, const QString& tableName) {
    const Level& l = level(kind);
    const Table& t = table(tableName);
    QStringList key{styleColumn()};
    if (tableName == l.table) {
        if (kind != Kind::Title) key << level(Kind::Title).codeColumn;
        for (Kind a : l.ancestors) key << level(a).codeColumn;
        key << ownCodeColumn();
    } else if (isVariableTable(t)) {
        // Returns at once: a variable is known by its own code and its regulation, with neither
        // style nor 結合 in the key.
        return inTableOrder(t, {ownCodeColumn(), level(Kind::Title).codeColumn});
    } else if ((isCompositionTable(t) && l.compositionTable == tableName) || isDocumentTable(t)) {
        for (Kind a : path(kind))
            if (!level(a).codeColumn.isEmpty()) key << level(a).codeColumn;
        // The 種別 is needed because these tables mix the levels, and the preamble has no code
        // column to show itself by.
        key << level(Kind::Title).codeColumn << kindColumn();
    } else {
        return {};
    }
    if (l.inPieces) key << pieceColumn();
    return inTableOrder(t, key);
}

// The own dictionary table calls the level's code by the common own-code column, other tables by
// the level's column. Empty when the table has neither, as for the preamble outside its own table.
QString codeColumnIn(Kind kind, const QString& tableName) {
    const Level& l = level(kind);
    const Table& t = table(tableName);
    if (tableName == l.table) return ownCodeColumn();
    if (!l.codeColumn.isEmpty() && t.has(l.codeColumn)) return l.codeColumn;
    return QString();
}

// Empty for a level without a code column; without that test the bare prefix would pass for a
// column name.
QString referenceTargetColumn(Kind kind) {
    const QString& column = level(kind).codeColumn;
    return column.isEmpty() ? QString() : referenceTargetPrefix() + column;
}

// Found by going through the schema once, so a new table with such a column is included by itself.
// A table can appear more than once: one holding references gives both an Owner and a Target
// entry.
const std::vector<RegulationCodeColumn>& regulationCodeColumns() {
    static const std::vector<RegulationCodeColumn> all = [] {
        using Role = RegulationCodeColumn::Role;
        const Level& title = level(Kind::Title);
        std::vector<RegulationCodeColumn> out;
        for (const Table& t : tables()) {
            if (t.name == title.table) out.push_back({t.name, ownCodeColumn(), Role::Own});
            if (t.has(title.codeColumn)) out.push_back({t.name, title.codeColumn, Role::Owner});
            if (t.has(referenceTargetColumn(Kind::Title)))
                out.push_back({t.name, referenceTargetColumn(Kind::Title), Role::Target});
        }
        return out;
    }();
    return all;
}

// ---------------------------------------------------------------------------------------
// ElementKey

std::strong_ordering ElementKey::operator<=>(const ElementKey& other) const {
    // Compares from the outermost code inwards, the first difference deciding. An empty code is
    // less than any other, so an element sorts before what lies below it: a key with chapter 01
    // and no article comes before chapter 01, article 0001.
    const QString ElementKey::*const codes[] = {&ElementKey::bunshoCode, &ElementKey::kiteiCode, &ElementKey::shoCode,
                                                &ElementKey::joCode,     &ElementKey::kouCode,   &ElementKey::gouCode,
                                                &ElementKey::maruCode,   &ElementKey::irohaCode};
    for (const QString ElementKey::*code : codes)
        if (const int c = (this->*code).compare(other.*code); c != 0)
            return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

// Hashes the same eight codes that operator<=> compares, so that equal keys have equal hashes; a
// code added to one has to be added to the other.
size_t qHash(const ElementKey& k, size_t seed) noexcept {
    return qHashMulti(seed, k.bunshoCode, k.kiteiCode, k.shoCode, k.joCode, k.kouCode, k.gouCode, k.maruCode,
                      k.irohaCode);
}

// The kind is hashed too because a key alone does not tell the level: cut to their level by upTo,
// a title and its preamble have the same key.
size_t qHash(const Element& e, size_t seed) noexcept { return qHashMulti(seed, int(e.kind), e.key); }

// The preamble answers with its fixed code, whatever the key holds, and the terminator with an
// empty text.
QString ElementKey::code(Kind kind) const {
    switch (kind) {
        case Kind::Title: return kiteiCode;
        case Kind::Preamble: return level(Kind::Preamble).fixedCode;
        case Kind::Chapter: return shoCode;
        case Kind::Article: return joCode;
        case Kind::Paragraph: return kouCode;
        case Kind::Item: return gouCode;
        case Kind::Circled: return maruCode;
        case Kind::Kana: return irohaCode;
        case Kind::Terminator: break;
    }
    return QString();
}

// Setting a code for the preamble or the terminator does nothing, as the key has no place for one.
// Loops over treeKinds() may therefore call this without a test.
void ElementKey::setCode(Kind kind, const QString& code) {
    switch (kind) {
        case Kind::Title: kiteiCode = code; break;
        case Kind::Chapter: shoCode = code; break;
        case Kind::Article: joCode = code; break;
        case Kind::Paragraph: kouCode = code; break;
        case Kind::Item: gouCode = code; break;
        case Kind::Circled: maruCode = code; break;
        case Kind::Kana: irohaCode = code; break;
        case Kind::Preamble:
        case Kind::Terminator: break;
    }
}

// Empties the codes of the levels that do not contain kind, so that keys built from different rows
// compare equal for the same element. For an article the chapter and article codes stay and the
// four below go; for the preamble even the chapter code goes.
ElementKey ElementKey::upTo(Kind kind) const {
    ElementKey k = *this;
    for (Kind below : treeKinds())
        if (below != Kind::Title && below != Kind::Preamble && !contains(below, kind)) k.setCode(below, QString());
    return k;
}

// Columns the result lacks give empty codes, so it takes rows of different tables. It does not
// read the own-code column: for a row of a level's dictionary the caller sets that code itself, as
// dictionaryTexts does.
ElementKey ElementKey::fromRow(const db::Recordset& rows, int r) {
    ElementKey k;
    auto text = [&](const QString& column) {
        return rows.fieldIndex(column) >= 0 ? rows.valueAt(r, column).toString() : QString();
    };
    k.bunshoCode = text(styleColumn());
    for (Kind kind : treeKinds())
        if (!level(kind).codeColumn.isEmpty()) k.setCode(kind, text(level(kind).codeColumn));
    return k;
}

// Reads the target columns instead of the holder's own, by the same mapping of levels. The style
// is left empty.
ElementKey ElementKey::referenceTarget(const db::Recordset& rows, int r) {
    ElementKey k;
    for (Kind kind : treeKinds()) {
        const QString column = referenceTargetColumn(kind);
        const int i = column.isEmpty() ? -1 : rows.fieldIndex(column);
        if (i >= 0) k.setCode(kind, rows.valueAt(r, i).toString());
    }
    return k;
}

// With <> a row where either code is NULL does not match, so a reference without a target
// regulation is not counted.
db::Where referencesIntoOtherRegulations() {
    db::Where w;
    w.raw(db::quoted(referenceTargetColumn(Kind::Title)) + QStringLiteral(" <> ") +
          db::quoted(level(Kind::Title).codeColumn));
    return w;
}

bool printsNoHeading(Kind kind, const QString& code) { return kind == Kind::Chapter && code == kOutsideChapterCode; }

// The same test as printsNoHeading, written as a condition; the two have to change together.
db::Where headinglessRows() {
    db::Where w;
    w.eq(rowKindColumn(), kindCode(Kind::Chapter)).eq(level(Kind::Chapter).codeColumn, kOutsideChapterCode);
    return w;
}

namespace {
// How many levels below the regulation have a code column of their own.
qsizetype codeLevels() {
    static const qsizetype n = elementCodeColumns().size();
    return n;
}
}  // namespace

// Takes the codes from the outermost level inwards. Missing ones stay empty and surplus ones are
// ignored; the bound also keeps kindOfCodeColumn from throwing.
ElementKey ElementKey::fromCodes(const QString& bunsho, const QString& kitei, const QStringList& codes) {
    ElementKey k;
    k.bunshoCode = bunsho;
    k.kiteiCode = kitei;
    const qsizetype levels = std::min(codes.size(), codeLevels());
    for (int i = 0; i < levels; ++i) k.setCode(kindOfCodeColumn(i), codes[i]);
    return k;
}

// The counterpart of fromCodes: the codes from the chapter down to kind, two for an article, none
// for a title or preamble. Stopping at the first level that does not contain kind relies on the
// code columns being listed from the top down.
QStringList ElementKey::codes(Kind kind) const {
    QStringList out;
    for (int i = 0; i < codeLevels(); ++i) {
        const Kind k = kindOfCodeColumn(i);
        if (!contains(k, kind)) break;
        out << code(k);
    }
    return out;
}

// The rows of one level's dictionary that lie within this key's element of another level. With
// table Item and kind Article the condition holds style, regulation, chapter and article;
// paragraph and item are skipped, so items of all its paragraphs match. With both the same it
// names the element itself, own code included.
db::Where ElementKey::dictionaryWithin(Kind table, Kind kind) const {
    db::Where w;
    w.eq(styleColumn(), bunshoCode);
    // The regulation table keeps the regulation's code as its own code.
    w.eq(table == Kind::Title ? ownCodeColumn() : level(Kind::Title).codeColumn, kiteiCode);
    // Without this the path of the title, which is empty, would do the same; the return just makes
    // it plain that style and regulation suffice.
    if (table == Kind::Title) return w;
    for (Kind a : path(table)) {
        if (!contains(a, kind)) continue;  // below the element that scopes the rows
        w.eq(a == table ? ownCodeColumn() : level(a).codeColumn, code(a));
    }
    return w;
}

db::Where ElementKey::dictionary(Kind kind) const { return dictionaryWithin(kind, kind); }

db::Where ElementKey::dictionarySiblings(Kind kind) const {
    // The title has no parent: its "siblings" are the regulation itself.
    return dictionaryWithin(kind, kind == Kind::Title ? kind : level(kind).parent);
}

// One condition per level, the element's own table first and then those below it, each narrowed to
// this element.
std::vector<TableRows> ElementKey::dictionarySubtree(Kind kind) const {
    std::vector<TableRows> out;
    for (Kind k : subtreeKinds(kind)) out.push_back({k, level(k).table, dictionaryWithin(k, kind)});
    return out;
}

// Subtree goes by the codes alone, since rows further down carry the codes of the elements above
// them. Element adds the 種別, without which an article's condition would also match its paragraphs
// wherever they share a table. Siblings are the rows that share a run of numbers, which need not
// be those with the same parent.
db::Where ElementKey::composition(Kind kind, Scope scope) const {
    db::Where w;
    w.eq(styleColumn(), bunshoCode).eq(level(Kind::Title).codeColumn, kiteiCode);
    if (scope == Scope::Siblings) {
        // For an article the run lies within the title, so the articles of all chapters are
        // chosen; for an item just those of its paragraph. The inner call asks for Subtree, so it
        // does not come back here.
        const Level& l = level(kind);
        // The rows among which the number runs: the subtree of the element it runs within.
        db::Where s = upTo(l.numberedWithin).composition(l.numberedWithin, Scope::Subtree);
        if (kind != Kind::Title) s.eq(kindColumn(), l.shubetsu);
        return s;
    }
    for (Kind a : path(kind))
        if (!level(a).codeColumn.isEmpty()) w.eq(level(a).codeColumn, code(a));
    // The preamble has no code column: its rows are known by their kind alone, and its
    // subtree is itself.
    if (scope == Scope::Element || kind == Kind::Preamble) w.eq(kindColumn(), level(kind).shubetsu);
    return w;
}

// The rows whose order numbers belong to one sequence, of whatever level: for an item everything
// in its article. upTo removes the codes below that element.
db::Where ElementKey::compositionOrder(Kind kind) const {
    const Kind within = level(kind).orderedWithin;
    return upTo(within).composition(within, Scope::Subtree);
}

// Like a subtree, but without a condition on the 種別 or the style; the key of the variable tables
// has no style.
db::Where ElementKey::variablesWithin(Kind kind) const {
    db::Where w = regulationRows();
    for (Kind a : path(kind))
        if (!level(a).codeColumn.isEmpty()) w.eq(level(a).codeColumn, code(a));
    return w;
}

// No style is asked for, so in a table that has one the rows of every style match.
db::Where ElementKey::regulationRows() const {
    db::Where w;
    w.eq(level(Kind::Title).codeColumn, kiteiCode);
    return w;
}

// Siblings takes the codes of the parent and the 種別 of kind, so for a paragraph the variables of
// all paragraphs in its article. Subtree takes the element's codes and the 種別 of the levels in it
// that carry variables.
db::Where ElementKey::variables(Kind kind, Scope scope) const {
    db::Where w;
    w.eq(level(Kind::Title).codeColumn, kiteiCode);
    const Kind to = scope == Scope::Siblings ? level(kind).parent : kind;
    if (to != Kind::Title)
        for (Kind a : path(to))
            if (!level(a).codeColumn.isEmpty()) w.eq(level(a).codeColumn, code(a));
    if (scope == Scope::Subtree)
        w.in(kindColumn(), [&] {
            QVariantList v;
            for (const QString& k : subtreeVariableKinds(kind)) v << k;
            return v;
        }());
    else
        w.eq(kindColumn(), level(kind).shubetsu);
    return w;
}

// ---------------------------------------------------------------------------------------
// Readers

QStringList pieceOrderTerms(const QString& column) {
    // NULL reads as the shortest text of all, before the empty one, as an Order by puts it;
    // a row-value comparison of these terms orders the rows as the Order by does.
    return {QStringLiteral("CASE WHEN %1 = '0' OR (%1 GLOB '[1-9]*' AND NOT %1 GLOB '*[^0-9]*') THEN 0 ELSE 1 END").arg(column),
            QStringLiteral("ifnull(length(%1), -1)").arg(column), QStringLiteral("ifnull(%1, '')").arg(column)};
}

// Orders whole numbers by value without converting them: they come before other texts, and with no
// leading zeros a shorter one is smaller. The values x, 10, 2, 1 read as 1, 2, 10, x.
QString pieceOrderTerm() { return pieceOrderTerms(db::quoted(pieceColumn())).join(QStringLiteral(", ")); }

// The pieces in reading order, ready to be joined; for a level not in pieces ID alone orders the
// rows. Codes in the key below kind play no part.
db::Recordset dictionaryPieces(db::Connection& conn, Kind kind, const ElementKey& key) {
    const Level& l = level(kind);
    const db::Where w = key.dictionary(kind);
    return conn.query(QStringLiteral("select * from ") + db::quoted(l.table) + QStringLiteral(" where ") + w.sql +
                          QStringLiteral(" Order by ") + (l.inPieces ? pieceOrderTerm() + QStringLiteral(", ") : QString()) +
                          db::quoted(idColumn()),
                      w.params);
}

namespace {

// The text of an element's first piece in 「」, the beginning of a long one; with `markers`
// false, each whole marker of it as 「…」 first. A text that shows nothing is said so, as any value
// that shows nothing is (shownValue): 「」 around nothing, or around a zero-width space, would
// leave the clerk nothing to look for.
QString quotedFirstPiece(db::Connection& conn, Kind kind, const ElementKey& key, bool markers) {
    // No row gives an empty text, which the next test then handles like a text that shows nothing.
    const db::Recordset pieces = dictionaryPieces(conn, kind, key.upTo(kind));
    QString text = pieces.isEmpty() ? QString() : pieces.valueAt(0, level(kind).textColumn).toString();
    if (jptext::showsNoCharacter(text)) return shownValue(text);
    if (!markers)
        for (QChar mark : {kPhraseMark, kBasicMark, kReferenceMark}) {
            const std::vector<qsizetype> at = markerPositions(text, mark);
            // Replaced from the last to the first, because the replacement is shorter than the
            // marker and would shift the positions still to come. The length is the code and the
            // mark on either side of it.
            for (auto p = at.rbegin(); p != at.rend(); ++p) text.replace(*p, kMarkerCodeLength + 2, QStringLiteral("…"));
        }
    constexpr int kShown = 20;
    // Cut after the markers are replaced, so that they do not use up the room: a text of 25 units
    // shows its first 20 and 「…」.
    if (text.size() > kShown) text = text.left(kShown) + QStringLiteral("…");
    return quotedValue(text);
}

}  // namespace

QString shownInLists(db::Connection& conn, Kind kind, const ElementKey& key) {
    return quotedFirstPiece(conn, kind, key, true);
}

QString quotedWithoutMarkers(db::Connection& conn, Kind kind, const ElementKey& key) {
    return quotedFirstPiece(conn, kind, key, false);
}

// Takes the label from the list's caption without its colon, so a message names a list as the
// window does: 章「…」、条「…」. The same key serves all kinds, each using the part down to its level.
QString chosenInLists(db::Connection& conn, const std::vector<Kind>& kinds, const ElementKey& key) {
    QStringList named;
    for (Kind k : kinds) {
        QString list = level(k).listCaption;
        list.remove(QLatin1Char(':'));
        named << list + shownInLists(conn, k, key);
    }
    return named.join(QStringLiteral("、"));
}

// One entry for each element of the level in the regulation, its pieces joined into one text. The
// order by codes first and 結合 after them puts the pieces of an element side by side, which the
// joining below depends on.
std::vector<std::pair<ElementKey, QString>> dictionaryTexts(db::Connection& conn, Kind kind, const ElementKey& regulation) {
    const Level& l = level(kind);
    QStringList order;
    for (Kind a : l.ancestors)
        if (a != Kind::Title) order << db::quoted(codeColumnIn(a, l.table));
    if (kind != Kind::Preamble) order << db::quoted(ownCodeColumn());
    if (l.inPieces) order << pieceOrderTerm();
    order << db::quoted(idColumn());
    const db::Where w = regulation.dictionaryWithin(kind, Kind::Title);
    const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(l.table)) + w.sql +
                                            QStringLiteral(" Order by ") + order.join(QStringLiteral(", ")),
                                        w.params);
    std::vector<std::pair<ElementKey, QString>> out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        ElementKey key = ElementKey::fromRow(rs, r);
        // Style and regulation come from the caller's key, which the condition has already
        // required of the rows; the title's own table keeps the regulation under the own-code
        // column, where fromRow does not look.
        key.bunshoCode = regulation.bunshoCode;
        key.kiteiCode = regulation.kiteiCode;
        if (kind != Kind::Preamble) key.setCode(kind, rs.valueAt(r, ownCodeColumn()).toString());
        key = key.upTo(kind);
        const QString text = rs.valueAt(r, l.documentTextColumn).toString();
        // Compared with the last entry alone, which is enough because the rows are sorted by
        // element.
        if (!out.empty() && out.back().first == key) out.back().second += text;
        else out.emplace_back(key, text);
    }
    return out;
}

// The elements one level below parent, one row each. For Kind::Title the parent is taken by its
// style alone, giving the regulations of that style.
db::Recordset dictionaryChildHeads(db::Connection& conn, Kind child, const ElementKey& parent,
                                   const db::Where& extra, CodeOrder order) {
    const Level& l = level(child);
    db::Where w;
    if (child == Kind::Title)
        w.eq(styleColumn(), parent.bunshoCode);
    else
        w = parent.dictionaryWithin(child, l.parent);
    const QString code = db::quoted(ownCodeColumn());
    const QString table = db::quoted(l.table);
    // An element in pieces stands for its first piece; the rows so chosen keep the table's
    // name, so that `extra` may name it.
    QString from = table;
    if (l.inPieces) {
        // Numbers the pieces within each code and keeps the first. The own code is enough to tell
        // elements apart here because w already fixes the parent. The scope has to stand inside
        // and extra outside: filtering the pieces by extra before ranking could make a later piece
        // look like the first.
        const QString first = QStringLiteral("first piece");
        from = QStringLiteral("(select * from (select *, row_number() over (partition by %1 Order by %2, %3) as %4 "
                              "from %5 where %6) where %4 = 1) as %5")
                   .arg(code, pieceOrderTerm(), db::quoted(idColumn()), db::quoted(first), table, w.sql);
        // The condition's values stand in the statement before those of `extra`.
        const QVariantList inner = w.params;
        // The condition now stands inside from, so its text is dropped while its values stay in
        // front of those that extra appends.
        w = db::Where{};
        w.params = inner;
    }
    w.also(extra);
    return conn.query(QStringLiteral("select * from ") + from + (w.isEmpty() ? QString() : QStringLiteral(" where ") + w.sql) +
                          QStringLiteral(" Order by ") +
                          (order == CodeOrder::AsNumbers ? QStringLiteral("Cint(%1)").arg(code) : code),
                      w.params);
}

// An empty condition reads the whole table. Cint makes the order numeric, so that 10 follows 9 and
// not 1.
db::Recordset compositionRows(db::Connection& conn, const QString& table, const db::Where& where) {
    return conn.query(QStringLiteral("select * from ") + db::quoted(table) +
                          (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql) +
                          QStringLiteral(" Order by Cint(%1)").arg(db::quoted(orderColumn())),
                      where.params);
}

// Looks into each piece of the owner's text, in the column that is edited. instr takes the marker
// literally, where LIKE would treat some characters as wildcards.
bool markerStandsIn(db::Connection& conn, Kind kind, const ElementKey& owner, const QString& marker) {
    const Level& L = level(kind);
    db::Where w = owner.dictionary(kind);
    w.raw(QStringLiteral("instr(%1, ?) > 0").arg(db::quoted(L.textColumn)), {marker});
    return db::exists(conn, L.table, w);
}

// The holder is the element named by the row's 種別, and the key is cut to that level so that codes
// left in deeper columns do not count. An unknown 種別 gives nullopt.
std::optional<VariableHolder> variableHolder(const db::Recordset& rows, int r) {
    const std::optional<Kind> kind = kindOf(rows.valueAt(r, rowKindColumn()).toString());
    if (!kind) return std::nullopt;
    return VariableHolder{*kind, ElementKey::fromRow(rows, r).upTo(*kind)};
}

// A variable's key has no style, so the caller says in which style's text the holder is to be
// looked up.
std::optional<VariableHolder> variableHolderIn(const db::Recordset& rows, int r, const QString& style) {
    std::optional<VariableHolder> holder = variableHolder(rows, r);
    if (holder) {
        holder->key.bunshoCode = style;
        holder->key.kiteiCode = rows.valueAt(r, regulationColumn()).toString();
    }
    return holder;
}

// False also when the row names no known level, or one whose texts carry no variables, before the
// database is asked.
bool variableHeldIn(db::Connection& conn, const QString& table, const db::Recordset& rows, int r, const QString& style) {
    const std::optional<VariableHolder> holder = variableHolderIn(rows, r, style);
    if (!holder || !level(holder->kind).carriesVariables) return false;
    return markerStandsIn(conn, holder->kind, holder->key,
                          variableMarker(table, rows.valueAt(r, variableCodeColumn()).toString()));
}

// Shows where an element stands by its codes, from the article down to kind: a paragraph 02 of
// article 0015 gives 〔条0015・項02〕, a chapter 03 gives 〔章03〕. Title, preamble and terminator give an
// empty text, as the walk below would not meet them.
QString gridCodes(Kind kind, const ElementKey& key) {
    if (kind == Kind::Title || kind == Kind::Preamble || kind == Kind::Terminator) return {};
    QStringList codes;
    // A chapter's own Code; else those from the article down (the article's chapter has none).
    for (Kind k : subtreeKinds(kind == Kind::Chapter ? Kind::Chapter : Kind::Article)) {
        codes << level(k).caption + key.code(k);
        if (k == kind) break;
    }
    return QStringLiteral("〔") + codes.join(QStringLiteral("・")) + QStringLiteral("〕");
}

}  // namespace company
