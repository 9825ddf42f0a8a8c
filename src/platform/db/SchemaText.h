#pragma once
// What a database's schema makes the engine do, read from the statements the engine itself
// runs when it opens the file (the sql column of sqlite_master) and not only from the names
// and types beside them. A file edited with writable_schema may spell a trigger's type
// "TRIGGER", or give another type to a row whose statement creates a trigger: the engine
// creates the trigger all the same, from the statement (this one refuses a row whose type
// is not the statement's as a damaged schema; older engines, and any that reads the schema
// with writable_schema on, take the statement alone).
//
//   const db::SchemaBehaviour b = db::schemaBehaviour(conn);
//   if (!b.triggers.isEmpty() || !b.conflictClauses.empty()) ... // refuse the file

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Connection;

// A constraint of a table that decides by itself what a change in conflict with it does
// (ON CONFLICT REPLACE deletes the rows in the way): REPLACE, IGNORE, FAIL or ROLLBACK.
// ABORT, what every constraint does without a clause, is not listed.
struct ConflictClause {
    QString table;
    QString clause;  // "ON CONFLICT REPLACE", in capitals whatever the statement's spelling
};

struct SchemaBehaviour {
    QStringList triggers;                         // by the names their statements give them
    std::vector<ConflictClause> conflictClauses;  // in the order of the schema
    QStringList withoutRowid;                     // the tables made WITHOUT ROWID (no row ids)
};

// The triggers, the conflict clauses and the tables without row ids of the database's main
// schema, each row read by its statement alone: a row counts as a trigger when its statement
// creates one, whatever its type says.
SchemaBehaviour schemaBehaviour(Connection& conn);

// The type affinity the engine gives a column: what it turns a value into as it stores it
// (a column of INTEGER affinity stores the text '0001' as the number 1).
enum class Affinity { Integer, Text, Blob, Real, Numeric };

// The affinity of a declared column type, by the engine's rules in their order: a type
// that holds INT is INTEGER; CHAR, CLOB or TEXT, TEXT; BLOB or no type, BLOB; REAL, FLOA or
// DOUB, REAL; any other, NUMERIC (letters in any case).
Affinity affinityOf(const QString& declaredType);
// Its name in a message, in words: 整数 (INTEGER), 文字列 (TEXT), 型なし (BLOB), 実数 (REAL),
// 数値 (NUMERIC).
QString affinityName(Affinity affinity);

// Whether two names (of tables, columns) are one to the engine: ASCII letters compared in any
// case, every other character as it is ("CODE" is the column "Code"; "ＣＯＤＥ" is not).
bool sameName(const QString& a, const QString& b);

// Where a column stands in a list of names (a result's columns, a table's, the columns of a row
// to be written), found as the engine finds it (sameName): the index of the first that is one
// with `name`; -1 when none is. Every reader that finds a column by its name finds it here, so
// that a file whose names differ from the layout only in case is read whole.
int columnIndex(const QStringList& columns, const QString& name);

// One token of an SQL text as the engine's tokenizer splits it; blanks and comments are
// dropped.
struct SqlToken {
    enum class Kind {
        Word,    // a keyword or a bare name
        Quoted,  // a name in "..", `..` or [..] (text: the name without its quotes)
        String,  // a literal in '..' (text: without its quotes)
        Other,   // a single character of punctuation
    };
    Kind kind;
    QString text;
    // A word, compared as the engine compares keywords (ASCII letters in any case).
    bool is(const char* keyword) const;
};

std::vector<SqlToken> sqlTokens(const QString& sql);

}  // namespace db
