// Benchmark of the regulation row view: how long it takes to read its rows again and show
// them, as it does after every insertion and removal, for regulations of about 1,000 and about
// 10,000 lines (a title, chapters of 39 articles each). Offscreen unless a platform is given.
// Prints one "name value" line per figure (milliseconds as ..._ms, the median of several
// runs).
//
// Usage: bench_rowview [--keep DIR] [--short]
// With --keep the program folder is made in DIR and left there: its company "bench-view"
// holds the two regulations (Codes 70 and 71) composed in である調. With --short they are of
// about 100 and 200 lines and each figure is one run.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "Bench.h"
#include "company/CompanyData.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
constexpr int kArticlesPerChapter = 39;



using bench::median;
using bench::millisecondsOf;
using bench::print;

// A regulation of `lines` lines in the row view: its title, and chapters of
// kArticlesPerChapter articles, every one chosen, composed through the chapter insertions.
void makeRegulation(db::Connection& c, const QString& code, int lines) {
    c.BeginTrans();
    c.execute(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                "values (?, ?, ?, 0, ?, 0, '1')"),
              {kStyle, code, s("行数") + code, s("行数") + code});
    int chapters = 0;
    for (int made = 1, article = 0; made < lines; ++chapters) {
        const QString chapter = QStringLiteral("%1").arg(chapters + 1, 2, 10, QLatin1Char('0'));
        c.execute(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 変更フラグ, 選択フラグ) values (?, ?, ?, ?, 0, 1)"),
                  {kStyle, code, chapter, s("第") + chapter + s("章の見出し")});
        ++made;
        for (int a = 0; a < kArticlesPerChapter && made < lines; ++a, ++made) {
            const QString jo = QStringLiteral("%1").arg(++article, 4, 10, QLatin1Char('0'));
            c.execute(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                        "values (?, ?, ?, ?, ?, 0, ?, 1)"),
                      {kStyle, code, chapter, jo, s("（条の見出し") + jo + s("）"), s("条") + jo});
        }
    }
    c.CommitTrans();
    composition::putOnList(c, kStyle, code);
    for (int k = 1; k <= chapters; ++k) {
        company::ElementKey chapter;
        chapter.bunshoCode = kStyle;
        chapter.kiteiCode = code;
        chapter.shoCode = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const composition::InsertOutcome out = composition::insertInPlace(c, chapter, company::Kind::Chapter);
        if (out) throw db::DbError(out.text);
    }
}

// The row view made, loaded and shown, as after an insertion; closed again.
double reload(const QString& code) {
    gBunshoCode = kStyle;
    gKiteiCode = code;
    gSubSaiHyouji = true;
    gSentakuGyou = 0;
    return millisecondsOf([&] {
        composition::frmMakesentakuSub view;
        view.load();
        view.show();
        QApplication::processEvents();
        if (view.rowCount() < 2) throw db::DbError(s("行がありません。"));
        view.hide();
    });
}

// The two sizes are timed in turn, run after run, so that both meet the same load of the
// machine.
void timeReloads(int warmUp, int runs) {
    std::vector<double> small, large;
    for (int run = 0; run < warmUp + runs; ++run) {
        small.push_back(reload(s("70")));
        large.push_back(reload(s("71")));
    }
    small.erase(small.begin(), small.begin() + warmUp);
    large.erase(large.begin(), large.begin() + warmUp);
    print("rowview_1k_ms", median(small));
    print("rowview_10k_ms", median(large));
}

void run(const bench::Options& o) {
    bench::ProgramFolder folder(o.keep);
    const QString name = s("bench-view");
    bench::ProgramFolder::freshCompany(name);
    auto conn = db::Connection::open(companyDbPath(name));
    makeRegulation(*conn, s("70"), o.sized(1000, 100));
    makeRegulation(*conn, s("71"), o.sized(10000, 200));
    currentCompany().open(name, conn);
    print("lines_1k", conn->scalar(s("select count(*) from 作成データ補助～条 where 規程Code = '70'")).toDouble());
    print("lines_10k", conn->scalar(s("select count(*) from 作成データ補助～条 where 規程Code = '71'")).toDouble());
    timeReloads(o.sized(2, 0), o.sized(15, 1));
    currentCompany().closeAtEnd();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Options o = bench::parse("bench_rowview", argc, argv, {QStringLiteral("--keep")});
    QApplication app(argc, argv);
    return bench::guarded([&] { run(o); });
}
