#pragma once
// A small regulation for the phrase settings and the placeholder lists: 就業規則 ('01') of
// style 1 with a two-piece preamble, chapter 01 (articles 0010 目的 and 0020 服務) and
// chapter 02 (article 0040, which has no dictionary record), their lower rows with phrase,
// basic-phrase and reference markers and template slots, and the variables of '01' and of
// 賃金規程 ('02').

#include "support/CompoFixture.h"

namespace phrases_test {

QString s(const char* t);

class PhrasesTest : public compo_test::CompoTest {
protected:
    void SetUp() override;

    // The dictionary records: styles, regulations, chapters, articles.
    void dictionary();
    // The composition rows of '01' described above.
    void composition();
    // The phrase and reference variables.
    void variables();

    // Adds a phrase variable of regulation '01'.
    void addPhrase(const QString& code, const QString& value, const QString& sho, const QString& jo,
                   const QString& label, bool inUse = true, const QString& kitei = QStringLiteral("01"));
    // 設定内容 of a phrase of regulation '01', by code.
    QString phraseValue(const QString& code, const QString& kitei = QStringLiteral("01"));
    // Every row of every work table of the lists.
    QStringList workRows();
};

}  // namespace phrases_test
