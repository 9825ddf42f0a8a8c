// Terms one regulation takes from another, over the shipped dictionary: 賃金規程 and 退職金規程
// say that their terms mean what 就業規則 defines (この規程における従業員の区分その他の用語の意義は、
// ◆…◆の定めるところによる, the marker a reference to 就業規則's name). Every regulation of a
// style composed whole and built, each element of 就業規則 that defines a term either of them
// uses is deselected in turn: the 選択解除 question names their kept texts that use it, before
// 就業規則's own, and their 置換 report and Word question name the term with as many uses and
// its definition in 就業規則. Where 就業規則 is not composed (kept outside the program), nothing of its
// terms is named; where the sentence that takes its terms is not selected, it is the definition
// lost of every term it takes.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Deselections.h"
#include "company/Markers.h"
#include "company/Naming.h"
#include "company/WayOut.h"
#include "composition/Compose.h"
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
// composition (a client that keeps it outside the program): 賃金規程's 置換 and Word output name
// nothing of 就業規則's terms; with both as composed, they name it.
TEST_P(TakenTerms, NothingIsNamedWhereTheTermsAreNotTakenFromACompositionHere) {
    const QString style = GetParam();
    const ElementKey definer = ElementKey::fromCodes(style, kGiver, {s("01"), s("0003"), s("03")}).upTo(Kind::Paragraph);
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

// The element of a regulation's dictionary that says its terms are another's: the one whose
// text speaks of 用語の意義 (each taking regulation of the shipped set has one).
Text takingSentence(const QString& style, const QString& kitei) {
    for (const Text& t : texts(style, kitei, true))
        if (t.text.contains(s("用語の意義は"))) return t;
    ADD_FAILURE() << "no sentence that takes terms in " << kitei.toStdString();
    return {};
}

// The element of a regulation's dictionary that defines a term for the whole of it.
Text definerOf(const QString& style, const QString& kitei, const QString& term) {
    const std::vector<Text> all = texts(style, kitei, true);
    const std::vector<std::vector<company::Definition>> defined = definitionsOf(all);
    for (size_t i = 0; i < all.size(); ++i)
        for (const company::Definition& d : defined[i])
            if (d.term == term && export_test::reachesEverywhere(d)) return all[i];
    ADD_FAILURE() << "no definition of " << term.toStdString() << " in " << kitei.toStdString();
    return {};
}

// The terms 就業規則 defines for the whole of it that a text of the taking regulation uses, each
// with the kept texts (as built, without the sentence that takes them) that use it without a
// definition of their own reaching them.
std::map<QString, QSet<ElementKey>> takenUses(const QString& style, const QString& taker, const Text& clause) {
    std::vector<Text> kept;
    for (const Text& t : texts(style, taker, false))
        if (!(t.kind == clause.kind && t.key == clause.key)) kept.push_back(t);
    const std::vector<std::vector<company::Definition>> own = definitionsOf(kept);
    std::map<QString, QSet<ElementKey>> out;
    for (const auto& definitions : definitionsOf(texts(style, kGiver, true)))
        for (const company::Definition& d : definitions)
            if (export_test::reachesEverywhere(d))
                if (const QSet<ElementKey> users = export_test::usesWithoutDefinition(kept, own, d.term); !users.isEmpty())
                    out[d.term] = users;
    return out;
}

// What a term entry names as the definition lost: the words after 定義：.
QString definitionNamed(const QString& entry) {
    const qsizetype at = entry.indexOf(s("（定義："));
    return at < 0 ? QString() : entry.mid(at + 4).chopped(1);
}

// The sentence by which 賃金規程 and 退職金規程 take 就業規則's terms is the definition of every term
// they take: deselected (alone, or with 就業規則's own definition of 深夜業), the 選択解除 question
// names each kept text of its regulation that uses one of them, 置換 names each term with as many
// uses and the sentence as its definition, to be selected again in the regulation's own
// 作成・改訂 first, and the Word output asks.
TEST_P(TakenTerms, TheSentenceThatTakesTheTermsDefinesThem) {
    const QString style = GetParam();
    const Text nightWork = definerOf(style, kGiver, s("深夜業"));
    for (const QString& taker : kTakers) {
        const Text clause = takingSentence(style, taker);
        const std::map<QString, QSet<ElementKey>> uses = takenUses(style, taker, clause);
        ASSERT_TRUE(uses.count(s("従業員")) && uses.count(s("正社員")) && uses.count(s("労使協定"))) << taker.toStdString();
        for (const bool alsoTheDefinition : {false, true}) {
            SCOPED_TRACE((taker + (alsoTheDefinition ? s(" with 深夜業's definition") : s(""))).toStdString());
            db::takenBack(*gConn, [&] {
                if (alsoTheDefinition) {
                    ASSERT_TRUE(export_test::takeOut(nightWork.kind, nightWork.key));
                    exporting::createDocumentData(*gConn, style, kGiver, false);
                }
                // The question, before it goes: the kept texts of its own regulation, for each term
                // (深夜業, whose definition is gone already, reads wrong already).
                std::map<QString, QSet<ElementKey>> asked;
                for (const company::Naming& n : company::namedBy(*gConn, clause.kind, clause.key))
                    for (const auto& [term, users] : uses)
                        if (n.why.contains(s("「") + term + s("」の定義"))) asked[term].insert(n.key.upTo(n.kind));
                for (const auto& [term, users] : uses)
                    EXPECT_EQ(codesOf(asked[term]), codesOf(alsoTheDefinition && term == s("深夜業") ? QSet<ElementKey>() : users))
                        << term.toStdString();
                ASSERT_TRUE(export_test::takeOut(clause.kind, clause.key));
                const auto [report, question] = reportAndQuestion(taker);
                for (const auto& [term, users] : uses) {
                    SCOPED_TRACE(term.toStdString());
                    const QString entry = export_test::termEntry(report, term);
                    ASSERT_FALSE(entry.isEmpty()) << report.toStdString();
                    EXPECT_EQ(export_test::usesCounted(entry), users.size()) << entry.toStdString();
                    // The sentence, in its own regulation, said to be not selected; after it
                    // 就業規則's definition where that went too.
                    const QString definition = definitionNamed(entry);
                    const QString sentence = s("（選択されていません）") + company::gridCodes(clause.kind, clause.key);
                    const QString giver = s("（選択されていません）") + company::gridCodes(nightWork.kind, nightWork.key);
                    if (alsoTheDefinition && term == s("深夜業"))
                        EXPECT_TRUE(definition.contains(sentence + s("、就業規則 ")) && definition.endsWith(giver))
                            << entry.toStdString();
                    else
                        EXPECT_TRUE(definition.endsWith(sentence)) << entry.toStdString();
                    EXPECT_FALSE(definition.startsWith(s("就業規則"))) << entry.toStdString();
                    EXPECT_TRUE(question.contains(entry) || question.contains(s("件"))) << question.toStdString();
                }
                // Selected again first, in the regulation's own 作成・改訂; then 就業規則's definition
                // in its 作成・改訂.
                const QString own = s("［作成・改訂］のその条の「項以下の設定」で、用語を定義している項を選択し直");
                const QString giver = s("［作成・改訂］で「就業規則」を選び、その条の「項以下の設定」で、就業規則の用語を定義している項を選択し直");
                ASSERT_TRUE(report.contains(own)) << report.toStdString();
                const bool nightWorkUsed = alsoTheDefinition && uses.count(s("深夜業"));
                EXPECT_EQ(report.contains(giver), nightWorkUsed) << report.toStdString();
                if (nightWorkUsed) EXPECT_LT(report.indexOf(own), report.indexOf(giver));
            });
        }
    }
}

// The wordings a clerk may type for the sentence that takes 就業規則's terms, in 賃金規程 第１条第３項
// in place of the shipped one, and 就業規則's definition of 深夜業 deselected: 賃金規程's uses of
// 深夜業 are named by the 選択解除 question, 置換 and the Word output wherever the sentence speaks
// of terms (用語, their 意義 or 定義) and names 就業規則 (by a reference, by its formal name or by
// its name on the list), whatever its ending, and nowhere else.
TEST_P(TakenTerms, EveryWordingOfTheSentenceThatTakesTheTermsIsRead) {
    const QString style = GetParam();
    const bool polite = style == s("2");
    const Text clause = takingSentence(style, s("02"));
    const Text nightWork = definerOf(style, kGiver, s("深夜業"));
    // The marker of the shipped sentence, which names 就業規則 by its reference row.
    const QStringList markers = company::markerCodes(clause.text, company::kReferenceMark);
    ASSERT_EQ(markers.size(), 1) << clause.text.toStdString();
    const QString marker = company::refMarker(markers[0]);
    // 就業規則's formal name and its name on the list made different (in both styles: one
    // regulation), so that each is read alone.
    gConn->execute(s("update 規程 set 規程 = '正社員就業規則', 正式名称 = '従業員就業規則' where Code = ?"), {kGiver});
    const struct {
        const char* words;  // the sentence, before its ending; %1 the shipped sentence's marker
        bool takes;
        const char* plainEnd = "る。";     // its ending in である調
        const char* politeEnd = "ります。";  // and in ですます調
        bool itselfUses = false;            // the sentence itself a use of 深夜業
    } cases[] = {
        {"この規程における従業員の区分その他の用語の意義は、%1の定めるところによ", true},
        {"この規程における用語の意義は、%1の例によ", true},
        {"この規程で用いる用語の定義は、%1に定めるところによ", true},
        {"この規程において使用する用語は、%1において使用する用語の例によ", true},
        {"この規程における用語の意義は、従業員就業規則の定めるところによ", true},
        {"この規程における用語の意義は、この規程に定めるもののほか、正社員就業規則の定めるところによ", true},
        {"この規程において使用する用語は、別に定める従業員就業規則において使用する用語の例によ", true},
        {"この規程に定めのない事項については、%1の例によ", false},
        {"この規程における用語の意義は、労働基準法の定めるところによ", false},
        {"この規程における用語の意義は、就業規則の定めるところによ", false},
        // Whatever the ending of a sentence that speaks of terms.
        {"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、%1の定めによ", true},
        {"この規程における用語の意義は、%1によ", true},
        {"この規程における用語の意義は、%1の規定によ", true},
        {"この規程における用語の意義は、%1において定め", true, "る。", "ます。"},
        {"この規程における用語の意義は、%1において定めるところによ", true},
        {"この規程における用語の意義は、従業員就業規則に規定するところによ", true},
        {"この規程で用いる用語の意義は、%1に定義するところによ", true},
        {"この規程で用いる語は、%1で定める意義によ", true},
        {"この規程で用いる用語の意義は、%1に従", true, "う。", "います。"},
        {"この規程における用語の意義は、%1の例に準", true, "ずる。", "じます。"},
        {"この規程における用語の定義については、%1の規定を準用", true, "する。", "します。"},
        {"この規程における用語は、%1における用語と同一の意義を有", true, "する。", "します。"},
        {"この規程における用語の定義は、正社員就業規則のとおりと", true, "する。", "します。"},
        {"この規程の用語は、正社員就業規則上の用語の例によ", true},
        {"この規程においては、従業員就業規則（平成２０年４月１日施行。）に定める用語の意義によ", true},
        // The name in the other width or with a blank inside, a word before it that says which
        // regulation, a part of it after it; 言葉 for 用語; a sentence on terms as the one before.
        {"この規程における用語の意義は、従業員　就業規則の定めによ", true},
        {"この規程における用語の意義は、当社正社員就業規則の定めによ", true},
        {"この規程における用語の意義は、正社員就業規則本則の定めによ", true},
        {"この規程で用いる言葉は、%1で用いる言葉の例によ", true},
        {"この規程に定めのない事項は、%1の定めによる。用語の意義についても、同様と", true, "する。", "します。"},
        // 育児・介護休業等に関する規程, typed with the half-width dot, defines 深夜業 too.
        {"この規程における用語の意義は、従業員就業規則及び育児･介護休業等に関する規程の定めによ", false},
        // 深夜業 defined as 就業規則's.
        {"この規程において深夜業とは、%1に定める深夜業をい", true, "う。", "います。", true},
        // A sentence that names it and speaks of no term, whatever its ending.
        {"この規程に定めのない事項については、%1の定めによ", false},
        {"賃金の支払については、%1に従", false, "う。", "います。"},
        {"服務については、正社員就業規則の規定を準用", false, "する。", "します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const QString ends = s(polite ? c.politeEnd : c.plainEnd);
        db::takenBack(*gConn, [&] {
            gConn->execute(s("update 項 set 項 = ? where 文章形式Code = ? and 規程Code = '02' and 条Code = ? and Code = ?"),
                           {QString(s(c.words)).replace(s("%1"), marker) + ends, style, clause.key.joCode, clause.key.kouCode});
            exporting::createDocumentData(*gConn, style, s("02"), false);
            QSet<ElementKey> users = takenUses(style, s("02"), clause)[s("深夜業")];
            ASSERT_FALSE(users.isEmpty());
            if (c.itselfUses) users.insert(clause.key.upTo(clause.kind));
            QSet<ElementKey> asked;
            for (const company::Naming& n : company::namedBy(*gConn, nightWork.kind, nightWork.key))
                if (n.key.kiteiCode == s("02") && n.why.contains(s("「深夜業」の定義"))) asked.insert(n.key.upTo(n.kind));
            EXPECT_EQ(codesOf(asked), codesOf(c.takes ? users : QSet<ElementKey>()));
            ASSERT_TRUE(export_test::takeOut(nightWork.kind, nightWork.key));
            const auto [report, question] = reportAndQuestion(s("02"));
            const QString entry = export_test::termEntry(report, s("深夜業"));
            EXPECT_EQ(entry.isEmpty(), !c.takes) << report.toStdString();
            EXPECT_EQ(export_test::termEntry(question, s("深夜業")).isEmpty(), !c.takes) << question.toStdString();
            if (c.takes) EXPECT_EQ(export_test::usesCounted(entry), users.size()) << entry.toStdString();
        });
    }
}

// 就業規則's definition of 深夜業 deselected: 賃金規程's report names it alike before 就業規則 is built
// again and after, by the 項 that is not selected, and the Word output's question gives the ways
// the report gives: select it again, change the words of each use, or deselect the uses.
TEST_P(TakenTerms, ALostDefinitionIsNamedAlikeWhetherOrNotItsRegulationWasBuiltAgain) {
    const QString style = GetParam();
    const Text nightWork = definerOf(style, kGiver, s("深夜業"));
    ASSERT_TRUE(export_test::takeOut(nightWork.kind, nightWork.key));
    const auto [before, question] = reportAndQuestion(s("02"));
    exporting::createDocumentData(*gConn, style, kGiver, false);
    const auto [after, questionAfter] = reportAndQuestion(s("02"));
    const QString named = definitionNamed(export_test::termEntry(before, s("深夜業")));
    EXPECT_EQ(named, definitionNamed(export_test::termEntry(after, s("深夜業"))));
    EXPECT_TRUE(named.startsWith(s("就業規則 "))) << named.toStdString();
    EXPECT_TRUE(named.endsWith(s("（選択されていません）") + company::gridCodes(nightWork.kind, nightWork.key)))
        << named.toStdString();
    for (const QString& way : {s("就業規則の用語を定義している項を選択し直"), s("ディクショナリ管理で"), s("次の箇所をすべて選択解除")}) {
        EXPECT_TRUE(after.contains(way)) << way.toStdString() << "\n" << after.toStdString();
        EXPECT_TRUE(questionAfter.contains(way)) << way.toStdString() << "\n" << questionAfter.toStdString();
    }
}

// A regulation of the company's own (Code 70, 届出規程) in the style: 第１条 of five 項, the
// sentence on its 用語 (`sentence`, its ending the style's), a use of 正社員 (就業規則's), one of
// 要介護状態 (育児・介護休業等に関する規程's), one of 深夜業 (which both define), and one that holds
// 正社員 and 深夜業 only inside the names of regulations (正社員就業規則, 深夜業務規程), which use
// neither; its reference ◆0001◆ points at 就業規則 第３条.
// Composed, built and dated.
const QString kOwn = QStringLiteral("70");
using Paragraphs = std::vector<std::pair<const char*, QString>>;
const Paragraphs kUses = {{"71", QStringLiteral("正社員は、届け出る。")},
                          {"72", QStringLiteral("要介護状態にある者は、申し出ることができる。")},
                          {"73", QStringLiteral("深夜業は、命じない。")},
                          {"74", QStringLiteral("正社員就業規則及び深夜業務規程は、適用しない。")}};
void ownRegulation(const QString& style, const QString& sentence, const Paragraphs& uses = kUses) {
    gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 変更フラグ, 正式名称, 選択フラグ, 文章種別) "
                     "values (?, '70', '届出規程', 0, '届出規程', 0, '1')"),
                   {style});
    gConn->execute(s("insert into 章 (文章形式Code, 規程Code, Code, 章, 変更フラグ, 選択フラグ) values (?, '70', '70', '総則', 0, 1)"),
                   {style});
    gConn->execute(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 変更フラグ, 正式名称, 選択フラグ) "
                     "values (?, '70', '70', '7000', '届出', 0, '届出', 1)"),
                   {style});
    Paragraphs paragraphs = {{"70", sentence}};
    paragraphs.insert(paragraphs.end(), uses.begin(), uses.end());
    for (const auto& [code, text] : paragraphs)
        gConn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 項, 結合, 改行, テンプレート, 変数語句, "
                         "変数番号, 変更フラグ, 選択フラグ, 結合種別) values (?, '70', '70', '7000', ?, ?, '0', 0, '0', 0, ?, 0, 1, '0')"),
                       {style, s(code), text, text.contains(u'◆')});
    gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                     "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
                     "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
                     "values ('0001', '70', '70', '7000', '70', '', '', '', '', '4', '01', '01', '0003', '', '', '', '', '', '3')"));
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, kOwn).text, QString());
    exporting::createDocumentData(*gConn, style, kOwn, false);
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, '70', '2026/4/1')"), {style});
}

ElementKey ownParagraph(const QString& style, const char* code) {
    return ElementKey::fromCodes(style, kOwn, {s("70"), s("7000"), s(code)}).upTo(Kind::Paragraph);
}

// A regulation is named in words only where its name stands whole: the sentence of the company's
// own regulation takes the terms of 就業規則 where it names it whole (or by a reference to one of
// its articles, printed 就業規則第３条), whatever stands beside the name, never where the words are
// a longer name that ends with it; naming two regulations, it takes the terms of both; naming
// 賃金規程, which takes 就業規則's, it takes those of both. Each definition the sentence may take
// deselected in turn (就業規則's of 正社員, 育児・介護休業等に関する規程's of 要介護状態): the
// 選択解除 question, 置換 and the Word output name the use in the regulation exactly where the
// sentence takes that one's terms, and no other regulation it takes them from defines the term
// (就業規則's of 深夜業 deselected, 育児・介護休業等に関する規程's still defines it).
TEST_P(TakenTerms, ARegulationIsNamedOnlyByItsWholeName) {
    const QString style = GetParam();
    const QString ends = style == s("2") ? s("ります。") : s("る。");
    const struct {
        const char* term;
        const char* giver;
        const char* use;          // the 項 of the company's regulation that uses it
        const char* alsoDefinedIn;  // another regulation that defines it for the whole of it
    } givers[] = {{"正社員", "01", "71", ""}, {"要介護状態", "03", "72", ""}, {"深夜業", "01", "73", "03"}};
    const struct {
        const char* words;
        QStringList from;  // the regulations whose terms it takes
    } cases[] = {
        {"この規程における用語の意義は、就業規則の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、別に定める就業規則の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、パートタイム従業員就業規則の定めるところによ", {}},
        {"この規程における用語の意義は、嘱託社員就業規則の定めるところによ", {}},
        {"この規程における用語の意義は、旧就業規則の定めるところによ", {}},
        {"この規程における用語の意義は、◆0001◆の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、就業規則及び育児・介護休業等に関する規程の定めるところによ", {s("01"), s("03")}},
        // Read whole: a law, a regulation kept outside, その他, brackets, quotes and blanks beside a name.
        {"この規程における用語の意義は、就業規則及び労働基準法の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、就業規則その他の規程の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、就業規則（パートタイム従業員にあっては、パートタイム従業員就業規則）の定めるところによ",
         {s("01")}},
        {"この規程における用語の意義は、「就業規則」の定めるところによ", {s("01")}},
        {"この規程における用語の意義は、就業規則　及び　育児・介護休業等に関する規程の定めるところによ", {s("01"), s("03")}},
        {"この規程における用語の意義は、パート就業規則の定めるところによ", {}},
        {"この規程で使用する用語は、就業規則で使用する用語の例によ", {s("01")}},
        // 賃金規程 takes 就業規則's terms: taking 賃金規程's takes them too.
        {"この規程における用語の意義は、賃金規程の定めるところによ", {s("02"), s("01")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        db::takenBack(*gConn, [&] {
            ASSERT_NO_FATAL_FAILURE(ownRegulation(style, s(c.words) + ends));
            for (const auto& g : givers) {
                SCOPED_TRACE(g.term);
                const bool takes = c.from.contains(s(g.giver)) && !c.from.contains(s(g.alsoDefinedIn));
                const Text definer = definerOf(style, s(g.giver), s(g.term));
                db::takenBack(*gConn, [&] {
                    QSet<ElementKey> asked;
                    for (const company::Naming& n : company::namedBy(*gConn, definer.kind, definer.key))
                        if (n.key.kiteiCode == kOwn && n.why.contains(s("「%1」の定義").arg(s(g.term))))
                            asked.insert(n.key.upTo(n.kind));
                    EXPECT_EQ(codesOf(asked), codesOf(takes ? QSet<ElementKey>{ownParagraph(style, g.use)} : QSet<ElementKey>()));
                    ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
                    const auto [report, question] = reportAndQuestion(kOwn);
                    EXPECT_EQ(export_test::termEntry(report, s(g.term)).isEmpty(), !takes) << report.toStdString();
                    EXPECT_EQ(export_test::termEntry(question, s(g.term)).isEmpty(), !takes) << question.toStdString();
                    if (!takes) EXPECT_EQ(report, s("置換処理が完了しました。"));
                });
            }
        });
    }
    // The sentence and 就業規則's definition of 正社員 both deselected: the use needs both again,
    // and the report names both.
    ASSERT_NO_FATAL_FAILURE(ownRegulation(style, s(cases[0].words) + ends));
    const Text employee = definerOf(style, kGiver, s("正社員"));
    ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, ownParagraph(style, "70")));
    ASSERT_TRUE(export_test::takeOut(employee.kind, employee.key));
    const auto [report, question] = reportAndQuestion(kOwn);
    const QString named = definitionNamed(export_test::termEntry(report, s("正社員")));
    EXPECT_TRUE(named.contains(s("（選択されていません）〔条7000・項70〕"))) << report.toStdString();
    EXPECT_TRUE(named.contains(s("就業規則 ")) &&
                named.contains(s("（選択されていません）") + company::gridCodes(employee.kind, employee.key)))
        << report.toStdString();
}

// What the report lists to deselect runs through what is not selected in the regulation whose
// terms are taken: the company's regulation defines 正社員 again in a 項 that uses 深夜業, and
// another 項 uses 正社員; 就業規則's definitions of both not selected. The 項 that uses 深夜業 goes,
// and with it the use of 正社員 it alone defined here (就業規則's is not selected either): both
// listed at once, deselected as listed, the next 置換 is done.
TEST_P(TakenTerms, TheListToDeselectRunsThroughWhatIsNotSelectedWhereTheTermsAreTaken) {
    const QString style = GetParam();
    const QString ends = style == s("2") ? s("ります。") : s("る。");
    ASSERT_NO_FATAL_FAILURE(ownRegulation(style, s("この規程における用語の意義は、就業規則の定めるところによ") + ends,
                                          {{"71", s("この規程において正社員とは、深夜業に従事しない者をいう。")},
                                           {"72", s("正社員は、届け出る。")}}));
    for (const char* term : {"正社員", "深夜業"}) {
        const Text definer = definerOf(style, kGiver, s(term));
        ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key)) << term;
    }
    const QString report = reportAndQuestion(kOwn).first;
    const QStringList listed = export_test::listedAfter(report, s("選択解除します。"));
    EXPECT_EQ(listed, (QStringList{s("第１条（届出）第２項〔条7000・項71〕"), s("第１条（届出）第３項〔条7000・項72〕")}))
        << report.toStdString();
    ASSERT_TRUE(export_test::takeOutNamed(style, kOwn, listed));
    EXPECT_EQ(reportAndQuestion(kOwn).first, s("置換処理が完了しました。"));
}

// The sentence that takes 就業規則's terms by a reference to its 第３条 is quoted where it went as a
// definition: with 第３条 gone too, the reference prints nothing there, and the quote names the
// regulation in its place, never 「用語の意義は、の定めると…」.
TEST_P(TakenTerms, AQuotedSentenceKeepsAReferenceThatCannotPrint) {
    const QString style = GetParam();
    const QString ends = style == s("2") ? s("ります。") : s("る。");
    ASSERT_NO_FATAL_FAILURE(ownRegulation(style, s("用語の意義は、◆0001◆の定めるところによ") + ends));
    ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, ownParagraph(style, "70")));
    ASSERT_TRUE(export_test::takeOut(Kind::Article, ElementKey::fromCodes(style, kGiver, {s("01"), s("0003")}).upTo(Kind::Article)));
    exporting::createDocumentData(*gConn, style, kGiver, false);
    const QString named = definitionNamed(export_test::termEntry(reportAndQuestion(kOwn).first, s("正社員")));
    EXPECT_TRUE(named.startsWith(s("第１条の項「用語の意義は、就業規則の定めるところによ…」（選択されていません）〔条7000・項70〕")))
        << named.toStdString();
}

// The sentences of a text, up to each 。 that no bracket holds, as a reader splits them.
QStringList sentencesOf(const QString& text) {
    QStringList out;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (QStringLiteral("（「『").contains(text[i])) ++depth;
        else if (QStringLiteral("）」』").contains(text[i])) depth = std::max(depth - 1, 0);
        else if (text[i] == u'。' && depth == 0) {
            out << text.mid(from, i + 1 - from);
            from = i + 1;
        }
    }
    if (from < text.size()) out << text.mid(from);
    return out;
}

// Every sentence of the shipped dictionary that names another regulation -- by a marker whose
// reference row points into it (its name or one of its elements), or by the words of its name on
// the company's list or its 正式名称, wherever they stand -- read as the program reads that sentence
// alone: the sentences of 賃金規程 and 退職金規程 on their 用語の意義 take 就業規則's terms, and every
// other hands over a matter and takes none, as before.
TEST_P(TakenTerms, EveryShippedSentenceThatNamesAnotherRegulationIsReadAsBefore) {
    const QString style = GetParam();
    const std::map<QString, QStringList> taking = {{s("02〔条0001・項03〕"), {kGiver}}, {s("04〔条0001・項03〕"), {kGiver}}};
    const std::vector<company::NamedRegulation> names = company::regulationNames(*gConn, style);
    QStringList found, met;
    for (const QString& kitei : codes) {
        // The markers of the regulation that point into another, by the element that holds each.
        std::map<std::pair<Kind, QString>, QStringList> outward;
        const db::Recordset rows = gConn->query(
            s("select * from 変数テーブル番号 where 規程Code = ? and 変換参照■規程Code <> ? order by ID"), {kitei, kitei});
        for (int r = 0; r < rows.RecordCount(); ++r)
            if (const std::optional<company::VariableHolder> h = company::variableHolder(rows, r))
                outward[{h->kind, h->key.codes(h->kind).join(s("/"))}] << company::refMarker(rows.valueAt(r, s("Code")).toString());
        for (const Text& e : texts(style, kitei, true)) {
            const QStringList markers = outward[{e.kind, e.key.codes(e.kind).join(s("/"))}];
            for (const QString& sentence : sentencesOf(e.text)) {
                const bool byMarker = std::any_of(markers.begin(), markers.end(), [&](const QString& m) { return sentence.contains(m); });
                const bool byName = std::any_of(names.begin(), names.end(), [&](const company::NamedRegulation& n) {
                    return n.code != kitei && !n.name.isEmpty() && sentence.contains(n.name);
                });
                if (!byMarker && !byName) continue;
                const QString row = kitei + company::gridCodes(e.kind, e.key);
                found << row;
                QStringList from;
                for (const company::TakingClause& c :
                     company::takingClauses(*gConn, ElementKey::fromCodes(style, kitei, {}), {{e.kind, e.key, sentence, -1}}))
                    from << c.from;
                if (!from.isEmpty()) met << row;
                EXPECT_EQ(from, taking.count(row) ? taking.at(row) : QStringList()) << row.toStdString() << " " << sentence.toStdString();
            }
        }
    }
    // Each regulation's references to the others, and its sentence on terms.
    EXPECT_GE(found.size(), 30) << found.join(s(" ")).toStdString();
    for (const auto& [row, from] : taking) EXPECT_TRUE(met.contains(row)) << row.toStdString();
}

// Words for the sentence by which a regulation of the company's own takes 就業規則's terms, as a
// new user types them: whatever word it uses for what of its own is read as 就業規則 has it, it
// takes them, whatever it calls itself (この規程, 届出規程) and whatever joins the names. Its uses of 正社員, and of ３６協定 typed in the other width (36協定), are named by the
// 選択解除 question of 就業規則's definition, by 置換 and by the Word output's question once that is
// deselected; a sentence that hands over a matter names none, and 置換 ends clean.
TEST_P(TakenTerms, ASentenceThatSaysItsOwnWordsAreAnothersTakesThemWhateverTheWord) {
    const QString style = GetParam();
    const bool polite = style == s("2");
    const Paragraphs uses = {{"71", s("正社員は、届け出る。")}, {"72", s("36協定の範囲内で命ずる。")}};
    const struct {
        const char* words;  // before its ending
        bool takes;
        const char* plainEnd = "る。";
        const char* politeEnd = "ります。";
    } cases[] = {
        {"この規程における呼称は、就業規則の定めるところによ", true},
        {"この規程における呼び名は、就業規則の定めるところによ", true},
        {"この規程における呼び方は、就業規則の定めるところによ", true},
        {"この規程における表現は、就業規則の定めるところによ", true},
        {"この規程における言い方は、就業規則の定めるところによ", true},
        {"この規程における語句は、就業規則の定めるところによ", true},
        {"この規程における字句は、就業規則の定めるところによ", true},
        {"この規程における名称は、就業規則の定めるところによ", true},
        {"この規程における従業員の区分は、就業規則の定めるところによ", true},
        {"この規程における従業員の種類は、就業規則の定めるところによ", true},
        {"この規程で「正社員」又は「従業員」と呼ぶ者は、就業規則に定める者をい", true, "う。", "います。"},
        {"この規程における用語の意義は、就業規則・賃金規程の定めるところによ", true},
        {"この規程で使う社員の呼び分けは、就業規則にならう", true, "。", "ものとします。"},
        {"この規程上の呼称は、就業規則の定めるところによ", true},
        {"この規程で定める従業員の区分は、就業規則の定めるところによ", true},
        {"届出規程における呼称は、就業規則の定めるところによ", true},
        {"就業規則又は賃金規程の定めるところによ", true},
        {"この規程における呼称は、就業規則･賃金規程の定めによ", true},
        {"賃金の支払は、就業規則の定めるところによ", false},
        {"届出規程に定めのない事項は、就業規則の定めるところによ", false},
    };
    const struct {
        const char* term;
        const char* use;
    } givers[] = {{"正社員", "71"}, {"３６協定", "72"}};
    for (const auto& c : cases) {
        const QString sentence = s(c.words) + s(polite ? c.politeEnd : c.plainEnd);
        SCOPED_TRACE(sentence.toStdString());
        db::takenBack(*gConn, [&] {
            ASSERT_NO_FATAL_FAILURE(ownRegulation(style, sentence, uses));
            for (const auto& g : givers) {
                SCOPED_TRACE(g.term);
                const Text definer = definerOf(style, kGiver, s(g.term));
                QSet<ElementKey> users;
                if (c.takes) users = {ownParagraph(style, g.use)};
                if (c.takes && sentence.contains(s(g.term))) users.insert(ownParagraph(style, "70"));
                db::takenBack(*gConn, [&] {
                    QSet<ElementKey> asked;
                    for (const company::Naming& n : company::namedBy(*gConn, definer.kind, definer.key))
                        if (n.key.kiteiCode == kOwn && n.why.contains(s("「%1」の定義").arg(s(g.term)))) asked.insert(n.key.upTo(n.kind));
                    EXPECT_EQ(codesOf(asked), codesOf(users));
                    ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
                    const auto [report, question] = reportAndQuestion(kOwn);
                    EXPECT_EQ(export_test::termEntry(report, s(g.term)).isEmpty(), !c.takes) << report.toStdString();
                    EXPECT_EQ(export_test::termEntry(question, s(g.term)).isEmpty(), !c.takes) << question.toStdString();
                    if (!c.takes) EXPECT_EQ(report, s("置換処理が完了しました。"));
                });
            }
        });
    }
}

// 賃金規程 第１条第３項 reworded as a new user may word it, without a word for terms: 「用語の意義」
// changed to 「呼称」, or the sentence cut to the kinds of worker. It takes 就業規則's terms as the
// shipped sentence does: 就業規則 第３条第１項's 選択解除 question names as many of 賃金規程's lines
// as it does for the shipped sentence, and once that is deselected 賃金規程's 置換 names 従業員 and
// 正社員 and the Word output asks.
TEST_P(TakenTerms, TheShippedSentenceWithoutAWordForTermsTakesAsItDid) {
    const QString style = GetParam();
    const Text clause = takingSentence(style, s("02"));
    const ElementKey definer = ElementKey::fromCodes(style, kGiver, {s("01"), s("0003"), s("01")}).upTo(Kind::Paragraph);
    auto namedIn02 = [&] {
        int n = 0;
        for (const company::Naming& named : company::namedBy(*gConn, Kind::Paragraph, definer))
            n += named.key.kiteiCode == s("02");
        return n;
    };
    const int shipped = namedIn02();
    ASSERT_GT(shipped, 0);
    const qsizetype marker = clause.text.indexOf(u'◆');
    ASSERT_GT(marker, 0) << clause.text.toStdString();
    const QString reworded[] = {
        QString(clause.text).replace(s("用語の意義"), s("呼称")),
        s("この規程における従業員の区分は、この規程に定めるもののほか、") + clause.text.mid(marker),
    };
    for (const QString& text : reworded) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_NE(text, clause.text);
        db::takenBack(*gConn, [&] {
            gConn->execute(s("update 項 set 項 = ? where 文章形式Code = ? and 規程Code = '02' and 条Code = ? and Code = ?"),
                           {text, style, clause.key.joCode, clause.key.kouCode});
            exporting::createDocumentData(*gConn, style, s("02"), false);
            EXPECT_EQ(namedIn02(), shipped);
            ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, definer));
            const auto [report, question] = reportAndQuestion(s("02"));
            for (const char* term : {"従業員", "正社員"}) {
                EXPECT_FALSE(export_test::termEntry(report, s(term)).isEmpty()) << term << "\n" << report.toStdString();
                EXPECT_FALSE(export_test::termEntry(question, s(term)).isEmpty()) << term << "\n" << question.toStdString();
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TakenTerms, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
