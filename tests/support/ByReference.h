#pragma once
// A company whose own dictionary refers to another regulation by a reference where the shipped
// one names it in words: the tests of what a reference into another regulation does (the
// creation-order refusal, the 選択解除 question, 置換's report) make one before composing.

#include <QString>
#include <QStringList>

namespace testing_support {

// The paragraph of gConn's dictionary (every style) made to name another regulation by the
// reference ◆code◆ where it names it in words, as a company may word its own dictionary:
// `words` in its text become the marker (the pieces' 変数番号 set), and the reference's row
// points at `target`: a regulation, one of its articles or paragraphs ({"02"},
// {"02", "0021"}, {"02", "0021", "01"}), or one of its chapters, given by its Code after 章 in
// the article's place ({"01", "章14"}). Where the paragraph names the regulation whose 正式名称
// `words` is by the reference to its name (company::kRegulationNameKind), as the shipped
// dictionary does, that marker becomes ◆code◆ and its row goes. Before composing: the
// composition takes the dictionary's text.
void referByReference(const QString& kitei, const QString& article, const QString& paragraph, const QString& words,
                      const QString& code, const QStringList& target);

// The same, as a table of a test writes it: the paragraph (regulation, article, paragraph),
// the words that become the marker, the reference's code and its target.
struct ByReference {
    const char* kitei;
    const char* article;
    const char* paragraph;
    const char* words;
    const char* code;
    QStringList target;
};
void referByReference(const ByReference& r);

}  // namespace testing_support
