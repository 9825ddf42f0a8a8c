#pragma once
// Whole folders: making one that survives a power loss, copying one as one, removing one
// without ever following a symbolic link out of it, telling why a path is no folder to read,
// and telling whether a path lies inside a folder.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace files {

// Makes the folder path and every missing folder above it; each folder made is synced into
// its parent, so that after a power loss it is still there with what is later put in it.
// Folders that exist are left as they are. Each folder made is added to *made, when given, as
// soon as it is made (the outermost first). Throws FileError naming the folder that could not
// be made and why: a file of its name (here or above) is named as what is in the way (what was
// made before stays).
void makeFolders(const QString& path, QStringList* made = nullptr);

// Removes the folder path with everything in it. A symbolic link, at path itself or
// anywhere below it, is removed as a link; what it points to is never touched. Throws
// FileError naming what could not be removed; what was removed before stays removed.
void removeTree(const QString& path);

// Why path cannot serve as a folder to read: empty when it is a folder this program may list
// and enter. Otherwise the cause in the user's words, naming the full path of what is in the
// way: a folder that is not there, a file (or anything else) standing where a folder should
// be, at path or above it, or a folder this program is not permitted to read or enter.
QString folderTrouble(const QString& path);

// True when something is at path (a link: what it points to) that is neither a regular file nor
// a folder: a named pipe, a socket, a device. Opening a named pipe waits for a writer for ever,
// so such an entry is never opened, only named.
bool isSpecialFile(const QString& path);

// What stands at a path that is neither a regular file nor a folder of its own, as the
// messages name it: a named pipe or another special file (isSpecialFile, also through a link),
// a link to a folder, a link that points nowhere (to nothing, or into a folder that is not
// there), a link that leads round to itself (or through others back to itself), or a link to a
// regular file; and where a file of its own goes (oddInPlaceOfAFile), a folder.
struct Uncopiable {
    enum class Kind { None, NamedPipe, Special, LinkToFolder, LinkToNothing, LinkLoop, LinkToFile, Folder };
    Kind kind = Kind::None;
    QString path;  // its full path
    explicit operator bool() const { return kind != Kind::None; }
    // What it is, as the messages say it: as a noun ("リンク先のないリンク（シンボリックリンク）"),
    // as a sentence's end ("…リンク（シンボリックリンク）です", "名前付きパイプです") and as a reason
    // ("…なので", "ファイルではなくフォルダなので").
    QString noun() const;
    QString sentenceEnd() const;
    QString reason() const;
};
// What stands at path, when it is one of those (a folder, a regular file or nothing: none).
// Nothing is opened.
Uncopiable oddEntry(const QString& path);
// What stands at path where a file of its own goes (a journal beside a database, a work file),
// when it is no such file: oddEntry's, or a folder. Nothing is opened.
Uncopiable oddInPlaceOfAFile(const QString& path);

// What a copy of a folder cannot take as a file or a folder: a special file, a link to a
// folder (its copy would leave the folder out, or follow the link out of the tree), a link
// that points nowhere or leads round to itself. A link to a regular file is copied as that
// file. The first such entry in the folder or below it, by name (a link to a folder is not
// entered), among those skip(fileName) does not leave out, as TreeCopy's skip; none when there
// is none. Nothing is opened but the folders.
Uncopiable uncopiableIn(const QString& folder, const std::function<bool(const QString& fileName)>& skip = {});

// A copy of a folder tree that appears as one. dest is the copy itself; files in dest that src
// does not hold stay. A folder that dest lacks (dest itself, the first time) is built whole
// under its work name beside its place and put there as one; a file whose folder is there is
// written under its work name beside its place. Only when all are written are they put in
// place together: the folders, then the files (replaceFiles).
//
//     files::TreeCopy copy(src, dest, skip);  // every file and folder written beside its place
//     copy.place();                           // all in place
//
// The constructor first checks what stands in the way in dest (a folder where a file goes;
// a file, or a link, where a folder goes, at dest itself or below it) and throws FileError
// naming it before anything is made. It then clears what an earlier copy to dest that was
// broken off (a crash, a kill) left beside the places it writes: the work names of those
// entries, by whichever writer (files::isWorkNameOf), and nothing else. It then writes, and
// throws FileError on a failure, having removed what it made. A copy destroyed without place(),
// or whose place() fails, removes what it made (its work files and folders, the folders made
// above dest): dest is as it was. skip(fileName) leaves a file or folder out.
class TreeCopy {
public:
    TreeCopy(const QString& src, const QString& dest, const std::function<bool(const QString& fileName)>& skip);
    ~TreeCopy();
    TreeCopy(const TreeCopy&) = delete;
    TreeCopy& operator=(const TreeCopy&) = delete;
    void place();

private:
    void undo() noexcept;
    std::vector<std::pair<QString, QString>> m_files;    // work, dest
    std::vector<std::pair<QString, QString>> m_folders;  // work, dest: built whole
    QStringList m_made;                                  // the folders made above dest, outermost first
    bool m_placed = false;
};

// True when path is the folder or lies anywhere inside it, once symbolic links and ".."
// are resolved; path need not exist yet.
bool isInside(const QString& path, const QString& folder);

}  // namespace files
