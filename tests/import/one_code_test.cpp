// A new regulation under a Code the other writing style holds, made with 追加 in ディクショナリ管理
// or brought by 他社データ取込, driven through the windows with clicks and keys: one Code is one
// regulation in two styles, sharing its dates, so it comes in only after a question that names
// the other style's regulation, its dates and what each 付則 will print, and is refused where
// the names differ, the refusal naming a free Code, which the clerk then uses. Whatever way it
// went, each regulation's 付則 prints its own dates and no other's.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "ImportFixture.h"
#include "company/CompanyData.h"
#include "company/Kihon.h"
#include "company/Levels.h"
#include "company/Schema.h"
#include "company/frmDBSakusei.h"
#include "company/frmKakusyusettei.h"
#include "composition/Compose.h"
#include "dictionary/frmDic01.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/frmExport.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "import/Source.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "platform/db/Connection.h"
#include "platform/ui/Opener.h"
#include "support/Checks.h"
#include "support/DictionaryWay.h"
#include "support/Printed.h"
#include "support/ProgramRuns.h"

namespace import_test {
namespace {

using testing_support::clickLikeAPerson;
using testing_support::MessageRecorder;
using testing_support::ProgramRuns;

const QString kNew = s("通勤手当支給規程");  // the regulation that comes, in である調
const QString kOther = s("慶弔見舞金規程");  // another regulation ですます調 holds under the Code

enum class Door { Added, Imported };
// What ですます調 holds under Code 70.
enum class Holds { Dated, Undated, Nothing };

// Text typed as a Japanese input method commits it.
void typeJapanese(QWidget* w, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(w, &typed);
}

// ---------------------------------------------------------------------------------------
// A message of one Code followed as it reads, and no further

// What a message tells the clerk to type in 「規則・規程・協定」の設定 (「Codeを71」, 「正式名称を「…」、
// 文章種別を「協約・協定」」): each value into the field or the option the message names, by keys.
void typeAsSaid(dictionary::frmDic01* w, const QString& values) {
    static const QRegularExpression value(s("(Code|表示名称|正式名称|文章種別)を(?:「([^」]+)」|(\\d+))"));
    const QStringList fields{s("Code"), s("表示名称"), s("正式名称")};
    int typed = 0;
    for (auto it = value.globalMatch(values); it.hasNext(); ++typed) {
        const QRegularExpressionMatch m = it.next();
        const QString v = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        if (m.captured(1) != s("文章種別")) {
            testing_support::typeOver(w->txtFields[size_t(fields.indexOf(m.captured(1)))], v);
            continue;
        }
        QRadioButton* kind = nullptr;
        for (QRadioButton* o : w->Option1)
            if (o->text() == v) kind = o;
        ASSERT_NE(kind, nullptr) << v.toStdString();
        testing_support::clickOption(kind);
    }
    EXPECT_GT(typed, 0) << values.toStdString();
}

// A step a message gives in ディクショナリ管理: the style and the 種別 chosen, the regulation chosen
// by its Code and its display name as the message quotes it, the button pressed on it, what is
// typed then and the button that stores it (none where the first button is all).
struct Step {
    QString style, page, code, name, open, values, store;
};

// Every step the message gives, in its order: each route (文章形式「…」と種別「…」を選んで［次へ］を押し、
// 規程70「…」を選んで［編集］を押し、Codeを71にして［更新］を押して), and each step it says is done
// the same way in another style (続けて、文章形式「…」でも同じように、規程70「…」のCodeを71にして［更新］…).
// `instead`: the values the message says to type in place of the route's (Codeの代わりに…にして).
std::vector<Step> stepsOf(const QString& said, bool instead = false) {
    static const QRegularExpression route(
        s("文章形式「([^」]+)」と種別「([^」]+)」を選んで［次へ］を押し、規程(\\d+)(.+?)を選んで［([^］]+)］を押し"
          "(?:、([^。]+?)にして［([^］]+)］を押し)?"));
    static const QRegularExpression again(s("続けて、文章形式「([^」]+)」でも同じように、規程(\\d+)(.+?)の(.+?)にして［([^］]+)］を押して"));
    static const QRegularExpression otherValues(s("Codeの代わりに(.+?)にして［([^］]+)］を押して"));
    std::vector<std::pair<qsizetype, Step>> found;
    for (auto it = route.globalMatch(said); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({m.capturedStart(), {m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                                             m.captured(6), m.captured(7)}});
    }
    for (auto it = again.globalMatch(said); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({m.capturedStart(), {m.captured(1), {}, m.captured(2), m.captured(3), {}, m.captured(4), m.captured(5)}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Step> steps;
    for (auto& [at, step] : found) {
        // The same way: the page and the first button of the step before.
        if (step.open.isEmpty() && !steps.empty()) {
            step.page = steps.back().page;
            step.open = steps.back().open;
        }
        steps.push_back(step);
    }
    EXPECT_FALSE(steps.empty()) << "no step: " << said.toStdString();
    if (instead) {
        const QRegularExpressionMatch m = otherValues.match(said);
        EXPECT_TRUE(m.hasMatch() && steps.size() == 1) << said.toStdString();
        if (m.hasMatch() && !steps.empty()) {
            steps.back().values = m.captured(1);
            steps.back().store = m.captured(2);
        }
    }
    return steps;
}

// A step taken with keys from the main window: ディクショナリ管理, the style and the 種別 as it
// names them, the regulation it names found with ▶, its buttons pressed by their access keys and
// its values typed.
// Whether the editor's current record is the one a message names by its Code and its display name
// as quoted, with its 正式名称 where the message gives it: 「慶弔見舞金規程」（正式名称「慶弔見舞金規程」）.
bool standsOn(dictionary::frmDic01* w, const QString& code, const QString& named) {
    const QString name = quotedValue(w->txtFields[1]->text());
    return w->txtFields[0]->text() == code &&
           (named == name || named == name + s("（正式名称%1）").arg(quotedValue(w->txtFields[2]->text())));
}

// That record made the current one with the editor's buttons, from the first.
void standOnNamed(dictionary::frmDic01* w, const QString& code, const QString& named) {
    clickLikeAPerson(w->cmdFirst);
    for (int i = 0; i < 40 && !standsOn(w, code, named); ++i) clickLikeAPerson(w->cmdNext);
    ASSERT_TRUE(standsOn(w, code, named)) << w->txtFields[0]->text().toStdString() << w->txtFields[1]->text().toStdString();
}

void take(const Step& step) {
    SCOPED_TRACE(("step: " + step.style + s(" ") + step.code + step.name + s(" ") + step.open + s(" ") + step.values)
                     .toStdString());
    int style = -1;
    for (qsizetype i = 0; i < company::writingStyles().size(); ++i)
        if (company::styleCaption(company::writingStyles()[i]) == step.style) style = int(i);
    ASSERT_GE(style, 0);
    ASSERT_EQ(step.page, company::level(company::Kind::Title).name);
    ProgramRuns run;
    testing_support::throughTheRegulations(run, style, [&](dictionary::frmDic01* w) {
        standOnNamed(w, step.code, step.name);
        testing_support::pressByAccessKey(testing_support::namedButton(w, step.open));
        // A button alone (削除, its question answered はい): done once the record is gone.
        if (step.store.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !standsOn(w, step.code, step.name); })) << "still there";
            return;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtFields[0]->isEnabled(); })) << "not editing";
        typeAsSaid(w, step.values);
        testing_support::pressByAccessKey(testing_support::namedButton(w, step.store));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); })) << "not stored";
    });
}

// Every step of the message taken, in its order; the steps.
std::vector<Step> takeEvery(const QString& said, bool instead = false) {
    const std::vector<Step> steps = stepsOf(said, instead);
    for (const Step& step : steps) take(step);
    return steps;
}

// The Code the last step typed (empty where it typed none).
QString codeTyped(const std::vector<Step>& steps) {
    return steps.empty() ? QString() : QRegularExpression(s("Codeを(\\d+)")).match(steps.back().values).captured(1);
}

// One article of one paragraph outside chapters, of a regulation of a company file.
void writeArticle(db::Connection& c, const QString& style, const QString& code, const QString& text) {
    const QString none = company::kOutsideChapterCode;
    insertRow(c, s("章"), {{"文章形式Code", style}, {"規程Code", code}, {"Code", none}, {"章", s("章なし")}});
    insertRow(c, s("条"), {{"文章形式Code", style}, {"規程Code", code}, {"章Code", none}, {"Code", s("7001")},
                           {"条", s("支給")}, {"正式名称", s("支給")}, {"選択フラグ", 1}});
    insertRow(c, s("項"), {{"文章形式Code", style}, {"規程Code", code}, {"章Code", none}, {"条Code", s("7001")},
                           {"Code", s("01")}, {"結合", s("0")}, {"項", text}, {"選択フラグ", 1}, {"改行", 0},
                           {"変数語句", text.contains(QChar(0x2606)) ? 1 : 0}, {"変数番号", 0}});
}

// `kind`: its 文章種別, '1' 規則・規程, '2' 協約・協定.
void writeRegulation(db::Connection& c, const QString& style, const QString& code, const QString& name,
                     const QString& text, const QString& kind = s("1")) {
    insertRow(c, s("規程"), {{"文章形式Code", style}, {"Code", code}, {"規程", name}, {"正式名称", name},
                             {"変更フラグ", 1}, {"選択フラグ", 0}, {"文章種別", kind}});
    writeArticle(c, style, code, text);
}

void writeStyles(db::Connection& c) {
    insertRow(c, s("文章形式"), {{"Code", s("1")}, {"文章形式", s("である調")}});
    insertRow(c, s("文章形式"), {{"Code", s("2")}, {"文章形式", s("ですます調")}});
}

// The 付則 of a written document: its first line and each 改訂 line.
QStringList supplementary(const QStringList& texts) {
    QStringList out;
    bool in = false;
    for (const QString& t : texts) {
        in = in || t.startsWith(s("付則"));
        if (in && (t.contains(s("施行")) || t.contains(s("改訂")))) out << t;
    }
    return out;
}

// What ですます調 holds under 70 in the next test: 「ＯＡ機器貸与規程」, dated 2019/1/1.
const QString kHeld = s("ＯＡ機器貸与規程");

enum class Write { Added, NameEdited, KindEdited, Imported };

// A kind as the editor's options and the messages name it.
QString kindName(const QString& kind) { return kind == s("1") ? s("規則・規程") : s("協約・協定"); }

// The company in use 自社 and the source 他社 of the import, both written afresh: 他社 holds
// である調's 70「通勤手当支給規程」, 自社 what the case says under ですます調's 70.
class OneCodeTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        ui::setOpenRecorder([](const QString&) {});
    }
    void TearDown() override {
        importing::closeSource();
        ui::setOpenRecorder({});
        ProgramFolder::TearDown();
    }

    void afresh(Holds holds, const QString& otherName) {
        importing::closeSource();
        if (gConn) currentCompany().close();
        for (const QString& name : {s("自社"), s("他社")}) QFile::remove(companyDbPath(name));
        QDir(dataFolder()).mkpath(s("他社"));
        {
            auto source = db::Connection::create(companyDbPath(s("他社")));
            company::createSchema(*source);
            writeStyles(*source);
            writeRegulation(*source, s("1"), s("70"), kNew, s("通勤手当は、実費を支給する。"));
            source->Close();
        }
        openEmptyCompany(s("自社"));
        writeStyles(*gConn);
        // 基本設定 as its editor stores a company not set yet, each value its own marker: an agreement
        // prints its signature lines from it.
        company::storeKihon(*gConn, {}, -1);
        if (holds == Holds::Nothing) return;
        writeRegulation(*gConn, s("2"), s("70"), otherName, s("この規程の手当は、月ごとに支給します。"));
        if (holds == Holds::Dated)
            insertRow(*gConn, s("施行日"), {{"文章形式Code", s("2")}, {"規程Code", s("70")}, {"年月日", s("2019/1/1")}});
    }

    // ディクショナリ管理 → である調 → 規則・規程・労使協定 → 追加: Code and 表示名称 typed, Tab into
    // 正式名称 (which takes the 表示名称), the kind (0 規則・規程, 1 協約・協定), 更新. Where 更新 is
    // refused with a free Code, that Code typed instead and 更新 again; where it asks and
    // `declineFirst`, いいえ first and 更新 again. Returns the Code stored, empty when the entry did
    // not end.
    QString addByTheEditor(MessageRecorder& msgs, bool declineFirst, const QString& name = kNew, int kind = 0) {
        QString stored;
        ProgramRuns run;
        testing_support::throughTheRegulations(run, 0, [&](dictionary::frmDic01* w) {
            clickLikeAPerson(w->cmdAdd);
            QTest::keyClicks(w->txtFields[0], s("70"));
            QTest::keyClick(w->txtFields[0], Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w->txtFields[1]);
            typeJapanese(w->txtFields[1], name);
            QTest::keyClick(w->txtFields[1], Qt::Key_Tab);
            EXPECT_EQ(w->txtFields[2]->text(), name);
            testing_support::clickOption(w->Option1[kind]);
            const std::size_t before = msgs.messages().size();
            const QStringList tables = testing_support::allTables(*gConn);
            clickLikeAPerson(w->cmdUpdate);
            if (declineFirst && msgs.messages().size() > before) {
                // いいえ: nothing written, the entry still open.
                EXPECT_EQ(testing_support::allTables(*gConn), tables);
                EXPECT_FALSE(w->cmdAdd->isVisible());
                clickLikeAPerson(w->cmdUpdate);  // はい
            }
            if (!w->cmdAdd->isVisible() && msgs.messages().size() > before) {
                const QRegularExpressionMatch free =
                    QRegularExpression(s("空いているCode (\\d\\d)")).match(msgs.last().text);
                if (free.hasMatch()) {
                    clickLikeAPerson(w->txtFields[0]);
                    QTest::keyClick(w->txtFields[0], Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(w->txtFields[0], free.captured(1));
                    clickLikeAPerson(w->cmdUpdate);
                }
            }
            if (w->cmdAdd->isVisible())
                stored = w->txtFields[0]->text();
            else
                clickLikeAPerson(w->cmdCancel);
        });
        return stored;
    }

    // 他社データ取込: 他社, である調, 規則・規程・労使協定's list showing `name`, データ取込 (twice where
    // `declineFirst`: いいえ, then はい), 閉じる on each page.
    void importByTheWizard(bool declineFirst, const QString& name = kNew) {
        ProgramRuns run;
        run.answer<importing::frmCopy01>([](importing::frmCopy01* w) {
            testing_support::clickEntry(w->List1, s("他社"));
            clickLikeAPerson(w->Command2);  // 次へ: 『他社』を指定します。 はい
            clickLikeAPerson(w->Command3);
        });
        run.answer<importing::frmCopy02>([](importing::frmCopy02* w) {
            testing_support::clickOption(w->Option1[0]);
            clickLikeAPerson(w->Command1);
            clickLikeAPerson(w->Command2);
        });
        run.answer<importing::frmCopy03>([declineFirst, name](importing::frmCopy03* w) {
            testing_support::pick(w->DataCombo1, name);
            const QStringList tables = testing_support::allTables(*gConn);
            clickLikeAPerson(w->Command1);  // データ取込
            if (declineFirst) {
                EXPECT_EQ(testing_support::allTables(*gConn), tables);  // いいえ: nothing written
                clickLikeAPerson(w->Command1);
            }
            clickLikeAPerson(w->Command2);
        });
        run.open(new importing::frmCopy01);
    }

    // The company in use written afresh for one way of writing である調's 70 (`name`, of the kind
    // `here`) where ですます調 holds 70 kHeld of the kind `there`, dated 2019/1/1: for 追加 nothing more;
    // for 編集 of 正式名称, である調's 70 of the kind `here` under kHeld; for 編集 of 文章種別, である調's 70
    // `name` of the other kind; for 取込, 他社's である調 70 `name` of the kind `here`. Each text says
    // when it applies (☆0030☆, the newest date); an agreement is signed by the labour union.
    void arrange(Write write, const QString& name, const QString& here, const QString& there) {
        importing::closeSource();
        if (gConn) currentCompany().close();
        for (const QString& company : {s("自社"), s("他社")}) QFile::remove(companyDbPath(company));
        const QString plain = s("この規程は、☆0030☆から適用する。"), polite = s("この規程は、☆0030☆から適用します。");
        QDir(dataFolder()).mkpath(s("他社"));
        {
            auto source = db::Connection::create(companyDbPath(s("他社")));
            company::createSchema(*source);
            writeStyles(*source);
            if (write == Write::Imported) writeRegulation(*source, s("1"), s("70"), name, plain, here);
            source->Close();
        }
        openEmptyCompany(s("自社"));
        writeStyles(*gConn);
        // 基本設定 as its editor stores a company not set yet: each value its own marker.
        company::storeKihon(*gConn, {}, -1);
        insertRow(*gConn, s("代表労働者の選択"), {{"代表労働者区分", s("1")}});
        writeRegulation(*gConn, s("2"), s("70"), kHeld, polite, there);
        insertRow(*gConn, s("施行日"), {{"文章形式Code", s("2")}, {"規程Code", s("70")}, {"年月日", s("2019/1/1")}});
        if (write == Write::NameEdited) writeRegulation(*gConn, s("1"), s("70"), kHeld, plain, here);
        if (write == Write::KindEdited)
            writeRegulation(*gConn, s("1"), s("70"), name, plain, here == s("1") ? s("2") : s("1"));
    }

    // The regulation of the style composed whole, then its document as the buttons write it: its 付則.
    QStringList printed(const QString& style, const QString& code) { return supplementary(printedDocument(style, code)); }
    // The same, every paragraph of the document.
    QStringList printedDocument(const QString& style, const QString& code) {
        SCOPED_TRACE((style + s(" ") + code).toStdString());
        EXPECT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
        return testing_support::printedByTheButtons(*gConn, style, code);
    }
};

// {追加, 取込} × {ですます調 holds 70 with dates, without dates, 70 free} × {the same name, another}.
// Where ですます調's 70 has the same name, the regulation joins it after the question (いいえ
// first where it has dates: nothing written); where another, it is refused with a free Code,
// and the clerk follows the refusal (追加 with that Code; for the import, ですます調's 70 given
// that Code in ディクショナリ管理, then the import again). The clerk then adds 2024/4/1 to the new
// regulation's dates, and each regulation prints its 付則.
TEST_F(OneCodeTest, ANewRegulationTakesTheDatesOfTheOtherStyleOnlyAsItsOtherStyleAfterAsking) {
    const QString plainFrom = s("付則　この規程は平成31年1月1日から施行する。"), politeFrom = s("付則　この規程は平成31年1月1日から施行します。");
    const QString plainNew = s("付則　この規程は令和06年4月1日から施行する。"), politeNew = s("付則　この規程は令和06年4月1日から施行します。");
    const QString revised = s("　　　令和06年4月1日改訂");
    enum class Meets { Question, Refusal, Nothing };
    const struct {
        const char* what;
        Holds holds;
        bool sameName;
        Meets meets;
        QStringList mustSay;       // what the question or the refusal names
        QStringList newPrints;     // the new regulation's 付則
        QStringList otherPrints;   // ですます調's regulation's; empty: it has no dates to print
    } cases[] = {
        {"70 dated, same name", Holds::Dated, true, Meets::Question,
         {s("ですます調には、同じCodeの規程70「通勤手当支給規程」があります。"), s("Code 70の施行日：平成31年1月1日"),
          s("である調「通勤手当支給規程」とですます調「通勤手当支給規程」の付則に、平成31年1月1日（施行）を印刷します。")},
         {plainFrom, revised}, {politeFrom, revised}},
        {"70 dated, another name", Holds::Dated, false, Meets::Refusal,
         {s("ですます調には、同じCodeの規程70「慶弔見舞金規程」があります。"), s("空いているCode 71")}, {plainNew}, {politeFrom}},
        {"70 undated, same name", Holds::Undated, true, Meets::Question,
         {s("ですます調には、同じCodeの規程70「通勤手当支給規程」があります。"), s("Code 70の施行日はまだありません。")},
         {plainNew}, {politeNew}},
        {"70 undated, another name", Holds::Undated, false, Meets::Refusal, {s("規程70「慶弔見舞金規程」"), s("空いているCode 71")}, {plainNew}, {}},
        {"70 free, same name", Holds::Nothing, true, Meets::Nothing, {}, {plainNew}, {}},
        {"70 free, another name", Holds::Nothing, false, Meets::Nothing, {}, {plainNew}, {}},
    };
    for (const Door door : {Door::Added, Door::Imported})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(door == Door::Added ? "追加, " : "取込, ") + c.what);
            afresh(c.holds, c.sameName ? kNew : kOther);
            const bool decline = c.holds == Holds::Dated && c.meets == Meets::Question;
            MessageRecorder msgs;
            if (door == Door::Imported) msgs.answer(ui::Answer::Yes);  // 『他社』を指定します。
            if (decline) msgs.answer(ui::Answer::No);
            const QStringList before = testing_support::allTables(*gConn);

            QString newCode = s("70"), otherCode = s("70");
            if (door == Door::Added) {
                newCode = addByTheEditor(msgs, decline);
                ASSERT_FALSE(newCode.isEmpty()) << msgs.texts().join(s("/")).toStdString();
                writeArticle(*gConn, s("1"), newCode, s("通勤手当は、実費を支給する。"));
            } else {
                importByTheWizard(decline);
            }
            const QStringList told = msgs.texts().filter(QRegularExpression(s("^(?!『他社』を指定します。|データ取込処理が完了しました。)")));
            // What the door said, besides the import's own messages.
            const QString said = told.value(told.size() - 1);
            EXPECT_EQ(told.size(), c.meets == Meets::Nothing ? 0 : decline ? 2 : 1) << told.join(s("/")).toStdString();
            if (decline) EXPECT_EQ(told.value(0), said);
            for (const QString& line : c.mustSay) EXPECT_TRUE(said.contains(line)) << said.toStdString() << "\n" << line.toStdString();
            for (const ui::Message& box : msgs.messages())
                if (box.text == said) EXPECT_EQ(box.buttons, c.meets == Meets::Question ? ui::Buttons::YesNo : ui::Buttons::OK);
            if (c.meets == Meets::Refusal) {
                const QString free = QRegularExpression(s("空いているCode (\\d\\d)")).match(said).captured(1);
                ASSERT_FALSE(free.isEmpty()) << said.toStdString();
                if (door == Door::Added) {
                    newCode = free;
                } else {
                    // Refused: nothing came; the company's regulation the refusal names moves to the
                    // free Code, as it says, and the import goes.
                    EXPECT_EQ(testing_support::allTables(*gConn), before);
                    otherCode = codeTyped(takeEvery(said));
                    msgs.clear();
                    msgs.answer(ui::Answer::Yes);
                    importByTheWizard(false);
                    EXPECT_EQ(msgs.texts(), (QStringList{s("『他社』を指定します。"), s("データ取込処理が完了しました。")}));
                }
            }
            EXPECT_EQ(testing_support::queryLines(*gConn, s("select 規程, 正式名称 from 規程 where 文章形式Code = '1' and Code = ?"),
                                                  {newCode}),
                      QStringList{kNew + s("|") + kNew});

            insertRow(*gConn, s("施行日"), {{"文章形式Code", s("1")}, {"規程Code", newCode}, {"年月日", s("2024/4/1")}});
            EXPECT_EQ(printed(s("1"), newCode), c.newPrints);
            if (c.holds == Holds::Nothing) continue;
            if (c.otherPrints.isEmpty())
                EXPECT_FALSE(gConn->scalar(s("select 1 from 施行日 where 規程Code = ?"), {otherCode}).isValid());
            else
                EXPECT_EQ(printed(s("2"), otherCode), c.otherPrints);
        }
}

// ---------------------------------------------------------------------------------------
// Every write of a regulation record

// {追加, 編集 of 正式名称, 編集 of 文章種別, 取込} of である調's 70 × {the same name as ですます調's 70, another,
// one that looks the same (an invisible character inside, a blank at the end), one of another
// width} × {規則・規程, 協約・協定 on each side}, each through the windows with clicks and keys. One
// Code is one regulation: the same 正式名称 as shown and the same 文章種別. 追加 and 取込 of the same
// regulation ask first, saying what each style prints by its kind; of another they are refused,
// the refusal naming the characters in which the names differ or the kinds, and the clerk follows
// it (a free Code). An edit that would make the two styles of the Code differ asks, saying that
// the other style takes the name and the kind too; one of a record that was another regulation
// already (two an older file keeps under the Code) asks nothing and leaves the other alone, and
// where the two stay two the clerk follows the way printing names (ですます調's to a free Code, to
// which the clerk gives 2024/4/1 too). いいえ writes nothing. The clerk then adds
// 2024/4/1 to である調's regulation, and each regulation prints through the buttons: a 規則・規程 its
// dates in its 付則, a 協約・協定 no 付則 and its newest date in its text -- its own dates, or the
// joined ones where the two are one regulation.
TEST_F(OneCodeTest, EveryWriteOfARegulationRecordKeepsOneCodeOneRegulation) {
    const struct {
        const char* what;
        QString name;
        bool same;       // as shown
        QString differ;  // how a refusal names the characters in which it differs from kHeld
    } names[] = {
        {"the same name", kHeld, true, {}},
        {"another name", s("慶弔見舞金規程"), false, s("（「慶弔見舞金」と「ＯＡ機器貸与」のところ）")},
        {"a look-alike", s("ＯＡ機器\u200B貸与規程　"), true, {}},
        {"another width", s("OA機器貸与規程"), false, s("（「OA」（U+004F・U+0041）と「ＯＡ」（U+FF2F・U+FF21）のところ）")},
    };
    const struct {
        Write write;
        const char* what;
    } writes[] = {{Write::Added, "追加"}, {Write::NameEdited, "編集 of 正式名称"}, {Write::KindEdited, "編集 of 文章種別"},
                  {Write::Imported, "取込"}};
    const QString first = s("平成31年1月1日"), added = s("令和06年4月1日");
    for (const auto& w : writes)
        for (const auto& n : names)
            for (const QString& here : {s("1"), s("2")})
                for (const QString& there : {s("1"), s("2")}) {
                    SCOPED_TRACE(std::string(w.what) + ", " + n.what + ", である調 " + kindName(here).toStdString() +
                                 ", ですます調 " + kindName(there).toStdString());
                    arrange(w.write, n.name, here, there);
                    const bool one = n.same && here == there;
                    const bool edit = w.write == Write::NameEdited || w.write == Write::KindEdited;
                    // Whether である調's record was ですます調's regulation before an edit.
                    const bool oneBefore = w.write == Write::NameEdited   ? here == there
                                           : w.write == Write::KindEdited ? n.same && here != there
                                                                          : false;
                    // An edit is asked about where the two would come to differ; 追加 and 取込 where they are one.
                    const bool asks = edit ? oneBefore && !one : one;
                    const bool staysTwo = edit && !oneBefore && !one;
                    const bool joined = edit ? one || oneBefore : one;
                    MessageRecorder msgs;
                    if (w.write == Write::Imported) msgs.answer(ui::Answer::Yes);  // 『他社』を指定します。
                    if (asks) msgs.answer(ui::Answer::No);
                    QString code = s("70"), otherCode = s("70");
                    if (w.write == Write::Added) {
                        code = addByTheEditor(msgs, asks, n.name, here == s("1") ? 0 : 1);
                        if (code.isEmpty()) {
                            ADD_FAILURE() << "not added: " << msgs.texts().join(s("/")).toStdString();
                            continue;
                        }
                        writeArticle(*gConn, s("1"), code, s("この規程は、☆0030☆から適用する。"));
                    } else if (w.write == Write::Imported) {
                        importByTheWizard(asks, n.name);
                    } else {
                        ProgramRuns run;
                        testing_support::throughTheRegulations(run, 0, [&](dictionary::frmDic01* e) {
                            ASSERT_EQ(e->txtFields[0]->text(), s("70"));
                            clickLikeAPerson(e->cmdEdit);
                            if (w.write == Write::NameEdited) {
                                clickLikeAPerson(e->txtFields[2]);
                                QTest::keyClick(e->txtFields[2], Qt::Key_A, Qt::ControlModifier);
                                typeJapanese(e->txtFields[2], n.name);
                            } else {
                                testing_support::clickOption(e->Option1[here == s("1") ? 0 : 1]);
                            }
                            const QStringList tables = testing_support::allTables(*gConn);
                            clickLikeAPerson(e->cmdUpdate);
                            if (asks) {
                                EXPECT_EQ(testing_support::allTables(*gConn), tables);  // いいえ: nothing written
                                EXPECT_FALSE(e->cmdAdd->isVisible());
                                clickLikeAPerson(e->cmdUpdate);  // はい
                            }
                            EXPECT_TRUE(e->cmdAdd->isVisible());
                            if (!e->cmdAdd->isVisible()) clickLikeAPerson(e->cmdCancel);
                        });
                    }
                    const QStringList told =
                        msgs.texts().filter(QRegularExpression(s("^(?!『他社』を指定します。|データ取込処理が完了しました。)")));
                    const QString said = told.value(0);
                    EXPECT_EQ(told.size(), asks ? 2 : one || edit ? 0 : 1) << told.join(s("/")).toStdString();
                    for (const ui::Message& box : msgs.messages())
                        if (box.text == said) EXPECT_EQ(box.buttons, asks ? ui::Buttons::YesNo : ui::Buttons::OK);
                    // What the box says of the difference, or of what each style prints.
                    QStringList mustSay;
                    // An agreement prints its date where its text holds ☆0030☆: the imported one's does, a
                    // regulation just added has no text yet.
                    if (asks && !edit && here == s("1")) mustSay << s("付則に、%1（施行）を印刷します。").arg(first);
                    if (asks && !edit && here == s("2") && w.write == Write::Imported)
                        mustSay << s("本文の日付に、最新の%1を印刷します（協約・協定なので、付則は印刷しません）。").arg(first);
                    if (asks && !edit && here == s("2") && w.write == Write::Added)
                        mustSay << s("ですます調「%1」の本文の日付に、最新の%2を印刷します。である調%3の本文には日付を入れるところ"
                                     "（☆0030☆）がないので、日付は印刷しません。")
                                       .arg(kHeld, first, quotedValue(n.name));
                    if (asks && edit) {
                        if (!n.same) mustSay << s("正式名称を「%1」").arg(n.name);
                        if (here != there) mustSay << s("文章種別を「%1」").arg(kindName(here));
                        mustSay << s("空いているCode 71");
                    }
                    if (!asks && !one && !edit) {
                        if (!n.same) mustSay << n.differ;
                        if (here != there)
                            mustSay << s("（である調は%1、ですます調は%2）").arg(kindName(here), kindName(there));
                        mustSay << s("空いているCode 71");
                        if (w.write == Write::Added)
                            mustSay << s("ですます調の規程70と同じ規程として追加するには、");
                    }
                    for (const QString& line : mustSay)
                        EXPECT_TRUE(said.contains(line)) << said.toStdString() << "\n" << line.toStdString();
                    if (!asks && !one) {
                        // Refused: the clerk follows the free Code.
                        if (w.write == Write::Imported) {
                            otherCode = codeTyped(takeEvery(said));
                            msgs.clear();
                            importByTheWizard(false, n.name);
                        }
                    }
                    if (staysTwo) {
                        // Two under one Code: printing names them, and the clerk follows its way.
                        otherCode = codeTyped(takeEvery(exporting::twoRegulationsRefusal(*gConn, s("1"), s("70")).text));
                        insertRow(*gConn, s("施行日"), {{"文章形式Code", s("2")}, {"規程Code", otherCode}, {"年月日", s("2024/4/1")}});
                    }
                    // Each style's record as it is now: one regulation of one name and kind, or two.
                    const QString kindHere = here, kindThere = joined ? here : there;
                    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 文章種別 from 規程 where 文章形式Code = '1' and Code = ?"), {code}),
                              QStringList{kindHere});
                    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 文章種別 from 規程 where 文章形式Code = '2' and Code = ?"), {otherCode}),
                              QStringList{kindThere});
                    EXPECT_EQ(code == otherCode, joined);

                    insertRow(*gConn, s("施行日"), {{"文章形式Code", s("1")}, {"規程Code", code}, {"年月日", s("2024/4/1")}});
                    const auto prints = [&](const QString& style, const QString& at, const QString& kind, const QStringList& dates) {
                        const QStringList texts = printedDocument(style, at);
                        const QString ends = style == s("1") ? s("する。") : s("します。");
                        QStringList expected;
                        if (kind == s("1")) {
                            expected << s("付則　この規程は%1から施行").arg(dates.front()) + ends;
                            for (qsizetype i = 1; i < dates.size(); ++i) expected << s("　　　%1改訂").arg(dates[i]);
                        }
                        EXPECT_EQ(supplementary(texts), expected) << texts.join(s("/")).toStdString();
                        const QString applies = s("この規程は、%1から適用").arg(dates.back());
                        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(applies); }))
                            << texts.join(s("/")).toStdString() << "\n" << applies.toStdString();
                    };
                    if (joined) {
                        prints(s("1"), code, here, {first, added});
                        prints(s("2"), otherCode, here, {first, added});
                    } else if (staysTwo) {
                        prints(s("1"), code, here, {first, added});
                        prints(s("2"), otherCode, there, {added});
                    } else {
                        prints(s("1"), code, here, {added});
                        prints(s("2"), otherCode, there, {first});
                    }
                }
}

// The import's refusal names the company's regulation under the Code as a clerk finds it: a
// 表示名称 and a 正式名称 that show nothing, as an older file holds them, by their code points,
// never 「」 around nothing; one that shows quoted.
TEST_F(OneCodeTest, TheImportNamesARegulationWhoseNameShowsNothingByItsCodePoints) {
    const struct {
        QString name;
        QString named;
    } cases[] = {
        {kOther, s("「慶弔見舞金規程」")},
        {s("\u3000"), s("（空白や見えない文字（U+3000）だけ）")},
        {s("\u200B"), s("（空白や見えない文字（U+200B）だけ）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        afresh(Holds::Undated, c.name);
        MessageRecorder msgs;
        importByTheWizard(false);
        const QString text = msgs.texts().join(s("\n"));
        // Where it holds the Code, its 正式名称, and twice in the way to give it the free Code.
        EXPECT_EQ(text.count(c.named), 4) << text.toStdString();
        EXPECT_FALSE(text.contains(s("「」"))) << text.toStdString();
        if (c.name != kOther) {
            EXPECT_FALSE(text.contains(s("「") + c.name + s("」"))) << text.toStdString();
            EXPECT_TRUE(text.contains(s("「通勤手当支給規程」と空白や見えない文字"))) << text.toStdString();
        }
        if (c.name == s("\u200B")) EXPECT_FALSE(text.contains(c.name)) << text.toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Every way out a one-Code message offers, followed

// The 付則 of a regulation of the style printing the dates, as the buttons write it.
QStringList supplementaryOf(const QString& style, const QStringList& dates) {
    QStringList out{s("付則　この規程は%1から施行%2").arg(dates.front(), style == s("1") ? s("する。") : s("します。"))};
    for (qsizetype i = 1; i < dates.size(); ++i) out << s("　　　%1改訂").arg(dates[i]);
    return out;
}

// The first match of a pattern's group in a message (a failure, and nothing, where it holds none).
QString named(const QString& message, const char* pattern) {
    const QRegularExpressionMatch m = QRegularExpression(s(pattern)).match(message);
    EXPECT_TRUE(m.hasMatch()) << pattern << "\n" << message.toStdString();
    return m.captured(1);
}

class WaysOut : public OneCodeTest {
protected:
    // 自社 written afresh with the regulations given (style, Code, name, kind), each with its article,
    // and the dates (Code, date); 他社 with である調's 70 「通勤手当支給規程」.
    struct Held {
        const char *style, *code;
        QString name;
        const char* kind = "1";
    };
    void own(const std::vector<Held>& regulations, const std::vector<std::pair<const char*, const char*>>& dates) {
        afresh(Holds::Nothing, {});
        for (const Held& r : regulations)
            writeRegulation(*gConn, s(r.style), s(r.code), r.name, text(s(r.style)), s(r.kind));
        for (const auto& [code, date] : dates)
            insertRow(*gConn, s("施行日"), {{"文章形式Code", s("1")}, {"規程Code", s(code)}, {"年月日", s(date)}});
    }
    static QString text(const QString& style) {
        return style == s("1") ? s("この規程の手当は、月ごとに支給する。") : s("この規程の手当は、月ごとに支給します。");
    }
    // Another record of the style under the Code, a 規則・規程 of the name, as an older file can hold
    // it beside the one own() wrote (whose text and dates serve both).
    void secondRecord(const char* style, const char* code, const QString& name) {
        insertRow(*gConn, s("規程"), {{"文章形式Code", s(style)}, {"Code", s(code)}, {"規程", name}, {"正式名称", name},
                                     {"変更フラグ", 1}, {"選択フラグ", 0}, {"文章種別", s("1")}});
    }
    // Every user Code of a regulation used: those no regulation or date holds given a date.
    void noCodeFree() {
        for (int n = company::firstUserCode(company::Kind::Title).toInt(); n <= company::lastUserCode(company::Kind::Title).toInt(); ++n)
            if (!gConn->scalar(s("select 1 from 施行日 where 規程Code = ?1 union select 1 from 規程 where Code = ?1"),
                               {QString::number(n)}).isValid())
                insertRow(*gConn, s("施行日"), {{"文章形式Code", s("1")}, {"規程Code", QString::number(n)}, {"年月日", s("2018/1/1")}});
    }
    // The clerk adds a date to a regulation after the way out.
    void dated(const QString& code, const char* date) {
        insertRow(*gConn, s("施行日"), {{"文章形式Code", s("1")}, {"規程Code", code}, {"年月日", s(date)}});
    }
    // In 「規則・規程・協定」の設定 of the style (0 である調, 1 ですます調), `act` on the window.
    void inTheEditor(int style, const std::function<void(dictionary::frmDic01*)>& act) {
        ProgramRuns run;
        testing_support::throughTheRegulations(run, style, act);
    }
    // 編集 of the record of the Code: the fields typed that are given (Code, 表示名称, 正式名称), 更新
    // by its access key; true where the entry ended.
    static bool edit(dictionary::frmDic01* w, const QString& code, const QString& to, const QString& name,
                     const QString& formal) {
        testing_support::standOnRecord(w, code);
        testing_support::pressByAccessKey(w->cmdEdit);
        if (!QTest::qWaitFor([&] { return w->txtFields[0]->isEnabled(); })) return false;
        if (!to.isEmpty()) testing_support::typeOver(w->txtFields[0], to);
        if (!name.isEmpty()) testing_support::typeOver(w->txtFields[1], name);
        if (!formal.isEmpty()) testing_support::typeOver(w->txtFields[2], formal);
        clickLikeAPerson(w->cmdUpdate);
        return w->cmdAdd->isVisible();
    }
    // データをWordへ送る as the main window opens it, the style (0, 1) and the regulation of the name chosen
    // in its list, ［データ作成］: what it said (a failure where it said nothing).
    QString buildAtTheExportWindow(MessageRecorder& msgs, int style, const QString& name) {
        const std::size_t before = msgs.messages().size();
        ProgramRuns run;
        run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
            testing_support::clickOption(w->Option2[size_t(style)]);
            testing_support::clickEntry(style == 0 ? w->DataList1 : w->DataList2, name);
            clickLikeAPerson(w->Command5);
        });
        run.open(new exporting::frmExport);
        EXPECT_GT(msgs.messages().size(), before);
        return msgs.messages().size() > before ? msgs.last().text : QString();
    }
    // The Code held by である調's kNew and ですます調's `other` (an older file), both composed and
    // dated 2019/1/1, and what ［データ作成］ of である調's says.
    QString twoAtTheExportWindow(MessageRecorder& msgs, const QString& other, const char* code = "70", bool full = false) {
        own({{"1", code, kNew}, {"2", code, other}}, {{code, "2019/1/1"}});
        if (full) noCodeFree();
        for (const char* style : {"1", "2"})
            EXPECT_EQ(composition::composeWholeRegulation(*gConn, s(style), s(code)).text, QString());
        return buildAtTheExportWindow(msgs, 0, kNew);
    }
    // The value a message names typed over the field, 更新: the entry ends.
    static void typedAndStored(dictionary::frmDic01* w, QLineEdit* field, const QString& value) {
        testing_support::typeOver(field, value);
        clickLikeAPerson(w->cmdUpdate);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); }));
    }
    // 追加 of a 規則・規程 of the Code, its names kNew, 更新 (what follows is the caller's).
    static void added(dictionary::frmDic01* w, const QString& code) {
        clickLikeAPerson(w->cmdAdd);
        testing_support::typeOver(w->txtFields[0], code);
        testing_support::typeOver(w->txtFields[1], kNew);
        testing_support::typeOver(w->txtFields[2], kNew);
        testing_support::clickOption(w->Option1[0]);
        clickLikeAPerson(w->cmdUpdate);
    }
    // Each regulation of the style and Code printed through the buttons, its 付則 those dates (none
    // given: an agreement, which prints no 付則).
    void printsItsDates(const char* style, const QString& code, const QStringList& dates) {
        SCOPED_TRACE(std::string("prints ") + style + " " + code.toStdString());
        if (!gConn->scalar(s("select 1 from 条 where 文章形式Code = ? and 規程Code = ?"), {s(style), code}).isValid())
            writeArticle(*gConn, s(style), code, text(s(style)));
        EXPECT_EQ(printed(s(style), code), dates.isEmpty() ? QStringList() : supplementaryOf(s(style), dates));
    }
};

// Every way a message of one Code offers, followed once by a clerk's clicks and keys in the
// windows the program opens, to documents whose 付則 print each regulation's own dates: a
// regulation moved or added as another one takes none of the dates it leaves; one made the
// same as the other style's shares them. 2019/1/1 is the first regulation's date; the clerk
// gives a regulation that comes out of the way 2024/4/1.
TEST_F(WaysOut, EveryWayOutOfAOneCodeMessageEndsInADocumentPrintingItsOwnDates) {
    const QString kept = s("平成31年1月1日"), fresh = s("令和06年4月1日");
    const QString mine = s("慶弔見舞金規程");
    // The ways to the same regulation, which need no free Code: followed with one free, and with
    // none (the way to another regulation then not offered, this one said all the same).
    const auto addedAsTheSame = [&](bool full) {
        return [&, full](MessageRecorder& msgs) {
            own({{"2", "70", mine}}, {{"70", "2019/1/1"}});
            if (full) noCodeFree();
            inTheEditor(0, [&](dictionary::frmDic01* w) {
                added(w, s("70"));
                typedAndStored(w, w->txtFields[2],
                               named(msgs.last().text, "同じ規程として追加するには、正式名称を「([^」]+)」にしてください。"));
            });
            dated(s("70"), "2024/4/1");
        };
    };
    const auto importedAsTheSame = [&](bool full) {
        return [&, full](MessageRecorder& msgs) {
            own({{"2", "70", mine}}, {{"70", "2019/1/1"}});
            if (full) noCodeFree();
            msgs.answer(ui::Answer::Yes);
            importByTheWizard(false);
            const QString said = msgs.texts().filter(s("重複")).value(0, msgs.last().text);
            EXPECT_TRUE(said.contains(s("正式名称を「%1」にしてから、もう一度取り込んでください。").arg(kNew))) << said.toStdString();
            // With a Code free, the route is the free Code's, and the same regulation's values instead.
            if (!full)
                EXPECT_TRUE(said.contains(s("同じ規程とするときは、Codeの代わりに正式名称を「%1」にして［更新］").arg(kNew)))
                    << said.toStdString();
            takeEvery(said, !full);
            msgs.clear();
            importByTheWizard(false);
            EXPECT_EQ(msgs.texts().filter(s("データ取込処理が完了しました。")).size(), 1) << msgs.texts().join(s("/")).toStdString();
            dated(s("70"), "2024/4/1");
        };
    };
    // The import of a Code own holds in the same style (by two records where `twoRecords`, an older
    // file): own's regulation, in both styles, moved as the refusal says, then the import again.
    const auto ownMovedForTheImport = [&](bool twoRecords) {
        return [&, twoRecords](MessageRecorder& msgs) {
            own({{"1", "70", mine}, {"2", "70", mine}}, {{"70", "2019/1/1"}});
            if (twoRecords) secondRecord("1", "70", s("出張旅費規程"));
            msgs.answer(ui::Answer::Yes);
            importByTheWizard(false);
            takeEvery(msgs.texts().filter(s("重複Code")).value(0));
            msgs.clear();
            importByTheWizard(false);
            EXPECT_EQ(msgs.texts().filter(s("データ取込処理が完了しました。")).size(), 1) << msgs.texts().join(s("/")).toStdString();
            dated(s("70"), "2024/4/1");
        };
    };
    const auto twoMadeOne = [&](bool full) {
        return [&, full](MessageRecorder& msgs) {
            const QString said = twoAtTheExportWindow(msgs, mine, "70", full);
            if (full)
                EXPECT_TRUE(said.contains(s("\r同じ規程にするには、ですます調の規程70「%1」の正式名称を「%2」にしてください。\r").arg(mine, kNew)))
                    << said.toStdString();
            takeEvery(said, !full);
            dated(s("70"), "2024/4/1");
        };
    };
    const struct {
        const char* what;
        std::function<void(MessageRecorder&)> follow;
        struct Prints {
            const char* style;
            const char* code;
            QStringList dates;
        };
        std::vector<Prints> prints;
    } ways[] = {
        // 編集 of である調's names asks; its way to another regulation is the free Code.
        {"編集's question: another regulation under the free Code",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", mine}, {"2", "70", mine}}, {{"70", "2019/1/1"}});
             msgs.answer(ui::Answer::No);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 EXPECT_FALSE(edit(w, s("70"), {}, kNew, kNew));
                 typedAndStored(w, w->txtFields[0], named(msgs.last().text, "Codeを空いているCode (\\d\\d)にして［更新］"));
             });
             // The question before the move names the name typed and keeps the dates where they are.
             EXPECT_TRUE(msgs.last().text.contains(s("を、別の規程「%1」（正式名称「%1」）としてCode 71に変更します。").arg(kNew)))
                 << msgs.last().text.toStdString();
             EXPECT_TRUE(msgs.last().text.contains(s("Code 70の施行日（平成31年1月1日）は移しません。")));
             dated(s("71"), "2024/4/1");
         },
         {{"1", "71", {fresh}}, {"2", "70", {kept}}}},
        // 追加 of another regulation under ですます調's Code is refused; the way to the same one.
        {"追加's refusal: the same regulation as ですます調's", addedAsTheSame(false),
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        {"追加's refusal, no Code free: the same regulation as ですます調's", addedAsTheSame(true),
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        // 編集 of である調's Code onto ですます調's 70 of another regulation: both ways.
        {"編集 of the Code refused: another regulation under the free Code",
         [&](MessageRecorder& msgs) {
             own({{"1", "71", kNew}, {"2", "70", mine}}, {{"70", "2019/1/1"}, {"71", "2020/4/1"}});
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 EXPECT_FALSE(edit(w, s("71"), s("70"), {}, {}));
                 typedAndStored(w, w->txtFields[0],
                                named(msgs.last().text, "別の規程のまま変更するには、Codeを空いているCode (\\d\\d)にしてください。"));
             });
         },
         {{"1", "72", {s("令和02年4月1日")}}, {"2", "70", {kept}}}},
        {"編集 of the Code refused: the same regulation as ですます調's",
         [&](MessageRecorder& msgs) {
             own({{"1", "71", kNew}, {"2", "70", mine}}, {{"70", "2019/1/1"}, {"71", "2020/4/1"}});
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 EXPECT_FALSE(edit(w, s("71"), s("70"), {}, {}));
                 typedAndStored(w, w->txtFields[2], named(msgs.last().text, "同じ規程にするには、正式名称を「([^」]+)」にしてください。"));
             });
             // 71's own dates stay under 71: the regulation it was is left.
             EXPECT_TRUE(msgs.last().text.contains(s("Code 71の施行日（令和02年4月1日）は移しません。"))) << msgs.last().text.toStdString();
         },
         {{"1", "70", {kept}}, {"2", "70", {kept}}}},
        // The import of another regulation under ですます調's Code: own's regulation made the same.
        {"取込's refusal: own's regulation made the same", importedAsTheSame(false),
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        {"取込's refusal, no Code free: own's regulation made the same", importedAsTheSame(true),
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        // A Code the style holds: 追加 sent to the free Code, the regulation there staying.
        {"追加 under a Code the style holds: the free Code",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", mine}}, {{"70", "2019/1/1"}});
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 clickLikeAPerson(w->cmdAdd);
                 testing_support::typeOver(w->txtFields[0], s("70"));
                 QTest::keyClick(w->txtFields[0], Qt::Key_Tab);
                 const QString free = named(msgs.last().text, "追加する規程は、空いているCode (\\d\\d)にしてください");
                 EXPECT_EQ(QApplication::focusWidget(), w->txtFields[0]);
                 testing_support::typeOver(w->txtFields[0], free);
                 testing_support::typeOver(w->txtFields[1], kNew);
                 testing_support::clickOption(w->Option1[0]);
                 typedAndStored(w, w->txtFields[2], kNew);
             });
             dated(s("71"), "2024/4/1");
         },
         {{"1", "70", {kept}}, {"1", "71", {fresh}}}},
        // The import of a Code own holds in the same style: own's regulation, in both styles, moved.
        {"取込 of a Code the style holds: own's regulation given the free Code",
         ownMovedForTheImport(false), {{"1", "70", {fresh}}, {"1", "71", {kept}}, {"2", "71", {kept}}}},
        // Dates no regulation holds: 追加 under their Code asks, and its way is the free Code.
        {"追加 under dates no regulation holds: the free Code",
         [&](MessageRecorder& msgs) {
             own({}, {{"70", "2019/1/1"}});
             msgs.answer(ui::Answer::No);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 const QStringList before = testing_support::allTables(*gConn);
                 added(w, s("70"));  // いいえ: nothing written
                 EXPECT_EQ(testing_support::allTables(*gConn), before);
                 EXPECT_TRUE(msgs.last().text.contains(s("どの規程にも使われていない施行日"))) << msgs.last().text.toStdString();
                 typedAndStored(w, w->txtFields[0], named(msgs.last().text, "Codeを空いているCode (\\d\\d)にして［更新］"));
             });
             dated(s("71"), "2024/4/1");
         },
         {{"1", "71", {fresh}}}},
        // Two regulations an older file holds under one Code, named at データ作成: both ways.
        {"two regulations under one Code: ですます調's moved to the free Code",
         [&](MessageRecorder& msgs) {
             const QString said = twoAtTheExportWindow(msgs, mine);
             const QString free = codeTyped(takeEvery(said));
             EXPECT_TRUE(msgs.last().text.contains(s("Code 70の施行日（平成31年1月1日）は移しません。"))) << msgs.last().text.toStdString();
             dated(free, "2024/4/1");
         },
         {{"1", "70", {kept}}, {"2", "71", {fresh}}}},
        {"two regulations under one Code: made one", twoMadeOne(false), {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        {"two regulations under one Code, no Code free: made one", twoMadeOne(true),
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        // A shipped Code keeps its Code: the way is the same regulation alone.
        {"two regulations under a shipped Code: made one",
         [&](MessageRecorder& msgs) {
             const QString said = twoAtTheExportWindow(msgs, mine, "05");
             EXPECT_TRUE(said.contains(s("標準の規程のCodeは変えられないので、一つの規程にしてください。"))) << said.toStdString();
             takeEvery(said);
             dated(s("05"), "2024/4/1");
         },
         {{"1", "05", {kept, fresh}}, {"2", "05", {kept, fresh}}}},
        // A shipped Code whose である調 正式名称 shows nothing beside ですます調's agreement: the way is
        // である調's record taking the agreement's name and kind, as typed in its editor.
        {"two regulations under a shipped Code, the printed one's 正式名称 showing nothing: made one",
         [&](MessageRecorder& msgs) {
             own({{"1", "05", kNew}, {"2", "05", mine, "2"}}, {{"05", "2019/1/1"}});
             insertRow(*gConn, s("代表労働者の選択"), {{"代表労働者区分", s("1")}});
             gConn->execute(s("update 規程 set 正式名称 = '\u3000' where 文章形式Code = '1'"));
             for (const char* style : {"1", "2"})
                 EXPECT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("05")).text, QString());
             const QString said = buildAtTheExportWindow(msgs, 0, kNew);
             EXPECT_TRUE(said.contains(s("規程05「%1」を選んで［編集］を押し、正式名称を「%2」、文章種別を「協約・協定」にして［更新］").arg(kNew, mine)))
                 << said.toStdString();
             takeEvery(said);
             dated(s("05"), "2024/4/1");
         },
         {{"1", "05", {}}, {"2", "05", {}}}},
        // ですます調's 正式名称 shows nothing (an older file): the way to the same regulation gives it
        // the name first, never asking for one that cannot be typed.
        {"追加's refusal beside a 正式名称 that shows nothing: the name given first",
         [&](MessageRecorder& msgs) {
             own({{"2", "70", mine}}, {{"70", "2019/1/1"}});
             gConn->execute(s("update 規程 set 正式名称 = '' where 文章形式Code = '2'"));
             QString said;
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 added(w, s("70"));
                 said = msgs.last().text;
                 clickLikeAPerson(w->cmdCancel);
             });
             // The way to the other style's record, as the refusal gives it.
             EXPECT_TRUE(said.contains(s("同じ規程として追加するには、先に［ディクショナリ管理］で"))) << said.toStdString();
             takeEvery(said);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 added(w, s("70"));  // the same regulation now: はい
                 EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); }));
             });
             dated(s("70"), "2024/4/1");
         },
         {{"1", "70", {kept, fresh}}, {"2", "70", {kept, fresh}}}},
        // 編集 of である調's kind asks; its way to another regulation is the free Code, where the
        // agreement, whose text holds no slot for a date, is told it prints none, never asked for one.
        {"編集's kind question: an agreement without a date slot under the free Code",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", mine}, {"2", "70", mine}}, {{"70", "2019/1/1"}});
             insertRow(*gConn, s("代表労働者の選択"), {{"代表労働者区分", s("1")}});
             msgs.answer(ui::Answer::No);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 testing_support::standOnRecord(w, s("70"));
                 testing_support::pressByAccessKey(w->cmdEdit);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return w->Option1[1]->isEnabled(); }));
                 testing_support::clickOption(w->Option1[1]);
                 clickLikeAPerson(w->cmdUpdate);
                 EXPECT_FALSE(w->cmdAdd->isVisible());
                 typedAndStored(w, w->txtFields[0], named(msgs.last().text, "Codeを空いているCode (\\d\\d)にして［更新］"));
             });
             const QString asked = msgs.last().text;
             EXPECT_FALSE(asked.contains(s("入れてください"))) << asked.toStdString();
             EXPECT_TRUE(asked.contains(s("である調「%1」の本文には日付を入れるところ（☆0030☆）がないので、日付は印刷しません。").arg(mine)))
                 << asked.toStdString();
         },
         {{"1", "71", {}}, {"2", "70", {kept}}}},
        // Two records of である調 under 70 (an older file): データ作成 names them; the one it does not
        // print is deleted as it says, the text and the dates staying with the other.
        {"two records of one Code in one style: the second deleted",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", kNew}}, {{"70", "2019/1/1"}});
             secondRecord("1", "70", mine);
             ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
             // What the Code holds beside its records: its text, its composition, its dates.
             const auto held = [] {
                 QStringList out;
                 for (const char* table : {"章", "条", "項", "作成データ補助～条", "施行日"})
                     out << testing_support::queryLines(*gConn, s("select * from %1 where 規程Code = '70'").arg(s(table)));
                 return out;
             };
             const QStringList text = held();
             const QString said = buildAtTheExportWindow(msgs, 0, kNew);
             EXPECT_TRUE(said.contains(s("である調のCode 70には、規程の記録が2件あります。"))) << said.toStdString();
             takeEvery(said);
             EXPECT_TRUE(msgs.last().text.contains(s("削除するのはこの記録だけで"))) << msgs.last().text.toStdString();
             EXPECT_EQ(testing_support::queryLines(*gConn, s("select 規程 from 規程 where Code = '70'")), QStringList{kNew});
             EXPECT_EQ(held(), text);
             dated(s("70"), "2024/4/1");
         },
         {{"1", "70", {kept, fresh}}}},
        // A Code changed on one of two records of である調 under 70 (an older file) is refused: the text and
        // the dates are the Code's, no one record's. As the refusal says, the entry given up, the other
        // record deleted, then the Code of the one left changed: the regulation moves whole.
        {"編集 of the Code of one of two records of one style: the other deleted first",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", kNew}}, {{"70", "2019/1/1"}});
             secondRecord("1", "70", mine);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 standOnNamed(w, s("70"), quotedValue(mine));
                 testing_support::pressByAccessKey(w->cmdEdit);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtFields[0]->isEnabled(); }));
                 const QStringList before = testing_support::allTables(*gConn);
                 testing_support::typeOver(w->txtFields[0], s("71"));
                 testing_support::pressByAccessKey(w->cmdUpdate);
                 EXPECT_FALSE(w->cmdAdd->isVisible());
                 EXPECT_EQ(testing_support::allTables(*gConn), before);
                 const QString said = msgs.last().text;
                 EXPECT_TRUE(said.contains(s("である調のCode 70には、規程の記録が2件あります。"))) << said.toStdString();
                 const QRegularExpressionMatch record =
                     QRegularExpression(s("［ｷｬﾝｾﾙ］で編集をやめ、規程(\\d+)(.+?)を選んで［削除］を押し、［はい］を押してください。"
                                          "そのあと、残った記録のCodeを変えてください。"))
                         .match(said);
                 ASSERT_TRUE(record.hasMatch()) << said.toStdString();
                 testing_support::pressByAccessKey(w->cmdCancel);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); }));
                 standOnNamed(w, record.captured(1), record.captured(2));
                 testing_support::pressByAccessKey(w->cmdDelete);
                 EXPECT_TRUE(QTest::qWaitFor([&] { return !standsOn(w, record.captured(1), record.captured(2)); }));
                 EXPECT_TRUE(edit(w, record.captured(1), s("71"), {}, {}));
             });
         },
         {{"1", "71", {kept}}}},
        // The import of a Code own holds in the same style by two records: the way deletes the second,
        // then gives own's regulation, in both styles, the free Code.
        {"取込 of a Code the style holds by two records: the second deleted, own's regulation given the free Code",
         ownMovedForTheImport(true), {{"1", "70", {fresh}}, {"1", "71", {kept}}, {"2", "71", {kept}}}},
        // Two regulations under 70, ですます調's by two records whose first is another regulation than
        // である調's: the way to part them deletes the second record, then moves the one left.
        {"two regulations under one Code, ですます調's by two records: the second deleted, the first moved",
         [&](MessageRecorder& msgs) {
             own({{"1", "70", kNew}, {"2", "70", mine}}, {{"70", "2019/1/1"}});
             secondRecord("2", "70", kNew);
             for (const char* style : {"1", "2"})
                 ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
             const QString free = codeTyped(takeEvery(buildAtTheExportWindow(msgs, 0, kNew)));
             EXPECT_EQ(free, s("71"));
             // No record is left under 70 without its text.
             EXPECT_EQ(testing_support::queryLines(*gConn, s("select 文章形式Code, Code, 規程 from 規程 order by 文章形式Code, Code")),
                       (QStringList{s("1|70|%1").arg(kNew), s("2|71|%1").arg(mine)}));
             dated(free, "2024/4/1");
         },
         {{"1", "70", {kept}}, {"2", "71", {fresh}}}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        MessageRecorder msgs;
        way.follow(msgs);
        for (const auto& p : way.prints) printsItsDates(p.style, s(p.code), p.dates);
    }
}

// 05「賃金規程」 names 70 by its name (◆0001◆) in each style's text; the clerk moves a record of 70
// by keys. A record leaving 70 as another regulation (another 正式名称 typed) leaves the name
// behind: each text goes on printing the name of the regulation it named, and where no
// regulation stays under 70 置換 names the reference. A record leaving as the same regulation, or
// as the one an older file keeps apart from the other style's under 70, takes its own style's
// texts along, and the other style's where that style keeps none.
TEST_F(WaysOut, ANameReferenceKeepsNamingTheRegulationItNamed) {
    const QString mine = s("慶弔見舞金規程");
    const auto movedBy = [&](int style, const char* to, const QString& name) {
        return [=, this](MessageRecorder&) {
            inTheEditor(style, [&](dictionary::frmDic01* w) { EXPECT_TRUE(edit(w, s("70"), s(to), name, name)); });
        };
    };
    const struct {
        const char* what;
        std::vector<Held> held;
        std::function<void(MessageRecorder&)> follow;
        QString prints1, prints2;  // the name 05 prints in each style; empty: 置換 names the reference
    } cases[] = {
        {"renamed, then moved to the free Code as 編集's question says, ですます調 keeping 70", {{"1", "70", mine}, {"2", "70", mine}},
         [&](MessageRecorder& msgs) {
             msgs.answer(ui::Answer::No);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 EXPECT_FALSE(edit(w, s("70"), {}, kNew, kNew));
                 // Each regulation named as it would be after the update.
                 EXPECT_TRUE(msgs.last().text.contains(s("更新後は、である調「%1」とですます調「%1」の付則に").arg(kNew)))
                     << msgs.last().text.toStdString();
                 typedAndStored(w, w->txtFields[0], named(msgs.last().text, "Codeを空いているCode (\\d\\d)にして［更新］"));
             });
             EXPECT_TRUE(msgs.last().text.contains(s("別の規程になる規程71「%1」には移らず、引き続き規程70を参照し、ですます調の規程70「%2」の"
                                                     "名前を印刷します。\r文章形式「である調」 賃金規程").arg(kNew, mine)))
                 << msgs.last().text.toStdString();
         },
         mine, mine},
        {"renamed and moved at once, ですます調 keeping 70", {{"1", "70", mine}, {"2", "70", mine}}, movedBy(0, "71", kNew), mine, mine},
        {"renamed and moved at once, no regulation staying", {{"1", "70", mine}}, movedBy(0, "71", kNew), {}, {}},
        // The way the question gives to take the texts along: the same regulation moved, then renamed.
        {"renamed and moved at once, no regulation staying: the texts taken along as the question says", {{"1", "70", mine}},
         [&](MessageRecorder& msgs) {
             msgs.answer(ui::Answer::No);
             inTheEditor(0, [&](dictionary::frmDic01* w) {
                 EXPECT_FALSE(edit(w, s("70"), s("71"), kNew, kNew));
                 const QString said = msgs.last().text;
                 EXPECT_TRUE(said.contains(s("Code 70の規程はなくなるので、置換で、参照先がディクショナリにないと名前が出ます。\r"
                                             "文章形式「である調」 賃金規程 〔条7001・項01〕「慶弔見舞金は、…の定めるところによる。」\r"
                                             "文章形式「ですます調」 賃金規程")))
                     << said.toStdString();
                 named(said, "これらも規程71の名前を印刷するときは、［いいえ］を押し、(正式名称と文章種別を元のまま)にしてCodeだけを変えて");
                 testing_support::typeOver(w->txtFields[1], mine);
                 testing_support::typeOver(w->txtFields[2], mine);
                 clickLikeAPerson(w->cmdUpdate);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); }));
                 EXPECT_TRUE(edit(w, s("71"), {}, kNew, kNew));
             });
         },
         kNew, kNew},
        {"moved as the same regulation, ですます調 keeping 70", {{"1", "70", mine}, {"2", "70", mine}}, movedBy(0, "71", {}), mine, mine},
        {"moved as the same regulation, no regulation staying", {{"1", "70", mine}}, movedBy(0, "71", {}), mine, mine},
        {"an older file's two under 70: moved as the way out データ作成 gives says", {{"1", "70", kNew}, {"2", "70", mine}},
         [&](MessageRecorder& msgs) {
             ASSERT_EQ(composition::composeWholeRegulation(*gConn, s("1"), s("70")).text, QString());
             takeEvery(buildAtTheExportWindow(msgs, 0, kNew));
         },
         kNew, mine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Held> held = c.held;
        held.push_back({"1", "05", s("賃金規程")});
        held.push_back({"2", "05", s("賃金規程")});
        own(held, {{"05", "2019/1/1"}, {"70", "2019/1/1"}});
        for (const char* style : {"1", "2"}) {
            gConn->execute(s("update 項 set 項 = ? where 文章形式Code = ? and 規程Code = '05'"),
                           {s(*style == '1' ? "慶弔見舞金は、◆0001◆の定めるところによる。" : "慶弔見舞金は、◆0001◆の定めるところによります。"), s(style)});
        }
        insertRow(*gConn, s("変数テーブル番号"),
                  {{"Code", s("0001")}, {"規程Code", s("05")}, {"章Code", company::kOutsideChapterCode}, {"条Code", s("7001")},
                   {"項Code", s("01")}, {"種別", s("4")}, {"変換参照■規程Code", s("70")}, {"変換参照■種別", company::kRegulationNameKind}});
        MessageRecorder msgs;
        c.follow(msgs);
        for (const auto& [style, name] : {std::pair{"1", c.prints1}, std::pair{"2", c.prints2}}) {
            SCOPED_TRACE(style);
            if (name.isEmpty()) {
                EXPECT_TRUE(composition::composeWholeRegulation(*gConn, s(style), s("05")).text.isEmpty());
                EXPECT_EQ(exporting::createDocumentData(*gConn, s(style), s("05"), false).text, QString());
                const auto unresolved = exporting::runReplacement(*gConn, s(style), s("05"));
                EXPECT_EQ(unresolved.size(), 1u);
                for (const exporting::UnresolvedReference& r : unresolved)
                    EXPECT_TRUE(r.text().contains(exporting::kNotInDictionary)) << r.text().toStdString();
                continue;
            }
            const QString ends = *style == '1' ? s("による。") : s("によります。");
            EXPECT_TRUE(testing_support::holds(printedDocument(s(style), s("05")), s("慶弔見舞金は、%1の定めるところ%2").arg(name, ends)));
        }
    }
}

// Two regulations an older file keeps under 70, each on its style's list and composed, ですます調's
// built by an earlier データ作成 -- another name, or an agreement beside a regulation. データ作成 of
// である調's names the two; the clerk follows its way with the keys (ディクショナリ管理, ですます調's
// record 編集, the free Code, 更新, はい): ですます調's regulation moves whole -- its record with
// its place on the list, its composition and its built data, nothing else changed and the dates
// staying -- and each prints through the buttons without composing anything again.
TEST_F(WaysOut, TheWayOutOfTwoRegulationsMovesTheOtherStyleWhole) {
    const struct {
        const char* what;
        const char* kind2;
        QString name2;
    } pairs[] = {{"another name", "1", s("慶弔見舞金規程")}, {"an agreement beside a regulation", "2", kNew}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.what);
        own({{"1", "70", kNew}, {"2", "70", pair.name2, pair.kind2}}, {{"70", "2019/1/1"}});
        insertRow(*gConn, s("代表労働者の選択"), {{"代表労働者区分", s("1")}});
        for (const char* style : {"1", "2"}) ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
        ASSERT_FALSE(exporting::createDocumentData(*gConn, s("2"), s("70"), false));
        // What the way is to make of the company: ですます調's rows of 70 under 71, all else as it is.
        gConn->BeginTrans();
        gConn->execute(s("update 規程 set Code = '71' where 文章形式Code = '2' and Code = '70'"));
        for (const char* table : {"前文", "章", "条", "項", "号", "号の細分丸", "号の細分イロハ", "作成データ補助～条", "作成データ補助項～",
                                  "作成データ置換前", "作成データ"})
            gConn->execute(s("update %1 set 規程Code = '71' where 文章形式Code = '2' and 規程Code = '70'").arg(s(table)));
        const QStringList expected = testing_support::allTables(*gConn);
        gConn->RollbackTrans();

        MessageRecorder msgs;
        QString said;
        {
            ProgramRuns run;
            run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
                testing_support::clickOption(w->Option2[0]);
                testing_support::clickEntry(w->DataList1, kNew);
                testing_support::pressByAccessKey(w->Command5);  // データ作成
                ASSERT_TRUE(QTest::qWaitFor([&] { return !msgs.empty(); }));
                said = msgs.last().text;
                testing_support::pressByAccessKey(w->Command2);  // 閉じる, as the message says first
            });
            run.open(new exporting::frmExport);
        }
        ASSERT_TRUE(said.contains(s("ですます調の規程70%1のCodeを空いているCode 71に変えてください。").arg(quotedValue(pair.name2))))
            << said.toStdString();
        const QString free = codeTyped(takeEvery(said));
        EXPECT_EQ(testing_support::allTables(*gConn), expected);

        // The dates of the Code it left stay; the clerk gives the moved one its own.
        dated(free, "2024/4/1");
        const auto prints = [&](const char* style, const QString& code, const QString& kind, const char* date) {
            SCOPED_TRACE(style);
            const QStringList texts = testing_support::printedByTheButtons(*gConn, s(style), code);
            EXPECT_EQ(supplementary(texts), kind == s("1") ? supplementaryOf(s(style), {s(date)}) : QStringList())
                << texts.join(s("/")).toStdString();
            EXPECT_TRUE(testing_support::holds(texts, text(s(style))));
        };
        prints("1", s("70"), s("1"), "平成31年1月1日");
        prints("2", free, s(pair.kind2), "令和06年4月1日");
    }
}

// Two regulations an older file holds under one Code -- another name, or an agreement beside a
// regulation -- are named before anything prints: データ作成, 置換 and Word of either, and
// 日付の設定 of the Code, each say so with the way out and write nothing; 新規作成 from the company
// says what it carried.
TEST_F(WaysOut, TwoRegulationsUnderOneCodeAreNamedBeforeAnythingPrints) {
    const QString mine = s("慶弔見舞金規程");
    const auto twoAt70 = [&](const char* kind2, const QString& name2) {
        own({{"1", "70", kNew}, {"2", "70", name2, kind2}}, {{"70", "2019/1/1"}});
        // An agreement whose text holds no slot for a date prints none, and is said to.
        return QStringList{s("Code 70には、である調「%1」とですます調「%2」の二つの規程があります。").arg(kNew, name2),
                           s(*kind2 == '1' ? "このままでは二つとも同じ施行日（平成31年1月1日）を印刷します。"
                                           : "このままでは一方に入れた日付がもう一方の日付にもなります（ですます調"),
                           s("ですます調の規程70「%1」のCodeを空いているCode 71に変えてください。").arg(name2)};
    };
    const struct {
        const char* what;
        std::function<QStringList()> arrange;  // what the message says
    } pairs[] = {
        {"another name", [&] { return twoAt70("1", mine); }},
        {"an agreement beside a regulation", [&] { return twoAt70("2", kNew); }},
        // Two records of である調 under 70: the text and the dates serve both, the first's names print.
        {"two records of one style",
         [&] {
             own({{"1", "70", kNew}, {"2", "70", kNew}}, {{"70", "2019/1/1"}});
             secondRecord("1", "70", mine);
             return QStringList{s("である調のCode 70には、規程の記録が2件あります。"),
                                s("　2件目：「%1」（正式名称「%1」）").arg(mine),
                                s("規程70「%1」（正式名称「%1」）を選んで［削除］を押し、［はい］を押してください。").arg(mine)};
         }},
    };
    const struct {
        const char* what;
        std::function<void(exporting::frmExport*, ProgramRuns&)> press;
    } doors[] = {
        {"データ作成", [](exporting::frmExport* w, ProgramRuns&) { clickLikeAPerson(w->Command5); }},
        {"置換", [](exporting::frmExport* w, ProgramRuns&) { clickLikeAPerson(w->Command4); }},
        {"Word", [](exporting::frmExport* w, ProgramRuns&) { clickLikeAPerson(w->Command1); }},
        {"日付の設定",
         [](exporting::frmExport* w, ProgramRuns& run) {
             run.answer<company::frmKakusyusettei>([&](company::frmKakusyusettei* settings) {
                 clickLikeAPerson(settings->Command4);
             });
             testing_support::pressByAccessKey(w->Command7);
             EXPECT_TRUE(run.backIn(w));
         }},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.what);
        const QStringList says = pair.arrange();
        for (const char* style : {"1", "2"}) ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
        // 置換 and Word find the data built, as an earlier build could leave them.
        exporting::createDocumentData(*gConn, s("1"), s("70"), false);
        for (const auto& door : doors) {
            SCOPED_TRACE(door.what);
            const QStringList before = testing_support::allTables(*gConn);
            MessageRecorder msgs;
            ProgramRuns run;
            run.answer<exporting::frmExport>([&](exporting::frmExport* w) {
                testing_support::clickOption(w->Option2[0]);
                testing_support::clickEntry(w->DataList1, kNew);
                door.press(w, run);
            });
            run.open(new exporting::frmExport);
            ASSERT_EQ(msgs.messages().size(), 1u) << msgs.texts().join(s("/")).toStdString();
            const QString said = msgs.last().text;
            for (const QString& line : says) EXPECT_TRUE(said.contains(line)) << said.toStdString() << "\n" << line.toStdString();
            EXPECT_FALSE(run.shown().contains(s("frmSekoubi")));
            EXPECT_EQ(testing_support::allTables(*gConn), before);
        }
        // 新規作成 from this company says what it carried, and the way from the main window.
        MessageRecorder msgs;
        ProgramRuns run;
        run.answer<company::frmDBSakusei2>([&](company::frmDBSakusei2* w) {
            testing_support::chooseWithKey(w->Combo1, Qt::Key_End);
            ASSERT_EQ(w->Combo1->currentText(), s("自社"));
            QTest::mouseClick(w->Text1, Qt::LeftButton);
            typeJapanese(w->Text1, s("写し"));
            clickLikeAPerson(w->Command2);  // 作成, and はい to closing 自社 in use and to the new folder
        });
        run.open(new company::frmDBSakusei2);
        const QString said = msgs.texts().filter(says.front()).value(0);
        EXPECT_FALSE(said.isEmpty()) << msgs.texts().join(s("/")).toStdString();
        EXPECT_TRUE(said.contains(s("［会社指定］で『写し』"))) << said.toStdString();
        // In the one box that says the company was made, beside what else it carried.
        EXPECT_EQ(msgs.texts().filter(s("を作成しました。")), QStringList{said}) << msgs.texts().join(s("/")).toStdString();
        EXPECT_TRUE(said.startsWith(s("『写し』を作成しました。\r") + company::carriedCompanyInfo(s("自社")))) << said.toStdString();
        company::deleteCompany(s("写し"));
    }
}


// 他社 holds である調's 70 by two records (an older file), 「通勤手当支給規程」 first, whose names its documents
// print; the import's list names each. The clerk chooses the second: the question before the copy names
// both and which comes -- the first, with the text --, いいえ writing nothing; はい brings it, one record.
// Where ですます調 holds 70 as the same regulation, the question says that too.
TEST_F(WaysOut, TheImportOfACodeTheSourceHoldsTwoRecordsOfSaysWhichComes) {
    const QString mine = s("慶弔見舞金規程");
    for (const bool joining : {false, true}) {
        SCOPED_TRACE(joining ? "joining ですます調's regulation" : "alone");
        if (joining)
            own({{"2", "70", kNew}}, {{"70", "2019/1/1"}});
        else
            own({}, {});
        {
            auto source = db::Connection::open(companyDbPath(s("他社")));
            insertRow(*source, s("規程"), {{"文章形式Code", s("1")}, {"Code", s("70")}, {"規程", mine}, {"正式名称", mine},
                                          {"変更フラグ", 1}, {"選択フラグ", 0}, {"文章種別", s("1")}});
            source->Close();
        }
        MessageRecorder msgs;
        msgs.answer(ui::Answer::Yes);  // 『他社』を指定します。
        msgs.answer(ui::Answer::No);
        importByTheWizard(true, mine);
        const QStringList asked = msgs.texts().filter(s("規程の記録が2件"));
        ASSERT_EQ(asked.size(), 2) << msgs.texts().join(s("/")).toStdString();
        EXPECT_EQ(asked[0], asked[1]);
        for (const QString& line :
             {s("取り込み元の会社のである調のCode 70には、規程の記録が2件あります。\r　1件目：「%1」（正式名称「%1」）\r"
                "　2件目：「%2」（正式名称「%2」）\r").arg(kNew, mine),
              s("取り込むのは1件目の記録「%1」と、その前文・章以下のデータです").arg(kNew),
              joining ? s("ですます調には、同じCodeの規程70「%1」があります。").arg(kNew) : s("\r\r取り込みますか？")})
            EXPECT_TRUE(asked[0].contains(line)) << asked[0].toStdString() << "\n" << line.toStdString();
        for (const ui::Message& box : msgs.messages())
            if (box.text == asked[0]) EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(testing_support::queryLines(*gConn, s("select 規程 from 規程 where 文章形式Code = '1'")), QStringList{kNew});
        if (!joining) dated(s("70"), "2024/4/1");
        printsItsDates("1", s("70"), {s(joining ? "平成31年1月1日" : "令和06年4月1日")});
    }
}

// である調 holds 70 by two records (an older file), the first the regulation ですます調 holds under 70, which
// the Code prints. The clerk renames the second in its editor: its record alone changes, nothing is asked
// of ですます調's regulation, which keeps its names; the two records are then named before a print, and
// the way followed, both styles print one regulation.
TEST_F(WaysOut, AnEditOfARecordTheCodeDoesNotPrintLeavesTheOtherStyle) {
    const QString mine = s("慶弔見舞金規程");
    own({{"1", "70", kNew}, {"2", "70", kNew}}, {{"70", "2019/1/1"}});
    secondRecord("1", "70", mine);
    MessageRecorder msgs;
    inTheEditor(0, [&](dictionary::frmDic01* w) {
        standOnNamed(w, s("70"), quotedValue(mine));
        testing_support::pressByAccessKey(w->cmdEdit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtFields[0]->isEnabled(); }));
        testing_support::typeOver(w->txtFields[1], s("出張旅費規程"));
        testing_support::typeOver(w->txtFields[2], s("出張旅費規程"));
        testing_support::pressByAccessKey(w->cmdUpdate);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdAdd->isVisible(); }));
    });
    EXPECT_TRUE(msgs.empty()) << msgs.texts().join(s("/")).toStdString();
    EXPECT_EQ(testing_support::queryLines(*gConn, s("select 文章形式Code, 規程, 正式名称 from 規程 order by 文章形式Code, ID")),
              (QStringList{s("1|%1|%1").arg(kNew), s("1|出張旅費規程|出張旅費規程"), s("2|%1|%1").arg(kNew)}));
    for (const char* style : {"1", "2"}) ASSERT_EQ(composition::composeWholeRegulation(*gConn, s(style), s("70")).text, QString());
    takeEvery(buildAtTheExportWindow(msgs, 0, kNew));
    for (const char* style : {"1", "2"}) {
        printsItsDates(style, s("70"), {s("平成31年1月1日")});
        EXPECT_TRUE(testing_support::holds(printedDocument(s(style), s("70")), kNew));
    }
}

}  // namespace
}  // namespace import_test
