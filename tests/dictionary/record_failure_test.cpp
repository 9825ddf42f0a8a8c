// The dictionary's record editors with each statement of 更新 and 削除 failing in turn, as a
// user meets a failure: clicked through the shown window. A failure before or inside the
// change's transaction leaves every table as it was, says so, and the window shows the rows
// as stored with the user's entry still in place (更新 then stores it); a failure after the
// change was stored leaves the change whole and the window browsing what is stored.

#include <gtest/gtest.h>

#include <QFile>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "DictFixture.h"
#include "dictionary/Entries.h"
#include "dictionary/Kitei.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Hourglass.h"
#include "support/Checks.h"

namespace dict_test {
namespace {

using company::ElementKey;
using company::Kind;
using dictionary::frmDic01;
using dictionary::frmDic03;
using testing_support::MessageRecorder;

QString s(const char* t) { return QString::fromUtf8(t); }

using testing_support::clickLikeAPerson;

// The rows of a snapshot as lines, in order.
QStringList lines(const db::Recordset& rs) { return testing_support::recordLines(rs, QString()); }

// One command of a record editor as the user gives it.
template <typename W>
struct Command {
    const char* name;
    std::function<std::unique_ptr<W>()> make;  // the window as the user opens it
    std::function<void(W&)> arrange;           // what the user does before the command
    std::function<void(W&)> act;               // the command
    // The window's rows and the rows stored, as lines.
    std::function<QStringList(W&)> shown;
    std::function<QStringList()> stored;
    ui::RecordMode modeWhileFailed;  // the mode a failure that changed nothing leaves
};

class RecordFailures : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        everyTable();
        // 70 may be deleted in style 1: not composed there, and nothing refers to it.
        gConn->execute(s("delete from 作成データ補助～条 where 文章形式Code = '1' and 規程Code = '70'"));
        gConn->execute(s("update 号の細分丸 set 号の細分丸 = 'なし' where 規程Code = '75'"));
        m_saved = root() + s("/saved.db");
        gConn->execute(s("VACUUM INTO ?"), {m_saved});
    }

    // Every table as it was saved.
    void restore() {
        gConn->execute(s("ATTACH DATABASE ? AS saved"), {m_saved});
        const db::Recordset tables =
            gConn->query(s("select name from main.sqlite_master where type = 'table' and name <> 'sqlite_sequence'"));
        for (int t = 0; t < tables.RecordCount(); ++t) {
            const QString table = tables.valueAt(t, 0).toString();
            gConn->execute(s("delete from main.\"%1\"").arg(table));
            gConn->execute(s("insert into main.\"%1\" select * from saved.\"%1\"").arg(table));
        }
        gConn->execute(s("delete from main.sqlite_sequence"));
        gConn->execute(s("insert into main.sqlite_sequence select * from saved.sqlite_sequence"));
        gConn->execute(s("DETACH DATABASE saved"));
    }

    template <typename W>
    static std::unique_ptr<W> opened(std::unique_ptr<W> w) {
        w->load();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->activate();
        return w;
    }

    // The command with its 1st statement failing, then its 2nd, and so on, each time in a
    // window opened and arranged afresh, until a run finds no statement left to fail.
    template <typename W>
    void sweep(const Command<W>& c) {
        SCOPED_TRACE(c.name);
        const QStringList before = testing_support::allTables(*gConn);
        QStringList done;   // the tables after the command went through
        QStringList asked;  // the questions it asked on the way (answered はい)
        {
            MessageRecorder msgs;
            auto w = opened(c.make());
            c.arrange(*w);
            msgs.clear();
            c.act(*w);
            asked = msgs.texts();
            done = testing_support::allTables(*gConn);
            ASSERT_TRUE(done != before) << "the command changed nothing: " << msgs.texts().join(s("/")).toStdString();
            restore();
        }
        for (int step = 1;; ++step) {
            ASSERT_LT(step, 400);
            SCOPED_TRACE(step);
            MessageRecorder msgs;
            auto w = opened(c.make());
            c.arrange(*w);
            msgs.clear();
            int seen = 0;
            QString failed;
            gConn->setFaultHook([&](const QString& sql) {
                if (++seen != step) return;
                failed = sql;
                throw db::DbError(s("injected"));
            });
            c.act(*w);
            gConn->setFaultHook({});
            if (seen < step) break;  // no statement was left to fail
            SCOPED_TRACE(failed.left(160).toStdString());
            EXPECT_FALSE(gConn->inTransaction());
            EXPECT_FALSE(ui::hourglassOn());
            // The failure is reported: the 取消 message or its own description.
            EXPECT_TRUE(std::any_of(msgs.messages().begin(), msgs.messages().end(),
                                    [](const ui::Message& m) {
                                        return m.title == ui::kTorikeshiTitle || m.text.contains(s("injected"));
                                    }))
                << "the failure says nothing: " << msgs.texts().join(s("/")).toStdString();
            const QStringList after = testing_support::allTables(*gConn);
            if (after == before) {
                // Nothing written: the rows as stored, the entry as the user made it.
                EXPECT_EQ(w->mode(), c.modeWhileFailed);
                EXPECT_EQ(c.shown(*w), c.stored());
                if (c.modeWhileFailed != ui::RecordMode::Browsing) {
                    msgs.clear();
                    clickLikeAPerson(w->cmdUpdate);
                    EXPECT_EQ(msgs.texts(), asked);
                    EXPECT_EQ(testing_support::allTables(*gConn), done);
                    EXPECT_EQ(c.shown(*w), c.stored());
                    restore();
                }
            } else {
                // Stored whole before the failure: the window browses what is stored.
                EXPECT_EQ(after, done);
                EXPECT_EQ(w->mode(), ui::RecordMode::Browsing);
                EXPECT_EQ(c.shown(*w), c.stored());
                EXPECT_TRUE(w->DataGrid1->isVisible());
                EXPECT_TRUE(w->cmdAdd->isVisible());
                restore();
            }
        }
    }

    QString m_saved;
};

// ---------------------------------------------------------------------------------------
// The regulation records

QStringList regulationsShown(frmDic01& w) {
    QStringList rows = lines(w.adoPrimaryRS);
    // The fields show the current record as stored.
    if (w.mode() == ui::RecordMode::Browsing && !w.adoPrimaryRS.isBOF() && !w.adoPrimaryRS.isEOF()) {
        EXPECT_EQ(w.txtFields[0]->text(), w.adoPrimaryRS.text(2));
        EXPECT_EQ(w.txtFields[1]->text(), w.adoPrimaryRS.text(3));
        EXPECT_FALSE(w.txtFields[1]->isEnabled());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
QStringList regulationsStored() {
    QStringList rows = lines(dictionary::kiteiRecords(*gConn, s("1")));
    std::sort(rows.begin(), rows.end());
    return rows;
}

Command<frmDic01> regulationCommand(const char* name, std::function<void(frmDic01&)> arrange,
                                    std::function<void(frmDic01&)> act, ui::RecordMode mode) {
    return {name,       [] { return std::make_unique<frmDic01>(); },
            arrange,    act,
            regulationsShown, regulationsStored,
            mode};
}

void goTo(frmDic01& w, const char* code) {
    clickLikeAPerson(w.cmdFirst);
    for (int k = 0; k < 5 && w.txtFields[0]->text() != s(code); ++k) clickLikeAPerson(w.cmdNext);
    ASSERT_EQ(w.txtFields[0]->text(), s(code));
}

// Typed into a field the user has clicked into: the field's content replaced.
void typeInto(QLineEdit* field, const QString& text) {
    clickLikeAPerson(field);
    field->selectAll();
    field->insert(text);
}

// ［追加］ with regulation 80 「新しい規程」 typed, as a clerk types it.
void addNewRegulation(frmDic01& w) {
    clickLikeAPerson(w.cmdAdd);
    typeInto(w.txtFields[0], s("80"));
    typeInto(w.txtFields[1], s("新しい規程"));
    typeInto(w.txtFields[2], s("新しい規程の正式名称"));
    clickLikeAPerson(w.Option1[0]);
}

TEST_F(RecordFailures, AddingARegulation) {
    sweep(regulationCommand(
        "追加",
        addNewRegulation,
        [](frmDic01& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Adding));
}

// The same under a Code ですます調 holds for a regulation of the same name with a date: the
// question of one Code read and asked on the way.
TEST_F(RecordFailures, AddingARegulationUnderACodeTheOtherStyleHolds) {
    kitei(s("2"), s("80"), s("新しい規程"), s("新しい規程の正式名称"));
    insert(s("施行日"), {{"文章形式Code", "2"}, {"規程Code", "80"}, {"年月日", "2019/1/1"}});
    QFile::remove(m_saved);
    gConn->execute(s("VACUUM INTO ?"), {m_saved});
    sweep(regulationCommand(
        "追加 under ですます調's 80",
        addNewRegulation,
        [](frmDic01& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Adding));
}

TEST_F(RecordFailures, RecodingARegulation) {
    sweep(regulationCommand(
        "編集 of the Code",
        [](frmDic01& w) {
            goTo(w, "75");
            clickLikeAPerson(w.cmdEdit);
            typeInto(w.txtFields[0], s("72"));
            typeInto(w.txtFields[1], s("名を改めた規程"));
            clickLikeAPerson(w.Option1[1]);
        },
        [](frmDic01& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Editing));
}

// 70 is held by both styles: its 正式名称 and kind changed in である調, the question of one Code
// answered はい, ですます調's record taking them too.
TEST_F(RecordFailures, EditingTheNameAndKindOfARegulationBothStylesHold) {
    sweep(regulationCommand(
        "編集 of 正式名称 and 文章種別",
        [](frmDic01& w) {
            goTo(w, "70");
            clickLikeAPerson(w.cmdEdit);
            typeInto(w.txtFields[2], s("改めた正式名称"));
            clickLikeAPerson(w.Option1[1]);
        },
        [](frmDic01& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Editing));
}

TEST_F(RecordFailures, DeletingARegulation) {
    sweep(regulationCommand(
        "削除", [](frmDic01& w) { goTo(w, "70"); }, [](frmDic01& w) { clickLikeAPerson(w.cmdDelete); },
        ui::RecordMode::Browsing));
}

// ---------------------------------------------------------------------------------------
// The entries below the regulation

Command<frmDic03> entryCommand(const char* name, Kind kind, QStringList parentCodes,
                               std::function<void(frmDic03&)> arrange, std::function<void(frmDic03&)> act,
                               ui::RecordMode mode) {
    const ElementKey parent = ElementKey::fromCodes(s("1"), s("70"), parentCodes);
    return {name,
            [kind, parent] { return std::make_unique<frmDic03>(kind, parent); },
            arrange,
            act,
            [](frmDic03& w) {
                QStringList rows = lines(w.rs1);
                if (w.mode() == ui::RecordMode::Browsing && !w.rs1.isBOF() && !w.rs1.isEOF()) {
                    EXPECT_EQ(w.txtFields[0]->text(), w.rs1.text(s("Code")));
                    EXPECT_FALSE(w.txtFields[1]->isEnabled());
                }
                std::sort(rows.begin(), rows.end());
                return rows;
            },
            [kind, parent] {
                QStringList rows = lines(dictionary::entryRecords(*gConn, kind, parent));
                std::sort(rows.begin(), rows.end());
                return rows;
            },
            mode};
}

TEST_F(RecordFailures, AddingAParagraph) {
    sweep(entryCommand(
        "追加", Kind::Paragraph, {s("01"), s("7000")},
        [](frmDic03& w) {
            clickLikeAPerson(w.cmdAdd);
            typeInto(w.txtFields[1], s("新しい項は☆0001☆による。"));
            clickLikeAPerson(w.chkKaigyou);
        },
        [](frmDic03& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Adding));
}

TEST_F(RecordFailures, EditingAPieceWithItsMarkers) {
    sweep(entryCommand(
        "編集", Kind::Paragraph, {s("01"), s("7000")},
        [](frmDic03& w) {
            clickLikeAPerson(w.cmdLast);
            ASSERT_EQ(w.txtFields[1]->text(), s("★0002★および◆0101◆"));
            clickLikeAPerson(w.cmdEdit);
            typeInto(w.txtFields[1], s("◆0101◆のとおり"));
            clickLikeAPerson(w.chkKaigyou);
        },
        [](frmDic03& w) { clickLikeAPerson(w.cmdUpdate); }, ui::RecordMode::Editing));
}

TEST_F(RecordFailures, DeletingAnArticleWithEverythingBelowIt) {
    sweep(entryCommand(
        "削除", Kind::Article, {s("01")}, [](frmDic03& w) { ASSERT_EQ(w.txtFields[0]->text(), s("7000")); },
        [](frmDic03& w) { clickLikeAPerson(w.cmdDelete); }, ui::RecordMode::Browsing));
}

}  // namespace
}  // namespace dict_test
