#include "company/CompanyData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <memory>

#include "company/Levels.h"
#include "company/OneCode.h"
#include "company/Schema.h"
#include "company/SourceValues.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/files/FolderTree.h"
#include "platform/files/ReplaceFile.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"

namespace company {
namespace {

// A company made by 新規作成 is built in a folder of this name inside Data and renamed
// to its own name only when it is complete. ";" is refused in company names, so no
// company can ever be called so, and the company lists skip these folders.
const QString kWorkFolderPrefix = QStringLiteral(".作成中;");

bool isWorkFolder(const QString& name) { return name.startsWith(kWorkFolderPrefix); }

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !isWorkFolder(name);
}

// Only one program runs on a program folder at a time, so every work folder in Data is
// a leftover of a creation that was broken off. Its content is never trusted.
void removeLeftoverWorkFolders() {
    const QStringList names =
        QDir(dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : names)
        if (isWorkFolder(n)) files::removeTree(QDir(dataFolder()).filePath(n));
}

// The compaction writes the company file <company>.db into <company>.dbwk.
const QString kCompactionWork = QStringLiteral("wk");

// The files the program writes under a work name and renames into place when complete (the
// compaction's, and those of files written whole): one left behind is half of a file that
// a crash broke off, and nobody's data; so is the journal or log the engine kept beside it.
bool isWorkFile(const QString& fileName) {
    auto isWorkName = [](const QString& name) {
        return files::isWorkName(name) || name.endsWith(QStringLiteral(".db") + kCompactionWork);
    };
    if (isWorkName(fileName)) return true;
    for (const QString& suffix : db::besideTheFile())
        if (fileName.endsWith(suffix) && isWorkName(fileName.chopped(suffix.size()))) return true;
    return false;
}

// Where a copy of the folder `name` goes: a destination ending with a separator (a
// volume's root) receives it under its own name, any other destination is the copy.
QString copyTarget(const QString& name, const QString& dest) {
    if (dest.endsWith(QLatin1Char('/')) || dest.endsWith(QDir::separator())) return dest + name;
    return dest;
}

void removeTree(const QString& path) {
    try {
        files::removeTree(path);
    } catch (const files::FileError& e) {
        // Said as a failure of the company data, as the callers expect.
        throw Failure(e.message());
    }
}

// The engine's files beside dbPath (db::besideTheFile) that are there, links included.
QStringList filesBeside(const QString& dbPath) {
    QStringList out;
    for (const QString& suffix : db::besideTheFile()) {
        const QFileInfo f(dbPath + suffix);
        if (f.exists() || f.isSymLink()) out << f.filePath();
    }
    return out;
}

// The cause, when a failure to open says the file is no database (or none at all);
// empty for a failure that says nothing about the file, such as a lock.
QString whyNotCompanyData(const db::DbError& e) {
    switch (e.kind()) {
        case db::DbError::Kind::Missing:
        case db::DbError::Kind::NotADatabase:
        case db::DbError::Kind::Corrupt: return e.reason();
        default: return QString();
    }
}

// Opening the database for use puts a journal's pages back, and a log's writes into the
// file (the connection turns the file back to a journal that is deleted). Afterwards the
// file alone holds exactly what was committed and can be copied as a file. Where that
// fails (another program holds the file open; no database that opens), the files are
// copied as they are: the file with its journal or log is what was committed, and the
// file without it would not be.
void settle(const QString& dbPath) {
    if (filesBeside(dbPath).isEmpty()) return;
    try {
        db::Connection::open(dbPath)->Close();
    } catch (const std::exception&) {
        // Copied as they are.
    }
}

// An earlier backup may hold a journal or a log beside its copy (older backups copied it
// as a file). It belongs to that copy: beside the new copy it would be applied to it and
// damage it. It goes into the old copy first, so that the backup is whole at every moment;
// one that cannot be applied so (the old copy is no database, the log another file's) goes.
// What stops the engine otherwise (a full disk, another program holding the copy) stops the
// backup with Failure, the old copy with what lies beside it as they were. Nothing is done
// through a link.
void settlePreviousBackup(const QString& copy) {
    const QStringList found = filesBeside(copy);
    if (found.isEmpty()) return;
    // A link is not gone through, a named pipe never opened (nobody's journal or log: the
    // engine makes none such); either goes below.
    const bool linked = std::any_of(found.begin(), found.end(),
                                    [](const QString& f) { return QFileInfo(f).isSymLink() || files::isSpecialFile(f); });
    if (!linked && QFileInfo(copy).isFile() && !QFileInfo(copy).isSymLink()) {
        try {
            db::Connection::open(copy)->Close();
        } catch (const db::StrayLog&) {
            // Another file's log: it goes below.
        } catch (const db::DbError& e) {
            if (whyNotCompanyData(e).isEmpty()) throw Failure(ui::describe(e));
        }
    }
    const QStringList left = filesBeside(copy);
    if (left.isEmpty()) return;
    try {
        for (const QString& f : left) files::removeTree(f);
        files::syncFolder(QFileInfo(copy).absolutePath());
    } catch (const files::FileError& e) {
        throw Failure(e.message());
    }
}

// A file the user made read-only (by its mode, also where the system would let this
// program write all the same).
bool isReadOnlyFile(const QFileInfo& fi) {
    return fi.isFile() && (!(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable());
}

// A company whose file or folder is read-only, as isReadOnlyFile tells. Every change
// writes its journal beside the file, so a folder that takes no new file stops the first
// change as surely as a read-only file does.
bool isReadOnlyCompany(const QString& dbPath) {
    const QFileInfo fi(dbPath);
    const QFileInfo folder(fi.absolutePath());
    return isReadOnlyFile(fi) || !(folder.permissions() & QFileDevice::WriteOwner) || !folder.isWritable();
}

}  // namespace

std::shared_ptr<db::Connection> openCompanyDatabase(const QString& name, const QString& path, db::Access access) {
    // What the file is, the file, and why, one to a line.
    auto refuseAs = [&](const QString& what, const QString& why) {
        throw NotCompanyDatabase(
            QStringLiteral("『%1』%2\n%3\n%4").arg(name, what, QDir::toNativeSeparators(path), why));
    };
    auto refuse = [&](const QString& why) {
        refuseAs(QStringLiteral("は会社データのデータベースではありません。"), why);
    };
    // What the engine would open beside the file and wait on for ever (a named pipe), or could
    // not open as its own (a link, which it never follows: every change would fail), is named,
    // never opened.
    if (const files::Uncopiable found = db::oddBesideTheFile(path))
        refuseAs(QStringLiteral("は開けません。"), db::besideTheFileRemedy(found));
    std::shared_ptr<db::Connection> conn;
    try {
        conn = db::Connection::open(path, access);
        if (QFileInfo(path).size() == 0) {
            conn->Close();
            refuse(QStringLiteral("ファイルが空です。"));
        }
        // A damaged page is found now, not by the first read that happens to reach it.
        const QStringList problems = conn->quickCheck();
        if (!problems.isEmpty()) {
            conn->Close();
            refuse(QStringLiteral("データベースが壊れています。(問題 %1 件)").arg(problems.size()));
        }
    } catch (const db::InterruptedWrite& e) {
        // Nothing is written to a source; opening it once for use settles it.
        if (conn) conn->Close();
        throw Failure(QStringLiteral("『%1』は正しく閉じられていません（書き込みの途中でプログラムやコンピュータが"
                                     "止まったなど）。\n%2\n［ﾌｧｲﾙ］メニューの［会社指定］でこの会社を一度指定すると"
                                     "直ります。そのあと、作業する会社を指定し直してください。")
                          .arg(name, QDir::toNativeSeparators(e.leftover())));
    } catch (const db::StrayLog& e) {
        // Another file's log beside it: the file is refused as not closed properly, the cause
        // naming the log and what to do with it.
        if (conn) conn->Close();
        refuseAs(QStringLiteral("は正しく閉じられていません。"), e.reason());
    } catch (const db::DbError& e) {
        // A failure that says the file is no company database becomes the refusal.
        if (conn) conn->Close();
        const QString why = whyNotCompanyData(e);
        if (why.isEmpty()) throw;
        refuse(why);
    }
    QString why;
    if (!looksLikeCompanyDatabase(*conn, &why)) {
        conn->Close();
        refuse(why);
    }
    return conn;
}

void openCompany(const QString& name) {
    QDir::setCurrent(dataFolder());
    const QString path = companyDbPath(name);
    std::shared_ptr<db::Connection> conn = openCompanyDatabase(name, path);
    // Refused now rather than by the first change, which could not be stored.
    if (isReadOnlyCompany(path) || conn->isReadOnly()) {
        conn->Close();
        throw Failure(
            QStringLiteral("『%1』は読み取り専用なので指定できません。\n%2").arg(name, QDir::toNativeSeparators(path)));
    }
    try {
        ensureIndexes(*conn);
    } catch (...) {
        conn->Close();
        throw;
    }
    currentCompany().open(name, conn);
}

CompanyInUseAside::CompanyInUseAside() : m_name(currentCompany().name()) {
    if (!m_name.isEmpty()) currentCompany().close();
}

CompanyInUseAside::~CompanyInUseAside() {
    if (!m_name.isEmpty()) ui::guarded([&] { openCompany(m_name); });
}

QStringList companyList() {
    const QDir data(dataFolder());
    if (const QString trouble = files::folderTrouble(dataFolder()); !trouble.isEmpty()) throw Failure(trouble);
    QStringList names = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    names.removeIf(isWorkFolder);
    std::sort(names.begin(), names.end());
    return names;
}

QString typedCompanyName(const QString& typed) {
    auto typedBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype from = 0, to = typed.size();
    while (from < to && typedBlank(typed.at(from))) ++from;
    while (to > from && typedBlank(typed.at(to - 1))) --to;
    return typed.mid(from, to - from);
}

bool checkNewCompanyName(const QString& name, const QStringList& existing) {
    const QString title = QStringLiteral("名前の変更");
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("名前を入力してください。"), ui::Buttons::OK, ui::Icon::None, title);
        return false;
    }
    if (jptext::sjisLength(name) > kMaxCompanyNameBytes) {
        ui::MsgBox(QStringLiteral("会社名の長さが制限(") + QString::number(kMaxCompanyNameBytes) +
                       QStringLiteral(")を越えています。"),
                   ui::Buttons::OK, ui::Icon::None, title);
        return false;
    }
    if (namae_check(name)) return false;
    if (existing.contains(name, Qt::CaseSensitive)) {
        ui::MsgBox(QStringLiteral("名前が重複しています。"), ui::Buttons::OK, ui::Icon::None, title);
        return false;
    }
    // Two companies whose names differ only in what does not show (an invisible
    // character, a decomposed voiced sound mark) look the same in every list.
    const QString shown = jptext::shownForm(name);
    for (const QString& other : existing) {
        if (jptext::shownForm(other) != shown) continue;
        ui::refuse({QStringLiteral("名前が重複しています。\r\n既にある会社『%1』と見分けがつきません。").arg(other), title});
        return false;
    }
    return true;
}

QString carriedCompanyInfo(const QString& source) {
    return QStringLiteral("新しい会社には「%1」の基本設定（事業所名、所在地、使用者、労働者の代表など）がそのまま入っています。"
                          "直さずにWordへ送ると、「%1」の事業所名などが印刷されます。")
        .arg(source);
}

QStringList correctingCompanyInfo(const QString& company) {
    return {QStringLiteral("メイン画面の［ﾌｧｲﾙ］メニューの［会社指定］で%1を指定します。").arg(company),
            QStringLiteral("メイン画面の［基本設定］を押し、事業所名、所在地、使用者、労働者の代表などを新しい会社のものに直して"
                           "［更新］を押します。")};
}

namespace {

// What a new company carried as its source held it that the clerk is told of: several records of
// a style under one Code, and two regulations under one Code, each with the way out from the main
// window once it is chosen.
QString carriedNote(db::Connection& conn, const QString& name) {
    const QString reach = QStringLiteral("［ﾌｧｲﾙ］メニューの［会社指定］で『%1』を指定してから、メイン画面の").arg(name);
    QStringList out;
    QStringList several;
    for (const auto& [style, code] : codesOfSeveralRecords(conn)) several << severalRecordsMessage(conn, style, code, reach);
    if (!several.isEmpty())
        out << QStringLiteral("コピー元のデータのとおり、同じCodeに規程の記録がいくつもある次のものも写しています。"
                              "印刷するのは1件目の記録の名前だけなので、印刷する前に要らない記録を削除してください。") +
                   ui::CR + ui::CR + several.join(ui::CR + ui::CR);
    QStringList pairs;
    for (const QString& code : codesOfTwoRegulations(conn))
        pairs << twoRegulationsMessage(conn, code, writingStyles().back(), reach);
    if (!pairs.isEmpty())
        out << QStringLiteral("コピー元のデータのとおり、同じCodeに二つの規程がある次のものも写しています。"
                              "同じCodeの規程は施行日を共にするので、日付を入れる前に分けてください。") +
                   ui::CR + ui::CR + pairs.join(ui::CR + ui::CR);
    return out.join(ui::CR + ui::CR);
}

}  // namespace

QString createCompany(const QString& sourceDb, const QString& name) {
    if (!isPlainName(name))
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(name));
    const QString folder = companyFolder(name);
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(QDir::toNativeSeparators(folder)));

    // The source first, before anything is made. Through the engine, not as a file: a journal
    // left by an interrupted write is put back first, and what is not a sound company database
    // is refused as 会社指定 would refuse it. Another company's data meets the checks its import
    // would meet: nothing the editors would not give comes in (the program's template is
    // checked when it is built).
    std::shared_ptr<db::Connection> source;
    try {
        const QString sourceName = QFileInfo(sourceDb).completeBaseName();
        source = openCompanyDatabase(sourceName, sourceDb);
        if (QFileInfo(sourceDb) != QFileInfo(templateDbPath())) {
            const QString refusal = foreignValueInDictionary(
                *source, {QStringLiteral("コピー元の『%1』の").arg(sourceName), QStringLiteral("コピー元の『%1』").arg(sourceName),
                          QStringLiteral("新しい会社を作成できません。"), QStringLiteral("\n")});
            if (!refusal.isEmpty()) throw SourceRefused(refusal);
        }
    } catch (const std::exception& e) {
        if (source) source->Close();
        if (dynamic_cast<const Failure*>(&e)) throw;
        // Said as a failure of the creation, as the creation's callers expect.
        throw Failure(ui::describe(e));
    }

    // The company is built under a work name and appears under its own name whole, so
    // that a crash never leaves a half company that blocks the name or opens half made.
    const QString work = QDir(dataFolder()).filePath(kWorkFolderPrefix + name);
    try {
        removeLeftoverWorkFolders();
    } catch (const std::exception& e) {
        // Said as a failure of the creation, as the creation's callers expect.
        throw Failure(ui::describe(e));
    }
    if (!QDir(dataFolder()).mkdir(kWorkFolderPrefix + name))
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(QDir::toNativeSeparators(folder)));

    std::shared_ptr<db::Connection> conn;
    QString carried;
    try {
        const QString file = QDir(work).filePath(name + QStringLiteral(".db"));
        source->execute(QStringLiteral("VACUUM INTO ?"), {file});
        source->Close();
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);

        conn = db::Connection::open(file);
        // A new company starts without effective dates and without built document data, and
        // with the source's headings as the editors store them.
        db::inTransaction(*conn, [&] {
            for (const QString& table : {effectiveDateTable(), mergedTable(), documentTable()})
                conn->execute(QStringLiteral("DELETE FROM ") + db::quoted(table));
            storeHeadings(*conn);
        });
        carried = carriedNote(*conn, name);
        conn->Close();
        conn.reset();
        files::syncFile(file);
        files::moveFolderIntoPlace(work, folder);
    } catch (const std::exception& e) {
        // Nothing half made survives: the attempt's folder goes, then the failure goes on.
        const QString message = ui::describe(e);
        try {
            source->Close();
        } catch (...) {
            // Best effort, as below.
        }
        if (conn) {
            try {
                conn->Close();
            } catch (...) {
                // Best effort: the folder is removed whether or not the connection closed.
            }
            conn.reset();
        }
        try {
            // The work folder gone and the company there: the failure came after the
            // company was put in place (the folder could not be synced). The rename
            // never replaces a folder, so that one is this attempt's own.
            if (!QFileInfo::exists(work) && QFileInfo::exists(folder))
                files::removeTree(folder);
            else
                files::removeTree(work);
        } catch (...) {
            // Best effort: a work folder left here is removed by the next creation and
            // is never listed.
        }
        if (dynamic_cast<const NotCompanyDatabase*>(&e)) throw NotCompanyDatabase(message);
        if (auto* rolledBack = dynamic_cast<const db::RolledBack*>(&e)) throw *rolledBack;
        throw Failure(message);
    }
    return carried;
}

void copyFolderTree(const QString& src, const QString& dest) {
    const QFileInfo s(src);
    try {
        files::TreeCopy copy(s.absoluteFilePath(), copyTarget(s.fileName(), dest), isWorkFile);
        copy.place();
    } catch (const files::FileError& e) {
        throw Failure(e.message());
    }
}

QString backupDestination(const QString& company, bool driveChanged, const QString& shownFolder) {
    if (!driveChanged) return QDir(backupFolder()).filePath(company);
    return shownFolder;
}

QString backupTarget(const QString& company, const QString& dest) {
    return QDir::cleanPath(QFileInfo(copyTarget(company, dest)).absoluteFilePath());
}

std::optional<QDateTime> earlierBackup(const QString& company, const QString& dest) {
    const QFileInfo copy(QDir(backupTarget(company, dest)).filePath(QFileInfo(companyDbPath(company)).fileName()));
    if (!copy.isFile() || copy.isSymLink()) return std::nullopt;
    return copy.lastModified();
}

QString backupCompany(const QString& company, const QString& dest) {
    if (!isPlainName(company))
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(company));
    const QString folder = companyFolder(company);
    const QString target = backupTarget(company, dest);
    // Every folder in Data is taken for a company: a copy there would be listed as one, or mix
    // with another company's files (and one inside the folder being copied would copy itself
    // again and again).
    if (files::isInside(target, dataFolder()))
        throw BackupRefused(QStringLiteral("バックアップ先『%1』は、会社のデータを置くDataフォルダ『%2』の中にあります。"
                                           "ドライブを変更せずにBackupDBへバックアップするか、Dataフォルダの外のフォルダを"
                                           "選んでください。")
                                .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(dataFolder())));
    // Refused before anything is made when the company's folder cannot be read, or holds what
    // a copy would wait on for ever or cannot copy as a file or a folder; each is named as what
    // it is.
    if (const QString trouble = files::folderTrouble(folder); !trouble.isEmpty()) throw BackupRefused(trouble);
    // The engine's files beside the company file first: what is no file of its own there (a
    // folder, a link of any kind) would be copied into the backup and make it fail to open.
    files::Uncopiable found = db::oddBesideTheFile(companyDbPath(company));
    if (!found) found = files::uncopiableIn(folder, isWorkFile);
    if (found)
        throw BackupRefused(QStringLiteral("『%1』は%2、バックアップできません。これを別のフォルダへ移してから、"
                                           "やり直してください。")
                                .arg(QDir::toNativeSeparators(found.path), found.reason()));
    settle(companyDbPath(company));
    try {
        // Every file is written beside its place first: a failure until all are written, and
        // while they are put in place, leaves the destination as it was.
        files::TreeCopy copy(folder, target, isWorkFile);
        settlePreviousBackup(QDir(target).filePath(QFileInfo(companyDbPath(company)).fileName()));
        copy.place();
    } catch (const files::FileError& e) {
        throw Failure(e.message());
    }
    return target;
}

QString workFilePath(const QString& dbPath) { return dbPath + kCompactionWork; }

bool saitekika(const QString& dbPath) {
    const QString work = workFilePath(dbPath);
    const QString title = QStringLiteral("データ最適化の確認");
    const QString stop = QStringLiteral("処理の中止");
    const QFileInfo fi(dbPath);
    // What stands in the way of reading the company's folder is said as it is, not as a
    // read-only folder.
    if (const QString trouble = files::folderTrouble(fi.absolutePath()); !trouble.isEmpty()) {
        ui::refuse({trouble, stop});
        return false;
    }
    // What stands under the work file's name and is no file of its own (a folder, a link, a
    // named pipe) was put there by nobody's compaction: named as what it is, never opened.
    if (const files::Uncopiable found = files::oddInPlaceOfAFile(work)) {
        ui::refuse({db::besideTheFileRemedy(found), stop});
        return false;
    }
    // The work file is removed on every failure, so one that is there was left by a
    // compaction that was killed: the company file is whole beside it, and the work file
    // is only a copy, perhaps half made.
    if (QFileInfo::exists(work)) {
        ui::refuse({QDir::toNativeSeparators(QFileInfo(work).absoluteFilePath()) +
                        QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。\n"
                                       "これは途中で中断された最適化が残した作業ファイルです。会社のデータは元のファイルに"
                                       "そのまま残っているので、削除してかまいません。削除してから、もう一度最適化して"
                                       "ください。"),
                    stop});
        return false;
    }
    // A file or folder the user made read-only stays as it is: the compacted copy would
    // come back writable, or a new file would appear in the folder.
    if (isReadOnlyCompany(dbPath)) {
        ui::refuse({QDir::toNativeSeparators(dbPath) + QStringLiteral(" は読み取り専用なので処理できません。"), stop});
        return false;
    }
    bool refused = false;
    const bool compacted = ui::guarded(
        {ui::CancelReport::Torikeshi, QStringLiteral("データ最適化失敗"),
         QStringLiteral("最適化に失敗しました。もう一度やり直してください。")},
        [&] {
            std::shared_ptr<db::Connection> conn;
            try {
                conn = openCompanyDatabase(fi.dir().dirName(), dbPath);
            } catch (const NotCompanyDatabase& e) {
                // Refused before anything was written, as the work file and a read-only file are.
                ui::refuse({e.message(), stop});
                refused = true;
                return;
            }
            try {
                conn->execute(QStringLiteral("VACUUM INTO ?"), {work});
                conn->Close();
                QFile(work).setPermissions(QFile(dbPath).permissions());
                // The finished copy replaces the company file in one step; the file is never
                // missing, whatever happens.
                files::replaceFile(work, dbPath);
            } catch (...) {
                // The company file is untouched; the work file made by this attempt is only
                // a leftover that would block the next attempt.
                conn.reset();
                QFile::remove(work);
                throw;
            }
        });
    if (refused) return false;
    if (!compacted) return false;
    ui::MsgBox(QDir::toNativeSeparators(dbPath) + QStringLiteral("の最適化に成功しました。"), ui::Buttons::OK,
               ui::Icon::None, title);
    return true;
}

void deleteCompany(const QString& company) {
    if (!isPlainName(company))
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(company));
    const QString folder = companyFolder(company);
    // A link in place of the folder goes as a link, whatever it points to.
    if (!QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink()) throw Failure(files::folderTrouble(folder));
    removeTree(folder);
}

}  // namespace company
