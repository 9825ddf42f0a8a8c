#include "company/Sekoubi.h"

#include <QDate>

#include "company/Levels.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/jptext/JpText.h"

namespace company {

db::Recordset openSekoubi(db::Connection& conn, const QString& kiteiCode) {
    return db::Recordset(conn,
                         QStringLiteral("select * from %1 where %2 = ? Order by CDate(%3)")
                             .arg(db::quoted(effectiveDateTable()), db::quoted(regulationColumn()),
                                  db::quoted(dateColumn())),
                         {kiteiCode});
}

QString kiteiDisplayName(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode) {
    const Level& title = level(Kind::Title);
    db::Recordset rs(conn,
                     QStringLiteral("select * from %1 where %2 = ? and %3 = ?")
                         .arg(db::quoted(title.table), db::quoted(styleColumn()), db::quoted(ownCodeColumn())),
                     {bunshoCode, kiteiCode});
    if (rs.isEmpty()) return {};
    rs.MoveFirst();
    return rs.text(title.textColumn);
}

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
    const QDate date = *jptext::parseDate(dateText);
    // Compared as dates: a row typed as 令和9年4月1日 holds the same day as one typed 2027/4/1.
    // A stored text that is no date is no obstacle here (the documents refuse it by name).
    const db::Recordset rs = conn.query(QStringLiteral("select ID, %1 from %2 where %3 = ?")
                                            .arg(db::quoted(dateColumn()), db::quoted(effectiveDateTable()),
                                                 db::quoted(regulationColumn())),
                                        {kiteiCode});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (row && rs.idAt(r) == *row) continue;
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
    const std::optional<qint64> row = adding ? std::nullopt : std::optional<qint64>(rs.Bookmark().toLongLong());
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

}  // namespace company
