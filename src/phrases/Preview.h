#pragma once
// The preview of one article as the document data (作成データ) hold it: the heading and
// the paragraphs, items and sub-items with every number shown as ●, each paragraph in the one
// colour of all it holds, as the Word output prints it (export/Writer.h): red for a template
// slot, blue where a mark stands outside what was typed, black else.

#include <QString>

namespace db {
class Connection;
}
namespace word {
class Document;
}

namespace phrases {

// Types the article's lines into doc, which is new. Returns false, typing nothing, when
// the document data hold no line of the article (not built yet, or built in the other
// style). Throws db::DbError.
bool writeArticlePreview(db::Connection& conn, const QString& bunsho, const QString& kitei, const QString& sho,
                         const QString& jo, word::Document& doc);

// The command of Wordで確認: the preview saved as a new document in a fresh output folder
// and opened for the user; "データ未作成" when there is nothing to show; a failure is
// shown in a plain message box and opens nothing.
void previewArticle(const QString& bunsho, const QString& kitei, const QString& sho, const QString& jo);

}  // namespace phrases
