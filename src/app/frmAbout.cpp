/*
 * Builds a small dialog that presents the program, placed by fixed coordinates in twips instead of
 * a layout. The constructor creates the child widgets and their constant texts, while Form_Load
 * fills in the window title and the two title labels. The OK button unloads the window. The
 * widgets have the window as parent, so Qt deletes them with it.
 */
#include "app/frmAbout.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "globals/Checks.h"
#include "globals/Globals.h"
#include "globals/Pictures.h"
#include "platform/ui/Twips.h"

namespace app {

namespace {

QRect twips(int left, int top, int width, int height) {
    return QRect(ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height));
}

// Wraps its text and starts at the top left, so a long notice fills its rectangle downwards.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QFrame* makeLine(QWidget* parent, int index, int top) {
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("Line1_%1").arg(index));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(twips(240, top, 5520, 30));
    return f;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    // No layout moves the children, so the size is fixed. At 6000 wide, content from 240 to 5760
    // leaves equal margins.
    setFixedSize(6000 / ui::kTwipsPerPixel, 4200 / ui::kTwipsPerPixel);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(twips(240, 240, 720, 720));
    // The picture is requested at the label's size, so the geometry has to be set first.
    picIcon->setPixmap(programPicture(picIcon->size()));

    // Pushed first because the lines below style index 0 and Form_Load writes to both indices.
    lblTitle.push_back(makeLabel(this, "lblTitle_0", twips(1200, 240, 4560, 420)));
    QFont titleFont = lblTitle[0]->font();
    titleFont.setPointSize(13);
    titleFont.setBold(true);
    lblTitle[0]->setFont(titleFont);
    lblTitle.push_back(makeLabel(this, "lblTitle_1", twips(1200, 720, 4560, 300)));

    Label1 = makeLabel(this, "Label1", twips(1200, 1140, 4560, 780));
    Label1->setText(QStringLiteral("条文の追加・編集・削除によって、どのような会社の就業規則やその他の規程も、"
                                   "正確かつ迅速に作成することができます。"));

    Line1.push_back(makeLine(this, 0, 2040));
    // Starts where the first line ends, 2040 + 30 = 2070, so the two read as one double rule.
    Line1.push_back(makeLine(this, 1, 2070));

    lblVersion = makeLabel(this, "lblVersion", twips(240, 2220, 5520, 300));
    lblVersion->setText(QStringLiteral("企画・制作：就業規則作成システム開発グループ"));

    lblDisclaimer = makeLabel(this, "lblDisclaimer", twips(240, 2580, 4200, 1320));
    lblDisclaimer->setText(QStringLiteral("警告：このソフトウェアは著作権法により保護されています。"
                                          "このソフトウェアの全部または一部を、権利者の許諾なく複製・配布すると、"
                                          "著作権の侵害となりますのでご注意ください。"));
    QFont small = lblDisclaimer->font();
    small.setPointSize(8);
    lblDisclaimer->setFont(small);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Ends at 4560 + 1200 = 5760, level with the rules, and starts 120 to the right of the
    // disclaimer, which ends at 4440.
    cmdOK->setGeometry(twips(4560, 3420, 1200, 375));
    // As the default button of the dialog, it also answers Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Static, so the text can be read without building a window.
QString frmAbout::versionLine() { return QStringLiteral("バージョン 1.0"); }

void frmAbout::Form_Load() {
    form_haichi(this);
    setWindowTitle(kProgramTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    lblTitle[0]->setText(kProgramTitle);
    lblTitle[1]->setText(versionLine());
}

void frmAbout::Form_Activate() { unsetCursor(); }

void frmAbout::cmdOK_Click() { Unload(); }

}  // namespace app
