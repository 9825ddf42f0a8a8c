#pragma once
// A regulation composed whole: put on the company's list with every chapter, article,
// paragraph, item and sub-item of the dictionary (and the preamble), as choosing each in the
// row views would leave them. Used by tests and benchmarks that need a real composition.

#include <QString>

namespace db {
class Connection;
}

namespace testing_support {

void composeWhole(db::Connection& conn, const QString& style, const QString& code);

}  // namespace testing_support
