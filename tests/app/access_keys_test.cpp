// The access keys of every caption of the program's windows can be typed: Alt with a
// half-width letter or digit. A full-width one (「(&Ｅ)」) is an access key no keyboard
// reaches.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// "file:line: text" of every line of the sources under folder that `bad` finds fault with;
// counts the access keys it looked at.
QStringList badLines(const QDir& root, const QString& folder, int& keys) {
    // A caption's access key, "(&X)"; and an "&" before a character that is not ASCII in a
    // string, which can only be an access key too.
    static const QRegularExpression parenthesised(QStringLiteral("\\(&([^)])\\)"));
    static const QRegularExpression wide(QStringLiteral("\"[^\"]*(?<!&)&([^\\x{0}-\\x{7f}&])"));
    QStringList out;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            out << path + QStringLiteral(": unreadable");
            continue;
        }
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n) {
            bool bad = wide.match(lines[n]).hasMatch();
            for (auto found = parenthesised.globalMatch(lines[n]); found.hasNext();) {
                const QChar c = found.next().captured(1).at(0);
                ++keys;
                bad = bad || c.unicode() >= 0x80 || !c.isLetterOrNumber();
            }
            if (bad) out << QStringLiteral("%1:%2: %3").arg(root.relativeFilePath(path)).arg(n + 1).arg(lines[n].trimmed());
        }
    }
    return out;
}

TEST(AccessKeys, EveryCaptionsAccessKeyIsAHalfWidthLetterOrDigit) {
    // The sources stand beside the help pages.
    const QString help = qEnvironmentVariable("KISOKU_HELP_DIR");
    ASSERT_FALSE(help.isEmpty());
    const QDir root(QDir(help).filePath(QStringLiteral("..")));
    ASSERT_TRUE(root.exists(QStringLiteral("src"))) << root.path().toStdString();
    int keys = 0;
    QStringList bad;
    for (const QString& folder : {QStringLiteral("src"), QStringLiteral("shots")}) bad += badLines(root, folder, keys);
    EXPECT_TRUE(bad.isEmpty()) << bad.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(keys, 30);
}

}  // namespace
