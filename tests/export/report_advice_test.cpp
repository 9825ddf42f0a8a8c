// The advice of 設定項目の置換's report, followed: after a deselection that leaves references
// unresolved, kept texts worded against what went or terms without their definition, the
// report names at once everything to deselect instead of selecting again. Deselected as named,
// built again, 置換 reports nothing. Or it says how to bring back what went, at the level at
// which it went: followed in 作成・改訂's windows, built again, 置換 reports nothing.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "Deselections.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WayOut.h"
#include "export/Wording.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"
#include "support/Checks.h"

namespace {

using company::ElementKey;
using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
// The line of the report after which it lists what to deselect.
const QString kListedAfter = QStringLiteral("選択解除します。");

const QString kDone = QStringLiteral("置換処理が完了しました。");

// What 置換 of a regulation reports, as the export window shows it.
QString reported(const QString& kitei) { return export_test::replaced(kStyle, kitei); }

// What a report advises to deselect, and whether it names only the first part of it.
struct Advice {
    QStringList names;
    bool cut = false;
};
Advice adviceOf(const QString& report) {
    Advice a{export_test::listedAfter(report, kListedAfter)};
    a.cut = !a.names.isEmpty() && report.contains(a.names.last() + QStringLiteral("\rほか"));
    return a;
}

// An element of the composition by its codes from the article down (the chapter read from
// the dictionary).
ElementKey keyOf(const QString& kitei, const QString& jo, const QString& kou, const QString& gou = {}) {
    const QString chapter =
        gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, kitei, jo})
            .toString();
    return ElementKey::fromCodes(kStyle, kitei, {chapter, jo, kou, gou});
}

class ReportAdvice : public export_test::ShippedRegulations {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(kStyle);
    }

    // The element deselected, the regulation built: what 置換 reports and advises, followed as
    // the report lists it (its first 20), the regulation built and 置換 again, until it reports
    // nothing. Returns how many rounds that took (0: nothing was reported), or -1 when the advice
    // says that no article would be left.
    int follow(Kind kind, const ElementKey& key) {
        int rounds = 0;
        db::takenBack(*gConn, [&] {
            const QString kitei = key.kiteiCode;
            ASSERT_TRUE(export_test::takeOut(kind, key));
            exporting::createDocumentData(*gConn, kStyle, kitei, false);
            for (QString report = reported(kitei); report != kDone; report = reported(kitei)) {
                ASSERT_LT(++rounds, 10);
                const Advice advice = adviceOf(report);
                if (advice.names.isEmpty()) {
                    EXPECT_TRUE(report.contains(s("この規則・規程等には条が残りません。"))) << report.toStdString();
                    rounds = -1;
                    return;
                }
                SCOPED_TRACE(report.toStdString());
                // 「全体」 after an article or a chapter, and only there.
                for (const QString& name : advice.names) {
                    const auto named = export_test::namedElement(kStyle, kitei, name);
                    ASSERT_TRUE(named) << name.toStdString();
                    EXPECT_EQ(name.endsWith(exporting::kGoesWhole),
                              named->first == Kind::Article || named->first == Kind::Chapter)
                        << name.toStdString();
                }
                ASSERT_TRUE(export_test::takeOutNamed(kStyle, kitei, advice.names));
                exporting::createDocumentData(*gConn, kStyle, kitei, false);
                // Each round leaves nothing naming what it took.
                if (!advice.cut) EXPECT_EQ(reported(kitei), kDone);
            }
        });
        return rounds;
    }
};

// Shipped cases a clerk meets: each named once, in the order of the document, and followed
// once it ends clean.
TEST_F(ReportAdvice, FollowedOnceItEndsClean) {
    const struct {
        const char* what;
        Kind kind;
        const char *kitei, *jo, *kou, *gou;
        int rounds;  // how many rounds of what the report lists
    } cases[] = {
        // 前項 of the old 第２項, ◆0204◆ of the old 第４項, the old 第３項 worded against the
        // second, 「顧客等」 of each: the article goes whole.
        {"顧客等 deselected", Kind::Paragraph, "01", "0024", "01", "", 1},
        {"the first of 前２項 deselected", Kind::Paragraph, "01", "0007", "01", "", 1},
        {"a first paragraph others follow deselected", Kind::Paragraph, "01", "0040", "01", "", 1},
        {"短時間・有期雇用従業員 deselected", Kind::Paragraph, "01", "0003", "02", "", 1},
        // The third way of payment, which 第３項 and 第４項 name by reference.
        {"an item later paragraphs name deselected", Kind::Item, "02", "0016", "02", "03", 1},
        {"one item of a paragraph that introduces them deselected", Kind::Item, "01", "0045", "04", "01", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(follow(c.kind, keyOf(s(c.kitei), s(c.jo), s(c.kou), s(c.gou)).upTo(c.kind)), c.rounds);
    }
}

// A sample of hand deselections over 01 and 02: every seventh 項 and 号 that the removal
// allows, one at a time. Each round whose list the report names whole ends clean; a longer
// one (「会社」 of 第１条 deselected: every text that uses it) is followed in rounds.
TEST_F(ReportAdvice, FollowedOnceItEndsCleanForASampleOfDeselections) {
    int reports = 0, nothingLeft = 0, tried = 0;
    for (const char* kitei : {"01", "02"}) {
        const db::Recordset rs = gConn->query(
            s("select 種別, 章Code, 条Code, 項Code, 号Code, (select count(*) from 作成データ補助項～ k where "
              "k.文章形式Code = p.文章形式Code and k.規程Code = p.規程Code and k.条Code = p.条Code and k.種別 = '4' "
              "and k.結合 in ('', '0', '1')) from 作成データ補助項～ p where 文章形式Code = ? and 規程Code = ? and "
              "種別 in ('4', '5') and 結合 in ('', '0', '1') order by 順番"),
            {kStyle, s(kitei)});
        for (int r = 0; r < rs.RecordCount(); r += 7) {
            const Kind kind = rs.valueAt(r, 0).toString() == s("4") ? Kind::Paragraph : Kind::Item;
            if (kind == Kind::Paragraph && rs.valueAt(r, 5).toInt() < 2) continue;  // an article's last 項 stays
            ++tried;
            const ElementKey key = ElementKey::fromCodes(kStyle, s(kitei),
                                                         {rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString(),
                                                          rs.valueAt(r, 3).toString(), rs.valueAt(r, 4).toString()})
                                       .upTo(kind);
            SCOPED_TRACE((s(kitei) + s(" ") + key.codes(kind).join(s("/"))).toStdString());
            const int n = follow(kind, key);
            reports += n != 0;
            nothingLeft += n < 0;
        }
    }
    EXPECT_GT(tried, 60);
    EXPECT_GT(reports, 10);
    EXPECT_EQ(nothingLeft, 0);
}

// A chapter deselected that takes much of the regulation with it (01 第２章 採用及び試用期間, to
// which 第３条第１項 refers: with it the 項 and every term it defines), its report followed round by
// round as it names what to deselect (the first 20 each time): an article or chapter that goes
// whole is named once, whole, never after a part of it was named.
TEST_F(ReportAdvice, WhatGoesWholeIsNamedOnceWhole) {
    const QString kitei = s("01");
    ASSERT_TRUE(export_test::takeOut(Kind::Chapter, ElementKey::fromCodes(kStyle, kitei, {s("02")}).upTo(Kind::Chapter)));
    exporting::createDocumentData(*gConn, kStyle, kitei, false);
    struct Named {
        QString chapter, article;  // the article empty for a chapter
        bool whole;
    };
    std::vector<Named> before;
    int rounds = 0;
    for (QString report = reported(kitei); report != kDone; report = reported(kitei)) {
        ASSERT_LT(++rounds, 10);
        const Advice advice = adviceOf(report);
        ASSERT_FALSE(advice.names.isEmpty()) << report.toStdString();
        for (const QString& name : advice.names) {
            const auto e = export_test::namedElement(kStyle, kitei, name);
            ASSERT_TRUE(e) << name.toStdString();
            const Named n{e->second.shoCode, e->first == Kind::Chapter ? QString() : e->second.joCode,
                          name.endsWith(exporting::kGoesWhole)};
            for (const Named& b : before) {
                const bool within = b.chapter == n.chapter && (n.article.isEmpty() || b.article == n.article);
                EXPECT_FALSE(n.whole && within) << name.toStdString();
                const bool inWhole = b.whole && b.chapter == n.chapter && (b.article.isEmpty() || b.article == n.article);
                EXPECT_FALSE(inWhole) << name.toStdString();
            }
            before.push_back(n);
        }
        ASSERT_TRUE(export_test::takeOutNamed(kStyle, kitei, advice.names));
        exporting::createDocumentData(*gConn, kStyle, kitei, false);
    }
    EXPECT_GE(rounds, 2);
}

// The list a message shows of a long one goes in document order, whatever part of it can go
// alone first: 01 第２章 deselected, the articles and 項 it names come as the document has them
// (no 第１６条 after 第７８条).
TEST_F(ReportAdvice, AListCutShortGoesInDocumentOrder) {
    const QString kitei = s("01");
    ASSERT_TRUE(export_test::takeOut(Kind::Chapter, ElementKey::fromCodes(kStyle, kitei, {s("02")}).upTo(Kind::Chapter)));
    exporting::createDocumentData(*gConn, kStyle, kitei, false);
    const QString report = reported(kitei);
    const Advice advice = adviceOf(report);
    ASSERT_TRUE(advice.cut) << report.toStdString();
    ASSERT_EQ(advice.names.size(), exporting::kLinesNamedAtMost);
    std::vector<int> orders;  // where each stands in the document data
    for (const QString& name : advice.names) {
        const auto e = export_test::namedElement(kStyle, kitei, name);
        ASSERT_TRUE(e) << name.toStdString();
        const db::Where w = e->second.composition(e->first, company::Scope::Element);
        orders.push_back(gConn->scalar(s("select min(順番) from 作成データ where ") + w.sql, w.params).toInt());
    }
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << advice.names.join(s("\n")).toStdString();
}

// A chapter deselected in 作成・改訂 (01 第１章, which defines 会社 and 従業員): 置換's report names
// the definition lost as the 選択解除 question named the chapter, said to be not selected.
TEST_F(ReportAdvice, AChapterThatWentIsNamedAsTheQuestionNamedIt) {
    testing_support::MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(export_test::deselectInTheWindows(messages, s("就業規則"), s("第１章（総則）")));
    const QString asked = messages.texts().value(messages.texts().size() - 2);
    const QString named = asked.left(asked.indexOf(QLatin1Char('\r')));
    ASSERT_TRUE(named.endsWith(s("〔章01〕"))) << asked.toStdString();
    exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    const QString report = reported(s("01"));
    const QString entry = export_test::termEntry(report, s("会社"));
    ASSERT_FALSE(entry.isEmpty()) << report.toStdString();
    EXPECT_TRUE(entry.endsWith(s("（定義：") + named.chopped(5) + s("（選択されていません）〔章01〕）"))) << entry.toStdString();
}

// The same in the export window, as a clerk does it: 01 第２４条第１項 deselected; データ作成 and
// 置換 clicked; what the report lists after 「選択解除します。」 deselected; データ作成 and 置換
// clicked again: done.
TEST_F(ReportAdvice, FollowedInTheExportWindow) {
    testing_support::MessageRecorder messages;
    ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, keyOf(s("01"), s("0024"), s("01")).upTo(Kind::Paragraph)));
    exporting::frmExport w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DataList1->setBoundText(s("01"));
    auto click = [&](QPushButton* b) {
        messages.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        return messages.messages().size() == 1 ? messages.last().text : messages.texts().join(s("|"));
    };
    EXPECT_EQ(click(w.Command5), s("データ作成が完了しました。"));
    const QString report = click(w.Command4);  // 設定項目の置換
    EXPECT_TRUE(report.contains(s("「全体」とある章・条は"))) << report.toStdString();
    const QStringList named = export_test::listedAfter(report, kListedAfter);
    EXPECT_EQ(named, QStringList{s("第２４条（顧客等の言動への対応）〔条0024〕全体")}) << report.toStdString();
    ASSERT_TRUE(export_test::takeOutNamed(kStyle, s("01"), named));
    EXPECT_EQ(click(w.Command5), s("データ作成が完了しました。"));
    EXPECT_EQ(click(w.Command4), s("置換処理が完了しました。"));
    w.Unload();
}

// ---- the advice to bring back what went, followed in the windows

// A deselection whose definition of a term went with it, what 置換's report then says of what
// went and of how to bring it back, and how a clerk follows that in 作成・改訂: the line acted on
// (the last that shows the kind and the Code; for a 項 and what stands in one, in the
// 項以下の設定 of its article), the action, and in the insert dialog the entry of what went. The
// regulation, the article and the Codes of the row acted on are read from the report where it
// names them: the row before what went, or the row of what holds it for the first of its level
// (the table's Code is the one a clerk finds for the first article of a chapter, the preamble and
// the title row).
struct BroughtBack {
    const char* what;
    const char* kitei;
    const char* regulation;  // as 作成・改訂 and the export window list it
    Kind kind;
    QStringList codes;       // of what is deselected: chapter, article, 項, 号 ...
    QString lost;            // what the report's heading says went: 項, 条, 前文 ...
    QString advice;          // the words of the report's advice for that level
    const char* article;     // the article whose 項以下の設定 holds the line acted on; nullptr: 条までの設定
    const char* rowKind;
    const char* rowCode;
    const char* action;
    QStringList edits = {};  // made to the company's dictionary first, where the shipped one has no such term
};

void PrintTo(const BroughtBack& b, std::ostream* os) { *os << b.what; }

class BringBack : public export_test::ShippedRegulations, public testing::WithParamInterface<BroughtBack> {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(kStyle);
    }
};

// The last line of a row view that shows the kind and the Code; -1 when none does.
int lastLineOf(composition::RowViewForm* v, const QString& kind, const QString& code) {
    int found = -1;
    for (int i = 0; i < v->rowCount(); ++i)
        if (v->shownKind(i) == kind && v->shownCode(i) == code) found = i;
    return found;
}

TEST_P(BringBack, TheAdviceForTheLevelThatWentIsFollowedToTheEnd) {
    const BroughtBack& b = GetParam();
    for (const QString& edit : b.edits) gConn->execute(edit);
    const ElementKey key = ElementKey::fromCodes(kStyle, s(b.kitei), b.codes).upTo(b.kind);
    // What the insert dialog lists for it: the text of its first piece.
    const company::Level& level = company::level(b.kind);
    const db::Where w = key.dictionary(b.kind);
    const QString entry =
        gConn->scalar(QStringLiteral("select %1 from %2 where ").arg(db::quoted(level.textColumn), db::quoted(level.table)) +
                          w.sql + (level.inPieces ? QStringLiteral(" order by 結合") : QString()),
                      w.params)
            .toString();
    ASSERT_TRUE(export_test::takeOut(b.kind, key));

    testing_support::MessageRecorder messages;
    auto window = std::make_unique<exporting::frmExport>();
    window->load();
    ASSERT_NO_FATAL_FAILURE(export_test::showActive(window.get()));
    // An agreement is listed under 協約・協定.
    if (agreements.contains(s(b.kitei))) {
        QRadioButton* kind = window->Option4[1];
        QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(8, kind->height() / 2));
        ASSERT_TRUE(kind->isChecked());
    }
    auto click = [&](QPushButton* button) {
        messages.clear();
        export_test::choose(window->DataList1, s(b.regulation));
        QTest::mouseClick(button, Qt::LeftButton);
        return messages.texts().join(s("|"));
    };
    EXPECT_EQ(click(window->Command5), s("データ作成が完了しました。"));
    const QString report = click(window->Command4);
    EXPECT_TRUE(report.contains(s("定義している") + b.lost + s("が選択されていない用語を使っている文章があります。")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(b.advice)) << report.toStdString();
    window->hide();
    // What went, as the report names the definition lost: the Codes the grids show, by level
    // (none for the preamble), here those of what was deselected.
    QHash<QString, QString> went;
    QString wentLevel;
    {
        const qsizetype at = report.indexOf(s("」（定義："));
        ASSERT_GE(at, 0) << report.toStdString();
        const QString named = report.mid(at, report.indexOf(QLatin1Char('\r'), at) - at);
        static const QRegularExpression codes(s("〔([^〔〕]+)〕）$"));
        for (const QString& part : codes.match(named).captured(1).split(s("・"), Qt::SkipEmptyParts))
            for (Kind k : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
                if (part.startsWith(company::level(k).caption)) {
                    wentLevel = company::level(k).caption;
                    went.insert(wentLevel, part.mid(wentLevel.size()));
                }
        if (b.kind != Kind::Preamble) {
            EXPECT_EQ(wentLevel, company::level(b.kind).caption) << named.toStdString();
            EXPECT_EQ(went.value(wentLevel), key.code(b.kind)) << named.toStdString();
        }
    }
    // The regulation the way names, else the report's own.
    static const QRegularExpression elsewhere(s("［作成・改訂］で「([^」]+)」を選び、"));
    const QString regulation = report.contains(elsewhere) ? elsewhere.match(report).captured(1) : s(b.regulation);

    // 作成・改訂: the regulation, 次へ; the line and the action the advice names (the article and the
    // row before what went by the Codes the report gives; the first of its level goes on the row
    // of what holds it); the entry of what went, 追加, 閉じる; back in the views, 閉じる.
    testing_support::ModalRecorder modals;
    export_test::toTheRegulationView(modals, regulation);
    auto actOn = [&](const QString& kind, const QString& code, const QString& action) {
        return [=](QDialog* d) {
            auto* v = static_cast<composition::RowViewForm*>(d);
            export_test::showActive(v);
            int line = -1, first = -1;
            if (kind == wentLevel) {
                // The last line of the one before where it stood; the first of its level where none is.
                for (int i = 0; i < v->rowCount(); ++i)
                    if (v->shownKind(i) == kind) {
                        if (first < 0) first = i;
                        if (v->shownCode(i) < went.value(kind)) line = i;
                    }
                if (line < 0) line = first;
            } else {
                line = lastLineOf(v, kind, went.value(kind, code));
            }
            EXPECT_GE(line, 0) << kind.toStdString() << code.toStdString();
            export_test::act(v, line, action);
            return 0;
        };
    };
    if (b.article) {
        EXPECT_TRUE(went.contains(s("条"))) << report.toStdString();
        modals.drive(actOn(s("条"), went.value(s("条")), s("項以下の設定")));
    }
    modals.drive(actOn(s(b.rowKind), s(b.rowCode), s(b.action)));
    export_test::insertTheEntry(modals, entry);
    for (int views = b.article ? 2 : 1; views > 0; --views)
        modals.drive([](QDialog* d) {
            auto* v = static_cast<composition::RowViewForm*>(d);
            export_test::showActive(v);
            QTest::mouseClick(v->Command2, Qt::LeftButton);
            return 0;
        });
    messages.clear();
    ui::showModal(new composition::frmMakesentaku);
    EXPECT_FALSE(ui::handOverPending());
    const QStringList asked = messages.texts();
    ASSERT_EQ(asked.size(), 2) << asked.join(s("|")).toStdString();
    EXPECT_TRUE(asked[0].contains(s("追加しますか？"))) << asked[0].toStdString();
    EXPECT_EQ(asked[1], s("処理を終了しました。"));

    ASSERT_NO_FATAL_FAILURE(export_test::showActive(window.get()));
    EXPECT_EQ(click(window->Command5), s("データ作成が完了しました。"));
    EXPECT_EQ(click(window->Command4), s("置換処理が完了しました。"));
    window->Unload();
}

const BroughtBack kBroughtBack[] = {
    // A 項 of an article that is there: the article's 項以下の設定, as before.
    {"a first paragraph",
     "01",
     "就業規則",
     Kind::Paragraph,
     {s("04"), s("0024"), s("01")},
     s("項"),
     s("［作成・改訂］のその条の「項以下の設定」で、指している項・号や用語を定義している項を選択し直して"),
     "0024",
     "項",
     "02",
     "第１項を追加"},
    // A 号 of a definitions list (有期契約従業員, for a client without fixed-term staff): on the 号
    // before it.
    {"an item",
     "03",
     "育児・介護休業規程",
     Kind::Item,
     {s("01"), s("0002"), s("01"), s("04")},
     s("号"),
     s("［作成・改訂］のその条の「項以下の設定」で、用語を定義している号を選択し直して"),
     "0002",
     "号",
     "03",
     "号を追加"},
    // A circled sub-item that defines 「配偶者」 (以下同じ): on the 号 that holds it, the first.
    {"a circled sub-item",
     "03",
     "育児・介護休業規程",
     Kind::Circled,
     {s("01"), s("0002"), s("01"), s("02"), s("01")},
     s("①～⑳"),
     s("［作成・改訂］のその条の「項以下の設定」で、用語を定義している①～⑳を選択し直して"),
     "0002",
     "号",
     "02",
     "①～⑳を追加"},
    // A kana sub-item made to define a term the next one uses: on the circled sub-item that
    // holds it, the first.
    {"a kana sub-item",
     "03",
     "育児・介護休業規程",
     Kind::Kana,
     {s("02"), s("0004"), s("01"), s("02"), s("02"), s("01")},
     s("イ～ネ"),
     s("［作成・改訂］のその条の「項以下の設定」で、用語を定義しているイ～ネを選択し直して"),
     "0004",
     "①～⑳",
     "02",
     "イ～ネを追加",
     {s("update 号の細分イロハ set 号の細分イロハ = '死亡したとき（以下「死亡の場合」という。）。' where "
        "文章形式Code = '1' and 規程Code = '03' and 条Code = '0004' and Code = '01'"),
      s("update 号の細分イロハ set 号の細分イロハ = '死亡の場合のほか、負傷、疾病又は身体上若しくは精神上の障害により子を"
        "養育することが困難になったとき。' where 文章形式Code = '1' and 規程Code = '03' and 条Code = '0004' and Code = '02'")}},
    // An article after another of its chapter: 条を追加 on the row of the one before it.
    {"an article after another",
     "01",
     "就業規則",
     Kind::Article,
     {s("01"), s("0003")},
     s("条"),
     s("用語を定義している条は、［作成・改訂］の条までの設定で、その前の条の行で「条を追加」を（章の最初の条は、章の行で"
       "「条を追加（章の直下）」を）選んで追加し直して"),
     nullptr,
     "条",
     "0002",
     "条を追加"},
    // The first article of its chapter, which defines 「３６協定」: on the chapter's row.
    {"the first article of a chapter",
     "01",
     "就業規則",
     Kind::Article,
     {s("06"), s("0041")},
     s("条"),
     s("用語を定義している条は、［作成・改訂］の条までの設定で、その前の条の行で「条を追加」を（章の最初の条は、章の行で"
       "「条を追加（章の直下）」を）選んで追加し直して"),
     nullptr,
     "章",
     "06",
     "条を追加（章の直下）"},
    // The first chapter: on the last line of the preamble.
    {"a chapter",
     "01",
     "就業規則",
     Kind::Chapter,
     {s("01")},
     s("章"),
     s("用語を定義している章は、［作成・改訂］の条までの設定で、その前の章の最後の条の行で「章を追加」を（最初の章は、"
       "前文の最後の行で、前文がなければ一番上の行で「章を追加」を）選んで追加し直して"),
     nullptr,
     "前文",
     "01",
     "章を追加"},
    // An agreement's preamble, which defines 「会社」, 「事業場」 and 「労働者側」: on the top line.
    {"an agreement's preamble",
     "51",
     "時間外・休日労働協定",
     Kind::Preamble,
     {},
     s("前文"),
     s("用語を定義している前文は、［作成・改訂］の条までの設定の一番上の行で「前文を追加」を選んで追加し直して"),
     nullptr,
     "規則",
     "",
     "前文を追加"},
};

INSTANTIATE_TEST_SUITE_P(Levels, BringBack, testing::ValuesIn(kBroughtBack),
                         [](const testing::TestParamInfo<BroughtBack>& info) { return "level" + std::to_string(info.index); });

}  // namespace
