#include "platform/db/SchemaText.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace db {

bool SqlToken::is(const char* keyword) const {
    return kind == Kind::Word && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f') ||
           c == QLatin1Char('\r');
}

// The characters of a bare name or keyword, as the engine takes them: every character
// beyond ASCII counts.
bool isWordChar(QChar c) {
    return c.unicode() >= 0x80 || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The text between quotes that end at `close`, a doubled close standing for itself (none
// inside [..]); `at` moves past the closing quote, or to the end of an unclosed text.
QString quotedText(const QString& sql, qsizetype& at, QChar close, bool doubles) {
    QString out;
    for (++at; at < sql.size(); ++at) {
        if (sql[at] != close) {
            out += sql[at];
            continue;
        }
        if (doubles && at + 1 < sql.size() && sql[at + 1] == close) {
            out += close;
            ++at;
            continue;
        }
        ++at;
        break;
    }
    return out;
}

// What a CREATE statement makes, and the name it gives it.
struct Created {
    QString what;  // "TABLE", "TRIGGER", ... in capitals; empty when the text creates nothing
    QString name;
};

Created createdBy(const std::vector<SqlToken>& t) {
    if (t.empty() || !t[0].is("CREATE")) return {};
    size_t i = 1;
    if (i < t.size() && (t[i].is("TEMP") || t[i].is("TEMPORARY"))) ++i;
    if (i >= t.size() || t[i].kind != SqlToken::Kind::Word) return {};
    Created out{t[i].text.toUpper(), {}};
    ++i;
    if (i + 2 < t.size() && t[i].is("IF") && t[i + 1].is("NOT") && t[i + 2].is("EXISTS")) i += 3;
    // [schema .] name
    if (i + 2 < t.size() && t[i + 1].kind == SqlToken::Kind::Other && t[i + 1].text == QLatin1String(".")) i += 2;
    if (i < t.size() && t[i].kind != SqlToken::Kind::Other) out.name = t[i].text;
    return out;
}

// The conflict clauses of a CREATE TABLE statement that change what a conflict does.
QStringList conflictClausesOf(const std::vector<SqlToken>& t) {
    QStringList out;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (!t[i].is("ON") || !t[i + 1].is("CONFLICT")) continue;
        const SqlToken& action = t[i + 2];
        if (action.is("REPLACE") || action.is("IGNORE") || action.is("FAIL") || action.is("ROLLBACK"))
            out << QStringLiteral("ON CONFLICT ") + action.text.toUpper();
    }
    return out;
}

// Whether a CREATE TABLE statement ends with the table option WITHOUT ROWID: after the
// parenthesis that closes its columns (a table made AS SELECT has no options).
bool madeWithoutRowid(const std::vector<SqlToken>& t) {
    auto isOther = [&](size_t i, char c) { return t[i].kind == SqlToken::Kind::Other && t[i].text == QLatin1Char(c); };
    size_t i = 0;
    while (i < t.size() && !isOther(i, '(')) {
        if (t[i].is("AS")) return false;
        ++i;
    }
    for (int depth = 0; i < t.size(); ++i) {
        if (isOther(i, '(')) ++depth;
        if (isOther(i, ')') && --depth == 0) break;
    }
    for (++i; i + 1 < t.size(); ++i)
        if (t[i].is("WITHOUT") && t[i + 1].is("ROWID")) return true;
    return false;
}

}  // namespace

std::vector<SqlToken> sqlTokens(const QString& sql) {
    std::vector<SqlToken> out;
    qsizetype at = 0;
    const qsizetype n = sql.size();
    while (at < n) {
        const QChar c = sql[at];
        const QChar next = at + 1 < n ? sql[at + 1] : QChar();
        if (isBlank(c)) {
            ++at;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (at < n && sql[at] != QLatin1Char('\n')) ++at;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            out.push_back({SqlToken::Kind::String, quotedText(sql, at, c, true)});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            out.push_back({SqlToken::Kind::Quoted, quotedText(sql, at, c, true)});
        } else if (c == QLatin1Char('[')) {
            out.push_back({SqlToken::Kind::Quoted, quotedText(sql, at, QLatin1Char(']'), false)});
        } else if (isWordChar(c)) {
            const qsizetype from = at;
            while (at < n && isWordChar(sql[at])) ++at;
            out.push_back({SqlToken::Kind::Word, sql.mid(from, at - from)});
        } else {
            out.push_back({SqlToken::Kind::Other, QString(c)});
            ++at;
        }
    }
    return out;
}

SchemaBehaviour schemaBehaviour(Connection& conn) {
    SchemaBehaviour out;
    const Recordset rows =
        conn.query(QStringLiteral("select name, sql from main.sqlite_master order by name, rowid"));
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const std::vector<SqlToken> tokens = sqlTokens(rows.valueAt(r, QStringLiteral("sql")).toString());
        // What the row makes is what its statement creates, whatever type the row gives it:
        // the engine builds the schema from the statements.
        const Created created = createdBy(tokens);
        const QString name = created.name.isEmpty() ? rows.valueAt(r, QStringLiteral("name")).toString() : created.name;
        if (created.what == QLatin1String("TRIGGER")) {
            out.triggers << name;
            continue;
        }
        if (created.what != QLatin1String("TABLE")) continue;
        for (const QString& clause : conflictClausesOf(tokens)) out.conflictClauses.push_back({name, clause});
        if (madeWithoutRowid(tokens)) out.withoutRowid << name;
    }
    return out;
}

namespace {
// Letters as the engine compares them: only ASCII ones in any case (a dotless ı is no i to it).
QString asciiUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return out;
}
}  // namespace

// Compared in place: a column is looked up by name for every value a reader takes, and the
// copies of two upper-cased names there cost the import a measurable share of its time.
bool sameName(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i].unicode()) != upper(b[i].unicode())) return false;
    return true;
}

int columnIndex(const QStringList& columns, const QString& name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (sameName(columns[i], name)) return int(i);
    return -1;
}

Affinity affinityOf(const QString& declaredType) {
    const QString type = asciiUpper(declaredType);
    auto holds = [&](const char* part) { return type.contains(QLatin1String(part)); };
    if (holds("INT")) return Affinity::Integer;
    if (holds("CHAR") || holds("CLOB") || holds("TEXT")) return Affinity::Text;
    if (holds("BLOB") || type.isEmpty()) return Affinity::Blob;
    if (holds("REAL") || holds("FLOA") || holds("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

QString affinityName(Affinity affinity) {
    switch (affinity) {
        case Affinity::Integer: return QStringLiteral("整数");
        case Affinity::Text: return QStringLiteral("文字列");
        case Affinity::Blob: return QStringLiteral("型なし");
        case Affinity::Real: return QStringLiteral("実数");
        case Affinity::Numeric: return QStringLiteral("数値");
    }
    return {};
}

}  // namespace db
