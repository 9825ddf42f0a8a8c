#pragma once
// What the documents print from the company settings: the name of the labour standards
// office (企業情報 column 16) and the effective dates of a regulation (施行日).

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace exporting {

// The column of 企業情報 that holds the office (管轄の労基署, ☆0016☆).
inline constexpr int kOfficeColumn = 16;
// What the documents print after the office's name.
inline const QString kOfficeChief = QStringLiteral("労働基準監督署長");

// The office as printed before 労働基準監督署長: the stored name without a trailing
// 労働基準監督署 or 労働基準監督署長, so that 新宿 and 新宿労働基準監督署 both print
// 新宿労働基準監督署長. Any other text (an unset marker, 新宿署) stays as it is.
QString officeBeforeChief(const QString& office);

// One effective date of a regulation: as stored, and as the documents print it
// ("令和08年4月1日").
struct EffectiveDate {
    QString stored;
    QString printed;
};

// The effective dates of a regulation (entered under either writing style), oldest first;
// dates of the same day in the order they were entered. Throws db::DbError with
// 「施行日の日付が正しくありません。･･･」 and the stored text for a date that prints as no date
// (no date at all, 2026/2/30, or a day before any era).
std::vector<EffectiveDate> effectiveDates(db::Connection& conn, const QString& kitei);

}  // namespace exporting
