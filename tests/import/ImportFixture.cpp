/*
 * Builds the two company databases the import tests run on and puts either one back between cases.
 * SetUp writes the same parent elements into both, adds to the source one element per level with
 * its subtree and variables, and keeps each file's bytes for restoreOwn and restoreSource.
 * writeSubtree turns a key into dictionary and variable rows through two local writers, drawing
 * codes from one shared counter. The free functions read rows back as text, use up a regulation's
 * free Codes or copy one style to another. The connections are globals, so a file is rewritten
 * only after its connection is closed.
 */
#include "ImportFixture.h"

#include <QDir>
#include <QFile>

#include "company/Schema.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "import/Source.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace import_test {

using company::ElementKey;
using company::Kind;

// Values are bound, while table and column names go into the statement text between double quotes.
// A column left out takes the table's default; an empty list gives a statement without columns,
// which SQLite rejects.
void insertRow(db::Connection& c, const QString& table, Values values) {
    QStringList columns, marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << QLatin1Char('"') + s(column) + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << value;
    }
    c.execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
}

QString newCompanySteps() {
    return QStringLiteral(
        "「他社」の作成データ（規則・規程の組み立て）、語句、変更した条文を使うには、「他社」のデータをもとにした新しい会社を"
        "次の順に作ります。\r"
        "１．この画面と、その前の他社データ取込の二つの画面を、それぞれ［閉じる］で閉じます。\r"
        "２．メイン画面の［ﾌｧｲﾙ］メニューの［新規作成］を選び、使用中の会社を閉じるかを聞かれたら［はい］を押します。\r"
        "３．データソースで「ユーザー作成データ」を選んで［次へ］を押します。\r"
        "４．ソースファイルに「他社」を選び、フォルダ名（会社名）に新しい会社の名前を入力して［作成］を押し、"
        "確認に［はい］を押します。\r"
        "５．メイン画面の［ﾌｧｲﾙ］メニューの［会社指定］で新しい会社を指定します。\r"
        "６．メイン画面の［基本設定］を押し、事業所名、所在地、使用者、労働者の代表などを新しい会社のものに直して"
        "［更新］を押します。\r"
        "新しい会社には「他社」の基本設定（事業所名、所在地、使用者、労働者の代表など）がそのまま入っています。"
        "直さずにWordへ送ると、「他社」の事業所名などが印刷されます。");
}

// The condition is spliced in as SQL and its placeholders are bound from params. Ordering by rowid
// gives insertion order, so two lists can be compared line by line.
QStringList rowsOf(db::Connection& c, const QString& table, const QString& where, const QVariantList& params) {
    const db::Recordset rs = c.query(QStringLiteral("select * from \"%1\"").arg(table) +
                                         (where.isEmpty() ? QString() : QStringLiteral(" where ") + where) +
                                         QStringLiteral(" order by rowid"),
                                     params);
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList values;
        for (int i = 1; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.valueAt(r, i);
            // NULL is spelled out so that a comparison tells it from an empty text.
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QStringList withColumn(QStringList rows, const QString& table, const QString& column, const QString& value) {
    // The position in tableColumns is used on the split fields as it is, so the two must line up.
    // The column has to exist in the table, since a missing one gives -1, and a text holding '|'
    // before it would shift the fields.
    const qsizetype i = company::tableColumns(table).indexOf(column);
    for (QString& r : rows) {
        QStringList f = r.split(QLatin1Char('|'));
        f[i] = value;
        r = f.join(QLatin1Char('|'));
    }
    return rows;
}

void leaveNoCode(db::Connection& own, db::Connection& source, Kind kind, const ElementKey& key) {
    for (const company::VariableTable& t : company::variableTables()) {
        const importing::CarriedVariables carried = importing::carriedVariables(source, t, kind, key);
        // Each code is fenced by bars so that instr finds whole codes only: carried rows 7001 and
        // 7004 give "|7001|7004|", and the search is for "|7001|".
        QString spared = s("|");
        for (int r : carried.carried) spared += carried.rows.valueAt(r, s("Code")).toString() + s("|");
        // Counts from 0001 to 9999 and inserts each Code the regulation neither holds nor sees
        // carried. A carried Code still free in own therefore stays free, and its row can keep it,
        // while a carried row that collides finds nothing left. arg fills both %1 and leaves the
        // printf formats alone.
        own.execute(s("with recursive n(i) as (select 1 union all select i + 1 from n where i < 9999) "
                      "insert into \"%1\" (Code, 規程Code, 種別) select printf('%04d', i), ?1, '4' from n "
                      "where printf('%04d', i) not in (select Code from \"%1\" where 規程Code = ?1) "
                      "and instr(?2, '|' || printf('%04d', i) || '|') = 0")
                        .arg(t.table),
                    {key.kiteiCode, spared});
    }
}

void mirrorStyles(db::Connection& c) {
    db::inTransaction(c, [&] {
        for (Kind k : company::treeKinds()) {
            const QString& table = company::level(k).table;
            QStringList columns, values;
            for (const QString& column : company::tableColumns(table)) {
                columns << QStringLiteral("\"%1\"").arg(column);
                // The quoted name just appended serves as the select expression, which copies the
                // column unchanged; the style column alone gets the literal '2'. Columns and
                // values must stay in step, as the insert pairs them by position.
                values << (column == company::styleColumn() ? s("'2'") : columns.last());
            }
            c.execute(QStringLiteral("insert into \"%1\" (%2) select %3 from \"%1\" where 文章形式Code = '1'")
                          .arg(table, columns.join(s(", ")), values.join(s(", "))));
        }
    });
}

namespace {

QString sourceName() { return QStringLiteral("他社"); }

// A row of a dictionary table of a level, every column from the element's key and a few
// values; what the table does not have is left out.
void writeDictionaryRow(db::Connection& c, Kind kind, const ElementKey& key, const QString& text, const QString& piece) {
    // One routine serves every level by walking the table's own columns and choosing a value by
    // column name. The element's own Code is matched before the loop over the levels, which then
    // supplies the codes of its parents.
    const company::Level& l = company::level(kind);
    QStringList columns, marks;
    QVariantList params;
    // Pieces "0" and "1" both begin an element: they get 改行 0 and the two flags 1. A continuation
    // such as "2" gets 改行 1 and the flags 0.
    const bool head = piece == QLatin1String("0") || piece == QLatin1String("1");
    for (const QString& column : company::tableColumns(l.table)) {
        QVariant v;
        if (column == s("文章形式Code"))
            v = key.bunshoCode;
        else if (column == QLatin1String("Code"))
            v = key.code(kind);
        else if (column == l.textColumn)
            v = text;
        else if (column == s("正式名称"))
            v = text + QStringLiteral("（正式）");
        else if (column == s("結合"))
            v = piece;
        else if (column == s("改行"))
            v = head ? 0 : 1;
        else if (column == s("テンプレート"))
            v = QStringLiteral("0");
        else if (column == s("変数語句") || column == s("変数番号"))
            v = 1;
        else if (column == s("変更フラグ"))
            v = head ? 1 : 0;
        else if (column == s("選択フラグ"))
            v = head ? 1 : 0;
        else if (column == s("結合種別"))
            v = QStringLiteral("0");  // as the editors write it for a text that is no phrase alone
        else if (column == s("文章種別"))
            v = QStringLiteral("1");
        else {
            for (Kind k : company::treeKinds())
                if (company::level(k).codeColumn == column) v = key.code(k);
            // Still invalid means that no branch and no level claimed the column, so it is
            // omitted. An empty code is a valid QVariant and is written.
            if (!v.isValid()) continue;
        }
        columns << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << v;
    }
    c.execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                  .arg(l.table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
}

// The location columns of a variable row: the codes of the element down to its level.
void writeVariable(db::Connection& c, bool phrase, const QString& code, Kind kind, const ElementKey& key,
                   const QString& piece) {
    const QString table = phrase ? s("変数テーブル語句") : s("変数テーブル番号");
    QStringList columns{s("Code"), s("規程Code"), s("結合"), s("種別")};
    QVariantList params{code, key.kiteiCode, piece, company::kindCode(kind)};
    const QStringList codeColumns = company::elementCodeColumns();
    const QStringList codes = key.codes(kind);
    // elementCodeColumns and codes run in the same order of levels. value(i) gives an empty string
    // past the end, so the columns below the element's level are filled without reading out of
    // range.
    for (int i = 0; i < codeColumns.size(); ++i) {
        columns << codeColumns[i];
        params << codes.value(i);
    }
    // A phrase's label and value derive from its code, 名7001 and 値7001, and check_test builds its
    // expected refusals from that label. Each reference points to article 0001 of regulation 01,
    // which writeParents puts in both companies.
    if (phrase) {
        columns << s("設定内容") << s("表示名称") << s("選択フラグ");
        params << s("値") + code << s("名") + code << 1;
    } else {
        columns << s("変換参照■規程Code") << s("変換参照■章Code") << s("変換参照■条Code") << s("変換参照■種別");
        params << s("01") << s("01") << s("0001") << s("3");
    }
    QStringList quoted, marks;
    for (const QString& col : columns) {
        quoted << QLatin1Char('"') + col + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    c.execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                  .arg(table, quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
}

// The codes of the variables of the subtrees written since the fixture was last made: four
// digits, as the markers have them.
int& codeCounter() {
    // Callers increment before use, so the first code after a reset is 7001. Codes keep four
    // digits for 2999 draws.
    static int n = 7000;
    return n;
}

}  // namespace

Subtree ImportTest::writeSubtree(db::Connection& c, Kind kind, const ElementKey& key, const QString& tag) {
    Subtree out{kind, key, {}, {}, {}};
    // The key grows as the loop goes down: each lower level sets its first user code and keeps
    // those set above it, so every row names the parents just written. Article 7010 thus gets
    // paragraph 70, item 70 and so on.
    ElementKey e = key;
    for (Kind k : company::subtreeKinds(kind)) {
        const company::Level& l = company::level(k);
        if (k != kind) e.setCode(k, l.userCodeFrom);
        const QString name = tag + QLatin1Char(':') + l.table;
        if (!l.carriesVariables) {
            writeDictionaryRow(c, k, e, name, company::kSingleRow);
            continue;
        }
        // Two pieces; the markers stand in the second, and one more phrase row of the element
        // names a marker that no text holds.
        const QString phrase = QString::number(++codeCounter());
        // Drawn for the preamble too, which writes no reference, so each level with variables uses
        // up three numbers. In SetUp the preamble has phrase 7001 and unused 7003, and the next
        // such level starts at 7004.
        const QString reference = QString::number(++codeCounter());
        const QString unused = QString::number(++codeCounter());
        const bool references = k != Kind::Preamble;
        writeDictionaryRow(c, k, e, name + QStringLiteral(" 一"), QStringLiteral("1"));
        writeDictionaryRow(c, k, e,
                           name + QStringLiteral(" 二 ★") + phrase + QStringLiteral("★") +
                               (references ? QStringLiteral(" ◆") + reference + QStringLiteral("◆") : QString()),
                           QStringLiteral("2"));
        writeVariable(c, true, phrase, k, e, QStringLiteral("2"));
        out.phrases << phrase;
        if (references) {
            writeVariable(c, false, reference, k, e, QStringLiteral("2"));
            out.references << reference;
        }
        // No text holds this marker, so the row must neither travel with the element nor cause a
        // clash.
        writeVariable(c, true, unused, k, e, QStringLiteral("1"));
        out.unused << unused;
    }
    return out;
}

void ImportTest::plantElement(db::Connection& c, Kind kind, ElementKey key, const QVariant& code) {
    // The subtree is written under 仮 and the real code put in afterwards, because a key holds text
    // and cannot carry NULL. Matching on 仮 also keeps the updates off other elements that already
    // have the same code.
    const QString standIn = QStringLiteral("仮");
    key.setCode(kind, standIn);
    db::inTransaction(c, [&] {
        writeSubtree(c, kind, key, QStringLiteral("不正"));
        for (const QString& table : company::tableNames()) {
            const QString column = company::codeColumnIn(kind, table);
            // The level's code sits under a different column name from table to table, and some
            // tables have none for it.
            if (column.isEmpty() || !c.hasColumn(table, column)) continue;
            c.execute(QStringLiteral("update \"%1\" set \"%2\" = ? where \"%2\" = ?").arg(table, column), {code, standIn});
        }
    });
}

void ImportTest::writeParents(db::Connection& c) {
    ElementKey k;
    k.bunshoCode = s("1");
    k.kiteiCode = s("01");
    k.shoCode = s("01");
    k.joCode = s("0001");
    k.kouCode = s("01");
    k.gouCode = s("01");
    k.maruCode = s("01");
    // One full key serves every row, since a table takes only the codes it has columns for. Kana
    // is left out because no level lies below it.
    for (Kind kind : {Kind::Title, Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled})
        writeDictionaryRow(c, kind, k, s("親:") + company::level(kind).table, company::kSingleRow);
}

void ImportTest::SetUp() {
    ProgramFolder::SetUp();
    openEmptyCompany(s("自社"));
    writeParents(*gConn);
    {
        // Read after writeParents, so restoreOwn brings the parents back as well.
        QFile own(gConn->path());
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        m_ownBytes = own.readAll();
    }
    QDir(dataFolder()).mkpath(sourceName());
    // The counter outlives a test, so it is reset here to give each test the same codes.
    codeCounter() = 7000;
    {
        auto c = db::Connection::create(sourcePath());
        company::createSchema(*c);
        c->BeginTrans();
        insertRow(*c, s("文章形式"), {{"Code", s("1")}, {"文章形式", s("である調（他社）")}});
        insertRow(*c, s("文章形式"), {{"Code", s("2")}, {"文章形式", s("ですます調（他社）")}});
        writeParents(*c);
        ElementKey k = ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0001"), s("01"), s("01"), s("01")});
        ElementKey reg;
        reg.bunshoCode = s("1");
        reg.kiteiCode = s("70");
        m_user.push_back(writeSubtree(*c, Kind::Title, reg, s("規程70")));
        // The article is 7010 because the subtree of chapter 70 already holds article 7000 in
        // regulation 01, and article Codes are numbered across the whole regulation.
        const struct {
            Kind kind;
            const char* code;
        } users[] = {{Kind::Chapter, "70"}, {Kind::Article, "7010"}, {Kind::Paragraph, "71"},
                     {Kind::Item, "71"},    {Kind::Circled, "71"},   {Kind::Kana, "71"}};
        for (const auto& u : users) {
            // upTo drops the codes below the parent before the element's own is set: item 71 lands
            // under paragraph 01 of article 0001.
            ElementKey e = k.upTo(company::level(u.kind).parent);
            e.setCode(u.kind, s(u.code));
            m_user.push_back(writeSubtree(*c, u.kind, e, s("取込") + company::kindCode(u.kind)));
        }
        // Committed and closed before the file is read below, so that the saved bytes are a
        // complete database.
        c->CommitTrans();
        c->Close();
    }
    QFile f(sourcePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    m_sourceBytes = f.readAll();
    reopenSource();
}

void ImportTest::restoreOwn() {
    // Path and name are read first, as they come from the connection and the company that are
    // about to be closed.
    const QString path = gConn->path();
    const QString name = currentCompany().name();
    currentCompany().close();
    QFile f(path);
    // Truncating matters because a test may have made the file longer than the saved bytes. It is
    // closed before the database opens it, so that buffered bytes are on disk.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m_ownBytes);
    f.close();
    currentCompany().open(name, db::Connection::open(path));
}

void ImportTest::restoreSource() {
    importing::closeSource();
    QFile f(sourcePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m_sourceBytes);
    f.close();
    reopenSource();
}

void ImportTest::TearDown() {
    importing::closeSource();
    ProgramFolder::TearDown();
}

QString ImportTest::sourcePath() const { return companyDbPath(sourceName()); }

// The reading connection is closed first, so source() must not be used until the caller has closed
// this one and called reopenSource.
std::shared_ptr<db::Connection> ImportTest::writableSource() {
    importing::closeSource();
    return db::Connection::open(sourcePath());
}

void ImportTest::reopenSource() {
    // Named as the company page names it before it opens the source.
    gTashaMei = sourceName();
    importing::openSource(sourceName());
}

// Throws for a level SetUp adds no element of its own for, such as the preamble, which exists only
// inside the regulation's subtree.
const Subtree& ImportTest::userElement(Kind kind) const {
    for (const Subtree& t : m_user)
        if (t.kind == kind) return t;
    throw std::logic_error("no user element of that level");
}

// Looked up at each call: a reference kept from before restoreOwn, or for source() from before a
// reopening, belongs to a closed connection.
db::Connection& ImportTest::own() { return *gConn; }
db::Connection& ImportTest::source() { return *gConnTasha; }

}  // namespace import_test
