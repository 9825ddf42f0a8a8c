// bench_import: the time to import a whole regulation from another company, and one element
// stored in many pieces.
//
//   bench_import [--regulation CODE] [--style 1|2] [--keep DIR] [--short]
//
// Builds a program folder with the company "source" made from the template and the company
// "empty" (the company tables and no rows), and times データ取込 of the template's regulation
// (its check and its copy, as the element page runs them) from "source" into a fresh copy of
// "empty" (import_regulation_ms). On the same run it times データ作成 + 設定項目の置換 of the
// same regulation composed whole in the company "bench" (data_ms), as bench_document does,
// so that the two figures can be compared. Then it times the import of one paragraph stored
// in 1,000 and in 20,000 pieces (every hundredth holding a phrase of its own), added in the
// company "pieces" to the regulation's first article, into a fresh copy of the company
// "pieces_target" made from the template (import_pieces_1k_ms, import_pieces_20k_ms). Prints
// one "name value" line per figure, the median of several runs; with --keep DIR the program
// folder is made in DIR and left there. Then it times the import of the second writing style
// of a paragraph of 2,000 pieces, each holding a phrase of its own, whose first style the
// company "styles_target" (made from the template) imported before: with the phrase rows as
// they came (shared, import_shared_2k_ms), and with each row's value changed in the company, so
// that each carried row takes a Code of its own that the text follows (import_differing_2k_ms).
// With --short each figure is one run, the paragraph is stored in 100 and 200 pieces, and the
// paragraph of the two styles in 20.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "Bench.h"
#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "import/Import.h"

namespace {

constexpr int kRuns = 5;

// data_ms as bench_document measures it: every regulation composed and built, the company
// information and an effective date set, then データ作成 and 設定項目の置換 of one.
double dataMs(const bench::Options& o) {
    bench::ProgramFolder::freshCompany(QStringLiteral("bench"));
    auto c = db::Connection::open(companyDbPath(QStringLiteral("bench")));
    bench::setSettings(*c, o.style);
    bench::composeAll(*c, o.style);
    const double ms = bench::medianMs(o.sized(kRuns, 1), {}, [&] { bench::buildAndReplace(*c, o.style, o.regulation); });
    c->Close();
    return ms;
}

// The median time of an element's import (check and copy, the level's entry points) from
// `source`, each run into a fresh copy of the company file `prepared`; the copy of the last run
// is left open in `own`.
using ImportCheck = ui::Refusal (*)(db::Connection&, db::Connection&, const company::ElementKey&);
using ImportCopy = importing::Imported (*)(db::Connection&, db::Connection&, const company::ElementKey&);
double timedImport(const QString& prepared, db::Connection& source, const company::ElementKey& key, int runs,
                   std::shared_ptr<db::Connection>& own, ImportCheck check = syori04_check,
                   ImportCopy copy = syori04_copy) {
    const QString target = QDir(QFileInfo(prepared).path()).filePath(QStringLiteral("target.db"));
    return bench::medianMs(
        runs,
        [&] {
            if (own) own->Close();
            QFile::remove(target);
            if (!QFile::copy(prepared, target)) bench::fail(QStringLiteral("cannot copy the company file to import into"));
            own = db::Connection::open(target);
        },
        [&] {
            if (const auto refusal = check(*own, source, key)) bench::fail(refusal.text);
            copy(*own, source, key);
        });
}

// The regulation's import from "source" into a fresh copy of "empty", check and copy.
double importMs(const bench::Options& o) {
    bench::ProgramFolder::freshCompany(QStringLiteral("source"));
    const QString empty = companyDbPath(QStringLiteral("empty"));
    QDir().mkpath(QFileInfo(empty).path());
    QFile::remove(empty);
    {
        auto c = db::Connection::create(empty);
        company::createSchema(*c);
        c->Close();
    }
    auto source = company::openCompanyDatabase(QStringLiteral("source"), companyDbPath(QStringLiteral("source")),
                                               db::Access::ReadOnly);
    company::ElementKey key;
    key.bunshoCode = o.style;
    key.kiteiCode = o.regulation;
    std::shared_ptr<db::Connection> own;
    const double ms = timedImport(empty, *source, key, o.sized(kRuns, 1), own, syori01_check, syori01_copy);
    int rows = 0;
    for (const QString& table : company::tableNames())
        rows += own->scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
    if (rows == 0) bench::fail(QStringLiteral("nothing was imported"));
    bench::print("import_rows", rows);
    own->Close();
    source->Close();
    return ms;
}

// The key of the first paragraph a user adds to the first article of the regulation, which
// the company `c` does not hold yet.
company::ElementKey newParagraph(db::Connection& c, const bench::Options& o) {
    using company::Kind;
    const db::Recordset article = c.query(
        QStringLiteral("select 章Code, Code from 条 where 文章形式Code = ? and 規程Code = ? order by rowid limit 1"),
        {o.style, o.regulation});
    if (article.RecordCount() == 0) bench::fail(QStringLiteral("the regulation has no article"));
    company::ElementKey key;
    key.bunshoCode = o.style;
    key.kiteiCode = o.regulation;
    key.shoCode = article.valueAt(0, 0).toString();
    key.joCode = article.valueAt(0, 1).toString();
    key.kouCode = company::level(Kind::Paragraph).userCodeFrom;
    if (c.scalar(QStringLiteral("select 1 from 項 where ") + key.dictionary(Kind::Paragraph).sql,
                 key.dictionary(Kind::Paragraph).params)
            .isValid())
        bench::fail(QStringLiteral("the paragraph %1 is there already").arg(key.kouCode));
    return key;
}

// A phrase row with the value 値, held by piece `piece` of the paragraph `key`.
void phraseRow(db::Connection& c, const company::ElementKey& key, const QString& code, int piece) {
    c.execute(QStringLiteral("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, "
                             "結合, 種別, 表示名称, 選択フラグ) values (?, '値', ?, ?, ?, ?, ?, '4', '語句', 1)"),
              {code, key.kiteiCode, key.shoCode, key.joCode, key.kouCode, QString::number(piece)});
}

// The first of `count` phrase Codes after the highest the regulation holds in `c`.
int firstFreePhrase(db::Connection& c, const bench::Options& o, int count) {
    const int first =
        c.scalar(QStringLiteral("select max(Cint(Code)) from 変数テーブル語句 where 規程Code = ?"), {o.regulation}).toInt() + 1;
    if (first + count - 1 > 9999) bench::fail(QStringLiteral("no room for the phrases"));
    return first;
}

// A paragraph of `pieces` pieces added by the company "pieces" to the first article of the
// regulation (every hundredth piece holds a phrase of its own), and its key.
company::ElementKey writePiecedParagraph(const bench::Options& o, int pieces) {
    bench::ProgramFolder::freshCompany(QStringLiteral("pieces"));
    auto c = db::Connection::open(companyDbPath(QStringLiteral("pieces")));
    const company::ElementKey key = newParagraph(*c, o);
    const int firstPhrase = firstFreePhrase(*c, o, pieces / 100);
    c->BeginTrans();
    for (int i = 1; i <= pieces; ++i) {
        QString text = QStringLiteral("第%1片の文章です。").arg(i);
        const bool phrase = i % 100 == 0;
        const QString code = QStringLiteral("%1").arg(firstPhrase + i / 100 - 1, 4, 10, QLatin1Char('0'));
        if (phrase) text += company::phraseMarker(code);
        c->execute(QStringLiteral("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 改行, "
                                  "テンプレート, 変数語句, 変数番号, 変更フラグ, 選択フラグ, 結合種別) "
                                  "values (?, ?, ?, ?, ?, ?, ?, 0, '0', ?, 0, 1, 1, '1')"),
                   {key.bunshoCode, key.kiteiCode, key.shoCode, key.joCode, key.kouCode, text, QString::number(i),
                    phrase ? 1 : 0});
        if (phrase) phraseRow(*c, key, code, i);
    }
    c->CommitTrans();
    c->Close();
    return key;
}

// The paragraph's import from "pieces" into a fresh copy of "pieces_target", check and copy;
// every piece and phrase must arrive.
double piecesMs(const bench::Options& o, int pieces, int runs) {
    const company::ElementKey key = writePiecedParagraph(o, pieces);
    bench::ProgramFolder::freshCompany(QStringLiteral("pieces_target"));
    auto source = company::openCompanyDatabase(QStringLiteral("pieces"), companyDbPath(QStringLiteral("pieces")),
                                               db::Access::ReadOnly);
    std::shared_ptr<db::Connection> own;
    const double ms = timedImport(companyDbPath(QStringLiteral("pieces_target")), *source, key, runs, own);
    const db::Where w = key.dictionary(company::Kind::Paragraph);
    if (own->scalar(QStringLiteral("select count(*) from 項 where ") + w.sql, w.params).toInt() != pieces)
        bench::fail(QStringLiteral("not every piece was imported"));
    if (own->scalar(QStringLiteral("select count(*) from 変数テーブル語句 where 規程Code = ? and 項Code = ?"),
                    {key.kiteiCode, key.kouCode})
            .toInt() != pieces / 100)
        bench::fail(QStringLiteral("not every phrase was imported"));
    own->Close();
    source->Close();
    return ms;
}

// A paragraph of `pieces` pieces in both writing styles, the same texts, each piece holding a
// phrase of its own, added in the company "styles" to the first article of the regulation; its
// key in the style benchmarked.
company::ElementKey writeTwoStyleParagraph(const bench::Options& o, int pieces) {
    bench::ProgramFolder::freshCompany(QStringLiteral("styles"));
    auto c = db::Connection::open(companyDbPath(QStringLiteral("styles")));
    const company::ElementKey key = newParagraph(*c, o);
    // Room for the Codes of their own that the rows take where they differ.
    const int firstPhrase = firstFreePhrase(*c, o, 2 * pieces);
    c->BeginTrans();
    for (int i = 1; i <= pieces; ++i) {
        const QString code = QStringLiteral("%1").arg(firstPhrase + i - 1, 4, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("第%1片の文章です。").arg(i) + company::phraseMarker(code);
        for (const QString& style : {QStringLiteral("1"), QStringLiteral("2")})
            c->execute(QStringLiteral("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 改行, "
                                      "テンプレート, 変数語句, 変数番号, 変更フラグ, 選択フラグ, 結合種別) "
                                      "values (?, ?, ?, ?, ?, ?, ?, 0, '0', 1, 0, 1, 1, '0')"),
                       {style, key.kiteiCode, key.shoCode, key.joCode, key.kouCode, text, QString::number(i)});
        phraseRow(*c, key, code, i);
    }
    c->CommitTrans();
    c->Close();
    return key;
}

// The import of the paragraph in the style benchmarked from "styles" into a fresh copy of
// "styles_target", which imported the other style first (and, where the rows differ, changed
// the value of each of its phrase rows), check and copy; every row must come as it should.
double secondStyleMs(const bench::Options& o, const company::ElementKey& key, int pieces, bool differing) {
    bench::ProgramFolder::freshCompany(QStringLiteral("styles_target"));
    const QString prepared = companyDbPath(QStringLiteral("styles_target"));
    auto source = company::openCompanyDatabase(QStringLiteral("styles"), companyDbPath(QStringLiteral("styles")),
                                               db::Access::ReadOnly);
    {
        auto c = db::Connection::open(prepared);
        company::ElementKey other = key;
        other.bunshoCode = company::otherStyle(key.bunshoCode);
        if (const auto refusal = syori04_check(*c, *source, other)) bench::fail(refusal.text);
        syori04_copy(*c, *source, other);
        if (differing)
            c->execute(QStringLiteral("update 変数テーブル語句 set 設定内容 = '自社の値' where 規程Code = ? and 項Code = ?"),
                       {key.kiteiCode, key.kouCode});
        c->Close();
    }
    std::shared_ptr<db::Connection> own;
    const double ms = timedImport(prepared, *source, key, o.sized(3, 1), own);
    if (own->scalar(QStringLiteral("select count(*) from 変数テーブル語句 where 規程Code = ? and 項Code = ?"),
                    {key.kiteiCode, key.kouCode})
            .toInt() != (differing ? 2 : 1) * pieces)
        bench::fail(QStringLiteral("not every phrase came as it should"));
    own->Close();
    source->Close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Options o = bench::parse("bench_import", argc, argv,
                                          {QStringLiteral("--regulation"), QStringLiteral("--style"), QStringLiteral("--keep")});
    QApplication app(argc, argv);
    return bench::guarded([&] {
        bench::ProgramFolder folder(o.keep);
        const double data = dataMs(o);
        const double import = importMs(o);
        bench::print("data_ms", data);
        bench::print("import_regulation_ms", import);
        bench::print("import_over_data", import / data);
        const double pieces1k = piecesMs(o, o.sized(1000, 100), o.sized(kRuns, 1));
        bench::print("import_pieces_1k_ms", pieces1k);
        const double pieces20k = piecesMs(o, o.sized(20000, 200), o.sized(3, 1));
        bench::print("import_pieces_20k_ms", pieces20k);
        bench::print("import_pieces_20k_over_1k", pieces20k / pieces1k);
        const int styled = o.sized(2000, 20);
        const company::ElementKey paragraph = writeTwoStyleParagraph(o, styled);
        bench::print("import_shared_2k_ms", secondStyleMs(o, paragraph, styled, false));
        bench::print("import_differing_2k_ms", secondStyleMs(o, paragraph, styled, true));
    });
}
