// bench_document: the time from a composed regulation to its final text.
//
//   bench_document [--regulation CODE] [--style 1|2] [--keep DIR] [--out FILE] [--short]
//
// Builds a program folder with a company "bench" made from the template, composes every
// regulation of the template whole in the style through the insertions of the row views,
// sets the company information and an effective date, and times データ作成 + 設定項目の置換
// of the chosen regulation (data_ms), alternating with what SQLite alone needs for the rows
// that step writes (data_floor_ms): in one transaction over a connection of its own, the
// regulation's lines of the style deleted from 作成データ置換前 and 作成データ, the same lines
// inserted again as データ作成 writes them, one prepared statement per table, and the texts
// 置換 changes updated by one more, then committed. Then the same data_ms for a composition
// of that regulation ten and fifty times as long, in the companies "bench10x" (data_10x_ms)
// and "bench50x" (data_50x_ms). After the build of once and of fifty times it times the test whether the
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

#include <sqlite3.h>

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

// What SQLite alone needs for the rows データ作成 and 置換 write for the regulation: over a
// connection of its own (none of the program's layer, nor the statements it keeps), the lines are read
// once as データ作成 writes them and as 置換 leaves them; each run then deletes the regulation's
// lines of the style from both tables, inserts them again as built (one prepared statement per
// table), updates the lines 置換 changes to what it writes (one more) and commits, leaving the
// tables as 置換 left them.
class DataFloor {
public:
    // Builds the regulation's document data and reads them, then replaces them and reads them.
    DataFloor(db::Connection& c, const QString& path, const QString& style, const QString& code)
        : m_style(style.toUtf8()), m_code(code.toUtf8()) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1 for the floor").arg(path));
        exporting::createDocumentData(c, style, code, false);
        m_merged = read(kMerged);
        m_built = read(kDocument);
        bench::buildAndReplace(c, style, code);
        if (read(kMerged).size() != m_merged.size()) fail(QStringLiteral("置換 changed the merged lines"));
        const std::vector<Row> replaced = read(kDocument);
        if (replaced.size() != m_built.size()) fail(QStringLiteral("置換 changed the number of lines"));
        for (size_t i = 0; i < replaced.size(); ++i)
            for (size_t k = 0; k < replaced[i].size(); ++k)
                if (sqlite3_value_type(replaced[i][k]) != sqlite3_value_type(m_built[i][k]) ||
                    QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(replaced[i][k]))) !=
                        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(m_built[i][k])))) {
                    m_changed.emplace_back(i, replaced[i]);
                    break;
                }
        m_keep.push_back(replaced);
    }
    ~DataFloor() {
        for (const std::vector<Row>* rows : {&m_merged, &m_built})
            for (const Row& r : *rows)
                for (sqlite3_value* v : r) sqlite3_value_free(v);
        for (const std::vector<Row>& rows : m_keep)
            for (const Row& r : rows)
                for (sqlite3_value* v : r) sqlite3_value_free(v);
        sqlite3_close(m_db);
    }
    void run() {
        exec("BEGIN");
        for (const char* table : {kMerged, kDocument}) {
            Statement del(m_db, QStringLiteral("DELETE FROM \"%1\" WHERE \"文章形式Code\" = ?1 AND \"規程Code\" = ?2")
                                    .arg(QString::fromUtf8(table)));
            sqlite3_bind_text(del.s, 1, m_style.constData(), int(m_style.size()), SQLITE_STATIC);
            sqlite3_bind_text(del.s, 2, m_code.constData(), int(m_code.size()), SQLITE_STATIC);
            del.step();
        }
        insert(kMerged, m_merged, nullptr);
        std::vector<sqlite3_int64> ids;
        insert(kDocument, m_built, &ids);
        QStringList sets;
        for (int k = 0; k < int(m_columns.size()); ++k) sets << QStringLiteral("\"%1\" = ?%2").arg(m_columns[k]).arg(k + 1);
        Statement update(m_db, QStringLiteral("UPDATE \"%1\" SET %2 WHERE ID = ?%3")
                                   .arg(QString::fromUtf8(kDocument), sets.join(QStringLiteral(", ")))
                                   .arg(m_columns.size() + 1));
        for (const auto& [at, row] : m_changed) {
            for (size_t k = 0; k < row.size(); ++k) sqlite3_bind_value(update.s, int(k + 1), row[k]);
            sqlite3_bind_int64(update.s, int(row.size() + 1), ids[at]);
            update.step();
        }
        exec("COMMIT");
    }
    // The rows each run writes: deleted, inserted and updated.
    size_t rowsWritten() const { return 2 * (m_merged.size() + m_built.size()) + m_changed.size(); }

private:
    static constexpr const char* kMerged = "作成データ置換前";
    static constexpr const char* kDocument = "作成データ";
    using Row = std::vector<sqlite3_value*>;
    struct Statement {
        sqlite3_stmt* s = nullptr;
        Statement(sqlite3* db, const QString& sql) {
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
                fail(QStringLiteral("the floor cannot prepare %1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(db))));
        }
        ~Statement() { sqlite3_finalize(s); }
        bool step() {
            const int rc = sqlite3_step(s);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                fail(QStringLiteral("the floor failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)))));
            if (rc == SQLITE_DONE) sqlite3_reset(s);
            return rc == SQLITE_ROW;
        }
    };
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QStringLiteral("the floor failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }
    // The regulation's lines of the style in a table, every column but ID, in document order.
    std::vector<Row> read(const char* table) {
        Statement q(m_db, QStringLiteral("SELECT * FROM \"%1\" WHERE \"文章形式Code\" = ?1 AND \"規程Code\" = ?2 "
                                         "ORDER BY \"順番\", ID")
                              .arg(QString::fromUtf8(table)));
        sqlite3_bind_text(q.s, 1, m_style.constData(), int(m_style.size()), SQLITE_STATIC);
        sqlite3_bind_text(q.s, 2, m_code.constData(), int(m_code.size()), SQLITE_STATIC);
        m_columns.clear();
        for (int k = 1; k < sqlite3_column_count(q.s); ++k)
            m_columns << QString::fromUtf8(sqlite3_column_name(q.s, k));
        std::vector<Row> out;
        while (q.step()) {
            Row r;
            for (int k = 1; k < sqlite3_column_count(q.s); ++k) r.push_back(sqlite3_value_dup(sqlite3_column_value(q.s, k)));
            out.push_back(std::move(r));
        }
        return out;
    }
    void insert(const char* table, const std::vector<Row>& rows, std::vector<sqlite3_int64>* ids) {
        QStringList names, marks;
        for (int k = 0; k < int(m_columns.size()); ++k) {
            names << QStringLiteral("\"%1\"").arg(m_columns[k]);
            marks << QStringLiteral("?%1").arg(k + 1);
        }
        Statement ins(m_db, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                .arg(QString::fromUtf8(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (const Row& r : rows) {
            for (size_t k = 0; k < r.size(); ++k) sqlite3_bind_value(ins.s, int(k + 1), r[k]);
            ins.step();
            if (ids) ids->push_back(sqlite3_last_insert_rowid(m_db));
        }
    }

    sqlite3* m_db = nullptr;
    QByteArray m_style, m_code;
    QStringList m_columns;  // of the table read last (both tables have the same)
    std::vector<Row> m_merged, m_built;
    std::vector<std::pair<size_t, Row>> m_changed;  // the lines 置換 changes: their place and what it writes
    std::vector<std::vector<Row>> m_keep;
};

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
            if (run.times == 1) {
                // The data step and its floor alternate, so that both meet the same load of the
                // machine and its disk.
                DataFloor floor(*gConn, companyDbPath(name), o.style, o.regulation);
                std::vector<double> data, floors;
                for (int i = 0; i < runs; ++i) {
                    data.push_back(bench::millisecondsOf([&] { bench::buildAndReplace(*gConn, o.style, o.regulation); }));
                    floors.push_back(bench::millisecondsOf([&] { floor.run(); }));
                }
                bench::print(run.figure, bench::median(data));
                bench::print("data_floor_ms", bench::median(floors));
            } else {
                bench::print(run.figure,
                             bench::medianMs(runs, {}, [&] { bench::buildAndReplace(*gConn, o.style, o.regulation); }));
            }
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
