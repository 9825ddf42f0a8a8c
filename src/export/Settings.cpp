/*
 * Prepares two settings for print: an office name cut back to what stands before its fixed ending,
 * and a regulation's effective dates, queried, checked, sorted by day and handed back as text.
 */
#include "export/Settings.h"

#include <QDate>
#include <algorithm>

#include "company/Levels.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"

namespace exporting {

QString officeBeforeChief(const QString& office) {
    const QString office0 = QStringLiteral("労働基準監督署");
    // Trailing blanks, full-width ones included, would keep endsWith from seeing the ending.
    QString name = office;
    while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
    // One ending closes in 長 and the other in 署, so at most one matches and their order is free. A
    // name that is only the ending gives an empty string.
    for (const QString& tail : {kOfficeChief, office0})
        if (name.endsWith(tail)) return name.chopped(tail.size());
    // Returns the text as given, not the trimmed copy.
    return office;
}

std::vector<EffectiveDate> effectiveDates(db::Connection& conn, const QString& kitei) {
    const db::Where w = company::ElementKey::fromCodes(QString(), kitei, {}).regulationRows();
    db::Recordset rs = conn.query(QStringLiteral("select %1 from %2 where ")
                                          .arg(db::quoted(company::dateColumn()), db::quoted(company::effectiveDateTable())) +
                                      w.sql + QStringLiteral(" Order by ID"),
                                  w.params);
    struct Dated {
        QDate date;
        EffectiveDate text;
    };
    std::vector<Dated> dates;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString stored = rs.valueAt(r, 0).toString();
        const std::optional<QDate> date = jptext::parseDate(stored);
        // An unparsable date and one without an era text both end up empty here, so the one check
        // below refuses both and *date is safe to read after it.
        const QString printed = date ? jptext::eraDate(*date) : QString();
        if (printed.isEmpty()) throw db::DbError(QStringLiteral("施行日の日付が正しくありません。･･･") + stored);
        dates.push_back({*date, {stored, printed}});
    }
    // Compares the QDate, since era text does not sort by time; a stable sort keeps the query's ID
    // order within a day.
    std::stable_sort(dates.begin(), dates.end(), [](const Dated& a, const Dated& b) { return a.date < b.date; });
    std::vector<EffectiveDate> out;
    out.reserve(dates.size());
    for (Dated& d : dates) out.push_back(std::move(d.text));
    return out;
}

}  // namespace exporting
