#include "import/Import.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "company/CompanyData.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "company/SourceValues.h"
#include "company/VariableCodes.h"
#include "import/ElementCodes.h"
#include "dictionary/Entries.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"
#include "platform/db/Transaction.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"

namespace importing {

using company::ElementKey;
using company::FreeCodes;
using company::Kind;
using company::TextHolder;

namespace {

const QString kMissingTitle = QStringLiteral("処理不可");
const QChar CR = QLatin1Char('\r');

// The refusal of the element's Code that the company holds already.
ui::Refusal taken(const QString& name, const QString& code) {
    return {codeTakenStops(name) + CR + name + QStringLiteral("の重複Code：") + code, kCodeTakenTitle};
}

// What a refusal says before the route in own's ディクショナリ管理: the windows of the import to close
// first.
QString reachingOwn() {
    return ui::outOfReach(QStringLiteral("ディクショナリ管理"), {kElementPageTitle, kStylePageTitle, kCompanyPageTitle},
                          QStringLiteral("取り込んだデータ")) +
           QStringLiteral("それから、");
}

// The route in own's ディクショナリ管理 a refusal sends the clerk on, after `reach`: the regulation of
// the style and Code (`name` as quoted) and what to do there -- the records after the first of
// several an older file holds deleted first.
QString routeInOwn(db::Connection& own, const QString& style, const QString& code, const QString& name, const QString& then,
                   const QString& reach = reachingOwn()) {
    return company::editingTheOneRecord(own, style, code, name, reach) + then;
}

// What the source's regulation that `key` names meets under its Code in own (one Code, one
// regulation in two styles): refused where it is another regulation than own's other style's,
// with the two ways on -- own's regulation given the free Code (two regulations), or given the
// source's 正式名称 and kind (one), where those can be typed; asked about for the same.
company::CodeMeeting regulationMeets(db::Connection& own, db::Connection& source, const ElementKey& key) {
    const std::optional<company::RegulationRecord> arriving = company::regulationRecord(source, key.bunshoCode, key.kiteiCode);
    if (!arriving) return {};
    company::CodeMeeting met =
        company::meetingAtCode(own,
                               {key.bunshoCode, key.kiteiCode, *arriving,
                                company::holdsDateSlot(source, key.bunshoCode, key.kiteiCode)},
                               company::Arrival::Imported);
    if (met.refusal.isEmpty()) return met;
    const QString other = company::otherStyle(key.bunshoCode);
    const QString style = company::styleCaption(other), code = key.kiteiCode, free = met.freeCode;
    const QString name = quotedValue(met.other.name);
    // A name that shows nothing cannot be typed: that way is not offered.
    const QString take = company::typable(arriving->formalName) ? company::valuesToTake(met.other, *arriving) : QString();
    if (free.isEmpty()) {
        // No Code free to part them (the refusal says so): the same regulation needs none.
        if (!take.isEmpty())
            met.refusal += CR +
                           QStringLiteral("同じ規程として取り込むには、この会社の%1の規程%2%3の%4にしてから、もう一度取り込んでください。")
                               .arg(style, code, name, take) +
                           routeInOwn(own, other, code, name, QStringLiteral("%1にして［更新］を押してください。").arg(take));
        return met;
    }
    met.refusal += CR + QStringLiteral("別の規程として取り込むには、この会社の%1の規程%2%3のCodeを空いているCode %4に変えてから、"
                                       "もう一度取り込んでください。")
                            .arg(style, code, name, free);
    if (!take.isEmpty())
        met.refusal += QStringLiteral("同じ規程として取り込むには、その規程の%1にしてから、もう一度取り込んでください。").arg(take);
    met.refusal += routeInOwn(own, other, code, name, QStringLiteral("Codeを%1にして［更新］を押してください。").arg(free));
    if (!take.isEmpty())
        met.refusal += QStringLiteral("同じ規程とするときは、Codeの代わりに%1にして［更新］を押してください。").arg(take);
    return met;
}

// The refusal of a regulation whose Code own's style already holds: the import keeps the source's
// Code, so own's regulation there -- in both styles where both hold it as one regulation -- is
// given the first free Code first, the way to it named.
ui::Refusal regulationTaken(db::Connection& own, const ElementKey& key) {
    const QString& code = key.kiteiCode;
    const QString same = key.bunshoCode, other = company::otherStyle(same);
    const company::RegulationRecord held = company::regulationRecord(own, same, code).value_or(company::RegulationRecord{});
    const std::optional<company::RegulationRecord> there = company::regulationRecord(own, other, code);
    const bool both = there && company::sameRegulation(held, *there);
    const QString name = quotedValue(held.name);
    ui::Refusal out = taken(importLevel(Kind::Title).name, code);
    out.text += CR + QStringLiteral("この会社の%1には、Code %2の規程%3があります。取り込む規程はCode %2のまま入ります。")
                         .arg(company::styleCaption(same), code, name);
    const QString free = company::freeRegulationCode(own);
    if (free.isEmpty()) {
        out.text += company::noFreeRegulationCode();
        return out;
    }
    out.text += QStringLiteral("取り込むには、この会社の規程%1%2%3のCodeを空いているCode %4に変えてから、もう一度取り込んでください。")
                    .arg(code, name, both ? QStringLiteral("（である調とですます調の両方）") : QString(), free) +
                routeInOwn(own, same, code, name, QStringLiteral("Codeを%1にして［更新］を押してください。").arg(free));
    if (!both) return out;
    if (company::regulationRecords(own, other, code).size() > 1)
        out.text += routeInOwn(own, other, code, quotedValue(there->name),
                               QStringLiteral("Codeを%1にして［更新］を押してください。").arg(free), QStringLiteral("続けて、"));
    else
        out.text += QStringLiteral("続けて、文章形式「%1」でも同じように、規程%2%3のCodeを%4にして［更新］を押してください。")
                        .arg(company::styleCaption(other), code, quotedValue(there->name), free);
    return out;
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
            const db::Recordset pieces = company::dictionaryPieces(m_source, kind, key);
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

// What a carried variable row meets in the company, whose rows carry no writing style: no row of
// its regulation and Code, and no marker of that Code in a text of another element of the
// company's (it goes in); a row with the same contents, such as the one the other style's text
// uses when that style was imported first (the styles share it: nothing is written); a row with
// the same contents under another Code that the other style's text of the same element uses,
// such as the one that style's import gave a Code of its own (the styles share it: nothing is
// written, and the imported text's marker takes its Code); any other row -- another element's
// phrase or reference under the same Code that a text of either style uses, one no text uses --
// or a marker of the Code that another element's text holds without a row stays as it is, and
// the carried row goes in under a Code of its own, which the imported text's marker follows
// (refused only where the regulation has too few Codes left).
struct Meeting {
    enum Fate { New, Shared, SharedElsewhere, OwnCode, Refused } fate = New;
    QString code;   // SharedElsewhere, OwnCode: the Code the imported text's marker takes
    QString clash;  // OwnCode and Refused, where some row is refused: who in the company uses the Code
};

// What the import writes of the element: the row copier's plan of each table of its
// dictionary subtree (the rows own lacks, table by table down the tree; a NULL in a key is
// looked for as the empty text), and the
// variable rows that travel with it. Made by reading only; the copy writes exactly this.
struct ImportPlan {
    struct Table {
        company::TableRows rows;
        db::RowCopier::Plan plan;
    };
    ElementCodes elements;  // the Codes the elements take
    std::vector<Table> subtree;
    // The carried rows of a variable table as the copy writes them (planVariables).
    struct Variables {
        const company::VariableTable* table;
        CarriedVariables carried;
        std::vector<int> rows;               // the rows whose values go in, by index in carried.rows
        std::vector<db::CopiedRow> written;  // each as it is written
        std::vector<Meeting> met;            // what each meets in the company
        // The element whose text holds each row's marker, in the company: under the Codes it takes.
        std::optional<company::VariableHolder> holder(const ElementCodes& elements, size_t i,
                                                      const QString& style = QString()) const {
            std::optional<company::VariableHolder> h = company::variableHolderIn(carried.rows, rows[i], style);
            if (h) h->key = elements.mapped(h->key);
            return h;
        }
    };
    std::vector<Variables> variables;
};

void dropColumn(db::CopiedRow& row, const QString& column) {
    const int i = db::columnIndex(row.columns, column);
    if (i < 0) return;
    row.columns.removeAt(i);
    row.values.removeAt(i);
}

// What the company holds under a regulation for one variable table: its rows, and the markers
// of the texts of either writing style (every piece of every level whose texts carry them),
// whether or not a row stands behind them. Read once, however many rows the import carries.
class CompanyCodes {
public:
    CompanyCodes(db::Connection& own, const company::VariableTable& t, const QString& kitei)
        : m_table(t), m_texts(company::markersInTexts(own, t, kitei)) {
        db::Where w;
        w.eq(company::regulationColumn(), kitei);
        m_rows = own.query(QStringLiteral("select * from %1 where ").arg(db::quoted(t.table)) + w.sql +
                               QStringLiteral(" order by rowid"),
                           w.params);
        for (int r = 0; r < m_rows.RecordCount(); ++r) m_byCode[codeAt(r)].push_back(r);
    }

    QString codeAt(int r) const { return m_rows.valueAt(r, company::variableCodeColumn()).toString(); }
    // The rows of a Code, in row order.
    QList<int> rowsOf(const QString& code) const { return m_byCode.value(code); }
    // Every Code a row or a marker of a text holds.
    QStringList codes() const { return m_byCode.keys() + m_texts.keys(); }
    // The texts that hold the marker of a Code.
    QList<TextHolder> texts(const QString& code) const { return m_texts.value(code); }
    // The rows of another Code than the carried row's with its contents (holds), in row order.
    QList<int> withContentsOf(const db::CopiedRow& carried) {
        if (!m_contentsRead) {
            m_contentsRead = true;
            for (int r = 0; r < m_rows.RecordCount(); ++r)
                if (const std::optional<QString> c = contents(carried.columns, r)) m_byContents[*c].push_back(r);
        }
        return m_byContents.value(contents(carried).value_or(QString()));
    }
    // Who in the company uses a Code that the carried row held by `holder` (its own element, whose
    // text in another style uses it as its own) meets, as a message names them: the text of a row
    // of the Code, the imported style's first; else a text of another element that holds its
    // marker without a row; else the row that no text uses.
    QString user(db::Connection& own, const QString& code, const std::optional<company::VariableHolder>& holder,
                 const QString& style) const {
        const QList<TextHolder> holding = texts(code);
        auto named = [&](const TextHolder& h) {
            ElementKey key = h.element.key;
            key.bunshoCode = h.style;
            auto [name, added] = m_named.try_emplace({h.element.kind, key});
            if (added) name->second = dictionary::namedTexts(own, {{h.element.kind, key}}, dictionary::Quoting::WithoutMarkers).value(0);
            return QStringLiteral("自社では%1が同じCodeを使っています。").arg(name->second);
        };
        for (const QString& s : {style, company::otherStyle(style)})
            for (int r : rowsOf(code))
                if (const std::optional<company::VariableHolder> row = company::variableHolder(m_rows, r))
                    for (const TextHolder& h : holding)
                        if (h.style == s && h.element == company::Element{row->kind, row->key}) return named(h);
        for (const QString& s : {style, company::otherStyle(style)})
            for (const TextHolder& h : holding)
                if (h.style == s && !(holder && h.element == company::Element{holder->kind, holder->key})) return named(h);
        return QStringLiteral("自社では、どの文も使っていない%1が同じCodeです。").arg(company::variableName(m_table));
    }

    // Whether the company's row r holds what the carried row brings (its Code aside).
    bool holds(int r, const db::CopiedRow& carried) const { return contents(carried.columns, r) == contents(carried); }

private:
    // What is compared of a row: every column written but its Code and the piece where an editor
    // last stored the marker (the row's 結合, which prints nothing); nothing where a column is
    // missing (the company's table lacks it).
    template <class ValueOf>
    static std::optional<QString> contentsOf(const QStringList& columns, ValueOf valueOf) {
        QStringList values;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (db::sameName(columns[c], company::pieceColumn()) || db::sameName(columns[c], company::variableCodeColumn()))
                continue;
            const std::optional<QVariant> value = valueOf(c);
            if (!value) return std::nullopt;
            values << value->toString();
        }
        return values.join(QChar(0x1F));
    }
    std::optional<QString> contents(const QStringList& columns, int r) const {
        return contentsOf(columns, [&](qsizetype c) -> std::optional<QVariant> {
            if (m_rows.fieldIndex(columns[c]) < 0) return std::nullopt;
            return m_rows.valueAt(r, columns[c]);
        });
    }
    static std::optional<QString> contents(const db::CopiedRow& carried) {
        return contentsOf(carried.columns, [&](qsizetype c) -> std::optional<QVariant> { return carried.values[c]; });
    }

    const company::VariableTable& m_table;
    db::Recordset m_rows;
    QHash<QString, QList<int>> m_byCode;
    QHash<QString, QList<TextHolder>> m_texts;
    bool m_contentsRead = false;
    QHash<QString, QList<int>> m_byContents;
    mutable std::map<std::pair<Kind, ElementKey>, QString> m_named;  // each text read once
};

// What the carried row `row`, held by `holder` in the source, meets in the company; a Code
// of its own comes from `free`, never one of `unavailable` (the carried rows' and the imported
// texts' Codes, and those shared so far), to which a Code shared elsewhere is added.
Meeting meet(const ElementKey& key, const db::CopiedRow& row,
             const std::optional<company::VariableHolder>& holder, CompanyCodes& company, FreeCodes& free,
             QSet<QString>& unavailable) {
    const QString code = row.value(company::variableCodeColumn()).toString();
    const QList<int> held = company.rowsOf(code);
    for (int i : held)
        if (company.holds(i, row)) return {Meeting::Shared, {}, {}};
    if (holder) {
        const company::Element own{holder->kind, holder->key};
        const QString other = company::otherStyle(key.bunshoCode);
        for (int i : company.withContentsOf(row)) {
            const QString elsewhere = company.codeAt(i);
            if (elsewhere == code || unavailable.contains(elsewhere)) continue;
            for (const TextHolder& h : company.texts(elsewhere))
                if (h.style == other && h.element == own) {
                    unavailable.insert(elsewhere);
                    return {Meeting::SharedElsewhere, elsewhere, {}};
                }
        }
    }
    bool taken = !held.isEmpty();
    for (const TextHolder& h : company.texts(code))
        if (!holder || !(h.element == company::Element{holder->kind, holder->key})) taken = true;
    if (!taken) return {};
    // Another row of the company's, or another text's marker: the carried row comes in under a
    // Code of its own, and the company's row and text stay as they are.
    if (const QString fresh = free.next(); !fresh.isEmpty()) return {Meeting::OwnCode, fresh, {}};
    return {Meeting::Refused, {}, {}};
}

// The carried rows of a variable table as the copy writes them, in the source's order. Whether
// a phrase is in use is the company's own: no row brings its flag (a new row takes the table's
// default, a row that is there keeps its flag). Rows that share a key are written as one, in
// the place of the first, with the values of the last: each would overwrite the one before it.
ImportPlan::Variables planVariables(db::Connection& own, db::Connection& source, const company::VariableTable& t,
                                    Kind kind, const ElementKey& key, const QStringList& inTexts,
                                    const ElementCodes& elements) {
    ImportPlan::Variables out{&t, carriedVariables(source, t, kind, key), {}, {}, {}};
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
    if (out.written.empty()) return out;
    elements.follow(std::nullopt, out.written);
    // A Code of the import's own is free in the company (its rows and its texts), among the
    // carried rows and in the imported texts.
    CompanyCodes company(own, t, key.kiteiCode);
    QSet<QString> unavailable(inTexts.begin(), inTexts.end());
    for (const db::CopiedRow& row : out.written) unavailable.insert(row.value(company::variableCodeColumn()).toString());
    FreeCodes free(company.codes() + QStringList(unavailable.begin(), unavailable.end()));
    bool refused = false;
    for (size_t i = 0; i < out.written.size(); ++i) {
        out.met.push_back(meet(key, out.written[i], out.holder(elements, i), company, free, unavailable));
        refused = refused || out.met.back().fate == Meeting::Refused;
        if (!out.met.back().code.isEmpty()) out.written[i].set(company::variableCodeColumn(), out.met.back().code);
    }
    // Where some are refused, the refusal names who uses the Code of each row that needs one.
    if (refused)
        for (size_t i = 0; i < out.met.size(); ++i)
            if (out.met[i].fate == Meeting::OwnCode || out.met[i].fate == Meeting::Refused)
                out.met[i].clash = company.user(own, out.carried.rows.valueAt(out.rows[i], company::variableCodeColumn()).toString(),
                                                out.holder(elements, i), key.bunshoCode);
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

// The codes of an element of a level, as the rows of its table hold them (its regulation's down
// to its own).
QStringList elementCodes(Kind kind, const std::function<QString(const company::CodeColumn&)>& code) {
    QStringList out;
    for (const company::CodeColumn& c : company::levelCodeColumns(kind, company::level(kind).table)) out << code(c);
    return out;
}

// The markers of the carried rows of `v` that take a Code of their own, or share a row under
// another Code, follow them in the imported texts of their elements, each copy of each: every
// text the plan writes is read once.
void followCodes(ImportPlan& plan, const ImportPlan::Variables& v) {
    // The new Code of each old one, by the element whose text holds it (its level and codes).
    std::map<std::pair<Kind, QStringList>, QHash<QString, QString>> renamed;
    for (size_t i = 0; i < v.met.size(); ++i) {
        if (v.met[i].code.isEmpty()) continue;
        const std::optional<company::VariableHolder> holder = v.holder(plan.elements, i);
        if (!holder) continue;
        const QStringList codes =
            elementCodes(holder->kind, [&](const company::CodeColumn& c) { return holder->key.code(*c.level); });
        renamed[{holder->kind, codes}].insert(v.carried.rows.valueAt(v.rows[i], company::variableCodeColumn()).toString(),
                                              v.met[i].code);
    }
    if (renamed.empty()) return;
    for (ImportPlan::Table& table : plan.subtree) {
        const Kind kind = table.rows.kind;
        const QString& text = company::level(kind).textColumn;
        for (db::CopiedRow& row : table.plan.written) {
            const auto at = renamed.find(
                {kind, elementCodes(kind, [&](const company::CodeColumn& c) { return row.value(c.column).toString(); })});
            if (at != renamed.end())
                row.set(text, company::renamedMarkers(row.value(text).toString(), v.table->mark, at->second));
        }
    }
}

// The codes of the markers of one mark in the texts the plan writes.
QStringList markersWritten(const ImportPlan& plan, QChar mark) {
    QStringList out;
    for (const ImportPlan::Table& table : plan.subtree) {
        const QString& text = company::level(table.rows.kind).textColumn;
        for (const db::CopiedRow& row : table.plan.written) out << company::markerCodes(row.value(text).toString(), mark);
    }
    return out;
}

ImportPlan planImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    ImportPlan out;
    if (kind != Kind::Title) out.elements = ElementCodes(own, source, kind, key);
    for (const company::TableRows& t : key.dictionarySubtree(kind)) {
        // Every row under the Code its element takes, then those whose key own holds left out.
        db::RowCopier::Plan all = db::RowCopier(source, own, {.table = t.table}).plan(t.where, importedValues(t.kind));
        out.elements.follow(t.kind, all.written);
        db::RowCopier::Plan plan{std::move(all.source), {}, {}};
        for (size_t i : db::rowsToWrite(own, t.table, all.written, company::keyColumns(t.kind, t.table), db::NullKey::EmptyText)) {
            plan.rows.push_back(all.rows[i]);
            plan.written.push_back(std::move(all.written[i]));
        }
        out.subtree.push_back({t, std::move(plan)});
        storeHeadings(t.kind, out.subtree.back().plan.written);
    }
    for (const company::VariableTable& t : company::variableTables()) {
        out.variables.push_back(planVariables(own, source, t, kind, key, markersWritten(out, t.mark), out.elements));
        followCodes(out, out.variables.back());
    }
    return out;
}

// The planned rows of one table of the element's subtree; a regulation's record through the one
// store of a regulation record, which refuses another regulation under a Code own's other style
// holds.
void copyRows(db::Connection& own, db::Connection& source, const ImportPlan::Table& t) {
    if (t.rows.kind == Kind::Title) {
        for (const db::CopiedRow& row : t.plan.written)
            if (const ui::Refusal refused = company::storeRegulationRecord(own, row)) throw db::DbError(refused.text);
        return;
    }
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

// The columns of a row as written that come from the source: all but `given`.
QStringList fromSource(db::CopiedRow row, const std::vector<db::ColumnValue>& given) {
    for (const db::ColumnValue& v : given) dropColumn(row, v.column);
    return row.columns;
}

// How the import's refusals of a value no editor would give name the source and what stops.
const company::SourceWords kImportWords{QStringLiteral("取り込み元の"), QStringLiteral("取り込み元の会社"),
                                        QStringLiteral("データ取込を中止します。"), QString(CR)};

// The refusal of the first code of the element chosen (its regulation's down to its own, as a
// row of its level's table holds them) that no editor gives, worded as a carried row's is;
// empty when an editor gives every one. Asked before anything else: the company never holds a
// parent of such a code, and an element whose code is NULL, chosen by its entry in a list, has
// no rows its key finds.
QString foreignChosenCode(Kind kind, const ElementKey& key) {
    const QString& table = company::level(kind).table;
    const std::vector<company::CodeColumn> codes = company::levelCodeColumns(kind, table);
    db::InvalidText row;
    for (const company::CodeColumn& c : codes) {
        row.columns << c.column;
        row.row << key.code(*c.level);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        std::optional<company::ForeignValue> bad = company::codeFault(row.row[int(i)].toString(), codes[i]);
        if (!bad) continue;
        row.column = int(i);
        bad->at = row;
        return company::foreignValueRefusal(kImportWords, company::placeOf(kind, table, kind, *bad), *bad);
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
        const company::SourceRows carried{t.rows.table,
                                          t.rows.where,
                                          t.plan.source,
                                          t.plan.rows,
                                          fromSource(t.plan.written.front(), importedValues(t.rows.kind)),
                                          company::levelCodeColumns(t.rows.kind, t.rows.table),
                                          t.rows.kind};
        if (const std::optional<company::ForeignValue> bad = company::firstForeignValue(source, carried))
            return company::foreignValueRefusal(kImportWords, company::placeOf(t.rows.kind, t.rows.table, kind, *bad), *bad);
    }
    for (const ImportPlan::Variables& v : plan.variables) {
        if (v.rows.empty()) continue;
        const company::SourceRows carried{v.table->table,        v.carried.candidates,
                                          v.carried.rows,        v.rows,
                                          v.written.front().columns, company::variableCodeColumns(*v.table),
                                          std::nullopt};
        const std::optional<company::ForeignValue> bad = company::firstForeignValue(source, carried);
        if (!bad) continue;
        return company::foreignValueRefusal(
            kImportWords,
            {company::levelName(kind) + QStringLiteral("Code：") + key.code(kind),
             company::variableName(*v.table) + QStringLiteral("Code：") +
                 company::shownCode(bad->valueOf(company::variableCodeColumn()))},
            *bad);
    }
    return {};
}

// The planned rows of one variable table: a row that the company's other writing style shares,
// under its Code or another, is not written; a row whose key own holds otherwise (which the
// check refuses) overwrites that row.
void carry(db::Connection& own, const ImportPlan::Variables& v, Kind kind) {
    const QString& table = v.table->table;
    const QStringList variableKey = company::keyColumns(kind, table);
    for (size_t i = 0; i < v.written.size(); ++i) {
        if (v.met[i].fate == Meeting::Shared || v.met[i].fate == Meeting::SharedElsewhere) continue;
        if (!db::writeRow(own, table, v.written[i], variableKey)) overwrite(own, table, v.written[i], variableKey);
    }
}

// A carried row as the messages name it: the kind of row, with a phrase's label
// (埋込語句「月額」, 参照条文番号).
QString variableNamed(const ImportPlan::Variables& v, size_t i) {
    const QString label = v.written[i].value(company::labelColumn()).toString();
    QString name = company::variableName(*v.table);
    if (v.table->mark == company::kPhraseMark && !label.isEmpty()) name += quotedValue(label);
    return name;
}

// What the plan brings under other Codes than the source's -- the elements that take a Code of
// their own or join the other style's, the variable rows given a Code of their own or shared
// under another --, named in the company once written: each element named once, however many of
// its rows take a Code.
Imported otherCodes(db::Connection& own, const ImportPlan& plan, const ElementKey& key) {
    Imported out;
    const QString regulation =
        company::styleCaption(key.bunshoCode) + company::quotedKiteiName(own, key.bunshoCode, key.kiteiCode);
    std::map<std::pair<Kind, ElementKey>, QString> named;
    auto name = [&](Kind kind, const ElementKey& at) {
        auto [name, added] = named.try_emplace({kind, at});
        if (added)
            name->second = regulation +
                           (kind == Kind::Preamble ? company::level(kind).caption : company::gridCodes(kind, at)) +
                           company::quotedWithoutMarkers(own, kind, at);
        return name->second;
    };
    for (const ElementArrival& a : plan.elements.arrivals())
        out.elements.push_back({company::level(a.kind).name, a.from.last(), a.code,
                                name(a.kind, ElementKey::fromCodes(key.bunshoCode, key.kiteiCode, plan.elements.mapped(a.from))),
                                a.how == ElementArrival::Joined});
    for (const ImportPlan::Variables& v : plan.variables)
        for (size_t i = 0; i < v.met.size(); ++i) {
            if (v.met[i].code.isEmpty()) continue;
            Renumbered row{variableNamed(v, i),
                           company::variableMarker(v.table->table,
                                                   v.carried.rows.valueAt(v.rows[i], company::variableCodeColumn()).toString()),
                           company::variableMarker(v.table->table, v.met[i].code),
                           {},
                           v.met[i].fate == Meeting::SharedElsewhere};
            if (const std::optional<company::VariableHolder> at = v.holder(plan.elements, i, key.bunshoCode))
                row.element = name(at->kind, at->key);
            out.rows.push_back(std::move(row));
        }
    return out;
}

// The refusal of the rows of `v` that need a Code of their own where the regulation has fewer
// left than they need (some are refused): how many need one and how many are free, each named
// with the text that brings it and who in the company uses its Code, and how many markers to
// take out. Empty where none is refused.
ui::Refusal tooFewCodes(db::Connection& source, const ImportPlan::Variables& v, const ElementKey& key) {
    int free = 0, refused = 0;
    for (const Meeting& m : v.met) {
        if (m.fate == Meeting::OwnCode) ++free;
        if (m.fate == Meeting::Refused) ++refused;
    }
    if (refused == 0) return {};
    QStringList rows;
    std::map<std::pair<Kind, ElementKey>, QString> named;  // each text read once, however many rows it brings
    for (size_t i = 0; i < v.met.size(); ++i) {
        if (v.met[i].fate != Meeting::OwnCode && v.met[i].fate != Meeting::Refused) continue;
        QString text;
        if (const std::optional<company::VariableHolder> at = company::variableHolderIn(v.carried.rows, v.rows[i], key.bunshoCode)) {
            auto [name, added] = named.try_emplace({at->kind, at->key});
            if (added)
                name->second = dictionary::namedTexts(source, {{at->kind, at->key}}, dictionary::Quoting::WithoutMarkers).value(0);
            text = name->second;
        }
        rows << QStringLiteral("・%1（取り込む文：%2）：%3").arg(variableNamed(v, i), text, v.met[i].clash);
    }
    const QString name = company::variableName(*v.table);
    return {codeTakenStops(name) + CR +
                QStringLiteral("取り込む%1のうち次の%2件は、自社のこの規則・規程で同じCodeがほかに使われているため新しいCodeが要りますが、"
                               "この規則・規程の%1のCode 0001～%3で空いているのは%4件です。")
                    .arg(name)
                    .arg(free + refused)
                    .arg(company::kLastVariableCode)
                    .arg(free) +
                CR + rows.join(CR) + CR +
                QStringLiteral("取り込むには、自社の［ディクショナリ管理］で、この規則・規程の文から使わない%1の印を%2件以上消して［更新］し、"
                               "Codeを空けてから、やり直してください。")
                    .arg(name)
                    .arg(refused),
            kCodeTakenTitle};
}

}  // namespace

QString completionMessage(const Imported& imported) {
    QString text = QStringLiteral("データ取込処理が完了しました。");
    QStringList own, joined;
    for (const Recoded& e : imported.elements)
        (e.joined ? joined : own) << QStringLiteral("・%1：Code %2 → %3（%4）").arg(e.level, e.from, e.to, e.element);
    if (!own.isEmpty())
        text += CR +
                QStringLiteral("自社に同じCodeの要素があるため、次の要素は空いているCodeで取り込みました。その下の要素も一緒です。") +
                CR + own.join(CR);
    if (!joined.isEmpty())
        text += CR +
                QStringLiteral("次の要素は、もう一方の文章形式で先に取り込んだ同じ要素のCodeで取り込み、両方の文章形式で一つの要素にしました。") +
                CR + joined.join(CR);
    QStringList fresh, shared;
    for (const Renumbered& r : imported.rows)
        (r.shared ? shared : fresh) << QStringLiteral("・%1：%2 → %3（%4）").arg(r.variable, r.from, r.to, r.element);
    // Every row named: the box scrolls a text too high for it.
    if (!fresh.isEmpty())
        text += CR +
                QStringLiteral("自社に同じCodeで内容の違う語句・参照があるため、次の語句・参照は新しいCodeで取り込みました。取り込んだ文の印"
                               "も新しいCodeになっています。") +
                CR + fresh.join(CR);
    if (!shared.isEmpty())
        text += CR +
                QStringLiteral("次の語句・参照は、もう一方の文章形式の同じ文が同じ内容で使っているCodeで取り込み、両方の文章形式で同じ語句・"
                               "参照を使うようにしました。取り込んだ文の印もそのCodeになっています。") +
                CR + shared.join(CR);
    return text;
}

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
    if (kind == Kind::Title) {
        if (db::exists(own, company::level(kind).table, key.dictionary(kind))) return regulationTaken(own, key);
        if (const QString refused = regulationMeets(own, source, key).refusal; !refused.isEmpty())
            return {refused, kCodeTakenTitle};
    }
    const ImportPlan plan = planImport(own, source, kind, key);
    if (ui::Refusal r = plan.elements.refusal(own, source)) return r;
    for (const ImportPlan::Variables& v : plan.variables)
        if (ui::Refusal r = tooFewCodes(source, v, key)) return r;
    if (const QString refusal = foreignValueCarried(source, kind, key, plan); !refusal.isEmpty())
        return {refusal, kMissingTitle};
    return {};
}

Imported copyImport(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    Imported imported;
    db::inTransaction(own, [&] {
        // Nothing is written from a source holding a value that no editor would give, nor where
        // the element is there already or finds no Code.
        if (const QString refusal = foreignChosenCode(kind, key); !refusal.isEmpty()) throw db::DbError(refusal);
        const ImportPlan plan = planImport(own, source, kind, key);
        if (const ui::Refusal refusal = plan.elements.refusal(own, source)) throw db::DbError(refusal.text);
        if (const QString refusal = foreignValueCarried(source, kind, key, plan); !refusal.isEmpty())
            throw db::DbError(refusal);
        for (const ImportPlan::Table& t : plan.subtree) copyRows(own, source, t);
        for (const ImportPlan::Variables& v : plan.variables) carry(own, v, kind);
        imported = otherCodes(own, plan, key);
    });
    return imported;
}

QString importQuestion(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    if (kind != Kind::Title) return {};
    const QString joining = regulationMeets(own, source, key).question;
    // Several records of the source's Code (an older file): one comes, whichever was chosen by name.
    const QString several = company::severalRecordsNamed(source, key.bunshoCode, key.kiteiCode);
    if (several.isEmpty()) return joining;
    const company::RegulationRecord first = company::regulationRecord(source, key.bunshoCode, key.kiteiCode).value();
    return QStringLiteral("取り込み元の会社の") + several + CR +
           QStringLiteral("前文・章以下のデータと施行日はCodeごとに一つで、取り込み元でも文書は1件目の記録の名前で印刷するので、"
                          "取り込むのは1件目の記録%1と、その前文・章以下のデータです（名前は、取り込んだあと［ディクショナリ管理］の"
                          "［編集］で直せます）。")
               .arg(quotedValue(first.name)) +
           CR + CR + (joining.isEmpty() ? QStringLiteral("取り込みますか？") : joining);
}

ui::Refusal nothingToImport(db::Connection& source, Kind kind, const ElementKey& above, const QString& sourceName) {
    auto userMade = [&](const ElementKey& under) {
        return !company::dictionaryChildHeads(source, kind, under, company::userAdded(kind), company::CodeOrder::AsText)
                    .isEmpty();
    };
    if (userMade(above)) return {};
    const QString& name = importLevel(kind).name;
    const QString style = QStringLiteral("「%1」").arg(company::styleName(source, above.bunshoCode));
    const QString from = QStringLiteral("「%1」").arg(sourceName);
    // A regulation lies under no element chosen; any other level under the one chosen above it.
    const QString parent = kind == Kind::Title ? QString() : importLevel(company::level(kind).parent).name;
    QString text = from + QStringLiteral("の") + style +
                   (parent.isEmpty() ? QString() : QStringLiteral("の選んだ") + parent) +
                   QStringLiteral("には、取り込める%1がありません。\r").arg(name) +
                   QStringLiteral("他社データ取込で取り込めるのは、ユーザーが作成した%1（%2）だけです。")
                       .arg(name, ui::unbroken(QStringLiteral("Code %1以上").arg(company::level(kind).userCodeFrom)));
    // What a user made at the same place in the other writing style: chosen one page back.
    ElementKey other = above;
    other.bunshoCode = company::otherStyle(above.bunshoCode);
    if (userMade(other)) {
        const QString otherStyle = QStringLiteral("「%1」").arg(company::styleName(source, other.bunshoCode));
        QStringList again;  // the lists above the level, chosen again after 次へ
        if (kind != Kind::Title) {
            again << importLevel(Kind::Title).name;
            for (Kind a : company::level(company::level(kind).parent).ancestors) again << importLevel(a).name;
            if (company::level(kind).parent != Kind::Title) again << parent;
        }
        text += QStringLiteral("\r%1%2には、ユーザーが作成した%3があります。それを取り込むには、［閉じる］を押して一つ前の画面"
                               "（文章形式の指定）に戻り、%1を選んで［次へ］を%4")
                    .arg(otherStyle, parent.isEmpty() ? QString() : QStringLiteral("の同じ") + parent, name,
                         again.isEmpty() ? QStringLiteral("押してください。")
                                         : QStringLiteral("押し、同じ%1を選んでください。").arg(again.join(QStringLiteral("、"))));
        return {text, QStringLiteral("取込データなし"), ui::Icon::Information};
    }
    // Otherwise a new company made from the source's data, step by step, its 基本設定 made the
    // new company's own.
    QStringList steps = {
        QStringLiteral("この画面と、その前の他社データ取込の二つの画面を、それぞれ［閉じる］で閉じます。"),
        QStringLiteral("メイン画面の［ﾌｧｲﾙ］メニューの［新規作成］を選び、使用中の会社を閉じるかを聞かれたら［はい］を押します。"),
        QStringLiteral("データソースで「ユーザー作成データ」を選んで［次へ］を押します。"),
        QStringLiteral("ソースファイルに%1を選び、フォルダ名（会社名）に新しい会社の名前を入力して［作成］を押し、確認に［はい］を"
                       "押します。")
            .arg(from),
    };
    steps += company::correctingCompanyInfo(QStringLiteral("新しい会社"));
    text += QStringLiteral("標準の%1は、どの会社にもはじめから入っています。\r").arg(name) +
            QStringLiteral("%1の作成データ（規則・規程の組み立て）、語句、変更した条文を使うには、%1のデータをもとにした新しい会社を"
                           "次の順に作ります。")
                .arg(from);
    text += ui::numberedSteps(steps);
    text += ui::CR + company::carriedCompanyInfo(sourceName);
    return {text, QStringLiteral("取込データなし"), ui::Icon::Information};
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

importing::Imported syori01_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Title, key);
}
importing::Imported syori02_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Chapter, key);
}
importing::Imported syori03_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Article, key);
}
importing::Imported syori04_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Paragraph, key);
}
importing::Imported syori05_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Item, key);
}
importing::Imported syori06_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Circled, key);
}
importing::Imported syori07_copy(db::Connection& own, db::Connection& source, const ElementKey& key) {
    return copyImport(own, source, Kind::Kana, key);
}
