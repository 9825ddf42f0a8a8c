#include "company/Levels.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace company {

namespace {

// Functions rather than constants, so that the levels can be read while the static
// constants of other files are still being made.
QString upperName() { return QStringLiteral("作成データ補助～条"); }
QString lowerName() { return QStringLiteral("作成データ補助項～"); }
QString styleColumn() { return QStringLiteral("文章形式Code"); }
QString ownCodeColumn() { return QStringLiteral("Code"); }
QString kindColumn() { return QStringLiteral("種別"); }
QString pieceColumn() { return QStringLiteral("結合"); }

QStringList codes(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list) out << QString::fromLatin1(c);
    return out;
}

const std::vector<Level>& levels() {
    static const std::vector<Level> all = [] {
        const QStringList upTo5 = codes({"2", "3", "4", "5"});
        const QStringList upTo6 = codes({"2", "3", "4", "5", "6"});
        // kind, 種別, table, text, document text, code column, fixed code, width, first user code,
        // composition table,
        // parent, ancestors, numbered, numbered within, ordered within, pieces, variables, templates,
        // 結合種別, row view, caption, colour, caption size, actions
        std::vector<Level> l;
        l.push_back({Kind::Title, QStringLiteral("1"), QStringLiteral("規程"), QStringLiteral("規程"),
                     QStringLiteral("正式名称"), QStringLiteral("規程Code"), QString(), 2, QStringLiteral("70"), upperName(), Kind::Title, {},
                     false, Kind::Title, Kind::Title, false, false, false, false, RowView::Regulation,
                     QStringLiteral("規則"), QColor(0xFF, 0xC0, 0xC0), 0, codes({"3", "4"})});
        l.push_back({Kind::Preamble, QStringLiteral("10"), QStringLiteral("前文"), QStringLiteral("前文"),
                     QStringLiteral("前文"), QString(), QStringLiteral("01"), 2, QStringLiteral("70"), upperName(), Kind::Title, {}, false,
                     Kind::Title, Kind::Title, true, true, false, true, RowView::Regulation, QStringLiteral("前文"),
                     QColor(0xFF, 0xE0, 0xC0), 0, codes({"2", "3"})});
        l.push_back({Kind::Chapter, QStringLiteral("2"), QStringLiteral("章"), QStringLiteral("章"),
                     QStringLiteral("章"), QStringLiteral("章Code"), QString(), 2, QStringLiteral("70"), upperName(), Kind::Title, {}, true,
                     Kind::Title, Kind::Title, false, false, false, false, RowView::Regulation, QStringLiteral("章"),
                     QColor(0xFF, 0xFF, 0xC0), 0, codes({"2", "3"})});
        l.push_back({Kind::Article, QStringLiteral("3"), QStringLiteral("条"), QStringLiteral("条"),
                     QStringLiteral("正式名称"), QStringLiteral("条Code"), QString(), 4, QStringLiteral("7000"), upperName(), Kind::Chapter,
                     {Kind::Chapter}, true, Kind::Title, Kind::Title, false, false, false, false,
                     RowView::Regulation, QStringLiteral("条"), QColor(0xC0, 0xFF, 0xC0), 0, upTo5});
        l.push_back({Kind::Paragraph, QStringLiteral("4"), QStringLiteral("項"), QStringLiteral("項"),
                     QStringLiteral("項"), QStringLiteral("項Code"), QString(), 2, QStringLiteral("70"), lowerName(), Kind::Article,
                     {Kind::Chapter, Kind::Article}, true, Kind::Article, Kind::Article, true, true, true, true,
                     RowView::Article, QStringLiteral("項"), QColor(0xFF, 0xC0, 0xC0), 0, upTo5});
        l.push_back({Kind::Item, QStringLiteral("5"), QStringLiteral("号"), QStringLiteral("号"), QStringLiteral("号"),
                     QStringLiteral("号Code"), QString(), 2, QStringLiteral("70"), lowerName(), Kind::Paragraph,
                     {Kind::Chapter, Kind::Article, Kind::Paragraph}, true, Kind::Paragraph, Kind::Article, true,
                     true, true, true, RowView::Article, QStringLiteral("号"), QColor(0xFF, 0xE0, 0xC0), 0, upTo5});
        l.push_back({Kind::Circled, QStringLiteral("6"), QStringLiteral("号の細分丸"), QStringLiteral("号の細分丸"),
                     QStringLiteral("号の細分丸"), QStringLiteral("号の細分丸Code"), QString(), 2, QStringLiteral("70"), lowerName(), Kind::Item,
                     {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item}, true, Kind::Item, Kind::Article,
                     true, true, true, true, RowView::Article, QStringLiteral("①～⑳"), QColor(0xFF, 0xFF, 0xC0), 7,
                     upTo6});
        l.push_back({Kind::Kana, QStringLiteral("7"), QStringLiteral("号の細分イロハ"), QStringLiteral("号の細分イロハ"),
                     QStringLiteral("号の細分イロハ"), QStringLiteral("号の細分イロハCode"), QString(), 2, QStringLiteral("70"), lowerName(),
                     Kind::Circled, {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled},
                     true, Kind::Circled, Kind::Article, true, true, true, false, RowView::Article,
                     QStringLiteral("イ～ネ"), QColor(0xC0, 0xFF, 0xC0), 7, upTo6});
        l.push_back({Kind::Terminator, QStringLiteral("11"), QString(), QString(), QString(), QString(), QString(), 0,
                     QString(), QString(), Kind::Title, {}, false, Kind::Title, Kind::Title, false, false, false, false,
                     RowView::None, QString(), QColor(), 0, {}});
        return l;
    }();
    return all;
}

// The columns that name an element of `kind` in a table whose own code is `own` (a
// dictionary table of that level) or in a composition/variable table (own empty).
struct KeyTerm {
    QString column;
    QString value;
};

// The path of levels down to `kind` below the regulation: its ancestors and itself.
std::vector<Kind> path(Kind kind) {
    const Level& l = level(kind);
    std::vector<Kind> p = l.ancestors;
    if (kind != Kind::Title) p.push_back(kind);
    return p;
}

}  // namespace

const Level& level(Kind kind) {
    for (const Level& l : levels())
        if (l.kind == kind) return l;
    throw std::logic_error("unknown level");
}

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

const std::vector<Kind>& treeKinds() {
    static const std::vector<Kind> k = {Kind::Title,     Kind::Preamble, Kind::Chapter, Kind::Article,
                                        Kind::Paragraph, Kind::Item,     Kind::Circled, Kind::Kana};
    return k;
}

std::vector<Kind> children(Kind kind) {
    std::vector<Kind> out;
    for (Kind k : treeKinds())
        if (k != Kind::Title && level(k).parent == kind) out.push_back(k);
    return out;
}

bool contains(Kind outer, Kind inner) {
    if (outer == inner || outer == Kind::Title) return inner != Kind::Terminator;
    for (Kind a : level(inner).ancestors)
        if (a == outer) return true;
    return false;
}

std::vector<Kind> subtreeKinds(Kind kind) {
    std::vector<Kind> out;
    for (Kind k : treeKinds())
        if (contains(kind, k)) out.push_back(k);
    return out;
}

QStringList subtreeVariableKinds(Kind kind) {
    QStringList out;
    for (Kind k : subtreeKinds(kind))
        if (level(k).carriesVariables) out << level(k).shubetsu;
    return out;
}

QStringList subtreeTables(Kind kind) {
    QStringList out;
    for (Kind k : subtreeKinds(kind))
        if (!out.contains(level(k).compositionTable)) out << level(k).compositionTable;
    return out;
}

const QString& upperTable() { return level(Kind::Title).compositionTable; }
const QString& lowerTable() { return level(Kind::Paragraph).compositionTable; }

Kind kindOfCodeColumn(int index) {
    static const Kind order[] = {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana};
    if (index < 0 || index >= 6) throw std::logic_error("no such code column");
    return order[index];
}

QStringList elementCodeColumns() {
    QStringList out;
    for (Kind k : treeKinds())
        if (k != Kind::Title && !level(k).codeColumn.isEmpty()) out << level(k).codeColumn;
    return out;
}

QString pieceKetsugou(int index, int count) { return count <= 1 ? kSingleRow : QString::number(index + 1); }

bool isHeadPiece(const QString& ketsugou) {
    return ketsugou == QLatin1String("0") || ketsugou == QLatin1String("1");
}

std::optional<int> pieceNumber(const QString& ketsugou) {
    bool ok = false;
    const int n = ketsugou.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

db::Where headPieces() {
    db::Where w;
    w.raw(pieceColumn() + QStringLiteral(" <= ?"), {QStringLiteral("1")});
    return w;
}

// ---------------------------------------------------------------------------------------
// ElementKey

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

ElementKey ElementKey::upTo(Kind kind) const {
    ElementKey k = *this;
    for (Kind below : treeKinds())
        if (below != Kind::Title && below != Kind::Preamble && !contains(below, kind)) k.setCode(below, QString());
    return k;
}

namespace {

// The codes of a row under columns named with a prefix (none, or the reference target's).
ElementKey keyOfRow(const db::Recordset& rows, int r, const QString& prefix) {
    ElementKey k;
    auto text = [&](const QString& column) {
        const int i = rows.fieldIndex(prefix + column);
        return i >= 0 ? rows.valueAt(r, i).toString() : QString();
    };
    if (prefix.isEmpty()) k.bunshoCode = text(styleColumn());
    for (Kind kind : treeKinds())
        if (!level(kind).codeColumn.isEmpty()) k.setCode(kind, text(level(kind).codeColumn));
    return k;
}

const QString& referenceTargetPrefix() {
    static const QString p = QStringLiteral("変換参照■");
    return p;
}

}  // namespace

ElementKey ElementKey::fromRow(const db::Recordset& rows, int r) { return keyOfRow(rows, r, QString()); }

ElementKey ElementKey::referenceTarget(const db::Recordset& rows, int r) {
    return keyOfRow(rows, r, referenceTargetPrefix());
}

QString referenceTargetColumn(const QString& column) { return referenceTargetPrefix() + column; }

db::Where referencesIntoOtherRegulations() {
    const QString regulation = level(Kind::Title).codeColumn;
    db::Where w;
    w.raw(referenceTargetColumn(regulation) + QStringLiteral(" <> ") + regulation);
    return w;
}

ElementKey ElementKey::fromCodes(const QString& bunsho, const QString& kitei, const QStringList& codes) {
    ElementKey k;
    k.bunshoCode = bunsho;
    k.kiteiCode = kitei;
    for (int i = 0; i < codes.size() && i < 6; ++i) k.setCode(kindOfCodeColumn(i), codes[i]);
    return k;
}

QStringList ElementKey::codes(Kind kind) const {
    QStringList out;
    for (int i = 0; i < 6; ++i) {
        const Kind k = kindOfCodeColumn(i);
        if (!contains(k, kind)) break;
        out << code(k);
    }
    return out;
}

db::Where ElementKey::dictionaryWithin(Kind table, Kind kind) const {
    db::Where w;
    w.eq(styleColumn(), bunshoCode);
    // The regulation table keeps the regulation's code as its own code.
    w.eq(table == Kind::Title ? ownCodeColumn() : level(Kind::Title).codeColumn, kiteiCode);
    if (table == Kind::Title) return w;
    for (Kind a : path(table)) {
        if (!contains(a, kind)) continue;  // below the element that scopes the rows
        w.eq(a == table ? ownCodeColumn() : level(a).codeColumn, code(a));
    }
    return w;
}

db::Where ElementKey::dictionary(Kind kind, Scope scope) const {
    if (scope == Scope::Siblings && kind != Kind::Title) return dictionaryWithin(kind, level(kind).parent);
    return dictionaryWithin(kind, kind);
}

db::Where ElementKey::composition(Kind kind, Scope scope) const {
    db::Where w;
    w.eq(styleColumn(), bunshoCode).eq(level(Kind::Title).codeColumn, kiteiCode);
    if (scope == Scope::Siblings) {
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

db::Where ElementKey::compositionOrder(Kind kind) const {
    const Kind within = level(kind).orderedWithin;
    return upTo(within).composition(within, Scope::Subtree);
}

db::Where ElementKey::variablesWithin(Kind kind) const {
    db::Where w = regulationRows();
    for (Kind a : path(kind))
        if (!level(a).codeColumn.isEmpty()) w.eq(level(a).codeColumn, code(a));
    return w;
}

db::Where ElementKey::regulationRows() const {
    db::Where w;
    w.eq(level(Kind::Title).codeColumn, kiteiCode);
    return w;
}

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

db::Recordset dictionaryPieces(db::Connection& conn, Kind kind, const ElementKey& key) {
    const Level& l = level(kind);
    const db::Where w = key.dictionary(kind);
    return conn.query(QStringLiteral("select * from ") + l.table + QStringLiteral(" where ") + w.sql +
                          (l.inPieces ? QStringLiteral(" Order by Cint(結合)") : QString()),
                      w.params);
}

db::Recordset dictionaryChildHeads(db::Connection& conn, Kind child, const ElementKey& parent,
                                   const db::Where& extra) {
    const Level& l = level(child);
    db::Where w = parent.dictionaryWithin(child, l.parent);
    if (l.inPieces) w.also(headPieces());
    w.also(extra);
    return conn.query(QStringLiteral("select * from ") + l.table + QStringLiteral(" where ") + w.sql +
                          QStringLiteral(" Order by Cint(Code)"),
                      w.params);
}

db::Recordset compositionRows(db::Connection& conn, const QString& table, const db::Where& where) {
    return conn.query(QStringLiteral("select * from ") + table +
                          (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql) +
                          QStringLiteral(" Order by Cint(順番)"),
                      where.params);
}

}  // namespace company
