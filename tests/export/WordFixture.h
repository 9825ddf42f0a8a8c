#pragma once
// A company with only the rows a Word output test writes: document data lines, the
// regulation record, effective dates, company information and the workers' party. The
// document is written, saved and read back from word/document.xml.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <vector>

#include "export/WordOutput.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace word_test {

// One line of the document data, by name; 順番 is given by its place.
struct L {
    QString shubetsu;
    QVariant bangou;
    QString sho, jo, kou, gou, maru;
    QString ketsugou;  // "" single row, "1", "2", ... pieces
    QString kaigyou;   // "1" or ""
    QString tmpl;
    QVariant honbun;   // a null QVariant stores NULL
};

class WordOutputTest : public testing_support::ProgramFolder {
protected:
    void SetUp() override;

    void exec(const QString& sql, const QVariantList& params = {});
    // The document data of one regulation: the lines in order, then the terminator row.
    void lines(std::initializer_list<L> ls, const QString& bunsho = QStringLiteral("1"),
               const QString& kitei = QStringLiteral("01"));
    void clearLines() { exec(QStringLiteral("delete from 作成データ")); }
    // A regulation whose document data are what データ作成 and 設定項目の置換 write now (so
    // that the Word output asks nothing): its title and, for each text given, an article
    // 「本則」 (第N条, outside any chapter) of one paragraph, in the dictionary and the
    // composition, built and replaced. The regulation record (kitei) comes first; the
    // effective dates and the company information, where the text uses them, too.
    void built(const QStringList& paragraphs, const QString& bunsho = QStringLiteral("1"),
               const QString& kitei = QStringLiteral("01"));
    void kitei(const QString& seishiki, const QString& bunsho = QStringLiteral("1"),
               const QString& code = QStringLiteral("01"), const QString& shubetsu = QStringLiteral("1"));
    void date(const QString& ymd, const QString& kitei = QStringLiteral("01"));
    // 企業情報 with every field filled in ("事業所名" holds "株式会社テスト" and so on); the
    // overrides set column n (1..16) to a value.
    void companyInfo(std::initializer_list<std::pair<int, QString>> overrides = {});
    void party(const QString& kubun);

    // Writes the document of the request, saves it and reads it back.
    std::vector<testing_support::DocxParagraph> write(const exporting::WordRequest& req);
    static exporting::WordRequest regulation(exporting::CoverChoice cover = exporting::CoverChoice::Neither);
    static exporting::WordRequest agreement();
    static exporting::WordRequest notification(bool sakusei);

    QString outPath() const;
};

// The default company fields, by column.
QString companyField(int column);

}  // namespace word_test
