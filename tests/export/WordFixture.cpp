/*
 * Fills a company database through direct SQL and turns a request into a Word file that is read
 * back as paragraphs. Tests either put finished rows into 作成データ with lines(), or let built() enter
 * the dictionary and composition rows and have the export code derive the data. The helpers share
 * gConn and the default style "1" and code "01", so rows and requests meet without naming them.
 * SetUp must have opened the company before a helper runs.
 */
#include "WordFixture.h"

#include <QDir>

#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/word/Document.h"

namespace word_test {

// Index 0 is a blank filler so that the index equals the column number; `column` must lie in 0 to
// 16, as nothing checks it.
QString companyField(int column) {
    static const char* fields[] = {"",           "株式会社テスト", "100-0001",   "東京都千代田区１－１", "テストビル３階",
                                   "03-0000-0000", "代表取締役",     "山田太郎",   "テスト労働組合",       "執行委員長",
                                   "鈴木一郎",     "パート代表",     "佐藤花子",   "製造業",               "25",
                                   "13101234567",  "中央"};
    return QString::fromUtf8(fields[column]);
}

void WordOutputTest::SetUp() {
    ProgramFolder::SetUp();
    openEmptyCompany(QStringLiteral("出力テスト"));
}

void WordOutputTest::exec(const QString& sql, const QVariantList& params) { gConn->execute(sql, params); }

void WordOutputTest::lines(std::initializer_list<L> ls, const QString& bunsho, const QString& kitei) {
    int junban = 0;
    auto add = [&](const L& l) {
        exec(QStringLiteral("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                            "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                            "変更フラグ, 文章形式Code, 正式名称) values (?,?,?,?,?,?,?,?,?,'',?,?,?,?,0,0,0,?,'')"),
             {++junban, l.shubetsu, kitei, l.bangou, l.sho, l.jo, l.kou, l.gou, l.maru, l.ketsugou, l.kaigyou, l.tmpl,
              l.honbun, bunsho});
    };
    for (const L& l : ls) add(l);
    // The terminator takes the next 順番: after two lines numbered 1 and 2 it is row 3. Its code
    // columns are null strings and only the kind and the text are set.
    add(L{QStringLiteral("11"), QVariant(), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("ダミーの行")});
}

void WordOutputTest::built(const QStringList& paragraphs, const QString& bunsho, const QString& kitei) {
    // Adds one row to the composition's upper table, which holds title, chapter and articles; the
    // codes below the article stay empty.
    auto upper = [&](int junban, const QString& shubetsu, const QVariant& bangou, const QString& sho, const QString& jo) {
        exec(QStringLiteral("insert into 作成データ補助～条 (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                            "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                            "変更フラグ, 文章形式Code, 正式名称) values (?,?,?,?,?,?,'','','','','0',0,'0','',0,0,0,?,'')"),
             {junban, shubetsu, kitei, bangou, sho, jo, bunsho});
    };
    const QString outside = QStringLiteral("00");
    upper(1, QStringLiteral("1"), QVariant(), {}, {});
    // With no paragraphs only the title row is entered, without a chapter.
    if (!paragraphs.isEmpty()) {
        exec(QStringLiteral("insert into 章 (文章形式Code, 規程Code, Code, 章) values (?, ?, ?, '')"), {bunsho, kitei, outside});
        upper(2, QStringLiteral("2"), 0, outside, {});
    }
    for (int n = 1; n <= paragraphs.size(); ++n) {
        // Article codes are four digits padded with zeros, so the third paragraph gets "0003".
        const QString jo = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values (?, ?, ?, ?, '本則', '本則')"),
             {bunsho, kitei, outside, jo});
        // The text itself is stored only here; the composition row below carries the same codes
        // with an empty 本文.
        exec(QStringLiteral("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 改行, テンプレート, 変数語句, "
                            "変数番号) values (?, ?, ?, ?, '01', ?, '0', 0, '0', 1, 0)"),
             {bunsho, kitei, outside, jo, paragraphs[n - 1]});
        // Title and chapter hold 順番 1 and 2, so article n follows at 2 + n: the third is row 5.
        upper(2 + n, QStringLiteral("3"), n, outside, jo);
        exec(QStringLiteral("insert into 作成データ補助項～ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, "
                            "号の細分丸Code, 号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, "
                            "変更フラグ, 文章形式Code, 正式名称) values (1,'4',?,1,?,?,'01','','','','0',0,'0','',1,0,0,?,'')"),
             {kitei, outside, jo, bunsho});
    }
    // The data must be created before the replacement, which works on them for the same style and
    // code.
    exporting::createDocumentData(*gConn, bunsho, kitei, false);
    exporting::runReplacement(*gConn, bunsho, kitei);
}

void WordOutputTest::kitei(const QString& seishiki, const QString& bunsho, const QString& code,
                           const QString& shubetsu) {
    // One name is bound twice, filling both 規程 and 正式名称.
    exec(QStringLiteral("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                        "values (?,?,?,0,?,1,?)"),
         {bunsho, code, seishiki, seishiki, shubetsu});
}

void WordOutputTest::date(const QString& ymd, const QString& kitei) {
    // The style is fixed at '1' whatever style the test uses, and the values are bound regulation
    // first, the reverse of the parameters.
    exec(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, ?)"), {kitei, ymd});
}

void WordOutputTest::companyInfo(std::initializer_list<std::pair<int, QString>> overrides) {
    QVariantList v;
    for (int c = 1; c <= 16; ++c) v << companyField(c);
    // Columns count from 1 and the list from 0, so an override for column 16 replaces v[15]; a
    // number outside 1 to 16 has no place in the list.
    for (const auto& [c, value] : overrides) v[c - 1] = value;
    // No columns are named, so the values must follow the table's own order: NULL first, then the
    // sixteen fields.
    exec(QStringLiteral("insert into 企業情報 values (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), v);
}

void WordOutputTest::party(const QString& kubun) {
    exec(QStringLiteral("insert into 代表労働者の選択 (代表労働者区分) values (?)"), {kubun});
}

QString WordOutputTest::outPath() const { return QDir(root()).filePath(QStringLiteral("out.docx")); }

std::vector<testing_support::DocxParagraph> WordOutputTest::write(const exporting::WordRequest& req) {
    word::Document doc;
    exporting::writeWordDocument(*gConn, req, doc);
    // Called directly, without checkWordRequest, so the document is written from the rows as they
    // stand. Every call saves to the same out.docx, so a second one replaces the first.
    doc.save(outPath());
    return testing_support::readDocx(outPath());
}

exporting::WordRequest WordOutputTest::regulation(exporting::CoverChoice cover) {
    exporting::WordRequest r;
    r.kind = exporting::WordKind::Regulation;
    r.bunshoCode = QStringLiteral("1");
    r.kiteiCode = QStringLiteral("01");
    r.cover = cover;
    return r;
}

exporting::WordRequest WordOutputTest::agreement() {
    // Keeps the style, the code and the Neither cover of regulation(); only the kind differs.
    exporting::WordRequest r = regulation();
    r.kind = exporting::WordKind::Agreement;
    return r;
}

exporting::WordRequest WordOutputTest::notification(bool sakusei) {
    // Style and regulation codes keep the request's defaults, as only the kind and `sakusei` are
    // set.
    exporting::WordRequest r;
    r.kind = exporting::WordKind::Notification;
    r.sakusei = sakusei;
    return r;
}

}  // namespace word_test
