#include "composition/Tuika.h"

#include <algorithm>
#include <optional>

#include "app/globals.h"
#include "composition/Copy.h"
#include "composition/Transact.h"
#include "composition/levelFacts.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

using composition::InsertOutcome;
using composition::InsertTarget;
using composition::LevelFacts;

namespace {

// A condition of "column = ?" terms joined by "and", with its values.
struct Where {
    QString sql;
    QVariantList params;

    Where& eq(const QString& column, const QVariant& value) {
        return raw(column + QStringLiteral(" = ?"), {value});
    }
    Where& raw(const QString& term, const QVariantList& values = {}) {
        if (!sql.isEmpty()) sql += QStringLiteral(" and ");
        sql += term;
        params += values;
        return *this;
    }
    // column = value for each column of columns, the values taken in order.
    Where& path(const QStringList& columns, const QStringList& values) {
        for (int i = 0; i < columns.size(); ++i) eq(columns[i], values.value(i));
        return *this;
    }
};

// Where the new element's number comes from.
enum class Follows {
    None,        // no number (the preamble)
    First,       // the new element is number 1; every sibling moves up by one
    RowOwn,      // it follows the element of the row acted on: the first sibling row from that row on
    LastBefore,  // it follows the last sibling above the row acted on (0 when there is none)
};

// What tells one insertion from another.
struct Member {
    const char* level;                     // the kind inserted
    Follows follows;                       // the number the new element follows
    Follows articles = Follows::None;      // a chapter's articles: the article number they follow
    bool articleTop = false;               // the new rows go to the top of the article
};

// The codes of the row acted on, from the chapter down.
QStringList rowCodes(const InsertTarget& t) {
    return {t.shoCode, t.joCode, t.kouCode, t.gouCode, t.maruCode, t.irohaCode};
}

// The rows of the level's composition table that belong to the regulation, and for a lower
// level to the article of the row acted on.
Where compositionScope(const LevelFacts& L, const InsertTarget& t) {
    Where w;
    w.eq(QStringLiteral("文章形式Code"), t.bunshoCode).eq(QStringLiteral("規程Code"), t.kiteiCode);
    if (!L.upper) w.eq(QStringLiteral("章Code"), t.shoCode).eq(QStringLiteral("条Code"), t.joCode);
    return w;
}

// The composition rows of the new element's siblings (rows of its kind are its siblings).
Where siblingScope(const LevelFacts& L, const InsertTarget& t) {
    Where w;
    w.eq(QStringLiteral("文章形式Code"), t.bunshoCode).eq(QStringLiteral("規程Code"), t.kiteiCode);
    if (!L.upper) w.path(L.parents, rowCodes(t));
    return w;
}

// The number the new element (of kind `kind`) follows.
int followedNumber(db::Connection& c, const LevelFacts& L, const InsertTarget& t, const QString& kind, Follows f) {
    const int p = t.sentakuGyou + 1;
    Where w = siblingScope(L, t);
    w.eq(QStringLiteral("種別"), kind);
    const QString& table = composition::compositionTable(L.upper);
    switch (f) {
        case Follows::RowOwn: {
            w.raw(QStringLiteral("順番 >= ?"), {p});
            const QVariant v = c.scalar(QStringLiteral("select Cint(番号) from ") + table + QStringLiteral(" where ") +
                                            w.sql + QStringLiteral(" Order by Cint(番号), Cint(順番), ID limit 1"),
                                        w.params);
            if (!v.isValid()) throw db::DbError(QStringLiteral("処理する行の番号が見つかりません。"));
            return v.toInt();
        }
        case Follows::LastBefore: {
            w.raw(QStringLiteral("順番 < ?"), {p});
            const QVariant v =
                c.scalar(QStringLiteral("select max(Cint(番号)) from ") + table + QStringLiteral(" where ") + w.sql,
                         w.params);
            return v.isNull() ? 0 : v.toInt();
        }
        default:
            return 0;
    }
}

// The rows of scope after position `after` (all when after is null) take the consecutive
// positions from first on, in their order; a gap among them closes.
void moveRows(db::Connection& c, const QString& table, Where scope, const std::optional<int>& after, int first) {
    if (after) scope.raw(QStringLiteral("順番 > ?"), {*after});
    c.execute(QStringLiteral("update ") + table + QStringLiteral(" set 順番 = ? + r.rn from (select ID, row_number() "
                                                                 "over (Order by Cint(順番), ID) as rn from ") +
                  table + QStringLiteral(" where ") + scope.sql + QStringLiteral(") as r where ") + table +
                  QStringLiteral(".ID = r.ID"),
              QVariantList{first - 1} + scope.params);
}

// Chapters and articles (one row each) numbered above `above` take consecutive numbers from
// first on, in number order.
void renumberWalking(db::Connection& c, const QString& table, Where scope, const QString& kind, int above, int first) {
    scope.eq(QStringLiteral("種別"), kind).raw(QStringLiteral("番号 > ?"), {above});
    c.execute(QStringLiteral("update ") + table + QStringLiteral(" set 番号 = ? + r.rn from (select ID, row_number() "
                                                                 "over (Order by Cint(番号), Cint(順番), ID) as rn from ") +
                  table + QStringLiteral(" where ") + scope.sql + QStringLiteral(") as r where ") + table +
                  QStringLiteral(".ID = r.ID"),
              QVariantList{first - 1} + scope.params);
}

// Elements stored in pieces move up by one number, every piece with its element.
void raiseNumbers(db::Connection& c, const QString& table, Where scope, const QString& kind, int above) {
    scope.eq(QStringLiteral("種別"), kind).raw(QStringLiteral("番号 > ?"), {above});
    c.execute(QStringLiteral("update ") + table + QStringLiteral(" set 番号 = Cint(番号) + 1 where ") + scope.sql,
              scope.params);
}

// The phrases of the inserted element's subtree are in use: every phrase of its kinds under
// its codes, also of parts of it that the dictionary did not choose.
void flagPhrases(db::Connection& c, const LevelFacts& L, const InsertTarget& t, const QStringList& ownPath) {
    static const QStringList codeColumns = {QStringLiteral("章Code"), QStringLiteral("条Code"), QStringLiteral("項Code"),
                                            QStringLiteral("号Code"), QStringLiteral("号の細分丸Code"),
                                            QStringLiteral("号の細分イロハCode")};
    Where w;
    w.eq(QStringLiteral("規程Code"), t.kiteiCode).path(codeColumns.mid(0, ownPath.size()), ownPath);
    QStringList kinds;
    if (L.kind == QLatin1String("10")) {
        kinds << L.kind;
    } else {
        for (int k = std::max(4, L.kind.toInt()); k <= 7; ++k) kinds << QString::number(k);
    }
    QString in;
    QVariantList vals;
    for (const QString& k : kinds) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        vals << k;
    }
    w.raw(QStringLiteral("種別 in (") + in + QStringLiteral(")"), vals).raw(QStringLiteral("選択フラグ = 0"));
    c.execute(QStringLiteral("update 変数テーブル語句 set 選択フラグ = 1 where ") + w.sql, w.params);
}

InsertOutcome insert(db::Connection& c, const InsertTarget& t, const QString& chosen, const Member& m) {
    const LevelFacts& L = composition::levelFacts(QString::fromLatin1(m.level));
    if (chosen.isEmpty())
        return {QStringLiteral("「%1」を指定してください").arg(L.caption), QStringLiteral("未指定")};
    // The preamble of a regulation is always its element '01'.
    const QString code = L.codeColumn.isEmpty() ? QStringLiteral("01") : chosen;
    const QStringList parentPath = rowCodes(t).mid(0, L.parents.size());
    QStringList ownPath = parentPath;
    if (!L.codeColumn.isEmpty()) ownPath << code;
    const QString& table = composition::compositionTable(L.upper);

    Where used;
    used.eq(QStringLiteral("文章形式Code"), t.bunshoCode).eq(QStringLiteral("規程Code"), t.kiteiCode);
    used.path(L.parents, parentPath);
    if (!L.codeColumn.isEmpty()) used.eq(L.codeColumn, code);
    used.eq(QStringLiteral("種別"), L.kind);
    if (c.scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + used.sql, used.params)
            .toInt() > 0)
        return {QStringLiteral("この%1は既に使用しています").arg(L.caption), QStringLiteral("使用中")};

    composition::inOneTransaction(c, [&] {
        const int p = t.sentakuGyou + 1;

        // The element is chosen in the dictionary, every piece of it.
        Where dict;
        dict.eq(QStringLiteral("文章形式Code"), t.bunshoCode).eq(QStringLiteral("規程Code"), t.kiteiCode);
        dict.path(L.parents, parentPath).eq(QStringLiteral("Code"), code);
        c.execute(QStringLiteral("update ") + L.table + QStringLiteral(" set 選択フラグ = 1 where ") + dict.sql,
                  dict.params);

        // The numbers it follows, and the rows it brings, before anything moves.
        const int number = followedNumber(c, L, t, L.kind, m.follows);
        const int articleBase = m.articles == Follows::None
                                    ? 0
                                    : followedNumber(c, L, t, QStringLiteral("3"), m.articles);
        composition::CopyStart start;
        start.upperOrder = p + 1;
        start.lowerOrder = m.articleTop ? 1 : p + 1;
        if (m.follows != Follows::None) start.number = number + 1;
        start.articleBase = articleBase;
        const composition::CopyPlan plan = composition::planCopy(c, t.bunshoCode, t.kiteiCode, L.kind, parentPath,
                                                                 code, start);
        const int n = static_cast<int>(L.upper ? plan.upper.size() : plan.lower.size());

        // Room below the row acted on (or at the top of the article).
        if (m.articleTop)
            moveRows(c, table, compositionScope(L, t), std::nullopt, n + 1);
        else
            moveRows(c, table, compositionScope(L, t), p, p + n + 1);

        // The later siblings move up.
        if (m.follows != Follows::None) {
            if (L.upper) {
                renumberWalking(c, table, siblingScope(L, t), L.kind, number, number + 2);
                if (m.articles != Follows::None)
                    renumberWalking(c, table, siblingScope(L, t), QStringLiteral("3"), articleBase,
                                    articleBase + plan.articles + 1);
            } else {
                raiseNumbers(c, table, siblingScope(L, t), L.kind, number);
            }
        }

        composition::writeRows(c, composition::compositionTable(false), plan.lower);
        composition::writeRows(c, composition::compositionTable(true), plan.upper);
        flagPhrases(c, L, t, ownPath);
    });
    return {};
}

const Member kPreamble{"10", Follows::None};
const Member kChapterBelowTitleOrPreamble{"2", Follows::LastBefore, Follows::LastBefore};
const Member kChapterBelowArticle{"2", Follows::LastBefore, Follows::RowOwn};
const Member kFirstArticle{"3", Follows::LastBefore};
const Member kNextArticle{"3", Follows::RowOwn};
const Member kFirstParagraph{"4", Follows::First, Follows::None, true};
const Member kNextParagraph{"4", Follows::RowOwn};
const Member kParagraphAfterItsBlock{"4", Follows::LastBefore};
const Member kFirstItem{"5", Follows::First};
const Member kNextItem{"5", Follows::RowOwn};
const Member kItemAfterItsBlock{"5", Follows::LastBefore};
const Member kFirstCircled{"6", Follows::First};
const Member kNextCircled{"6", Follows::RowOwn};
const Member kCircledAfterItsBlock{"6", Follows::LastBefore};
const Member kFirstKana{"7", Follows::First};
const Member kNextKana{"7", Follows::RowOwn};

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
    static const std::vector<InsertAction> all = [] {
        struct A {
            const char *row, *insert, *level;
            InsertProcedure proc;
        };
        const A list[] = {
            {"1", "10", "10", Tuika0110}, {"1", "2", "2", Tuika0102}, {"10", "2", "2", Tuika1002},
            {"2", "3", "3", Tuika0203},   {"3", "2", "2", Tuika0302}, {"3", "3", "3", Tuika0303},
            {"4", "0", "4", Tuika0400},   {"4", "4", "4", Tuika0404}, {"4", "5", "5", Tuika0405},
            {"5", "4", "4", Tuika0504},   {"5", "5", "5", Tuika0505}, {"5", "6", "6", Tuika0506},
            {"6", "4", "4", Tuika0604},   {"6", "5", "5", Tuika0605}, {"6", "6", "6", Tuika0606},
            {"6", "7", "7", Tuika0607},   {"7", "4", "4", Tuika0704}, {"7", "5", "5", Tuika0705},
            {"7", "6", "6", Tuika0706},   {"7", "7", "7", Tuika0707},
        };
        std::vector<InsertAction> out;
        for (const A& a : list)
            out.push_back({QString::fromLatin1(a.row), QString::fromLatin1(a.insert), QString::fromLatin1(a.level),
                           a.proc});
        return out;
    }();
    return all;
}

}  // namespace

const InsertAction* insertActionOf(const QString& rowKind, const QString& insertKind) {
    for (const InsertAction& a : actions())
        if (a.rowKind == rowKind && a.insertKind == insertKind) return &a;
    return nullptr;
}

QString InsertAction::instruction() const {
    return QStringLiteral("%1を指定して追加ボタンを押してください。").arg(levelFacts(level).caption);
}

QString InsertAction::emptyListMessage() const {
    if (insertKind == QLatin1String("0")) return QStringLiteral("第１項として追加する項がありません。");
    return QStringLiteral("追加する%1がありません。").arg(levelFacts(level).caption);
}

bool InsertAction::inArticleView() const {
    return rowKind == QLatin1String("4") || rowKind == QLatin1String("5") || rowKind == QLatin1String("6") ||
           rowKind == QLatin1String("7");
}

ListQuery insertListQuery(const InsertAction& action, ListFilter filter, const InsertTarget& target) {
    const LevelFacts& L = levelFacts(action.level);
    Where w;
    w.eq(QStringLiteral("文章形式Code"), target.bunshoCode).eq(QStringLiteral("規程Code"), target.kiteiCode);
    w.path(L.parents, rowCodes(target));
    if (L.pieces) w.raw(QStringLiteral("結合 <= '1'"));
    if (filter == ListFilter::NotChosen) w.raw(QStringLiteral("選択フラグ = 0"));
    if (filter == ListFilter::UserMade) w.raw(QStringLiteral("Code >= ?"), {L.userFrom});
    return {QStringLiteral("select * from ") + L.table + QStringLiteral(" where ") + w.sql +
                QStringLiteral(" Order by Cint(Code)"),
            w.params, L.textColumn};
}

void rememberInserted(const InsertAction& action, const QString& code) {
    QString* const globals[] = {&gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode, &gIrohaCode};
    const int level = action.level.toInt();
    if (level >= 2 && level <= 7) *globals[level - 2] = code;
}

void reportInsertFailure(const InsertAction& action, const TransactionCancelled& e) {
    reportFailure(e);
    if (action.inArticleView()) ui::MsgBox(QString::fromUtf8(e.what()));
    ui::setHourglass(false);
}

}  // namespace composition
