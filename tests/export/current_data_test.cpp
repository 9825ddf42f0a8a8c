// The document data a user replaces and prints are what データ作成 writes now: 置換 runs only
// on data just built, and the Word output asks before it prints data that the buttons would
// not write as they stand. The agreement 52 of the template, its 第２条 made to refer to 02's
// pay day by a reference (the template names it in words), is composed whole, as a user
// composes it, and the buttons of the export window are clicked.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "company/Schema.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "export/CurrentData.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/Wording.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "support/Fixtures.h"
#include "Deselections.h"
#include "Renaming.h"

namespace {

using exporting::frmExport;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");
const QString kAgreement = QStringLiteral("52");

class CurrentData : public testing_support::ProgramFolder {
protected:
    // Whether the agreement stays as shipped, naming the wage regulation by its name, and is
    // built alone.
    virtual bool asShipped() const { return false; }

    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        if (!asShipped())
            ASSERT_NO_FATAL_FAILURE(export_test::referByReference(s("52"), s("0002"), s("04"), s("賃金規程"), s("0106"),
                                                                      {s("02"), s("0015"), s("02")}));
        for (const char* code : {"02", "52"}) {
            if (asShipped() && s(code) != kAgreement) continue;
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s(code)).text, QString());
            exporting::createDocumentData(*gConn, kStyle, s(code), false);
        }
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '52', '2026/4/1')"));
        w = std::make_unique<frmExport>();
        w->load();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(w->Option4[1], Qt::LeftButton);  // 協約・協定
        ui::setOpenRecorder([this](const QString& p) { opened << p; });
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        w.reset();
        ProgramFolder::TearDown();
    }

    // A person's click on a button of the window, with the agreement chosen in its list.
    void click(QPushButton* button) {
        messages.clear();
        w->DataList1->setBoundText(kAgreement);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void build() {
        click(w->Command5);
        ASSERT_EQ(messages.texts(), QStringList{s("データ作成が完了しました。")});
    }
    // The agreement's article taken out of the composition, as 選択解除 takes it out.
    void takeOut(const char* article) {
        composition::KaijoTarget t;
        static_cast<company::ElementKey&>(t) = company::ElementKey::fromCodes(kStyle, kAgreement, {s("00"), s(article)});
        t.sentakuGyou = gConn->scalar(s("select 順番 from 作成データ補助～条 where 規程Code = '52' and 条Code = ? "
                                         "and 種別 = '3'"),
                                       {s(article)})
                            .toInt() -
                        1;
        Kaijo03(*gConn, t);
    }
    // Whether a piece of the agreement's preamble begins a paragraph, as the dictionary says.
    void pieceBreaks(const char* piece, bool breaks) {
        gConn->execute(s("update 前文 set 改行 = ? where 文章形式Code = '1' and 規程Code = '52' and 結合 = ?"),
                       {int(breaks), s(piece)});
    }
    void setPhrase(const char* code, const char* value) {
        gConn->execute(s("update 変数テーブル語句 set 設定内容 = ? where 規程Code = '52' and Code = ?"), {s(value), s(code)});
    }
    // The text of the agreement's lines, in order.
    QStringList texts() {
        return testing_support::queryLines(
            *gConn, s("select 本文 from 作成データ where 規程Code = '52' and 文章形式Code = '1' order by 順番"));
    }
    // Every column of the agreement's lines but the row ids.
    QStringList lines() {
        QStringList columns = company::tableColumns(company::documentTable());
        for (QString& c : columns) c = db::quoted(c);
        return testing_support::queryLines(*gConn, s("select %1 from 作成データ where 規程Code = '52' order by 順番")
                                                       .arg(columns.join(QLatin1Char(','))));
    }

    testing_support::MessageRecorder messages;
    std::unique_ptr<frmExport> w;
    QStringList opened;
};

// 置換 after each change a user makes, in the order a user makes them: it runs on data just
// built (unset phrases and blank company fields left as markers, references into another
// regulation built first) and refuses everything else with a word on what it is, writing
// nothing.
TEST_F(CurrentData, AReplacementRunsOnlyOnDataJustBuilt) {
    enum class Outcome { Runs, Refused };
    struct Step {
        const char* what;
        std::function<void()> change;
        Outcome outcome;
        exporting::DataChange found;  // what the comparison finds before 置換
        QStringList said;             // lines the message holds
    };
    using Change = exporting::DataChange;
    const QString refusedTitle = s("データの確認");
    const std::vector<Step> steps{
        {"fresh data with an unset phrase and a blank company field",
         [&] {
             setPhrase("0002", "★0002★");
             gConn->execute(s("update 企業情報 set 労働組合名 = '', 従業員氏名 = ''"));
             build();
         },
         Outcome::Runs, Change::Unchanged, {s("置換処理が完了しました。")}},
        {"replaced, nothing changed since", [] {}, Outcome::Refused, Change::Unchanged, {exporting::kReplacedSinceBuilt}},
        {"replaced, then the workers' short name changed", [&] { setPhrase("0009", "組合"); }, Outcome::Refused, Change::AfterReplacement,
         {s("すでに置換されており、そのあと埋込語句・基本設定・日付またはディクショナリが変更されています。"),
          s("第１条第２項"), s("先に「データ作成」を実行してから「設定項目の置換」を実行してください。")}},
        {"built again", [&] { build(); }, Outcome::Runs, Change::Unchanged, {s("置換処理が完了しました。")}},
        // Its text reads as replaced, its line break is another.
        {"replaced, then the line break of a replaced piece changed", [&] { pieceBreaks("2", true); }, Outcome::Refused, Change::AfterReplacement,
         {s("すでに置換されており、そのあと埋込語句・基本設定・日付またはディクショナリが変更されています。"), s("前文")}},
        {"a line break changed after データ作成, nothing else",
         [&] {
             build();
             pieceBreaks("3", true);
         },
         Outcome::Refused, Change::Dictionary, {s("データ作成のあとに、ディクショナリの文章が変更されています。"), s("前文")}},
        {"a number the composition lacked given after データ作成",
         [&] {
             build();
             gConn->execute(s("update 作成データ補助～条 set 番号 = 1 where 規程Code = '52' and 種別 = '1' and 番号 is null"));
         },
         Outcome::Refused, Change::Composition, {s("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。")}},
        {"the dictionary's text changed after データ作成",
         [&] {
             build();
             gConn->execute(s("update 項 set 項 = '控除する（改）' where 文章形式Code = '1' and 規程Code = '52' "
                              "and 条Code = '0003' and Code = '01'"));
         },
         Outcome::Refused, Change::Dictionary, {s("データ作成のあとに、ディクショナリの文章が変更されています。"), s("第３条第１項")}},
        {"built again after the dictionary changed", [&] { build(); }, Outcome::Runs, Change::Unchanged, {s("置換処理が完了しました。")}},
        {"an article taken out after データ作成",
         [&] {
             build();
             takeOut("0004");
         },
         Outcome::Refused, Change::Composition, {s("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。")}},
        {"built again after the article went", [&] { build(); }, Outcome::Runs, Change::Unchanged, {s("置換処理が完了しました。")}},
        // A line that only the build holds, at the end: every stored line is as built.
        {"the closing line of the data lost after データ作成",
         [&] {
             build();
             gConn->execute(s("delete from 作成データ where 規程Code = '52' and 種別 = ?"),
                            {company::kindCode(company::Kind::Terminator)});
         },
         Outcome::Refused, Change::Composition, {s("データ作成のあとに、この規則・規程等の構成（章・条・項など）が変更されています。")}},
        {"the regulation referred to not built", [&] {
             gConn->execute(s("delete from 作成データ where 規程Code = '02'"));
             build();
         },
         Outcome::Refused, Change::Unchanged, {s("他の規則・規程等を参照している条文があります。")}},
        {"the regulation referred to built", [&] { exporting::createDocumentData(*gConn, kStyle, s("02"), false); },
         Outcome::Runs, Change::Unchanged, {s("置換処理が完了しました。")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(exporting::compareDocumentData(*gConn, kStyle, kAgreement).change, step.found);
        const QStringList before = testing_support::allTables(*gConn);
        click(w->Command4);
        ASSERT_EQ(messages.messages().size(), 1u) << messages.texts().join(s("|")).toStdString();
        for (const QString& said : step.said) EXPECT_TRUE(messages.last().text.contains(said)) << messages.last().text.toStdString();
        if (step.outcome == Outcome::Refused) {
            EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
            EXPECT_TRUE(messages.last().title == refusedTitle || messages.last().title == s("作成順序"));
            EXPECT_EQ(testing_support::allTables(*gConn), before);
        } else {
            EXPECT_NE(testing_support::allTables(*gConn), before);
        }
    }
    // The short name prints alike in the party line and in the paragraphs.
    const QString all = texts().join(s("|"));
    EXPECT_TRUE(all.contains(s("（以下「組合」と称する。）"))) << all.toStdString();
    EXPECT_TRUE(all.contains(s("あらかじめ組合と協議し"))) << all.toStdString();
    EXPECT_FALSE(all.contains(s("あらかじめ労働者側と"))) << all.toStdString();
}

// The Word output asks before it prints data that are not what データ作成 and 置換 would write
// now, and says why; No writes nothing, Yes prints what is there. Where it does not ask, the
// buttons write again exactly what is there.
TEST_F(CurrentData, WordAsksWhenTheDocumentWouldNotBeWhatTheUserSaved) {
    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList asked;  // empty: no question
    };
    const QString yesNo = s("このまま作成しますか？");
    const std::vector<Step> steps{
        {"built, not replaced", [] {}, {s("設定項目の置換が済んでいません。"), yesNo}},
        {"replaced", [&] { click(w->Command4); }, {}},
        {"a phrase changed after 置換",
         [&] { setPhrase("0009", "組合"); },
         {s("設定項目の置換のあとに、埋込語句・基本設定・日付またはディクショナリが変更されています。"), s("第１条第２項"),
          s("前文"), s("「データ作成」と「設定項目の置換」をやり直してください。"), yesNo}},
        {"built again and the dictionary changed",
         [&] {
             build();
             gConn->execute(s("update 項 set 項 = '控除する（改）' where 文章形式Code = '1' and 規程Code = '52' "
                              "and 条Code = '0003' and Code = '01'"));
         },
         {s("ディクショナリの文章が変更されています。"), s("第３条第１項"), s("設定項目の置換が済んでいません。"), yesNo}},
        {"built and replaced again",
         [&] {
             build();
             click(w->Command4);
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const QStringList before = testing_support::allTables(*gConn);
        opened.clear();
        if (!step.asked.isEmpty()) {
            messages.answer(ui::Answer::No);
            click(w->Command1);
            ASSERT_EQ(messages.messages().size(), 1u) << messages.texts().join(s("|")).toStdString();
            const ui::Message& q = messages.last();
            for (const QString& said : step.asked) EXPECT_TRUE(q.text.contains(said)) << q.text.toStdString();
            EXPECT_EQ(q.title, exporting::kCurrentDataTitle);
            EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
            EXPECT_EQ(q.defaultAnswer, ui::Answer::No);
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(testing_support::allTables(*gConn), before);
            continue;
        }
        click(w->Command1);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(testing_support::allTables(*gConn), before);
        // What was printed is what the buttons write again.
        const QStringList printed = lines();
        exporting::createDocumentData(*gConn, kStyle, kAgreement, false);
        exporting::runReplacement(*gConn, kStyle, kAgreement);
        EXPECT_EQ(lines(), printed);
    }

    // Yes prints what is there: the old name, as the question said.
    setPhrase("0009", "従業員側");
    opened.clear();
    messages.answer(ui::Answer::Yes);
    click(w->Command1);
    ASSERT_EQ(messages.messages().size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    const QString printed = testing_support::docxTexts(testing_support::readDocx(opened[0])).join(s("|"));
    EXPECT_TRUE(printed.contains(s("あらかじめ組合と協議し"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(s("従業員側")));
}

// Where the replaced data differ from what the buttons would write now, the question before
// the Word output and the refusal of a second 置換 name what changed: the regulation referred
// to (whose numbers the references print) when that is all, the settings and the dictionary
// when that is all, both when both changed.
TEST_F(CurrentData, WhatChangedSinceTheReplacementIsNamed) {
    // The wage regulation without its first article, built again: every article referred to
    // has another number.
    auto renumberTheWageRegulation = [&] {
        const db::Recordset first = gConn->query(s("select 章Code, 条Code, 順番 from 作成データ補助～条 where 規程Code = '02' "
                                                   "and 文章形式Code = '1' and 種別 = '3' order by 順番 limit 1"));
        composition::KaijoTarget t;
        static_cast<company::ElementKey&>(t) =
            company::ElementKey::fromCodes(kStyle, s("02"), {first.valueAt(0, 0).toString(), first.valueAt(0, 1).toString()});
        t.sentakuGyou = first.valueAt(0, 2).toInt() - 1;
        Kaijo03(*gConn, t);
        exporting::createDocumentData(*gConn, kStyle, s("02"), false);
    };
    const QString referred = s("参照先の規則・規程等（賃金規程）が変わっています。");
    const QString settings = s("埋込語句・基本設定・日付またはディクショナリが変更されています。");
    // The dictionary's words of 第２条第４項 「◆0105◆の賃金支払日は、◆0106◆に定める賃金支払日とする。」
    // edited: the line's own text changed, not what 賃金規程 prints in it.
    auto editTheLine = [&](const char* from, const char* to) {
        return [=] {
            gConn->execute(s("update 項 set 項 = replace(項, ?, ?) where 文章形式Code = '1' and 規程Code = '52' "
                             "and 条Code = '0002' and Code = '04'"),
                           {s(from), s(to)});
            EXPECT_EQ(gConn->scalar(s("select count(*) from 項 where 文章形式Code = '1' and 規程Code = '52' and "
                                      "条Code = '0002' and Code = '04' and instr(項, ?) > 0"),
                                    {s(to)})
                          .toInt(),
                      1);
        };
    };
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList said;     // in the refusal and in the question
        QStringList notSaid;
    } cases[] = {
        {"the regulation referred to renumbered", renumberTheWageRegulation, {referred, s("第２条第４項")},
         {settings, s("ディクショナリ")}},
        {"a phrase changed", [&] { setPhrase("0009", "組合"); }, {settings, s("第１条第２項")}, {s("参照先の規則")}},
        {"both",
         [&] {
             renumberTheWageRegulation();
             setPhrase("0009", "労組");
         },
         {settings, referred, s("第１条第２項"), s("第２条第４項")}, {}},
        // Each end of the line and each side of the reference into 賃金規程.
        {"the line's words right after the reference edited", editTheLine("◆に定める", "◆で定める"),
         {settings, s("第２条第４項")}, {referred}},
        {"the line's words at its end edited", editTheLine("とする。", "とします。"), {settings, s("第２条第４項")},
         {referred}},
        {"the line's words before the reference edited", editTheLine("の賃金支払日は、", "における賃金支払日は、"),
         {settings, s("第２条第４項")}, {referred}},
        {"the line's words at its start edited", editTheLine("◆0105◆", "当該◆0105◆"),
         {settings, s("第２条第４項")}, {referred}},
        // 置換 run before 基本設定 left the preamble's first piece (☆0001☆ alone) as built: the
        // only line that prints otherwise now is one the stored data hold as built.
        {"the company's name entered after a replacement that left it blank",
         [&] {
             ASSERT_TRUE(texts().contains(s("☆0001☆（以下「会社」という。）と")));
             gConn->execute(s("update 企業情報 set 事業所名 = '株式会社山田商事'"));
         },
         {settings, s("前文")}, {referred, s("第１条")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        build();
        click(w->Command4);
        ASSERT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
        k.change();
        click(w->Command4);
        ASSERT_EQ(messages.messages().size(), 1u);
        const QString refusal = messages.last().text;
        messages.answer(ui::Answer::No);
        click(w->Command1);
        ASSERT_EQ(messages.messages().size(), 1u);
        const QString question = messages.last().text;
        EXPECT_TRUE(question.startsWith(s("設定項目の置換のあとに、"))) << question.toStdString();
        for (const QString& text : {refusal, question}) {
            for (const QString& said : k.said) EXPECT_TRUE(text.contains(said)) << text.toStdString();
            for (const QString& said : k.notSaid) EXPECT_FALSE(text.contains(said)) << text.toStdString();
        }
        EXPECT_TRUE(opened.isEmpty());
    }
}

// 置換 refused for the creation order (the regulation referred to has no document data): the
// Word output's question says what 置換 waits for, as the refusal says it -- the regulation to
// build first, or the lines to deselect --, not to run 置換 first; then whether to print the
// marks. Once the regulation referred to is built, it says to run 置換, which then runs.
TEST_F(CurrentData, WordSaysWhatTheReplacementWaitsFor) {
    gConn->execute(s("delete from 作成データ where 規程Code = '02'"));
    build();
    click(w->Command4);
    ASSERT_EQ(messages.messages().size(), 1u);
    ASSERT_EQ(messages.last().title, s("作成順序"));
    const QString refusal = messages.last().text;
    const QString runReplacement = s("先に「設定項目の置換」を実行してください。");

    messages.answer(ui::Answer::No);
    click(w->Command1);
    ASSERT_EQ(messages.messages().size(), 1u);
    const ui::Message q = messages.last();
    EXPECT_TRUE(q.text.startsWith(s("設定項目の置換が済んでいません。"))) << q.text.toStdString();
    EXPECT_TRUE(q.text.contains(refusal)) << q.text.toStdString();
    for (const char* said : {"賃金規程（◆0106◆ 第", "先に参照先の規則・規程等を作成してください。",
                             "第２条第４項〔条0002・項04〕の◆0106◆", "選択解除してから、「データ作成」をやり直してください。",
                             "「項以下の設定」で選択解除します。\r第２条（控除の時期及び額）第４項〔条0002・項04〕"})
        EXPECT_TRUE(q.text.contains(s(said))) << said;
    EXPECT_FALSE(q.text.contains(runReplacement)) << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith(s("このまま作成しますか？")));
    EXPECT_EQ(q.title, exporting::kCurrentDataTitle);
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.defaultAnswer, ui::Answer::No);
    EXPECT_TRUE(opened.isEmpty());

    // Yes prints the marks.
    messages.answer(ui::Answer::Yes);
    click(w->Command1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(testing_support::docxTexts(testing_support::readDocx(opened[0])).join(s("|")).contains(s("◆0106◆")));

    // Built as the question said: 置換 is what is left, and it runs.
    exporting::createDocumentData(*gConn, kStyle, s("02"), false);
    messages.answer(ui::Answer::No);
    click(w->Command1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(runReplacement)) << messages.last().text.toStdString();
    EXPECT_FALSE(messages.last().text.contains(refusal));
    click(w->Command4);
    EXPECT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
}

// A failure inside the replacement is taken back and its cause shown with the 取消 message; the
// Word output, meeting a failure when it asks whether the data are current, names it and writes
// nothing. A stored date that is no date fails neither: both refuse it first, naming it, nothing
// read or written.
TEST_F(CurrentData, AFailureShowsItsCauseWithTheCancellation) {
    const QStringList before = testing_support::allTables(*gConn);
    for (const char* stored : {"abc", "2026/2/30", "1867/12/31"}) {
        SCOPED_TRACE(stored);
        gConn->execute(s("update 施行日 set 年月日 = ? where 規程Code = '52'"), {s(stored)});
        const QStringList dated = testing_support::allTables(*gConn);
        for (QPushButton* command : {w->Command4, w->Command1}) {
            click(command);
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_TRUE(messages.last().text.contains(s("日付として読めないものがあります：「%1」").arg(s(stored))))
                << messages.last().text.toStdString();
            EXPECT_EQ(messages.last().title, s("データの確認"));
            EXPECT_EQ(testing_support::allTables(*gConn), dated);
        }
        EXPECT_TRUE(opened.isEmpty());
        gConn->execute(s("update 施行日 set 年月日 = '2026/4/1' where 規程Code = '52'"));
    }
    const QString cause = s("ディスクの空きが足りません。");
    for (const auto& [command, statement] : {std::pair{w->Command4, "UPDATE"}, std::pair{w->Command1, "CREATE TEMP"}}) {
        SCOPED_TRACE(statement);
        gConn->setFaultHook([&, statement = QString::fromLatin1(statement)](const QString& sql) {
            if (sql.startsWith(statement)) throw db::DbError(cause);
        });
        click(command);
        gConn->setFaultHook({});
        const QStringList said = command == w->Command4 ? QStringList{cause, ui::kTorikeshiText} : QStringList{cause};
        EXPECT_EQ(messages.texts(), said);
        if (command == w->Command4) EXPECT_EQ(messages.last().title, ui::kTorikeshiTitle);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(testing_support::allTables(*gConn), before);
    }
    EXPECT_FALSE(gConn->inTransaction());
}

// An article taken out while others still refer to it: 置換 ends by naming each reference
// left as its marker, and the Word output asks before it prints them (No writes nothing).
TEST_F(CurrentData, ReferencesLeftUnresolvedAreNamedAndWordAsksFirst) {
    takeOut("0001");
    build();
    click(w->Command4);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().title, s("処理完了（未置換あり）"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(messages.last().text.startsWith(s("置換処理が完了しましたが、参照先が見つからない条文番号があります。")));
    EXPECT_TRUE(messages.last().text.contains(s("第１条第１項〔条0002・項01〕の◆0101◆（参照先：「控除の対象」の条〔条0001〕）")))
        << messages.last().text.toStdString();

    messages.answer(ui::Answer::No);
    click(w->Command1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(exporting::kUnresolvedQuestion + s("\r\r第１条第１項〔条0002・項01〕の◆0101◆")))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, exporting::kUnresolvedTitle);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No);
    EXPECT_TRUE(opened.isEmpty());
    messages.answer(ui::Answer::Yes);
    click(w->Command1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(testing_support::docxTexts(testing_support::readDocx(opened[0])).join(s("|")).contains(s("◆0101◆")));
}

// 置換's report is built in the export layer from one reading of the document data: that it
// finished where nothing is left to check, else each reference left as its marker, what to
// deselect instead and where the composition is changed, under the title that says which.
TEST_F(CurrentData, TheReplacementsReportSaysWhatIsLeftFromTheDocumentData) {
    const struct {
        const char* what;
        const char* takenOut;  // an article taken out before the build, or none
        const char* title;
        bool toCheck;
        std::vector<const char*> holds;
    } cases[] = {
        {"nothing left", nullptr, "処理完了", false, {"置換処理が完了しました。"}},
        {"a reference to an article taken out", "0001", "処理完了（未置換あり）", true,
         {"置換処理が完了しましたが、参照先が見つからない条文番号があります。",
          "第１条第１項〔条0002・項01〕の◆0101◆（参照先：「控除の対象」の条〔条0001〕）",
          "［作成・改訂］はメイン画面にあり"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.takenOut) takeOut(c.takenOut);
        exporting::createDocumentData(*gConn, kStyle, kAgreement, false);
        const exporting::ReplacementReport r =
            exporting::replacementReport(*gConn, kStyle, kAgreement, exporting::runReplacement(*gConn, kStyle, kAgreement));
        EXPECT_EQ(r.title, s(c.title));
        EXPECT_EQ(r.toCheck, c.toCheck);
        EXPECT_TRUE(r.text.startsWith(s(c.holds.front()))) << r.text.toStdString();
        for (const char* part : c.holds) EXPECT_TRUE(r.text.contains(s(part))) << part << "\n" << r.text.toStdString();
        // The Word output names the kept texts as the report does.
        const exporting::KeptWording kept = exporting::keptWording(*gConn, kStyle, kAgreement);
        for (const QString& entry : kept.worded + kept.terms) EXPECT_TRUE(r.text.contains(entry)) << entry.toStdString();
    }
}

// A company an earlier build wrote, or one crafted by hand, holds forms no editor writes now: a
// heading stored in brackets or with blanks, in either of the article's columns; a 結合 no
// editor gives, in the dictionary and in the composition an insertion copied from it; an empty
// 結合種別; a phrase row that names another piece than the one its marker stands in. Laid one
// after another on the company, as a clerk meets them in one sitting, each is read alike by
// every path: right after データ作成 the check finds nothing changed, 置換 runs, and the Word
// output asks nothing and prints each heading in one pair of brackets and each piece once.
TEST_F(CurrentData, OlderAndCraftedFormsReadAsBuiltRightAfterTheBuild) {
    // The preamble's four pieces, in the dictionary and in the composition, in their order.
    const QList<qint64> dictionaryPieces = [] {
        QList<qint64> out;
        for (const QString& id : testing_support::queryLines(
                 *gConn, s("select ID from 前文 where 文章形式Code = '1' and 規程Code = '52' order by 結合")))
            out << id.toLongLong();
        return out;
    }();
    const QList<qint64> composedPieces = [] {
        QList<qint64> out;
        for (const QString& id : testing_support::queryLines(
                 *gConn, s("select ID from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '52' and 種別 = '10' "
                           "order by 結合")))
            out << id.toLongLong();
        return out;
    }();
    ASSERT_EQ(dictionaryPieces.size(), 4);
    ASSERT_EQ(composedPieces.size(), 4);
    // The pieces' 結合, as an earlier build stored them and its insertion copied them.
    auto pieces = [&](const QVariantList& ketsugou) {
        return [=] {
            for (int i = 0; i < 4; ++i) {
                gConn->execute(s("update 前文 set 結合 = ? where ID = ?"), {ketsugou[i], dictionaryPieces[i]});
                gConn->execute(s("update 作成データ補助～条 set 結合 = ? where ID = ?"), {ketsugou[i], composedPieces[i]});
            }
        };
    };
    auto heading = [](const char* column, const char* article, const QString& stored) {
        return [=] {
            gConn->execute(s("update 条 set %1 = ? where 文章形式Code = '1' and 規程Code = '52' and Code = ?").arg(s(column)),
                           {stored, s(article)});
        };
    };
    auto sql = [](const char* statement) { return [=] { gConn->execute(s(statement)); }; };
    const QVariant null;
    const struct {
        const char* what;
        std::function<void()> craft;
    } forms[] = {
        {"a heading in brackets", heading("正式名称", "0001", s("（控除の対象）"))},
        {"a heading in two pairs of brackets", heading("正式名称", "0002", s("（（控除の時期及び額））"))},
        {"a heading in ASCII brackets", heading("正式名称", "0003", s("(控除の限度)"))},
        {"a heading with an ASCII blank in front", heading("正式名称", "0004", s(" 退職時の取扱い"))},
        {"a heading with an ideographic blank at its end", heading("正式名称", "0005", s("労働者側の当事者\u3000"))},
        {"a heading with an ideographic blank in front and brackets", heading("正式名称", "0006", s("\u3000（有効期間）"))},
        {"a heading with an ASCII blank at its end", heading("正式名称", "0007", s("協定の成立 "))},
        {"a heading in brackets in the article's name", heading("条", "0001", s("（控除の対象）"))},
        {"a heading with blanks in the article's name", heading("条", "0002", s(" 控除の時期及び額\u3000"))},
        {"a zero-width space after a heading's brackets", heading("正式名称", "0003", s("（控除の限度）\u200B"))},
        {"a NULL 結合", pieces({s("1"), null, s("3"), s("4")})},
        {"an empty 結合", pieces({s("1"), s("2"), s(""), s("4")})},
        {"a later 0", pieces({s("1"), s("2"), s("3"), s("0")})},
        {"a letter", pieces({s("1"), s("x"), s("3"), s("4")})},
        {"a blank before the number", pieces({s("1"), s(" 2"), s("3"), s("4")})},
        {"a leading zero", pieces({s("01"), s("2"), s("3"), s("4")})},
        {"a sign", pieces({s("1"), s("2"), s("+3"), s("4")})},
        {"a number given twice", pieces({s("1"), s("2"), s("2"), s("4")})},
        {"numbers beyond the pieces", pieces({s("1"), s("2"), s("5"), s("7")})},
        {"an element of one row numbered as a piece", sql("update 項 set 結合 = '1' where 文章形式Code = '1' and 規程Code = '52' "
                                                           "and 条Code = '0003' and Code = '01'")},
        {"an element of one row without a 結合", sql("update 項 set 結合 = NULL where 文章形式Code = '1' and 規程Code = '52' "
                                                        "and 条Code = '0006' and Code = '01'")},
        {"an empty 結合種別", sql("update 前文 set 結合種別 = '' where 文章形式Code = '1' and 規程Code = '52'")},
        {"no 結合種別", sql("update 前文 set 結合種別 = NULL where 文章形式Code = '1' and 規程Code = '52' and ID in "
                           "(select min(ID) from 前文 where 文章形式Code = '1' and 規程Code = '52')")},
        {"a phrase row naming another piece of the preamble",
         sql("update 変数テーブル語句 set 結合 = '3' where 規程Code = '52' and Code = '0025'")},
        {"a phrase row naming a piece its paragraph lacks",
         sql("update 変数テーブル語句 set 結合 = '2' where 規程Code = '52' and Code = '0009'")},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        form.craft();
        build();
        const exporting::DataComparison c = exporting::compareDocumentData(*gConn, kStyle, kAgreement);
        EXPECT_TRUE(c.asBuilt);
        EXPECT_EQ(c.change, exporting::DataChange::Unchanged);
        EXPECT_EQ(c.changedLines, QStringList());
        click(w->Command4);
        EXPECT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
        opened.clear();
        click(w->Command1);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(s("|")).toStdString();
        ASSERT_EQ(opened.size(), 1);
    }
    const QStringList printed = testing_support::docxTexts(testing_support::readDocx(opened.front()));
    const QString all = printed.join(s("|"));
    for (const char* line : {"第１条（控除の対象）", "第２条（控除の時期及び額）", "第３条（控除の限度）", "第４条（退職時の取扱い）",
                             "第５条（労働者側の当事者）", "第６条（有効期間）", "第７条（協定の成立）"})
        EXPECT_EQ(printed.count(s(line)), 1) << line << "\n" << all.toStdString();
    for (const char* piece : {"（以下「会社」という。）と", "（以下「事業場」という。）", "（以下「労働者側」と称する。）",
                              "とは、労働基準法第24条第１項ただし書の規定に基づき"})
        EXPECT_EQ(all.count(s(piece)), 1) << piece << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QRegularExpression(s("[★◆][0-9]{4}[★◆]")))) << all.toStdString();
}

// The comparison leaves nothing behind, however it ends.
TEST_F(CurrentData, TheComparisonWritesNothing) {
    exporting::runReplacement(*gConn, kStyle, kAgreement);
    setPhrase("0009", "組合");
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn, [&] { exporting::compareDocumentData(*gConn, kStyle, kAgreement); }, nullptr,
        testing_support::FailureLeaves::AsItIs));
    const QStringList before = testing_support::allTables(*gConn);
    const exporting::DataComparison c = exporting::compareDocumentData(*gConn, kStyle, kAgreement);
    EXPECT_EQ(c.change, exporting::DataChange::AfterReplacement);
    EXPECT_EQ(testing_support::allTables(*gConn), before);
}

// The agreement as shipped names the wage regulation by its name, which it prints as the
// company's dictionary gives it whether or not that regulation is built: 置換 runs with the
// agreement built alone, and once the name is changed in ディクショナリ管理 the document is no
// longer what the buttons write: 置換 is refused and the Word output asks, each saying that the
// regulation named has changed and where, until データ作成 and 置換 print the new name.
class NameOfARegulation : public CurrentData {
protected:
    bool asShipped() const override { return true; }
};

TEST_F(NameOfARegulation, ARenamedRegulationMakesTheDocumentStaleUntilBuiltAgain) {
    build();
    click(w->Command4);
    ASSERT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
    EXPECT_TRUE(texts().join(s("|")).contains(s("の賃金支払日は、賃金規程に定める賃金支払日とする。")));

    messages.clear();
    ASSERT_NO_FATAL_FAILURE(export_test::renameInTheDictionary(messages, kStyle, s("02"), s("給与規程")));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    const QString changed = s("参照先の規則・規程等（給与規程）が変わっています。");
    click(w->Command4);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(changed)) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(s("第２条第４項"))) << messages.last().text.toStdString();
    messages.answer(ui::Answer::No);
    click(w->Command1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(s("設定項目の置換のあとに、") + changed)) << messages.last().text.toStdString();
    EXPECT_TRUE(opened.isEmpty());

    build();
    click(w->Command4);
    ASSERT_EQ(messages.texts(), QStringList{s("置換処理が完了しました。")});
    click(w->Command1);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(s("/")).toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QString printed = testing_support::docxTexts(testing_support::readDocx(opened[0])).join(s("|"));
    EXPECT_TRUE(printed.contains(s("の賃金支払日は、給与規程に定める賃金支払日とする。"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(s("賃金規程")));
}

}  // namespace
