#include "dictionary/Kitei.h"

#include <QStringList>

#include "company/Markers.h"
#include "company/Schema.h"
#include "dictionary/Entries.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

namespace dictionary {

namespace {

using company::Kind;
using company::RegulationCodeColumn;

const QString& kiteiTable() { return company::level(Kind::Title).table; }

// A user Code: two digits from 70 to 99 (' 77', '077', '+77' are none: a Code is compared
// and written as the text it is).
bool isUserCode(const QString& code) {
    if (!company::isCanonicalCode(Kind::Title, code)) return false;
    const int n = code.toInt();
    return n >= kFirstUserKitei && n <= kLastUserKitei;
}

bool isShippedCode(const QString& code) {
    return company::isCanonicalCode(Kind::Title, code) && code.toInt() < kFirstUserKitei;
}

bool recordExists(db::Connection& conn, const QString& style, const QString& code) {
    company::ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    return db::exists(conn, kiteiTable(), key.dictionary(Kind::Title));
}

// How the rows of a table that carries a regulation Code belong to it.
enum class Belonging {
    Variables,  // phrase or reference variables: no style, by their marker in their owner's text
    Style,      // dictionary, composition and document rows: per writing style
    Code,       // effective dates: the regulation's Code in every style
};

Belonging belongingOf(const company::Table& t) {
    switch (t.role) {
        case company::TableRole::Variables:
        case company::TableRole::VariableWork: return Belonging::Variables;
        case company::TableRole::Elements:
        case company::TableRole::Composition:
        case company::TableRole::DocumentData: return Belonging::Style;
        default: return Belonging::Code;
    }
}

// The rows of a table that carry the regulation's Code in a column, in the style where the
// table's rows belong to a style.
db::Where rowsOfCode(const RegulationCodeColumn& c, Belonging belonging, const QString& style, const QString& code) {
    db::Where w;
    if (belonging == Belonging::Style) w.eq(company::styleColumn(), style);
    w.eq(c.column, code);
    return w;
}

// The columns of the tables a change of a regulation follows, in table order: the tables the
// program keeps (the work tables of the windows are filled afresh each time they are used).
std::vector<std::pair<RegulationCodeColumn, Belonging>> codeColumns() {
    std::vector<std::pair<RegulationCodeColumn, Belonging>> out;
    for (const RegulationCodeColumn& c : company::regulationCodeColumns()) {
        if (c.role == RegulationCodeColumn::Role::Own) continue;
        const company::Table& t = company::table(c.table);
        if (!t.required()) continue;
        out.emplace_back(c, belongingOf(t));
    }
    return out;
}

// A variable row of a table: its ID, marker, and the element that holds its marker (nullopt for
// a row of no level's kind).
struct VariableRow {
    qint64 id = 0;
    QString code;
    QString marker;
    QString regulation;  // the row's own (規程Code)
    std::optional<company::VariableHolder> owner;
};

// Row r of rows of a variable table.
VariableRow variableRowAt(const db::Recordset& rs, int r, const QString& table) {
    VariableRow v;
    v.id = rs.idAt(r);
    v.code = rs.valueAt(r, company::variableCodeColumn()).toString();
    v.marker = company::variableMarker(table, v.code);
    v.regulation = rs.valueAt(r, company::regulationColumn()).toString();
    v.owner = company::variableHolder(rs, r);
    return v;
}

std::vector<VariableRow> variableRows(db::Connection& conn, const QString& table, const QString& column,
                                      const QString& code) {
    const db::Recordset rs = conn.query(
        QStringLiteral("select * from %1 where %2 = ? Order by ID").arg(db::quoted(table), db::quoted(column)), {code});
    std::vector<VariableRow> out;
    for (int r = 0; r < rs.RecordCount(); ++r) out.push_back(variableRowAt(rs, r, table));
    return out;
}

// The element at the key in a writing style and regulation.
company::ElementKey inStyle(company::ElementKey key, const QString& style, const QString& kitei) {
    key.bunshoCode = style;
    key.kiteiCode = kitei;
    return key;
}

// Whether the variable's marker stands in its owner under regulation `kitei` in the style.
bool owned(db::Connection& conn, const VariableRow& v, const QString& style, const QString& kitei) {
    if (!v.owner || !company::level(v.owner->kind).carriesVariables) return false;
    return company::markerStandsIn(conn, v.owner->kind, inStyle(v.owner->key, style, kitei), v.marker);
}

// The rows of a table with a Code of its own in a column (the regulation the row belongs to,
// the one a reference points into).
db::Where ofCode(const QString& column, const QString& code) {
    db::Where w;
    w.eq(column, code);
    return w;
}

// Carries the phrases or references of a variable table (rows of no style) that the recode of
// the regulation `oldCode` in the style touches: those whose marker stands in the style's text
// of the element that holds it, of the old regulation (its own) or of another (a reference
// into it). Each takes the new Code where it held the old one. A row whose marker also stands
// in the other style's text is left to that style and copied; a copy that stays in the same
// regulation (another regulation's reference), or a row that would meet one of the new Code
// under its code (the other style's regulation of that Code), takes a code of its own and the
// style's text its marker.
void recodeVariables(db::Connection& conn, const QString& table, const QString& style, const QString& oldCode,
                     const QString& newCode) {
    const QString other = company::otherStyle(style);
    QStringList columns, terms;
    QVariantList params;
    for (const RegulationCodeColumn& c : company::regulationCodeColumns())
        if (c.table == table && c.role != RegulationCodeColumn::Role::Own) {
            columns << c.column;
            terms << db::quoted(c.column) + QStringLiteral(" = ?");
            params << oldCode;
        }
    const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where (%2) Order by ID")
                                            .arg(db::quoted(table), terms.join(QStringLiteral(" or "))),
                                        params);
    // What each row becomes, found before anything is written: the texts of either style as
    // they stand.
    struct Move {
        VariableRow v;
        std::vector<db::ColumnValue> values;
        bool copy = false;
    };
    std::vector<Move> moves;
    QStringList oldCodes;  // a code given afresh is none of these
    for (int r = 0; r < rs.RecordCount(); ++r) {
        VariableRow v = variableRowAt(rs, r, table);
        if (v.regulation == oldCode) oldCodes << v.code;
        if (!owned(conn, v, style, v.regulation)) continue;
        const bool shared = owned(conn, v, other, v.regulation);
        Move m{std::move(v), {}, shared};
        for (const QString& c : columns)
            if (rs.valueAt(r, c).toString() == oldCode) m.values.push_back({c, newCode});
        moves.push_back(std::move(m));
    }
    for (Move& m : moves) {
        const QString regulation = m.v.regulation == oldCode ? newCode : m.v.regulation;
        db::Where same = ofCode(company::regulationColumn(), regulation);
        same.eq(company::variableCodeColumn(), m.v.code);
        const bool taken = regulation == m.v.regulation ? m.copy : db::exists(conn, table, same);
        if (taken) {
            // Under the new Code, none of the old one's: a marker renamed in its text meets none
            // of those still to come.
            const QString code = nextVariableCode(conn, table, regulation, regulation == newCode ? oldCodes : QStringList());
            if (code.isEmpty())
                throw db::DbError(QStringLiteral("規程Code %1 の%2の番号（4桁）に空きがありません。")
                                      .arg(regulation, table == company::phraseTable() ? QStringLiteral("語句")
                                                                                       : QStringLiteral("参照")));
            renameMarker(conn, m.v.owner->kind, inStyle(m.v.owner->key, style, m.v.regulation), table, m.v.code, code);
            m.values.push_back({company::variableCodeColumn(), code});
        }
        if (m.copy)
            db::RowCopier(conn, conn, {.table = table}).copy(db::rowId(m.v.id), m.values);
        else
            db::update(conn, table, m.values, db::rowId(m.v.id));
    }
}

// The rows of a table that serve the regulation of a Code in both styles (its effective
// dates), at a recode in one style: the other style's regulation of the old Code keeps them
// and the new Code takes a copy; the new Code's own, which the other style's regulation of it
// uses, stay its own (the old Code's then go, where no regulation keeps them).
void recodeShared(db::Connection& conn, const RegulationCodeColumn& c, const QString& style, const QString& oldCode,
                  const QString& newCode) {
    const bool otherKeepsOld = recordExists(conn, company::otherStyle(style), oldCode);
    if (!db::exists(conn, c.table, ofCode(c.column, newCode))) {
        if (otherKeepsOld)
            db::RowCopier(conn, conn, {.table = c.table}).copy(ofCode(c.column, oldCode), {{c.column, newCode}});
        else
            db::update(conn, c.table, {{c.column, newCode}}, ofCode(c.column, oldCode));
    } else if (!otherKeepsOld) {
        db::remove(conn, c.table, ofCode(c.column, oldCode));
    }
}

}  // namespace

ui::Refusal markerRefusal(const QString& text) {
    const QString message = company::malformedMarkerMessage(text);
    if (message.isEmpty()) return {};
    return ui::inputError(message);
}

db::Recordset kiteiRecords(db::Connection& conn, const QString& style) {
    return conn.query(QStringLiteral("select * from %1 where %2 = ? Order by Cint(%3)")
                          .arg(db::quoted(kiteiTable()), db::quoted(company::styleColumn()),
                               db::quoted(company::ownCodeColumn())),
                      {style});
}

QString kiteiColumn(int position) { return company::tableColumns(kiteiTable()).value(position - 1); }

bool hasPreamble(db::Connection& conn, const QString& style, const QString& code) {
    company::ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    return db::exists(conn, company::level(Kind::Preamble).table, key.dictionary(Kind::Preamble));
}

ui::Refusal codeFieldRefusal(db::Connection& conn, const QString& style, bool editing, const QString& oldCode,
                             const QString& typed, const QString& field) {
    if (editing && isShippedCode(oldCode)) {
        if (typed != oldCode) return ui::inputError(QStringLiteral("01～69は変更できません。･･･Code"));
        return {};
    }
    if (!isUserCode(typed)) return ui::inputError(QStringLiteral("70～99を入力してください。･･･Code"));
    if (editing && field == oldCode) return {};
    if (recordExists(conn, style, field)) return ui::inputError(QStringLiteral("Codeが重複しています。"));
    return {};
}

ui::Refusal codehenkou(db::Connection& conn, const QString& style, const QString& oldCode, const QString& newCode) {
    if (oldCode == newCode) return {};
    if (isShippedCode(oldCode) || !isUserCode(oldCode))
        return ui::inputError(QStringLiteral("01～69は変更できません。･･･Code"));
    if (!isUserCode(newCode)) return ui::inputError(QStringLiteral("70～99を入力してください。･･･Code"));
    if (recordExists(conn, style, newCode)) return ui::inputError(QStringLiteral("Codeが重複しています。"));

    db::inTransaction(conn, [&] {
        // The variables first: their owners are looked up among the clauses that still carry
        // the old Code.
        for (const company::VariableTable& t : company::variableTables())
            recodeVariables(conn, t.table, style, oldCode, newCode);
        for (const auto& [c, belonging] : codeColumns()) {
            if (belonging == Belonging::Style)
                db::update(conn, c.table, {{c.column, newCode}}, rowsOfCode(c, belonging, style, oldCode));
            else if (belonging == Belonging::Code)
                recodeShared(conn, c, style, oldCode, newCode);
        }
    });
    return {};
}

ui::Refusal deletionRefusal(db::Connection& conn, const QString& style, const QString& code) {
    const QString limited = QStringLiteral("削除制限");
    if (!isUserCode(code)) return {QStringLiteral("ユーザー追加データ以外は削除できません。"), limited};

    company::ElementKey key;
    key.bunshoCode = style;
    key.kiteiCode = code;
    if (db::exists(conn, company::upperTable(), key.composition(Kind::Title, company::Scope::Subtree)))
        return {QStringLiteral("作成データとして使用中なので削除できません。"), limited};

    // A reference of another regulation into this one counts where its marker stands in the
    // element that holds it, in either style.
    const QString targetKind = company::referenceTargetPrefix() + company::kindColumn();
    std::vector<NamingText> naming;
    for (const VariableRow& v :
         variableRows(conn, company::referenceTable(), company::referenceTargetColumn(Kind::Title), code)) {
        if (v.regulation == code) continue;
        const QString target = conn.scalar(QStringLiteral("select %1 from %2 where ID = ?")
                                               .arg(db::quoted(targetKind), db::quoted(company::referenceTable())),
                                           {v.id})
                                   .toString();
        // The name of the regulation counts as a reference to it: it would print nothing.
        const std::optional<Kind> t = company::kindOf(target);
        if (!company::namesRegulation(target) && (!t || *t == Kind::Preamble || *t == Kind::Terminator)) continue;
        for (const QString& s : company::writingStyles())
            if (owned(conn, v, s, v.regulation)) naming.push_back({v.owner->kind, inStyle(v.owner->key, s, v.regulation)});
    }
    return namedElsewhereRefusal(conn, std::move(naming));
}

ui::Refusal codesakujo(db::Connection& conn, const QString& style, const QString& code) {
    if (const ui::Refusal r = deletionRefusal(conn, style, code)) return r;
    db::inTransaction(conn, [&] {
        const auto columns = codeColumns();
        // What the other style's regulation of the Code uses stays: the variables whose marker
        // stands in its text, and the effective dates.
        const QString other = company::otherStyle(style);
        const bool otherKeeps = recordExists(conn, other, code);
        // The variables first: their owners are looked up among the clauses still there.
        for (const auto& [c, belonging] : columns) {
            if (belonging != Belonging::Variables || c.role != RegulationCodeColumn::Role::Owner) continue;
            for (const VariableRow& v : variableRows(conn, c.table, c.column, code))
                if (owned(conn, v, style, code) && !owned(conn, v, other, code)) db::remove(conn, c.table, db::rowId(v.id));
        }
        for (const auto& [c, belonging] : columns) {
            if (belonging == Belonging::Variables || c.role != RegulationCodeColumn::Role::Owner) continue;
            if (belonging == Belonging::Code && otherKeeps) continue;
            db::remove(conn, c.table, rowsOfCode(c, belonging, style, code));
        }
        // The references of other regulations into it whose marker stands nowhere any more: a
        // regulation later given the same Code would inherit them.
        for (const VariableRow& v :
             variableRows(conn, company::referenceTable(), company::referenceTargetColumn(Kind::Title), code)) {
            if (v.regulation == code) continue;
            bool stands = false;
            for (const QString& s : company::writingStyles()) stands = stands || owned(conn, v, s, v.regulation);
            if (!stands) db::remove(conn, company::referenceTable(), db::rowId(v.id));
        }
    });
    return {};
}

ui::Refusal storeKitei(db::Connection& conn, db::Recordset& rs, bool adding, const QString& style,
                       const KiteiValues& old, const KiteiValues& now) {
    if (!adding && now.code != old.code) {
        if (const ui::Refusal r = codehenkou(conn, style, old.code, now.code)) return r;
    }
    // A new record takes only a free user Code, written as the records hold Codes.
    if (adding) {
        if (const ui::Refusal r = codeFieldRefusal(conn, style, false, QString(), now.code, now.code)) return r;
    }
    const company::Level& title = company::level(Kind::Title);
    const QVariant changedBefore = rs.field(company::changedColumn());
    const bool changed = changedBefore.isNull() || changedBefore.toLongLong() != 0 || old.name.isEmpty() ||
                         old.name != now.name || old.formalName.isEmpty() || old.formalName != now.formalName;
    if (adding) rs.setField(company::styleColumn(), style);
    rs.setField(company::ownCodeColumn(), now.code);
    rs.setField(title.textColumn, now.name);
    rs.setField(company::changedColumn(), changed ? 1 : 0);
    rs.setField(title.documentTextColumn, now.formalName);
    if (adding) rs.setField(company::chosenColumn(), 0);
    rs.setField(company::documentKindColumn(), now.kind);
    rs.Update();
    return {};
}

}  // namespace dictionary
