#pragma once
// A regulation's document as a clerk gets it from ［データをWordへ送る］: データ作成, 置換 and Word
// run as the buttons run them, each expected to end clean (or to name what a test expects), and
// the written .docx read back.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "export/WordOutput.h"
#include "support/Docx.h"

namespace db {
class Connection;
}

namespace testing_support {

// データ作成 of the regulation in the style, then 置換 (the creation order it asks about first
// holding nothing, its report 「置換処理が完了しました。」), `afterReplacement` (a look at the
// document data), then Word without a cover (neither refused nor asking; an agreement, 文章種別 2,
// as one): the paragraph texts of the document written; none where nothing was written.
QStringList printedByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                const std::function<void()>& afterReplacement = {});
// The same, each paragraph with its runs as written (their colours among them); a regulation with
// the cover and contents asked for.
std::vector<DocxParagraph> paragraphsByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                                  const std::function<void()>& afterReplacement = {},
                                                  exporting::CoverChoice cover = exporting::CoverChoice::Neither);
// The same where the lines hold ★ or ◆ markers that no row gives a value or a target: 置換's
// report and the question before Word name exactly `bare` (each as 置換 names such a marker,
// 「第２条第１項〔条7001・項01〕の★0002★」), and はい to the question writes the document as it stands.
QStringList printedWithMarkersWithoutRows(db::Connection& conn, const QString& style, const QString& code,
                                          const QStringList& bare);

// Whether a paragraph of a document so read holds the line (naming every paragraph where none does).
::testing::AssertionResult holds(const QStringList& paragraphs, const QString& line);

}  // namespace testing_support
