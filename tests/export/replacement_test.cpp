// 設定項目の置換: its refusals, and what each line becomes (embedded phrases, company
// information, the effective date, the party line of an agreement).

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "company/Markers.h"
#include "export/CurrentData.h"
#include "export/Replacement.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Opener.h"
#include "support/Docx.h"
#include "support/Checks.h"
#include "support/CompoFixture.h"

using exporting::frmExport;

using namespace compo_test;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class Replacement : public CompoTest {
protected:
    void SetUp() override {
        CompoTest::SetUp();
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
               "('1', '01', '就業規則', '就業規則', 1, '1'), ('1', '51', '協定', '協定', 1, '2'), "
               "('1', '02', '賃金規程', '賃金規程', 0, '1')"));
        exec(s("insert into 代表労働者の選択 (代表労働者区分) values ('2')"));
        QStringList cols;
        QVariantList values;
        for (int n = 1; n <= 16; ++n) {
            cols << s("?");
            values << QVariant(QStringLiteral("値%1").arg(n));
        }
        values[1] = QString();                  // 郵便番号 left empty
        values[6] = s("☆0007☆");                // 使用者氏名 unset
        values[0] = s("株式会社☆0003☆");        // a value that looks as if it held a later marker
        exec(s("insert into 企業情報 (事業所名, 郵便番号, 所在地1, 所在地2, tel, 使用者職名, 使用者氏名, 労働組合名, "
               "従業員職名, 従業員氏名, パート職名, パート氏名, 業種, 労働者数, 労働保険番号, 管轄の労基署) values (%1)")
                 .arg(cols.join(QLatin1Char(','))),
             values);
        exec(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2001/4/1'), "
               "('2', '01', '2015/10/1'), ('1', '01', '2010/4/1'), ('1', '51', '2026/4/1')"));
    }

    // A document line of regulation 01 in style 1 (or as given); returns its 順番.
    int line(const char* kind, const char* text, bool phrases, const char* kou = "", const char* gou = "",
             const char* ketsugou = "", const char* kitei = "01", bool references = false) {
        const int n = ++m_order[s(kitei)];
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
               "values (?, ?, ?, 1, '01', '0001', ?, ?, '', '', ?, '', '', ?, ?, ?, 0, ?, '')"),
             {n, s(kind), s(kitei), s(kou), s(gou), s(ketsugou), s(text), phrases ? 1 : 0, references ? 1 : 0, m_style});
        return n;
    }
    void phrase(const char* code, const char* value, const char* kou, const char* gou = "", const char* ketsugou = "",
                const char* kitei = "01", bool chosen = true) {
        exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values (?, ?, ?, '01', '0001', ?, ?, '', '', ?, "
               "?, '', ?)"),
             {s(code), s(value), s(kitei), s(kou), s(gou), s(ketsugou), *gou ? s("5") : s("4"), chosen ? 1 : 0});
    }
    // A paragraph of 01 that holds the reference ◆0101◆ into 02 (at its article 0003, of the
    // kind given), and an item below it that holds the same marker without owning it.
    void referringLines(const char* targetKind) {
        line("4", "☆0001☆ ◆0101◆", true, "01", "", "", "01", true);
        line("5", "◆0101◆", true, "01", "01", "", "01", true);
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values ('0101', '01', '01', '0001', '01', '', '', '', '', '4', '02', '01', '0003', '', '', '', '', '', ?)"),
             {s(targetKind)});
    }
    QStringList texts(const char* kitei = "01") {
        return rows(s("select 本文 from 作成データ where 規程Code = ? order by 順番"), {s(kitei)});
    }
    void replace(const char* kitei = "01") {
        exporting::runReplacement(*gConn, m_style, s(kitei), [this](const QString& c) { m_unresolved << c; });
    }

    QString m_style = s("1");  // the writing style of the lines written and replaced
    QMap<QString, int> m_order;
    QStringList m_unresolved;
};

TEST_F(Replacement, EachLineGetsItsOwnPhrasesTheCompanyAndTheLatestDate) {
    phrase("0001", "一の値", "01");
    phrase("0002", "★0002★", "01");                // unset
    phrase("0003", "", "01");                       // empty: the marker goes
    phrase("0004", "二片目☆0001☆", "02", "", "2");  // piece 2 of paragraph 02, a marker typed in it
    phrase("0005", "一片目", "02", "", "1");
    phrase("0006", "号の値", "02", "01");
    struct Case {
        const char* kind;
        const char* kou;
        const char* gou;
        const char* ketsugou;
        bool phrases;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"4", "01", "", "", true, "★0001★と★0001★、★0002★、[★0003★] 0001", "一の値と一の値、★0002★、[] 0001"},
        // Every phrase of its element, whichever piece the row records.
        // A value prints as typed, what it holds that looks like a marker too.
        {"4", "02", "", "2", true, "★0004★★0005★", "二片目☆0001☆一片目"},
        {"4", "02", "", "", true, "★0004★★0005★★0006★", "二片目☆0001☆一片目★0006★"},  // not its item's
        {"5", "02", "01", "", true, "★0006★★0004★", "号の値★0004★"},
        {"4", "01", "", "", true, "☆0001☆☆0001☆☆0016☆☆0002☆☆0007☆☆０００１☆★0001★", "株式会社☆0003☆株式会社☆0003☆値16☆0002☆☆0007☆☆０００１☆一の値"},
        {"4", "01", "", "", true, "施行は☆0030☆、☆0030☆", "施行は平成27年10月1日、平成27年10月1日"},
        // A line whose flag says it holds none: its markers are read from its text all the same.
        {"4", "01", "", "", false, "★0001★☆0001☆☆0030☆", "一の値株式会社☆0003☆平成27年10月1日"},
        {"10", "", "", "", true, "★0001★☆0010☆☆0030☆", "★0001★値10平成27年10月1日"},
        {"1", "", "", "", true, "☆0001☆", "☆0001☆"},
        {"2", "", "", "", true, "☆0001☆", "☆0001☆"},
        {"3", "", "", "", true, "☆0001☆", "☆0001☆"},
        {"11", "", "", "", true, "☆0001☆", "☆0001☆"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        line(c.kind, c.text, c.phrases, c.kou, c.gou, c.ketsugou);
        expected << s(c.expected);
    }
    replace();
    EXPECT_EQ(texts(), expected);
    // What is replaced is gone: a second run changes nothing, but for the values typed that look
    // like markers: printed as typed, they are text the second run reads (置換 itself runs only on
    // data as データ作成 writes them, and refuses a second run).
    replace();
    QStringList again = expected;
    again[1] = s("二片目株式会社☆0003☆一片目");
    again[2] = s("二片目株式会社☆0003☆一片目★0006★");
    again[4] = s("株式会社値3株式会社値3値16☆0002☆☆0007☆☆０００１☆一の値");
    again[6] = s("一の値株式会社値3平成27年10月1日");
    EXPECT_EQ(texts(), again);
    EXPECT_TRUE(m_unresolved.isEmpty());
}

// The preamble's own phrases (種別 '10') print in its lines, each in the piece that holds it.
TEST_F(Replacement, PreambleLinesPrintTheirOwnPhrases) {
    auto preamblePhrase = [&](const char* code, const char* value, const char* ketsugou, const char* kitei = "01") {
        exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values (?, ?, ?, '', '', '', '', '', '', ?, '10', '', 1)"),
             {s(code), s(value), s(kitei), s(ketsugou)});
    };
    preamblePhrase("0101", "安全衛生委員会", "1");
    preamblePhrase("0102", "二片目の値", "2");
    preamblePhrase("0103", "他規程の値", "1", "02");
    phrase("0001", "項の値", "01");
    struct Case {
        const char* kind;
        const char* kou;
        const char* ketsugou;
        bool phrases;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"10", "", "1", true, "★0101★の☆0010☆と★0102★", "安全衛生委員会の値10と二片目の値"},
        // A phrase the row editor keeps for two rows prints in both pieces.
        {"10", "", "2", true, "★0102★、★0101★", "二片目の値、安全衛生委員会"},
        // Another regulation's phrase, a paragraph's phrase; a piece whose flag says it holds
        // none, its marker read from its text all the same.
        {"10", "", "3", true, "★0103★★0001★", "★0103★★0001★"},
        {"10", "", "4", false, "★0101★", "安全衛生委員会"},
        // A paragraph never takes the preamble's phrases.
        {"4", "01", "", true, "★0101★★0001★", "★0101★項の値"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        line(c.kind, c.text, c.phrases, c.kou, "", c.ketsugou);
        expected << s(c.expected);
    }
    replace();
    EXPECT_EQ(texts(), expected);

    // A preamble of one piece: its phrases have no 結合.
    exec(s("delete from 作成データ"));
    exec(s("update 変数テーブル語句 set 結合 = '' where Code = '0101'"));
    m_order.clear();
    line("10", "★0101★を置く。", true);
    replace();
    EXPECT_EQ(texts(), QStringList{s("安全衛生委員会を置く。")});
}

TEST_F(Replacement, WithoutCompanyInformationTheMarkersStay) {
    exec(s("delete from 企業情報"));
    line("4", "☆0001☆と☆0016☆", true, "01");
    replace();
    EXPECT_EQ(texts(), QStringList{s("☆0001☆と☆0016☆")});
}

TEST_F(Replacement, TheEffectiveDatePrintsInTheEraOfTheDate) {
    struct Case {
        const char* stored;
        const char* printed;
    };
    for (const Case c : {Case{"2026/4/1", "令和08年4月1日"}, Case{"2019/4/30", "平成31年4月30日"},
                         Case{"2019/5/1", "令和01年5月1日"}, Case{"1990/3/5", "平成02年3月5日"},
                         Case{"1989/1/7", "昭和64年1月7日"}, Case{"令和8年4月1日", "令和08年4月1日"},
                         Case{"R1/5/1", "令和01年5月1日"}, Case{"1867/12/31", ""}, Case{"日付でない", ""}})
        EXPECT_EQ(exporting::effectiveDateText(s(c.stored)), s(c.printed)) << c.stored;
}

// The party line of an agreement: the third preamble piece, rebuilt for the chosen party when
// it names one and the short name is in use.
TEST_F(Replacement, ThePartyLineOfAnAgreementNamesTheChosenParty) {
    struct Case {
        const char* name;
        const char* kubun;
        const char* kitei;
        const char* ketsugou;
        const char* text;
        bool shortNameInUse;
        const char* expected;
    };
    const Case cases[] = {
        {"employees", "2", "51", "3", "☆0008☆は何でも", true, "値10（以下「組合等」と称する。）"},
        {"union", "1", "51", "3", "☆0012☆", true, "値8（以下「組合等」と称する。）"},
        {"part-timers", "3", "51", "3", "☆0010☆", true, "値12（以下「組合等」と称する。）"},
        {"unknown party", "9", "51", "3", "☆0008☆", true, "値8"},
        {"no party token", "2", "51", "3", "甲と乙", true, "甲と乙"},
        {"short name not in use", "2", "51", "3", "☆0008☆", false, "値8"},
        {"second piece", "2", "51", "2", "☆0008☆", true, "値8"},
        {"no agreement", "2", "01", "3", "☆0008☆", true, "値8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(s("delete from 作成データ"));
        exec(s("delete from 変数テーブル語句"));
        exec(s("delete from 項"));
        m_order.clear();
        exec(s("update 代表労働者の選択 set 代表労働者区分 = ?"), {s(c.kubun)});
        exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 変数語句) values "
               "('1', ?, '00', '0001', '01', '0', '★0009★は', 1)"),
             {s(c.kitei)});
        phrase("0009", "組合等", "01", "", "", c.kitei, c.shortNameInUse);
        line("10", "一", true, "", "", "1", c.kitei);
        line("10", c.text, true, "", "", c.ketsugou, c.kitei);
        replace(c.kitei);
        EXPECT_EQ(texts(c.kitei).value(1), s(c.expected));
    }
}

// What a clerk typed prints as typed, whatever it looks like: a phrase's value or a company
// field's that holds a basic phrase's marker (☆0001☆社), a phrase's (★0003★) or a reference's
// (◆0101◆, which a reference row of the line's element names) is never read as a marker, in a
// paragraph, in a preamble line, or as the party's short name in an agreement's party line;
// the markers the dictionary's text holds around them print their values.
TEST_F(Replacement, ATypedValueThatLooksLikeAMarkerPrintsAsTyped) {
    phrase("0001", "☆0001☆社", "01");
    phrase("0002", "★0003★", "01");
    phrase("0003", "三", "01");
    phrase("0004", "◆0101◆", "01");
    exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
           "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■種別) "
           "values ('0101', '01', '01', '0001', '01', '', '', '', '', '4', '02', '12')"));
    exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
           "号の細分イロハCode, 結合, 種別, 表示名称, 選択フラグ) values ('0005', '☆0030☆まで', '01', '', '', '', '', '', "
           "'', '1', '10', '', 1)"));
    line("10", "★0005★、☆0001☆", true, "", "", "1");
    line("4", "★0001★と★0002★と★0003★、★0004★は◆0101◆、☆0001☆（☆0003☆）", true, "01", "", "", "01", true);
    replace();
    EXPECT_EQ(texts(), (QStringList{s("☆0030☆まで、株式会社☆0003☆"),
                                    s("☆0001☆社と★0003★と三、◆0101◆は賃金規程、株式会社☆0003☆（値3）")}));
    EXPECT_TRUE(m_unresolved.isEmpty());

    // The party's short name of an agreement's party line.
    exec(s("update 代表労働者の選択 set 代表労働者区分 = '2'"));
    exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項, 変数語句) values "
           "('1', '51', '00', '0001', '01', '0', '★0009★は', 1)"));
    phrase("0009", "☆0001☆の組合", "01", "", "", "51");
    line("10", "一", true, "", "", "1", "51");
    line("10", "☆0008☆", true, "", "", "3", "51");
    replace("51");
    EXPECT_EQ(texts("51").value(1), s("値10（以下「☆0001☆の組合」と称する。）"));
}

// The office (☆0016☆) prints once before 労働基準監督署長 whether the user typed 新宿 or
// 新宿労働基準監督署; elsewhere it prints as typed.
TEST_F(Replacement, TheOfficePrintsOnceBeforeItsChief) {
    struct Case {
        const char* typed;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"新宿", "この協定を☆0016☆労働基準監督署長に届け出る", "この協定を新宿労働基準監督署長に届け出る"},
        {"新宿労働基準監督署", "この協定を☆0016☆労働基準監督署長に届け出る", "この協定を新宿労働基準監督署長に届け出る"},
        {"新宿労働基準監督署長", "☆0016☆労働基準監督署長", "新宿労働基準監督署長"},
        {"新宿労働基準監督署", "所轄は☆0016☆、☆0016☆労働基準監督署長", "所轄は新宿労働基準監督署、新宿労働基準監督署長"},
        {"新宿署", "☆0016☆労働基準監督署長", "新宿署労働基準監督署長"},
        {"☆0016☆", "☆0016☆労働基準監督署長", "☆0016☆労働基準監督署長"},
        {"労働基準監督署☆0016☆", "☆0016☆労働基準監督署長", "労働基準監督署☆0016☆労働基準監督署長"},
    };
    for (const Case& c : cases) {
        exec(s("delete from 作成データ"));
        m_order.clear();
        exec(s("update 企業情報 set 管轄の労基署 = ?"), {s(c.typed)});
        line("4", c.text, true, "01");
        replace();
        EXPECT_EQ(texts(), QStringList{s(c.expected)}) << c.typed;
    }
}

// Every statement of 設定項目の置換 failing in turn, on a document of 900 changed lines, so
// that the write-back runs in several parts and a failure falls between them: each time
// every table is as it was and no transaction stays open. The run that goes through changes
// every line.
TEST_F(Replacement, EveryStatementFailingInTurnLeavesEveryTableAsItWas) {
    exec(s("insert into 作成データ (順番, 種別, 規程Code, 文章形式Code, 本文, 結合, 変数語句) values "
           "(0, '10', '01', '1', '施行 ☆0016☆', '1', 1)"));
    for (int n = 1; n <= 900; ++n)
        line("4", QStringLiteral("第%1行 ☆0001☆ ★0010★").arg(n).toUtf8().constData(), true, "01", "", "", "01");
    phrase("0010", "語句の値", "01");
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(*gConn, [&] { replace(); }, &statements));
    EXPECT_GE(statements, 8);
    const QStringList after = texts();
    ASSERT_EQ(after.size(), 901);
    for (int n = 1; n <= 900; ++n)
        ASSERT_EQ(after[n], QStringLiteral("第%1行 株式会社☆0003☆ 語句の値").arg(n)) << n;
    EXPECT_EQ(after[0], s("施行 値16"));
}

// The window's refusals change nothing.
class ReplacementWindow : public Replacement {
protected:
    void SetUp() override {
        Replacement::SetUp();
        referringLines("3");
        w = std::make_unique<frmExport>();
        w->load();
        // Nothing reaches the desktop, whatever a test clicks.
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        w.reset();
        Replacement::TearDown();
    }
    void run(const char* code) {
        messages.clear();
        w->DataList1->setBoundText(s(code));
        w->Command4_Click();
    }
    // A person's click on a button of the shown window, with the regulation chosen.
    void click(QPushButton* button, const char* code = "01") {
        if (!w->isVisible()) {
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        }
        messages.clear();
        w->DataList1->setBoundText(s(code));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A document line of regulation 01 in style 1 at the given codes.
    void docLine(const char* kind, int number, const char* jo, const char* kou, const char* gou, const char* text,
                 bool phrases = false, bool references = false) {
        const int n = ++m_order[s("01")];
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
               "values (?, ?, '01', ?, '01', ?, ?, ?, '', '', '', '', '', ?, ?, ?, 0, '1', '')"),
             {n, s(kind), number, s(jo), s(kou), s(gou), s(text), phrases ? 1 : 0, references ? 1 : 0});
    }
    // A reference of regulation 01 held by the element at jo/kou/gou (kind), pointing at an
    // article of a regulation.
    void reference(const char* code, const char* kind, const char* jo, const char* kou, const char* gou,
                   const char* targetKitei, const char* targetJo) {
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values (?, '01', '01', ?, ?, ?, '', '', '', ?, ?, '01', ?, '', '', '', '', '', '3')"),
             {s(code), s(jo), s(kou), s(gou), s(kind), s(targetKitei), s(targetJo)});
    }
    testing_support::MessageRecorder messages;
    std::unique_ptr<frmExport> w;
    QStringList opened;
};

TEST_F(ReplacementWindow, RefusalsShowTheirMessageAndChangeNothing) {
    const QStringList before = texts();
    // The referenced regulation has no document data: each line that holds the marker is named.
    run("01");
    EXPECT_EQ(messages.texts(), QStringList{s("他の規則・規程等を参照している条文があります。\r"
                                              "賃金規程（◆0101◆ 条Code 0003）\r"
                                              "先に参照先の規則・規程等を作成してください。\r\r"
                                              "参照している箇所：\r"
                                              "第１項〔条0001・項01〕の◆0101◆（賃金規程 条Code 0003）\r"
                                              "第１項第１号〔条0001・項01・号01〕の◆0101◆（賃金規程 条Code 0003）\r\r"
                                              // The only 項 of the only article holds it.
                                              "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。先に「データエクスポート」を［閉じる］で閉じて、"
                                              "メイン画面に戻ってください。閉じても、作成したデータは失われません。\r\r"
                                              "参照している箇所を選択解除すると、この規則・規程等には条が残りません。参照先を先に作成してください。")});
    EXPECT_EQ(messages.last().title, s("作成順序"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(texts(), before);

    exec(s("delete from 施行日 where 規程Code = '01'"));
    run("01");
    EXPECT_EQ(messages.texts(), QStringList{exporting::kNoEffectiveDates});
    EXPECT_EQ(messages.last().title, s("データの確認"));
    EXPECT_EQ(texts(), before);

    // An agreement without the company's workers' party.
    line("10", "☆0008☆", true, "", "", "3", "51");
    exec(s("delete from 代表労働者の選択"));
    w->Option4[1]->setChecked(true);
    w->Option4_Click(1);
    run("51");
    EXPECT_EQ(messages.texts(), QStringList{s("基本設定のデータがありません。")});
    EXPECT_EQ(messages.last().title, s("データの確認"));
    EXPECT_EQ(texts("51"), QStringList{s("☆0008☆")});

    // Document data built in the other style only.
    exec(s("update 作成データ set 文章形式Code = '2' where 規程Code = '51'"));
    run("51");
    EXPECT_EQ(messages.texts(),
              QStringList{s("である調の「協定」には、文書のデータがありません。\r"
                            "この画面で「協定」を選んだまま、［データ作成］を押してから［設定項目の置換］を押してください。")});
}

// An agreement is never made with the part-timers' representative as the workers' party:
// the replacement refuses it and names the parties that may sign. The regulations and the
// other parties are replaced as before.
TEST_F(ReplacementWindow, AnAgreementWithThePartTimersRepresentativeIsRefused) {
    line("10", "☆0008☆", true, "", "", "3", "51");
    w->Option4[1]->setChecked(true);
    w->Option4_Click(1);
    struct Case {
        const char* kubun;
        const char* kitei;
        bool refused;
    };
    for (const Case c : {Case{"3", "51", true}, Case{"1", "51", false}, Case{"2", "51", false}, Case{"3", "01", false}}) {
        exec(s("update 代表労働者の選択 set 代表労働者区分 = ?"), {s(c.kubun)});
        EXPECT_EQ(exporting::partyMayNotSign(*gConn, s("1"), s(c.kitei)), c.refused) << c.kubun << c.kitei;
    }
    exec(s("update 代表労働者の選択 set 代表労働者区分 = '3'"));
    run("51");
    EXPECT_EQ(messages.texts(), QStringList{exporting::kPartyMayNotSign});
    EXPECT_EQ(messages.last().title, s("代表労働者の確認"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(exporting::kPartyMayNotSign.contains(s("労働組合")));
    EXPECT_TRUE(exporting::kPartyMayNotSign.contains(s("従業員代表")));
    EXPECT_EQ(texts("51"), QStringList{s("☆0008☆")});

    exec(s("update 代表労働者の選択 set 代表労働者区分 = '2'"));
    EXPECT_FALSE(exporting::partyMayNotSign(*gConn, s("1"), s("51")));
    replace("51");
    EXPECT_EQ(texts("51"), QStringList{s("値8")});
}

// A reference into a regulation that is not on the company's list prints as such; a
// reference whose target line is missing is reported and keeps its marker.
TEST_F(Replacement, AReferenceIntoAnotherRegulationPrintsOrIsReported) {
    referringLines("1");  // to the regulation 02 itself
    // The regulation referred to is not on the company's list.
    line("1", "賃金規程", false, "", "", "", "02");
    line("3", "", false, "", "", "", "02");
    line("4", "", false, "01", "", "", "02");
    replace();
    EXPECT_TRUE(m_unresolved.isEmpty());
    // The item holds the marker of its paragraph's reference, which is not its own: it stays.
    EXPECT_EQ(texts(), (QStringList{s("株式会社☆0003☆ ◆他規則未設定◆"), s("◆0101◆")}));

    // The referenced paragraph is built, but not its article: 02 is built, and neither its
    // document data nor its composition hold the article.
    exec(s("update 変数テーブル番号 set 変換参照■種別 = '4', 変換参照■条Code = '0001', 変換参照■項Code = '01'"));
    exec(s("update 作成データ set 本文 = '◆0101◆' where 規程Code = '01'"));
    exec(s("update 作成データ set 条Code = '0009' where 規程Code = '02' and 種別 = '3'"));
    const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(*gConn, s("1"), s("01"));
    ASSERT_EQ(unresolved.size(), 1u);
    EXPECT_EQ(unresolved[0].text(), s("第１項〔条0001・項01〕の◆0101◆（参照先：賃金規程 条Code 0001（選択されていません））"));
    EXPECT_EQ(texts(), (QStringList{s("◆0101◆"), s("◆0101◆")}));
}

// The name of a regulation prints the 正式名称 the company's dictionary gives it in the line's
// writing style (the other style's where that one has none), whether or not the regulation is
// on the list or built; nothing waits for it. Without a record of it anywhere it is reported
// and its marker stays.
TEST_F(Replacement, TheNameOfARegulationPrintsAsTheDictionaryGivesIt) {
    exec(s("update 規程 set 正式名称 = '給与規程' where 文章形式Code = '1' and Code = '02'"));
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('2', '02', '賃金規程', '賃金規程', 0, '1'), ('2', '09', '退職手当', '退職手当規程', 0, '1'), "
           "('1', '07', '育児', '', 0, '1'), ('2', '07', '育児', '育児・介護休業等に関する規程', 0, '1')"));
    const struct {
        const char* code;
        const char* kitei;
        const char* printed;
    } names[] = {
        {"0101", "02", "給与規程"},                      // renamed, off the list, not built
        {"0102", "01", "就業規則"},                      // the regulation itself, on the list
        {"0103", "09", "退職手当規程"},                  // a record in the other style only
        {"0104", "07", "育児・介護休業等に関する規程"},  // a blank name in the line's style
        {"0105", "08", "◆0105◆"},                       // no record anywhere: reported
    };
    QStringList expected;
    for (const auto& n : names) {
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values (?, '01', '01', '0001', ?, '', '', '', '', '4', ?, '', '', '', '', '', '', '', '12')"),
             {s(n.code), s(n.code).right(2), s(n.kitei)});
        line("4", qPrintable(company::refMarker(s(n.code)) + s("の定めるところによる。")), false,
             qPrintable(s(n.code).right(2)), "", "", "01", true);
        expected << s(n.printed) + s("の定めるところによる。");
    }
    const exporting::CreationOrder order = exporting::creationOrder(*gConn, s("01"));
    EXPECT_EQ(order.markers, QString());
    EXPECT_TRUE(order.lines.isEmpty());
    replace();
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(m_unresolved, QStringList{s("0105")});
}

// A name the style's dictionary does not give (no record of the regulation anywhere) is
// reported as such, and the report says to make or import the regulation.
TEST_F(Replacement, ANameTheDictionaryLacksIsReportedAsOneToMakeOrImport) {
    exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
           "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■種別) "
           "values ('0105', '01', '01', '0001', '05', '', '', '', '', '4', '08', '12')"));
    line("4", "◆0105◆の定めるところによる。", false, "05", "", "", "01", true);
    const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(*gConn, s("1"), s("01"));
    ASSERT_EQ(unresolved.size(), 1u);
    EXPECT_EQ(unresolved.front().text(), s("第１項〔条0001・項05〕の◆0105◆（参照先：規程Code 08（ディクショナリにありません））"));
    EXPECT_TRUE(exporting::unresolvedMessage({unresolved.front().text()})
                    .endsWith(s("\r\rディクショナリにない規則・規程等の名称は、［ディクショナリ管理］でこの文章形式のその"
                                "規則・規程等を作るか、［他社データ取込］で取り込んでから、「データ作成」からやり直すか、"
                                "参照している条文を直してください。")));
}

// A reference to a regulation itself and the name of a regulation print one name for it: the
// 正式名称 the company's dictionary gives it in the document's writing style (the other style's
// where that one is blank), whichever style's record of it is on the list and whichever record
// was made first.
TEST_F(Replacement, AReferenceToARegulationAndItsNamePrintOneNameInTheDocumentsStyle) {
    const struct {
        const char* what;
        const char* style;   // the document's
        const char* listed;  // the styles whose record of 02 is on the list
        bool otherFirst;     // the other style's record of 02 made first
        const char* names[2];  // 02's 正式名称 in である調 and ですます調
        const char* printed;
    } cases[] = {
        {"on the list in the other style", "1", "2", false, {"給与規程", "賃金支払規程"}, "給与規程"},
        {"on both lists, the other style's made first", "1", "12", true, {"給与規程", "賃金支払規程"}, "給与規程"},
        {"a ですます調 document, on the list in the other style", "2", "1", false, {"給与規程", "賃金支払規程"},
         "賃金支払規程"},
        {"a ですます調 document, on both lists", "2", "12", false, {"給与規程", "賃金支払規程"}, "賃金支払規程"},
        {"blank in the document's style", "1", "2", false, {"", "賃金支払規程"}, "賃金支払規程"},
        {"the same in both styles", "1", "1", false, {"賃金規程", "賃金規程"}, "賃金規程"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(s("delete from 規程"));
        exec(s("delete from 作成データ"));
        exec(s("delete from 変数テーブル番号"));
        m_order.clear();
        m_unresolved.clear();
        m_style = s(c.style);
        exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values (?, '01', '就業規則', "
               "'就業規則', 1, '1')"),
             {m_style});
        const QString other = m_style == s("1") ? s("2") : s("1");
        for (const QString& style : c.otherFirst ? QStringList{other, m_style} : QStringList{m_style, other})
            exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values (?, '02', '賃金規程', "
                   "?, ?, '1')"),
                 {style, s(c.names[style.toInt() - 1]), s(c.listed).contains(style) ? 1 : 0});
        for (const auto& [code, kind] : {std::pair{"0101", "1"}, std::pair{"0102", "12"}})
            exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                   "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
                   "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
                   "values (?, '01', '01', '0001', '01', '', '', '', '', '4', '02', '', '', '', '', '', '', '', ?)"),
                 {s(code), s(kind)});
        line("4", "◆0101◆の適用については、◆0102◆の定めるところによる。", false, "01", "", "", "01", true);
        // The creation order waits for the reference to 02 itself, naming it as the line does.
        EXPECT_EQ(exporting::creationOrder(*gConn, s("01")).regulations,
                  QStringList{s(c.printed) + s("（◆0101◆ ") + s(c.printed) + s("）")});
        line("1", "賃金規程", false, "", "", "", "02");
        line("3", "", false, "", "", "", "02");
        replace();
        EXPECT_TRUE(m_unresolved.isEmpty());
        EXPECT_EQ(texts(), QStringList{s(c.printed) + s("の適用については、") + s(c.printed) + s("の定めるところによる。")});
    }
}

// A reference row whose target kind is none, one no level has, or one no reference points at (the
// preamble's) is reported as a missing target is, naming the kind, and its marker stays; the
// line's other references print, and the creation order waits for none of them.
TEST_F(Replacement, AReferenceWhoseTargetKindIsUnknownIsNamedAsAMissingTargetIs) {
    for (const auto& [code, kind] : {std::pair{"0101", QVariant()}, std::pair{"0102", QVariant(s(""))},
                                     std::pair{"0103", QVariant(s("99"))}, std::pair{"0104", QVariant(s("10"))},
                                     std::pair{"0105", QVariant(s("12"))}})
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values (?, '01', '01', '0001', '01', '', '', '', '', '4', '02', '01', '0003', '', '', '', '', '', ?)"),
             {s(code), kind});
    line("4", "◆0101◆、◆0102◆、◆0103◆、◆0104◆による◆0105◆", false, "01", "", "", "01", true);
    EXPECT_EQ(exporting::creationOrder(*gConn, s("01")).markers, QString());
    std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(*gConn, s("1"), s("01"));
    EXPECT_EQ(texts(), QStringList{s("◆0101◆、◆0102◆、◆0103◆、◆0104◆による賃金規程")});
    QStringList named;
    for (const exporting::UnresolvedReference& r : unresolved) named << r.text();
    EXPECT_EQ(named, (QStringList{s("第１項〔条0001・項01〕の◆0101◆（参照先：種別のない参照先）"),
                                  s("第１項〔条0001・項01〕の◆0102◆（参照先：種別のない参照先）"),
                                  s("第１項〔条0001・項01〕の◆0103◆（参照先：種別「99」の参照先（参照できない種別））"),
                                  s("第１項〔条0001・項01〕の◆0104◆（参照先：種別「10」の参照先（参照できない種別））")}));
    // ... in 置換's report, as missing targets are.
    const exporting::ReplacementReport report = exporting::replacementReport(*gConn, s("1"), s("01"), unresolved);
    EXPECT_TRUE(report.text.startsWith(s("置換処理が完了しましたが、参照先が見つからない条文番号があります。\r"
                                         "次の条文番号は◆番号◆のまま残っています。\r\r") +
                                       named.join(s("\r"))))
        << report.text.toStdString();
}

// A reference whose target is not in the document data is reported with where it stands and
// what it points to: the target as the document data or the composition number it, else by
// its heading, else by its Code.
TEST_F(ReplacementWindow, EachUnresolvedReferenceIsNamed) {
    exec(s("delete from 作成データ"));
    exec(s("delete from 変数テーブル番号"));
    m_order.clear();
    // Article 7000 「休職」 is in the dictionary only; article 0005 is composed (numbered 5)
    // but not built; article 0009 is nowhere.
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
           "('1', '01', '01', '7000', '休職', '休職')"));
    addUpper(Row{.junban = 9, .shubetsu = s("3"), .bangou = 5, .sho = s("01"), .jo = s("0005")});
    docLine("3", 1, "7001", "", "", "復職");
    docLine("4", 1, "7001", "01", "", "◆0001◆に定める休職の後、☆0001☆は", true, true);
    docLine("5", 1, "7001", "01", "01", "◆0002◆及び◆0003◆による", false, true);
    reference("0001", "4", "7001", "01", "", "01", "7000");
    reference("0002", "5", "7001", "01", "01", "01", "0005");
    reference("0003", "5", "7001", "01", "01", "01", "0009");
    QStringList named;
    for (const exporting::UnresolvedReference& r : exporting::runReplacement(*gConn, s("1"), s("01"))) named << r.text();
    // Each with the Codes the row views show beside it (none beside a Code alone).
    EXPECT_EQ(named, (QStringList{s("第１条第１項〔条7001・項01〕の◆0001◆（参照先：「休職」の条〔条7000〕）"),
                                  s("第１条第１項第１号〔条7001・項01・号01〕の◆0002◆（参照先：第５条〔条0005〕）"),
                                  s("第１条第１項第１号〔条7001・項01・号01〕の◆0003◆（参照先：条Code 0009）")}));
    EXPECT_EQ(exporting::unresolvedMessage(named),
              s("置換処理が完了しましたが、参照先が見つからない条文番号があります。\r"
                "次の条文番号は◆番号◆のまま残っています。\r\r"
                "第１条第１項〔条7001・項01〕の◆0001◆（参照先：「休職」の条〔条7000〕）\r"
                "第１条第１項第１号〔条7001・項01・号01〕の◆0002◆（参照先：第５条〔条0005〕）\r"
                "第１条第１項第１号〔条7001・項01・号01〕の◆0003◆（参照先：条Code 0009）\r\r"
                "参照先の条文を規則・規程等に加えて「データ作成」からやり直すか、参照している条文を直してください。"));
    EXPECT_EQ(texts(), (QStringList{s("復職"), s("◆0001◆に定める休職の後、株式会社☆0003☆は"), s("◆0002◆及び◆0003◆による")}));
    // What the Word output names of the markers left.
    EXPECT_EQ(exporting::remainingReferences(*gConn, s("1"), s("01")),
              (QStringList{s("第１条第１項〔条7001・項01〕の◆0001◆"), s("第１条第１項第１号〔条7001・項01・号01〕の◆0002◆"),
                           s("第１条第１項第１号〔条7001・項01・号01〕の◆0003◆")}));
}

// A marker left because the 項 or 号 it points to is not selected, in an article that is
// there, is put right by selecting that one again where 項 and 号 are selected; a marker whose
// article is missing, by adding the article. The advice says the way for each kind listed.
TEST(UnresolvedList, TheAdviceFitsWhatThePointedToLacks) {
    const QString missing = s("第１条第１項の◆0001◆（参照先：「休職」の条）");
    const QString unselected = s("第１６条第３項の◆0206◆（参照先：第１６条第２項の号「従業員が指定する金融商品取引業者の本人名…」"
                                 "（選択されていません））");
    const QString add = s("参照先の条文を規則・規程等に加えて「データ作成」からやり直すか、参照している条文を直してください。");
    const QString select = s("［作成・改訂］のその条の「項以下の設定」で、選択されていない参照先の項・号を選択し直して"
                             "「データ作成」からやり直すか、参照している条文を直してください。");
    const QString selectToo = s("\r選択されていない参照先の項・号は、［作成・改訂］のその条の「項以下の設定」で選択し直します。");
    // The name of a regulation the style's dictionary lacks: made or imported there.
    const QString lacking = s("第３条第１項の◆0002◆（参照先：規程Code 08（ディクショナリにありません））");
    const QString make = s("ディクショナリにない規則・規程等の名称は、［ディクショナリ管理］でこの文章形式のその規則・規程等を"
                           "作るか、［他社データ取込］で取り込んでから、「データ作成」からやり直すか、参照している条文を"
                           "直してください。");
    const struct {
        QStringList entries;
        QString advice;
    } cases[] = {
        {{missing}, add},
        {{unselected}, select},
        {{missing, unselected}, add + selectToo},
        {{unselected, missing}, add + selectToo},
        {{lacking}, make},
        {{missing, lacking}, add + s("\r") + make},
        {{lacking, unselected}, select + s("\r") + make},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries.join(s(" / ")).toStdString());
        const QString said = exporting::unresolvedMessage(c.entries);
        EXPECT_TRUE(said.endsWith(s("\r\r") + c.advice)) << said.toStdString();
        // Worded texts after them keep their own advice, after this one.
        exporting::KeptWording kept;
        kept.worded = QStringList{s("第４０条第１項の「前項」（指している項が選択されていません）")};
        const QString both = exporting::unresolvedMessage(c.entries, kept);
        EXPECT_TRUE(both.contains(s("\r\r") + c.advice + s("\r\r") + exporting::kWordedAgainstGone)) << both.toStdString();
    }
}

// The references left unresolved are named up to twenty, then counted: at twenty, nothing
// is counted (never "ほか0件").
TEST(UnresolvedList, NamesTwentyThenCountsTheRest) {
    const QString head = s("置換処理が完了しましたが、参照先が見つからない条文番号があります。\r"
                           "次の条文番号は◆番号◆のまま残っています。\r\r");
    const QString tail = s("\r\r参照先の条文を規則・規程等に加えて「データ作成」からやり直すか、参照している条文を直してください。");
    const struct {
        int entries;
        int named;
        const char* more;
    } cases[] = {{19, 19, ""}, {20, 20, ""}, {21, 20, "\rほか1件"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        QStringList entries;
        for (int i = 1; i <= c.entries; ++i) entries << QStringLiteral("第%1条第１項の◆%2◆").arg(i).arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(exporting::unresolvedMessage(entries), head + entries.mid(0, c.named).join(s("\r")) + s(c.more) + tail);
    }
    // The creation-order refusal lists the lines that refer the same way.
    exporting::CreationOrder order;
    order.markers = s("◆0113◆");
    order.regulations = QStringList{s("賃金規程（◆0113◆ 第１２条）")};
    for (int i = 1; i <= 21; ++i) {
        order.lines << QStringLiteral("第%1条第１項の◆0113◆（賃金規程 第１２条）").arg(i);
        order.deselect << QStringLiteral("第%1条第１項").arg(i);
    }
    EXPECT_EQ(exporting::creationOrderMessage(order),
              s("他の規則・規程等を参照している条文があります。\r賃金規程（◆0113◆ 第１２条）\r"
                "先に参照先の規則・規程等を作成してください。\r\r参照している箇所：\r") +
                  order.lines.mid(0, 20).join(s("\r")) +
                  s("\rほか1件\r\r［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。"
                    "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。\r\r"
                    "参照先を作成しない場合は、次の箇所を［作成・改訂］で選択解除してから、"
                    "「データ作成」をやり直してください。章・条は条までの設定で、項・号などはその条の"
                    "「項以下の設定」で選択解除します。\r") +
                  order.deselect.mid(0, 20).join(s("\r")) + s("\rほか1件"));
}

// More than a few markers: the question before the Word output names the first five and
// counts the rest; without a marker left it asks nothing.
TEST_F(ReplacementWindow, WordNamesTheFirstFewMarkersLeft) {
    exec(s("delete from 作成データ"));
    m_order.clear();
    docLine("3", 2, "0002", "", "", "見出し");
    docLine("4", 1, "0002", "01", "", "◆0001◆◆0002◆◆0003◆", false, true);
    docLine("4", 2, "0002", "02", "", "◆0004◆◆0005◆◆0006◆◆0007◆ ◆他規則未設定◆", false, true);
    docLine("4", 3, "0002", "03", "", "◆他規則未設定◆と◆12345◆", false, true);
    exporting::DataComparison replaced;
    replaced.asBuilt = replaced.asReplaced = true;
    const exporting::WordQuestion q =
        exporting::wordQuestion(replaced, exporting::remainingReferences(*gConn, s("1"), s("01")));
    EXPECT_EQ(q.text, s("参照先が見つからない条文番号があります。このまま作成しますか？\r\r"
                        "第２条第１項〔条0002・項01〕の◆0001◆\r第２条第１項〔条0002・項01〕の◆0002◆\r"
                        "第２条第１項〔条0002・項01〕の◆0003◆\r第２条第２項〔条0002・項02〕の◆0004◆\r"
                        "第２条第２項〔条0002・項02〕の◆0005◆\rほか2件"));
    EXPECT_EQ(q.title, s("未置換の確認"));
    exec(s("delete from 作成データ where 種別 = '4' and 項Code in ('01', '02')"));
    EXPECT_TRUE(exporting::wordQuestion(replaced, exporting::remainingReferences(*gConn, s("1"), s("01"))).text.isEmpty());
}

// Without an effective date, 置換 and Word refuse and say where dates are entered.
TEST_F(ReplacementWindow, WithoutADateTheRefusalSaysWhereToEnterIt) {
    exec(s("delete from 施行日"));
    const QStringList before = everything();
    for (QPushButton* b : {w->Command4, w->Command1}) {
        click(b);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.last().text,
                  s("日付のデータがありません。\r［基本設定・日付設定］の［日付の設定］で日付を入力してください。"));
        EXPECT_EQ(messages.last().title, s("データの確認"));
        EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    }
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(opened.isEmpty());
}

// The creation-order refusal names each regulation to build first and the articles referred
// to: as its document data or composition number them, else by heading, else by Code; an
// article a built regulation leaves out is to be selected again there, not built.
TEST_F(ReplacementWindow, TheCreationOrderRefusalNamesWhatToBuildFirst) {
    exec(s("delete from 作成データ"));
    exec(s("delete from 変数テーブル番号"));
    m_order.clear();
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('2', '03', '退職金', '退職金規程', 1, '1')"));
    docLine("3", 1, "0001", "", "", "見出し");
    docLine("4", 1, "0001", "01", "", "◆0113◆、◆0129◆及び◆0131◆", false, true);
    docLine("4", 2, "0001", "02", "", "◆0117◆と◆0113◆", false, true);
    reference("0113", "4", "0001", "01", "", "02", "0012");
    reference("0129", "4", "0001", "01", "", "02", "0032");
    reference("0131", "4", "0001", "01", "", "02", "0040");
    reference("0117", "4", "0001", "02", "", "03", "0003");
    // 賃金規程: article 0012 composed as 第12条 (style 2), 0032 in its document data's
    // other style as 第32条, 0040 known by its heading; 退職金規程: 0003 by nothing but its Code.
    addUpper(Row{.junban = 1, .shubetsu = s("3"), .bangou = 12, .sho = s("01"), .jo = s("0012")}, s("2"), s("02"));
    exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
           "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
           "values (1, '3', '02', 32, '01', '0032', '', '', '', '', '', '', '', '', 0, 0, 0, '2', '')"));
    exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
           "('2', '02', '01', '0040', '賞与', '賞与')"));
    const QStringList before = everything();
    click(w->Command4);
    // ◆0129◆ has its article in the document data: only the others are missing.
    // Then each line that holds such a reference, with what it points to.
    // 賃金規程 is built: 第１２条, composed since, is built again; 「賞与」, which it leaves
    // out, is selected again there.
    EXPECT_EQ(messages.texts(), QStringList{s("他の規則・規程等を参照している条文があります。\r"
                                              "賃金規程（◆0113◆ 第１２条〔条0012〕）\r"
                                              "退職金規程（◆0117◆ 条Code 0003）\r"
                                              "先に参照先の規則・規程等を作成してください。\r"
                                              "賃金規程（◆0131◆ 「賞与」の条（選択されていません）〔条0040〕）\r"
                                              "参照先の規則・規程等は作成されていますが、参照している章・条が選択されていません。"
                                              "参照先の規則・規程等の［作成・改訂］で、その章・条を選択し直して「データ作成」を"
                                              "してから、置換をやり直してください。章・条は条までの設定で選択し直します。\r\r"
                                              "参照している箇所：\r"
                                              "第１条第１項〔条0001・項01〕の◆0113◆（賃金規程 第１２条〔条0012〕）\r"
                                              "第１条第１項〔条0001・項01〕の◆0131◆（賃金規程「賞与」の条（選択されていません）"
                                              "〔条0040〕）\r"
                                              "第１条第２項〔条0001・項02〕の◆0117◆（退職金規程 条Code 0003）\r"
                                              "第１条第２項〔条0001・項02〕の◆0113◆（賃金規程 第１２条〔条0012〕）\r\r"
                                              // Every 項 of the only article holds one.
                                              "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。先に「データエクスポート」を［閉じる］で閉じて、"
                                              "メイン画面に戻ってください。閉じても、作成したデータは失われません。\r\r"
                                              "参照している箇所を選択解除すると、この規則・規程等には条が残りません。"
                                              "参照先を先に作成し、選択されていない章・条を選択し直してください。")});
    EXPECT_EQ(messages.last().title, s("作成順序"));
    EXPECT_EQ(everything(), before);
}

// A target that is not in the document data is named by its number in the composition of the
// style its regulation is built in (the referring regulation's when it is not built), never
// by the other style's, whose composition may give that number to another article; else by
// its heading. Here the document data are in style 2, both styles are composed, and the
// built regulations' 第20条 is another article (中途入社). A built regulation whose composition
// of the style it is built in does not hold the target does not select it: the refusal says
// so, and does not ask to build it.
TEST_F(Replacement, AMissingTargetIsNamedAsItsDocumentsStyleNumbersIt) {
    exec(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 選択フラグ, 文章種別) values "
           "('2', '01', '就業規則', '就業規則', 1, '1'), ('2', '02', '賃金規程', '賃金規程', 1, '1'), "
           "('2', '03', '退職金', '退職金規程', 1, '1')"));
    auto docLine = [&](const char* kitei, int order, const char* kind, int number, const char* jo, const char* kou,
                       const char* text) {
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, "
               "正式名称) values (?, ?, ?, ?, '01', ?, ?, '', '', '', '', '', '', ?, 0, 1, 0, '2', '')"),
             {order, s(kind), s(kitei), number, s(jo), s(kou), s(text)});
    };
    enum Composed { Neither = 0, Own = 1, Other = 2 };
    const struct {
        const char* name;
        const char* kitei;  // the target's regulation: 01 itself, 02 built, 03 not built
        int composed;       // the styles whose composition holds the target
        const char* named;  // the line of the message that names the target
        const char* first = nullptr;  // the refusal's regulation to build first; none: the report
        bool unselected = false;      // ... the regulation built, where it is not selected
    } cases[] = {
        {"report: composed in both styles", "01", Own | Other, "第１条第１項〔条0001・項01〕の◆0001◆（参照先：第２１条〔条0021〕）"},
        {"report: composed in the other style only", "01", Other,
         "第１条第１項〔条0001・項01〕の◆0001◆（参照先：「休暇等の賃金」の条〔条0021〕）"},
        {"report: composed in neither", "01", Neither,
         "第１条第１項〔条0001・項01〕の◆0001◆（参照先：「休暇等の賃金」の条〔条0021〕）"},
        // Composed since 賃金規程 was built: it is built again.
        {"refusal: built, composed in both styles", "02", Own | Other,
         "第１条第１項〔条0001・項01〕の◆0001◆（賃金規程 第２１条〔条0021〕）", "賃金規程（◆0001◆ 第２１条〔条0021〕）"},
        // Not composed in the style 賃金規程 is built in: it is selected again there.
        {"refusal: built, composed in the other style only", "02", Other,
         "第１条第１項〔条0001・項01〕の◆0001◆（賃金規程「休暇等の賃金」の条（選択されていません）〔条0021〕）",
         "賃金規程（◆0001◆ 「休暇等の賃金」の条（選択されていません）〔条0021〕）", true},
        {"refusal: built, composed in neither", "02", Neither,
         "第１条第１項〔条0001・項01〕の◆0001◆（賃金規程「休暇等の賃金」の条（選択されていません）〔条0021〕）",
         "賃金規程（◆0001◆ 「休暇等の賃金」の条（選択されていません）〔条0021〕）", true},
        {"refusal: not built, composed in both styles", "03", Own | Other,
         "第１条第１項〔条0001・項01〕の◆0001◆（退職金規程 第２１条〔条0021〕）", "退職金規程（◆0001◆ 第２１条〔条0021〕）"},
        {"refusal: not built, composed in the other style only", "03", Other,
         "第１条第１項〔条0001・項01〕の◆0001◆（退職金規程「休暇等の賃金」の条〔条0021〕）",
         "退職金規程（◆0001◆ 「休暇等の賃金」の条〔条0021〕）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"作成データ", "作成データ補助～条", "変数テーブル番号", "条"})
            exec(s("delete from ") + s(table));
        docLine("01", 1, "3", 1, "0001", "", "目的");
        docLine("01", 2, "4", 1, "0001", "01", "◆0001◆による");
        if (s(c.kitei) != s("03")) docLine(c.kitei, 3, "3", 20, "0019", "", "中途入社");
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values ('0001', '01', '01', '0001', '01', '', '', '', '', '4', ?, '01', '0021', '', '', '', '', '', '3')"),
             {s(c.kitei)});
        // The document's style (2) gives the heading the message names; the other style's differs.
        exec(s("insert into 条 (文章形式Code, 規程Code, 章Code, Code, 条, 正式名称) values "
               "('1', ?, '01', '0021', '休暇中の賃金', '休暇中の賃金'), ('2', ?, '01', '0021', '休暇等の賃金', "
               "'休暇等の賃金')"),
             {s(c.kitei), s(c.kitei)});
        // The target as each style's composition numbers it: 第20条 in style 1, 第21条 in style 2.
        if (c.composed & Other)
            addUpper(Row{.junban = 1, .shubetsu = s("3"), .bangou = 20, .sho = s("01"), .jo = s("0021")}, s("1"),
                     s(c.kitei));
        if (c.composed & Own)
            addUpper(Row{.junban = 1, .shubetsu = s("3"), .bangou = 21, .sho = s("01"), .jo = s("0021")}, s("2"),
                     s(c.kitei));
        if (c.first) {
            const exporting::CreationOrder order = exporting::creationOrder(*gConn, s("01"));
            EXPECT_EQ(c.unselected ? order.unselected : order.regulations, QStringList{s(c.first)});
            EXPECT_EQ(c.unselected ? order.regulations : order.unselected, QStringList());
            EXPECT_EQ(order.lines, QStringList{s(c.named)});
        } else {
            QStringList named;
            for (const exporting::UnresolvedReference& r : exporting::runReplacement(*gConn, s("2"), s("01")))
                named << r.text();
            EXPECT_EQ(named, QStringList{s(c.named)});
        }
    }
}

// Where a reference into a regulation not built stands, the creation-order refusal names what
// can be deselected instead, as the removal allows it and so that no chapter heading prints
// alone: the 項 or 号 that holds it; the article when it is the article's only 項, or when
// every 項 of the article would go; the chapter when every article of it would go. What
// refers within the regulation to what would go goes too, by the same rule, until nothing
// left refers to what goes. Each element once, in document order; nothing when no article
// of the regulation would be left.
TEST_F(Replacement, TheCreationOrderRefusalNamesWhatCanBeDeselected) {
    // Where the markers of a line point within the regulation (none: to 02, not built).
    struct Within {
        const char *kind = nullptr, *sho = "", *jo = "", *kou = "", *gou = "";
    };
    struct Line {
        const char* kind;
        int number;
        const char *sho, *jo, *kou, *gou, *text;
        Within to{};
        const char* ketsugou = "";
    };
    const struct {
        const char* name;
        std::vector<Line> lines;
        QStringList deselect;
    } cases[] = {
        {"a 号 that can go",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "次の各号による。"}, {"5", 1, "01", "0001", "01", "01", "◆0201◆"},
          {"5", 2, "01", "0001", "01", "02", "二号"}},
         {s("第１条（目的）第１項第１号〔条0001・項01・号01〕")}},
        {"a 項 beside others, holding two references",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0201◆と◆0202◆"}},
         {s("第１条（目的）第２項〔条0001・項02〕")}},
        {"an article's only 項, in a chapter with another article that stays",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "◆0201◆"}, {"3", 2, "01", "0002", "", "", "適用"},
          {"4", 1, "01", "0002", "01", "", "適用の項"}},
         {s("第１条（目的）〔条0001〕")}},
        {"a chapter whose every article would go, one of them with every 項 and an item",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"2", 2, "02", "", "", "", "賃金"},
          {"3", 2, "02", "0002", "", "", "賃金"}, {"4", 1, "02", "0002", "01", "", "◆0201◆"},
          {"3", 3, "02", "0003", "", "", "賞与"}, {"4", 1, "02", "0003", "01", "", "◆0202◆"},
          {"5", 1, "02", "0003", "01", "01", "◆0203◆"}, {"4", 2, "02", "0003", "02", "", "◆0204◆"}},
         {s("第２章（賃金）〔章02〕")}},
        {"each of them, in document order",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0201◆"},
          {"3", 2, "01", "0002", "", "", "適用"}, {"4", 1, "01", "0002", "01", "", "◆0202◆"},
          {"2", 2, "02", "", "", "", "賃金"}, {"3", 3, "02", "0003", "", "", "賃金"},
          {"4", 1, "02", "0003", "01", "", "◆0203◆"}, {"2", 3, "03", "", "", "", "雑則"},
          {"3", 4, "03", "0004", "", "", "改廃"}, {"4", 1, "03", "0004", "01", "", "改廃の項"},
          {"5", 1, "03", "0004", "01", "01", "◆0204◆"}},
         {s("第１条（目的）第２項〔条0001・項02〕"), s("第２条（適用）〔条0002〕"), s("第２章（賃金）〔章02〕"), s("第４条（改廃）第１項第１号〔条0004・項01・号01〕")}},
        {"no article left: the only article of the chapter 00",
         {{"2", 1, "00", "", "", "", ""}, {"3", 1, "00", "0001", "", "", "目的"},
          {"4", 1, "00", "0001", "01", "", "◆0201◆"}},
         {}},
        {"document order, not the order of the names as text",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 9, "01", "0009", "", "", "目的"},
          {"4", 1, "01", "0009", "01", "", "一項"}, {"4", 2, "01", "0009", "02", "", "◆0201◆"},
          {"3", 10, "01", "0010", "", "", "適用"}, {"4", 1, "01", "0010", "01", "", "適用の項"},
          {"4", 2, "01", "0010", "02", "", "◆0202◆"}},
         {s("第９条（目的）第２項〔条0009・項02〕"), s("第１０条（適用）第２項〔条0010・項02〕")}},
        {"a 項 stored in pieces, each piece holding a reference",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0201◆", {}, "1"},
          {"4", 2, "01", "0001", "02", "", "と◆0202◆", {}, "2"}},
         {s("第１条（目的）第２項〔条0001・項02〕")}},
        {"what refers to what goes, and to what stands below it, goes too, until nothing left does",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0101◆", {"3", "02", "0003"}},
          {"3", 2, "01", "0002", "", "", "適用"}, {"4", 1, "01", "0002", "01", "", "適用の項"},
          {"4", 2, "01", "0002", "02", "", "◆0201◆"}, {"2", 2, "02", "", "", "", "賃金"},
          {"3", 3, "02", "0003", "", "", "賃金"}, {"4", 1, "02", "0003", "01", "", "◆0102◆", {"4", "01", "0002", "02"}},
          {"5", 1, "02", "0003", "01", "01", "一号"}, {"2", 3, "03", "", "", "", "雑則"},
          {"3", 4, "03", "0004", "", "", "改廃"}, {"4", 1, "03", "0004", "01", "", "改廃の項"},
          {"4", 2, "03", "0004", "02", "", "◆0103◆", {"5", "02", "0003", "01", "01"}},
          {"4", 3, "03", "0004", "03", "", "◆0104◆", {"2", "01"}}},
         {s("第１条（目的）第２項〔条0001・項02〕"), s("第２条（適用）第２項〔条0002・項02〕"), s("第２章（賃金）〔章02〕"), s("第４条（改廃）第２項〔条0004・項02〕")}},
        {"no article left once what refers to what goes goes too",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "◆0201◆"}, {"3", 2, "01", "0002", "", "", "適用"},
          {"4", 1, "01", "0002", "01", "", "◆0101◆", {"3", "01", "0001"}}},
         {}},
        {"a 項 worded against the one before it goes with it: here the whole article",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "◆0201◆"}, {"4", 2, "01", "0001", "02", "", "前項の規定にかかわらず"},
          {"3", 2, "01", "0002", "", "", "適用"}, {"4", 1, "01", "0002", "01", "", "適用の項"}},
         {s("第１条（目的）〔条0001〕")}},
        {"worded against the one before it, in a later piece, and in turn",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0201◆"},
          {"4", 3, "01", "0001", "03", "", "会社は、", {}, "1"}, {"4", 3, "01", "0001", "03", "", "前項の者に", {}, "2"},
          {"4", 4, "01", "0001", "04", "", "前項の通知は"}, {"4", 5, "01", "0001", "05", "", "五項"}},
         {s("第１条（目的）第２項〔条0001・項02〕"), s("第１条（目的）第３項〔条0001・項03〕"), s("第１条（目的）第４項〔条0001・項04〕")}},
        {"前２項 goes with either of the two before it; worded against two that stay, it stays",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "◆0201◆"}, {"4", 2, "01", "0001", "02", "", "二項"},
          {"4", 3, "01", "0001", "03", "", "前２項の規定は"}, {"4", 4, "01", "0001", "04", "", "四項"},
          {"4", 5, "01", "0001", "05", "", "五項"}, {"4", 6, "01", "0001", "06", "", "前二項の規定は"}},
         {s("第１条（目的）第１項〔条0001・項01〕"), s("第１条（目的）第３項〔条0001・項03〕")}},
        {"前各項 stays while one before it stays, and goes when every one before it goes",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "一項"}, {"4", 2, "01", "0001", "02", "", "◆0201◆"},
          {"4", 3, "01", "0001", "03", "", "前各項の規定にかかわらず"}, {"3", 2, "01", "0002", "", "", "適用"},
          {"4", 1, "01", "0002", "01", "", "◆0202◆"}, {"4", 2, "01", "0002", "02", "", "前各項の規定にかかわらず"},
          {"4", 3, "01", "0002", "03", "", "三項"}},
         {s("第１条（目的）第２項〔条0001・項02〕"), s("第２条（適用）第１項〔条0002・項01〕"), s("第２条（適用）第２項〔条0002・項02〕")}},
        {"a 号 worded against the 号 before it, or against the 項 before its own",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "次の各号"}, {"5", 1, "01", "0001", "01", "01", "◆0201◆"},
          {"5", 2, "01", "0001", "01", "02", "前号の者"}, {"5", 3, "01", "0001", "01", "03", "三号"},
          {"5", 4, "01", "0001", "01", "04", "前各号に準ずる者"}, {"4", 2, "01", "0001", "02", "", "◆0202◆"},
          {"4", 3, "01", "0001", "03", "", "次の各号"}, {"5", 1, "01", "0001", "03", "01", "前項第１号の者"},
          {"5", 2, "01", "0001", "03", "02", "二号"}},
         {s("第１条（目的）第１項第１号〔条0001・項01・号01〕"), s("第１条（目的）第１項第２号〔条0001・項01・号02〕"), s("第１条（目的）第２項〔条0001・項02〕"),
          s("第１条（目的）第３項第１号〔条0001・項03・号01〕")}},
        {"no article left: every chapter would go",
         {{"2", 1, "01", "", "", "", "総則"}, {"3", 1, "01", "0001", "", "", "目的"},
          {"4", 1, "01", "0001", "01", "", "◆0201◆"}, {"2", 2, "02", "", "", "", "雑則"},
          {"3", 2, "02", "0002", "", "", "改廃"}, {"4", 1, "02", "0002", "01", "", "◆0202◆"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"作成データ", "変数テーブル番号", "項", "号"}) exec(s("delete from ") + s(table));
        int order = 0;
        for (const Line& l : c.lines) {
            exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                   "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
                   "values (?, ?, '01', ?, ?, ?, ?, ?, '', '', ?, '', '', ?, 0, ?, 0, '1', '')"),
                 {++order, s(l.kind), l.number, s(l.sho), s(l.jo), s(l.kou), s(l.gou), s(l.ketsugou), s(l.text),
                  s(l.text).contains(company::kReferenceMark) ? 1 : 0});
            // The way out reads the words of 項 and 号 as the dictionary holds them.
            if (s(l.kind) == s("4"))
                exec(s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) "
                       "values ('1', '01', ?, ?, ?, ?, ?)"),
                     {s(l.sho), s(l.jo), s(l.kou), s(l.ketsugou), s(l.text)});
            if (s(l.kind) == s("5"))
                exec(s("insert into 号 (文章形式Code, 規程Code, 章Code, 条Code, 項Code, Code, 結合, 号) "
                       "values ('1', '01', ?, ?, ?, ?, ?, ?)"),
                     {s(l.sho), s(l.jo), s(l.kou), s(l.gou), s(l.ketsugou), s(l.text)});
            // Each marker is a reference of the element that holds it, into 02, which has no
            // document data, or to the element within 01 that the line names.
            const Within to = l.to.kind ? l.to : Within{"3", "01", "0001"};
            for (const QString& code : company::markerCodes(s(l.text), company::kReferenceMark))
                exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                       "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, "
                       "変換参照■項Code, 変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, "
                       "変換参照■結合, 変換参照■種別) values (?, '01', ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, ?, ?, '', '', "
                       "'', ?)"),
                     {code, s(l.sho), s(l.jo), s(l.kou), s(l.gou), s(l.ketsugou), s(l.kind), s(l.to.kind ? "01" : "02"),
                      s(to.sho), s(to.jo), s(to.kou), s(to.gou), s(to.kind)});
        }
        const exporting::CreationOrder order01 = exporting::creationOrder(*gConn, s("01"));
        EXPECT_FALSE(order01.markers.isEmpty());
        EXPECT_EQ(order01.deselect, c.deselect);
        // The refusal gives the way out with them, or says that there is none.
        const QString message = exporting::creationOrderMessage(order01);
        const QString wayOut = s("参照先を作成しない場合は、次の箇所を［作成・改訂］で選択解除してから、"
                                 "「データ作成」をやり直してください。章・条は条までの設定で、項・号などはその条の"
                                 "「項以下の設定」で選択解除します。\r");
        EXPECT_TRUE(c.deselect.isEmpty()
                        ? message.endsWith(s("\r\r参照している箇所を選択解除すると、この規則・規程等には条が残りません。"
                                             "参照先を先に作成してください。"))
                        : message.endsWith(s("\r\r") + wayOut + c.deselect.join(s("\r"))))
            << message.toStdString();
    }
}

// The references of one line: its element's reference rows (whichever piece each records),
// markers as whole markers only, and a reference that cannot be resolved is reported and keeps its marker
// while the others of the line are printed.
class ReferenceFrame : public Replacement {
protected:
    void reference(const char* code, const char* kou, const char* ketsugou, const char* targetKind,
                   const char* targetJo, const char* targetKou = "") {
        exec(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, 変換参照■項Code, "
               "変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, 変換参照■結合, 変換参照■種別) "
               "values (?, '01', '01', '0002', ?, '', '', '', ?, '4', '01', '01', ?, ?, '', '', '', '', ?)"),
             {s(code), s(kou), s(ketsugou), s(targetJo), s(targetKou), s(targetKind)});
    }
    void articleLine(const char* jo, int number) {
        const int n = ++m_order[s("01")];
        exec(s("insert into 作成データ (順番, 種別, 規程Code, 番号, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
               "号の細分イロハCode, 結合, 改行, テンプレート, 本文, 変数語句, 変数番号, 変更フラグ, 文章形式Code, 正式名称) "
               "values (?, '3', '01', ?, '01', ?, '', '', '', '', '', '', '', '', 0, 0, 0, '1', '')"),
             {n, number, s(jo)});
    }
    void paragraphLine(const char* kou, const char* ketsugou, const char* text, bool references = true) {
        line("4", text, false, kou, "", ketsugou, "01", references);
        exec(s("update 作成データ set 条Code = '0002' where 順番 = ? and 規程Code = '01'"), {m_order[s("01")]});
    }
};

TEST_F(ReferenceFrame, EachLineResolvesItsOwnReferencesInTurn) {
    articleLine("0001", 1);
    articleLine("0002", 2);
    articleLine("0007", 7);
    reference("0101", "01", "", "3", "0001");
    reference("0102", "01", "", "3", "0009");  // an article that is not there
    reference("0103", "01", "", "3", "0007");
    reference("0104", "01", "", "3", "0008");  // a second article that is not there
    reference("0201", "02", "1", "3", "0001");
    reference("0202", "02", "2", "3", "0007");
    reference("0301", "03", "", "3", "0007");
    reference("0302", "03", "", "3", "0009");  // an article that is not there
    reference("0401", "04", "", "10", "");  // a kind no reference prints: reported as a missing target
    paragraphLine("01", "", "◆0101◆と◆0101◆、◆0102◆、◆0103◆、◆0104◆");
    paragraphLine("02", "1", "◆0201◆◆0202◆");
    paragraphLine("02", "2", "◆0201◆◆0202◆");
    paragraphLine("03", "", "◆0301◆", false);            // 変数番号 not set: read from the text all the same
    paragraphLine("03", "", "0302 and ◆0302 ◆0301◆");     // the digits alone are no marker
    paragraphLine("04", "", "◆0401◆");
    replace();
    EXPECT_EQ(m_unresolved, (QStringList{s("0102"), s("0104"), s("0401")}));
    EXPECT_EQ(texts().mid(3), (QStringList{s("前条と前条、◆0102◆、第７条、◆0104◆"), s("前条第７条"), s("前条第７条"),
                                           s("第７条"), s("0302 and ◆0302 第７条"), s("◆0401◆")}));
}

// A target line without a number (or with an empty one) is as good as a missing line: the
// reference is reported and keeps its marker instead of printing 第条.
TEST_F(ReferenceFrame, ATargetWithoutANumberIsUnresolved) {
    struct Case {
        const char* number;  // null: NULL
        const char* printed;
        bool unresolved;
    };
    for (const Case c : {Case{"7", "第７条", false}, Case{nullptr, "◆0101◆", true}, Case{"", "◆0101◆", true},
                         Case{" ", "◆0101◆", true}}) {
        const char* shown = c.number ? c.number : "NULL";
        exec(s("delete from 作成データ"));
        exec(s("delete from 変数テーブル番号"));
        m_order.clear();
        m_unresolved.clear();
        articleLine("0002", 2);
        articleLine("0007", 7);
        exec(s("update 作成データ set 番号 = ? where 条Code = '0007'"), {c.number ? QVariant(s(c.number)) : QVariant()});
        reference("0101", "01", "", "3", "0007");
        paragraphLine("01", "", "◆0101◆");
        replace();
        EXPECT_EQ(texts().value(2), s(c.printed)) << shown;
        EXPECT_EQ(m_unresolved, c.unresolved ? QStringList{s("0101")} : QStringList()) << shown;
    }
}

}  // namespace
