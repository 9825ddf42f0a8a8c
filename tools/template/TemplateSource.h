#pragma once
// The readable source of the template dictionary (data/template) and its build into a
// company database; the format is described in data/template/README.md. The source is
// read (Parser), checked (Checks) and written (Writer) over the model of Model.h; every
// inconsistency is refused with a TemplateError that names the file and the line.

#include <QString>

#include "template/Error.h"
#include "template/Model.h"

namespace db {
class Connection;
}

namespace template_source {

class TemplateSource {
public:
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
    Source m_source;
    bool m_finished = false;
};

// Reads the source folder and writes a new template database at outPath (replacing a
// file that is there only once the new one is complete). Throws TemplateError for a
// refused source and db::DbError for a database failure.
void buildTemplate(const QString& sourceDir, const QString& outPath);

}  // namespace template_source
