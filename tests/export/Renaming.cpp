#include "Renaming.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dictionary/frmDic01.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"

namespace export_test {

void renameInTheDictionary(testing_support::MessageRecorder& messages, const QString& style, const QString& code,
                           const QString& formalName) {
    const size_t before = messages.messages().size();
    gBunshoCode = style;
    dictionary::frmDic01 w;
    w.load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    testing_support::clickLikeAPerson(w.cmdFirst);
    for (int i = 0; i < 100 && w.txtFields[0]->text() != code && w.cmdNext->isEnabled(); ++i)
        testing_support::clickLikeAPerson(w.cmdNext);
    ASSERT_EQ(w.txtFields[0]->text(), code);
    testing_support::clickLikeAPerson(w.cmdEdit);
    QLineEdit* field = w.txtFields[2];
    testing_support::clickLikeAPerson(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : formalName) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    testing_support::clickLikeAPerson(w.cmdUpdate);
    EXPECT_EQ(messages.messages().size(), before) << messages.texts().join(QStringLiteral("/")).toStdString();
    EXPECT_EQ(gConn->scalar(QStringLiteral("select 正式名称 from 規程 where 文章形式Code = ? and Code = ?"), {style, code})
                  .toString(),
              formalName);
}

}  // namespace export_test
