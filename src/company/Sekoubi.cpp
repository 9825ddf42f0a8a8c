#include "company/Sekoubi.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/jptext/JpText.h"

namespace company {

db::Recordset openSekoubi(db::Connection& conn, const QString& kiteiCode) {
    return db::Recordset(conn, QStringLiteral("select * from 施行日 where 規程Code = ? Order by CDate(年月日)"),
                         {kiteiCode});
}

QString kiteiDisplayName(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode) {
    db::Recordset rs(conn, QStringLiteral("select * from 規程 where 文章形式Code = ? and Code = ?"),
                     {bunshoCode, kiteiCode});
    if (rs.isEmpty()) return {};
    rs.MoveFirst();
    return rs.text(3);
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
        rs.setField(1, bunshoCode);
        rs.setField(2, kiteiCode);
    }
    rs.setField(3, dateText);
    rs.Update();
}

}  // namespace company
