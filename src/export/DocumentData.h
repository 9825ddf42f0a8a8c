#pragma once
// The document data of a regulation: its printed lines in document order, built from the
// composition rows and the dictionary. 作成データ置換前 is the merged copy of the two
// composition tables (title, preamble pieces, chapters, each article followed at once by its
// paragraphs, items and sub-items, renumbered from 1); 作成データ holds the same lines with
// each text taken afresh from the dictionary and ends with a terminator row. A regulation's
// document data exists in one writing style at a time.

#include <QHash>
#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/Refusal.h"

namespace exporting {

// The refusal of a command that finds the data of the chosen regulation missing (no
// composition, no document data, no dates, no company settings): titled "データの確認".
inline ui::Refusal dataRefusal(const QString& text) { return {text, QStringLiteral("データの確認")}; }
// Its text when the company settings a document prints are missing.
inline const QString kNoCompanyData = QStringLiteral("基本設定のデータがありません。");

// The refusal of a command of the export window (`command`, its caption) that needs the
// document data of the regulation in the style and finds none: the buttons of this window to
// press first for it, in order (`first`: データ作成, then 設定項目の置換 for the Word output),
// naming the regulation as the window lists it; where the regulation's document data are in
// the other style, that too. Reads only.
ui::Refusal noDocumentDataRefusal(db::Connection& conn, const QString& style, const QString& code,
                                  const QStringList& first, const QString& command);

// The regulation as a message names the entry of the windows' lists to choose: its 規程 quoted
// (company::quotedKiteiName: one that shows nothing by its code points); by its Code, quoted,
// where it has no record in the style.
QString listedName(db::Connection& conn, const QString& style, const QString& code);

// How a regulation with no composition row in the style is composed from the regulation list
// of 作成・改訂, one step an entry, from choosing its 処理区分: put on the list (taken off first
// where it is on it, since the list of リストに追加 offers only what is not), its 条までの設定
// opened, a first element added on the top line. Reads only.
QStringList stepsToComposeFromNothing(db::Connection& conn, const QString& style, const QString& code);

// The rows of a regulation in a writing style, in any table of lines.
db::Where regulationLines(const QString& style, const QString& code);

// The regulations on the company's list in a writing style and of a document kind ('1'
// rules and regulations, '2' agreements), in the order of their codes: columns Code, 規程.
db::Recordset listedRegulations(db::Connection& conn, const QString& style, const QString& documentKind);

// True when the regulation has composition rows in the style.
bool hasComposition(db::Connection& conn, const QString& style, const QString& code);

// Why データ作成 of the regulation in the style may not run, empty when it may: no composition
// rows, or nothing composed but the title row that putting it on the list wrote (its
// document would hold the cover, the title and the 付則 alone): the message names the
// regulation, says which window to close for the main window's ［作成・改訂］, how it is
// composed there and how to come back to データ作成. Reads only.
ui::Refusal creationRefusal(db::Connection& conn, const QString& style, const QString& code);

// True when the regulation's document data exist in the other writing style.
bool otherStyleBuilt(db::Connection& conn, const QString& style, const QString& code);

// Builds the document data of the regulation in the style, in one transaction: when
// replaceOther, first the other style's document data go and the regulation leaves the other
// style's list as 作成・改訂's リストから外す takes it (composition::takeOffList: a regulation the
// user added without its composition of that style, a shipped one keeping it); then
// 作成データ置換前 and 作成データ are rebuilt.
// What the document would print as nothing (EmptyTexts.h, emptyTextRefusal) is refused, titled
// "データの確認", every such value named at once: everything is taken back, and the refusal is
// returned, no failure. A failure rolls everything back and throws db::RolledBack.
ui::Refusal createDocumentData(db::Connection& conn, const QString& style, const QString& code, bool replaceOther);

// The steps of createDocumentData, for callers that hold the transaction themselves.
void dropOtherStyle(db::Connection& conn, const QString& style, const QString& code);
void mergeComposition(db::Connection& conn, const QString& style, const QString& code);
// Returns the refusal of what prints as nothing, having written the lines before it found it
// (the caller takes them back); empty when every line is written.
QString buildDocumentTexts(db::Connection& conn, const QString& style, const QString& code);
// The lines buildDocumentTexts writes, written into another table of the document data's
// columns instead (one of the connection's own, to compare them with what is stored), in
// document order; what 作成データ holds stays as it is. The refusal as buildDocumentTexts's.
QString buildDocumentTextsInto(db::Connection& conn, const QString& style, const QString& code, const QString& into);

// The 本文 of the terminator row that closes a regulation's 作成データ.
inline const QString kTerminatorText = QStringLiteral("ダミーの行");

}  // namespace exporting
