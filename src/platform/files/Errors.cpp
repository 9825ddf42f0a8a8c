/*
 * Turns an action, a path and an errno value into one Japanese message, and throws it as FileError
 * where asked. A message is two sentences joined: pattern says what could not be done to which
 * path, reason says why. A name that blocks a new folder gets a second sentence of its own, with
 * advice on what to do.
 */
#include "platform/files/Errors.h"

#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/files/FolderTree.h"
#include "platform/files/ReplaceFile.h"

namespace files::detail {
namespace {

// The causes a user can act on get words of their own; the rest keep their number.
QString reason(int err) {
    // Codes that mean the same to the user share a sentence, such as a full disk and an exhausted
    // quota.
    switch (err) {
        case ENOSPC:
        case EDQUOT: return QStringLiteral("ディスクの空きが足りません。");
        case EACCES:
        case EPERM: return QStringLiteral("アクセスが許可されていません。");
        case EROFS: return QStringLiteral("書き込みできないドライブです。");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("見つかりません。");
        case EEXIST:
        case ENOTEMPTY: return QStringLiteral("同じ名前のファイルかフォルダが既にあります。");
        case EISDIR: return QStringLiteral("フォルダです。");
        case ELOOP: return QStringLiteral("シンボリックリンクです。");
        case EXDEV: return QStringLiteral("別のドライブにあります。");
        case ENAMETOOLONG: return QStringLiteral("名前が長すぎます。");
        case EBUSY:
        case ETXTBSY: return QStringLiteral("使用中です。");
        case EIO: return QStringLiteral("ディスクの読み書きに失敗しました。");
        default: return QStringLiteral("ファイル操作に失敗しました。(エラー番号 %1)").arg(err);
    }
}

QString pattern(Action action) {
    switch (action) {
        case Action::Read: return QStringLiteral("『%1』を読み込めません。");
        case Action::Write: return QStringLiteral("『%1』に書き込めません。");
        case Action::Sync: return QStringLiteral("『%1』をディスクに書き出せません。");
        case Action::Replace: return QStringLiteral("『%1』を置き換えられません。");
        case Action::Place: return QStringLiteral("『%1』を作成できません。");
        case Action::Remove: return QStringLiteral("『%1』を削除できません。");
    }
    // Reached only by a value outside the enumerators; each of those returns above.
    return QStringLiteral("『%1』");
}

}  // namespace

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Write on /a/b with EROFS gives 『/a/b』に書き込めません。書き込みできないドライブです。 The path is filled in before the
// reason is appended, so the two texts cannot disturb each other's markers.
QString describe(Action action, const QString& path, int err) {
    return pattern(action).arg(QDir::toNativeSeparators(path)) + reason(err);
}

void fail(Action action, const QString& path, int err) { throw FileError(describe(action, path, err)); }

void failNotAFolder(const QString& path) {
    // A file is called a file; anything else (a link to nothing, a named pipe) what it is.
    const Uncopiable odd = oddEntry(path);
    // oddEntry finds nothing odd in a regular file, which takes the second wording. A link that
    // leads to a file counts as odd and is named as a link.
    const QString inTheWay =
        odd ? QStringLiteral("同じ名前の%1があります。その名前を変えるか、別の場所に移してください。").arg(odd.noun())
            : QStringLiteral("同じ名前のファイルがあります。そのファイルの名前を変えるか、別の場所に移してください。");
    throw FileError(pattern(Action::Place).arg(QDir::toNativeSeparators(path)) + inTheWay);
}

}  // namespace files::detail
