#pragma once
// ディクショナリ管理 as a clerk goes through it from the main window, for the tests that follow a
// message there: the writing style, the 種別 and the entries of its lists, then the editor of
// the level.

#include <QStringList>
#include <functional>

#include "company/Levels.h"
#include "support/Fixtures.h"
#include "support/ProgramRuns.h"

namespace composition {
class frmMakesentakuSub;
}
namespace dictionary {
class frmDic01;
class frmDic03;
class frmDicsentakuSub;
}

namespace testing_support {

// Queues the drivers of ディクショナリ管理's pages on `modals`: the style (0 である調, 1 ですます調)
// and 次へ; on the 種別 page the level shown as `level`, the entries of the lists from the first
// down picked as `entries` name them (one that ends in … by its start, as a message cuts it),
// 次へ; the level's editor, which `edit` drives and closes; then each page closed with 閉じる.
// The pages open once the main window's ディクショナリ管理 is clicked.
void throughTheDictionary(ModalRecorder& modals, int style, const QString& level, const QStringList& entries,
                          std::function<void(dictionary::frmDic03*)> edit);
// The same way to 「規則・規程・協定」の設定, the page of the regulations (種別「規則・規程・労使協定」,
// no entries), which `edit` drives (and what it opens, the preamble's editor) before it is closed.
void throughTheRegulations(ModalRecorder& modals, int style, std::function<void(dictionary::frmDic01*)> edit);

// The same ways with the windows run as the program runs them: the style page opened as the main
// window's ディクショナリ管理 opens it, each page answered on `run` as it shows and closed with
// 閉じる once the page it opened has closed; they return when every page has closed. On the 種別
// page, `onPage` acts once the level and the entries are chosen.
void onTheLevelPage(ProgramRuns& run, int style, const QString& level, const QStringList& entries,
                    std::function<void(dictionary::frmDicsentakuSub*)> onPage);
void throughTheDictionary(ProgramRuns& run, int style, const QString& level, const QStringList& entries,
                          std::function<void(dictionary::frmDic03*)> edit);
void throughTheRegulations(ProgramRuns& run, int style, std::function<void(dictionary::frmDic01*)> edit);

// 作成・改訂 as the main window opens it, on `run`: である調, the regulation `name` in its list,
// 次へ; in the regulation view, on the line that shows `lineText`, the action named `action`
// picked, then `then` in the view (which acts and leaves it as it needs).
void onARegulationLine(ProgramRuns& run, const QString& name, const QString& lineText, const QString& action,
                       std::function<void(composition::frmMakesentakuSub*)> then);

// The entries the 種別 page's lists name down to the parent of the level `kind`, as the lists show
// them, on the way to an イ of 就業規則 in である調 (第１０章's article 0067, its 項 01, 号 04, ② 02)
// in the company in use (gConn).
QStringList entriesDownTo(company::Kind kind);

// In 「規則・規程・協定」の設定, the record of the Code, moved to with ▶ from the first as a clerk does.
void standOnRecord(dictionary::frmDic01* w, const QString& code);

}  // namespace testing_support
