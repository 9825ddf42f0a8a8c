// What a regulation coming under a Code meets where the other writing style holds a regulation
// of that Code, and the free Code a refusal offers: one decision, one question, whichever way
// the regulation comes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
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
    // A paragraph of the regulation's text in the style, outside chapters.
    void text(const char* style, const char* code, const char* words) {
        m_conn->execute(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) values (?, ?, '00', '7001', '01', '0', ?)"),
                        {s(style), s(code), s(words)});
    }
    // Each style's record of the Code: 規程|正式名称|文章種別|変更フラグ.
    QStringList records(const char* code) {
        return testing_support::queryLines(
            *m_conn, s("select 文章形式Code, 規程, 正式名称, 文章種別, 変更フラグ from 規程 where Code = ? order by 文章形式Code, ID"),
            {s(code)});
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
        // Dates an older file left under a Code no regulation holds become the new regulation's:
        // the question says so, and where 追加 may take another Code, which.
        {"70 held by no regulation but dated, added", company::Arrival::Added, [this] { dated("70", "2019/1/1"); }, {},
         s("71"),
         s("である調の規程70「通勤手当」を追加します。\r\rCode 70には、どの規程にも使われていない施行日があります。追加すると、"
           "この規程の施行日になります。\rCode 70の施行日：平成31年1月1日\r追加後は、である調「通勤手当」の付則に、平成31年1月1日（施行）を"
           "印刷します。\r要らない日付は、そのあと［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で削除してください。"
           "別の規程にするときは、［いいえ］を押し、Codeを空いているCode 71にして［更新］を押してください。\r\r追加しますか？")},
        {"70 held by no regulation but dated, imported", company::Arrival::Imported, [this] { dated("70", "2019/1/1"); }, {},
         {},
         s("である調の規程70「通勤手当」を取り込みます。\r\rCode 70には、どの規程にも使われていない施行日があります。取り込むと、"
           "この規程の施行日になります。\rCode 70の施行日：平成31年1月1日\r取り込んだ後は、である調「通勤手当」の付則に、平成31年1月1日"
           "（施行）を印刷します。\r要らない日付は、そのあと［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で削除してください。"
           "\r\r取り込みますか？")},
        {"another 正式名称, no Code free", company::Arrival::Added,
         [this] {
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             for (int n = 71; n <= 99; ++n)
                 m_conn->execute(s("insert into 規程 (文章形式Code, Code) values ('2', ?)"), {QString::number(n)});
         },
         refused + s("\r70～99のCodeは、どれもいずれかの文章形式の規程か施行日に使われているか、条文から参照されていて、空いているCodeがありません。"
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
    const QString taken = s("である調の規程70「通勤手当」を取り込みます。\r\r") + holds +
                          s("取り込むと、この二つが同じ規程（Code 70）のである調とですます調になり、施行日を共にします。\r");
    // Which texts hold the slot of the newest date, ☆0030☆.
    enum class Slots { None, There, Both };
    const struct {
        const char* what;
        company::Arrival way;
        const char *formal, *kind, *otherKind;
        QStringList dates;
        QString refusal, question;
        Slots holding = Slots::None;
    } cases[] = {
        {"a blank at the end and one that shows nothing inside", company::Arrival::Added, "通勤\u200B手当支給規程\u3000", "1", "1",
         {s("2024/4/1")}, {},
         asked + s("Code 70の施行日：令和06年4月1日\r追加後は、である調「通勤手当」とですます調「手当」の付則に、令和06年4月1日（施行）を"
                   "印刷します。\r\r追加しますか？")},
        // An agreement prints its newest date where its text holds the slot ☆0030☆, and nothing where
        // it does not: a regulation added has no text yet; an imported one's is read in its source.
        {"agreements, dated, both texts holding the date", company::Arrival::Imported, "通勤手当支給規程", "2", "2",
         {s("2019/1/1"), s("2024/4/1")}, {},
         taken + s("Code 70の施行日：平成31年1月1日、令和06年4月1日\r取り込んだ後は、である調「通勤手当」とですます調「手当」の本文の日付に、"
                   "最新の令和06年4月1日を印刷します（協約・協定なので、付則は印刷しません）。\r\r取り込みますか？"),
         Slots::Both},
        {"agreements, dated, ですます調's text alone holding it", company::Arrival::Added, "通勤手当支給規程", "2", "2",
         {s("2019/1/1"), s("2024/4/1")}, {},
         asked + s("Code 70の施行日：平成31年1月1日、令和06年4月1日\r追加後は、ですます調「手当」の本文の日付に、最新の令和06年4月1日を"
                   "印刷します。である調「通勤手当」の本文には日付を入れるところ（☆0030☆）がないので、日付は印刷しません。本文に☆0030☆を"
                   "入れると、そこに最新の日付を印刷します（協約・協定なので、付則は印刷しません）。\r\r追加しますか？"),
         Slots::There},
        {"agreements, dated, neither text holding it", company::Arrival::Added, "通勤手当支給規程", "2", "2",
         {s("2024/4/1")}, {},
         asked + s("Code 70の施行日：令和06年4月1日\rである調「通勤手当」とですます調「手当」の本文には日付を入れるところ（☆0030☆）が"
                   "ないので、日付は印刷しません。本文に☆0030☆を入れると、そこに最新の日付を印刷します（協約・協定なので、付則は印刷しません）。"
                   "\r\r追加しますか？")},
        {"agreements, undated, both texts holding the date", company::Arrival::Imported, "通勤手当支給規程", "2", "2", {}, {},
         taken + s("Code 70の施行日はまだありません。［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で入れた日付のうち"
                   "最新のものを、である調「通勤手当」とですます調「手当」の本文の日付に印刷します（協約・協定なので、付則は印刷しません）。"
                   "\r\r取り込みますか？"),
         Slots::Both},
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
        {"an edit in place to another name and kind, neither text holding the date", company::Arrival::Edited,
         "通勤手当支給規程2", "2", "1", {s("2024/4/1")}, {},
         s("である調の規程70「通勤手当」を更新します。\r\rですます調の規程70「手当」は、同じCodeの同じ規程です（施行日を共にします）。"
           "正式名称が「通勤手当支給規程2」と「通勤手当支給規程」で違い（「2」のあるなし）、文章種別も違います"
           "（である調は協約・協定、ですます調は規則・規程）。\r更新すると、ですます調の規程70も正式名称を「通勤手当支給規程2」、"
           "文章種別を「協約・協定」にします。\rCode 70の施行日：令和06年4月1日\rである調「通勤手当」とですます調「手当」の本文には"
           "日付を入れるところ（☆0030☆）がないので、日付は印刷しません。本文に☆0030☆を入れると、そこに最新の日付を印刷します"
           "（協約・協定なので、付則は印刷しません）。\r別の規程にするときは、［いいえ］を押し、Codeを空いているCode 71にして［更新］を"
           "押してください。\r\r更新しますか？")},
        {"an edit in place to another name and kind", company::Arrival::Edited, "通勤手当支給規程2", "2", "1", {s("2024/4/1")}, {},
         s("である調の規程70「通勤手当」を更新します。\r\rですます調の規程70「手当」は、同じCodeの同じ規程です（施行日を共にします）。"
           "正式名称が「通勤手当支給規程2」と「通勤手当支給規程」で違い（「2」のあるなし）、文章種別も違います"
           "（である調は協約・協定、ですます調は規則・規程）。\r更新すると、ですます調の規程70も正式名称を「通勤手当支給規程2」、"
           "文章種別を「協約・協定」にします。\rCode 70の施行日：令和06年4月1日\r更新後は、である調「通勤手当」とですます調「手当」の"
           "本文の日付に、最新の令和06年4月1日を印刷します（協約・協定なので、付則は印刷しません）。\r別の規程にするときは、［いいえ］を"
           "押し、Codeを空いているCode 71にして［更新］を押してください。\r\r更新しますか？"),
         Slots::Both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        m_conn->execute(s("insert into 規程 (文章形式Code, 規程, Code, 正式名称, 文章種別) values ('2', '手当', '70', '通勤手当支給規程', ?)"),
                        {s(c.otherKind)});
        if (c.way == company::Arrival::Edited) regulation("1", "70", "通勤手当", "通勤手当支給規程");
        for (const QString& d : c.dates) dated("70", d.toUtf8().constData());
        if (c.holding != Slots::None) text("2", "70", "この協定は、☆0030☆から適用します。");
        if (c.holding == Slots::Both && c.way == company::Arrival::Edited) text("1", "70", "この協定は、☆0030☆から適用する。");
        const QStringList before = testing_support::allTables(*m_conn);
        company::ArrivingRegulation arriving{s("1"), s("70"), {s("通勤手当"), s(c.formal), s(c.kind)}};
        // Read in the source by the import.
        arriving.dateSlot = c.holding == Slots::Both && c.way == company::Arrival::Imported;
        const company::CodeMeeting met = company::meetingAtCode(*m_conn, arriving, c.way);
        EXPECT_EQ(met.refusal, c.refusal);
        EXPECT_EQ(met.question, c.question);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}

// A 正式名称 that the one-Code rule takes as the other style's -- the same as shown, with a blank
// at an end or a character that draws nothing -- is stored as that style stores it, whichever way
// the record comes to the Code: no title and no file name of one style carries what the clerk
// could not see, and the two styles' names are one. The other style's record is left as it was,
// also where it holds such a character itself (a file of an earlier build): what is stored is
// the name as it shows.
TEST_F(CodeMeeting, ANameTakenAsTheOtherStylesIsStoredAsShown) {
    const char* taken[] = {"出張規程Ａ\u200B", "出張規程Ａ\u3000", "出張規程Ａ ", "\u2060出張規程Ａ", "出張\u200B規程Ａ",
                           "出張規程Ａ"};
    const char* held[] = {"出張規程Ａ", "出張規程Ａ\u200B", "出張規程Ａ\u3000"};  // by the other style
    const struct {
        const char* way;
        bool inPlace, recoded;
    } ways[] = {{"added or imported", false, false}, {"recoded from 71", false, true}, {"edited in place", true, false}};
    for (const auto& w : ways)
        for (const char* there : held)
            for (const char* formal : taken) {
                SCOPED_TRACE(std::string(w.way) + " " + formal + " beside " + there);
                m_conn->BeginTrans();
                m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別, 変更フラグ) values "
                                  "('2', '70', '出張規程', ?, '1', 0)"),
                                {s(there)});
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

// The one store of a regulation record, every door's: ですます調 holds 70「慶弔」, 正式名称
// 「慶弔見舞金規程」, a 規則・規程 (listed as the case says); である調's record is written new, from
// 71, or in place of its 70 「慶弔」「慶弔見舞金規程」. Another regulation coming under 70 is refused,
// nothing written; an edit in place that makes the two differ takes ですます調's record along --
// its 正式名称 and kind, its list name where it was the old name (the old display name, or the
// old 正式名称), and 変更フラグ where a name of it changes. An edit in place of a record that was
// another regulation already (two an older file keeps under 70, である調's 「通勤」
// 「通勤手当支給規程」) asks nothing and leaves ですます調's record alone, whatever it makes of the
// edited one: the two stay two until one moves or takes the other's values, as printing says.
TEST_F(CodeMeeting, TheStoreWritesEveryDoorsRecordAndTakesTheOtherStyleAlong) {
    enum class Door { Added, FromAnotherCode, InPlace, InPlaceOfAnother, InPlaceOfTheSecondRecord };
    const QString other = s("2|慶弔|慶弔見舞金規程|1|0");
    const struct {
        const char* what;
        Door door;
        const char *name, *formal, *kind;
        const char* otherName;
        bool refused;
        QStringList after;  // each style's record of 70
    } cases[] = {
        {"new, the other style's regulation", Door::Added, "慶弔", "慶弔見舞金規程", "1", "慶弔", false,
         {s("1|慶弔|慶弔見舞金規程|1|1"), other}},
        {"new, another name", Door::Added, "通勤", "通勤手当支給規程", "1", "慶弔", true, {other}},
        {"new, another kind", Door::Added, "慶弔", "慶弔見舞金規程", "2", "慶弔", true, {other}},
        {"from 71, another name", Door::FromAnotherCode, "通勤", "通勤手当支給規程", "1", "慶弔", true, {other}},
        {"in place, both names, ですます調 listed by the old name", Door::InPlace, "通勤", "通勤手当支給規程", "1", "慶弔", false,
         {s("1|通勤|通勤手当支給規程|1|1"), s("2|通勤|通勤手当支給規程|1|1")}},
        {"in place, ですます調 listed by a name of its own", Door::InPlace, "通勤", "通勤手当支給規程", "1", "慶弔（です）", false,
         {s("1|通勤|通勤手当支給規程|1|1"), s("2|慶弔（です）|通勤手当支給規程|1|1")}},
        {"in place, ですます調 listed by the old 正式名称", Door::InPlace, "通勤", "通勤手当支給規程", "1", "慶弔見舞金規程", false,
         {s("1|通勤|通勤手当支給規程|1|1"), s("2|通勤手当支給規程|通勤手当支給規程|1|1")}},
        {"in place, the 正式名称 alone", Door::InPlace, "慶弔", "通勤手当支給規程", "1", "慶弔", false,
         {s("1|慶弔|通勤手当支給規程|1|1"), s("2|慶弔|通勤手当支給規程|1|1")}},
        {"in place, the kind alone", Door::InPlace, "慶弔", "慶弔見舞金規程", "2", "慶弔", false,
         {s("1|慶弔|慶弔見舞金規程|2|1"), s("2|慶弔|慶弔見舞金規程|2|0")}},
        // Stored as ですます調's: no title or file name of one style carries the blank.
        {"in place, a look-alike 正式名称", Door::InPlace, "慶弔", "慶弔見舞金規程\u3000", "1", "慶弔", false,
         {s("1|慶弔|慶弔見舞金規程|1|1"), other}},
        {"in place, the display name alone", Door::InPlace, "通勤", "慶弔見舞金規程", "1", "慶弔", false,
         {s("1|通勤|慶弔見舞金規程|1|1"), other}},
        {"in place of one of two, the display name alone", Door::InPlaceOfAnother, "通勤手当", "通勤手当支給規程", "1", "慶弔", false,
         {s("1|通勤手当|通勤手当支給規程|1|1"), other}},
        {"in place of one of two, another 正式名称", Door::InPlaceOfAnother, "通勤", "旅費規程", "1", "慶弔", false,
         {s("1|通勤|旅費規程|1|1"), other}},
        {"in place of one of two, another kind", Door::InPlaceOfAnother, "通勤", "通勤手当支給規程", "2", "慶弔", false,
         {s("1|通勤|通勤手当支給規程|2|1"), other}},
        {"in place of one of two, made one", Door::InPlaceOfAnother, "通勤", "慶弔見舞金規程", "1", "慶弔", false,
         {s("1|通勤|慶弔見舞金規程|1|1"), other}},
        // である調 holds 70 by two records (an older file), the first ですます調's regulation, which the Code
        // prints: the second is no regulation ですます調 shares, and its edit is its record alone.
        {"in place of the second of two records, another 正式名称", Door::InPlaceOfTheSecondRecord, "旅費", "旅費規程", "1", "慶弔",
         false, {s("1|慶弔|慶弔見舞金規程|1|0"), s("1|旅費|旅費規程|1|1"), other}},
        {"in place of the second of two records, another kind", Door::InPlaceOfTheSecondRecord, "通勤", "通勤手当支給規程", "2",
         "慶弔", false, {s("1|慶弔|慶弔見舞金規程|1|0"), s("1|通勤|通勤手当支給規程|2|1"), other}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別, 変更フラグ) values ('2', '70', ?, '慶弔見舞金規程', '1', 0)"),
                        {s(c.otherName)});
        if (c.door == Door::InPlace) regulation("1", "70", "慶弔", "慶弔見舞金規程");
        if (c.door == Door::InPlaceOfAnother) {
            regulation("1", "70", "通勤", "通勤手当支給規程");
            EXPECT_EQ(company::meetingAtCode(*m_conn, {s("1"), s("70"), {s(c.name), s(c.formal), s(c.kind)}}, company::Arrival::Edited)
                          .question,
                      QString());
        }
        if (c.door == Door::FromAnotherCode) regulation("1", "71", "通勤", "通勤手当支給規程");
        if (c.door == Door::InPlaceOfTheSecondRecord) {
            m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別, 変更フラグ) values "
                              "('1', '70', '慶弔', '慶弔見舞金規程', '1', 0), ('1', '70', '通勤', '通勤手当支給規程', '1', 0)"));
        }
        std::optional<qint64> id;
        if (c.door != Door::Added)
            id = m_conn->scalar(s("select max(ID) from 規程 where 文章形式Code = '1'")).toLongLong();
        if (c.door == Door::InPlaceOfTheSecondRecord)
            EXPECT_EQ(company::meetingAtCode(*m_conn, {s("1"), s("70"), {s(c.name), s(c.formal), s(c.kind)}, false, id},
                                             company::Arrival::Edited)
                          .question,
                      QString());
        const QStringList before = testing_support::allTables(*m_conn);
        db::CopiedRow row;
        row.set(s("文章形式Code"), s("1"));
        row.set(s("Code"), s("70"));
        row.set(s("規程"), s(c.name));
        row.set(s("変更フラグ"), 1);
        row.set(s("正式名称"), s(c.formal));
        row.set(s("文章種別"), s(c.kind));
        const ui::Refusal refused = company::storeRegulationRecord(*m_conn, row, id);
        EXPECT_EQ(bool(refused), c.refused) << refused.text.toStdString();
        if (c.refused) {
            EXPECT_EQ(testing_support::allTables(*m_conn), before);
        } else {
            EXPECT_EQ(records("70"), c.after);
        }
        m_conn->RollbackTrans();
    }
}

// The question before an edit in place that makes the two styles differ says that ですます調's
// record takes the name it was listed by along with the 正式名称; the store then does exactly
// that, taking everything back wherever it fails, and so for an edit of one of two regulations.
TEST_F(CodeMeeting, AnEditInPlaceSaysWhatTheOtherStyleTakesAndTakesItWhole) {
    regulation("2", "70", "慶弔", "慶弔見舞金規程");
    regulation("1", "70", "慶弔", "慶弔見舞金規程");
    const company::CodeMeeting met = company::meetingAtCode(
        *m_conn, {s("1"), s("70"), {s("通勤"), s("通勤手当支給規程"), s("1")}}, company::Arrival::Edited);
    EXPECT_TRUE(met.question.contains(s("更新すると、ですます調の規程70も表示名称を「通勤」、正式名称を「通勤手当支給規程」にします。")))
        << met.question.toStdString();
    const qint64 id = m_conn->scalar(s("select ID from 規程 where 文章形式Code = '1'")).toLongLong();
    db::CopiedRow row;
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"文章形式Code", s("1")}, {"Code", s("70")}, {"規程", s("通勤")}, {"変更フラグ", 1},
             {"正式名称", s("通勤手当支給規程")}, {"文章種別", s("1")}})
        row.set(s(column), value);
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *m_conn, [&] { db::inTransaction(*m_conn, [&] { ASSERT_FALSE(company::storeRegulationRecord(*m_conn, row, id)); }); },
        &statements));
    EXPECT_GE(statements, 4);
    EXPECT_EQ(records("70"), (QStringList{s("1|通勤|通勤手当支給規程|1|1"), s("2|通勤|通勤手当支給規程|1|1")}));
    // Two an older file keeps under the Code: the edit of one is its record alone, whole or nothing.
    m_conn->execute(s("update 規程 set 規程 = '慶弔', 正式名称 = '慶弔見舞金規程' where 文章形式Code = '2'"));
    row.set(s("正式名称"), s("旅費規程"));
    EXPECT_TRUE(testing_support::faultSweep(
        *m_conn, [&] { db::inTransaction(*m_conn, [&] { ASSERT_FALSE(company::storeRegulationRecord(*m_conn, row, id)); }); }));
    EXPECT_EQ(records("70"), (QStringList{s("1|通勤|旅費規程|1|1"), s("2|慶弔|慶弔見舞金規程|1|1")}));
}

// Two regulations an older file holds under one Code, named before anything prints: why they are
// two, the dates both print, and the way out -- ですます調's record given the first free Code (the
// dates stay with である調's), or, for a shipped Code, the two made one. One regulation in both
// styles, or a Code one style alone holds, is none.
TEST_F(CodeMeeting, TwoRegulationsUnderOneCodeAreNamedWithTheWayOut) {
    const QString reach = s("先に閉じてください。それから、");
    const QString route = s("［ディクショナリ管理］で文章形式「ですます調」と種別「規則・規程・労使協定」を選んで［次へ］を押し、");
    const QString undated = s("ので別の規程ですが、同じCodeの規程は施行日を共にするので、このままでは［データをWordへ送る］の"
                              "［基本設定・日付設定］→［日付の設定］で入れる日付を二つとも印刷します。\r");
    // The way out: ですます調's 70 given the free Code, its dates staying with である調's「通勤手当」.
    const auto parted = [&](const char* name, const char* free) {
        return s("別々の規程にするには、ですます調の規程70「%1」のCodeを空いているCode %2に変えてください。施行日は変えた規程には"
                 "移らず、Code 70のである調「通勤手当」に残ります（Code %2の施行日は、変えたあと［データをWordへ送る］の"
                 "［基本設定・日付設定］→［日付の設定］で入れてください）。\r")
                   .arg(s(name), s(free)) +
               reach + route + s("規程70「%1」を選んで［編集］を押し、Codeを%2にして［更新］を押してください。").arg(s(name), s(free));
    };
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* code;
        QString message;  // empty: none
    } cases[] = {
        {"another name, dated",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             dated("70", "2019/1/1");
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「慶弔見舞金」の二つの規程があります。正式名称が「通勤手当支給規程」と"
           "「慶弔見舞金規程」で違う（「通勤手当支給」と「慶弔見舞金」のところ）ので別の規程ですが、同じCodeの規程は施行日を共にするので、"
           "このままでは二つとも同じ施行日（平成31年1月1日）を印刷します。\r") +
             parted("慶弔見舞金", "71") + s("同じ規程にするときは、Codeの代わりに正式名称を「通勤手当支給規程」にして［更新］を押してください。")},
        // No Code left free: the way to part them cannot be offered; the way to make them one is,
        // in sentences of its own, then the route to the record.
        {"another name, no Code free",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             for (int n = company::firstUserCode(company::Kind::Title).toInt(); n <= company::lastUserCode(company::Kind::Title).toInt(); ++n)
                 m_conn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('2', ?, '2019/1/1')"), {QString::number(n)});
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「慶弔見舞金」の二つの規程があります。正式名称が「通勤手当支給規程」と"
           "「慶弔見舞金規程」で違う（「通勤手当支給」と「慶弔見舞金」のところ）ので別の規程ですが、同じCodeの規程は施行日を共にするので、"
           "このままでは二つとも同じ施行日（平成31年1月1日）を印刷します。\r") +
             company::noFreeRegulationCode() +
             s("\r同じ規程にするには、ですます調の規程70「慶弔見舞金」の正式名称を「通勤手当支給規程」にしてください。\r") + reach + route +
             s("規程70「慶弔見舞金」を選んで［編集］を押し、正式名称を「通勤手当支給規程」にして［更新］を押してください。")},
        {"an agreement beside a regulation, undated",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '70', '通勤手当', "
                               "'通勤手当支給規程', '2')"));
             text("2", "70", "この協定は、☆0030☆から適用します。");
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「通勤手当」の二つの規程があります。文章種別が違う（である調は規則・規程、"
           "ですます調は協約・協定）") +
             undated + parted("通勤手当", "71") +
             s("同じ規程にするときは、Codeの代わりに文章種別を「規則・規程」にして［更新］を押してください。")},
        // An agreement whose text holds no slot for a date prints none: it shares the dates all the
        // same, and is never asked for its own.
        {"an agreement without a date slot beside a regulation, dated",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '70', '通勤手当', "
                               "'通勤手当支給規程', '2')"));
             dated("70", "2019/1/1");
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「通勤手当」の二つの規程があります。文章種別が違う（である調は規則・規程、"
           "ですます調は協約・協定）ので別の規程ですが、同じCodeの規程は施行日を共にするので、このままでは一方に入れた日付が"
           "もう一方の日付にもなります（ですます調「通勤手当」は、本文に日付を入れるところ（☆0030☆）がない協約・協定なので、"
           "今は日付を印刷しません）。\r別々の規程にするには、ですます調の規程70「通勤手当」のCodeを空いているCode 71に変えてください。"
           "施行日は変えた規程には移らず、Code 70のである調「通勤手当」に残ります（変えた規程は、本文に日付を入れるところ（☆0030☆）が"
           "ない協約・協定なので、日付を印刷しません）。\r") +
             reach + route + s("規程70「通勤手当」を選んで［編集］を押し、Codeを71にして［更新］を押してください。") +
             s("同じ規程にするときは、Codeの代わりに文章種別を「規則・規程」にして［更新］を押してください。")},
        // ですます調 holds 70 by two records (an older file), the first another regulation than である調's:
        // a Code changes only on a regulation's one record, so the way deletes the second first.
        {"another name, ですます調's by two records",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
             regulation("2", "70", "通勤手当", "通勤手当支給規程");
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「慶弔見舞金」の二つの規程があります。正式名称が「通勤手当支給規程」と"
           "「慶弔見舞金規程」で違う（「通勤手当支給」と「慶弔見舞金」のところ）") +
             undated +
             s("別々の規程にするには、ですます調の規程70「慶弔見舞金」のCodeを空いているCode 71に変えてください。施行日は変えた規程には"
               "移らず、Code 70のである調「通勤手当」に残ります（Code 71の施行日は、変えたあと［データをWordへ送る］の"
               "［基本設定・日付設定］→［日付の設定］で入れてください）。\r\r"
               "ですます調のCode 70には、規程の記録が2件あります。\r　1件目：「慶弔見舞金」（正式名称「慶弔見舞金規程」）\r"
               "　2件目：「通勤手当」（正式名称「通勤手当支給規程」）\r前文・章以下のデータと施行日はCodeごとに一つなので、"
               "先に記録を一つにします。2件目の記録を削除してください。削除するのは記録だけで、前文・章以下のデータと施行日は1件目の"
               "記録に残ります（名前は、そのあと［編集］で直せます）。\r") +
             reach + route + s("規程70「通勤手当」（正式名称「通勤手当支給規程」）を選んで［削除］を押し、［はい］を押してください。続けて、") +
             route + s("規程70「慶弔見舞金」を選んで［編集］を押し、Codeを71にして［更新］を押してください。") +
             s("同じ規程にするときは、Codeの代わりに正式名称を「通勤手当支給規程」にして［更新］を押してください。")},
        // A name that cannot be typed is never asked for: an agreement beside a regulation whose
        // 正式名称 shows nothing is parted by the free Code alone.
        {"an agreement beside a regulation whose 正式名称 shows nothing",
         [this] {
             regulation("1", "70", "通勤手当", "\u3000");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '70', '慶弔見舞金', "
                               "'慶弔見舞金規程', '2')"));
             text("2", "70", "この協定は、☆0030☆から適用します。");
             regulation("2", "71", "七一");
         },
         "70",
         s("Code 70には、である調「通勤手当」とですます調「慶弔見舞金」の二つの規程があります。正式名称が（空白や見えない文字（U+3000）"
           "だけ）と「慶弔見舞金規程」で違い（空白や見えない文字（U+3000）と「慶弔見舞金規程」のところ）、文章種別も違う（である調は"
           "規則・規程、ですます調は協約・協定）") +
             undated + parted("慶弔見舞金", "72")},
        // A 正式名称 that shows nothing alone makes no other regulation: データ作成 names it as a
        // title printing as nothing.
        {"a 正式名称 that shows nothing, the same kind", [this] {
             regulation("1", "70", "通勤手当", "");
             regulation("2", "70", "慶弔見舞金", "慶弔見舞金規程");
         },
         "70", {}},
        {"a shipped Code", [this] {
             regulation("1", "05", "育児", "育児介護休業規程");
             regulation("2", "05", "育児（です）", "育児休業規程");
         },
         "05",
         s("Code 05には、である調「育児」とですます調「育児（です）」の二つの規程があります。正式名称が「育児介護休業規程」と"
           "「育児休業規程」で違う（「介護」のあるなし）") +
             undated + s("標準の規程のCodeは変えられないので、一つの規程にしてください。\r") +
             reach + route + s("規程05「育児（です）」を選んで［編集］を押し、正式名称を「育児介護休業規程」にして［更新］を押してください。")},
        // A shipped Code whose way is the same regulation alone: where the record to change holds a
        // 正式名称 that shows nothing, the other record takes its values; where both do, a name is
        // typed.
        {"a shipped Code, an agreement beside a regulation whose 正式名称 shows nothing", [this] {
             regulation("1", "05", "育児", "\u3000");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '05', '育児（です）', "
                               "'育児休業協定', '2')"));
             text("2", "05", "この協定は、☆0030☆から適用します。");
         },
         "05",
         s("Code 05には、である調「育児」とですます調「育児（です）」の二つの規程があります。正式名称が（空白や見えない文字（U+3000）"
           "だけ）と「育児休業協定」で違い（空白や見えない文字（U+3000）と「育児休業協定」のところ）、文章種別も違う（である調は"
           "規則・規程、ですます調は協約・協定）") +
             undated + s("標準の規程のCodeは変えられないので、一つの規程にしてください。\r") + reach +
             s("［ディクショナリ管理］で文章形式「である調」と種別「規則・規程・労使協定」を選んで［次へ］を押し、規程05「育児」を選んで"
               "［編集］を押し、正式名称を「育児休業協定」、文章種別を「協約・協定」にして［更新］を押してください。")},
        {"a shipped Code, an agreement beside a regulation, neither 正式名称 showing anything", [this] {
             regulation("1", "05", "育児", "\u3000");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '05', '育児（です）', '', '2')"));
             text("2", "05", "この協定は、☆0030☆から適用します。");
         },
         "05",
         s("Code 05には、である調「育児」とですます調「育児（です）」の二つの規程があります。文章種別が違う（である調は規則・規程、"
           "ですます調は協約・協定）") +
             undated + s("標準の規程のCodeは変えられないので、一つの規程にしてください。\r") + reach + route +
             s("規程05「育児（です）」を選んで［編集］を押し、正式名称を入れ、文章種別を「規則・規程」にして［更新］を押してください。")},
        {"one regulation, its names alike", [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("2", "70", "通勤手当です", "通勤手当\u200B支給規程　");
         },
         "70", {}},
        {"one style alone", [this] { regulation("1", "70", "通勤手当", "通勤手当支給規程"); }, "70", {}},
        // A kind an older file left empty or unset prints as a 規則・規程 and is one.
        {"a kind left empty beside a 規則・規程", [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '70', '通勤手当', "
                               "'通勤手当支給規程', '')"));
         },
         "70", {}},
        {"a kind left unset beside a 規則・規程", [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称) values ('2', '70', '通勤手当', '通勤手当支給規程')"));
         },
         "70", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        c.arrange();
        const QStringList before = testing_support::allTables(*m_conn);
        EXPECT_EQ(company::twoRegulationsAt(*m_conn, s(c.code)).has_value(), !c.message.isEmpty());
        EXPECT_EQ(company::codesOfTwoRegulations(*m_conn), c.message.isEmpty() ? QStringList() : QStringList{s(c.code)});
        if (!c.message.isEmpty()) EXPECT_EQ(company::twoRegulationsMessage(*m_conn, s(c.code), s("2"), reach), c.message);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}


// Whether a record leaving its Code takes the Code's dates along: only where it stays the
// regulation it leaves -- the same regulation as its own record there and as the other style's
// record of the Code, where that style holds one. である調's 71「七一」 (正式名称 「七一規程」, a
// 規則・規程) leaves with the values typed; what ですます調 holds under 71, each case says.
TEST_F(CodeMeeting, ARecordTakesTheDatesOnlyWhereItStaysTheRegulationItLeaves) {
    const struct {
        const char* what;
        const char* formal;  // typed
        const char* kind;    // typed
        const char* other;   // ですます調's 正式名称 under 71; none: no record
        const char* otherKind;
        bool takes;
    } cases[] = {
        {"the same values, ですます調 holding none", "七一規程", "1", nullptr, "1", true},
        {"a look-alike 正式名称", "七一\u200B規程\u3000", "1", nullptr, "1", true},
        {"another 正式名称", "通勤手当支給規程", "1", nullptr, "1", false},
        {"another kind", "七一規程", "2", nullptr, "1", false},
        {"the same values, ですます調's record the same regulation", "七一規程", "1", "七一規程", "1", true},
        {"the same values, ですます調's record of another 正式名称", "七一規程", "1", "慶弔見舞金規程", "1", false},
        {"the same values, ですます調's record of another kind", "七一規程", "1", "七一規程", "2", false},
        {"another 正式名称, the one ですます調's record holds", "慶弔見舞金規程", "1", "慶弔見舞金規程", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        regulation("1", "71", "七一", "七一規程");
        if (c.other)
            m_conn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values ('2', '71', '七一', ?, ?)"),
                            {s(c.other), s(c.otherKind)});
        const QStringList before = testing_support::allTables(*m_conn);
        EXPECT_EQ(company::takesTheDates(*m_conn, s("1"), s("71"), {s("七一"), s(c.formal), s(c.kind)}), c.takes);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}

// Two records or more of one writing style under one Code, as an older file can hold them: the
// documents print the first record's names, and the text, the composition and the dates serve
// them all. Named before anything prints, each record by its names, with the way out: each
// record after the first deleted (its deletion takes the record alone).
TEST_F(CodeMeeting, SeveralRecordsOfOneCodeInOneStyleAreNamedWithTheWayOut) {
    const QString reach = s("先に閉じてください。それから、");
    const QString route = s("［ディクショナリ管理］で文章形式「である調」と種別「規則・規程・労使協定」を選んで［次へ］を押し、");
    const QString what = s("前文・章以下のデータと施行日はCodeごとに一つなので、文書はどれも1件目の記録の名前で印刷します。");
    const QString alone = s("削除するのは記録だけで、前文・章以下のデータと施行日は1件目の記録に残ります（名前は、そのあと［編集］で"
                            "直せます）。\r");
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString message;  // empty: none
    } cases[] = {
        {"two of other names",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("1", "70", "慶弔見舞金", "慶弔見舞金規程");
         },
         s("である調のCode 70には、規程の記録が2件あります。\r　1件目：「通勤手当」（正式名称「通勤手当支給規程」）\r"
           "　2件目：「慶弔見舞金」（正式名称「慶弔見舞金規程」）\r") +
             what + s("2件目の記録を削除してください。") + alone + reach + route +
             s("規程70「慶弔見舞金」（正式名称「慶弔見舞金規程」）を選んで［削除］を押し、［はい］を押してください。")},
        {"three, two alike",
         [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("1", "70", "\u3000", "旅費規程");
         },
         s("である調のCode 70には、規程の記録が3件あります。\r　1件目：「通勤手当」（正式名称「通勤手当支給規程」）\r"
           "　2件目：「通勤手当」（正式名称「通勤手当支給規程」）\r　3件目：（空白や見えない文字（U+3000）だけ）（正式名称「旅費規程」）\r") +
             what + s("2件目から後の記録を削除してください。") + alone + reach + route +
             s("規程70「通勤手当」（正式名称「通勤手当支給規程」）を選んで［削除］を押し、［はい］を押してください。"
               "続けて、規程70（空白や見えない文字（U+3000）だけ）（正式名称「旅費規程」）も同じように削除してください。")},
        {"one in each style", [this] {
             regulation("1", "70", "通勤手当", "通勤手当支給規程");
             regulation("2", "70", "通勤手当", "通勤手当支給規程");
         },
         {}},
        {"one", [this] { regulation("1", "70", "通勤手当", "通勤手当支給規程"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        c.arrange();
        const QStringList before = testing_support::allTables(*m_conn);
        EXPECT_EQ(company::severalRecordsMessage(*m_conn, s("1"), s("70"), reach), c.message);
        EXPECT_EQ(company::twoRegulationsRefusal(*m_conn, s("1"), s("70"), reach).text, c.message);
        using Codes = std::vector<std::pair<QString, QString>>;
        const Codes codes = c.message.isEmpty() ? Codes{} : Codes{{s("1"), s("70")}};
        EXPECT_EQ(company::codesOfSeveralRecords(*m_conn), codes);
        EXPECT_EQ(testing_support::allTables(*m_conn), before);
        m_conn->RollbackTrans();
    }
}
}  // namespace

namespace {

// The free Code a way out offers is one nothing of a regulation is left under: no record of either
// style, no date, and no text of another regulation naming it (a record moved away as another
// regulation leaves such texts naming its Code), which a regulation put there would take over.
TEST_F(CodeMeeting, TheFreeCodeIsOneNoRegulationDateOrTextUses) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* free;
    } cases[] = {
        {"nothing used", [] {}, "70"},
        {"70 held by one style", [this] { regulation("2", "70", "七〇"); }, "71"},
        {"70 dated", [this] { dated("70", "2019/1/1"); }, "71"},
        {"70 named by another regulation's text",
         [this] {
             m_conn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 種別, 変換参照■規程Code, "
                               "変換参照■種別) values ('0001', '05', '00', '7001', '01', '4', '70', '12')"));
         },
         "71"},
        {"70 named by a row of its own, no regulation there",
         [this] {
             m_conn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 種別, 変換参照■規程Code, "
                               "変換参照■種別) values ('0001', '70', '00', '7001', '01', '4', '70', '3')"));
         },
         "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_conn->BeginTrans();
        c.arrange();
        EXPECT_EQ(company::freeRegulationCode(*m_conn), s(c.free));
        m_conn->RollbackTrans();
    }
}

}  // namespace
