// Pictures of the questions asked before typing not stored goes, over the window that asks, for a
// person to look at, made by scripts/shots into the folder it is given (KISOKU_SHOTS).

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "company/Levels.h"
#include "company/frmDBSakusei.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

class TypingShots : public ProgramFolder {};

QString s(const char* t) { return QString::fromUtf8(t); }

// The window with what is typed in it, `leave` pressed, and the question it asks saved over it
// (the screen grabbed whole), answered with Enter.
void shootQuestion(ui::Form& w, const std::function<void()>& leave, const QString& name) {
    auto* look = new QTimer;
    look->setInterval(20);
    bool shot = false;
    QObject::connect(look, &QTimer::timeout, [look, name, &shot] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow()) return;
        look->stop();
        look->deleteLater();
        const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
        QDir().mkpath(dir);
        box->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
        QTest::keyClick(box, Qt::Key_Return);
        shot = true;
    });
    look->start();
    leave();
    // An access key presses its button a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&shot] { return shot; })) << name.toStdString();
    shoot(w, name + QStringLiteral("-after"), false);
}

}  // namespace

TEST_F(TypingShots, QuestionsBeforeTypingGoes) {
    openCompany();
    gBunshoCode = s("1");
    {
        dictionary::frmDic01 w;
        showActive(w);
        w.cmdEdit_Click();
        typeOver(w.txtFields[1], s("就業規則（改）"));
        shootQuestion(w, [&w] { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); }, s("question-cancel-editing"));
    }
    {
        dictionary::frmDic03 w(company::Kind::Paragraph,
                               company::ElementKey::fromCodes(s("1"), s("01"), {s("01"), s("0001")}));
        showActive(w);
        w.cmdAdd_Click();
        typeOver(w.txtFields[1], s("従業員は、"));
        shootQuestion(w, [&w] { QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier); }, s("question-cancel-adding"));
    }
    {
        company::frmDBSakusei w;
        showActive(w);
        typeOver(w.Text1, s("株式会社サンプル"));
        shootQuestion(w, [&w] { QTest::keyClick(w.Text1, Qt::Key_Escape); }, s("question-new-company-name"));
    }
    {
        dictionary::frmDic03_goku w;
        showActive(w);
        typeOver(w.Text1, s("手当の名称"));
        shootQuestion(w, [&w] { QTest::mouseClick(w.Command2, Qt::LeftButton); }, s("question-phrase-label"));
    }
}
