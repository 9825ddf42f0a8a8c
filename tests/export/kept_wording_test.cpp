// What a deselection leaves worded against what is gone, over the shipped dictionary: every
// regulation composed whole and built, then 項 and 号 deselected as 選択解除 takes them out.
// 設定項目の置換 names each kept 項 or 号 whose words point at one that is not selected (and a
// reference to a 項 that is not selected by that 項), and the Word output asks before it prints
// such a text.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "Deselections.h"
#include "company/Definitions.h"
#include "company/Markers.h"
#include "company/Wording.h"
#include "composition/Compose.h"
#include "composition/Tuika.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/Wording.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

namespace {

using company::Kind;
using exporting::frmExport;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
const QString kDone = QStringLiteral("置換処理が完了しました。");

// An element of a shipped regulation taken out of its composition: its level and codes.
struct Out {
    const char* kitei;
    Kind kind;
    const char* jo;
    const char* kou;
    const char* gou = "";
};

// A sitting: the dictionary's text changed before composing (where given), what is deselected,
// then what 01's 置換 says (each entry named, each text not said; nothing named: that it is
// done) and whether the Word output asks, naming the same entries.
struct Sitting {
    const char* name;
    std::vector<Out> out;
    QStringList named;
    QStringList notSaid = {};
    const char* edit = nullptr;  // an update of the dictionary, before composing
    // 01 第46条第3項 made to refer to 賃金規程 第２１条第１項 (the pay of annual leave) by the
    // reference ◆0170◆ where the template names 賃金規程 in words, before composing.
    bool leavePayByReference = false;
};

void PrintTo(const Sitting& c, std::ostream* os) { *os << c.name; }

class KeptWording : public testing_support::ProgramFolder, public testing::WithParamInterface<Sitting> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        if (GetParam().edit) gConn->execute(s(GetParam().edit));
        if (GetParam().leavePayByReference)
            ASSERT_NO_FATAL_FAILURE(export_test::referByReference(s("01"), s("0046"), s("03"), s("賃金規程"), s("0170"),
                                                                      {s("02"), s("0021"), s("01")}));
        QStringList codes;
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {kStyle});
        for (int r = 0; r < rs.RecordCount(); ++r) codes << rs.valueAt(r, 0).toString();
        for (const QString& code : codes)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, code).text, QString());
        for (const Out& o : GetParam().out) ASSERT_NO_FATAL_FAILURE(takeOut(o));
        for (const QString& code : codes) {
            exporting::createDocumentData(*gConn, kStyle, code, false);
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {kStyle, code});
        }
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    // The element out of the composition, as 選択解除 of its row takes it out.
    void takeOut(const Out& o) {
        const QString chapter = gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
                                              {kStyle, s(o.kitei), s(o.jo)})
                                    .toString();
        ASSERT_TRUE(
            export_test::takeOut(o.kind, company::ElementKey::fromCodes(kStyle, s(o.kitei), {chapter, s(o.jo), s(o.kou), s(o.gou)})));
    }

    testing_support::MessageRecorder messages;
    QStringList opened;
};

TEST_P(KeptWording, TheReplacementNamesItAndWordAsks) {
    const Sitting& c = GetParam();
    frmExport w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DataList1->setBoundText(s("01"));
    QTest::mouseClick(w.Command4, Qt::LeftButton);  // 設定項目の置換
    ASSERT_EQ(messages.messages().size(), 1u);
    const QString said = messages.last().text;
    if (c.named.isEmpty()) EXPECT_EQ(said, kDone);
    for (const QString& n : c.named) EXPECT_TRUE(said.contains(n)) << n.toStdString() << "\n" << said.toStdString();
    for (const QString& n : c.notSaid) EXPECT_FALSE(said.contains(n)) << n.toStdString() << "\n" << said.toStdString();
    EXPECT_NE(said.contains(kDone), !c.named.isEmpty()) << said.toStdString();
    // Its advice leads to ［作成・改訂］ (and to ［ディクショナリ管理］ where it offers to change the
    // words of a use), past the export window.
    if (!c.named.isEmpty())
        EXPECT_TRUE(said.contains(exporting::compositionOutOfReach()) ||
                    said.contains(exporting::compositionAndDictionaryOutOfReach()))
            << said.toStdString();
    w.Unload();

    exporting::WordRequest req;
    req.bunshoCode = kStyle;
    req.kiteiCode = s("01");
    const exporting::WordOutcome word = exporting::sendToWord(*gConn, req);
    EXPECT_EQ(bool(word.question), !c.named.isEmpty()) << word.question.text.toStdString();
    // The question names the markers left by where they stand, the rest as the report does.
    for (const QString& n : c.named.mid(0, 5))
        if (!n.contains(company::kReferenceMark))
            EXPECT_TRUE(word.question.text.contains(n)) << n.toStdString() << "\n" << word.question.text.toStdString();
    EXPECT_EQ(opened.size(), c.named.isEmpty() ? 1 : 0);
}

const Sitting kSittings[] = {
    {"nothing deselected", {}, {}},
    // 第２項 「前項の規定にかかわらず…」 is left first.
    {"the first paragraph deselected",
     {{"01", Kind::Paragraph, "0040", "01"}},
     {s("第４０条第１項〔条0040・項02〕の「前項」（指している項が選択されていません）")}},
    // 第３項 「前２項の規定は…」 now counts the former 第１項; 第１３条's ◆0172◆ pointed at it.
    {"a paragraph in the middle deselected",
     {{"01", Kind::Paragraph, "0007", "02"}},
     {s("第７条第２項〔条0007・項03〕の「前２項」（指している項が選択されていません）"),
      s("第１３条第１項第４号②〔条0013・項01・号04・①～⑳02〕の◆0172◆（参照先：第７条の項「会社は、障害のある従業員について、"
        "障害の…」（選択されていません）〔条0007・項02〕）")}},
    {"every item of a paragraph deselected",
     {{"01", Kind::Item, "0045", "04", "01"}, {"01", Kind::Item, "0045", "04", "02"}, {"01", Kind::Item, "0045", "04", "03"}},
     {s("第４５条第４項〔条0045・項04〕の「次の各号」（号がすべて選択されていません）")}},
    // 01 refers to 賃金規程's 第２１条第１項 (its pay for annual leave): the regulation and its article are there.
    {"a paragraph another regulation refers to deselected",
     {{"02", Kind::Paragraph, "0021", "01"}},
     {s("賃金規程 第２１条の項「年次有給休暇の期間については、所定労働時…」（選択されていません）"),
      s("その項・号を選択し直して")},
     {s("先に参照先の規則・規程等を作成してください"), s("賃金規程（◆0170◆ 第２１条）")},
     nullptr,
     true},
    // 「前各項の規定にかかわらず…」 reads right while one before it is left.
    {"one of every paragraph before deselected", {{"01", Kind::Paragraph, "0038", "06"}}, {}},
    // The old 第４項's ◆0201◆ prints 「前項の措置」, naming 第２項 rightly: no wording.
    {"a paragraph between a reference and its target deselected", {{"01", Kind::Paragraph, "0007", "03"}}, {}},
    // 「短時間・有期雇用従業員」 is defined in 第３条第２項 and used all through.
    {"a definition deselected",
     {{"01", Kind::Paragraph, "0003", "02"}},
     {s("第１０条第３項〔条0010・項03〕、第１１条第１項〔条0011・項01〕、第１１条第２項〔条0011・項02〕ほか5箇所の"
        "「短時間・有期雇用従業員」（定義：第３条の項「この規則において「短時間・有期雇用従業員」…」（選択されていません）"
        "〔条0003・項02〕）")}},
    {"two before in kanji, the first of them deselected",
     {{"01", Kind::Paragraph, "0007", "01"}},
     {s("第７条第２項〔条0007・項03〕の「前二項」（指している項が選択されていません）")},
     {},
     "update 項 set 項 = replace(項, '前２項', '前二項') where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0007'"},
    // A company's dictionary whose first 項 of an article is worded against one before it: it
    // reads wrong as the dictionary holds it, and nothing it points at is deselected.
    {"the dictionary's first paragraph worded against one before it",
     {},
     {},
     {},
     "update 項 set 項 = '前項の場合のほか、' || 項 where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0039' and "
     "Code = '01'"},
};

INSTANTIATE_TEST_SUITE_P(Sittings, KeptWording, testing::ValuesIn(kSittings),
                         [](const testing::TestParamInfo<Sitting>& info) { return "sitting" + std::to_string(info.index); });

// A reference that comes to print 前項 (前項第２号) is no wording: over the shipped dictionary of
// a style, every reference of a 項 (or what stands in one) to a 項 of its own article two or
// more before it (or to what stands in one), with every 項 between them deselected. Its words
// are read as the dictionary holds them, marker and all: 置換 names nothing of it, the Word
// output asks nothing of it, and the way out reads no wording in it.
using PrintedWording = export_test::ShippedRegulationsOfStyle;

TEST_P(PrintedWording, AReferencePrintingTheOneBeforeIsNoWording) {
    const QString style = GetParam();
    // The 項 of each article in the dictionary, in order: by regulation and article.
    QHash<QString, QStringList> paragraphs;
    const db::Recordset heads = gConn->query(
        s("select 規程Code, 条Code, Code from 項 where 文章形式Code = ? and 結合 in ('', '0', '1') order by 規程Code, 条Code, "
          "Code"),
        {style});
    for (int r = 0; r < heads.RecordCount(); ++r)
        paragraphs[heads.valueAt(r, 0).toString() + s("/") + heads.valueAt(r, 1).toString()] << heads.valueAt(r, 2).toString();
    const db::Recordset refs = gConn->query(
        s("select Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, 号の細分イロハCode, 種別, 変換参照■項Code "
          "from 変数テーブル番号 where 変換参照■規程Code = 規程Code and 変換参照■条Code = 条Code and 項Code <> '' "
          "and 変換参照■種別 in ('4', '5', '6', '7') and 変換参照■項Code <> 項Code order by 規程Code, Code"));
    int cases = 0, worded = 0;
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const QString kitei = refs.valueAt(r, 1).toString(), code = refs.valueAt(r, 0).toString();
        const QStringList article = paragraphs.value(kitei + s("/") + refs.valueAt(r, 3).toString());
        const qsizetype holder = article.indexOf(refs.valueAt(r, 4).toString());
        const qsizetype target = article.indexOf(refs.valueAt(r, 9).toString());
        if (holder - target < 2 || target < 0) continue;
        ++cases;
        SCOPED_TRACE((kitei + s(" ◆") + code + s("◆")).toStdString());
        const Kind kind = *company::kindOf(refs.valueAt(r, 8).toString());
        const company::ElementKey key = company::ElementKey::fromCodes(
            style, kitei,
            {refs.valueAt(r, 2).toString(), refs.valueAt(r, 3).toString(), refs.valueAt(r, 4).toString(),
             refs.valueAt(r, 5).toString(), refs.valueAt(r, 6).toString(), refs.valueAt(r, 7).toString()});
        const exporting::Element element = exporting::elementOf(kind, key);
        db::takenBack(*gConn, [&] {
            for (qsizetype between = target + 1; between < holder; ++between) {
                company::ElementKey k = key.upTo(Kind::Article);
                k.kouCode = article[between];
                ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, k));
            }
            exporting::createDocumentData(*gConn, style, kitei, false);
            exporting::runReplacement(*gConn, style, kitei);
            const exporting::DocumentElements d = exporting::documentElements(*gConn, kitei);
            ASSERT_TRUE(d.shown.contains(element));
            // It prints 前項 now, and its words hold its marker.
            const db::Where lines = key.composition(kind, company::Scope::Element);
            const QString printed = gConn->scalar(s("select group_concat(本文, '') from 作成データ where ") + lines.sql,
                                                  lines.params)
                                        .toString();
            EXPECT_TRUE(printed.contains(s("前項"))) << printed.toStdString();
            EXPECT_TRUE(d.words.value(element).contains(company::refMarker(code))) << d.words.value(element).toStdString();
            // The dictionary's own wording of it may be worded against a 項 deselected: that is
            // reported, rightly.
            const company::Level& l = company::level(kind);
            const db::Where own = key.dictionary(kind);
            const QString dictionary = gConn->scalar(s("select group_concat(%1, '') from %2 where ")
                                                             .arg(db::quoted(l.documentTextColumn), db::quoted(l.table)) +
                                                         own.sql,
                                                     own.params)
                                           .toString();
            ASSERT_TRUE(dictionary.contains(company::refMarker(code)));
            if (!company::wordingsAgainstThoseBefore(dictionary).empty()) {
                ++worded;
                return;
            }
            for (const exporting::WordedAgainstGone& w : exporting::readsWrong(d).worded)
                EXPECT_FALSE(w.element == element) << w.words.toStdString();
            exporting::DocumentNumbers numbers(*gConn);
            exporting::ElementNames names(*gConn, numbers, style);
            const QString name = names.holder(kind, d.shown[element].key, d.shown[element].number) + s("の「前項」");
            for (const QString& e : exporting::keptWording(*gConn, style, kitei).worded)
                EXPECT_FALSE(e.startsWith(name)) << e.toStdString();
            exporting::WordRequest req;
            req.kind = agreements.contains(kitei) ? exporting::WordKind::Agreement : exporting::WordKind::Regulation;
            req.bunshoCode = style;
            req.kiteiCode = kitei;
            const exporting::WordOutcome word = exporting::sendToWord(*gConn, req);
            EXPECT_TRUE(word.refusal.text.isEmpty()) << word.refusal.text.toStdString();
            EXPECT_FALSE(word.question.text.contains(name)) << word.question.text.toStdString();
        });
    }
    EXPECT_EQ(cases, 44);
    EXPECT_LT(worded, cases / 4);
}

INSTANTIATE_TEST_SUITE_P(Styles, PrintedWording, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

// The rule itself, over document elements given by hand and the shipped dictionary of 01 (its
// 第３０条第２項第１号 made to read 「前項の措置を受ける者」, its 第４０条第２項 to say 前項 twice, and
// the 項 of 第５１条 given the Codes 9 and 10, as another company's file may hold them): a 項 that
// introduces its 号 (次の各号) reads wrong only when none of them is left, 前項 in a 号 counts
// from the 項 that holds it, which may now be the first of its article, the 項 before another are
// counted in the order of their Codes as numbers, and a 項 that says the same words twice is
// named once.
class WordedAgainstGoneRule : public testing_support::ProgramFolder {};

TEST_F(WordedAgainstGoneRule, IntroductionsAndWordingInAnItem) {
    openCompany();
    gConn->execute(s("update 号 set 号 = '前項の措置を受ける者' where 文章形式Code = '1' and 規程Code = '01' and "
                     "条Code = '0030' and 項Code = '02' and Code = '01'"));
    gConn->execute(s("update 項 set 項 = replace(項, '同項の従業員', '前項の従業員') where 文章形式Code = '1' and "
                     "規程Code = '01' and 条Code = '0040' and Code = '02'"));
    ASSERT_EQ(company::wordingsAgainstThoseBefore(gConn->scalar(s("select 項 from 項 where 文章形式Code = '1' and "
                                                                   "規程Code = '01' and 条Code = '0040' and Code = '02'"))
                                                      .toString())
                  .size(),
              2u);
    for (const char* table : {"項", "号"})
        gConn->execute(s("update %1 set %2 = case %2 when '01' then '9' else '10' end where 文章形式Code = '1' and "
                         "規程Code = '01' and 条Code = '0051'")
                           .arg(s(table), s(table) == s("項") ? s("Code") : s("項Code")));
    auto element = [](Kind kind, const char* sho, const char* jo = "", const char* kou = "", const char* gou = "") {
        return exporting::Element{kind, company::ElementKey::fromCodes({}, {}, {s(sho), s(jo), s(kou), s(gou)}).upTo(kind)};
    };
    const struct {
        const char* what;
        std::vector<exporting::Element> kept;
        std::vector<std::pair<exporting::Element, Kind>> named;  // the elements reported, against the level
    } cases[] = {
        {"第４５条第４項 with its 第３号 alone deselected",
         {element(Kind::Chapter, "07"), element(Kind::Article, "07", "0045"), element(Kind::Paragraph, "07", "0045", "04"),
          element(Kind::Item, "07", "0045", "04", "01"), element(Kind::Item, "07", "0045", "04", "02")},
         {}},
        {"第４５条第４項 with every 号 deselected",
         {element(Kind::Chapter, "07"), element(Kind::Article, "07", "0045"), element(Kind::Paragraph, "07", "0045", "04")},
         {{element(Kind::Paragraph, "07", "0045", "04"), Kind::Item}}},
        {"前項 in a 号 of a 項 now the first of its article",
         {element(Kind::Chapter, "05"), element(Kind::Article, "05", "0030"), element(Kind::Paragraph, "05", "0030", "02"),
          element(Kind::Item, "05", "0030", "02", "01")},
         {{element(Kind::Item, "05", "0030", "02", "01"), Kind::Paragraph}}},
        {"前項 in a 号 of a 項 whose 項 before it is kept",
         {element(Kind::Chapter, "05"), element(Kind::Article, "05", "0030"), element(Kind::Paragraph, "05", "0030", "01"),
          element(Kind::Paragraph, "05", "0030", "02"), element(Kind::Item, "05", "0030", "02", "01")},
         {}},
        {"第５１条第１０項 「前項の保健指導…」 with its 第９項 deselected",
         {element(Kind::Chapter, "07"), element(Kind::Article, "07", "0051"), element(Kind::Paragraph, "07", "0051", "10")},
         {{element(Kind::Paragraph, "07", "0051", "10"), Kind::Paragraph}}},
        {"第４０条第２項, holding 前項 twice, with its 第１項 deselected",
         {element(Kind::Chapter, "05"), element(Kind::Article, "05", "0040"), element(Kind::Paragraph, "05", "0040", "02")},
         {{element(Kind::Paragraph, "05", "0040", "02"), Kind::Paragraph}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exporting::DocumentElements d;
        d.order = c.kept;
        exporting::readDictionary(*gConn, kStyle, s("01"), d);
        std::vector<std::pair<exporting::Element, Kind>> named;
        for (const exporting::WordedAgainstGone& w : exporting::readsWrong(d).worded) named.emplace_back(w.element, w.against);
        EXPECT_EQ(named.size(), c.named.size());
        for (size_t i = 0; i < named.size() && i < c.named.size(); ++i) {
            EXPECT_EQ(named[i].first, c.named[i].first);
            EXPECT_EQ(named[i].second, c.named[i].second);
        }
    }
}

// The way out of the creation-order refusal followed in rounds, as a clerk follows a list cut
// at 20: 01 built alone, with the first 項 of every article that has more than one made to
// refer to a regulation that is not built (what refers to it or is worded against it goes
// with it, and a list cut between them leaves that behind for the next round). Each round
// deselects what the refusal names (from the last, so that the numbers of those still to take
// stay as named) and builds again, until the refusal is gone; then nothing prints as its
// marker and nothing is worded against what went. A 項 that defines a term is no seed: the way
// out would take every use of the term with it (「会社」 of 第１条 is used all through), which
// the template build keeps from any 項 that refers to another regulation.
class WayOutInRounds : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // The 項 of each article, in order: chapter, article, code.
        std::vector<std::vector<QStringList>> articles;
        const db::Recordset rs = gConn->query(
            s("select 章Code, 条Code, Code, 項 from 項 where 文章形式Code = ? and 規程Code = '01' and 結合 in ('', '0', '1') "
              "order by 条Code, Code"),
            {kStyle});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QStringList row{rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString(),
                                  rs.valueAt(r, 3).toString()};
            if (articles.empty() || articles.back().front()[1] != row[1]) articles.emplace_back();
            articles.back().push_back(row);
        }
        int seeds = 0;
        for (const std::vector<QStringList>& a : articles) {
            const auto [first, last] = seeded();
            if (a.size() < 2 || !company::definitionsIn(a.front()[3]).empty() || a.front()[1] < first ||
                a.front()[1] > last)
                continue;
            const QStringList& seed = a.front();
            const QString ref = QString::number(9000 + seeds++);
            gConn->execute(s("update 項 set 項 = 項 || ? where 文章形式Code = ? and 規程Code = '01' and 条Code = ? "
                             "and Code = ? and 結合 in ('', '0', '1')"),
                           {company::refMarker(ref), kStyle, seed[1], seed[2]});
            gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                             "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■種別) "
                             "values (?, '01', ?, ?, ?, '', '', '', '', '4', '99', '1')"),
                           {ref, seed[0], seed[1], seed[2]});
        }
        ASSERT_GT(seeds, 5);
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s("01")).text, QString());
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
    }

    // The first and the last article whose first 項 is made to refer to a regulation not built.
    virtual std::pair<QString, QString> seeded() const { return {s("0001"), s("9999")}; }

    // The element a refusal names, found in the document data the refusal was given for, out of
    // the composition.
    void takeOutNamed(const QString& name) {
        const auto e = export_test::namedElement(kStyle, s("01"), name);
        ASSERT_TRUE(e) << name.toStdString();
        ASSERT_TRUE(export_test::takeOut(e->first, e->second));
    }
};

TEST_F(WayOutInRounds, EachRoundNamesWhatIsLeftUntilNothingIs) {
    const QString wayOut = s("「項以下の設定」で選択解除します。\r");
    int rounds = 0;
    bool cut = false;
    for (;;) {
        const exporting::CreationOrder order = exporting::creationOrder(*gConn, s("01"));
        if (order.markers.isEmpty()) break;
        ASSERT_LT(++rounds, 10);
        const QString said = exporting::creationOrderMessage(order);
        ASSERT_TRUE(said.contains(wayOut)) << said.toStdString();
        QStringList named = said.mid(said.indexOf(wayOut) + wayOut.size()).split(s("\r"));
        if (named.last().startsWith(s("ほか"))) {
            named.removeLast();
            cut = true;
        }
        ASSERT_FALSE(named.isEmpty());
        for (auto it = named.crbegin(); it != named.crend(); ++it)
            ASSERT_TRUE(export_test::takeOutNamed(kStyle, s("01"), {*it}));
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    }
    EXPECT_TRUE(cut);
    EXPECT_GE(rounds, 3);
    EXPECT_TRUE(exporting::runReplacement(*gConn, kStyle, s("01")).empty());
    EXPECT_EQ(exporting::keptWording(*gConn, kStyle, s("01")).worded, QStringList());
    // No marker left; no article (項) opening with words against the 項 (号) before it.
    static const QRegularExpression against(s("前(各|[0-9０-９]+|[一二三四五六七八九])?(項|号)"));
    const db::Recordset lines = gConn->query(
        s("select 種別, 番号, 本文 from 作成データ where 規程Code = '01' and 種別 in ('4', '5') order by 順番"));
    for (int r = 0; r < lines.RecordCount(); ++r) {
        const QString text = lines.valueAt(r, 2).toString();
        EXPECT_FALSE(text.contains(company::kReferenceMark)) << text.toStdString();
        const QRegularExpressionMatch m = against.match(text);
        EXPECT_FALSE(lines.valueAt(r, 1).toInt() == 1 && m.hasMatch() &&
                     m.captured(2) == (lines.valueAt(r, 0).toString() == s("4") ? s("項") : s("号")))
            << text.toStdString();
    }
    EXPECT_GT(lines.RecordCount(), 100);
}

// A list cut at 20 begins with what can go alone: followed as far as the refusal names it
// (its first 20), it leaves no marker in a line that points within the regulation at what went.
// Seeded from 第１２条 to 第２４条, the list names 23 and takes 第２０条 whole among its first 20,
// and with it a 号 of 第８３条 that names it (◆0145◆), the last in document order.
class WayOutCutShort : public WayOutInRounds {
protected:
    std::pair<QString, QString> seeded() const override { return {s("0012"), s("0024")}; }
};

TEST_F(WayOutCutShort, TheFirstTwentyLeaveNothingReferringToWhatWent) {
    const QString wayOut = s("「項以下の設定」で選択解除します。");
    const exporting::CreationOrder order = exporting::creationOrder(*gConn, s("01"));
    ASSERT_GT(order.deselect.size(), exporting::kLinesNamedAtMost) << order.deselect.join(s("\n")).toStdString();
    const QStringList named = export_test::listedAfter(exporting::creationOrderMessage(order), wayOut);
    ASSERT_EQ(named.size(), exporting::kLinesNamedAtMost);
    ASSERT_TRUE(export_test::takeOutNamed(kStyle, s("01"), named));
    exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    // Each reference within the regulation whose marker still stands: its target is there.
    const db::Recordset refs =
        gConn->query(s("select * from 変数テーブル番号 where 規程Code = '01' and 変換参照■規程Code = '01'"));
    int standing = 0;
    for (int r = 0; r < refs.RecordCount(); ++r) {
        const QString marker = company::refMarker(refs.valueAt(r, s("Code")).toString());
        if (!gConn->scalar(s("select count(*) from 作成データ where 規程Code = '01' and instr(本文, ?) > 0"), {marker}).toInt())
            continue;
        ++standing;
        const Kind kind = *company::kindOf(refs.valueAt(r, s("変換参照■種別")).toString());
        company::ElementKey target = company::ElementKey::referenceTarget(refs, r);
        target.bunshoCode = kStyle;
        const db::Where w = target.composition(kind, company::Scope::Element);
        EXPECT_TRUE(db::exists(*gConn, company::documentTable(), w)) << marker.toStdString();
    }
    EXPECT_GT(standing, 20);
}

// The two ways out 01's 置換 gives when 賃金規程 第２１条第１項, which 01 第46条第3項 refers to by a
// reference, is not selected, each followed to its end: the 項 selected again in 賃金規程
// (inserted as the first 項, as 項を追加 on the article's top row inserts it) and 賃金規程 built
// again, or the referring 項 of 01 deselected and 01 built again. Then 01's 置換 is done and
// names nothing.
class NotSelectedWayOut : public KeptWording {
protected:
    QString replaceOne() {
        messages.clear();
        frmExport w;
        w.load();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.DataList1->setBoundText(s("01"));
        QTest::mouseClick(w.Command4, Qt::LeftButton);  // 設定項目の置換
        const QString said = messages.messages().empty() ? QString() : messages.last().text;
        w.Unload();
        return said;
    }
    QString chapterOf(const char* kitei, const char* jo) {
        return gConn
            ->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"), {kStyle, s(kitei), s(jo)})
            .toString();
    }
};

TEST_P(NotSelectedWayOut, SelectingTheParagraphAgain) {
    ASSERT_TRUE(replaceOne().contains(s("その項・号を選択し直して")));
    composition::InsertTarget t;
    t.bunshoCode = kStyle;
    t.kiteiCode = s("02");
    t.shoCode = chapterOf("02", "0021");
    t.joCode = s("0021");
    t.sentakuGyou = 0;
    ::Tuika0400(*gConn, t, s("01"));
    ASSERT_TRUE(db::exists(*gConn, company::lowerTable(),
                           company::ElementKey::fromCodes(kStyle, s("02"), {t.shoCode, s("0021"), s("01")})
                               .composition(Kind::Paragraph, company::Scope::Element)));
    exporting::createDocumentData(*gConn, kStyle, s("02"), false);
    exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    EXPECT_EQ(replaceOne(), kDone);
}

TEST_P(NotSelectedWayOut, DeselectingWhatTheRefusalNames) {
    const QString said = replaceOne();
    // The place the refusal names as the one to deselect instead.
    ASSERT_TRUE(said.contains(s("第４６条（年次有給休暇の取得）第３項"))) << said.toStdString();
    ASSERT_TRUE(export_test::takeOut(
        Kind::Paragraph, company::ElementKey::fromCodes(kStyle, s("01"), {chapterOf("01", "0046"), s("0046"), s("03")})));
    exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    EXPECT_EQ(replaceOne(), kDone);
}

INSTANTIATE_TEST_SUITE_P(Followed, NotSelectedWayOut,
                         testing::Values(Sitting{"a paragraph another regulation refers to deselected",
                                                 {{"02", Kind::Paragraph, "0021", "01"}},
                                                 {},
                                                 {},
                                                 nullptr,
                                                 true}));

}  // namespace
