/*
 * Reads and writes the company information row and the chosen workers' party, and holds the rules
 * for their values. Field indexes run from 0 and the table's columns are addressed one higher, so
 * index 13 is column 14. Both tables are treated as holding a single row: only the first is read
 * or updated. The party travels as an option 0 to 2 in memory and as the text "1" to "3" in the
 * database.
 */
#include "company/Kihon.h"

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

namespace company {

int kihonLimit(int index) {
    // Position 13 allows 7 characters, the same bound roudoushasuValid checks, so change the two
    // together.
    static const int limits[kKihonFields] = {60, 12, 60, 60, 20, 30, 30, 40, 30, 30, 30, 30, 30, 7, 30, 30};
    return (index >= 0 && index < kKihonFields) ? limits[index] : 0;
}

bool kihonHasMarker(int index) { return !companyInfoStoredEmpty(index + 1); }

QString kihonMarker(int index) { return companyInfoMarker(index + 1); }

QString kihonStoredValue(int index, const QString& text) {
    if (!text.isEmpty()) return text;
    // A null result means the column has no unset value of its own.
    const QString unset = companyInfoUnsetValue(index + 1);
    // An empty value is stored as "" rather than NULL, as the editor always did.
    return unset.isNull() ? QString(QLatin1String("")) : unset;
}

QString partyCode(int option) {
    switch (option) {
        case 0: return QStringLiteral("1");
        case 1: return QStringLiteral("2");
        case 2: return QStringLiteral("3");
        default: return {};
    }
}

const std::array<QString, 3>& partyNames() {
    static const std::array<QString, 3> names = {QStringLiteral("労働組合"), QStringLiteral("従業員代表"),
                                                 QStringLiteral("パート代表")};
    return names;
}

QString partyChoices(bool partTimersToo) {
    const auto& n = partyNames();
    return partTimersToo ? n[0] + QStringLiteral("、") + n[1] + QStringLiteral("又は") + n[2]
                         : n[0] + QStringLiteral("又は") + n[1];
}

// Inverse of partyCode; an unknown code gives -1, which storeKihon takes as no choice.
int partyOption(const QString& code) {
    if (code == QLatin1String("1")) return 0;
    if (code == QLatin1String("2")) return 1;
    if (code == QLatin1String("3")) return 2;
    return -1;
}

bool roudoushasuValid(const QString& text) {
    // Empty text and the field's own marker pass before the digit check, which would refuse a
    // marker with other characters.
    if (text.isEmpty() || text == kihonMarker(13)) return true;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // Checked before toInt so the number fits an int; "0000012" passes as 12, while "0" fails the
    // range below.
    if (text.size() > 7) return false;
    const int n = text.toInt();
    return n >= 1 && n <= 9999999;
}

KihonRow readKigyou(db::Connection& conn) {
    KihonRow row;
    db::Recordset rs(conn, QStringLiteral("select * from ") + db::quoted(companyInfoTable()));
    if (rs.isEmpty()) return row;
    rs.MoveFirst();
    // Stays unset when the table is empty, which tells a missing row from blank fields.
    row.exists = true;
    for (int i = 0; i < kKihonFields; ++i) row.fields[i] = rs.text(i + 1);
    return row;
}

QString readDaihyou(db::Connection& conn) {
    db::Recordset rs(conn, QStringLiteral("select * from ") + db::quoted(partyTable()));
    if (rs.isEmpty()) throw db::DbError(QStringLiteral("代表労働者の選択のデータがありません。"));
    rs.MoveFirst();
    return rs.text(1);
}

void storeKihon(db::Connection& conn, const std::array<QString, kKihonFields>& boxes, int option) {
    db::inTransaction(conn, [&] {
        db::Recordset kigyou(conn, QStringLiteral("select * from ") + db::quoted(companyInfoTable()));
        if (kigyou.isEmpty())
            kigyou.AddNew();
        else
            kigyou.MoveFirst();
        for (int i = 0; i < kKihonFields; ++i) kigyou.setField(i + 1, kihonStoredValue(i, boxes[i]));
        kigyou.Update();

        // Any other option leaves the stored party as it is.
        if (option >= 0 && option <= 2) {
            db::Recordset daihyou(conn, QStringLiteral("select * from ") + db::quoted(partyTable()));
            // Unlike the company row, a missing party row is not created; the exception leaves the
            // transaction after the company row's update.
            if (daihyou.isEmpty()) throw db::DbError(QStringLiteral("代表労働者の選択のデータがありません。"));
            daihyou.MoveFirst();
            daihyou.setField(1, partyCode(option));
            daihyou.Update();
        }
    });
}

}  // namespace company
