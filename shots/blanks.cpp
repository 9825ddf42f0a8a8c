// Pictures of the refusals of a value that shows nothing, for a person to look at: the chapter
// editor refusing 「　」 where it is typed, the shipped preamble's editor refusing a piece of a
// zero-width space, and データ作成 naming a preamble's phrase of blanks with its way out.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "company/Levels.h"
#include "composition/Compose.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic03.h"
#include "export/DocumentData.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

class BlankShots : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openCompany();
    }
};

QString shotPath(const QString& name) {
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".png"));
}

// The next message box, as it shows over `window`: both pictures saved, the box answered OK.
void shootTheRefusal(QWidget* window, const QString& name) {
    QTimer::singleShot(0, [window, name] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box->grab().save(shotPath(name));
        window->grab().save(shotPath(name + QStringLiteral("-window")));
        box->accept();
    });
}

}  // namespace

TEST_F(BlankShots, TheEditorsRefuseAValueThatShowsNothing) {
    dictionary::frmDic03 chapters(company::Kind::Chapter,
                                  company::ElementKey::fromCodes(QStringLiteral("1"), QStringLiteral("01"), {}));
    showActive(chapters);
    clickLikeAPerson(chapters.cmdEdit);
    typeOver(chapters.txtFields[1], QStringLiteral("\u3000"));
    shootTheRefusal(&chapters, QStringLiteral("blank-chapter"));
    clickLikeAPerson(chapters.cmdUpdate);
    chapters.close();

    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    dictionary::frmDic02 preamble;
    showActive(preamble);
    clickLikeAPerson(preamble.Text1[1]);
    preamble.Text1[1]->setPlainText(QStringLiteral("\u200B"));
    shootTheRefusal(&preamble, QStringLiteral("blank-preamble-piece"));
    clickLikeAPerson(preamble.Command2);
    preamble.close();
}

TEST_F(BlankShots, DataCreationNamesAPreamblePhraseOfBlanks) {
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, QStringLiteral("1"), QStringLiteral("51")).text, QString());
    gConn->execute(QStringLiteral("update 変数テーブル語句 set 設定内容 = ? where 規程Code = '51' and Code = '0025'"),
                   {QStringLiteral("\u3000")});
    const ui::Refusal r = exporting::createDocumentData(*gConn, QStringLiteral("1"), QStringLiteral("51"), false);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box->grab().save(shotPath(QStringLiteral("blank-preamble-phrase")));
        box->accept();
    });
    ui::refuse(r);
}
