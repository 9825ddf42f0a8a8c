#include "phrases/ExcelLists.h"

#include <functional>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"

namespace phrases {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// What the scan and the sheet need besides the rows themselves.
struct Context {
    db::Connection& conn;
    QString bunsho, kitei;
};

// The first value of a look-up, or the empty text when it finds no row: a list shows an
// empty cell for an article or a regulation that is missing from the dictionary.
QString lookUp(const Context& c, const QString& sql, const QVariantList& params) {
    const QVariant v = c.conn.scalar(sql, params);
    return v.isValid() ? v.toString() : QString();
}

QString listedRegulationName(const Context& c, const QString& code) {
    return lookUp(c, QStringLiteral("select 規程 from 規程 where 文章形式Code = ? and Code = ?"), {c.bunsho, code});
}

QString listedArticleName(const Context& c, const QString& sho, const QString& jo) {
    const company::Level& l = company::level(company::Kind::Article);
    return lookUp(c,
                  QStringLiteral("select \"%1\" from \"%2\" where 文章形式Code = ? and 規程Code = ? and 章Code = ? "
                                 "and Code = ?")
                      .arg(l.textColumn, l.table),
                  {c.bunsho, c.kitei, sho, jo});
}

void addWorkRow(const Context& c, const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList names, marks;
    for (const QString& column : columns) {
        names << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    c.conn.execute(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                       .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values);
}

// The basic phrases of the preamble row editor, in the order a text is tested for them.
struct BasicPhrase {
    const char* code;
    const char* label;
};
const BasicPhrase kBasicPhrases[] = {{"0001", "事業場名"}, {"0010", "従業員氏名"}, {"0030", "日付"}};

// One group of sheet rows: the rows of one work table, in order of addition.
using CellValue = std::function<QString(const Context&, const db::Recordset& work)>;
struct Group {
    QString table;
    bool textFormat;      // the data cells are text-formatted before their values are written
    std::vector<CellValue> cells;
};

struct SheetColumn {
    const char* header;
    double width;
};

// A rule applied to one composition row (a lower row of an article, or a preamble row).
using RowRule = std::function<void(const Context&, const db::Recordset& row)>;

struct Member {
    const char* sheetName;
    const char* heading;
    const char* emptyText;
    const char* emptyTitle;
    const char* lowerFilter;  // condition on the lower rows of an article
    std::vector<SheetColumn> columns;
    std::vector<Group> groups;
    RowRule articleRule;
    RowRule preambleRule;  // empty: preamble rows are passed by
};

CellValue field(const char* name) {
    return [n = u(name)](const Context&, const db::Recordset& w) { return w.text(n); };
}
CellValue fixed(const char* text) {
    return [t = u(text)](const Context&, const db::Recordset&) { return t; };
}
CellValue articleNameOfRow() {
    return [](const Context& c, const db::Recordset& w) {
        return listedArticleName(c, w.text(QStringLiteral("章Code")), w.text(QStringLiteral("条Code")));
    };
}

// The variables (phrases or references) of the article that a lower row's text uses, in
// code order: each once per text, however often its marker stands in it.
void listUsedVariables(const Context& c, const db::Recordset& row, const QString& variables, QChar mark,
                       const QString& work, const QStringList& from, const QStringList& to) {
    db::Recordset vars = c.conn.query(
        QStringLiteral("select * from \"%1\" where 規程Code = ? and 章Code = ? and 条Code = ? order by Cint(Code)")
            .arg(variables),
        {c.kitei, row.text(QStringLiteral("章Code")), row.text(QStringLiteral("条Code"))});
    const QString text = row.text(QStringLiteral("本文"));
    for (int i = 0; i < vars.RecordCount(); ++i) {
        if (!company::usesMarker(text, mark, vars.valueAt(i, QStringLiteral("Code")).toString())) continue;
        QVariantList values;
        for (const QString& f : from) values << vars.valueAt(i, f).toString();
        addWorkRow(c, work, to, values);
    }
}

void listBasicPhrases(const Context& c, const QString& text, const QString& work, const QStringList& columns,
                      const QVariantList& location) {
    for (const BasicPhrase& p : kBasicPhrases) {
        if (!company::usesMarker(text, company::kBasicMark, u(p.code))) continue;
        addWorkRow(c, work, columns, QVariantList{u(p.label)} + location);
    }
}

const QStringList kLocation = {QStringLiteral("規程Code"), QStringLiteral("章Code"), QStringLiteral("条Code")};

QVariantList locationOf(const db::Recordset& row) {
    return {row.text(QStringLiteral("規程Code")), row.text(QStringLiteral("章Code")), row.text(QStringLiteral("条Code"))};
}

const Member& member(PlaceholderList list) {
    static const Member basic{
        "基本語句", "【基本語句】", "基本語句はありません。", "基本語句の確認", "変数語句 = 1",
        {{"区分", 20}, {"条Code", 6}, {"条の名称", 40}},
        {{QStringLiteral("kihongoku01_excel"), false, {field("区分"), fixed(""), fixed("前文")}},
         {QStringLiteral("kihongoku02_excel"), true, {field("区分"), field("条Code"), articleNameOfRow()}}},
        [](const Context& c, const db::Recordset& row) {
            listBasicPhrases(c, row.text(QStringLiteral("本文")), QStringLiteral("kihongoku02_excel"),
                             QStringList{QStringLiteral("区分")} + kLocation, locationOf(row));
        },
        [](const Context& c, const db::Recordset& row) {
            listBasicPhrases(c, row.text(QStringLiteral("本文")), QStringLiteral("kihongoku01_excel"),
                             {QStringLiteral("区分"), QStringLiteral("規程Code")},
                             {row.text(QStringLiteral("規程Code"))});
        }};
    static const Member phrases{
        "埋込語句", "【埋込語句】", "埋込語句はありません。", "埋込語句の確認", "変数語句 = 1",
        {{"Code", 6}, {"表示名称", 40}, {"設定内容", 40}, {"条Code", 6}, {"条の名称", 40}},
        {{QStringLiteral("goku_excel"), true,
          {field("Code"), field("表示名称"), field("設定内容"), field("条Code"), articleNameOfRow()}}},
        [](const Context& c, const db::Recordset& row) {
            const QStringList cols = {QStringLiteral("Code"), QStringLiteral("設定内容"), QStringLiteral("規程Code"),
                                      QStringLiteral("章Code"), QStringLiteral("条Code"), QStringLiteral("表示名称")};
            listUsedVariables(c, row, QStringLiteral("変数テーブル語句"), company::kPhraseMark,
                              QStringLiteral("goku_excel"), cols, cols);
        },
        {}};
    static const Member references{
        "参照条文番号", "【参照条文番号】", "参照条文番号はありません。", "参照条文番号の確認", "変数番号 = 1",
        {{"Code", 6}, {"参照先", 40}, {"条Code", 6}, {"条の名称", 40}},
        {{QStringLiteral("bangou_excel"), true,
          {field("Code"),
           [](const Context& c, const db::Recordset& w) {
               return listedRegulationName(c, w.text(QStringLiteral("変換参照■規程Code")));
           },
           field("条Code"), articleNameOfRow()}}},
        [](const Context& c, const db::Recordset& row) {
            const QStringList cols = {QStringLiteral("Code"), QStringLiteral("規程Code"), QStringLiteral("章Code"),
                                      QStringLiteral("条Code"), QStringLiteral("変換参照■規程Code")};
            listUsedVariables(c, row, QStringLiteral("変数テーブル番号"), company::kReferenceMark,
                              QStringLiteral("bangou_excel"), cols, cols);
        },
        {}};
    static const Member templates{
        "テンプレート", "【テンプレート】", "テンプレートはありません。", "テンプレートの確認", "テンプレート <> '0'",
        {{"Code", 6}, {"条Code", 6}, {"条の名称", 40}},
        {{QStringLiteral("kihongoku_excel"), true, {field("Code"), field("条Code"), articleNameOfRow()}}},
        [](const Context& c, const db::Recordset& row) {
            addWorkRow(c, QStringLiteral("kihongoku_excel"), QStringList{QStringLiteral("Code")} + kLocation,
                       QVariantList{row.text(QStringLiteral("テンプレート"))} + locationOf(row));
        },
        {}};
    switch (list) {
        case PlaceholderList::Basic: return basic;
        case PlaceholderList::Phrases: return phrases;
        case PlaceholderList::References: return references;
        case PlaceholderList::Templates: break;
    }
    return templates;
}

void emptyWorkTables(const Context& c, const Member& m) {
    for (const Group& g : m.groups) c.conn.execute(QStringLiteral("delete from \"%1\"").arg(g.table));
}

// Walks the regulation's rows in composition order: the lower rows of every article row
// (with the member's filter) and, where the member asks for them, the preamble rows.
void scan(const Context& c, const Member& m, db::Recordset upper) {
    for (upper.MoveFirst(); !upper.isEOF(); upper.MoveNext()) {
        const QString kind = upper.text(QStringLiteral("種別"));
        if (kind == company::kindCode(company::Kind::Preamble) && m.preambleRule) {
            m.preambleRule(c, upper);
        } else if (kind == company::kindCode(company::Kind::Article)) {
            db::Recordset lower = c.conn.query(
                QStringLiteral("select * from \"%1\" where 文章形式Code = ? and 規程Code = ? and 章Code = ? "
                               "and 条Code = ? and ")
                        .arg(company::lowerTable()) +
                    u(m.lowerFilter) + QStringLiteral(" order by Cint(順番), Cint(結合)"),
                {c.bunsho, c.kitei, upper.text(QStringLiteral("章Code")), upper.text(QStringLiteral("条Code"))});
            for (lower.MoveFirst(); !lower.isEOF(); lower.MoveNext()) m.articleRule(c, lower);
        }
    }
}


QString columnLetter(int column) { return QString(QChar('A' + column - 1)); }

// The sheet of the work rows; the file name is the sheet's title.
void makeSheet(const Context& c, const Member& m, ListRun& run) {
    std::vector<db::Recordset> groups;
    int n = 0;
    for (const Group& g : m.groups) {
        groups.push_back(c.conn.query(QStringLiteral("select * from \"%1\" order by ID").arg(g.table)));
        n += groups.back().RecordCount();
    }
    const int k = static_cast<int>(m.columns.size());

    excel::Worksheet& sheet = run.book.addSheet(u(m.sheetName));
    // The title: the heading and the regulation's name, or nothing when the regulation has
    // no record in this style.
    const QVariant name = c.conn.scalar(QStringLiteral("select 規程 from 規程 where 文章形式Code = ? and Code = ?"),
                                        {c.bunsho, c.kitei});
    const QString title = name.isValid() ? u(m.heading) + name.toString() : QString();
    sheet.setValue(1, 1, title);
    for (int col = 1; col <= k; ++col) sheet.setValue(3, col, u(m.columns[col - 1].header));
    sheet.setHorizontalAlignment(3, 1, 3, k, excel::HAlign::Center);
    for (int col = 1; col <= k; ++col) sheet.setColumnWidth(columnLetter(col), m.columns[col - 1].width);
    sheet.setBorders(3, 1, n + 3, k);
    int row = 4;
    for (size_t g = 0; g < m.groups.size(); ++g) {
        db::Recordset& work = groups[g];
        for (work.MoveFirst(); !work.isEOF(); work.MoveNext(), ++row) {
            if (m.groups[g].textFormat)
                for (int col = 1; col <= k; ++col) sheet.setTextFormat(row, col);
            for (int col = 1; col <= k; ++col) sheet.setValue(row, col, m.groups[g].cells[col - 1](c, work));
        }
    }
    run.fileName = ui::safeFileName(title, u(m.heading)) + QStringLiteral(".xlsx");
}

}  // namespace

ListRun makePlaceholderList(db::Connection& conn, PlaceholderList list, const QString& bunsho, const QString& kitei) {
    const Context c{conn, bunsho, kitei};
    const Member& m = member(list);
    ListRun run;
    const db::Recordset upper = conn.query(
        QStringLiteral("select * from \"%1\" where 文章形式Code = ? and 規程Code = ? "
                       "order by Cint(順番), Cint(結合)")
            .arg(company::upperTable()),
        {bunsho, kitei});
    if (upper.isEmpty()) return run;

    for (const Group& g : m.groups) company::ensureTable(conn, g.table);
    // Rows left behind by a run that was cut off never reach this list.
    emptyWorkTables(c, m);
    try {
        scan(c, m, upper);
        bool any = false;
        for (const Group& g : m.groups)
            any = any || conn.scalar(QStringLiteral("select count(*) from \"%1\"").arg(g.table)).toInt() > 0;
        if (!any) {
            run.status = ListRun::NothingToList;
        } else {
            makeSheet(c, m, run);
            run.status = ListRun::Made;
        }
    } catch (...) {
        // The work tables are emptied whatever happened; the failure goes on to the door.
        try {
            emptyWorkTables(c, m);
        } catch (...) {
            // Best effort: the next run empties them first anyway.
        }
        throw;
    }
    emptyWorkTables(c, m);
    return run;
}

void runPlaceholderList(PlaceholderList list, const QString& bunsho, const QString& kitei) {
    const Member& m = member(list);
    ui::guarded([&] {
        db::Connection& c = companyConnection();
        // Refused before the hourglass: a regulation that was never composed.
        if (!c.scalar(QStringLiteral("select 1 from \"%1\" where 文章形式Code = ? and 規程Code = ?")
                          .arg(company::upperTable()),
                      {bunsho, kitei})
                 .isValid()) {
            ui::MsgBox(QStringLiteral("データがありません。"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("データの確認"));
            return;
        }
        ui::HourglassGuard hourglass;
        ListRun run = makePlaceholderList(c, list, bunsho, kitei);
        if (run.status == ListRun::NothingToList) {
            hourglass.release();
            ui::MsgBox(u(m.emptyText), ui::Buttons::OK, ui::Icon::Information, u(m.emptyTitle));
            return;
        }
        if (run.status != ListRun::Made) return;
        ui::writeAndOpen(run.fileName, [&](const QString& path) { run.book.saveAs(path); });
        hourglass.release();
        ui::MsgBox(QStringLiteral("処理が完了しました。"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("処理完了"));
    });
}

}  // namespace phrases
