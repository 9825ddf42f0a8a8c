// The rules a client needs print whatever it builds here. Each regulation of the template is
// composed whole and built alone, the others left as a client keeps them outside the program;
// the creation-order refusal's way out is followed in rounds (what it names deselected,
// データ作成 again, until nothing refers to a regulation not built), then 置換 runs. Nothing
// prints as its marker or worded against what went, every term the document defines is used
// in it, and the rules that name what the client has in any case -- the 36協定, the 就業規則 and
// its disciplinary rules, the harassment desk, the 賃金規程 -- still print, each regulation by the
// name the company gives it, in both writing styles.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <tuple>

#include "company/Definitions.h"
#include "company/Markers.h"
#include "company/Naming.h"
#include "composition/Compose.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WayOut.h"
#include "export/Wording.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "support/Checks.h"
#include "support/Fixtures.h"
#include "Deselections.h"
#include "Renaming.h"

namespace {

using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

// 変換参照■種別 of a reference to the name of a regulation, as the company file stores it.
const QString kNameKind = QStringLiteral("12");

// The template company with every regulation of the style composed whole (as `composed` says),
// nothing built.
class WayOutClauses : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {style});
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        ASSERT_EQ(regulations.size(), 6);
        for (const QString& code : regulations)
            if (!composed || composed(code)) ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
    }

    // データ作成 of the regulation; its effective date the first time.
    void build(const QString& code) {
        exporting::createDocumentData(*gConn, style, code, false);
        if (!dated.contains(code))
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {style, code});
        dated << code;
    }

    // データ作成 of the regulation, then the creation-order refusal's way out followed in rounds
    // (what it names deselected, データ作成 again) until nothing refers to a regulation not built:
    // what it named, as it named it.
    QStringList buildFollowingTheWayOut(const QString& code) {
        build(code);
        QStringList named;
        for (int rounds = 0;; ++rounds) {
            const exporting::CreationOrder order = exporting::creationOrder(*gConn, code);
            if (order.markers.isEmpty()) break;
            EXPECT_LT(rounds, 5);
            EXPECT_FALSE(order.deselect.isEmpty()) << exporting::creationOrderMessage(order).toStdString();
            if (rounds >= 5 || order.deselect.isEmpty()) break;
            named += order.deselect;
            // From the last, so that the numbers of those still to take stay as named.
            for (auto it = order.deselect.crbegin(); it != order.deselect.crend(); ++it)
                EXPECT_TRUE(export_test::takeOutNamed(style, code, {*it}));
            build(code);
        }
        return named;
    }

    // The lines of the regulation's document data, in order.
    QStringList lines(const QString& code) {
        QStringList out;
        const db::Recordset rs =
            gConn->query(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? order by 順番"), {style, code});
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    }

    // The element of the regulation at its codes (the chapter looked up) out of the composition.
    void takeOut(Kind kind, const QString& code, const QString& article, const QString& paragraph,
                 const QString& item = {}) {
        const QString chapter = gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
                                              {style, code, article})
                                    .toString();
        ASSERT_TRUE(export_test::takeOut(
            kind, company::ElementKey::fromCodes(style, code, {chapter, article, paragraph, item})));
    }

    QString style = QStringLiteral("1");
    std::function<bool(const QString& code)> composed;  // none: every regulation
    QStringList regulations, dated;
};

// A regulation built alone: what the way out takes (as the refusal names it, over every round,
// with the Codes its row views show) and what it still prints once followed.
struct Alone {
    const char* kitei;
    std::vector<const char*> taken;
    std::vector<const char*> printed;
};

void PrintTo(const Alone& a, std::ostream* os) { *os << a.kitei; }

class BuiltAlone : public WayOutClauses, public testing::WithParamInterface<std::tuple<Alone, const char*>> {
protected:
    void SetUp() override {
        style = s(std::get<1>(GetParam()));
        WayOutClauses::SetUp();
    }
};

TEST_P(BuiltAlone, TheWayOutKeepsEveryRuleTheClientNeeds) {
    const Alone& alone = std::get<0>(GetParam());
    const QString code = s(alone.kitei);
    const QStringList named = buildFollowingTheWayOut(code);
    QStringList taken;
    for (const char* t : alone.taken) taken << s(t);
    EXPECT_EQ(named, taken);
    EXPECT_TRUE(exporting::runReplacement(*gConn, style, code).empty());
    EXPECT_EQ(exporting::keptWording(*gConn, style, code).worded, QStringList());
    const QStringList printed = lines(code);
    const QString document = printed.join(QLatin1Char('\n'));
    EXPECT_FALSE(document.contains(company::kReferenceMark)) << document.toStdString();
    for (const char* p : alone.printed)
        EXPECT_TRUE(document.contains(s(p))) << p << "\ndeselected: " << named.join(s(" ")).toStdString();
    // Every term the document defines is used in it beyond its definitions wherever the whole
    // regulation uses it: no way out leaves a definition behind the only text that used it. (A
    // kind of worker the 就業規則 defines for the client's own contracts and slots, which no rule
    // of it names, is used nowhere.)
    std::map<QString, int> defined, definedInTheWhole;
    for (const QString& line : printed)
        for (const company::Definition& d : company::definitionsIn(line)) ++defined[d.term];
    QString whole;
    for (const export_test::Text& e : export_test::texts(style, code, true)) {
        whole += e.text + QLatin1Char('\n');
        for (const company::Definition& d : company::definitionsIn(e.text)) ++definedInTheWhole[d.term];
    }
    EXPECT_FALSE(defined.empty());
    for (const auto& [term, definitions] : defined)
        if (whole.count(term) > definedInTheWhole[term])
            EXPECT_GT(document.count(term), definitions)
                << "「" << term.toStdString() << "」 defined and not used\ndeselected: " << named.join(s(" ")).toStdString();
}

// What prints is cut before the ending of its sentence, which differs between the styles.
const Alone kAlone[] = {
    // 51 not built: overtime is ordered within the 36協定 the company has whether or not it
    // drafts it here, and the rest period the agreement chooses binds. 02 and 03 not built: the
    // matters of pay and of childcare and care leave, which every 就業規則 holds, are delegated
    // to them by their names; only retirement pay, which a company may not have, goes with 04.
    {"01",
     {"第５７条（退職金）〔条0057〕"},
     {"届け出た時間外労働及び休日労働に関する協定（以下「３６協定」という。）に定める範囲内で命",
      "前項の休息時間の確保を定めたときは、その従業員について同項の休息時間を確保",
      "従業員の賃金に関する事項は、別に定める賃金規程によ",
      "労働しなかった時間に対する賃金の取扱いは、賃金規程の定めるところによ",
      "休日労働又は時間外労働に対する割増賃金は、賃金規程の定めるところにより支払",
      "前各項の規定にかかわらず、育児・介護休業等に関する規程の定めるところによ",
      "割増賃金の率及び計算の方法は、賃金規程の定めるところによ",
      "深夜業の制限については、育児・介護休業等に関する規程の定めるところによ",
      "年次有給休暇の期間の賃金は、賃金規程の定めるところによ",
      "その他必要な事項は、別に定める育児・介護休業等に関する規程によ"}},
    // 51 and 52 not built: the rate beyond the limit hours is the agreement's; the deductions an
    // agreement allows are made; the terms are those of the 就業規則, as its special leave; the
    // pay of the childcare and care schemes is the 育児・介護休業等に関する規程's.
    {"02",
     {"第７章（退職金）〔章07〕"},
     {"（以下「会社」という。）の就業規則に基づき", "限度時間を超える部分の割増賃金率は",
      "締結した時間外労働及び休日労働に関する協定で限度時間を超えた", "その協定に定めるところにより賃金から控除",
      "用語の意義は、この規程に定めるもののほか、就業規則の定めるところによ", "就業規則又はこれに基づく規程の定めにより無給とされるもの",
      "就業規則に定める特別休暇のうち有給とされるものの期間については",
      "制度を利用した期間の賃金については、育児・介護休業等に関する規程の定めるところによ"}},
    // 01 not built: harassment over childcare and care leave is still a ground for discipline
    // and has its desk; the flexible measures follow the 就業規則's flextime and telework. 02 not
    // built: the pay of shortened hours is reduced and pro-rated, work during a leave is paid,
    // and the premiums a month without pay cannot deduct are collected, as 03 says, naming the
    // 賃金規程 where it has its own rule; only what rests on 01 第3条 goes, and how the leaves count in
    // the retirement pay 04 fixes, which a client without 04 may not pay.
    {"03",
     {"第２条（定義）第３項〔条0002・項03〕", "第３１条（給与等の取扱い）第４項〔条0031・項04〕"},
     {"に違反する言動を行った従業員は、就業規則の定めるところにより懲戒処分の対象と", "相談窓口で受け付け",
      "この条に定めるもののほか、就業規則のフレックスタイム制及びテレワークに関する定めによ",
      "この規程は、就業規則の規定に基づき定め", "会社は、就業規則の定めにかかわらず",
      "基本給及び賃金規程において欠勤等の控除の１時間当たりの賃金額の算定の基礎とする手当は、その月額に短縮後の"
      "１日の所定労働時間数を短縮前の１日の所定労働時間数で除して得た割合を乗じて得た額",
      "短縮した日の日数には短縮後の月額を、その他の日の日数には短縮前の月額を",
      "賃金規程において欠勤等の控除に用いる１時間当たりの賃金額と",
      "賃金規程において賃金計算期間の中途に入社し、又は退職した者の通勤手当を計算する例により",
      "控除することができない社会保険料等を従業員に請求し、従業員は、賃金規程に定める期限（その定めがないときは、"
      "会社が指定する期限）までにこれを会社に支払わなければ"}},
    // 03 not built: the leaves count in the service as 04 itself chooses. 01 not built: a 正社員
    // kept on after 定年 is paid for the 定年 the client's 就業規則 sets. The payment is held only
    // where 第1項 or 第2項 may reach it.
    {"04",
     {},
     {"会社は、第１項又は第２項の規定により退職金の全部又は一部を支給しないこととなるかどうかを調査している間は、"
      "第７条第１項の規定にかかわらず、その退職金の支払を保留することがあ",
      "就業規則に定める正社員に適用", "就業規則の規定に基づき定め",
      "就業規則に定める定年による退職の日に定年により退職したものとみな",
      "用語の意義は、この規程に定めるもののほか、就業規則の定めるところによ",
      "介護休業並びに育児休業に関する制度に準ずる措置として講ずる休業の期間は、勤続年数の計算に当たっては、勤続しなかったものとして取り扱"}},
    {"51", {}, {"の休息時間は、就業規則に定める勤務間インターバルの休息時間と"}},
    // 02 not built: the pay day is the 賃金規程's, named by its name.
    {"52", {}, {"毎月の賃金支払日に支払う賃金から行", "の賃金支払日は、賃金規程に定める賃金支払日と"}},
};

INSTANTIATE_TEST_SUITE_P(Regulations, BuiltAlone, testing::Combine(testing::ValuesIn(kAlone), testing::Values("1", "2")),
                         [](const testing::TestParamInfo<std::tuple<Alone, const char*>>& info) {
                             return "r" + std::string(std::get<0>(info.param).kitei) + "_style" + std::get<1>(info.param);
                         });

// Every regulation renamed in ディクショナリ管理 (its 正式名称 in the 規程 records of the style, by
// the window a clerk uses), then each set of regulations a client builds here composed whole,
// built, the creation order's way out followed and 置換 run, the others kept outside the
// program: each prints every other regulation it names by the new name, whether that one is
// built or not, no old name is left, and the way out takes only what refers to a regulation not
// built (never what names one).
struct Renamed {
    const char* what;
    std::vector<const char*> built;
    std::map<std::string, std::vector<const char*>> taken;  // by regulation; none: nothing
};

void PrintTo(const Renamed& r, std::ostream* os) { *os << r.what; }

// The names the regulations are given, none holding an old one.
const std::map<QString, QString> kNewNames = {
    {"01", "社員就業規程"}, {"02", "給与規程"}, {"03", "育児介護休業規程"}, {"04", "退職手当規程"},
    {"51", "時間外・休日労働に関する協定"}, {"52", "賃金控除に関する協定"}};

class RenamedSets : public WayOutClauses, public testing::WithParamInterface<std::tuple<Renamed, const char*>> {
protected:
    void SetUp() override {
        style = s(std::get<1>(GetParam()));
        const std::vector<const char*>& built = std::get<0>(GetParam()).built;
        composed = [built](const QString& code) {
            return std::find_if(built.begin(), built.end(), [&](const char* b) { return code == s(b); }) != built.end();
        };
        WayOutClauses::SetUp();
    }
};

TEST_P(RenamedSets, EachPrintsTheNewNamesAndTheWayOutTakesNoName) {
    const Renamed& set = std::get<0>(GetParam());
    testing_support::MessageRecorder messages;
    std::map<QString, QString> oldNames;
    for (const auto& [code, name] : kNewNames) {
        oldNames[code] = gConn->scalar(s("select 正式名称 from 規程 where 文章形式Code = ? and Code = ?"), {style, code}).toString();
        ASSERT_NO_FATAL_FAILURE(export_test::renameInTheDictionary(messages, style, code, name));
    }
    // データ作成 of every regulation of the set first: each waits only for the lines of those it
    // refers to.
    for (const char* b : set.built) build(s(b));
    for (const char* b : set.built) {
        const QString code = s(b);
        SCOPED_TRACE(b);
        const QStringList named = buildFollowingTheWayOut(code);
        QStringList taken;
        if (const auto t = set.taken.find(std::string(b)); t != set.taken.end())
            for (const char* x : t->second) taken << s(x);
        EXPECT_EQ(named, taken);
        EXPECT_TRUE(exporting::runReplacement(*gConn, style, code).empty());
        const QString document = lines(code).join(QLatin1Char('\n'));
        EXPECT_FALSE(document.contains(company::kReferenceMark)) << document.toStdString();
        for (const auto& [other, old] : oldNames)
            EXPECT_FALSE(document.contains(old)) << "the old name " << old.toStdString() << " in " << b;
        // Each name of a regulation prints the new name in the line that holds it, which the way
        // out left in place.
        const db::Recordset names = gConn->query(
            s("select * from 変数テーブル番号 where 規程Code = ? and 変換参照■種別 = ?"), {code, kNameKind});
        ASSERT_GT(names.RecordCount(), 0);
        for (int r = 0; r < names.RecordCount(); ++r) {
            const company::ElementKey owner = company::ElementKey::fromRow(names, r);
            const QString target = names.valueAt(r, s("変換参照■規程Code")).toString();
            const QStringList holder = testing_support::queryLines(
                *gConn, s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? and 条Code = ? and 項Code = ? "
                          "and 種別 = ?"),
                {style, code, owner.joCode, owner.kouCode, names.valueAt(r, s("種別"))});
            EXPECT_TRUE(holder.join(QString()).contains(kNewNames.at(target)))
                << "◆" << names.valueAt(r, s("Code")).toString().toStdString() << "◆ of " << b << ": "
                << holder.join(s("|")).toStdString();
            // The 選択解除 question of a chapter of the regulation named never names the line
            // that names it for naming it: nothing goes with a name. (It may name it for a term
            // it takes from that regulation.)
            const db::Recordset chapters = gConn->query(
                s("select 章Code from 作成データ補助～条 where 文章形式Code = ? and 規程Code = ? and 種別 = '2'"), {style, target});
            for (int c = 0; c < chapters.RecordCount(); ++c)
                for (const company::Naming& n : company::namedBy(
                         *gConn, Kind::Chapter,
                         company::ElementKey::fromCodes(style, target, {chapters.valueAt(c, 0).toString()})))
                    EXPECT_FALSE(n.key.kiteiCode == code && n.key.codes(Kind::Paragraph) == owner.codes(Kind::Paragraph) &&
                                 n.why.contains(s("参照")))
                        << n.name.toStdString() << " named for " << target.toStdString();
        }
    }
}

const Renamed kRenamed[] = {
    {"everything", {"01", "02", "03", "04", "51", "52"}, {}},
    {"without51", {"01", "02", "03", "04", "52"}, {}},
    {"without01", {"02", "03", "04", "51", "52"}, {{"03", {"第２条（定義）第３項〔条0002・項03〕"}}}},
    {"only02", {"02"}, {{"02", {"第７章（退職金）〔章07〕"}}}},
    {"only03", {"03"}, {{"03", {"第２条（定義）第３項〔条0002・項03〕", "第３１条（給与等の取扱い）第４項〔条0031・項04〕"}}}},
    {"only04", {"04"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Sets, RenamedSets, testing::Combine(testing::ValuesIn(kRenamed), testing::Values("1", "2")),
                         [](const testing::TestParamInfo<std::tuple<Renamed, const char*>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_style" + std::get<1>(info.param);
                         });

// The measures the company offers are printed as it chooses them: without the leave in place of
// shortened hours (03 第23条第4項第1号) and the short hours among the flexible measures (第24条第1項
// 第5号), every regulation built, 03's 置換 leaves nothing unresolved or worded against what
// went, and 第31条 still prints the pay of the leaves and the bonus of shortened hours.
TEST_F(WayOutClauses, MeasuresNotOfferedTakeNoPayRuleWithThem) {
    ASSERT_NO_FATAL_FAILURE(takeOut(Kind::Item, s("03"), s("0023"), s("04"), s("01")));
    ASSERT_NO_FATAL_FAILURE(takeOut(Kind::Item, s("03"), s("0024"), s("01"), s("05")));
    for (const QString& code : regulations) build(code);
    EXPECT_EQ(exporting::creationOrder(*gConn, s("03")).markers, QString());
    QStringList unresolved;
    exporting::runReplacement(*gConn, style, s("03"), [&](const QString& c) { unresolved << c; });
    EXPECT_EQ(unresolved, QStringList());
    EXPECT_EQ(exporting::keptWording(*gConn, style, s("03")).worded, QStringList());
    const QString document = lines(s("03")).join(QLatin1Char('\n'));
    EXPECT_FALSE(document.contains(company::kReferenceMark));
    for (const char* p : {"基本給その他の月ごとに支払う賃金は支給しない",
                          "賞与の算定に用いる基本給その他の賃金の月額は短縮により減額される前の月額とし",
                          "の休業の期間の取扱いは、退職金規程の定めるところによ"})
        EXPECT_TRUE(document.contains(s(p))) << p;
}


// A client without one kind of worker (or with 正社員 alone) deselects the 項 of 01 第3条 that
// defines it, with 01, 02 and 04 composed whole and built: 置換's report advises
// to deselect exactly the rules of that kind alone, in 01 and in nothing of 02 and 04, which take
// their terms from the 就業規則. Followed, nothing reads wrong, no document names a kind it
// lacks, no 項 prints a lone 号 (which the Word output marks for deletion), and every rule the
// kinds kept need still prints: the rules of those who convert to an open-ended contract, who
// stay in a kind whichever goes, and the retirement pay of a 正社員 kept on after 定年.
struct KindOfWorker {
    const char* paragraph;  // its 項 of 01 第3条
    const char* name;
    std::vector<const char*> ownRules;  // what prints of the rules of this kind alone
};

const KindOfWorker kKinds[] = {
    {"05", "契約社員", {}},
    {"06", "パートタイム従業員", {}},
    {"07", "無期転換社員", {}},
    {"08", "嘱託社員", {"嘱託社員（１週間の所定労働時間が正社員より短い者を除く。）の始業及び終業の時刻"}},
};

struct WithoutKinds {
    const char* what;
    std::vector<const char*> paragraphs;  // deselected
    std::vector<const char*> advised;  // in 01
};

void PrintTo(const WithoutKinds& w, std::ostream* os) { *os << w.what; }

class KindsOfWorker : public WayOutClauses, public testing::WithParamInterface<std::tuple<WithoutKinds, const char*>> {
protected:
    void SetUp() override {
        style = s(std::get<1>(GetParam()));
        composed = [](const QString& code) { return code == s("01") || code == s("02") || code == s("04"); };
        WayOutClauses::SetUp();
    }
    const QStringList built = {s("02"), s("04"), s("01")};
};

TEST_P(KindsOfWorker, ADroppedKindTakesItsOwnRulesAlone) {
    const WithoutKinds& without = std::get<0>(GetParam());
    // The 選択解除 question of each 項, asked as the clerk deselects them one after the other,
    // names the same elements.
    QStringList asked, advisedIn01;
    for (const char* paragraph : without.paragraphs) {
        for (const company::Naming& n : company::namedBy(
                 *gConn, Kind::Paragraph, company::ElementKey::fromCodes(style, s("01"), {s("01"), s("0003"), s(paragraph)})))
            asked << n.name;
        ASSERT_NO_FATAL_FAILURE(takeOut(Kind::Paragraph, s("01"), s("0003"), s(paragraph)));
    }
    static const QRegularExpression heading(s("（[^）]*）"));
    for (const char* a : without.advised) advisedIn01 << s(a).remove(heading);
    asked.sort();
    advisedIn01.sort();
    EXPECT_EQ(asked, advisedIn01);
    for (const QString& code : built) build(code);
    for (const QString& code : built) {
        QStringList advised;
        if (code == s("01"))
            for (const char* a : without.advised) advised << s(a);
        // What 置換's report, as the export window shows it, advises to deselect; nothing at all
        // where nothing is advised.
        const QString report = export_test::replaced(style, code);
        if (advised.isEmpty()) EXPECT_EQ(report, s("置換処理が完了しました。")) << code.toStdString();
        EXPECT_EQ(export_test::listedAfter(report, s("選択解除します。")), advised) << code.toStdString();
        EXPECT_TRUE(export_test::takeOutNamed(style, code, advised));
    }
    QString printed;
    for (const QString& code : built) {
        build(code);
        EXPECT_EQ(exporting::creationOrder(*gConn, code).markers, QString()) << code.toStdString();
        EXPECT_TRUE(exporting::runReplacement(*gConn, style, code).empty()) << code.toStdString();
        EXPECT_TRUE(exporting::keptWording(*gConn, style, code).isEmpty()) << code.toStdString();
        printed += lines(code).join(QLatin1Char('\n'));
        // No 項 prints a lone 号.
        const db::Recordset lone = gConn->query(
            s("select 条Code, 項Code from 作成データ where 文章形式Code = ? and 規程Code = ? and 種別 = '5' "
              "group by 条Code, 項Code having count(distinct 号Code) = 1"),
            {style, code});
        QStringList loneAt;
        for (int r = 0; r < lone.RecordCount(); ++r) loneAt << lone.valueAt(r, 0).toString() + s("/") + lone.valueAt(r, 1).toString();
        EXPECT_EQ(loneAt, QStringList()) << code.toStdString();
    }
    for (const KindOfWorker& k : kKinds) {
        const bool dropped = std::find_if(without.paragraphs.begin(), without.paragraphs.end(),
                                          [&](const char* p) { return s(p) == s(k.paragraph); }) != without.paragraphs.end();
        EXPECT_EQ(printed.contains(s(k.name)), !dropped) << k.name;
        for (const char* rule : k.ownRules) EXPECT_EQ(printed.contains(s(rule)), !dropped) << rule;
    }
    // The rules of every kind of worker other than 正社員, whichever a client has.
    for (const char* rule : {"特定の雇用形態の従業員について別に規程を定めたときは",
                             "「短時間・有期雇用従業員」とは、期間の定めのある労働契約により雇用される従業員及び１週間の所定労働時間が正社員より"
                             "短い従業員（正社員にあっては、定年に達した後引き続き雇用される者に限る。）",
                             "の規定により期間の定めのない労働契約に転換した従業員のうち、転換した日において",
                             "の規定により期間の定めのない労働契約に転換した従業員の労働条件は",
                             "正社員が定年に達した後引き続き雇用されるときは、この規程の適用については",
                             "その待遇について講ずる措置",
                             "勤続１年以上の正社員以外の従業員（正社員の定年の年齢に達した者を除く。）であって、正社員への転換を希望するもの",
                             "１週間の所定労働時間が正社員より短い従業員（正社員にあっては、定年に達した後引き続き雇用される者に限る。）の"
                             "始業及び終業の時刻並びに休憩時間は",
                             "従業員が定年に達した後引き続き会社に雇用されている期間は",
                             "正社員以外の従業員の賃金について別に規程を定めたときは",
                             "正社員以外の従業員に対する退職金の支給の有無及びその内容は"})
        EXPECT_TRUE(printed.contains(s(rule))) << rule;
}

const WithoutKinds kWithout[] = {
    {"withoutFixedTerm", {"05"}, {}},
    {"withoutPartTime", {"06"}, {}},
    // 無期転換社員 is worded against no 項 before it: it stays without both.
    {"withoutFixedTermAndPartTime", {"05", "06"}, {}},
    {"withoutConverted", {"07"}, {}},
    {"withoutReemployed", {"08"}, {"第３３条（所定労働時間の短い従業員等の労働時間及び休日）第３項〔条0033・項03〕"}},
    // Each kind in a 項 of its own: 第3条 prints 第1項 to 第4項, no list.
    {"regularOnly", {"05", "06", "07", "08"}, {"第３３条（所定労働時間の短い従業員等の労働時間及び休日）第３項〔条0033・項03〕"}},
};

INSTANTIATE_TEST_SUITE_P(Clients, KindsOfWorker, testing::Combine(testing::ValuesIn(kWithout), testing::Values("1", "2")),
                         [](const testing::TestParamInfo<std::tuple<WithoutKinds, const char*>>& info) {
                             return std::string(std::get<0>(info.param).what) + "_style" + std::get<1>(info.param);
                         });

}  // namespace
