#pragma once
// The checks of what the parser cannot see in one line: the rows of each table given as
// rows, and what spans files (every table given, the references resolved against their
// target regulation, both writing styles holding the same regulations, elements, phrases
// and references). A failed check throws a TemplateError naming the file and the line.

#include <QString>

#include "template/Model.h"

namespace template_source {

// The rows of one table given as rows (the styles, the actions the row views ask for, the
// single rows of the company information and the workers' party).
void checkTable(const QString& table, const RowTable& t);

// The checks that span files; resolves the target of every reference on the way.
void checkSource(Source& source);

}  // namespace template_source
