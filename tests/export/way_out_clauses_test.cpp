// The rules a client needs print whatever it builds here. Each regulation of the template is
// composed whole and built alone, the others left as a client keeps them outside the program;
// the creation-order refusal's way out is followed in rounds (what it names deselected,
// データ作成 again, until nothing refers to a regulation not built), then 置換 runs. Nothing
// prints as its marker or worded against what went, every term the document defines is used
// in it, and the rules that name in words what the client has in any case -- the 36協定, the
// 就業規則 and its disciplinary rules, the harassment desk -- still print.

#include <gtest/gtest.h>

#include "company/Definitions.h"
#include "company/Markers.h"
#include "composition/Compose.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/Wording.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "support/Fixtures.h"
#include "Deselections.h"

namespace {

using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");

// The template company with every regulation of the style composed whole, nothing built.
class WayOutClauses : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        const db::Recordset rs = gConn->query(s("select Code from 規程 where 文章形式Code = ? order by Code"), {kStyle});
        for (int r = 0; r < rs.RecordCount(); ++r) regulations << rs.valueAt(r, 0).toString();
        ASSERT_EQ(regulations.size(), 6);
        for (const QString& code : regulations)
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, code).text, QString());
    }

    // データ作成 of the regulation; its effective date the first time.
    void build(const QString& code) {
        exporting::createDocumentData(*gConn, kStyle, code, false);
        if (!dated.contains(code))
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {kStyle, code});
        dated << code;
    }

    // The lines of the regulation's document data, in order.
    QStringList lines(const QString& code) {
        QStringList out;
        const db::Recordset rs =
            gConn->query(s("select 本文 from 作成データ where 文章形式Code = ? and 規程Code = ? order by 順番"), {kStyle, code});
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 0).toString();
        return out;
    }

    // The element of the regulation at its codes (the chapter looked up) out of the composition.
    void takeOut(Kind kind, const QString& code, const QString& article, const QString& paragraph,
                 const QString& item = {}) {
        const QString chapter = gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
                                              {kStyle, code, article})
                                    .toString();
        ASSERT_TRUE(export_test::takeOut(
            kind, company::ElementKey::fromCodes(kStyle, code, {chapter, article, paragraph, item})));
    }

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

class BuiltAlone : public WayOutClauses, public testing::WithParamInterface<Alone> {};

TEST_P(BuiltAlone, TheWayOutKeepsEveryRuleTheClientNeeds) {
    const QString code = s(GetParam().kitei);
    build(code);
    QStringList named;
    for (int rounds = 0;; ++rounds) {
        const exporting::CreationOrder order = exporting::creationOrder(*gConn, code);
        if (order.markers.isEmpty()) break;
        ASSERT_LT(rounds, 5);
        ASSERT_FALSE(order.deselect.isEmpty()) << exporting::creationOrderMessage(order).toStdString();
        named += order.deselect;
        // From the last, so that the numbers of those still to take stay as named.
        for (auto it = order.deselect.crbegin(); it != order.deselect.crend(); ++it)
            ASSERT_TRUE(export_test::takeOutNamed(kStyle, code, {*it}));
        build(code);
    }
    QStringList taken;
    for (const char* t : GetParam().taken) taken << s(t);
    EXPECT_EQ(named, taken);
    EXPECT_TRUE(exporting::runReplacement(*gConn, kStyle, code).empty());
    EXPECT_EQ(exporting::wordedAgainstWhatIsGone(*gConn, kStyle, code), QStringList());
    const QStringList printed = lines(code);
    const QString document = printed.join(QLatin1Char('\n'));
    EXPECT_FALSE(document.contains(company::kReferenceMark)) << document.toStdString();
    for (const char* p : GetParam().printed)
        EXPECT_TRUE(document.contains(s(p))) << p << "\ndeselected: " << named.join(s(" ")).toStdString();
    // Every term the document defines is used in it beyond its definitions: no way out leaves
    // a definition behind the only text that used it.
    std::map<QString, int> defined;
    for (const QString& line : printed)
        for (const company::Definition& d : company::definitionsIn(line)) ++defined[d.term];
    EXPECT_FALSE(defined.empty());
    for (const auto& [term, definitions] : defined)
        EXPECT_GT(document.count(term), definitions)
            << "「" << term.toStdString() << "」 defined and not used\ndeselected: " << named.join(s(" ")).toStdString();
}

const Alone kAlone[] = {
    // 51 not built: overtime is ordered within the 36協定 the company has whether or not it
    // drafts it here, and the rest period the agreement chooses binds. 02 and 03 not built: the
    // matters of pay and of childcare and care leave, which every 就業規則 holds, are delegated
    // to them in words; only retirement pay, which a company may not have, goes with 04.
    {"01",
     {"第５７条（退職金）〔条0057〕"},
     {"（以下「３６協定」という。）に定める範囲内で命ずる", "前項の休息時間の確保を定めたときは、その従業員について同項の休息時間を確保する",
      "従業員の賃金に関する事項は、別に定める賃金規程による。",
      "労働しなかった時間に対する賃金の取扱いは、賃金規程の定めるところによる。",
      "休日労働又は時間外労働に対する割増賃金は、賃金規程の定めるところにより支払う。",
      "前各項の規定にかかわらず、育児・介護休業等に関する規程の定めるところによる。",
      "割増賃金の率及び計算の方法は、賃金規程の定めるところによる。",
      "深夜業の制限については、育児・介護休業等に関する規程の定めるところによる。",
      "年次有給休暇の期間の賃金は、賃金規程の定めるところによる。",
      "その他必要な事項は、別に定める育児・介護休業等に関する規程による。"}},
    // 51 and 52 not built: the rate beyond the limit hours is the agreement's; the deductions an
    // agreement allows are made; the terms are those of the 就業規則, as its special leave; the
    // pay of the childcare and care schemes is the 育児・介護休業等に関する規程's.
    {"02",
     {"第７章（退職金）〔章07〕"},
     {"限度時間を超える部分の割増賃金率は", "その協定に定めるところにより賃金から控除する", "用語の意義は",
      "特別休暇のうち有給とされるものの期間については",
      "制度を利用した期間の賃金については、育児・介護休業等に関する規程の定めるところによる。"}},
    // 01 not built: harassment over childcare and care leave is still a ground for discipline
    // and has its desk; the flexible measures follow the 就業規則's flextime and telework. 02 not
    // built: what rests on its own provisions goes.
    {"03",
     {"第２条（定義）第３項〔条0002・項03〕", "第３１条（給与等の取扱い）第６項〔条0031・項06〕",
      "第３１条（給与等の取扱い）第８項〔条0031・項08〕", "第３２条（社会保険料等の取扱い）〔条0032〕"},
     {"に違反する言動を行った従業員は", "懲戒処分の対象とする", "相談窓口で受け付ける",
      "フレックスタイム制又はテレワークを講ずるときは", "の規定に基づき定める"}},
    {"04", {"第５条（勤続年数の計算）第５項〔条0005・項05〕"}, {"正社員に適用する", "の規定に基づき定める"}},
    {"51", {}, {"の休息時間は、"}},
    // 02 not built: the pay day is the 賃金規程's, named in words.
    {"52", {}, {"毎月の賃金支払日に支払う賃金から行う", "の賃金支払日は、賃金規程に定める賃金支払日とする。"}},
};

INSTANTIATE_TEST_SUITE_P(Regulations, BuiltAlone, testing::ValuesIn(kAlone),
                         [](const testing::TestParamInfo<Alone>& info) { return "r" + std::string(info.param.kitei); });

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
    exporting::runReplacement(*gConn, kStyle, s("03"), [&](const QString& c) { unresolved << c; });
    EXPECT_EQ(unresolved, QStringList());
    EXPECT_EQ(exporting::wordedAgainstWhatIsGone(*gConn, kStyle, s("03")), QStringList());
    const QString document = lines(s("03")).join(QLatin1Char('\n'));
    EXPECT_FALSE(document.contains(company::kReferenceMark));
    for (const char* p : {"基本給その他の月ごとに支払う賃金は支給しない",
                          "賞与の算定に用いる基本給その他の賃金の月額は短縮により減額される前の月額とし",
                          "の休業の期間は、勤続しなかったものとして取り扱う"})
        EXPECT_TRUE(document.contains(s(p))) << p;
}

}  // namespace
