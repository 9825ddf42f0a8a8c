#pragma once
// The readable source of the template dictionary (data/template) and its build into a
// company database. The source format is described in data/template/README.md. Every
// inconsistency is refused with a TemplateError that names the file and the line.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {
class Connection;
}

namespace company {

class TemplateError : public std::runtime_error {
public:
    // line 0: the file as a whole; an empty file: the source as a whole.
    TemplateError(const QString& file, int line, const QString& message);
    const QString& file() const { return m_file; }
    int line() const { return m_line; }
    const QString& message() const { return m_message; }
    // "file:line: message" (or "file: message", or the message alone).
    QString text() const;

private:
    QString m_file;
    int m_line;
    QString m_message;
};

// The actions the row views ask 作成データ選択肢 for: a row kind and its action codes.
struct RowViewActions {
    QString shubetsu;
    QStringList codes;
};
const std::vector<RowViewActions>& rowViewActions();

class TemplateSource {
public:
    TemplateSource();
    ~TemplateSource();
    TemplateSource(TemplateSource&&) noexcept;
    TemplateSource& operator=(TemplateSource&&) noexcept;

    // Reads and checks every source file of the folder.
    static TemplateSource fromFolder(const QString& dir);

    // One table given as rows; fileName is its name in the folder ("文章形式.tsv").
    void addTable(const QString& fileName, const QString& content);
    // One regulation in one writing style; path is relative to the folder ("1/01.txt").
    void addRegulation(const QString& path, const QString& content);
    // The checks that span files (references, both styles, required rows).
    void finish();

    // Writes every row into a database that holds the schema and no rows.
    void write(db::Connection& conn) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// Reads the source folder and writes a new template database at outPath (replacing a
// file that is there only once the new one is complete). Throws TemplateError for a
// refused source and db::DbError for a database failure.
void buildTemplate(const QString& sourceDir, const QString& outPath);

}  // namespace company
