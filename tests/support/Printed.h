#pragma once
// A regulation's document as a clerk gets it from ［データをWordへ送る］: データ作成, 置換 and Word
// run as the buttons run them, each expected to end clean, and the written .docx read back.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "support/Docx.h"

namespace db {
class Connection;
}

namespace testing_support {

// データ作成 of the regulation in the style, then 置換 (the creation order it asks about first
// holding nothing, its report 「置換処理が完了しました。」), `afterReplacement` (a look at the
// document data), then Word without a cover (neither refused nor asking): the paragraph texts
// of the document written; none where nothing was written.
QStringList printedByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                const std::function<void()>& afterReplacement = {});
// The same, each paragraph with its runs as written (their colours among them).
std::vector<DocxParagraph> paragraphsByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                                  const std::function<void()>& afterReplacement = {});

}  // namespace testing_support
