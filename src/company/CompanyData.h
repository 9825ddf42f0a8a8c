#pragma once
// Company data on disk: the company list, creating a company from the template or from
// another company, backing up, compacting and deleting a company. No windows here; the
// procedures that report by message box (saitekika) say so.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

#include "platform/SystemError.h"
#include "platform/db/Connection.h"

namespace company {

// A failure of a file or database step, with a description fit for the user.
class Failure : public platform::SystemError {
public:
    using SystemError::SystemError;
};

// A file that is not a sound company database; message() is the refusal as the user
// reads it: "『name』は会社データのデータベースではありません。", the path and the cause,
// one to a line.
class NotCompanyDatabase : public Failure {
public:
    using Failure::Failure;
};

// A new company refused for what the data it would copy holds (a value no editor gives, as
// the import refuses it); message() says where it stands and what to do.
class SourceRefused : public Failure {
public:
    using Failure::Failure;
};

// A backup refused before anything was copied; message() says why.
class BackupRefused : public Failure {
public:
    using Failure::Failure;
};

// Opens the database file path of the company name for use, or only for reading (the
// source of an import: the engine refuses every change through it, and nothing is written
// to the file or beside it). A file that is not a sound company database (missing, no
// database, damaged as a quick check finds, or without the company tables) is refused
// here with NotCompanyDatabase, before anything relies on it (also a file that holds a
// trigger or a conflict clause, which the program never makes, a column whose declared type
// gives it another type affinity or whose value is computed, a table without row ids or
// whose ID is not its row id, a view in place of a table or an index under a table's name).
// A write-ahead log beside a file that keeps a journal, another file's, is refused so too,
// its first line saying that the file was not closed properly. A file opened for reading
// only that a broken-off write left unsettled (its journal or its log beside it) is refused
// with Failure, naming that file and saying that choosing the company once with 会社指定
// settles it. Other failures (a lock) throw db::DbError. No file is ever created.
std::shared_ptr<db::Connection> openCompanyDatabase(const QString& name, const QString& path,
                                                    db::Access access = db::Access::ReadWrite);

// Makes the company the one in use (会社指定): opens and checks its database as
// openCompanyDatabase does, then hands it to the owner of the company in use
// (currentCompany(), app/Globals.h), whose signal the main window follows. Throws as
// openCompanyDatabase does, and Failure for a database file or company folder that is
// read-only; the company in use is then unchanged.
void openCompany(const QString& name);

// The company in use set aside while a File-menu action works on its file (a backup copies it,
// a compaction replaces it, 新規作成 makes a company in its place): closed as the guard is made
// and opened again as it goes, whatever came of the action -- one that makes nothing, cancelled,
// refused or failed, leaves the company in use as it found it -- unless keepClosed() says a
// company was made in its place, as the clerk was told. Nothing when no company is in use. A
// failure to open it again is reported (ui::guarded) and leaves none in use.
class CompanyInUseAside {
public:
    CompanyInUseAside();
    ~CompanyInUseAside();
    CompanyInUseAside(const CompanyInUseAside&) = delete;
    CompanyInUseAside& operator=(const CompanyInUseAside&) = delete;
    void keepClosed() { m_name.clear(); }

private:
    QString m_name;  // the company to open again
};

// The companies: the names of the subfolders of Data, sorted by name; the work folders
// of a creation are never among them. Throws Failure when Data cannot be read.
QStringList companyList();

// The longest company name, in Shift-JIS bytes.
inline constexpr int kMaxCompanyNameBytes = 30;

// The name a new company gets from what was typed: the blanks a user types (half and full
// width) at its start and end are left out, so that no folder's name begins or ends with one
// (it would show as the name without them in every list); blanks inside stay.
QString typedCompanyName(const QString& typed);

// Checks a new company name in the order the creation pages use; shows the refusal
// (the name check's own message for refused characters) and returns false when refused.
// existing: the companies listed when the page loaded; a name that only looks like one of
// them (it differs in characters that show nothing, or in composed form) is refused too.
bool checkNewCompanyName(const QString& name, const QStringList& existing);

// Creates Data/<name>/<name>.db as a copy of the database file sourceDb and empties its
// effective dates and document data in one transaction, which also stores its headings as the
// editors store them (storeHeadings). The source is opened and
// checked as openCompanyDatabase does (NotCompanyDatabase when it is none); another company's
// data (any source but the program's template) is checked as its import would be, every
// value of its dictionary (SourceRefused naming the first that no editor gives:
// company/SourceValues.h); then it is copied through the engine, so that only what it
// committed is copied. The company is built in
// a work folder inside Data and renamed to its name when complete: a crash leaves no
// folder under the name. On any failure the connection is closed, what this call made is
// removed (a folder that existed before is never touched) and Failure is thrown, or
// db::RolledBack when the emptying failed.
// Returns what the clerk is told of what it carried as the source held it: several records of one
// writing style under one Code (company::codesOfSeveralRecords) and two regulations under one Code
// (company::codesOfTwoRegulations), each named with the way out once the company is chosen; empty
// where there is nothing to say.
QString createCompany(const QString& sourceDb, const QString& name);

// A company made from another's data carries that company's own 基本設定 (its name, address,
// employer and workers' representative), which every document prints: what the creation's
// completion and the import's steps to such a company say of it, `source` the other company's
// name ...
QString carriedCompanyInfo(const QString& source);
// ... and the steps to put the new company's own in its place, `company` the new company as
// the text names it (『新会社』, 新しい会社): 会社指定 of it, then 基本設定 and 更新.
QStringList correctingCompanyInfo(const QString& company);

// Copies the folder tree src to dest as one (files::TreeCopy), replacing files of the same
// name; files already in dest that src does not hold stay. A dest ending with a path separator
// receives the folder under its own name; any other dest becomes the copy itself (created when
// missing). Throws Failure naming what could not be copied, dest as it was.
void copyFolderTree(const QString& src, const QString& dest);

// Where a backup of company goes: the folder <company> in BackupDB when the drive was left
// as it was, otherwise the folder the folder list shows (a volume root ends with "/").
QString backupDestination(const QString& company, bool driveChanged, const QString& shownFolder);
// The full path of the folder a backup of company to dest (backupDestination) writes: dest, or
// the folder <company> in it when dest ends with "/".
QString backupTarget(const QString& company, const QString& dest);

// When the earlier backup of company that a backup to dest (backupDestination) would replace
// was made: the time its copy of the company file was written (an invalid time when that
// cannot be read); nullopt when dest holds no such copy.
std::optional<QDateTime> earlierBackup(const QString& company, const QString& dest);

// Backs up a company's folder to dest (see copyFolderTree) and returns the full path it wrote
// (backupTarget). Every entry of the folder is checked before anything is copied: a destination
// inside the program's Data folder (where every folder is a company's; the company's own
// among them), what stands beside the company file where the engine keeps a file of its own
// and is none (db::oddBesideTheFile: a folder, a link, a named pipe), and a folder holding
// what a copy cannot take (a named pipe or another special file, a link to a folder, a link
// that points nowhere or leads round to itself: files::uncopiableIn, the work files the copy
// leaves out left out), are refused with BackupRefused, naming it as what it is.
// Every file is then written beside its place (a first backup's folder whole, under its work
// name) and all are put in place together, so that a backup that fails (Failure, naming what
// stopped it: a file that could not be written, a full disk, something that is no folder where
// the backup's folder goes) leaves the destination as it was: an earlier backup untouched, no
// folder made. A backup killed on the way leaves the earlier backup or the new one under the
// real name, never part of one; the work it left beside them the next backup clears.
QString backupCompany(const QString& company, const QString& dest);

// The compaction work file of a company database file.
QString workFilePath(const QString& dbPath);

// Compacts the database file dbPath through its work file and reports the outcome by
// message box (a failure followed by what stopped it: a full disk, a busy file). Returns
// true on success. A read-only file or company folder, a file that is no company database,
// a work file left by a compaction broken off and what stands under the work file's name
// and is no file (named as what it is: files::oddInPlaceOfAFile) are refused before anything
// is written. The company file is
// replaced only by an atomic rename of the finished work file, which keeps its
// permissions, so a failure never loses it.
bool saitekika(const QString& dbPath);

// Deletes the company's folder with all its content; a link, also in place of the folder
// itself, is removed as a link and what it points to stays. Throws Failure naming what
// could not be deleted (what was deleted before stays deleted).
void deleteCompany(const QString& company);

}  // namespace company
