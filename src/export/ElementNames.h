#pragma once
// The names the messages of the replacement and of the creation-order check give of where a
// marker stands (第２条第１項) and of what it points to (賃金規程 第１２条, 「休職」の条). A name
// of an element the user is sent to select or deselect ends in the Codes by which the row
// views of 作成・改訂 list it (第２４条第３項〔条0024・項04〕): the printed number follows the
// document, the row views show the Code.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "company/Levels.h"
#include "export/DocumentNumbers.h"
#include "export/References.h"
#include "platform/db/Connection.h"

namespace exporting {

// The names a message gives of where a marker stands and what it points to, in a message
// about a document of a writing style.
class ElementNames {
public:
    ElementNames(db::Connection& conn, DocumentNumbers& numbers, const QString& style)
        : m_conn(conn), m_numbers(numbers), m_style(style) {}

    // The element of a document line of the regulation: 第２条第１項 for a paragraph, its
    // levels from the article down (第１章 for a chapter, 前文 for the preamble), then its
    // Codes in the row views: 第２条第１項〔条0002・項01〕. A heading given follows the first of
    // the levels (the article's, or the chapter's): 第２条（定義）第１項〔条0002・項01〕.
    QString holder(company::Kind kind, const company::ElementKey& key, const QVariant& own, const QString& heading = {});
    // The same as the document prints it, without the Codes: where a message names a place the
    // user does not go to (the lines a change since the replacement touched).
    QString printed(company::Kind kind, const company::ElementKey& key, const QVariant& own, const QString& heading = {});
    // What a reference points to, as far as a message names it: the article (the chapter or
    // the regulation where the reference points there), after the regulation's name when it
    // is another regulation's, then its Codes. Where its regulation's document data do not
    // hold it, it is named as the composition of their style numbers it (of the message's
    // style when its regulation is not built), else by its heading; where they hold neither
    // it nor its chapter, the chapter is named before it: 「休暇」の章の「特別休暇」の条〔章07・条0054〕.
    // A 項 or 号 (or what stands below one) missing from an article the document data hold is
    // named after the article, by the start of its text as it would print, and said to be not
    // selected: 第７条の項「会社は、障害のある従業員について、障害の…」（選択されていません）〔条0007・項02〕;
    // so is an article or chapter of another regulation that is built and that neither its
    // document data nor its composition hold (notSelected). A target of a kind no reference
    // prints (printableKind) is named by its kind: 種別のない参照先, 種別「99」の参照先（参照できない種別）.
    QString target(const Target& t, const QString& fromKitei);
    // A definition that is not selected, named by the element that went with it (`kind`, `key`:
    // where it is brought back, company::outermostGone) as the composition of its regulation
    // stands, alike whether or not that regulation was built again: a 項, 号 … of an article the
    // composition holds after the numbers of what holds it, by its level and the start of its
    // text (第３条の項「この規則において「深夜業」…」（選択されていません）〔条0003・項03〕); an
    // article or a chapter by the number it would take among those composed and its heading, as
    // the 選択解除 question named it (第１章（総則）（選択されていません）〔章01〕); the preamble as
    // 前文（選択されていません）. After its regulation's name where that is not `fromKitei`.
    QString lost(company::Kind kind, const company::ElementKey& key, const QString& fromKitei);
    // What target() names of a target in another regulation after that regulation's name:
    // 第１２条〔条0012〕, 「特別休暇」の条（選択されていません）〔条0054〕; the regulation's name
    // where the target is the regulation itself (退職金規程), as target() names it.
    QString inItsRegulation(const Target& t);
    // Where the target's regulation is built and the target is missing from it for not being
    // selected there (a 項 or 号, or what stands below one, of an article its document data
    // hold; an article or chapter its composition does not hold either): the level of what is
    // selected again there, not built (the chapter where the article's chapter is gone too).
    std::optional<company::Kind> notSelected(const Target& t);
    // How the name of such a target ends, before its Codes.
    static inline const QString kNotSelected = QStringLiteral("（選択されていません）");
    // Whether an entry of a message (UnresolvedReference::text, an entry of the creation-order
    // refusal) names such a target.
    static bool namesNotSelected(const QString& entry);
    // The regulation's formal name as a document of the style prints it
    // (DocumentNumbers::dictionaryName; its short name, its Code when neither shows anything).
    QString regulation(const QString& kitei);

private:
    // A chapter or article: 第N条 as the document data number it; else as the composition of
    // the style numbers it, where the user finds it next (the other style's composition may
    // give that number to another article of the document); else by its heading, 「休職」の条;
    // else empty.
    QString element(company::Kind kind, const company::ElementKey& key, const QString& style);
    // The name of a target below the regulation; `elsewhere`: it is another regulation's.
    QString named(const Target& t, bool elsewhere);
    std::optional<QVariant> compositionNumber(company::Kind kind, const company::ElementKey& key, const QString& style);
    // The number an element the composition of its style does not hold would take there: one more
    // than those of its level with a lower Code within what numbers them.
    int compositionPlace(company::Kind kind, const company::ElementKey& key);
    // The element's words in the dictionary of `style`, else of the other style (with
    // `otherStyle`) where that one holds none.
    QString dictionaryText(company::Kind kind, const company::ElementKey& key, const QString& style,
                           bool otherStyle = true);
    // The first level of a 項 or 号 target (or of what stands below one) that the document
    // data do not hold, in an article they hold: what target() names after the article
    // ("の項「…」（選択されていません）"), and that level.
    struct Below {
        QString name;
        company::Kind kind;
    };
    std::optional<Below> missingBelow(const Target& t);
    // Where the target is an article or chapter of a built regulation that neither its
    // document data nor its composition hold: the chapter when its chapter is not there either
    // (an article's chapter that prints a heading), else its own level.
    std::optional<company::Kind> articleNotSelected(const Target& t);
    // Whether the document data of the target's regulation hold the chapter of an article
    // (the chapter that prints no heading counts as held).
    bool chapterHeld(const company::ElementKey& article);
    // The start of the dictionary's text of an element the document data do not hold, as the
    // document would print it where the dictionary's order puts it among those they hold: about
    // twenty characters, cut where no bracket pair is left open.
    QString startOf(company::Kind kind, const company::ElementKey& key, const QString& style);

    db::Connection& m_conn;
    DocumentNumbers& m_numbers;
    QString m_style;
    QHash<QString, QString> m_regulations;
    QHash<company::ElementKey, QString> m_starts;  // startOf, by the element's key
};

}  // namespace exporting
