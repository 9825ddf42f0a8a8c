#include "platform/ui/Help.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPushButton>

#include "platform/ui/Fields.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Program.h"
#include "platform/ui/Twips.h"

namespace ui {
namespace {
// A page that cannot be shown is named with its full path, so that the user can open it
// by hand (or knows what is missing); a desktop that finds later that nothing opens it
// says the same then.
bool openPage(const QString& name) {
    const QString folder = programFolder();
    const QString page = QDir::cleanPath(QDir(folder).absoluteFilePath(QStringLiteral("help/") + name));
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    auto message = [&](const QString& text) {
        return Message{text.arg(QDir::toNativeSeparators(page)), Buttons::OK, Icon::Exclamation, kHelpTitle, Answer::OK};
    };
    Message failure;
    if (folder.isEmpty() || !QFileInfo(page).isFile())
        failure = message(QStringLiteral("ヘルプのページが見つかりません。\n%1"));
    else {
        failure = message(QStringLiteral("ヘルプを開けませんでした。\nヘルプのページは次の場所にあります。\n%1"));
        if (openOutputFile(page, failure)) return true;
    }
    MsgBox(failure.text, failure.buttons, failure.icon, failure.title, failure.defaultAnswer);
    return false;
}
}  // namespace

bool showHelp(int contextId) { return openPage(QString::number(contextId) + QStringLiteral(".html")); }
bool showHelpIndex() { return openPage(QStringLiteral("index.html")); }
bool showKaisetsuHelp() { return openPage(QStringLiteral("kaisetsu.html")); }

QPushButton* makeHelpButton(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("?"), parent);
    b->setObjectName(QStringLiteral("helpButton"));
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    b->setFont(f);
    b->setToolTip(QStringLiteral("ヘルプ"));
    b->setAutoDefault(false);
    b->resize(twips(675), twips(675));
    setCausesValidation(b, false);
    return b;
}

}  // namespace ui

