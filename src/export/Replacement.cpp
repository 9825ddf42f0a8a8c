#include "export/Replacement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/ReferenceWording.h"
#include "company/Sekoubi.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/Elements.h"
#include "export/PrintForms.h"
#include "export/References.h"
#include "export/Settings.h"
#include "export/VariableRows.h"
#include "export/WayOut.h"
#include "export/Wording.h"
#include "export/ExportWindows.h"
#include "globals/Checks.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageText.h"

namespace exporting {

namespace {

using company::ElementKey;
using company::Kind;
using company::kReferenceMark;
using ui::CR;
using db::quoted;

// A kind of the clause levels (paragraph to kana sub-item), or nothing.
std::optional<Kind> clauseKind(const QString& shubetsu) {
    const std::optional<Kind> k = company::kindOf(shubetsu);
    if (k && company::contains(Kind::Paragraph, *k)) return k;
    return std::nullopt;
}

// A kind whose lines hold phrases of their own (★): the preamble and the clause levels.
std::optional<Kind> phraseKind(const QString& shubetsu) {
    if (shubetsu == company::kindCode(Kind::Preamble)) return Kind::Preamble;
    return clauseKind(shubetsu);
}

// --- the lines of a regulation in work ----------------------------------------------------

// The places of the whole markers of one mark in a text, outside what was typed (TypedSpans: no
// marker is read there, so that a value that looks like one, 「☆0001☆社」, prints as typed).
std::vector<qsizetype> markersOutside(const QString& text, QChar mark, const TypedSpans& typed) {
    if (typed.empty()) return company::markerPositions(text, mark);
    std::vector<qsizetype> out;
    qsizetype from = 0;
    auto stretch = [&](qsizetype to) {
        for (qsizetype at : company::markerPositions(text.mid(from, to - from), mark)) out.push_back(from + at);
    };
    for (const auto& [start, length] : typed) {
        stretch(start);
        from = start + length;
    }
    stretch(text.size());
    return out;
}

// The lines in work, their texts as read, to write back only what changed, and what each
// holds typed.
struct LinesInWork {
    std::vector<DocumentLine> lines;
    std::vector<QString> stored;
    std::vector<TypedSpans> typed;
};

// The lines of the regulation in the style; the numbers its references print are taken from
// the same reading (every line of the regulation, whatever its style, as DocumentNumbers reads
// them), which a long document would otherwise be read for twice.
LinesInWork linesInWork(db::Connection& conn, const QString& style, const QString& code, DocumentNumbers& numbers) {
    std::vector<DocumentLine> read = readLines(conn, company::documentTable(), regulationKey(code).regulationRows(),
                                               LinePart::Place | LinePart::Regulation | LinePart::Words);
    numbers.takeLines(code, read);
    LinesInWork w;
    w.lines.reserve(read.size());
    w.stored.reserve(read.size());
    for (DocumentLine& l : read) {
        if (l.key.bunshoCode != style) continue;
        w.stored.push_back(l.text);
        w.lines.push_back(std::move(l));
    }
    w.typed.resize(w.lines.size());
    return w;
}

// Writes the new texts.
void writeBack(db::Connection& conn, const std::vector<ReplacedLine>& changed) {
    std::vector<std::pair<qint64, QVariant>> rows;
    rows.reserve(changed.size());
    for (const ReplacedLine& l : changed) rows.emplace_back(l.id, l.text);
    db::updateByIds(conn, company::documentTable(), company::lineTextColumn(), rows);
}

// --- the values of the first pass, read once per run ---------------------------------------

class SettingValues {
public:
    SettingValues(db::Connection& conn, const QString& code) : m_conn(conn), m_code(code) {}

    // The embedded phrases of a line's element, whichever of its pieces the line is
    // (company::variableHolder): code and value, in table order.
    const std::vector<std::pair<QString, QString>>& phrasesOf(Kind kind, const DocumentLine& line) {
        if (!m_phrasesRead) readPhrases();
        static const std::vector<std::pair<QString, QString>> none;
        const auto bucket = m_phrases.constFind(elementOf(kind, line.key));
        return bucket == m_phrases.constEnd() ? none : *bucket;
    }

    // The value of the line's own phrase of the code (the first row of that code); nothing where
    // its element holds none.
    std::optional<QString> phraseValue(Kind kind, const DocumentLine& line, QStringView code) {
        for (const auto& [c, value] : phrasesOf(kind, line))
            if (c == code) return value;
        return std::nullopt;
    }

    // What a basic phrase's marker prints: company field n (☆0001☆ to ☆0016☆; the office once
    // where the marker stands before 労働基準監督署長, `after`) or the latest effective date
    // (☆0030☆); nothing where it is unset (empty, or the field's own marker).
    std::optional<QString> basicValue(QStringView code, QStringView after) {
        if (code == company::kEffectiveDateCode) {
            const QString date = dateText();
            return date.isEmpty() ? std::nullopt : std::optional<QString>(date);
        }
        for (int n = 1; n <= company::kCompanyInfoColumns; ++n) {
            if (code != company::companyInfoCode(n)) continue;
            // Not set as stored, whatever the line prints of it.
            const QString value = companyValue(n);
            if (company::companyInfoIsUnset(n, value)) return std::nullopt;
            return n == kOfficeColumn && after.startsWith(kOfficeChief) ? officeBeforeChief(value) : value;
        }
        return std::nullopt;
    }

    // The value of company field n (1 to 16) in the first 企業情報 row; empty when unset.
    QString companyValue(int n) {
        if (!m_companyRead) {
            m_companyRead = true;
            db::Recordset rs =
                m_conn.query(QStringLiteral("select * from %1 Order by ID").arg(quoted(company::companyInfoTable())));
            if (!rs.isEmpty())
                for (int c = 1; c <= company::kCompanyInfoColumns; ++c) m_company[c - 1] = rs.valueAt(0, c).toString();
        }
        return m_company[n - 1];
    }

    // The text of the latest effective date of the regulation; empty when it has none.
    QString dateText() {
        if (!m_dateRead) {
            m_dateRead = true;
            const std::vector<EffectiveDate> dates = effectiveDates(m_conn, m_code);
            if (!dates.empty()) m_date = dates.back().printed;
        }
        return m_date;
    }

private:
    // The phrases by the element whose text holds them.
    void readPhrases() {
        m_phrasesRead = true;
        const db::Recordset rs = variableRows(m_conn, company::phraseTable(), m_code);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<company::VariableHolder> holder = company::variableHolder(rs, r);
            if (!holder) continue;
            m_phrases[elementOf(holder->kind, holder->key)].emplace_back(
                rs.valueAt(r, company::variableCodeColumn()).toString(), rs.valueAt(r, company::valueColumn()).toString());
        }
    }

    db::Connection& m_conn;
    QString m_code;
    bool m_phrasesRead = false;
    QHash<Element, std::vector<std::pair<QString, QString>>> m_phrases;
    bool m_companyRead = false;
    std::array<QString, company::kCompanyInfoColumns> m_company;
    bool m_dateRead = false;
    QString m_date;
};

// The first pass over a line: each marker of its text as it stands, ★ of the line's own
// element (where `phrases` gives the element's level), ☆0001☆ to ☆0016☆ and ☆0030☆, by its value,
// in one reading. What is put in is never read again, nor what the text held typed before; both
// are where `typed` says afterwards. An unset value leaves its marker, and so does a phrase whose
// value is the marker itself (as shipped or cleared) and a company field that holds its own
// marker (not filled in): that is no value typed, and its line still has it to fill. A value
// set is put in even where what the line prints of it is the marker (the office typed
// 「☆0016☆労働基準監督署」 before 労働基準監督署長): that marker came in typed.
void fillValues(QString& text, TypedSpans& typed, SettingValues& values, std::optional<Kind> phrases,
                const DocumentLine& line) {
    constexpr qsizetype length = company::kMarkerCodeLength + 2;
    std::vector<qsizetype> at = markersOutside(text, company::kBasicMark, typed);
    if (phrases)
        for (qsizetype p : markersOutside(text, company::kPhraseMark, typed)) at.push_back(p);
    if (at.empty()) return;
    std::sort(at.begin(), at.end());
    QString out;
    TypedSpans now;
    qsizetype done = 0;
    // The text up to `to` as it stands, with what it holds typed.
    auto keep = [&](qsizetype to) {
        for (const auto& [start, n] : typed)
            if (start >= done && start < to) now.emplace_back(out.size() + start - done, n);
        out += QStringView(text).mid(done, to - done);
        done = to;
    };
    for (qsizetype p : at) {
        const QStringView code = QStringView(text).mid(p + 1, company::kMarkerCodeLength);
        const std::optional<QString> value = text.at(p) == company::kPhraseMark
                                                 ? values.phraseValue(*phrases, line, code)
                                                 : values.basicValue(code, QStringView(text).mid(p + length));
        if (!value || (text.at(p) == company::kPhraseMark && *value == QStringView(text).mid(p, length))) continue;
        keep(p);
        done = p + length;
        if (!value->isEmpty()) now.emplace_back(out.size(), value->size());
        out += *value;
    }
    keep(text.size());
    text = out;
    typed = std::move(now);
}

// --- the references of one line ------------------------------------------------------------

class ReferencePass {
public:
    // With `elsewhere`, a reference into another regulation is not resolved: kElsewhere takes
    // the place of its marker, and the line's row is noted with the regulation's name. Without
    // `reports`, a reference that cannot be resolved is not noted (nor named).
    ReferencePass(db::Connection& conn, const QString& style, const QString& code,
                  QHash<qint64, QStringList>* elsewhere = nullptr, bool reports = true)
        : m_numbers(conn), m_source(m_numbers.source()), m_names(conn, m_numbers, style), m_code(code),
          m_elsewhere(elsewhere), m_reports(reports) {
        for (ReferenceRow& r : referenceRows(conn, code, false))
            if (r.holder) m_byElement[elementOf(r.holder->kind, r.holder->key)].push_back(std::move(r));
    }

    // Replaces every marker of the line's own references (its element's, whichever piece the
    // line is: company::variableHolder) that can be resolved
    // and notes each that cannot: one missing target must not leave the line's other
    // references printed as bare markers, nor hide a second missing one. The markers are
    // taken in the order of the text, each with the wording before it and the target of the
    // reference before it (同項第３号, 第１号又は第２号), so a marker that repeats may print
    // differently at each place. What the text holds typed is read as no marker, and stays
    // where `typed` says.
    void resolve(DocumentLine& line, Kind kind, TypedSpans& typed) {
        if (!line.text.contains(kReferenceMark)) return;
        const auto refs = m_byElement.constFind(elementOf(kind, line.key));
        if (refs == m_byElement.constEnd()) return;
        QHash<QString, const ReferenceRow*> own;
        for (const ReferenceRow& ref : *refs) own.insert(ref.code, &ref);
        Referrer from{kind, line.key, line.number, {}, {}};
        QSet<QString> reported;
        QString out;
        qsizetype done = 0;  // the end of the marker before
        constexpr qsizetype length = company::kMarkerCodeLength + 2;
        std::vector<std::pair<qsizetype, qsizetype>> moved;  // the end of each marker before, and after
        for (qsizetype at : markersOutside(line.text, kReferenceMark, typed)) {
            if (done > 0) moved.emplace_back(done, out.size());
            from.before = line.text.mid(done, at - done);
            out += from.before;
            const QString marker = line.text.mid(at, length);
            done = at + length;
            const ReferenceRow* ref = own.value(marker.mid(1, company::kMarkerCodeLength));
            if (!ref) {
                out += marker;
                from.previous.reset();
                continue;
            }
            if (m_elsewhere && ref->target.key.kiteiCode != m_code) {
                // What the other regulation prints is left open: a placeholder stands for it.
                out += QChar(kElsewhere);
                QStringList& names = (*m_elsewhere)[line.id];
                if (const QString name = m_names.regulation(ref->target.key.kiteiCode); !names.contains(name)) names << name;
                from.previous = ref->target;
                continue;
            }
            const Resolution r = resolveReference(from, ref->target, m_source);
            out += r.outcome == Resolution::Outcome::Printed ? r.text : marker;
            // A target of a kind no reference prints is named as a missing one is.
            const bool missing = r.outcome == Resolution::Outcome::Unresolved || r.outcome == Resolution::Outcome::Ignored;
            if (missing && m_reports && !reported.contains(ref->code)) {
                reported.insert(ref->code);
                // A name is unresolved only where the dictionary of the style has no such regulation.
                m_unresolved.push_back({ref->code, m_names.holder(kind, line.key, line.number),
                                        m_names.target(ref->target, m_code) +
                                            (company::namesRegulation(ref->target.kind) ? kNotInDictionary : QString())});
            }
            from.previous = ref->target;
        }
        moved.emplace_back(done, out.size());
        line.text = out + line.text.mid(done);
        for (auto& [start, n] : typed) {
            const auto before = std::find_if(moved.rbegin(), moved.rend(), [&](const auto& m) { return m.first <= start; });
            if (before != moved.rend()) start += before->second - before->first;
        }
    }

    // What a marker of the line's own references that cannot print stands as in a quote of the
    // line: the name of the regulation it points into where that is another, else the marker as
    // the lists of 追加 show it. A quote never drops it.
    QString quotedAs(const DocumentLine& line, Kind kind, const QString& marker) {
        const QString code = marker.mid(1, company::kMarkerCodeLength);
        const auto refs = m_byElement.constFind(elementOf(kind, line.key));
        if (refs != m_byElement.constEnd())
            for (const ReferenceRow& ref : *refs)
                if (ref.code == code && ref.target.key.kiteiCode != m_code) return m_names.regulation(ref.target.key.kiteiCode);
        return marker;
    }

    std::vector<UnresolvedReference> unresolved() && { return std::move(m_unresolved); }
    DocumentNumbers& numbers() { return m_numbers; }

private:
    DocumentNumbers m_numbers;
    NumberSource m_source;
    ElementNames m_names;
    QString m_code;
    QHash<qint64, QStringList>* m_elsewhere;
    bool m_reports;
    QHash<Element, std::vector<ReferenceRow>> m_byElement;
    std::vector<UnresolvedReference> m_unresolved;
};

// The members of the reference family, one per referring level: the same engine for each.
void bangou_kou(ReferencePass& pass, DocumentLine& line, TypedSpans& typed) {
    pass.resolve(line, Kind::Paragraph, typed);
}
void bangou_gou(ReferencePass& pass, DocumentLine& line, TypedSpans& typed) { pass.resolve(line, Kind::Item, typed); }
void bangou_maru(ReferencePass& pass, DocumentLine& line, TypedSpans& typed) {
    pass.resolve(line, Kind::Circled, typed);
}
void bangou_iroha(ReferencePass& pass, DocumentLine& line, TypedSpans& typed) {
    pass.resolve(line, Kind::Kana, typed);
}

using Member = void (*)(ReferencePass&, DocumentLine&, TypedSpans&);
Member memberFor(Kind kind) {
    switch (kind) {
        case Kind::Paragraph: return bangou_kou;
        case Kind::Item: return bangou_gou;
        case Kind::Circled: return bangou_maru;
        case Kind::Kana: return bangou_iroha;
        default: return nullptr;
    }
}

// 文章種別 of the regulation record: '1' rules and regulations, '2' agreements.
QString documentKind(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, style, code);
    return r ? r->kind : QString();
}

// The preamble piece of an agreement that names the workers' party.
constexpr int kPartyPiece = 3;

// The party line of an agreement; nothing when the regulation is no agreement or has no
// such single line.
std::optional<DocumentLine> partyLine(db::Connection& conn, const QString& style, const QString& code) {
    if (!company::isAgreement(documentKind(conn, style, code))) return std::nullopt;
    std::optional<DocumentLine> found;
    int count = 0;
    for (DocumentLine& l :
         readLines(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Preamble, company::Scope::Element)))
        if (l.ketsugou == QString::number(kPartyPiece) && ++count == 1) found = std::move(l);
    return count == 1 ? found : std::nullopt;
}

// The value of the agreement's one row of the party's short name among what is composed, which
// the party line prints (roushi); nothing where there is not exactly one.
std::optional<QString> shortNameValue(db::Connection& conn, const QString& code) {
    db::Where chosen = regulationKey(code).regulationRows();
    chosen.eq(company::variableCodeColumn(), company::kPartyShortNameCode)
        .raw(quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
    const db::Recordset phrase = conn.query(
        QStringLiteral("select %1 from %2 where ").arg(quoted(company::valueColumn()), quoted(company::phraseTable())) +
            chosen.sql,
        chosen.params);
    if (phrase.RecordCount() != 1) return std::nullopt;
    return phrase.valueAt(0, 0).toString();
}

}  // namespace

bool hasEffectiveDates(db::Connection& conn, const QString& code) {
    return db::exists(conn, company::effectiveDateTable(), regulationKey(code).regulationRows());
}

ui::Refusal twoRegulationsRefusal(db::Connection& conn, const QString& style, const QString& code) {
    return company::twoRegulationsRefusal(conn, style, code, dictionaryOutOfReach() + QStringLiteral("それから、"));
}

ui::Refusal datesRefusal(db::Connection& conn, const QString& style, const QString& code) {
    if (ui::Refusal r = twoRegulationsRefusal(conn, style, code)) return r;
    // An agreement whose text as composed holds no slot for its date prints none: none is asked for.
    if (const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, style, code);
        r && !company::printsDates(r->kind, company::isAgreement(r->kind) && company::composedDateSlot(conn, style, code)))
        return {};
    if (!hasEffectiveDates(conn, code)) return dataRefusal(kNoEffectiveDates);
    const QStringList unreadable = company::unreadableSekoubi(conn, code);
    if (unreadable.isEmpty()) return {};
    QStringList named;
    for (const QString& stored : unreadable)
        named << company::quotedSekoubi(stored);
    const QString name = listedName(conn, style, code);
    return dataRefusal(QStringLiteral("%1の施行日に、日付として読めないものがあります：%2\r"
                                      "この画面で%1を選んだまま［基本設定・日付設定］を押し、「各種設定」の［日付の設定］で"
                                      "その行を選んで、［編集］で正しい日付（例：2009/1/1）に直すか、［削除］してください。")
                           .arg(name, named.join(QStringLiteral("、"))));
}

namespace {

// The codes of the whole markers of one mark in a stored line, outside what it holds typed.
QStringList markerCodesOutside(const DocumentLine& line, QChar mark, const TypedText& typed) {
    const auto spans = typed.constFind(line.id);
    if (spans == typed.constEnd()) return company::markerCodes(line.text, mark);
    QStringList out;
    for (qsizetype at : markersOutside(line.text, mark, *spans)) out << line.text.mid(at + 1, company::kMarkerCodeLength);
    return out;
}

}  // namespace

QStringList remainingReferences(db::Connection& conn, const QString& style, const QString& code,
                                const std::vector<MarkerAt>& named, const TypedText& typed) {
    db::Where w = regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree);
    w.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())), {QString(kReferenceMark)});
    const std::vector<DocumentLine> lines =
        readLines(conn, company::documentTable(), w, LinePart::Place | LinePart::Regulation | LinePart::Words);
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    QStringList out;
    for (const DocumentLine& line : lines) {
        const QStringList codes = markerCodesOutside(line, kReferenceMark, typed);
        const std::optional<Kind> kind = line.kind();
        if (codes.isEmpty() || !kind) continue;
        const QString holder = names.holder(*kind, line.key, line.number);
        for (const QString& c : codes)
            if (const QString marker = company::refMarker(c);
                std::find(named.begin(), named.end(), MarkerAt{line.order, marker}) == named.end())
                out << holder + QStringLiteral("の") + marker;
    }
    return out;
}

QStringList markersWithoutRows(db::Connection& conn, const QString& style, const QString& code,
                               std::vector<MarkerAt>* at, const TypedText& typed) {
    // The codes of the rows of each element, by variable table.
    const std::vector<company::VariableTable>& tables = company::variableTables();
    std::vector<QHash<Element, QSet<QString>>> rowsOf(tables.size());
    for (size_t t = 0; t < tables.size(); ++t) {
        const db::Recordset rs = variableRows(conn, tables[t].table, code);
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (const std::optional<company::VariableHolder> holder = company::variableHolder(rs, r))
                rowsOf[t][elementOf(holder->kind, holder->key)].insert(rs.valueAt(r, company::variableCodeColumn()).toString());
    }
    // The party line of an agreement prints the party's short name from the agreement's row of
    // it (roushi): where the name is not set, its marker there has that row.
    const std::optional<DocumentLine> party = partyLine(conn, style, code);
    const qint64 partyNamed = party && shortNameValue(conn, code) ? party->id : 0;
    auto hasRow = [&](size_t t, Kind kind, const DocumentLine& line, const QString& c) {
        return rowsOf[t].value(elementOf(kind, line.key)).contains(c) ||
               (line.id == partyNamed && tables[t].mark == company::kPhraseMark && c == company::kPartyShortNameCode);
    };
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    QStringList out;
    forEachLine(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree),
                LinePart::Place | LinePart::Regulation | LinePart::Words, [&](const DocumentLine& line) {
                    const std::optional<Kind> kind = line.kind();
                    if (!kind) return;
                    auto name = [&](const QString& marker) {
                        out << names.holder(*kind, line.key, line.number) + QStringLiteral("の") + marker;
                        if (at) at->push_back({line.order, marker});
                    };
                    for (size_t t = 0; t < tables.size(); ++t)
                        for (const QString& c : markerCodesOutside(line, tables[t].mark, typed))
                            if (!hasRow(t, *kind, line, c)) name(company::variableMarker(tables[t].table, c));
                    // A ☆ marker no value ever takes the place of: in a line whose kind takes no
                    // values (a title, a chapter's name, an article's heading), or of no company
                    // value nor the effective date.
                    for (const QString& c : markerCodesOutside(line, company::kBasicMark, typed))
                        if (!phraseKind(line.shubetsu) || !company::isBasicPhraseCode(c))
                            name(company::kBasicMark + c + company::kBasicMark);
                });
    return out;
}

QStringList lineNames(db::Connection& conn, const QString& style, const QString& code, const QList<int>& orders) {
    if (orders.isEmpty()) return {};
    const QSet<int> wanted(orders.begin(), orders.end());
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    QStringList out;
    forEachLine(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree),
                LinePart::Place | LinePart::Regulation, [&](const DocumentLine& line) {
                    const std::optional<Kind> kind = line.kind();
                    if (!kind || !wanted.contains(line.order)) return;
                    const QString name = names.printed(*kind, line.key, line.number);
                    if (!out.contains(name)) out << name;
                });
    return out;
}

bool hasDocumentRows(db::Connection& conn, const QString& style, const QString& code) {
    return db::exists(conn, company::documentTable(),
                      regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree));
}

bool partyMissing(db::Connection& conn, const QString& style, const QString& code) {
    return partyLine(conn, style, code) && !db::exists(conn, company::partyTable(), {});
}

std::optional<QString> workersParty(db::Connection& conn) {
    const db::Recordset rs = conn.query(QStringLiteral("select %1 from %2 order by ID")
                                            .arg(quoted(company::partyKindColumn()), quoted(company::partyTable())));
    if (rs.isEmpty()) return std::nullopt;
    return rs.valueAt(0, 0).toString();
}

bool partyMayNotSign(db::Connection& conn, const QString& style, const QString& code) {
    if (!company::isAgreement(documentKind(conn, style, code))) return false;
    return workersParty(conn).value_or(QString()) == QLatin1String("3");
}

std::optional<PartyLine> roushi(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<DocumentLine> line = partyLine(conn, style, code);
    if (!line) return std::nullopt;

    const std::optional<QString> party = workersParty(conn);
    if (!party) throw db::DbError(QStringLiteral("代表労働者の選択のデータがありません。"));
    const QString token = company::partyToken(*party);
    if (token.isEmpty()) return std::nullopt;

    const QString& text = line->text;
    bool named = false;
    for (int n : {8, 10, 12}) named = named || text.contains(company::companyInfoMarker(n));
    if (!named) return std::nullopt;
    // The short name is the phrase that the agreement's paragraphs use for the party.
    const QString shortName = company::phraseMarker(company::kPartyShortNameCode);
    const company::Level& paragraph = company::level(Kind::Paragraph);
    db::Where w = regulationKey(code, style).dictionaryWithin(Kind::Paragraph, Kind::Title);
    w.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(paragraph.textColumn)), {shortName});
    if (!db::exists(conn, paragraph.table, w)) return std::nullopt;
    const std::optional<QString> value = shortNameValue(conn, code);
    if (!value) return std::nullopt;
    const QString before = token + QStringLiteral("（以下「");
    // A short name that is its own marker is not set: put in as it stands, it is nothing typed.
    return PartyLine{line->id, before + *value + QStringLiteral("」と称する。）"),
                     {before.size(), *value == shortName ? 0 : value->size()}};
}

namespace {

// The lines in work as both passes of 置換 leave them, the references by the pass given.
LinesInWork replaced(db::Connection& conn, const QString& style, const QString& code, ReferencePass& references) {
    LinesInWork work = linesInWork(conn, style, code, references.numbers());
    std::vector<DocumentLine>& lines = work.lines;
    // The party line first: its rewritten text holds company fields of the first pass, and the
    // party's short name as typed.
    if (const std::optional<PartyLine> party = roushi(conn, style, code))
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].id == party->id) {
                lines[i].text = party->text;
                if (party->shortName.second > 0) work.typed[i] = {party->shortName};
            }

    // First pass: the phrases of preamble and paragraph to kana sub-item lines, the company
    // information and the effective date. Both passes read a line's markers from its text,
    // whatever its flags say.
    SettingValues values(conn, code);
    for (size_t i = 0; i < lines.size(); ++i) {
        DocumentLine& line = lines[i];
        if (line.text.isEmpty()) continue;
        if (const std::optional<Kind> kind = phraseKind(line.shubetsu))
            fillValues(line.text, work.typed[i], values, kind, line);
    }

    // Second pass: the references of paragraph to kana sub-item lines.
    for (size_t i = 0; i < lines.size(); ++i)
        if (const std::optional<Kind> clause = clauseKind(lines[i].shubetsu); clause && !lines[i].text.isEmpty())
            memberFor(*clause)(references, lines[i], work.typed[i]);
    return work;
}

}  // namespace

std::vector<ReplacedLine> replacementOf(db::Connection& conn, const QString& style, const QString& code,
                                        std::vector<UnresolvedReference>* unresolved, TypedText* typed) {
    ReferencePass references(conn, style, code);
    LinesInWork work = replaced(conn, style, code, references);
    std::vector<DocumentLine>& lines = work.lines;
    std::vector<ReplacedLine> changed;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (typed && !work.typed[i].empty()) typed->insert(lines[i].id, std::move(work.typed[i]));
        if (lines[i].text != work.stored[i]) changed.push_back({lines[i].id, lines[i].order, std::move(lines[i].text)});
    }
    if (unresolved) *unresolved = std::move(references).unresolved();
    return changed;
}

std::vector<LineReferringOut> replacementOfReferringOut(db::Connection& conn, const QString& style, const QString& code) {
    QHash<qint64, QStringList> elsewhere;
    ReferencePass references(conn, style, code, &elsewhere);
    const LinesInWork work = replaced(conn, style, code, references);
    std::vector<LineReferringOut> out;
    for (const DocumentLine& line : work.lines)
        if (const auto found = elsewhere.constFind(line.id); found != elsewhere.constEnd())
            out.push_back({line.id, line.text, *found});
    return out;
}

QString printedAsIfThere(db::Connection& conn, const QString& style, Kind kind, const ElementKey& key,
                         const QVariant& number, const QString& text) {
    DocumentLine line;
    line.shubetsu = company::kindCode(kind);
    line.key = key;
    line.key.bunshoCode = style;
    line.number = number;
    line.text = text;
    SettingValues values(conn, key.kiteiCode);
    TypedSpans typed;
    fillValues(line.text, typed, values, phraseKind(line.shubetsu), line);
    if (!clauseKind(line.shubetsu)) return line.text;
    ReferencePass references(conn, style, key.kiteiCode, nullptr, false);
    memberFor(kind)(references, line, typed);
    // What would stay as its marker is quoted as the regulation it points into, or as it stands;
    // what was typed prints as typed.
    constexpr qsizetype length = company::kMarkerCodeLength + 2;
    const std::vector<qsizetype> left = markersOutside(line.text, kReferenceMark, typed);
    for (auto at = left.rbegin(); at != left.rend(); ++at)
        line.text.replace(*at, length, references.quotedAs(line, kind, line.text.mid(*at, length)));
    return line.text;
}

std::vector<UnresolvedReference> runReplacement(db::Connection& conn, const QString& style, const QString& code,
                                                TypedText* typed) {
    std::vector<UnresolvedReference> unresolved;
    TypedText put;
    db::inTransaction(conn, [&] { writeBack(conn, replacementOf(conn, style, code, &unresolved, typed ? &put : nullptr)); });
    if (typed) *typed = std::move(put);
    return unresolved;
}

void runReplacement(db::Connection& conn, const QString& style, const QString& code,
                    const UnresolvedReport& onUnresolved) {
    const std::vector<UnresolvedReference> unresolved = runReplacement(conn, style, code);
    if (onUnresolved)
        for (const UnresolvedReference& r : unresolved) onUnresolved(r.code);
}

QString UnresolvedReference::text() const {
    return holder + QStringLiteral("の") + company::refMarker(code) + QStringLiteral("（参照先：") + target +
           QStringLiteral("）");
}

namespace {

// The levels of what went, from the preamble down: 「項・号」, 「条」, 「前文・章」.
QString levelsNamed(const std::vector<Kind>& kinds) {
    QStringList out;
    for (Kind k : {Kind::Preamble, Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
        if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) out << company::level(k).caption;
    return out.join(QStringLiteral("・"));
}

// The ways to bring back what the kept texts name, at the level at which it went, each ending in
// the stem of its verb (…し直): the regulation's own first, then each other regulation's in
// the 作成・改訂 of that regulation.
QStringList waysBack(bool worded, const std::vector<LostDefinition>& lost) {
    QStringList regulations = {QString()};
    for (const LostDefinition& l : lost)
        if (!regulations.contains(l.regulation)) regulations << l.regulation;
    QStringList ways;
    for (const QString& regulation : regulations) {
        const bool own = regulation.isEmpty();
        std::vector<Kind> kinds, below;
        for (const LostDefinition& l : lost)
            if (l.regulation == regulation) kinds.push_back(l.kind);
        for (Kind k : kinds)
            if (company::contains(Kind::Paragraph, k)) below.push_back(k);
        auto went = [&](Kind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
        const QString at = own ? QStringLiteral("［作成・改訂］の") : QStringLiteral("［作成・改訂］で%1を選び、").arg(quotedValue(regulation));
        const QString defining = (own ? QString() : shownValue(regulation) + QStringLiteral("の")) + QStringLiteral("用語を定義している");
        if (!below.empty() || (own && worded)) {
            const QString terms = below.empty() ? QString() : defining + levelsNamed(below);
            const QString what = !(own && worded) ? terms
                                 : terms.isEmpty() ? QStringLiteral("指している項・号")
                                                   : QStringLiteral("指している項・号や") + terms;
            ways << at + QStringLiteral("その条の「項以下の設定」で、") + what + QStringLiteral("を選択し直");
        }
        if (went(Kind::Article))
            ways << defining + QStringLiteral("条は、") + at +
                        QStringLiteral("条までの設定で、その前の条の行で「条を追加」を（章の最初の条は、章の行で"
                                       "「条を追加（章の直下）」を）選んで追加し直");
        if (went(Kind::Chapter))
            ways << defining + QStringLiteral("章は、") + at +
                        QStringLiteral("条までの設定で、その前の章の最後の条の行で「章を追加」を（最初の章は、前文の最後の行"
                                       "で、前文がなければ一番上の行で「章を追加」を）選んで追加し直");
        if (went(Kind::Preamble))
            ways << defining + QStringLiteral("前文は、") + at + QStringLiteral("条までの設定の一番上の行で「前文を追加」を選んで追加し直");
    }
    return ways;
}

// What the kept texts name and how to put them right: the lists, then the ways in order.
QStringList keptWordingAdvice(const KeptWording& kept, const std::optional<QStringList>& deselect) {
    QStringList parts;
    if (!kept.worded.isEmpty()) parts << kWordedAgainstGone + CR + CR + ui::listedAtMost(kept.worded, kLinesNamedAtMost);
    if (!kept.terms.isEmpty())
        parts << termsUndefined(kept.lost) + CR + CR + ui::listedAtMost(kept.terms, kLinesNamedAtMost);
    return parts + keptWordingWays(kept, deselect);
}

}  // namespace

QStringList keptWordingWays(const KeptWording& kept, const std::optional<QStringList>& deselect, int namedAtMost) {
    QStringList parts;
    if (!kept.isEmpty())
        parts << waysBack(!kept.worded.isEmpty(), kept.lost).join(QStringLiteral("し、")) +
                     (deselect ? QStringLiteral("して、「データ作成」からやり直してください。")
                               : QStringLiteral("すか、一覧の項・号を選択解除してから、「データ作成」からやり直してください。"));
    if (!kept.routes.isEmpty())
        parts << QStringLiteral("用語の定義を選択し直さない場合は、用語を使っている文章の言葉をディクショナリ管理で変えて、"
                                "「データ作成」からやり直すこともできます。メイン画面の［ディクショナリ管理］で文章形式「%1」を"
                                "選んで［次へ］を押し、次の文章ごとに、示した種別と一覧の項目を選んで［次へ］を押し、示した"
                                "Codeの行を選んで［編集］を押し、用語を使わない言葉に書き直して［更新］します。")
                         .arg(kept.style) +
                     CR + ui::listedAtMost(kept.routes, namedAtMost);
    if (!deselect) return parts;
    if (deselect->isEmpty()) {
        parts << QStringLiteral("一覧の箇所とそれを指している文章をすべて選択解除すると、この規則・規程等には条が残りません。");
        return parts;
    }
    const bool whole =
        std::any_of(deselect->begin(), deselect->end(), [](const QString& d) { return d.endsWith(kGoesWhole); });
    parts << QStringLiteral("そうしない場合は、次の箇所をすべて選択解除してから、「データ作成」からやり直して"
                            "ください。一覧の箇所のほか、それを指している文章や、そこで定義している用語を"
                            "使っている文章も含めています。") +
                 whereDeselected(*deselect) +
                 (whole ? QStringLiteral("「") + kGoesWhole +
                              QStringLiteral("」とある章・条は、その条・項がすべて外れるため、章・条ごと選択解除します。")
                        : QString()) +
                 CR + ui::listedAtMost(*deselect, namedAtMost);
    return parts;
}

QString termsUndefined(const std::vector<LostDefinition>& lost) {
    std::vector<Kind> kinds;
    for (const LostDefinition& l : lost) kinds.push_back(l.kind);
    const QString what = kinds.empty() ? QStringLiteral("項・号") : levelsNamed(kinds);
    return QStringLiteral("定義している%1が選択されていない用語を使っている文章があります。").arg(what);
}

QString unresolvedMessage(const QStringList& entries, const KeptWording& kept, const std::optional<QStringList>& deselect) {
    // A 項 or 号 not selected in an article that is there is selected again where 項 and 号
    // are; a missing article is added. The advice fits the kinds listed.
    const qsizetype unselected = std::count_if(entries.begin(), entries.end(), ElementNames::namesNotSelected);
    // The name of a regulation the dictionary of the style lacks is made or imported there.
    const qsizetype lacking = std::count_if(entries.begin(), entries.end(),
                                            [](const QString& e) { return e.contains(kNotInDictionary); });
    const QString select = QStringLiteral("［作成・改訂］のその条の「項以下の設定」で");
    const QString make = QStringLiteral(
        "ディクショナリにない規則・規程等の名称は、［ディクショナリ管理］でこの文章形式のその規則・規程等を作るか、"
        "［他社データ取込］で取り込んでから、「データ作成」からやり直すか、参照している条文を直してください。");
    const QString advice =
        lacking == entries.size() ? make
        : unselected + lacking == entries.size()
            ? select + QStringLiteral("、選択されていない参照先の項・号を選択し直して「データ作成」からやり直すか、"
                                      "参照している条文を直してください。") +
                  (lacking == 0 ? QString() : CR + make)
            : QStringLiteral("参照先の条文を規則・規程等に加えて「データ作成」からやり直すか、"
                             "参照している条文を直してください。") +
                  (unselected == 0 ? QString()
                                   : QStringLiteral("\r選択されていない参照先の項・号は、") + select +
                                         QStringLiteral("選択し直します。")) +
                  (lacking == 0 ? QString() : CR + make);
    QStringList parts;
    if (!entries.isEmpty())
        parts << QStringLiteral("置換処理が完了しましたが、参照先が見つからない条文番号があります。\r"
                                "次の条文番号は◆番号◆のまま残っています。\r\r") +
                     ui::listedAtMost(entries, kLinesNamedAtMost) + QStringLiteral("\r\r") + advice;
    parts << keptWordingAdvice(kept, deselect);
    const QString out = parts.join(CR + CR);
    return entries.isEmpty() && !out.isEmpty() ? QStringLiteral("置換処理が完了しましたが、") + out : out;
}

QString effectiveDateText(const QString& storedDate) {
    const std::optional<QDate> date = jptext::parseDate(storedDate);
    return date ? jptext::eraDate(*date) : QString();
}

ReplacementReport replacementReport(db::Connection& conn, const QString& style, const QString& code,
                                    const std::vector<UnresolvedReference>& unresolved, const TypedText& typed) {
    // A kept 項 or 号 worded against one the composition left out, or using a term whose
    // definition it left out, reads wrong as printed.
    const DocumentElements d = documentElements(conn, code);
    DocumentNumbers numbers(conn);
    ElementNames names(conn, numbers, style);
    const KeptWording kept = keptWording(conn, code, d, names, true);
    const QStringList bare = markersWithoutRows(conn, style, code, nullptr, typed);
    if (unresolved.empty() && kept.isEmpty() && bare.isEmpty())
        return {QStringLiteral("置換処理が完了しました。"), QStringLiteral("処理完了")};
    QString text;
    if (!unresolved.empty() || !kept.isEmpty()) {
        QStringList lines;
        for (const UnresolvedReference& r : unresolved) lines << r.text();
        // Or else everything that must go with what is listed, at once.
        text = unresolvedMessage(lines, kept, deselectionsForReport(conn, code, d, names));
    }
    // A marker no row gives a value or a target is named as a reference left unresolved is.
    if (!bare.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("置換処理が完了しましたが、") : CR + CR) + kMarkersWithoutRows + CR + CR +
                ui::listedAtMost(bare, kLinesNamedAtMost) + CR + CR + kMarkersWithoutRowsAdvice;
    // The ways the message gives lead to ［作成・改訂］ (or to the dictionary, past it), and to
    // ［ディクショナリ管理］ where the words of a use or a marker may be changed: the windows in
    // the way are named once.
    const bool composition = !unresolved.empty() || !kept.isEmpty();
    const bool dictionary = !kept.routes.isEmpty() || !bare.isEmpty();
    text += CR + CR +
            (composition && dictionary ? compositionAndDictionaryOutOfReach()
             : composition             ? compositionOutOfReach()
                                       : dictionaryOutOfReach());
    return {text,
            unresolved.empty() && bare.isEmpty() ? QStringLiteral("処理完了（要確認）") : QStringLiteral("処理完了（未置換あり）"),
            true};
}

}  // namespace exporting
