// Composition of a template company's regulations through the insert actions: the whole
// 就業規則 composed element by element reproduces its dictionary in Code order with dense
// order and numbers, in both writing styles; and inserting an element that was removed
// gives back the whole composition, its removal again the composition without it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Modal.h"
#include "support/CompoFixture.h"

using composition::frmMakesentakuSub;
using composition::frmMakesentakuSub2;
using composition::frmMakesentaku_tsuika;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ComposeTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // Hundreds of small transactions: the test needs no durability against power loss.
        gConn->execute(s("PRAGMA synchronous = OFF"));
        kitei = gConn->scalar(s("select Code from 規程 where 規程 = '就業規則' and 文章形式Code = '1'")).toString();
        ASSERT_FALSE(kitei.isEmpty());
    }

    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return compo_test::tableRows(*gConn, sql, params);
    }

    // The dictionary as a composition of every element would be, in document order:
    // kind|番号|codes|結合 per row; the rows below each article follow its row.
    QStringList dictionaryInOrder(const QString& bunsho) {
        QStringList out{s("1||||||||0")};
        for (const QString& piece :
             rows(s("select 結合 from 前文 where 文章形式Code = ? and 規程Code = ? and Code = '01' Order by Cint(結合)"),
                  {bunsho, kitei}))
            out << s("10||||||||") + piece;
        int chapter = 0, article = 0;
        for (const QString& sho :
             rows(s("select Code from 章 where 文章形式Code = ? and 規程Code = ? Order by Cint(Code)"), {bunsho, kitei})) {
            out << QStringLiteral("2|%1|%2||||||0").arg(++chapter).arg(sho);
            for (const QString& jo : rows(s("select Code from 条 where 文章形式Code = ? and 規程Code = ? and 章Code = ? "
                                            "Order by Cint(Code)"),
                                          {bunsho, kitei, sho})) {
                out << QStringLiteral("3|%1|%2|%3|||||0").arg(++article).arg(sho, jo);
                below(bunsho, 4, {sho, jo}, out);
            }
        }
        return out;
    }
    void below(const QString& bunsho, int kind, const QStringList& path, QStringList& out) {
        static const char* tables[] = {"項", "号", "号の細分丸", "号の細分イロハ"};
        static const char* parents[] = {"章Code", "条Code", "項Code", "号Code", "号の細分丸Code"};
        if (kind > 7) return;
        QString where = s("文章形式Code = ? and 規程Code = ?");
        QVariantList params{bunsho, kitei};
        for (int i = 0; i < path.size(); ++i) {
            where += s(" and ") + s(parents[i]) + s(" = ?");
            params << path[i];
        }
        const QString table = s(tables[kind - 4]);
        int number = 0;
        for (const QString& code : rows(s("select Code from ") + table + s(" where ") + where +
                                            s(" and 結合 <= '1' Order by Cint(Code)"),
                                        params)) {
            ++number;
            QStringList own = path;
            own << code;
            QStringList cells = own;
            while (cells.size() < 6) cells << QString();
            for (const QString& piece : rows(s("select 結合 from ") + table + s(" where ") + where +
                                                 s(" and Code = ? Order by Cint(結合)"),
                                             params + QVariantList{code}))
                out << QStringLiteral("%1|%2|%3|%4").arg(kind).arg(number).arg(cells.join(QLatin1Char('|')), piece);
            below(bunsho, kind + 1, own, out);
        }
    }

    // The composition in document order, in the same form, with 順番 checked to be dense.
    QStringList compositionInOrder(const QString& bunsho) {
        QStringList out;
        const QString cols = s("順番, 種別, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合");
        int expected = 0;
        for (const QString& line : rows(s("select ") + cols + s(" from 作成データ補助～条 where 文章形式Code = ? and "
                                                               "規程Code = ? Order by 順番"),
                                        {bunsho, kitei})) {
            QStringList c = line.split(QLatin1Char('|'));
            EXPECT_EQ(c.takeFirst().toInt(), ++expected) << line.toStdString();
            out << c.join(QLatin1Char('|'));
            if (c[0] != s("3")) continue;
            int lower = 0;
            for (const QString& l : rows(s("select ") + cols + s(" from 作成データ補助項～ where 文章形式Code = ? and "
                                                             "規程Code = ? and 章Code = ? and 条Code = ? Order by 順番"),
                                         {bunsho, kitei, c[2], c[3]})) {
                QStringList d = l.split(QLatin1Char('|'));
                EXPECT_EQ(d.takeFirst().toInt(), ++lower) << l.toStdString();
                out << d.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    // The composition of the regulation (without row ids), the chosen dictionary rows and
    // the phrases in use: what an insertion and a removal change.
    QStringList state() {
        QStringList out;
        const QString cols = s("文章形式Code, 章Code, 条Code, 順番, 種別, 番号, 項Code, 号Code, 号の細分丸Code, "
                               "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 正式名称");
        for (const char* t : {"作成データ補助～条", "作成データ補助項～"})
            out += rows(s("select ") + cols + s(" from ") + s(t) + s(" where 規程Code = ? Order by 文章形式Code, "
                                                                     "章Code, 条Code, 順番"),
                        {kitei});
        for (const char* t : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ", "変数テーブル語句"})
            out += rows(s("select ID from ") + s(t) + s(" where 規程Code = ? and 選択フラグ = 1 Order by ID"), {kitei});
        return out;
    }

    QString kitei;
};

// Every chapter, article, paragraph, item and sub-item of the dictionary comes in: with the
// dictionary as shipped each chapter brings its chosen articles and their parts; with
// nothing chosen each element comes by the insertion the row view offers at the row before it.
TEST_F(ComposeTest, TheWholeRegulationReproducesItsDictionaryInBothStyles) {
    for (const bool chosen : {true, false}) {
        if (!chosen) {
            for (const char* t : {"作成データ補助～条", "作成データ補助項～"}) gConn->execute(s("delete from ") + s(t));
            for (const char* t : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ", "変数テーブル語句"})
                gConn->execute(s("update ") + s(t) + s(" set 選択フラグ = 0"));
        }
        for (const char* b : {"1", "2"}) {
            SCOPED_TRACE(std::string(b) + (chosen ? " as shipped" : " nothing chosen"));
            const QString bunsho = s(b);
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, bunsho, kitei).text, QString());
            const QStringList expected = dictionaryInOrder(bunsho);
            ASSERT_GT(expected.size(), 100);
            EXPECT_EQ(compositionInOrder(bunsho), expected);
            // Composing again finds everything in place.
            const QStringList before = state();
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, bunsho, kitei).text, QString());
            EXPECT_EQ(state(), before);
        }
    }
}

// A dictionary element that its insertion refuses (an element without a Code) stops the
// composition with that refusal, returned as the refusal it is and not thrown as a failure,
// at whatever level it stands; what was inserted before it stays.
TEST_F(ComposeTest, ARefusedInsertionStopsTheCompositionAndIsReturned) {
    const struct {
        const char* name;
        const char* entry;  // the dictionary row without a Code
        const char* text;
        QStringList kinds;  // the kinds of the composition's first rows afterwards
    } cases[] = {
        {"a chapter", "insert into 章 (文章形式Code, 規程Code, Code, 章, 選択フラグ) values ('1', ?, NULL, '名前のない章', 0)",
         "「章」を指定してください", {s("1"), s("10")}},
        // Below the top level: the chapter that holds it is composed, the article comes by
        // its own insertion.
        {"an article in a chapter composed", "insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 選択フラグ) "
                                             "values ('1', ?, '01', NULL, '名前のない条', 0)",
         "「条」を指定してください", {s("1"), s("10"), s("2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = ?"), {kitei});
        gConn->execute(s("delete from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = ?"), {kitei});
        gConn->execute(s(c.entry), {kitei});
        ui::Refusal refused;
        EXPECT_NO_THROW(refused = composition::composeWholeRegulation(*gConn, s("1"), kitei));
        EXPECT_EQ(refused.text, s(c.text));
        EXPECT_EQ(refused.title, s("未指定"));
        EXPECT_EQ(rows(s("select 種別 from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = ? Order by 順番 limit ?"),
                       {kitei, c.kinds.size()}),
                  c.kinds);
        gConn->execute(s("delete from 章 where Code is null"));
        gConn->execute(s("delete from 条 where Code is null"));
    }
}

// Elements at every level and at every kind of place are taken out and put back: the
// insertion gives back the whole composition, its removal again the composition without it.
TEST_F(ComposeTest, InsertThenRemoveGivesBackTheRowsAtEveryLevel) {
    const QString bunsho = s("1");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, bunsho, kitei).text, QString());
    const QStringList full = state();

    struct Element {
        QString kind;
        composition::KaijoTarget at;  // its first row
    };
    // The elements to try: the preamble, the chapters, and every element of the articles
    // whose rows reach the kana sub-items, and of the first and last articles.
    std::vector<Element> elements;
    auto target = [&](const QStringList& c, int line) {
        composition::KaijoTarget t;
        t.bunshoCode = bunsho;
        t.kiteiCode = kitei;
        t.shoCode = c.value(0);
        t.joCode = c.value(1);
        t.kouCode = c.value(2);
        t.gouCode = c.value(3);
        t.maruCode = c.value(4);
        t.irohaCode = c.value(5);
        t.sentakuGyou = line;
        return t;
    };
    const QStringList upper = rows(s("select 順番, 種別, 章Code, 条Code, 結合 from 作成データ補助～条 where "
                                     "文章形式Code = ? and 規程Code = ? Order by 順番"),
                                   {bunsho, kitei});
    QStringList articles;
    for (const QString& l : upper) {
        const QStringList c = l.split(QLatin1Char('|'));
        if ((c[1] == s("10") && c[4] <= s("1")) || c[1] == s("2")) elements.push_back({c[1], target({c[2]}, c[0].toInt() - 1)});
        if (c[1] == s("3")) articles << c[2] + QLatin1Char('|') + c[3];
    }
    ASSERT_GE(articles.size(), 3);
    QStringList chosen{articles.first(), articles[1], articles.last()};
    for (const QString& a : rows(s("select distinct 章Code || '|' || 条Code from 作成データ補助項～ where 文章形式Code = ? "
                                   "and 規程Code = ? and 種別 = '7'"),
                                 {bunsho, kitei}))
        if (!chosen.contains(a)) chosen << a;
    for (const QString& a : chosen) {
        const QStringList sj = a.split(QLatin1Char('|'));
        int line = -1;
        for (int i = 0; i < upper.size() && line < 0; ++i)
            if (upper[i].section(QLatin1Char('|'), 1, 3) == s("3|") + a) line = i;
        elements.push_back({s("3"), target(sj, line)});
        for (const QString& l : rows(s("select 順番, 種別, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 結合 from "
                                       "作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and 章Code = ? and "
                                       "条Code = ? Order by 順番"),
                                     {bunsho, kitei, sj[0], sj[1]})) {
            const QStringList c = l.split(QLatin1Char('|'));
            if (c[6] > s("1")) continue;  // not the element's first row
            elements.push_back({c[1], target(sj + c.mid(2, 4), c[0].toInt() - 1)});
        }
    }

    using Removal = void (*)(db::Connection&, const composition::KaijoTarget&);
    const std::map<QString, Removal> removals = {{s("10"), Kaijo10}, {s("2"), Kaijo02}, {s("3"), Kaijo03},
                                                 {s("4"), Kaijo04},  {s("5"), Kaijo05}, {s("6"), Kaijo06},
                                                 {s("7"), Kaijo07}};
    std::set<QString> procedures;
    for (const Element& e : elements) {
        const composition::KaijoTarget& t = e.at;
        SCOPED_TRACE(QStringLiteral("kind %1 line %2 codes %3/%4/%5/%6/%7/%8")
                         .arg(e.kind)
                         .arg(t.sentakuGyou)
                         .arg(t.shoCode, t.joCode, t.kouCode, t.gouCode, t.maruCode, t.irohaCode)
                         .toStdString());
        removals.at(e.kind)(*gConn, t);
        const QStringList without = state();
        ASSERT_NE(without, full);

        // The row before the element's first row, now the row after which it goes back.
        const bool lower = e.kind.toInt() >= 4 && e.kind.toInt() <= 7;
        composition::InsertTarget at = t;
        QString rowKind;
        QString insertKind = e.kind;
        if (t.sentakuGyou == 0 && lower) {
            rowKind = s("4");
            insertKind = s("0");
        } else {
            const QString table = lower ? s("作成データ補助項～") : s("作成データ補助～条");
            QString where = s("文章形式Code = ? and 規程Code = ? and 順番 = ?");
            QVariantList params{bunsho, kitei, t.sentakuGyou};
            if (lower) {
                where += s(" and 章Code = ? and 条Code = ?");
                params << t.shoCode << t.joCode;
            }
            const QStringList anchor = rows(s("select 種別, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                                              "号の細分イロハCode from ") +
                                                table + s(" where ") + where,
                                            params);
            ASSERT_EQ(anchor.size(), 1);
            const QStringList c = anchor.first().split(QLatin1Char('|'));
            rowKind = c[0];
            at = target(c.mid(1), t.sentakuGyou - 1);
        }
        const std::optional<company::Kind> row = company::kindOf(rowKind);
        const std::optional<composition::Insertion> insertion = composition::insertionOf(insertKind);
        ASSERT_TRUE(row && insertion) << rowKind.toStdString() << "/" << insertKind.toStdString();
        const composition::InsertAction* action = composition::insertActionOf(*row, *insertion);
        ASSERT_NE(action, nullptr) << rowKind.toStdString() << "/" << insertKind.toStdString();
        procedures.insert(rowKind + s("/") + insertKind);
        const QString code = e.kind == s("10") ? s("01")
                             : e.kind == s("2") ? t.shoCode
                             : e.kind == s("3") ? t.joCode
                             : e.kind == s("4") ? t.kouCode
                             : e.kind == s("5") ? t.gouCode
                             : e.kind == s("6") ? t.maruCode
                                                : t.irohaCode;
        const composition::InsertOutcome out = action->procedure(*gConn, at, code);
        ASSERT_FALSE(out) << out.text.toStdString();
        EXPECT_EQ(state(), full);
        removals.at(e.kind)(*gConn, t);
        EXPECT_EQ(state(), without);
        action->procedure(*gConn, at, code);
        ASSERT_EQ(state(), full);
    }
    // The places tried reach most of the twenty insertions.
    EXPECT_GE(procedures.size(), 12u) << QStringList(procedures.begin(), procedures.end()).join(s(", ")).toStdString();
}

// Driven as a user would: in the regulation's row view a row and an insert action, Yes,
// the dialog's entry, 追加, 閉じる; the row view comes back with the new rows; then the same
// in the article's row view. An article and an item that the dictionary leaves unchosen stay
// behind when their parents come in, and are then inserted by hand.
TEST_F(ComposeTest, RowsInsertedThroughTheWindowsAppearInTheRowViews) {
    gBunshoCode = s("1");
    gKiteiCode = kitei;
    composition::putOnList(*gConn, gBunshoCode, kitei);
    // The first item that stands under the first paragraph of its article, a paragraph of one
    // piece (its row is the article view's first), with its article.
    const QStringList found = rows(s("select 章Code, 条Code, Code from 号 g where 文章形式Code = '1' and 規程Code = ? and "
                                     "結合 <= '1' and 項Code = (select min(Code) from 項 k where k.文章形式Code = '1' and "
                                     "k.規程Code = g.規程Code and k.章Code = g.章Code and k.条Code = g.条Code) and "
                                     "(select count(*) from 項 k where k.文章形式Code = '1' and k.規程Code = g.規程Code and "
                                     "k.章Code = g.章Code and k.条Code = g.条Code and k.Code = g.項Code) = 1 "
                                     "Order by Cint(章Code), Cint(条Code), Cint(Code) limit 1"),
                                   {kitei});
    ASSERT_EQ(found.size(), 1);
    const QString sho = found[0].section(QLatin1Char('|'), 0, 0), jo = found[0].section(QLatin1Char('|'), 1, 1),
                  item = found[0].section(QLatin1Char('|'), 2, 2);
    const QVariantList article{kitei, sho, jo};
    const QString inArticle = s(" where 文章形式Code = '1' and 規程Code = ? and 章Code = ? and 条Code = ?");
    // The article and the item are left unchosen.
    gConn->execute(s("update 条 set 選択フラグ = 0 where 文章形式Code = '1' and 規程Code = ? and 章Code = ? and Code = ?"),
                   article);
    gConn->execute(s("update 号 set 選択フラグ = 0") + inArticle + s(" and Code = ?"), article + QVariantList{item});
    // The chapter's other articles, before and after it.
    QStringList before, after;
    for (const QString& a : rows(s("select Code from 条 where 文章形式Code = '1' and 規程Code = ? and 章Code = ? and "
                                   "Code <> ? Order by Cint(Code)"),
                                 article))
        (a.toInt() < jo.toInt() ? before : after) << s("条 ") + a;
    // The article goes back below the chapter row (action 3) or below the article before it
    // (action 4); its row in the regulation's view comes after the title, the chapter and those.
    const int anchorLine = 1 + static_cast<int>(before.size());
    const char* anchorAction = before.isEmpty() ? "3" : "4";
    const int articleLine = anchorLine + 1;
    const int paragraphRows = gConn->scalar(s("select count(*) from 項") + inArticle, article).toInt();
    int articleRows = 0;
    for (const char* t : {"項", "号", "号の細分丸", "号の細分イロハ"})
        articleRows += gConn->scalar(s("select count(*) from ") + s(t) + inArticle, article).toInt();
    int itemRows = 0;  // the item's pieces and everything below it
    for (const char* t : {"号", "号の細分丸", "号の細分イロハ"})
        itemRows += gConn->scalar(s("select count(*) from ") + s(t) + inArticle +
                                      (s(t) == s("号") ? s(" and Code = ?") : s(" and 号Code = ?")),
                                  article + QVariantList{item})
                        .toInt();
    const int itemPieces = gConn->scalar(s("select count(*) from 号") + inArticle + s(" and Code = ?"),
                                         article + QVariantList{item}).toInt();
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QStringList seen;  // what the row views show when they come back: kind, code, text
    auto act = [](int line, const char* action) {
        return [line, action](QDialog* w) {
            auto* v = static_cast<composition::RowViewForm*>(w);
            v->scrollTo(line);
            const int k = v->elementOf(line);
            v->Option1[k]->click();
            v->DataCombo1[k]->setBoundText(QString::fromUtf8(action));
            v->Command1_Click();
            return 0;
        };
    };
    auto add = [](const QString& code) {
        return [code](QDialog* w) {
            auto* d = static_cast<frmMakesentaku_tsuika*>(w);
            d->DataCombo1->setBoundText(code);
            d->Command1->click();
            d->Command2->click();
            return 0;
        };
    };
    auto look = [&](QDialog* w) {
        auto* v = static_cast<composition::RowViewForm*>(w);
        QStringList lines;
        for (int i = 0; i < v->rowCount(); ++i) lines << v->shownKind(i) + QLatin1Char(' ') + v->shownCode(i);
        seen << lines.join(s(", "));
    };
    // Regulation view: a chapter below the title; then an article below the chapter.
    modals.drive(act(0, "4"));
    modals.drive(add(sho));
    modals.drive([&](QDialog* w) { look(w); return act(anchorLine, anchorAction)(w); });
    modals.drive(add(jo));
    // Then the article's rows: an item below the first paragraph's row.
    modals.drive([&](QDialog* w) { look(w); return act(articleLine, "5")(w); });
    modals.drive([&](QDialog* w) { look(w); return act(0, "5")(w); });
    modals.drive(add(item));
    modals.drive([&](QDialog* w) {
        look(w);
        static_cast<frmMakesentakuSub2*>(w)->Command2_Click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        look(w);
        static_cast<frmMakesentakuSub*>(w)->Command2_Click();
        return 0;
    });
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    EXPECT_EQ(modals.shown(), (QStringList{s("frmMakesentakuSub"), s("frmMakesentaku_tsuika"), s("frmMakesentakuSub"),
                                           s("frmMakesentaku_tsuika"), s("frmMakesentakuSub"), s("frmMakesentakuSub2"),
                                           s("frmMakesentaku_tsuika"), s("frmMakesentakuSub2"), s("frmMakesentakuSub")}));
    ASSERT_EQ(seen.size(), 5);
    ASSERT_FALSE(before.isEmpty() && after.isEmpty());
    EXPECT_EQ(seen[0], (QStringList{s("規則 "), s("章 ") + sho} + before + after).join(s(", ")));
    EXPECT_EQ(seen[1], (QStringList{s("規則 "), s("章 ") + sho} + before + QStringList{s("条 ") + jo} + after).join(s(", ")));
    // The article came with its chosen paragraphs and their parts, without the item.
    EXPECT_EQ(seen[2].count(s("項 ")), paragraphRows);
    EXPECT_EQ(seen[2].count(s("号 ") + item + QLatin1Char(',')), 0);
    EXPECT_EQ(seen[2].count(QLatin1Char(',')) + 1, articleRows - itemRows);
    EXPECT_TRUE(seen[3].startsWith(seen[2].section(s(", "), 0, 0)));
    EXPECT_EQ(seen[3].count(s("号 ") + item + QLatin1Char(',')), itemPieces);
    EXPECT_EQ(seen[3].count(QLatin1Char(',')) + 1, articleRows);
    EXPECT_EQ(seen[4], seen[1]);
    EXPECT_FALSE(ui::handOverPending());
    // Every question answered Yes, every insertion finished.
    EXPECT_EQ(msgs.texts().filter(s("処理を終了しました。")).size(), 3);
}

// The shipped dictionary as it is: a chapter inserted through the regulation's row view
// brings its articles, and each article's row view opens on its paragraphs with 処理
// enabled.
TEST_F(ComposeTest, AChapterFromTheTemplateBringsArticlesWithTheirParagraphs) {
    gBunshoCode = s("1");
    gKiteiCode = kitei;
    composition::putOnList(*gConn, gBunshoCode, kitei);
    const QString sho = rows(s("select Code from 章 where 文章形式Code = '1' and 規程Code = ? Order by Cint(Code) limit 1"),
                             {kitei}).value(0);
    const QStringList articles = rows(s("select Code from 条 where 文章形式Code = '1' and 規程Code = ? and 章Code = ? "
                                        "Order by Cint(Code)"),
                                      {kitei, sho});
    ASSERT_FALSE(articles.isEmpty());
    const int paragraphRows = gConn->scalar(s("select count(*) from 項 where 文章形式Code = '1' and 規程Code = ? and "
                                              "章Code = ? and 条Code = ?"),
                                            {kitei, sho, articles.first()}).toInt();
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    QStringList seen;
    int articleViewRows = -1;
    bool syoriEnabled = false;
    modals.drive([](QDialog* w) {
        auto* v = static_cast<composition::RowViewForm*>(w);
        v->Option1[0]->click();
        v->DataCombo1[0]->setBoundText(s("4"));
        v->Command1_Click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* d = static_cast<frmMakesentaku_tsuika*>(w);
        d->DataCombo1->setBoundText(sho);
        d->Command1->click();
        d->Command2->click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* v = static_cast<composition::RowViewForm*>(w);
        for (int i = 0; i < v->rowCount(); ++i) seen << v->shownKind(i) + QLatin1Char(' ') + v->shownCode(i);
        // The chapter's first article: its row view.
        v->scrollTo(2);
        v->Option1[v->elementOf(2)]->click();
        v->DataCombo1[v->elementOf(2)]->setBoundText(s("5"));
        v->Command1_Click();
        return 0;
    });
    modals.drive([&](QDialog* w) {
        auto* v = static_cast<composition::RowViewForm*>(w);
        articleViewRows = v->rowCount();
        syoriEnabled = v->Command1->isEnabled();
        static_cast<frmMakesentakuSub2*>(w)->Command2_Click();
        return 0;
    });
    modals.drive([](QDialog* w) {
        static_cast<frmMakesentakuSub*>(w)->Command2_Click();
        return 0;
    });
    gSubSaiHyouji = true;
    ui::showModal(new frmMakesentakuSub);

    QStringList expected{s("規則 "), s("章 ") + sho};
    for (const QString& a : articles) expected << s("条 ") + a;
    EXPECT_EQ(seen, expected);
    EXPECT_GE(articleViewRows, paragraphRows);
    EXPECT_GT(paragraphRows, 0);
    EXPECT_TRUE(syoriEnabled);
    EXPECT_EQ(msgs.texts().filter(s("処理を終了しました。")).size(), 1);
    EXPECT_FALSE(ui::handOverPending());
}

}  // namespace
