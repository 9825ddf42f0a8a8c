#pragma once
// Program-wide variables. Windows hand work to one another through these: the caller
// sets them, then shows the next window.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/db/Connection.h"

class QMainWindow;

// The prompt that panel 1 of the main window shows while no company is open.
inline const QString kNoCompanyPrompt = QStringLiteral("処理する会社を指定してください");
// Program title (window title of the main window and of the About window).
inline const QString kProgramTitle = QStringLiteral("就業規則作成システム");

// The database of the company in use, or null. Only the owner of the company in use
// (currentCompany() below) sets it; handlers reach it through companyConnection().
extern std::shared_ptr<db::Connection> gConn;
extern std::shared_ptr<db::Connection> gConnTasha;  // the import source, or null
extern bool gTashaOpen;

extern QString gAppPath;        // the program folder
extern QMainWindow* gMainForm;  // the main window (null in tests that do without it)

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

// Written, and read by no window: gMainForm (windows reach the main window through
// ui::setMainWindow), gKaishaMei, gTashaOpen (the import source is asked of
// gConnTasha), gKiteiCodeCombo, gKihongokuGyou, gKihongokuCode and gKihongokuMei (the
// basic-phrase chooser hands its choice back itself). They are kept, and written where the
// windows hand work on, so that every program-wide variable stands complete in this one
// place.

// The one owner of the company in use: its name and its connection (gConn). Choosing a
// company opens it here (company::openCompany checks the file first), every window that
// closes the company closes it here, and whether a company is in use is asked here -- never
// read from the main window's status panel, which follows the signals.
namespace globals {

class CurrentCompany : public QObject {
    Q_OBJECT
public:
    static CurrentCompany& instance();

    bool isOpen() const { return !m_name.isEmpty(); }
    // The name of the company in use; empty when none.
    const QString& name() const { return m_name; }
    // Makes the opened connection the company in use (gConn) under its name.
    void open(const QString& name, std::shared_ptr<db::Connection> conn);
    // Closes the company in use and whatever connection gConn holds (failures ignored); the
    // signal goes out also when none was open, so that the windows show "no company".
    void close();
    // Closes the connection as the program ends: no signal, the windows stay as they are.
    void closeAtEnd();

signals:
    void opened(const QString& name);
    void closed();

private:
    QString m_name;
};
}  // namespace globals

inline globals::CurrentCompany& currentCompany() { return globals::CurrentCompany::instance(); }

// The connection of the company in use, the one way a handler or window gets it: a failure
// ("会社が選択されていません。") when no company is open.
db::Connection& companyConnection();

// What the main window shows of the company in use, for code and tests that do without the
// window: panel 1's text (the company's name, or the prompt while none is open) and whether
// the five task buttons are enabled. The window itself follows the signals of
// currentCompany(); whether a company is in use is asked of currentCompany().
QString StatusPanel1();
bool taskButtonsEnabled();
void setTaskButtonsEnabled(bool enabled);

// Data folder of the program folder, and a company's folder and database file in it.
QString dataFolder();
QString companyFolder(const QString& company);
QString companyDbPath(const QString& company);
QString templateDbPath();
QString backupFolder();

// The program-wide variable in which the cascading lists of the dictionary and of the import
// keep the Code chosen in list k once the list below it is entered (the path of the lists,
// for the windows that read it): 1 the regulations (gKiteiCodeCombo), 2 the chapters
// (gShoCode), 3 gJoCode, 4 gKouCode, 5 gGouCode, 6 the circled sub-items (gMaruCode); null
// for any other k.
QString* listCodeVariable(int k);
