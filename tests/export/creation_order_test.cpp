// The creation-order refusal of 置換 as the export window gives it: the lines of the style asked,
// each once, and, for a regulation referred to that is composed but not built, the way to build
// it in the window that is open -- followed as a clerk follows it.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QRegularExpression>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Checks.h"
#include "support/Fixtures.h"

namespace {

using company::ElementKey;
using company::Kind;
using testing_support::clickLikeAPerson;

QString s(const char* t) { return QString::fromUtf8(t); }

// The document data of a regulation gone in both styles; its composition stays.
void unbuilt(const QString& code) {
    for (const char* table : {"作成データ", "作成データ置換前"})
        gConn->execute(QStringLiteral("delete from %1 where 規程Code = ?").arg(s(table)), {code});
}

// Both styles of every shipped regulation composed and built; the ですます調 賃金規程 without its
// 第１条, so that its references stand under other numbers; the 退職金規程 it refers to composed
// in both styles and built in neither. The refusal of 賃金規程's 置換 names its referring line
// once, as the document of the style asked numbers it, and says to build the 退職金規程 by
// データ作成 in this window, in that style.
class BothStylesBuilt : public export_test::ShippedRegulations {};

TEST_F(BothStylesBuilt, TheRefusalNamesEachLineOnceInTheStyleAskedAndWhereToBuildWhatIsComposed) {
    ASSERT_NO_FATAL_FAILURE(compose(s("1")));
    ASSERT_NO_FATAL_FAILURE(compose(s("2")));
    ASSERT_TRUE(export_test::takeOut(Kind::Article, ElementKey::fromCodes(s("2"), s("02"), {s("01"), s("0001")})));
    exporting::createDocumentData(*gConn, s("2"), s("02"), false);
    unbuilt(s("04"));
    const struct {
        const char* style;
        const char* line;
        const char* build;
    } cases[] = {
        {"1", "第２６条第１項〔条0026・項01〕の◆0114◆（退職金規程）",
         "組み立ててある規則・規程等は、この画面で、種別「規則・規程」・文章形式「である調」の「退職金規程」を選んで"
         "［データ作成］を押すと作成できます。"},
        {"2", "第２５条第１項〔条0026・項01〕の◆0114◆（退職金規程）",
         "組み立ててある規則・規程等は、この画面で、種別「規則・規程」・文章形式「ですます調」の「退職金規程」を選んで"
         "［データ作成］を押すと作成できます。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QString message = exporting::creationOrderMessage(exporting::creationOrder(*gConn, s("02"), s(c.style)));
        EXPECT_EQ(export_test::listedAfter(message, s("参照している箇所：")), QStringList{s(c.line)}) << message.toStdString();
        EXPECT_TRUE(message.contains(s("先に参照先の規則・規程等を作成してください。") + s(c.build))) << message.toStdString();
    }
}

// The main window over the shipped regulations of である調, the 退職金規程 composed but not built.
class ComposedNotBuilt : public export_test::ShippedRegulationsOnTheMainWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedRegulationsOnTheMainWindow::SetUp());
        unbuilt(s("04"));
    }
};

// 置換 of the 賃金規程 is refused for the 退職金規程 it refers to; the refusal's way is followed in
// the export window as it says -- the 種別, the writing style and the regulation it names chosen,
// ［データ作成］ --, and 置換 of the 賃金規程 then runs.
TEST_F(ComposedNotBuilt, TheWayToBuildWhatIsReferredToIsFollowedInTheWindowThatIsOpen) {
    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
    modals.drive([&](QDialog* d) {
        auto* w = testing_support::shown<exporting::frmExport>(d);
        if (!w) return 0;
        testing_support::clickOption(w->Option4[0]);
        testing_support::clickOption(w->Option2[0]);
        testing_support::clickEntry(w->DataList1, s("賃金規程"));
        clickLikeAPerson(w->Command4);
        EXPECT_EQ(msgs.messages().size(), 1u);
        if (msgs.empty()) return 0;
        const QString message = msgs.messages().front().text;
        const QRegularExpressionMatch way = QRegularExpression(
            s("この画面で、種別「([^」]+)」・文章形式「([^」]+)」の「([^」]+)」を選んで［データ作成］を押す")).match(message);
        EXPECT_TRUE(way.hasMatch()) << message.toStdString();
        if (!way.hasMatch()) return 0;
        for (QRadioButton* o : w->Option4)
            if (o->text() == way.captured(1)) testing_support::clickOption(o);
        for (QRadioButton* o : w->Option2)
            if (o->text() == way.captured(2)) testing_support::clickOption(o);
        testing_support::clickEntry(w->Option2[0]->isChecked() ? w->DataList1 : w->DataList2, way.captured(3));
        msgs.clear();
        clickLikeAPerson(w->Command5);
        EXPECT_EQ(msgs.texts(), QStringList{s("データ作成が完了しました。")});
        // Back to the 賃金規程 as it was chosen: 置換 runs.
        testing_support::clickOption(w->Option4[0]);
        testing_support::clickOption(w->Option2[0]);
        testing_support::clickEntry(w->DataList1, s("賃金規程"));
        msgs.clear();
        clickLikeAPerson(w->Command4);
        EXPECT_EQ(msgs.texts(), QStringList{s("置換処理が完了しました。")});
        clickLikeAPerson(w->Command2);
        return 0;
    });
    clickLikeAPerson(main->Command3);
    EXPECT_EQ(modals.shown(), QStringList{s("frmExport")});
    EXPECT_GT(gConn->scalar(s("select count(*) from 作成データ where 規程Code = '04' and 文章形式Code = '1'")).toInt(), 0);
}

}  // namespace
