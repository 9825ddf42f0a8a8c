// Benchmark of composition: one insertion and one removal of an article near the top of
// compositions of about 1,000 and about 10,000 rows, and a paragraph and an item inserted
// inside a long article. Every composition is built from the template through the insert
// actions of the row views. Prints one "name value" line per figure (milliseconds as
// ..._ms, the median of several runs).
//
// Usage: bench_compose [--keep DIR] [--short]
// With --keep the program folder is made in DIR and left there: its company "bench" holds
// the whole 就業規則 composed in である調 down to the kana sub-items; the company
// "bench-scale" holds the large compositions. With --short the compositions hold about 100
// and 300 rows and each figure is one run.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "Bench.h"
#include "company/CompanyData.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
// Each figure is the median of `runs` runs after `warmUp` runs that are not counted.
struct Runs {
    int warmUp, runs;
};



using bench::median;
using bench::millisecondsOf;
using bench::print;

QStringList column(db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    const db::Recordset rs = c.query(sql, params);
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
    return out;
}

void check(const composition::InsertOutcome& out) {
    if (out) throw db::DbError(out.text);
}

// A regulation made of the articles of a source regulation, copied again and again (each
// copy with new codes, forty articles to a chapter) until its whole composition holds about
// `rows` rows. Every element is chosen in the dictionary, so that each chapter insertion
// brings its whole subtree; chapter 01 also holds article 9999, not chosen, for the article
// timings, and article 9998, a long article of the source's first paragraphs.
class ScaledRegulation {
public:
    ScaledRegulation(db::Connection& c, const QString& source, const QString& code, int rows)
        : m_c(c), m_source(source), m_code(code) {
        m_c.BeginTrans();
        m_c.execute(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                      "values (?, ?, ?, 0, ?, 0, '1')"),
                    {kStyle, code, s("規模") + code, s("規模") + code});
        const QStringList articles = column(m_c, s("select 章Code || '|' || Code from 条 where 文章形式Code = ? and "
                                                   "規程Code = ? Order by Cint(章Code), Cint(Code)"),
                                            {kStyle, source});
        int total = 1, number = 0;
        for (int i = 0; total < rows; ++i) {
            const QStringList sj = articles[i % articles.size()].split(QLatin1Char('|'));
            const QString chapter = QStringLiteral("%1").arg(number / 40 + 1, 2, 10, QLatin1Char('0'));
            if (number % 40 == 0) {
                m_c.execute(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 変更フラグ, 選択フラグ) values (?, ?, ?, ?, 0, 0)"),
                            {kStyle, code, chapter, s("章") + chapter});
                m_chapters << chapter;
                ++total;
            }
            const QString article = QStringLiteral("%1").arg(++number, 4, 10, QLatin1Char('0'));
            total += 1 + copyArticle(sj[0], sj[1], chapter, article, true);
        }
        // The article that the timings insert and remove, and the long article.
        const QStringList middle = articles[articles.size() / 2].split(QLatin1Char('|'));
        copyArticle(middle[0], middle[1], s("01"), s("9999"), false);
        m_c.execute(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                      "values (?, ?, '01', '9998', '長い条', 0, '長い条', 1)"),
                    {kStyle, code});
        int paragraph = 0;
        for (const QString& a : articles) {
            const QStringList aj = a.split(QLatin1Char('|'));
            for (const QString& kou : column(m_c, s("select distinct Code from 項 where 文章形式Code = ? and 規程Code = ? "
                                                    "and 章Code = ? and 条Code = ? Order by Cint(Code)"),
                                             {kStyle, source, aj[0], aj[1]})) {
                if (paragraph == 60) break;
                copyParagraph(aj[0], aj[1], kou, QStringLiteral("%1").arg(++paragraph, 2, 10, QLatin1Char('0')));
            }
        }
        m_c.CommitTrans();
    }

    // Composes it through the chapter insertions of the regulation row view.
    void compose() {
        composition::putOnList(m_c, kStyle, m_code);
        for (const QString& chapter : m_chapters) {
            company::ElementKey k;
            k.bunshoCode = kStyle;
            k.kiteiCode = m_code;
            k.shoCode = chapter;
            check(composition::insertInPlace(m_c, k, company::Kind::Chapter));
        }
    }

    int rows() {
        return m_c.scalar(s("select (select count(*) from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ?) + "
                            "(select count(*) from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ?)"),
                          {kStyle, m_code, kStyle, m_code})
            .toInt();
    }

    const QString& code() const { return m_code; }

private:
    // Copies the dictionary rows of an article and everything below it; returns the rows
    // below it.
    int copyArticle(const QString& sho, const QString& jo, const QString& chapter, const QString& article, bool chosen) {
        m_c.execute(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                      "select 文章形式Code, ?, ?, ?, 条, 変更フラグ, 正式名称, ? from 条 where 文章形式Code = ? and "
                      "規程Code = ? and 章Code = ? and Code = ?"),
                    {m_code, chapter, article, chosen ? 1 : 0, kStyle, m_source, sho, jo});
        int rows = 0;
        for (const char* t : {"項", "号", "号の細分丸", "号の細分イロハ"})
            rows += copyBelow(s(t), s(""), {sho, jo}, {chapter, article});
        return rows;
    }

    void copyParagraph(const QString& sho, const QString& jo, const QString& kou, const QString& newKou) {
        for (const char* t : {"項", "号", "号の細分丸", "号の細分イロハ"})
            copyBelow(s(t), kou, {sho, jo}, {s("01"), s("9998")}, newKou);
    }

    // The rows of a table under an article (only those of paragraph kou when given), under
    // a new chapter and article (and paragraph code), all chosen.
    int copyBelow(const QString& table, const QString& kou, const QStringList& from, const QStringList& to,
                  const QString& newKou = QString()) {
        QStringList cols = m_c.columns(table);
        cols.removeFirst();  // ID
        QStringList select;
        QVariantList params;
        for (const QString& col : cols) {
            if (col == s("規程Code")) {
                select << s("?");
                params << m_code;
            } else if (col == s("章Code")) {
                select << s("?");
                params << to[0];
            } else if (col == s("条Code")) {
                select << s("?");
                params << to[1];
            } else if (col == s("選択フラグ")) {
                select << s("1");
            } else if (!newKou.isEmpty() && ((table == s("項") && col == s("Code")) || col == s("項Code"))) {
                select << s("?");
                params << newKou;
            } else {
                select << QLatin1Char('"') + col + QLatin1Char('"');
            }
        }
        QString where = s("文章形式Code = ? and 規程Code = ? and 章Code = ? and 条Code = ?");
        params << kStyle << m_source << from[0] << from[1];
        if (!kou.isEmpty()) {
            where += table == s("項") ? s(" and Code = ?") : s(" and 項Code = ?");
            params << kou;
        }
        QStringList quoted;
        for (const QString& col : cols) quoted << QLatin1Char('"') + col + QLatin1Char('"');
        return m_c.execute(s("insert into ") + table + s(" (") + quoted.join(s(", ")) + s(") select ") +
                               select.join(s(", ")) + s(" from ") + table + s(" where ") + where,
                           params);
    }

    db::Connection& m_c;
    QString m_source, m_code;
    QStringList m_chapters;
};

// The line (0-based) of a composition row and the codes it shows.
struct Row {
    int line = -1;
    QString kind;
    QStringList codes;  // 章Code .. 号の細分イロハCode
};

Row rowAt(db::Connection& c, const QString& table, const QString& where, const QVariantList& params) {
    const db::Recordset rs = c.query(s("select 順番, 種別, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode "
                                       "from ") + table + s(" where ") + where + s(" Order by 順番 limit 1"),
                                     params);
    Row r;
    if (rs.isEmpty()) throw db::DbError(s("行が見つかりません: ") + where);
    r.line = rs.valueAt(0, 0).toInt() - 1;
    r.kind = rs.valueAt(0, 1).toString();
    for (int i = 2; i < 8; ++i) r.codes << rs.valueAt(0, i).toString();
    return r;
}

composition::KaijoTarget targetOf(const QString& kitei, const Row& r) {
    composition::KaijoTarget t;
    t.bunshoCode = kStyle;
    t.kiteiCode = kitei;
    t.shoCode = r.codes.value(0);
    t.joCode = r.codes.value(1);
    t.kouCode = r.codes.value(2);
    t.gouCode = r.codes.value(3);
    t.maruCode = r.codes.value(4);
    t.irohaCode = r.codes.value(5);
    t.sentakuGyou = r.line;
    return t;
}

// Times the insertion of article 9999 below the first article of chapter 01 and its removal.
void timeArticle(db::Connection& c, const ScaledRegulation& reg, const Runs& n, const char* insertName,
                 const char* removeName) {
    const QString k = reg.code();
    const Row first = rowAt(c, s("作成データ補助～条"), s("文章形式Code = ? and 規程Code = ? and 種別 = '3'"), {kStyle, k});
    std::vector<double> ins, rem;
    // The first runs also pay for the writing of the compositions just built; they are left out.
    for (int run = 0; run < n.warmUp + n.runs; ++run) {
        ins.push_back(millisecondsOf([&] { check(Tuika0303(c, targetOf(k, first), s("9999"))); }));
        const Row added = rowAt(c, s("作成データ補助～条"), s("文章形式Code = ? and 規程Code = ? and 条Code = '9999'"),
                                {kStyle, k});
        rem.push_back(millisecondsOf([&] { Kaijo03(c, targetOf(k, added)); }));
    }
    ins.erase(ins.begin(), ins.begin() + n.warmUp);
    rem.erase(rem.begin(), rem.begin() + n.warmUp);
    print(insertName, median(ins));
    print(removeName, median(rem));
}

// Times putting back an element of the long article at its place: the second paragraph, and
// the second item of its first paragraph that has two.
void timeInsideLongArticle(db::Connection& c, const ScaledRegulation& reg, const Runs& n) {
    const QString k = reg.code();
    const QString scope = s("文章形式Code = ? and 規程Code = ? and 章Code = '01' and 条Code = '9998'");
    const QString item = column(c, s("select 項Code || '|' || 号Code from 作成データ補助項～ where ") + scope +
                                       s(" and 種別 = '5' and 結合 <= '1' and 番号 = 2 Order by 順番 limit 1"),
                                {kStyle, k})
                             .value(0);
    if (item.isEmpty()) throw db::DbError(s("長い条に号がありません。"));
    company::ElementKey paragraph;
    paragraph.bunshoCode = kStyle;
    paragraph.kiteiCode = k;
    paragraph.shoCode = s("01");
    paragraph.joCode = s("9998");
    paragraph.kouCode = s("02");
    company::ElementKey itemKey = paragraph;
    itemKey.kouCode = item.section(QLatin1Char('|'), 0, 0);
    itemKey.gouCode = item.section(QLatin1Char('|'), 1, 1);
    struct Case {
        const char* name;
        company::Kind kind;
        company::ElementKey key;
        void (*remove)(db::Connection&, const composition::KaijoTarget&);
        QString where;
    };
    const std::vector<Case> cases = {
        {"insert_paragraph_ms", company::Kind::Paragraph, paragraph, Kaijo04, s(" and 項Code = '02'")},
        {"insert_item_ms", company::Kind::Item, itemKey, Kaijo05,
         s(" and 項Code = '") + itemKey.kouCode + s("' and 号Code = '") + itemKey.gouCode + s("'")},
    };
    for (const Case& cs : cases) {
        std::vector<double> times;
        for (int run = 0; run < n.warmUp + n.runs; ++run) {
            const Row at = rowAt(c, s("作成データ補助項～"), scope + cs.where, {kStyle, k});
            cs.remove(c, targetOf(k, at));
            times.push_back(millisecondsOf(
                [&] { check(composition::insertInPlace(c, cs.key, cs.kind)); }));
        }
        times.erase(times.begin(), times.begin() + n.warmUp);
        print(cs.name, median(times));
    }
}

void run(const bench::Options& o) {
    bench::ProgramFolder folder(o.keep);
    const Runs n{o.sized(3, 0), o.sized(9, 1)};

    // The whole 就業規則 in である調, element by element.
    bench::ProgramFolder::freshCompany(s("bench"));
    {
        auto c = db::Connection::open(companyDbPath(s("bench")));
        const QString kitei = c->scalar(s("select Code from 規程 where 文章形式Code = ? and 規程 = '就業規則'"), {kStyle}).toString();
        bench::composeWhole(*c, kStyle, kitei);
        c->Close();
    }

    bench::ProgramFolder::freshCompany(s("bench-scale"));
    auto c = db::Connection::open(companyDbPath(s("bench-scale")));
    const QString source = c->scalar(s("select Code from 規程 where 文章形式Code = ? and 規程 = '就業規則'"), {kStyle}).toString();
    ScaledRegulation small(*c, source, s("70"), o.sized(1000, 100));
    ScaledRegulation large(*c, source, s("71"), o.sized(10000, 300));
    small.compose();
    large.compose();
    print("rows_1k", small.rows());
    print("rows_10k", large.rows());

    timeArticle(*c, small, n, "insert_article_1k_ms", "remove_article_1k_ms");
    timeArticle(*c, large, n, "insert_article_10k_ms", "remove_article_10k_ms");
    timeInsideLongArticle(*c, large, n);
    c->Close();
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Options o = bench::parse("bench_compose", argc, argv, {QStringLiteral("--keep")});
    QCoreApplication app(argc, argv);
    return bench::guarded([&] { run(o); });
}
