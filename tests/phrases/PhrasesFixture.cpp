/*
 * Fills the database tables that a phrase test runs against and reads them back for comparison.
 * SetUp prepares the base fixture and clears one global flag; a test then calls only the fillers
 * it needs, which write dictionary records, composition rows and variables through the shared
 * connection. Each phrase goes through addPhrase, which also writes the phrase's marker into a
 * dictionary paragraph, so the two stay in step. phraseValue and workRows turn stored rows into
 * plain strings for checks.
 */
#include "PhrasesFixture.h"

#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using compo_test::Row;

namespace phrases_test {

QString s(const char* t) { return QString::fromUtf8(t); }

void PhrasesTest::SetUp() {
    CompoTest::SetUp();
    // The flag is a global that outlives a test, so a value left by an earlier test would
    // otherwise carry over.
    gGokuSubFlag = false;
}

void PhrasesTest::dictionary() {
    exec(s("insert into 文章形式 (Code, 文章形式) values ('1', 'である調'), ('2', 'ですます調')"));
    // Code 01 exists under both styles, so a lookup by regulation code alone would match two
    // records.
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) values "
           "('1', '01', '就業規則', 0, '就業規則', 1, '1'), ('1', '02', '賃金規程', 0, '賃金規程', 1, '1'), "
           "('2', '01', '就業規則', 0, '就業規則', 1, '1')"));
    exec(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values "
           "('1', '01', '01', '総則', 1), ('1', '01', '02', '服務規律', 1)"));
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) values "
           "('1', '01', '01', '0010', '目的', 1), ('1', '01', '01', '0020', '服務', 1)"));
}

void PhrasesTest::composition() {
    const QVariant none;
    auto upper = [&](int j, const char* kind, const char* sho, const char* jo, const char* piece, const char* text) {
        addUpper({j, s(kind), none, s(sho), s(jo), "", "", "", "", s(piece), s(text)});
    };
    upper(1, "1", "", "", "0", "");
    upper(2, "10", "", "", "1", "☆0001☆は、☆0030☆から");
    upper(3, "10", "", "", "2", "☆0008☆及び☆0010☆");
    upper(4, "2", "01", "", "0", "");
    upper(5, "3", "01", "0010", "0", "");
    upper(6, "3", "01", "0020", "0", "");
    upper(7, "2", "02", "", "0", "");
    upper(8, "3", "02", "0040", "0", "");

    struct L {
        const char* sho;
        const char* jo;
        const char* kind;
        const char* kou;
        const char* gou;
        const char* piece;
        const char* text;
        const char* tmpl;
        bool goku, bangou;
    };
    // The two flags are given by hand and not worked out from the text: the kind 5 row holds two ★
    // markers with goku false.
    const L lower[] = {
        {"01", "0010", "4", "01", "", "0", "★0012★が担当する。☆0010☆と☆0010☆", "0", true, false},
        {"01", "0010", "4", "02", "", "1", "第◆0001◆条の★0013★", "0", true, true},
        {"01", "0010", "4", "02", "", "2", "", "3", false, false},
        {"01", "0010", "5", "02", "01", "0", "★0013★は★0012★", "0", false, false},
        {"01", "0020", "4", "01", "", "0", "◆0002◆の☆0001☆★0015★", "0", true, true},
        {"01", "0020", "4", "02", "", "0", "", "01", false, false},
        {"02", "0040", "4", "01", "", "0", "", "2", false, false},
        {"02", "0040", "4", "02", "", "0", "◆0003◆", "0", false, true},
    };
    int j = 0;
    QString article;
    for (const L& r : lower) {
        // Numbering restarts with each article, giving 1 to 4 for 0010, then 1 and 2 for both 0020
        // and 0040. Only the article code is compared, so rows of one article must stay adjacent.
        if (article != s(r.jo)) j = 0;
        article = s(r.jo);
        Row row{++j, s(r.kind), 1, s(r.sho), s(r.jo), s(r.kou), s(r.gou), "", "", s(r.piece), s(r.text), s(r.tmpl)};
        row.hensuGoku = r.goku;
        row.hensuBangou = r.bangou;
        addLower(row);
    }
}

void PhrasesTest::addPhrase(const QString& code, const QString& value, const QString& sho, const QString& jo,
                            const QString& label, bool inUse, const QString& kitei) {
    exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
           "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values (?, ?, ?, ?, ?, '01', '', '', '', '', '4', ?, ?)"),
         {code, value, kitei, sho, jo, label, inUse ? 1 : 0});
    // Its element's text in the dictionary holds its marker, as the editors keep them: 項 01 of
    // the article in である調 (a row of its own, which neither the document nor the chooser's
    // list of articles with phrases takes).
    const QVariantList paragraph{kitei, sho, jo};
    // Runs for every phrase but adds the paragraph only for an article's first one. The text
    // starts as '' and not null, because joining a marker to null would give null.
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 選択フラグ, 変数語句) "
           "select '1', ?1, ?2, ?3, '01', '0', '', 0, 0 where not exists (select 1 from 項 where 文章形式Code = '1' "
           "and 規程Code = ?1 and 章Code = ?2 and 条Code = ?3 and Code = '01' and 選択フラグ = 0)"),
         paragraph);
    // Markers pile up in call order: after variables(), the paragraph of article 0010 in
    // regulation 01 reads ★0012★★0013★★0014★.
    exec(s("update 項 set 項 = 項 || ?4 where 文章形式Code = '1' and 規程Code = ?1 and 章Code = ?2 and 条Code = ?3 "
           "and Code = '01' and 選択フラグ = 0"),
         paragraph + QVariantList{s("★") + code + s("★")});
}

void PhrasesTest::variables() {
    addPhrase(s("0012"), s("総務部長"), s("01"), s("0010"), s("担当者"));
    addPhrase(s("0013"), s("★0013★"), s("01"), s("0010"), s("期日"));
    addPhrase(s("0014"), s("未使用値"), s("01"), s("0010"), s("未使用"));
    addPhrase(s("0015"), s("月末"), s("01"), s("0020"), QString());
    // Reuses code 0012 in regulation 02, so a query that forgets the regulation would also hit
    // this row.
    addPhrase(s("0012"), s("他規程"), s("01"), s("0010"), s("担当者"), true, s("02"));
    auto ref = [&](const char* code, const char* sho, const char* jo, const char* target) {
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 変換参照■規程Code) values (?, '01', ?, ?, ?)"),
             {s(code), s(sho), s(jo), s(target)});
    };
    // The targets differ on purpose: another regulation, the own one, and 09, for which
    // dictionary() adds no record.
    ref("0001", "01", "0010", "02");
    ref("0002", "01", "0020", "01");
    ref("0003", "02", "0040", "09");
}

QString PhrasesTest::phraseValue(const QString& code, const QString& kitei) {
    return gConn->scalar(s("select 設定内容 from 変数テーブル語句 where Code = ? and 規程Code = ?"), {code, kitei})
        .toString();
}

QStringList PhrasesTest::workRows() {
    QStringList out;
    // A table that does not exist adds nothing, just like an empty one. Tables come in this fixed
    // order, but the rows within each have no set order.
    for (const char* t : {"kihongoku_excel", "kihongoku01_excel", "kihongoku02_excel", "goku_excel", "bangou_excel"})
        if (gConn->hasTable(s(t))) out += rows(s("select * from \"%1\"").arg(s(t)));
    return out;
}

}  // namespace phrases_test
