#pragma once
// A WHERE condition with its bound values: terms joined by "and", each value a parameter.
//
//   db::Where w;
//   w.eq(QStringLiteral("規程Code"), code).raw(QStringLiteral("順番 > ?"), {n});
//   conn.query(QStringLiteral("select * from T where ") + w.sql, w.params);
//
// Nothing is ever spliced into the text: a term names columns, a value is a '?'. The
// statements over the rows a Where selects (exists, remove, update) and the insert of a row
// by name are the row helpers of Rows.h.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

struct Where {
    QString sql;          // "a = ? and b = ?" (empty: no condition)
    QVariantList params;  // the values of the '?', in order

    bool isEmpty() const { return sql.isEmpty(); }

    // column = value
    Where& eq(const QString& column, const QVariant& value) {
        return raw(column + QStringLiteral(" = ?"), {value});
    }
    // column in (values...); an empty list selects nothing.
    Where& in(const QString& column, const QVariantList& values) {
        if (values.isEmpty()) return raw(QStringLiteral("1 = 0"));
        QString marks;
        for (int i = 0; i < values.size(); ++i) marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        return raw(column + QStringLiteral(" in (") + marks + QLatin1Char(')'), values);
    }
    // Any term with its own '?' values ("順番 > ?", "選択フラグ = 1").
    Where& raw(const QString& term, const QVariantList& values = {}) {
        if (!sql.isEmpty()) sql += QStringLiteral(" and ");
        sql += term;
        params += values;
        return *this;
    }
    // Both conditions.
    Where& also(const Where& other) {
        if (other.isEmpty()) return *this;
        return raw(other.sql, other.params);
    }
};

}  // namespace db
