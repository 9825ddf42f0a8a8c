/*
 * Builds, finds, renames and checks codes held between two identical marks in a text, and ties
 * some of those codes to numbered company-information columns. Renaming lets the closing mark of
 * one marker open the next, while the check of typed text consumes each whole marker with both its
 * marks, so the two read adjoining markers differently. For the columns, a number becomes a code
 * and the code a marker, and that marker stored in its own column means unset.
 */
#include "company/Markers.h"

#include "company/ReferenceWording.h"

namespace company {

namespace {
QString wrap(QChar mark, const QString& code) { return QString(mark) + code + mark; }
}  // namespace

QString phraseMarker(const QString& code) { return wrap(kPhraseMark, code); }
QString basicMarker(const QString& code) { return wrap(kBasicMark, code); }
QString refMarker(const QString& code) { return wrap(kReferenceMark, code); }

QStringList markerCodes(const QString& text, QChar mark) {
    QStringList out;
    // Each position is that of an opening mark, so the code starts one character later.
    for (qsizetype at : markerPositions(text, mark)) out << text.mid(at + 1, kMarkerCodeLength);
    return out;
}

bool holdsAnyOf(const QString& text, QStringView marks) {
    for (QChar mark : marks)
        if (text.contains(mark)) return true;
    return false;
}

db::Where columnHoldsAnyOf(const QString& column, QStringView marks) {
    // No mark: no text holds one, as holdsAnyOf says.
    if (marks.isEmpty()) return db::Where{}.raw(QStringLiteral("1 = 0"));
    QStringList terms;
    QVariantList values;
    for (QChar mark : marks) {
        terms << QStringLiteral("instr(%1, ?) > 0").arg(db::quoted(column));
        values << QString(mark);
    }
    // The parentheses keep the alternatives together if the condition is joined to others with
    // "and". Values are bound in the order of their placeholders, one per mark.
    return db::Where{}.raw(QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')'), values);
}

bool usesMarker(const QString& text, QChar mark, const QString& code) {
    // An empty code would search for two marks side by side, which "★0001★★0002★" holds between
    // its markers.
    return !code.isEmpty() && text.contains(wrap(mark, code));
}

// Reads only the original text, so a new code is not itself renamed and two codes can be swapped
// in one call. With 0001 to 0005 and 0002 to 0006, "★0001★0002★" becomes "★0005★0006★".
QString renamedMarkers(const QString& text, QChar mark, const QHash<QString, QString>& codes) {
    if (codes.isEmpty()) return text;
    QString out;
    qsizetype copied = 0;  // text before this is in out
    for (qsizetype i = text.indexOf(mark); i >= 0 && i + kMarkerCodeLength + 1 < text.size();
         i = text.indexOf(mark, i + 1)) {
        const qsizetype close = i + kMarkerCodeLength + 1;
        if (text.at(close) != mark) continue;
        const auto to = codes.constFind(text.mid(i + 1, kMarkerCodeLength));
        if (to == codes.constEnd()) continue;
        // Copies through the opening mark; the closing mark stays uncopied and goes out with the
        // next piece.
        out += QStringView(text).mid(copied, i + 1 - copied);
        out += *to;
        copied = close;
        i = close - 1;  // the closing mark is read again
    }
    // A replacement sets this to at least 5, so 0 means that nothing was renamed.
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

namespace {
bool isMark(QChar c) { return c == kPhraseMark || c == kBasicMark || c == kReferenceMark; }
// Only ASCII digits count; QChar::isDigit would also accept full-width ones.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// The length of the whole marker that begins at i (0 when none does).
int wholeMarkerAt(const QString& text, int i) {
    const int close = i + kMarkerCodeLength + 1;
    if (close >= text.size() || text.at(close) != text.at(i)) return 0;
    for (int k = i + 1; k < close; ++k)
        if (!isDigit(text.at(k))) return 0;
    return kMarkerCodeLength + 2;
}
}  // namespace

QString malformedMarker(const QString& text) {
    const int markerLength = kMarkerCodeLength + 2;
    for (int i = 0; i < text.size();) {
        if (!isMark(text.at(i))) {
            ++i;
            continue;
        }
        if (const int whole = wholeMarkerAt(text, i)) {
            // Skips the closing mark too, so in "★0001★0002★" the last mark is reported as stray.
            i += whole;
            continue;
        }
        // Up to the next mark of its kind when it comes soon (★00021★, ★00★), else as much
        // as a marker would take.
        const int next = text.indexOf(text.at(i), i + 1);
        // For "★00★" the next mark is 3 away, giving length 4; from 12 away on, 6 characters are
        // taken, and mid stops at the end of the text.
        const int length = next > i && next - i < 2 * markerLength ? next - i + 1 : markerLength;
        return text.mid(i, length);
    }
    return {};
}

QString malformedMarkerMessage(const QString& text) {
    const QString fault = malformedMarker(text);
    if (fault.isEmpty()) return {};
    return QStringLiteral("「%1」は語句や参照の印になっていません。★・☆・◆は「★0001★」のように、"
                          "同じ印で数字4桁をはさんだ形でだけ使えます。印を直すか、消してください。")
        .arg(fault);
}

// Index 0 is column 1, so column n is at n - 1.
const std::array<QString, kCompanyInfoColumns>& companyInfoColumnNames() {
    static const std::array<QString, kCompanyInfoColumns> names = {
        QStringLiteral("事業所名"),   QStringLiteral("郵便番号"),   QStringLiteral("所在地1"),
        QStringLiteral("所在地2"),    QStringLiteral("tel"),        QStringLiteral("使用者職名"),
        QStringLiteral("使用者氏名"), QStringLiteral("労働組合名"), QStringLiteral("従業員職名"),
        QStringLiteral("従業員氏名"), QStringLiteral("パート職名"), QStringLiteral("パート氏名"),
        QStringLiteral("業種"),       QStringLiteral("労働者数"),   QStringLiteral("労働保険番号"),
        QStringLiteral("管轄の労基署")};
    return names;
}

QString companyInfoCode(int column) { return QStringLiteral("%1").arg(column, 4, 10, QLatin1Char('0')); }

QString companyInfoMarker(int column) { return basicMarker(companyInfoCode(column)); }

bool companyInfoStoredEmpty(int column) { return column == 2 || column == 4 || column == 15; }

QString companyInfoUnsetValue(int column) {
    return companyInfoStoredEmpty(column) ? QString() : companyInfoMarker(column);
}

bool companyInfoIsUnset(int column, const QString& value) {
    // Empty counts as unset for every column, including those whose unset value is their marker.
    return value.isEmpty() || value == companyInfoMarker(column);
}

bool isBasicPhraseCode(const QString& code) {
    // Accepted first, because 30 lies outside the column range tested below.
    if (code == kEffectiveDateCode) return true;
    if (code.size() != kMarkerCodeLength) return false;
    // toInt alone would let a sign through, such as "+001".
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int n = code.toInt();
    return n >= 1 && n <= kCompanyInfoColumns;
}

QString partyToken(const QString& kubun) {
    if (kubun == QLatin1String("1")) return companyInfoMarker(8);
    if (kubun == QLatin1String("2")) return companyInfoMarker(10);
    if (kubun == QLatin1String("3")) return companyInfoMarker(12);
    return {};
}

}  // namespace company
