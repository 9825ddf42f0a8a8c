#pragma once
// Whole folders: removing one without ever following a symbolic link out of it, and
// telling whether a path lies inside a folder.

#include <QString>

namespace files {

// Removes the folder path with everything in it. A symbolic link, at path itself or
// anywhere below it, is removed as a link; what it points to is never touched. Throws
// FileError naming what could not be removed; what was removed before stays removed.
void removeTree(const QString& path);

// True when path is the folder or lies anywhere inside it, once symbolic links and ".."
// are resolved; path need not exist yet.
bool isInside(const QString& path, const QString& folder);

}  // namespace files
