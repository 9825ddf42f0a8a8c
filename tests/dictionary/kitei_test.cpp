// The recode and the deletion cascade of a regulation Code, without windows: every table is
// compared row by row before and after.

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include <QLineEdit>
#include <QPushButton>

#include "DictFixture.h"
#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "dictionary/Kitei.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Checks.h"
#include "support/RowChanges.h"

namespace dict_test {
namespace {

using dictionary::codehenkou;
using dictionary::codesakujo;
using dictionary::deletionRefusal;
using ui::Refusal;
using testing_support::expectTables;
using testing_support::readAll;
using testing_support::Row;
using testing_support::Tables;

QString s(const char* t) { return QString::fromUtf8(t); }

// How a refusal of a deletion for the texts that refer to what it would take ends: how to
// take the markers out, in the windows that lead there.
const QString kWayOut = s("削除するには、この画面を［閉じる］で閉じ、「ディクショナリ管理（種別の指定）」でその条文の種別を選んで"
                          "開き、◆の印を消して［更新］してから削除してください。別の文章形式の条文は、「ディクショナリ管理"
                          "（文章形式の指定）」でその文章形式を選んでから開きます。");
// The refusal of a deletion of 70, referred to from 75's ①01 in the styles given (its text
// there, a marker alone, in words of its own: 「…」).
QString referredFrom75(bool style1, bool style2) {
    QString out = s("「本Code又は本Codeに含まれる下位Code」が「他条文」から参照されているため削除できません。\r参照している条文：\r");
    if (style1) out += s("文章形式「である調」 規程75の1 〔条7000・項01・号01・①～⑳01〕「…」\r");
    if (style2) out += s("文章形式「ですます調」 規程75の2 〔条7000・項01・号01・①～⑳01〕「…」\r");
    return out + s("\r") + kWayOut;
}

// 変換参照■種別 of a reference to the name of a regulation, as the company file stores it.
const QString kNameKind = QStringLiteral("12");

// The tables whose rows belong to a regulation per writing style.
const QStringList kStyledTables = {s("前文"), s("章"), s("条"), s("項"), s("号"), s("号の細分丸"), s("号の細分イロハ"),
                                   s("作成データ補助～条"), s("作成データ補助項～"), s("作成データ置換前"), s("作成データ")};

class KiteiTest : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        everyTable();
    }
};

// ---------------------------------------------------------------------------------------
// Recode

// A row of `before`'s table that `pick` chooses, with the changes: what a recode or deletion
// adds as a copy of it.
Row copyOf(const Tables& before, const QString& table, const std::function<bool(const Row&)>& pick,
           const QMap<QString, QString>& changes) {
    for (const Row& row : before.value(table))
        if (pick(row)) {
            Row out = row;
            for (auto c = changes.begin(); c != changes.end(); ++c) out[c.key()] = c.value();
            return out;
        }
    ADD_FAILURE() << "no such row of " << table.toStdString();
    return {};
}

bool of(const Row& row, const char* kitei, const char* code) {
    return row.value(s("規程Code")) == s(kitei) && row.value(s("Code")) == s(code);
}

// Both styles hold 70 and 75; the variables carry no style. A recode in style 1 moves what only
// style 1's texts hold and copies what style 2's hold too, which style 2 goes on using under the
// old Code: its effective dates, the phrases and references whose marker stands in both, and
// 75's reference into 70, which style 1's 75 takes under a code of its own.
TEST_F(KiteiTest, ARecodeMovesWhatItsStyleAloneHoldsAndCopiesWhatBothHold) {
    const Tables before = readAll(*gConn);
    EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("72")));

    // 0003 stands only in style 1's text, 0005 only in style 2's, 0009 nowhere, 0010's owner
    // does not exist.
    expectTables(
        *gConn, before,
        [&](const QString& table, const Row& row) -> std::optional<Row> {
            Row want = row;
            const bool of70 = row.value(s("規程Code")) == s("70"), style1 = row.value(s("文章形式Code")) == s("1");
            if (kStyledTables.contains(table) && of70 && style1) want[s("規程Code")] = s("72");
            if (table == s("号の細分丸") && style1 && row.value(s("規程Code")) == s("75"))
                want[s("号の細分丸")] = s("◆0103◆");
            if (table == s("変数テーブル語句") && of(row, "70", "0003")) want[s("規程Code")] = s("72");
            return want;
        },
        {{s("施行日"),
          {copyOf(before, s("施行日"), [](const Row& r) { return r[s("規程Code")] == s("70") && r[s("文章形式Code")] == s("1"); },
                  {{s("規程Code"), s("72")}}),
           copyOf(before, s("施行日"), [](const Row& r) { return r[s("規程Code")] == s("70") && r[s("文章形式Code")] == s("2"); },
                  {{s("規程Code"), s("72")}})}},
         {s("変数テーブル語句"),
          {copyOf(before, s("変数テーブル語句"), [](const Row& r) { return of(r, "70", "0001"); }, {{s("規程Code"), s("72")}}),
           copyOf(before, s("変数テーブル語句"), [](const Row& r) { return of(r, "70", "0002"); }, {{s("規程Code"), s("72")}}),
           copyOf(before, s("変数テーブル語句"), [](const Row& r) { return of(r, "70", "0004"); }, {{s("規程Code"), s("72")}})}},
         {s("変数テーブル番号"),
          // 70's 0101 points into itself, its 0102 into 75; 75's 0102 points into 70.
          {copyOf(before, s("変数テーブル番号"), [](const Row& r) { return of(r, "70", "0101"); },
                  {{s("規程Code"), s("72")}, {s("変換参照■規程Code"), s("72")}}),
           copyOf(before, s("変数テーブル番号"), [](const Row& r) { return of(r, "70", "0102"); }, {{s("規程Code"), s("72")}}),
           copyOf(before, s("変数テーブル番号"), [](const Row& r) { return of(r, "75", "0102"); },
                  {{s("Code"), s("0103")}, {s("変換参照■規程Code"), s("72")}})}}});
}

TEST_F(KiteiTest, ARecodeRefusesWithoutWriting) {
    const struct {
        const char *from, *to, *text;
    } cases[] = {
        {"05", "72", "01～69は変更できません。･･･Code"},
        {"69", "72", "01～69は変更できません。･･･Code"},
        {"70", "69", "70～99を入力してください。･･･Code"},
        {"70", "100", "70～99を入力してください。･･･Code"},
        {"70", "7a", "70～99を入力してください。･･･Code"},
        {"70", "", "70～99を入力してください。･･･Code"},
        {"70", "75", "Codeが重複しています。\rである調には、Code 75の規程「規程75の1」があります。Codeを変えるときは、空いているCode 71に"
                     "してください。"},
        // A Code is its two digits, as every table holds it: no blank, sign or extra zero.
        {"70", " 77", "70～99を入力してください。･･･Code"},
        {"70", "077", "70～99を入力してください。･･･Code"},
        {"70", "+77", "70～99を入力してください。･･･Code"},
        {"70", "77 ", "70～99を入力してください。･･･Code"},
        {"70", "７７", "70～99を入力してください。･･･Code"},
    };
    const QStringList before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const Refusal r = codehenkou(*gConn, s("1"), s(c.from), s(c.to));
        EXPECT_EQ(r.text, s(c.text));
        EXPECT_EQ(r.title, s("入力エラー"));
        EXPECT_EQ(snapshot(), before);
    }
    // The same Code changes nothing.
    EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("70")));
    EXPECT_EQ(snapshot(), before);
    // A Code of the other style only is free in this one.
    gConn->execute(s("delete from 規程 where 文章形式Code = '1' and Code = '75'"));
    EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("75")));
}

// The Code field's check and a new record take a Code only as its two digits: ' 80' and
// '080' are no free Code 80, and nothing else is written for them.
TEST_F(KiteiTest, CodesAreTheirTwoDigitsOnly) {
    for (const char* typed : {" 80", "080", "+80", "80 ", "8"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(dictionary::codeFieldRefusal(*gConn, s("1"), true, s("75"), s(typed), s(typed)).text,
                  s("70～99を入力してください。･･･Code"));
        EXPECT_EQ(dictionary::codeFieldRefusal(*gConn, s("1"), false, QString(), s(typed), s(typed)).text,
                  s("70～99を入力してください。･･･Code"));
        const QStringList before = snapshot();
        db::Recordset rs = dictionary::kiteiRecords(*gConn, s("1"));
        rs.AddNew();
        ui::Refusal refused;
        db::inTransaction(*gConn, [&] {
            refused = dictionary::storeKitei(*gConn, rs, true, s("1"), {}, {s(typed), s("新規程"), s("新規程"), s("1")});
        });
        EXPECT_EQ(refused.text, s("70～99を入力してください。･･･Code"));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_FALSE(dictionary::codeFieldRefusal(*gConn, s("1"), true, s("75"), s("80"), s("80")));
}

TEST_F(KiteiTest, ARegulationWithoutDependentRowsRecodesQuietly) {
    kitei(s("1"), s("80"), s("孤立"));
    const QStringList before = snapshot();
    EXPECT_FALSE(codehenkou(*gConn, s("1"), s("80"), s("81")));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(KiteiTest, AFailureAtAnyStatementOfARecodeLeavesEveryTable) {
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [] { ASSERT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("72"))); }, &statements));
    EXPECT_GT(statements, 20);
}

// ---------------------------------------------------------------------------------------
// Deletion

TEST_F(KiteiTest, DeletionRefusals) {
    const struct {
        const char* what;
        const char* code;
        std::function<void()> arrange;
        QString text;
        const char* title;
    } cases[] = {
        {"shipped", "69", [] {}, s("ユーザー追加データ以外は削除できません。"), "削除制限"},
        // On the style's list, as a composed regulation stands.
        {"composed in the style", "70",
         [] { gConn->execute(s("update 規程 set 選択フラグ = 1 where 文章形式Code = '1' and Code = '70'")); },
         s("作成データとして使用中なので削除できません。\r"
           "「規程70の1」は、である調の［作成・改訂］のリストにあり、組み立てた内容があります。削除するには、先にリストから"
           "外してください（ユーザーが追加した規程は、リストから外すと組み立てた内容も消えます）。"
           "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。先に「「規則・規程・協定」の設定」、"
           "「ディクショナリ管理（種別の指定）」、「ディクショナリ管理（文章形式の指定）」の順に［閉じる］で閉じて、メイン画面に"
           "戻ってください。閉じても、ディクショナリの内容は失われません。それから、［作成・改訂］で文章形式「である調」と"
           "処理区分「リストから外す」を選び、「規程70の1」を選んで［更新］を押してから、もう一度［ディクショナリ管理］で削除してください。"),
         "削除制限"},
        // Each text that refers to it and would lose its target is named: the style's own, and
        // the other style's where that style keeps no 70.
        {"referred to by 75", "70",
         [] { gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'")); },
         referredFrom75(true, false), "削除制限(参照条文番号)"},
        {"referred to only from 75's style 2 text, style 2 keeping no 70", "70",
         [] {
             gConn->execute(s("update 号の細分丸 set 号の細分丸 = 'なし' where 文章形式Code = '1' and 規程Code = '75'"));
             gConn->execute(s("delete from 規程 where 文章形式Code = '2' and Code = '70'"));
         },
         referredFrom75(false, true), "削除制限(参照条文番号)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QStringList before = snapshot();
        const Refusal r = deletionRefusal(*gConn, s("1"), s(c.code));
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.title, s(c.title));
        const Refusal again = codesakujo(*gConn, s("1"), s(c.code));
        EXPECT_EQ(again.text, c.text);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(KiteiTest, OnlyAReferenceWhoseMarkerStandsInAnotherRegulationRefuses) {
    // Not composed in style 1 (the composition of style 2 does not hold style 1's regulation).
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    const struct {
        const char* what;
        const char* change;
        bool refused;
    } cases[] = {
        {"75 refers to 70", "", true},
        // Style 2 keeps its 70, where that text finds its target.
        {"75's marker stands in its style 2 text only",
         "update 号の細分丸 set 号の細分丸 = 'なし' where 文章形式Code = '1' and 規程Code = '75'", false},
        // Then nothing refers to 70 from outside; 75's own ◆0101◆ (the code of 70's reference
        // into itself) is no reference to 70.
        {"75's marker gone", "update 号の細分丸 set 号の細分丸 = 'なし' where 規程Code = '75'", false},
        {"75's reference points at no kind of element",
         "update 変数テーブル番号 set 変換参照■種別 = '9' where 規程Code = '75' and Code = '0102'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        if (*c.change) gConn->execute(s(c.change));
        EXPECT_EQ(bool(deletionRefusal(*gConn, s("1"), s("70"))), c.refused);
        gConn->RollbackTrans();
    }
}

// A reference of 75 into である調's 70 -- to its 項01, or to its name -- blocks the deletion of that
// style's 70 only where it would lose its target: held in である調's text, or in ですます調's where
// ですます調 keeps no regulation 70. The refusal names the texts that count; a deletion it lets
// pass leaves the reference that ですます調's text holds.
TEST_F(KiteiTest, AReferenceBlocksADeletionInOneStyleOnlyWhereItsTargetGoes) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    const struct {
        const char* what;
        bool in1, in2;    // which styles' texts of 75 hold the marker
        bool otherKeeps;  // ですます調 keeps its 70
        QStringList named;
    } cases[] = {
        {"in the style deleted, ですます調 keeps 70", true, false, true, {s("である調")}},
        {"in the style deleted, ですます調 keeps none", true, false, false, {s("である調")}},
        {"in ですます調, which keeps 70", false, true, true, {}},
        {"in ですます調, which keeps none", false, true, false, {s("ですます調")}},
        {"in both, ですます調 keeps 70", true, true, true, {s("である調")}},
        {"in both, ですます調 keeps none", true, true, false, {s("である調"), s("ですます調")}},
    };
    for (const bool name : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name ? "its name, " : "its 項01, ") + c.what);
            gConn->BeginTrans();
            if (name)
                gConn->execute(s("update 変数テーブル番号 set 変換参照■種別 = ?, 変換参照■章Code = '', 変換参照■条Code = '', "
                                 "変換参照■項Code = '' where 規程Code = '75' and Code = '0102'"),
                               {kNameKind});
            for (const auto& [style, holds] : {std::pair{"1", c.in1}, std::pair{"2", c.in2}})
                if (!holds)
                    gConn->execute(s("update 号の細分丸 set 号の細分丸 = 'なし' where 文章形式Code = ? and 規程Code = '75'"), {s(style)});
            if (!c.otherKeeps) gConn->execute(s("delete from 規程 where 文章形式Code = '2' and Code = '70'"));
            const Refusal r = deletionRefusal(*gConn, s("1"), s("70"));
            QStringList named;
            for (const QRegularExpressionMatch& m : QRegularExpression(s("文章形式「(.+?)」 規程75")).globalMatch(r.text))
                named << m.captured(1);
            EXPECT_EQ(named, c.named) << r.text.toStdString();
            if (named.isEmpty()) {
                EXPECT_FALSE(codesakujo(*gConn, s("1"), s("70")));
                EXPECT_EQ(scalar(s("select 変換参照■規程Code from 変数テーブル番号 where 規程Code = '75' and Code = '0102'")).toString(),
                          s("70"));
            }
            gConn->RollbackTrans();
        }
}

// The refusal followed as it says, in the windows: each text it names has its ◆ taken out in
// its style's editor, and the deletion then goes.
TEST_F(KiteiTest, TheRefusedDeletionIsFollowedToItsEnd) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    testing_support::MessageRecorder msgs;
    auto deleteIn1 = [&] {
        gBunshoCode = s("1");
        dictionary::frmDic01 w;
        testing_support::showActive(w);
        for (int i = 0; i < 2 && w.txtFields[0]->text() != s("70"); ++i) testing_support::clickLikeAPerson(w.cmdNext);
        ASSERT_EQ(w.txtFields[0]->text(), s("70"));
        testing_support::clickLikeAPerson(w.cmdDelete);
    };
    deleteIn1();
    ASSERT_EQ(msgs.texts(), QStringList{referredFrom75(true, false)});
    // The ①～⑳ 01 of 75 (〔条7000・項01・号01・①～⑳01〕) in the style named: 編集, the ◆ taken out, 更新.
    for (const char* style : {"1"}) {
        msgs.clear();
        gBunshoCode = s(style);
        dictionary::frmDic03 w(company::Kind::Circled,
                               company::ElementKey::fromCodes(s(style), s("75"), {s("01"), s("7000"), s("01"), s("01")}));
        testing_support::showActive(w);
        ASSERT_EQ(w.txtFields[0]->text(), s("01"));
        testing_support::clickLikeAPerson(w.cmdEdit);
        w.txtFields[1]->setText(s("なし"));
        testing_support::clickLikeAPerson(w.cmdUpdate);
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
    }
    msgs.clear();
    deleteIn1();
    EXPECT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();  // the question, はい
    EXPECT_EQ(scalar(s("select count(*) from 規程 where 文章形式Code = '1' and Code = '70'")).toInt(), 0);
}

// The name of a regulation (kNameKind) in another regulation's text counts
// as a reference to it: the regulation it names may not be deleted while the marker stands,
// and a recode takes the name along, as it takes a reference into the regulation.
TEST_F(KiteiTest, ARegulationAnotherNamesIsRecodedWithItsNameAndNotDeleted) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    gConn->execute(s("update 変数テーブル番号 set 変換参照■種別 = ?, 変換参照■章Code = '', 変換参照■条Code = '', "
                     "変換参照■項Code = '', 変換参照■号Code = '', 変換参照■号の細分丸Code = '', 変換参照■号の細分イロハCode = '' "
                     "where 規程Code = '75' and Code = '0102'"),
                   {kNameKind});
    const QStringList before = snapshot();
    const Refusal r = deletionRefusal(*gConn, s("1"), s("70"));
    EXPECT_EQ(r.text, referredFrom75(true, false));
    EXPECT_EQ(r.title, s("削除制限(参照条文番号)"));
    EXPECT_TRUE(codesakujo(*gConn, s("1"), s("70")));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("72")));
    // Both styles' 75 name 70: style 2's goes on naming 70, style 1's takes a code of its own
    // that names 72.
    EXPECT_EQ(testing_support::queryLines(*gConn, s("select Code, 変換参照■規程Code, 変換参照■種別 from 変数テーブル番号 "
                                                    "where 規程Code = '75' and Code >= '0102' order by ID")),
              (QStringList{s("0102|70|") + kNameKind, s("0103|72|") + kNameKind}));
}

// What a deletion of 70 in style 1 takes: its rows of style 1 and the variables whose marker
// stands in its style 1 texts; those of them whose marker style 2's 70 also holds, and the
// effective dates, stay where style 2 keeps 70.
std::optional<Row> deleted70(const QString& table, const Row& row, bool otherStyleKeeps, bool intoGone) {
    const bool of70 = row.value(s("規程Code")) == s("70");
    // 0003 stands only in style 1's text; 0001, 0002 and 0004 in both; 0005 only in style 2's.
    const QSet<QString> gonePhrases =
        otherStyleKeeps ? QSet<QString>{s("0003")} : QSet<QString>{s("0001"), s("0002"), s("0003"), s("0004")};
    if (kStyledTables.contains(table) && of70 && row.value(s("文章形式Code")) == s("1")) return std::nullopt;
    if (table == s("施行日") && of70 && !otherStyleKeeps) return std::nullopt;
    if (table == s("変数テーブル語句") && of70 && gonePhrases.contains(row[s("Code")])) return std::nullopt;
    if (table == s("変数テーブル番号") && of70 && !otherStyleKeeps) return std::nullopt;
    if (table == s("変数テーブル番号") && !of70 && row.value(s("変換参照■規程Code")) == s("70") && intoGone)
        return std::nullopt;
    return row;  // 規程 itself, the other style, 75, the work tables
}

// Style 2's 70 only in the first case.
void dropStyle2Of70() {
    for (const char* table : {"規程", "前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"})
        gConn->execute(s("delete from \"%1\" where 文章形式Code = '2' and %2 = '70'")
                           .arg(s(table), s(table) == s("規程") ? s("Code") : s("規程Code")));
}

// What the texts of a regulation say in a style, each marker as its row gives it -- the row of
// the regulation and code whose holder is the element, as the documents find it: a phrase by
// its value, a reference by where it points (the regulation `old` read as `now`) -- or "none".
QStringList said(const char* style, const char* kitei, const char* old = "", const char* now = "") {
    using company::Kind;
    QStringList out;
    for (Kind kind : {Kind::Preamble, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
        for (const auto& [key, text] :
             company::dictionaryTexts(*gConn, kind, company::ElementKey::fromCodes(s(style), s(kitei), {}))) {
            QString line = text;
            for (const auto& [table, mark] : {std::pair{s("変数テーブル語句"), QChar(u'★')}, std::pair{s("変数テーブル番号"), QChar(u'◆')}})
                for (const QString& code : company::markerCodes(text, mark)) {
                    const db::Recordset rs = gConn->query(
                        s("select * from \"%1\" where 規程Code = ? and Code = ?").arg(table), {s(kitei), code});
                    QString value = s("none");
                    for (int r = 0; r < rs.RecordCount(); ++r) {
                        const auto holder = company::variableHolder(rs, r);
                        if (!holder || holder->kind != kind || holder->key.codes(kind) != key.codes(kind)) continue;
                        if (mark == u'★') {
                            value = rs.valueAt(r, s("設定内容")).toString();
                        } else {
                            company::ElementKey target = company::ElementKey::referenceTarget(rs, r);
                            if (target.kiteiCode == s(old)) target.kiteiCode = s(now);
                            value = target.kiteiCode + s("/") + target.codes().join(s("/")) + s("/") +
                                    rs.valueAt(r, s("変換参照■種別")).toString();
                        }
                    }
                    line.replace(QString(mark) + code + QString(mark), QString(mark) + s("[") + value + s("]"));
                }
            out << company::level(kind).caption + key.codes(kind).join(s("/")) + s(" ") + line;
        }
    return out;
}

// Whatever Code 70 takes in style 1 -- a free one, or one that style 2 holds for a regulation of
// its own, whose phrase and reference codes meet 70's -- each text of either style says what it
// said: style 1's 70 as its new Code, style 2's 70 and 75 as they were.
TEST_F(KiteiTest, ARecodeLeavesEveryTextOfEitherStyleSayingWhatItSaid) {
    // The values of 70 apart from 75's.
    gConn->execute(s("update 変数テーブル語句 set 設定内容 = '七十の' || Code where 規程Code = '70'"));
    for (const char* to : {"72", "75"}) {
        SCOPED_TRACE(to);
        gConn->BeginTrans();
        if (s(to) == s("75"))
            for (const char* table : {"規程", "前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ"})
                gConn->execute(s("delete from \"%1\" where 文章形式Code = '1' and %2 = '75'")
                                   .arg(s(table), s(table) == s("規程") ? s("Code") : s("規程Code")));
        const QStringList moved = said("1", "70", "70", to), style2 = said("2", "70") + said("2", "75");
        ASSERT_TRUE(moved.join(s("|")).contains(s("★[七十の0001]")));
        EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s(to)));
        EXPECT_EQ(said("1", to), moved);
        EXPECT_EQ(said("2", "70") + said("2", "75"), style2);
        gConn->RollbackTrans();
    }
}

// Regulation 80 refers, from an element 70 has not (章02 条7100 項03), to 70's article and to
// 70's name. A recode of 70 in style 1 takes along what style 1's text of 80 holds and leaves
// what style 2's holds; a reference both hold is split, style 1's text taking a code of its own.
TEST_F(KiteiTest, ARecodeTakesAnotherRegulationsReferencesAlongByTheTextOfEachStyle) {
    for (const QString style : {s("1"), s("2")}) {
        kitei(style, s("80"), s("規程80"));
        chapter(style, s("80"), s("02"), s("総則"));
        article(style, s("80"), s("02"), s("7100"), s("参照"));
    }
    insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", "80"}, {"章Code", "02"}, {"条Code", "7100"},
                                  {"項Code", "03"}, {"種別", "4"}, {"変換参照■規程Code", "70"}, {"変換参照■章Code", "01"},
                                  {"変換参照■条Code", "7000"}, {"変換参照■種別", "3"}});
    insert(s("変数テーブル番号"), {{"Code", "0002"}, {"規程Code", "80"}, {"章Code", "02"}, {"条Code", "7100"},
                                  {"項Code", "03"}, {"種別", "4"}, {"変換参照■規程Code", "70"}, {"変換参照■種別", kNameKind}});
    const struct {
        const char* what;
        const char *text1, *text2;
        QStringList rows;  // 80's references: Code|変換参照■規程Code|変換参照■種別
        const char* after1;
    } cases[] = {
        {"style 1 alone", "◆0001◆の定めにより◆0002◆による", "なし", {s("0001|72|3"), s("0002|72|12")},
         "◆0001◆の定めにより◆0002◆による"},
        {"both styles", "◆0001◆の定めにより◆0002◆による", "◆0001◆の定めにより◆0002◆によります",
         {s("0001|70|3"), s("0002|70|12"), s("0003|72|3"), s("0004|72|12")}, "◆0003◆の定めにより◆0004◆による"},
        {"style 2 alone", "なし", "◆0001◆の定めにより◆0002◆によります", {s("0001|70|3"), s("0002|70|12")}, "なし"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        piece(company::Kind::Paragraph, s("1"), s("80"), {s("02"), s("7100"), s("03")}, s(c.text1));
        piece(company::Kind::Paragraph, s("2"), s("80"), {s("02"), s("7100"), s("03")}, s(c.text2));
        EXPECT_FALSE(codehenkou(*gConn, s("1"), s("70"), s("72")));
        EXPECT_EQ(rows(s("select Code, 変換参照■規程Code, 変換参照■種別 from 変数テーブル番号 where 規程Code = '80' "
                         "order by ID")),
                  c.rows);
        EXPECT_EQ(rows(s("select 項 from 項 where 規程Code = '80' order by 文章形式Code")),
                  (QStringList{s(c.after1), s(c.text2)}));
        gConn->RollbackTrans();
    }
}

TEST_F(KiteiTest, ADeletionRemovesExactlyTheDependentRowsAndWhatTheOtherStyleUsesStays) {
    // 70 is free to go in style 1: not composed there, and 75 no longer refers to it.
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    gConn->execute(s("delete from 変数テーブル番号 where 規程Code = '75' and Code = '0102'"));
    for (const bool otherStyleKeeps : {true, false}) {
        SCOPED_TRACE(otherStyleKeeps ? "style 2 keeps 70" : "70 in style 1 alone");
        gConn->BeginTrans();
        if (!otherStyleKeeps) dropStyle2Of70();
        const Tables before = readAll(*gConn);
        EXPECT_FALSE(codesakujo(*gConn, s("1"), s("70")));
        expectTables(*gConn, before, [&](const QString& table, const Row& row) {
            return deleted70(table, row, otherStyleKeeps, false);
        });
        gConn->RollbackTrans();
    }
}

// A reference of another regulation into the deleted one whose marker stands nowhere would
// point into a regulation later given the same Code: it goes with the deletion. One whose
// marker still stands stays (it did not refuse the deletion: it points at no kind of element).
TEST_F(KiteiTest, ADeletionTakesTheReferencesIntoItWhoseMarkerStandsNowhere) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    const struct {
        const char* what;
        const char* change;
        bool kept;
    } cases[] = {
        {"75's marker gone from both styles", "update 号の細分丸 set 号の細分丸 = 'なし' where 規程Code = '75'", false},
        {"75's marker standing, its target no element",
         "update 変数テーブル番号 set 変換参照■種別 = '9' where 規程Code = '75' and Code = '0102'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        gConn->execute(s(c.change));
        const Tables before = readAll(*gConn);
        EXPECT_FALSE(codesakujo(*gConn, s("1"), s("70")));
        expectTables(*gConn, before,
                     [&](const QString& table, const Row& row) { return deleted70(table, row, true, !c.kept); });
        gConn->RollbackTrans();
    }
}

TEST_F(KiteiTest, AFailureAtAnyStatementOfADeletionThatTakesReferencesLeavesEveryTable) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    gConn->execute(s("update 号の細分丸 set 号の細分丸 = 'なし' where 規程Code = '75'"));
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [] { ASSERT_FALSE(codesakujo(*gConn, s("1"), s("70"))); }));
    EXPECT_EQ(scalar(s("select count(*) from 変数テーブル番号 where 変換参照■規程Code = '70' and 規程Code <> '70'")).toInt(), 0);
}

// Two records of style 1 under one Code, as an older file can hold them: the text, the composition,
// the dates and the variables are the Code's and serve the record that stays. Deleting one takes the
// record alone -- refused for nothing a regulation's deletion is refused for (a shipped Code, a
// composition on the list, another regulation's reference into it) -- the question saying so; the
// place on the list it held goes to the record that stays. 70 is composed, on the list through
// the second record alone, and 75 refers into it; 05 is a shipped Code.
TEST_F(KiteiTest, DeletingOneOfTwoRecordsOfACodeTakesTheRecordAlone) {
    for (const char* code : {"70", "05"}) {
        SCOPED_TRACE(code);
        if (s(code) == s("05")) kitei(s("1"), s("05"), s("就業規則"));
        insert(s("規程"), {{"文章形式Code", "1"}, {"Code", code}, {"規程", "二つ目"}, {"正式名称", "二つ目の規程"}, {"文章種別", "1"},
                           {"変更フラグ", 1}, {"選択フラグ", 1}});
        gConn->execute(s("update 規程 set 選択フラグ = 0 where 文章形式Code = '1' and Code = ? and 規程 <> '二つ目'"), {s(code)});
        const qint64 second = scalar(s("select ID from 規程 where 規程 = '二つ目'")).toLongLong();
        EXPECT_FALSE(deletionRefusal(*gConn, s("1"), s(code)));
        EXPECT_EQ(dictionary::deletionQuestion(*gConn, s("1"), s(code), s("二つ目")),
                  s(" %1 二つ目 を削除しますか？\rである調のCode %1には規程の記録がほかにもあるので、削除するのはこの記録だけです。"
                    "前文・章以下のデータ、語句と参照、施行日は、残る記録の規程としてそのまま残ります。").arg(s(code)));
        const Tables before = readAll(*gConn);
        // As the editor deletes it: the regulation's deletion, then the record.
        const auto deleted = [&] {
            db::inTransaction(*gConn, [&] {
                ASSERT_FALSE(codesakujo(*gConn, s("1"), s(code)));
                gConn->execute(s("delete from 規程 where ID = ?"), {second});
            });
        };
        EXPECT_TRUE(testing_support::faultSweep(*gConn, deleted));
        expectTables(*gConn, before, [&](const QString& table, const Row& row) -> std::optional<Row> {
            if (table != s("規程") || row.value(s("文章形式Code")) != s("1") || row.value(s("Code")) != s(code)) return row;
            if (row.value(s("規程")) == s("二つ目")) return std::nullopt;
            Row kept = row;
            kept[s("選択フラグ")] = s("1");
            return kept;
        });
    }
}

// Two records of style 1 under 70 (an older file): the text, the composition, the dates and the
// variables are the Code's, no one record's, so neither record's Code changes -- the field's check,
// the recode and the editor's store each refuse it, naming both records and the way: the second
// deleted, which takes the record alone, then the Code of the one left changed. Nothing is written.
TEST_F(KiteiTest, TheCodeOfOneOfTwoRecordsOfACodeIsNotChanged) {
    insert(s("規程"), {{"文章形式Code", "1"}, {"Code", "70"}, {"規程", "二つ目"}, {"正式名称", "二つ目の規程"}, {"文章種別", "1"},
                       {"変更フラグ", 1}, {"選択フラグ", 0}});
    const QString refusal =
        s("である調のCode 70には、規程の記録が2件あります。\r　1件目：「規程70の1」（正式名称「規程70」）\r"
          "　2件目：「二つ目」（正式名称「二つ目の規程」）\r前文・章以下のデータと施行日はCodeごとに一つなので、記録の一つだけのCodeは"
          "変えられません。2件目の記録を削除してください。削除するのは記録だけで、前文・章以下のデータと施行日は1件目の記録に残ります"
          "（名前は、そのあと［編集］で直せます）。\r［ｷｬﾝｾﾙ］で編集をやめ、規程70「二つ目」（正式名称「二つ目の規程」）を選んで［削除］を"
          "押し、［はい］を押してください。そのあと、残った記録のCodeを変えてください。");
    const QStringList before = snapshot();
    EXPECT_EQ(dictionary::codeFieldRefusal(*gConn, s("1"), true, s("70"), s("72"), s("72")).text, refusal);
    EXPECT_EQ(codehenkou(*gConn, s("1"), s("70"), s("72")).text, refusal);
    for (const char* name : {"規程70の1", "二つ目"}) {
        SCOPED_TRACE(name);
        db::Recordset rs = dictionary::kiteiRecords(*gConn, s("1"));
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (rs.valueAt(r, s("規程")).toString() == s(name)) rs.setAbsolutePosition(r + 1);
        const QString formal = rs.valueAt(rs.AbsolutePosition() - 1, s("正式名称")).toString();
        ui::Refusal refused;
        db::inTransaction(*gConn, [&] {
            refused = dictionary::storeKitei(*gConn, rs, false, s("1"), {s("70"), s(name), formal, s("1")},
                                             {s("72"), s(name), formal, s("1")});
        });
        EXPECT_EQ(refused.text, refusal);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(KiteiTest, AFailureAtAnyStatementOfADeletionLeavesEveryTable) {
    gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
    gConn->execute(s("delete from 変数テーブル番号 where 規程Code = '75' and Code = '0102'"));
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [] { ASSERT_FALSE(codesakujo(*gConn, s("1"), s("70"))); }, &statements));
    EXPECT_GT(statements, 15);
}

// ---------------------------------------------------------------------------------------
// One Code, two styles: the recode of a regulation that one style holds, or that meets a
// regulation the other style holds under the new Code

// である調 holds 71「七一規程」; which style holds what else, each case says.
class OneCode : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        kitei(s("1"), s("71"), s("七一規程"));
    }
    void dated(const char* code, const QStringList& dates) {
        for (const QString& d : dates) insert(s("施行日"), {{"文章形式Code", "1"}, {"規程Code", code}, {"年月日", d}});
    }
    // The dates of the Code as typed, in the order of their texts.
    QStringList dates(const char* code) {
        return rows(s("select 年月日 from 施行日 where 規程Code = ? order by 年月日"), {s(code)});
    }
    // 01 in both styles, its article 0067's 項01 naming 71 by ◆0001◆ (its name, or its article
    // 7001) in the texts given.
    void namedBy01(const char* text1, const char* text2, const QString& targetKind = kNameKind) {
        for (const char* style : {"1", "2"}) {
            if (!scalar(s("select count(*) from 規程 where 文章形式Code = ? and Code = '01'"), {s(style)}).toInt()) {
                kitei(s(style), s("01"), s("就業規則"));
                chapter(s(style), s("01"), s("07"), s("雑則"));
                article(s(style), s("01"), s("07"), s("0067"), s("細則"));
            }
            piece(company::Kind::Paragraph, s(style), s("01"), {s("07"), s("0067"), s("01")},
                  s(*style == '1' ? text1 : text2));
        }
        insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", "01"}, {"章Code", "07"}, {"条Code", "0067"},
                                      {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "71"},
                                      {"変換参照■章Code", targetKind == kNameKind ? "" : "00"},
                                      {"変換参照■条Code", targetKind == kNameKind ? "" : "7001"},
                                      {"変換参照■種別", targetKind}});
    }
};

// Whoever else holds 71 and 77, a recode of である調's 71 to 77 leaves every date typed for
// either Code where a regulation prints it: 71's move to 77 where no regulation keeps 71 and are
// copied there where ですます調's 71 keeps them; 77's stay, joined by 71's (a day both hold, once).
TEST_F(OneCode, ARecodeKeepsTheDatesOfBothCodes) {
    const QStringList typed71{s("2020/4/1"), s("2024/10/1")};
    const struct {
        const char* what;
        bool style2Holds71, style2Holds77;
        QStringList of71, of77;
        QStringList after71, after77;
    } cases[] = {
        {"71 in one style, 77 free", false, false, typed71, {}, {}, typed71},
        {"71 in both styles, 77 free", true, false, typed71, {}, typed71, typed71},
        {"71 in one style onto ですます調's 77", false, true, typed71, {s("2019/1/1")}, {},
         {s("2019/1/1"), s("2020/4/1"), s("2024/10/1")}},
        {"71 in both styles onto ですます調's 77", true, true, typed71, {s("2019/1/1")}, typed71,
         {s("2019/1/1"), s("2020/4/1"), s("2024/10/1")}},
        {"a day both Codes hold, typed apart", false, true, {s("2020/4/1"), s("令和6年10月1日")}, {s("2024/10/01")}, {},
         {s("2024/10/01"), s("2020/4/1")}},
        {"ですます調's 77 without dates", false, true, typed71, {}, {}, typed71},
        {"71 without dates onto ですます調's 77", false, true, {}, {s("2019/1/1")}, {}, {s("2019/1/1")}},
        // Dates no regulation holds are still the dates of 77.
        {"dates left under 77 by no regulation", false, false, typed71, {s("2019/1/1")}, {},
         {s("2019/1/1"), s("2020/4/1"), s("2024/10/1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        if (c.style2Holds71) kitei(s("2"), s("71"), s("七一規程"));
        if (c.style2Holds77) kitei(s("2"), s("77"), s("七七規程"));
        dated("71", c.of71);
        dated("77", c.of77);
        EXPECT_FALSE(codehenkou(*gConn, s("1"), s("71"), s("77")));
        QStringList after71 = c.after71, after77 = c.after77;
        after71.sort();
        after77.sort();
        EXPECT_EQ(dates("71"), after71);
        EXPECT_EQ(dates("77"), after77);
        gConn->RollbackTrans();
    }
}

// What a recode asks before it writes: where the other style holds either Code, what it keeps,
// both lists of dates and what each style's 付則 will print; nothing where it holds neither.
TEST_F(OneCode, ARecodeAsksWhatTheOtherStyleKeepsAndWhatEachStylePrints) {
    const QString keep = s("一方の一覧だけにするときは、変更のあと［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で、"
                           "要らない日付を削除してください。");
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString question;  // empty: none
    } cases[] = {
        {"71 in one style, 77 free", [this] { dated("71", {s("2020/4/1")}); }, QString()},
        {"71 in one style onto ですます調's 77",
         [this] {
             kitei(s("2"), s("77"), s("七七規程"));
             dated("71", {s("2020/4/1"), s("2024/10/1")});
             dated("77", {s("2019/1/1")});
         },
         s("Code 71「七一規程」をCode 77に変更します。\r\r"
           "ですます調には規程77「七七規程」があります。変更すると、この二つが同じ規程（Code 77）のである調とですます調になります。\r\r"
           "施行日は、同じCodeのである調とですます調で一つの一覧です。\r"
           "　Code 71（である調「七一規程」）：令和02年4月1日、令和06年10月1日\r"
           "　Code 77（ですます調「七七規程」）：平成31年1月1日\r"
           "変更すると、二つの一覧を合わせてCode 77の施行日にします。Code 71を使う規程はなくなるので、Code 71の施行日はCode 77に"
           "移ります。変更後は、である調「七一規程」とですます調「七七規程」の付則に、平成31年1月1日（施行）、令和02年4月1日（改訂）、"
           "令和06年10月1日（改訂）を印刷します。") +
             keep + s("\r\r変更しますか？")},
        {"71 in both styles, named by ですます調's 01",
         [this] {
             kitei(s("2"), s("71"), s("七一規程"));
             dated("71", {s("2020/4/1")});
             namedBy01("なし", "細目は、◆0001◆の定めるところによります。");
         },
         s("Code 71「七一規程」をCode 77に変更します。\r\r"
           "ですます調の規程71「七一規程」は、Code 71のまま残ります。その前文・章以下のデータ、語句と参照、施行日（令和02年4月1日）は"
           "そのままです。\r"
           "次のですます調の条文は、引き続き規程71を参照します。\r"
           "文章形式「ですます調」 就業規則 〔条0067・項01〕「細目は、…の定めるところによります。」\r\r"
           "施行日は、同じCodeのである調とですます調で一つの一覧です。Code 71の施行日（令和02年4月1日）をCode 77にも写します。"
           "変更後は、である調「七一規程」の付則に、令和02年4月1日（施行）を印刷します。\r\r変更しますか？")},
        // Where no 71 stays, ですます調's texts that named it follow it into the joined regulation.
        {"71 in one style onto ですます調's 77, named by ですます調's 01",
         [this] {
             kitei(s("2"), s("77"), s("七七規程"));
             namedBy01("なし", "細目は、◆0001◆の定めるところによります。");
         },
         s("Code 71「七一規程」をCode 77に変更します。\r\r"
           "ですます調には規程77「七七規程」があります。変更すると、この二つが同じ規程（Code 77）のである調とですます調になります。\r"
           "次のですます調の条文は、規程71を参照しています。変更すると、これらも規程77（ですます調では「七七規程」）を参照します。\r"
           "文章形式「ですます調」 就業規則 〔条0067・項01〕「細目は、…の定めるところによります。」\r\r変更しますか？")},
        {"71 without dates onto dates no regulation holds",
         [this] { dated("77", {s("2019/1/1")}); },
         s("Code 71「七一規程」をCode 77に変更します。\r\r"
           "施行日は、同じCodeのである調とですます調で一つの一覧です。\r"
           "　Code 71（である調「七一規程」）：なし\r"
           "　Code 77（どの規程にも使われていません）：平成31年1月1日\r"
           "変更後は、である調「七一規程」の付則に、平成31年1月1日（施行）を印刷します。") +
             keep + s("\r\r変更しますか？")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        c.arrange();
        const QStringList before = snapshot();
        EXPECT_EQ(dictionary::recodeQuestion(*gConn, s("1"), s("71"), {s("77"), s("七一規程"), s("七一規程"), s("1")}), c.question);
        EXPECT_EQ(snapshot(), before);
        gConn->RollbackTrans();
    }
}

// The one store of a regulation record keeps one Code one regulation, whatever door writes it:
// ですます調 holds 77「七七規程」, a 規則・規程; である調's record of 77 is written new (追加), by a
// recode of 71 (編集 of the Code) or in place (編集 of its 77, joined to ですます調's) with the same
// 正式名称, another, one that looks the same, or the other kind. A record coming under 77 is
// refused for another name as shown or another kind, and nothing is written; an edit in place
// takes ですます調's record along (the question before it is the door's); a name that looks the
// same is stored as ですます調's.
TEST_F(OneCode, TheStoreKeepsOneCodeOneRegulationAtEveryWrite) {
    enum class Door { Added, Recoded, InPlace };
    const struct {
        const char* what;
        const char* formal;
        const char* kind;
        bool one;  // the same regulation as ですます調's 77
        const char* stored;  // である調's 正式名称 after it
    } values[] = {
        {"the same name", "七七規程", "1", true, "七七規程"},
        {"another name", "七一規程", "1", false, "七一規程"},
        {"a look-alike", "七七規程\u3000", "1", true, "七七規程"},
        {"another kind", "七七規程", "2", false, "七七規程"},
    };
    for (const Door door : {Door::Added, Door::Recoded, Door::InPlace})
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(door == Door::Added ? "追加, " : door == Door::Recoded ? "recode, " : "in place, ") + v.what);
            gConn->BeginTrans();
            kitei(s("2"), s("77"), s("七七規程"));
            if (door == Door::InPlace) kitei(s("1"), s("77"), s("七七規程"));
            const QStringList before = snapshot();
            db::Recordset rs = dictionary::kiteiRecords(*gConn, s("1"));
            const QString oldCode = door == Door::Added ? QString() : door == Door::Recoded ? s("71") : s("77");
            dictionary::KiteiValues old;
            if (door == Door::Added) {
                rs.AddNew();
            } else {
                for (int r = 0; r < rs.RecordCount(); ++r)
                    if (rs.valueAt(r, s("Code")).toString() == oldCode) rs.setAbsolutePosition(r + 1);
                old = {oldCode, rs.text(s("規程")), rs.text(s("正式名称")), rs.text(s("文章種別"))};
            }
            ui::Refusal refused;
            db::keptIf(*gConn, [&] {
                refused = dictionary::storeKitei(*gConn, rs, door == Door::Added, s("1"), old,
                                                 {s("77"), s("七七"), s(v.formal), s(v.kind)});
                return !refused;
            });
            const QStringList records =
                rows(s("select 文章形式Code || '|' || 正式名称 || '|' || 文章種別 from 規程 where Code = '77' order by 文章形式Code"));
            if (door != Door::InPlace && !v.one) {
                EXPECT_TRUE(refused);
                EXPECT_EQ(snapshot(), before);
            } else {
                EXPECT_FALSE(refused) << refused.text.toStdString();
                // Where the two would differ, ですます調's record takes the name and the kind.
                const QString there = v.one ? s("七七規程|1") : s("%1|%2").arg(s(v.formal), s(v.kind));
                EXPECT_EQ(records, (QStringList{s("1|%1|%2").arg(s(v.stored), s(v.kind)), s("2|") + there}));
            }
            gConn->RollbackTrans();
        }
}

// A Code change stored with the values of another regulation -- another 正式名称 as shown, another
// kind, or a record an older file keeps under the same Code as ですます調's other regulation --
// makes a new regulation: it moves without 71's dates, which stay where they were, and the
// question before it names the name typed and says where the dates stay. The same regulation
// takes them along as before. である調's 71「七一規程」 is dated 2020/4/1 and 2024/10/1, and is
// changed to 77 through the editor's store.
TEST_F(OneCode, ARecodeOfAnotherRegulationMovesWithoutTheDates) {
    const QStringList typed71{s("2020/4/1"), s("2024/10/1")};
    const QString enter = s("Code 77にはまだ施行日がないので、変更のあと、［データをWordへ送る］の［基本設定・日付設定］→［日付の設定］で"
                            "入れてください。");
    const struct {
        const char* what;
        const char *name, *formal, *kind;
        std::function<void()> arrange;
        QStringList after71, after77;
        QString question;  // empty: not compared
    } cases[] = {
        {"the same regulation", "七一", "七一規程", "1", [] {}, {}, typed71, {}},
        {"another 正式名称", "通勤", "通勤手当支給規程", "1", [] {}, typed71, {},
         s("Code 71「七一規程」を、別の規程「通勤」（正式名称「通勤手当支給規程」）としてCode 77に変更します。\r\r正式名称が「通勤手当支給規程」と「七一規程」で違う"
           "（「通勤手当支給」と「七一」のところ）ので、Code 71の規程とは別の規程になります。Code 71の施行日（令和02年4月1日、"
           "令和06年10月1日）は移しません。Code 71を使う規程はなくなりますが、施行日はCode 71に残ります（Code 71に規程を追加すると、"
           "その規程の施行日になります）。\r\r") +
             enter + s("\r\r変更しますか？")},
        {"another kind", "七一", "七一規程", "2", [] {}, typed71, {}, {}},
        {"another 正式名称, ですます調 keeping 71", "通勤", "通勤手当支給規程", "1", [this] { kitei(s("2"), s("71"), s("七一規程")); },
         typed71, {}, {}},
        {"the same record, ですます調's 71 another regulation", "七一規程", "七一規程", "1",
         [this] { kitei(s("2"), s("71"), s("慶弔"), s("慶弔見舞金規程")); }, typed71, {},
         s("Code 71「七一規程」をCode 77に変更します。\r\r正式名称が「七一規程」と「慶弔見舞金規程」で違う"
           "（「七一」と「慶弔見舞金」のところ）ので、ですます調の規程71「慶弔」とは別の規程です。Code 71の施行日（令和02年4月1日、"
           "令和06年10月1日）は移しません。\r\rですます調の規程71「慶弔」は、Code 71のまま残ります。その前文・章以下のデータ、語句と参照、"
           "施行日（令和02年4月1日、令和06年10月1日）はそのままです。\r\r") +
             enter + s("\r\r変更しますか？")},
        {"another 正式名称, joining ですます調's 77 of that name", "通勤", "通勤手当支給規程", "1",
         [this] {
             kitei(s("2"), s("77"), s("通勤手当"), s("通勤手当支給規程"));
             dated("77", {s("2019/1/1")});
         },
         typed71, {s("2019/1/1")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        dated("71", typed71);
        c.arrange();
        const dictionary::KiteiValues old{s("71"), s("七一規程"), s("七一規程"), s("1")};
        const dictionary::KiteiValues now{s("77"), s(c.name), s(c.formal), s(c.kind)};
        if (!c.question.isEmpty()) EXPECT_EQ(dictionary::recodeQuestion(*gConn, s("1"), s("71"), now), c.question);
        db::Recordset rs = dictionary::kiteiRecords(*gConn, s("1"));
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (rs.valueAt(r, s("Code")).toString() == s("71")) rs.setAbsolutePosition(r + 1);
        ui::Refusal refused;
        db::inTransaction(*gConn, [&] { refused = dictionary::storeKitei(*gConn, rs, false, s("1"), old, now); });
        EXPECT_FALSE(refused) << refused.text.toStdString();
        EXPECT_EQ(dates("71"), c.after71);
        EXPECT_EQ(dates("77"), c.after77);
        gConn->RollbackTrans();
    }
}

// The editor's store of a recode that makes a new regulation -- 71 renamed and moved beside
// ですます調's 71, its dates and 01's name of it staying -- failing at each statement in turn.
TEST_F(OneCode, AFailureAtAnyStatementOfARecodeOfAnotherRegulationLeavesEveryTable) {
    kitei(s("2"), s("71"), s("七一規程"));
    dated("71", {s("2020/4/1")});
    namedBy01("細目は、◆0001◆の定めるところによる。", "細目は、◆0001◆の定めるところによります。");
    const dictionary::KiteiValues old{s("71"), s("七一規程"), s("七一規程"), s("1")};
    const dictionary::KiteiValues now{s("77"), s("通勤"), s("通勤手当支給規程"), s("1")};
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn,
        [&] {
            db::Recordset rs = dictionary::kiteiRecords(*gConn, s("1"));
            for (int r = 0; r < rs.RecordCount(); ++r)
                if (rs.valueAt(r, s("Code")).toString() == s("71")) rs.setAbsolutePosition(r + 1);
            db::inTransaction(*gConn, [&] { ASSERT_FALSE(dictionary::storeKitei(*gConn, rs, false, s("1"), old, now)); });
        },
        &statements));
    EXPECT_EQ(rows(s("select 文章形式Code, Code, 正式名称 from 規程 where Code <> '01' order by 文章形式Code")),
              (QStringList{s("1|77|通勤手当支給規程"), s("2|71|七一規程")}));
    EXPECT_EQ(dates("71"), QStringList{s("2020/4/1")});
    EXPECT_EQ(dates("77"), QStringList());
    EXPECT_EQ(rows(s("select Code, 変換参照■規程Code from 変数テーブル番号 where 規程Code = '01'")), QStringList{s("0001|71")});
}

// The way to make the entry the same regulation as ですます調's never asks for a value that cannot
// be typed: where ですます調's 正式名称 shows nothing (an older file), the entry's name is given to
// ですます調's record first.
TEST_F(OneCode, TheWayToTheSameRegulationAsksOnlyForWhatCanBeTyped) {
    for (const char* held : {"", "\u3000"}) {
        SCOPED_TRACE(held);
        gConn->BeginTrans();
        kitei(s("2"), s("77"), s("七七"));
        gConn->execute(s("update 規程 set 正式名称 = ? where 文章形式Code = '2'"), {s(held)});
        const company::CodeMeeting met = dictionary::entryMeets(*gConn, s("1"), true, {}, {s("77"), s("七七"), s("七七規程"), s("1")});
        EXPECT_TRUE(met.refusal.contains(s("別の規程として追加するには、Codeを空いているCode 70にしてください。")))
            << met.refusal.toStdString();
        EXPECT_TRUE(met.refusal.contains(s("ですます調の規程77と同じ規程として追加するには、先に［ディクショナリ管理］で文章形式「ですます調」と"
                                           "種別「規則・規程・労使協定」を選んで［次へ］を押し、規程77「七七」を選んで［編集］を押し、"
                                           "正式名称を「七七規程」にして［更新］を押してから、追加してください。")))
            << met.refusal.toStdString();
        EXPECT_FALSE(met.refusal.contains(s("正式名称を（"))) << met.refusal.toStdString();
        gConn->RollbackTrans();
    }
}

// 01 names 71 (its name, or its article) in the texts of each case. Where no regulation 71
// stays in either style, every text that named it names 77 after the recode, under the row it
// had; where ですます調 keeps 71, ですます調's texts go on naming it and である調's take a row of
// their own. A record leaving 71 as another regulation (another 正式名称 typed) leaves every
// text naming 71.
TEST_F(OneCode, AReferenceFollowsTheRegulationItNames) {
    const char* named1 = "細目は、◆0001◆の定めるところによる。";
    const char* named2 = "細目は、◆0001◆の定めるところによります。";
    const struct {
        const char* what;
        bool style2Holds71;
        const char *text1, *text2;
        QString targetKind;
        QStringList rows;  // 01's references: Code|変換参照■規程Code
        const char* after1;
        const char* formal = "七一規程";  // typed
    } cases[] = {
        {"71 in one style, its name in both", false, named1, named2, kNameKind, {s("0001|77")}, named1},
        {"71 in one style, its name in ですます調's text alone", false, "なし", named2, kNameKind, {s("0001|77")}, "なし"},
        {"71 in one style, its article in both", false, named1, named2, s("3"), {s("0001|77")}, named1},
        {"71 in both styles, its name in both", true, named1, named2, kNameKind, {s("0001|71"), s("0002|77")},
         "細目は、◆0002◆の定めるところによる。"},
        {"71 in both styles, its name in ですます調's text alone", true, "なし", named2, kNameKind, {s("0001|71")}, "なし"},
        {"71 in one style renamed, its name in both", false, named1, named2, kNameKind, {s("0001|71")}, named1, "通勤手当支給規程"},
        {"71 in one style renamed, its article in both", false, named1, named2, s("3"), {s("0001|71")}, named1, "通勤手当支給規程"},
        {"71 in both styles, である調's renamed, its name in both", true, named1, named2, kNameKind, {s("0001|71")}, named1,
         "通勤手当支給規程"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        if (c.style2Holds71) kitei(s("2"), s("71"), s("七一規程"));
        namedBy01(c.text1, c.text2, c.targetKind);
        EXPECT_FALSE(codehenkou(*gConn, s("1"), s("71"), s("77"), company::RegulationRecord{s("七一"), s(c.formal), s("1")}));
        EXPECT_EQ(rows(s("select Code, 変換参照■規程Code from 変数テーブル番号 where 規程Code = '01' order by ID")), c.rows);
        EXPECT_EQ(rows(s("select 項 from 項 where 規程Code = '01' order by 文章形式Code")),
                  (QStringList{s(c.after1), s(named2)}));
        gConn->RollbackTrans();
    }
}

// The recode that joins two lists of dates and carries the other style's references, failing
// at each statement in turn.
TEST_F(OneCode, AFailureAtAnyStatementOfARecodeOntoTheOtherStylesCodeLeavesEveryTable) {
    kitei(s("2"), s("77"), s("七七規程"));
    dated("71", {s("2020/4/1"), s("2024/10/1")});
    dated("77", {s("2019/1/1"), s("2024/10/1")});
    namedBy01("細目は、◆0001◆の定めるところによる。", "細目は、◆0001◆の定めるところによります。");
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [] { ASSERT_FALSE(codehenkou(*gConn, s("1"), s("71"), s("77"))); }, &statements));
    EXPECT_EQ(dates("77"), (QStringList{s("2019/1/1"), s("2020/4/1"), s("2024/10/1")}));
    EXPECT_EQ(rows(s("select Code, 変換参照■規程Code from 変数テーブル番号")), QStringList{s("0001|77")});
}

// What composed a regulation in the style and stayed when it left the list (データ作成 in the
// other style took it off so before it took the composition too) goes with the regulation, the
// question saying so; a regulation on the list is refused, the refusal naming the style, the
// list and the way off it.
TEST_F(OneCode, TheCompositionLeftOffTheListGoesWithTheRegulation) {
    insert(s("作成データ補助～条"), {{"順番", 1}, {"種別", "1"}, {"規程Code", "71"}, {"文章形式Code", "1"}});
    insert(s("作成データ補助～条"), {{"順番", 2}, {"種別", "2"}, {"規程Code", "71"}, {"文章形式Code", "1"}, {"章Code", "00"}});
    gConn->execute(s("update 規程 set 選択フラグ = 1"));
    const Refusal onList = deletionRefusal(*gConn, s("1"), s("71"));
    EXPECT_EQ(onList.text,
              s("作成データとして使用中なので削除できません。\r"
                "「七一規程」は、である調の［作成・改訂］のリストにあり、組み立てた内容があります。削除するには、先にリストから"
                "外してください（ユーザーが追加した規程は、リストから外すと組み立てた内容も消えます）。"
                "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。先に「「規則・規程・協定」の設定」、"
                "「ディクショナリ管理（種別の指定）」、「ディクショナリ管理（文章形式の指定）」の順に［閉じる］で閉じて、メイン画面に"
                "戻ってください。閉じても、ディクショナリの内容は失われません。それから、［作成・改訂］で文章形式「である調」と"
                "処理区分「リストから外す」を選び、「七一規程」を選んで［更新］を押してから、もう一度［ディクショナリ管理］で削除してください。"));
    EXPECT_EQ(onList.title, s("削除制限"));

    gConn->execute(s("update 規程 set 選択フラグ = 0"));
    EXPECT_FALSE(deletionRefusal(*gConn, s("1"), s("71")));
    EXPECT_EQ(dictionary::deletionQuestion(*gConn, s("1"), s("71"), s("七一規程")),
              s(" 71 七一規程 を削除しますか？\r前文および章以下のデータがある場合は、それらも一緒に削除します。\r"
                "である調の［作成・改訂］で組み立てた内容が、リストから外れたまま残っています。それも一緒に削除します。"));
    EXPECT_FALSE(codesakujo(*gConn, s("1"), s("71")));
    EXPECT_EQ(scalar(s("select count(*) from 作成データ補助～条")).toInt(), 0);
}

// The deletion question says what ですます調 keeps of the Code: its regulation, the rows its texts
// use and the dates; where it holds none, the question is as it always was.
TEST_F(OneCode, TheDeletionQuestionSaysWhatTheOtherStyleKeeps) {
    const QString asked = s(" 71 七一規程 を削除しますか？\r前文および章以下のデータがある場合は、それらも一緒に削除します。");
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString question;
    } cases[] = {
        {"である調 alone", [this] { dated("71", {s("2020/4/1")}); }, asked},
        {"ですます調 keeps 71 and its dates",
         [this] {
             kitei(s("2"), s("71"), s("手当規程"));
             dated("71", {s("2020/4/1"), s("2024/10/1")});
         },
         asked + s("\rですます調の規程71「手当規程」は削除しません。その前文・章以下のデータ、語句と参照、施行日（令和02年4月1日、"
                   "令和06年10月1日）はそのまま残ります。")},
        {"ですます調 keeps 71, no dates", [this] { kitei(s("2"), s("71"), s("手当規程")); },
         asked + s("\rですます調の規程71「手当規程」は削除しません。その前文・章以下のデータ、語句と参照はそのまま残ります。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        c.arrange();
        EXPECT_EQ(dictionary::deletionQuestion(*gConn, s("1"), s("71"), s("七一規程")), c.question);
        gConn->RollbackTrans();
    }
}

// ---------------------------------------------------------------------------------------
// The owner look-up

TEST_F(KiteiTest, AMarkerStandsInAnyPieceOfItsOwnerOnly) {
    using company::Kind;
    const auto key = [](const char* style, const char* kitei, QStringList codes) {
        return company::ElementKey::fromCodes(s(style), s(kitei), codes);
    };
    const struct {
        Kind kind;
        company::ElementKey owner;
        const char* marker;
        bool stands;
    } cases[] = {
        {Kind::Paragraph, key("1", "70", {s("01"), s("7000"), s("01")}), "★0002★", true},  // the second piece
        {Kind::Paragraph, key("1", "70", {s("01"), s("7000"), s("01")}), "★0003★", false},
        {Kind::Paragraph, key("1", "70", {s("01"), s("7000"), s("99")}), "★0002★", false},  // no such paragraph
        {Kind::Item, key("2", "70", {s("01"), s("7000"), s("01"), s("01")}), "★0005★", true},
        {Kind::Item, key("1", "70", {s("01"), s("7000"), s("01"), s("01")}), "★0005★", false},
        {Kind::Preamble, key("1", "75", {}), "★0001★", true},
        {Kind::Kana, key("1", "75", {s("01"), s("7000"), s("01"), s("01"), s("01"), s("01")}), "★0004★", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(company::markerStandsIn(*gConn, c.kind, c.owner, s(c.marker)), c.stands);
    }
}

}  // namespace
}  // namespace dict_test
