/*
 * Collects source files into one in-memory Source and turns it into a database file. Each add call
 * parses its text before storing it, finish checks the collected whole, and write refuses to run
 * until that check has passed. The folder reader drives the add calls and then finish, and
 * buildTemplate writes the result to a temporary file that takes the final name at the end.
 */
#include "template/TemplateSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "company/Schema.h"
#include "platform/db/Connection.h"
#include "template/Checks.h"
#include "template/Parser.h"
#include "template/Writer.h"

namespace template_source {

void TemplateSource::addTable(const QString& fileName, const QString& content) {
    const QString table = rowTableOf(fileName);
    if (m_source.tables.count(table)) throw TemplateError(fileName, 0, QStringLiteral("given twice"));
    RowTable t = parseTable(fileName, content);
    // Checked before it is stored, so a refused table leaves the source as it was.
    checkTable(table, t);
    m_source.tables[table] = std::move(t);
    // An addition after finish cancels the earlier check, so finish must run again before write.
    m_finished = false;
}

void TemplateSource::addRegulation(const QString& path, const QString& content) {
    for (const Regulation& o : m_source.regs)
        if (o.file == path) throw TemplateError(path, 0, QStringLiteral("given twice"));
    m_source.regs.push_back(parseRegulation(path, content));
    m_finished = false;
}

void TemplateSource::finish() {
    checkSource(m_source);
    m_finished = true;
}

void TemplateSource::write(db::Connection& conn) const {
    if (!m_finished) throw TemplateError(QString(), 0, QStringLiteral("the source was not checked (finish)"));
    writeSource(conn, m_source);
}

namespace {

QString readUtf8(const QString& path, const QString& shown) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw TemplateError(shown, 0, QStringLiteral("cannot be read"));
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringDecoder::Utf8);
    QString s = dec(bytes);
    // The decoder converts only when its result becomes a QString, so the error state means
    // something only after that line.
    if (dec.hasError()) throw TemplateError(shown, 0, QStringLiteral("is not UTF-8"));
    return s;
}

}  // namespace

TemplateSource TemplateSource::fromFolder(const QString& dir) {
    QDir root(dir);
    if (!root.exists()) throw TemplateError(dir, 0, QStringLiteral("no such folder"));
    TemplateSource src;
    const auto entries = root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir()) {
            if (!isDigits(e.fileName(), 1))
                throw TemplateError(e.fileName(), 0, QStringLiteral("unknown folder (styles are 1 and 2)"));
            // Folders are listed too, so that a nested one is refused below instead of being
            // silently skipped.
            const auto files = QDir(e.filePath()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& f : files) {
                const QString rel = e.fileName() + QLatin1Char('/') + f.fileName();
                if (!f.isFile()) throw TemplateError(rel, 0, QStringLiteral("unexpected folder"));
                src.addRegulation(rel, readUtf8(f.filePath(), rel));
            }
        } else if (e.suffix() == QLatin1String("tsv")) {
            src.addTable(e.fileName(), readUtf8(e.filePath(), e.fileName()));
        } else if (e.suffix() != QLatin1String("md")) {
            throw TemplateError(e.fileName(), 0, QStringLiteral("unknown source file"));
        }
    }
    src.finish();
    return src;
}

void buildTemplate(const QString& sourceDir, const QString& outPath) {
    const TemplateSource src = TemplateSource::fromFolder(sourceDir);
    const QString part = outPath + QStringLiteral(".part");
    QFile::remove(part);
    try {
        // The connection lives inside the try block, so it is destroyed before the handler removes
        // the partial file.
        auto conn = db::Connection::create(part);
        company::createSchema(*conn);
        src.write(*conn);
        conn->Close();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(outPath);
    if (!QFile::rename(part, outPath)) {
        QFile::remove(part);
        throw db::DbError(QStringLiteral("'%1' を書き込めません。").arg(outPath));
    }
}

}  // namespace template_source
