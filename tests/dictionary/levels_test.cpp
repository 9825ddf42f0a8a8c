// The editors of the dictionary levels below the regulation: entries added, edited and
// deleted at each level, their pieces, and the phrases and references in their texts.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "DictFixture.h"
#include "company/CascadingLists.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDicsentakuSub.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"

namespace dict_test {
namespace {

using company::ElementKey;
using company::Kind;
using dictionary::frmDic03;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

QString s(const char* t) { return QString::fromUtf8(t); }

// The parents in the small dictionary of each level's entries, and the table of the level.
struct LevelCase {
    Kind kind;
    QStringList parentCodes;  // below regulation 01, style 1
    const char* table;
    const char* firstUserCode;
};
const LevelCase kLevels[] = {
    {Kind::Chapter, {}, "章", "70"},
    {Kind::Article, {s("10")}, "条", "7000"},
    {Kind::Paragraph, {s("10"), s("0001")}, "項", "70"},
    {Kind::Item, {s("10"), s("0001"), s("02")}, "号", "70"},
    {Kind::Circled, {s("10"), s("0001"), s("02"), s("01")}, "号の細分丸", "70"},
    {Kind::Kana, {s("10"), s("0001"), s("02"), s("01"), s("01")}, "号の細分イロハ", "70"},
};

ElementKey parentOf(const LevelCase& c) { return ElementKey::fromCodes(s("1"), s("01"), c.parentCodes); }

ElementKey paragraphKey(const char* code) {
    return ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001"), s(code)});
}

class LevelsTest : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        smallDictionary();
    }
    // The rows of an element's pieces: 結合|改行|テンプレート|text|変数語句|変数番号|選択フラグ.
    QStringList paragraphRows(const char* code) {
        return rows(s("select 結合, 改行, テンプレート, 項, 変数語句, 変数番号, 選択フラグ from 項 where 文章形式Code = '1' "
                      "and 規程Code = '01' and 章Code = '10' and 条Code = '0001' and Code = ? Order by Cint(結合)"),
                    {s(code)});
    }
    QStringList phraseRows() {
        return rows(s("select Code, 設定内容, 規程Code, 章Code, 条Code, 項Code, 号Code, 結合, 種別, 表示名称, 選択フラグ "
                      "from 変数テーブル語句 order by ID"));
    }
    QStringList referenceRows() {
        return rows(s("select Code, 規程Code, 章Code, 条Code, 項Code, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, "
                      "変換参照■条Code, 変換参照■項Code, 変換参照■結合, 変換参照■種別 from 変数テーブル番号 order by ID"));
    }
    // Stores a piece in a transaction of its own, as the editor does; the refusal when the
    // checks refuse it.
    QString store(Kind kind, const ElementKey& e, std::optional<qint64> piece, const dictionary::PieceValues& v,
                  const dictionary::NewVariables& inserted = {}) {
        const ui::Refusal r = dictionary::pieceRefusal(*gConn, kind, e, piece, v, inserted);
        if (r) return r.text;
        db::inTransaction(*gConn, [&] { dictionary::storePiece(*gConn, kind, e, piece, v, inserted); });
        return {};
    }
    qint64 pieceId(const char* paragraph, const char* ketsugou) {
        return scalar(s("select ID from 項 where 文章形式Code = '1' and 規程Code = '01' and 条Code = '0001' and Code = ? "
                        "and 結合 = ?"),
                      {s(paragraph), s(ketsugou)})
            .toLongLong();
    }
    void compose(const char* style, const char* paragraph) {
        insert(s("作成データ補助項～"), {{"順番", 1}, {"種別", "4"}, {"規程Code", "01"}, {"章Code", "10"},
                                        {"条Code", "0001"}, {"項Code", paragraph}, {"結合", "0"}, {"本文", "旧"},
                                        {"文章形式Code", style}});
    }
};

dictionary::PieceValues text(const char* t, bool lineBreak = false, const char* templateNo = "0") {
    dictionary::PieceValues v;
    v.text = s(t);
    v.formalName = s(t);
    v.lineBreak = lineBreak;
    v.templateNo = s(templateNo);
    return v;
}

// ---------------------------------------------------------------------------------------
// Each level through its window

TEST_F(LevelsTest, EachLevelsEditorAddsEditsAndDeletesAnEntry) {
    for (const LevelCase& c : kLevels) {
        const company::Level& L = company::level(c.kind);
        SCOPED_TRACE(L.caption.toStdString());
        frmDic03 w(c.kind, parentOf(c));
        w.load();
        EXPECT_EQ(w.windowTitle(), s("「") + L.caption + s("」の設定"));
        EXPECT_EQ(w.helpContextId(), 120);
        EXPECT_EQ(w.Label10[0]->text(), s("就業規則"));
        const int before = w.rs1.RecordCount();
        MessageRecorder msgs;

        w.cmdAdd_Click();
        EXPECT_EQ(w.txtFields[0]->text(), s(c.firstUserCode));  // the next free user Code
        w.txtFields[1]->setText(s("新しい") + L.caption);
        w.txtFields[2]->setText(s("新しい見出し"));
        w.cmdUpdate_Click();
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(w.rs1.RecordCount(), before + 1);
        const ElementKey e = [&] {
            ElementKey k = parentOf(c);
            k.setCode(c.kind, s(c.firstUserCode));
            return k;
        }();
        const db::Where where = e.dictionary(c.kind);
        const QString sql = s("select %1, 変更フラグ, 選択フラグ from %2 where ").arg(L.textColumn, L.table) + where.sql;
        // From the article down a new entry comes with its parent, as the template's do.
        const QString chosen = c.kind == Kind::Chapter ? s("0") : s("1");
        EXPECT_EQ(rows(sql, where.params), QStringList{s("新しい") + L.caption + s("|1|") + chosen});
        if (c.kind == Kind::Article)
            EXPECT_EQ(scalar(s("select 正式名称 from 条 where Code = '7000'")).toString(), s("新しい見出し"));
        if (L.inPieces)
            EXPECT_EQ(scalar(s("select 結合 from %1 where ").arg(L.table) + where.sql, where.params).toString(), s("0"));

        w.cmdLast_Click();
        ASSERT_EQ(w.txtFields[0]->text(), s(c.firstUserCode));
        w.cmdEdit_Click();
        EXPECT_FALSE(w.txtFields[0]->isEnabled());  // a Code stays what it was
        w.txtFields[1]->setText(s("直した") + L.caption);
        w.cmdUpdate_Click();
        EXPECT_EQ(rows(sql, where.params), QStringList{s("直した") + L.caption + s("|1|") + chosen});

        w.cmdLast_Click();
        w.cmdDelete_Click();
        EXPECT_TRUE(rows(sql, where.params).isEmpty());
        EXPECT_EQ(w.rs1.RecordCount(), before);
        ASSERT_FALSE(msgs.messages().empty());
        EXPECT_EQ(msgs.last().title, s("削除の確認"));
    }
}

TEST_F(LevelsTest, TheLevelPageOpensTheEditorOfTheChosenLevelUnderTheChosenEntries) {
    ModalRecorder modals;
    QString title, parent;
    int entries = 0;
    modals.drive([&](QDialog* d) {
        auto* w = static_cast<frmDic03*>(d);
        title = w->windowTitle();
        parent = w->Label10[1]->text();
        entries = w->rs1.RecordCount();
        return 0;
    });
    dictionary::frmDicsentakuSub page;
    page.load();
    page.Option2[4]->click();  // 号: under a paragraph
    MessageRecorder msgs;
    page.lists().gotFocus(1);
    page.DataCombo1->setBoundText(s("01"));
    page.lists().gotFocus(2);
    page.DataCombo2->setBoundText(s("10"));
    page.lists().gotFocus(3);
    page.DataCombo3->setBoundText(s("0001"));
    page.lists().gotFocus(4);
    page.DataCombo4->setBoundText(s("02"));
    page.Command1_Click();
    EXPECT_EQ(modals.shown(), QStringList{s("frmDic03")});
    EXPECT_EQ(title, s("「号」の設定"));
    EXPECT_EQ(parent, s("02  第二項の一"));
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(msgs.empty());
}

// ---------------------------------------------------------------------------------------
// Codes

TEST_F(LevelsTest, NewCodesAreUserCodesFreeInTheirScope) {
    article(s("1"), s("01"), s("9"), s("7000"), s("別の章の条"));
    insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "70"},
                     {"項", "ユーザーの項"}, {"結合", "0"}});
    const struct {
        const char* what;
        Kind kind;
        QStringList parent;
        const char* code;
        const char* text;  // empty: accepted
        const char* title;
    } cases[] = {
        {"a shipped Code", Kind::Paragraph, {s("10"), s("0001")}, "69", "70～99を入力してください。･･･Code", "入力エラー"},
        {"too short", Kind::Paragraph, {s("10"), s("0001")}, "7", "70～99を入力してください。･･･Code", "入力エラー"},
        {"an article Code", Kind::Article, {s("10")}, "0070", "7000～9999を入力してください。･･･Code", "入力エラー"},
        {"an article of another chapter", Kind::Article, {s("10")}, "7000", "Codeが重複しています。", "入力エラー"},
        {"a new article", Kind::Article, {s("10")}, "7001", "", ""},
        {"a piece of a user paragraph", Kind::Paragraph, {s("10"), s("0001")}, "70", "", ""},
        {"a paragraph of another article", Kind::Paragraph, {s("10"), s("0002")}, "70", "", ""},
        {"a chapter that is there", Kind::Chapter, {}, "10", "70～99（章なしは00）を入力してください。･･･Code", "入力エラー"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::Refusal r =
            dictionary::newCodeRefusal(*gConn, c.kind, ElementKey::fromCodes(s("1"), s("01"), c.parent), s(c.code));
        EXPECT_EQ(r.text, s(c.text));
        EXPECT_EQ(r.title, s(c.title));
    }
    EXPECT_EQ(dictionary::nextUserCode(*gConn, Kind::Article, ElementKey::fromCodes(s("1"), s("01"), {s("10")})),
              s("7001"));
    EXPECT_EQ(dictionary::paddedCode(Kind::Paragraph, s("7")), s("07"));
    // A piece of an element in use (composed in the other style too) is refused.
    compose("2", "70");
    const ui::Refusal used =
        dictionary::newCodeRefusal(*gConn, Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001")}),
                                   s("70"));
    EXPECT_EQ(used.text, s("作成データとして使用中なので結合を追加できません。"));
    EXPECT_EQ(used.title, s("使用中"));
    // A Code is the level's digits: the check refuses any other form, and so does the store.
    const QStringList before = snapshot();
    for (const char* code : {" 71", "071", "+71", "71 ", "７１"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(dictionary::newCodeRefusal(*gConn, Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001")}),
                                             s(code))
                      .text,
                  s("70～99を入力してください。･･･Code"));
        EXPECT_ANY_THROW(db::inTransaction(
            *gConn, [&] { dictionary::storePiece(*gConn, Kind::Paragraph, paragraphKey(code), std::nullopt, text("文"), {}); }));
        EXPECT_EQ(snapshot(), before);
    }
}

// The Code a level's editor offers a new element: after the highest user Code its parent's elements
// hold (7000～9999 for an article, 70～99 below it), a Code read as the level stores one -- a code of
// another width, or with a blank, that an older file holds is no user Code and moves nothing; none
// where the last is held.
TEST_F(LevelsTest, TheNextUserCodeIsAfterTheHighestUserCodeHeld) {
    const struct {
        const char* what;
        Kind kind;
        QStringList held;
        const char* next;
    } cases[] = {
        {"no article", Kind::Article, {}, "7000"},
        {"after the highest", Kind::Article, {s("7000"), s("7003")}, "7004"},
        {"shipped Codes alone", Kind::Article, {s("0001"), s("6999")}, "7000"},
        {"a code of five digits", Kind::Article, {s("7002"), s("70000")}, "7003"},
        {"a code with a blank", Kind::Article, {s("7002"), s(" 7005")}, "7003"},
        {"a code with a zero before it", Kind::Article, {s("7002"), s("07005")}, "7003"},
        {"the last held", Kind::Article, {s("7000"), s("9999")}, ""},
        {"a paragraph after the highest", Kind::Paragraph, {s("01"), s("70"), s("71")}, "72"},
        {"a paragraph of three digits", Kind::Paragraph, {s("70"), s("700")}, "71"},
        {"the last paragraph held", Kind::Paragraph, {s("99")}, ""},
    };
    const ElementKey under = ElementKey::fromCodes(s("1"), s("77"), {s("70"), s("7000")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        for (const QString& code : c.held) {
            if (c.kind == Kind::Article)
                insert(s("条"), {{"文章形式Code", "1"}, {"規程Code", "77"}, {"章Code", "70"}, {"Code", code}, {"条", "条"}});
            else
                insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "77"}, {"章Code", "70"}, {"条Code", "7000"}, {"Code", code},
                                 {"結合", "0"}, {"項", "項"}});
        }
        EXPECT_EQ(dictionary::nextUserCode(*gConn, c.kind, under.upTo(company::level(c.kind).parent)), s(c.next));
        gConn->RollbackTrans();
    }
}

// A regulation not divided into chapters holds its articles in the one chapter 00 (章なし),
// whose heading never prints. The user makes it in the chapter editor of a regulation without
// chapters, typing 00; it and numbered chapters never stand together; the user's own 00 may
// be deleted again, a shipped one not.
TEST_F(LevelsTest, ChapterZeroIsTheOnlyChapterOfARegulationWithoutChapters) {
    const QString alone = s("章Code 00（章なし）は、章に分けない規程のただ一つの章です。ほかの章と一緒には使えません。");
    const ElementKey user = ElementKey::fromCodes(s("1"), s("70"), {});
    const ElementKey shipped = ElementKey::fromCodes(s("1"), s("01"), {});
    EXPECT_EQ(dictionary::newCodeRefusal(*gConn, Kind::Chapter, shipped, s("00")).text, alone);

    frmDic03 w(Kind::Chapter, user);
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    MessageRecorder msgs;
    QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.txtFields[0]);
    QTest::keyClicks(w.txtFields[0], s("00"));
    QTest::keyClick(w.txtFields[0], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtFields[1]);
    w.txtFields[1]->insert(s("章なし"));  // typed through the input method
    QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(rows(s("select Code, 章 from 章 where 規程Code = '70'")), QStringList{s("00|章なし")});

    // No numbered chapter beside it; its articles as under any chapter.
    EXPECT_EQ(dictionary::newCodeRefusal(*gConn, Kind::Chapter, user, s("70")).text, alone);
    EXPECT_EQ(dictionary::nextUserCode(*gConn, Kind::Article, ElementKey::fromCodes(s("1"), s("70"), {s("00")})),
              s("7000"));

    // The user's chapter 00 goes with 削除; the shipped regulation's stays.
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.last().title, s("削除の確認"));
    EXPECT_TRUE(rows(s("select Code from 章 where 規程Code = '70'")).isEmpty());
    chapter(s("1"), s("02"), s("00"), s("章なし"));
    const ui::Refusal kept =
        dictionary::pieceDeletionRefusal(*gConn, Kind::Chapter, ElementKey::fromCodes(s("1"), s("02"), {s("00")}));
    EXPECT_EQ(kept.text, s("ユーザー追加データ以外は削除できません。"));
    w.Unload();
}

// The Codes a user may give show whole beside the Code field at every level, the chapter's
// with its Code 00, over no other control.
TEST_F(LevelsTest, TheUserCodesShowWholeBesideTheCodeAtEveryLevel) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(company::level(c.kind).caption.toStdString());
        frmDic03 w(c.kind, parentOf(c));
        w.load();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QLabel* l = w.Label2;
        EXPECT_EQ(l->text(), s("ユーザー設定は") + dictionary::userCodeRange(c.kind));
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_TRUE(w.rect().contains(l->geometry()));
        for (const QWidget* o : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (o != l && o->isVisible())
                EXPECT_FALSE(o->geometry().intersects(l->geometry())) << o->objectName().toStdString();
    }
}

// A regulation without chapters has Code 00 as its only chapter: 追加 in its chapter editor
// proposes no Code and says at once that no other chapter can be added, and where its
// articles go; nothing is written. A regulation with chapters still gets the next user Code.
TEST_F(LevelsTest, AChapterEditorOfARegulationWithoutChaptersAddsNoOtherChapter) {
    chapter(s("1"), s("70"), s("00"), s("章なし"));
    const QString alone = s("この規程は章に分けない規程です（章はCode 00の一つだけです）。ほかの章は追加できません。\r"
                            "条を作るときは、この「「章」の設定」を［閉じる］で閉じ、「ディクショナリ管理（種別の指定）」で"
                            "種別「条」を選んで章「00」の下に作ってください。");
    const struct {
        const char* kitei;
        const char* refusal;  // "" none: adding begins with the proposed Code
        const char* proposed;
    } cases[] = {
        {"70", "refused", ""},
        {"01", "", "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitei);
        frmDic03 w(Kind::Chapter, ElementKey::fromCodes(s("1"), s(c.kitei), {}));
        w.load();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QStringList before = snapshot();
        MessageRecorder msgs;
        testing_support::clickLikeAPerson(w.cmdAdd);
        if (*c.refusal) {
            EXPECT_TRUE(testing_support::onlyMessage(msgs, alone, s("追加制限"), ui::Icon::Critical));
            EXPECT_FALSE(w.adding());
            EXPECT_TRUE(w.cmdAdd->isVisible());
            EXPECT_EQ(w.txtFields[0]->text(), s("00"));  // the row shown stays
        } else {
            EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(w.adding());
            EXPECT_EQ(w.txtFields[0]->text(), s(c.proposed));
            testing_support::clickLikeAPerson(w.cmdCancel);
        }
        EXPECT_EQ(snapshot(), before);
        w.Unload();
    }
}

// ---------------------------------------------------------------------------------------
// Pieces

TEST_F(LevelsTest, PiecesAreNumberedAndTheirVariablesFollowThem) {
    const ElementKey p70 = paragraphKey("70");
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("日数")});
    EXPECT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("最初")), QString());
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|0|最初|0|0|1")});
    // A second piece: the first begins the paragraph, the second runs on.
    EXPECT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("続きは★0001★日", false), inserted), QString());
    EXPECT_EQ(paragraphRows("70"), (QStringList{s("1|1|0|最初|0|0|1"), s("2|0|0|続きは★0001★日|1|0|1")}));
    EXPECT_EQ(phraseRows(), QStringList{s("0001|★0001★|01|10|0001|70||2|4|日数|0")});
    // A third piece begins a paragraph of its own.
    EXPECT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("三つ目", true)), QString());
    EXPECT_EQ(paragraphRows("70").last(), s("3|1|0|三つ目|0|0|1"));

    // The first piece goes: the others close up, the phrase follows its piece.
    MessageRecorder msgs;
    db::inTransaction(*gConn, [&] { dictionary::deletePiece(*gConn, Kind::Paragraph, p70, pieceId("70", "1")); });
    EXPECT_EQ(paragraphRows("70"), (QStringList{s("1|1|0|続きは★0001★日|1|0|1"), s("2|1|0|三つ目|0|0|1")}));
    EXPECT_EQ(phraseRows(), QStringList{s("0001|★0001★|01|10|0001|70||1|4|日数|0")});
    db::inTransaction(*gConn, [&] { dictionary::deletePiece(*gConn, Kind::Paragraph, p70, pieceId("70", "2")); });
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|0|続きは★0001★日|1|0|1")});
    EXPECT_EQ(phraseRows(), QStringList{s("0001|★0001★|01|10|0001|70|||4|日数|0")});
    // The last piece takes the element and its phrase with it.
    db::inTransaction(*gConn, [&] { dictionary::deletePiece(*gConn, Kind::Paragraph, p70, pieceId("70", "0")); });
    EXPECT_TRUE(paragraphRows("70").isEmpty());
    EXPECT_TRUE(phraseRows().isEmpty());
}

TEST_F(LevelsTest, TemplateSlotsStandWhereTheDocumentsPrintThem) {
    const ElementKey p70 = paragraphKey("70");
    const ElementKey p71 = paragraphKey("71");
    const struct {
        const char* what;
        ElementKey element;
        dictionary::PieceValues values;
        const char* refusal;
    } cases[] = {
        {"a slot with a text", p70, text("文", false, "3"), "テンプレートの結合には文章を入れられません。"},
        {"a slot of 100", p70, text("", false, "100"), "テンプレートは1～99を入力してください。"},
        {"a slot as a whole element", p70, text("", false, "3"), ""},
        {"the first of several", p71, text("頭"), ""},
        {"a slot that runs on", p71, text("", false, "4"),
         "テンプレートは、結合のない要素か、改行する２番目以降の結合にだけ置けます。"},
        {"a slot that begins a paragraph", p71, text("", true, "4"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store(Kind::Paragraph, c.element, std::nullopt, c.values), s(c.refusal));
    }
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|3||0|0|1")});
    EXPECT_EQ(paragraphRows("71"), (QStringList{s("1|1|0|頭|0|0|1"), s("2|1|4||0|0|1")}));
    EXPECT_EQ(scalar(s("select 結合種別 from 項 where Code = '70'")).toString(), s("4"));
}

// ---------------------------------------------------------------------------------------
// Markers

TEST_F(LevelsTest, MarkersInATextNeedTheirRows) {
    const ElementKey p70 = paragraphKey("70");
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("日数")});
    ASSERT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("★0001★日"), inserted), QString());
    ASSERT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("次")), QString());
    const qint64 second = pieceId("70", "2");
    const struct {
        const char* what;
        Kind kind;
        ElementKey element;
        std::optional<qint64> piece;
        const char* text;
        const char* refusal;
    } cases[] = {
        {"a phrase typed without its row", Kind::Paragraph, p70, second, "★0099★",
         "「★0099★」はこの規程の語句にありません。「語句の挿入」で入れてください。"},
        {"a reference typed without its row", Kind::Paragraph, p70, second, "◆0001◆",
         "「◆0001◆」はこの規程の参照にありません。「参照の挿入」で入れてください。"},
        {"a phrase of the element in a second piece", Kind::Paragraph, p70, second, "また★0001★",
         "「★0001★」は一つの結合の中にだけ置けます。"},
        // Another element's phrase is refused with the element it belongs to.
        {"a phrase of another paragraph", Kind::Paragraph, paragraphKey("01"), std::nullopt, "★0001★",
         "「★0001★」は 条0001 項70「★0001★日」 の語句です。ほかの要素の語句は使えません。"
         "ここに入れるときは「語句の挿入」で入れてください。"},
        {"the paragraph's phrase in an item below it", Kind::Item,
         ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001"), s("70"), s("70")}), std::nullopt, "★0001★",
         "「★0001★」は 条0001 項70「★0001★日」 の語句です。ほかの要素の語句は使えません。"
         "ここに入れるときは「語句の挿入」で入れてください。"},
        {"a basic phrase", Kind::Paragraph, p70, second, "☆0001☆と☆0030☆", ""},
        {"no basic phrase", Kind::Paragraph, p70, second, "☆0017☆", "「☆0017☆」は基本語句にありません。"},
        {"a heading", Kind::Article, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("7000")}), std::nullopt,
         "★0001★の条", "見出しには★・☆・◆の語句を入れられません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dictionary::pieceRefusal(*gConn, c.kind, c.element, c.piece, text(c.text), {}).text, s(c.refusal));
    }
    // The element named by a first piece an older file holds as blanks: by its code points, never
    // 「」 around nothing.
    gConn->execute(s("update 項 set 項 = ? where Code = '70' and 結合 = '1'"), {s("\u3000")});
    EXPECT_EQ(dictionary::pieceRefusal(*gConn, Kind::Paragraph, paragraphKey("01"), std::nullopt, text("★0001★"), {}).text,
              s("「★0001★」は 条0001 項70（空白や見えない文字（U+3000）だけ） の語句です。ほかの要素の語句は使えません。"
                "ここに入れるときは「語句の挿入」で入れてください。"));
}

// A mark that stands in no whole marker is refused at every level, in the text and in an
// article's formal name, with the one message that names it; nothing is stored.
TEST_F(LevelsTest, MalformedMarkersAreRefusedAtEveryLevel) {
    const struct {
        const char* text;
        const char* fault;
    } texts[] = {
        {"★", "★"},
        {"★0001を着用する", "★0001を"},
        {"章名★0001", "★0001"},
        {"★00021★", "★00021★"},
        {"★00★01★", "★00★"},
        {"◆は", "◆は"},
    };
    const QStringList before = snapshot();
    for (const LevelCase& c : kLevels) {
        ElementKey e = parentOf(c);
        e.setCode(c.kind, s(c.firstUserCode));
        for (const auto& t : texts) {
            SCOPED_TRACE(company::level(c.kind).caption.toStdString() + " " + t.text);
            const QString message = s("「%1」は語句や参照の印になっていません。★・☆・◆は「★0001★」のように、"
                                      "同じ印で数字4桁をはさんだ形でだけ使えます。印を直すか、消してください。")
                                        .arg(s(t.fault));
            const ui::Refusal r = dictionary::pieceRefusal(*gConn, c.kind, e, std::nullopt, text(t.text), {});
            EXPECT_EQ(r.text, message);
            EXPECT_EQ(r.title, s("入力エラー"));
            if (c.kind == Kind::Article) {
                dictionary::PieceValues v = text("見出し");
                v.formalName = s(t.text);
                EXPECT_EQ(dictionary::pieceRefusal(*gConn, c.kind, e, std::nullopt, v, {}).text, message);
            }
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(LevelsTest, InsertedPhrasesAndReferencesGetTheirRowsAndLoseThemWithTheirMarkers) {
    insert(s("変数テーブル語句"), {{"Code", "0007"}, {"規程Code", "01"}, {"種別", "4"}});
    insert(s("変数テーブル番号"), {{"Code", "0101"}, {"規程Code", "01"}, {"種別", "4"}});
    EXPECT_EQ(dictionary::nextPhraseCode(*gConn, s("01"), {}), s("0008"));
    EXPECT_EQ(dictionary::nextPhraseCode(*gConn, s("01"), {s("0008")}), s("0009"));
    EXPECT_EQ(dictionary::nextReferenceCode(*gConn, s("01"), {}), s("0102"));
    EXPECT_EQ(dictionary::nextPhraseCode(*gConn, s("70"), {}), s("0001"));
    gConn->execute(s("delete from 変数テーブル語句"));
    gConn->execute(s("delete from 変数テーブル番号"));

    const ElementKey p70 = paragraphKey("70");
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("日数（数字のみ、単位：日）")});
    inserted.phrases.push_back({s("0002"), s("使われなかった語句")});
    inserted.references.push_back({s("0001"), Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001"), s("02")})});
    ASSERT_EQ(store(Kind::Paragraph, p70, std::nullopt, text("★0001★日以内に◆0001◆の届"), inserted), QString());
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|0|★0001★日以内に◆0001◆の届|1|1|1")});
    EXPECT_EQ(phraseRows(), QStringList{s("0001|★0001★|01|10|0001|70|||4|日数（数字のみ、単位：日）|0")});
    EXPECT_EQ(referenceRows(), QStringList{s("0001|01|10|0001|70||4|01|10|0001|02||4")});

    // The reference leaves the text: its row goes, the phrase stays.
    ASSERT_EQ(store(Kind::Paragraph, p70, pieceId("70", "0"), text("★0001★日以内に届")), QString());
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|0|★0001★日以内に届|1|0|1")});
    EXPECT_EQ(phraseRows().size(), 1);
    EXPECT_TRUE(referenceRows().isEmpty());
    // A marker still in the other style's element keeps its row.
    piece(Kind::Paragraph, s("2"), s("01"), {s("10"), s("0001"), s("70")}, s("★0001★日以内に届けます"));
    ASSERT_EQ(store(Kind::Paragraph, p70, pieceId("70", "0"), text("届")), QString());
    EXPECT_EQ(phraseRows().size(), 1);
    EXPECT_EQ(paragraphRows("70"), QStringList{s("0|0|0|届|0|0|1")});
}

TEST_F(LevelsTest, AnEntryInUseTakesItsNewTextIntoTheComposition) {
    insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "70"},
                     {"項", "旧"}, {"結合", "0"}});
    compose("1", "70");
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("日数")});
    ASSERT_EQ(store(Kind::Paragraph, paragraphKey("70"), pieceId("70", "0"), text("★0001★日"), inserted), QString());
    EXPECT_EQ(rows(s("select 本文, 変数語句, 変数番号, 変更フラグ from 作成データ補助項～")), QStringList{s("★0001★日|1|0|1")});
    // A phrase of an element in use is in use.
    EXPECT_EQ(scalar(s("select 選択フラグ from 変数テーブル語句")).toInt(), 1);
}

// ---------------------------------------------------------------------------------------
// Deletion

TEST_F(LevelsTest, DeletionRefusals) {
    insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "70"},
                     {"項", "ユーザーの項"}, {"結合", "0"}});
    const struct {
        const char* what;
        const char* code;
        std::function<void()> arrange;
        const char* text;
        const char* title;
    } cases[] = {
        {"shipped", "01", [] {}, "ユーザー追加データ以外は削除できません。", "削除制限"},
        // The style whose composition holds it is named, and the way to free it.
        {"composed in the other style", "70",
         [this] {
             compose("2", "70");
             gConn->execute(s("update 規程 set 選択フラグ = 1 where 文章形式Code = '2'"));
         },
         "作成データとして使用中なので削除できません。\r"
         "この要素は、次の文章形式の［作成・改訂］で組み立てた規程に使われています。\r"
         "ですます調「就業規則（ですます）」\r"
         "削除するには、［作成・改訂］でその文章形式と規程を選んで開き、この要素を選択解除してから削除してください。",
         "削除制限"},
        // A shipped regulation keeps its composition off the list: the way back to it is said.
        {"composed in the other style, off its list", "70", [this] { compose("2", "70"); },
         "作成データとして使用中なので削除できません。\r"
         "この要素は、次の文章形式の［作成・改訂］で組み立てた規程に使われています。\r"
         "ですます調「就業規則（ですます）」（リストから外れていますが、組み立てた内容が残っています。「リストに追加」で戻すと"
         "開けます）\r"
         "削除するには、［作成・改訂］でその文章形式と規程を選んで開き、この要素を選択解除してから削除してください。",
         "削除制限"},
        {"referred to from another article", "70",
         [this] {
             insert(s("変数テーブル番号"), {{"Code", "0101"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0002"},
                                           {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "01"},
                                           {"変換参照■章Code", "10"}, {"変換参照■条Code", "0001"},
                                           {"変換参照■項Code", "70"}, {"変換参照■種別", "4"}});
             piece(Kind::Paragraph, s("1"), s("01"), {s("10"), s("0002"), s("01")}, s("◆0101◆による"));
         },
         // The text that refers to it, with its style, regulation and Codes, and the way to free it.
         "「本Code又は本Codeに含まれる下位Code」が「他条文」から参照されているため削除できません。\r"
         "参照している条文：\r"
         "文章形式「である調」 就業規則 〔条0002・項01〕「…による」\r\r"
         "削除するには、この画面を［閉じる］で閉じ、「ディクショナリ管理（種別の指定）」でその条文の種別を選んで開き、"
         "◆の印を消して［更新］してから削除してください。別の文章形式の条文は、「ディクショナリ管理（文章形式の指定）」"
         "でその文章形式を選んでから開きます。",
         "削除制限(参照条文番号)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        c.arrange();
        const ui::Refusal r = dictionary::pieceDeletionRefusal(*gConn, Kind::Paragraph, paragraphKey(c.code));
        EXPECT_EQ(r.text, s(c.text));
        EXPECT_EQ(r.title, s(c.title));
        gConn->RollbackTrans();
    }
    // A reference held inside the element itself does not refuse it.
    insert(s("変数テーブル番号"), {{"Code", "0101"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"},
                                  {"項Code", "70"}, {"種別", "4"}, {"変換参照■規程Code", "01"}, {"変換参照■章Code", "10"},
                                  {"変換参照■条Code", "0001"}, {"変換参照■項Code", "70"}, {"変換参照■種別", "4"}});
    gConn->execute(s("update 項 set 項 = '◆0101◆' where Code = '70'"));
    EXPECT_FALSE(dictionary::pieceDeletionRefusal(*gConn, Kind::Paragraph, paragraphKey("70")));
}

// The same rule in one style's editor of an element: a reference into である調's 項70 held in
// ですます調's text blocks its deletion only where ですます調 holds no 項70 for it to find.
TEST_F(LevelsTest, AReferenceBlocksAnElementsDeletionInOneStyleOnlyWhereItsTargetGoes) {
    insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "70"},
                     {"項", "ユーザーの項"}, {"結合", "0"}});
    insert(s("変数テーブル番号"), {{"Code", "0101"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0002"},
                                  {"項Code", "01"}, {"種別", "4"}, {"変換参照■規程Code", "01"}, {"変換参照■章Code", "10"},
                                  {"変換参照■条Code", "0001"}, {"変換参照■項Code", "70"}, {"変換参照■種別", "4"}});
    const struct {
        const char* what;
        const char* heldIn;  // the style whose 条0002 項01 holds ◆0101◆
        bool otherHolds;     // ですます調 holds its 項70
        QStringList named;
    } cases[] = {
        {"in である調, ですます調 holding 項70", "1", true, {s("である調")}},
        {"in である調, ですます調 holding none", "1", false, {s("である調")}},
        {"in ですます調, which holds 項70", "2", true, {}},
        {"in ですます調, which holds none", "2", false, {s("ですます調")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gConn->BeginTrans();
        piece(Kind::Paragraph, s(c.heldIn), s("01"), {s("10"), s("0002"), s("01")}, s("◆0101◆による"));
        if (c.otherHolds) piece(Kind::Paragraph, s("2"), s("01"), {s("10"), s("0001"), s("70")}, s("ユーザーの項"));
        const ui::Refusal r = dictionary::pieceDeletionRefusal(*gConn, Kind::Paragraph, paragraphKey("70"));
        QStringList named;
        for (const QRegularExpressionMatch& m : QRegularExpression(s("文章形式「(.+?)」")).globalMatch(r.text))
            named << m.captured(1);
        EXPECT_EQ(named, c.named) << r.text.toStdString();
        gConn->RollbackTrans();
    }
}

TEST_F(LevelsTest, DeletingAnEntryTakesItsSubtreeAndItsVariables) {
    const ElementKey c70 = ElementKey::fromCodes(s("1"), s("01"), {s("70")});
    ElementKey a7000 = c70;
    a7000.setCode(Kind::Article, s("7000"));
    ElementKey p01 = a7000;
    p01.setCode(Kind::Paragraph, s("01"));
    ASSERT_EQ(store(Kind::Chapter, c70, std::nullopt, text("新章")), QString());
    ASSERT_EQ(store(Kind::Article, a7000, std::nullopt, text("新条")), QString());
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("語句")});
    ASSERT_EQ(store(Kind::Paragraph, p01, std::nullopt, text("★0001★"), inserted), QString());
    insert(s("変数テーブル語句"), {{"Code", "0002"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"},
                                  {"項Code", "01"}, {"種別", "4"}});
    const QStringList others = rows(s("select * from 項 where 章Code <> '70' order by ID"));
    ASSERT_FALSE(dictionary::pieceDeletionRefusal(*gConn, Kind::Chapter, c70));
    const qint64 chapterRow = scalar(s("select ID from 章 where Code = '70'")).toLongLong();
    db::inTransaction(*gConn, [&] { dictionary::deletePiece(*gConn, Kind::Chapter, c70, chapterRow); });
    EXPECT_EQ(scalar(s("select count(*) from 章 where Code = '70'")).toInt(), 0);
    EXPECT_EQ(scalar(s("select count(*) from 条 where 章Code = '70'")).toInt(), 0);
    EXPECT_EQ(scalar(s("select count(*) from 項 where 章Code = '70'")).toInt(), 0);
    EXPECT_EQ(rows(s("select * from 項 where 章Code <> '70' order by ID")), others);
    EXPECT_EQ(rows(s("select Code from 変数テーブル語句")), QStringList{s("0002")});
}

// The rows of phrases and references carry no style: deleting an element in one style takes
// the rows whose marker its text alone holds, and keeps those the other style's element holds.
TEST_F(LevelsTest, DeletingAnEntryInOneStyleKeepsTheRowsTheOtherStylesEntryHolds) {
    piece(Kind::Paragraph, s("1"), s("01"), {s("10"), s("0001"), s("70")}, s("★0001★と★0002★を◆0001◆による"));
    piece(Kind::Paragraph, s("2"), s("01"), {s("10"), s("0001"), s("70")}, s("★0001★を◆0001◆によります"));
    for (const char* code : {"0001", "0002"})
        insert(s("変数テーブル語句"), {{"Code", code}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"},
                                      {"項Code", "70"}, {"種別", "4"}});
    insert(s("変数テーブル番号"), {{"Code", "0001"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"},
                                  {"項Code", "70"}, {"種別", "4"}, {"変換参照■規程Code", "01"}, {"変換参照■章Code", "10"},
                                  {"変換参照■条Code", "0002"}, {"変換参照■種別", "3"}});
    ASSERT_FALSE(dictionary::pieceDeletionRefusal(*gConn, Kind::Paragraph, paragraphKey("70")));
    db::inTransaction(*gConn, [&] { dictionary::deletePiece(*gConn, Kind::Paragraph, paragraphKey("70"), pieceId("70", "0")); });
    EXPECT_TRUE(paragraphRows("70").isEmpty());
    EXPECT_EQ(rows(s("select Code from 変数テーブル語句 order by ID")), QStringList{s("0001")});
    EXPECT_EQ(rows(s("select Code from 変数テーブル番号 order by ID")), QStringList{s("0001")});
}

TEST_F(LevelsTest, AFailureAtAnyStatementOfAStoreOrADeletionLeavesEveryTable) {
    insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "70"},
                     {"項", "頭"}, {"結合", "0"}});
    compose("1", "70");
    dictionary::NewVariables inserted;
    inserted.phrases.push_back({s("0001"), s("語句")});
    inserted.references.push_back({s("0001"), Kind::Article, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0002")})});
    const qint64 row = pieceId("70", "0");
    int statements = 0;
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn,
        [&] {
            db::inTransaction(*gConn, [&] {
                dictionary::storePiece(*gConn, Kind::Paragraph, paragraphKey("70"), row, text("★0001★と◆0001◆"),
                                       inserted);
            });
        },
        &statements));
    EXPECT_GT(statements, 8);
    // The piece stored by the run that went through, and one more (no longer composed), of
    // which the first goes.
    gConn->execute(s("delete from 作成データ補助項～"));
    ASSERT_EQ(store(Kind::Paragraph, paragraphKey("70"), std::nullopt, text("次")), QString());
    const qint64 head = pieceId("70", "1");
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn,
        [&] {
            db::inTransaction(*gConn,
                              [&] { dictionary::deletePiece(*gConn, Kind::Paragraph, paragraphKey("70"), head); });
        },
        &statements));
    EXPECT_GT(statements, 5);
    // A composed element whose pieces hold a 結合 no editor writes: the store numbers them
    // afresh in the dictionary and the composition.
    for (const char* piece : {"1", "x"})
        insert(s("項"), {{"文章形式Code", "1"}, {"規程Code", "01"}, {"章Code", "10"}, {"条Code", "0001"}, {"Code", "71"},
                         {"項", piece}, {"結合", piece}});
    for (const auto& [order, piece] : {std::pair{1, "1"}, {2, "x"}})
        insert(s("作成データ補助項～"), {{"順番", order}, {"種別", "4"}, {"規程Code", "01"}, {"章Code", "10"},
                                        {"条Code", "0001"}, {"項Code", "71"}, {"結合", piece}, {"本文", "旧"},
                                        {"文章形式Code", "1"}});
    const qint64 second = pieceId("71", "x");
    EXPECT_TRUE(testing_support::faultSweep(
        *gConn,
        [&] {
            db::inTransaction(*gConn, [&] {
                dictionary::storePiece(*gConn, Kind::Paragraph, paragraphKey("71"), second, text("続き"), {});
            });
        },
        &statements));
    EXPECT_GT(statements, 4);
    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 結合 || '|' || 本文 from 作成データ補助項～ where 項Code = '71' "
                                                    "order by 順番")),
              (QStringList{s("1|1"), s("2|続き")}));
}

// ---------------------------------------------------------------------------------------
// The window's phrase and reference commands

TEST_F(LevelsTest, TheEditorInsertsAPhraseAndAReferenceWhereTheCursorIs) {
    ModalRecorder modals;
    modals.drive([](QDialog* d) {
        auto* ask = static_cast<dictionary::frmDic03_goku*>(d);
        ask->Text1->setText(s("届出の日数"));
        ask->Command1_Click();
        return 0;
    });
    modals.drive([](QDialog* d) {
        auto* pick = static_cast<dictionary::frmDic03_sansho*>(d);
        MessageRecorder refused;
        // The article that holds the paragraph cannot be its target.
        pick->lists().gotFocus(1);
        pick->lists().row(1).list->setBoundText(s("01"));
        pick->lists().gotFocus(2);
        pick->lists().row(2).list->setBoundText(s("10"));
        pick->lists().gotFocus(3);
        pick->lists().row(3).list->setBoundText(s("0001"));
        pick->Command1_Click();
        EXPECT_EQ(refused.texts(), QStringList{s("この条文自身や、この条文を含む要素は参照できません。")});
        pick->lists().row(3).list->setBoundText(s("0002"));
        pick->Command1_Click();
        return 0;
    });
    frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001")}));
    w.load();
    MessageRecorder msgs;
    w.cmdAdd_Click();
    w.txtFields[1]->setText(s("から日以内に届け出る。"));
    w.txtFields[1]->setCursorPosition(2);
    w.cmdGoku_Click();
    w.txtFields[1]->setCursorPosition(w.txtFields[1]->text().size() - 1);
    w.cmdSansho_Click();
    EXPECT_EQ(modals.shown(), (QStringList{s("frmDic03_goku"), s("frmDic03_sansho")}));
    EXPECT_EQ(w.txtFields[1]->text(), s("から★0001★日以内に届け出る◆0001◆。"));
    w.cmdUpdate_Click();
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(phraseRows(), QStringList{s("0001|★0001★|01|10|0001|70|||4|届出の日数|0")});
    EXPECT_EQ(referenceRows(), QStringList{s("0001|01|10|0001|70||4|01|10|0002|||3")});
    // The flags follow the text.
    w.cmdLast_Click();
    EXPECT_EQ(w.txtFields[0]->text(), s("70"));
    EXPECT_TRUE(w.chkGoku->isChecked());
    EXPECT_TRUE(w.chkBangou->isChecked());
}

TEST_F(LevelsTest, CancelForgetsTheInsertedMarkers) {
    ModalRecorder modals;
    modals.drive([](QDialog* d) {
        auto* ask = static_cast<dictionary::frmDic03_goku*>(d);
        ask->Text1->setText(s("語句"));
        ask->Command1_Click();
        return 0;
    });
    frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s("1"), s("01"), {s("10"), s("0001")}));
    w.load();
    w.cmdAdd_Click();
    w.cmdGoku_Click();
    EXPECT_EQ(w.inserted().phrases.size(), 1u);
    {
        // The marker typed in: ｷｬﾝｾﾙ asks first, はい takes the entry back.
        MessageRecorder asked;
        w.cmdCancel_Click();
        EXPECT_EQ(asked.texts().size(), 1);
        EXPECT_EQ(asked.last().title, s("キャンセルの確認"));
    }
    EXPECT_TRUE(w.inserted().phrases.empty());
    EXPECT_TRUE(phraseRows().isEmpty());
    // The label dialog refuses what the field check refuses, and ｷｬﾝｾﾙ inserts nothing.
    dictionary::frmDic03_goku ask;
    ask.load();
    MessageRecorder msgs;
    ask.Text1->setText(s("★印"));
    ask.Command1_Click();
    EXPECT_EQ(msgs.texts(), QStringList{s("表示名称には★・☆・◆を入れられません。")});
    EXPECT_FALSE(ask.isUnloaded());
    ask.Command2_Click();
    EXPECT_TRUE(ask.label().isEmpty());
}

// The label a phrase's box shows in 埋込語句の設定 is typed in 語句の挿入: one of blanks or of
// characters that show nothing is refused as an empty one is, named by its code points, and the
// window stays open for it; typed again, the label is taken.
TEST_F(LevelsTest, APhraseLabelThatShowsNothingIsRefusedAndTypedAgainTaken) {
    const struct {
        QString typed;
        const char* refusal;
    } cases[] = {
        {s("\u3000"), "未入力は許されません。空白や見えない文字（U+3000）だけでは、入力していないのと同じです。 ･･･表示名称"},
        {s("\u200B"), "未入力は許されません。空白や見えない文字（U+200B）だけでは、入力していないのと同じです。 ･･･表示名称"},
        {s(" \u3000\u3164"),
         "未入力は許されません。空白や見えない文字（U+0020・U+3000・U+3164）だけでは、入力していないのと同じです。 ･･･表示名称"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        dictionary::frmDic03_goku ask;
        testing_support::showActive(ask);
        MessageRecorder msgs;
        testing_support::typeOver(ask.Text1, c.typed);
        testing_support::clickLikeAPerson(ask.Command1);
        EXPECT_EQ(msgs.texts(), QStringList{s(c.refusal)});
        EXPECT_FALSE(ask.isUnloaded());
        if (ask.isUnloaded()) continue;
        EXPECT_EQ(QApplication::focusWidget(), ask.Text1);
        msgs.clear();
        testing_support::typeOver(ask.Text1, s("届出の日数"));
        QTest::keyClick(ask.Text1, Qt::Key_Return);  // 挿入 is the default button
        EXPECT_TRUE(msgs.empty()) << msgs.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(ask.isUnloaded());
        EXPECT_EQ(ask.label(), s("届出の日数"));
    }
}

}  // namespace
}  // namespace dict_test
