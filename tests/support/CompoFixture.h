#pragma once
// A company built from a few SQL rows: the schema of a company database with only the rows
// that a test inserts, so that every expectation is exact.

#include <QString>
#include <functional>
#include <QStringList>
#include <QVariantList>

#include "composition/Tuika.h"
#include "support/Fixtures.h"

namespace db {
class Connection;
}

namespace compo_test {

// One composition row, by name.
struct Row {
    int junban;
    QString shubetsu;
    QVariant bangou;  // invalid: unset
    QString sho, jo, kou, gou, maru, iroha;
    QString ketsugou = QStringLiteral("0");
    QString honbun;
    QString template_ = QStringLiteral("0");
    bool hensuGoku = false;    // 変数語句
    bool hensuBangou = false;  // 変数番号
};

// Rows of a query as text lines "c1|c2|..." (NULL as the empty text), in the query's order.
QStringList tableRows(db::Connection& conn, const QString& sql, const QVariantList& params = {});

class CompoTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override;

    // Inserts a row into 作成データ補助～条 (upper = true) or 作成データ補助項～.
    void addRow(bool upper, const QString& bunsho, const QString& kitei, const Row& r);
    void addUpper(const Row& r, const QString& bunsho = QStringLiteral("1"), const QString& kitei = QStringLiteral("01")) {
        addRow(true, bunsho, kitei, r);
    }
    void addLower(const Row& r, const QString& bunsho = QStringLiteral("1"), const QString& kitei = QStringLiteral("01")) {
        addRow(false, bunsho, kitei, r);
    }
    void exec(const QString& sql, const QVariantList& params = {});

    // Rows of a table as text lines "c1|c2|...", in the given order.
    QStringList rows(const QString& sql, const QVariantList& params = {});
    // The whole content of every table that the composition touches, for rollback checks.
    QStringList everything();
    // Runs an insertion that must be refused: the refusal's text and title, nothing but reads
    // before it, every table unchanged.
    void expectRefused(const std::function<composition::InsertOutcome()>& insert, const QString& text,
                       const QString& title);

    // 順番|種別|番号|章|条|項|号|丸|イロハ|結合 of one regulation's rows (upper) or one
    // article's rows (lower), in 順番 order.
    QStringList upperRows(const QString& bunsho = QStringLiteral("1"), const QString& kitei = QStringLiteral("01"));
    QStringList lowerRows(const QString& jo, const QString& sho = QStringLiteral("01"),
                          const QString& bunsho = QStringLiteral("1"), const QString& kitei = QStringLiteral("01"));
};

}  // namespace compo_test
