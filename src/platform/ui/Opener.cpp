#include "platform/ui/Opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <vector>

#include "platform/files/FolderTree.h"
#include "platform/files/ReplaceFile.h"
#include "platform/ui/Failure.h"

namespace ui {
namespace {
OpenRecorder& recorder() {
    static OpenRecorder r;
    return r;
}

// The numbered names tried after a file's own name is taken ("name (2).ext" ...).
constexpr int kMaxNumberedNames = 9999;

std::vector<OutputStatusBar*>& statusBars() {
    static std::vector<OutputStatusBar*> bars;
    return bars;
}

// How long the desktop's opener is given to say that no application takes the file.
constexpr int kOpenerWaitMs = 2500;

// Hands the file to the desktop. The desktop's opener says by its exit status whether an
// application took the file; the platform's own call only says whether the opener could
// be started, so a file no application opens would pass for opened. Where the session has
// no desktop environment the opener runs the application itself and returns only when it
// is closed: an opener still running after the wait has found its application.
bool desktopOpens(const QString& abs) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(abs));
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({abs});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kOpenerWaitMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // The application runs on; the process object goes when it ends (never, if the program
    // ends first: deleting it would end the application with it).
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

// The bytes a character takes in a file name (UTF-8); a surrogate pair counts 2 + 2.
int nameBytes(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return 1;
    if (u < 0x800) return 2;
    if (QChar::isSurrogate(u)) return 2;
    return 3;
}
// A failure's text with the work names of a file (its own, and the one a writer of it makes in
// turn) replaced by the file's real name.
QString shownFor(QString text, const QString& work, const QString& file) {
    const QString shown = QDir::toNativeSeparators(file);
    text.replace(QDir::toNativeSeparators(files::workPathFor(work)), shown);
    return text.replace(QDir::toNativeSeparators(work), shown);
}

}  // namespace

void setOpenRecorder(OpenRecorder r) { recorder() = std::move(r); }

bool openOutputFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    const QString abs = info.absoluteFilePath();
    if (recorder()) {
        recorder()(abs);
        return true;
    }
    return desktopOpens(abs);
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QDir::cleanPath(documents);
    return QDir::cleanPath(QDir::homePath());
}

QString outputFolder(const QString& company) {
    const QString documents = documentsFolder();
    if (company.trimmed().isEmpty()) return documents;
    return QDir(documents).filePath(safeFileName(company));
}

QString numberedName(const QString& fileName, int n) {
    const QFileInfo f(fileName);
    const QString suffix = f.suffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + QStringLiteral(" (%1)").arg(n) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QString writeAndOpen(const QString& company, const QString& fileName, const std::function<void(const QString&)>& write) {
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')))
        throw std::invalid_argument("writeAndOpen: no plain file name");
    const QString folder = outputFolder(company);
    try {
        files::makeFolders(folder);
    } catch (const files::FileError& e) {
        throw OpenError(QStringLiteral("文書を保存するフォルダを作成できません。\n%1").arg(e.message()));
    }
    const QDir dir(folder);
    const QString work = files::workPathFor(dir.filePath(fileName));
    QString path;
    try {
        write(work);
        // The first free name takes the file; a name taken meanwhile is passed over too.
        for (int n = 1; n <= kMaxNumberedNames && path.isEmpty(); ++n) {
            const QString candidate = dir.filePath(n == 1 ? fileName : numberedName(fileName, n));
            if (files::placeNewFile(work, candidate)) path = candidate;
        }
        if (path.isEmpty())
            throw OpenError(QStringLiteral("同じ名前の文書が多すぎるため保存できません。\n%1")
                                .arg(QDir::toNativeSeparators(dir.filePath(fileName))));
    } catch (const files::FileError& e) {
        QFile::remove(work);
        throw OpenError(QStringLiteral("文書を保存できません。\n%1").arg(shownFor(e.message(), work, dir.filePath(fileName))));
    } catch (const std::exception& e) {
        QFile::remove(work);
        // The writer knew the file only by its hidden work name: the user looks for the other.
        const QString text = describe(e);
        const QString shown = shownFor(text, work, dir.filePath(fileName));
        if (shown != text) throw OpenError(shown);
        throw;
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    for (OutputStatusBar* bar : statusBars()) bar->showWritten(path);
    if (!openOutputFile(path))
        throw OpenError(QStringLiteral("作成した文書を開けませんでした。\n文書は次の場所に保存してあります。\n%1")
                            .arg(QDir::toNativeSeparators(path)));
    return path;
}

OutputStatusBar::OutputStatusBar(QWidget* parent) : QStatusBar(parent), m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("outputStatusBar"));
    setSizeGripEnabled(false);
    m_label->setObjectName(QStringLiteral("outputPath"));
    // A long path is cut at the window's edge rather than widening it; the tip and a
    // selection give it whole.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setTextFormat(Qt::PlainText);
    addWidget(m_label, 1);
    statusBars().push_back(this);
}

OutputStatusBar::~OutputStatusBar() { std::erase(statusBars(), this); }

QString OutputStatusBar::text() const { return m_label->text(); }

void OutputStatusBar::showWritten(const QString& path) {
    const QString shown = kWrittenPrefix + QDir::toNativeSeparators(path);
    m_label->setText(shown);
    m_label->setToolTip(shown);
}

OutputStatusBar* addOutputStatusBar(QWidget* window) {
    auto* bar = new OutputStatusBar(window);
    const QSize before = window->size();
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, before.height(), before.width(), height);
    const QSize after(before.width(), before.height() + height);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(after);
    else
        window->resize(after);
    return bar;
}

QString safeFileName(QString name, const QString& fallback) {
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // A long title is cut (never inside a surrogate pair) so that the name, its extension
    // and the work name it is written under fit what a file system holds.
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bytes += nameBytes(name.at(i));
        if (bytes > kMaxFileNameBytes) {
            if (name.at(i).isLowSurrogate()) --i;
            name.truncate(i);
            name = name.trimmed();
            break;
        }
    }
    return name.isEmpty() ? fallback : name;
}

}  // namespace ui
