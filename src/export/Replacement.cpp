#include "export/Replacement.h"

#include <QHash>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "export/References.h"
#include "export/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"

namespace exporting {

namespace {

using company::ElementKey;
using company::Kind;
using company::kReferenceMark;

// The code columns of the document lines and of the variable tables as a select list (with
// a name prefix), chapter to kana sub-item.
QString codeList(const QString& prefix = QString()) {
    QStringList cols;
    for (const QString& c : company::elementCodeColumns()) cols << QLatin1Char('"') + prefix + c + QLatin1Char('"');
    return cols.join(QStringLiteral(", "));
}

// The key of a row read through codeList, whose first column is at position first.
ElementKey keyOf(const QString& kitei, const db::Recordset& rs, int row, int first) {
    ElementKey key;
    key.kiteiCode = kitei;
    int i = first;
    for (Kind kind : company::treeKinds())
        if (kind != Kind::Title && !company::level(kind).codeColumn.isEmpty())
            key.setCode(kind, rs.valueAt(row, i++).toString());
    return key;
}

// The codes of an element down to its kind, as one text.
QString codesText(Kind kind, const ElementKey& key) {
    QString text;
    for (Kind k : company::level(kind).ancestors) text += key.code(k) + QChar(0x1F);
    if (kind != Kind::Title) text += key.code(kind);
    return text;
}

// A kind of the clause levels (paragraph to kana sub-item), or nothing.
std::optional<Kind> clauseKind(const QString& shubetsu) {
    const std::optional<Kind> k = company::kindOf(shubetsu);
    if (k && company::contains(Kind::Paragraph, *k)) return k;
    return std::nullopt;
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
        const QHash<QString, QVariant>& lines = linesOf(key.kiteiCode);
        const auto it = lines.constFind(lineKey(*kind, key, ketsugou));
        if (it == lines.constEnd()) return std::nullopt;
        return *it;
    }

    std::optional<QString> formalName(const QString& kitei) {
        auto it = m_names.find(kitei);
        if (it == m_names.end()) {
            db::Recordset rs = m_conn.query(
                QStringLiteral("select 正式名称 from 規程 where Code = ? AND 選択フラグ = 1 Order by ID"), {kitei});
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
    static QString lineKey(Kind kind, const ElementKey& key, const QString& ketsugou) {
        return company::kindCode(kind) + QChar(0x1E) + codesText(kind, key) + QChar(0x1E) +
               (ketsugou.isEmpty() ? QStringLiteral("*") : ketsugou);
    }

    const QHash<QString, QVariant>& linesOf(const QString& kitei) {
        auto it = m_lines.find(kitei);
        if (it != m_lines.end()) return *it;
        QHash<QString, QVariant> lines;
        db::Recordset rs = m_conn.query(
            QStringLiteral("select 種別, 番号, 結合, %1 from 作成データ where 規程Code = ? Order by ID").arg(codeList()), {kitei});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = company::kindOf(rs.valueAt(r, 0).toString());
            if (!kind) continue;
            const ElementKey key = keyOf(kitei, rs, r, 3);
            const QVariant number = rs.valueAt(r, 1);
            // The first line of an element (or of a piece) is the one that counts.
            for (const QString& piece : {QString(), rs.valueAt(r, 2).toString()}) {
                const QString k = lineKey(*kind, key, piece);
                if (!lines.contains(k)) lines.insert(k, number);
            }
        }
        return *m_lines.insert(kitei, lines);
    }

    db::Connection& m_conn;
    QHash<QString, QHash<QString, QVariant>> m_lines;
    QHash<QString, std::optional<QString>> m_names;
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
    const QString t = QStringLiteral("変換参照■");
    db::Recordset rs = conn.query(
        QStringLiteral("select Code, 種別, 結合, \"%1規程Code\", \"%1結合\", \"%1種別\", %2, %3 from 変数テーブル番号 "
                       "where 規程Code = ?%4 Order by ID")
            .arg(t, codeList(), codeList(t),
                 otherOnly ? QStringLiteral(" and 変換参照■規程Code <> 規程Code") : QString()),
        {code});
    const int codes = company::elementCodeColumns().size();
    std::vector<ReferenceRow> out;
    out.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        ReferenceRow ref;
        ref.code = rs.valueAt(r, 0).toString();
        ref.kind = rs.valueAt(r, 1).toString();
        ref.ketsugou = rs.valueAt(r, 2).toString();
        ref.owner = keyOf(code, rs, r, 6);
        ref.target.key = keyOf(rs.valueAt(r, 3).toString(), rs, r, 6 + codes);
        ref.target.ketsugou = rs.valueAt(r, 4).toString();
        ref.target.kind = rs.valueAt(r, 5).toString();
        out.push_back(std::move(ref));
    }
    return out;
}

// --- the lines of a regulation in work ----------------------------------------------------

struct Line {
    qint64 id = 0;
    QString shubetsu;
    ElementKey key;
    QVariant number;
    QString ketsugou;
    QString text;
    QString stored;  // the text as read, to write back only what changed
    bool phrases = false;     // 変数語句
    bool references = false;  // 変数番号
};

std::vector<Line> readLines(db::Connection& conn, const QString& style, const QString& code) {
    db::Recordset rs = conn.query(QStringLiteral("select ID, 種別, 番号, 結合, 本文, 変数語句, 変数番号, %1 "
                                                 "from 作成データ where 文章形式Code = ? and 規程Code = ? "
                                                 "Order by Cint(順番), ID")
                                      .arg(codeList()),
                                  {style, code});
    std::vector<Line> lines(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        Line& l = lines[r];
        l.id = rs.valueAt(r, 0).toLongLong();
        l.shubetsu = rs.valueAt(r, 1).toString();
        l.number = rs.valueAt(r, 2);
        l.ketsugou = rs.valueAt(r, 3).toString();
        l.text = l.stored = rs.valueAt(r, 4).toString();
        l.phrases = rs.valueAt(r, 5).toLongLong() != 0;
        l.references = rs.valueAt(r, 6).toLongLong() != 0;
        l.key = keyOf(code, rs, r, 7);
        l.key.bunshoCode = style;
    }
    return lines;
}

// Writes the texts that changed, a few hundred lines per statement.
void writeBack(db::Connection& conn, const std::vector<Line>& lines) {
    constexpr int kChunk = 400;
    std::vector<const Line*> changed;
    for (const Line& l : lines)
        if (l.text != l.stored) changed.push_back(&l);
    for (size_t from = 0; from < changed.size(); from += kChunk) {
        const size_t to = std::min(changed.size(), from + kChunk);
        QStringList rows;
        QVariantList values;
        for (size_t i = from; i < to; ++i) {
            rows << QStringLiteral("(?, ?)");
            values << changed[i]->id << changed[i]->text;
        }
        conn.execute(QStringLiteral("UPDATE 作成データ SET 本文 = v.column2 FROM (VALUES %1) AS v "
                                    "WHERE 作成データ.ID = v.column1")
                         .arg(rows.join(QStringLiteral(", "))),
                     values);
    }
}

// --- the values of the first pass, read once per run ---------------------------------------

class SettingValues {
public:
    SettingValues(db::Connection& conn, const QString& code) : m_conn(conn), m_code(code) {}

    // The embedded phrases of a line's element (and of its piece): code and value, in table
    // order.
    std::vector<std::pair<QString, QString>> phrasesOf(Kind kind, const Line& line) {
        if (!m_phrasesRead) readPhrases();
        std::vector<std::pair<QString, QString>> out;
        const auto bucket = m_phrases.constFind(company::kindCode(kind) + QChar(0x1E) + codesText(kind, line.key));
        if (bucket == m_phrases.constEnd()) return out;
        for (const Phrase& p : *bucket)
            if (line.ketsugou.isEmpty() || p.ketsugou == line.ketsugou) out.emplace_back(p.code, p.value);
        return out;
    }

    // The value of company field n (1 to 16) in the first 企業情報 row; empty when unset.
    QString companyValue(int n) {
        if (!m_companyRead) {
            m_companyRead = true;
            db::Recordset rs = m_conn.query(QStringLiteral("select * from 企業情報 Order by ID"));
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
        db::Recordset rs = m_conn.query(
            QStringLiteral("select Code, 設定内容, 結合, 種別, %1 from 変数テーブル語句 where 規程Code = ? Order by ID")
                .arg(codeList()),
            {m_code});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const std::optional<Kind> kind = clauseKind(rs.valueAt(r, 3).toString());
            if (!kind) continue;
            const QString element = company::kindCode(*kind) + QChar(0x1E) + codesText(*kind, keyOf(m_code, rs, r, 4));
            m_phrases[element].push_back(
                {rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString()});
        }
    }

    db::Connection& m_conn;
    QString m_code;
    bool m_phrasesRead = false;
    QHash<QString, std::vector<Phrase>> m_phrases;
    bool m_companyRead = false;
    std::array<QString, company::kCompanyInfoColumns> m_company;
    bool m_dateRead = false;
    QString m_date;
};

// ★ of the line's own element and piece.
void replacePhrases(QString& text, SettingValues& values, Kind kind, const Line& line) {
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
    ReferencePass(db::Connection& conn, const QString& code, const UnresolvedReport& onUnresolved)
        : m_numbers(conn), m_source(m_numbers.source()), m_onUnresolved(onUnresolved) {
        for (ReferenceRow& r : referenceRows(conn, code, false))
            if (const std::optional<Kind> kind = clauseKind(r.kind))
                m_byElement[r.kind + QChar(0x1E) + codesText(*kind, r.owner)].push_back(std::move(r));
    }

    // Replaces every marker of the line's own references (of its piece) that can be resolved;
    // stops at the first that cannot, which is reported.
    void resolve(Line& line, Kind kind) {
        if (!line.references || !line.text.contains(kReferenceMark)) return;
        const auto refs = m_byElement.constFind(line.shubetsu + QChar(0x1E) + codesText(kind, line.key));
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
                if (m_onUnresolved) m_onUnresolved(ref.code);
                return;
            }
        }
    }

private:
    DocumentNumbers m_numbers;
    NumberSource m_source;
    const UnresolvedReport& m_onUnresolved;
    QHash<QString, std::vector<ReferenceRow>> m_byElement;
};

// The members of the reference family, one per referring level: the same engine for each.
void bangou_kou(ReferencePass& pass, Line& line) { pass.resolve(line, Kind::Paragraph); }
void bangou_gou(ReferencePass& pass, Line& line) { pass.resolve(line, Kind::Item); }
void bangou_maru(ReferencePass& pass, Line& line) { pass.resolve(line, Kind::Circled); }
void bangou_iroha(ReferencePass& pass, Line& line) { pass.resolve(line, Kind::Kana); }

using Member = void (*)(ReferencePass&, Line&);
Member memberFor(Kind kind) {
    switch (kind) {
        case Kind::Paragraph: return bangou_kou;
        case Kind::Item: return bangou_gou;
        case Kind::Circled: return bangou_maru;
        case Kind::Kana: return bangou_iroha;
        default: return nullptr;
    }
}

// The third preamble piece of an agreement, which names the workers' party; no rows when
// the regulation is no agreement or has no such single line.
db::Recordset partyLine(db::Connection& conn, const QString& style, const QString& code) {
    const QVariant kind =
        conn.scalar(QStringLiteral("select 文章種別 from 規程 where 文章形式Code = ? and Code = ? Order by ID"), {style, code});
    if (kind.toString() != QLatin1String("2")) return {};
    db::Recordset line = conn.query(
        QStringLiteral("select ID, 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and 種別 = ? and 結合 = '3' "
                       "Order by Cint(順番)"),
        {style, code, company::kindCode(Kind::Preamble)});
    return line.RecordCount() == 1 ? line : db::Recordset();
}

}  // namespace

bool hasEffectiveDates(db::Connection& conn, const QString& code) {
    return conn.scalar(QStringLiteral("select 1 from 施行日 where 規程Code = ? limit 1"), {code}).isValid();
}

QString missingReferenceTargets(db::Connection& conn, const QString& code) {
    const std::vector<ReferenceRow> refs = referenceRows(conn, code, true);
    if (refs.empty()) return {};
    // How many lines hold each reference marker (a line counts once).
    QHash<QString, int> linesHolding;
    db::Recordset doc = conn.query(QStringLiteral("select 本文 from 作成データ where 規程Code = ? Order by ID"), {code});
    for (int r = 0; r < doc.RecordCount(); ++r) {
        QStringList codes = company::markerCodes(doc.valueAt(r, 0).toString(), company::kReferenceMark);
        codes.removeDuplicates();
        for (const QString& c : codes) ++linesHolding[c];
    }
    DocumentNumbers numbers(conn);
    QString missing;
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
        if (!numbers.line(t.kind, t.key, piece)) missing += company::refMarker(ref.code).repeated(holding);
    }
    return missing;
}

bool hasDocumentRows(db::Connection& conn, const QString& style, const QString& code) {
    return !conn.query(QStringLiteral("select ID from 作成データ where 文章形式Code = ? and 規程Code = ? limit 1"),
                       {style, code})
                .isEmpty();
}

bool partyMissing(db::Connection& conn, const QString& style, const QString& code) {
    return !partyLine(conn, style, code).isEmpty() &&
           !conn.scalar(QStringLiteral("select 1 from 代表労働者の選択 limit 1")).isValid();
}

bool partyMayNotSign(db::Connection& conn, const QString& style, const QString& code) {
    const QVariant kind =
        conn.scalar(QStringLiteral("select 文章種別 from 規程 where 文章形式Code = ? and Code = ? Order by ID"), {style, code});
    if (kind.toString() != QLatin1String("2")) return false;
    return conn.scalar(QStringLiteral("select 代表労働者区分 from 代表労働者の選択 Order by ID")).toString() ==
           QLatin1String("3");
}

void roushi(db::Connection& conn, const QString& style, const QString& code) {
    const db::Recordset line = partyLine(conn, style, code);
    if (line.isEmpty()) return;

    db::Recordset party = conn.query(QStringLiteral("select * from 代表労働者の選択 Order by ID"));
    if (party.isEmpty()) throw db::DbError(QStringLiteral("代表労働者の選択のデータがありません。"));
    const QString token = company::partyToken(party.valueAt(0, 1).toString());
    if (token.isEmpty()) return;

    const QString text = line.valueAt(0, 1).toString();
    bool named = false;
    for (int n : {8, 10, 12}) named = named || text.contains(company::companyInfoMarker(n));
    if (!named) return;
    // The short name is the phrase that the agreement's paragraphs use for the party.
    const QString shortName = company::phraseMarker(company::kPartyShortNameCode);
    const company::Level& paragraph = company::level(Kind::Paragraph);
    db::Recordset paragraphs = conn.query(QStringLiteral("select \"%1\" from \"%2\" where 文章形式Code = ? and 規程Code = ? "
                                                         "and 変数語句 = 1 Order by Cint(Code)")
                                              .arg(paragraph.textColumn, paragraph.table),
                                          {style, code});
    bool used = false;
    for (int r = 0; r < paragraphs.RecordCount() && !used; ++r) used = paragraphs.valueAt(r, 0).toString().contains(shortName);
    if (!used) return;
    db::Recordset phrase = conn.query(
        QStringLiteral("select 設定内容 from 変数テーブル語句 where 規程Code = ? and Code = ? and 選択フラグ = 1"),
        {code, company::kPartyShortNameCode});
    if (phrase.RecordCount() != 1) return;
    const QString rewritten =
        token + QStringLiteral("（以下「") + phrase.valueAt(0, 0).toString() + QStringLiteral("」と称する。）");
    conn.execute(QStringLiteral("update 作成データ set 本文 = ? where ID = ?"), {rewritten, line.valueAt(0, 0)});
}

void replaceSettings(db::Connection& conn, const QString& style, const QString& code,
                     const UnresolvedReport& onUnresolved) {
    std::vector<Line> lines = readLines(conn, style, code);

    // First pass: the phrases of paragraph to kana sub-item lines, then (there and in the
    // preamble) the company information and the effective date.
    SettingValues values(conn, code);
    for (Line& line : lines) {
        if (line.text.isEmpty() || !line.phrases) continue;
        const std::optional<Kind> clause = clauseKind(line.shubetsu);
        if (!clause && line.shubetsu != company::kindCode(Kind::Preamble)) continue;
        if (clause && line.text.contains(company::kPhraseMark)) replacePhrases(line.text, values, *clause, line);
        if (!line.text.contains(company::kBasicMark)) continue;
        replaceCompanyInfo(line.text, values);
        replaceEffectiveDate(line.text, values);
    }

    // Second pass: the references of paragraph to kana sub-item lines.
    ReferencePass references(conn, code, onUnresolved);
    for (Line& line : lines)
        if (const std::optional<Kind> clause = clauseKind(line.shubetsu); clause && !line.text.isEmpty())
            memberFor(*clause)(references, line);

    writeBack(conn, lines);
}

void runReplacement(db::Connection& conn, const QString& style, const QString& code,
                    const UnresolvedReport& onUnresolved) {
    ui::inTransaction(
        conn,
        [&] {
            roushi(conn, style, code);
            replaceSettings(conn, style, code, onUnresolved);
        },
        ui::CancelReport::DescriptionFirst);
}

QString effectiveDateText(const QString& storedDate) {
    const std::optional<QDate> date = jptext::parseDate(storedDate);
    return date ? jptext::eraDate(*date) : QString();
}

}  // namespace exporting
