#include "import/Import.h"

#include <stdexcept>

#include "company/Markers.h"
#include "platform/db/Connection.h"

namespace importing {

using company::ElementKey;
using company::Kind;

namespace {

const QString kMissingTitle = QStringLiteral("処理不可");
const QString kTakenTitle = QStringLiteral("Code重複");
const QChar CR = QLatin1Char('\r');

// How the messages name the variables of a table.
QString variableName(const company::VariableTable& t) {
    return t.mark == company::kPhraseMark ? QStringLiteral("埋込語句") : QStringLiteral("参照条文番号");
}

bool exists(db::Connection& conn, const QString& table, const db::Where& where) {
    return conn.scalar(QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") + where.sql +
                           QStringLiteral(" limit 1"),
                       where.params)
        .isValid();
}

// The condition that names the row r of a snapshot of `table` by its key columns.
db::Where rowKey(const db::Recordset& rows, int r, Kind kind, const QString& table) {
    db::Where w;
    for (const QString& column : company::keyColumns(kind, table)) w.eq(column, rows.valueAt(r, column));
    return w;
}

// Whether the marker of the code stands in any piece of the element of `kind` that `key` names.
bool heldBy(db::Connection& source, Kind kind, const ElementKey& key, QChar mark, const QString& code) {
    const QString& text = company::level(kind).textColumn;
    const db::Recordset pieces = company::dictionaryPieces(source, kind, key);
    for (int r = 0; r < pieces.RecordCount(); ++r)
        if (company::usesMarker(pieces.valueAt(r, text).toString(), mark, code)) return true;
    return false;
}

}  // namespace

const std::vector<ImportLevel>& importLevels() {
    static const std::vector<ImportLevel> all = {
        {Kind::Title, QStringLiteral("規則・規程・労使協定")},
        {Kind::Chapter, QStringLiteral("章")},
        {Kind::Article, QStringLiteral("条")},
        {Kind::Paragraph, QStringLiteral("項")},
        {Kind::Item, QStringLiteral("号")},
        {Kind::Circled, QStringLiteral("①～⑳")},
        {Kind::Kana, QStringLiteral("イ～ネ")},
    };
    return all;
}

const ImportLevel& importLevel(Kind kind) {
    for (const ImportLevel& l : importLevels())
        if (l.kind == kind) return l;
    throw std::logic_error("no import of this level");
}

CarriedVariables carriedVariables(db::Connection& source, const company::VariableTable& table, Kind kind,
                                  const ElementKey& key) {
    const db::Where candidates = key.variables(kind, company::Scope::Subtree);
    CarriedVariables out{source.query(QStringLiteral("select * from ") + table.table + QStringLiteral(" where ") +
                                          candidates.sql + QStringLiteral(" order by rowid"),
                                      candidates.params),
                         {}};
    for (int r = 0; r < out.rows.RecordCount(); ++r) {
        const std::optional<Kind> owner = company::kindOf(out.rows.valueAt(r, company::rowKindColumn()).toString());
        if (!owner) continue;
        // The element whose text holds the marker: the row's own codes, in the element's style
        // and regulation.
        ElementKey at = ElementKey::fromRow(out.rows, r);
        at.bunshoCode = key.bunshoCode;
        at.kiteiCode = key.kiteiCode;
        const QString code = out.rows.valueAt(r, company::variableCodeColumn()).toString();
        if (heldBy(source, *owner, at, table.mark, code)) out.carried.push_back(r);
    }
    return out;
}

std::optional<Refusal> checkImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    if (kind != Kind::Title) {
        const Kind parent = company::level(kind).parent;
        if (!exists(own, company::level(parent).table, key.dictionary(parent)))
            return Refusal{QStringLiteral("自社データに") + importLevel(parent).name + QStringLiteral("Code：") +
                               key.code(parent) + QStringLiteral("が存在しないためデータ取込を中止します。"),
                           kMissingTitle};
    }
    const QString& name = importLevel(kind).name;
    if (exists(own, company::level(kind).table, key.dictionary(kind)))
        return Refusal{QStringLiteral("自社データに") + name + QStringLiteral("の重複Codeがあるためデータ取込を中止します。") +
                           CR + name + QStringLiteral("の重複Code：") + key.code(kind),
                       kTakenTitle};
    for (const company::VariableTable& t : company::variableTables()) {
        const CarriedVariables c = carriedVariables(source, t, kind, key);
        for (int r : c.carried) {
            if (!exists(own, t.table, rowKey(c.rows, r, kind, t.table))) continue;
            const QString what = variableName(t);
            return Refusal{QStringLiteral("自社データに") + what + QStringLiteral("の重複Codeがあるためデータ取込を中止します。") +
                               CR + what + QStringLiteral("の重複Code：Code = ") +
                               c.rows.valueAt(r, company::variableCodeColumn()).toString(),
                           kTakenTitle};
        }
    }
    return std::nullopt;
}

}  // namespace importing

using company::ElementKey;
using company::Kind;
using importing::checkImport;
using importing::Refusal;

std::optional<Refusal> syori01_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Title, k); }
std::optional<Refusal> syori02_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Chapter, k); }
std::optional<Refusal> syori03_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Article, k); }
std::optional<Refusal> syori04_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Paragraph, k); }
std::optional<Refusal> syori05_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Item, k); }
std::optional<Refusal> syori06_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Circled, k); }
std::optional<Refusal> syori07_check(db::Connection& o, db::Connection& s, const ElementKey& k) { return checkImport(o, s, Kind::Kana, k); }
