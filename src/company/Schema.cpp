#include "company/Schema.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "company/Markers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/SchemaText.h"
#include "platform/db/Transaction.h"

namespace company {

namespace {

using T = ColumnType;

Column text(const QString& n) { return {n, T::Text}; }
Column integer(const QString& n) { return {n, T::Integer}; }
Column boolean(const QString& n) { return {n, T::Flag}; }

// The code columns of the element levels below the regulation (章Code .. 号の細分イロハCode).
void appendCodeColumns(std::vector<Column>& c) {
    for (const QString& name : elementCodeColumns()) c.push_back(text(name));
}

// The 19 columns shared by the composition tables (改行 a flag) and the document
// tables (改行 the text "1" or empty).
std::vector<Column> sakuseiColumns(bool composition) {
    std::vector<Column> c{integer(orderColumn()), text(kindColumn()), text(regulationColumn()), integer(numberColumn())};
    appendCodeColumns(c);
    for (Column col : {text(pieceColumn()), composition ? boolean(lineBreakColumn()) : text(lineBreakColumn()),
                       text(templateColumn()), text(lineTextColumn()), boolean(hasPhrasesColumn()),
                       boolean(hasReferencesColumn()), boolean(changedColumn()), text(styleColumn()),
                       text(formalNameColumn())})
        c.push_back(col);
    return c;
}

// 企業情報: one text column per basic phrase ☆0001☆..☆0016☆.
std::vector<Column> companyInfoColumns() {
    std::vector<Column> columns;
    for (const QString& name : companyInfoColumnNames()) columns.push_back(text(name));
    return columns;
}

std::vector<Column> phraseColumns() {
    std::vector<Column> c{text(ownCodeColumn()), text(valueColumn()), text(regulationColumn())};
    appendCodeColumns(c);
    for (Column col : {text(pieceColumn()), text(kindColumn()), text(labelColumn()), boolean(chosenColumn())})
        c.push_back(col);
    return c;
}

std::vector<Column> referenceColumns() {
    // The element that holds the reference, then the element it refers to.
    std::vector<Column> c{text(ownCodeColumn()), text(regulationColumn())};
    appendCodeColumns(c);
    c.push_back(text(pieceColumn()));
    c.push_back(text(kindColumn()));
    for (const QString& target : referenceTargetColumns()) c.push_back(text(target));
    return c;
}

std::vector<Column> articleColumns() {
    return {text(styleColumn()),   text(regulationColumn()), text(chapterCodeColumn()),  text(ownCodeColumn()),
            text(articleTable()),  boolean(changedColumn()), text(formalNameColumn()), boolean(chosenColumn())};
}

// Paragraphs and the levels below: the codes of the chapter, the article and the levels
// between the article and this one, own code, text, pieces and flags.
std::vector<Column> levelColumns(const QStringList& within, const QString& textColumn, bool joinKind) {
    std::vector<Column> c{text(styleColumn()), text(regulationColumn()), text(chapterCodeColumn()),
                          text(articleCodeColumn())};
    for (const QString& a : within) c.push_back(text(a));
    c.push_back(text(ownCodeColumn()));
    c.push_back(text(textColumn));
    c.push_back(text(pieceColumn()));
    c.push_back(boolean(lineBreakColumn()));
    c.push_back(text(templateColumn()));
    c.push_back(boolean(hasPhrasesColumn()));
    c.push_back(boolean(hasReferencesColumn()));
    c.push_back(boolean(changedColumn()));
    c.push_back(boolean(chosenColumn()));
    if (joinKind) c.push_back(text(joinKindColumn()));
    return c;
}

const QString kIdColumn = idColumn();
const QString kIdDeclaration = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");

// How a column of each type is declared.
QString declaration(ColumnType type) {
    switch (type) {
        case T::Text: return QStringLiteral("TEXT");
        case T::Integer: return QStringLiteral("INTEGER");
        case T::Flag: return QStringLiteral("INTEGER DEFAULT 0");
    }
    return {};
}

QString createStatement(const Table& t) {
    QStringList cols{kIdColumn + QLatin1Char(' ') + kIdDeclaration};
    for (const Column& c : t.columns) cols << db::quoted(c.name) + QLatin1Char(' ') + declaration(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(db::quoted(t.name), cols.join(QStringLiteral(", ")));
}

// Lookup indexes for the tables that are queried per element; no index is unique, the
// logical keys are kept by the procedures. An index is named by what it holds, so that a
// company made before an index changed gets the new one when it is opened.
struct Index {
    QString table;
    QStringList columns;
};
const std::vector<Index>& indexes() {
    static const std::vector<Index> all = [] {
        const QStringList regulation{styleColumn(), regulationColumn()};
        const QStringList article = regulation + QStringList{chapterCodeColumn(), articleCodeColumn()};
        // The levels below the article down to one element (the codes of the levels between
        // and its own): the document data's build looks the text of each line up by its
        // element, and an index to the article alone would have it read every row of the
        // article's level for each line. 結合 stays out: the look-up takes an element's first
        // row by ID, which an index that ordered the rows by 結合 would have it sort for.
        auto element = [&](const QStringList& between) { return article + between + QStringList{ownCodeColumn()}; };
        return std::vector<Index>{
            {preambleTable(), regulation},
            {chapterTable(), regulation},
            {articleTable(), regulation + QStringList{chapterCodeColumn(), ownCodeColumn()}},
            {paragraphTable(), element({})},
            {itemTable(), element({paragraphCodeColumn()})},
            {circledTable(), element({paragraphCodeColumn(), itemCodeColumn()})},
            {kanaTable(), element({paragraphCodeColumn(), itemCodeColumn(), circledCodeColumn()})},
            {phraseTable(), {regulationColumn(), ownCodeColumn()}},
            {referenceTable(), {regulationColumn(), ownCodeColumn()}},
            {upperTable(), regulation},
            {lowerTable(), article},
            {mergedTable(), {regulationColumn()}},
            {documentTable(), {regulationColumn()}},
        };
    }();
    return all;
}
// Earlier companies numbered their indexes ix_1 .. ix_13 in the order above.
constexpr int kNumberedIndexes = 13;

QString indexName(const Index& ix) {
    return QStringLiteral("ix_%1(%2)").arg(ix.table, ix.columns.join(QStringLiteral(", ")));
}

QString indexStatement(const Index& ix, bool ifMissing = false) {
    QStringList cols;
    for (const QString& c : ix.columns) cols << db::quoted(c);
    return QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
        .arg(ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), db::quoted(indexName(ix)), db::quoted(ix.table),
             cols.join(QStringLiteral(", ")));
}

}  // namespace

QStringList elementCodeColumns() {
    return {chapterCodeColumn(), articleCodeColumn(), paragraphCodeColumn(),
            itemCodeColumn(),    circledCodeColumn(), kanaCodeColumn()};
}

QStringList referenceTargetColumns() {
    QStringList out{referenceTargetPrefix() + regulationColumn()};
    for (const QString& c : elementCodeColumns()) out << referenceTargetPrefix() + c;
    out << referenceTargetPrefix() + pieceColumn() << referenceTargetPrefix() + kindColumn();
    return out;
}

const std::vector<Table>& tables() {
    static const std::vector<Table> all = [] {
        using R = TableRole;
        std::vector<Table> t;
        // Dictionary.
        t.push_back({writingStyleTable(), R::WritingStyles, {text(ownCodeColumn()), text(styleNameColumn())}});
        t.push_back({regulationTable(),
                     R::Elements,
                     {text(styleColumn()), text(ownCodeColumn()), text(regulationTable()), boolean(changedColumn()),
                      text(formalNameColumn()), boolean(chosenColumn()), text(documentKindColumn())}});
        t.push_back({preambleTable(),
                     R::Elements,
                     {text(styleColumn()), text(regulationColumn()), text(ownCodeColumn()), text(pieceColumn()),
                      boolean(lineBreakColumn()), text(preambleTable()), boolean(hasPhrasesColumn()),
                      boolean(changedColumn()), boolean(chosenColumn()), text(joinKindColumn())}});
        t.push_back({chapterTable(),
                     R::Elements,
                     {text(styleColumn()), text(regulationColumn()), text(ownCodeColumn()), text(chapterTable()),
                      boolean(changedColumn()), boolean(chosenColumn())}});
        t.push_back({articleTable(), R::Elements, articleColumns()});
        // The levels below the article: each carries the codes of the levels between the
        // article and itself.
        t.push_back({paragraphTable(), R::Elements, levelColumns({}, paragraphTable(), true)});
        t.push_back({itemTable(), R::Elements, levelColumns({paragraphCodeColumn()}, itemTable(), true)});
        t.push_back({circledTable(), R::Elements,
                     levelColumns({paragraphCodeColumn(), itemCodeColumn()}, circledTable(), true)});
        t.push_back({kanaTable(), R::Elements,
                     levelColumns({paragraphCodeColumn(), itemCodeColumn(), circledCodeColumn()}, kanaTable(), false)});
        // Phrase and reference variables, and the work copies of the preamble row editor.
        t.push_back({phraseTable(), R::Variables, phraseColumns()});
        t.push_back({referenceTable(), R::Variables, referenceColumns()});
        t.push_back({phrasesBeforeTable(), R::VariableWork, phraseColumns()});
        t.push_back({phrasesAfterTable(), R::VariableWork, phraseColumns()});
        t.push_back({referencesBeforeTable(), R::VariableWork, referenceColumns()});
        t.push_back({referencesAfterTable(), R::VariableWork, referenceColumns()});
        t.push_back({basicChoicesTable(), R::EditorWork, {text(ownCodeColumn()), text(basicRowColumn())}});
        // Composition and document data.
        t.push_back({upperTable(), R::Composition, sakuseiColumns(true)});
        t.push_back({lowerTable(), R::Composition, sakuseiColumns(true)});
        t.push_back({mergedTable(), R::DocumentData, sakuseiColumns(false)});
        t.push_back({documentTable(), R::DocumentData, sakuseiColumns(false)});
        t.push_back({actionsTable(), R::Actions, {text(kindColumn()), text(ownCodeColumn()), text(actionColumn())}});
        // Company settings.
        t.push_back({effectiveDateTable(), R::Settings,
                     {text(styleColumn()), text(regulationColumn()), text(dateColumn())}});
        t.push_back({companyInfoTable(), R::Settings, companyInfoColumns()});
        t.push_back({partyTable(), R::Settings, {text(partyKindColumn())}});
        // Work table of the phrase settings' article chooser.
        t.push_back({phraseArticlesTable(), R::ListWork, articleColumns()});
        // Work tables of the placeholder lists (also made by the lists where missing).
        t.push_back({templateListTable(), R::ListWork,
                     {text(ownCodeColumn()), text(regulationColumn()), text(chapterCodeColumn()),
                      text(articleCodeColumn())}});
        t.push_back({basicPreambleListTable(), R::ListWork, {text(basicNameColumn()), text(regulationColumn())}});
        t.push_back({basicArticleListTable(), R::ListWork,
                     {text(basicNameColumn()), text(regulationColumn()), text(chapterCodeColumn()),
                      text(articleCodeColumn())}});
        t.push_back({phraseListTable(), R::ListWork,
                     {text(ownCodeColumn()), text(valueColumn()), text(regulationColumn()), text(chapterCodeColumn()),
                      text(articleCodeColumn()), text(labelColumn())}});
        t.push_back({referenceListTable(), R::ListWork,
                     {text(ownCodeColumn()), text(regulationColumn()), text(chapterCodeColumn()),
                      text(articleCodeColumn()), text(referenceTargetPrefix() + regulationColumn())}});
        return t;
    }();
    return all;
}

namespace {

// The roles of the work tables.
constexpr TableRole kWorkRoles[] = {TableRole::VariableWork, TableRole::EditorWork, TableRole::ListWork};

bool isWorkRole(TableRole role) {
    return std::find(std::begin(kWorkRoles), std::end(kWorkRoles), role) != std::end(kWorkRoles);
}

}  // namespace

bool Table::required() const { return !isWorkRole(role); }

QStringList workTables() {
    QStringList out;
    for (const Table& t : tables())
        if (!t.required()) out << t.name;
    return out;
}

QStringList workTables(TableRole role) {
    QStringList out;
    if (!isWorkRole(role)) return out;
    for (const Table& t : tables())
        if (t.role == role) out << t.name;
    return out;
}

bool Table::has(const QString& column) const {
    for (const Column& c : columns)
        if (c.name == column) return true;
    return false;
}

ColumnType Table::typeOf(const QString& column) const {
    for (const Column& c : columns)
        if (c.name == column) return c.type;
    throw std::logic_error("no such column: " + name.toStdString() + "." + column.toStdString());
}

const Table& table(const QString& name) {
    for (const Table& t : tables())
        if (t.name == name) return t;
    throw std::logic_error("no such table: " + name.toStdString());
}

ColumnType columnType(const QString& tableName, const QString& column) { return table(tableName).typeOf(column); }

QStringList tableNames() {
    QStringList out;
    for (const Table& t : tables()) out << t.name;
    return out;
}

QStringList tableColumns(const QString& table) {
    for (const Table& t : tables()) {
        if (t.name != table) continue;
        QStringList out;
        for (const Column& c : t.columns) out << c.name;
        return out;
    }
    return {};
}

void createSchema(db::Connection& conn) {
    db::inTransaction(conn, [&] {
        for (const Table& t : tables()) conn.execute(createStatement(t));
        for (const Index& ix : indexes()) conn.execute(indexStatement(ix));
    });
}

void ensureIndexes(db::Connection& conn) {
    QStringList have;
    db::Recordset rs = conn.query(QStringLiteral("select name from sqlite_master where type = 'index'"));
    for (int r = 0; r < rs.RecordCount(); ++r) have << rs.valueAt(r, 0).toString();
    QStringList statements;
    for (int n = 1; n <= kNumberedIndexes; ++n) {
        const QString numbered = QStringLiteral("ix_%1").arg(n);
        if (have.contains(numbered)) statements << QStringLiteral("DROP INDEX ") + db::quoted(numbered);
    }
    for (const Index& ix : indexes())
        if (!have.contains(indexName(ix))) statements << indexStatement(ix, true);
    if (statements.isEmpty()) return;
    db::inTransaction(conn, [&] {
        for (const QString& s : statements) conn.execute(s);
    });
}

void ensureTable(db::Connection& conn, const QString& table) {
    if (!workTables().contains(table))
        throw db::DbError(QStringLiteral("テーブル「%1」は会社データの作業用のテーブルではありません。").arg(table));
    // A table the file holds under any spelling the engine takes for the name is the one.
    if (!conn.hasTable(table)) conn.execute(createStatement(company::table(table)));
}

namespace {

// Tables (or triggers, or columns) named in a message: a few, and how many more, so that the refusal
// of another program's database stays a short line.
QString someNames(const QStringList& names) {
    constexpr int kNamed = 3;
    const QString named = names.mid(0, kNamed).join(QStringLiteral("、"));
    if (names.size() <= kNamed) return named;
    return named + QStringLiteral("ほか%1個").arg(names.size() - kNamed);
}

// A column of a table as the engine made it.
struct MadeColumn {
    QString name;      // as the file spells it
    QString type;      // as declared
    bool key;          // part of the table's PRIMARY KEY
    bool computed;     // GENERATED ALWAYS AS (...), VIRTUAL or STORED: never written, never what was stored
};

// The columns of a table of the main database, in order, computed ones included.
std::vector<MadeColumn> madeColumns(db::Connection& conn, const QString& table) {
    const db::Recordset rs = conn.query(
        QStringLiteral("select name, type, pk, hidden from pragma_table_xinfo(?, 'main') order by cid"), {table});
    std::vector<MadeColumn> out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int hidden = rs.valueAt(r, 3).toInt();
        out.push_back({rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toInt() > 0,
                       hidden == 2 || hidden == 3});
    }
    return out;
}

// What the main database holds under a table's name (tables, views and indexes share their
// names), the name found as the engine finds it: its type ("table", "view", "index"; empty for
// nothing) and its name as the file spells it.
struct Made {
    QString type, name;
};
Made madeAs(db::Connection& conn, const QString& table) {
    const db::Recordset rs =
        conn.query(QStringLiteral("select type, name from main.sqlite_master where type in ('table', 'view', 'index') "
                                  "and name = ? collate nocase"),
                   {table});
    if (rs.RecordCount() == 0) return {};
    return {rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
}

// The column of the layout that the engine takes a column of the file for; none for ID and
// for a column the program does not know, which it never reads.
const Column* layoutColumn(const Table& t, const QString& name) {
    for (const Column& c : t.columns)
        if (db::sameName(c.name, name)) return &c;
    return nullptr;
}

bool sameNames(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!db::sameName(a[i], b[i])) return false;
    return true;
}

bool holdsName(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (db::sameName(n, name)) return true;
    return false;
}

// Whether the table's first column is ID and the engine's row id: a PRIMARY KEY of that one
// column, declared INTEGER, which the engine makes the row id and keeps no index for. Any
// other key (declared INT, in descending order in the column's own constraint, of two
// columns) gets an index of its own and leaves the row id apart, and a row added without
// its ID keeps NULL there; so does a row of a table whose ID is no key at all.
bool idIsTheRowId(db::Connection& conn, const QString& table, const std::vector<MadeColumn>& columns) {
    if (columns.empty() || !db::sameName(columns.front().name, kIdColumn) || !columns.front().key) return false;
    return !conn.scalar(QStringLiteral("select 1 from pragma_index_list(?, 'main') where origin = 'pk'"), {table})
                .isValid();
}

// What the file makes of a table of the layout that it holds, as a message names it: the
// columns of the layout that the engine computes, those of another type affinity than the
// layout's declaration gives (a code column of INTEGER affinity stores '0001' as 1, and
// every search for it by its text then finds nothing), and for a table the program needs,
// whether its columns read by position come first and in order.
struct Differences {
    QStringList missing, views, indexes, foreign, lacking, typed, computed, notRowId;
};

void compareTable(db::Connection& conn, const Table& t, const db::SchemaBehaviour& behaviour, Differences& d) {
    const QString named = QStringLiteral("「%1」").arg(t.name);
    const Made made = madeAs(conn, t.name);
    // Another object under the name stands where the table belongs; for a work table, where
    // the program would make it. (A trigger, whose names are apart, is refused as one.)
    const std::pair<const char*, QStringList*> inTheWay[] = {{"view", &d.views}, {"index", &d.indexes}};
    for (const auto& [type, names] : inTheWay) {
        if (made.type != QLatin1String(type)) continue;
        *names << QStringLiteral("「%1」").arg(made.name);
        return;
    }
    if (made.type.isEmpty()) {
        if (t.required()) d.missing << named;
        return;
    }
    const std::vector<MadeColumn> columns = madeColumns(conn, t.name);
    // A table without row ids is told as such.
    if (!holdsName(behaviour.withoutRowid, t.name) && !idIsTheRowId(conn, t.name, columns)) d.notRowId << named;
    // Every table the file holds, the work tables too, which the program fills where they are.
    for (const MadeColumn& c : columns) {
        const Column* want = layoutColumn(t, c.name);
        if (!want) continue;
        const QString column = QStringLiteral("「%1」の列「%2」").arg(t.name, c.name);
        const db::Affinity have = db::affinityOf(c.type), wanted = db::affinityOf(declaration(want->type));
        if (c.computed)
            d.computed << column;
        else if (have != wanted)
            d.typed << column + QStringLiteral("が%1（会社データでは%2）")
                                    .arg(db::affinityName(have), db::affinityName(wanted));
    }
    // A work table is read and written by its columns' names, wherever they stand: each of its
    // layout must be there (the others are held to the order below).
    if (!t.required()) {
        QStringList have;
        for (const MadeColumn& c : columns) have << c.name;
        for (const Column& c : t.columns)
            if (!holdsName(have, c.name)) d.lacking << QStringLiteral("「%1」の列「%2」").arg(t.name, c.name);
        return;
    }
    // The columns read by position come first and in order; 結合種別 may be missing
    // (databases made before it was added), further columns are ignored.
    QStringList have;
    for (const MadeColumn& c : columns) have << c.name;
    if (!have.isEmpty() && db::sameName(have.first(), kIdColumn)) have.removeFirst();
    QStringList want = tableColumns(t.name);
    if (want.last() == joinKindColumn() && !holdsName(have, want.last())) want.removeLast();
    if (!sameNames(have.mid(0, want.size()), want)) d.foreign << named;
}

}  // namespace

bool looksLikeCompanyDatabase(db::Connection& conn, QString* why) {
    // The program makes no trigger and no constraint that settles a conflict by itself: in a
    // file from elsewhere a trigger changes rows behind every procedure's back (a recode that
    // empties 企業情報 and reports success), and ON CONFLICT REPLACE deletes the row in the
    // way of an insertion (an import that loses an article and orphans its paragraphs).
    // A table without row ids has no ID to number its rows by: every insertion of a row
    // that leaves its ID to the engine fails.
    const db::SchemaBehaviour behaviour = db::schemaBehaviour(conn);
    Differences d;
    for (const Table& t : tables()) compareTable(conn, t, behaviour, d);
    QStringList triggers, conflicts, withoutRowid;
    for (const QString& t : behaviour.triggers) triggers << QStringLiteral("「%1」").arg(t);
    for (const db::ConflictClause& c : behaviour.conflictClauses)
        conflicts << QStringLiteral("「%1」の%2").arg(c.table, c.clause);
    for (const QString& t : behaviour.withoutRowid)
        if (holdsName(tableNames(), t)) withoutRowid << QStringLiteral("「%1」").arg(t);
    // Names and the sentence that says what is wrong with them, in this order.
    const std::pair<const QStringList&, const char*> parts[] = {
        {d.missing, "会社データのテーブル%1がありません。"},
        {d.views, "会社データのテーブル%1がビューで作られています。"},
        {d.indexes, "会社データのテーブルの名前で索引%1が作られています。"},
        {d.foreign, "テーブル%1の列が会社データの形式と違います。"},
        {d.lacking, "会社データの列がありません：%1。"},
        {d.typed, "列の型が会社データの形式と違います：%1。"},
        {d.computed, "値を計算で求める列になっています：%1。"},
        {d.notRowId, "テーブル%1の最初の列が、行番号の列「ID」になっていません。"},
        {withoutRowid, "テーブル%1が行番号なし（WITHOUT ROWID）で作られています。"},
        {triggers, "会社データにはないトリガー%1があります。"},
        {conflicts, "会社データにはない制約違反時の処理（%1）があります。"},
    };
    QString cause;
    for (const auto& [names, sentence] : parts)
        if (!names.isEmpty()) cause += QString::fromUtf8(sentence).arg(someNames(names));
    if (why) *why = cause;
    return cause.isEmpty();
}

}  // namespace company
