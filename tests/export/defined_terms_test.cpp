// A term whose definition is deselected, over the shipped dictionary: every regulation of a
// style composed whole and built, then each element that defines a term (in any form the
// dictionary uses: 以下「X」という, 「X」とは, この規則においてXとは, X（…以下同じ。）, a 号 of a
// definitions list) deselected in turn. The 選択解除 question and 設定項目の置換 name the term
// where a kept element uses it without a definition that reaches it, and nowhere else; the Word
// output asks before it prints such a text.

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "Deselections.h"
#include "company/Definitions.h"
#include "company/Naming.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/Wording.h"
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

using DefinedTerms = export_test::ShippedRegulationsOfStyle;

// Each element of the dictionary that defines a term, or introduces a definitions list, deselected
// alone: the 選択解除 question, asked before, names each kept 項 or 号 that uses a term defined in
// it (or in what stands in it) without a definition that reaches it, and no other for that term;
// 置換 names the term with as many uses, and the Word output asks. 賃金規程 and 退職金規程 take
// the terms of 就業規則 (composed whole here), so what it defines stays defined for them.
TEST_P(DefinedTerms, ATermIsNamedWhereAKeptTextUsesItWithoutItsDefinition) {
    const QString style = GetParam();
    const QStringList takers = {s("02"), s("04")};
    QSet<QString> given;  // what 就業規則 defines for the whole of it
    for (const auto& definitions : definitionsOf(texts(style, s("01"), false)))
        for (const company::Definition& d : definitions)
            if (export_test::reachesEverywhere(d)) given.insert(d.term);
    QStringList listed;  // "kitei term" of each term named at least once
    int definers = 0, skipped = 0;
    for (const QString& kitei : codes) {
        const std::vector<Text> dictionary = texts(style, kitei, true);
        const std::vector<std::vector<company::Definition>> ownDefinitions = definitionsOf(dictionary);
        for (size_t x = 0; x < dictionary.size(); ++x) {
            const Text& definer = dictionary[x];
            // What goes with it: its own definitions and those of what stands in it.
            std::vector<company::Definition> defined;
            for (size_t y = x; y < dictionary.size(); ++y)
                if (standsIn(dictionary[y], definer))
                    defined.insert(defined.end(), ownDefinitions[y].begin(), ownDefinitions[y].end());
            if (ownDefinitions[x].empty() && !company::introducesDefinitions(definer.text)) continue;
            ++definers;
            // The removal keeps an article's last 項.
            if (definer.kind == Kind::Paragraph &&
                gConn->scalar(s("select count(*) from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and "
                                "条Code = ? and 種別 = '4' and 結合 in ('', '0', '1')"),
                              {style, kitei, definer.key.joCode})
                        .toInt() < 2) {
                ++skipped;
                continue;
            }
            SCOPED_TRACE((kitei + s(" ") + definer.key.codes(definer.kind).join(s("/")) + s(" ") + definer.text.left(30))
                             .toStdString());
            db::takenBack(*gConn, [&] {
                // The question, before anything changes: the elements of the regulation it names
                // for each term.
                QHash<QString, QSet<ElementKey>> asked;
                for (const company::Naming& n : company::namedBy(*gConn, definer.kind, definer.key))
                    for (const company::Definition& d : defined)
                        if (n.key.kiteiCode == kitei && n.why.contains(s("「") + d.term + s("」の定義")))
                            asked[d.term].insert(n.key.upTo(n.kind));
                ASSERT_TRUE(export_test::takeOut(definer.kind, definer.key));
                exporting::createDocumentData(*gConn, style, kitei, false);
                // What is kept, in the dictionary's words as データ作成 writes them.
                const std::vector<Text> kept = texts(style, kitei, false);
                const std::vector<std::vector<company::Definition>> keptDefinitions = definitionsOf(kept);
                // The report the export window shows.
                const QString report = export_test::replaced(style, kitei);
                QStringList named;
                for (const QString& line : report.split(QLatin1Char('\r')))
                    if (line.contains(s("」（定義："))) named << line;
                ASSERT_LE(named.size(), exporting::kLinesNamedAtMost);
                const QString question = askedBeforeWord(style, kitei);
                bool anyNamed = false;
                for (const company::Definition& d : defined) {
                    // The kept 項 and 号 … that use it and define it nowhere that reaches them.
                    QSet<ElementKey> users;
                    const bool taken = takers.contains(kitei) && given.contains(d.term);
                    for (const ElementKey& u : export_test::usesWithoutDefinition(kept, keptDefinitions, d.term))
                        for (const Text& t : kept)
                            if (!taken && t.key == u && export_test::reaches(d, definer, t)) users.insert(u);
                    const int uses = int(users.size());
                    EXPECT_EQ(codesOf(asked.value(d.term)), codesOf(users)) << d.term.toStdString();
                    const QString entry = s("の「") + d.term + s("」（定義：");
                    const auto at = std::find_if(named.begin(), named.end(), [&](const QString& n) { return n.contains(entry); });
                    EXPECT_EQ(at != named.end(), uses > 0) << d.term.toStdString() << "\n"
                                                           << named.join(s("\n")).toStdString();
                    if (at == named.end() || uses == 0) {
                        EXPECT_FALSE(question.contains(entry)) << d.term.toStdString();
                        continue;
                    }
                    anyNamed = true;
                    // Word's question names the first five of 置換's list, then how many more.
                    constexpr qsizetype kAsked = 5;
                    const qsizetype position = at - named.begin();
                    EXPECT_TRUE(position < kAsked ? question.contains(*at)
                                                  : question.contains(s("ほか%1件").arg(named.size() - kAsked)))
                        << d.term.toStdString() << "\n" << question.toStdString();
                    listed << kitei + s(" ") + d.term;
                    // The definition quoted whole bracket pairs: 「…（以下「賃金締切日」という。）…」, not
                    // 「…（以下「賃金締…」.
                    const QString definer = at->mid(at->indexOf(entry) + entry.size()).chopped(1);
                    for (const auto& [open, close] : {std::pair{u'「', u'」'}, {u'（', u'）'}, {u'『', u'』'}})
                        EXPECT_EQ(definer.count(QChar(open)), definer.count(QChar(close))) << at->toStdString();
                    // Three uses named, then how many more.
                    const QString where = at->left(at->indexOf(entry));
                    static const QRegularExpression more(s("ほか([0-9]+)箇所$"));
                    const QRegularExpressionMatch m = more.match(where);
                    const int shown = int(where.count(s("、"))) + 1;
                    EXPECT_EQ(shown + (m.hasMatch() ? m.captured(1).toInt() : 0), uses) << at->toStdString();
                    EXPECT_LE(shown, 3);
                }
                if (!anyNamed) return;
                // The report says what went, and how to bring back that level: a 項, 号, ① or イ
                // where 項 and 号 are selected, the preamble on the top line.
                const QString what = company::level(definer.kind).caption;
                EXPECT_TRUE(report.contains(s("定義している") + what + s("が選択されていない用語"))) << report.toStdString();
                EXPECT_TRUE(report.contains(definer.kind == Kind::Preamble
                                                ? s("用語を定義している前文は、［作成・改訂］の条までの設定の一番上の行で")
                                                : s("「項以下の設定」で、") + s("用語を定義している") + what + s("を選択し直")) ||
                            report.contains(s("や用語を定義している") + what + s("を選択し直")))
                    << report.toStdString();
            });
        }
    }
    EXPECT_GT(definers, 30);
    EXPECT_LT(skipped, definers / 4);
    // Among them the terms a clerk met, in every form the dictionary defines them: each printed
    // without its definition and named. (契約社員, パートタイム従業員 and 無期転換社員 have no rule
    // of their own kind alone, so nothing but their 号 names them.)
    for (const char* t : {"01 短時間・有期雇用従業員", "01 顧客等", "01 テレワーク", "01 ストレスチェック", "03 申出者",
                          "03 育児休業開始予定日", "03 制限期間", "51 時間外労働", "51 休日労働", "01 従業員", "01 正社員",
                          "01 嘱託社員", "03 子", "03 対象家族",
                          "03 要介護状態", "03 有期契約従業員", "51 限度時間", "03 配偶者"})
        EXPECT_TRUE(listed.contains(s(t))) << t << "\n" << listed.join(s(", ")).toStdString();
}

// A term defined in two kept places: 就業規則 made to define 「顧客等」 again in 第３条第３項 (as a
// company may word its own dictionary), then 第２４条第１項, which defines it first, deselected.
// While the other definition is kept (true), no use of the term is named, by the question, by
// 置換 or by the Word output; deselected too (false), its use is.
class DefinedAgain : public export_test::ShippedRegulations, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ShippedRegulations::SetUp();
        compose(s("1"));
        gConn->execute(s("update 項 set 項 = 項 || ? where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0003' and "
                         "Code = '03'"),
                       {s("この規則において「顧客等」とは、顧客、取引の相手方その他の事業の利害関係者をいう。")});
    }
};

TEST_P(DefinedAgain, ATermStillDefinedByAnotherKeptElementIsNotNamed) {
    const bool otherKept = GetParam();
    const QString style = s("1"), kitei = s("01");
    const ElementKey first = ElementKey::fromCodes(style, kitei, {s("04"), s("0024"), s("01")}).upTo(Kind::Paragraph);
    const ElementKey again = ElementKey::fromCodes(style, kitei, {s("01"), s("0003"), s("03")}).upTo(Kind::Paragraph);
    if (!otherKept) ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, again));
    QStringList asked;
    for (const company::Naming& n : company::namedBy(*gConn, Kind::Paragraph, first))
        if (n.key.kiteiCode == kitei && n.why.contains(s("「顧客等」の定義"))) asked << n.name;
    ASSERT_TRUE(export_test::takeOut(Kind::Paragraph, first));
    exporting::createDocumentData(*gConn, style, kitei, false);
    const QString reported = export_test::replaced(style, kitei);
    const QString word = askedBeforeWord(style, kitei);
    const QString entry = s("の「顧客等」（定義：");
    if (otherKept) {
        EXPECT_EQ(asked, QStringList());
        EXPECT_FALSE(reported.contains(entry)) << reported.toStdString();
        EXPECT_FALSE(word.contains(entry)) << word.toStdString();
    } else {
        EXPECT_EQ(asked, (QStringList{s("第２４条第２項〔条0024・項02〕")}));
        EXPECT_TRUE(reported.contains(s("第２４条第１項〔条0024・項02〕の「顧客等」（定義："))) << reported.toStdString();
        EXPECT_TRUE(word.contains(entry)) << word.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(OtherDefinition, DefinedAgain, testing::Bool(),
                         [](const auto& info) { return info.param ? "kept" : "deselected"; });

INSTANTIATE_TEST_SUITE_P(Styles, DefinedTerms, testing::Values(QStringLiteral("1"), QStringLiteral("2")),
                         [](const auto& info) { return info.param == QLatin1String("1") ? "dearu" : "desumasu"; });

}  // namespace
