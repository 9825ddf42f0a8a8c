#pragma once
// Writing a checked source into a company database: the tables given as rows, every
// dictionary row of both writing styles and the phrase and reference variables, with what
// the build derives (data/template/README.md, What the build derives).

#include "template/Model.h"

namespace db {
class Connection;
}

namespace template_source {

// Writes every row in one transaction into a database that holds the schema and no rows.
void writeSource(db::Connection& conn, const Source& source);

}  // namespace template_source
