/*
 * Turns words in a stored paragraph into a reference to another regulation, chapter, article or
 * paragraph, working directly on the tables through the shared gConn. The text in 項 gets a marker
 * built from the code, and a row in 変数テーブル番号 under the same code says where it points. The text to
 * replace is settled first, because the search, the update and the row's 結合 all depend on it.
 */
#include "support/ByReference.h"

#include <gtest/gtest.h>

#include "company/Levels.h"
#include "company/Markers.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"

namespace testing_support {

namespace {
// 変換参照■種別 of a reference to the name of a regulation, as the company file stores it.
const QString kNameKind = QStringLiteral("12");
}  // namespace

void referByReference(const QString& kitei, const QString& article, const QString& paragraph, const QString& words,
                      const QString& code, const QStringList& target) {
    // The words the paragraph prints by the reference to a regulation's name stand as its marker.
    QString named = words;
    // Finds a row only if the words are the full 正式名称 of a regulation this paragraph already
    // refers to by name.
    const db::Recordset names = gConn->query(
        QStringLiteral("select r.Code, r.ID from 変数テーブル番号 r join 規程 k on k.Code = r.変換参照■規程Code "
                       "where r.規程Code = ? and r.条Code = ? and r.項Code = ? and r.変換参照■種別 = ? and k.正式名称 = ?"),
        {kitei, article, paragraph, kNameKind, words});
    if (names.RecordCount() > 0) {
        named = company::refMarker(names.valueAt(0, 0).toString());
        // The old marker is about to be overwritten in the text, so its row goes too.
        gConn->execute(QStringLiteral("delete from 変数テーブル番号 where ID = ?"), {names.valueAt(0, 1)});
    }
    const QString where = QStringLiteral("規程Code = ? and 条Code = ? and Code = ? and instr(項, ?) > 0");
    const QVariantList at{kitei, article, paragraph, named};
    const db::Recordset pieces = gConn->query(QStringLiteral("select distinct 結合 from 項 where ") + where, at);
    // The text must lie under exactly one 結合 value, which the new row needs. A failed ASSERT
    // returns from this function only; the caller runs on.
    ASSERT_EQ(pieces.RecordCount(), 1) << kitei.toStdString() << " " << article.toStdString() << " "
                                       << paragraph.toStdString() << ": " << words.toStdString();
    const QString piece = pieces.valueAt(0, 0).toString();
    // The two replace values come before those of the shared condition, matching the order of the
    // placeholders. Every occurrence in a matching row is replaced.
    gConn->execute(QStringLiteral("update 項 set 項 = replace(項, ?, ?), 変数番号 = 1 where ") + where,
                   QVariantList{named, company::refMarker(code)} + at);
    auto chapterOf = [](const QString& k, const QString& a) {
        return gConn->scalar(QStringLiteral("select 章Code from 条 where 規程Code = ? and Code = ? limit 1"), {k, a})
            .toString();
    };
    // The target's codes down to its level; its kind: 1 a regulation, 2 a chapter, 3 an
    // article, 4 a paragraph.
    const QString chapterMark = QStringLiteral("章");
    const bool chapter = target.value(1).startsWith(chapterMark);
    // value() gives an empty string past the end, so a short target is fine: {"5"} is a
    // regulation, {"5", "章2"} its chapter 2, {"5", "3", "1"} paragraph 1 of article 3, whose
    // chapter is looked up.
    const QString targetArticle = chapter ? QString() : target.value(1), targetParagraph = target.value(2);
    const QString targetChapter = chapter                    ? target.value(1).mid(chapterMark.size())
                                  : !targetArticle.isEmpty() ? chapterOf(target.value(0), targetArticle)
                                                             : QString();
    // Tested from the deepest level up, since a paragraph target also has an article filled in.
    const QString kind = !targetParagraph.isEmpty() ? QStringLiteral("4")
                         : !targetArticle.isEmpty() ? QStringLiteral("3")
                         : chapter                  ? QStringLiteral("2")
                                                    : QStringLiteral("1");
    gConn->execute(
        QStringLiteral("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                       "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, "
                       "変換参照■項Code, 変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, "
                       "変換参照■結合, 変換参照■種別) values (?, ?, ?, ?, ?, '', '', '', ?, '4', ?, ?, ?, ?, '', '', '', '', ?)"),
        {code, kitei, chapterOf(kitei, article), article, paragraph, piece == QStringLiteral("0") ? QString() : piece,
         target.value(0), targetChapter, targetArticle, targetParagraph, kind});
}

// The narrow strings are read as UTF-8; target is passed on as it is.
void referByReference(const ByReference& r) {
    referByReference(QString::fromUtf8(r.kitei), QString::fromUtf8(r.article), QString::fromUtf8(r.paragraph),
                     QString::fromUtf8(r.words), QString::fromUtf8(r.code), r.target);
}

}  // namespace testing_support
