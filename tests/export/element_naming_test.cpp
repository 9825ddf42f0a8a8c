// The messages name an element alike, in one sitting: the way out of 置換's refusal, the
// 選択解除 questions of the row views on its line, and the list of what names it. A chapter by its
// number and heading, 第７章（退職金）; an element below an article by the numbers from its
// article down, 第４条第１項第２号; a reference by what it prints, never by its marker.

#include <gtest/gtest.h>

#include <QTest>

#include "Deselections.h"
#include "composition/Compose.h"
#include "composition/RowView.h"
#include "composition/frmMakesentaku.h"
#include "export/DocumentData.h"
#include "export/DocumentNumbers.h"
#include "export/ElementNames.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/ui/Modal.h"
#include "support/Fixtures.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

using testing_support::MessageRecorder;
using testing_support::ModalRecorder;

class ElementNaming : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("02")).text, QString());
        exporting::createDocumentData(*gConn, s("1"), s("02"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '02', '2026/4/1')"));
    }
    MessageRecorder messages;
};

// What a question asks about a line of a row view: its first line, and the whole text, the
// question answered いいえ.
struct Asked {
    QString first, text;
};

TEST_F(ElementNaming, TheWayOutTheQuestionsAndTheListNameAnElementAlike) {
    // 賃金規程 built alone: 置換 is refused for the 退職金規程 it refers to, and the way out
    // names the chapter that goes.
    auto w = std::make_unique<exporting::frmExport>();
    w->load();
    ASSERT_NO_FATAL_FAILURE(export_test::showActive(w.get()));
    export_test::choose(w->DataList1, s("賃金規程"));
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    ASSERT_EQ(messages.messages().size(), 1u);
    const QString refusal = messages.last().text;
    const QString chapter = s("第７章（退職金）〔章07〕");
    EXPECT_TRUE(refusal.contains(chapter)) << refusal.toStdString();
    w->hide();

    // 作成・改訂: the questions on lines of 条までの設定 and of 項以下の設定 of 第４条, each
    // answered いいえ.
    std::map<QString, Asked> asked;
    auto ask = [&](composition::RowViewForm* v, const char* what, int line, const char* action) {
        messages.clear();
        messages.answer(ui::Answer::No);
        export_test::act(v, line, s(action));
        ASSERT_GE(messages.messages().size(), 1u) << what;
        const QString text = messages.messages().front().text;
        asked[s(what)] = {text.section(QLatin1Char('\r'), 0, 0), text};
    };
    ModalRecorder modals;
    modals.drive([&](QDialog* d) {
        auto* m = static_cast<composition::frmMakesentaku*>(d);
        export_test::showActive(m);
        export_test::choose(m->DataList1, s("賃金規程"));
        QTest::mouseClick(m->Command1, Qt::LeftButton);
        return 0;
    });
    modals.drive([&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        export_test::showActive(v);
        ask(v, "chapter 07 deselected", export_test::lineOf(v, s("章"), s("退職金")), "選択解除");
        ask(v, "chapter 03 deselected", export_test::lineOf(v, s("章"), s("諸手当")), "選択解除");
        export_test::act(v, export_test::lineOf(v, s("条"), s("賃金の構成")), s("項以下の設定"));
        return 0;
    });
    modals.drive([&](QDialog* d) {
        auto* v = static_cast<composition::RowViewForm*>(d);
        export_test::showActive(v);
        ask(v, "item 2 deselected", export_test::lineOf(v, s("号"), s("諸手当（◆0107◆に定める手当）")), "選択解除");
        return export_test::closeRowView(d);
    });
    modals.drive(export_test::closeRowView);
    ui::showModal(new composition::frmMakesentaku);
    EXPECT_FALSE(ui::handOverPending());

    const struct {
        const char* what;
        QString first;
    } cases[] = {
        {"chapter 07 deselected", chapter},
        {"chapter 03 deselected", s("第３章（諸手当）〔章03〕")},
        {"item 2 deselected", s("第４条第１項第２号〔条0004・項01・号02〕")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(asked.count(s(c.what)));
        const Asked& a = asked.at(s(c.what));
        EXPECT_EQ(a.first, c.first) << a.text.toStdString();
        EXPECT_FALSE(a.text.contains(QChar(0x25C6))) << a.text.toStdString();
    }
    // The question on chapter 03 names the item that refers to it as the item's own question
    // names it.
    EXPECT_TRUE(asked.at(s("chapter 03 deselected")).text.contains(s("\r第４条第１項第２号〔条0004・項01・号02〕（参照）")))
        << asked.at(s("chapter 03 deselected")).text.toStdString();
    w->Unload();
}

// A regulation a message names (a reference's target, a regulation of the order of building) by
// its 正式名称, else its 表示名称, else -- where neither shows anything, as an older file can hold
// them -- by its Code, never by blanks or invisible characters.
TEST_F(ElementNaming, ARegulationWhoseNamesShowNothingIsNamedByItsCode) {
    const struct {
        QString formal, shortName, named;
    } cases[] = {
        {s("就業規則"), s("就業規則"), s("就業規則")},
        {s("\u200B"), s("社内規則"), s("社内規則")},
        {s("\u3000"), s("\u3000"), s("規程Code 01")},
        {s("\u200B"), s("\u200B"), s("規程Code 01")},
        {s("\u3000\u200B"), s("\uFEFF"), s("規程Code 01")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        gConn->execute(s("update 規程 set 正式名称 = ?, 規程 = ? where Code = '01'"), {c.formal, c.shortName});
        exporting::DocumentNumbers numbers(*gConn);
        exporting::ElementNames names(*gConn, numbers, s("1"));
        EXPECT_EQ(names.regulation(s("01")), c.named);
    }
    // Read as every reader of a record reads it: the style's record, then the other style's; a
    // second record of the style, as an older file can hold one, is not what prints.
    gConn->execute(s("update 規程 set 正式名称 = '\u3000', 規程 = '\u3000' where Code = '01'"));
    gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別, 選択フラグ) values ('1', '01', '別の記録', "
                     "'別の記録', '1', 1)"));
    for (const auto& [style, named] : {std::pair{"1", "規程Code 01"}, std::pair{"2", "規程Code 01"}}) {
        SCOPED_TRACE(style);
        exporting::DocumentNumbers numbers(*gConn);
        EXPECT_EQ(exporting::ElementNames(*gConn, numbers, s(style)).regulation(s("01")), s(named));
    }
    gConn->execute(s("update 規程 set 規程 = '就業規則（です）' where 文章形式Code = '2' and Code = '01'"));
    exporting::DocumentNumbers numbers(*gConn);
    EXPECT_EQ(exporting::ElementNames(*gConn, numbers, s("1")).regulation(s("01")), s("就業規則（です）"));
}

}  // namespace

namespace {

// A chapter the document does not hold is named by its heading in the dictionary of the
// message's style, else by the other style's where this one shows nothing -- blanks, or what
// draws nothing at all -- as where it is empty.
TEST_F(ElementNaming, AChaptersHeadingThatShowsNothingIsNamedFromTheOtherStyle) {
    exporting::DocumentNumbers numbers(*gConn);
    const company::ElementKey chapter = company::ElementKey::fromCodes(s("1"), s("03"), {s("02")});
    const QString other =
        gConn->scalar(s("select 章 from 章 where 文章形式Code = '2' and 規程Code = '03' and Code = '02'")).toString();
    ASSERT_FALSE(other.isEmpty());
    for (const char* heading : {"", "\u3000", "\u200B", "\u2800", "\u3164"}) {
        SCOPED_TRACE(heading);
        gConn->execute(s("update 章 set 章 = ? where 文章形式Code = '1' and 規程Code = '03' and Code = '02'"), {s(heading)});
        exporting::ElementNames names(*gConn, numbers, s("1"));
        EXPECT_TRUE(names.lost(company::Kind::Chapter, chapter, s("02")).contains(s("（%1）").arg(other)))
            << names.lost(company::Kind::Chapter, chapter, s("02")).toStdString();
    }
}

}  // namespace
