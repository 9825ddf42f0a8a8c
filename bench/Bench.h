#pragma once
// What the benchmarks share: timing and medians, the "name value" lines they print, a failure
// that ends the run, the command line, a program folder holding the built template, and the
// company whose document data bench_document and bench_import both time (data_ms).
//
//   int main(int argc, char** argv) {
//       const bench::Options o = bench::parse("bench_x", argc, argv, {"--keep"});
//       QApplication app(argc, argv);
//       return bench::guarded([&] {
//           bench::ProgramFolder folder(o.keep);
//           bench::print("x_ms", bench::medianMs(5, {}, [&] { ... }));
//       });
//   }

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "company/CompanyData.h"
#include "composition/Compose.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace bench {

// The program's name, which its failures are told under.
inline QString& toolName() {
    static QString name = QStringLiteral("bench");
    return name;
}

[[noreturn]] inline void fail(const QString& what) {
    std::fprintf(stderr, "%s: %s\n", toolName().toLocal8Bit().constData(), what.toLocal8Bit().constData());
    std::exit(2);
}

// One figure: "name value" (milliseconds for ..._ms).
inline void print(const char* name, double value) { std::printf("%s %.3f\n", name, value); }

// The time of one run, in milliseconds.
inline double millisecondsOf(const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time of `runs` runs, each after its own untimed preparation (none when empty).
inline double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        ms.push_back(millisecondsOf(run));
    }
    return median(ms);
}

// The command line. Read before QApplication, which takes "--style" as its own widget-style
// option and removes it from the arguments. Only the options in `accepted` are taken.
// --short (every benchmark takes it) runs each step once at its smallest size: the test
// suite runs the benchmarks so, to see that each still runs whole and prints every figure;
// its times say nothing.
struct Options {
    QString regulation = QStringLiteral("01");
    QString style = QStringLiteral("1");
    QString keep;
    QString out;
    bool brief = false;  // --short
    // A size or a number of runs: `full`, or `small` in the short form.
    int sized(int full, int small) const { return brief ? small : full; }
};
inline Options parse(const char* tool, int argc, char** argv, QStringList accepted) {
    toolName() = QString::fromLatin1(tool);
    Options o;
    QString* const fields[] = {&o.regulation, &o.style, &o.keep, &o.out};
    const QStringList names = {QStringLiteral("--regulation"), QStringLiteral("--style"), QStringLiteral("--keep"),
                               QStringLiteral("--out")};
    accepted << QStringLiteral("--short");
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--short")) {
            o.brief = true;
            continue;
        }
        const qsizetype at = names.indexOf(a);
        if (at < 0 || !accepted.contains(a)) fail(QStringLiteral("unknown argument %1 (it takes %2)").arg(a, accepted.join(' ')));
        if (i + 1 >= argc) fail(a + QStringLiteral(" needs a value"));
        *fields[at] = QString::fromLocal8Bit(argv[++i]);
    }
    if (o.style != QLatin1String("1") && o.style != QLatin1String("2")) fail(QStringLiteral("--style is 1 or 2"));
    return o;
}

// Runs the benchmark; a failure is told under the program's name and ends it with 1.
inline int guarded(const std::function<void()>& run) {
    try {
        run();
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s: %s\n", toolName().toLocal8Bit().constData(), e.message().toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", toolName().toLocal8Bit().constData(), e.what());
    }
    return 1;
}

// The program folder of the run, with the built template in its Data folder: a temporary
// one, or `keep`, left there for a person to look at. A kept folder is never emptied (it is
// a path a person typed): the companies of the run are made anew in it (freshCompany).
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& keep) {
        if (keep.isEmpty()) {
            m_temp = std::make_unique<QTemporaryDir>();
            setAppPath(m_temp->path());
        } else {
            QDir().mkpath(keep);
            setAppPath(QDir(keep).absolutePath());
        }
        QDir(gAppPath).mkpath(QStringLiteral("Data"));
        QFile::remove(templateDbPath());
        if (!QFile::copy(QStringLiteral(KISOKU_TEMPLATE_DB_DEFAULT), templateDbPath()))
            fail(QStringLiteral("cannot copy the template ") + QStringLiteral(KISOKU_TEMPLATE_DB_DEFAULT));
        QFile(templateDbPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A new company made from the template (one of the same name left by a kept run goes).
    static void freshCompany(const QString& name) {
        if (QDir(companyFolder(name)).exists()) company::deleteCompany(name);
        company::createCompany(templateDbPath(), name);
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
};

// ---- the company of data_ms

// The regulations of the template in a style.
inline QStringList templateRegulations(db::Connection& c, const QString& style) {
    QStringList out;
    const db::Recordset rs = c.query(QStringLiteral("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
    return out;
}

// Company information filled in, one effective date for every regulation of the style.
inline void setSettings(db::Connection& c, const QString& style) {
    QStringList sets;
    QVariantList values;
    const db::Recordset info = c.query(QStringLiteral("select * from 企業情報"));
    for (int n = 1; n < info.fieldCount(); ++n) {
        sets << QStringLiteral("\"%1\" = ?").arg(info.fieldNames()[n]);
        values << QStringLiteral("会社情報%1").arg(n);
    }
    c.execute(QStringLiteral("update 企業情報 set ") + sets.join(QStringLiteral(", ")), values);
    for (const QString& code : templateRegulations(c, style))
        c.execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                  {style, code});
}

// The whole regulation composed; a refused insertion ends the benchmark.
inline void composeWhole(db::Connection& c, const QString& style, const QString& code) {
    if (const ui::Refusal refused = composition::composeWholeRegulation(c, style, code)) fail(refused.text);
}

// Every regulation composed and built, so that references into them find their lines.
inline void composeAll(db::Connection& c, const QString& style) {
    for (const QString& code : templateRegulations(c, style)) {
        composeWhole(c, style, code);
        exporting::createDocumentData(c, style, code, true);
    }
}

// データ作成 and 設定項目の置換 of one regulation, as the export window runs them.
inline void buildAndReplace(db::Connection& c, const QString& style, const QString& code) {
    exporting::createDocumentData(c, style, code, false);
    if (!exporting::hasEffectiveDates(c, code)) fail(QStringLiteral("no effective date"));
    if (!exporting::creationOrder(c, code).markers.isEmpty()) fail(QStringLiteral("references into unbuilt regulations"));
    int unresolved = 0;
    exporting::runReplacement(c, style, code, [&](const QString&) { ++unresolved; });
    if (unresolved) fail(QStringLiteral("%1 references unresolved").arg(unresolved));
}

}  // namespace bench
