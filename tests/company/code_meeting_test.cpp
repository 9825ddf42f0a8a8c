// What a regulation coming under a Code meets where the other writing style holds a regulation
// of that Code, and the free Code a refusal offers: one decision, one question, whichever way
// the regulation comes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "company/OneCode.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "support/Checks.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class CodeMeeting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_conn = db::Connection::create(m_dir.filePath(QStringLiteral("meeting.db")));
        company::createSchema(*m_conn);
    }
    void regulation(const char* style, const char* code, const char* name, const char* formal = nullptr) {
        m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values (?, ?, ?, ?, '1')"),
                        {s(style), s(code), s(name), s(formal ? formal : name)});
    }
    void dated(const char* code, const char* date) {
        m_conn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('2', ?, ?)"), {s(code), s(date)});
    }
    QTemporaryDir m_dir;
    std::shared_ptr<db::Connection> m_conn;
};

// である調's 70「通勤手当支給規程」 arriving, by each way, with what ですます調 holds under 70 and
// what else holds the Codes after it.
TEST_F(CodeMeeting, TheSameNameIsAskedAboutAnotherIsRefusedWithAFreeCode) {
    const QString refused =
        s("ですます調には、同じCodeの規程70「慶弔見舞金」があります。同じCodeの規程は、である調とですます調で一つの規程になり、"
          "施行日を共にします。正式名称が「通勤手当支給規程」と「慶弔見舞金規程」で違うので、である調の「通勤手当」はCode 70に"
          "できません。");
    const struct {
        const char* what;
        company::Arrival way;
        std::function<void()> arrange;
        QString refusal, freeCode, question;
    } cases[] = {
        {"70 free, 71 held by ですます調", company::Arrival::Added, [this] { regulation("2", "71", "慶弔見舞金"); },
         {}, {}, {}},
        {"the same 正式名称, dated, added", company::Arrival::Added,
         [this] {
             regulation("2", "70", "通勤手当（です）", "通勤手当支給規程");
             dated("70", "2024/4/1");
             dated("70", "平成31年1月1日");
         },
         {}, {},
         s("である調の規程70「通勤手当」を追加します。\r\rですます調には、同じCodeの規程70「通勤手当（です）」があります。追加すると、"
           "この二つが同じ規程（Code 70）のである調とですます調になり、施行日を共にします。\r"
           "Code 70の施行日：平成31年1月1日、令和06年4月1日\r"
           "追加後は、である調「通勤手当」とですます調「通勤手当（です）」の付則に、平成31年1月1日（施行）、令和06年4月1日（改訂）を"
           "印刷します。\r\r追加しますか？")},
        {"the same 正式名称, undated, imported", company::Arrival::Imported,
         [this] { regulation("2", "70", "通勤手当", "通勤手当支給規程"); }, {}, {},
         s("である調の規程70「通勤手当」を取り込みます。\r\rですます調には、同じCodeの規程70「通勤手当」があります。取り込むと、"
           "この二つが同じ規程（Code 70）のである調とですます調になり、施行日を共にします。\r"
           "Code 70の施行日はまだありません。［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で入れた日付を、"
           "である調「通勤手当」とですます調「通勤手当」の付則に印刷します。\r\r取り込みますか？")},
        // The display name alone the same is another regulation; the free Code is one no
        // regulation of either style holds and no date.
        {"another 正式名称, 71 and 72 taken", company::Arrival::Imported,
         [this] {
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             regulation("1", "71", "七一");
             dated("72", "2020/4/1");
         },
         refused, s("73"), {}},
        {"another 正式名称, no Code free", company::Arrival::Added,
         [this] {
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             for (int n = 71; n <= 99; ++n)
                 m_conn->execute(s("insert into 規程 (文章形式Code, Code) values ('2', ?)"), {QString::number(n)});
         },
         refused + s("\r70～99のCodeは、どれもいずれかの文章形式の規程か施行日に使われていて、空いているCodeがありません。"
                     "使わない規程を削除してから、やり直してください。"),
         {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        c.arrange();
        const QStringList before = testing_support::allTables(*m_conn);
        const company::CodeMeeting met =
            company::meetingAtCode(*m_conn, {s("1"), s("70"), s("通勤手当"), s("通勤手当支給規程")}, c.way);
        EXPECT_EQ(met.refusal, c.refusal);
        EXPECT_EQ(met.freeCode, c.freeCode);
        EXPECT_EQ(met.question, c.question);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}

}  // namespace
