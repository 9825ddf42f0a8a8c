#pragma once
// What データ作成 refuses of the texts the documents print: the title (the regulation's 正式名称,
// on the cover, in the contents and above the body), an article whose heading is empty once
// read as the editors store it (company::storedHeading), a chapter without its name, a 前文, 項
// or lower element of no text, and a piece of an element stored in pieces that holds no text and
// stands for no template. Empty, NULL, or of characters that show nothing alone
// (jptext::showsNothingAlone: blanks, what draws nothing, a mark with no letter to sit on, a
// 外字): an older or hand-edited file may hold one, and the document would print 「第２章  　」,
// a number before nothing, a cover without its title, or a template's placeholder where the
// text should be. Every such element is named at once, in document order, with what it holds
// by its code points and where it is typed in ディクショナリ管理.

#include <QString>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Where.h"

namespace exporting {

// The condition, over a line e of a table of lines (the statement names it e), that the line
// holds no text where its element's text stands: neither a character that shows nor a
// template slot. Not for the terminator, the chapter that prints no heading, nor the article,
// whose heading is read as stored (readHeadingsAsStored, DocumentData.cpp).
db::Where showsNoText();

// The refusal of データ作成 of the regulation in the style for the lines of `into` (a table
// of lines) whose 順番 are given: each element, or piece of one, once, in document order,
// named as the messages name it by the numbers these lines give it (the title by its
// regulation), with what is empty or what it holds and where it is typed -- the element's row on
// its level's page of ディクショナリ管理, the title and the preamble on the regulations' page --,
// reached from the main window once the export window is closed,
// and the way back to データ作成. At most twenty are named; the next データ作成 names the rest.
// Reads only.
QString emptyTextRefusal(db::Connection& conn, const QString& into, const QString& style, const QString& code,
                         std::vector<int> orders);

// The refusal of データ作成 for the company values of 基本設定 that are not empty but show nothing
// (jptext::showsNoCharacter), as an older file may hold them: the documents print each where it
// stands (a ☆ marker of the texts, the cover, the notification, an agreement's signatures), and
// would print nothing there, or blanks. Every such field named at once with what it holds, and
// where it is typed from the export window (［基本設定・日付設定］, then 「各種設定」's
// ［基本設定の編集］). Empty when there is none. Reads only.
QString blankCompanyValueRefusal(db::Connection& conn);

}  // namespace exporting
