/*
 * Runs a regulation through document data creation, the creation order check, replacement and Word
 * output on one connection, then reads the written .docx back for a test to inspect. The public
 * functions all go through byTheButtons and differ in whether they return paragraphs with runs or
 * plain texts, and in whether markers without rows are expected. The steps must keep their order,
 * since each works on what the earlier ones left in the database. What a step reports is checked
 * with EXPECT macros, so a mismatch fails the calling test while the run still carries on to the
 * document.
 */
#include "support/Printed.h"

#include <gtest/gtest.h>

#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/ExportWindows.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "platform/db/Connection.h"

namespace testing_support {

namespace {

// The buttons' run, where `bare` names the markers without rows that 置換's report and the
// question before Word are to name (none: 置換 ends clean and Word asks nothing).
std::vector<DocxParagraph> byTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                        const std::function<void()>& afterReplacement, const QStringList& bare,
                                        exporting::CoverChoice cover = exporting::CoverChoice::Neither) {
    exporting::createDocumentData(conn, style, code, false);
    // 置換 first asks whether what the regulation refers to is built.
    const exporting::CreationOrder order = exporting::creationOrder(conn, code);
    EXPECT_TRUE(order.markers.isEmpty()) << exporting::creationOrderMessage(order).toStdString();
    // Its report names no marker a typed value holds, from what the run put in.
    exporting::TypedText typed;
    const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(conn, style, code, &typed);
    const exporting::ReplacementReport report = exporting::replacementReport(conn, style, code, unresolved, typed);
    // The names are joined in the order given, so the caller must list them as the report does:
    // {A, B} becomes A, a carriage return, B, and the reverse order fails the comparison.
    const QString listed = bare.join(QLatin1Char('\r'));
    EXPECT_EQ(report.text, bare.isEmpty() ? QStringLiteral("置換処理が完了しました。")
                                          : QStringLiteral("置換処理が完了しましたが、") + exporting::kMarkersWithoutRows +
                                                QStringLiteral("\r\r") + listed + QStringLiteral("\r\r") +
                                                exporting::kMarkersWithoutRowsAdvice + QStringLiteral("\r\r") +
                                                exporting::dictionaryOutOfReach());
    // Called once the report has been checked and before Word output, so it sees the replaced
    // data; an empty function is skipped.
    if (afterReplacement) afterReplacement();
    exporting::WordRequest request;
    // The export window lists an agreement (文章種別 '2') under its own 種別, and writes it as one.
    if (conn.scalar(QStringLiteral("select 文章種別 from 規程 where 文章形式Code = ? and Code = ?"), {style, code}).toString() ==
        QLatin1String("2"))
        request.kind = exporting::WordKind::Agreement;
    request.bunshoCode = style;
    request.kiteiCode = code;
    request.cover = cover;
    exporting::WordOutcome done = exporting::sendToWord(conn, request);
    EXPECT_FALSE(done.refusal) << done.refusal.text.toStdString();
    // An empty list means the first call must already have written the document. Otherwise that
    // call is expected to stop at its question, and the second one, told to print anyway, supplies
    // the outcome read below.
    if (bare.isEmpty()) {
        EXPECT_FALSE(done.question) << done.question.text.toStdString();
    } else {
        EXPECT_EQ(done.question.text,
                  exporting::kMarkersWithoutRows + QLatin1Char('\r') + listed + QStringLiteral("\r\rこのまま作成しますか？"));
        done = exporting::sendToWord(conn, request, exporting::IfNotCurrent::Print);
    }
    // With no path there is nothing to read, so the caller gets an empty list and a later holds()
    // on it fails.
    if (done.written.isEmpty()) return {};
    return readDocx(done.written);
}

}  // namespace

std::vector<DocxParagraph> paragraphsByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                                  const std::function<void()>& afterReplacement,
                                                  exporting::CoverChoice cover) {
    return byTheButtons(conn, style, code, afterReplacement, {}, cover);
}

QStringList printedWithMarkersWithoutRows(db::Connection& conn, const QString& style, const QString& code,
                                          const QStringList& bare) {
    return docxTexts(byTheButtons(conn, style, code, {}, bare));
}

QStringList printedByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                const std::function<void()>& afterReplacement) {
    return docxTexts(paragraphsByTheButtons(conn, style, code, afterReplacement));
}

::testing::AssertionResult holds(const QStringList& paragraphs, const QString& line) {
    // A line matches as part of a paragraph, case-sensitively, and the first match ends the
    // search.
    for (const QString& p : paragraphs)
        if (p.contains(line)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << line.toStdString() << " not in "
                                         << paragraphs.join(QLatin1Char('|')).toStdString();
}

}  // namespace testing_support
