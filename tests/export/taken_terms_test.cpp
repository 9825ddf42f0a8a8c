// Terms one regulation takes from another, over the shipped dictionary: 賃金規程 and 退職金規程
// say that their terms mean what 就業規則 defines (この規程における従業員の区分その他の用語の意義は、
// ◆…◆の定めるところによる, the marker a reference to 就業規則's name). Every regulation of a
// style composed whole and built, each element of 就業規則 that defines a term either of them
// uses is deselected in turn: the 選択解除 question names their kept texts that use it, before
// 就業規則's own, and their 置換 report and Word question name the term with as many uses and
// its definition in 就業規則. Where 就業規則 is not composed (kept outside the program), or the
// sentence that takes its terms is not selected, nothing of its terms is named.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Deselections.h"
#include "company/Naming.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

using company::ElementKey;
using company::Kind;
using export_test::codesOf;
using export_test::definitionsOf;
using export_test::standsIn;
using export_test::Text;
using export_test::texts;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kGiver = QStringLiteral("01");
const QStringList kTakers = {QStringLiteral("02"), QStringLiteral("04")};

class TakenTerms : public export_test::ShippedRegulationsOfStyle {
protected:
    // What the export window says of a regulation built and replaced, and what the Word output
    // asks before it prints it.
    std::pair<QString, QString> reportAndQuestion(const QString& kitei) {
        const QString style = GetParam();
        exporting::createDocumentData(*gConn, style, kitei, false);
        const QString report = export_test::replaced(style, kitei);
        return {report, askedBeforeWord(style, kitei)};
    }
};

// Whether an element of 就業規則's dictionary is the only 項 of its article (the removal keeps it).
bool lastParagraph(const QString& style, const Text& t) {
    return t.kind == Kind::Paragraph &&
           gConn->scalar(s("select count(*) from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and 条Code = ? and "
                           "種別 = '4' and 結合 in ('', '0', '1')"),
                         {style, t.key.kiteiCode, t.key.joCode})
                   .toInt() < 2;
}

TEST_P(TakenTerms, AUseInATakingRegulationIsNamedWhereItsDefinitionIsNotSelected) {
    const QString style = GetParam();
    const std::vector<Text> giver = texts(style, kGiver, true);
    const std::vector<std::vector<company::Definition>> given = definitionsOf(giver);
    // The takers as built whole: their texts in the dictionary's words, their own definitions.
    std::map<QString, std::vector<Text>> taker;
    std::map<QString, std::vector<std::vector<company::Definition>>> own;
    for (const QString& t : kTakers) {
        taker[t] = texts(style, t, false);
        own[t] = definitionsOf(taker[t]);
    }
    QStringList named;  // "kitei term" of each use named at least once
    int cases = 0;
    for (size_t x = 0; x < giver.size(); ++x) {
        const Text& definer = giver[x];
        // The terms it (or what stands in it) defines for the whole regulation that a taker uses.
        QStringList terms;
        for (size_t y = x; y < giver.size(); ++y)
            if (standsIn(giver[y], definer))
                for (const company::Definition& d : given[y]) {
                    bool used = false;
                    for (const QString& t : kTakers)
                        for (const Text& u : taker[t]) used = used || u.text.contains(d.term);
                    if (export_test::reachesEverywhere(d) && used && !terms.contains(d.term)) terms << d.term;
                }
        if (terms.isEmpty() || lastParagraph(style, definer)) continue;
        ++cases;
        SCOPED_TRACE((definer.key.codes(definer.kind).join(s("/")) + s(" ") + terms.join(s(","))).toStdString());
        db::takenBack(*gConn, [&] {
            // The question, before anything changes: another regulation's lines first.
            const std::vector<company::Naming> asked = company::namedBy(*gConn, definer.kind, definer.key);
            for (size_t i = 1; i < asked.size(); ++i)
                EXPECT_FALSE(asked[i - 1].key.kiteiCode == kGiver && asked[i].key.kiteiCode != kGiver) << asked[i].name.toStdString();
            ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
            exporting::createDocumentData(*gConn, style, kGiver, false);
            const std::vector<Text> kept = texts(style, kGiver, false);
            const std::vector<std::vector<company::Definition>> keptDefinitions = definitionsOf(kept);
            for (const QString& t : kTakers) {
                const auto [report, question] = reportAndQuestion(t);
                for (const QString& term : terms) {
                    SCOPED_TRACE((t + s(" ") + term).toStdString());
                    bool stillDefined = false;
                    for (const auto& definitions : keptDefinitions)
                        for (const company::Definition& d : definitions)
                            stillDefined = stillDefined || (d.term == term && export_test::reachesEverywhere(d));
                    const QSet<ElementKey> users =
                        stillDefined ? QSet<ElementKey>() : export_test::usesWithoutDefinition(taker[t], own[t], term);
                    QSet<ElementKey> questioned;
                    for (const company::Naming& n : asked)
                        if (n.key.kiteiCode == t && n.why.contains(s("「") + term + s("」の定義")))
                            questioned.insert(n.key.upTo(n.kind));
                    EXPECT_EQ(codesOf(questioned), codesOf(users));
                    const QString entry = export_test::termEntry(report, term);
                    EXPECT_EQ(entry.isEmpty(), users.isEmpty()) << report.toStdString();
                    if (entry.isEmpty() || users.isEmpty()) {
                        EXPECT_TRUE(export_test::termEntry(question, term).isEmpty()) << question.toStdString();
                        continue;
                    }
                    named << t + s(" ") + term;
                    EXPECT_EQ(export_test::usesCounted(entry), users.size()) << entry.toStdString();
                    // The definition lost is named in its regulation.
                    EXPECT_TRUE(entry.contains(s("（定義：就業規則 "))) << entry.toStdString();
                    EXPECT_TRUE(question.contains(entry) || question.contains(s("件"))) << question.toStdString();
                }
            }
        });
    }
    // 第１条第１項 (会社, which both define again), 第３条第１項 (従業員 and 正社員), 第３条第３項
    // (深夜業) and 第３条第４項 (労使協定), at least: the other kinds of worker neither names.
    EXPECT_GE(cases, 4);
    for (const char* t : {"02 従業員", "04 従業員", "02 正社員", "04 正社員", "02 深夜業", "02 労使協定", "04 労使協定"})
        EXPECT_TRUE(named.contains(s(t))) << t << "\n" << named.join(s(", ")).toStdString();
}

// 就業規則 第３条第３項 (深夜業) deselected, and before that 就業規則 taken out of the
// composition (a client that keeps it outside the program) or the sentence of 賃金規程 that takes
// its terms deselected: 賃金規程's 置換 and Word output name nothing of 就業規則's terms; with
// both as composed, they name it.
TEST_P(TakenTerms, NothingIsNamedWhereTheTermsAreNotTakenFromACompositionHere) {
    const QString style = GetParam();
    const ElementKey definer = ElementKey::fromCodes(style, kGiver, {s("01"), s("0003"), s("03")}).upTo(Kind::Paragraph);
    const ElementKey clause = ElementKey::fromCodes(style, s("02"), {s("01"), s("0001"), s("03")}).upTo(Kind::Paragraph);
    const struct {
        const char* what;
        std::function<void()> before;
        bool named;
    } cases[] = {
        {"both composed", [&] { ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, definer)); }, true},
        {"就業規則 not composed",
         [&] {
             for (const char* table : {"作成データ補助～条", "作成データ補助項～"})
                 gConn->execute(s("delete from %1 where 文章形式Code = ? and 規程Code = ?").arg(s(table)), {style, kGiver});
         },
         false},
        {"the sentence that takes its terms deselected",
         [&] {
             ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, clause));
             ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, definer));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::takenBack(*gConn, [&] {
            c.before();
            const auto [report, question] = reportAndQuestion(s("02"));
            EXPECT_EQ(!export_test::termEntry(report, s("深夜業")).isEmpty(), c.named) << report.toStdString();
            EXPECT_EQ(!export_test::termEntry(question, s("深夜業")).isEmpty(), c.named) << question.toStdString();
            if (!c.named) {
                EXPECT_EQ(report, s("置換処理が完了しました。"));
                EXPECT_EQ(question, QString());
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TakenTerms, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
