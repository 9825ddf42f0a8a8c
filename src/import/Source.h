#pragma once
// The company an import reads from: another company's database (or the company's own),
// opened for reading only in gConnTasha by the company page of the import wizard and
// closed by that page alone.

#include <QString>

namespace db {
class Connection;
}

namespace importing {

// Closes the source whatever it holds (failures ignored) and opens the company `name` of the
// Data folder for reading only: gConnTasha holds it and gTashaOpen is true. The file is
// checked as every company file is before anything reads it (company::openCompanyDatabase):
// a folder without its database, or a file that is no company database, throws
// company::NotCompanyDatabase with the reason; nothing is ever created or written there.
// On any failure no source is open.
void openSource(const QString& name);

// Closes the source, when one is open (failures ignored); gTashaOpen is false afterwards.
void closeSource();

// The open source; a failure that says so when none is open.
db::Connection& sourceConnection();

}  // namespace importing
