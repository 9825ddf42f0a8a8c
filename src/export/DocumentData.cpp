#include "export/DocumentData.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "company/Designation.h"
#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "composition/KiteiList.h"
#include "export/DocumentLines.h"
#include "export/EmptyTexts.h"
#include "export/Elements.h"
#include "export/ExportWindows.h"
#include "export/PrintForms.h"
#include "globals/Checks.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/MessageText.h"

namespace exporting {

namespace {

using company::Kind;
using company::Scope;
using db::quoted;
using ui::CR;

// An SQL text of this file with the names of the columns it uses put in, quoted: {order}
// 順番, {piece} 結合, {style} 文章形式Code, {kind} 種別, {template} テンプレート, {break} 改行.
QString withNames(QString sql) {
    const std::pair<const char*, QString> names[] = {
        {"{order}", company::orderColumn()}, {"{piece}", company::pieceColumn()},
        {"{style}", company::styleColumn()}, {"{kind}", company::kindColumn()},
        {"{template}", company::templateColumn()}, {"{break}", company::lineBreakColumn()},
    };
    for (const auto& [token, name] : names) sql.replace(QLatin1String(token), quoted(name));
    return sql;
}

// The columns shared by the composition and document tables, in order (without ID).
const QStringList& lineColumns() {
    static const QStringList c = company::tableColumns(company::documentTable());
    return c;
}

// The regulation record of a writing style.
db::Where regulationRecord(const QString& style, const QString& code) {
    return company::ElementKey::fromCodes(style, code, {}).dictionary(Kind::Title);
}

// Deletes a regulation's lines in a style from a table of lines.
void deleteLines(db::Connection& conn, const QString& table, const QString& style, const QString& code) {
    db::remove(conn, table, regulationLines(style, code));
}

// True when a table holds a line of the regulation in the style.
bool anyLine(db::Connection& conn, const QString& table, const QString& style, const QString& code) {
    return db::exists(conn, table, regulationLines(style, code));
}

// Where the dictionary holds the text of a line kind: the level's table, its rows matched
// against the line's codes, the text the documents take and, for a level stored in pieces,
// its line breaks and the line's own piece.
struct DictionarySource {
    QString kind;
    QString table;
    std::vector<std::pair<QString, QString>> keys;  // dictionary column, line expression
    QString textColumn;
    bool pieces;  // 改行 and 結合 come from the piece
};

const std::vector<DictionarySource>& dictionarySources() {
    static const std::vector<DictionarySource> s = [] {
        using company::Kind;
        const QString style = company::styleColumn();
        const QString own = company::ownCodeColumn();  // a dictionary table's own code
        const QString regulation = company::level(Kind::Title).codeColumn;
        std::vector<DictionarySource> out;
        for (Kind kind : company::treeKinds()) {
            const company::Level& l = company::level(kind);
            DictionarySource d{l.shubetsu, l.table, {{style, QStringLiteral("p.") + style}}, l.documentTextColumn, l.inPieces};
            if (kind == Kind::Title) {
                d.keys.emplace_back(own, QStringLiteral("p.") + regulation);
            } else {
                d.keys.emplace_back(regulation, QStringLiteral("p.") + regulation);
                for (Kind a : l.ancestors) d.keys.emplace_back(level(a).codeColumn, QStringLiteral("p.") + level(a).codeColumn);
                d.keys.emplace_back(own, l.fixedCode.isEmpty() ? QStringLiteral("p.") + l.codeColumn
                                                               : QStringLiteral("'%1'").arg(l.fixedCode));
            }
            out.push_back(std::move(d));
        }
        return out;
    }();
    return s;
}

// The condition that finds a line's dictionary row (the first one when the data hold
// several): keys, and for a level stored in pieces the piece at the line's place among its
// element's pieces (its 結合, the first for an element of one line). Where every element of the
// level holds the 結合 an editor writes ('0' alone, '1'..'n'), the piece is the one of that
// 結合 (the element's only row for an element of one line); otherwise (`byPlace`) it is found by its place in the order every reader takes pieces in
// (company::pieceOrderTerms), whatever 結合 the dictionary holds.
QString dictionaryMatch(const DictionarySource& d, bool byPlace) {
    QStringList terms;
    for (const auto& [column, line] : d.keys) terms << QStringLiteral("d.%1 = %2").arg(quoted(column), line);
    if (d.pieces && !byPlace) {
        terms << withNames(QStringLiteral("(p.{piece} = '' OR d.{piece} = p.{piece})"));
    } else if (d.pieces) {
        QStringList same;  // e is a piece of d's element
        for (const auto& [column, line] : d.keys) same << QStringLiteral("e.%1 = d.%1").arg(quoted(column));
        QStringList e = company::pieceOrderTerms(withNames(QStringLiteral("e.{piece}")));
        QStringList dd = company::pieceOrderTerms(withNames(QStringLiteral("d.{piece}")));
        e << QStringLiteral("e.ID");
        dd << QStringLiteral("d.ID");
        terms << withNames(QStringLiteral("(SELECT count(*) FROM %1 e WHERE %2 AND (%3) < (%4)) = "
                                          "CASE WHEN p.{piece} = '' THEN 0 ELSE CAST(p.{piece} AS INTEGER) - 1 END"))
                     .arg(quoted(d.table), same.join(QStringLiteral(" AND ")), e.join(QStringLiteral(", ")),
                          dd.join(QStringLiteral(", ")));
    }
    return terms.join(QStringLiteral(" AND "));
}

// The merged lines of an element whose 結合 an earlier insertion copied as no editor writes
// them (NULL, a later 0, a letter) are numbered afresh by their place among its lines ('' for
// an element of one line): the texts are found by that place (dictionaryMatch).
void numberPiecesByPlace(db::Connection& conn, const QString& style, const QString& code) {
    company::PieceRows lines{company::mergedTable(), regulationLines(style, code), {withNames(QStringLiteral("{kind}"))},
                             {withNames(QStringLiteral("Cint({order})"))}, QString()};
    for (Kind k : company::treeKinds())
        if (const QString& column = company::level(k).codeColumn; !column.isEmpty() && k != Kind::Title)
            lines.element << quoted(column);
    company::numberPiecesAfresh(conn, lines);
}

// The article headings of a regulation's lines in `into` read as the editors store them
// (storedHeading), and written so where they are not: a file an earlier build wrote may hold
// one with its brackets, which would print twice, or blanks or characters that show nothing
// around it. Returns the 順番 of the articles whose heading so read is empty or shows nothing
// (jptext::showsNoCharacter; each would print
// 第N条（） in the contents and nothing in the body), for the refusal of empty texts
// (EmptyTexts.h). Lines are found by row id, which `into` has whatever its columns: the
// comparison's copy holds its ID as a plain column, left empty.
std::vector<int> readHeadingsAsStored(db::Connection& conn, const QString& into, const QString& style,
                                      const QString& code) {
    const QString text = company::lineTextColumn();
    db::Where articles = regulationLines(style, code);
    articles.eq(company::kindColumn(), company::kindCode(Kind::Article));
    std::vector<std::pair<QVariant, QString>> stored;  // the lines to write: row id, heading
    std::vector<int> empty;
    conn.forEachRow(QStringLiteral("SELECT %1, rowid, %2 FROM %3 WHERE ")
                            .arg(quoted(company::orderColumn()), quoted(text), quoted(into)) +
                        articles.sql,
                    articles.params, [&](const db::RowView& row) {
                        const QString was = row.value(2).toString();
                        QString heading = company::storedHeading(was);
                        // An empty one keeps what it holds, for the refusal to name.
                        if (jptext::showsNoCharacter(heading)) empty.push_back(row.value(0).toInt());
                        else if (heading != was) stored.emplace_back(row.value(1), std::move(heading));
                    });
    for (const auto& [id, heading] : stored) {
        db::Where line;
        line.raw(QStringLiteral("rowid = ?"), {id});
        db::update(conn, into, {{text, heading}}, line);
    }
    return empty;
}

// For each source, whether an element of its level, in the regulation's dictionary in the
// style, holds a 結合 other than an editor writes ('0' alone, '1'..'n', each once): its pieces
// are then found by their place.
std::vector<bool> piecesByPlace(db::Connection& conn, const QString& style, const QString& code) {
    std::vector<bool> out;
    for (const DictionarySource& d : dictionarySources()) {
        const Kind kind = *company::kindOf(d.kind);
        out.push_back(d.pieces && !company::piecesAsAnEditorNumbers(
                                      conn, company::levelPieces(kind, d.table,
                                                                 company::ElementKey::fromCodes(style, code, {})
                                                                     .dictionaryWithin(kind, Kind::Title))));
    }
    return out;
}

// What the dictionary row of a line p gives (`value`, over the row d); NULL where the line
// finds no row.
QString dictionaryValue(const DictionarySource& d, bool byPlace, const QString& value) {
    return QStringLiteral("(SELECT %1 FROM %2 d WHERE %3 ORDER BY d.ID LIMIT 1)")
        .arg(value, quoted(d.table), dictionaryMatch(d, byPlace));
}

// The text a line p takes from the dictionary: empty where it stands for a template, NULL
// where it needs its row and the dictionary has none. `byPlace` as piecesByPlace gives it.
QString dictionaryText(const std::vector<bool>& byPlace) {
    QString text = withNames(QStringLiteral("CASE WHEN p.{template} <> '' THEN '' "));
    for (size_t at = 0; at < dictionarySources().size(); ++at) {
        const DictionarySource& d = dictionarySources()[at];
        text += withNames(QStringLiteral("WHEN p.{kind} = '%1' THEN %2 "))
                    .arg(d.kind, dictionaryValue(d, byPlace[at], QStringLiteral("IFNULL(d.%1, '')").arg(quoted(d.textColumn))));
    }
    return text + QStringLiteral("ELSE '' END");
}

// Whether the regulation's composition in the style holds a row that prints beyond its title:
// anything but the title row and the row of the chapter that prints no heading, which holds
// the articles of a regulation without chapters and prints nothing itself.
bool composedToPrint(db::Connection& conn, const QString& style, const QString& code) {
    const db::Where headingless = company::headinglessRows();
    db::Where upper = regulationLines(style, code);
    upper.raw(QStringLiteral("NOT (%1 = ? OR (%2))").arg(quoted(company::kindColumn()), headingless.sql),
              QVariantList{company::kindCode(Kind::Title)} + headingless.params);
    return db::exists(conn, company::upperTable(), upper) ||
           db::exists(conn, company::lowerTable(), regulationLines(style, code));
}

}  // namespace

db::Where regulationLines(const QString& style, const QString& code) {
    return company::ElementKey::fromCodes(style, code, {}).composition(Kind::Title, Scope::Subtree);
}

db::Recordset listedRegulations(db::Connection& conn, const QString& style, const QString& documentKind) {
    const company::Level& title = company::level(Kind::Title);
    return conn.query(QStringLiteral("select %1,%2 from %3 where %4 = ? AND %5 = 1 AND %6 = ? Order by Cint(%1)")
                          .arg(quoted(company::ownCodeColumn()), quoted(title.textColumn), quoted(title.table),
                               quoted(company::styleColumn()), quoted(company::chosenColumn()),
                               quoted(company::documentKindColumn())),
                      {style, documentKind});
}

bool hasComposition(db::Connection& conn, const QString& style, const QString& code) {
    // The title row, and with it every row of the regulation, lies in the title's table.
    return anyLine(conn, company::level(Kind::Title).compositionTable, style, code);
}

namespace {

// The steps on the top line of 条までの設定 of a regulation composed no further than its title.
const QStringList kFirstElementSteps = {
    QStringLiteral("条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。"),
    QStringLiteral("［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。"),
};

}  // namespace

QString listedName(db::Connection& conn, const QString& style, const QString& code) {
    const QString name = company::kiteiDisplayName(conn, style, code);
    return name.isEmpty() ? QStringLiteral("「規程Code %1」").arg(code) : quotedValue(name);
}

QStringList stepsToComposeFromNothing(db::Connection& conn, const QString& style, const QString& code) {
    const QString name = listedName(conn, style, code);
    QStringList steps;
    const QString branch = QStringLiteral("処理区分「%1」を選び、%2を選んで［%3］を押します。");
    if (composition::onList(conn, style, code)) steps << branch.arg(QStringLiteral("リストから外す"), name, QStringLiteral("更新"));
    steps << branch.arg(QStringLiteral("リストに追加"), name, QStringLiteral("更新"))
          << branch.arg(QStringLiteral("データ作成"), name, QStringLiteral("次へ"));
    return steps + kFirstElementSteps;
}

ui::Refusal creationRefusal(db::Connection& conn, const QString& style, const QString& code) {
    const bool composed = hasComposition(conn, style, code);
    const bool beyondTitle = composed && composition::composedBeyondTitle(conn, style, code);
    if (beyondTitle && composedToPrint(conn, style, code)) return {};
    // The steps of composing it, one a line; the first ones depend on what is there.
    const QString name = listedName(conn, style, code);
    const QString opening = QStringLiteral("メイン画面の［作成・改訂］を開き、文章形式「%1」を選び").arg(company::styleCaption(style));
    QStringList steps;
    QString text;
    if (!composed) {
        steps << opening + QStringLiteral("ます。") << stepsToComposeFromNothing(conn, style, code);
        text = QStringLiteral("%1には、作成・改訂で組み立てた内容がありません。").arg(name);
    } else {
        steps << opening + QStringLiteral("、処理区分は「データ作成」のままにします。")
              << QStringLiteral("%1を選んで［次へ］を押します。").arg(name);
        if (beyondTitle)
            steps << QStringLiteral("条までの設定の章Code %1の行で、「条を追加（章の直下）」を選びます。")
                         .arg(company::kOutsideChapterCode)
                  << QStringLiteral("［処理］を押して条を追加します。");
        else
            steps << kFirstElementSteps;
        const QString what = beyondTitle ? QStringLiteral("題名と章なし（章Code %1）").arg(company::kOutsideChapterCode)
                                         : QStringLiteral("題名");
        text = QStringLiteral("%1には、%2のほかに組み立てた内容がありません。").arg(name, what);
    }
    steps << QStringLiteral("条までの設定を［閉じる］で閉じ、メイン画面の［データをWordへ送る］で%1を選んで、もう一度［データ作成］を押します。")
                 .arg(name);
    text += compositionOutOfReach() + QStringLiteral("それから、次の順に組み立ててください。") + ui::numberedSteps(steps);
    return dataRefusal(text);
}

ui::Refusal noDocumentDataRefusal(db::Connection& conn, const QString& style, const QString& code,
                                  const QStringList& first, const QString& command) {
    const QString name = listedName(conn, style, code);
    QStringList buttons;
    for (const QString& b : first) buttons << QStringLiteral("［%1］").arg(b);
    QString text = QStringLiteral("%1の%2には、文書のデータがありません。").arg(company::styleCaption(style), name) + CR +
                   QStringLiteral("この画面で%1を選んだまま、%2%3から［%4］を押してください。")
                       .arg(name, buttons.join(QStringLiteral("、")),
                            buttons.size() > 1 ? QStringLiteral("の順に押して") : QStringLiteral("を押して"), command);
    if (otherStyleBuilt(conn, style, code)) {
        const QString other = company::styleCaption(company::otherStyle(style));
        text += CR + QStringLiteral("%1の文書のデータはあります。%1で作るときは、文章形式「%1」で%2を選び直してください。")
                         .arg(other, name);
    }
    return dataRefusal(text);
}

bool otherStyleBuilt(db::Connection& conn, const QString& style, const QString& code) {
    return anyLine(conn, company::mergedTable(), company::otherStyle(style), code);
}

void dropOtherStyle(db::Connection& conn, const QString& style, const QString& code) {
    const QString other = company::otherStyle(style);
    deleteLines(conn, company::mergedTable(), other, code);
    deleteLines(conn, company::documentTable(), other, code);
    // Only an unambiguous record leaves the other style's list, as 作成・改訂's リストから外す
    // takes it: a regulation the user added without what was composed of it in that style.
    const db::Where w = regulationRecord(other, code);
    const QString& titles = company::level(Kind::Title).table;
    db::Recordset record = conn.query(QStringLiteral("select ID from %1 where ").arg(quoted(titles)) + w.sql, w.params);
    if (record.RecordCount() == 1) composition::takeOffList(conn, other, code);
}

void mergeComposition(db::Connection& conn, const QString& style, const QString& code) {
    deleteLines(conn, company::mergedTable(), style, code);

    // Title to article rows by 順番 then 結合; each article row followed at once by its own
    // rows by 順番 then 結合; renumbered 1, 2, 3 ... in that order. The order is found over the
    // row ids alone (o), and each row is then read by its id: its own row p of the levels below
    // the article, or else the row u above them, so that the sorting moves no texts. The
    // numbering gives the rows in its order, and o is read first (CROSS JOIN keeps it the
    // outer loop): the lines are written in document order without a second sort.
    QStringList values;
    for (const QString& c : lineColumns()) {
        if (c == company::orderColumn()) continue;
        const QString s = QStringLiteral("CASE WHEN o.i2 IS NULL THEN u.%1 ELSE p.%1 END").arg(quoted(c));
        if (c == company::pieceColumn() || c == company::templateColumn())
            values << QStringLiteral("CASE WHEN %1 = '0' OR %1 IS NULL THEN '' ELSE %1 END").arg(s);
        else if (c == company::lineBreakColumn())
            values << QStringLiteral("CASE WHEN %1 = 1 THEN '1' ELSE '' END").arg(s);
        else if (company::columnType(company::mergedTable(), c) != company::ColumnType::Text)  // 番号 and the flags
            values << s;
        else
            values << QStringLiteral("IFNULL(%1, '')").arg(s);
    }
    QStringList cols;
    for (const QString& c : lineColumns()) cols << quoted(c);
    // An article's own rows lie in the table of the levels below it, named by the codes of
    // its regulation, chapter and article.
    const company::Level& article = company::level(Kind::Article);
    const QString upper = article.compositionTable;
    const QString lower = company::level(Kind::Paragraph).compositionTable;
    const QString regulation = company::level(Kind::Title).codeColumn;
    QString join = QStringLiteral(" AND p.%1 = u.%1").arg(quoted(regulation));
    for (Kind k : article.ancestors) join += QStringLiteral(" AND p.%1 = u.%1").arg(quoted(company::level(k).codeColumn));
    join += QStringLiteral(" AND p.%1 = u.%1").arg(quoted(article.codeColumn));
    auto pieceOrder = [](const QString& table) {
        const QStringList terms = company::pieceOrderTerms(table + QLatin1Char('.') + quoted(company::pieceColumn()));
        return terms.join(QStringLiteral(", "));
    };
    const QString sql =
        withNames(QStringLiteral(
                      "INSERT INTO %6 (%1) "
                      "SELECT o.n, %2 FROM ("
                      " SELECT ROW_NUMBER() OVER (ORDER BY s.j1, s.k1a, s.k1b, s.k1c, s.i1, s.j2, s.k2a, s.k2b, s.k2c, s.i2) n,"
                      " s.i1, s.i2 FROM ("
                      "  SELECT Cint(u.{order}) j1, %8, u.ID i1, NULL j2, NULL k2a, NULL k2b, NULL k2c, NULL i2 FROM %3 u"
                      "   WHERE u.{style} = ?1 AND u.%7 = ?2"
                      "  UNION ALL"
                      "  SELECT Cint(u.{order}), %9, u.ID, Cint(p.{order}), %10, p.ID FROM %3 u"
                      "   JOIN %4 p ON p.{style} = u.{style}%5"
                      "   WHERE u.{style} = ?1 AND u.%7 = ?2 AND u.{kind} = ?3"
                      " ) s) o CROSS JOIN %3 u ON u.ID = o.i1 LEFT JOIN %4 p ON p.ID = o.i2"))
            .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), quoted(upper), quoted(lower), join,
                 quoted(company::mergedTable()), quoted(regulation))
            .arg([&] {
                const QStringList t = company::pieceOrderTerms(QStringLiteral("u.") + quoted(company::pieceColumn()));
                return QStringLiteral("%1 k1a, %2 k1b, %3 k1c").arg(t[0], t[1], t[2]);
            }())
            .arg(pieceOrder(QStringLiteral("u")), pieceOrder(QStringLiteral("p")));
    conn.execute(sql, {style, code, article.shubetsu});
    numberPiecesByPlace(conn, style, code);
}

QString buildDocumentTexts(db::Connection& conn, const QString& style, const QString& code) {
    deleteLines(conn, company::documentTable(), style, code);
    return buildDocumentTextsInto(conn, style, code, company::documentTable());
}

QString buildDocumentTextsInto(db::Connection& conn, const QString& style, const QString& code, const QString& into) {
    const db::Where lines = regulationLines(style, code);

    // The levels whose pieces are found by their place (read once, before the lines).
    const std::vector<bool> byPlace = piecesByPlace(conn, style, code);

    // A line stored in pieces takes its line break from the dictionary even when it stands for
    // a template; the others need their row only for the text. Where a line finds no row, the
    // one or the other is written NULL, and found below.
    const QString text = dictionaryText(byPlace);
    QString lineBreak = QStringLiteral("CASE ");
    for (size_t at = 0; at < dictionarySources().size(); ++at)
        if (const DictionarySource& d = dictionarySources()[at]; d.pieces)
            lineBreak += withNames(QStringLiteral("WHEN p.{kind} = '%1' THEN %2 "))
                             .arg(d.kind, dictionaryValue(d, byPlace[at],
                                                          QStringLiteral("CASE WHEN d.%1 = 1 THEN '1' ELSE '' END")
                                                              .arg(quoted(company::lineBreakColumn()))));
    lineBreak += withNames(QStringLiteral("ELSE p.{break} END"));

    QStringList cols, values;
    for (const QString& c : lineColumns()) {
        cols << quoted(c);
        if (c == company::lineTextColumn())
            values << text;
        else if (c == company::lineBreakColumn())
            values << lineBreak;
        else if (c == company::formalNameColumn())
            values << QStringLiteral("''");
        else
            values << QStringLiteral("p.") + quoted(c);
    }
    conn.execute(withNames(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 p WHERE %5 ORDER BY Cint(p.{order})"))
                     .arg(quoted(into), cols.join(QStringLiteral(", ")),
                          values.join(QStringLiteral(", ")), quoted(company::mergedTable()), lines.sql),
                 lines.params);
    // A line whose dictionary row is gone cannot be built: the whole creation fails (and what
    // was written with it goes with the transaction that holds it), unless an empty text comes
    // before it. The same reading finds the lines that hold no text where their element's text
    // stands, refused below with the empty headings: it reads no line more than the lost ones.
    const QString lost = withNames(QStringLiteral("e.%1 IS NULL OR e.{break} IS NULL")).arg(quoted(company::lineTextColumn()));
    const db::Where nothing = showsNoText();
    std::vector<int> empty;
    std::optional<int> lostAt;
    conn.forEachRow(QStringLiteral("SELECT e.%1, %2 FROM %3 e WHERE %4 AND (%2 OR (%5)) ORDER BY Cint(e.%1)")
                        .arg(quoted(company::orderColumn()), lost, quoted(into), lines.sql, nothing.sql),
                    lines.params + nothing.params, [&](const db::RowView& row) {
                        if (lostAt) return;
                        if (row.value(1).toInt() != 0 && empty.empty()) lostAt = row.value(0).toInt();
                        else if (row.value(1).toInt() == 0) empty.push_back(row.value(0).toInt());
                    });
    if (lostAt) throw db::DbError(QStringLiteral("%1行目の文章が辞書にありません。").arg(*lostAt));

    for (int order : readHeadingsAsStored(conn, into, style, code)) empty.push_back(order);
    // What prints as nothing, of every kind, is named at once.
    if (QString refusal = emptyTextRefusal(conn, into, style, code, std::move(empty)); !refusal.isEmpty()) return refusal;

    // The terminator closes the regulation's lines.
    const QVariant last =
        conn.scalar(withNames(QStringLiteral("SELECT MAX(Cint({order})) FROM %1 WHERE ")).arg(quoted(company::mergedTable())) +
                        lines.sql,
                    lines.params);
    DocumentLine terminator;
    terminator.order = (last.isNull() ? 0 : last.toInt()) + 1;
    terminator.shubetsu = company::kindCode(Kind::Terminator);
    terminator.key = company::ElementKey::fromCodes(style, code, {});
    terminator.text = kTerminatorText;
    writeLine(conn, company::documentTable(), terminator, into);
    return {};
}

ui::Refusal createDocumentData(db::Connection& conn, const QString& style, const QString& code, bool replaceOther) {
    QString refusal;
    // A refusal takes back what was written before it, and is no failure.
    db::keptIf(conn, [&] {
        if (replaceOther) dropOtherStyle(conn, style, code);
        mergeComposition(conn, style, code);
        refusal = buildDocumentTexts(conn, style, code);
        return refusal.isEmpty();
    });
    if (refusal.isEmpty()) return {};
    return dataRefusal(refusal);
}

}  // namespace exporting
