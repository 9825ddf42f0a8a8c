// Every procedure of the phrase settings and the placeholder lists that writes, with each of
// its statements failing in turn: each time every table is as it was and no transaction
// stays open. The lists hand on a failure as it is (their window shows its description).

#include <gtest/gtest.h>

#include "PhrasesFixture.h"
#include "globals/Globals.h"
#include "phrases/ExcelLists.h"
#include "phrases/Goku.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"

namespace phrases_test {
namespace {

class PhraseSweep : public PhrasesTest {
protected:
    void SetUp() override {
        PhrasesTest::SetUp();
        dictionary();
        composition();
        variables();
    }
};

TEST_F(PhraseSweep, StoringTheArticlesPhrases) {
    std::vector<phrases::PhraseValue> values;
    for (const QString& code : rows(s("select Code from 変数テーブル語句 where 規程Code = '01' and 章Code = '01' and "
                                      "条Code = '0010' and 選択フラグ = 1 order by ID")))
        values.push_back({code, s("新しい値") + code});
    values.push_back({values.front().code, QString()});  // back to its marker
    ASSERT_GE(values.size(), 3u);
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [&] { phrases::storePhraseValues(*gConn, s("01"), s("01"), s("0010"), values); }, &statements));
    EXPECT_GE(statements, 2 * static_cast<int>(values.size()));
    EXPECT_EQ(phraseValue(values[1].code), s("新しい値") + values[1].code);
}

TEST_F(PhraseSweep, RebuildingTheChoosersArticleTable) {
    for (const char* chapter : {"01", "02"}) {
        SCOPED_TRACE(chapter);
        int statements = 0;
        EXPECT_TRUE(testing_support::faultSweep(
            *gConn, [&] { phrases::rebuildArticleTable(*gConn, s("1"), s("01"), s(chapter)); }, &statements));
        EXPECT_GE(statements, 3);
    }
    // A file without the work table: it is made inside the rebuild, and taken back with it.
    exec(s("drop table 語句設定■条"));
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [&] { phrases::rebuildArticleTable(*gConn, s("1"), s("01"), s("01")); }, &statements));
    EXPECT_GE(statements, 4);
}

TEST_F(PhraseSweep, MakingEveryPlaceholderList) {
    const QStringList before = workRows();
    for (auto list : {phrases::PlaceholderList::Basic, phrases::PlaceholderList::Phrases,
                      phrases::PlaceholderList::References, phrases::PlaceholderList::Templates}) {
        SCOPED_TRACE(int(list));
        int statements = 0;
        EXPECT_TRUE(testing_support::faultSweep(
            *gConn,
            [&] { EXPECT_EQ(phrases::makePlaceholderList(*gConn, list, s("1"), s("01")).status, phrases::ListRun::Made); },
            &statements, testing_support::FailureLeaves::AsItIs));
        EXPECT_GE(statements, 5);
        EXPECT_EQ(workRows(), before);
    }
}

}  // namespace
}  // namespace phrases_test
