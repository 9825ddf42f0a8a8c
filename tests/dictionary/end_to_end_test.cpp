// A user's article from the dictionary to the Word document: added with a phrase and a
// reference in the level editors (its heading typed in brackets, printed in one pair), offered
// and inserted by the insert dialog, given its phrase's value, built, replaced and written;
// and kept from deletion while it is in use.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "company/CascadingLists.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "globals/Globals.h"
#include "phrases/Goku.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace dict_test {
namespace {

using company::ElementKey;
using company::Kind;
using dictionary::frmDic03;
using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

QString s(const char* t) { return QString::fromUtf8(t); }

class EndToEnd : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        gBunshoCode = s("1");
    }
    void TearDown() override {
        ui::setOpenRecorder({});
        for (QString* v : {&gBunshoCode, &gKiteiCode, &gShoCode, &gJoCode, &gKouCode, &gShubetsu, &gTsuikaShubetsu})
            v->clear();
        ProgramFolder::TearDown();
    }
    QString first(const QString& sql, const QVariantList& params = {}) { return gConn->scalar(sql, params).toString(); }
};

// The user's chapter, its article and the article's paragraph, each new in the dictionary:
// inserting the chapter brings the article with its paragraph, as a shipped chapter brings
// its own.
TEST_F(EndToEnd, AUserChapterBringsItsNewArticleAndParagraph) {
    const QString kitei = s("01");
    const ElementKey chapter = ElementKey::fromCodes(s("1"), kitei, {s("70")});
    const ElementKey article = ElementKey::fromCodes(s("1"), kitei, {s("70"), s("7000")});
    const ElementKey paragraph = ElementKey::fromCodes(s("1"), kitei, {s("70"), s("7000"), s("70")});
    const auto add = [](Kind kind, const ElementKey& key, const char* text) {
        dictionary::PieceValues v;
        v.text = s(text);
        v.formalName = s(text);
        v.templateNo = s("0");
        ASSERT_FALSE(dictionary::pieceRefusal(*gConn, kind, key, std::nullopt, v, {}));
        db::inTransaction(*gConn, [&] { dictionary::storePiece(*gConn, kind, key, std::nullopt, v, {}); });
    };
    add(Kind::Chapter, chapter, "社内手続");
    add(Kind::Article, article, "届出の期限");
    add(Kind::Paragraph, paragraph, "届出は、１４日以内にしなければならない。");
    EXPECT_EQ(first(s("select 選択フラグ from 条 where 文章形式Code = '1' and 規程Code = '01' and Code = '7000'")), s("1"));

    composition::putOnList(*gConn, s("1"), kitei);
    composition::InsertTarget title;
    title.bunshoCode = s("1");
    title.kiteiCode = kitei;
    title.sentakuGyou = 0;
    ASSERT_FALSE(Tuika0102(*gConn, title, s("70")));
    EXPECT_EQ(first(s("select count(*) from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '01' and 種別 = '3' "
                      "and 章Code = '70' and 条Code = '7000'")),
              s("1"));
    EXPECT_EQ(first(s("select 本文 from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = '01' and 条Code = '7000' "
                      "and 項Code = '70'")),
              s("届出は、１４日以内にしなければならない。"));
}

TEST_F(EndToEnd, AUserArticleWithAPhraseAndAReferenceReachesTheDocument) {
    const QString kitei = s("01");
    const QString chapter = first(s("select Code from 章 where 文章形式Code = '1' and 規程Code = '01' Order by Cint(Code) limit 1"));
    const QString target = first(s("select Code from 条 where 文章形式Code = '1' and 規程Code = '01' and 章Code = ? "
                                   "Order by Cint(Code) limit 1"),
                                 {chapter});
    const QString last = first(s("select Code from 条 where 文章形式Code = '1' and 規程Code = '01' and 章Code = ? "
                                 "Order by Cint(Code) desc limit 1"),
                               {chapter});
    ASSERT_FALSE(chapter.isEmpty());
    ASSERT_NE(target, last);
    MessageRecorder msgs;

    // The regulation on the list with its chapter, before the user adds to the chapter (an
    // article added before would come with the chapter).
    composition::putOnList(*gConn, s("1"), kitei);
    composition::InsertTarget title;
    title.bunshoCode = s("1");
    title.kiteiCode = kitei;
    title.sentakuGyou = 0;
    ASSERT_FALSE(Tuika0102(*gConn, title, chapter));

    // The article, in the editor of the articles of the chapter.
    {
        frmDic03 w(Kind::Article, ElementKey::fromCodes(s("1"), kitei, {chapter}));
        w.load();
        w.cmdAdd_Click();
        ASSERT_EQ(w.txtFields[0]->text(), s("7000"));
        // Typed in the brackets the documents put around it.
        w.txtFields[1]->setText(s("（届出の期限）"));
        w.txtFields[2]->setText(s("(届出の期限)"));
        w.cmdUpdate_Click();
    }
    // Its paragraph, with a phrase and a reference to the chapter's first article.
    {
        ModalRecorder modals;
        modals.drive([](QDialog* d) {
            auto* ask = static_cast<dictionary::frmDic03_goku*>(d);
            ask->Text1->setText(s("届出の日数（数字のみ、単位：日）"));
            ask->Command1_Click();
            return 0;
        });
        modals.drive([&](QDialog* d) {
            auto* pick = static_cast<dictionary::frmDic03_sansho*>(d);
            pick->Option2[3]->click();  // 条
            const QString codes[] = {kitei, chapter, target};
            for (int k = 1; k <= 3; ++k) {
                pick->lists().gotFocus(k);
                pick->lists().row(k).list->setBoundText(codes[k - 1]);
            }
            pick->Command1_Click();
            return 0;
        });
        frmDic03 w(Kind::Paragraph, ElementKey::fromCodes(s("1"), kitei, {chapter, s("7000")}));
        w.load();
        w.cmdAdd_Click();
        ASSERT_EQ(w.txtFields[0]->text(), s("70"));
        w.txtFields[1]->setText(s("従業員は、日以内に、の定めによる届出をしなければならない。"));
        w.txtFields[1]->setCursorPosition(5);
        w.cmdGoku_Click();
        w.txtFields[1]->setCursorPosition(w.txtFields[1]->text().indexOf(s("の定め")));
        w.cmdSansho_Click();
        w.cmdUpdate_Click();
    }
    ASSERT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
    const QString phrase = first(s("select Code from 変数テーブル語句 where 規程Code = '01' and 条Code = '7000'"));
    const QString reference = first(s("select Code from 変数テーブル番号 where 規程Code = '01' and 条Code = '7000'"));
    ASSERT_FALSE(phrase.isEmpty());
    ASSERT_FALSE(reference.isEmpty());

    // Then the insert dialog after the chapter's last article: the new article is offered
    // among the user's entries.
    gKiteiCode = kitei;
    gShoCode = chapter;
    gJoCode = last;
    gSentakuGyou = first(s("select 順番 from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '01' and 種別 = '3' "
                           "and 条Code = ?"),
                         {last})
                       .toInt() -
                   1;
    gShubetsu = s("3");
    gTsuikaShubetsu = s("3");
    {
        composition::frmMakesentaku_tsuika dialog;
        dialog.load();
        dialog.Option1[2]->click();  // ユーザー作成データのみ表示
        ASSERT_EQ(dialog.DataCombo1->count(), 1);
        EXPECT_EQ(dialog.DataCombo1->itemText(0), s("届出の期限"));
        dialog.DataCombo1->setBoundText(s("7000"));
        dialog.Command1_Click();
        EXPECT_EQ(msgs.texts(), QStringList{s("処理を終了しました。")});
        msgs.clear();
    }
    EXPECT_EQ(first(s("select 本文 from 作成データ補助項～ where 条Code = '7000' and 項Code = '70'")),
              first(s("select 項 from 項 where 文章形式Code = '1' and 条Code = '7000'")));

    // Its phrase is offered with the article's phrases and takes a value.
    const auto phrases = phrases::articlePhrases(*gConn, s("1"), kitei, chapter, s("7000"));
    ASSERT_EQ(phrases.size(), 1u);
    EXPECT_EQ(phrases.front().label, s("届出の日数（数字のみ、単位：日）"));
    phrases::storePhraseValues(*gConn, kitei, chapter, s("7000"), {{phrase, s("１４")}});

    // データ作成, 置換, Word.
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));
    exporting::createDocumentData(*gConn, s("1"), kitei, false);
    QStringList unresolved;
    exporting::runReplacement(*gConn, s("1"), kitei, [&](const QString& code) { unresolved << code; });
    EXPECT_FALSE(unresolved.contains(reference)) << unresolved.join(s(",")).toStdString();
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    exporting::WordRequest request;
    request.bunshoCode = s("1");
    request.kiteiCode = kitei;
    request.cover = exporting::CoverChoice::ContentsOnly;
    // Other articles of the template refer to articles this company did not compose: the
    // Word output asks before printing their markers, and Yes prints them.
    exporting::WordOutcome done = exporting::sendToWord(*gConn, request);
    EXPECT_EQ(bool(done.question), !unresolved.isEmpty());
    if (done.question) done = exporting::sendToWord(*gConn, request, exporting::IfNotCurrent::Print);
    ASSERT_FALSE(done.refusal);
    const QString written = done.written;
    ASSERT_EQ(opened, QStringList{written});
    EXPECT_TRUE(msgs.empty());

    const QVariant targetNumber = gConn->scalar(
        s("select 番号 from 作成データ where 文章形式Code = '1' and 規程Code = '01' and 種別 = '3' and 条Code = ?"), {target});
    const QVariant ownNumber = gConn->scalar(
        s("select 番号 from 作成データ where 文章形式Code = '1' and 規程Code = '01' and 種別 = '3' and 条Code = '7000'"));
    const QString designation = targetNumber.toInt() == ownNumber.toInt() - 1
                                    ? s("前条")
                                    : s("第") + jptext::toFullWidthDigits(targetNumber.toString()) + s("条");
    const QStringList texts = testing_support::docxTexts(testing_support::readDocx(written));
    const QString heading = s("第") + jptext::toFullWidthDigits(ownNumber.toString()) + s("条（届出の期限）");
    // In the body and in the contents, in one pair of brackets.
    EXPECT_TRUE(texts.contains(heading)) << heading.toStdString();
    EXPECT_TRUE(texts.contains(s("　") + heading)) << heading.toStdString();
    for (const QString& t : texts) EXPECT_FALSE(t.contains(s("（（"))) << t.toStdString();
    const QString paragraph = s("従業員は、１４日以内に、") + designation + s("の定めによる届出をしなければならない。");
    bool found = false;
    for (const QString& t : texts) found = found || t.contains(paragraph);
    EXPECT_TRUE(found) << paragraph.toStdString();

    // In use: neither the article nor its paragraph can be deleted.
    const ElementKey article = ElementKey::fromCodes(s("1"), kitei, {chapter, s("7000")});
    ElementKey paragraphKey = article;
    paragraphKey.setCode(Kind::Paragraph, s("70"));
    // The style whose composition holds it named, and the way to free it.
    const QString inUse = s("作成データとして使用中なので削除できません。\r"
                            "この要素は、次の文章形式の［作成・改訂］で組み立てた規程に使われています。\r"
                            "である調「就業規則」\r"
                            "削除するには、［作成・改訂］でその文章形式と規程を選んで開き、この要素を選択解除してから削除してください。");
    for (const auto& [kind, key] : {std::pair{Kind::Article, article}, std::pair{Kind::Paragraph, paragraphKey}}) {
        const ui::Refusal r = dictionary::pieceDeletionRefusal(*gConn, kind, key);
        EXPECT_EQ(r.text, inUse);
    }
    frmDic03 w(Kind::Article, ElementKey::fromCodes(s("1"), kitei, {chapter}));
    w.load();
    w.cmdLast_Click();
    ASSERT_EQ(w.txtFields[0]->text(), s("7000"));
    const QStringList before = testing_support::allTables(*gConn);
    w.cmdDelete_Click();
    EXPECT_TRUE(testing_support::onlyMessage(msgs, inUse, s("削除制限"), ui::Icon::Critical));
    EXPECT_EQ(testing_support::allTables(*gConn), before);
}

}  // namespace
}  // namespace dict_test
