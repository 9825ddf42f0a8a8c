// The access keys of every caption of the program's windows can be typed: Alt with a
// half-width letter or digit. A full-width one (「(&Ｅ)」) is an access key no keyboard
// reaches. A key two controls of a window share at once only moves the focus between them:
// it presses neither.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "app/frmAbout.h"
#include "app/frmMain01.h"
#include "company/Levels.h"
#include "company/frmBackup.h"
#include "company/frmDBSakujyo.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSaiteki.h"
#include "company/frmSekoubi.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDic_kihongoku.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/frmExport.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "support/Fixtures.h"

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

// The captions of a window's controls that share an access key with another shown at the same
// time, as "Alt+X: 一(&X) / 二(&X)": buttons, group boxes, labels that lead to a field,
// and the menu bar.
QStringList sharedKeys(QWidget* window) {
    QMap<QString, QStringList> byKey;
    auto add = [&](const QString& caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) byKey[key.toString()] << caption;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            add(l->text());
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* a : bar->actions()) add(a->text());
    }
    QStringList out;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it->size() > 1) out << it.key() + QStringLiteral(": ") + it->join(QStringLiteral(" / "));
    return out;
}

class WindowKeys : public testing_support::ProgramFolder {};

// Every window as it is made, the editor of each level too.
TEST_F(WindowKeys, NoTwoControlsOfAWindowShareAnAccessKey) {
    openCompany();
    using Make = std::function<QWidget*()>;
    std::vector<std::pair<QString, Make>> windows = {
        {QStringLiteral("frmMain01"), [] { return new app::frmMain01; }},
        {QStringLiteral("frmAbout"), [] { return new app::frmAbout; }},
        {QStringLiteral("frmBackup"), [] { return new company::frmBackup; }},
        {QStringLiteral("frmDBSakujyo"), [] { return new company::frmDBSakujyo; }},
        {QStringLiteral("frmDBSakusei"), [] { return new company::frmDBSakusei; }},
        {QStringLiteral("frmDBSakusei2"), [] { return new company::frmDBSakusei2; }},
        {QStringLiteral("frmDBSakuseiSub"), [] { return new company::frmDBSakuseiSub; }},
        {QStringLiteral("frmDBSentaku"), [] { return new company::frmDBSentaku; }},
        {QStringLiteral("frmKakusyusettei"), [] { return new company::frmKakusyusettei; }},
        {QStringLiteral("frmKihon"), [] { return new company::frmKihon; }},
        {QStringLiteral("frmSaiteki"), [] { return new company::frmSaiteki; }},
        {QStringLiteral("frmSekoubi"), [] { return new company::frmSekoubi; }},
        {QStringLiteral("frmMakesentaku"), [] { return new composition::frmMakesentaku; }},
        {QStringLiteral("frmMakesentakuSub"), [] { return new composition::frmMakesentakuSub; }},
        {QStringLiteral("frmMakesentakuSub2"), [] { return new composition::frmMakesentakuSub2; }},
        {QStringLiteral("frmMakesentaku_kaijo"), [] { return new composition::frmMakesentaku_kaijo; }},
        {QStringLiteral("frmMakesentaku_tsuika"), [] { return new composition::frmMakesentaku_tsuika; }},
        {QStringLiteral("frmDic01"), [] { return new dictionary::frmDic01; }},
        {QStringLiteral("frmDic02"), [] { return new dictionary::frmDic02; }},
        {QStringLiteral("frmDic02_2"), [] { return new dictionary::frmDic02_2; }},
        {QStringLiteral("frmDic03_goku"), [] { return new dictionary::frmDic03_goku; }},
        {QStringLiteral("frmDic03_sansho"),
         [] { return new dictionary::frmDic03_sansho(company::Kind::Paragraph, company::ElementKey{}); }},
        {QStringLiteral("frmDic_kihongoku"), [] { return new dictionary::frmDic_kihongoku(1, QString()); }},
        {QStringLiteral("frmDicsentaku"), [] { return new dictionary::frmDicsentaku; }},
        {QStringLiteral("frmDicsentakuSub"), [] { return new dictionary::frmDicsentakuSub; }},
        {QStringLiteral("frmExport"), [] { return new exporting::frmExport; }},
        {QStringLiteral("frmCopy01"), [] { return new importing::frmCopy01; }},
        {QStringLiteral("frmCopy02"), [] { return new importing::frmCopy02; }},
        {QStringLiteral("frmCopy03"), [] { return new importing::frmCopy03; }},
        {QStringLiteral("frmGokusentaku_01"), [] { return new phrases::frmGokusentaku_01; }},
        {QStringLiteral("frmGokusentakuSub"), [] { return new phrases::frmGokusentakuSub; }},
    };
    for (company::Kind kind : company::choosableKinds())
        if (kind != company::Kind::Title)
            windows.emplace_back(QStringLiteral("frmDic03 ") + company::level(kind).name,
                                 [kind] { return new dictionary::frmDic03(kind, company::ElementKey{}); });
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> w(make());
        EXPECT_EQ(sharedKeys(w.get()), QStringList{}) << name.toStdString();
    }
}

}  // namespace
