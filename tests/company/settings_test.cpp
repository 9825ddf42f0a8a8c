// Company information with the workers' party, and effective dates: what is stored,
// and that a failure stores nothing.

#include <QStringList>

#include "company/Kihon.h"
#include "company/Schema.h"
#include "company/Sekoubi.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The helpers read back through gConn what the code under test wrote, so a test compares stored
// rows and not the values it passed in.
class Settings : public ProgramFolder {
protected:
    // The base prepares the program folder first, and the company is opened after it; the helpers
    // and tests need gConn from then on.
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }
    // One string for each row, so that whole tables compare as lists. Reading starts at column 1,
    // which makes position i of the joined text the field of index i. A test that splits the text
    // again must store no value with a '|' in it.
    QStringList kigyouRows() {
        QStringList out;
        db::Recordset rs(*gConn, QStringLiteral("select * from 企業情報"));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cols;
            for (int c = 1; c <= company::kKihonFields; ++c) cols << rs.valueAt(r, c).toString();
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    QString party() { return gConn->scalar(QStringLiteral("select 代表労働者区分 from 代表労働者の選択")).toString(); }
    // The texts come in the order openSekoubi gives, which the tests on ordering rely on; column 3
    // holds the date as it was typed.
    QStringList dates(const QString& kitei = QStringLiteral("01")) {
        QStringList out;
        db::Recordset rs = company::openSekoubi(*gConn, kitei);
        for (int r = 0; r < rs.RecordCount(); ++r) out << rs.valueAt(r, 3).toString();
        return out;
    }
};

// The array is value-initialized, so each box is a null QString, the state of a box left blank.
std::array<QString, company::kKihonFields> emptyBoxes() { return {}; }

}  // namespace

TEST(KihonRules, MarkersAndLimits) {
    // The index counts from 0 and the code in the marker from 1, padded to four digits: index 15
    // gives 0016.
    EXPECT_EQ(company::kihonMarker(0), QStringLiteral("☆0001☆"));
    EXPECT_EQ(company::kihonMarker(15), QStringLiteral("☆0016☆"));
    // The indexes of the fields that may stay empty. For the others a blank box stores the field's
    // own marker, so that the field can still be told apart in a text.
    const int markerless[] = {1, 3, 14};
    for (int i = 0; i < company::kKihonFields; ++i) {
        const bool none = std::find(std::begin(markerless), std::end(markerless), i) != std::end(markerless);
        EXPECT_EQ(company::kihonStoredValue(i, QString()), none ? QString() : company::kihonMarker(i)) << i;
        // A typed value is stored unchanged, whether or not the field has a marker.
        EXPECT_EQ(company::kihonStoredValue(i, QStringLiteral("x")), QStringLiteral("x"));
    }
    EXPECT_EQ(company::kihonLimit(0), 60);
    EXPECT_EQ(company::kihonLimit(4), 20);
    EXPECT_EQ(company::kihonLimit(7), 40);
}

TEST(KihonRules, RoudoushasuRange) {
    // Blank, one to seven digits with a value above zero, and the field's own marker pass. The
    // field has index 13, so its marker is ☆0014☆; leading zeros are allowed.
    for (const char* ok : {"", "1", "9999999", "0001234", "☆0014☆"})
        EXPECT_TRUE(company::roudoushasuValid(QString::fromUtf8(ok))) << ok;
    // The edges just outside: zero however many digits it is written with, an eighth digit, a
    // sign, a letter, full-width digits, and the marker of the neighbouring field.
    for (const char* bad : {"0", "0000000", "10000000", "12a", "-1", "１２", "☆0013☆"})
        EXPECT_FALSE(company::roudoushasuValid(QString::fromUtf8(bad))) << bad;
}

TEST_F(Settings, EmptyBoxesStoreMarkersAndEmptyOptionalFields) {
    // With the table emptied, the first store has no row to change and must create one; the second
    // store below then finds that row.
    gConn->execute(QStringLiteral("DELETE FROM 企業情報"));
    // The option counts from 0 and the stored code from 1, so option 2 is read back as "3".
    company::storeKihon(*gConn, emptyBoxes(), 2);
    ASSERT_EQ(kigyouRows().size(), 1);
    const QStringList cols = kigyouRows().front().split(QLatin1Char('|'));
    for (int i = 0; i < company::kKihonFields; ++i) {
        // The same indexes as the fields without a marker in KihonRules.
        if (i == 1 || i == 3 || i == 14)
            EXPECT_EQ(cols[i], QString()) << i;
        else
            EXPECT_EQ(cols[i], company::kihonMarker(i)) << i;
    }
    EXPECT_EQ(party(), QStringLiteral("3"));
    // A second update changes the same row.
    auto boxes = emptyBoxes();
    boxes[0] = QStringLiteral("株式会社テスト");
    // Leading zeros must come back, so the number has to be kept as text.
    boxes[13] = QStringLiteral("0001234");
    // -1 stands for no option chosen.
    company::storeKihon(*gConn, boxes, -1);
    ASSERT_EQ(kigyouRows().size(), 1);
    EXPECT_EQ(company::readKigyou(*gConn).fields[0], QStringLiteral("株式会社テスト"));
    EXPECT_EQ(company::readKigyou(*gConn).fields[13], QStringLiteral("0001234"));
    // No option chosen: the stored code stays.
    EXPECT_EQ(party(), QStringLiteral("3"));
}

TEST_F(Settings, EveryStatementOfStoringTheCompanyFieldsFailingInTurnChangesNothing) {
    auto boxes = emptyBoxes();
    boxes[0] = QStringLiteral("株式会社スイープ");
    // The sweep has to end with the store carried through, as the checks after it expect the new
    // name and code "2", which is option 1.
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] { company::storeKihon(*gConn, boxes, 1); }));
    EXPECT_EQ(company::readKigyou(*gConn).fields[0], QStringLiteral("株式会社スイープ"));
    EXPECT_EQ(party(), QStringLiteral("2"));
}

TEST_F(Settings, AFailedPartyStoreLeavesTheCompanyFieldsAsTheyWere) {
    const QStringList before = kigyouRows();
    // Without a row in the party table there is nothing for the party store to change. That must
    // count as a failure and take the company fields back with it, not pass as an update of no
    // rows.
    gConn->execute(QStringLiteral("DELETE FROM 代表労働者の選択"));
    auto boxes = emptyBoxes();
    boxes[0] = QStringLiteral("変更後");
    EXPECT_THROW(company::storeKihon(*gConn, boxes, 0), db::RolledBack);
    // The rows are compared whole, so a field written before the failure would show here.
    EXPECT_EQ(kigyouRows(), before);
    EXPECT_FALSE(gConn->inTransaction());

    // The same when the database fails while writing the party.
    gConn->execute(QStringLiteral("INSERT INTO 代表労働者の選択 (代表労働者区分) VALUES ('1')"));
    // Only the UPDATE of the party table fails, so the statements before it run and their work has
    // to be undone.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.contains(QStringLiteral("代表労働者の選択")) && sql.startsWith(QStringLiteral("UPDATE")))
            throw db::DbError(QStringLiteral("disk I/O error"));
    });
    EXPECT_THROW(company::storeKihon(*gConn, boxes, 1), db::RolledBack);
    // The hook stays on the connection until it is replaced, so it is cleared before the tables
    // are read.
    gConn->setFaultHook({});
    EXPECT_EQ(kigyouRows(), before);
    // Option 1 would have stored "2"; the "1" inserted above shows that the party was not changed.
    EXPECT_EQ(party(), QStringLiteral("1"));
}

TEST_F(Settings, DatesAreStoredAsTypedAndOrderedAsDatesForBothStyles) {
    // The dates are entered out of order and in different forms. As text, 2009/1/10 would come
    // before 2009/1/9, and the era date, which is in 2020, could not be placed among the others;
    // only a comparison as dates gives the order expected below.
    for (const QString& d : {QStringLiteral("2009/1/10"), QStringLiteral("2009/1/9"), QStringLiteral("令和2年4月1日"),
                             QStringLiteral("2008-12-31")}) {
        db::Recordset rs = company::openSekoubi(*gConn, QStringLiteral("01"));
        // For a new date the row is begun on the recordset first, and storeSekoubi is then told
        // with true that it is an addition.
        rs.AddNew();
        company::storeSekoubi(*gConn, rs, true, QStringLiteral("1"), QStringLiteral("01"), d);
    }
    EXPECT_EQ(dates(), (QStringList{QStringLiteral("2008-12-31"), QStringLiteral("2009/1/9"), QStringLiteral("2009/1/10"),
                                    QStringLiteral("令和2年4月1日")}));
    // The dates belong to the regulation code, whatever the style they were entered in.
    EXPECT_EQ(gConn->scalar(QStringLiteral("select count(*) from 施行日 where 文章形式Code = '1' and 規程Code = '01'")).toInt(),
              4);
    EXPECT_TRUE(dates(QStringLiteral("02")).isEmpty());

    // Editing keeps the row and stores the new text as typed.
    db::Recordset rs = company::openSekoubi(*gConn, QStringLiteral("01"));
    // The last row is 令和2年4月1日. Changed to 2000/2/29, a day that exists because 2000 is a leap
    // year, it becomes the earliest and moves to the front, while the count of 4 shows that no row
    // was added.
    rs.MoveLast();
    company::storeSekoubi(*gConn, rs, false, QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("2000/2/29"));
    EXPECT_EQ(dates().front(), QStringLiteral("2000/2/29"));
    EXPECT_EQ(dates().size(), 4);
}

TEST_F(Settings, AFailedDateStoreLeavesNothingAndKeepsTheNewRowPending) {
    db::Recordset rs = company::openSekoubi(*gConn, QStringLiteral("01"));
    rs.AddNew();
    // Only an INSERT fails, so the reads that come before it still work.
    gConn->setFaultHook([](const QString& sql) {
        if (sql.startsWith(QStringLiteral("INSERT"))) throw db::DbError(QStringLiteral("disk I/O error"));
    });
    // The database's own error reaches the caller here, and the recordset outlives it.
    EXPECT_THROW(company::storeSekoubi(*gConn, rs, true, QStringLiteral("1"), QStringLiteral("01"),
                                       QStringLiteral("2009/1/1")),
                 db::DbError);
    gConn->setFaultHook({});
    EXPECT_FALSE(gConn->inTransaction());
    EXPECT_TRUE(dates().isEmpty());
    // The row begun by AddNew must still be pending, so the second store below uses the same
    // recordset without another AddNew. This is what lets a user try again after a failure.
    EXPECT_TRUE(rs.addPending());
    company::storeSekoubi(*gConn, rs, true, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("2009/1/1"));
    EXPECT_EQ(dates(), QStringList{QStringLiteral("2009/1/1")});
}

// One list of dates serves both writing styles: a date the regulation holds in another row is
// refused whatever form either was typed in, nothing written; the days beside it, the row's own
// date and the dates of another regulation are no obstacle.
TEST_F(Settings, ADateTheRegulationAlreadyHasIsRefusedUnwritten) {
    // The date of regulation 01 is entered in style 2, while the cases below store in style 1, so
    // a refusal shows that the style is not part of the comparison.
    for (const auto& [style, kitei, date] : {std::tuple{"2", "01", "2027/4/1"}, {"1", "02", "2027/4/3"}})
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, ?)"),
                       {QString::fromUtf8(style), QString::fromUtf8(kitei), QString::fromUtf8(date)});
    // The message names the held date in era form and in slashed form, the same for each way it
    // was typed: 2027 is 令和9年, written 09.
    const QString held = QStringLiteral(
        "「令和09年4月1日」（2027/04/01）は、この規則・規程の日付に既にあります。日付はである調・ですます調の両方に"
        "使われるので、同じ日付は一度だけ設定します。別の日付を入力するか、［ｷｬﾝｾﾙ］を押してください。");
    // An empty refusal means the date is stored. The days before and after 2027/4/1 mark the edges
    // of the comparison, and 2027/2/30 is refused as no date at all, with a message of its own.
    const struct {
        const char* typed;
        bool editing;  // the row of 2027/4/1 itself
        QString refusal;
    } cases[] = {
        {"2027/4/1", false, held},
        {"令和9年4月1日", false, held},
        {"R9.04.01", false, held},
        {"2027/3/31", false, {}},
        {"2027/4/2", false, {}},
        {"2027/4/3", false, {}},  // another regulation's date
        {"2027-04-01", true, {}},
        {"2027/2/30", false, QStringLiteral("日付の入力が正しくありません。･･･年月日")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList before = allTables(*gConn);
        db::Recordset rs = company::openSekoubi(*gConn, QStringLiteral("01"));
        if (c.editing) {
            // The loop has no end test: it relies on the row of 2027/4/1 being there, which is why
            // that row is put back after a case that edits it.
            for (rs.MoveFirst(); rs.text(company::dateColumn()) != QStringLiteral("2027/4/1"); rs.MoveNext()) {}
        } else {
            rs.AddNew();
        }
        ui::Refusal r;
        // The refusal comes back as a value and not as an exception, so it is carried out of the
        // transaction by reference.
        db::inTransaction(*gConn, [&] {
            r = company::storeSekoubi(*gConn, rs, !c.editing, QStringLiteral("1"), QStringLiteral("01"),
                                      QString::fromUtf8(c.typed));
        });
        EXPECT_EQ(r.text, c.refusal);
        if (r) {
            EXPECT_EQ(r.title, QStringLiteral("入力エラー"));
            // All tables are compared, not just the dates, so a write anywhere else would show
            // too.
            EXPECT_EQ(allTables(*gConn), before);
        } else {
            EXPECT_TRUE(dates().contains(QString::fromUtf8(c.typed)));
            // What this case stored is taken out again, or the regulation would hold one more date
            // for the cases after it.
            gConn->execute(QStringLiteral("delete from 施行日 where 年月日 = ?"), {QString::fromUtf8(c.typed)});
            // The edited row was 2027/4/1 itself and has just been deleted under its new text. The
            // later cases need that date held.
            if (c.editing) gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) "
                                                         "values ('2', '01', '2027/4/1')"));
        }
    }
}

// Adding a date, and correcting or deleting a stored one that reads as no date (the list opens
// with it first): each statement failing in turn changes nothing.
TEST_F(Settings, EveryStatementOfStoringADateFailingInTurnChangesNothing) {
    const struct {
        const char* what;
        // The change works on the recordset's current row, which is the first one after opening.
        // Correcting and deleting therefore act on H32/4/1 without moving.
        std::function<void(db::Recordset&)> change;
        QStringList after;
    } cases[] = {
        {"adding",
         [](db::Recordset& rs) {
             rs.AddNew();
             company::storeSekoubi(*gConn, rs, true, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("2027/4/2"));
         },
         {QStringLiteral("H32/4/1"), QStringLiteral("2027/4/1"), QStringLiteral("2027/4/2")}},
        {"correcting",
         [](db::Recordset& rs) {
             company::storeSekoubi(*gConn, rs, false, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("2020/4/1"));
         },
         {QStringLiteral("2020/4/1"), QStringLiteral("2027/4/1")}},
        {"deleting", [](db::Recordset& rs) { rs.Delete(); }, {QStringLiteral("2027/4/1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->execute(QStringLiteral("delete from 施行日"));
        // H32/4/1 reads as no date because the Heisei era ended in its 31st year. It is inserted
        // second yet opens first, so its place comes from the ordering and not from the insertion.
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('2', '01', '2027/4/1'), "
                                      "('2', '01', 'H32/4/1')"));
        EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] {
            // The recordset is opened inside the swept action, so that each run reads the stored
            // rows anew and no state of a failed run is carried into the next.
            db::Recordset rs = company::openSekoubi(*gConn, QStringLiteral("01"));
            // A run that starts on any other row would change the wrong date. Inside the lambda
            // the assertion leaves only the lambda, not the test.
            ASSERT_EQ(rs.text(company::dateColumn()), QStringLiteral("H32/4/1"));
            db::inTransaction(*gConn, [&] { c.change(rs); });
        }));
        // The dates expected are those after the change was made once, so a run that failed
        // halfway and left a row behind would show here as well.
        EXPECT_EQ(dates(), c.after);
    }
}

// The dates of one Code carried to another at a recode: each joins the dates `to` holds where
// `to` does not hold its day (compared as dates, a text that is no date as text), moved where no
// regulation keeps `from`, copied where one does; a row keeps its style and its text as typed,
// and a third Code's dates stay.
TEST_F(Settings, CarriedDatesJoinTheDatesOfTheCodeTheyGoTo) {
    // The expected rows come in ID order, which tells a move from a copy. The row of 72 is
    // inserted between those of 70 and 71: a moved row keeps its ID and stays before it, as in the
    // first case, while a copied row is new and comes last, as in the second.
    const struct {
        const char* what;
        QStringList from, to;  // 70's and 71's dates, "style|date"
        bool keepFrom;
        QStringList after;  // every date of 70, 71 and 72 after: "Code|style|date", by row
    } cases[] = {
        {"moved to a Code without dates", {s("1|2020/4/1"), s("2|2024/10/1")}, {}, false,
         {s("71|1|2020/4/1"), s("71|2|2024/10/1"), s("72|1|2019/1/1")}},
        {"copied where a regulation keeps 70", {s("1|2020/4/1")}, {}, true,
         {s("70|1|2020/4/1"), s("72|1|2019/1/1"), s("71|1|2020/4/1")}},
        {"a day 71 holds, typed apart, moves no second time", {s("1|令和2年4月1日"), s("1|2024/10/1")}, {s("2|2020/04/01")},
         false, {s("71|1|2024/10/1"), s("72|1|2019/1/1"), s("71|2|2020/04/01")}},
        {"a day 71 holds is not copied", {s("1|2020/4/1"), s("1|2024/10/1")}, {s("2|R2.4.1")}, true,
         {s("70|1|2020/4/1"), s("70|1|2024/10/1"), s("72|1|2019/1/1"), s("71|2|R2.4.1"), s("71|1|2024/10/1")}},
        {"a text that is no date, held by both, once", {s("1|未定"), s("1|未 定")}, {s("2|未定")}, false,
         {s("71|1|未 定"), s("72|1|2019/1/1"), s("71|2|未定")}},
        {"nothing to carry", {}, {s("2|2019/4/1")}, false, {s("72|1|2019/1/1"), s("71|2|2019/4/1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in a transaction that is rolled back at its end, so the next one starts
        // without its rows.
        gConn->BeginTrans();
        // Splits "style|date" at the first '|': section 0 is the style, and everything from
        // section 1 on is the date.
        auto date = [](const char* code, const QString& styleAndDate) {
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, ?)"),
                           {styleAndDate.section(QLatin1Char('|'), 0, 0), s(code), styleAndDate.section(QLatin1Char('|'), 1)});
        };
        // The order of these inserts fixes the IDs, and with them the order of the expected rows.
        for (const QString& d : c.from) date("70", d);
        date("72", s("1|2019/1/1"));
        for (const QString& d : c.to) date("71", d);
        company::carrySekoubi(*gConn, s("70"), s("71"), c.keepFrom);
        EXPECT_EQ(queryLines(*gConn, s("select 規程Code, 文章形式Code, 年月日 from 施行日 where 規程Code in ('70', '71', '72') "
                                      "order by ID")),
                  c.after);
        gConn->RollbackTrans();
    }
}

// The dates a question lists for Codes about to be one regulation: in date order, a day typed
// twice once, after them any stored text that is no date as it is, a row stored empty named.
TEST_F(Settings, TheDatesOfCodesAreListedAsTheirPrintReadsThemAndAnEmptyRowIsNamed) {
    // The Codes are mixed on purpose: in the first case the earlier date belongs to 71 and still
    // comes before the one of 70, and 2024/4/1 and 令和6年4月1日 are one day and appear once. Blank
    // rows are put into words, since an empty place in the list would not be noticed.
    const struct {
        const char* what;
        QStringList dates;  // "Code|date"
        const char* listed;
        const char* asPrinted;
    } cases[] = {
        {"two Codes in date order, a day once", {s("70|2024/4/1"), s("71|H31.1.1"), s("71|令和6年4月1日")},
         "平成31年1月1日、令和06年4月1日", "平成31年1月1日（施行）、令和06年4月1日（改訂）"},
        {"a text that is no date after the dates", {s("70|未定"), s("71|2019/1/1")}, "平成31年1月1日、未定",
         "平成31年1月1日（施行）、未定（改訂）"},
        {"a row stored empty", {s("70|"), s("71|2019/1/1")}, "平成31年1月1日、（空欄の行）",
         "平成31年1月1日（施行）、（空欄の行）（改訂）"},
        {"a row of what shows nothing", {s("70|\u3000\u200B"), s("71|2019/1/1")},
         "平成31年1月1日、（空白や見えない文字（U+3000・U+200B）だけの行）",
         "平成31年1月1日（施行）、（空白や見えない文字（U+3000・U+200B）だけの行）（改訂）"},
        {"no date", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        // "70|" has an empty part after the '|', which stores an empty text; this is how the case
        // of the empty row is made.
        for (const QString& d : c.dates)
            gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', ?, ?)"),
                           {d.section(QLatin1Char('|'), 0, 0), d.section(QLatin1Char('|'), 1)});
        // Both texts are made from this one list, so they agree on the order and on which days are
        // left out as repeated.
        const QStringList printed = company::printedSekoubi(*gConn, {s("70"), s("71")});
        EXPECT_EQ(company::listedSekoubi(printed), s(c.listed));
        // The first entry is marked 施行 and those after it 改訂, by position alone: a text that is no
        // date takes its mark in the same way. Without entries the text is empty.
        EXPECT_EQ(company::sekoubiAsPrinted(printed), s(c.asPrinted));
        gConn->RollbackTrans();
    }
}

// A stored date a message quotes as stored is never broken across lines, whatever joins its
// parts (a slash, a dot, a hyphen, blanks, full-width forms), at any width it fits in.
TEST(SekoubiShown, AStoredDateIsNeverBrokenAcrossLines) {
    const char* dates[] = {"2020/2/30", "H32/4/1", "2020.2.30", "2020-2-30", "２０２０／２／３０", "２０２０．２．３０",
                           "令和 2年 2月30日", "令和　2年　2月30日", "R2. 2. 30"};
    for (const char* stored : dates) {
        // The message carries the shown form, so that form is searched for below, not the stored
        // text.
        const QString date = company::shownSekoubi(s(stored));
        // Starts one character wider than the date, as a narrower line could not be expected to
        // hold it, and tries each width up to 40 so that the break falls at different places
        // around the date.
        for (int width = int(date.size()) + 1; width <= 40; ++width) {
            SCOPED_TRACE(std::string(stored) + " at " + std::to_string(width));
            const QString message = s("「就業規則」の施行日に、日付として読めないものがあります：「") + date + s("」");
            const QStringList lines =
                ui::messageLines(message, width, [](const QString& t) { return static_cast<int>(t.size()); });
            // The lines are joined with '|', which none of the dates contains. A break inside the
            // date would leave a '|' within it, and the search would fail.
            EXPECT_TRUE(lines.join(QLatin1Char('|')).contains(date)) << lines.join(QLatin1Char('|')).toStdString();
        }
    }
}

// An empty text has a message of its own, apart from the one for a text that is no date.
TEST(SekoubiCheck, Messages) {
    EXPECT_EQ(company::sekoubiCheckMessage(QString()), QStringLiteral("未入力は許されません。･･･年月日"));
    // Days and months that do not exist, a date without a year, and years too early. 1867/12/31 is
    // the day before 1868/1/1, which is accepted below, so the two fix the lower limit.
    for (const char* bad : {"2009/2/30", "abc", "2009/13/1", "1/1", "0001/01/01", "1867/12/31"})
        EXPECT_EQ(company::sekoubiCheckMessage(QString::fromUtf8(bad)), QStringLiteral("日付の入力が正しくありません。･･･年月日"))
            << bad;
    // Slashes with or without padding, hyphens, dots, the 年月日 form, and eras written in full or by
    // letter are all read.
    for (const char* ok : {"2009/1/1", "2009/01/01", "2009-1-1", "2009.1.1", "2009年1月1日", "令和8年4月1日", "R8/4/1",
                           "1868/1/1"})
        EXPECT_EQ(company::sekoubiCheckMessage(QString::fromUtf8(ok)), QString()) << ok;
}
