#include "composition/KiteiList.h"

#include "company/Levels.h"
#include "platform/db/Recordset.h"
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
        // Columns 4 to 10 (番号 and the codes below the regulation) stay unset: 番号 NULL,
        // the codes empty, as the readers of the composition rows expect.
        c.execute(QStringLiteral("insert into \"%1\" (順番, 種別, 規程Code, 番号, %2, 結合, 改行, テンプレート, 本文, "
                                 "変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
                                 "values (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?, ?)")
                      .arg(company::upperTable(), company::elementCodeColumns().join(QStringLiteral(", "))),
                  {1, company::kindCode(company::Kind::Title), kitei.text(QStringLiteral("Code")), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                   QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("0"),
                   kitei.text(QStringLiteral("規程")),
                   kitei.boolean(QStringLiteral("変更フラグ")) ? 1 : 0, bunsho, kitei.text(QStringLiteral("正式名称"))});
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
