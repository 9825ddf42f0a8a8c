/*
 * Works on the effective dates of a regulation, which are kept as text and parsed again by
 * jptext::parseDate whenever two of them are compared or printed. A save goes through
 * storeSekoubi, which asks sekoubiRefusal, which in turn starts with sekoubiCheckMessage; only a
 * date that passes both reaches the recordset. Printing collects the dates of several Codes into
 * one list, and the message helpers then word that list. A recode moves or copies rows between
 * Codes, matching days the same way. Column and table names are quoted into the SQL, while the
 * regulation code is bound as a parameter.
 */
#include "company/Sekoubi.h"

#include <QDate>
#include <algorithm>

#include "company/Levels.h"
#include "globals/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MsgBox.h"

namespace company {

// The CASE has no ELSE, so a text that IsDate rejects gets a NULL sort key and CDate is not
// applied to it. ID settles the order among equal keys.
db::Recordset openSekoubi(db::Connection& conn, const QString& kiteiCode) {
    // A stored text that is no date comes first, as it stands, for the clerk to put right.
    return db::Recordset(conn,
                         QStringLiteral("select * from %1 where %2 = ? Order by CASE WHEN IsDate(%3) THEN CDate(%3) END, ID")
                             .arg(db::quoted(effectiveDateTable()), db::quoted(regulationColumn()),
                                  db::quoted(dateColumn())),
                         {kiteiCode});
}

// An empty result means the date is accepted. sekoubiRefusal relies on that to dereference the
// parsed date, and unreadableSekoubi uses the same test as its filter.
QString sekoubiCheckMessage(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("未入力は許されません。･･･年月日");
    // A date no era can print (before 明治) would leave the effective date blank in the documents.
    const std::optional<QDate> date = jptext::parseDate(text);
    if (!date || jptext::eraName(*date).isEmpty()) return QStringLiteral("日付の入力が正しくありません。･･･年月日");
    return {};
}

ui::Refusal sekoubiRefusal(db::Connection& conn, const QString& kiteiCode, const QString& dateText,
                           std::optional<qint64> row) {
    if (const QString message = sekoubiCheckMessage(dateText); !message.isEmpty()) return ui::inputError(message);
    // Must stay after the check above: a text that passed it has parsed, so the optional holds a
    // value here.
    const QDate date = *jptext::parseDate(dateText);
    // Compared as dates: a row typed as 令和9年4月1日 holds the same day as one typed 2027/4/1.
    // A stored text that is no date is no obstacle here (the documents refuse it by name).
    const db::Recordset rs = conn.query(QStringLiteral("select ID, %1 from %2 where %3 = ?")
                                            .arg(db::quoted(dateColumn()), db::quoted(effectiveDateTable()),
                                                 db::quoted(regulationColumn())),
                                        {kiteiCode});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The row being edited is skipped, or saving it with its day unchanged would be refused as
        // a duplicate of itself. When adding, row is empty and every row is compared.
        if (row && rs.idAt(r) == *row) continue;
        // An empty optional is unequal to any date, so an unparsable stored text falls out here
        // too.
        if (jptext::parseDate(rs.valueAt(r, 1).toString()) != date) continue;
        return ui::inputError(
            QStringLiteral("「%1」（%2）は、この規則・規程の日付に既にあります。日付はである調・ですます調の両方に使われるので、"
                           "同じ日付は一度だけ設定します。別の日付を入力するか、［ｷｬﾝｾﾙ］を押してください。")
                .arg(jptext::eraDate(date), date.toString(QStringLiteral("yyyy/MM/dd"))));
    }
    return {};
}

ui::Refusal storeSekoubi(db::Connection& conn, db::Recordset& rs, bool adding, const QString& bunshoCode,
                         const QString& kiteiCode, const QString& dateText) {
    // The bookmark of the current row serves as its ID, to be matched against idAt in
    // sekoubiRefusal.
    const std::optional<qint64> row = adding ? std::nullopt : std::optional<qint64>(rs.Bookmark().toLongLong());
    // Asked before the first setField, so a refusal leaves the fields of rs as the caller had
    // them.
    if (const ui::Refusal r = sekoubiRefusal(conn, kiteiCode, dateText, row)) return r;
    // rs writes through the connection it was opened on.
    if (adding) {
        rs.setField(styleColumn(), bunshoCode);
        rs.setField(regulationColumn(), kiteiCode);
    }
    rs.setField(dateColumn(), dateText);
    rs.Update();
    return {};
}

QStringList unreadableSekoubi(db::Connection& conn, const QString& kiteiCode) {
    QStringList out;
    conn.forEachRow(QStringLiteral("select %1 from %2 where %3 = ? Order by ID")
                        .arg(db::quoted(dateColumn()), db::quoted(effectiveDateTable()), db::quoted(regulationColumn())),
                    {kiteiCode}, [&](const db::RowView& row) {
                        const QString stored = row.value(0).toString();
                        if (!sekoubiCheckMessage(stored).isEmpty()) out << stored;
                    });
    return out;
}

namespace {

// The rows of a regulation's dates: ID and the date as typed, in the order they were entered.
db::Recordset datesOf(db::Connection& conn, const QString& kiteiCode) {
    return conn.query(QStringLiteral("select ID, %1 from %2 where %3 = ? Order by ID")
                          .arg(db::quoted(dateColumn()), db::quoted(effectiveDateTable()), db::quoted(regulationColumn())),
                      {kiteiCode});
}

// Whether two stored dates are one day: as dates where both read as dates, else as texts.
bool sameDay(const QString& a, const QString& b) {
    // Two texts that are no dates match only when identical, two empty ones included; a date never
    // matches a text that is none.
    const std::optional<QDate> x = jptext::parseDate(a), y = jptext::parseDate(b);
    return x && y ? *x == *y : a == b;
}

}  // namespace

QStringList printedSekoubi(db::Connection& conn, const QStringList& kiteiCodes) {
    std::vector<QDate> dates;
    QStringList others;
    for (const QString& code : kiteiCodes) {
        const db::Recordset rs = datesOf(conn, code);
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString stored = rs.valueAt(r, 1).toString();
            const std::optional<QDate> date = jptext::parseDate(stored);
            // A day that parses but has no era form goes with the unreadable texts, so it is
            // listed as stored instead of as a blank.
            if (date && !jptext::eraDate(*date).isEmpty())
                dates.push_back(*date);
            else if (!others.contains(stored))
                others << stored;
        }
    }
    // std::unique drops only neighbouring equals, so the sort has to come first. 2020/4/1,
    // 2019/1/1 and 令和2年4月1日 become 2019/1/1 and 2020/4/1.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    QStringList out;
    for (const QDate& d : dates) out << jptext::eraDate(d);
    return out + others;
}

QString shownSekoubi(const QString& stored) {
    if (stored.isEmpty()) return QStringLiteral("（空欄の行）");
    if (jptext::showsNoCharacter(stored)) return QStringLiteral("（%1だけの行）").arg(nothingShownName(stored));
    return ui::unbroken(stored);
}

QString quotedSekoubi(const QString& stored) {
    return jptext::showsNoCharacter(stored) ? shownSekoubi(stored) : QStringLiteral("「%1」").arg(shownSekoubi(stored));
}

QString listedSekoubi(const QStringList& printed) {
    QStringList shown;
    for (const QString& date : printed) shown << shownSekoubi(date);
    return shown.join(QStringLiteral("、"));
}

// The label depends on position alone: the first entry gets 施行, all later ones 改訂. The list must
// therefore arrive in date order, as printedSekoubi returns it.
QString sekoubiAsPrinted(QStringList printed) {
    for (qsizetype i = 0; i < printed.size(); ++i)
        printed[i] = shownSekoubi(printed[i]) + (i == 0 ? QStringLiteral("（施行）") : QStringLiteral("（改訂）"));
    return printed.join(QStringLiteral("、"));
}

// With `from` holding 2019/1/1 and 2020/4/1 and `to` holding 令和2年4月1日, keepFrom copies only
// 2019/1/1; without it 2019/1/1 moves and the 2020/4/1 row is deleted. The two Codes must differ,
// since otherwise each row would match itself and be removed.
void carrySekoubi(db::Connection& conn, const QString& from, const QString& to, bool keepFrom) {
    // Read once before the loop writes, so each row is compared with what `to` held at the start.
    const db::Recordset held = datesOf(conn, to);
    const db::Recordset carried = datesOf(conn, from);
    for (int r = 0; r < carried.RecordCount(); ++r) {
        const QString date = carried.valueAt(r, 1).toString();
        bool there = false;
        for (int h = 0; h < held.RecordCount() && !there; ++h) there = sameDay(held.valueAt(h, 1).toString(), date);
        const db::Where row = db::rowId(carried.idAt(r));
        if (keepFrom) {
            if (!there) db::RowCopier(conn, conn, {.table = effectiveDateTable()}).copy(row, {{regulationColumn(), to}});
        } else if (there) {
            // `to` already has this day, so moving the row would give it the day twice.
            db::remove(conn, effectiveDateTable(), row);
        } else {
            // Only the regulation code changes; the row keeps its ID and the date as typed.
            db::update(conn, effectiveDateTable(), {{regulationColumn(), to}}, row);
        }
    }
}

}  // namespace company
