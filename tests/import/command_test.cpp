// データ取込 on the element page as a person uses it: the level's check, then its copy, and
// what each way of ending shows -- the completion message, a refusal alone, a failed check
// that stops the copy, a failed copy that takes everything back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ImportFixture.h"
#include "globals/Globals.h"
#include "import/frmCopy03.h"
#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"

using importing::frmCopy03;

namespace import_test {
namespace {

using company::Kind;
using testing_support::MessageRecorder;

class CommandTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        gBunshoCode = s("1");
    }
    // The page shown, the level chosen and the element's path picked in the lists, as a person
    // does it.
    void choose(frmCopy03& w, Kind kind) {
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        int level = 0;
        for (int i = 0; i < frmCopy03::kLevels; ++i)
            if (importing::importLevels()[i].kind == kind) level = i + 1;
        QTest::mouseClick(w.Option2[level - 1], Qt::LeftButton, {}, QPoint(8, w.Option2[level - 1]->height() / 2));
        const company::ElementKey& key = userElement(kind).key;
        for (int k = 1; k <= level; ++k) {
            w.list(k)->setFocus();
            w.list(k)->setBoundText(key.code(importing::importLevels()[k - 1].kind));
            ASSERT_FALSE(w.list(k)->BoundText().isEmpty()) << k;
        }
        messages.clear();
    }
    void clickImport(frmCopy03& w) { QTest::mouseClick(w.Command1, Qt::LeftButton); }
    MessageRecorder messages;
};

TEST_F(CommandTest, EachLevelImportsAndSaysSoThenRefusesTheSameElementAgain) {
    for (const importing::ImportLevel& l : importing::importLevels()) {
        SCOPED_TRACE(l.name.toStdString());
        frmCopy03 w;
        choose(w, l.kind);
        const QStringList choices = [&] {
            QStringList out;
            for (int k = 1; k <= frmCopy03::kLevels; ++k) out << w.list(k)->BoundText();
            return out;
        }();
        clickImport(w);
        EXPECT_TRUE(testing_support::onlyMessage(messages, s("データ取込処理が完了しました。"), s("処理完了"),
                                                 ui::Icon::None, ui::Buttons::OK));
        EXPECT_FALSE(ui::hourglassOn());
        const company::Level& element = company::level(l.kind);
        const db::Where there = userElement(l.kind).key.dictionary(l.kind);
        EXPECT_TRUE(own().scalar(s("select 1 from ") + element.table + s(" where ") + there.sql, there.params).isValid());
        // The page stays as it was, ready for the next import.
        for (int k = 1; k <= frmCopy03::kLevels; ++k) EXPECT_EQ(w.list(k)->BoundText(), choices[k - 1]);
        messages.clear();
        const QStringList after = testing_support::allTables(own());
        clickImport(w);
        ASSERT_EQ(messages.messages().size(), 1u);
        // A regulation's Code is refused with its way out; an element the company holds as it is
        // is there already.
        if (l.kind == Kind::Title) {
            EXPECT_EQ(messages.last().title, s("Code重複"));
            EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(messages.last().text.startsWith(s("選んだ%1は、同じ内容のものがすでに自社にあります（").arg(l.name)))
                << messages.last().text.toStdString();
            EXPECT_EQ(messages.last().title, s("取込済み"));
            EXPECT_EQ(messages.last().icon, ui::Icon::Information);
        }
        EXPECT_EQ(testing_support::allTables(own()), after);
    }
}

// The page imports at the level chosen on it, whatever another window left in the
// program-wide level meanwhile.
TEST_F(CommandTest, TheLevelChosenOnThePageIsTheOneImported) {
    frmCopy03 w;
    choose(w, Kind::Chapter);
    gShubetsu = s("7");
    clickImport(w);
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("データ取込処理が完了しました。"), s("処理完了"), ui::Icon::None));
    const db::Where there = userElement(Kind::Chapter).key.dictionary(Kind::Chapter);
    EXPECT_TRUE(own().scalar(s("select 1 from 章 where ") + there.sql, there.params).isValid());
}

TEST_F(CommandTest, ARefusalIsTheOnlyMessageAndNothingIsWritten) {
    frmCopy03 w;
    choose(w, Kind::Circled);
    own().execute(s("delete from 号 where Code = '01'"));
    const QStringList before = testing_support::allTables(own());
    clickImport(w);
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("自社データに号Code：01が存在しないためデータ取込を中止します。"),
                                             s("処理不可"), ui::Icon::Critical));
    EXPECT_EQ(testing_support::allTables(own()), before);
    EXPECT_FALSE(ui::hourglassOn());
}

// A text of the source that is no UTF-8 (stored as text or as bytes) would arrive as U+FFFD
// without a word, and one with a character that no editor takes (a control character, a line
// separator, the byte order mark) would arrive as no editor lets it be typed: the import is
// refused naming the element and the column, and nothing is written. What the import does
// not carry is not read for it: a phrase whose marker stands in no text, a row that an earlier
// row of the source brings, a column the company lacks, and the in-use flag of a phrase, which
// stays the company's. A piece under Codes the company holds one of is carried and read: the
// element takes a Code of its own.
TEST_F(CommandTest, ASourceTextThatNoEditorWouldTakeIsRefusedNamingItsElementAndNothingIsWritten) {
    const Subtree& article = userElement(Kind::Article);
    const QString phrase = article.phrases.front(), reference = article.references.front();
    const QString unused = article.unused.front();
    const QString noUtf8 = s("文字として読み取れないデータ（UTF-8 ではないバイト列）");
    const QString control = s("制御文字（タブや改行など）");
    const QString bom = s("見えない文字（バイト順マーク U+FEFF）"), lineSeparator = s("見えない文字（行区切り U+2028）");
    const struct {
        const char* what;
        QString sql;
        QString where;  // empty: the import goes through
        QString column;
        QString found;
        QString ownSql = {};  // run on the company first
        QString remedy = s("取り込み元の会社でこの項目を入力し直してから、やり直してください。");
    } cases[] = {
        {"the article's formal name, a byte that begins nothing",
         s("update 条 set 正式名称 = cast(x'e69da1ff' as text) where Code = '7010'"), s("条Code：7010"), s("正式名称"),
         noUtf8},
        {"a piece of its paragraph, stored as bytes in a longer form than needed",
         s("update 項 set 項 = x'c0af' where 条Code = '7010' and 結合 = '2'"), s("条Code：7010／項Code：70"), s("項"),
         noUtf8},
        {"a kana sub-item far below it, cut off",
         s("update 号の細分イロハ set 号の細分イロハ = cast(x'e381' as text) "
           "where 条Code = '7010' and 結合 = '1'"),
         s("条Code：7010／項Code：70／号Code：70／①～⑳Code：70／イ～ネCode：70"), s("号の細分イロハ"), noUtf8},
        {"an item's piece, a character above U+10FFFF",
         s("update 号 set 号 = cast(x'f4908080' as text) where 条Code = '7010' and 結合 = '1'"),
         s("条Code：7010／項Code：70／号Code：70"), s("号"), noUtf8},
        {"a phrase its paragraph uses, half of a surrogate pair",
         s("update 変数テーブル語句 set 設定内容 = cast(x'eda080' as text) where Code = '%1'").arg(phrase),
         s("条Code：7010／埋込語句Code：") + phrase, s("設定内容"), noUtf8},
        {"the article's formal name, a tab",
         s("update 条 set 正式名称 = '条' || char(9) || '名' where Code = '7010'"), s("条Code：7010"), s("正式名称"),
         control},
        {"a piece of its paragraph, a line break at the end",
         s("update 項 set 項 = 項 || char(13, 10) where 条Code = '7010' and 結合 = '2'"), s("条Code：7010／項Code：70"),
         s("項"), control},
        {"a kana sub-item far below it, a byte order mark at the start",
         s("update 号の細分イロハ set 号の細分イロハ = char(65279) || 号の細分イロハ "
           "where 条Code = '7010' and 結合 = '1'"),
         s("条Code：7010／項Code：70／号Code：70／①～⑳Code：70／イ～ネCode：70"), s("号の細分イロハ"), bom},
        {"a phrase its paragraph uses, a line separator in its value",
         s("update 変数テーブル語句 set 設定内容 = '値' || char(8232) where Code = '%1'").arg(phrase),
         s("条Code：7010／埋込語句Code：") + phrase, s("設定内容"), lineSeparator},
        {"a reference its paragraph uses, a byte order mark in its target",
         s("update 変数テーブル番号 set 変換参照■条Code = '00' || char(65279) || '01' where Code = '%1'").arg(reference),
         s("条Code：7010／参照条文番号Code：") + reference, s("変換参照■条Code"), bom},
        {"a phrase row whose marker stands in no text, no UTF-8",
         s("update 変数テーブル語句 set 設定内容 = cast(x'ff' as text) where Code = '%1'").arg(unused), QString(),
         QString(), QString()},
        {"a phrase row whose marker stands in no text, a control character",
         s("update 変数テーブル語句 set 表示名称 = char(1) where Code = '%1'").arg(unused), QString(), QString(),
         QString()},
        // The company holding a piece under its Codes, the article takes a Code of its own: every
        // piece of the source's goes in, and is read.
        {"a piece of its paragraph under Codes the company holds a piece of, a tab",
         s("update 項 set 項 = 項 || char(9) where 条Code = '7010' and 結合 = '2'"), s("条Code：7010／項Code：70"),
         s("項"), control, s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) "
                              "values ('1', '01', '01', '7010', '70', '2', '自社の二')")},
        // A second row of a piece is never carried, and its text is not read: its 結合 refuses it.
        {"a second row of a piece of its paragraph, no UTF-8",
         s("insert into 項 (文章形式Code, 規程Code, 章Code, 条Code, Code, 結合, 項) select 文章形式Code, 規程Code, "
           "章Code, 条Code, Code, 結合, cast(x'ff' as text) from 項 where 条Code = '7010' and 結合 = '2'"),
         s("条Code：7010／項Code：70"), s("結合"), s("重複した結合「2」"), {},
         s("この要素は3行に分かれているので、結合は1～3を1行に一つずつです。"
           "取り込み元の会社で［ディクショナリ管理］を開き、文章形式「である調」・種別「項」でこの要素の上の各Codeを選んで"
           "［次へ］を押し、「項」の設定でこの要素の行を一つ選んで［編集］を押し、そのまま［更新］を押してください。"
           "要素の結合が付け直されます。そのあと、やり直してください。")},
        {"the kind of a piece of its paragraph, which the company's table lacks, no UTF-8",
         s("update 項 set 結合種別 = cast(x'ff' as text) where 条Code = '7010' and 結合 = '2'"), QString(), QString(),
         QString(), s("alter table 項 drop column 結合種別")},
        {"the in-use flag of a phrase its paragraph uses, a tab",
         s("update 変数テーブル語句 set 選択フラグ = char(9) where Code = '%1'").arg(phrase), QString(), QString(),
         QString()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        restoreOwn();
        restoreSource();
        {
            auto w = writableSource();
            ASSERT_EQ(w->execute(k.sql), 1);
            w->Close();
        }
        if (!k.ownSql.isEmpty()) own().execute(k.ownSql);
        reopenSource();
        frmCopy03 w;
        choose(w, Kind::Article);
        const QStringList before = testing_support::allTables(own());
        clickImport(w);
        if (k.where.isEmpty()) {
            EXPECT_TRUE(testing_support::onlyMessage(messages, s("データ取込処理が完了しました。"), s("処理完了"),
                                                     ui::Icon::None));
            // The row stayed behind.
            EXPECT_FALSE(own().scalar(s("select 1 from 変数テーブル語句 where Code = ?"), {unused}).isValid());
            EXPECT_TRUE(own().scalar(s("select 1 from 変数テーブル語句 where Code = ?"), {phrase}).isValid());
            continue;
        }
        EXPECT_TRUE(testing_support::onlyMessage(
            messages,
            s("取り込み元の") + k.where + s(" の項目「") + k.column + s("」に、") + k.found +
                s("があるためデータ取込を中止します。\r") + k.remedy,
            s("処理不可"), ui::Icon::Critical));
        EXPECT_EQ(testing_support::allTables(own()), before);
    }
}

TEST_F(CommandTest, ACheckThatFailsStopsTheCopyAtEveryLevel) {
    for (const importing::ImportLevel& l : importing::importLevels()) {
        SCOPED_TRACE(l.name.toStdString());
        frmCopy03 w;
        choose(w, l.kind);
        const QStringList before = testing_support::allTables(own());
        {
            testing_support::Injected broken(source(), testing_support::Fault("変数テーブル").describedAs(s("読めません")));
            clickImport(w);
        }
        EXPECT_TRUE(testing_support::onlyMessage(messages, s("読めません"), ui::kFailureTitle, ui::Icon::Critical));
        EXPECT_EQ(testing_support::allTables(own()), before);
        EXPECT_FALSE(ui::hourglassOn());
    }
}

TEST_F(CommandTest, ACopyThatFailsIsTakenBackWholeWithTheCancellationMessage) {
    // A late table and the last variable pass: what the earlier ones wrote goes too.
    for (const char* failing : {"insert into \"号の細分イロハ\"", "insert into \"変数テーブル番号\""}) {
        SCOPED_TRACE(failing);
        frmCopy03 w;
        choose(w, Kind::Chapter);
        EXPECT_TRUE(testing_support::cancelsWith(own(), messages, testing_support::Fault(failing),
                                                 [&] { clickImport(w); }));
    }
}

TEST_F(CommandTest, AnElementGoneFromTheSourceAddsNothingAndStillSaysDone) {
    frmCopy03 w;
    choose(w, Kind::Kana);
    {
        auto writer = writableSource();
        writer->execute(s("delete from 号の細分イロハ where Code = '71'"));
        writer->Close();
        reopenSource();
    }
    const QStringList before = testing_support::allTables(own());
    clickImport(w);
    EXPECT_TRUE(testing_support::onlyMessage(messages, s("データ取込処理が完了しました。"), s("処理完了"), ui::Icon::None));
    EXPECT_EQ(testing_support::allTables(own()), before);
}

}  // namespace
}  // namespace import_test
