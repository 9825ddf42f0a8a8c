#include "support/Printed.h"

#include <gtest/gtest.h>

#include "export/CreationOrder.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"

namespace testing_support {

std::vector<DocxParagraph> paragraphsByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                                  const std::function<void()>& afterReplacement) {
    exporting::createDocumentData(conn, style, code, false);
    // 置換 first asks whether what the regulation refers to is built.
    const exporting::CreationOrder order = exporting::creationOrder(conn, code);
    EXPECT_TRUE(order.markers.isEmpty()) << exporting::creationOrderMessage(order).toStdString();
    // Its report names no marker a typed value holds, from what the run put in.
    exporting::TypedText typed;
    const std::vector<exporting::UnresolvedReference> unresolved = exporting::runReplacement(conn, style, code, &typed);
    const exporting::ReplacementReport report = exporting::replacementReport(conn, style, code, unresolved, typed);
    EXPECT_EQ(report.text, QStringLiteral("置換処理が完了しました。"));
    if (afterReplacement) afterReplacement();
    exporting::WordRequest request;
    request.bunshoCode = style;
    request.kiteiCode = code;
    request.cover = exporting::CoverChoice::Neither;
    const exporting::WordOutcome done = exporting::sendToWord(conn, request);
    EXPECT_FALSE(done.refusal) << done.refusal.text.toStdString();
    EXPECT_FALSE(done.question) << done.question.text.toStdString();
    if (done.written.isEmpty()) return {};
    return readDocx(done.written);
}

QStringList printedByTheButtons(db::Connection& conn, const QString& style, const QString& code,
                                const std::function<void()>& afterReplacement) {
    return docxTexts(paragraphsByTheButtons(conn, style, code, afterReplacement));
}

}  // namespace testing_support
