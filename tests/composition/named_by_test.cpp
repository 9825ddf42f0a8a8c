// Who names an element of a composition, over the shipped dictionary: the kept 項 and 号 (and
// articles, and other regulations' lines) that point at an element about to be deselected by a
// reference, by wording against the 項 or 号 before them, or by a term it defines, as the
// 選択解除 question lists them.

#include <gtest/gtest.h>

#include <algorithm>

#include "company/Naming.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "support/ByReference.h"
#include "support/Fixtures.h"

namespace {

using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");

// An element of a shipped regulation: its level and codes (the chapter is looked up).
struct At {
    const char* kitei;
    Kind kind;
    const char* jo;
    const char* kou = "";
    const char* gou = "";
    const char* sho = "";  // a chapter
};

company::ElementKey keyOf(const At& a) {
    QString chapter = s(a.sho);
    if (*a.jo)
        chapter = gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
                                {kStyle, s(a.kitei), s(a.jo)})
                      .toString();
    return company::ElementKey::fromCodes(kStyle, s(a.kitei), {chapter, s(a.jo), s(a.kou), s(a.gou)}).upTo(a.kind);
}

// The element out of the composition, as 選択解除 of its row takes it out.
void takeOut(const At& a) {
    composition::KaijoTarget t;
    static_cast<company::ElementKey&>(t) = keyOf(a);
    const db::Where w = t.composition(a.kind, company::Scope::Element);
    const QVariant order = gConn->scalar(
        s("select min(順番) from ") + db::quoted(company::level(a.kind).compositionTable) + s(" where ") + w.sql, w.params);
    ASSERT_FALSE(order.isNull());
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, a.kind, t);
}

QStringList namesOf(const std::vector<company::Naming>& named) {
    QStringList out;
    for (const company::Naming& n : named) out << n.name + QStringLiteral("（") + n.why.join(QStringLiteral("、")) + QStringLiteral("）");
    return out;
}

class NamedBy : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        // 育児・介護休業規程 第３０条第５項 made to name the harassment desk of 第２３条第１項 by the
        // reference ◆0136◆ where the template describes it in words, as a company may word its
        // own dictionary: a reference from another regulation into an article.
        ASSERT_NO_FATAL_FAILURE(testing_support::referByReference(
            s("03"), s("0030"), s("05"), s("会社が職場におけるハラスメントに関する相談及び苦情に対応するために設ける相談窓口"),
            s("0136"), {s("01"), s("0023"), s("01")}));
        for (const char* kitei : {"01", "03", "51"})
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s(kitei)).text, QString());
    }
};

// A case: what is taken out of the composition first (as 選択解除 takes it), the element about
// to be deselected, and the kept elements the question names, in document order.
struct Case {
    const char* name;
    std::vector<At> before;
    At element;
    QStringList named;
};

TEST_F(NamedBy, TheKeptElementsThatPointAtWhatIsDeselected) {
    const Case cases[] = {
        // The next 項 is worded against it and uses the term it defines; the last refers to it.
        {"a paragraph: wording, term and reference",
         {},
         {"01", Kind::Paragraph, "0024", "01"},
         {s("第２４条第２項〔条0024・項02〕（「前項」、「顧客等」の定義）"), s("第２４条第４項〔条0024・項04〕（参照）")}},
        // The 項 after the one taken out before counts from the one before it now: its 前項 names
        // the first, and the numbers are those the composition gives now.
        {"siblings counted as the composition keeps them",
         {{"01", Kind::Paragraph, "0024", "02"}},
         {"01", Kind::Paragraph, "0024", "01"},
         {s("第２４条第２項〔条0024・項03〕（「前項」）"), s("第２４条第３項〔条0024・項04〕（参照）")}},
        // A term used all through the regulation, each use once.
        {"a definition used in many articles",
         {},
         {"01", Kind::Paragraph, "0003", "02"},
         {s("第１０条第３項〔条0010・項03〕（「短時間・有期雇用従業員」の定義）"),
          s("第１１条第１項〔条0011・項01〕（「短時間・有期雇用従業員」の定義）"),
          s("第１１条第２項〔条0011・項02〕（「短時間・有期雇用従業員」の定義）"),
          s("第１１条第３項〔条0011・項03〕（「短時間・有期雇用従業員」の定義）"),
          s("第１１条第４項〔条0011・項04〕（「短時間・有期雇用従業員」の定義）"),
          s("第１７条第１項〔条0017・項01〕（「短時間・有期雇用従業員」の定義）"),
          s("第８０条第３項〔条0080・項03〕（「短時間・有期雇用従業員」の定義）"),
          s("第８８条第３項〔条0088・項03〕（「短時間・有期雇用従業員」の定義）")}},
        // Another regulation's reference, before the regulation's own uses, with its name.
        {"a definition and another regulation's reference",
         {},
         {"01", Kind::Paragraph, "0003", "03"},
         {s("育児・介護休業規程 第２条第３項〔条0002・項03〕（参照）"), s("第４０条第２項〔条0040・項02〕（「深夜業」の定義）"),
          s("第４２条第１項〔条0042・項01〕（「深夜業」の定義）"), s("第４３条第１項〔条0043・項01〕（「深夜業」の定義）"),
          s("第４３条第２項〔条0043・項02〕（「深夜業」の定義）"), s("第４３条第３項〔条0043・項03〕（「深夜業」の定義）"),
          s("第５３条第１項〔条0053・項01〕（「深夜業」の定義）"), s("第７２条第１項〔条0072・項01〕（「深夜業」の定義）"),
          s("第７２条第４項〔条0072・項04〕（「深夜業」の定義）")}},
        // The 項 after it holds a reference that prints 前項, to the 項 before it: no wording.
        {"a reference printing 前項 is no wording", {}, {"01", Kind::Paragraph, "0007", "03"}, {}},
        {"wording against two, a reference and one from a sub-item",
         {},
         {"01", Kind::Paragraph, "0007", "02"},
         {s("第７条第３項〔条0007・項03〕（「前２項」）"), s("第７条第４項〔条0007・項04〕（参照）"),
          s("第１３条第１項第４号②〔条0013・項01・号04・①～⑳02〕（参照）")}},
        // References into any of its 項, from this regulation and another (the harassment desk
        // named by reference).
        {"an article", {}, {"01", Kind::Article, "0023"},
         {s("育児・介護休業規程 第３０条第５項〔条0030・項05〕（参照）"), s("第７条第４項〔条0007・項04〕（参照）"),
          s("第１１条第４項〔条0011・項04〕（参照）"), s("第２４条第２項〔条0024・項02〕（参照）"),
          s("第２４条第３項〔条0024・項03〕（参照）")}},
        // 前各号 reads right while another 号 is left before it …
        {"every one before, others left", {}, {"01", Kind::Item, "0019", "01", "01"}, {}},
        // … and names the one left.
        {"every one before, the last left",
         {{"01", Kind::Item, "0019", "01", "02"}, {"01", Kind::Item, "0019", "01", "03"},
          {"01", Kind::Item, "0019", "01", "04"}, {"01", Kind::Item, "0019", "01", "05"},
          {"01", Kind::Item, "0019", "01", "06"}, {"01", Kind::Item, "0019", "01", "07"}},
         {"01", Kind::Item, "0019", "01", "01"},
         {s("第１９条第１項第２号〔条0019・項01・号08〕（「前各号」）")}},
        // The 項 that introduces its 号 names the last one kept.
        {"what introduces its items, the last left",
         {{"01", Kind::Item, "0068", "01", "02"}},
         {"01", Kind::Item, "0068", "01", "01"},
         {s("第６８条第１項〔条0068・項01〕（「次の各号」）")}},
        {"what introduces its items, another left", {}, {"01", Kind::Item, "0068", "01", "01"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gConn->BeginTrans();
        for (const At& a : c.before) ASSERT_NO_FATAL_FAILURE(takeOut(a));
        EXPECT_EQ(namesOf(company::namedBy(*gConn, c.element.kind, keyOf(c.element))), c.named);
        gConn->RollbackTrans();
    }
}

// The preamble of the overtime agreement defines 「会社」, 「事業場」 and 「労働者側」 for every
// article, and itself uses 時間外労働 and 休日労働, which 第１条第１項 defines: the texts that use
// what it defines name it, and a preamble is read for what it defines only, as 置換's report
// reads it (its words come before every definition).
TEST_F(NamedBy, APreambleNamesNothingAndIsNamedForTheTermsItDefines) {
    const QStringList preamble = namesOf(company::namedBy(*gConn, Kind::Preamble, keyOf({"51", Kind::Preamble, ""})));
    ASSERT_EQ(preamble.size(), 13) << preamble.join(s("\n")).toStdString();
    EXPECT_EQ(preamble.front(), s("第１条第１項〔条0001・項01〕（「会社」の定義）"));
    EXPECT_TRUE(preamble.contains(s("第１０条第１項〔条0010・項01〕（「事業場」の定義、「労働者側」の定義）")));
    const QStringList first = namesOf(company::namedBy(*gConn, Kind::Paragraph, keyOf({"51", Kind::Paragraph, "0001", "01"})));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.front(), s("第１条第２項〔条0001・項02〕（「時間外労働」の定義、「休日労働」の定義）"));
    for (const QString& n : first) EXPECT_FALSE(n.startsWith(s("前文"))) << n.toStdString();
}

// The preamble of 就業規則 speaks of 従業員, which 第３条第１項 defines for the whole of the regulation
// (この規則において従業員とは): it is named, first of the regulation's own lines.
TEST_F(NamedBy, APreambleIsNamedForATermDefinedForTheWholeRegulation) {
    const std::vector<company::Naming> named = company::namedBy(*gConn, Kind::Paragraph, keyOf({"01", Kind::Paragraph, "0003", "01"}));
    const auto own = std::find_if(named.begin(), named.end(), [](const company::Naming& n) { return n.key.kiteiCode == s("01"); });
    ASSERT_NE(own, named.end());
    EXPECT_EQ(namesOf({*own}), QStringList{s("前文（「従業員」の定義）")});
}

// The question names at most twenty, then how many more; nothing at all where nothing names the
// element. The lines of another regulation come first, so that a long list of the regulation's
// own uses (「会社」 all through chapter 1) does not hide them.
TEST_F(NamedBy, TheQuestionNamesTwentyThenHowManyMore) {
    const At chapter{"01", Kind::Chapter, "", "", "", "01"};
    const std::vector<company::Naming> all = company::namedBy(*gConn, chapter.kind, keyOf(chapter));
    ASSERT_GT(all.size(), size_t(composition::kNamedAtMost));
    const QStringList lines = composition::namedByNote(*gConn, chapter.kind, keyOf(chapter)).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 2 + 1 + composition::kNamedAtMost + 1);
    EXPECT_EQ(lines[2], s("次の箇所は、この章（その下の条などを含みます）を指しています。選択解除しても、これらの箇所は残り、"
                          "指す先がなくなります。"));
    EXPECT_EQ(lines[3], s("育児・介護休業規程 第２条第３項〔条0002・項03〕（参照）"));
    EXPECT_EQ(lines[3], all.front().name + QStringLiteral("（") + all.front().why.join(QStringLiteral("、")) +
                            QStringLiteral("）"));
    EXPECT_EQ(lines.last(), s("ほか%1件").arg(all.size() - composition::kNamedAtMost));
    const At alone{"01", Kind::Paragraph, "0007", "03"};
    EXPECT_EQ(composition::namedByNote(*gConn, alone.kind, keyOf(alone)), QString());
}

}  // namespace
