#pragma once
// Program-wide variables. Windows hand work to one another through these: the caller
// sets them, then shows the next window.

#include <QString>
#include <memory>

#include "platform/db/Connection.h"

class QMainWindow;

// The prompt that panel 1 of the main window shows while no company is open.
inline const QString kNoCompanyPrompt = QStringLiteral("処理する会社を指定してください");
// Program title (window title of the main window and of the About window).
inline const QString kProgramTitle = QStringLiteral("就業規則作成システム");

extern std::shared_ptr<db::Connection> gConn;     // the current company's database, or null
extern std::shared_ptr<db::Connection> gConnTasha;  // the import source, or null
extern bool gTashaOpen;

extern QString gAppPath;        // the program folder
extern QMainWindow* gMainForm;  // the main window (null in tests that do without it)

// What program-wide code reaches of the main window: panel 1 of its status bar and its task
// buttons. The main window implements it; the functions below find it through gMainForm.
class MainFormParts {
public:
    virtual QString panel1() const = 0;
    virtual void setPanel1(const QString& text) = 0;
    virtual void setTaskButtonsEnabled(bool enabled) = 0;
    virtual bool taskButtonsEnabled() const = 0;

protected:
    ~MainFormParts() = default;
};

// Sets the program folder (gAppPath) and tells the window layer where it is (help pages).
void setAppPath(const QString& path);

extern QString gBunshoCode;     // writing style '1' / '2'
extern QString gKiteiCode;      // regulation code in work
extern QString gBunshoShubetsu; // regulation kind '1' / '2'
extern QString gShubetsu;       // kind in work
extern QString gTsuikaShubetsu; // kind to insert
extern QString gShoCode, gJoCode, gKouCode, gGouCode, gMaruCode, gIrohaCode;
extern QString gKiteiCodeCombo;
extern int gSentakuGyou;        // 0-based row chosen in a row view
extern bool gSubSaiHyouji, gSub2SaiHyouji;
extern QString gKaishaMei, gTashaMei;
extern bool gSekoubiFlag, gKihonFlag, gGokuSubFlag;
extern int gKihongokuGyou;
extern QString gKihongokuCode, gKihongokuMei;

// The connection of the company in use; a failure ("会社が選択されていません。") when no
// company is open, for handlers that need one.
db::Connection& companyConnection();

// Panel 1 of the main window's status bar: the current company's name or the prompt.
// Without a main window (tests) the text is kept here.
QString StatusPanel1();
void setStatusPanel1(const QString& text);
// True when panel 1 names a company.
bool companyIsOpen();
// Enables or disables the main window's five task buttons.
void setTaskButtonsEnabled(bool enabled);
bool taskButtonsEnabled();

// Closes the company in use: closes gConn (failures ignored), sets panel 1 to the
// prompt and disables the task buttons.
void closeCurrentCompany();

// Data folder of the program folder, and a company's folder and database file in it.
QString dataFolder();
QString companyFolder(const QString& company);
QString companyDbPath(const QString& company);
QString templateDbPath();
QString backupFolder();
