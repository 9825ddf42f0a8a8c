#include "platform/ui/Opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "platform/files/FolderTree.h"
#include "platform/files/ReplaceFile.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"

namespace ui {
namespace {
OpenRecorder& recorder() {
    static OpenRecorder r;
    return r;
}

// The box that says a written file did not open names what the file is to the user, by its
// extension (the first for any other), in its title and its words.
struct OutputKind {
    const char* suffix;
    const char* what;  // the file as the user calls it
};
constexpr OutputKind kOutputKinds[] = {{"docx", "文書"}, {"xlsx", "一覧"}};

const OutputKind& outputKind(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    for (const OutputKind& k : kOutputKinds)
        if (suffix.compare(QLatin1String(k.suffix), Qt::CaseInsensitive) == 0) return k;
    return kOutputKinds[0];
}

// What is said of a written file that the desktop does not open: its full path, for the
// user to find it.
Message notOpened(const QString& path) {
    const QString what = QString::fromUtf8(outputKind(path).what);
    return {QStringLiteral("作成した%1を開けませんでした。\n%1は次の場所に保存してあります。\n%2")
                .arg(what, QDir::toNativeSeparators(path)),
            Buttons::OK, Icon::Exclamation, what + QStringLiteral("を開けません"), Answer::OK};
}

// The numbered names tried after a file's own name is taken ("name (2).ext" ...).
constexpr int kMaxNumberedNames = 9999;

std::vector<OutputStatusBar*>& statusBars() {
    static std::vector<OutputStatusBar*> bars;
    return bars;
}

// How long the desktop is given to name the application of a file's type (both questions
// together). One that cannot say in that time leaves the question to the opener, whose
// failure is told when it comes.
constexpr int kQuestionsWaitMs = 5000;

// The longest answer the desktop gives to a question (a type's name, an application's):
// one that goes on past it is no answer, and is read no further.
constexpr qint64 kMaxAnswerBytes = 4096;

// The files on their way to the desktop: asked about or handed to the opener, not yet ended.
int& handOversRunning() {
    static int n = 0;
    return n;
}

// Tells the user, through the one message box, that a file did not open.
void tell(const Message& m) { MsgBox(m.text, m.buttons, m.icon, m.title, m.defaultAnswer); }

// A desktop tool's process, made but not started. ended(process, ok) runs once, while
// context lives, when it has ended (ok: with an exit status of 0) or could not start (which
// sends no finished()). The process object goes after that, listened to or not (never, if
// the program ends first: deleting a running opener would end the application it runs).
QProcess* desktopTool(const QString& program, const QStringList& arguments, QObject* context,
                      const std::function<void(QProcess& process, bool ok)>& ended) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto failedToStart = [](QProcess::ProcessError error) { return error == QProcess::FailedToStart; };
    QObject::connect(process, &QProcess::finished, context, [process, ended](int code, QProcess::ExitStatus status) {
        ended(*process, status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [process, ended, failedToStart](QProcess::ProcessError e) {
        if (failedToStart(e)) ended(*process, false);
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failedToStart](QProcess::ProcessError e) {
        if (failedToStart(e)) process->deleteLater();
    });
    return process;
}

// One file on its way to the desktop. The window never waits for it: each step is a process
// beside the window that starts the next when it ends. The desktop is asked, as its opener
// asks, for the type it sees in the file and then for the application of that type (the
// tool beside the opener); the file then goes to the opener. Where the desktop names no
// application for the type, or the opener fails (it cannot start, or it ends with an exit
// status other than 0), `failure` is told then, however late, the window that asked being
// there or not. A desktop that cannot say in time, or cannot say at all, leaves it to the
// opener; so does one still asked when the program quits, which cannot wait for its answer.
// Where no desktop environment runs, the opener runs the application itself and ends only
// when the application does: it is the user's, and runs on after the program.
class HandOver : public QObject {
public:
    HandOver(const QString& opener, const QString& file, const Message& failure)
        : m_opener(opener), m_mime(QFileInfo(opener).dir().filePath(QStringLiteral("xdg-mime"))), m_file(file),
          m_failure(failure) {
        ++handOversRunning();
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, this, [this] { giveUpAsking(); });
        if (QCoreApplication* program = QCoreApplication::instance())
            QObject::connect(program, &QCoreApplication::aboutToQuit, this, [this] { giveUpAsking(); });
    }
    void start() {
        if (m_step != Step::Waiting) return;  // handed to the opener at quit, before its turn came
        m_step = Step::Asking;
        if (!QFileInfo(m_mime).isExecutable()) return open();
        m_deadline.start(kQuestionsWaitMs);
        ask({QStringLiteral("query"), QStringLiteral("filetype"), m_file}, [this](const std::optional<QString>& type) {
            if (!type || type->isEmpty()) return open();
            const QString typeName = type->section(QLatin1Char(';'), 0, 0).trimmed();
            ask({QStringLiteral("query"), QStringLiteral("default"), typeName},
                [this](const std::optional<QString>& application) {
                    if (application && application->isEmpty()) return end(true);
                    open();
                });
        });
    }

private:
    // then receives what the tool printed when it ended well, nothing when it failed.
    void ask(const QStringList& arguments, const std::function<void(const std::optional<QString>& answer)>& then) {
        m_question = desktopTool(m_mime, arguments, this, [this, then](QProcess& question, bool ok) {
            m_question = nullptr;
            if (!ok) return then(std::nullopt);
            then(QString::fromLocal8Bit(question.readAllStandardOutput()).trimmed());
        });
        // A process group of its own, so that what the question starts ends with it.
        m_question->setChildProcessModifier([] { ::setpgid(0, 0); });
        QObject::connect(m_question, &QProcess::readyReadStandardOutput, this, [this] {
            if (m_question && m_question->bytesAvailable() > kMaxAnswerBytes) giveUpAsking();
        });
        m_question->start();
    }

    // At the deadline, at quit or at an answer without end: the question being asked, with
    // all it started, is ended, and the file goes to the opener.
    void giveUpAsking() {
        if (m_step > Step::Asking) return;
        if (QProcess* question = std::exchange(m_question, nullptr)) {
            QObject::disconnect(question, nullptr, this, nullptr);
            if (const qint64 group = question->processId(); group > 1) ::kill(-pid_t(group), SIGKILL);
            question->kill();
        }
        open();
    }

    void open() {
        m_step = Step::Opening;
        m_deadline.stop();
        QProcess* opener = desktopTool(m_opener, {m_file}, this, [this](QProcess&, bool ok) { end(!ok); });
        opener->setStandardOutputFile(QProcess::nullDevice());
        opener->start();
    }

    void end(bool failed) {
        m_step = Step::Ended;
        m_deadline.stop();
        if (failed) tell(m_failure);
        --handOversRunning();
        deleteLater();
    }

    const QString m_opener, m_mime, m_file;
    const Message m_failure;
    QTimer m_deadline;
    enum class Step { Waiting, Asking, Opening, Ended } m_step = Step::Waiting;
    QProcess* m_question = nullptr;  // the question the desktop is being asked, if any
};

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
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // The first step too waits for the caller to have returned: nothing it tells can come
    // before what the caller says of the file.
    QMetaObject::invokeMethod(new HandOver(opener, abs, failure), &HandOver::start, Qt::QueuedConnection);
    return true;
}

int openersRunning() { return handOversRunning(); }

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
    // The same box at once or when the desktop has answered.
    const Message failure = notOpened(path);
    if (openOutputFile(path, failure)) return path;
    tell(failure);
    return {};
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
    // What a reader of the name cannot see is no part of it, nor are blanks at its ends.
    name = jptext::asShown(name);
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // A long title is cut (never inside a surrogate pair) so that the name, its extension
    // and the work name it is written under fit what a file system holds.
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        bytes += nameBytes(name.at(i));
        if (bytes > kMaxFileNameBytes) {
            if (name.at(i).isLowSurrogate()) --i;
            name.truncate(i);
            name = jptext::asShown(name);
            break;
        }
    }
    return name.isEmpty() ? fallback : name;
}

}  // namespace ui
