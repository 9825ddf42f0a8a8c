#include "composition/KiteiList.h"

#include "company/Levels.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCopy.h"
#include "platform/db/Transaction.h"

namespace composition {

namespace {

// The 規程 row of the regulation; a missing row is a failure.
db::Recordset kiteiRow(db::Connection& c, const QString& bunsho, const QString& code) {
    db::Recordset rs = c.query(
        QStringLiteral("select * from 規程 where 文章形式Code = ? and Code = ? Order by Cint(Code)"), {bunsho, code});
    if (rs.isEmpty())
        throw db::DbError(QStringLiteral("規程 %1 (文章形式 %2) が見つかりません。").arg(code, bunsho));
    rs.MoveFirst();
    return rs;
}

void setListed(db::Connection& c, const QString& bunsho, const QString& code, bool on) {
    c.execute(QStringLiteral("update 規程 set 選択フラグ = ? where 文章形式Code = ? and Code = ?"),
              {on ? 1 : 0, bunsho, code});
}

}  // namespace

void putOnList(db::Connection& c, const QString& bunsho, const QString& code) {
    db::inTransaction(c, [&] {
        db::Recordset kitei = kiteiRow(c, bunsho, code);
        setListed(c, bunsho, code, true);
        const QVariant rows = c.scalar(
            QStringLiteral("select count(*) from \"%1\" where 文章形式Code = ? and 規程Code = ?")
                .arg(company::upperTable()),
            {bunsho, code});
        if (rows.toInt() > 0) return;  // its composition was kept when it left the list
        // The title row: 番号 stays NULL and the codes below the regulation empty, as the
        // readers of the composition rows expect; the other columns keep their defaults.
        db::CopiedRow title;
        title.set(QStringLiteral("順番"), 1);
        title.set(QStringLiteral("種別"), company::kindCode(company::Kind::Title));
        title.set(QStringLiteral("規程Code"), kitei.text(QStringLiteral("Code")));
        title.set(QStringLiteral("番号"), QVariant());
        for (const QString& column : company::elementCodeColumns()) title.set(column, QStringLiteral(""));
        title.set(QStringLiteral("結合"), QStringLiteral("0"));
        title.set(QStringLiteral("改行"), 0);
        title.set(QStringLiteral("テンプレート"), QStringLiteral("0"));
        title.set(QStringLiteral("本文"), kitei.text(QStringLiteral("規程")));
        title.set(QStringLiteral("変数語句"), 0);
        title.set(QStringLiteral("変数番号"), 0);
        title.set(QStringLiteral("変更フラグ"), kitei.boolean(QStringLiteral("変更フラグ")) ? 1 : 0);
        title.set(QStringLiteral("文章形式Code"), bunsho);
        title.set(QStringLiteral("正式名称"), kitei.text(QStringLiteral("正式名称")));
        db::writeRow(c, company::upperTable(), title);
    });
}

void takeOffList(db::Connection& c, const QString& bunsho, const QString& code) {
    db::inTransaction(c, [&] {
        db::Recordset kitei = kiteiRow(c, bunsho, code);
        bool numeric = false;
        const int n = kitei.text(QStringLiteral("Code")).trimmed().toInt(&numeric);
        if (numeric && n >= 70) {
            for (const QString& table : {company::upperTable(), company::lowerTable()})
                c.execute(QStringLiteral("DELETE FROM \"%1\" where 文章形式Code = ? and 規程Code = ?").arg(table),
                          {bunsho, code});
        }
        setListed(c, bunsho, code, false);
    });
}

}  // namespace composition
