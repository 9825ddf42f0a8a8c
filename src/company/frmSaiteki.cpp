/*
 * Offers a list of companies and compacts the database file of the one selected. Form_Load fills
 * the list, and 最適化_Click asks for confirmation, runs the compaction and closes the window once it
 * has gone through. When the selected company is the one in use, it is first set aside and a short
 * wait follows before the file is replaced.
 */
#include "company/frmSaiteki.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QPushButton>
#include <QThread>
#include <optional>

#include "company/CompanyData.h"
#include "company/CompanyPage.h"
#include "company/CompanyWidgets.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
constexpr int kHelpId = 6;
const QString kTitle = QStringLiteral("データ最適化の確認");
}  // namespace

frmSaiteki::frmSaiteki(QWidget* parent) : ui::Form(parent) {
    setHelpContextId(kHelpId);
    // Sizes and positions are in twips, 1440 to the inch, so 5400 by 3600 is 3.75 by 2.5 inches.
    setFixedSize(ui::twips(5400), ui::twips(3600));

    メッセージ = new QLabel(this);
    メッセージ->setObjectName(QStringLiteral("メッセージ"));
    QFont f = メッセージ->font();
    f.setBold(true);
    メッセージ->setFont(f);
    place(メッセージ, 240, 180, 3600, 300);

    List1 = company::control<company::CompanyList>(this, "List1", 240, 600, 3375, 2760);

    最適化 = new QPushButton(QStringLiteral("最適化"), this);
    最適化->setObjectName(QStringLiteral("最適化"));
    place(最適化, 3840, 600, 1335, 375);
    最適化->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 3840, 1080, 1335, 375);
    Command2 = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    place(Command2, 3840, 1560, 1335, 375);

    connect(最適化, &QPushButton::clicked, this, [this] { 最適化_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmSaiteki::Form_Load() {
    form_haichi(this);
    setWindowTitle(QStringLiteral("データベース最適化"));
    List1->addItems(company::loadCompanyList(this));
}

void frmSaiteki::Form_Activate() {
    ui::setHourglass(false);
    メッセージ->setText(QStringLiteral("データベースを最適化します。"));
}

void frmSaiteki::最適化_Click() {
    const QString c = company::selectedCompany(List1);
    if (c.isEmpty()) {
        ui::MsgBox(QStringLiteral("最適化するデータを指定してください。"), ui::Buttons::OK, ui::Icon::None, kTitle);
        return;
    }
    // Set only after saitekika has returned. A No to either question, or a failure inside
    // ui::guarded, leaves it false, and the window then stays open for another choice.
    bool ran = false;
    // The company in use is closed while its file is replaced, and in use again after, whatever
    // came of the compaction: once its failure, if any, has been told.
    std::optional<CompanyInUseAside> inUse;
    // A return inside this lambda leaves only the lambda: the reset of inUse and the test of ran
    // below still run.
    ui::guarded([&] {
        if (c == currentCompany().name()) {
            if (ui::MsgBox(QStringLiteral("『") + c + QStringLiteral("』は現在使用中ですが、閉じて最適化しますか？"),
                           ui::Buttons::YesNo, ui::Icon::None, kTitle) != ui::Answer::Yes)
                return;
            ui::setHourglass(true);
            inUse.emplace();
            // A pause of a little over three seconds before the file is touched again, on a
            // monotonic clock; the windows keep painting but take no input meanwhile.
            QElapsedTimer t;
            t.start();
            // Each round handles waiting events for at most about 20 ms and then sleeps 20 ms,
            // which keeps the processor idle. Excluded mouse and key events are held back by Qt,
            // not dropped, so a click made during the wait is delivered later.
            while (t.elapsed() <= 3000) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
                QThread::msleep(20);
            }
            // The hourglass comes off while the message waits for an answer and goes on again for
            // the compaction itself.
            ui::setHourglass(false);
            ui::MsgBox(QStringLiteral("最適化の準備ができました。"), ui::Buttons::OK, ui::Icon::None, kTitle);
        } else if (ui::MsgBox(QStringLiteral("『") + c + QStringLiteral("』を最適化します。"), ui::Buttons::YesNo,
                              ui::Icon::None, kTitle) != ui::Answer::Yes) {
            return;
        }
        ui::setHourglass(true);
        company::saitekika(companyDbPath(c));
        ran = true;
    });
    // Ends the setting aside before the window closes, rather than when the function returns. It
    // does nothing when another company was selected, since inUse was then never filled.
    inUse.reset();
    if (!ran) return;
    Unload();
    ui::setHourglass(false);
}

void frmSaiteki::Command1_Click() { Unload(); }

void frmSaiteki::Command2_Click() { ui::showHelp(kHelpId); }

}  // namespace company
