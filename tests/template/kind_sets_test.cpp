// Every mix of kinds of worker a client keeps beside 正社員 (each subset of 契約社員,
// パートタイム従業員, 無期転換社員 and 嘱託社員), printed as a clerk prints it: the 就業規則, the
// 賃金規程 and the 退職金規程 composed whole, the definition of each kind the client lacks
// deselected, データ作成, 置換 and its advice followed, 置換 again, then the Word output. Each set
// ends clean, asks nothing before Word, names no kind it lacks, prints no list of one 号 (which
// the Word output marks for deletion) and no 「他の各号」 that are not there, and keeps the rules
// every client needs.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <tuple>

#include "company/Definitions.h"
#include "company/Levels.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/Opener.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace {

using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

// The kinds a client may lack, each defined in 01's article of definitions.
const char* const kKinds[] = {"契約社員", "パートタイム従業員", "無期転換社員", "嘱託社員"};
const char* const kDefinitions = "0003";
// Built in the order in which each finds what it refers to.
const char* const kBuilt[] = {"02", "04", "01"};

class KindSets : public testing_support::ProgramFolder, public testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        for (const char* code : kBuilt) {
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, s(code)).text, QString());
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"), {style, s(code)});
        }
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    // The element of 01's definitions that defines the kind: a 項 that defines it, or a 号 of a
    // definitions list that names it before its blank.
    std::pair<Kind, company::ElementKey> definer(const QString& kind) {
        for (const Kind level : {Kind::Paragraph, Kind::Item}) {
            const company::Level& l = company::level(level);
            const db::Recordset rs = gConn->query(
                s("select * from %1 where 文章形式Code = ? and 規程Code = '01' and 条Code = ? order by ID").arg(db::quoted(l.table)),
                {style, s(kDefinitions)});
            for (int r = 0; r < rs.RecordCount(); ++r) {
                if (!company::defines(rs.valueAt(r, l.textColumn).toString(), kind, level == Kind::Item)) continue;
                QStringList codes{rs.valueAt(r, s("章Code")).toString(), s(kDefinitions)};
                if (level == Kind::Item) codes << rs.valueAt(r, s("項Code")).toString();
                codes << rs.valueAt(r, s("Code")).toString();
                return {level, company::ElementKey::fromCodes(style, s("01"), codes)};
            }
        }
        ADD_FAILURE() << "no definition of " << kind.toStdString();
        return {Kind::Paragraph, {}};
    }

    // The element at the key out of the composition, as 選択解除 of its row takes it.
    void takeOut(Kind kind, const company::ElementKey& key) {
        composition::KaijoTarget t;
        static_cast<company::ElementKey&>(t) = key;
        const db::Where w = t.composition(kind, company::Scope::Element);
        const QVariant order = gConn->scalar(
            s("select min(順番) from %1 where ").arg(db::quoted(company::level(kind).compositionTable)) + w.sql, w.params);
        ASSERT_FALSE(order.isNull()) << key.codes().join(' ').toStdString();
        t.sentakuGyou = order.toInt() - 1;
        composition::removeElement(*gConn, kind, t);
    }

    // 置換 of a regulation: what its report says.
    QString replaced(const QString& code) {
        return exporting::replacementReport(*gConn, style, code, exporting::runReplacement(*gConn, style, code)).text;
    }

    // Follows the advice of a report: each element it lists to deselect, found by the Codes it
    // gives (〔条0033・項03〕), taken out from the last, so that each is found as named.
    void followAdvice(const QString& code, const QString& report) {
        static const QRegularExpression codes(s("〔([^〕]+)〕"));
        const qsizetype at = report.indexOf(s("選択解除します。\r"));
        if (at < 0) return;
        std::vector<std::pair<Kind, company::ElementKey>> named;
        for (const QString& line : report.mid(at).split('\r').mid(1)) {
            if (line.isEmpty()) break;
            const QRegularExpressionMatch m = codes.match(line);
            ASSERT_TRUE(m.hasMatch()) << line.toStdString();
            company::ElementKey key = company::ElementKey::fromCodes(style, code, {});
            Kind kind = Kind::Chapter;
            for (const QString& c : m.captured(1).split(s("・"))) {
                for (const Kind level : {Kind::Chapter, Kind::Article, Kind::Paragraph, Kind::Item})
                    if (c.startsWith(company::level(level).name)) {
                        key.setCode(level, c.mid(company::level(level).name.size()));
                        kind = level;
                    }
            }
            if (key.shoCode.isEmpty())
                key.shoCode = gConn->scalar(s("select 章Code from 条 where 文章形式Code = ? and 規程Code = ? and Code = ?"),
                                            {style, code, key.joCode})
                                  .toString();
            named.push_back({kind, key});
        }
        for (auto it = named.crbegin(); it != named.crend(); ++it) ASSERT_NO_FATAL_FAILURE(takeOut(it->first, it->second));
    }

    const int set = std::get<0>(GetParam());
    const QString style = s(std::get<1>(GetParam()));
};

TEST_P(KindSets, EachPrintsItsDefinitionsWithoutAListOfOne) {
    QStringList lacking;
    for (int k = 0; k < 4; ++k)
        if (set & (1 << k)) lacking << s(kKinds[k]);
    for (const QString& kind : lacking) {
        const auto [level, key] = definer(kind);
        ASSERT_NO_FATAL_FAILURE(takeOut(level, key));
    }
    for (const char* code : kBuilt) exporting::createDocumentData(*gConn, style, s(code), false);
    for (const char* code : kBuilt) ASSERT_NO_FATAL_FAILURE(followAdvice(s(code), replaced(s(code))));
    QString printed;
    for (const char* code : kBuilt) {
        SCOPED_TRACE(code);
        exporting::createDocumentData(*gConn, style, s(code), false);
        EXPECT_EQ(replaced(s(code)), s("置換処理が完了しました。"));
        exporting::WordRequest req;
        req.bunshoCode = style;
        req.kiteiCode = s(code);
        req.cover = exporting::CoverChoice::Neither;
        const exporting::WordOutcome word = exporting::sendToWord(*gConn, req);
        EXPECT_EQ(word.question.text, QString());
        ASSERT_FALSE(word.written.isEmpty());
        const QStringList paragraphs = testing_support::docxTexts(testing_support::readDocx(word.written));
        EXPECT_EQ(paragraphs.filter(s("が１つだけです")), QStringList());
        printed += paragraphs.join('\n');
        // A 号 that names the other 号 of its 項 stands beside one.
        const db::Recordset items = gConn->query(
            s("select 条Code, 項Code, count(distinct 号Code) from 作成データ where 文章形式Code = ? and 規程Code = ? and 種別 = '5' "
              "group by 条Code, 項Code having sum(本文 like '%他の各号%') > 0"),
            {style, s(code)});
        for (int r = 0; r < items.RecordCount(); ++r)
            EXPECT_GE(items.valueAt(r, 2).toInt(), 2)
                << "他の各号 alone in 条 " << items.valueAt(r, 0).toString().toStdString() << " 項 "
                << items.valueAt(r, 1).toString().toStdString();
    }
    for (const char* kind : kKinds) EXPECT_EQ(printed.contains(s(kind)), !lacking.contains(s(kind))) << kind;
    // Whatever kinds a client keeps: the hours and rest days of those on shorter weekly hours,
    // a 正社員 kept on after 定年 among them; those who convert keep their 定年 and conditions;
    // a 正社員 kept on after 定年 is paid his retirement pay once.
    for (const char* rule : {"１週間の所定労働時間が正社員より短い従業員（正社員にあっては、定年に達した後引き続き雇用される者に限る。）の始業及び終業の時刻並びに休憩時間は",
                             "の規定により期間の定めのない労働契約に転換した従業員のうち、転換した日において",
                             "の規定により期間の定めのない労働契約に転換した従業員の労働条件は",
                             "正社員が定年に達した後引き続き雇用されるときは、この規程の適用については"})
        EXPECT_TRUE(printed.contains(s(rule))) << rule;
}

INSTANTIATE_TEST_SUITE_P(Clients, KindSets, testing::Combine(testing::Range(0, 16), testing::Values("1", "2")),
                         [](const testing::TestParamInfo<std::tuple<int, const char*>>& info) {
                             QString name = s("without");
                             for (int k = 0; k < 4; ++k)
                                 if (std::get<0>(info.param) & (1 << k)) name += QString::number(k + 1);
                             return (name + s("_style") + s(std::get<1>(info.param))).toStdString();
                         });

}  // namespace
