/*
 * Builds a borderless start window from coloured rectangles, a picture and labels at fixed places,
 * and holds it on screen for a while as it closes. The constructor lays everything out once from
 * measures in twips, and Form_Load then has the window placed by form_haichi. A key press goes
 * through Form_KeyPress to Unload, and the closing runs Form_Unload, which blocks its caller in a
 * timed loop until the wait is over.
 */
#include "app/frmSplash1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QThread>

#include "globals/Checks.h"
#include "globals/Globals.h"
#include "globals/Pictures.h"
#include "platform/ui/Twips.h"

namespace app {

namespace {

QRect twips(int left, int top, int width, int height) {
    return QRect(ui::twips(left), ui::twips(top), ui::twips(width), ui::twips(height));
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, int pointSize,
                  bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    l->setStyleSheet(QStringLiteral("background: transparent; color: #202020;"));
    return l;
}

}  // namespace

frmSplash1::frmSplash1(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmSplash1"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The rectangles below fill this area exactly: the full-width bands and the left panel stack
    // as 360 + 90 + 3600 + 90 + 270 = 4410 twips. A change of size has to go into them too.
    setFixedSize(7380 / ui::kTwipsPerPixel, 4410 / ui::kTwipsPerPixel);
    setStyleSheet(QStringLiteral("frmSplash1 { background: white; border: 1px solid #606060; }"));
    // Qt paints a style sheet's background and border on a custom QWidget subclass only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);

    // Decorative filled rectangles in greys and light green.
    const struct {
        QRect rect;
        const char* colour;
    } shapes[] = {
        {twips(0, 0, 7380, 360), "#808080"},      {twips(0, 360, 7380, 90), "#C0FFC0"},
        {twips(0, 450, 2520, 3600), "#E0E0E0"},   {twips(2520, 450, 60, 3600), "#C0C0C0"},
        {twips(0, 4050, 7380, 90), "#C0FFC0"},    {twips(0, 4140, 7380, 270), "#808080"},
        {twips(2880, 1980, 4140, 45), "#A0D8A0"},
    };
    // Siblings made later lie above earlier ones, so the picture and labels have to be created
    // after this loop or the rectangles would cover them.
    int n = 1;
    for (const auto& s : shapes) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("Shape%1").arg(n++));
        f->setGeometry(s.rect);
        f->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(QString::fromLatin1(s.colour)));
        Shapes.push_back(f);
    }

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(360, 900, 1800, 2700));
    // The picture is made to the label's size, so the geometry must be set first. Its grey equals
    // that of the left panel behind it.
    Image1->setPixmap(programPicture(Image1->size(), QColor(0xE0, 0xE0, 0xE0)));

    Label2 = makeLabel(this, "Label2", QStringLiteral("労務管理支援シリーズ"), twips(2880, 720, 4200, 360), 10, false);
    lblProductName = makeLabel(this, "lblProductName", kProgramTitle, twips(2880, 1140, 4300, 660), 18, true);
    Label1 = makeLabel(this, "Label1", QStringLiteral("for"), twips(4560, 2220, 600, 420), 12, false,
                       Qt::AlignRight | Qt::AlignVCenter);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Windows"), twips(5220, 2160, 1800, 480), 16, true);
    lblWarning = makeLabel(this, "lblWarning",
                           QStringLiteral("本ソフトウェアは著作権法により保護されています。\n"
                                          "無断で複製・配布することを禁じます。"),
                           twips(2880, 3000, 4380, 720), 8, false, Qt::AlignLeft | Qt::AlignTop);
    lblWarning->setWordWrap(true);
}

void frmSplash1::Form_Load() { form_haichi(this); }

// Accepting the event keeps the key from travelling on to a parent widget.
void frmSplash1::keyPressEvent(QKeyEvent* e) {
    e->accept();
    Form_KeyPress();
}

void frmSplash1::Form_KeyPress() { Unload(); }

void frmSplash1::Form_Unload() {
    setCursor(Qt::WaitCursor);
    // A monotonic clock: the wait is the same whatever the wall clock does meanwhile.
    // Input is held back during the wait; only painting goes on.
    QElapsedTimer started;
    started.start();
    // Each turn sleeps 10 ms so that the loop does not spin, and the window therefore stays
    // slightly longer than kWaitMs. Input held back is not dropped: Qt delivers it once events are
    // processed without the exclusion.
    while (started.elapsed() <= kWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
    unsetCursor();
}

}  // namespace app
