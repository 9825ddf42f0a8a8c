#include "platform/ui/Help.h"

#include <QDir>
#include <QFont>
#include <QPushButton>

#include "platform/ui/Fields.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Program.h"
#include "platform/ui/Twips.h"

namespace ui {
namespace {
bool openPage(const QString& name) {
    const QString folder = programFolder();
    if (folder.isEmpty()) return false;
    QDir::setCurrent(folder);
    return openOutputFile(QDir(folder).filePath(QStringLiteral("help/") + name));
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

