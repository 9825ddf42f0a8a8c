// The company in use stays in use through what only copies it or makes nothing: a 新規作成 or a
// 会社指定 that is cancelled or refused at any of its steps, and a backup or a compaction of it,
// whether it is made or refused. The windows are opened from the main window and driven with
// clicks and keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/frmMain01.h"
#include "company/frmBackup.h"
#include "company/CompanyData.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmSaiteki.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace {

using namespace testing_support;

QString s(const char* t) { return QString::fromUtf8(t); }

const QString kInUse = s("自社");
const QString kOther = s("他社");

class CompanyInUse : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        main = std::make_unique<app::frmMain01>();
        gMainForm = main.get();
        main->Form_Activate();
        // Opened while the main window follows.
        makeCompany(kOther);
        openCompany(kInUse);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override {
        gMainForm = nullptr;
        main.reset();
        ProgramFolder::TearDown();
        QDir::setCurrent(QDir::tempPath());
    }
    std::unique_ptr<app::frmMain01> main;
};

// 新規作成 from the main window's menu by its shortcut (the question answered as queued), its
// first page answered by `first` and the page after it, where there is one, by `second`.
void newCompany(ProgramRuns& run, app::frmMain01& main, std::function<void(company::frmDBSakuseiSub*)> first) {
    run.answer<company::frmDBSakuseiSub>(std::move(first));
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
}

// The first page: 標準データ or ユーザー作成データ and 次へ, the next page driven by `then`.
template <class Page>
std::function<void(company::frmDBSakuseiSub*)> nextPage(ProgramRuns& run, int source, std::function<void(Page*)> then) {
    return [&run, source, then](company::frmDBSakuseiSub* w) {
        clickOption(w->Option1[size_t(source)]);
        run.answer<Page>(then);
        clickLikeAPerson(w->Command2);
    };
}

// A name typed on the second page and 作成.
template <class Page>
void create(Page* page, const QString& name) {
    typeOver(page->Text1, name);
    clickLikeAPerson(page->Command2);
}

// ﾊﾞｯｸｱｯﾌﾟ from the File menu, the company in use chosen and OK; `after` follows in the window
// where it stays open.
void backUp(ProgramRuns& run, app::frmMain01& main, std::function<void(company::frmBackup*)> after = {}) {
    run.answer<company::frmBackup>([after](company::frmBackup* w) {
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_End})
            if (w->Combo1->currentText() != kInUse) chooseWithKey(w->Combo1, key);
        ASSERT_EQ(w->Combo1->currentText(), kInUse);
        clickLikeAPerson(w->cmdOK);
        if (after) after(w);
    });
    main.mnuFileNo[3]->trigger();
}

// 最適化 from the File menu, the company in use chosen in its list and 最適化 pressed by Enter.
void compact(ProgramRuns& run, app::frmMain01& main) {
    run.answer<company::frmSaiteki>([](company::frmSaiteki* w) {
        clickEntry(w->List1, kInUse);
        QTest::keyClick(w->List1, Qt::Key_Return);
    });
    main.mnuFileNo[4]->trigger();
}

// 会社指定 from the File menu by its shortcut (the question answered as queued), its page
// driven by `then`.
void chooseCompany(ProgramRuns& run, app::frmMain01& main, std::function<void(company::frmDBSentaku*)> then) {
    run.answer<company::frmDBSentaku>(std::move(then));
    QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
}

TEST_F(CompanyInUse, WhatMakesNothingABackupAndACompactionLeaveTheCompanyInUseOpen) {
    const struct {
        const char* way;
        std::function<void(ProgramRuns&, app::frmMain01&, MessageRecorder&)> run;
        QStringList said;  // the boxes' titles, each answered as queued (はい, OK)
        bool made;         // a new company was made: the company in use is closed, as asked
    } cases[] = {
        {"新規作成, はい, キャンセル on the first page",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             newCompany(run, main, [](company::frmDBSakuseiSub* w) { clickLikeAPerson(w->Command3); });
         },
         {s("データ指定の確認")}, false},
        {"新規作成 from the template, a name the list holds refused, キャンセル",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             newCompany(run, main, nextPage<company::frmDBSakusei>(run, 0, [](company::frmDBSakusei* page) {
                            create(page, kOther);
                            clickLikeAPerson(page->Command3);
                        }));
         },
         {s("データ指定の確認"), s("名前の変更"), s("閉じる確認")}, false},
        {"新規作成 from the template, いいえ to the folder's question, キャンセル",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder& boxes) {
             boxes.answer(ui::Answer::Yes);
             boxes.answer(ui::Answer::No);
             newCompany(run, main, nextPage<company::frmDBSakusei>(run, 0, [](company::frmDBSakusei* page) {
                            create(page, s("新会社"));
                            clickLikeAPerson(page->Command3);
                        }));
         },
         {s("データ指定の確認"), s("ファイル作成の確認"), s("閉じる確認")}, false},
        {"新規作成 from another company's data that no editor gives, refused, キャンセル",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             auto other = db::Connection::open(companyDbPath(kOther));
             other->execute(s("update 章 set Code = '1' where 文章形式Code = '1' and 規程Code = '01' and Code = '01'"));
             other->Close();
             newCompany(run, main, nextPage<company::frmDBSakusei2>(run, 1, [](company::frmDBSakusei2* page) {
                            chooseWithKey(page->Combo1, Qt::Key_Home);
                            ASSERT_EQ(page->Combo1->currentText(), kOther);
                            // The list closed, the person's click on the page brings it to the front.
                            page->activateWindow();
                            ASSERT_TRUE(QTest::qWaitForWindowActive(page));
                            create(page, s("新会社"));
                            clickLikeAPerson(page->Command3);
                        }));
         },
         {s("データ指定の確認"), s("ファイル作成の確認"), ui::kFailureTitle, s("閉じる確認")}, false},
        {"ﾊﾞｯｸｱｯﾌﾟ of the company in use, made",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) { backUp(run, main); },
         {s("バックアップの確認"), s("バックアップ完了")}, false},
        {"ﾊﾞｯｸｱｯﾌﾟ of the company in use, refused for a link to nothing in its folder, ｷｬﾝｾﾙ",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             ASSERT_TRUE(QFile::link(QDir(gAppPath).filePath(s("どこにもない")),
                                     QDir(companyFolder(kInUse)).filePath(s("リンク"))));
             backUp(run, main, [](company::frmBackup* w) { clickLikeAPerson(w->cmdCancel); });
         },
         {s("バックアップの確認"), s("バックアップの確認")}, false},
        {"会社指定, はい, キャンセル",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             chooseCompany(run, main, [](company::frmDBSentaku* w) { pressByAccessKey(w->Command3); });
         },
         {s("データ指定の確認")}, false},
        {"会社指定, はい, a file that is no company's refused, キャンセル",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder& boxes) {
             QFile other(companyDbPath(kOther));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
             other.write("no database");
             other.close();
             chooseCompany(run, main, [&boxes](company::frmDBSentaku* w) {
                 clickEntry(w->List1, kOther);
                 pressByAccessKey(w->Command2);
                 // The access key presses its button a moment later.
                 ASSERT_TRUE(QTest::qWaitFor([&boxes] { return boxes.messages().size() == 3; }));
                 pressByAccessKey(w->Command3);
             });
         },
         {s("データ指定の確認"), s("会社指定の確認"), ui::kFailureTitle}, false},
        {"最適化 of the company in use, made",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) { compact(run, main); },
         {s("データ最適化の確認"), s("データ最適化の確認"), s("データ最適化の確認")}, false},
        {"最適化 of the company in use, refused for a work file left by one broken off, ｷｬﾝｾﾙ",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             QFile left(company::workFilePath(companyDbPath(kInUse)));
             ASSERT_TRUE(left.open(QIODevice::WriteOnly));
             left.close();
             run.answer<company::frmSaiteki>([](company::frmSaiteki* w) {
                 clickEntry(w->List1, kInUse);
                 QTest::keyClick(w->List1, Qt::Key_Return);
                 clickLikeAPerson(w->Command1);
             });
             main.mnuFileNo[4]->trigger();
         },
         {s("データ最適化の確認"), s("データ最適化の確認"), s("処理の中止")}, false},
        // As asked: the company in use closes for the company made.
        {"新規作成 from the template, made",
         [](ProgramRuns& run, app::frmMain01& main, MessageRecorder&) {
             newCompany(run, main, nextPage<company::frmDBSakusei>(
                                       run, 0, [](company::frmDBSakusei* page) { create(page, s("新会社")); }));
         },
         {s("データ指定の確認"), s("ファイル作成の確認")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        if (!currentCompany().isOpen()) openCompany(kInUse);
        MessageRecorder boxes;
        {
            ProgramRuns run;
            run.fromTheMainWindow();
            c.run(run, *main, boxes);
            // The person's click on the main window brings it to the front again.
            main->activateWindow();
            ASSERT_TRUE(run.backIn(main.get()));
        }
        QStringList titles;
        for (const ui::Message& m : boxes.messages()) titles << m.title;
        EXPECT_EQ(titles, c.said) << boxes.texts().join(s(" / ")).toStdString();
        EXPECT_EQ(QFileInfo::exists(companyDbPath(s("新会社"))), c.made);
        if (c.made) {
            EXPECT_FALSE(currentCompany().isOpen());
            EXPECT_EQ(main->panel1(), kNoCompanyPrompt);
            continue;
        }
        if (!gConn) {
            ADD_FAILURE() << "the company in use was closed";
            continue;
        }
        EXPECT_EQ(currentCompany().name(), kInUse);
        EXPECT_GT(gConn->scalar(s("select count(*) from 規程")).toInt(), 0);
        EXPECT_EQ(main->panel1(), kInUse);
        EXPECT_TRUE(main->taskButtonsEnabled());
    }
}

}  // namespace
