#include "company/Markers.h"

namespace company {

namespace {
QString wrap(QChar mark, const QString& code) { return QString(mark) + code + mark; }
}  // namespace

QString phraseMarker(const QString& code) { return wrap(kPhraseMark, code); }
QString basicMarker(const QString& code) { return wrap(kBasicMark, code); }
QString refMarker(const QString& code) { return wrap(kReferenceMark, code); }

QStringList markerCodes(const QString& text, QChar mark) {
    QStringList out;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        if (text.at(i) != mark) {
            ++i;
            continue;
        }
        const int close = i + kMarkerCodeLength + 1;
        bool whole = close < n && text.at(close) == mark;
        for (int k = i + 1; whole && k < close; ++k) whole = text.at(k) != mark;
        if (whole) {
            out << text.mid(i + 1, kMarkerCodeLength);
            i = close + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool usesMarker(const QString& text, QChar mark, const QString& code) {
    return !code.isEmpty() && text.contains(wrap(mark, code));
}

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
    return value.isEmpty() || value == companyInfoMarker(column);
}

bool isBasicPhraseCode(const QString& code) {
    if (code == kEffectiveDateCode) return true;
    if (code.size() != kMarkerCodeLength) return false;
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
