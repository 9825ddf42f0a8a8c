/*
 * Builds and reads back small regulation dictionaries in a company database, for tests to work on.
 * SetUp opens an empty company and adds the two writing styles; on top of that, smallDictionary or
 * everyTable lays down a ready-made set of rows, or the single-row builders add them one at a
 * time. Writing and reading both go through the global gConn, so they need an open company.
 * TearDown resets the global selection strings, which would otherwise carry over from one test to
 * the next.
 */
#include "DictFixture.h"

#include "company/Levels.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"

namespace dict_test {

void DictTest::SetUp() {
    ProgramFolder::SetUp();
    // The company has to be opened before the inserts below, because they write through gConn.
    openEmptyCompany(QStringLiteral("テスト会社"));
    insert(QStringLiteral("文章形式"), {{"Code", "1"}, {"文章形式", QStringLiteral("である調")}});
    insert(QStringLiteral("文章形式"), {{"Code", "2"}, {"文章形式", QStringLiteral("ですます調")}});
    // Selects the である調 row inserted above; the code must match an existing 文章形式 row.
    gBunshoCode = QStringLiteral("1");
}

void DictTest::TearDown() {
    // These strings are globals and outlive the fixture object, so each is emptied by hand. A
    // selection global added later belongs in this list if tests change it.
    for (QString* v : {&gBunshoCode, &gKiteiCode, &gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode,
                       &gMaruCode, &gIrohaCode, &gShubetsu, &gBunshoShubetsu})
        v->clear();
    ProgramFolder::TearDown();
}

// Placeholders can stand only for values, so the table and column names are spliced into the
// statement in double quotes while the values are bound. The pairs {"Code", "1"} and {"文章形式",
// "である調"} give ("Code","文章形式") values (?,?). At least one pair is needed, as an empty column list
// is not a valid insert.
void DictTest::insert(const QString& table, const Values& values) {
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [c, v] : values) {
        cols << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c));
        marks << QStringLiteral("?");
        params << v;
    }
    gConn->execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                       .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   params);
}

// Returns one string per record with its cells joined by "|", so a record of 01 and 目的 becomes
// "01|目的". Records keep the order the query yields, so a test comparing whole lists needs an
// "order by" in its SQL.
QStringList DictTest::rows(const QString& sql, const QVariantList& params) {
    QStringList out;
    const db::Recordset rs = gConn->query(sql, params);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.valueAt(r, c).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QVariant DictTest::scalar(const QString& sql, const QVariantList& params) { return gConn->scalar(sql, params); }

void DictTest::kitei(const QString& style, const QString& code, const QString& name, const QString& formal,
                     const QString& kind) {
    // An empty formal name is replaced by the plain name, so 正式名称 is filled whenever name is.
    insert(QStringLiteral("規程"), {{"文章形式Code", style},
                                    {"Code", code},
                                    {"規程", name},
                                    {"正式名称", formal.isEmpty() ? name : formal},
                                    {"文章種別", kind}});
}

void DictTest::chapter(const QString& style, const QString& kitei, const QString& code, const QString& title) {
    // The code is stored exactly as passed, without padding; smallDictionary relies on this to
    // have both "9" and "10".
    insert(QStringLiteral("章"), {{"文章形式Code", style}, {"規程Code", kitei}, {"Code", code}, {"章", title}});
}

void DictTest::article(const QString& style, const QString& kitei, const QString& sho, const QString& code,
                       const QString& heading) {
    insert(QStringLiteral("条"), {{"文章形式Code", style},
                                  {"規程Code", kitei},
                                  {"章Code", sho},
                                  {"Code", code},
                                  {"条", heading},
                                  {"正式名称", heading},
                                  {"選択フラグ", 1}});
}

// Inserts one text row at whichever level kind names, taking the table, text column and ancestor
// code columns from company::level. The codes run from the chapter down to the element itself, so
// an item takes four: chapter, article, paragraph, item. Ancestor codes go into their own columns
// and the element's own code into Code. Calling it twice with the same codes and ketsugou "1" and
// "2" stores one element in two pieces.
void DictTest::piece(company::Kind kind, const QString& style, const QString& kitei, const QStringList& codes,
                     const QString& text, const QString& ketsugou) {
    const company::ElementKey key = company::ElementKey::fromCodes(style, kitei, codes);
    QStringList cols{QStringLiteral("\"文章形式Code\""), QStringLiteral("\"規程Code\"")};
    QVariantList params{style, kitei};
    const company::Level& L = company::level(kind);
    for (company::Kind a : L.ancestors) {
        cols << QStringLiteral("\"%1\"").arg(company::level(a).codeColumn);
        params << key.code(a);
    }
    cols << QStringLiteral("Code") << QStringLiteral("\"%1\"").arg(L.textColumn) << QStringLiteral("結合")
         << QStringLiteral("改行") << QStringLiteral("テンプレート") << QStringLiteral("選択フラグ");
    // The values must follow the order of the columns above, since they are matched by position.
    // 改行 becomes 1 only for ketsugou "1", so a second piece or an unsplit text gets 0.
    params << key.code(kind) << text << ketsugou << (ketsugou == QStringLiteral("1") ? 1 : 0) << QStringLiteral("0")
           << 1;
    QStringList marks;
    // The placeholders are counted from cols, so a column added without its parameter leaves the
    // two lists out of step.
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    gConn->execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                       .arg(L.table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   params);
}

// Rows go in out of sequence: chapter 10 before 9, article 0002 before 0001, paragraph 02 before
// 01. Expected results therefore cannot lean on insertion order. Chapters 10 and 9 also sort
// differently as text ("10" first) and as numbers (9 first). Regulation 70 and the style 2
// regulation have no chapters at all.
void DictTest::smallDictionary() {
    const QString s1 = QStringLiteral("1");
    kitei(s1, QStringLiteral("01"), QStringLiteral("就業規則"));
    kitei(s1, QStringLiteral("70"), QStringLiteral("ユーザー規程"));
    kitei(QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("就業規則（ですます）"));
    chapter(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("第十の章"));
    chapter(s1, QStringLiteral("01"), QStringLiteral("9"), QStringLiteral("第九の章"));
    article(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("0002"), QStringLiteral("適用範囲"));
    article(s1, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("0001"), QStringLiteral("目的"));
    using company::Kind;
    const Kind p = Kind::Paragraph, i = Kind::Item, m = Kind::Circled, k = Kind::Kana;
    const QString c = QStringLiteral("10"), a = QStringLiteral("0001");
    // Paragraph 02 is one element in two rows, told apart by 結合 alone.
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("02")}, QStringLiteral("第二項の一"), QStringLiteral("1"));
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("02")}, QStringLiteral("第二項の二"), QStringLiteral("2"));
    piece(p, s1, QStringLiteral("01"), {c, a, QStringLiteral("01")}, QStringLiteral("第一項"));
    piece(i, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("01")}, QStringLiteral("第一号"));
    piece(i, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("02")}, QStringLiteral("第二号"));
    // Each deeper level repeats its parent's codes and adds one, so this circled entry hangs under
    // item 01 of paragraph 02.
    piece(m, s1, QStringLiteral("01"), {c, a, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01")},
          QStringLiteral("丸一"));
    piece(k, s1, QStringLiteral("01"),
          {c, a, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")},
          QStringLiteral("イの一"));
}

}  // namespace dict_test

namespace dict_test {

// For each style s and regulation r of 70 and 75 (the other one o):
//   規程 r; 前文 r in two pieces, ★0001★ in the second; 章 01; 条 7000 in it; 項 01 of two
//   pieces, "★0002★および◆0101◆" in the second; 号 01 holding ★0003★ in style 1 and ★0005★
//   in style 2; 号の細分丸 01 holding ◆0102◆; 号の細分イロハ 01 holding ★0004★;
//   composition and document rows; an effective date.
// Variables of r (no style): phrases 0001 (preamble), 0002 (項 01, piece 2), 0003 and 0005
// (号 01), 0004 (イロハ 01), 0009 (項 01, marker nowhere), 0010 (項 99, no such paragraph);
// references 0101 (項 01 piece 2, to article 7000 of r) and 0102 (丸 01, to 項 01 of o).
// Work tables: one row of r each.
void DictTest::everyTable() {
    using company::Kind;
    // Two styles by two regulations make four passes, and the rows carry both codes, so a change
    // meant for one combination can be checked against the other three.
    for (const QString style : {QStringLiteral("1"), QStringLiteral("2")}) {
        for (const QString r : {QStringLiteral("70"), QStringLiteral("75")}) {
            // One regulation in two styles: the same 正式名称.
            kitei(style, r, QStringLiteral("規程") + r + QStringLiteral("の") + style, QStringLiteral("規程") + r);
            insert(QStringLiteral("前文"), {{"文章形式Code", style}, {"規程Code", r}, {"Code", "01"}, {"結合", "1"},
                                           {"前文", QStringLiteral("前文一")}});
            insert(QStringLiteral("前文"), {{"文章形式Code", style}, {"規程Code", r}, {"Code", "01"}, {"結合", "2"},
                                           {"前文", QStringLiteral("前文★0001★")}});
            chapter(style, r, QStringLiteral("01"), QStringLiteral("総則"));
            article(style, r, QStringLiteral("01"), QStringLiteral("7000"), QStringLiteral("目的"));
            const QString c = QStringLiteral("01"), a = QStringLiteral("7000"), one = QStringLiteral("01");
            piece(Kind::Paragraph, style, r, {c, a, one}, QStringLiteral("項一"), QStringLiteral("1"));
            // Both markers sit in the second piece, which is why phrase 0002 and reference 0101
            // below carry 結合 "2".
            piece(Kind::Paragraph, style, r, {c, a, one}, QStringLiteral("★0002★および◆0101◆"), QStringLiteral("2"));
            // The item's marker depends on the style, so phrases 0003 and 0005 share an owner but
            // each has its marker in one style only.
            piece(Kind::Item, style, r, {c, a, one, one},
                  style == QStringLiteral("1") ? QStringLiteral("★0003★") : QStringLiteral("★0005★"));
            piece(Kind::Circled, style, r, {c, a, one, one, one}, QStringLiteral("◆0102◆"));
            piece(Kind::Kana, style, r, {c, a, one, one, one, one}, QStringLiteral("★0004★"));
            for (const char* table : {"作成データ補助～条", "作成データ補助項～", "作成データ置換前", "作成データ"})
                insert(QString::fromUtf8(table), {{"順番", 1}, {"種別", "1"}, {"規程Code", r}, {"文章形式Code", style}});
            insert(QStringLiteral("施行日"), {{"文章形式Code", style}, {"規程Code", r}, {"年月日", "2020/4/1"}});
        }
    }
    // Variable rows have no style column, so this loop runs per regulation and each set serves
    // both styles.
    for (const QString r : {QStringLiteral("70"), QStringLiteral("75")}) {
        const QString o = r == QStringLiteral("70") ? QStringLiteral("75") : QStringLiteral("70");
        const struct {
            const char* code;
            const char* kind;
            // Codes of the element holding the phrase, from the chapter down; empty for the
            // preamble, which lies outside any chapter.
            std::vector<const char*> owner;
            const char* ketsugou;
        } phrases[] = {
            {"0001", "10", {}, "2"},
            {"0002", "4", {"01", "7000", "01"}, "2"},
            {"0003", "5", {"01", "7000", "01", "01"}, ""},
            {"0005", "5", {"01", "7000", "01", "01"}, ""},
            {"0004", "7", {"01", "7000", "01", "01", "01", "01"}, ""},
            {"0009", "4", {"01", "7000", "01"}, "1"},
            {"0010", "4", {"01", "7000", "99"}, ""},
        };
        // The order must match that of owner, since the two are paired by index below.
        const char* codeColumns[] = {"章Code", "条Code", "項Code", "号Code", "号の細分丸Code", "号の細分イロハCode"};
        for (const auto& p : phrases) {
            Values v{{"Code", p.code}, {"設定内容", QStringLiteral("値") + QString::fromLatin1(p.code)}, {"規程Code", r},
                     {"結合", p.ketsugou}, {"種別", p.kind}, {"表示名称", QStringLiteral("語句")}};
            // Levels below the owner are filled with empty strings. Phrase 0002 has three codes,
            // so 章Code, 条Code and 項Code get 01, 7000 and 01, and the other three columns get "".
            // The bound 6 is both the number of columns and the longest owner, that of 0004.
            for (size_t i = 0; i < 6; ++i) v.emplace_back(codeColumns[i], i < p.owner.size() ? p.owner[i] : "");
            insert(QStringLiteral("変数テーブル語句"), v);
        }
        // The target is an article of the same regulation, so the row names no 変換参照■項Code.
        insert(QStringLiteral("変数テーブル番号"),
               {{"Code", "0101"}, {"規程Code", r}, {"章Code", "01"}, {"条Code", "7000"}, {"項Code", "01"},
                {"号Code", ""}, {"号の細分丸Code", ""}, {"号の細分イロハCode", ""}, {"結合", "2"}, {"種別", "4"},
                {"変換参照■規程Code", r}, {"変換参照■章Code", "01"}, {"変換参照■条Code", "7000"},
                {"変換参照■結合", ""}, {"変換参照■種別", "3"}});
        // The target lies in the other regulation: the row of 70 points to paragraph 01 of 75, and
        // that of 75 back to 70. Work on one regulation can thus affect references held by the
        // other.
        insert(QStringLiteral("変数テーブル番号"),
               {{"Code", "0102"}, {"規程Code", r}, {"章Code", "01"}, {"条Code", "7000"}, {"項Code", "01"},
                {"号Code", "01"}, {"号の細分丸Code", "01"}, {"号の細分イロハCode", ""}, {"結合", ""}, {"種別", "6"},
                {"変換参照■規程Code", o}, {"変換参照■章Code", "01"}, {"変換参照■条Code", "7000"},
                {"変換参照■項Code", "01"}, {"変換参照■結合", ""}, {"変換参照■種別", "4"}});
        for (const char* table : {"変数テーブル語句更新前", "変数テーブル語句更新後"})
            insert(QString::fromUtf8(table), {{"Code", "0001"}, {"規程Code", r}, {"種別", "10"}});
        for (const char* table : {"変数テーブル番号更新前", "変数テーブル番号更新後"})
            insert(QString::fromUtf8(table), {{"Code", "0101"}, {"規程Code", r}, {"種別", "4"}, {"変換参照■規程Code", r}});
        // Written for style 1 only, unlike the rows of the first loop.
        insert(QStringLiteral("語句設定■条"), {{"文章形式Code", "1"}, {"規程Code", r}, {"章Code", "01"}, {"Code", "7000"}});
        for (const char* table : {"kihongoku_excel", "kihongoku01_excel", "kihongoku02_excel", "goku_excel"})
            insert(QString::fromUtf8(table), {{"規程Code", r}});
        // This table has two regulation columns, and both get r.
        insert(QStringLiteral("bangou_excel"), {{"規程Code", r}, {"変換参照■規程Code", r}});
    }
}

// Reads through gConn, so it can be called only while a company is open.
QStringList snapshot() { return testing_support::allTables(*gConn); }

}  // namespace dict_test
