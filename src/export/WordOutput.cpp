#include "export/WordOutput.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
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
#include "export/Writer.h"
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

// Twenty full-width blanks: the indent of every signature line of an agreement.
const QString kSignatureBlanks = QString(20, QChar(0x3000));
// What follows a name that signs: the place of its seal.
const QString kSeal = QStringLiteral("　印");

// The document data of a regulation in a writing style, in order.
std::vector<DocumentLine> loadLines(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return readLines(conn, company::documentTable(),
                     company::ElementKey::fromCodes(bunsho, kitei, {}).composition(Kind::Title, company::Scope::Subtree),
                     LinePart::Place | LinePart::Words | LinePart::Layout);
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

// Company information by column (1 事業所名 ... 16 管轄の労基署); a field unset
// (company::companyInfoIsUnset: its own marker, or nothing) prints as it stands, nothing typed.
struct CompanyInfo {
    QString field[company::kCompanyInfoColumns + 1];
    // What the field holds, to decide whether the form prints it at all.
    const QString& operator[](int column) const { return field[column]; }
    // What the column prints, as it stands (the writer notes the column printed): the value as the
    // line shows it where the field is set (`shown`: the office before its chief, the number of
    // workers in full width), typed; an unset one as the clerk sees it everywhere, its marker
    // never widened.
    Held value(int column) const { return value(column, field[column]); }
    Held value(int column, const QString& shown) const {
        if (company::companyInfoIsUnset(column, field[column])) return Held(field[column], {}, column);
        return Held(shown, {{0, shown.size()}}, column);
    }
};

std::optional<CompanyInfo> loadCompanyInfo(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("select * from ") + db::quoted(company::companyInfoTable()));
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    CompanyInfo info;
    for (int c = 1; c <= company::kCompanyInfoColumns; ++c) info.field[c] = rs.text(c);
    return info;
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
    BodyWriter(Writer& w, const std::vector<DocumentLine>& lines, const TypedText& typed, bool hideFirst,
               QString warningMarks)
        : m_w(w), m_lines(lines), m_typed(typed), m_hideFirst(hideFirst), m_warningMarks(std::move(warningMarks)) {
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
            if (printsNothing(row)) continue;
            if (!row.text.isEmpty()) {
                writeRow(row);
            } else {
                m_w.typeTemplateSlot(row.templateNumber);
                // A first piece that is a template slot: the element's other pieces follow it.
                if (row.isFirstPiece())
                    if (const PrintForm* f = writerForm(row.shubetsu)) laterPieces(*f);
            }
            m_w.typeParagraph();
        }
    }

private:
    void writeRow(const DocumentLine& row) {
        if (row.is(Kind::Title)) {
            m_w.setAlignment(Alignment::Center);
            m_w.setBold(true);
            m_w.setFontSize(14);
            // The name as it shows: no value takes a place in a title.
            m_w.type(jptext::asShown(row.text));
            m_w.setBold(false);
            m_w.setFontSize(10.5);
        } else if (row.is(Kind::Chapter)) {
            heading(Alignment::Center);
            m_w.setBold(true);
            m_w.type(headingOf(row, Kind::Chapter) + QStringLiteral("  "));
            typeLine(row);
            m_w.setBold(false);
        } else if (row.is(Kind::Article)) {
            heading(Alignment::Left);
            m_w.type(headingOf(row, Kind::Article) + QStringLiteral("（"));
            typeLine(row);
            m_w.type(QStringLiteral("）"));
        } else if (const PrintForm* f = writerForm(row.shubetsu)) {
            if (row.is(Kind::Preamble)) m_w.typeParagraph();  // a preamble line begins after an empty paragraph
            element(*f);
            for (const SiblingCheck& c : kSiblingChecks)
                if (c.kind == f->kind) warnIfOnlyChild(c);
        }
    }

    // A line's text, with what it holds typed.
    void typeLine(const DocumentLine& line) { m_w.type(line, m_typed); }

    // Begins a heading after a blank line. A heading keeps with the paragraph after it, as a
    // word processor's own headings do, so that no page ends with one; the blank line after a
    // heading that leads to another (a chapter's to its first article) keeps with that one.
    void heading(Alignment alignment) {
        const std::vector<word::Paragraph>& ps = m_w.paragraphs();
        m_w.setKeepWithNext(ps.size() >= 2 && ps[ps.size() - 2].keepWithNext);
        m_w.typeParagraph();
        m_w.setAlignment(alignment);
        m_w.setKeepWithNext(true);
    }

    void warnIfOnlyChild(const SiblingCheck& c) {
        const DocumentLine& row = m_lines[m_pos];
        if (m_hasSecond.contains(siblingKey(c.kind, row))) return;
        m_w.typeParagraph();
        m_w.typeToActOn(QStringLiteral("          ") + m_warningMarks + c.subject +
                        QStringLiteral("が１つだけです（本行は必ず削除してください）◆◆ "));
    }

    // One element from the current row: the first (or only) piece and the later pieces
    // that follow it. Leaves m_pos on the last piece typed; does not end the last paragraph.
    void element(const PrintForm& f) {
        m_w.setAlignment(Alignment::Left);
        m_w.setFirstLineIndent(f.indent);
        const DocumentLine& row = m_lines[m_pos];
        const QString blank = blanks(f.blanks);
        QString label = blank;
        if (f.label) {
            label = f.label(integerOf(row), m_hideFirst);
            if (label.isEmpty()) label = blank;
        }
        if (row.ketsugou.isEmpty()) {
            if (!row.lineBreak) {
                m_w.type(label);
            } else if (!row.templateNumber.isEmpty()) {
                m_w.typeTemplateSlot(row.templateNumber);
                return;
            } else {
                if (f.breakBeforeSingle) m_w.typeParagraph();
                m_w.type(blank);
            }
            typeLine(row);
            return;
        }
        if (!row.isFirstPiece()) return;  // a later piece met on its own
        m_w.type(label);
        typeLine(row);
        laterPieces(f);
    }

    // The later pieces of the element whose first piece is the current row; leaves m_pos on the
    // last of them.
    void laterPieces(const PrintForm& f) { m_pos = typeLaterPieces(m_w, f, m_lines, m_pos, m_typed); }

    Writer& m_w;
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

void marks(Writer& w, int n) {
    for (int i = 0; i < n; ++i) w.typeParagraph();
}

KiteiNames requireKitei(const std::optional<KiteiNames>& k) {
    if (!k) throw OutputError(QStringLiteral("規程のデータがありません。"));
    return *k;
}

void writeCover(Writer& w, const QString& title, const CompanyInfo& info) {
    w.setAlignment(Alignment::Center);
    marks(w, 10);
    int after = 0;
    // The name as it shows, sized by what shows of it.
    const QString shown = jptext::asShown(title);
    w.setFontSize(coverTitleSize(shown.size(), &after));
    w.type(shown);
    w.setFontSize(10.5);
    marks(w, after);
    marks(w, 12);
    w.setFontSize(12);
    w.type(info.value(1));
    w.typeParagraph();
    w.setFontSize(10.5);
    w.insertPageBreak();
}

void writeContents(Writer& w, const QString& title, const std::vector<DocumentLine>& lines, const TypedText& typed) {
    w.setAlignment(Alignment::Center);
    w.setFontSize(18);
    w.type(QStringLiteral("目　次"));
    marks(w, 2);
    // A chapter's line keeps with the line after it, as the body's headings do, so that no
    // contents page ends with one; the last line the contents print has none after it.
    const auto listed = [](const DocumentLine& l) {
        return l.is(Kind::Article) || (l.is(Kind::Chapter) && !printsNothing(l));
    };
    const auto last = std::find_if(lines.rbegin(), lines.rend(), listed);
    for (const DocumentLine& l : lines) {
        if (l.is(Kind::Title)) {
            w.setAlignment(Alignment::Left);
            w.setFontSize(12);
            w.type(jptext::asShown(title));
            w.setFontSize(10.5);
            marks(w, 2);
        } else if (l.is(Kind::Chapter)) {
            if (printsNothing(l)) continue;
            w.setAlignment(Alignment::Left);
            w.setKeepWithNext(&l != &*last);
            w.type(headingOf(l, Kind::Chapter) + QStringLiteral("  "));
            w.type(l, typed);  // with what it holds typed, as the body prints it
            w.typeParagraph();
        } else if (l.is(Kind::Article)) {
            w.setAlignment(Alignment::Left);
            w.type(QStringLiteral("　") + headingOf(l, Kind::Article) + QStringLiteral("（"));
            w.type(l, typed);
            w.type(QStringLiteral("）"));
            w.typeParagraph();
        }
    }
    w.setFontSize(10.5);
    w.insertPageBreak();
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
void writeSupplementary(Writer& w, const std::vector<EffectiveDate>& dates, const QString& self,
                        const QString& style) {
    w.typeParagraph();
    if (dates.empty()) return;
    const QString subject = self + QStringLiteral("は");
    w.type(QStringLiteral("付則　") + subject + dates.front().printed +
           (style == QLatin1String("1") ? QStringLiteral("から施行する。") : QStringLiteral("から施行します。")));
    // The heading of the revisions below it: never alone at the foot of a page.
    w.setKeepWithNext(true);
    w.typeParagraph();
    for (size_t i = 1; i < dates.size(); ++i) {
        // A day held twice (a file from before such dates were refused) prints once; the
        // dates come in date order, so its rows stand together.
        if (dates[i].printed == dates[i - 1].printed) continue;
        w.type(QStringLiteral("　　　") + dates[i].printed + QStringLiteral("改訂"));
        w.typeParagraph();
    }
}

void writeRegulation(db::Connection& conn, const WordRequest& req, Writer& w, const TypedText& typed) {
    const std::vector<DocumentLine> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    const std::vector<EffectiveDate> dates = effectiveDates(conn, req.kiteiCode);
    const std::optional<KiteiNames> kitei = loadKitei(conn, req.bunshoCode, req.kiteiCode);
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::CoverOnly)
        writeCover(w, requireKitei(kitei).seishiki, loadCompanyInfo(conn).value_or(CompanyInfo{}));
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::ContentsOnly)
        writeContents(w, requireKitei(kitei).seishiki, lines, typed);
    BodyWriter(w, lines, typed, req.hideFirstParagraphNumber, QStringLiteral("◆◆◆")).write();
    // The lines are those of the chosen writing style.
    writeSupplementary(w, dates, selfName(lines, kitei ? kitei->seishiki : QString()), req.bunshoCode);
}

// --- Agreement ----------------------------------------------------------------------------

// A line of the program's words and company values, then its paragraph marks.
void fieldLine(Writer& w, std::initializer_list<Held> parts, int paragraphMarks) {
    for (const Held& part : parts) w.type(part);
    marks(w, paragraphMarks);
}

// The signature lines that end an agreement, for the workers' party chosen.
void writeSignatures(Writer& w, const CompanyInfo& info, const QString& party) {
    const QString& b = kSignatureBlanks;
    w.typeParagraph();
    fieldLine(w, {blankDate(4)}, 3);
    fieldLine(w, {b, info.value(1)}, 1);
    fieldLine(w, {b, info.value(6), QStringLiteral("　"), info.value(7), kSeal}, 3);
    if (party == QLatin1String("1")) {
        fieldLine(w, {b, info.value(8)}, 1);
        fieldLine(w, {b, info.value(9), QStringLiteral("　"), info.value(10), kSeal}, 0);
    } else if (party == QLatin1String("2") || party == QLatin1String("3")) {
        const int name = party == QLatin1String("2") ? 10 : 12;
        fieldLine(w, {b, info.value(1)}, 1);
        fieldLine(w, {b, QStringLiteral("労働代表者　"), info.value(name), kSeal}, 0);
    }
}

void writeAgreement(db::Connection& conn, const WordRequest& req, Writer& w, const TypedText& typed) {
    const std::vector<DocumentLine> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    BodyWriter(w, lines, typed, req.hideFirstParagraphNumber, QStringLiteral("◆◆")).write();
    writeSignatures(w, loadCompanyInfo(conn).value_or(CompanyInfo{}), workersParty(conn).value_or(QString()));
}

// --- Notification and opinion letter ------------------------------------------------------

// The head of a form: its title (typed by `title`) centred, then the date line to fill in.
void formHead(Writer& w, const std::function<void()>& title) {
    w.setAlignment(Alignment::Center);
    w.setFontSize(20);
    title();
    w.setFontSize(12);
    marks(w, 2);
    w.setAlignment(Alignment::Right);
    fieldLine(w, {blankDate(4)}, 2);
    w.setAlignment(Alignment::Left);
}

// The notification and the opinion letter, for the workers' party chosen.
void writeNotificationForms(Writer& w, const WordRequest& req, const CompanyInfo& info, const QString& party) {
    auto struck = [&](const QString& text) {
        w.setDoubleStrikeThrough(true);
        w.type(text);
        w.setDoubleStrikeThrough(false);
    };
    const QString cont(8, QChar(0x3000));  // under the values of the eight-character labels
    const QString space = QStringLiteral("　");

    // 就業規則（変更）届
    formHead(w, [&] {
        w.type(QStringLiteral("就業規則"));
        if (req.sakusei)
            struck(QStringLiteral("（変更）"));
        else
            w.type(QStringLiteral("（変更）"));
        w.type(QStringLiteral("届"));
    });
    fieldLine(w,
              {info.value(kOfficeColumn, officeBeforeChief(info[kOfficeColumn])), kOfficeChief + QStringLiteral("　殿")},
              3);
    w.type(QStringLiteral("　今回、別添のとおり当社の就業規則を"));
    if (req.sakusei) {
        w.type(QStringLiteral("作成"));
        struck(QStringLiteral("・変更"));
    } else {
        struck(QStringLiteral("作成・"));
        w.type(QStringLiteral("変更"));
    }
    w.type(QStringLiteral("しましたので、"));
    marks(w, 1);
    fieldLine(w, {QStringLiteral("　意見書を添えて届け出します。")}, 5);
    if (!info[15].isEmpty()) fieldLine(w, {QStringLiteral("労働保険番号　　"), info.value(15)}, 2);
    fieldLine(w, {QStringLiteral("　　事業場名　　"), info.value(1)}, 2);
    const QString label = QStringLiteral("　　　所在地　　");
    if (!info[2].isEmpty()) {
        fieldLine(w, {label, info.value(2)}, 1);
        fieldLine(w, {cont, info.value(3)}, 1);
    } else {
        fieldLine(w, {label, info.value(3)}, 1);
    }
    if (!info[4].isEmpty()) fieldLine(w, {cont, info.value(4)}, 1);
    marks(w, 1);
    fieldLine(w, {QStringLiteral("　　　ＴＥＬ　　"), info.value(5)}, 2);
    fieldLine(w, {QStringLiteral("代表者職氏名　　"), info.value(6), space, info.value(7), kSeal}, 2);
    fieldLine(w, {QStringLiteral("　　　　業種　　"), info.value(13)}, 2);
    fieldLine(w, {QStringLiteral("　　労働者数　　"), info.value(14, jptext::toFullWidth(info[14])), QStringLiteral("人")}, 1);
    w.insertPageBreak();

    // 意見書
    formHead(w, [&] { w.type(QStringLiteral("意見書")); });
    fieldLine(w, {info.value(1)}, 1);
    fieldLine(w, {info.value(6), space, info.value(7), QStringLiteral("　殿")}, 3);
    fieldLine(w,
              {QStringLiteral("　") + blankDate(3) +
               QStringLiteral("付をもって意見を求められた就業規則について、下記のとおり意見を提出します。")},
              2);
    w.setAlignment(Alignment::Center);
    fieldLine(w, {QStringLiteral("記")}, 1);
    w.setAlignment(Alignment::Left);
    marks(w, 16);
    w.setAlignment(Alignment::Right);
    if (party == QLatin1String("1"))
        fieldLine(w, {info.value(8), space, info.value(9), space, info.value(10), kSeal}, 0);
    else if (party == QLatin1String("2"))
        fieldLine(w, {QStringLiteral("労働代表者　"), info.value(9), space, info.value(10), kSeal}, 0);
    else if (party == QLatin1String("3"))
        fieldLine(w, {QStringLiteral("労働代表者　"), info.value(11), space, info.value(12), kSeal}, 0);
}

void writeNotification(db::Connection& conn, const WordRequest& req, Writer& w) {
    writeNotificationForms(w, req, loadCompanyInfo(conn).value_or(CompanyInfo{}), workersParty(conn).value_or(QString()));
}


// The checks of the request but the company values its form prints (formRefusal): style,
// regulation, document data, effective dates, company information and the workers' party.
ui::Refusal requestRefusal(db::Connection& conn, const WordRequest& req) {
    const bool companyRow = db::exists(conn, company::companyInfoTable(), {});
    // The workers' party is read at the end of agreements and of the opinion letter; a
    // company without it is refused before anything is written.
    auto partyRow = [&] { return db::exists(conn, company::partyTable(), {}); };
    if (req.kind == WordKind::Notification) {
        if (!companyRow || !partyRow()) return dataRefusal(kNoCompanyData);
        if (const QString r = unchosenPartyRefusal(conn, PartyUse::OpinionLetter); !r.isEmpty()) return dataRefusal(r);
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
    if (req.kind == WordKind::Agreement)
        if (const QString r = unchosenPartyRefusal(conn, PartyUse::Signatures); !r.isEmpty()) return dataRefusal(r);
    // The party may have been changed after 設定項目の置換 refused it or let it pass; an
    // agreement is never written for a party that may not sign it.
    if (partyMayNotSign(conn, req.bunshoCode, req.kiteiCode)) return {kPartyMayNotSign, kPartyMayNotSignTitle};
    return {};
}

// The refusal of the company values the requested form prints as nothing: the notification and
// the opinion letter (no データ作成 has named one that shows nothing before them), the cover and
// an agreement's signature lines, which print them as they stand.
ui::Refusal formRefusal(db::Connection& conn, const WordRequest& req) {
    std::optional<CompanyForm> form;
    if (req.kind == WordKind::Notification) form = CompanyForm::Notification;
    else if (req.kind == WordKind::Agreement) form = CompanyForm::Signatures;
    else if (req.cover == CoverChoice::Both || req.cover == CoverChoice::CoverOnly) form = CompanyForm::Cover;
    // The body of a regulation or an agreement prints the company values its lines hold.
    std::optional<Body> body;
    if (req.kind != WordKind::Notification) body = Body{req.bunshoCode, req.kiteiCode};
    if (const QString refusal = blankCompanyValueRefusal(conn, form, body); !refusal.isEmpty()) return dataRefusal(refusal);
    return {};
}

}  // namespace

std::set<int> companyColumnsPrinted(db::Connection& conn, CompanyForm form) {
    const std::optional<CompanyInfo> info = loadCompanyInfo(conn);
    if (!info) return {};
    const QString party = workersParty(conn).value_or(QString());
    // Written into a document of its own, never saved.
    word::Document scratch;
    Writer w(scratch);
    switch (form) {
    case CompanyForm::Cover: writeCover(w, QString(), *info); break;
    case CompanyForm::Signatures: writeSignatures(w, *info, party); break;
    case CompanyForm::Notification: {
        WordRequest req;
        req.kind = WordKind::Notification;
        writeNotificationForms(w, req, *info, party);
        break;
    }
    }
    return w.companyColumnsTyped();
}

ui::Refusal checkWordRequest(db::Connection& conn, const WordRequest& req) {
    if (ui::Refusal r = requestRefusal(conn, req)) return r;
    return formRefusal(conn, req);
}

void writeWordDocument(db::Connection& conn, const WordRequest& req, word::Document& doc, const TypedText& typed) {
    Writer w(doc);
    switch (req.kind) {
    case WordKind::Regulation: writeRegulation(conn, req, w, typed); break;
    case WordKind::Agreement: writeAgreement(conn, req, w, typed); break;
    case WordKind::Notification: writeNotification(conn, req, w); break;
    }
    w.finish();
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
    if (ui::Refusal r = requestRefusal(conn, req)) return {std::move(r), {}, {}};
    // Document data that are not what the buttons would write now print old text or bare
    // markers: the user decides.
    // What the stored lines hold typed is read from the comparison, for the question and for the
    // colour of the lines alike.
    DataComparison current;
    if (req.kind != WordKind::Notification) current = compareDocumentData(conn, req.bunshoCode, req.kiteiCode);
    // What データ作成 would refuse now is named before anything prints, as データ作成 names it.
    // It names every value that shows nothing at once, the company's too: before the form's own.
    if (!current.refused.isEmpty()) return {dataRefusal(current.refused), {}, {}};
    if (ui::Refusal r = formRefusal(conn, req)) return {std::move(r), {}, {}};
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
