#pragma once
// The Word output of the export window: a regulation (cover, contents, body, 付則), an
// agreement (body and signatures) or the notification of the employment regulations with
// the opinion letter, written from the document data (作成データ), 施行日, 企業情報,
// 代表労働者の選択 and 規程 into a word::Document, saved as a new .docx in the company's
// folder of the user's documents folder and handed to the desktop's word processor.

#include <QString>
#include <set>

#include "export/CurrentData.h"
#include "export/DocumentLines.h"
#include "export/EmptyTexts.h"
#include "platform/db/Connection.h"
#include "platform/ui/Refusal.h"
#include "platform/word/Document.h"

namespace exporting {

// Which document the window's 種別 asks for.
enum class WordKind { Regulation = 0, Agreement = 1, Notification = 2 };

// 表紙・目次の有無.
enum class CoverChoice { Both = 0, CoverOnly = 1, ContentsOnly = 2, Neither = 3 };

// The export window's choices, as values.
struct WordRequest {
    WordKind kind = WordKind::Regulation;
    QString bunshoCode;  // '1' である調, '2' ですます調; empty when no style is chosen
    QString kiteiCode;   // the regulation chosen in that style's list; empty when none
    CoverChoice cover = CoverChoice::Both;
    bool sakusei = true;             // 就業規則届: 作成 (true) or 変更 (false)
    bool hideFirstParagraphNumber = false;  // 第１項の数字表示: 表示しない
};

// An unexpected failure while writing (a number that is no integer, a date that reads as
// no date, a missing record); message() is the description shown to the user.
class OutputError : public word::WordError {
public:
    using word::WordError::WordError;
};

// The checks that come before the document: style, regulation, document data, effective
// dates, company information and the workers' party. Empty when the document may be
// written.
ui::Refusal checkWordRequest(db::Connection& conn, const WordRequest& req);

// The company values of 基本設定 (by column, from 1) the form prints as they stand for the company's
// values and workers' party now, as its writer types them (Writer::companyColumnsTyped) into a
// document never saved: not one it prints only where it holds something (郵便番号, 所在地2, 労働保険番号, empty
// there), nor one of another workers' party. None without the company's row of values.
std::set<int> companyColumnsPrinted(db::Connection& conn, CompanyForm form);

// Writes the requested document into doc, which is new; the checks must have passed. A paragraph
// holding a mark is blue whole, for a value still to be filled, but for what it holds typed
// (`typed`, what 置換 put in; a company value set). Throws OutputError (and db::DbError) on failure.
void writeWordDocument(db::Connection& conn, const WordRequest& req, word::Document& doc, const TypedText& typed = {});

// The file name of the document (without folder): the regulation's 正式名称 (its 表示名称 where the
// 正式名称 shows nothing), or the notification's title, with characters no file name may hold
// replaced and what draws nothing left out (ui::safeFileName).
QString wordFileName(db::Connection& conn, const WordRequest& req);

// What a regulation calls itself in its 付則: the word of its own text (この規則 or この規程, the
// first that stands in its lines but the title), so that the 付則 says what the body says
// whatever the regulation is named; by the ending of its 正式名称 where the text says neither.
QString selfName(const std::vector<DocumentLine>& lines, const QString& seishiki);

// What the Word command came to. It opens no window of its own: the window shows the refusal
// (ui::refuse) or asks the question (ui::MsgBox, default No).
struct WordOutcome {
    ui::Refusal refusal;    // a check refused: nothing is written
    WordQuestion question;  // asked before anything is written; Yes calls the command again with Print
    QString written;        // the document written and handed to the desktop
};

// What the command does with document data that are not what データ作成 and 置換 would write
// now, or that still hold unresolved references: return the question (Ask), or print them as
// they are (Print: the user answered Yes to it).
enum class IfNotCurrent { Ask, Print };

// The whole command: the checks, then (Ask) the comparison with what データ作成 and 置換 would
// write now (wordQuestion, export/CurrentData.h, saying what 置換 waits for where the creation
// order refuses it), then the document, written to a new file in the company's folder of the
// documents folder and handed to the desktop (ui::writeAndOpen, which tells of a failure to
// open it, however late). A failure throws for the handler's failure door, leaving no
// document behind and opening nothing.
WordOutcome sendToWord(db::Connection& conn, const WordRequest& req, IfNotCurrent ifNotCurrent = IfNotCurrent::Ask);

}  // namespace exporting
