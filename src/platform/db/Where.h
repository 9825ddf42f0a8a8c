#pragma once
// A WHERE condition with its bound values: terms joined by "and", each value a parameter.
//
//   db::Where w;
//   w.eq(QStringLiteral("規程Code"), code).raw(db::quoted(QStringLiteral("順番")) + QStringLiteral(" > ?"), {n});
//   conn.query(QStringLiteral("select * from T where ") + w.sql, w.params);
//
// Nothing is ever spliced into the text: a term names columns, a value is a '?'. eq and in
// take a column's name as the schema spells it and quote it themselves; a raw term quotes its
// names with db::quoted. The statements over the rows a Where selects (exists, remove, update)
// and the insert of a row by name are the row helpers of Rows.h.

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// A table or column name as a statement spells it: always in double quotes, a quote mark in
// it doubled, so that any name the program gives reads as that name and never as a keyword
// or as more SQL. The one quoting of names; names come from the program, never from data.
inline QString quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

struct Where {
    QString sql;          // "a = ? and b = ?" (empty: no condition)
    QVariantList params;  // the values of the '?', in order

    bool isEmpty() const { return sql.isEmpty(); }

    // column = value
    Where& eq(const QString& column, const QVariant& value) {
        return raw(quoted(column) + QStringLiteral(" = ?"), {value});
    }
    // column in (values...); an empty list selects nothing.
    Where& in(const QString& column, const QVariantList& values) {
        if (values.isEmpty()) return raw(QStringLiteral("1 = 0"));
        QString marks;
        for (int i = 0; i < values.size(); ++i) marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        return raw(quoted(column) + QStringLiteral(" in (") + marks + QLatin1Char(')'), values);
    }
    // Any term with its own '?' values (quoted("順番") + " > ?").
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
