#pragma once
// The creation-order check of 設定項目の置換 and of the Word output: a regulation whose
// document data refer to a regulation not built yet is refused, with what to build first and
// what can be deselected instead.

#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"

namespace exporting {

// The creation-order check: for every reference of the regulation into another regulation
// whose marker stands in a line of the regulation's document data in the writing style asked
// (any style where none is given), the target
// must have its line in the document data that number it for that line (DocumentNumbers: of
// the line's style where the target's regulation is built in it). The name of a regulation
// (company::namesRegulation) prints without it: it waits for nothing.
struct CreationOrder {
    // "◆code◆" once per such line whose target is missing, in order; empty when every
    // target is there. The message names each in the lists below, never alone.
    QString markers;
    // What to build first: per regulation referred to, in order, its name and the articles
    // referred to, with their Codes in the row views, "賃金規程（◆0113◆ 第１２条〔条0012〕、◆0129◆
    // 第３２条〔条0032〕）": a regulation not built, or built before what is referred to was
    // selected. An article the regulation's document data and composition do not number is
    // named by its heading (「賃金の構成」の条〔条0008〕); a reference to the regulation itself by
    // the regulation's name, as the line that holds it names it ("退職金規程（◆0114◆ 退職金規程）").
    QStringList regulations;
    // Of those, the ones composed in the writing style of the lines, which データ作成 of the export
    // window builds: as the window's choices name them, "種別「規則・規程」・文章形式「である調」の
    // 「退職金規程」".
    QStringList buildHere;
    // Per regulation referred to that is built without what is referred to, for it is not
    // selected there (ElementNames::notSelected): its name and what is not selected, in the same
    // form, "賃金規程（◆0170◆ 第２１条の項「年次有給休暇の期間については、…」（選択されていません）
    // 〔条0021・項01〕）", "就業規則（◆0110◆ 「休暇」の章の「特別休暇」の条（選択されていません）
    // 〔章07・条0054〕）". It is selected again there, not built.
    QStringList unselected;
    // Which levels those are: a chapter or an article (selected again in 条までの設定), a 項
    // or below (in the article's 項以下の設定).
    bool articlesUnselected = false;
    bool paragraphsUnselected = false;
    // Where each such marker stands, in document order, with what it points to:
    // "第３３条第２項〔条0033・項02〕の◆0113◆（賃金規程「休暇等の賃金」の条〔条0021〕）".
    QStringList lines;
    // What can be deselected instead of building the regulations referred to, each element
    // once, in document order, named with the heading of its article or chapter (the row
    // views of 作成・改訂 show headings and Codes, not numbers), with its Codes: the 項 or 号
    // that holds such a reference ("第２９条（遅刻、早退及び欠勤）第３項〔条0029・項03〕"), the
    // article whose only 項 holds one or whose every 項 would go ("第５６条（賃金）〔条0056〕"),
    // the chapter whose every article would go ("第８章（賃金）〔章08〕"). What refers within the regulation to an element that goes,
    // or to one below it, goes too by the same rule, and so does a 項 or 号 worded against
    // the one before it (前項, 前２項, 前号 with one of those it names; 前各項, 前各号 with
    // every one before it), a 項 that introduces its 号 (次の各号, 次に掲げる) with the last
    // of them, and what uses a term defined only in what goes, until nothing left refers to
    // what goes (export/WayOut.h, read in the dictionary's words): followed, the list leaves no
    // marker printed and no article opening with 「前項の…」. A list longer than the message
    // names begins with a part that can go alone. Empty when no article of the regulation
    // would be left.
    QStringList deselect;
};
// The refusal of 設定項目の置換 for the creation order: the sentences, the regulations to
// build first (and how those composed are built in the export window) and what to select again
// in those built, the lines that hold the references,
// then what to deselect instead (each list at most 20, then how many more), or that nothing of
// the regulation would be left.
QString creationOrderMessage(const CreationOrder& order);
CreationOrder creationOrder(db::Connection& conn, const QString& code, const QString& style = {});

}  // namespace exporting
