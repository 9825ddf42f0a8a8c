#include "phrases/Goku.h"

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace phrases {

namespace {

QString required(db::Connection& conn, const QString& sql, const QVariantList& params, const QString& what) {
    const QVariant v = conn.scalar(sql, params);
    if (!v.isValid()) throw db::DbError(what + QStringLiteral("のデータがありません。"));
    return v.toString();
}

}  // namespace

std::vector<Phrase> articlePhrases(db::Connection& conn, const QString& kitei, const QString& sho, const QString& jo) {
    db::Recordset rs = conn.query(
        QStringLiteral("select * from 変数テーブル語句 where 規程Code = ? and 章Code = ? and 条Code = ? and "
                       "選択フラグ = 1 order by Cint(Code)"),
        {kitei, sho, jo});
    std::vector<Phrase> out;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        out.push_back({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("設定内容")),
                       rs.text(QStringLiteral("表示名称"))});
    return out;
}

void storePhraseValues(db::Connection& conn, const QString& kitei, const QString& sho, const QString& jo,
                       const std::vector<PhraseValue>& values) {
    db::inTransaction(conn, [&] {
        for (const PhraseValue& v : values) {
            // The first phrase row of the code in the article, as a keyed look-up finds it.
            const QVariant id = conn.scalar(
                QStringLiteral("select ID from 変数テーブル語句 where Code = ? and 規程Code = ? and 章Code = ? and "
                               "条Code = ? and 選択フラグ = 1 order by ID limit 1"),
                {v.code, kitei, sho, jo});
            if (!id.isValid())
                throw db::DbError(QStringLiteral("埋込語句「%1」のデータがありません。").arg(v.code));
            conn.execute(QStringLiteral("update 変数テーブル語句 set 設定内容 = ? where ID = ?"),
                         {v.text.isEmpty() ? company::phraseMarker(v.code) : v.text, id});
        }
    });
}

void rebuildArticleTable(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho) {
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("delete from 語句設定■条"));
        db::Recordset articles = conn.query(
            QStringLiteral("select * from \"%1\" where 文章形式Code = ? and 規程Code = ? and 章Code = ? and "
                           "選択フラグ = 1 order by Cint(Code)")
                .arg(company::level(company::Kind::Article).table),
            {bunsho, kitei, sho});
        const QStringList columns = company::tableColumns(company::level(company::Kind::Article).table);
        QStringList quoted, marks;
        for (const QString& c : columns) {
            quoted << QLatin1Char('"') + c + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        for (articles.MoveFirst(); !articles.isEOF(); articles.MoveNext()) {
            const QString jo = articles.text(QStringLiteral("Code"));
            bool qualifies = false;
            for (company::Kind k : company::subtreeKinds(company::Kind::Paragraph)) {
                qualifies = qualifies ||
                            conn.scalar(QStringLiteral("select 1 from \"%1\" where 文章形式Code = ? and 規程Code = ? and "
                                                       "章Code = ? and 条Code = ? and 選択フラグ = 1 and 変数語句 = 1 limit 1")
                                            .arg(company::level(k).table),
                                        {bunsho, kitei, sho, jo})
                                .isValid();
            }
            if (!qualifies) continue;
            QVariantList values;
            for (const QString& c : columns) values << articles.field(c);
            conn.execute(QStringLiteral("insert into 語句設定■条 (%1) values (%2)")
                             .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                         values);
        }
    });
}

int tantoushaCount(db::Connection& conn, const QString& kitei) {
    return conn
        .scalar(QStringLiteral("select count(*) from 変数テーブル語句 where 規程Code = ? and 表示名称 = '担当者' and "
                               "選択フラグ = 1"),
                {kitei})
        .toInt();
}

QString styleName(db::Connection& conn, const QString& bunsho) {
    return required(conn, QStringLiteral("select 文章形式 from 文章形式 where Code = ?"), {bunsho},
                    QStringLiteral("文章形式"));
}

QString regulationName(db::Connection& conn, const QString& bunsho, const QString& kitei) {
    return required(conn, QStringLiteral("select 規程 from 規程 where 文章形式Code = ? and Code = ?"), {bunsho, kitei},
                    QStringLiteral("規則・規程"));
}

QString chapterTitle(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho) {
    const company::Level& l = company::level(company::Kind::Chapter);
    return required(conn,
                    QStringLiteral("select \"%1\" from \"%2\" where 文章形式Code = ? and 規程Code = ? and Code = ?")
                        .arg(l.textColumn, l.table),
                    {bunsho, kitei, sho}, l.caption);
}

QString articleHeading(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                       const QString& jo) {
    const company::Level& l = company::level(company::Kind::Article);
    return required(conn,
                    QStringLiteral("select \"%1\" from \"%2\" where 文章形式Code = ? and 規程Code = ? and 章Code = ? "
                                   "and Code = ?")
                        .arg(l.textColumn, l.table),
                    {bunsho, kitei, sho, jo}, l.caption);
}

}  // namespace phrases
