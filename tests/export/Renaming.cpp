/*
 * Drives the dictionary's record editor with real clicks and key presses, then checks the outcome
 * in the database and in the message recorder. The other style's name is read before the update,
 * because that decides whether a question is expected. A failed ASSERT only leaves this helper, so
 * a calling test runs on unless it checks for fatal failures.
 */
#include "Renaming.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "dictionary/frmDic01.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/jptext/JpText.h"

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
    // Ends at the code, at the last record or after 100 moves; the assertion below tells a hit
    // from a miss.
    for (int i = 0; i < 100 && w.txtFields[0]->text() != code && w.cmdNext->isEnabled(); ++i)
        testing_support::clickLikeAPerson(w.cmdNext);
    ASSERT_EQ(w.txtFields[0]->text(), code);
    testing_support::clickLikeAPerson(w.cmdEdit);
    QLineEdit* field = w.txtFields[2];
    testing_support::clickLikeAPerson(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    // Each UTF-16 unit is sent as text, since kanji and kana have no key code of their own.
    for (const QChar c : formalName) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const auto formal = [&](const QString& s) {
        return gConn->scalar(QStringLiteral("select 正式名称 from 規程 where 文章形式Code = ? and Code = ?"), {s, code});
    };
    const QVariant other = formal(company::otherStyle(style));
    // Names are compared in shown form, so two that differ only in what jptext::shownForm evens
    // out expect no question.
    const bool asks = other.isValid() && jptext::shownForm(other.toString()) != jptext::shownForm(formalName);
    testing_support::clickLikeAPerson(w.cmdUpdate);
    ASSERT_EQ(messages.messages().size(), before + (asks ? 1 : 0)) << messages.texts().join(QStringLiteral("/")).toStdString();
    EXPECT_EQ(formal(style).toString(), formalName);
    if (!asks) return;
    EXPECT_EQ(messages.last().title, company::kOneCodeTitle);
    if (w.cmdAdd->isVisible()) EXPECT_EQ(formal(company::otherStyle(style)).toString(), formalName);
    messages.forgetLast();
}

}  // namespace export_test
