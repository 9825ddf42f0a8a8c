// bench_import: the time to import a whole regulation from another company.
//
//   bench_import [--regulation CODE] [--style 1|2] [--keep DIR]
//
// Builds a program folder with the company "source" made from the template and the company
// "empty" (the company tables and no rows), and times データ取込 of the template's regulation
// (its check and its copy, as the element page runs them) from "source" into a fresh copy of
// "empty" (import_regulation_ms). On the same run it times データ作成 + 設定項目の置換 of the
// same regulation composed whole in the company "bench" (data_ms), as bench_document does,
// so that the two figures can be compared. Prints one "name value" line per figure, the
// median of several runs; with --keep DIR the program folder is made in DIR and left there.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "Bench.h"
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
    const double ms = bench::medianMs(kRuns, {}, [&] { bench::buildAndReplace(*c, o.style, o.regulation); });
    c->Close();
    return ms;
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
    const QString target = QDir(QFileInfo(empty).path()).filePath(QStringLiteral("target.db"));
    auto source = company::openCompanyDatabase(QStringLiteral("source"), companyDbPath(QStringLiteral("source")),
                                               db::Access::ReadOnly);
    company::ElementKey key;
    key.bunshoCode = o.style;
    key.kiteiCode = o.regulation;
    std::shared_ptr<db::Connection> own;
    const double ms = bench::medianMs(
        kRuns,
        [&] {
            if (own) own->Close();
            QFile::remove(target);
            if (!QFile::copy(empty, target)) bench::fail(QStringLiteral("cannot copy the empty company"));
            own = db::Connection::open(target);
        },
        [&] {
            if (const auto refusal = syori01_check(*own, *source, key)) bench::fail(refusal->text);
            syori01_copy(*own, *source, key);
        });
    int rows = 0;
    for (const QString& table : company::tableNames())
        rows += own->scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
    if (rows == 0) bench::fail(QStringLiteral("nothing was imported"));
    bench::print("import_rows", rows);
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
    });
}
