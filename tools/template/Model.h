#pragma once
// The template source as read (data/template/README.md describes the format): the tables
// given as rows, and each regulation file as a tree of elements with their pieces and the
// phrase and reference variables it declares. What a level is (its kind code, table, code
// column and width, parent, pieces) comes from the regulation model (company/Levels.h);
// this file holds only what belongs to the source format: its directive words and limits.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "company/Levels.h"

namespace template_source {

using company::ElementKey;
using company::Kind;

// The word that introduces a level in a regulation file and names it in a reference
// target: 規程 (the regulation), 前文, 章, 条, 項, 号, 丸, イロハ.
QString directiveWord(Kind kind);

// The levels a reference target may name, most general first (the regulation, then the
// chapter down to the kana sub-item).
const std::vector<Kind>& targetKinds();

// The tables given as rows (<table>.tsv), in the order they are written.
const QStringList& rowTables();
inline const QString kStyleTable = QStringLiteral("文章形式");
inline const QString kActionTable = QStringLiteral("作成データ選択肢");
inline const QString kCompanyTable = QStringLiteral("企業情報");
inline const QString kPartyTable = QStringLiteral("代表労働者の選択");

// Limits that the editors of the program enforce on the same fields.
constexpr int kNameBytes = 80;       // 規程.規程, 規程.正式名称
constexpr int kPreambleBytes = 250;  // one piece of 前文
constexpr int kPhraseBytes = 80;     // 設定内容, 表示名称
constexpr int kPreamblePieces = 7;   // the editor of a shipped regulation's preamble
constexpr int kPieces = 15;          // the writers of the Word output
constexpr int kSubItems = 20;        // ①..⑳ and イ..ネ

struct Piece {
    QString text;
    QString tmpl;  // template number, empty for none
    bool newParagraph = false;
    int line = 0;
};

// The preamble, or a paragraph, item or sub-item with the elements below it.
struct Node {
    Kind kind = Kind::Paragraph;
    QString code;
    int line = 0;
    std::vector<Piece> pieces;
    std::vector<Node> children;
};

struct Article {
    QString code, heading;
    int line = 0;
    std::vector<Node> paragraphs;
};

struct Chapter {
    QString code, title;
    int line = 0;
    std::vector<Article> articles;
};

// Where a marker stands: the element's codes and kind, and its piece ("" for a single row).
struct Location {
    ElementKey key;  // the codes below the regulation (none for the preamble)
    Kind kind = Kind::Title;
    QString piece;
    bool operator==(const Location& o) const {
        return key.codes() == o.key.codes() && kind == o.kind && piece == o.piece;
    }
    QString describe() const;
};

struct Use {
    Location at;
    int line = 0;
};

struct PhraseDecl {
    QString code, name, value;  // value: the marker itself when unset
    int line = 0;
    Location owner;
};

// The element a reference names: its codes down to its kind (the regulation's in kiteiCode);
// with `name`, the name of the regulation in kiteiCode alone (company::kRegulationNameKind).
struct Target {
    ElementKey key;
    Kind kind = Kind::Title;
    bool name = false;
    bool operator==(const Target& o) const {
        return key.kiteiCode == o.key.kiteiCode && key.codes() == o.key.codes() && kind == o.kind && name == o.name;
    }
};

// The key of a reference target that names a regulation alone: `参照 0001 名称=02`.
inline const QString kNameKey = QStringLiteral("名称");

struct RefDecl {
    QString code, spec;
    int line = 0;
    Location owner;
    std::vector<std::pair<Kind, QString>> keys;  // the levels named and their codes
    bool name = false;                           // 名称=: the regulation of keys is named alone
    Target target;                               // resolved by the cross-file checks
};

struct Regulation {
    QString file, style, code, name, formal, shubetsu;
    int line = 0;
    bool hasPreamble = false;
    Node preamble;
    std::vector<Chapter> chapters;
    std::vector<PhraseDecl> phrases;
    std::vector<RefDecl> refs;
};

struct RowTable {
    QString file;
    int line = 0;  // header line
    QStringList columns;
    std::vector<QStringList> rows;
    std::vector<int> lines;
};

// The whole source: the tables by name and the regulation files in the order given.
struct Source {
    std::map<QString, RowTable> tables;
    std::vector<Regulation> regs;
};

}  // namespace template_source
