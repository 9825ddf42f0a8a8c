#include "import/Import.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "company/Markers.h"
#include "company/Schema.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"
#include "platform/db/Transaction.h"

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

// The refusal of a Code that the company holds already: the element's own, or (after
// "Code = ", the search the check makes) a variable's.
ui::Refusal taken(const QString& name, const QString& code) {
    return {QStringLiteral("自社データに") + name + QStringLiteral("の重複Codeがあるためデータ取込を中止します。") + CR +
                name + QStringLiteral("の重複Code：") + code,
            kTakenTitle};
}

// The condition that names the row r of a snapshot of `table` by its key columns.
db::Where rowKey(const db::Recordset& rows, int r, Kind kind, const QString& table) {
    db::Where w;
    for (const QString& column : company::keyColumns(kind, table)) w.eq(column, rows.valueAt(r, column));
    return w;
}

// Whether the markers of codes stand in the texts of the elements that hold variables: each
// element's pieces are read once, however many of its variables ask (an element of many
// pieces with a marker in each).
class MarkersHeld {
public:
    MarkersHeld(db::Connection& source, QChar mark) : m_source(source), m_mark(mark) {}

    // Whether the marker of the code stands in any piece of the element of `kind` that `key` names.
    bool held(Kind kind, const ElementKey& key, const QString& code) {
        auto [at, added] = m_elements.try_emplace({kind, key});
        Texts& e = at->second;
        if (added) {
            const QString& text = company::level(kind).textColumn;
            // Read in an order that never fails: a 結合 the check refuses is told, not a failure.
            const db::Recordset pieces = company::dictionaryPieces(m_source, kind, key, company::PieceOrder::Tolerant);
            for (int r = 0; r < pieces.RecordCount(); ++r) {
                e.texts << pieces.valueAt(r, text).toString();
                const QStringList parts = e.texts.last().split(m_mark);
                for (qsizetype i = 1; i + 1 < parts.size(); ++i) e.betweenMarks.insert(parts[i]);
            }
        }
        if (code.isEmpty()) return false;
        // A code without the mark stands whole between two marks that follow each other.
        if (!code.contains(m_mark)) return e.betweenMarks.contains(code);
        for (const QString& t : e.texts)
            if (company::usesMarker(t, m_mark, code)) return true;
        return false;
    }

private:
    struct Texts {
        QStringList texts;
        QSet<QString> betweenMarks;  // every text between two marks that follow each other
    };
    db::Connection& m_source;
    QChar m_mark;
    std::map<std::pair<Kind, ElementKey>, Texts> m_elements;
};

// The values the import gives the rows of a level's table itself: an imported regulation is
// not on the company's list of regulations.
std::vector<db::ColumnValue> importedValues(Kind kind) {
    if (kind == Kind::Title) return {{company::chosenColumn(), 0}};
    return {};
}

// What the import writes of the element: the row copier's plan of each table of its
// dictionary subtree (the rows own lacks, table by table down the tree; a NULL in a key is
// looked for as the empty text), and the
// variable rows that travel with it. Made by reading only; the copy writes exactly this.
struct ImportPlan {
    struct Table {
        company::TableRows rows;
        db::RowCopier::Plan plan;
    };
    std::vector<Table> subtree;
    // The carried rows of a variable table as the copy writes them (planVariables).
    struct Variables {
        const company::VariableTable* table;
        CarriedVariables carried;
        std::vector<int> rows;               // the rows whose values go in, by index in carried.rows
        std::vector<db::CopiedRow> written;  // each as it is written
    };
    std::vector<Variables> variables;
};

void dropColumn(db::CopiedRow& row, const QString& column) {
    const int i = db::columnIndex(row.columns, column);
    if (i < 0) return;
    row.columns.removeAt(i);
    row.values.removeAt(i);
}

// The carried rows of a variable table as the copy writes them, in the source's order. Whether
// a phrase is in use is the company's own: no row brings its flag (a new row takes the table's
// default, a row that is there keeps its flag). Rows that share a key are written as one, in
// the place of the first, with the values of the last: each would overwrite the one before it.
ImportPlan::Variables planVariables(db::Connection& own, db::Connection& source, const company::VariableTable& t,
                                    Kind kind, const ElementKey& key) {
    ImportPlan::Variables out{&t, carriedVariables(source, t, kind, key), {}, {}};
    const db::RowCopier copier(source, own, {.table = t.table});
    std::vector<db::CopiedRow> rows;
    for (int r : out.carried.carried) {
        rows.push_back(copier.row(out.carried.rows, r));
        dropColumn(rows.back(), company::chosenColumn());
    }
    const std::vector<size_t> first = db::firstOfKey(rows, company::keyColumns(kind, t.table));
    std::vector<size_t> at(rows.size());  // each row's place in the plan
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = out.carried.carried[i];
        if (first[i] == i) {
            at[i] = out.rows.size();
            out.rows.push_back(r);
            out.written.push_back(std::move(rows[i]));
        } else {
            at[i] = at[first[i]];
            out.rows[at[i]] = r;
            out.written[at[i]] = std::move(rows[i]);
        }
    }
    return out;
}

// A heading that the documents print inside brackets arrives as an editor stores it: without
// the brackets typed around it (company::storedHeading).
void storeHeadings(Kind kind, std::vector<db::CopiedRow>& rows) {
    const company::Level& l = company::level(kind);
    if (!l.bracketedHeading) return;
    for (db::CopiedRow& row : rows)
        for (const QString& column : {l.textColumn, l.documentTextColumn}) {
            const int at = db::columnIndex(row.columns, column);
            if (at >= 0 && row.values[at].typeId() == QMetaType::QString)
                row.values[at] = company::storedHeading(row.values[at].toString());
        }
}

ImportPlan planImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    ImportPlan out;
    for (const company::TableRows& t : key.dictionarySubtree(kind)) {
        const db::RowCopier copier(source, own,
                                   {.table = t.table,
                                    .skipKey = company::keyColumns(t.kind, t.table),
                                    .nullKey = db::NullKey::EmptyText});
        out.subtree.push_back({t, copier.plan(t.where, importedValues(t.kind))});
        storeHeadings(t.kind, out.subtree.back().plan.written);
    }
    for (const company::VariableTable& t : company::variableTables())
        out.variables.push_back(planVariables(own, source, t, kind, key));
    return out;
}

// The planned rows of one table of the element's subtree.
void copyRows(db::Connection& own, db::Connection& source, const ImportPlan::Table& t) {
    const int written = db::writeRows(own, t.rows.table, t.plan.written);
    const QString& joinKind = company::joinKindColumn();
    if (written > 0 && company::level(t.rows.kind).hasJoinKind && own.hasColumn(t.rows.table, joinKind) &&
        !source.hasColumn(t.rows.table, joinKind))
        throw db::DbError(QStringLiteral("取り込み元の「%1」に列「%2」がありません。").arg(t.rows.table, joinKind));
}

// The row of `table` with the key's values takes the row's other values.
void overwrite(db::Connection& own, const QString& table, const db::CopiedRow& row, const QStringList& key) {
    std::vector<db::ColumnValue> values;
    db::Where w;
    for (qsizetype i = 0; i < row.columns.size(); ++i) {
        if (db::columnIndex(key, row.columns[i]) >= 0)
            w.eq(row.columns[i], row.values[i]);
        else
            values.push_back({row.columns[i], row.values[i]});
    }
    db::update(own, table, values, w);
}

// How the refusals name a level: as the pages name it, the preamble by its caption.
QString levelName(Kind kind) {
    const company::Level& l = company::level(kind);
    return l.name.isEmpty() ? l.caption : l.name;
}

// A column of codes that the lists and the insertions read as numbers, as an editor gives
// them: the code of a level (its number of digits, company/Levels.h) or of a variable (the four
// digits of its marker). `name` is what the messages call what it is the code of.
struct CodeColumn {
    QString column;
    QString name;
    int digits;
    std::function<bool(const QString&)> given;  // whether an editor would give the code
    std::optional<Kind> level = std::nullopt;   // the level whose code it holds; none for a variable's
};

// The level code columns of a row of a level's table: those of the regulation, of the levels
// between it and the row's, and the row's own.
std::vector<CodeColumn> levelCodeColumns(Kind kind, const QString& table) {
    std::vector<Kind> kinds{Kind::Title};
    if (kind != Kind::Title) {
        const std::vector<Kind>& between = company::level(kind).ancestors;
        kinds.insert(kinds.end(), between.begin(), between.end());
        kinds.push_back(kind);
    }
    std::vector<CodeColumn> out;
    for (Kind k : kinds) {
        const QString column = company::codeColumnIn(k, table);
        if (column.isEmpty()) continue;
        out.push_back({column, levelName(k), company::level(k).codeWidth,
                       [k](const QString& code) { return company::isCanonicalCode(k, code); }, k});
    }
    return out;
}

// The code column of a variable table.
std::vector<CodeColumn> variableCodeColumns(const company::VariableTable& t) {
    return {{company::variableCodeColumn(), variableName(t), company::kMarkerCodeLength, [&t](const QString& code) {
                 return company::malformedMarker(company::variableMarker(t.table, code)).isEmpty();
             }}};
}

// What the import writes of one table of the source, as the check of its values reads it: the
// rows of a snapshot of the source's candidate rows that go in, the source's columns they bring
// (own's columns, but for those whose value the import gives itself), and which of them hold
// codes.
struct Carried {
    QString table;
    const db::Where& candidates;  // the condition of the snapshot
    const db::Recordset& source;  // "select *" of the candidates (ID, the row id, first)
    const std::vector<int>& rows;  // those that go in, by index in the snapshot
    QStringList columns;
    std::vector<CodeColumn> codes;
};

// The columns of a row as written that come from the source: all but `given`.
QStringList fromSource(db::CopiedRow row, const std::vector<db::ColumnValue>& given) {
    for (const db::ColumnValue& v : given) dropColumn(row, v.column);
    return row.columns;
}

// How the messages show a code: an empty one (or NULL) as such.
QString shownCode(const QString& code) { return code.isEmpty() ? QStringLiteral("（空）") : code; }

// What to do about a text that would not arrive as typed.
const QString kRetypeText = QStringLiteral("取り込み元の会社でこの項目を入力し直してから、やり直してください。");

// A value of the source that no editor would give: bytes that are no UTF-8 (a read would turn
// them into U+FFFD without a word), a character that no editor takes (globals/Checks.h
// foreignCharacter), or a code that is not what an editor gives (CodeColumn). `found` says
// which, as the refusal names it, and `remedy` what to do.
struct ForeignValue {
    db::InvalidText at;  // the row that holds it (the carried columns) and the value's index
    QString found;
    QString remedy = kRetypeText;

    // The row's value of a column, the column named as the engine names it.
    QString valueOf(const QString& column) const { return at.row.value(db::columnIndex(at.columns, column)).toString(); }
};

// The fault of one value of a carried column, if any: a code column's value against what an
// editor gives, any other text against what an editor takes.
std::optional<std::pair<QString, QString>> faultOf(const QVariant& v, const CodeColumn* code) {
    if (code) {
        const QString value = v.toString();
        if (code->given(value)) return std::nullopt;
        return std::pair{code->name + QStringLiteral("のCodeとして使えない値") +
                             (value.isEmpty() ? shownCode(value) : QStringLiteral("「%1」").arg(value)),
                         QStringLiteral("%1のCodeは半角数字%2桁です。取り込み元の会社のデータを直してから、やり直して"
                                        "ください。")
                             .arg(code->name)
                             .arg(code->digits)};
    }
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    const ForeignCharacter found = foreignCharacter(v.toString());
    if (found == ForeignCharacter::None) return std::nullopt;
    return std::pair{foreignCharacterName(found), kRetypeText};
}

// The first such value of what the import carries of a table, in row order: bytes that are no
// UTF-8 first, since they read as other characters.
std::optional<ForeignValue> firstForeignValue(db::Connection& source, const Carried& c) {
    if (c.rows.empty()) return std::nullopt;
    // Every table of a company file that opened has its ID as its row id.
    const QString id = company::idColumn();
    QSet<qint64> ids;
    for (int r : c.rows) ids.insert(c.source.idAt(r));
    QStringList columns{db::quoted(id)};
    for (const QString& column : c.columns) columns << db::quoted(column);
    const QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                        db::quoted(c.table) + QStringLiteral(" where ") + c.candidates.sql +
                        QStringLiteral(" order by rowid");
    const std::optional<db::InvalidText> bad =
        source.firstInvalidText(sql, c.candidates.params, [&](const db::InvalidText& row) {
            return ids.contains(row.row.value(db::columnIndex(row.columns, id)).toLongLong());
        });
    if (bad) return ForeignValue{*bad, QStringLiteral("文字として読み取れないデータ（UTF-8 ではないバイト列）")};
    std::vector<int> at;
    std::vector<const CodeColumn*> codeAt;
    for (const QString& column : c.columns) {
        at.push_back(c.source.fieldIndex(column));
        const auto code = std::find_if(c.codes.begin(), c.codes.end(),
                                       [&](const CodeColumn& k) { return db::sameName(k.column, column); });
        codeAt.push_back(code == c.codes.end() ? nullptr : &*code);
    }
    for (int r : c.rows) {
        for (size_t i = 0; i < at.size(); ++i) {
            const auto fault = faultOf(c.source.valueAt(r, at[i]), codeAt[i]);
            if (!fault) continue;
            db::InvalidText where{c.columns, {}, int(i)};
            for (int column : at) where.row << c.source.valueAt(r, column);
            return ForeignValue{where, fault->first, fault->second};
        }
    }
    return std::nullopt;
}

// The first piece of an element of what the import carries of a table whose 結合 is not what
// the editors give: '0' for an element of one row, '1'..'n' over its n pieces, each once, as
// digits without blanks, signs or leading zeros (the lists take '1' and below for the head
// piece, the insertions and the documents read them as numbers). Every row of the element
// counts, a second row of the same 結合 too (the copy would leave it behind). Empty for a
// level not stored in pieces.
std::optional<ForeignValue> firstForeignPiece(const Carried& c, Kind kind) {
    if (!company::level(kind).inPieces || c.rows.empty()) return std::nullopt;
    const QString& piece = company::pieceColumn();
    const int pieceAt = c.source.fieldIndex(piece);
    std::vector<int> keyAt;
    for (const QString& column : company::keyColumns(kind, c.table))
        if (!db::sameName(column, piece)) keyAt.push_back(c.source.fieldIndex(column));
    // The rows of each element, in the source's order.
    std::vector<std::vector<int>> elements;
    std::map<QStringList, size_t> elementOf;
    for (int r = 0; r < c.source.RecordCount(); ++r) {
        QStringList k;
        for (int column : keyAt) k << c.source.valueAt(r, column).toString();
        const auto [at, added] = elementOf.try_emplace(k, elements.size());
        if (added) elements.emplace_back();
        elements[at->second].push_back(r);
    }
    std::vector<int> carriedAt;
    for (const QString& column : c.columns) carriedAt.push_back(c.source.fieldIndex(column));
    const int shownAt = db::columnIndex(c.columns, piece);
    for (const std::vector<int>& rows : elements) {
        const int n = int(rows.size());
        const QString rule = n == 1 ? QStringLiteral("この要素は1行なので、結合は0です。")
                                    : QStringLiteral("この要素は%1行に分かれているので、結合は1～%1を1行に一つずつです。").arg(n);
        QSet<QString> seen;
        for (int r : rows) {
            const QString value = c.source.valueAt(r, pieceAt).toString();
            const std::optional<int> number = company::pieceNumber(value);
            const bool given = number && value == QString::number(*number) &&
                               (n == 1 ? *number == 0 : *number >= 1 && *number <= n);
            QString found;
            if (!given)
                found = QStringLiteral("結合として使えない値") +
                        (value.isEmpty() ? shownCode(value) : QStringLiteral("「%1」").arg(value));
            else if (seen.contains(value))
                found = QStringLiteral("重複した結合「%1」").arg(value);
            seen.insert(value);
            if (found.isEmpty()) continue;
            db::InvalidText where{c.columns, {}, shownAt};
            for (int column : carriedAt) where.row << c.source.valueAt(r, column);
            return ForeignValue{where, found,
                                rule + QStringLiteral("取り込み元の会社のデータを直してから、やり直してください。")};
        }
    }
    return std::nullopt;
}

// The refusal of a source holding a value that no editor would give: where it stands, what it
// holds, and what to do.
QString foreignValueRefusal(const QStringList& where, const ForeignValue& bad) {
    return QStringLiteral("取り込み元の") + where.join(QStringLiteral("／")) + QStringLiteral(" の項目「") +
           bad.at.columns[bad.at.column] + QStringLiteral("」に、") + bad.found +
           QStringLiteral("があるためデータ取込を中止します。") + CR + bad.remedy;
}

// Where a value of a row of `table` at level `row` stands, as the refusal names it: the codes
// the row holds of its own level and of those above it, down from the level imported.
QStringList placeOf(Kind row, const QString& table, Kind imported, const ForeignValue& bad) {
    QStringList where;
    for (Kind k = row;; k = company::level(k).parent) {
        where.prepend(levelName(k) + QStringLiteral("Code：") + shownCode(bad.valueOf(company::codeColumnIn(k, table))));
        if (k == imported || k == Kind::Title) break;
    }
    return where;
}

// The refusal of the first code of the element chosen (its regulation's down to its own, as a
// row of its level's table holds them) that no editor gives, worded as a carried row's is;
// empty when an editor gives every one. Asked before anything else: the company never holds a
// parent of such a code, and an element whose code is NULL, chosen by its entry in a list, has
// no rows its key finds.
QString foreignChosenCode(Kind kind, const ElementKey& key) {
    const QString& table = company::level(kind).table;
    const std::vector<CodeColumn> codes = levelCodeColumns(kind, table);
    db::InvalidText row;
    for (const CodeColumn& c : codes) {
        row.columns << c.column;
        row.row << key.code(*c.level);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto fault = faultOf(row.row[int(i)], &codes[i]);
        if (!fault) continue;
        row.column = int(i);
        const ForeignValue bad{row, fault->first, fault->second};
        return foreignValueRefusal(placeOf(kind, table, kind, bad), bad);
    }
    return {};
}

// The source's first value in what the import writes of the element -- the planned rows of
// its dictionary subtree and the variable rows that travel with it, in the columns written of
// them -- that no editor would give: the refusal naming the element (the imported one, down
// to the row's own level) and the column; empty when every value is one an editor gives.
// Nothing else of the source is read for it: not a row whose key own holds, nor a carried row
// whose values a later one of its key takes over, nor a column own lacks, nor a value the
// import gives itself.
QString foreignValueCarried(db::Connection& source, Kind kind, const ElementKey& key, const ImportPlan& plan) {
    for (const ImportPlan::Table& t : plan.subtree) {
        if (t.plan.rows.empty()) continue;
        const Carried carried{t.rows.table, t.rows.where, t.plan.source, t.plan.rows,
                              fromSource(t.plan.written.front(), importedValues(t.rows.kind)),
                              levelCodeColumns(t.rows.kind, t.rows.table)};
        std::optional<ForeignValue> bad = firstForeignValue(source, carried);
        if (!bad) bad = firstForeignPiece(carried, t.rows.kind);
        if (!bad) continue;
        return foreignValueRefusal(placeOf(t.rows.kind, t.rows.table, kind, *bad), *bad);
    }
    for (const ImportPlan::Variables& v : plan.variables) {
        if (v.rows.empty()) continue;
        const Carried carried{v.table->table, v.carried.candidates, v.carried.rows, v.rows, v.written.front().columns,
                              variableCodeColumns(*v.table)};
        const std::optional<ForeignValue> bad = firstForeignValue(source, carried);
        if (!bad) continue;
        return foreignValueRefusal({levelName(kind) + QStringLiteral("Code：") + key.code(kind),
                                    variableName(*v.table) + QStringLiteral("Code：") +
                                        shownCode(bad->valueOf(company::variableCodeColumn()))},
                                   *bad);
    }
    return {};
}

// The planned rows of one variable table: a row whose key own holds overwrites that row.
void carry(db::Connection& own, const ImportPlan::Variables& v, Kind kind) {
    const QString& table = v.table->table;
    const QStringList variableKey = company::keyColumns(kind, table);
    for (const db::CopiedRow& row : v.written)
        if (!db::writeRow(own, table, row, variableKey)) overwrite(own, table, row, variableKey);
}

}  // namespace

const std::vector<ImportLevel>& importLevels() {
    static const std::vector<ImportLevel> all = [] {
        std::vector<ImportLevel> out;
        for (Kind k : company::choosableKinds()) out.push_back({k, company::level(k).name});
        return out;
    }();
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
    CarriedVariables out{source.query(QStringLiteral("select * from ") + db::quoted(table.table) +
                                          QStringLiteral(" where ") + candidates.sql + QStringLiteral(" order by rowid"),
                                      candidates.params),
                         {},
                         candidates};
    MarkersHeld markers(source, table.mark);
    for (int r = 0; r < out.rows.RecordCount(); ++r) {
        const std::optional<Kind> owner = company::kindOf(out.rows.valueAt(r, company::rowKindColumn()).toString());
        if (!owner) continue;
        // The element whose text holds the marker: the row's own codes, in the element's style
        // and regulation.
        ElementKey at = ElementKey::fromRow(out.rows, r);
        at.bunshoCode = key.bunshoCode;
        at.kiteiCode = key.kiteiCode;
        const QString code = out.rows.valueAt(r, company::variableCodeColumn()).toString();
        if (markers.held(*owner, at, code)) out.carried.push_back(r);
    }
    return out;
}

ui::Refusal checkImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    if (const QString refusal = foreignChosenCode(kind, key); !refusal.isEmpty()) return {refusal, kMissingTitle};
    if (kind != Kind::Title) {
        const Kind parent = company::level(kind).parent;
        if (!db::exists(own, company::level(parent).table, key.dictionary(parent)))
            return {QStringLiteral("自社データに") + importLevel(parent).name + QStringLiteral("Code：") +
                        key.code(parent) + QStringLiteral("が存在しないためデータ取込を中止します。"),
                    kMissingTitle};
    }
    if (db::exists(own, company::level(kind).table, key.dictionary(kind)))
        return taken(importLevel(kind).name, key.code(kind));
    const ImportPlan plan = planImport(own, source, kind, key);
    for (const ImportPlan::Variables& v : plan.variables) {
        const db::Recordset& rows = v.carried.rows;
        for (int r : v.rows)
            if (db::exists(own, v.table->table, rowKey(rows, r, kind, v.table->table)))
                return taken(variableName(*v.table),
                             QStringLiteral("Code = ") + rows.valueAt(r, company::variableCodeColumn()).toString());
    }
    if (const QString refusal = foreignValueCarried(source, kind, key, plan); !refusal.isEmpty())
        return {refusal, kMissingTitle};
    return {};
}

void copyImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    db::inTransaction(own, [&] {
        // Nothing is written from a source holding a value that no editor would give.
        if (const QString refusal = foreignChosenCode(kind, key); !refusal.isEmpty()) throw db::DbError(refusal);
        const ImportPlan plan = planImport(own, source, kind, key);
        if (const QString refusal = foreignValueCarried(source, kind, key, plan); !refusal.isEmpty())
            throw db::DbError(refusal);
        for (const ImportPlan::Table& t : plan.subtree) copyRows(own, source, t);
        for (const ImportPlan::Variables& v : plan.variables) carry(own, v, kind);
    });
}

ui::Refusal nothingToImport(db::Connection& source, Kind kind, const ElementKey& above, const QString& sourceName) {
    if (!company::dictionaryChildHeads(source, kind, above, company::userAdded(kind), company::CodeOrder::AsText)
             .isEmpty())
        return {};
    const QString& name = importLevel(kind).name;
    // A regulation lies under no element chosen; any other level under the one chosen above it.
    const QString where = QStringLiteral("「%1」").arg(sourceName) +
                          (kind == Kind::Title ? QString()
                                               : QStringLiteral("の選んだ") + importLevel(company::level(kind).parent).name);
    return {QStringLiteral("%1には、取り込める%2がありません。\r"
                           "他社データ取込で取り込めるのは、ユーザーが作成した%2（Code %3以上）だけです。"
                           "標準の%2は、どの会社にもはじめから入っています。\r"
                           "「%4」の作成データ（規則・規程の組み立て）、語句、変更した条文を使うには、メイン画面の［ﾌｧｲﾙ］メニューの"
                           "［新規作成］で「ユーザー作成データ」を選んで［次へ］を押し、ソースファイルに「%4」を選んで［作成］を押して"
                           "ください。「%4」のデータをもとにした新しい会社ができます。")
                .arg(where, name, company::level(kind).userCodeFrom, sourceName),
            QStringLiteral("取込データなし")};
}

}  // namespace importing

using company::ElementKey;
using company::Kind;
using importing::checkImport;
using importing::copyImport;

ui::Refusal syori01_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Title, key);
}
ui::Refusal syori02_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Chapter, key);
}
ui::Refusal syori03_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Article, key);
}
ui::Refusal syori04_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Paragraph, key);
}
ui::Refusal syori05_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Item, key);
}
ui::Refusal syori06_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Circled, key);
}
ui::Refusal syori07_check(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return checkImport(own, source, Kind::Kana, key);
}

void syori01_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Title, key);
}
void syori02_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Chapter, key);
}
void syori03_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Article, key);
}
void syori04_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Paragraph, key);
}
void syori05_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Item, key);
}
void syori06_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Circled, key);
}
void syori07_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    copyImport(own, source, Kind::Kana, key);
}
