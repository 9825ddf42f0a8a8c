// bench_document: the time from a composed regulation to its final text.
//
//   bench_document [--regulation CODE] [--style 1|2] [--keep DIR] [--out FILE] [--short]
//
// Builds a program folder with a company "bench" made from the template, composes every
// regulation of the template whole in the style through the insertions of the row views,
// sets the company information and an effective date, and times データ作成 + 設定項目の置換
// of the chosen regulation (data_ms); then the same for a composition of that regulation ten
// and fifty times as long, in the companies "bench10x" (data_10x_ms) and "bench50x"
// (data_50x_ms). After the build of once and of fifty times it times the test whether the
// data are what データ作成 and 置換 would write now (current_check_ms, current_check_50x_ms).
// Then it times the Word output of the regulation (with cover and contents) or agreement,
// from its document data to the saved .docx (word_ms), and the same XML parts zipped and
// saved alone (zip_floor_ms). Prints one "name value" line per figure. With --keep DIR the
// program folder is made in DIR and left there; with --out FILE the .docx is left at FILE.
// With --short each step runs once, on two and three times the composition in place of ten
// and fifty (the codes of the fifty-fold copies are still checked to fit).

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <vector>

#include "Bench.h"
#include "company/Levels.h"
#include "export/CurrentData.h"
#include "export/WordOutput.h"
#include "platform/word/Document.h"

namespace {

using bench::fail;

constexpr int kRuns = 5;

// Opens the company as the current one.
void openCompany(const QString& name) {
    if (gConn) gConn->Close();
    gConn = db::Connection::open(companyDbPath(name));
}

// The codes of the copies of one kind (the articles, the phrases or the references of the
// regulation): copy k (from 1) of the i-th copied code (from 0, in their order) is
// highest + (k - 1) * count + i + 1, so that each copy's codes follow the highest of the kind
// densely, in the order of the originals. A code the copies do not copy stays as it is.
class CopyCodes {
public:
    // `copied` selects the codes that are copied, `highest` the highest code of the kind.
    CopyCodes(db::Connection& c, const char* kind, const QString& copied, const QString& highest,
              const QVariantList& params, int copies)
        : m_highest(c.scalar(highest, params).toInt()) {
        const db::Recordset rs = c.query(copied, params);
        for (int r = 0; r < rs.RecordCount(); ++r) m_index.insert(rs.valueAt(r, 0).toString(), r);
        if (m_highest + copies * m_index.size() > 9999)
            fail(QStringLiteral("%1 copies of the %2 %3 above %4 do not fit in four-digit codes")
                     .arg(copies)
                     .arg(m_index.size())
                     .arg(QString::fromLatin1(kind))
                     .arg(m_highest));
    }
    QString of(const QString& code, int k) const {
        const auto at = m_index.constFind(code);
        if (at == m_index.cend()) return code;
        return QStringLiteral("%1").arg(m_highest + (k - 1) * m_index.size() + *at + 1, 4, 10, QLatin1Char('0'));
    }

private:
    int m_highest;
    QHash<QString, qsizetype> m_index;
};

// The codes of `copies` copies of every article of the regulation in the style; a failure
// when they do not fit.
struct CopyPlan {
    CopyCodes articles, phrases, references;
};
CopyPlan copyPlan(db::Connection& c, const QString& style, const QString& code, int copies) {
    const QVariantList params = {style, code};
    return CopyPlan{
        CopyCodes(c, "articles",
                  QStringLiteral("select distinct Code from 条 where 文章形式Code = ?1 and 規程Code = ?2 order by Cint(Code)"),
                  QStringLiteral("select max(Cint(Code)) from 条 where 文章形式Code = ?1 and 規程Code = ?2"), params, copies),
        CopyCodes(c, "phrases",
                  QStringLiteral("select distinct Code from 変数テーブル語句 where 規程Code = ?2 and 条Code <> '' "
                                 "order by Cint(Code)"),
                  QStringLiteral("select max(Cint(Code)) from 変数テーブル語句 where 規程Code = ?2"), params,
                  copies),
        CopyCodes(c, "references",
                  QStringLiteral("select distinct Code from 変数テーブル番号 where 規程Code = ?2 "
                                 "order by Cint(Code)"),
                  QStringLiteral("select max(Cint(Code)) from 変数テーブル番号 where 規程Code = ?2"), params,
                  copies)};
}

// More copies of every article of the regulation in the style (with its paragraphs, items
// and sub-items, phrases and references), each copy with codes of its own (copyPlan), so
// that a whole composition is `times` times as long.
void multiplyArticles(db::Connection& c, const QString& style, const QString& code, int times) {
    static const QRegularExpression marker(QStringLiteral("([★◆])(\\d{4})([★◆])"));
    const int copies = times - 1;
    const CopyPlan plan = copyPlan(c, style, code, copies);
    auto shiftMarkers = [&](QString text, int k) {
        QString out;
        qsizetype last = 0;
        for (auto it = marker.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const CopyCodes& codes = m.captured(1) == QStringLiteral("★") ? plan.phrases : plan.references;
            out += text.mid(last, m.capturedStart() - last) + m.captured(1) + codes.of(m.captured(2), k) + m.captured(3);
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    };
    auto copyRows = [&](const QString& table, const QString& where, const QVariantList& params, auto&& change) {
        db::Recordset rs = c.query(QStringLiteral("select * from \"%1\" where %2").arg(table, where), params);
        QStringList cols = rs.fieldNames();
        cols.removeFirst();  // ID
        QStringList quoted, marks;
        for (const QString& col : cols) {
            quoted << QLatin1Char('"') + col + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("insert into \"%1\" (%2) values (%3)")
                                   .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (int k = 1; k <= copies; ++k)
            for (int r = 0; r < rs.RecordCount(); ++r) {
                QVariantList v;
                for (int i = 1; i < rs.fieldCount(); ++i) v << rs.valueAt(r, i);
                change(cols, v, k);
                c.execute(insert, v);
            }
    };
    auto set = [](const QStringList& cols, QVariantList& v, const QString& col, const QVariant& value) {
        const int i = cols.indexOf(col);
        if (i >= 0) v[i] = value;
    };
    auto get = [](const QStringList& cols, const QVariantList& v, const QString& col) {
        const int i = cols.indexOf(col);
        return i >= 0 ? v[i].toString() : QString();
    };

    c.BeginTrans();
    // The article and the levels below it: the article's code is its own Code in its table
    // and its code column in the tables below.
    using company::Kind;
    const QString articleCode = company::level(Kind::Article).codeColumn;
    for (Kind kind : company::subtreeKinds(Kind::Article)) {
        const company::Level& l = company::level(kind);
        copyRows(l.table, QStringLiteral("文章形式Code = ? and 規程Code = ?"), {style, code},
                 [&](const QStringList& cols, QVariantList& v, int k) {
                     const QString article = kind == Kind::Article ? QStringLiteral("Code") : articleCode;
                     set(cols, v, article, plan.articles.of(get(cols, v, article), k));
                     if (l.carriesVariables) set(cols, v, l.textColumn, shiftMarkers(get(cols, v, l.textColumn), k));
                 });
    }
    copyRows(QStringLiteral("変数テーブル語句"), QStringLiteral("規程Code = ? and 条Code <> ''"), {code},
             [&](const QStringList& cols, QVariantList& v, int k) {
                 set(cols, v, QStringLiteral("Code"), plan.phrases.of(get(cols, v, QStringLiteral("Code")), k));
                 set(cols, v, QStringLiteral("条Code"), plan.articles.of(get(cols, v, QStringLiteral("条Code")), k));
                 const QString value = get(cols, v, QStringLiteral("設定内容"));
                 set(cols, v, QStringLiteral("設定内容"), shiftMarkers(value, k));
             });
    copyRows(QStringLiteral("変数テーブル番号"), QStringLiteral("規程Code = ?"), {code},
             [&](const QStringList& cols, QVariantList& v, int k) {
                 set(cols, v, QStringLiteral("Code"), plan.references.of(get(cols, v, QStringLiteral("Code")), k));
                 set(cols, v, QStringLiteral("条Code"), plan.articles.of(get(cols, v, QStringLiteral("条Code")), k));
                 const QString target = QStringLiteral("変換参照■条Code");
                 if (get(cols, v, QStringLiteral("変換参照■規程Code")) == code && !get(cols, v, target).isEmpty())
                     set(cols, v, target, plan.articles.of(get(cols, v, target), k));
             });
    c.CommitTrans();
}

// The Word output of the built regulation as データをWordへ送る writes it, from its document
// data to the saved file (word_ms), and the same XML parts zipped and saved by the package
// writer alone (zip_floor_ms). The two alternate, so that both meet the same load of the
// machine and its disk; each figure is the median of many short runs.
void benchWord(db::Connection& c, const bench::Options& o, const QString& path) {
    exporting::WordRequest req;
    req.bunshoCode = o.style;
    req.kiteiCode = o.regulation;
    req.cover = exporting::CoverChoice::Both;
    const QVariant kind = c.scalar(QStringLiteral("select 文章種別 from 規程 where 文章形式Code = ? and Code = ?"),
                                   {o.style, o.regulation});
    req.kind = kind.toString() == QLatin1String("2") ? exporting::WordKind::Agreement : exporting::WordKind::Regulation;
    if (const auto refusal = exporting::checkWordRequest(c, req)) fail(refusal.text);

    word::Document doc;
    exporting::writeWordDocument(c, req, doc);
    const std::vector<word::PackagePart> parts = word::packageParts(doc);
    std::vector<double> words, floors;
    for (int i = 0; i < o.sized(25, 1); ++i) {
        words.push_back(bench::millisecondsOf([&] {
            word::Document d;
            exporting::writeWordDocument(c, req, d);
            d.save(path);
        }));
        floors.push_back(bench::millisecondsOf([&] { word::writePackage(parts, path); }));
    }
    bench::print("word_ms", bench::median(words));
    bench::print("zip_floor_ms", bench::median(floors));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Options o =
        bench::parse("bench_document", argc, argv,
                     {QStringLiteral("--regulation"), QStringLiteral("--style"), QStringLiteral("--keep"), QStringLiteral("--out")});
    QApplication app(argc, argv);
    const int status = bench::guarded([&] {
        bench::ProgramFolder folder(o.keep);
        struct Run {
            const char* company;
            int times;
            int shortTimes;  // in the short form
            const char* figure;
            const char* checkFigure;  // nullptr: not measured
        };
        const int runs = o.sized(kRuns, 1);
        for (const Run& run : {Run{"bench", 1, 1, "data_ms", "current_check_ms"},
                               Run{"bench10x", 10, 2, "data_10x_ms", nullptr},
                               Run{"bench50x", 50, 3, "data_50x_ms", "current_check_50x_ms"}}) {
            const QString name = QString::fromLatin1(run.company);
            bench::ProgramFolder::freshCompany(name);
            openCompany(name);
            // The short form makes fewer copies, but the codes of the full run's must fit.
            if (o.brief) copyPlan(*gConn, o.style, o.regulation, run.times - 1);
            const int times = o.sized(run.times, run.shortTimes);
            if (times > 1) multiplyArticles(*gConn, o.style, o.regulation, times);
            bench::setSettings(*gConn, o.style);
            bench::composeAll(*gConn, o.style);
            bench::print(run.figure,
                         bench::medianMs(runs, {}, [&] { bench::buildAndReplace(*gConn, o.style, o.regulation); }));
            // The question the Word output asks first: are the data what データ作成 and 置換
            // write now? They are, just built and replaced.
            if (run.checkFigure)
                bench::print(run.checkFigure, bench::medianMs(runs, {}, [&] {
                                 const exporting::DataComparison c =
                                     exporting::compareDocumentData(*gConn, o.style, o.regulation);
                                 if (!c.asReplaced) fail(QStringLiteral("the data just replaced do not compare as current"));
                             }));
            if (run.times == 1)
                benchWord(*gConn, o, o.out.isEmpty() ? QDir(gAppPath).filePath(QStringLiteral("bench.docx")) : o.out);
        }
        if (gConn) gConn->Close();
        gConn.reset();
    });
    return status;
}
