#pragma once
// The line end the texts of messages are written with: a carriage return alone. Message boxes
// (MsgBox.h) end a line there, and the procedures that write the texts of refusals and
// questions put it between their lines.

#include <QString>
#include <QStringList>

#include "platform/jptext/JpText.h"

namespace ui {

inline const QString CR = QStringLiteral("\r");

// Entries one to a line, at most `most` of them, then how many more there are ("ほか３件").
inline QString listedAtMost(const QStringList& entries, int most) {
    QString out = entries.mid(0, most).join(CR);
    if (entries.size() > most) out += CR + QStringLiteral("ほか%1件").arg(entries.size() - most);
    return out;
}

// Steps one to a line, each after its number: "\r１．…\r２．…".
inline QString numberedSteps(const QStringList& steps) {
    QString out;
    for (qsizetype i = 0; i < steps.size(); ++i)
        out += CR + jptext::toFullWidthDigits(QString::number(i + 1)) + QStringLiteral("．") + steps[i];
    return out;
}

// What a message says first when it sends the user to a command of the main window while
// windows in front of it keep that command out of reach: the windows to close, in the order the
// user meets them, by the titles they show, and what closing them keeps
// (「組み立てた内容」): "先に「項以下の設定」、「条までの設定」の順に［閉じる］で閉じて、メイン
// 画面に戻ってください。閉じても、組み立てた内容は失われません。"
inline QString closeFirst(const QStringList& titles, const QString& kept) {
    QStringList quoted;
    for (const QString& t : titles) quoted << QStringLiteral("「%1」").arg(t);
    return QStringLiteral("先に%1%2［閉じる］で閉じて、メイン画面に戻ってください。閉じても、%3は失われません。")
        .arg(quoted.join(QStringLiteral("、")), titles.size() > 1 ? QStringLiteral("の順に") : QStringLiteral("を"), kept);
}

// What a message says when it sends the user to commands of the main window (［%1］と［%2］)
// from a window in front of it: that they cannot be pressed meanwhile, then closeFirst.
inline QString outOfReach(const QStringList& commands, const QStringList& titles, const QString& kept) {
    return QStringLiteral("［%1］はメイン画面にあり、この画面を開いている間は押せません。")
               .arg(commands.join(QStringLiteral("］と［"))) +
           closeFirst(titles, kept);
}
inline QString outOfReach(const QString& command, const QStringList& titles, const QString& kept) {
    return outOfReach(QStringList{command}, titles, kept);
}

}  // namespace ui
