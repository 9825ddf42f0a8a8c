// Every message that sends the user to a window the open ones keep out of reach says which of
// them to close first: it names each window in the way by the title that window shows, in the
// order the user closes them, and says to close them.

#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>

#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/Tuika.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "dictionary/Entries.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

namespace {

using company::Kind;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kStyle = QStringLiteral("1");

// A message and the windows in the way when it shows, in the order the user closes them.
struct Way {
    const char* name;
    std::function<QString()> message;
    std::vector<std::function<QDialog*()>> inTheWay;
};

// 就業規則 composed whole and built, 賃金規程 only put on the list.
class CloseFirst : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, kStyle, s("01")).text, QString());
        composition::putOnList(*gConn, kStyle, s("02"));
        exporting::createDocumentData(*gConn, kStyle, s("01"), false);
    }
};

// The refusal of the insertion of a level acted on from a row of the composition of 就業規則.
QString nothingToAdd(Kind row, Kind inserted, const company::ElementKey& at, const QString& action) {
    const composition::InsertAction* a = composition::insertActionOf(row, {inserted, false});
    if (!a) return {};
    composition::InsertTarget t;
    static_cast<company::ElementKey&>(t) = at;
    return composition::nothingToAddRefusal(*gConn, *a, t, action).text;
}

TEST_F(CloseFirst, EachMessageNamesTheWindowsInTheWayInTheOrderTheyAreClosed) {
    // Article 0024 (chapter 04) of 就業規則, every 項 composed; its 項04.
    const company::ElementKey article = company::ElementKey::fromCodes(kStyle, s("01"), {s("04"), s("0024")});
    const company::ElementKey paragraph = company::ElementKey::fromCodes(kStyle, s("01"), {s("04"), s("0024"), s("04")});
    auto regulationView = [] { return static_cast<QDialog*>(new composition::frmMakesentakuSub); };
    auto articleView = [] { return static_cast<QDialog*>(new composition::frmMakesentakuSub2); };
    auto exportWindow = [] { return static_cast<QDialog*>(new exporting::frmExport); };
    const company::ElementKey withoutChapters = company::ElementKey::fromCodes(kStyle, s("04"), {});
    const Way ways[] = {
        {"項を追加 with every 項 composed, in the article view",
         [&] { return nothingToAdd(Kind::Paragraph, Kind::Paragraph, paragraph, s("4")); },
         {articleView, regulationView}},
        {"条を追加 with every article of the chapter composed, in the regulation view",
         [&] { return nothingToAdd(Kind::Article, Kind::Article, article, s("4")); },
         {regulationView}},
        {"データ作成 of a regulation with its title alone, in the export window",
         [&] { return exporting::creationRefusal(*gConn, kStyle, s("02")).text; },
         {exportWindow}},
        {"置換 refused for the order of creation, in the export window",
         [&] { return exporting::creationOrderMessage(exporting::creationOrder(*gConn, s("01"))); },
         {exportWindow}},
        // The chapter editor of a regulation without chapters: its articles are made from the
        // 種別 page, which its closing shows again.
        {"章の追加 in a regulation without chapters",
         [&] { return dictionary::newEntryRefusal(*gConn, Kind::Chapter, withoutChapters).text; },
         {[&] { return static_cast<QDialog*>(new dictionary::frmDic03(Kind::Chapter, withoutChapters)); },
          [] { return static_cast<QDialog*>(new dictionary::frmDicsentakuSub); }}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        const QString text = w.message();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(s("［閉じる］で閉じ"))) << text.toStdString();
        qsizetype after = 0;
        for (const auto& make : w.inTheWay) {
            const std::unique_ptr<QDialog> window(make());
            const QString named = QStringLiteral("「%1」").arg(window->windowTitle());
            const qsizetype at = text.indexOf(named, after);
            EXPECT_GE(at, 0) << named.toStdString() << " in " << text.toStdString();
            if (at >= 0) after = at + named.size();
        }
    }
}

}  // namespace
