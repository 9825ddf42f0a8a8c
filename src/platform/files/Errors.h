#pragma once
// Inside the files layer: native paths and failures described in the user's words.

#include <QByteArray>
#include <QString>

namespace files::detail {

enum class Action { Read, Write, Sync, Replace, Place, Remove };

QByteArray native(const QString& path);

// What could not be done to path, and why (from errno), in Japanese.
QString describe(Action action, const QString& path, int err);
// Throws FileError with that description.
[[noreturn]] void fail(Action action, const QString& path, int err);
// Throws FileError saying that the folder path cannot be made because something that is no
// folder has its name, named as what it is (a file, a link to nothing, a named pipe ...).
[[noreturn]] void failNotAFolder(const QString& path);

}  // namespace files::detail
