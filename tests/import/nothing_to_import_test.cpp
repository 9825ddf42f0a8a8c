// Why a list of the import's element page holds nothing to bring, as the rule reads the
// source: the writing style chosen is named; where the other style holds what a user made at
// that place, the answer says so and how to choose it; otherwise it says how a new company is
// made from the source, every step. An information, not a refusal of something done wrong.

#include <gtest/gtest.h>

#include "ImportFixture.h"
#include "import/Import.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"

namespace import_test {
namespace {

using company::ElementKey;
using company::Kind;

class NothingToImportTest : public ImportTest {
protected:
    // Runs the statements on the source, then opens it again for reading.
    void plant(const QStringList& statements) {
        restoreSource();
        {
            auto w = writableSource();
            for (const QString& sql : statements) w->execute(sql);
            w->Close();
        }
        reopenSource();
    }
};

const QString kOnlyUserMade = QStringLiteral("他社データ取込で取り込めるのは、ユーザーが作成した%1（Code\u00A0%2以上）だけです。");

TEST_F(NothingToImportTest, NamesTheStyleAndWhereTheOtherStyleHoldsWhatAUserMade) {
    const QString dearu = s("である調（他社）"), desumasu = s("ですます調（他社）");
    auto above = [](const char* style, std::initializer_list<const char*> codes) {
        QStringList c;
        for (const char* code : codes) c << s(code);
        const QString regulation = c.isEmpty() ? QString() : c.takeFirst();
        return ElementKey::fromCodes(s(style), regulation, c);
    };
    const struct {
        const char* what;
        QStringList plant;
        Kind kind;
        ElementKey above;
        QString text;  // empty: the list holds something to bring
    } cases[] = {
        {"a user regulation in the style", {}, Kind::Title, above("1", {}), {}},
        {"the user regulation only in the other style", {}, Kind::Title, above("2", {}),
         s("「他社」の「ですます調（他社）」には、取り込める規則・規程・労使協定がありません。\r") +
             kOnlyUserMade.arg(s("規則・規程・労使協定"), s("70")) +
             s("\r「である調（他社）」には、ユーザーが作成した規則・規程・労使協定があります。それを取り込むには、"
               "［閉じる］を押して一つ前の画面（文章形式の指定）に戻り、「である調（他社）」を選んで［次へ］を押して"
               "ください。")},
        {"the user regulation only in the other style, the other way",
         {s("update 規程 set 文章形式Code = '2' where Code = '70'")}, Kind::Title, above("1", {}),
         s("「他社」の「である調（他社）」には、取り込める規則・規程・労使協定がありません。\r") +
             kOnlyUserMade.arg(s("規則・規程・労使協定"), s("70")) +
             s("\r「ですます調（他社）」には、ユーザーが作成した規則・規程・労使協定があります。それを取り込むには、"
               "［閉じる］を押して一つ前の画面（文章形式の指定）に戻り、「ですます調（他社）」を選んで［次へ］を押して"
               "ください。")},
        {"a standard regulation in the other style is none a user made",
         {s("delete from 規程 where Code = '70'"),
          s("insert into 規程 (文章形式Code, Code, 規程, 正式名称) values ('2', '02', '標準', '標準')")},
         Kind::Title, above("1", {}),
         s("「他社」の「である調（他社）」には、取り込める規則・規程・労使協定がありません。\r") +
             kOnlyUserMade.arg(s("規則・規程・労使協定"), s("70")) +
             s("標準の規則・規程・労使協定は、どの会社にもはじめから入っています。\r") + newCompanySteps()},
        {"a user article of the chapter only in the other style", {}, Kind::Article, above("2", {"01", "01"}),
         s("「他社」の「ですます調（他社）」の選んだ章には、取り込める条がありません。\r") +
             kOnlyUserMade.arg(s("条"), s("7000")) +
             s("\r「である調（他社）」の同じ章には、ユーザーが作成した条があります。それを取り込むには、［閉じる］を押して"
               "一つ前の画面（文章形式の指定）に戻り、「である調（他社）」を選んで［次へ］を押し、同じ規則・規程・労使協定、"
               "章を選んでください。")},
        {"a user article of another chapter of the other style is not there",
         {}, Kind::Article, above("2", {"01", "02"}),
         s("「他社」の「ですます調（他社）」の選んだ章には、取り込める条がありません。\r") +
             kOnlyUserMade.arg(s("条"), s("7000")) + s("標準の条は、どの会社にもはじめから入っています。\r") +
             newCompanySteps()},
        {"no user chapter in either style", {s("delete from 章 where 規程Code = '01' and Code = '70'")}, Kind::Chapter,
         above("1", {"01"}),
         s("「他社」の「である調（他社）」の選んだ規則・規程・労使協定には、取り込める章がありません。\r") +
             kOnlyUserMade.arg(s("章"), s("70")) + s("標準の章は、どの会社にもはじめから入っています。\r") +
             newCompanySteps()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plant(c.plant);
        const ui::Refusal r = importing::nothingToImport(source(), c.kind, c.above, s("他社"));
        EXPECT_EQ(r.text, c.text);
        if (c.text.isEmpty()) continue;
        EXPECT_EQ(r.title, s("取込データなし"));
        EXPECT_EQ(r.icon, ui::Icon::Information);
    }
}

}  // namespace
}  // namespace import_test
