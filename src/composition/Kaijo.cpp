#include "composition/Kaijo.h"

#include <map>
#include <optional>

#include "company/Naming.h"
#include "company/OneCode.h"
#include "composition/RowView.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Where.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"

using company::Kind;
using company::Scope;
using composition::KaijoTarget;
using db::quoted;

namespace composition {

namespace {

// The columns the statements here order and number by.
QString order() { return quoted(company::orderColumn()); }
QString number() { return quoted(company::numberColumn()); }

// 番号 of the first row of the query in 番号 order, if any.
std::optional<int> firstNumber(db::Connection& c, const QString& table, const db::Where& w) {
    db::Recordset rs = c.query(QStringLiteral("select %1 from %2 where ").arg(number(), quoted(table)) + w.sql +
                                   QStringLiteral(" Order by Cint(%1), Cint(%2)").arg(number(), order()),
                               w.params);
    if (rs.isEmpty()) return std::nullopt;
    rs.MoveFirst();
    return rs.integer(0);
}

// Writes first, first + 1, ... into column of the rows of the query, in the given order, as
// a walk over them would: the rows after a removed element close up.
void renumber(db::Connection& c, const QString& table, const QString& column, const db::Where& w,
              const QString& order, int first) {
    const QString t = quoted(table);
    c.execute(QStringLiteral("update ") + t + QStringLiteral(" set ") + quoted(column) +
                  QStringLiteral(" = ? + r.rn from (select ID, row_number() over (Order by ") + order +
                  QStringLiteral(") as rn from ") + t + QStringLiteral(" where ") + w.sql +
                  QStringLiteral(") as r where ") + t + QStringLiteral(".ID = r.ID"),
              QVariantList{first - 1} + w.params);
}

// 順番 of the rows after position p (in scope) becomes p, p + 1, ...
void closeOrder(db::Connection& c, const QString& table, db::Where scope, int p) {
    scope.raw(order() + QStringLiteral(" > ?"), {p});
    renumber(c, table, company::orderColumn(), scope, QStringLiteral("Cint(%1), ID").arg(order()), p);
}

// 番号 of the siblings numbered above n becomes n, n + 1, ... in number order. Elements
// stored in pieces: the pieces of an element share its number, whatever 結合 they hold.
void closeNumbers(db::Connection& c, Kind kind, db::Where siblings, int n) {
    const company::Level& l = company::level(kind);
    siblings.raw(number() + QStringLiteral(" > ?"), {n});
    if (!l.inPieces) {
        renumber(c, l.compositionTable, company::numberColumn(), siblings,
                 QStringLiteral("Cint(%1), Cint(%2), ID").arg(number(), order()), n);
        return;
    }
    // The number of a row is n - 1 plus the rank of its element's number among them.
    const QString t = quoted(l.compositionTable);
    c.execute(QStringLiteral("update ") + t +
                  QStringLiteral(" set %1 = ? + r.k from (select ID, dense_rank() over (Order by Cint(%1)) as k from ")
                      .arg(number()) +
                  t + QStringLiteral(" where ") + siblings.sql + QStringLiteral(") as r where ") + t +
                  QStringLiteral(".ID = r.ID"),
              QVariantList{n - 1} + siblings.params);
}

}  // namespace

void removeElement(db::Connection& c, Kind kind, const KaijoTarget& t) {
    const company::Level& l = company::level(kind);
    const int p = t.sentakuGyou + 1;
    db::inTransaction(c, [&] {
        // 1. The element's own number (the acted-on row qualifies itself), and for the levels
        //    below it that are numbered across it (the articles of a chapter) the first
        //    number it takes with it.
        std::optional<int> n;
        if (l.numbered) {
            db::Where w = t.composition(kind, Scope::Siblings);
            w.raw(order() + QStringLiteral(" > ?"), {t.sentakuGyou});
            n = firstNumber(c, l.compositionTable, w);
        }
        std::map<Kind, int> carried;
        for (Kind below : company::subtreeKinds(kind)) {
            const company::Level& b = company::level(below);
            if (below == kind || !b.numbered || company::contains(kind, b.numberedWithin)) continue;
            db::Where w = t.composition(kind, Scope::Subtree);
            w.eq(company::kindColumn(), b.shubetsu);
            if (const std::optional<int> a = firstNumber(c, b.compositionTable, w)) carried[below] = *a;
        }

        // 2. Every piece of the element and every row below it.
        for (const QString& table : company::subtreeTables(kind)) db::remove(c, table, t.composition(kind, Scope::Subtree));

        // 3. Every dictionary piece of the element; what lay below keeps its flag.
        db::update(c, l.table, {{company::chosenColumn(), 0}}, t.dictionary(kind));

        // 4. The rows after it close up.
        closeOrder(c, l.compositionTable, t.compositionOrder(kind), p);

        // 5. The later siblings, and the later elements numbered across it.
        if (n) closeNumbers(c, kind, t.composition(kind, Scope::Siblings), *n);
        for (const auto& [below, a] : carried) closeNumbers(c, below, t.composition(below, Scope::Siblings), a);

        // 6. The phrases of the element and of everything below it are free again.
        freePhrases(c, kind, t);
    });
}

void freePhrases(db::Connection& c, Kind kind, const company::ElementKey& key) {
    for (const QString& variableKind : company::subtreeVariableKinds(kind)) {
        const company::Level& owner = *company::levelOf(variableKind);
        db::Where ph = key.variables(kind, Scope::Subtree);
        const QString chosen = quoted(company::chosenColumn());
        ph.eq(company::kindColumn(), variableKind).raw(chosen + QStringLiteral(" = 1"));
        QString held = QStringLiteral("c.%1 = v.%1 and c.%2 = v.%2")
                           .arg(quoted(company::regulationColumn()), quoted(company::kindColumn()));
        for (Kind a : owner.ancestors) held += QStringLiteral(" and c.%1 = v.%1").arg(quoted(company::level(a).codeColumn));
        if (!owner.codeColumn.isEmpty()) held += QStringLiteral(" and c.%1 = v.%1").arg(quoted(owner.codeColumn));
        c.execute(QStringLiteral("update %1 as v set %2 = 0 where ").arg(quoted(company::phraseTable()), chosen) +
                      ph.sql + QStringLiteral(" and not exists (select 1 from ") + quoted(owner.compositionTable) +
                      QStringLiteral(" as c where ") + held + QStringLiteral(")"),
                  ph.params);
    }
}

namespace {
// The level below an element and those below that, as the row views' notes name them: 項以下,
// or イ～ネ for the lowest; empty for a level with nothing below it.
QString belowIt(Kind kind) {
    const std::vector<Kind> below = company::children(kind);
    if (below.empty()) return {};
    const Kind child = below.front();
    return company::level(child).caption + (company::children(child).empty() ? QString() : QStringLiteral("以下"));
}
}  // namespace

QString removalCannotBeUndone(Kind kind) {
    const QString below = belowIt(kind);
    return ui::cannotBeUndone(QStringLiteral("選択解除")) +
           (below.isEmpty() ? QString()
                            : QStringLiteral("もう一度追加すると、%1はディクショナリで選択されているものが入ります。").arg(below));
}

QString removalQuestionEnd(db::Connection& conn, Kind kind, const company::ElementKey& key, bool afterNote) {
    return (afterNote ? ui::CR : ui::CR + ui::CR) + removalCannotBeUndone(kind) + namedByNote(conn, kind, key);
}

RemovalNotice removalNotice(db::Connection& conn, Kind kind, const company::ElementKey& key) {
    // A chapter and an article are named with the heading their rows show.
    const QString heading = kind == Kind::Chapter || kind == Kind::Article ? elementText(conn, kind, key) : QString();
    const QString below = belowIt(kind);
    const QString from = QStringLiteral("%1（%2）から、").arg(company::quotedKiteiName(conn, key.bunshoCode, key.kiteiCode),
                                                          company::styleName(conn, key.bunshoCode));
    const QString what = ui::CR + company::compositionName(conn, kind, key, heading) +
                         (below.isEmpty() ? QString() : QStringLiteral("と、その%1のすべて").arg(below));
    return {from + QStringLiteral("次を選択解除します。") + what + ui::CR + ui::CR + removalCannotBeUndone(kind),
            from + QStringLiteral("次を選択解除しました。") + what};
}

QString deselectedName(Kind kind, const company::ElementKey& key, const QString& shown) {
    return shown + company::gridCodes(kind, key);
}

QString namedByNote(db::Connection& conn, Kind kind, const company::ElementKey& key) {
    QStringList named;
    for (const company::Naming& n : company::namedBy(conn, kind, key))
        named << n.name + QStringLiteral("（") + n.why.join(QStringLiteral("、")) + QStringLiteral("）");
    if (named.isEmpty()) return {};
    // What goes with the element: the level below it, and those below that.
    const std::vector<Kind> below = company::subtreeKinds(kind);
    const QString within = below.size() < 2 ? QString()
                                            : QStringLiteral("（その下の%1%2を含みます）")
                                                  .arg(company::level(below[1]).caption,
                                                       below.size() > 2 ? QStringLiteral("など") : QString());
    return ui::CR + ui::CR +
           QStringLiteral("次の箇所は、この%1%2を指しています。選択解除しても、これらの箇所は残り、指す先がなくなります。")
               .arg(company::level(kind).caption, within) +
           ui::CR + ui::listedAtMost(named, kNamedAtMost);
}

}  // namespace composition

void Kaijo10(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Preamble, t); }
void Kaijo02(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Chapter, t); }
void Kaijo03(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Article, t); }
void Kaijo04(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Paragraph, t); }
void Kaijo05(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Item, t); }
void Kaijo06(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Circled, t); }
void Kaijo07(db::Connection& c, const KaijoTarget& t) { composition::removeElement(c, Kind::Kana, t); }
