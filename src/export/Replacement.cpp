#include "export/Replacement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "export/DocumentLines.h"
#include "export/PrintForms.h"
#include "export/References.h"
#include "export/Settings.h"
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

// How many lines a message of the replacement names before it counts the rest.
constexpr int kLinesNamedAtMost = 20;

// A regulation named by its code, for the conditions of its rows.
ElementKey regulationKey(const QString& code, const QString& style = QString()) { return ElementKey::fromCodes(style, code, {}); }

// The rows of a table under a condition, in the order they were written.
db::Recordset rowsOf(db::Connection& conn, const QString& table, const db::Where& where) {
    return conn.query(QStringLiteral("select * from %1 where ").arg(quoted(table)) + where.sql + QStringLiteral(" Order by ID"),
                      where.params);
}

// An element of a regulation: its level and its codes down to it (the writing style and
// the regulation are the same for every element a table here holds).
struct Element {
    Kind kind;
    ElementKey codes;
    bool operator==(const Element&) const = default;
};
size_t qHash(const Element& e, size_t seed = 0) noexcept { return qHashMulti(seed, static_cast<int>(e.kind), e.codes); }

Element elementOf(Kind kind, const ElementKey& key) {
    ElementKey codes = key.upTo(kind);
    codes.bunshoCode.clear();
    codes.kiteiCode.clear();
    return {kind, codes};
}

// A line of an element, or of one of its pieces (empty: the element's first line).
struct LineOf {
    Element element;
    QString piece;
    bool operator==(const LineOf&) const = default;
};
size_t qHash(const LineOf& l, size_t seed = 0) noexcept { return qHashMulti(seed, l.element, l.piece); }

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

// --- the numbers of the document lines, read once per regulation and run -----------------

// 番号 of the first line of each element (and of each piece) of the regulations asked for,
// any writing style. The lines do not change while one run reads them, so each regulation is
// read once.
class DocumentNumbers {
public:
    explicit DocumentNumbers(db::Connection& conn) : m_conn(conn) {}

    // The line of an element of a kind ('1' to '7', '10'); a non-empty ketsugou asks for that
    // piece.
    std::optional<QVariant> line(const QString& shubetsu, const ElementKey& key, const QString& ketsugou) {
        const std::optional<Kind> kind = company::kindOf(shubetsu);
        if (!kind) return std::nullopt;
        const QHash<LineOf, QVariant>& lines = linesOf(key.kiteiCode);
        const auto it = lines.constFind(LineOf{elementOf(*kind, key), ketsugou});
        if (it == lines.constEnd()) return std::nullopt;
        return *it;
    }

    std::optional<QString> formalName(const QString& kitei) {
        auto it = m_names.find(kitei);
        if (it == m_names.end()) {
            const company::Level& title = company::level(Kind::Title);
            db::Recordset rs = m_conn.query(QStringLiteral("select %1 from %2 where %3 = ? AND %4 = 1 Order by ID")
                                                .arg(quoted(title.documentTextColumn), quoted(title.table),
                                                     quoted(company::ownCodeColumn()), quoted(company::chosenColumn())),
                                            {kitei});
            std::optional<QString> name;
            if (!rs.isEmpty()) name = rs.valueAt(0, 0).toString();
            it = m_names.insert(kitei, name);
        }
        return *it;
    }

    NumberSource source() {
        return {[this](Kind kind, const ElementKey& key, const QString& ketsugou) {
                    return line(company::kindCode(kind), key, ketsugou);
                },
                [this](const QString& kitei) { return formalName(kitei); }};
    }

private:
    const QHash<LineOf, QVariant>& linesOf(const QString& kitei) {
        auto it = m_lines.find(kitei);
        if (it != m_lines.end()) return *it;
        QHash<LineOf, QVariant> lines;
        forEachLine(m_conn, company::documentTable(), regulationKey(kitei).regulationRows(), LinePart::Place,
                    [&](const DocumentLine& l) {
                        const std::optional<Kind> kind = l.kind();
                        if (!kind) return;
                        // The first line of an element (or of a piece) is the one that counts.
                        const Element element = elementOf(*kind, l.key);
                        for (const QString& piece : {QString(), l.ketsugou}) {
                            const LineOf k{element, piece};
                            if (!lines.contains(k)) lines.insert(k, l.number);
                        }
                    });
        return *m_lines.insert(kitei, lines);
    }

    db::Connection& m_conn;
    QHash<QString, QHash<LineOf, QVariant>> m_lines;
    QHash<QString, std::optional<QString>> m_names;
};

// --- the names a message gives of where a marker stands and what it points to ------------

class Names {
public:
    Names(db::Connection& conn, DocumentNumbers& numbers) : m_conn(conn), m_numbers(numbers) {}

    // The element of a document line of the regulation: 第２条第１項 for a paragraph, its
    // levels from the article down (第１章 for a chapter, 前文 for the preamble). A heading
    // given follows the first of them (the article's, or the chapter's): 第２条（定義）第１項.
    QString holder(Kind kind, const ElementKey& key, const QVariant& own, const QString& heading = {}) {
        if (kind == Kind::Preamble) return QStringLiteral("前文");
        if (kind == Kind::Title) return regulation(key.kiteiCode);
        QString out;
        bool first = true;
        for (Kind level : levelsDownTo(kind)) {
            const QVariant n =
                level == kind ? own : m_numbers.line(company::kindCode(level), key.upTo(level), QString()).value_or(QVariant());
            if (!blank(n)) out += designation(level, n);
            if (std::exchange(first, false) && !heading.trimmed().isEmpty())
                out += QStringLiteral("（") + heading + QStringLiteral("）");
        }
        return out;
    }

    // What a reference points to, as far as a message names it: the article (the chapter or
    // the regulation where the reference points there), after the regulation's name when it
    // is another regulation's.
    QString target(const Target& t, const QString& fromKitei) {
        const std::optional<Kind> kind = company::kindOf(t.kind);
        if (!kind || *kind == Kind::Title || *kind == Kind::Preamble || *kind == Kind::Terminator)
            return regulation(t.key.kiteiCode);
        const Kind shown = *kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
        const QString name = element(shown, t.key.upTo(shown));
        if (t.key.kiteiCode == fromKitei) return name;
        // 賃金規程 第１２条, but 賃金規程「賞与」の条.
        const QString gap = name.startsWith(QStringLiteral("「")) ? QString() : QStringLiteral(" ");
        return regulation(t.key.kiteiCode) + gap + name;
    }

    // The regulation's formal name (its short name, its Code when it has neither).
    QString regulation(const QString& kitei) {
        auto it = m_regulations.find(kitei);
        if (it != m_regulations.end()) return *it;
        const company::Level& title = company::level(Kind::Title);
        const db::Recordset rs =
            m_conn.query(QStringLiteral("select %1, %2 from %3 where %4 = ? Order by %5 desc, %6, ID")
                             .arg(quoted(title.documentTextColumn), quoted(title.textColumn), quoted(title.table),
                                  quoted(company::ownCodeColumn()), quoted(company::chosenColumn()),
                                  quoted(company::styleColumn())),
                         {kitei});
        QString name;
        for (int r = 0; r < rs.RecordCount() && name.trimmed().isEmpty(); ++r)
            for (int c = 0; c < 2 && name.trimmed().isEmpty(); ++c) name = rs.valueAt(r, c).toString();
        if (name.trimmed().isEmpty()) name = QStringLiteral("規程Code ") + kitei;
        return *m_regulations.insert(kitei, name);
    }

    // A chapter or article: 第N条 as the document data number it, else as the composition
    // numbers it (a regulation not built yet); else by its heading, 「休職」の条.
    QString element(Kind kind, const ElementKey& key) {
        std::optional<QVariant> n = m_numbers.line(company::kindCode(kind), key, QString());
        if (!n || blank(*n)) n = compositionNumber(kind, key);
        if (n && !blank(*n)) return designation(kind, *n);
        const QString counter = QString::fromUtf8(printForm(kind).counter);
        const QString heading = dictionaryText(kind, key);
        if (!heading.trimmed().isEmpty()) return QStringLiteral("「%1」の%2").arg(heading, counter);
        return counter + QStringLiteral("Code ") + key.code(kind);
    }

private:
    static bool blank(const QVariant& n) { return n.isNull() || n.toString().trimmed().isEmpty(); }

    // The levels whose designations name an element: from the article down to it (a chapter
    // names itself).
    static std::vector<Kind> levelsDownTo(Kind kind) {
        std::vector<Kind> out;
        for (Kind a : company::level(kind).ancestors)
            if (a != Kind::Chapter && a != Kind::Title) out.push_back(a);
        out.push_back(kind);
        return out;
    }

    std::optional<QVariant> compositionNumber(Kind kind, const ElementKey& key) {
        db::Where w = key.variablesWithin(kind);
        const QString number = quoted(company::numberColumn());
        w.eq(company::rowKindColumn(), company::kindCode(kind)).raw(number + QStringLiteral(" is not null"));
        const QVariant n = m_conn.scalar(
            QStringLiteral("select %1 from %2 where ").arg(number, quoted(company::level(kind).compositionTable)) + w.sql +
                QStringLiteral(" Order by %1, ID limit 1").arg(quoted(company::styleColumn())),
            w.params);
        if (!n.isValid()) return std::nullopt;
        return n;
    }

    QString dictionaryText(Kind kind, const ElementKey& key) {
        const company::Level& l = company::level(kind);
        for (const QString& style : company::writingStyles()) {
            ElementKey k = key;
            k.bunshoCode = style;
            const db::Where w = k.dictionary(kind);
            const QVariant text =
                m_conn.scalar(QStringLiteral("select %1 from %2 where ").arg(quoted(l.documentTextColumn), quoted(l.table)) + w.sql +
                                  QStringLiteral(" Order by ID limit 1"),
                              w.params);
            if (!text.toString().trimmed().isEmpty()) return text.toString();
        }
        return {};
    }

    db::Connection& m_conn;
    DocumentNumbers& m_numbers;
    QHash<QString, QString> m_regulations;
};

// A reference row of 変数テーブル番号.
struct ReferenceRow {
    QString code;
    QString kind;      // the kind of the element that holds the marker
    ElementKey owner;  // its location
    QString ketsugou;  // its piece
    Target target;
};

// The reference rows of a regulation; with otherOnly, those into another regulation.
std::vector<ReferenceRow> referenceRows(db::Connection& conn, const QString& code, bool otherOnly) {
    db::Where w = regulationKey(code).regulationRows();
    if (otherOnly) w.also(company::referencesIntoOtherRegulations());
    const db::Recordset rs = rowsOf(conn, company::referenceTable(), w);
    const QString piece = company::pieceColumn(), kind = company::kindColumn();
    std::vector<ReferenceRow> out;
    out.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        ReferenceRow ref;
        ref.code = rs.valueAt(r, company::variableCodeColumn()).toString();
        ref.kind = rs.valueAt(r, kind).toString();
        ref.ketsugou = rs.valueAt(r, piece).toString();
        ref.owner = ElementKey::fromRow(rs, r);
        ref.target.key = ElementKey::referenceTarget(rs, r);
        ref.target.ketsugou = rs.valueAt(r, company::referenceTargetPrefix() + piece).toString();
        ref.target.kind = rs.valueAt(r, company::referenceTargetPrefix() + kind).toString();
        out.push_back(std::move(ref));
    }
    return out;
}

// --- the lines of a regulation in work ----------------------------------------------------

// The lines in work, and their texts as read, to write back only what changed.
struct LinesInWork {
    std::vector<DocumentLine> lines;
    std::vector<QString> stored;
};

LinesInWork linesInWork(db::Connection& conn, const QString& style, const QString& code) {
    LinesInWork w;
    w.lines = readLines(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree),
                        LinePart::Place | LinePart::Words | LinePart::Flags);
    w.stored.reserve(w.lines.size());
    for (DocumentLine& l : w.lines) {
        // Every line is of the regulation and style asked for.
        l.key.bunshoCode = style;
        l.key.kiteiCode = code;
        w.stored.push_back(l.text);
    }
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

    // The embedded phrases of a line's element (and of its piece): code and value, in table
    // order. A preamble's phrases serve every piece of it: the row editor keeps one record per
    // code, under the 結合 of one of the rows that use it, and each of those rows prints it.
    std::vector<std::pair<QString, QString>> phrasesOf(Kind kind, const DocumentLine& line) {
        if (!m_phrasesRead) readPhrases();
        std::vector<std::pair<QString, QString>> out;
        const auto bucket = m_phrases.constFind(elementOf(kind, line.key));
        if (bucket == m_phrases.constEnd()) return out;
        const bool anyPiece = kind == Kind::Preamble || line.ketsugou.isEmpty();
        for (const Phrase& p : *bucket)
            if (anyPiece || p.ketsugou == line.ketsugou) out.emplace_back(p.code, p.value);
        return out;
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
    struct Phrase {
        QString code, value, ketsugou;
    };

    // The phrases by their element: its kind and its codes down to its level.
    void readPhrases() {
        m_phrasesRead = true;
        const db::Recordset rs = rowsOf(m_conn, company::phraseTable(), regulationKey(m_code).regulationRows());
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = phraseKind(rs.valueAt(r, company::rowKindColumn()).toString());
            if (!kind) continue;
            m_phrases[elementOf(*kind, ElementKey::fromRow(rs, r))].push_back(
                {rs.valueAt(r, company::variableCodeColumn()).toString(), rs.valueAt(r, company::valueColumn()).toString(),
                 rs.valueAt(r, company::pieceColumn()).toString()});
        }
    }

    db::Connection& m_conn;
    QString m_code;
    bool m_phrasesRead = false;
    QHash<Element, std::vector<Phrase>> m_phrases;
    bool m_companyRead = false;
    std::array<QString, company::kCompanyInfoColumns> m_company;
    bool m_dateRead = false;
    QString m_date;
};

// ★ of the line's own element and piece.
void replacePhrases(QString& text, SettingValues& values, Kind kind, const DocumentLine& line) {
    for (const auto& [code, value] : values.phrasesOf(kind, line)) {
        const QString marker = company::phraseMarker(code);
        if (text.contains(marker)) text.replace(marker, value);
    }
}

// Every marker in the text by the value; where the marker stands before 労働基準監督署長 the
// office prints once (新宿労働基準監督署 as 新宿). What is put in is not searched again.
void replaceField(QString& text, const QString& marker, const QString& value, bool office) {
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, from)) {
        out += QStringView(text).mid(from, at - from);
        from = at + marker.size();
        out += office && QStringView(text).mid(from).startsWith(kOfficeChief) ? officeBeforeChief(value) : value;
    }
    out += QStringView(text).mid(from);
    text = out;
}

// ☆0001☆ to ☆0016☆, in code order; an unset field leaves its marker.
void replaceCompanyInfo(QString& text, SettingValues& values) {
    for (int n = 1; n <= company::kCompanyInfoColumns; ++n) {
        const QString marker = company::companyInfoMarker(n);
        if (!text.contains(marker)) continue;
        const QString value = values.companyValue(n);
        if (!value.isEmpty()) replaceField(text, marker, value, n == kOfficeColumn);
    }
}

// ☆0030☆: the latest effective date.
void replaceEffectiveDate(QString& text, SettingValues& values) {
    const QString marker = company::basicMarker(company::kEffectiveDateCode);
    if (!text.contains(marker)) return;
    const QString date = values.dateText();
    if (!date.isEmpty()) text.replace(marker, date);
}

// --- the references of one line ------------------------------------------------------------

class ReferencePass {
public:
    ReferencePass(db::Connection& conn, const QString& code)
        : m_numbers(conn), m_source(m_numbers.source()), m_names(conn, m_numbers), m_code(code) {
        for (ReferenceRow& r : referenceRows(conn, code, false))
            if (const std::optional<Kind> kind = clauseKind(r.kind))
                m_byElement[elementOf(*kind, r.owner)].push_back(std::move(r));
    }

    // Replaces every marker of the line's own references (of its piece) that can be resolved
    // and notes each that cannot: one missing target must not leave the line's other
    // references printed as bare markers, nor hide a second missing one.
    void resolve(DocumentLine& line, Kind kind) {
        if (!line.references || !line.text.contains(kReferenceMark)) return;
        const auto refs = m_byElement.constFind(elementOf(kind, line.key));
        if (refs == m_byElement.constEnd()) return;
        const Referrer from{kind, line.key, line.number};
        for (const ReferenceRow& ref : *refs) {
            if (!line.ketsugou.isEmpty() && ref.ketsugou != line.ketsugou) continue;
            const QString marker = company::refMarker(ref.code);
            if (!line.text.contains(marker)) continue;
            const Resolution r = resolveReference(from, ref.target, m_source);
            if (r.outcome == Resolution::Outcome::Printed) {
                line.text.replace(marker, r.text);
            } else if (r.outcome == Resolution::Outcome::Unresolved) {
                m_unresolved.push_back(
                    {ref.code, m_names.holder(kind, line.key, line.number), m_names.target(ref.target, m_code)});
            }
        }
    }

    std::vector<UnresolvedReference> unresolved() && { return std::move(m_unresolved); }

private:
    DocumentNumbers m_numbers;
    NumberSource m_source;
    Names m_names;
    QString m_code;
    QHash<Element, std::vector<ReferenceRow>> m_byElement;
    std::vector<UnresolvedReference> m_unresolved;
};

// The members of the reference family, one per referring level: the same engine for each.
void bangou_kou(ReferencePass& pass, DocumentLine& line) { pass.resolve(line, Kind::Paragraph); }
void bangou_gou(ReferencePass& pass, DocumentLine& line) { pass.resolve(line, Kind::Item); }
void bangou_maru(ReferencePass& pass, DocumentLine& line) { pass.resolve(line, Kind::Circled); }
void bangou_iroha(ReferencePass& pass, DocumentLine& line) { pass.resolve(line, Kind::Kana); }

using Member = void (*)(ReferencePass&, DocumentLine&);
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
    const db::Where w = regulationKey(code, style).dictionary(Kind::Title);
    return conn
        .scalar(QStringLiteral("select %1 from %2 where ")
                        .arg(quoted(company::documentKindColumn()), quoted(company::level(Kind::Title).table)) +
                    w.sql +
                    QStringLiteral(" Order by ID"),
                w.params)
        .toString();
}

// The preamble piece of an agreement that names the workers' party.
constexpr int kPartyPiece = 3;

// The party line of an agreement; nothing when the regulation is no agreement or has no
// such single line.
std::optional<DocumentLine> partyLine(db::Connection& conn, const QString& style, const QString& code) {
    if (documentKind(conn, style, code) != QLatin1String("2")) return std::nullopt;
    std::optional<DocumentLine> found;
    int count = 0;
    for (DocumentLine& l :
         readLines(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Preamble, company::Scope::Element)))
        if (l.ketsugou == QString::number(kPartyPiece) && ++count == 1) found = std::move(l);
    return count == 1 ? found : std::nullopt;
}

// --- what can be deselected instead of building a regulation referred to -------------------

// When every child of an element at a level would go, the element goes instead: where its
// parent keeps one (the removal refuses an article's last paragraph), and where the parent
// would print its heading with nothing under it (a chapter without articles; the chapter 00
// prints none).
bool goesWithItsLastChild(Kind kind, const Element& parent) {
    if (company::level(kind).parentKeepsOne) return true;
    return kind == Kind::Article && parent.codes.shoCode != company::kOutsideChapterCode;
}

// The elements of the regulation's document data that would go for the lines holding the
// elements in `holding` to go, as the removal allows and without a chapter heading left
// alone; each named once, in document order, without what goes with an element named before
// it. Nothing when no article of the regulation would be left.
QStringList deselections(db::Connection& conn, const QString& code, const QSet<Element>& holding, Names& names) {
    struct Shown {
        ElementKey key;  // of its first line
        QVariant number;
        QString text;
    };
    std::vector<Element> elements;  // in document order
    QHash<Element, Shown> shown;
    forEachLine(conn, company::documentTable(), regulationKey(code).regulationRows(),
                LinePart::Place | LinePart::Regulation | LinePart::Words, [&](const DocumentLine& l) {
                    const std::optional<Kind> kind = l.kind();
                    if (!kind || !company::contains(Kind::Chapter, *kind)) return;
                    const Element e = elementOf(*kind, l.key);
                    if (shown.contains(e)) return;
                    elements.push_back(e);
                    shown.insert(e, {l.key, l.number, l.text});
                });
    auto parentOf = [](const Element& e) {
        const Kind parent = company::level(e.kind).parent;
        return Element{parent, e.codes.upTo(parent)};
    };
    // From the lowest level up, so that a parent that goes counts among its own siblings.
    QSet<Element> going = holding;
    std::vector<Kind> levels = company::subtreeKinds(Kind::Article);
    std::reverse(levels.begin(), levels.end());
    for (Kind kind : levels) {
        QHash<Element, bool> everyChildGoes;
        for (const Element& e : elements) {
            if (e.kind != kind) continue;
            const Element parent = parentOf(e);
            auto it = everyChildGoes.find(parent);
            if (it == everyChildGoes.end()) it = everyChildGoes.insert(parent, true);
            *it = *it && going.contains(e);
        }
        for (auto it = everyChildGoes.cbegin(); it != everyChildGoes.cend(); ++it)
            if (it.value() && goesWithItsLastChild(kind, it.key())) going.insert(it.key());
    }
    auto goesWithAnAncestor = [&](const Element& e) {
        for (Kind a : company::level(e.kind).ancestors)
            if (a != Kind::Title && going.contains(Element{a, e.codes.upTo(a)})) return true;
        return false;
    };
    const bool articleLeft = std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
        return e.kind == Kind::Article && !going.contains(e) && !goesWithAnAncestor(e);
    });
    if (!articleLeft) return {};
    QStringList out;
    for (const Element& e : elements) {
        if (!going.contains(e) || goesWithAnAncestor(e)) continue;
        // The row views show no numbers: a chapter and an article are found there by their
        // headings.
        const Kind top = e.kind == Kind::Chapter ? Kind::Chapter : Kind::Article;
        const Shown& s = shown[e];
        out << names.holder(e.kind, s.key, s.number, shown.value(Element{top, e.codes.upTo(top)}).text);
    }
    return out;
}

}  // namespace

bool hasEffectiveDates(db::Connection& conn, const QString& code) {
    return db::exists(conn, company::effectiveDateTable(), regulationKey(code).regulationRows());
}

CreationOrder creationOrder(db::Connection& conn, const QString& code) {
    CreationOrder out;
    const std::vector<ReferenceRow> refs = referenceRows(conn, code, true);
    if (refs.empty()) return out;
    // Only a line that holds the reference mark can hold a reference marker.
    db::Where holding = regulationKey(code).regulationRows();
    holding.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())),
                {QString(company::kReferenceMark)});
    const std::vector<DocumentLine> lines = readLines(conn, company::documentTable(), holding,
                                                      LinePart::Place | LinePart::Regulation | LinePart::Words);
    // The reference markers of each line, each once, and how many lines hold each.
    std::vector<QStringList> markersOf;
    markersOf.reserve(lines.size());
    QHash<QString, int> linesHolding;
    for (const DocumentLine& line : lines) {
        QStringList codes = company::markerCodes(line.text, company::kReferenceMark);
        codes.removeDuplicates();
        for (const QString& c : codes) ++linesHolding[c];
        markersOf.push_back(std::move(codes));
    }
    DocumentNumbers numbers(conn);
    Names names(conn, numbers);
    // The regulations referred to, in order, with the references into each.
    QStringList regulations;
    QHash<QString, QStringList> referred;
    QHash<QString, QString> missingTarget;  // by reference code: what it points to
    for (const ReferenceRow& ref : refs) {
        const int holding = linesHolding.value(ref.code);
        if (holding == 0) continue;
        const Target& t = ref.target;
        const std::optional<Kind> kind = company::kindOf(t.kind);
        if (!kind || *kind == Kind::Terminator)
            throw db::DbError(QStringLiteral("参照条文番号") + company::refMarker(ref.code) +
                              QStringLiteral("の参照先の種別が正しくありません。"));
        // The piece named by the reference narrows only an element stored in pieces.
        const QString piece = company::level(*kind).inPieces ? t.ketsugou : QString();
        if (numbers.line(t.kind, t.key, piece)) continue;
        out.markers += company::refMarker(ref.code).repeated(holding);
        if (!missingTarget.contains(ref.code)) missingTarget.insert(ref.code, names.target(t, code));
        const QString kitei = t.key.kiteiCode;
        if (!referred.contains(kitei)) regulations << kitei;
        // The article (chapter) referred to; the regulation's name stands before the list.
        const QString what = *kind == Kind::Title ? QString() : QStringLiteral(" ") + names.target(t, kitei);
        QStringList& entries = referred[kitei];
        const QString entry = company::refMarker(ref.code) + what;
        if (!entries.contains(entry)) entries << entry;
    }
    for (const QString& kitei : regulations)
        out.regulations << names.regulation(kitei) + QStringLiteral("（") + referred[kitei].join(QStringLiteral(", ")) +
                               QStringLiteral("）");
    QSet<Element> holders;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<Kind> kind = lines[i].kind();
        if (!kind) continue;
        for (const QString& c : markersOf[i])
            if (missingTarget.contains(c)) {
                out.lines << names.holder(*kind, lines[i].key, lines[i].number) + QStringLiteral("の") +
                                 company::refMarker(c) + QStringLiteral("（") + missingTarget.value(c) +
                                 QStringLiteral("）");
                holders.insert(elementOf(*kind, lines[i].key));
            }
    }
    if (!holders.isEmpty()) out.deselect = deselections(conn, code, holders, names);
    return out;
}

QString creationOrderMessage(const CreationOrder& order) {
    return QStringLiteral("他の規則・規程等を参照している条文があります。") + CR + order.markers + CR +
           order.regulations.join(CR) + CR + QStringLiteral("先に参照先の規則・規程等を作成してください。") + CR + CR +
           QStringLiteral("参照している箇所：") + CR + listedAtMost(order.lines, kLinesNamedAtMost) + CR + CR +
           (order.deselect.isEmpty()
                ? QStringLiteral("参照している箇所を選択解除すると、この規則・規程等には条が残りません。"
                                 "参照先を先に作成してください。")
                : QStringLiteral("参照先を作成しない場合は、次の箇所を［作成・改訂］で選択解除してから、"
                                 "「データ作成」をやり直してください。章・条は条までの設定で、項・号などはその条の"
                                 "「項以下の設定」で選択解除します。") +
                      CR + listedAtMost(order.deselect, kLinesNamedAtMost));
}

QString missingReferenceTargets(db::Connection& conn, const QString& code) { return creationOrder(conn, code).markers; }

QStringList remainingReferences(db::Connection& conn, const QString& style, const QString& code) {
    db::Where w = regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree);
    w.raw(QStringLiteral("instr(%1, ?) > 0").arg(quoted(company::lineTextColumn())), {QString(kReferenceMark)});
    const std::vector<DocumentLine> lines =
        readLines(conn, company::documentTable(), w, LinePart::Place | LinePart::Regulation | LinePart::Words);
    DocumentNumbers numbers(conn);
    Names names(conn, numbers);
    QStringList out;
    for (const DocumentLine& line : lines) {
        const QStringList codes = company::markerCodes(line.text, kReferenceMark);
        const std::optional<Kind> kind = line.kind();
        if (codes.isEmpty() || !kind) continue;
        const QString holder = names.holder(*kind, line.key, line.number);
        for (const QString& c : codes) out << holder + QStringLiteral("の") + company::refMarker(c);
    }
    return out;
}

QStringList lineNames(db::Connection& conn, const QString& style, const QString& code, const QList<int>& orders) {
    if (orders.isEmpty()) return {};
    const QSet<int> wanted(orders.begin(), orders.end());
    DocumentNumbers numbers(conn);
    Names names(conn, numbers);
    QStringList out;
    forEachLine(conn, company::documentTable(), regulationKey(code, style).composition(Kind::Title, company::Scope::Subtree),
                LinePart::Place | LinePart::Regulation, [&](const DocumentLine& line) {
                    const std::optional<Kind> kind = line.kind();
                    if (!kind || !wanted.contains(line.order)) return;
                    const QString name = names.holder(*kind, line.key, line.number);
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

bool partyMayNotSign(db::Connection& conn, const QString& style, const QString& code) {
    if (documentKind(conn, style, code) != QLatin1String("2")) return false;
    return conn.scalar(QStringLiteral("select %1 from %2 Order by ID")
                           .arg(quoted(company::partyKindColumn()), quoted(company::partyTable())))
               .toString() == QLatin1String("3");
}

std::optional<PartyLine> roushi(db::Connection& conn, const QString& style, const QString& code) {
    const std::optional<DocumentLine> line = partyLine(conn, style, code);
    if (!line) return std::nullopt;

    db::Recordset party = conn.query(QStringLiteral("select * from %1 Order by ID").arg(quoted(company::partyTable())));
    if (party.isEmpty()) throw db::DbError(QStringLiteral("代表労働者の選択のデータがありません。"));
    const QString token = company::partyToken(party.valueAt(0, 1).toString());
    if (token.isEmpty()) return std::nullopt;

    const QString& text = line->text;
    bool named = false;
    for (int n : {8, 10, 12}) named = named || text.contains(company::companyInfoMarker(n));
    if (!named) return std::nullopt;
    // The short name is the phrase that the agreement's paragraphs use for the party.
    const QString shortName = company::phraseMarker(company::kPartyShortNameCode);
    const company::Level& paragraph = company::level(Kind::Paragraph);
    db::Where w = regulationKey(code, style).dictionaryWithin(Kind::Paragraph, Kind::Title);
    w.raw(quoted(company::hasPhrasesColumn()) + QStringLiteral(" = 1"));
    db::Recordset paragraphs =
        conn.query(QStringLiteral("select %1 from %2 where ").arg(quoted(paragraph.textColumn), quoted(paragraph.table)) +
                       w.sql + QStringLiteral(" Order by Cint(%1)").arg(quoted(company::ownCodeColumn())),
                   w.params);
    bool used = false;
    for (int r = 0; r < paragraphs.RecordCount() && !used; ++r) used = paragraphs.valueAt(r, 0).toString().contains(shortName);
    if (!used) return std::nullopt;
    db::Where chosen = regulationKey(code).regulationRows();
    chosen.eq(company::variableCodeColumn(), company::kPartyShortNameCode)
        .raw(quoted(company::chosenColumn()) + QStringLiteral(" = 1"));
    db::Recordset phrase = conn.query(
        QStringLiteral("select %1 from %2 where ").arg(quoted(company::valueColumn()), quoted(company::phraseTable())) +
            chosen.sql,
        chosen.params);
    if (phrase.RecordCount() != 1) return std::nullopt;
    const QString rewritten =
        token + QStringLiteral("（以下「") + phrase.valueAt(0, 0).toString() + QStringLiteral("」と称する。）");
    return PartyLine{line->id, rewritten};
}

std::vector<ReplacedLine> replacementOf(db::Connection& conn, const QString& style, const QString& code,
                                        std::vector<UnresolvedReference>* unresolved) {
    LinesInWork work = linesInWork(conn, style, code);
    std::vector<DocumentLine>& lines = work.lines;
    // The party line first: its rewritten text holds company fields of the first pass.
    if (const std::optional<PartyLine> party = roushi(conn, style, code))
        for (DocumentLine& line : lines)
            if (line.id == party->id) line.text = party->text;

    // First pass: the phrases of preamble and paragraph to kana sub-item lines, then the
    // company information and the effective date.
    SettingValues values(conn, code);
    for (DocumentLine& line : lines) {
        if (line.text.isEmpty() || !line.phrases) continue;
        const std::optional<Kind> kind = phraseKind(line.shubetsu);
        if (!kind) continue;
        if (line.text.contains(company::kPhraseMark)) replacePhrases(line.text, values, *kind, line);
        if (!line.text.contains(company::kBasicMark)) continue;
        replaceCompanyInfo(line.text, values);
        replaceEffectiveDate(line.text, values);
    }

    // Second pass: the references of paragraph to kana sub-item lines.
    ReferencePass references(conn, code);
    for (DocumentLine& line : lines)
        if (const std::optional<Kind> clause = clauseKind(line.shubetsu); clause && !line.text.isEmpty())
            memberFor(*clause)(references, line);

    std::vector<ReplacedLine> changed;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text != work.stored[i]) changed.push_back({lines[i].id, lines[i].order, lines[i].text});
    if (unresolved) *unresolved = std::move(references).unresolved();
    return changed;
}

std::vector<UnresolvedReference> runReplacement(db::Connection& conn, const QString& style, const QString& code) {
    std::vector<UnresolvedReference> unresolved;
    db::inTransaction(conn, [&] { writeBack(conn, replacementOf(conn, style, code, &unresolved)); });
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

QString listedAtMost(const QStringList& entries, int most) {
    QString out = entries.mid(0, most).join(CR);
    if (entries.size() > most) out += CR + QStringLiteral("ほか%1件").arg(entries.size() - most);
    return out;
}

QString unresolvedMessage(const QStringList& entries) {
    return QStringLiteral("置換処理が完了しましたが、参照先が見つからない条文番号があります。\r"
                          "次の条文番号は◆番号◆のまま残っています。\r\r") +
           listedAtMost(entries, kLinesNamedAtMost) +
           QStringLiteral("\r\r参照先の条文を規則・規程等に加えて「データ作成」からやり直すか、"
                          "参照している条文を直してください。");
}

QString effectiveDateText(const QString& storedDate) {
    const std::optional<QDate> date = jptext::parseDate(storedDate);
    return date ? jptext::eraDate(*date) : QString();
}

}  // namespace exporting
