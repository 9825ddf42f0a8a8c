// A regulation whose 表示名称 shows nothing (「　」 or a zero-width space, as an older file can hold
// it) named by every message and label a clerk meets it in, each reached as a clerk reaches it:
// by the code points of what it holds, never as 「」 around nothing; a name that shows is quoted
// as before.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "company/frmKakusyusettei.h"
#include "company/frmSekoubi.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "export/DocumentData.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;

QString s(const char* t) { return QString::fromUtf8(t); }

// The name that shows, and the two an older file can hold that show nothing.
const QString kShown = s("社内規程");
// The 正式名称 of 72, which shows whatever its 表示名称.
const QString kFormal = s("社内細則");

// In 「規則・規程・協定」の設定, the record of the Code, moved to from the last with ◀.
void standOnUserRecord(dictionary::frmDic01* w, const QString& code) {
    clickLikeAPerson(w->cmdLast);
    for (int i = 0; i < 5 && w->txtFields[0]->text() != code; ++i) clickLikeAPerson(w->cmdPrevious);
    ASSERT_EQ(w->txtFields[0]->text(), code);
}

// 追加 in ですます調 of Code 72 (である調's 72 is `name` / kFormal): the Code and 表示名称 typed,
// Tab into 正式名称 (which takes the 表示名称), 更新; いいえ to a question, then ｷｬﾝｾﾙ.
void addUnder72(ProgramRuns& run, const QString& typed) {
    throughTheRegulations(run, 1, [typed](dictionary::frmDic01* w) {
        clickLikeAPerson(w->cmdAdd);
        typeOver(w->txtFields[0], s("72"));
        typeOver(w->txtFields[1], typed);
        QTest::keyClick(w->txtFields[1], Qt::Key_Tab);
        clickOption(w->Option1[0]);
        clickLikeAPerson(w->cmdUpdate);
        clickLikeAPerson(w->cmdCancel);
    });
}

// データをWordへ送る as the main window opens it, the style and 70 chosen in its list by the name
// the list shows, driven by `then`.
void toTheExport(ProgramRuns& run, int style, const QString& name, std::function<void(exporting::frmExport*)> then) {
    run.answer<exporting::frmExport>([style, name, then](exporting::frmExport* w) {
        clickOption(w->Option2[size_t(style)]);
        clickEntry(style == 0 ? w->DataList1 : w->DataList2, name);
        then(w);
    });
    run.open(new exporting::frmExport);
}

// A door: how the clerk reaches it with the regulations named `name`, returning what it said
// (each box's text, or the label's); and how a name that shows stands in that (「%1」, or %1 with
// what stands around it).
struct Door {
    const char* id;
    const char* where;  // how the shown name stands in what it says, each way after a |: %1 the name
    std::function<QStringList(ProgramRuns&, const QString& name)> reach;
};

void PrintTo(const Door& d, std::ostream* os) { *os << d.id; }

// What the boxes said while `act` ran, every box answered いいえ (or OK).
QStringList boxesOf(const std::function<void()>& act) {
    MessageRecorder msgs;
    for (int i = 0; i < 4; ++i) msgs.answer(ui::Answer::No);
    act();
    return msgs.texts();
}

const Door kDoors[] = {
    {"DeletionQuestion", " 71 %1 を|規程71「%1」は削除しません", [](ProgramRuns& run, const QString&) {
         return boxesOf([&] {
             throughTheRegulations(run, 0, [](dictionary::frmDic01* w) {
                 standOnUserRecord(w, s("71"));
                 clickLikeAPerson(w->cmdDelete);
             });
         });
     }},
    {"DeletionRefusalOnTheList", "「%1」", [](ProgramRuns& run, const QString&) {
         return boxesOf([&] {
             throughTheRegulations(run, 0, [](dictionary::frmDic01* w) {
                 standOnUserRecord(w, s("70"));
                 clickLikeAPerson(w->cmdDelete);
             });
         });
     }},
    {"RecodeQuestion", "「%1」", [](ProgramRuns& run, const QString&) {
         return boxesOf([&] {
             throughTheRegulations(run, 0, [](dictionary::frmDic01* w) {
                 standOnUserRecord(w, s("71"));
                 clickLikeAPerson(w->cmdEdit);
                 // The name the record is stored under is quoted; the one typed must show.
                 typeOver(w->txtFields[0], s("73"));
                 typeOver(w->txtFields[1], kShown);
                 clickLikeAPerson(w->cmdUpdate);
                 clickLikeAPerson(w->cmdCancel);
             });
         });
     }},
    {"OneCodeRefusalAtAdding", "「%1」", [](ProgramRuns& run, const QString&) {
         return boxesOf([&] { addUnder72(run, s("別の規程")); });
     }},
    {"OneCodeQuestionAtAdding", "である調「%1」", [](ProgramRuns& run, const QString&) {
         return boxesOf([&] { addUnder72(run, kFormal); });
     }},
    {"ElementDeletionRefusal", "調「%1」", [](ProgramRuns& run, const QString& name) {
         return boxesOf([&] {
             throughTheDictionary(run, 0, s("条"), {name, s("総則")}, [](dictionary::frmDic03* w) {
                 clickLikeAPerson(w->cmdDelete);
             });
         });
     }},
    {"CreationQuestionOverTheOtherStyle", "である調の「%1」", [](ProgramRuns& run, const QString& name) {
         return boxesOf([&] {
             toTheExport(run, 1, name, [](exporting::frmExport* w) {
                 clickLikeAPerson(w->Command5);
             });
         });
     }},
    {"TakingOffTheList", "「%1」", [](ProgramRuns& run, const QString& name) {
         return boxesOf([&] {
             run.answer<composition::frmMakesentaku>([name](composition::frmMakesentaku* w) {
                 clickOption(w->Option2[2]);
                 clickEntry(w->DataList1, name);
                 clickLikeAPerson(w->Command1);
             });
             run.open(new composition::frmMakesentaku);
         });
     }},
    {"NoDocumentDataRefusal", "「%1」", [](ProgramRuns& run, const QString& name) {
         return boxesOf([&] {
             toTheExport(run, 1, name, [](exporting::frmExport* w) { clickLikeAPerson(w->Command4); });
         });
     }},
    {"DatesLabel", "%1", [](ProgramRuns& run, const QString& name) {
         QStringList label;
         toTheExport(run, 0, name, [&](exporting::frmExport* w) {
             run.answer<company::frmKakusyusettei>([&](company::frmKakusyusettei* settings) {
                 run.answer<company::frmSekoubi>([&](company::frmSekoubi* dates) { label << dates->Label1[1]->text(); });
                 pressByAccessKey(settings->Command4);
                 ASSERT_TRUE(run.backIn(settings));
             });
             pressByAccessKey(w->Command7);
             ASSERT_TRUE(run.backIn(w));
         });
         return label;
     }},
};

class QuotedNames : public ProgramFolder, public ::testing::WithParamInterface<Door> {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany(s("テスト会社"));
        // 70 in both styles, on the lists, composed whole, its である調 built, dated; 71 in both styles;
        // 72 of である調 alone, of another 正式名称.
        for (const char* style : {"1", "2"}) {
            writeUserRegulation(s(style), s("70"), kShown);
            writeUserRegulation(s(style), s("71"), kShown);
        }
        writeUserRegulation(s("1"), s("72"), kShown);
        gConn->execute(s("update 規程 set 正式名称 = ? where Code = '72'"), {kFormal});
        for (const char* style : {"1", "2"}) {
            composition::putOnList(*gConn, s(style), s("70"));
            ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
        }
        exporting::createDocumentData(*gConn, s("1"), s("70"), false);
        gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '70', '2024/4/1')"));
    }

    // Every regulation of the user's given the 表示名称, as an older file holds it.
    static void nameAll(const QString& name) {
        gConn->execute(s("update 規程 set 規程 = ? where Code in ('70', '71', '72')"), {name});
    }
};

// Where a name that shows is quoted, one that shows nothing is named by its code points as many
// times, with no 「」 around nothing and not a character of it left in what was said.
TEST_P(QuotedNames, ANameThatShowsNothingIsNamedByItsCodePoints) {
    const Door& door = GetParam();
    const QStringList ways = s(door.where).split(QLatin1Char('|'));
    nameAll(kShown);
    QStringList said;
    {
        ProgramRuns run;
        said = door.reach(run, kShown);
    }
    const QString shownText = said.join(s("\n"));
    std::vector<qsizetype> times;
    for (const QString& way : ways) {
        times.push_back(shownText.count(way.arg(kShown)));
        EXPECT_GT(times.back(), 0) << way.toStdString() << "\n" << shownText.toStdString();
    }

    const struct {
        QString name;
        QString named;
    } nothing[] = {
        {s("\u3000"), s("（空白や見えない文字（U+3000）だけ）")},
        {s("\u200B"), s("（空白や見えない文字（U+200B）だけ）")},
    };
    for (const auto& n : nothing) {
        SCOPED_TRACE(n.named.toStdString());
        nameAll(n.name);
        {
            ProgramRuns run;
            said = door.reach(run, n.name);
        }
        const QString text = said.join(s("\n"));
        for (size_t i = 0; i < ways.size(); ++i) {
            // Where the shown name stands, the words stand, without brackets of their own.
            QString named = ways[i];
            named.replace(s("「%1」"), s("%1"));
            EXPECT_EQ(text.count(named.arg(n.named)), times[i]) << ways[i].toStdString() << "\n" << text.toStdString();
        }
        EXPECT_FALSE(text.contains(s("「") + n.name + s("」"))) << text.toStdString();
        EXPECT_FALSE(text.contains(s("「」"))) << text.toStdString();
        if (n.name == s("\u200B")) EXPECT_FALSE(text.contains(n.name)) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, QuotedNames, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<Door>& info) { return std::string(info.param.id); });

}  // namespace
