#pragma once
// Reading the source files into the model: a regulation file line by line, a table given
// as rows by its header. Each refuses what breaks the format or the structure of one file
// with a TemplateError naming the file and the line; what spans files is left to the checks.

#include <QString>
#include <QStringList>

#include "template/Model.h"

namespace template_source {

// One regulation in one writing style; path is relative to the source folder ("1/01.txt").
Regulation parseRegulation(const QString& path, const QString& content);

// The table a file gives as rows ("文章形式.tsv": 文章形式); refuses any other file name.
QString rowTableOf(const QString& fileName);
// One table given as rows; fileName is its name in the folder ("文章形式.tsv"). Every column
// of the table is named once in the header and every row has a field per column.
RowTable parseTable(const QString& fileName, const QString& content);

// The lines of a file without line ends and byte order mark.
QStringList splitLines(const QString& content);
// True when s is n ASCII digits.
bool isDigits(const QString& s, int n);

}  // namespace template_source
