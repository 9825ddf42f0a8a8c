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
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "company/CompanyData.h"
#include "company/Schema.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "import/Import.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

struct Options {
    QString regulation = QStringLiteral("01");
    QString style = QStringLiteral("1");
    QString keep;
};

constexpr int kRuns = 5;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench_import: %s\n", what.toLocal8Bit().constData());
    std::exit(2);
}

Options parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() {
            if (i + 1 >= args.size()) fail(a + QStringLiteral(" needs a value"));
            return args[++i];
        };
        if (a == QLatin1String("--regulation"))
            o.regulation = value();
        else if (a == QLatin1String("--style"))
            o.style = value();
        else if (a == QLatin1String("--keep"))
            o.keep = value();
        else
            fail(QStringLiteral("unknown argument ") + a);
    }
    if (o.style != QLatin1String("1") && o.style != QLatin1String("2")) fail(QStringLiteral("--style is 1 or 2"));
    return o;
}

// The median time of kRuns runs, each after its own untimed preparation, in milliseconds.
double medianMs(const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        if (prepare) prepare();
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

QStringList regulations(db::Connection& c, const QString& style) {
    QStringList out;
    const db::Recordset rs = c.query(QStringLiteral("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
    return out;
}

// data_ms as bench_document measures it: every regulation composed and built, the company
// information and an effective date set, then データ作成 and 設定項目の置換 of one.
double dataMs(const Options& o) {
    company::createCompany(templateDbPath(), QStringLiteral("bench"));
    auto c = db::Connection::open(companyDbPath(QStringLiteral("bench")));
    const db::Recordset info = c->query(QStringLiteral("select * from 企業情報"));
    for (int n = 1; n < info.fieldCount(); ++n)
        c->execute(QStringLiteral("update 企業情報 set \"%1\" = ?").arg(info.fieldNames()[n]),
                   {QStringLiteral("会社情報%1").arg(n)});
    for (const QString& code : regulations(*c, o.style)) {
        c->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                   {o.style, code});
        composition::composeWholeRegulation(*c, o.style, code);
        exporting::createDocumentData(*c, o.style, code, true);
    }
    const double ms = medianMs({}, [&] {
        exporting::createDocumentData(*c, o.style, o.regulation, false);
        exporting::runReplacement(*c, o.style, o.regulation, [](const QString&) {});
    });
    c->Close();
    return ms;
}

// The regulation's import from "source" into a fresh copy of "empty", check and copy.
double importMs(const Options& o) {
    company::createCompany(templateDbPath(), QStringLiteral("source"));
    const QString empty = companyDbPath(QStringLiteral("empty"));
    QDir().mkpath(QFileInfo(empty).path());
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
    int rows = 0;
    const double ms = medianMs(
        [&] {
            if (own) own->Close();
            QFile::remove(target);
            if (!QFile::copy(empty, target)) fail(QStringLiteral("cannot copy the empty company"));
            own = db::Connection::open(target);
        },
        [&] {
            if (const auto refusal = syori01_check(*own, *source, key)) fail(refusal->text);
            syori01_copy(*own, *source, key);
        });
    for (const QString& table : company::tableNames())
        rows += own->scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
    if (rows == 0) fail(QStringLiteral("nothing was imported"));
    std::printf("import_rows %d\n", rows);
    own->Close();
    source->Close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read before QApplication, which takes "--style" as its own option.
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const Options o = parse(args);
    QApplication app(argc, argv);

    std::unique_ptr<QTemporaryDir> temp;
    if (o.keep.isEmpty()) {
        temp = std::make_unique<QTemporaryDir>();
        gAppPath = temp->path();
    } else {
        QDir(o.keep).removeRecursively();
        QDir().mkpath(o.keep);
        gAppPath = QDir(o.keep).absolutePath();
    }
    QDir(gAppPath).mkpath(QStringLiteral("Data"));
    if (!QFile::copy(QStringLiteral(KISOKU_TEMPLATE_DB_DEFAULT), templateDbPath()))
        fail(QStringLiteral("cannot copy the template ") + QStringLiteral(KISOKU_TEMPLATE_DB_DEFAULT));
    QFile(templateDbPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    try {
        const double data = dataMs(o);
        const double import = importMs(o);
        std::printf("data_ms %.2f\n", data);
        std::printf("import_regulation_ms %.2f\n", import);
        std::printf("import_over_data %.2f\n", import / data);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
