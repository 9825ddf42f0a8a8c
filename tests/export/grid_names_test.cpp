// What the messages of 置換 and of the Word output name for the user to select or deselect,
// over the shipped dictionary: every regulation composed whole and built, elements taken out as
// 選択解除 takes them, then the export window's buttons clicked. Each element is named by its
// printed number and by the Codes the row views of 作成・改訂 show beside it (the printed number
// follows the document; after a deselection it is no longer the Code). An article or chapter
// that a built regulation left out is said to be not selected, never to be built; both ways
// out of that refusal are followed to their end.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "company/Levels.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/Tuika.h"
#include "Deselections.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/DocumentNumbers.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/Opener.h"
#include "support/ByReference.h"
#include "support/Fixtures.h"

namespace {

using company::ElementKey;
using company::Kind;
using exporting::frmExport;
using testing_support::ByReference;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
const QString kDone = QStringLiteral("置換処理が完了しました。");
const QString kBuildFirst = QStringLiteral("先に参照先の規則・規程等を作成してください。");

// An element of a shipped regulation of style 1 by its Codes (the chapter is read for an
// article and below).
struct Out {
    const char* kitei;
    Kind kind;
    const char* jo = "";
    const char* kou = "";
    const char* gou = "";
    const char* maru = "";
    const char* sho = "";  // a chapter's own Code
};

// Every regulation composed whole (the dictionary first made to refer to another regulation
// by the references given, support/ByReference.h), what is taken out, every regulation built and dated; the export window shown, as a
// clerk has it after that.
class ShippedSitting : public testing_support::ProgramFolder {
protected:
    void compose(const std::vector<Out>& out, const std::vector<ByReference>& references = {}) {
        openCompany();
        for (const ByReference& r : references) ASSERT_NO_FATAL_FAILURE(testing_support::referByReference(r));
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {kStyle});
        for (int r = 0; r < rs.RecordCount(); ++r) codes << rs.valueAt(r, 0).toString();
        for (const QString& code : codes)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, code).text, QString());
        for (const Out& o : out) ASSERT_NO_FATAL_FAILURE(takeOut(o.kind, keyOf(o)));
        for (const QString& code : codes) {
            exporting::createDocumentData(*gConn, kStyle, code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {kStyle, code});
        }
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
        w = std::make_unique<frmExport>();
        w->load();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        w.reset();
        ProgramFolder::TearDown();
    }

    QString chapterOf(const QString& kitei, const QString& jo) {
        return gConn
            ->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, kitei, jo})
            .toString();
    }
    ElementKey keyOf(const Out& o) {
        const QString sho = o.kind == Kind::Chapter ? s(o.sho) : chapterOf(s(o.kitei), s(o.jo));
        return ElementKey::fromCodes(kStyle, s(o.kitei), {sho, s(o.jo), s(o.kou), s(o.gou), s(o.maru)}).upTo(o.kind);
    }
    // The element out of the composition, as 選択解除 of its row takes it out (with everything
    // below it).
    void takeOut(Kind kind, const ElementKey& key) {
        composition::KaijoTarget t;
        static_cast<ElementKey&>(t) = key.upTo(kind);
        const db::Where where = t.composition(kind, company::Scope::Element);
        const QVariant order = gConn->scalar(
            s("select min(順番) from ") + db::quoted(company::level(kind).compositionTable) + s(" where ") + where.sql,
            where.params);
        ASSERT_FALSE(order.isNull()) << key.codes().join(QLatin1Char(' ')).toStdString();
        t.sentakuGyou = order.toInt() - 1;
        composition::removeElement(*gConn, kind, t);
    }
    // The row of the composition a row view lists for an element, 0-based.
    int rowOf(Kind kind, const ElementKey& key) {
        const db::Where where = key.composition(kind, company::Scope::Element);
        return gConn
                   ->scalar(s("select min(順番) from ") + db::quoted(company::level(kind).compositionTable) + s(" where ") +
                                where.sql,
                            where.params)
                   .toInt() -
               1;
    }

    // A click on a button of the window with the regulation chosen in the list; what the box
    // it shows says (empty: none).
    QString click(QPushButton* button, const QString& kitei) {
        messages.clear();
        w->DataList1->setBoundText(kitei);
        QTest::mouseClick(button, Qt::LeftButton);
        return messages.empty() ? QString() : messages.last().text;
    }
    QString replace(const QString& kitei) { return click(w->Command4, kitei); }
    void build(const QString& kitei) { ASSERT_EQ(click(w->Command5, kitei), s("データ作成が完了しました。")); }
    // The question the Word output asks (answered No): empty when it asks none.
    QString wordAsks(const QString& kitei) {
        messages.answer(ui::Answer::No);
        return click(w->Command1, kitei);
    }

    QStringList codes, opened;
    testing_support::MessageRecorder messages;
    std::unique_ptr<frmExport> w;
};

// A sitting: what is taken out, the regulation whose 置換 and Word output are asked, and what
// each of their messages names (every entry of `said` in 置換's box, every entry of `asked` in
// the Word output's question).
struct Sitting {
    const char* name;
    std::vector<Out> out;
    const char* kitei;
    QStringList said;
    QStringList asked = {};
    QStringList notSaid = {};
    bool agreement = false;  // the regulation is listed under 協約・協定
    std::vector<ByReference> references = {};  // made before composing
};

void PrintTo(const Sitting& c, std::ostream* os) { *os << c.name; }

class GridNames : public ShippedSitting, public testing::WithParamInterface<Sitting> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_NO_FATAL_FAILURE(compose(GetParam().out, GetParam().references));
    }
};

TEST_P(GridNames, EachNamedElementCarriesItsGridCodes) {
    const Sitting& c = GetParam();
    if (c.agreement) QTest::mouseClick(w->Option4[1], Qt::LeftButton);
    const QString said = replace(s(c.kitei));
    for (const QString& n : c.said) EXPECT_TRUE(said.contains(n)) << n.toStdString() << "\n" << said.toStdString();
    for (const QString& n : c.notSaid) EXPECT_FALSE(said.contains(n)) << n.toStdString() << "\n" << said.toStdString();
    const QString asked = wordAsks(s(c.kitei));
    for (const QString& n : c.asked) EXPECT_TRUE(asked.contains(n)) << n.toStdString() << "\n" << asked.toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

const QString kArticlesNotSelected = s("参照先の規則・規程等は作成されていますが、参照している章・条が選択されていません。");

// References into another regulation where the template names it in words: 就業規則 第４６条第３項
// to the pay of annual leave (賃金規程 第２１条第１項), 賃金規程 第１条第３項 to the definitions
// (就業規則 第３条), 賃金規程 第２１条第３項 to the special leave (就業規則 第５４条), 育児・介護休業規程
// 第３０条第４項 to the chapter on discipline (就業規則 第１４章).
const ByReference kLeavePay{"01", "0046", "03", "賃金規程", "0170", {s("02"), s("0021"), s("01")}};
const ByReference kDefinitions{"02", "0001", "03", "就業規則", "0109", {s("01"), s("0003")}};
const ByReference kSpecialLeave{"02", "0021", "03", "就業規則", "0110", {s("01"), s("0054")}};
const ByReference kDiscipline{"03", "0030", "04", "就業規則", "0129", {s("01"), s("章14")}};

const Sitting kSittings[] = {
    // 第２４条's 第１項 gone: its old 第４項 prints as 第３項, which the 項以下の設定 grid lists
    // as 04 (its 03, the old 第３項, is another paragraph).
    {"report and Word: a 項 holding a reference to a 項 not selected",
     {{"01", Kind::Paragraph, "0024", "01"}},
     "01",
     {s("第２４条第３項〔条0024・項04〕の◆0204◆（参照先：第２４条の項「会社は、顧客、取引の相手方、施設の利用者…」"
        "（選択されていません）〔条0024・項01〕）"),
      s("第２４条第１項〔条0024・項02〕の「前項」")},
     {s("第２４条第３項〔条0024・項04〕の◆0204◆"), s("第２４条第１項〔条0024・項02〕の「前項」")}},
    // A 号 missing from a 項 that is there is named with that 項.
    {"report: a 号 not selected",
     {{"01", Kind::Item, "0019", "01", "05"}},
     "01",
     {s("第１９条第３項〔条0019・項03〕の◆0168◆（参照先：第１９条第１項の号「インターネット上への書込みその他の方法に…」"
        "（選択されていません）〔条0019・項01・号05〕）")},
     {s("第１９条第３項〔条0019・項03〕の◆0168◆")}},
    {"report: a ① holding a reference",
     {{"01", Kind::Paragraph, "0007", "02"}},
     "01",
     {s("第１３条第１項第４号②〔条0013・項01・号04・①～⑳02〕の◆0172◆（参照先：第７条の項「会社は、障害のある従業員について、"
        "障害の…」（選択されていません）〔条0007・項02〕）")},
     {s("第１３条第１項第４号②〔条0013・項01・号04・①～⑳02〕の◆0172◆")}},
    {"report: a ① not selected",
     {{"01", Kind::Circled, "0067", "01", "04", "02"}},
     "01",
     {s("第６０条第３項〔条0060・項03〕の◆0134◆（参照先：第６７条第１項第４号の①～⑳「次の措置（会社に対して過重な負担を及ぼすこととなるものを除く。）…」（選択されていません）"
        "〔条0067・項01・号04・①～⑳02〕）")}},
    // A 項 or 号 not selected is quoted as the document would print it there: its references
    // printed (第１０条第２項's ◆0201◆ as 前項第２号), its phrases with their values.
    {"report: the start of a 項 not selected, its reference as printed",
     {{"02", Kind::Paragraph, "0010", "02"}},
     "02",
     {s("第１０条第１項第２号〔条0010・項01・号02〕の◆0115◆（参照先：第１０条の項「前項第２号の通勤距離に応じた額は、次の表…」"
        "（選択されていません）〔条0010・項02〕）")}},
    // 第２３条第１項's ◆0108◆ and ◆0109◆ print 第２０条 and 前条 there.
    {"report: the start of a 項 not selected, a span of references as printed",
     {{"01", Kind::Paragraph, "0023", "01"}},
     "01",
     {s("（参照先：第２３条の項「会社は、第２０条から前条までに定める言動…」（選択されていません）〔条0023・項01〕）")}},
    {"report: the start of a 号 not selected, its phrase with its value",
     {{"51", Kind::Item, "0003", "01", "03"}},
     "51",
     {s("の号「１年について　360時間」（選択されていません）〔条0003・項01・号03〕）")},
     {},
     {},
     true},
    // 第２３条 gone: the old 第２４条 prints as 第２３条.
    {"report: an article not selected",
     {{"01", Kind::Article, "0023"}},
     "01",
     {s("第２３条第２項〔条0024・項02〕の◆0153◆（参照先：「ハラスメントの相談及び対応」の条〔条0023〕）")}},
    {"refusal: a 項 of a built regulation not selected",
     {{"02", Kind::Paragraph, "0021", "01"}},
     "01",
     {s("賃金規程（◆0170◆ 第２１条の項「年次有給休暇の期間については、所定労働時…」（選択されていません）"
        "〔条0021・項01〕）"),
      s("参照している項・号が選択されていません。"), s("の◆0170◆（賃金規程 第２１条の項「"),
      s("「項以下の設定」で選択解除します。\r第４６条（年次有給休暇の取得）第３項〔条0046・項03〕")},
     {s("賃金規程（◆0170◆ 第２１条の項「年次有給休暇の期間については、所定労働時…」（選択されていません）"
        "〔条0021・項01〕）")},
     {kBuildFirst},
     false,
     {kLeavePay}},
    {"refusal: an article of a built regulation not selected",
     {{"01", Kind::Article, "0003"}},
     "02",
     {s("就業規則（◆0109◆ 「定義」の条（選択されていません）〔条0003〕）"), kArticlesNotSelected,
      s("第１条第３項〔条0001・項03〕の◆0109◆（就業規則「定義」の条（選択されていません）〔条0003〕）"),
      // The sentence that refers to 第３条 takes 就業規則's terms: the uses of them go too.
      s("「項以下の設定」で選択解除します。\r第１条（目的）第１項〔条0001・項01〕\r第１条（目的）第３項〔条0001・項03〕")},
     {s("就業規則（◆0109◆ 「定義」の条（選択されていません）〔条0003〕）")},
     {kBuildFirst},
     false,
     {kDefinitions}},
    {"refusal: an article whose chapter is not selected",
     {{"01", Kind::Chapter, "", "", "", "", "07"}},
     "02",
     {s("就業規則（◆0110◆ 「休暇」の章の「特別休暇」の条（選択されていません）〔章07・条0054〕）"), kArticlesNotSelected,
      s("第２１条第３項〔条0021・項03〕の◆0110◆（就業規則「休暇」の章の「特別休暇」の条（選択されていません）〔章07・条0054〕）"),
      s("「項以下の設定」で選択解除します。\r第２１条（休暇等の賃金）第３項〔条0021・項03〕")},
     {},
     {kBuildFirst},
     false,
     {kSpecialLeave}},
    {"refusal: a chapter not selected",
     {{"01", Kind::Chapter, "", "", "", "", "14"}},
     "03",
     {s("（選択されていません）〔章14〕）"), kArticlesNotSelected},
     {},
     {kBuildFirst},
     false,
     {kDiscipline}},
};

INSTANTIATE_TEST_SUITE_P(Sittings, GridNames, testing::ValuesIn(kSittings),
                         [](const testing::TestParamInfo<Sitting>& info) { return "sitting" + std::to_string(info.index); });

// The Codes at the end of a name a message gives: "〔章07・条0054〕", "〔条0021・項03〕".
ElementKey keyOfCodes(const QString& kitei, const QString& codes) {
    ElementKey key = ElementKey::fromCodes(kStyle, kitei, {});
    for (const QString& part : codes.split(QStringLiteral("・"))) {
        for (Kind kind : company::subtreeKinds(Kind::Chapter))
            if (part.startsWith(company::level(kind).caption) && part.size() - company::level(kind).caption.size() ==
                                                                   company::level(kind).codeWidth)
                key.setCode(kind, part.mid(company::level(kind).caption.size()));
    }
    return key;
}

// 就業規則 built without an article 賃金規程 refers to: 置換 of 賃金規程 says it is not selected
// there, and both ways out it gives, followed to their end, leave 置換 done.
struct LeftOut {
    const char* name;
    Out out;
    // Selecting it again: the row acted on (its Codes) and the insertion.
    Out row;
    composition::InsertProcedure insert;
    const char* code;  // the Code chosen in the insert dialog
    ByReference reference;  // 賃金規程's reference to it, made before composing
};

void PrintTo(const LeftOut& c, std::ostream* os) { *os << c.name; }

class ArticleNotSelectedWayOut : public ShippedSitting, public testing::WithParamInterface<LeftOut> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_NO_FATAL_FAILURE(compose({GetParam().out}, {GetParam().reference}));
        refusal = replace(s("02"));
        ASSERT_TRUE(refusal.contains(kArticlesNotSelected)) << refusal.toStdString();
    }
    QString refusal;
};

// What the refusal said before: build 就業規則 first. Built again, the box came back the same.
TEST_P(ArticleNotSelectedWayOut, BuildingAgainIsNotAdvised) {
    EXPECT_FALSE(refusal.contains(kBuildFirst)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(s("その章・条を選択し直して「データ作成」をしてから、置換をやり直してください。"
                                   "章・条は条までの設定で選択し直します。")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(s("参照先を選択し直さない場合は、次の箇所を"))) << refusal.toStdString();
    build(s("01"));
    EXPECT_EQ(replace(s("02")), refusal);
}

TEST_P(ArticleNotSelectedWayOut, SelectingItAgain) {
    const LeftOut& c = GetParam();
    composition::InsertTarget t;
    static_cast<ElementKey&>(t) = keyOf(c.row);
    t.sentakuGyou = rowOf(c.row.kind, t);
    ASSERT_EQ(c.insert(*gConn, t, s(c.code)).text, QString());
    build(s("01"));
    EXPECT_EQ(replace(s("02")), kDone);
}

// The places the refusal names deselected, each found by its Codes; what the next 置換 names
// then (the terms 賃金規程 takes from 就業規則 by the sentence that refers to 第３条: a list of
// more than a message names comes in rounds) deselected as well, until 置換 is done.
TEST_P(ArticleNotSelectedWayOut, DeselectingWhatTheRefusalNames) {
    ASSERT_TRUE(refusal.contains(s("「項以下の設定」で選択解除します。\r"))) << refusal.toStdString();
    static const QRegularExpression coded(s("〔([^〔〕]+)〕(?:全体)?$"));
    QString said = refusal;
    for (int round = 0; said != kDone; ++round) {
        ASSERT_LT(round, 5) << said.toStdString();
        const QStringList named = export_test::listedAfter(said, s("選択解除します。"));
        ASSERT_FALSE(named.isEmpty()) << said.toStdString();
        for (auto it = named.crbegin(); it != named.crend(); ++it) {
            const QRegularExpressionMatch m = coded.match(*it);
            ASSERT_TRUE(m.hasMatch()) << it->toStdString();
            const ElementKey key = keyOfCodes(s("02"), m.captured(1));
            Kind kind = Kind::Chapter;
            for (Kind k : company::subtreeKinds(Kind::Chapter))
                if (!key.code(k).isEmpty()) kind = k;
            ElementKey full = key;
            if (kind != Kind::Chapter) full.shoCode = chapterOf(s("02"), key.joCode);
            ASSERT_NO_FATAL_FAILURE(takeOut(kind, full));
        }
        build(s("02"));
        said = replace(s("02"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Followed, ArticleNotSelectedWayOut,
    testing::Values(
        // 第３条（定義）, which 賃金規程 第１条第３項 names by reference: inserted again after 第２条.
        LeftOut{"the article", {"01", Kind::Article, "0003"}, {"01", Kind::Article, "0002"}, ::Tuika0303, "0003",
                kDefinitions},
        // 第７章（休暇）, whose 「特別休暇」 賃金規程 第２１条第３項 names by reference: inserted
        // again after the last article of 第６章, with every article of it.
        LeftOut{"its chapter",
                {"01", Kind::Chapter, "", "", "", "", "07"},
                {"01", Kind::Article, "0044"},
                ::Tuika0302,
                "07",
                kSpecialLeave}),
    [](const testing::TestParamInfo<LeftOut>& info) { return "case" + std::to_string(info.index); });

// What a run reads of the writing style of a regulation's document data holds for that run
// only: built again in the other style, the next run names what it lacks in that style's
// words.
class StyleOfARun : public ShippedSitting {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_NO_FATAL_FAILURE(compose({{"02", Kind::Paragraph, "0021", "01"}}, {kLeavePay}));
    }
};

TEST_F(StyleOfARun, ASecondRunSeesTheStyleBuiltSince) {
    // The polite style's text of the 項 not selected begins otherwise.
    gConn->execute(s("update 項 set 項 = '年次有給休暇を取得した期間は、' || 項 where 文章形式Code = '2' and 規程Code = '02' "
                     "and 条Code = '0021' and Code = '01'"));
    const QString plain = s("第２１条の項「年次有給休暇の期間については、所定労働時…」");
    const QString polite = s("第２１条の項「年次有給休暇を取得した期間は、年次有給休…」");
    EXPECT_TRUE(replace(s("01")).contains(plain)) << messages.last().text.toStdString();
    exporting::DocumentNumbers numbers(*gConn);
    EXPECT_EQ(numbers.style(s("02")), std::optional<QString>(kStyle));
    // 賃金規程 built again in the other style: its document data are in that style.
    gConn->execute(s("update 作成データ set 文章形式Code = '2' where 規程Code = '02'"));
    const QString said = replace(s("01"));
    EXPECT_TRUE(said.contains(polite)) << said.toStdString();
    EXPECT_FALSE(said.contains(plain)) << said.toStdString();
    EXPECT_EQ(exporting::DocumentNumbers(*gConn).style(s("02")), std::optional<QString>(s("2")));
}

}  // namespace
