/*
 * Keeps one import source at a time in the globals gConnTasha and gTashaOpen: openSource replaces
 * it, closeSource drops it, and sourceConnection lends it by reference.
 */
#include "import/Source.h"

#include <QDir>

#include "company/CompanyData.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"

namespace importing {

void openSource(const QString& name) {
    closeSource();
    QDir::setCurrent(dataFolder());
    gConnTasha = company::openCompanyDatabase(name, companyDbPath(name), db::Access::ReadOnly);
    // Set last, so a throw from the open above leaves it false, as closeSource put it.
    gTashaOpen = true;
}

void closeSource() {
    if (gConnTasha) {
        try {
            gConnTasha->Close();
        } catch (...) {
            // Closing a connection that only read leaves nothing behind to save.
        }
    }
    gConnTasha.reset();
    gTashaOpen = false;
}

db::Connection& sourceConnection() {
    if (!gConnTasha || !gConnTasha->isOpen())
        throw db::DbError(QStringLiteral("取り込み元の会社データが開かれていません。"));
    return *gConnTasha;
}

}  // namespace importing
