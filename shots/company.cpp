// Pictures of the company windows for a person to look at, made by scripts/shots into
// the folder it is given (KISOKU_SHOTS).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include "Road.h"

#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSaiteki.h"
#include "company/frmSekoubi.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

using company::frmBackup;
using company::frmDBSakujyo;
using company::frmDBSakusei;
using company::frmDBSakusei2;
using company::frmDBSakuseiSub;
using company::frmKakusyusettei;
using company::frmKihon;
using company::frmSaiteki;
using company::frmSekoubi;

using namespace testing_support;

namespace {
class CompanyShots : public ProgramFolder {};
}  // namespace

TEST_F(CompanyShots, Windows) {
    MessageRecorder msgs;
    makeCompany(QStringLiteral("株式会社サンプル"));
    openCompany(QStringLiteral("テスト会社"));
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    gSekoubiFlag = true;
    { frmDBSakuseiSub w; shoot(w, QStringLiteral("frmDBSakuseiSub")); }
    { frmDBSakusei w; shoot(w, QStringLiteral("frmDBSakusei")); }
    { frmDBSakusei2 w; shoot(w, QStringLiteral("frmDBSakusei2")); }
    { frmBackup w; shoot(w, QStringLiteral("frmBackup")); }
    {
        // A company chosen: the path the backup will write, beside the tree on its folder.
        frmBackup w;
        w.load();
        w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("株式会社サンプル")));
        shoot(w, QStringLiteral("frmBackup-chosen"), false);
    }
    { frmSaiteki w; shoot(w, QStringLiteral("frmSaiteki")); }
    { frmDBSakujyo w; shoot(w, QStringLiteral("frmDBSakujyo")); }
    { frmKihon w; shoot(w, QStringLiteral("frmKihon")); }
    { frmKakusyusettei w; shoot(w, QStringLiteral("frmKakusyusettei")); }
    {
        frmSekoubi w;
        w.load();
        for (const char* d : {"2009/1/1", "2012/4/1"}) {
            w.cmdAdd_Click();
            w.Text1->setText(QString::fromLatin1(d));
            w.cmdUpdate_Click();
        }
        shoot(w, QStringLiteral("frmSekoubi"));
    }
    {
        // A stored date that reads as no date, first in the list as it was stored.
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('2', '01', 'H32/4/1')"));
        frmSekoubi w;
        shoot(w, QStringLiteral("frmSekoubi-unreadable"));
    }
    {
        // An older file's regulation whose 表示名称 shows nothing: named by its code points.
        gConn->execute(QStringLiteral("update 規程 set 規程 = ? where 文章形式Code = '1' and Code = '01'"),
                       {QString(QChar(0x3000))});
        frmSekoubi w;
        shoot(w, QStringLiteral("frmSekoubi-nameShowsNothing"));
    }
    gSekoubiFlag = false;
}

// 新規作成 from another company's data, made: the completion says that the new company carries
// that company's 基本設定 and how to put its own in place. Picture made-from-another-NN-msg.png.
TEST_F(CompanyShots, MadeFromAnotherCompanysData) {
    makeCompany(QStringLiteral("株式会社サンプル"));
    roads::Road road("made-from-another");
    roads::Boxes boxes(road);
    frmDBSakusei2 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Combo1->setCurrentIndex(w.Combo1->findText(QStringLiteral("株式会社サンプル")));
    roads::click(w.Text1);
    roads::type(w.Text1, "新しい会社");
    roads::click(w.Command2);
    for (const QString& box : boxes.seen()) qInfo().noquote() << box;
}
