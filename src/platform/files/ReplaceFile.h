#pragma once
// Files and folders that appear whole or not at all.
//
// Whatever the program writes whole (a new company, a backup copy, a compacted
// database, an output document) is first written under a work name beside its
// destination, in the same folder and so on the same file system. When the work file is
// complete it is synced, renamed over the destination in one step, and the folder is
// synced so that the rename itself survives a power loss. A crash, a full disk or any
// failure therefore leaves the old file or the new one, never half of one; a work file
// left by a crash is only ever a work file, never taken for the real thing.
//
// Typical use, with the conventional work name:
//
//     files::writeWhole(dest, [&](const QString& work) { saveTo(work); });
//
// Where the work name is fixed elsewhere (the compaction's <file>wk), write the work
// file yourself and put it in place with replaceFile(work, dest). A whole folder is
// built under its work name and put in place with moveFolderIntoPlace, which never
// replaces a folder that exists.
//
// A symbolic link at the destination is replaced as a link, never written through.
// Failures throw FileError with a description fit for the user (Japanese).

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/SystemError.h"

namespace files {

class FileError : public platform::SystemError {
public:
    using SystemError::SystemError;
};

// The work name of dest: a hidden name beside it, ".<name>.<writer>.work", where <writer> tells
// this writer (process and thread) from every other, so that two writers of one file at once
// never take each other's work file. The same writer gets the same name for the same dest. A
// name too long to take the rest keeps its start and a digest of the whole: a work name is
// never longer than a name may be.
QString workPathFor(const QString& dest);
// Whether a file name is such a work name.
bool isWorkName(const QString& fileName);
// Whether a file name is a work name that a writer, any writer, gave the entry `name` beside
// it (or the earlier file of that entry while it was being replaced): what a writer killed
// while it wrote that entry left.
bool isWorkNameOf(const QString& fileName, const QString& name);

// Writes dest whole: write(work) makes the file `work` (a leftover of that name is
// removed first); then work replaces dest as replaceFile does. When write throws or any
// step fails, the work file is removed, dest is as it was, and the failure is rethrown. A
// dest whose name is longer than a name may be is refused before anything is written.
void writeWhole(const QString& dest, const std::function<void(const QString& work)>& write);

// Copies the file src to dest through writeWhole; dest gets src's permission bits.
void copyFile(const QString& src, const QString& dest);

// Puts the finished file work in place of dest: syncs work, renames it over dest in one
// step and syncs the folder. The file keeps work's permission bits; set them before when
// they matter. On failure dest is as it was and work is left where it is.
void replaceFile(const QString& work, const QString& dest);

// Puts several finished files in place together (each work file beside its dest, in a folder
// of the same file system): each replaces its dest as replaceFile does, one after the other, the
// folder synced after each. When a step fails, every dest already replaced gets its earlier file
// back (or goes, where there was none), every work file goes, and the failure is rethrown: the
// folders hold what they held before. A crash leaves each dest old or new, never half of one.
void replaceFiles(const std::vector<std::pair<QString, QString>>& workAndDest);

// Puts the finished folder work in place as dest (both in the same parent folder): syncs
// work, renames it and syncs the parent. Fails, changing nothing, when dest exists.
void moveFolderIntoPlace(const QString& work, const QString& dest);

// Puts the finished file work in place as dest (same folder) only when nothing has that name:
// syncs work, renames it without replacing and syncs the folder. Returns false, changing
// nothing, when dest exists (a file, a folder or a link, dangling or not); throws FileError
// on any other failure (after the rename, with dest removed again).
bool placeNewFile(const QString& work, const QString& dest);

// Flushes a file's content, or a folder's entries, to the disk.
void syncFile(const QString& path);
void syncFolder(const QString& path);

// Tests: called before each step that changes the disk, with the step's name ("write",
// "sync", "rename", "remove", ...) and the path it concerns. Throwing from it makes the
// step fail as a failure of the disk would.
void setStepHook(std::function<void(const char* step, const QString& path)> hook);

namespace detail {
// Every module of this layer announces its steps through here.
void step(const char* name, const QString& path);
// Copies the regular file src into the new file work (made here, never there before), with
// src's permission bits; a special file is named, never read.
void copyInto(const QString& src, const QString& work);
}  // namespace detail

}  // namespace files
