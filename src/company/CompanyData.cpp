#include "company/CompanyData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/checks.h"
#include "app/globals.h"
#include "platform/db/Connection.h"
#include "platform/jptext/jptext.h"
#include "platform/ui/MsgBox.h"

namespace company {
namespace {

std::filesystem::path fsPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }

QString describe(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

void copyTree(const QString& src, const QString& dest) {
    if (!QDir().mkpath(dest))
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(QDir::toNativeSeparators(dest)));
    const QDir s(src);
    const QFileInfoList entries =
        s.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(dest).filePath(fi.fileName());
        if (fi.isDir() && !fi.isSymLink()) {
            copyTree(fi.filePath(), target);
            continue;
        }
        std::error_code ec;
        std::filesystem::copy_file(fsPath(fi.filePath()), fsPath(target),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            throw Failure(QStringLiteral("『%1』をコピーできません。%2")
                              .arg(QDir::toNativeSeparators(fi.filePath()), describe(ec)));
    }
}

void removeTree(const QString& path) {
    const QDir d(path);
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir() && !fi.isSymLink()) {
            removeTree(fi.filePath());
        } else {
            QFile f(fi.filePath());
            if (!f.remove())
                throw Failure(QStringLiteral("『%1』を削除できません。%2")
                                  .arg(QDir::toNativeSeparators(fi.filePath()), f.errorString()));
        }
    }
    if (!QDir().rmdir(path))
        throw Failure(QStringLiteral("フォルダ『%1』を削除できません。").arg(QDir::toNativeSeparators(path)));
}

}  // namespace

QStringList companyList() {
    const QDir data(dataFolder());
    if (!data.exists() || !data.isReadable())
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(QDir::toNativeSeparators(dataFolder())));
    QStringList names = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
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
    return true;
}

void createCompany(const QString& sourceDb, const QString& name) {
    if (!isPlainName(name))
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(name));
    const QString folder = companyFolder(name);
    const QString file = companyDbPath(name);

    // Only a folder made here may be removed again.
    if (QFileInfo::exists(folder) || !QDir(dataFolder()).mkdir(name))
        throw Failure(QStringLiteral("フォルダ『%1』を作成できません。").arg(QDir::toNativeSeparators(folder)));

    std::shared_ptr<db::Connection> conn;
    bool inTrans = false;
    try {
        if (!QFileInfo(sourceDb).isFile())
            throw Failure(QStringLiteral("ファイル『%1』が見つかりません。").arg(QDir::toNativeSeparators(sourceDb)));
        {
            QFile src(sourceDb);
            if (!src.copy(file))
                throw Failure(QStringLiteral("ファイル『%1』をコピーできません。%2")
                                  .arg(QDir::toNativeSeparators(sourceDb), src.errorString()));
        }
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);

        conn = db::Connection::open(file);
        // A new company starts without effective dates and without built document data.
        conn->BeginTrans();
        inTrans = true;
        conn->execute(QStringLiteral("DELETE FROM 施行日"));
        conn->execute(QStringLiteral("DELETE FROM 作成データ置換前"));
        conn->execute(QStringLiteral("DELETE FROM 作成データ"));
        conn->CommitTrans();
        inTrans = false;
        conn->Close();
        conn.reset();
    } catch (const std::exception& e) {
        QString message;
        if (auto* f = dynamic_cast<const Failure*>(&e))
            message = f->message();
        else if (auto* d = dynamic_cast<const db::DbError*>(&e))
            message = d->message();
        else
            message = QString::fromUtf8(e.what());
        if (conn) {
            if (inTrans) {
                try {
                    conn->RollbackTrans();
                } catch (...) {
                }
            }
            try {
                conn->Close();
            } catch (...) {
            }
            conn.reset();
        }
        try {
            removeTree(folder);
        } catch (...) {
            // Best effort: the report below is about the creation, not the clean-up.
        }
        throw Failure(message, inTrans);
    }
}

void copyFolderTree(const QString& src, const QString& dest) {
    const QFileInfo s(src);
    if (!s.isDir())
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(QDir::toNativeSeparators(src)));
    QString target = dest;
    if (dest.endsWith(QLatin1Char('/')) || dest.endsWith(QDir::separator()))
        target = dest + s.fileName();
    copyTree(s.absoluteFilePath(), target);
}

QString backupDestination(const QString& company, bool driveChanged, const QString& shownFolder) {
    if (!driveChanged) return QDir(backupFolder()).filePath(company);
    return shownFolder;
}

void backupCompany(const QString& company, const QString& dest) {
    if (!isPlainName(company))
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(company));
    copyFolderTree(companyFolder(company), dest);
}

QString workFilePath(const QString& dbPath) { return dbPath + QStringLiteral("wk"); }

bool saitekika(const QString& dbPath) {
    const QString work = workFilePath(dbPath);
    const QString title = QStringLiteral("データ最適化の確認");
    if (QFileInfo::exists(work)) {
        ui::MsgBox(QDir::toNativeSeparators(work) + QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("処理の中止"));
        return false;
    }
    try {
        {
            auto conn = db::Connection::open(dbPath);
            conn->execute(QStringLiteral("VACUUM INTO ?"), {work});
            conn->Close();
        }
        // The finished copy replaces the company file in one step; the file is never
        // missing, whatever happens.
        std::error_code ec;
        std::filesystem::rename(fsPath(work), fsPath(dbPath), ec);
        if (ec) throw Failure(describe(ec));
    } catch (...) {
        // The company file is untouched; the work file made by this attempt is only a
        // leftover that would block the next attempt.
        QFile::remove(work);
        ui::MsgBox(QStringLiteral("最適化に失敗しました。もう一度やり直してください。"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("データ最適化失敗"));
        return false;
    }
    ui::MsgBox(QDir::toNativeSeparators(dbPath) + QStringLiteral("の最適化に成功しました。"), ui::Buttons::OK,
               ui::Icon::None, title);
    return true;
}

void deleteCompany(const QString& company) {
    if (!isPlainName(company))
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(company));
    const QString folder = companyFolder(company);
    if (!QFileInfo(folder).isDir())
        throw Failure(QStringLiteral("フォルダ『%1』が見つかりません。").arg(QDir::toNativeSeparators(folder)));
    removeTree(folder);
}

}  // namespace company
