#include "composition/Tuika.h"

#include <algorithm>
#include <optional>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "composition/CompositionWindows.h"
#include "composition/Copy.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/Where.h"
#include "platform/ui/MessageText.h"

using company::ElementKey;
using company::Kind;
using company::Scope;
using company::level;
using composition::InsertOutcome;
using composition::InsertTarget;
using db::quoted;

namespace {

// The columns the statements here order and number by.
QString order() { return quoted(company::orderColumn()); }
QString number() { return quoted(company::numberColumn()); }

// Where the new element's number comes from.
enum class Follows {
    None,        // no number (the preamble)
    First,       // the new element is number 1; every sibling moves up by one
    RowOwn,      // it follows the element of the row acted on: the first sibling row from that row on
    LastBefore,  // it follows the last sibling above the row acted on (0 when there is none)
};

// What tells one insertion from another.
struct Member {
    Kind kind;                         // the level inserted
    Follows follows;                   // the number the new element follows
    Follows articles = Follows::None;  // a chapter's articles: the article number they follow
    bool articleTop = false;           // the new rows go to the top of the article
};

const QString& tableOf(Kind kind) { return level(kind).compositionTable; }

// The number an element of `kind` named by key follows among its siblings; p is the 順番 of
// the row acted on.
int followedNumber(db::Connection& c, Kind kind, const ElementKey& key, int p, Follows f) {
    db::Where w = key.composition(kind, Scope::Siblings);
    switch (f) {
        case Follows::RowOwn: {
            w.raw(order() + QStringLiteral(" >= ?"), {p});
            const QVariant v = c.scalar(QStringLiteral("select Cint(%1) from %2 where ").arg(number(), quoted(tableOf(kind))) +
                                            w.sql +
                                            QStringLiteral(" Order by Cint(%1), Cint(%2), ID limit 1").arg(number(), order()),
                                        w.params);
            if (!v.isValid()) throw db::DbError(QStringLiteral("処理する行の番号が見つかりません。"));
            return v.toInt();
        }
        case Follows::LastBefore: {
            w.raw(order() + QStringLiteral(" < ?"), {p});
            const QVariant v = c.scalar(
                QStringLiteral("select max(Cint(%1)) from %2 where ").arg(number(), quoted(tableOf(kind))) + w.sql,
                w.params);
            return v.isNull() ? 0 : v.toInt();
        }
        default:
            return 0;
    }
}

// The rows of scope after position `after` (all when there is none) take the consecutive
// positions from first on, in their order; a gap among them closes.
void moveRows(db::Connection& c, const QString& table, db::Where scope, const std::optional<int>& after, int first) {
    if (after) scope.raw(order() + QStringLiteral(" > ?"), {*after});
    const QString t = quoted(table);
    c.execute(QStringLiteral("update ") + t +
                  QStringLiteral(" set %1 = ? + r.rn from (select ID, row_number() over (Order by Cint(%1), ID) as rn from ")
                      .arg(order()) +
                  t + QStringLiteral(" where ") + scope.sql + QStringLiteral(") as r where ") + t +
                  QStringLiteral(".ID = r.ID"),
              QVariantList{first - 1} + scope.params);
}

// Elements of one row each (chapters, articles) numbered above `above` take consecutive
// numbers from first on, in number order.
void renumberWalking(db::Connection& c, const QString& table, db::Where siblings, int above, int first) {
    siblings.raw(number() + QStringLiteral(" > ?"), {above});
    const QString t = quoted(table);
    c.execute(QStringLiteral("update ") + t +
                  QStringLiteral(" set %1 = ? + r.rn from (select ID, row_number() "
                                 "over (Order by Cint(%1), Cint(%2), ID) as rn from ")
                      .arg(number(), order()) +
                  t + QStringLiteral(" where ") + siblings.sql + QStringLiteral(") as r where ") + t +
                  QStringLiteral(".ID = r.ID"),
              QVariantList{first - 1} + siblings.params);
}

// Elements stored in pieces numbered above `above` move up by one, every piece with its
// element.
void raiseNumbers(db::Connection& c, const QString& table, db::Where siblings, int above) {
    siblings.raw(number() + QStringLiteral(" > ?"), {above});
    c.execute(QStringLiteral("update %1 set %2 = Cint(%2) + 1 where ").arg(quoted(table), number()) + siblings.sql,
              siblings.params);
}

// Where the new rows go after: the last row of the block the new element follows. Acted on a
// row that does not end that block (the head piece of an element stored in pieces, or an
// element with rows below it), the row view refuses; should such a row reach an insertion all
// the same, the new rows still never split an element: among the regulation's rows the
// preamble, the one element stored in pieces there, is followed after its last piece; below
// the article a first child goes after every piece of its parent, any other element after the
// whole block of the sibling it follows. On the last row of the block this is the row itself.
// The block is the one of the row at p, whatever codes the target carries (a repeated
// insertion from the same dialog names the element inserted before).
int blockEnd(db::Connection& c, const ElementKey& key, const Member& m, int p) {
    const company::Level& L = level(m.kind);
    if (m.articleTop) return p;
    db::Where at = key.compositionOrder(m.kind);
    at.raw(order() + QStringLiteral(" = ?"), {p});
    const db::Recordset row = company::compositionRows(c, tableOf(m.kind), at);
    if (row.isEmpty()) return p;
    db::Where block;
    if (L.orderedWithin != Kind::Article) {
        const std::optional<Kind> rowKind = company::kindOf(row.valueAt(0, company::kindColumn()).toString());
        if (!rowKind || !level(*rowKind).inPieces) return p;
        block = key.upTo(Kind::Title).composition(*rowKind, Scope::Element);
    } else {
        const ElementKey anchor = ElementKey::fromRow(row, 0);
        const bool firstChild = m.follows == Follows::First;
        const Kind blockKind = firstChild ? L.parent : m.kind;
        if (anchor.code(blockKind).isEmpty()) return p;
        block = anchor.upTo(blockKind).composition(blockKind, firstChild ? Scope::Element : Scope::Subtree);
    }
    const QVariant last = c.scalar(
        QStringLiteral("select max(Cint(%1)) from %2 where ").arg(order(), quoted(tableOf(m.kind))) + block.sql,
        block.params);
    return last.isNull() ? p : std::max(p, last.toInt());
}

InsertOutcome insert(db::Connection& c, const InsertTarget& t, const QString& chosen, const Member& m) {
    const company::Level& L = level(m.kind);
    if (chosen.isEmpty())
        return {QStringLiteral("「%1」を指定してください").arg(L.caption), QStringLiteral("未指定")};
    // The new element: the row acted on's codes down to the new element's parent, and its
    // own Code (the preamble's is fixed, whatever the list held).
    ElementKey key = t.upTo(L.parent);
    key.setCode(m.kind, chosen);
    const QString& table = tableOf(m.kind);

    if (db::exists(c, table, key.composition(m.kind, Scope::Element)))
        return {QStringLiteral("この%1は既に使用しています").arg(L.caption), QStringLiteral("使用中")};

    db::inTransaction(
        c,
        [&] {
            const int p = t.sentakuGyou + 1;

            // The element is chosen in the dictionary, every piece of it.
            db::update(c, L.table, {{company::chosenColumn(), 1}}, key.dictionary(m.kind));

            // The numbers it follows, and the rows it brings, before anything moves.
            const int followed = followedNumber(c, m.kind, key, p, m.follows);
            const int articleBase =
                m.articles == Follows::None ? 0 : followedNumber(c, Kind::Article, t, p, m.articles);
            const int after = blockEnd(c, key, m, p);
            composition::CopyStart start;
            start.upperOrder = after + 1;
            start.lowerOrder = m.articleTop ? 1 : after + 1;
            if (m.follows != Follows::None) start.number = followed + 1;
            start.articleBase = articleBase;
            const composition::CopyPlan plan = composition::planCopy(c, m.kind, key, start);
            const bool upper = L.orderedWithin == Kind::Title;
            const int n = static_cast<int>(upper ? plan.upper.size() : plan.lower.size());

            // Room below the row acted on (or at the top of the article).
            if (m.articleTop)
                moveRows(c, table, key.compositionOrder(m.kind), std::nullopt, n + 1);
            else
                moveRows(c, table, key.compositionOrder(m.kind), after, after + n + 1);

            // The later siblings move up.
            if (m.follows != Follows::None) {
                if (L.inPieces) {
                    raiseNumbers(c, table, key.composition(m.kind, Scope::Siblings), followed);
                } else {
                    renumberWalking(c, table, key.composition(m.kind, Scope::Siblings), followed, followed + 2);
                    if (m.articles != Follows::None)
                        renumberWalking(c, tableOf(Kind::Article), t.composition(Kind::Article, Scope::Siblings),
                                        articleBase, articleBase + plan.articles + 1);
                }
            }

            composition::writeRows(c, tableOf(Kind::Paragraph), plan.lower);
            composition::writeRows(c, tableOf(Kind::Article), plan.upper);

            // Every phrase of the element's subtree is in use, also of parts of it that the
            // dictionary did not choose.
            db::Where ph = key.variables(m.kind, Scope::Subtree);
            ph.raw(quoted(company::chosenColumn()) + QStringLiteral(" = 0"));
            db::update(c, company::phraseTable(), {{company::chosenColumn(), 1}}, ph);
        });
    return {};
}

const Member kPreamble{Kind::Preamble, Follows::None};
const Member kChapterBelowTitleOrPreamble{Kind::Chapter, Follows::LastBefore, Follows::LastBefore};
const Member kChapterBelowArticle{Kind::Chapter, Follows::LastBefore, Follows::RowOwn};
const Member kFirstArticle{Kind::Article, Follows::LastBefore};
const Member kNextArticle{Kind::Article, Follows::RowOwn};
const Member kFirstParagraph{Kind::Paragraph, Follows::First, Follows::None, true};
const Member kNextParagraph{Kind::Paragraph, Follows::RowOwn};
const Member kParagraphAfterItsBlock{Kind::Paragraph, Follows::LastBefore};
const Member kFirstItem{Kind::Item, Follows::First};
const Member kNextItem{Kind::Item, Follows::RowOwn};
const Member kItemAfterItsBlock{Kind::Item, Follows::LastBefore};
const Member kFirstCircled{Kind::Circled, Follows::First};
const Member kNextCircled{Kind::Circled, Follows::RowOwn};
const Member kCircledAfterItsBlock{Kind::Circled, Follows::LastBefore};
const Member kFirstKana{Kind::Kana, Follows::First};
const Member kNextKana{Kind::Kana, Follows::RowOwn};

}  // namespace

// Preamble below the title row.
InsertOutcome Tuika0110(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kPreamble); }
// Chapter below the title row, below the last preamble row, below the last article of a chapter.
InsertOutcome Tuika0102(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kChapterBelowTitleOrPreamble); }
InsertOutcome Tuika1002(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kChapterBelowTitleOrPreamble); }
InsertOutcome Tuika0302(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kChapterBelowArticle); }
// Article below a chapter row (its first article) and below an article row.
InsertOutcome Tuika0203(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kFirstArticle); }
InsertOutcome Tuika0303(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kNextArticle); }
// Paragraph: the article's new first; below a paragraph row; below the last item, ① or イ row of a paragraph.
InsertOutcome Tuika0400(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kFirstParagraph); }
InsertOutcome Tuika0404(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kNextParagraph); }
InsertOutcome Tuika0504(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kParagraphAfterItsBlock); }
InsertOutcome Tuika0604(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kParagraphAfterItsBlock); }
InsertOutcome Tuika0704(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kParagraphAfterItsBlock); }
// Item: the paragraph's new first; below an item row; below the last ① or イ row of an item.
InsertOutcome Tuika0405(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kFirstItem); }
InsertOutcome Tuika0505(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kNextItem); }
InsertOutcome Tuika0605(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kItemAfterItsBlock); }
InsertOutcome Tuika0705(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kItemAfterItsBlock); }
// ①～⑳: the item's new first; below a ① row; below the last イ row of a ①.
InsertOutcome Tuika0506(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kFirstCircled); }
InsertOutcome Tuika0606(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kNextCircled); }
InsertOutcome Tuika0706(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kCircledAfterItsBlock); }
// イ～ネ: the ①'s new first; below an イ row.
InsertOutcome Tuika0607(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kFirstKana); }
InsertOutcome Tuika0707(db::Connection& c, const InsertTarget& t, const QString& code) { return insert(c, t, code, kNextKana); }

namespace composition {

namespace {

const std::vector<InsertAction>& actions() {
    constexpr bool top = true;
    static const std::vector<InsertAction> all = {
        {Kind::Title, Kind::Preamble, false, Tuika0110},      {Kind::Title, Kind::Chapter, false, Tuika0102},
        {Kind::Preamble, Kind::Chapter, false, Tuika1002},    {Kind::Chapter, Kind::Article, false, Tuika0203},
        {Kind::Article, Kind::Chapter, false, Tuika0302},     {Kind::Article, Kind::Article, false, Tuika0303},
        {Kind::Paragraph, Kind::Paragraph, top, Tuika0400},   {Kind::Paragraph, Kind::Paragraph, false, Tuika0404},
        {Kind::Paragraph, Kind::Item, false, Tuika0405},      {Kind::Item, Kind::Paragraph, false, Tuika0504},
        {Kind::Item, Kind::Item, false, Tuika0505},           {Kind::Item, Kind::Circled, false, Tuika0506},
        {Kind::Circled, Kind::Paragraph, false, Tuika0604},   {Kind::Circled, Kind::Item, false, Tuika0605},
        {Kind::Circled, Kind::Circled, false, Tuika0606},     {Kind::Circled, Kind::Kana, false, Tuika0607},
        {Kind::Kana, Kind::Paragraph, false, Tuika0704},      {Kind::Kana, Kind::Item, false, Tuika0705},
        {Kind::Kana, Kind::Circled, false, Tuika0706},        {Kind::Kana, Kind::Kana, false, Tuika0707},
    };
    return all;
}

}  // namespace

const InsertAction* insertActionOf(Kind row, const Insertion& insertion) {
    for (const InsertAction& a : actions())
        if (a.row == row && a.insertion() == insertion) return &a;
    return nullptr;
}

const InsertAction* insertActionOf(const Selection& selection) {
    if (!selection.row || !selection.insert) return nullptr;
    return insertActionOf(*selection.row, *selection.insert);
}

QString InsertAction::instruction() const {
    return QStringLiteral("%1を指定して追加ボタンを押してください。").arg(level(kind).caption);
}

QString InsertAction::emptyListMessage() const {
    if (articleTop) return QStringLiteral("第１項として追加する項がありません。");
    return QStringLiteral("追加する%1がありません。").arg(level(kind).caption);
}

db::Recordset insertList(db::Connection& conn, const InsertAction& action, ListFilter filter,
                         const InsertTarget& target) {
    const company::Level& L = level(action.kind);
    db::Where extra;
    if (filter == ListFilter::NotChosen) {
        // Not in this writing style's composition: the scope in which an insertion refuses an
        // entry as in use. The dictionary's 選択フラグ is no guide: it is also the remembered
        // choice of what comes with an inserted parent, and the editors and the import set it.
        db::Where used = target.upTo(L.parent).composition(L.parent, Scope::Subtree);
        used.eq(company::kindColumn(), L.shubetsu);
        QString sql = QStringLiteral("not exists (select 1 from ") + quoted(L.compositionTable) + QStringLiteral(" where ") +
                      used.sql;
        if (!L.codeColumn.isEmpty())
            sql += QStringLiteral(" and %1.%2 = %3.%4")
                       .arg(quoted(L.compositionTable), quoted(L.codeColumn), quoted(L.table),
                            quoted(company::ownCodeColumn()));
        extra.raw(sql + QLatin1Char(')'), used.params);
    }
    if (filter == ListFilter::UserMade) extra.also(company::userAdded(action.kind));
    return company::dictionaryChildHeads(conn, action.kind, target, extra);
}

namespace {

// How ディクショナリ管理 makes an element of a level where it differs from the rule: a level it
// offers as a 種別 is made with ［追加］ on the page that the entries chosen in the 種別 page's
// lists open; a level it does not offer (the preamble) is made on its parent's page, with the
// parent chosen there.
struct Making {
    Kind kind;
    const char* page;     // the parent's page (nullptr: the level's own)
    const char* command;  // the command that makes the element
    const char* note;     // what the steps add for a level whose entries are laid out in a particular way
};
const Making kMakings[] = {
    {Kind::Chapter, nullptr, "追加", "（章に分けない規程は、Code 00の章を一つだけ作ります）"},
    {Kind::Preamble, "「規則・規程・協定」の設定", "前文の編集", nullptr},
};

// Why the dictionary offers nothing to add, before the steps that make a new element: it
// holds none of the level under the parent yet, or every one it holds is composed already.
enum class Lack { NoneInDictionary, EveryOneComposed };

// Where an element of the action's level under the target's parent is made, step by step, in
// the words of ディクショナリ管理: the 種別 to choose there, the entries its lists ask for (the
// regulation first), the page and command that make it, after what the dictionary lacks.
QString whereMade(db::Connection& conn, const InsertAction& action, const InsertTarget& target,
                  const QString& actionCode, Lack lack) {
    const company::Level& L = level(action.kind);
    const ElementKey parent = target.upTo(L.parent);
    Making making{action.kind, nullptr, "追加", nullptr};
    for (const Making& m : kMakings)
        if (m.kind == action.kind) making = m;
    // The level whose 種別 is chosen: the level's own, or its parent's when it is made there.
    const Kind chosen = making.page ? L.parent : action.kind;
    auto entries = [&](const std::vector<Kind>& kinds) { return company::chosenInLists(conn, kinds, parent); };
    // The 種別 page lists the regulation and the levels between it and the chosen one.
    std::vector<Kind> listed;
    if (chosen != Kind::Title) {
        listed.push_back(Kind::Title);
        listed.insert(listed.end(), level(chosen).ancestors.begin(), level(chosen).ancestors.end());
    }
    const QString onTypePage = listed.empty() ? QString() : QStringLiteral("選び、%1を").arg(entries(listed));
    const QString onPage = making.page ? QStringLiteral("%1で%2を選び、").arg(QString::fromUtf8(making.page), entries({L.parent}))
                                       : QString();
    QString under = company::shownInLists(conn, Kind::Title, parent) + QStringLiteral("の");
    if (L.parent != Kind::Title)
        under += level(L.parent).caption + company::quotedWithoutMarkers(conn, L.parent, parent) + QStringLiteral("の");
    // A level none of whose elements is in the dictionary yet; else the dialog's own sentence
    // for an empty list first. The note on how entries are laid out is for a level's first.
    const bool none = lack == Lack::NoneInDictionary;
    const QString lacking =
        none ? QStringLiteral("%1%2は、まだディクショナリにありません。%2は先にディクショナリ管理で作ります。")
                   .arg(under, L.caption)
             : action.emptyListMessage() +
                   QStringLiteral("ディクショナリにある%1%2は、すべて追加済みです。新しい%2はディクショナリ管理で作ります。")
                       .arg(under, L.caption);
    const company::RowView view = level(action.row).rowView;
    // The row acted on, as its view shows it: the title's and the preamble's rows have no Code.
    const QString row = action.row == Kind::Title      ? QStringLiteral("一番上の「%1」の行").arg(level(Kind::Title).caption)
                        : action.row == Kind::Preamble ? QStringLiteral("「%1」の最後の行").arg(level(Kind::Preamble).caption)
                                                       : company::gridCodes(action.row, target) + QStringLiteral("の行");
    QString back = backToRegulationView(conn, target) + rowViewTitle(company::RowView::Regulation) + QStringLiteral("の");
    if (view == company::RowView::Article)
        back += QStringLiteral("%1の行で「%2」を選んで［処理］を押し、%3の")
                    .arg(company::gridCodes(Kind::Article, target),
                         actionCaption(conn, Kind::Article, QString::fromLatin1(kArticleViewAction)),
                         rowViewTitle(view));
    return lacking + ui::CR + dictionaryOutOfReach(view) +
           QStringLiteral("\rメイン画面の［ディクショナリ管理］で文章形式「%1」を選んで［次へ］を押し、種別「%2」を%3選んで"
                          "［次へ］を押し、%4［%5］で%6を作ってください%7。\r"
                          "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、%8%9で「%10」を選んで"
                          "［処理］を押し、作った%6を追加してください。")
               .arg(company::styleCaption(target.bunshoCode), level(chosen).name, onTypePage, onPage,
                    QString::fromUtf8(making.command), L.caption,
                    none && making.note ? QString::fromUtf8(making.note) : QString(), back, row,
                    actionCaption(conn, action.row, actionCode));
}

}  // namespace

QString dictionaryOutOfReach(company::RowView view) {
    return ui::outOfReach(QStringLiteral("ディクショナリ管理"), rowViewsToClose(view), QStringLiteral("組み立てた内容"));
}

QString backToRegulationView(db::Connection& conn, const ElementKey& key) {
    return QStringLiteral("［作成・改訂］で文章形式「%1」を選び、一覧の%2を選んで［次へ］を押し、")
        .arg(company::styleCaption(key.bunshoCode), company::quotedKiteiName(conn, key.bunshoCode, key.kiteiCode));
}

QString actionCaption(db::Connection& conn, Kind row, const QString& code) {
    return conn
        .scalar(QStringLiteral("select %1 from %2 where %3 = ? and %4 = ?")
                    .arg(quoted(company::actionColumn()), quoted(company::actionsTable()), quoted(company::kindColumn()),
                         quoted(company::ownCodeColumn())),
                {company::kindCode(row), code})
        .toString();
}

ui::Refusal nothingToAddRefusal(db::Connection& conn, const InsertAction& action, const InsertTarget& target,
                                const QString& actionCode) {
    const QString title = QStringLiteral("ストックデータなし");
    if (insertList(conn, action, ListFilter::All, target).isEmpty())
        return {whereMade(conn, action, target, actionCode, Lack::NoneInDictionary), title};
    if (insertList(conn, action, ListFilter::NotChosen, target).isEmpty())
        return {whereMade(conn, action, target, actionCode, Lack::EveryOneComposed), title};
    return {};
}

}  // namespace composition
