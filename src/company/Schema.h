#pragma once
// The layout of a company database: every table with its role and its columns in their fixed
// order and their types, and every table and column name, written once. Readers and writers
// take a table's columns from here (by name; the order is the file format, column 0 being the
// row id), never spell them out again. The template build, the program and the tests all create
// tables from here.
//
// Where a name goes: a table or column name of the company database is a function below
// (styleColumn(), phraseTable(), ...) and nowhere else; code that builds a statement, reads a
// field or names a work table takes it from here, or from the level that it depends on
// (company/Levels.h: level(kind).table, .textColumn, .codeColumn), and hands it to a row
// helper or a Where as it is, which quote it, or quotes it with db::quoted (platform/db/Where.h)
// in a statement of its own. A new column gets its name function here beside its place in
// tables():
//
//   db::Where w;
//   w.eq(company::regulationColumn(), kitei).eq(company::kindColumn(), company::kindCode(Kind::Preamble));
//   db::exists(conn, company::phraseTable(), w);
//
// (In a message or a sheet heading that the user reads, a name may stand as text.)
//
//   const company::Table& t = company::table(company::documentTable());     // 作成データ
//   for (const company::Column& c : t.columns)
//       if (c.type == company::ColumnType::Flag) ...          // 変数語句, 変数番号, 変更フラグ
//   company::table(company::phraseTable()).role            // TableRole::Variables
//   company::tableColumns(company::chapterTable())  // {"文章形式Code", "規程Code", "Code", "章", ...}
//
// What a row of a level is (its key columns, the column of a level's code in a table, the
// reference-target columns, the columns that carry a regulation Code) is in the regulation
// model, company/Levels.h, which reads this layout; this file reads nothing of the model.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace company {

// ---- names
//
// Functions rather than constants, so that they can be read while the static constants of
// other files are still being made.

// Tables of the dictionary: the writing styles, and the element table of each level (the
// regulation records and the seven levels; a level's text column has its table's name).
inline QString writingStyleTable() { return QStringLiteral("文章形式"); }
inline QString regulationTable() { return QStringLiteral("規程"); }
inline QString preambleTable() { return QStringLiteral("前文"); }
inline QString chapterTable() { return QStringLiteral("章"); }
inline QString articleTable() { return QStringLiteral("条"); }
inline QString paragraphTable() { return QStringLiteral("項"); }
inline QString itemTable() { return QStringLiteral("号"); }
inline QString circledTable() { return QStringLiteral("号の細分丸"); }
inline QString kanaTable() { return QStringLiteral("号の細分イロハ"); }
// The variables: embedded phrases (★code★) and references (◆code◆), and the work copies of
// the preamble row editor (the same layouts), with its basic-phrase choices.
inline QString phraseTable() { return QStringLiteral("変数テーブル語句"); }
inline QString referenceTable() { return QStringLiteral("変数テーブル番号"); }
inline QString phrasesBeforeTable() { return QStringLiteral("変数テーブル語句更新前"); }
inline QString phrasesAfterTable() { return QStringLiteral("変数テーブル語句更新後"); }
inline QString referencesBeforeTable() { return QStringLiteral("変数テーブル番号更新前"); }
inline QString referencesAfterTable() { return QStringLiteral("変数テーブル番号更新後"); }
inline QString basicChoicesTable() { return QStringLiteral("基本語句更新後"); }
// The composition: the title, preamble, chapter and article rows, and the paragraph to kana
// sub-item rows; the actions the row views offer.
inline QString upperTable() { return QStringLiteral("作成データ補助～条"); }
inline QString lowerTable() { return QStringLiteral("作成データ補助項～"); }
inline QString actionsTable() { return QStringLiteral("作成データ選択肢"); }
// The document data: the merged lines and the lines with their texts.
inline QString mergedTable() { return QStringLiteral("作成データ置換前"); }
inline QString documentTable() { return QStringLiteral("作成データ"); }
// The company's settings.
inline QString effectiveDateTable() { return QStringLiteral("施行日"); }
inline QString companyInfoTable() { return QStringLiteral("企業情報"); }
inline QString partyTable() { return QStringLiteral("代表労働者の選択"); }
// Work tables of the phrase settings' article chooser and of the placeholder lists.
inline QString phraseArticlesTable() { return QStringLiteral("語句設定■条"); }
inline QString templateListTable() { return QStringLiteral("kihongoku_excel"); }
inline QString basicPreambleListTable() { return QStringLiteral("kihongoku01_excel"); }
inline QString basicArticleListTable() { return QStringLiteral("kihongoku02_excel"); }
inline QString phraseListTable() { return QStringLiteral("goku_excel"); }
inline QString referenceListTable() { return QStringLiteral("bangou_excel"); }

// Columns. The row id that numbers the rows of every table, its first column (the open check
// holds it to be the engine's row id).
inline QString idColumn() { return QStringLiteral("ID"); }
// A row's own code, the writing style and the regulation it belongs to.
inline QString ownCodeColumn() { return QStringLiteral("Code"); }
inline QString styleColumn() { return QStringLiteral("文章形式Code"); }
inline QString regulationColumn() { return QStringLiteral("規程Code"); }
// The code columns of the element levels below the regulation.
inline QString chapterCodeColumn() { return QStringLiteral("章Code"); }
inline QString articleCodeColumn() { return QStringLiteral("条Code"); }
inline QString paragraphCodeColumn() { return QStringLiteral("項Code"); }
inline QString itemCodeColumn() { return QStringLiteral("号Code"); }
inline QString circledCodeColumn() { return QStringLiteral("号の細分丸Code"); }
inline QString kanaCodeColumn() { return QStringLiteral("号の細分イロハCode"); }
// The name of a writing style (文章形式.文章形式).
inline QString styleNameColumn() { return QStringLiteral("文章形式"); }
// The flags and texts of the dictionary rows.
inline QString changedColumn() { return QStringLiteral("変更フラグ"); }
inline QString formalNameColumn() { return QStringLiteral("正式名称"); }
// The flag of a dictionary row that says that the element is chosen (on the company's list,
// or to come with its parent), and of a phrase row that says that the phrase is in use.
inline QString chosenColumn() { return QStringLiteral("選択フラグ"); }
inline QString documentKindColumn() { return QStringLiteral("文章種別"); }
inline QString pieceColumn() { return QStringLiteral("結合"); }
inline QString lineBreakColumn() { return QStringLiteral("改行"); }
inline QString templateColumn() { return QStringLiteral("テンプレート"); }
inline QString hasPhrasesColumn() { return QStringLiteral("変数語句"); }
inline QString hasReferencesColumn() { return QStringLiteral("変数番号"); }
// The optional last column of the dictionary tables of the levels with Level::hasJoinKind
// (結合種別, the kind of a piece); older company files lack it.
inline QString joinKindColumn() { return QStringLiteral("結合種別"); }
// The kind (種別) of a composition or document row, and of the element whose text holds a
// variable's marker.
inline QString kindColumn() { return QStringLiteral("種別"); }
// A phrase's value and its label.
inline QString valueColumn() { return QStringLiteral("設定内容"); }
inline QString labelColumn() { return QStringLiteral("表示名称"); }
// The prefix of the columns of 変数テーブル番号 that name a reference's target.
inline QString referenceTargetPrefix() { return QStringLiteral("変換参照■"); }
// The lines of the composition and the document data: their order, number and text.
inline QString orderColumn() { return QStringLiteral("順番"); }
inline QString numberColumn() { return QStringLiteral("番号"); }
inline QString lineTextColumn() { return QStringLiteral("本文"); }
// An action's caption (作成データ選択肢).
inline QString actionColumn() { return QStringLiteral("選択肢"); }
// An effective date (施行日), the worker representative's kind (代表労働者の選択).
inline QString dateColumn() { return QStringLiteral("年月日"); }
inline QString partyKindColumn() { return QStringLiteral("代表労働者区分"); }
// The row of the preamble row editor that chose a basic phrase (基本語句更新後).
inline QString basicRowColumn() { return QStringLiteral("行"); }
// The name of a basic phrase in the placeholder lists' work tables.
inline QString basicNameColumn() { return QStringLiteral("区分"); }

// The code columns of the element levels below the regulation, in tree order
// (章Code .. 号の細分イロハCode): the layout of the composition and variable tables.
QStringList elementCodeColumns();
// Every column that names a reference's target, in table order: 変換参照■規程Code, the six
// code columns 変換参照■章Code .. 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別.
QStringList referenceTargetColumns();

// ---- tables

// What a table is for.
enum class TableRole {
    WritingStyles,  // 文章形式
    Elements,       // the element table of a level: 規程, 前文, 章 .. 号の細分イロハ
    Variables,      // 変数テーブル語句, 変数テーブル番号
    VariableWork,   // the preamble row editor's work copies of the variable tables
    EditorWork,     // the preamble row editor's basic-phrase choices
    Composition,    // 作成データ補助～条, 作成データ補助項～
    Actions,        // 作成データ選択肢
    DocumentData,   // 作成データ置換前, 作成データ
    Settings,       // 施行日, 企業情報, 代表労働者の選択
    ListWork,       // the work tables of the phrase settings and the placeholder lists
};

// How a column is stored: codes and texts as TEXT, 順番 and 番号 as INTEGER, the Yes/No
// flags as INTEGER 0/1 (default 0).
enum class ColumnType { Text, Integer, Flag };

struct Column {
    QString name;
    ColumnType type;
};

struct Table {
    QString name;
    TableRole role;
    std::vector<Column> columns;  // in order, without the leading ID

    // Needed by the program wherever a company is opened: every table but the work tables,
    // which older company files may lack.
    bool required() const;
    bool has(const QString& column) const;
    // The column's type; throws std::logic_error for a column the table does not have.
    ColumnType typeOf(const QString& column) const;
};

// Every table of a company database, in creation order.
const std::vector<Table>& tables();
// The work tables: those that older company files may lack, which the program makes where it
// needs them (ensureTable) and which the open check holds no other object to stand under; in
// creation order, of one role when given.
QStringList workTables();
QStringList workTables(TableRole role);
// The table of that name; throws std::logic_error for a table of no layout.
const Table& table(const QString& name);
// The type of a column of a table (std::logic_error for an unknown table or column).
ColumnType columnType(const QString& table, const QString& column);

// The names of every table, in creation order.
QStringList tableNames();

// The declared columns of a table, in order, without the leading ID; empty for an
// unknown table.
QStringList tableColumns(const QString& table);

// Creates every table (and its indexes) on an empty database, in one transaction.
void createSchema(db::Connection& conn);

// Gives a company made by an earlier version the lookup indexes of the layout (in one
// transaction; nothing is written when it has them all).
void ensureIndexes(db::Connection& conn);

// Creates a work table (workTables()) when the database does not hold it yet under any
// spelling of its name; older company files may lack it. Throws db::DbError for any other
// table.
void ensureTable(db::Connection& conn, const QString& table);

// True when the database holds the tables that every part of the program relies on, each
// table of the layout it holds a table (no view, no index under its name, work tables too)
// whose first column ID is its row id, each work table it holds with every column of its
// layout (the program makes a missing work table, never a missing column), each column of
// the layout a plain one (not computed) with the type affinity the layout's declaration
// gives it, no table of the layout without row ids, and no trigger and no constraint with a
// conflict clause other than the default (the program makes none), read from the schema's
// statements as the engine reads them. Names are compared as the engine compares them
// (db::sameName). Otherwise false, and *why (when given) names what is missing or foreign
// (the table, and the column), fit for a message.
bool looksLikeCompanyDatabase(db::Connection& conn, QString* why = nullptr);

}  // namespace company
