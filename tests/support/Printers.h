#pragma once
// How a failed comparison prints a text: as the text in quotes, where the test framework
// would otherwise dump its bytes (and a list of texts as a list of such texts). Every source
// built with the test support gets this header ahead of its own lines (CMakeLists.txt), so
// that every test binary prints texts the same way, whichever headers it includes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
