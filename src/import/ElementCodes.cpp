#include "import/ElementCodes.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/SourceValues.h"
#include "company/VariableCodes.h"
#include "dictionary/Entries.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"

namespace importing {

QString codeTakenStops(const QString& name) {
    return QStringLiteral("自社データに") + name + QStringLiteral("の重複Codeがあるためデータ取込を中止します。");
}

using company::ElementKey;
using company::Kind;

namespace {

const QChar CR = QLatin1Char('\r');

// How many Codes below the regulation name an element of the level: 1 for a chapter.
int depth(Kind kind) { return int(company::level(kind).ancestors.size()) + 1; }

// How many Codes below the regulation name the elements among which the level's Codes differ:
// none for a chapter and an article (the regulation's), its parent's for any other.
int scopeDepth(Kind kind) {
    const Kind within = company::level(kind).numberedWithin;
    return within == Kind::Title ? 0 : depth(within);
}

// The words of a text as an element is known by them: without its phrase and reference markers,
// which an import may have given Codes of their own and a clerk inserts or takes out as the
// phrases and references of the element change.
QString withoutMarkers(QString text) {
    static const auto marker = [](QChar mark) {
        const QString m(mark);
        return QRegularExpression(m + QStringLiteral("[^") + m + QStringLiteral("]{4}") + m);
    };
    static const QRegularExpression markers[] = {marker(company::kPhraseMark), marker(company::kReferenceMark)};
    for (const QRegularExpression& pattern : markers) text.remove(pattern);
    return text;
}

// An element as its rows read: its level, its Codes from the chapter down, and its words (every
// piece's texts in the one order of pieces, without markers, a heading as an editor stores it).
struct Words {
    Kind kind;
    QStringList codes;
    QString words;
};

// Every element whose rows the tables' conditions select, table by table, each in Code order.
std::vector<Words> elementsOf(db::Connection& conn, const std::vector<company::TableRows>& tables) {
    std::vector<Words> out;
    for (const company::TableRows& t : tables) {
        const company::Level& l = company::level(t.kind);
        QStringList columns, order;
        for (const company::CodeColumn& c : company::levelCodeColumns(t.kind, t.table)) {
            if (c.level == Kind::Title) continue;
            columns << c.column;
            order << db::quoted(c.column);
        }
        QStringList textColumns{l.textColumn};
        if (!l.documentTextColumn.isEmpty() && l.documentTextColumn != l.textColumn) textColumns << l.documentTextColumn;
        if (l.inPieces) order << company::pieceOrderTerm();
        order << db::quoted(company::idColumn());
        const db::Recordset rs = conn.query(QStringLiteral("select * from %1 where ").arg(db::quoted(t.table)) + t.where.sql +
                                                QStringLiteral(" order by ") + order.join(QStringLiteral(", ")),
                                            t.where.params);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList codes;
            for (const QString& c : columns) codes << rs.valueAt(r, c).toString();
            QStringList texts;
            for (const QString& c : textColumns) {
                const QString text = rs.valueAt(r, c).toString();
                texts << withoutMarkers(l.bracketedHeading ? company::storedHeading(text) : text);
            }
            const QString words = texts.join(QChar(0x1F));
            if (!out.empty() && out.back().kind == t.kind && out.back().codes == codes)
                out.back().words += QChar(0x1E) + words;
            else
                out.push_back({t.kind, codes, words});
        }
    }
    return out;
}

// The words of the subtree of each element of the level among `elements` (itself and all below
// it, each by its level, the Codes aside), by its Codes from the chapter down.
std::map<QStringList, QString> subtreeWords(const std::vector<Words>& elements, Kind kind) {
    const int d = depth(kind);
    std::map<QStringList, QStringList> parts;
    for (const Words& e : elements)
        if (e.codes.size() >= d) parts[e.codes.mid(0, d)] << company::kindCode(e.kind) + QLatin1Char(':') + e.words;
    std::map<QStringList, QString> out;
    for (auto& [codes, words] : parts) {
        words.sort();
        out[codes] = words.join(QChar(0x1D));
    }
    return out;
}

// The Codes of a level that the company holds among the elements where they must differ (the
// scope: the regulation's Codes down to the element the level is numbered within), by the style
// imported, by the other, and by the rows that carry no style: a phrase or reference row of an
// element there, or a reference pointing to one (from any regulation).
struct Held {
    QSet<QString> imported, other, rows;
    bool holds(const QString& code) const { return imported.contains(code) || other.contains(code) || rows.contains(code); }
    QStringList all() const { return QStringList(imported.begin(), imported.end()) + QStringList(other.begin(), other.end()) +
                                     QStringList(rows.begin(), rows.end()); }
};

// What the company holds under the regulation, read once for each place asked about.
class Company {
public:
    Company(db::Connection& own, const QString& kitei, const QString& style)
        : m_own(own), m_kitei(kitei), m_style(style), m_other(company::otherStyle(style)) {}

    const Held& held(Kind kind, const QStringList& scope) {
        auto [at, added] = m_held.try_emplace({kind, scope});
        if (!added) return at->second;
        Held& h = at->second;
        // The dictionary and the compositions, of each style.
        QStringList tables;
        for (Kind k : company::subtreeKinds(kind)) tables << company::level(k).table;
        tables += company::subtreeTables(kind);
        for (const QString& table : tables) {
            const QString column = company::codeColumnIn(kind, table);
            if (column.isEmpty()) continue;
            for (const QString& style : {m_style, m_other}) {
                db::Where w;
                w.eq(company::styleColumn(), style).eq(company::regulationColumn(), m_kitei);
                for (int i = 0; i < scope.size(); ++i) w.eq(company::codeColumnIn(company::kindOfCodeColumn(i), table), scope[i]);
                (style == m_style ? h.imported : h.other) += codes(table, column, w);
            }
        }
        // The phrase and reference rows of elements there, and the references pointing there.
        for (const company::VariableTable& t : company::variableTables()) {
            db::Where w;
            w.eq(company::regulationColumn(), m_kitei);
            for (int i = 0; i < scope.size(); ++i) w.eq(company::codeColumnIn(company::kindOfCodeColumn(i), t.table), scope[i]);
            h.rows += codes(t.table, company::codeColumnIn(kind, t.table), w);
        }
        db::Where w;
        w.eq(company::referenceTargetColumn(Kind::Title), m_kitei);
        for (int i = 0; i < scope.size(); ++i) w.eq(company::referenceTargetColumn(company::kindOfCodeColumn(i)), scope[i]);
        h.rows += codes(company::referenceTable(), company::referenceTargetColumn(kind), w);
        return h;
    }

    // The elements of the level under the parent (its Codes from the chapter down) in a style,
    // with the words of their subtrees, by their Codes.
    const std::map<QStringList, QString>& under(const QString& style, Kind kind, const QStringList& parent) {
        auto [at, added] = m_under.try_emplace({style, kind, parent});
        if (!added) return at->second;
        const Kind above = company::level(kind).parent;
        const ElementKey key = ElementKey::fromCodes(style, m_kitei, parent);
        std::vector<company::TableRows> tables;
        for (Kind k : company::subtreeKinds(kind)) tables.push_back({k, company::level(k).table, key.dictionaryWithin(k, above)});
        at->second = subtreeWords(elementsOf(m_own, tables), kind);
        return at->second;
    }

private:
    QSet<QString> codes(const QString& table, const QString& column, const db::Where& w) {
        QSet<QString> out;
        const db::Recordset rs = m_own.query(
            QStringLiteral("select distinct %1 from %2 where ").arg(db::quoted(column), db::quoted(table)) + w.sql, w.params);
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (const QString code = rs.valueAt(r, 0).toString(); !code.isEmpty()) out.insert(code);
        return out;
    }

    db::Connection& m_own;
    QString m_kitei, m_style, m_other;
    std::map<std::pair<Kind, QStringList>, Held> m_held;
    std::map<std::tuple<QString, Kind, QStringList>, std::map<QStringList, QString>> m_under;
};

// The Codes of an element's key below the regulation, down to the last it has.
QStringList codesOf(const ElementKey& key) {
    QStringList codes = key.codes();
    while (!codes.isEmpty() && codes.last().isEmpty()) codes.removeLast();
    return codes;
}

// The place where the Codes of a level must differ, as a message names it: この規則・規程, この条 ...
QString scopeName(Kind kind) {
    const Kind within = company::level(kind).numberedWithin;
    return QStringLiteral("この") +
           (within == Kind::Title ? QStringLiteral("規則・規程") : company::level(within).name);
}

}  // namespace

ElementCodes::ElementCodes(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key)
    : m_kind(kind), m_key(key) {
    if (kind == Kind::Title || kind == Kind::Preamble) return;
    const QString style = key.bunshoCode, other = company::otherStyle(style);
    const std::vector<Words> arriving = elementsOf(source, key.dictionarySubtree(kind));
    ElementKey otherKey = key;
    otherKey.bunshoCode = other;
    const std::vector<Words> counterparts = elementsOf(source, otherKey.dictionarySubtree(kind));
    Company company(own, key.kiteiCode, style);

    std::set<QStringList> freeBelow;  // elements (their Codes in the company) nothing of the company's lies under
    struct Claims {
        QSet<QString> taken;                     // the Codes the import's elements take there
        std::optional<company::FreeCodes> free;  // those left for a Code of its own
    };
    std::map<std::pair<Kind, QStringList>, Claims> scopes;
    std::map<Kind, std::map<QStringList, QString>> otherWords;  // the source's other style, by level
    for (const Words& e : arriving) {
        const QStringList parent = mapped(e.codes.mid(0, e.codes.size() - 1));
        const QString code = e.codes.last();
        const QStringList scope = parent.mid(0, scopeDepth(e.kind));
        Claims& claims = scopes[{e.kind, scope}];
        auto keep = [&](const QString& at, bool nothingBelow) {
            claims.taken.insert(at);
            if (at != code) m_code[e.codes] = at;
            if (nothingBelow) freeBelow.insert(parent + QStringList{at});
        };
        // Under an element nothing of the company's lies under, where the level's Codes differ only
        // among its parent's: as the source has it.
        if (e.kind != kind && scope.size() == parent.size() && freeBelow.count(parent)) {
            keep(code, true);
            continue;
        }
        const Held& held = company.held(e.kind, scope);
        if (e.kind == kind) {
            const QString words = subtreeWords(arriving, kind).at(e.codes);
            for (const auto& [there, w] : company.under(style, kind, parent))
                if (w == words) {
                    m_there = there.last();
                    return;
                }
        }
        // The other style's element under the same Codes in the source, imported before.
        auto [theirs, added] = otherWords.try_emplace(e.kind);
        if (added) theirs->second = subtreeWords(counterparts, e.kind);
        if (const auto counterpart = theirs->second.find(e.codes); counterpart != theirs->second.end()) {
            const std::map<QStringList, QString>& candidates = company.under(other, e.kind, parent);
            auto joins = [&](const QString& at) {
                const auto c = candidates.find(parent + QStringList{at});
                return c != candidates.end() && c->second == counterpart->second && !held.imported.contains(at) &&
                       !claims.taken.contains(at);
            };
            std::optional<QString> joined;
            if (joins(code)) joined = code;
            for (auto c = candidates.begin(); !joined && c != candidates.end(); ++c)
                if (joins(c->first.last())) joined = c->first.last();
            if (joined) {
                if (*joined != code) m_arrivals.push_back({ElementArrival::Joined, e.kind, e.codes, *joined});
                keep(*joined, false);
                continue;
            }
        }
        if (!held.holds(code) && !claims.taken.contains(code)) {
            keep(code, true);
            continue;
        }
        // A Code of its own: none the company holds there, nor one another element of the import
        // brings there under the source's Code.
        if (!claims.free) {
            QStringList taken = held.all() + QStringList(claims.taken.begin(), claims.taken.end());
            for (const Words& a : arriving)
                if (a.kind == e.kind && mapped(a.codes.mid(0, a.codes.size() - 1)).mid(0, scope.size()) == scope)
                    taken << a.codes.last();
            claims.free.emplace(company::FreeCodes::userCodesOf(e.kind, taken));
        }
        const QString fresh = claims.free->next();
        m_arrivals.push_back({fresh.isEmpty() ? ElementArrival::NoCode : ElementArrival::OwnCode, e.kind, e.codes, fresh});
        if (!fresh.isEmpty()) keep(fresh, true);
    }
}

QStringList ElementCodes::mapped(const QStringList& from) const {
    QStringList out;
    for (qsizetype i = 0; i < from.size(); ++i) {
        const auto at = m_code.find(from.mid(0, i + 1));
        out << (at == m_code.end() ? from[i] : at->second);
    }
    return out;
}

ElementKey ElementCodes::mapped(const ElementKey& key) const {
    if (m_code.empty()) return key;
    ElementKey out = ElementKey::fromCodes(key.bunshoCode, key.kiteiCode, mapped(codesOf(key)));
    return out;
}

void ElementCodes::follow(const std::optional<Kind>& kind, std::vector<db::CopiedRow>& rows) const {
    if (m_code.empty()) return;
    // The Codes in the columns given, from the chapter down, under the Codes their elements take.
    auto follow = [&](db::CopiedRow& row, const QStringList& columns) {
        QStringList from;
        for (const QString& c : columns) from << row.value(c).toString();
        const QStringList to = mapped(from);
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (to[i] != from[i]) row.set(columns[i], to[i]);
    };
    // The columns of the Codes from the chapter down to an element of the level, in a table.
    auto columnsTo = [](Kind level, const std::function<QString(Kind)>& column) {
        QStringList out;
        for (int i = 0; i < depth(level); ++i) out << column(company::kindOfCodeColumn(i));
        return out;
    };
    if (kind) {
        const QString& table = company::level(*kind).table;
        const QStringList columns = columnsTo(*kind, [&](Kind k) { return company::codeColumnIn(k, table); });
        for (db::CopiedRow& row : rows) follow(row, columns);
        return;
    }
    const QString targetKind = company::referenceTargetPrefix() + company::kindColumn();
    for (db::CopiedRow& row : rows) {
        // The element whose text holds the row's marker.
        const std::optional<Kind> holder = company::kindOf(row.value(company::rowKindColumn()).toString());
        if (holder && *holder != Kind::Title && *holder != Kind::Preamble)
            follow(row, columnsTo(*holder, [](Kind k) { return company::level(k).codeColumn; }));
        // A reference's target in the imported regulation.
        if (row.value(company::referenceTargetColumn(Kind::Title)).toString() != m_key.kiteiCode) continue;
        const std::optional<Kind> target = company::kindOf(row.value(targetKind).toString());
        if (target && *target != Kind::Title && *target != Kind::Preamble)
            follow(row, columnsTo(*target, [](Kind k) { return company::referenceTargetColumn(k); }));
    }
}

ui::Refusal ElementCodes::refusal(db::Connection& own, db::Connection& source) const {
    const QString& name = company::level(m_kind).name;
    if (m_there) {
        ElementKey there = m_key;
        there.setCode(m_kind, *m_there);
        return {QStringLiteral("選んだ%1は、同じ内容のものがすでに自社にあります（%2）。取り込むものはありません。")
                    .arg(name, company::styleCaption(m_key.bunshoCode) +
                                   company::quotedKiteiName(own, m_key.bunshoCode, m_key.kiteiCode) +
                                   company::gridCodes(m_kind, there) + company::quotedWithoutMarkers(own, m_kind, there)),
                QStringLiteral("取込済み"), ui::Icon::Information};
    }
    const auto none = std::find_if(m_arrivals.begin(), m_arrivals.end(),
                                   [](const ElementArrival& a) { return a.how == ElementArrival::NoCode; });
    if (none == m_arrivals.end()) return {};
    const Kind kind = none->kind;
    const QString& level = company::level(kind).name;
    int free = 0, needed = 0;
    QStringList named;
    for (const ElementArrival& a : m_arrivals) {
        if (a.kind != kind || a.how == ElementArrival::Joined) continue;
        ++needed;
        if (a.how == ElementArrival::OwnCode) ++free;
        named << QStringLiteral("・") +
                     dictionary::namedTexts(source, {{kind, ElementKey::fromCodes(m_key.bunshoCode, m_key.kiteiCode, a.from)}},
                                            dictionary::Quoting::WithoutMarkers)
                         .value(0);
    }
    return {codeTakenStops(level) + CR +
                QStringLiteral("取り込む%1のうち次の%2件は、自社に同じCodeの%1があるため新しいCodeが要りますが、%3の%1のCode %4～%5で"
                               "空いているのは%6件です。")
                    .arg(level)
                    .arg(needed)
                    .arg(scopeName(kind), company::firstUserCode(kind), company::lastUserCode(kind))
                    .arg(free) +
                CR + named.join(CR) + CR +
                QStringLiteral("取り込むには、自社の［ディクショナリ管理］で、%1の使わない%2を%3件以上［削除］してCodeを空けてから、"
                               "やり直してください。")
                    .arg(scopeName(kind), level)
                    .arg(needed - free),
            kCodeTakenTitle};
}

}  // namespace importing
