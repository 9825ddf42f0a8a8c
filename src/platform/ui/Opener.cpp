#include "platform/ui/Opener.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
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

// How long the desktop is given to name the application of a file's type. One that cannot
// say in that time leaves the question to the opener, whose failure is told when it comes.
constexpr int kQueryWaitMs = 5000;

int& openersRunningCount() {
    static int n = 0;
    return n;
}

// What a desktop tool prints when it ends well; nothing when it fails or cannot say in time.
std::optional<QString> ask(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForFinished(kQueryWaitMs)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// False when the desktop says that no application takes files of this one's type, asked as
// its opener asks (the type the desktop sees in the file, then the application of that
// type); true when one does or when the desktop cannot say.
bool applicationRegistered(const QString& opener, const QString& abs) {
    const QString mime = QFileInfo(opener).dir().filePath(QStringLiteral("xdg-mime"));
    if (!QFileInfo(mime).isExecutable()) return true;
    const std::optional<QString> type = ask(mime, {QStringLiteral("query"), QStringLiteral("filetype"), abs});
    if (!type || type->isEmpty()) return true;
    const QString typeName = type->section(QLatin1Char(';'), 0, 0).trimmed();
    const std::optional<QString> application = ask(mime, {QStringLiteral("query"), QStringLiteral("default"), typeName});
    return !application || !application->isEmpty();
}

// Hands the file to the desktop's opener and returns without waiting for it: where no
// desktop environment runs, the opener runs the application itself and ends only when the
// application does, and an opener may take many seconds to find that nothing takes the file.
// Its exit status says whether an application took the file; a failure, however late,
// shows `failure` through the one message box, whichever window asked having gone meanwhile.
bool desktopOpens(const QString& abs, const Message& failure) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !applicationRegistered(opener, abs)) return false;
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({abs});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    ++openersRunningCount();
    // The process object goes when the opener ends (never, if the program ends first:
    // deleting it would end the application the opener runs).
    auto ended = [process, failure](bool failed) {
        --openersRunningCount();
        if (failed) MsgBox(failure.text, failure.buttons, failure.icon, failure.title, failure.defaultAnswer);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status != QProcess::NormalExit || code != 0);
    });
    // An opener that never started sends no finished().
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(true);
    });
    process->start();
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

bool openOutputFile(const QString& path, const Message& failure) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    const QString abs = info.absoluteFilePath();
    if (recorder()) {
        recorder()(abs);
        return true;
    }
    return desktopOpens(abs, failure);
}

int openersRunning() { return openersRunningCount(); }

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A file (or a link) standing where the folder should be is no reason to write elsewhere:
    // making the company's folder in it then names what is in the way.
    const QFileInfo there(documents);
    if (!documents.isEmpty() && (there.exists() || there.isSymLink())) return QDir::cleanPath(documents);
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
    // Told as the failure door tells a failure, at once or when the opener ends.
    const QString notOpened =
        QStringLiteral("作成した文書を開けませんでした。\n文書は次の場所に保存してあります。\n%1").arg(QDir::toNativeSeparators(path));
    if (!openOutputFile(path, Message{notOpened, Buttons::OK, Icon::None, QString(), Answer::OK}))
        throw OpenError(notOpened);
    return path;
}

// The bar's text: a path wider than the bar is cut in its middle, among the folders, so that
// the file's name stays in sight; the tip and text() give it whole.
class OutputStatusBar::PathLabel : public QLabel {
public:
    explicit PathLabel(QWidget* parent) : QLabel(parent) {}
    const QString& whole() const { return m_whole; }
    void setWhole(const QString& text) {
        m_whole = text;
        setToolTip(text);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(m_whole, Qt::ElideMiddle, contentsRect().width())); }
    QString m_whole;
};

OutputStatusBar::OutputStatusBar(QWidget* parent) : QStatusBar(parent), m_label(new PathLabel(this)) {
    setObjectName(QStringLiteral("outputStatusBar"));
    setSizeGripEnabled(false);
    m_label->setObjectName(QStringLiteral("outputPath"));
    // A long path is cut rather than widening the window.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setTextFormat(Qt::PlainText);
    addWidget(m_label, 1);
    statusBars().push_back(this);
}

OutputStatusBar::~OutputStatusBar() { std::erase(statusBars(), this); }

QString OutputStatusBar::text() const { return m_label->whole(); }

void OutputStatusBar::showWritten(const QString& path) {
    m_label->setWhole(kWrittenPrefix + QDir::toNativeSeparators(path));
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
