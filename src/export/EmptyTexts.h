#pragma once
// What データ作成 refuses of what the documents print: the title (the regulation's 正式名称, on
// the cover, in the contents and above the body), an article whose heading is empty once read as
// the editors store it (company::storedHeading), a chapter without its name, a 前文, 項 or lower
// element of no text, a piece of an element stored in pieces that holds no text and stands for
// no template, the title of another regulation a reference prints, the 表示名称 the lists name
// the regulation by, a company value and a phrase's value. Empty, NULL, or of characters that
// show nothing alone (jptext::showsNothingAlone: blanks, what draws nothing, a mark with no letter
// to sit on, a 外字): an older or hand-edited file may hold one, or an import may bring a phrase's
// value, and the document would print 「第２章  　」, a number before nothing, a cover without its
// title, 「夏季休日（　）」, or a template's placeholder where the text should be. Every such
// value is named at once, with what it holds by its code points and where it is typed. A
// refusal is no failure: nothing is written, and no 取消 follows it.

#include <QString>
#include <optional>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Where.h"

namespace exporting {

// The condition, over a line e of a table of lines (the statement names it e), that the line
// holds no text where its element's text stands: neither a character that shows nor a
// template slot. Not for the terminator, the chapter that prints no heading, nor the article,
// whose heading is read as stored (readHeadingsAsStored, DocumentData.cpp).
db::Where showsNoText();

// The refusal of データ作成 of the regulation in the style for what its document would print as
// nothing, every kind at once: the lines of `into` (a table of lines) whose 順番 are given (each
// element, or piece of one, once), the title of another regulation a reference of these lines
// prints, the regulation's own 表示名称 (every list names it by it), the company values of
// 基本設定 (not empty but of what shows nothing alone) and the values of the phrases these lines
// hold, whatever their 選択フラグ (empty, NULL or of what shows nothing alone). Each is named as the messages name it (by the
// numbers these lines give it, the title by its regulation), with what it holds by its code
// points, and where it is typed: first what is typed in the export window itself
// (［基本設定・日付設定］, ［埋込語句の設定］ of the article), then what is typed in ディクショナリ管理
// -- the element's row on its level's page, the title, the 表示名称 and the preamble on the
// regulations' page; a preamble's phrase, which no box sets, by the preamble's text rewritten in
// its editor, the preamble taken out of the composition in 作成・改訂 first and put back after --,
// reached from the main window once the export window is closed; and the way back to データ作成.
// At most twenty are named; the next データ作成 names the rest. Empty when there is nothing to
// name. Reads only.
QString emptyTextRefusal(db::Connection& conn, const QString& into, const QString& style, const QString& code,
                         std::vector<int> orders);

// The forms of the Word output that print company values of 基本設定 as they stand: a
// regulation's cover, an agreement's signature lines, the notification with the opinion letter.
enum class CompanyForm { Cover, Signatures, Notification };

// The body of a regulation's document: its document data in the style.
struct Body {
    QString style, code;
};

// The refusal of a Word output for the company values of 基本設定 it would print as nothing, as an
// older file may hold them: each the form prints as it stands that is empty (NULL too) or of what
// shows nothing alone (jptext::showsNoCharacter), and for the notification and the opinion letter
// every value of what shows nothing alone; a value the form prints only where it holds something
// (郵便番号, 所在地2, 労働保険番号) or prints only for another workers' party passes empty. In the
// body, each value empty that the editor never stores empty (an empty box is stored as its marker)
// whose marker the document data print, no value having taken its place: 36協定's
// 「☆0016☆労働基準監督署長」. Every such field named at once with what it holds, what prints it
// (the form, the body), and where it is typed from the export window (［基本設定・日付設定］, then
// 「各種設定」's ［基本設定の編集］). Empty when there is none. Reads only.
QString blankCompanyValueRefusal(db::Connection& conn, std::optional<CompanyForm> form, const std::optional<Body>& body = {});

// What prints the workers' party of 基本設定: 置換 of an agreement (its party line), the Word output
// of an agreement (its signature lines) and of the opinion letter.
enum class PartyUse { PartyLine, Signatures, OpinionLetter };

// The refusal where 代表労働者の選択 holds a code 基本設定 shows no option for ('', NULL, any other
// code: an older file's), which prints no party: the choice named with the parties that may take
// it there (an agreement's: the union or the employees' representative) and the way to it from the
// export window, then the button to press again. Empty where a party is chosen, or where the table
// holds no row (a company without its settings, refused as such). Reads only.
QString unchosenPartyRefusal(db::Connection& conn, PartyUse use);

}  // namespace exporting
