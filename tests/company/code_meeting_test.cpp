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
          "施行日を共にします。正式名称が「通勤手当支給規程」と「慶弔見舞金規程」で違う（「通勤手当支給」と「慶弔見舞金」のところ）ので、"
          "である調の「通勤手当」はCode 70にできません。");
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
            company::meetingAtCode(*m_conn, {s("1"), s("70"), {s("通勤手当"), s("通勤手当支給規程"), s("1")}}, c.way);
        EXPECT_EQ(met.refusal, c.refusal);
        EXPECT_EQ(met.freeCode, c.freeCode);
        EXPECT_EQ(met.question, c.question);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}

// The same regulation is the same 正式名称 as shown and the same 文章種別: ですます調 holds 70
// 「通勤手当支給規程」 (a 規則・規程 unless the case says), and a record of である調 comes under 70
// with the values of each case, by 追加 or by an edit in place. A refusal names the characters
// in which the names differ (by their code points where they look alike) or the kinds; a question
// says what each style prints by its kind, and names a stored date that reads as no date as what
// 置換 refuses rather than promising it.
TEST_F(CodeMeeting, TheSameRegulationIsTheSameNameAsShownAndTheSameKind) {
    const QString holds = s("ですます調には、同じCodeの規程70「手当」があります。");
    const QString oneRegulation = s("同じCodeの規程は、である調とですます調で一つの規程になり、施行日を共にします。");
    const QString cannot = s("ので、である調の「通勤手当」はCode 70にできません。");
    const QString asked = s("である調の規程70「通勤手当」を追加します。\r\r") + holds +
                          s("追加すると、この二つが同じ規程（Code 70）のである調とですます調になり、施行日を共にします。\r");
    const struct {
        const char* what;
        company::Arrival way;
        const char *formal, *kind, *otherKind;
        QStringList dates;
        QString refusal, question;
    } cases[] = {
        {"a blank at the end and one that shows nothing inside", company::Arrival::Added, "通勤\u200B手当支給規程\u3000", "1", "1",
         {s("2024/4/1")}, {},
         asked + s("Code 70の施行日：令和06年4月1日\r追加後は、である調「通勤手当」とですます調「手当」の付則に、令和06年4月1日（施行）を"
                   "印刷します。\r\r追加しますか？")},
        {"agreements, dated", company::Arrival::Added, "通勤手当支給規程", "2", "2", {s("2019/1/1"), s("2024/4/1")}, {},
         asked + s("Code 70の施行日：平成31年1月1日、令和06年4月1日\r追加後は、である調「通勤手当」とですます調「手当」の本文の日付に、"
                   "最新の令和06年4月1日を印刷します（協約・協定なので、付則は印刷しません）。\r\r追加しますか？")},
        {"agreements, undated", company::Arrival::Added, "通勤手当支給規程", "2", "2", {}, {},
         asked + s("Code 70の施行日はまだありません。［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で入れた日付のうち"
                   "最新のものを、である調「通勤手当」とですます調「手当」の本文の日付に印刷します（協約・協定なので、付則は印刷しません）。"
                   "\r\r追加しますか？")},
        {"a stored date that reads as no date", company::Arrival::Added, "通勤手当支給規程", "1", "1",
         {s("2024/4/1"), s("2020/2/30")}, {},
         asked + s("Code 70の施行日：令和06年4月1日、2020/2/30\r追加後は、である調「通勤手当」とですます調「手当」の付則に、"
                   "令和06年4月1日（施行）を印刷します。「2020/2/30」は日付として読めないので印刷できず、直すまで置換は進みません。"
                   "［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で、正しい日付（例：2009/1/1）に直すか、削除してください。"
                   "\r\r追加しますか？")},
        {"a stored date that shows nothing", company::Arrival::Added, "通勤手当支給規程", "1", "1",
         {s("2024/4/1"), s("\u3000")}, {},
         asked + s("Code 70の施行日：令和06年4月1日、（空白や見えない文字（U+3000）だけの行）\r追加後は、である調「通勤手当」と"
                   "ですます調「手当」の付則に、令和06年4月1日（施行）を印刷します。（空白や見えない文字（U+3000）だけの行）は日付として"
                   "読めないので印刷できず、直すまで置換は進みません。［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で、"
                   "正しい日付（例：2009/1/1）に直すか、削除してください。\r\r追加しますか？")},
        {"another kind", company::Arrival::Added, "通勤手当支給規程", "2", "1", {},
         holds + oneRegulation + s("文章種別が違う（である調は協約・協定、ですます調は規則・規程）") + cannot, {}},
        {"a name holding more", company::Arrival::Added, "通勤手当支給規程２", "1", "1", {},
         holds + oneRegulation + s("正式名称が「通勤手当支給規程２」と「通勤手当支給規程」で違う（「２」のあるなし）") + cannot, {}},
        {"another name and another kind", company::Arrival::Added, "慶弔見舞金規程", "2", "1", {},
         holds + oneRegulation +
             s("正式名称が「慶弔見舞金規程」と「通勤手当支給規程」で違い（「慶弔見舞金」と「通勤手当支給」のところ）、文章種別も違う"
               "（である調は協約・協定、ですます調は規則・規程）") + cannot, {}},
        {"an edit in place to the same", company::Arrival::Edited, "通勤手当支給規程\u3000", "1", "1", {}, {}, {}},
        {"an edit in place to another name and kind", company::Arrival::Edited, "通勤手当支給規程2", "2", "1", {s("2024/4/1")}, {},
         s("である調の規程70「通勤手当」を更新します。\r\rですます調の規程70「手当」は、同じCodeの同じ規程です（施行日を共にします）。"
           "正式名称が「通勤手当支給規程2」と「通勤手当支給規程」で違い（「2」のあるなし）、文章種別も違います"
           "（である調は協約・協定、ですます調は規則・規程）。\r更新すると、ですます調の規程70も正式名称を「通勤手当支給規程2」、"
           "文章種別を「協約・協定」にします。\rCode 70の施行日：令和06年4月1日\r更新後は、である調「通勤手当」とですます調「手当」の"
           "本文の日付に、最新の令和06年4月1日を印刷します（協約・協定なので、付則は印刷しません）。\r別の規程にするときは、［いいえ］を"
           "押し、Codeを空いているCode 71にして［更新］を押してください。\r\r更新しますか？")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '70', '手当', '通勤手当支給規程', ?)"),
                        {s(c.otherKind)});
        if (c.way == company::Arrival::Edited) regulation("1", "70", "通勤手当", "通勤手当支給規程");
        for (const QString& d : c.dates) dated("70", d.toUtf8().constData());
        const QStringList before = testing_support::allTables(*m_conn);
        const company::CodeMeeting met =
            company::meetingAtCode(*m_conn, {s("1"), s("70"), {s("通勤手当"), s(c.formal), s(c.kind)}}, c.way);
        EXPECT_EQ(met.refusal, c.refusal);
        EXPECT_EQ(met.question, c.question);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}

// A 正式名称 that the one-Code rule takes as the other style's -- the same as shown, with a blank
// at an end or a character that draws nothing -- is stored as that style stores it, whichever way
// the record comes to the Code: no title and no file name of one style carries what the clerk
// could not see, and the two styles' names are one. The other style's record is left as it was.
TEST_F(CodeMeeting, ANameTakenAsTheOtherStylesIsStoredAsShown) {
    const char* taken[] = {"出張規程Ａ\u200B", "出張規程Ａ\u3000", "出張規程Ａ ", "\u2060出張規程Ａ", "出張\u200B規程Ａ",
                           "出張規程Ａ"};
    const struct {
        const char* way;
        bool inPlace, recoded;
    } ways[] = {{"added or imported", false, false}, {"recoded from 71", false, true}, {"edited in place", true, false}};
    for (const auto& w : ways)
        for (const char* formal : taken) {
            SCOPED_TRACE(std::string(w.way) + " " + formal);
            m_conn->BeginTrans();
            m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別, 変更フラグ) values "
                              "('2', '70', '出張規程', '出張規程Ａ', '1', 0)"));
            std::optional<qint64> id;
            if (w.inPlace || w.recoded) {
                regulation("1", w.inPlace ? "70" : "71", "出張", "出張規程Ａ");
                id = m_conn->lastInsertId();
            }
            const QStringList other = testing_support::queryLines(*m_conn, s("select * from 規程 where 文章形式Code = '2'"));
            db::CopiedRow row;
            row.set(company::styleColumn(), s("1"));
            row.set(company::ownCodeColumn(), s("70"));
            row.set(s("規程"), s("出張"));
            row.set(s("正式名称"), s(formal));
            row.set(company::documentKindColumn(), s("1"));
            EXPECT_FALSE(company::storeRegulationRecord(*m_conn, row, id));
            EXPECT_EQ(m_conn->scalar(s("select 正式名称 from 規程 where 文章形式Code = '1' and Code = '70'")).toString(),
                      s("出張規程Ａ"));
            EXPECT_EQ(testing_support::queryLines(*m_conn, s("select * from 規程 where 文章形式Code = '2'")), other);
            m_conn->RollbackTrans();
        }
}

}  // namespace
