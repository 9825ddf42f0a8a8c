#include "company/Sekoubi.h"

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

void storeSekoubi(db::Connection& conn, db::Recordset& rs, bool adding, const QString& bunshoCode,
                  const QString& kiteiCode, const QString& dateText) {
    (void)conn;  // rs writes through the connection it was opened on
    if (adding) {
        rs.setField(styleColumn(), bunshoCode);
        rs.setField(regulationColumn(), kiteiCode);
    }
    rs.setField(dateColumn(), dateText);
    rs.Update();
}

}  // namespace company
