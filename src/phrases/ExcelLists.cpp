#include "phrases/ExcelLists.h"

#include <functional>
#include <vector>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "export/DocumentData.h"
#include "export/DocumentLines.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/excel/Workbook.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Refusal.h"

namespace phrases {

namespace {

using company::ElementKey;
using company::Kind;
using exporting::DocumentLine;
using db::quoted;

QString u(const char* t) { return QString::fromUtf8(t); }

// What the scan and the sheet need besides the rows themselves.
struct Context {
    db::Connection& conn;
    QString bunsho, kitei;
    ElementKey regulation() const { return ElementKey::fromCodes(bunsho, kitei, {}); }
};

// The first value of a look-up; nothing when it finds no row.
std::optional<QString> lookUp(const Context& c, const QString& select, const QString& table, const db::Where& w) {
    const QVariant v =
        c.conn.scalar(QStringLiteral("select %1 from %2 where ").arg(quoted(select), quoted(table)) + w.sql, w.params);
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// The name of a regulation in the list's style, one that shows nothing by its code points
// (shownValue); a list shows an empty cell for a regulation or an article that is missing from
// the dictionary.
std::optional<QString> regulationName(const Context& c, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(c.conn, c.bunsho, code);
    return r ? std::optional<QString>(shownValue(r->name)) : std::nullopt;
}

// The name a reference to the regulation's name prints: its 正式名称 in the list's style.
std::optional<QString> printedRegulationName(const Context& c, const QString& code) {
    const std::optional<company::RegulationRecord> r = company::regulationRecord(c.conn, c.bunsho, code);
    return r ? std::optional<QString>(r->formalName) : std::nullopt;
}

// The heading of the article a work row names by its chapter and article codes, one that shows
// nothing by its code points (shownValue).
QString listedArticleName(const Context& c, ElementKey article) {
    article.bunshoCode = c.bunsho;
    article.kiteiCode = c.kitei;
    const company::Level& l = company::level(Kind::Article);
    const std::optional<QString> heading = lookUp(c, l.textColumn, l.table, article.dictionary(Kind::Article));
    return heading ? shownValue(*heading) : QString();
}

// The code a key gives a column that holds the regulation's or a level's code; nothing for
// any other column.
std::optional<QString> codeOf(const ElementKey& key, const QString& column) {
    for (Kind k : company::treeKinds())
        if (company::level(k).codeColumn == column) return key.code(k);
    return std::nullopt;
}

// A row of a work table: each column of its layout takes the value `value` gives it.
void addWorkRow(const Context& c, const QString& table, const std::function<QVariant(const QString& column)>& value) {
    db::CopiedRow row;
    for (const QString& column : company::tableColumns(table)) row.set(column, value(column));
    db::writeRow(c.conn, table, row);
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
using RowRule = std::function<void(const Context&, const DocumentLine& row)>;

struct Member {
    const char* sheetName;
    const char* heading;
    const char* emptyText;
    const char* emptyTitle;
    db::Where lowerFilter;    // condition on the lower rows of an article
    std::vector<SheetColumn> columns;
    std::vector<Group> groups;
    RowRule articleRule;
    RowRule preambleRule;  // empty: preamble rows are passed by
};

CellValue field(const QString& name) {
    return [name](const Context&, const db::Recordset& w) { return w.text(name); };
}
// A phrase's label and its value as the list shows them, never as a cell that shows nothing.
CellValue phraseLabel() {
    return [](const Context&, const db::Recordset& w) { return shownLabel(w.text(company::labelColumn())); };
}
CellValue phraseValue() {
    return [](const Context&, const db::Recordset& w) { return shownValue(w.text(company::valueColumn())); };
}
CellValue fixed(const char* text) {
    return [t = u(text)](const Context&, const db::Recordset&) { return t; };
}
// The article's code and its heading, as a work row names them.
CellValue articleCodeOfRow() { return field(company::level(Kind::Article).codeColumn); }
CellValue articleNameOfRow() {
    return [](const Context& c, const db::Recordset& w) {
        return listedArticleName(c, ElementKey::fromRow(w, w.currentIndex()));
    };
}

// The conditions on the lower rows of an article: a text that holds the mark (read from the
// text, whatever its flags say), a template slot.
db::Where marked(QChar mark) { return company::columnHoldsAnyOf(company::lineTextColumn(), QString(mark)); }
db::Where templated() { return db::Where{}.raw(quoted(company::templateColumn()) + QStringLiteral(" <> '0'")); }

// The variables (phrases or references) of the article that a lower row's text uses, in
// code order: each once per text, however often its marker stands in it, copied column by
// column into the work table.
void listUsedVariables(const Context& c, const DocumentLine& row, const QString& variables, QChar mark,
                       const QString& work) {
    const db::Where w = row.key.variablesWithin(Kind::Article);
    const QString code = company::ownCodeColumn();
    db::Recordset vars = c.conn.query(QStringLiteral("select * from %1 where ").arg(quoted(variables)) + w.sql +
                                          QStringLiteral(" order by Cint(%1)").arg(quoted(code)),
                                      w.params);
    for (int i = 0; i < vars.RecordCount(); ++i) {
        if (!company::usesMarker(row.text, mark, vars.valueAt(i, code).toString())) continue;
        addWorkRow(c, work, [&](const QString& column) { return vars.valueAt(i, column).toString(); });
    }
}

// The basic phrases a text uses, each with the codes of the row that holds it.
void listBasicPhrases(const Context& c, const DocumentLine& row, const QString& work) {
    for (const BasicPhrase& p : kBasicPhrases) {
        if (!company::usesMarker(row.text, company::kBasicMark, u(p.code))) continue;
        addWorkRow(c, work, [&](const QString& column) -> QVariant {
            if (column == company::basicNameColumn()) return u(p.label);
            return codeOf(row.key, column).value_or(QString());
        });
    }
}

const Member& member(PlaceholderList list) {
    using namespace company;
    static const Member basic{
        "基本語句", "【基本語句】", "基本語句はありません。", "基本語句の確認", marked(kBasicMark),
        {{"区分", 20}, {"条Code", 6}, {"条の名称", 40}},
        {{basicPreambleListTable(), false, {field(basicNameColumn()), fixed(""), fixed("前文")}},
         {basicArticleListTable(), true, {field(basicNameColumn()), articleCodeOfRow(), articleNameOfRow()}}},
        [](const Context& c, const DocumentLine& row) { listBasicPhrases(c, row, basicArticleListTable()); },
        [](const Context& c, const DocumentLine& row) { listBasicPhrases(c, row, basicPreambleListTable()); }};
    static const Member phrases{
        "埋込語句", "【埋込語句】", "埋込語句はありません。", "埋込語句の確認", marked(kPhraseMark),
        {{"Code", 6}, {"表示名称", 40}, {"設定内容", 40}, {"条Code", 6}, {"条の名称", 40}},
        {{phraseListTable(), true,
          {field(ownCodeColumn()), phraseLabel(), phraseValue(), articleCodeOfRow(), articleNameOfRow()}}},
        [](const Context& c, const DocumentLine& row) {
            listUsedVariables(c, row, phraseTable(), kPhraseMark, phraseListTable());
        },
        {}};
    static const Member references{
        "参照条文番号", "【参照条文番号】", "参照条文番号はありません。", "参照条文番号の確認", marked(kReferenceMark),
        {{"Code", 6}, {"参照先", 40}, {"条Code", 6}, {"条の名称", 40}},
        {{referenceListTable(), true,
          {field(ownCodeColumn()),
           [](const Context& c, const db::Recordset& w) {
               const QString target = company::referenceTargetColumn(Kind::Title);
               const QString name = regulationName(c, w.text(target)).value_or(QString());
               // A reference that prints the regulation's name alone says so, by the name it prints.
               db::Where ref = ElementKey::fromCodes(QString(), c.kitei, {}).regulationRows();
               ref.eq(ownCodeColumn(), w.text(ownCodeColumn()));
               const bool nameAlone = company::namesRegulation(
                   lookUp(c, referenceTargetPrefix() + kindColumn(), referenceTable(), ref).value_or(QString()));
               if (!nameAlone) return name;
               QString printed = printedRegulationName(c, w.text(target)).value_or(QString());
               if (jptext::showsNoCharacter(printed)) printed = name;
               return printed.isEmpty() ? printed : printed + u("の名称");
           },
           articleCodeOfRow(), articleNameOfRow()}}},
        [](const Context& c, const DocumentLine& row) {
            listUsedVariables(c, row, referenceTable(), kReferenceMark, referenceListTable());
        },
        {}};
    static const Member templates{
        "テンプレート", "【テンプレート】", "テンプレートはありません。", "テンプレートの確認", templated(),
        {{"Code", 6}, {"条Code", 6}, {"条の名称", 40}},
        {{templateListTable(), true, {field(ownCodeColumn()), articleCodeOfRow(), articleNameOfRow()}}},
        [](const Context& c, const DocumentLine& row) {
            addWorkRow(c, templateListTable(), [&](const QString& column) -> QVariant {
                if (column == ownCodeColumn()) return row.templateNumber;
                return codeOf(row.key, column).value_or(QString());
            });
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
    for (const Group& g : m.groups) db::remove(c.conn, g.table, {});
}

// Walks the regulation's rows in composition order: the lower rows of every article row
// (with the member's filter) and, where the member asks for them, the preamble rows.
void scan(const Context& c, const Member& m, const std::vector<DocumentLine>& upper) {
    for (const DocumentLine& line : upper) {
        if (line.is(Kind::Preamble) && m.preambleRule) {
            m.preambleRule(c, line);
        } else if (line.is(Kind::Article)) {
            db::Where w = line.key.composition(Kind::Article, company::Scope::Subtree);
            w.also(m.lowerFilter);
            for (const DocumentLine& lower : exporting::readLines(c.conn, company::lowerTable(), w)) m.articleRule(c, lower);
        }
    }
}


QString columnLetter(int column) { return QString(QChar('A' + column - 1)); }

// The sheet of the work rows; the file name is the sheet's title.
void makeSheet(const Context& c, const Member& m, ListRun& run) {
    std::vector<db::Recordset> groups;
    int n = 0;
    for (const Group& g : m.groups) {
        groups.push_back(c.conn.query(QStringLiteral("select * from %1 order by ID").arg(quoted(g.table))));
        n += groups.back().RecordCount();
    }
    const int k = static_cast<int>(m.columns.size());

    excel::Worksheet& sheet = run.book.addSheet(u(m.sheetName));
    // The title: the heading and the regulation's name, or nothing when the regulation has
    // no record in this style.
    const std::optional<QString> name = regulationName(c, c.kitei);
    const QString title = name ? u(m.heading) + *name : QString();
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
    const std::vector<DocumentLine> upper =
        exporting::readLines(conn, company::upperTable(), c.regulation().composition(Kind::Title, company::Scope::Subtree));
    if (upper.empty()) return run;

    for (const Group& g : m.groups) company::ensureTable(conn, g.table);
    // The work tables hold rows only within this transaction: a failure anywhere, also of
    // their emptying at the end, takes every row back. The failure itself goes on to the
    // door as it was (its own description), not as a cancelled change.
    try {
        db::inTransaction(conn, [&] {
            // Rows left behind by a run that was cut off never reach this list.
            emptyWorkTables(c, m);
            scan(c, m, upper);
            bool any = false;
            for (const Group& g : m.groups)
                any = any || db::exists(conn, g.table, {});
            if (!any) {
                run.status = ListRun::NothingToList;
            } else {
                makeSheet(c, m, run);
                run.status = ListRun::Made;
            }
            emptyWorkTables(c, m);
        });
    } catch (const db::RolledBack& e) {
        std::rethrow_exception(e.cause());
    }
    return run;
}

void runPlaceholderList(PlaceholderList list, const QString& bunsho, const QString& kitei) {
    const Member& m = member(list);
    ui::guarded([&] {
        db::Connection& c = companyConnection();
        // Refused before the hourglass: a regulation that was never composed, with the steps of
        // composing it from this window (作成・改訂, whose buttons these lists are).
        if (!exporting::hasComposition(c, bunsho, kitei)) {
            const QString name = exporting::listedName(c, bunsho, kitei), button = u(m.sheetName);
            QStringList steps = exporting::stepsToComposeFromNothing(c, bunsho, kitei);
            steps.front().prepend(QStringLiteral("この画面の"));
            steps << QStringLiteral("条までの設定を［閉じる］で閉じ、メイン画面の［作成・改訂］で%1を選んで、もう一度［%2］を押します。")
                         .arg(name, button);
            ui::refuse(exporting::dataRefusal(
                QStringLiteral("%1には、作成・改訂で組み立てた内容がないので、一覧にするものがありません。"
                               "次の順に組み立ててから、もう一度［%2］を押してください。")
                    .arg(name, button) +
                ui::numberedSteps(steps)));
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
        // A list that the desktop has no opener for was told with its path instead.
        if (ui::writeAndOpen(currentCompany().name(), run.fileName, [&](const QString& path) { run.book.saveAs(path); })
                .isEmpty())
            return;
        hourglass.release();
        ui::MsgBox(QStringLiteral("処理が完了しました。"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("処理完了"));
    });
}

}  // namespace phrases
