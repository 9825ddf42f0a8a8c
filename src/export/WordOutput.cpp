#include "export/WordOutput.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "export/EmptyTexts.h"
#include "export/PrintForms.h"
#include "export/Replacement.h"
#include "export/Settings.h"
#include "export/Wording.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Opener.h"

namespace exporting {
namespace {

using word::Alignment;

using company::Kind;

const QString kTemplateHead = QStringLiteral("          ★テンプレート");
const QString kTemplateTail = QStringLiteral("を挿入してください★");
// Twenty full-width blanks: the indent of every signature line of an agreement.
const QString kSignatureBlanks = QString(20, QChar(0x3000));

// The document data of a regulation in a writing style, in order.
std::vector<DocumentLine> loadLines(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return readLines(conn, company::documentTable(),
                     company::ElementKey::fromCodes(bunsho, kitei, {}).composition(Kind::Title, company::Scope::Subtree),
                     LinePart::Place | LinePart::Words | LinePart::Layout);
}

// Whether a line holds a mark of a phrase, a company field or a reference outside what a clerk
// typed there (`typed`, where 置換 put a value in): such a line is blue, for the value still to
// be filled. A value typed with a mark in it prints as typed, and black.
bool holdsMarks(const QString& text, const TypedSpans* typed) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != company::kPhraseMark && c != company::kReferenceMark && c != company::kBasicMark) continue;
        if (!typed || std::none_of(typed->begin(), typed->end(), [i](const auto& span) {
                return i >= span.first && i < span.first + span.second;
            }))
            return true;
    }
    return false;
}

int integerOf(const DocumentLine& row) {
    bool ok = false;
    const int n = row.number.isNull() ? 0 : row.number.toString().trimmed().toInt(&ok);
    if (!ok)
        throw OutputError(QStringLiteral("作成データの%1行目の番号「%2」を整数として読めません。")
                              .arg(row.order)
                              .arg(row.number.toString()));
    return n;
}

// The heading of a chapter or article row: 第N章, 第N条 (refused like a paragraph's number
// when it is no integer).
QString headingOf(const DocumentLine& row, Kind kind) { return designation(kind, integerOf(row)); }

// The chapter row of the articles outside any chapter prints nothing, in the body and in
// the contents, not even a placeholder line when it has no title.
bool printsNothing(const DocumentLine& row) {
    const std::optional<Kind> kind = row.kind();
    return kind && company::printsNoHeading(*kind, row.key.code(*kind));
}

// Company information by column (1 事業所名 ... 16 管轄の労基署); a field holding its
// own marker is unset and prints as that marker.
struct CompanyInfo {
    QString field[company::kCompanyInfoColumns + 1];
    const QString& operator[](int column) const { return field[column]; }
    bool unset(int column) const { return field[column] == company::companyInfoMarker(column); }
};

std::optional<CompanyInfo> loadCompanyInfo(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("select * from ") + db::quoted(company::companyInfoTable()));
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    CompanyInfo info;
    for (int c = 1; c <= company::kCompanyInfoColumns; ++c) info.field[c] = rs.text(c);
    return info;
}

std::optional<QString> loadParty(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("select %1 from %2")
                                      .arg(db::quoted(company::partyKindColumn()), db::quoted(company::partyTable())));
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    return rs.text(0);
}

// 正式名称 (and the short name) of the regulation record; nothing when there is none.
struct KiteiNames {
    QString seishiki, ryaku;
};
std::optional<KiteiNames> loadKitei(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(conn, bunsho, kitei);
    if (!r) return std::nullopt;
    return KiteiNames{r->formalName, r->name};
}

// A date line left blank for the user to fill in; it names the era of today.
QString blankDate(int blanks) {
    const QString b(blanks, QChar(0x3000));
    return jptext::currentEraName() + b + QStringLiteral("年") + b + QStringLiteral("月") + b + QStringLiteral("日");
}

// --- The level writers ------------------------------------------------------------------
//
// The preamble, paragraph, item, circled and kana sub-item writers are one writer with the
// print form of their level (PrintForms.h).

// The single-sibling checks: the level and the warning's subject.
struct SiblingCheck {
    Kind kind;
    QString subject;
};
const SiblingCheck kSiblingChecks[] = {
    {Kind::Item, QStringLiteral("「号」")},
    {Kind::Circled, QStringLiteral("「①」")},
    {Kind::Kana, QStringLiteral("「イ」")},
};

// The element's kind code and the codes of its parent: the siblings share it.
QStringList siblingKey(Kind kind, const DocumentLine& row) {
    return QStringList{company::kindCode(kind)} + row.key.codes(company::level(kind).parent);
}

// The body of a regulation or agreement: every row of the document data in order, with
// headings, the level writers, template lines and single-sibling warnings.
class BodyWriter {
public:
    BodyWriter(word::Document& doc, const std::vector<DocumentLine>& lines, const TypedText& typed, bool hideFirst,
               QString warningMarks)
        : m_doc(doc), m_lines(lines), m_typed(typed), m_hideFirst(hideFirst), m_warningMarks(std::move(warningMarks)) {
        // The parents that have a child numbered above 1, per level: they get no warning.
        for (const DocumentLine& l : m_lines) {
            bool ok = false;
            if (l.number.toString().trimmed().toInt(&ok) <= 1 || !ok) continue;
            for (const SiblingCheck& c : kSiblingChecks)
                if (l.is(c.kind)) m_hasSecond.insert(siblingKey(c.kind, l));
        }
    }

    void write() {
        for (m_pos = 0; m_pos < m_lines.size(); ++m_pos) {
            const DocumentLine& row = m_lines[m_pos];
            m_doc.setColor(beginningColour(m_pos));
            if (printsNothing(row)) continue;
            if (!row.text.isEmpty()) {
                writeRow(row);
            } else {
                templateLine(row.templateNumber);
                // A first piece that is a template slot: the element's other pieces follow it.
                if (row.isFirstPiece())
                    if (const PrintForm* f = writerForm(row.shubetsu)) laterPieces(*f);
            }
            m_doc.typeParagraph();
        }
    }

private:
    void writeRow(const DocumentLine& row) {
        if (row.is(Kind::Title)) {
            m_doc.setAlignment(Alignment::Center);
            m_doc.setBold(true);
            m_doc.setFontSize(14);
            m_doc.typeText(row.text);
            m_doc.setBold(false);
            m_doc.setFontSize(10.5);
        } else if (row.is(Kind::Chapter)) {
            heading(Alignment::Center);
            m_doc.setBold(true);
            m_doc.typeText(headingOf(row, Kind::Chapter) + QStringLiteral("  ") + row.text);
            m_doc.setBold(false);
        } else if (row.is(Kind::Article)) {
            heading(Alignment::Left);
            m_doc.typeText(headingOf(row, Kind::Article) + QStringLiteral("（") + row.text + QStringLiteral("）"));
        } else if (const PrintForm* f = writerForm(row.shubetsu)) {
            if (row.is(Kind::Preamble)) m_doc.typeParagraph();  // a preamble line begins after an empty paragraph
            element(*f);
            for (const SiblingCheck& c : kSiblingChecks)
                if (c.kind == f->kind) warnIfOnlyChild(c);
        }
    }

    // Begins a heading after a blank line. A heading keeps with the paragraph after it, as a
    // word processor's own headings do, so that no page ends with one; the blank line after a
    // heading that leads to another (a chapter's to its first article) keeps with that one.
    void heading(Alignment alignment) {
        const std::vector<word::Paragraph>& ps = m_doc.paragraphs();
        m_doc.setKeepWithNext(ps.size() >= 2 && ps[ps.size() - 2].keepWithNext);
        m_doc.typeParagraph();
        m_doc.setAlignment(alignment);
        m_doc.setKeepWithNext(true);
    }

    void templateLine(const QString& number) {
        m_doc.setAlignment(Alignment::Left);
        m_doc.setColor(word::kRed);
        m_doc.typeText(kTemplateHead + number + kTemplateTail);
        m_doc.setColor(word::kBlack);
    }

    void warnIfOnlyChild(const SiblingCheck& c) {
        const DocumentLine& row = m_lines[m_pos];
        if (m_hasSecond.contains(siblingKey(c.kind, row))) return;
        m_doc.typeParagraph();
        m_doc.setColor(word::kRed);
        m_doc.typeText(QStringLiteral("          ") + m_warningMarks + c.subject +
                       QStringLiteral("が１つだけです（本行は必ず削除してください）◆◆ "));
        m_doc.setColor(word::kBlack);
    }

    // A later piece's colour: its own, or the one colour of its element (`whole`).
    void pieceColour(const PrintForm& f, const DocumentLine& piece, int whole) {
        m_doc.setColor(f.colour == PieceColour::FirstPiece ? whole : colourOf(piece));
    }

    int colourOf(const DocumentLine& line) const {
        const auto typed = m_typed.constFind(line.id);
        return holdsMarks(line.text, typed == m_typed.cend() ? nullptr : &*typed) ? word::kBlue : word::kBlack;
    }

    // The colour the row at `pos` is begun in. An element whose pieces all keep one colour is
    // blue where any of them holds a mark, a later piece's as much as the first's.
    int beginningColour(size_t pos) const {
        const DocumentLine& row = m_lines[pos];
        const PrintForm* f = row.isFirstPiece() ? writerForm(row.shubetsu) : nullptr;
        if (!f || f->colour != PieceColour::FirstPiece) return colourOf(row);
        const size_t end = elementEnd(m_lines, pos);
        for (size_t i = pos; i < end; ++i)
            if (colourOf(m_lines[i]) == word::kBlue) return word::kBlue;
        return word::kBlack;
    }

    // One element from the current row: the first (or only) piece and the later pieces
    // that follow it. Leaves m_pos on the last piece typed; does not end the last paragraph.
    void element(const PrintForm& f) {
        m_doc.setAlignment(Alignment::Left);
        m_doc.setFirstLineIndent(f.indent);
        const DocumentLine& row = m_lines[m_pos];
        const QString blank = blanks(f.blanks);
        QString label = blank;
        if (f.label) {
            label = f.label(integerOf(row), m_hideFirst);
            if (label.isEmpty()) label = blank;
        }
        if (row.ketsugou.isEmpty()) {
            if (!row.lineBreak) {
                m_doc.typeText(label + row.text);
            } else if (f.templateSlots && !row.templateNumber.isEmpty()) {
                templateLine(row.templateNumber);
            } else {
                if (f.breakBeforeSingle) m_doc.typeParagraph();
                m_doc.typeText(blank + row.text);
            }
            return;
        }
        if (!row.isFirstPiece()) return;  // a later piece met on its own
        m_doc.typeText(label + row.text);
        laterPieces(f);
    }

    // The later pieces of the element whose first piece is the current row; leaves m_pos
    // on the last of them.
    void laterPieces(const PrintForm& f) {
        const size_t end = elementEnd(m_lines, m_pos);
        const QString blank = blanks(f.blanks);
        const int whole = beginningColour(m_pos);
        for (++m_pos; m_pos < end; ++m_pos) {
            const DocumentLine& piece = m_lines[m_pos];
            if (piece.lineBreak) {
                m_doc.typeParagraph();
                if (f.templateSlots && !piece.templateNumber.isEmpty()) {
                    templateLine(piece.templateNumber);
                    continue;
                }
                pieceColour(f, piece, whole);
                m_doc.typeText(blank + piece.text);
            } else {
                pieceColour(f, piece, whole);
                m_doc.typeText(piece.text);
            }
            if (f.colour == PieceColour::OwnThenBlack) m_doc.setColor(word::kBlack);
        }
        m_pos = end - 1;
    }

    word::Document& m_doc;
    const std::vector<DocumentLine>& m_lines;
    const TypedText& m_typed;
    const bool m_hideFirst;
    const QString m_warningMarks;
    QSet<QStringList> m_hasSecond;
    size_t m_pos = 0;
};

// --- Regulation ---------------------------------------------------------------------------

double coverTitleSize(int characters, int* marks) {
    struct Band {
        int upToBytes;
        double size;
        int marks;
    };
    static const Band bands[] = {{10, 72, 0}, {20, 36, 2}, {30, 24, 3}, {40, 18, 3}, {60, 12, 4}};
    const int bytes = characters * 2;  // UTF-16 bytes
    for (const Band& b : bands) {
        if (bytes <= b.upToBytes) {
            *marks = b.marks;
            return b.size;
        }
    }
    *marks = 4;
    return 10.5;
}

void marks(word::Document& doc, int n) {
    for (int i = 0; i < n; ++i) doc.typeParagraph();
}

KiteiNames requireKitei(const std::optional<KiteiNames>& k) {
    if (!k) throw OutputError(QStringLiteral("規程のデータがありません。"));
    return *k;
}

void writeCover(word::Document& doc, const QString& title, const QString& company) {
    doc.setAlignment(Alignment::Center);
    marks(doc, 10);
    int after = 0;
    doc.setFontSize(coverTitleSize(title.size(), &after));
    doc.typeText(title);
    doc.setFontSize(10.5);
    marks(doc, after);
    marks(doc, 12);
    doc.setFontSize(12);
    doc.typeText(company);
    doc.typeParagraph();
    doc.setFontSize(10.5);
    doc.insertPageBreak();
}

void writeContents(word::Document& doc, const QString& title, const std::vector<DocumentLine>& lines) {
    doc.setAlignment(Alignment::Center);
    doc.setFontSize(18);
    doc.typeText(QStringLiteral("目　次"));
    marks(doc, 2);
    // A chapter's line keeps with the line after it, as the body's headings do, so that no
    // contents page ends with one; the last line the contents print has none after it.
    const auto listed = [](const DocumentLine& l) {
        return l.is(Kind::Article) || (l.is(Kind::Chapter) && !printsNothing(l));
    };
    const auto last = std::find_if(lines.rbegin(), lines.rend(), listed);
    for (const DocumentLine& l : lines) {
        if (l.is(Kind::Title)) {
            doc.setAlignment(Alignment::Left);
            doc.setFontSize(12);
            doc.typeText(title);
            doc.setFontSize(10.5);
            marks(doc, 2);
        } else if (l.is(Kind::Chapter)) {
            if (printsNothing(l)) continue;
            doc.setAlignment(Alignment::Left);
            doc.setKeepWithNext(&l != &*last);
            doc.typeText(headingOf(l, Kind::Chapter) + QStringLiteral("  ") + l.text);
            doc.typeParagraph();
        } else if (l.is(Kind::Article)) {
            doc.setAlignment(Alignment::Left);
            doc.typeText(QStringLiteral("　") + headingOf(l, Kind::Article) + QStringLiteral("（") + l.text +
                         QStringLiteral("）"));
            doc.typeParagraph();
        }
    }
    doc.setFontSize(10.5);
    doc.insertPageBreak();
}

}  // namespace

QString selfName(const std::vector<DocumentLine>& lines, const QString& seishiki) {
    static const QRegularExpression self(QStringLiteral("この(規則|規程)"));
    for (const DocumentLine& l : lines)
        if (const QRegularExpressionMatch m = self.match(l.text); !l.is(Kind::Title) && m.hasMatch()) return m.captured(0);
    return seishiki.endsWith(QStringLiteral("規程")) ? QStringLiteral("この規程") : QStringLiteral("この規則");
}

namespace {

// 付則: the effective date, then one line per revision date.
void writeSupplementary(word::Document& doc, const std::vector<EffectiveDate>& dates, const QString& self,
                        const QString& style) {
    doc.setColor(word::kBlack);
    doc.typeParagraph();
    if (dates.empty()) return;
    const QString subject = self + QStringLiteral("は");
    doc.typeText(QStringLiteral("付則　") + subject + dates.front().printed +
                 (style == QLatin1String("1") ? QStringLiteral("から施行する。") : QStringLiteral("から施行します。")));
    // The heading of the revisions below it: never alone at the foot of a page.
    doc.setKeepWithNext(true);
    doc.typeParagraph();
    for (size_t i = 1; i < dates.size(); ++i) {
        // A day held twice (a file from before such dates were refused) prints once; the
        // dates come in date order, so its rows stand together.
        if (dates[i].printed == dates[i - 1].printed) continue;
        doc.typeText(QStringLiteral("　　　") + dates[i].printed + QStringLiteral("改訂"));
        doc.typeParagraph();
    }
}

void writeRegulation(db::Connection& conn, const WordRequest& req, word::Document& doc, const TypedText& typed) {
    const std::vector<DocumentLine> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    const std::vector<EffectiveDate> dates = effectiveDates(conn, req.kiteiCode);
    const std::optional<CompanyInfo> info = loadCompanyInfo(conn);
    const std::optional<KiteiNames> kitei = loadKitei(conn, req.bunshoCode, req.kiteiCode);
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::CoverOnly)
        writeCover(doc, requireKitei(kitei).seishiki, info ? (*info)[1] : QString());
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::ContentsOnly)
        writeContents(doc, requireKitei(kitei).seishiki, lines);
    BodyWriter(doc, lines, typed, req.hideFirstParagraphNumber, QStringLiteral("◆◆◆")).write();
    // The lines are those of the chosen writing style.
    writeSupplementary(doc, dates, selfName(lines, kitei ? kitei->seishiki : QString()), req.bunshoCode);
}

// --- Agreement ----------------------------------------------------------------------------

// Types a line blue when it shows an unset field, black otherwise, and black after it.
void fieldLine(word::Document& doc, const QString& text, bool blue, int paragraphMarks) {
    doc.setColor(blue ? word::kBlue : word::kBlack);
    doc.typeText(text);
    doc.setColor(word::kBlack);
    marks(doc, paragraphMarks);
}

void writeAgreement(db::Connection& conn, const WordRequest& req, word::Document& doc, const TypedText& typed) {
    const std::vector<DocumentLine> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    const CompanyInfo info = loadCompanyInfo(conn).value_or(CompanyInfo{});
    const QString party = loadParty(conn).value_or(QString());
    BodyWriter(doc, lines, typed, req.hideFirstParagraphNumber, QStringLiteral("◆◆")).write();

    const QString& b = kSignatureBlanks;
    doc.setColor(word::kBlack);
    doc.typeParagraph();
    fieldLine(doc, blankDate(4), false, 3);
    fieldLine(doc, b + info[1], info.unset(1), 1);
    fieldLine(doc, b + info[6] + QStringLiteral("　") + info[7] + QStringLiteral("　印"), info.unset(6) || info.unset(7),
              3);
    if (party == QLatin1String("1")) {
        fieldLine(doc, b + info[8], info.unset(8), 1);
        fieldLine(doc, b + info[9] + QStringLiteral("　") + info[10] + QStringLiteral("　印"),
                  info.unset(9) || info.unset(10), 0);
    } else if (party == QLatin1String("2") || party == QLatin1String("3")) {
        const int name = party == QLatin1String("2") ? 10 : 12;
        fieldLine(doc, b + info[1], info.unset(1), 1);
        fieldLine(doc, b + QStringLiteral("労働代表者　") + info[name] + QStringLiteral("　印"), info.unset(name), 0);
    }
}

// --- Notification and opinion letter ------------------------------------------------------

void writeNotification(db::Connection& conn, const WordRequest& req, word::Document& doc) {
    const CompanyInfo info = loadCompanyInfo(conn).value_or(CompanyInfo{});
    const QString party = loadParty(conn).value_or(QString());
    auto struck = [&](const QString& text) {
        doc.setDoubleStrikeThrough(true);
        doc.typeText(text);
        doc.setDoubleStrikeThrough(false);
    };
    const QString cont(8, QChar(0x3000));  // under the values of the eight-character labels

    // 就業規則（変更）届
    doc.setAlignment(Alignment::Center);
    doc.setFontSize(20);
    doc.typeText(QStringLiteral("就業規則"));
    if (req.sakusei)
        struck(QStringLiteral("（変更）"));
    else
        doc.typeText(QStringLiteral("（変更）"));
    doc.typeText(QStringLiteral("届"));
    doc.setFontSize(12);
    marks(doc, 2);
    doc.setAlignment(Alignment::Right);
    fieldLine(doc, blankDate(4), false, 2);
    doc.setAlignment(Alignment::Left);
    fieldLine(doc, officeBeforeChief(info[kOfficeColumn]) + kOfficeChief + QStringLiteral("　殿"),
              info.unset(kOfficeColumn), 3);
    doc.typeText(QStringLiteral("　今回、別添のとおり当社の就業規則を"));
    if (req.sakusei) {
        doc.typeText(QStringLiteral("作成"));
        struck(QStringLiteral("・変更"));
    } else {
        struck(QStringLiteral("作成・"));
        doc.typeText(QStringLiteral("変更"));
    }
    doc.typeText(QStringLiteral("しましたので、"));
    marks(doc, 1);
    fieldLine(doc, QStringLiteral("　意見書を添えて届け出します。"), false, 5);
    if (!info[15].isEmpty()) fieldLine(doc, QStringLiteral("労働保険番号　　") + info[15], info.unset(15), 2);
    fieldLine(doc, QStringLiteral("　　事業場名　　") + info[1], info.unset(1), 2);
    const QString label = QStringLiteral("　　　所在地　　");
    if (!info[2].isEmpty()) {
        fieldLine(doc, label + info[2], false, 1);
        fieldLine(doc, cont + info[3], info.unset(3), 1);
    } else {
        fieldLine(doc, label + info[3], info.unset(3), 1);
    }
    if (!info[4].isEmpty()) fieldLine(doc, cont + info[4], info.unset(4), 1);
    marks(doc, 1);
    fieldLine(doc, QStringLiteral("　　　ＴＥＬ　　") + info[5], info.unset(5), 2);
    fieldLine(doc, QStringLiteral("代表者職氏名　　") + info[6] + QStringLiteral("　") + info[7] + QStringLiteral("　印"),
              info.unset(6) || info.unset(7), 2);
    fieldLine(doc, QStringLiteral("　　　　業種　　") + info[13], info.unset(13), 2);
    fieldLine(doc, QStringLiteral("　　労働者数　　") + jptext::toFullWidth(info[14]) + QStringLiteral("人"),
              info.unset(14), 1);
    doc.insertPageBreak();

    // 意見書
    doc.setAlignment(Alignment::Center);
    doc.setFontSize(20);
    doc.typeText(QStringLiteral("意見書"));
    doc.setFontSize(12);
    marks(doc, 2);
    doc.setAlignment(Alignment::Right);
    fieldLine(doc, blankDate(4), false, 2);
    doc.setAlignment(Alignment::Left);
    fieldLine(doc, info[1], info.unset(1), 1);
    fieldLine(doc, info[6] + QStringLiteral("　") + info[7] + QStringLiteral("　殿"), info.unset(6) || info.unset(7), 3);
    fieldLine(doc,
              QStringLiteral("　") + blankDate(3) +
                  QStringLiteral("付をもって意見を求められた就業規則について、下記のとおり意見を提出します。"),
              false, 2);
    doc.setAlignment(Alignment::Center);
    fieldLine(doc, QStringLiteral("記"), false, 1);
    doc.setAlignment(Alignment::Left);
    marks(doc, 16);
    doc.setAlignment(Alignment::Right);
    const QString seal = QStringLiteral("　印");
    if (party == QLatin1String("1"))
        fieldLine(doc, info[8] + QStringLiteral("　") + info[9] + QStringLiteral("　") + info[10] + seal,
                  info.unset(8) || info.unset(9) || info.unset(10), 0);
    else if (party == QLatin1String("2"))
        fieldLine(doc, QStringLiteral("労働代表者　") + info[9] + QStringLiteral("　") + info[10] + seal,
                  info.unset(9) || info.unset(10), 0);
    else if (party == QLatin1String("3"))
        fieldLine(doc, QStringLiteral("労働代表者　") + info[11] + QStringLiteral("　") + info[12] + seal,
                  info.unset(11) || info.unset(12), 0);
}


}  // namespace

ui::Refusal checkWordRequest(db::Connection& conn, const WordRequest& req) {
    const bool companyRow = db::exists(conn, company::companyInfoTable(), {});
    // The workers' party is read at the end of agreements and of the opinion letter; a
    // company without it is refused before anything is written.
    auto partyRow = [&] { return db::exists(conn, company::partyTable(), {}); };
    if (req.kind == WordKind::Notification) {
        if (!companyRow || !partyRow()) return dataRefusal(kNoCompanyData);
        // The notification and the opinion letter print the company's values, and no
        // データ作成 has named one that shows nothing before them.
        if (const QString refusal = blankCompanyValueRefusal(conn, CompanyForm::Notification); !refusal.isEmpty())
            return dataRefusal(refusal);
        return {};
    }
    if (req.bunshoCode.isEmpty()) return kNoStyleChosen;
    if (req.kiteiCode.isEmpty()) return kNoRegulationChosen;
    if (!hasDocumentRows(conn, req.bunshoCode, req.kiteiCode))
        return noDocumentDataRefusal(conn, req.bunshoCode, req.kiteiCode,
                                     {QStringLiteral("データ作成"), QStringLiteral("設定項目の置換")},
                                     QStringLiteral("データをWordへ送る"));
    if (ui::Refusal r = datesRefusal(conn, req.bunshoCode, req.kiteiCode)) return r;
    if (!companyRow) return dataRefusal(kNoCompanyData);
    if (req.kind == WordKind::Agreement && !partyRow()) return dataRefusal(kNoCompanyData);
    // The party may have been changed after 設定項目の置換 refused it or let it pass; an
    // agreement is never written for a party that may not sign it.
    if (partyMayNotSign(conn, req.bunshoCode, req.kiteiCode)) return {kPartyMayNotSign, kPartyMayNotSignTitle};
    // The cover and an agreement's signature lines print company values as they stand.
    const bool cover = req.cover == CoverChoice::Both || req.cover == CoverChoice::CoverOnly;
    if (req.kind == WordKind::Agreement || cover)
        if (const QString refusal = blankCompanyValueRefusal(
                conn, req.kind == WordKind::Agreement ? CompanyForm::Signatures : CompanyForm::Cover);
            !refusal.isEmpty())
            return dataRefusal(refusal);
    return {};
}

void writeWordDocument(db::Connection& conn, const WordRequest& req, word::Document& doc, const TypedText& typed) {
    switch (req.kind) {
    case WordKind::Regulation: writeRegulation(conn, req, doc, typed); break;
    case WordKind::Agreement: writeAgreement(conn, req, doc, typed); break;
    case WordKind::Notification: writeNotification(conn, req, doc); break;
    }
}

QString wordFileName(db::Connection& conn, const WordRequest& req) {
    if (req.kind == WordKind::Notification)
        return req.sakusei ? QStringLiteral("就業規則届") : QStringLiteral("就業規則（変更）届");
    const std::optional<KiteiNames> k = loadKitei(conn, req.bunshoCode, req.kiteiCode);
    QString name = k ? k->seishiki : QString();
    // A formal name that shows nothing names no file.
    if (jptext::showsNoCharacter(name) && k) name = k->ryaku;
    return ui::safeFileName(name);
}

WordOutcome sendToWord(db::Connection& conn, const WordRequest& req, IfNotCurrent ifNotCurrent) {
    if (ui::Refusal r = checkWordRequest(conn, req)) return {std::move(r), {}, {}};
    // Document data that are not what the buttons would write now print old text or bare
    // markers: the user decides.
    // What the stored lines hold typed is read from the comparison, for the question and for the
    // colour of the lines alike.
    DataComparison current;
    if (req.kind != WordKind::Notification) current = compareDocumentData(conn, req.bunshoCode, req.kiteiCode);
    if (req.kind != WordKind::Notification && ifNotCurrent == IfNotCurrent::Ask) {
        // What 置換 waits for, where it would refuse for the order of creation.
        QString waitsFor;
        if (!current.asReplaced)
            if (const CreationOrder order = creationOrder(conn, req.kiteiCode, req.bunshoCode); !order.markers.isEmpty())
                waitsFor = creationOrderMessage(order);
        const KeptWording kept = keptWording(conn, req.bunshoCode, req.kiteiCode);
        // A reference marker without its row is named once, among those: where it stands, by its
        // line and its marker.
        std::vector<MarkerAt> bareAt;
        const QStringList bare = markersWithoutRows(conn, req.bunshoCode, req.kiteiCode, &bareAt, current.typed);
        const QStringList remaining = remainingReferences(conn, req.bunshoCode, req.kiteiCode, bareAt, current.typed);
        if (WordQuestion q = wordQuestion(current, remaining, waitsFor, kept, bare))
            return {{}, std::move(q), {}};
    }
    word::Document doc;
    writeWordDocument(conn, req, doc, current.typed);
    return {{}, {}, ui::writeAndOpen(currentCompany().name(), wordFileName(conn, req) + QStringLiteral(".docx"),
                                     [&](const QString& p) { doc.save(p); })};
}

}  // namespace exporting
