#pragma once
// A company whose dictionary holds a few rows written here, so that every list and every
// change can be expected exactly.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "company/Levels.h"
#include "support/Fixtures.h"

namespace dict_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

class DictTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts one row: the named columns get the values, the others their defaults.
    void insert(const QString& table, const Values& values);
    // The rows of a query as lines "c1|c2|..." (NULL as the empty text).
    QStringList rows(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Dictionary rows by their codes (both styles take the same codes).
    void kitei(const QString& style, const QString& code, const QString& name, const QString& formal = {},
               const QString& kind = QStringLiteral("1"));
    void chapter(const QString& style, const QString& kitei, const QString& code, const QString& title);
    void article(const QString& style, const QString& kitei, const QString& sho, const QString& code,
                 const QString& heading);
    // A piece of a paragraph, item, circled or kana sub-item: codes from the chapter down to
    // its own, then its text and 結合.
    void piece(company::Kind kind, const QString& style, const QString& kitei, const QStringList& codes,
               const QString& text, const QString& ketsugou = QStringLiteral("0"));

    // The small dictionary the selection tests use: regulations 01 and 70 in style 1 and 01 in
    // style 2; chapters 9 and 10 of 01 (style 1); articles 0001 and 0002 of chapter 10; in
    // article 0001 paragraph 01 (one row) and 02 (two pieces), items 01 and 02 under 02,
    // circled sub-item 01 under item 01 and kana sub-item 01 under it.
    void smallDictionary();

    // Rows in every table that carries a regulation Code, for the user regulations 70 and 75
    // in both styles (see everyTable() in DictFixture.cpp for what each holds).
    void everyTable();
};

// Every row of every table of the company, by table: "table|ID|c1|c2|..." lines.
QStringList snapshot();

// A failure at each statement in turn of `body` (a change that begins by reading): every run
// fails (whatever it throws), leaves every table as it was and no transaction open. Returns
// how many statements the change runs; the caller checks that the sweep covered them.
int faultSweep(const std::function<void()>& body);

}  // namespace dict_test
