/*
 * Holds the program-wide variables and the switch from one company to another. CurrentCompany
 * changes gConn, the name and the button flag before it emits a signal, so a slot that calls
 * companyConnection() or StatusPanel1() already sees the new state. The path helpers build on
 * gAppPath, so setAppPath has to come before them.
 */
#include "globals/Globals.h"

#include <QDir>
#include <iterator>

#include "platform/ui/Program.h"

std::shared_ptr<db::Connection> gConn;
std::shared_ptr<db::Connection> gConnTasha;
bool gTashaOpen = false;
QString gAppPath;
QMainWindow* gMainForm = nullptr;
QString gBunshoCode, gKiteiCode, gBunshoShubetsu, gShubetsu, gTsuikaShubetsu;
QString gShoCode, gJoCode, gKouCode, gGouCode, gMaruCode, gIrohaCode;
QString gKiteiCodeCombo;
int gSentakuGyou = 0;
bool gSubSaiHyouji = false, gSub2SaiHyouji = false;
QString gKaishaMei, gTashaMei;
bool gSekoubiFlag = false, gKihonFlag = false, gGokuSubFlag = false;
int gKihongokuGyou = 0;
QString gKihongokuCode, gKihongokuMei;

namespace {
bool g_taskButtonsEnabled = false;
}  // namespace

void setAppPath(const QString& path) {
    gAppPath = path;
    ui::setProgramFolder(path);
}

namespace globals {

CurrentCompany& CurrentCompany::instance() {
    static CurrentCompany owner;
    return owner;
}

namespace {
// Takes the pointer by reference so that the global itself ends up null, whether or not Close()
// throws.
void closeQuietly(std::shared_ptr<db::Connection>& conn) {
    if (!conn) return;
    try {
        conn->Close();
    } catch (...) {
        // A connection that cannot close cleanly is let go all the same.
    }
    conn.reset();
}
}  // namespace

// Passing the connection gConn already holds leaves it open; closing it first would shut the very
// object about to be installed.
void CurrentCompany::open(const QString& name, std::shared_ptr<db::Connection> conn) {
    // The company it takes the place of (会社指定 while one is in use) is closed.
    if (gConn != conn) closeQuietly(gConn);
    gConn = std::move(conn);
    m_name = name;
    g_taskButtonsEnabled = true;
    emit opened(name);
}

void CurrentCompany::close() {
    closeQuietly(gConn);
    m_name.clear();
    g_taskButtonsEnabled = false;
    emit closed();
}

void CurrentCompany::closeAtEnd() {
    // isOpen() goes by the name, so without one gConn is left alone here, whereas close() releases
    // it regardless.
    if (!isOpen()) return;
    closeQuietly(gConn);
    m_name.clear();
}

}  // namespace globals

db::Connection& companyConnection() {
    if (!gConn) throw db::DbError(QStringLiteral("会社が選択されていません。"));
    return *gConn;
}

QString StatusPanel1() { return currentCompany().isOpen() ? currentCompany().name() : kNoCompanyPrompt; }

bool taskButtonsEnabled() { return g_taskButtonsEnabled; }
void setTaskButtonsEnabled(bool enabled) { g_taskButtonsEnabled = enabled; }

QString dataFolder() { return QDir(gAppPath).filePath(QStringLiteral("Data")); }
QString companyFolder(const QString& company) { return QDir(dataFolder()).filePath(company); }
// For a company A this gives Data/A/A.db under the program folder.
QString companyDbPath(const QString& company) {
    return QDir(companyFolder(company)).filePath(company + QStringLiteral(".db"));
}
QString templateDbPath() { return QDir(dataFolder()).filePath(QStringLiteral("就業規則デモdb.db")); }
QString backupFolder() { return QDir(gAppPath).filePath(QStringLiteral("BackupDB")); }

QString* listCodeVariable(int k) {
    // Lists count from 1, the array from 0: k = 2 gives all[1], gShoCode, while 0 and 7 give null.
    static QString* const all[] = {&gKiteiCodeCombo, &gShoCode, &gJoCode, &gKouCode, &gGouCode, &gMaruCode};
    return k >= 1 && k <= static_cast<int>(std::size(all)) ? all[k - 1] : nullptr;
}
