#include "export/WordOutput.h"

#include <QSet>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "export/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"

namespace exporting {
namespace {

using word::Alignment;

// True when a line's 種別 is the kind code of `kind`.
bool isKind(const QString& shubetsu, company::Kind kind) { return shubetsu == company::level(kind).shubetsu; }

const QString kTemplateHead = QStringLiteral("          ★テンプレート");
const QString kTemplateTail = QStringLiteral("を挿入してください★");
// Twenty full-width blanks: the indent of every signature line of an agreement.
const QString kSignatureBlanks = QString(20, QChar(0x3000));
const QString kNoCompanyData = QStringLiteral("基本設定のデータがありません。");
const QString kDataTitle = QStringLiteral("データの確認");

// One row of the document data.
struct Line {
    int junban = 0;
    QString shubetsu;
    QVariant bangou;
    QString sho, jo, kou, gou, maru;
    QString ketsugou, kaigyou, tmpl, honbun;
};

std::vector<Line> loadLines(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    db::Recordset rs = conn.query(
        QStringLiteral("select 順番, 種別, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 結合, 改行, "
                       "テンプレート, 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? "
                       "order by 順番"),
        {bunsho, kitei});
    std::vector<Line> lines;
    lines.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto t = [&](int c) { return rs.valueAt(r, c).toString(); };
        lines.push_back(Line{rs.valueAt(r, 0).toInt(), t(1), rs.valueAt(r, 2), t(3), t(4), t(5), t(6), t(7), t(8), t(9),
                             t(10), t(11)});
    }
    return lines;
}

bool holdsMarks(const QString& text) {
    return text.contains(company::kPhraseMark) || text.contains(company::kReferenceMark) ||
           text.contains(company::kBasicMark);
}

int integerOf(const Line& row) {
    bool ok = false;
    const int n = row.bangou.isNull() ? 0 : row.bangou.toString().trimmed().toInt(&ok);
    if (!ok)
        throw OutputError(QStringLiteral("作成データの%1行目の番号「%2」を整数として読めません。")
                              .arg(row.junban)
                              .arg(row.bangou.toString()));
    return n;
}

// The number of a chapter or article heading, in full-width digits; refused like a
// paragraph's number when it is no integer.
QString wideNumber(const Line& row) { return jptext::toFullWidthDigits(QString::number(integerOf(row))); }

// Company information by column (1 事業所名 ... 16 管轄の労基署); a field holding its
// own marker is unset and prints as that marker.
struct CompanyInfo {
    QString field[company::kCompanyInfoColumns + 1];
    const QString& operator[](int column) const { return field[column]; }
    bool unset(int column) const { return field[column] == company::companyInfoMarker(column); }
};

std::optional<CompanyInfo> loadCompanyInfo(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("select * from 企業情報"));
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    CompanyInfo info;
    for (int c = 1; c <= company::kCompanyInfoColumns; ++c) info.field[c] = rs.text(c);
    return info;
}

std::optional<QString> loadParty(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("select 代表労働者区分 from 代表労働者の選択"));
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    return rs.text(0);
}

// 正式名称 (and the short name) of the regulation record; nothing when there is none.
struct KiteiNames {
    QString seishiki, ryaku;
};
std::optional<KiteiNames> loadKitei(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    db::Recordset rs = conn.query(
        QStringLiteral("select 正式名称, 規程 from 規程 where 文章形式Code = ? and Code = ?"), {bunsho, kitei});
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    return KiteiNames{rs.text(0), rs.text(1)};
}

// A date line left blank for the user to fill in; it names the era of today.
QString blankDate(int blanks) {
    const QString b(blanks, QChar(0x3000));
    return jptext::currentEraName() + b + QStringLiteral("年") + b + QStringLiteral("月") + b + QStringLiteral("日");
}

// --- The level writers ------------------------------------------------------------------
//
// The preamble, paragraph, item, circled and kana sub-item writers are one writer with the
// constants of their level.

enum class PieceColour {
    Own,           // a continuation piece is coloured by its own text
    OwnThenBlack,  // ... and black follows it
    Callers,       // every piece keeps the colour chosen for the first
};

struct Level {
    QString kind;
    double indent;             // first-line indent in characters
    int blanks;                // the blank prefix of an unlabelled line, in half-width columns
    bool breakBeforeSingle;    // a single row with 改行 "1" begins a new paragraph first
    bool templates;            // template pieces are typed as the red placeholder line
    PieceColour colour;
    // The label prefix for 番号 n; empty: the blank prefix, and 番号 is not read at all
    // when there is no function.
    QString (*label)(int n, bool hideFirst);
};

QString kouLabel(int n, bool hideFirst) {
    if (hideFirst && n == 1) return {};
    const QString digits = QString::number(n);
    return (n < 10 ? jptext::toFullWidthDigits(digits) : digits) + QStringLiteral("  ");
}
QString gouLabel(int n, bool) {
    return (n < 10 ? QStringLiteral(" (") : QStringLiteral("(")) + QString::number(n) + QStringLiteral(")  ");
}
QString maruLabel(int n, bool) {
    const QString l = jptext::maruLabel(n);
    return QStringLiteral("    ") + (l.isEmpty() ? QStringLiteral("●") : l) + QStringLiteral("  ");
}
QString irohaLabel(int n, bool) {
    const QString l = jptext::irohaLabel(n);
    return QStringLiteral("      ") + (l.isEmpty() ? QStringLiteral("■") : l) + QStringLiteral("  ");
}

const Level kZenbun{company::kindCode(company::Kind::Preamble), 0, 2, true, false, PieceColour::Own, nullptr};
const Level kKou{company::kindCode(company::Kind::Paragraph), -1, 4, false, true, PieceColour::OwnThenBlack, kouLabel};
const Level kGou{company::kindCode(company::Kind::Item), -2, 6, false, true, PieceColour::OwnThenBlack, gouLabel};
const Level kMaru{company::kindCode(company::Kind::Circled), -3, 8, false, false, PieceColour::Callers, maruLabel};
const Level kIroha{company::kindCode(company::Kind::Kana), -4, 10, false, false, PieceColour::Callers, irohaLabel};

// The writer of a level whose elements may be stored in pieces; null for any other kind.
const Level* writerOf(const QString& shubetsu) {
    for (const Level* l : {&kZenbun, &kKou, &kGou, &kMaru, &kIroha})
        if (l->kind == shubetsu) return l;
    return nullptr;
}

// The single-sibling checks: the level, the warning's subject and the codes that name the
// parent.
struct SiblingCheck {
    const Level* level;
    QString subject;
    int parentCodes;  // 3: 章 条 項; 4: and 号; 5: and 号の細分丸
};
const SiblingCheck kSiblingChecks[] = {
    {&kGou, QStringLiteral("「号」"), 3},
    {&kMaru, QStringLiteral("「①」"), 4},
    {&kIroha, QStringLiteral("「イ」"), 5},
};

QString siblingKey(const QString& kind, const Line& row, int parentCodes) {
    QStringList k{kind, row.sho, row.jo, row.kou};
    if (parentCodes >= 4) k << row.gou;
    if (parentCodes >= 5) k << row.maru;
    return k.join(QChar(0x1F));
}

// The body of a regulation or agreement: every row of the document data in order, with
// headings, the level writers, template lines and single-sibling warnings.
class BodyWriter {
public:
    BodyWriter(word::Document& doc, const std::vector<Line>& lines, bool hideFirst, QString warningMarks)
        : m_doc(doc), m_lines(lines), m_hideFirst(hideFirst), m_warningMarks(std::move(warningMarks)) {
        // The parents that have a child numbered above 1, per level: they get no warning.
        for (const Line& l : m_lines) {
            bool ok = false;
            if (l.bangou.toString().trimmed().toInt(&ok) <= 1 || !ok) continue;
            for (const SiblingCheck& c : kSiblingChecks)
                if (l.shubetsu == c.level->kind) m_hasSecond.insert(siblingKey(l.shubetsu, l, c.parentCodes));
        }
    }

    void write() {
        for (m_pos = 0; m_pos < m_lines.size(); ++m_pos) {
            const Line& row = m_lines[m_pos];
            m_doc.setColor(holdsMarks(row.honbun) ? word::kBlue : word::kBlack);
            // The chapter row of the articles outside any chapter (章Code "00") prints
            // nothing, not even a placeholder line when it has no title.
            if (isKind(row.shubetsu, company::Kind::Chapter) && row.sho == QLatin1String("00")) continue;
            if (!row.honbun.isEmpty()) {
                writeRow(row);
            } else {
                templateLine(row.tmpl);
                // A first piece that is a template slot: the element's other pieces follow it.
                if (row.ketsugou == QLatin1String("1"))
                    if (const Level* lv = writerOf(row.shubetsu)) pieces(*lv);
            }
            m_doc.typeParagraph();
        }
    }

private:
    void writeRow(const Line& row) {
        const QString& k = row.shubetsu;
        if (isKind(k, company::Kind::Title)) {
            m_doc.setAlignment(Alignment::Center);
            m_doc.setBold(true);
            m_doc.setFontSize(14);
            m_doc.typeText(row.honbun);
            m_doc.setBold(false);
            m_doc.setFontSize(10.5);
        } else if (isKind(k, company::Kind::Chapter)) {
            m_doc.typeParagraph();
            m_doc.setAlignment(Alignment::Center);
            m_doc.setBold(true);
            m_doc.typeText(QStringLiteral("第") + wideNumber(row) + QStringLiteral("章  ") + row.honbun);
            m_doc.setBold(false);
        } else if (isKind(k, company::Kind::Article)) {
            m_doc.typeParagraph();
            m_doc.setAlignment(Alignment::Left);
            m_doc.typeText(QStringLiteral("第") + wideNumber(row) + QStringLiteral("条（") + row.honbun +
                           QStringLiteral("）"));
        } else if (k == kKou.kind) {
            element(kKou);
        } else if (k == kZenbun.kind) {
            m_doc.typeParagraph();
            element(kZenbun);
        } else {
            for (const SiblingCheck& c : kSiblingChecks) {
                if (k != c.level->kind) continue;
                element(*c.level);
                warnIfOnlyChild(c);
            }
        }
    }

    void templateLine(const QString& number) {
        m_doc.setAlignment(Alignment::Left);
        m_doc.setColor(word::kRed);
        m_doc.typeText(kTemplateHead + number + kTemplateTail);
        m_doc.setColor(word::kBlack);
    }

    void warnIfOnlyChild(const SiblingCheck& c) {
        const Line& row = m_lines[m_pos];
        if (m_hasSecond.contains(siblingKey(c.level->kind, row, c.parentCodes))) return;
        m_doc.typeParagraph();
        m_doc.setColor(word::kRed);
        m_doc.typeText(QStringLiteral("          ") + m_warningMarks + c.subject +
                       QStringLiteral("が１つだけです（本行は必ず削除してください）◆◆ "));
        m_doc.setColor(word::kBlack);
    }

    void pieceColour(const Level& lv, const Line& piece) {
        if (lv.colour != PieceColour::Callers) m_doc.setColor(holdsMarks(piece.honbun) ? word::kBlue : word::kBlack);
    }

    // One element from the current row: the first (or only) piece and the continuation
    // pieces that follow it (結合 2, 3, ... in turn). Leaves m_pos on the last piece typed;
    // does not end the last paragraph.
    void element(const Level& lv) {
        m_doc.setAlignment(Alignment::Left);
        m_doc.setFirstLineIndent(lv.indent);
        const Line& row = m_lines[m_pos];
        const QString blank(lv.blanks, QLatin1Char(' '));
        QString label = blank;
        if (lv.label) {
            label = lv.label(integerOf(row), m_hideFirst);
            if (label.isEmpty()) label = blank;
        }
        if (row.ketsugou.isEmpty()) {
            if (row.kaigyou != QLatin1String("1")) {
                m_doc.typeText(label + row.honbun);
            } else if (lv.templates && !row.tmpl.isEmpty()) {
                templateLine(row.tmpl);
            } else {
                if (lv.breakBeforeSingle) m_doc.typeParagraph();
                m_doc.typeText(blank + row.honbun);
            }
            return;
        }
        if (row.ketsugou != QLatin1String("1")) return;  // a continuation piece met on its own
        m_doc.typeText(label + row.honbun);
        pieces(lv);
    }

    // The continuation pieces that follow the current row (結合 2, 3, ... in turn); leaves
    // m_pos on the last piece typed.
    void pieces(const Level& lv) {
        const QString blank(lv.blanks, QLatin1Char(' '));
        for (int k = 2; m_pos + 1 < m_lines.size(); ++k) {
            const Line& piece = m_lines[m_pos + 1];
            bool ok = false;
            if (piece.ketsugou.trimmed().toInt(&ok) != k || !ok) break;
            ++m_pos;
            if (piece.kaigyou == QLatin1String("1")) {
                m_doc.typeParagraph();
                if (lv.templates && !piece.tmpl.isEmpty()) {
                    templateLine(piece.tmpl);
                    continue;
                }
                pieceColour(lv, piece);
                m_doc.typeText(blank + piece.honbun);
            } else {
                pieceColour(lv, piece);
                m_doc.typeText(piece.honbun);
            }
            if (lv.colour == PieceColour::OwnThenBlack) m_doc.setColor(word::kBlack);
        }
    }

    word::Document& m_doc;
    const std::vector<Line>& m_lines;
    const bool m_hideFirst;
    const QString m_warningMarks;
    QSet<QString> m_hasSecond;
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

void writeContents(word::Document& doc, const QString& title, const std::vector<Line>& lines) {
    doc.setAlignment(Alignment::Center);
    doc.setFontSize(18);
    doc.typeText(QStringLiteral("目　次"));
    marks(doc, 2);
    for (const Line& l : lines) {
        if (isKind(l.shubetsu, company::Kind::Title)) {
            doc.setAlignment(Alignment::Left);
            doc.setFontSize(12);
            doc.typeText(title);
            doc.setFontSize(10.5);
            marks(doc, 2);
        } else if (isKind(l.shubetsu, company::Kind::Chapter)) {
            if (l.sho == QLatin1String("00")) continue;
            doc.setAlignment(Alignment::Left);
            doc.typeText(QStringLiteral("第") + wideNumber(l) + QStringLiteral("章  ") + l.honbun);
            doc.typeParagraph();
        } else if (isKind(l.shubetsu, company::Kind::Article)) {
            doc.setAlignment(Alignment::Left);
            doc.typeText(QStringLiteral("　第") + wideNumber(l) + QStringLiteral("条（") + l.honbun +
                         QStringLiteral("）"));
            doc.typeParagraph();
        }
    }
    doc.setFontSize(10.5);
    doc.insertPageBreak();
}

// 付則: the effective date, then one line per revision date.
void writeSupplementary(word::Document& doc, const std::vector<EffectiveDate>& dates, const QString& seishiki,
                        const QString& style) {
    doc.setColor(word::kBlack);
    doc.typeParagraph();
    if (dates.empty()) return;
    const QString subject = seishiki.endsWith(QStringLiteral("規程")) ? QStringLiteral("この規程は")
                                                                      : QStringLiteral("この規則は");
    doc.typeText(QStringLiteral("付則　") + subject + dates.front().printed +
                 (style == QLatin1String("1") ? QStringLiteral("から施行する。") : QStringLiteral("から施行します。")));
    doc.typeParagraph();
    for (size_t i = 1; i < dates.size(); ++i) {
        doc.typeText(QStringLiteral("　　　") + dates[i].printed + QStringLiteral("改訂"));
        doc.typeParagraph();
    }
}

void writeRegulation(db::Connection& conn, const WordRequest& req, word::Document& doc) {
    const std::vector<Line> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    const std::vector<EffectiveDate> dates = effectiveDates(conn, req.kiteiCode);
    const std::optional<CompanyInfo> info = loadCompanyInfo(conn);
    const std::optional<KiteiNames> kitei = loadKitei(conn, req.bunshoCode, req.kiteiCode);
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::CoverOnly)
        writeCover(doc, requireKitei(kitei).seishiki, info ? (*info)[1] : QString());
    if (req.cover == CoverChoice::Both || req.cover == CoverChoice::ContentsOnly)
        writeContents(doc, requireKitei(kitei).seishiki, lines);
    BodyWriter(doc, lines, req.hideFirstParagraphNumber, QStringLiteral("◆◆◆")).write();
    // The lines are those of the chosen writing style.
    writeSupplementary(doc, dates, kitei ? kitei->seishiki : QString(), req.bunshoCode);
}

// --- Agreement ----------------------------------------------------------------------------

// Types a line blue when it shows an unset field, black otherwise, and black after it.
void fieldLine(word::Document& doc, const QString& text, bool blue, int paragraphMarks) {
    doc.setColor(blue ? word::kBlue : word::kBlack);
    doc.typeText(text);
    doc.setColor(word::kBlack);
    marks(doc, paragraphMarks);
}

void writeAgreement(db::Connection& conn, const WordRequest& req, word::Document& doc) {
    const std::vector<Line> lines = loadLines(conn, req.bunshoCode, req.kiteiCode);
    const CompanyInfo info = loadCompanyInfo(conn).value_or(CompanyInfo{});
    const QString party = loadParty(conn).value_or(QString());
    BodyWriter(doc, lines, req.hideFirstParagraphNumber, QStringLiteral("◆◆")).write();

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

std::optional<WordRefusal> checkWordRequest(db::Connection& conn, const WordRequest& req) {
    auto dataRefusal = [](const QString& text) { return WordRefusal{text, kDataTitle, false}; };
    auto hasRow = [&](const QString& sql, const QVariantList& params = {}) {
        return conn.scalar(sql, params).isValid();
    };
    const bool companyRow = hasRow(QStringLiteral("select 1 from 企業情報 limit 1"));
    // The workers' party is read at the end of agreements and of the opinion letter; a
    // company without it is refused before anything is written.
    auto partyRow = [&] { return hasRow(QStringLiteral("select 1 from 代表労働者の選択 limit 1")); };
    if (req.kind == WordKind::Notification) {
        if (!companyRow || !partyRow()) return dataRefusal(kNoCompanyData);
        return std::nullopt;
    }
    if (req.bunshoCode.isEmpty())
        return WordRefusal{QStringLiteral("文章形式を指定してください。"), QStringLiteral("文章形式の指定"), false};
    if (req.kiteiCode.isEmpty())
        return WordRefusal{QStringLiteral("処理するデータを指定してください。"), QStringLiteral("データ指定の確認"),
                           true};
    if (!hasRow(QStringLiteral("select 1 from 作成データ where 文章形式Code = ? and 規程Code = ? limit 1"),
                {req.bunshoCode, req.kiteiCode}))
        return dataRefusal(QStringLiteral("データがありません。"));
    if (!hasRow(QStringLiteral("select 1 from 施行日 where 規程Code = ? limit 1"), {req.kiteiCode}))
        return dataRefusal(QStringLiteral("日付のデータがありません。"));
    if (!companyRow) return dataRefusal(kNoCompanyData);
    if (req.kind == WordKind::Agreement && !partyRow()) return dataRefusal(kNoCompanyData);
    return std::nullopt;
}

void writeWordDocument(db::Connection& conn, const WordRequest& req, word::Document& doc) {
    switch (req.kind) {
    case WordKind::Regulation: writeRegulation(conn, req, doc); break;
    case WordKind::Agreement: writeAgreement(conn, req, doc); break;
    case WordKind::Notification: writeNotification(conn, req, doc); break;
    }
}

QString wordFileName(db::Connection& conn, const WordRequest& req) {
    if (req.kind == WordKind::Notification)
        return req.sakusei ? QStringLiteral("就業規則届") : QStringLiteral("就業規則（変更）届");
    const std::optional<KiteiNames> k = loadKitei(conn, req.bunshoCode, req.kiteiCode);
    QString name = k ? k->seishiki : QString();
    if (name.trimmed().isEmpty() && k) name = k->ryaku;
    return ui::safeFileName(name);
}

std::optional<WordRefusal> sendToWord(db::Connection& conn, const WordRequest& req, QString* written) {
    if (std::optional<WordRefusal> r = checkWordRequest(conn, req)) {
        ui::MsgBox(r->text, ui::Buttons::OK, ui::Icon::Critical, r->title);
        return r;
    }
    word::Document doc;
    writeWordDocument(conn, req, doc);
    const QString path = ui::writeAndOpen(wordFileName(conn, req) + QStringLiteral(".docx"),
                                           [&](const QString& p) { doc.save(p); });
    if (written) *written = path;
    return std::nullopt;
}

}  // namespace exporting
