#include "company/Schema.h"

#include <stdexcept>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace company {

namespace {

using T = ColumnType;

Column text(const char* n) { return {QString::fromUtf8(n), T::Text}; }
Column integer(const char* n) { return {QString::fromUtf8(n), T::Integer}; }
Column boolean(const char* n) { return {QString::fromUtf8(n), T::Flag}; }

// The code columns of the element levels below the regulation (章Code .. 号の細分イロハCode),
// as the regulation model orders them.
void appendCodeColumns(std::vector<Column>& c) {
    for (const QString& name : elementCodeColumns()) c.push_back({name, T::Text});
}

// The 19 columns shared by the composition tables (改行 a flag) and the document
// tables (改行 the text "1" or empty).
std::vector<Column> sakuseiColumns(bool composition) {
    std::vector<Column> c{integer("順番"), text("種別"), text("規程Code"), integer("番号")};
    appendCodeColumns(c);
    for (Column col : {text("結合"), composition ? boolean("改行") : text("改行"), text("テンプレート"),
                       text("本文"), boolean("変数語句"), boolean("変数番号"), boolean("変更フラグ"),
                       text("文章形式Code"), text("正式名称")})
        c.push_back(col);
    return c;
}

// 企業情報: one text column per basic phrase ☆0001☆..☆0016☆.
std::vector<Column> companyInfoColumns() {
    std::vector<Column> columns;
    for (const QString& name : companyInfoColumnNames()) columns.push_back({name, T::Text});
    return columns;
}

std::vector<Column> phraseColumns() {
    std::vector<Column> c{text("Code"), text("設定内容"), text("規程Code")};
    appendCodeColumns(c);
    for (Column col : {text("結合"), text("種別"), text("表示名称"), boolean("選択フラグ")}) c.push_back(col);
    return c;
}

std::vector<Column> referenceColumns() {
    // The element that holds the reference, then the element it refers to.
    std::vector<Column> c{text("Code"), text("規程Code")};
    appendCodeColumns(c);
    c.push_back(text("結合"));
    c.push_back(text("種別"));
    for (const QString& target : referenceTargetColumns()) c.push_back({target, T::Text});
    return c;
}

std::vector<Column> articleColumns() {
    return {text("文章形式Code"), text("規程Code"),   text("章Code"),    text("Code"),
            text("条"),           boolean("変更フラグ"), text("正式名称"), boolean("選択フラグ")};
}

// Paragraphs and the levels below: ancestor codes, own code, text, pieces and flags.
std::vector<Column> levelColumns(const QStringList& ancestors, const QString& textColumn, bool joinKind) {
    std::vector<Column> c{text("文章形式Code"), text("規程Code"), text("章Code"), text("条Code")};
    for (const QString& a : ancestors) c.push_back({a, T::Text});
    c.push_back(text("Code"));
    c.push_back({textColumn, T::Text});
    c.push_back(text("結合"));
    c.push_back(boolean("改行"));
    c.push_back(text("テンプレート"));
    c.push_back(boolean("変数語句"));
    c.push_back(boolean("変数番号"));
    c.push_back(boolean("変更フラグ"));
    c.push_back(boolean("選択フラグ"));
    if (joinKind) c.push_back(text("結合種別"));
    return c;
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString createStatement(const Table& t, bool ifMissing = false) {
    QStringList cols{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const Column& c : t.columns) {
        switch (c.type) {
        case T::Text: cols << quoted(c.name) + QStringLiteral(" TEXT"); break;
        case T::Integer: cols << quoted(c.name) + QStringLiteral(" INTEGER"); break;
        case T::Flag: cols << quoted(c.name) + QStringLiteral(" INTEGER DEFAULT 0"); break;
        }
    }
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), quoted(t.name), cols.join(QStringLiteral(", ")));
}

// Lookup indexes for the tables that are queried per element; no index is unique, the
// logical keys are kept by the procedures. An index is named by what it holds, so that a
// company made before an index changed gets the new one when it is opened.
struct Index {
    const char* table;
    const char* columns;
};
const Index kIndexes[] = {
    {"前文", "文章形式Code, 規程Code"},
    {"章", "文章形式Code, 規程Code"},
    {"条", "文章形式Code, 規程Code, 章Code, Code"},
    {"項", "文章形式Code, 規程Code, 章Code, 条Code"},
    {"号", "文章形式Code, 規程Code, 章Code, 条Code"},
    {"号の細分丸", "文章形式Code, 規程Code, 章Code, 条Code"},
    {"号の細分イロハ", "文章形式Code, 規程Code, 章Code, 条Code"},
    {"変数テーブル語句", "規程Code, Code"},
    {"変数テーブル番号", "規程Code, Code"},
    {"作成データ補助～条", "文章形式Code, 規程Code"},
    {"作成データ補助項～", "文章形式Code, 規程Code, 章Code, 条Code"},
    {"作成データ置換前", "規程Code"},
    {"作成データ", "規程Code"},
};
// Earlier companies numbered their indexes ix_1 .. ix_13 in the order above.
constexpr int kNumberedIndexes = 13;

QString indexName(const Index& ix) {
    return QStringLiteral("ix_%1(%2)").arg(QString::fromUtf8(ix.table), QString::fromUtf8(ix.columns));
}

QString indexStatement(const Index& ix, bool ifMissing = false) {
    QStringList cols;
    for (const QString& c : QString::fromUtf8(ix.columns).split(QStringLiteral(", "))) cols << quoted(c);
    return QStringLiteral("CREATE INDEX %1%2 ON %3 (%4)")
        .arg(ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), quoted(indexName(ix)),
             quoted(QString::fromUtf8(ix.table)), cols.join(QStringLiteral(", ")));
}

}  // namespace

const std::vector<Table>& tables() {
    static const std::vector<Table> all = [] {
        std::vector<Table> t;
        // Dictionary.
        t.push_back({QStringLiteral("文章形式"), {text("Code"), text("文章形式")}, true});
        t.push_back({QStringLiteral("規程"),
                     {text("文章形式Code"), text("Code"), text("規程"), boolean("変更フラグ"),
                      text("正式名称"), boolean("選択フラグ"), text("文章種別")},
                     true});
        t.push_back({QStringLiteral("前文"),
                     {text("文章形式Code"), text("規程Code"), text("Code"), text("結合"), boolean("改行"),
                      text("前文"), boolean("変数語句"), boolean("変更フラグ"), boolean("選択フラグ"),
                      text("結合種別")},
                     true});
        t.push_back({QStringLiteral("章"),
                     {text("文章形式Code"), text("規程Code"), text("Code"), text("章"), boolean("変更フラグ"),
                      boolean("選択フラグ")},
                     true});
        t.push_back({QStringLiteral("条"), articleColumns(), true});
        // The levels below the article: each carries the codes of the levels between the
        // article and itself.
        for (Kind k : subtreeKinds(Kind::Paragraph)) {
            const Level& l = level(k);
            QStringList within;
            for (Kind a : l.ancestors)
                if (contains(Kind::Paragraph, a)) within << level(a).codeColumn;
            t.push_back({l.table, levelColumns(within, l.textColumn, l.hasJoinKind), true});
        }
        // Phrase and reference variables, and the work copies of the preamble row editor.
        t.push_back({QStringLiteral("変数テーブル語句"), phraseColumns(), true});
        t.push_back({QStringLiteral("変数テーブル番号"), referenceColumns(), true});
        t.push_back({QStringLiteral("変数テーブル語句更新前"), phraseColumns(), false});
        t.push_back({QStringLiteral("変数テーブル語句更新後"), phraseColumns(), false});
        t.push_back({QStringLiteral("変数テーブル番号更新前"), referenceColumns(), false});
        t.push_back({QStringLiteral("変数テーブル番号更新後"), referenceColumns(), false});
        t.push_back({QStringLiteral("基本語句更新後"), {text("Code"), text("行")}, false});
        // Composition and document data.
        t.push_back({QStringLiteral("作成データ補助～条"), sakuseiColumns(true), true});
        t.push_back({QStringLiteral("作成データ補助項～"), sakuseiColumns(true), true});
        t.push_back({QStringLiteral("作成データ置換前"), sakuseiColumns(false), true});
        t.push_back({QStringLiteral("作成データ"), sakuseiColumns(false), true});
        t.push_back({QStringLiteral("作成データ選択肢"), {text("種別"), text("Code"), text("選択肢")}, true});
        // Company settings.
        t.push_back({QStringLiteral("施行日"), {text("文章形式Code"), text("規程Code"), text("年月日")}, true});
        t.push_back({QStringLiteral("企業情報"), companyInfoColumns(), true});
        t.push_back({QStringLiteral("代表労働者の選択"), {text("代表労働者区分")}, true});
        // Work table of the phrase settings' article chooser.
        t.push_back({QStringLiteral("語句設定■条"), articleColumns(), false});
        // Work tables of the placeholder lists (also made by the lists where missing).
        t.push_back({QStringLiteral("kihongoku_excel"),
                     {text("Code"), text("規程Code"), text("章Code"), text("条Code")}, false});
        t.push_back({QStringLiteral("kihongoku01_excel"), {text("区分"), text("規程Code")}, false});
        t.push_back({QStringLiteral("kihongoku02_excel"),
                     {text("区分"), text("規程Code"), text("章Code"), text("条Code")}, false});
        t.push_back({QStringLiteral("goku_excel"),
                     {text("Code"), text("設定内容"), text("規程Code"), text("章Code"), text("条Code"),
                      text("表示名称")},
                     false});
        t.push_back({QStringLiteral("bangou_excel"),
                     {text("Code"), text("規程Code"), text("章Code"), text("条Code"),
                      {referenceTargetColumn(Kind::Title), T::Text}},
                     false});
        return t;
    }();
    return all;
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
        for (const Index& ix : kIndexes) conn.execute(indexStatement(ix));
    });
}

void ensureIndexes(db::Connection& conn) {
    QStringList have;
    db::Recordset rs = conn.query(QStringLiteral("select name from sqlite_master where type = 'index'"));
    for (int r = 0; r < rs.RecordCount(); ++r) have << rs.valueAt(r, 0).toString();
    QStringList statements;
    for (int n = 1; n <= kNumberedIndexes; ++n)
        if (have.contains(QStringLiteral("ix_%1").arg(n))) statements << QStringLiteral("DROP INDEX \"ix_%1\"").arg(n);
    for (const Index& ix : kIndexes)
        if (!have.contains(indexName(ix))) statements << indexStatement(ix, true);
    if (statements.isEmpty()) return;
    db::inTransaction(conn, [&] {
        for (const QString& s : statements) conn.execute(s);
    });
}

void ensureTable(db::Connection& conn, const QString& table) {
    for (const Table& t : tables()) {
        if (t.name != table) continue;
        conn.execute(createStatement(t, true));
        return;
    }
    throw db::DbError(QStringLiteral("テーブル「%1」は会社データの形式にありません。").arg(table));
}

namespace {

// Tables (or triggers) named in a message: a few, and how many more, so that the refusal
// of another program's database stays a short line.
QString someNames(const QStringList& names) {
    constexpr int kNamed = 3;
    const QString named = names.mid(0, kNamed).join(QStringLiteral("、"));
    if (names.size() <= kNamed) return named;
    return named + QStringLiteral("ほか%1個").arg(names.size() - kNamed);
}

}  // namespace

bool looksLikeCompanyDatabase(db::Connection& conn, QString* why) {
    QStringList missing, foreign;
    for (const Table& t : tables()) {
        if (!t.required) continue;
        if (!conn.hasTable(t.name)) {
            missing << QStringLiteral("「%1」").arg(t.name);
            continue;
        }
        // The columns read by position come first and in order; 結合種別 may be missing
        // (databases made before it was added), further columns are ignored.
        QStringList have = conn.columns(t.name);
        if (!have.isEmpty() && have.first().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) have.removeFirst();
        QStringList want;
        for (const Column& c : t.columns) want << c.name;
        if (want.last() == QStringLiteral("結合種別") && !have.contains(want.last())) want.removeLast();
        if (have.mid(0, want.size()) != want) foreign << QStringLiteral("「%1」").arg(t.name);
    }
    // The program makes no trigger: one in a file from elsewhere would change rows behind
    // every procedure's back (a recode that empties 企業情報 and reports success).
    QStringList triggers;
    const db::Recordset rs =
        conn.query(QStringLiteral("select name from sqlite_master where type = 'trigger' order by name"));
    for (int r = 0; r < rs.RecordCount(); ++r) triggers << QStringLiteral("「%1」").arg(rs.valueAt(r, 0).toString());
    if (missing.isEmpty() && foreign.isEmpty() && triggers.isEmpty()) return true;
    if (why) {
        QStringList parts;
        if (!missing.isEmpty())
            parts << QStringLiteral("会社データのテーブル%1がありません。").arg(someNames(missing));
        if (!foreign.isEmpty())
            parts << QStringLiteral("テーブル%1の列が会社データの形式と違います。").arg(someNames(foreign));
        if (!triggers.isEmpty())
            parts << QStringLiteral("会社データにはないトリガー%1があります。").arg(someNames(triggers));
        *why = parts.join(QString());
    }
    return false;
}

}  // namespace company
