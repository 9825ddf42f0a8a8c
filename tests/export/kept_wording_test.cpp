// What a deselection leaves worded against what is gone, over the shipped dictionary: every
// regulation composed whole and built, then 項 and 号 deselected as 選択解除 takes them out.
// 設定項目の置換 names each kept 項 or 号 whose words point at one that is not selected (and a
// reference to a 項 that is not selected by that 項), and the Word output asks before it prints
// such a text.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "composition/Compose.h"
#include "composition/Tuika.h"
#include "platform/db/Rows.h"
#include "company/Markers.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/Wording.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Fixtures.h"
#include "support/TakeOut.h"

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
            ASSERT_NO_FATAL_FAILURE(testing_support::referByReference(s("01"), s("0046"), s("03"), s("賃金規程"), s("0170"),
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
        ASSERT_NO_FATAL_FAILURE(testing_support::takeOut(
            o.kind, company::ElementKey::fromCodes(kStyle, s(o.kitei), {chapter, s(o.jo), s(o.kou), s(o.gou)})));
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
     {s("第４０条第１項の「前項」（指している項が選択されていません）")}},
    // 第３項 「前２項の規定は…」 now counts the former 第１項; 第１３条's ◆0172◆ pointed at it.
    {"a paragraph in the middle deselected",
     {{"01", Kind::Paragraph, "0007", "02"}},
     {s("第７条第２項の「前２項」（指している項が選択されていません）"),
      s("第１３条第１項第４号②の◆0172◆（参照先：第７条の項「会社は、障害のある従業員について、障害の…」"
        "（選択されていません））")}},
    {"every item of a paragraph deselected",
     {{"01", Kind::Item, "0045", "04", "01"}, {"01", Kind::Item, "0045", "04", "02"}, {"01", Kind::Item, "0045", "04", "03"}},
     {s("第４５条第４項の「次の各号」（号がすべて選択されていません）")}},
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
    {"two before in kanji, the first of them deselected",
     {{"01", Kind::Paragraph, "0007", "01"}},
     {s("第７条第２項の「前二項」（指している項が選択されていません）")},
     {},
     "update 項 set 項 = replace(項, '前２項', '前二項') where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0007'"},
};

INSTANTIATE_TEST_SUITE_P(Sittings, KeptWording, testing::ValuesIn(kSittings),
                         [](const testing::TestParamInfo<Sitting>& info) { return "sitting" + std::to_string(info.index); });

// The way out of the creation-order refusal followed in rounds, as a clerk follows a list cut
// at 20: 01 built alone, with the first 項 of every article that has more than one made to
// refer to a regulation that is not built (what refers to it or is worded against it goes
// with it, and a list cut between them leaves that behind for the next round). Each round
// deselects what the refusal names (from the last, so that the numbers of those still to take
// stay as named) and builds again, until the refusal is gone; then nothing prints as its
// marker and nothing is worded against what went.
class WayOutInRounds : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // The 項 of each article, in order: chapter, article, code.
        std::vector<std::vector<QStringList>> articles;
        const db::Recordset rs = gConn->query(
            s("select 章Code, 条Code, Code from 項 where 文章形式Code = ? and 規程Code = '01' and 結合 in ('', '0', '1') "
              "order by 条Code, Code"),
            {kStyle});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QStringList row{rs.valueAt(r, 0).toString(), rs.valueAt(r, 1).toString(), rs.valueAt(r, 2).toString()};
            if (articles.empty() || articles.back().front()[1] != row[1]) articles.emplace_back();
            articles.back().push_back(row);
        }
        int seeds = 0;
        for (const std::vector<QStringList>& a : articles) {
            if (a.size() < 2) continue;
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
        ASSERT_GT(seeds, 40);
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s("01")).text, QString());
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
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
            ASSERT_NO_FATAL_FAILURE(testing_support::takeOutNamed(kStyle, s("01"), *it));
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    }
    EXPECT_TRUE(cut);
    EXPECT_GE(rounds, 3);
    EXPECT_TRUE(exporting::runReplacement(*gConn, kStyle, s("01")).empty());
    EXPECT_EQ(exporting::wordedAgainstWhatIsGone(*gConn, kStyle, s("01")), QStringList());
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
    ASSERT_NO_FATAL_FAILURE(testing_support::takeOut(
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
