/*
 * Runs the pages that make a new company. frmDBSakuseiSub opens frmDBSakusei or frmDBSakusei2 as a
 * modal page, by the option chosen, and closes after it. Both inherit DBSakuseiPage, which holds
 * the name box and the list of registered companies; their Command2_Click methods settle the name,
 * check it against that list and hand createFrom the path of a source database. createFrom asks,
 * makes the company with createCompany and closes the page only when that succeeded.
 */
#include "company/frmDBSakusei.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "company/CompanyData.h"
#include "company/CompanyWidgets.h"
#include "company/OneCode.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
const QString kCaption = QStringLiteral("新規データ作成");
constexpr int kHelpId = 2;
// The picture is narrower than on the other company pages: the name box and the list of
// registered companies stand beside each other.
constexpr int kPictureWidth = 1695;
}  // namespace

// ---------------------------------------------------------------------------------------
// frmDBSakuseiSub

frmDBSakuseiSub::frmDBSakuseiSub(QWidget* parent) : company::CompanyPage(kHelpId, kPictureWidth, parent) {
    setObjectName(QStringLiteral("frmDBSakuseiSub"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label1, 1980, 840, 5580, 960);

    Frame1 = company::control<QGroupBox>(this, "Frame1", 1980, 1920, 5580, 1320);
    // Option1[0] stands at top 360 and Option1[1] at 780 inside the frame. The order matters:
    // Command2_Click takes index 0 for the standard data and otherwise opens the page for the
    // user's own data.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        place(o, 360, 360 + i * 420, 4800, 330);
        Option1.push_back(o);
    }
}

void frmDBSakuseiSub::Form_Load() {
    loadPage(kCaption, QStringLiteral("次へ(&N)"));
    Frame1->setTitle(QStringLiteral("データソース"));
    Option1[0]->setText(QStringLiteral("標準データ"));
    Option1[1]->setText(QStringLiteral("ユーザー作成データ"));
    Option1[0]->setChecked(true);
    Label1->setText(
        QStringLiteral("データソース（コピー元のデータ）は、本システムが標準で用意するデータの他に、ユーザーが作成した"
                       "データの中から選ぶことができます。"));
    Command2->setDefault(true);
}

void frmDBSakuseiSub::Command2_Click() {
    // If the second page cannot be shown, shown is false and this page stays open with the option
    // as it was chosen.
    const bool shown = ui::guarded([&] {
        if (Option1[0]->isChecked())
            ui::showModal(new frmDBSakusei);
        else
            ui::showModal(new frmDBSakusei2);
    });
    // The wizard ends with its second page, by 作成 or by キャンセル.
    if (shown) Unload();
}

// ---------------------------------------------------------------------------------------
// The second page

DBSakuseiPage::DBSakuseiPage(QWidget* parent) : company::CompanyPage(kHelpId, kPictureWidth, parent) {
    Label1 = company::control<QLabel>(this, "Label1", 1980, 1020, 5580, 255);
    Label2 = company::control<QLabel>(this, "Label2", 1980, 1320, 5580, 255);

    Text1 = company::control<QLineEdit>(this, "Text1", 1980, 1980, 3000, 330);
    ui::setImeMode(Text1, true);
    // Entered, not given the focus back after a question: what the user selected stays.
    ui::onGotFocus(Text1, [this] { Text1_GotFocus(); });

    Label3 = company::control<QLabel>(this, "Label3", 5160, 1695, 2400, 255);
    List1 = company::control<QListWidget>(this, "List1", 5160, 1980, 2400, 1380);
    // For reference only: the registered companies, on grey.
    List1->setStyleSheet(QStringLiteral("QListWidget { background-color: #C0C0C0; }"));
    // Selection and focus are both off, so the list cannot be taken for a choice. Its items are
    // still read: by listed() for the name check and by frmDBSakusei2 to fill its source box.
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    List1->setFocusPolicy(Qt::NoFocus);
}

void DBSakuseiPage::Form_Load() {
    loadPage(kCaption, QStringLiteral("作成(&S)"));
    Label1->setText(QStringLiteral("新しいフォルダを作成し、その中にデータファイルを作成します。"));
    Label2->setText(QStringLiteral("フォルダ名（会社名）を入力し、［作成］を押してください。"));
    Label3->setText(QStringLiteral("登録済の会社名"));
    List1->addItems(company::loadCompanyList(this));
}

void DBSakuseiPage::Text1_GotFocus() { zensentaku(Text1); }

// An empty box means there is nothing to lose. Other text counts, blanks included, because the raw
// typing is tested and not the name typedCompanyName makes of it.
QString DBSakuseiPage::unstoredTyping() const {
    return Text1->text().isEmpty() ? QString() : QStringLiteral("入力した会社名");
}

// The names are read back from List1, so the caller gets the companies found when the page loaded.
QStringList DBSakuseiPage::listed() const {
    QStringList names;
    for (int i = 0; i < List1->count(); ++i) names << List1->item(i)->text();
    return names;
}

// The box is rewritten only when the name differs from the typing. Both Command2_Click methods
// call this before their checks, so the box shows the changed name even when that name is then
// refused.
QString DBSakuseiPage::nameToUse() {
    const QString name = company::typedCompanyName(Text1->text());
    if (name != Text1->text()) Text1->setText(name);
    return name;
}

// The callers pass a name that checkNewCompanyName has accepted; it is not checked again here. An
// empty fromAnother means the source is the template, and the steps for correcting the company
// information are then left out.
void DBSakuseiPage::createFrom(const QString& sourceDb, const QString& name, const QString& fromAnother) {
    if (ui::MsgBox(QStringLiteral("新しいフォルダ『") + name + QStringLiteral("』を作成し、その中にデータファイルを作成します。"),
                   ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("ファイル作成の確認")) != ui::Answer::Yes)
        return;
    // The company in use closes only for a company made: one not made leaves it open.
    CompanyInUseAside inUse;
    // What stopped it is said, also before the 取消 of an emptying taken back.
    QString carried;
    // carried is declared outside the lambda because the closing message needs it. made is true
    // only when the whole block ran through, the change of the current directory included.
    const bool made = ui::guarded(ui::CancelReport::DescriptionFirst, [&] {
        ui::HourglassGuard hourglass;
        carried = company::createCompany(sourceDb, name);
        QDir::setCurrent(dataFolder());
    });
    // Leaving here skips keepClosed, so inUse goes out of scope with the company that was open
    // still to be given back.
    if (!made) return;
    inUse.keepClosed();
    // What the source held that needs the clerk's hand before its documents print, said in the
    // one box that says the company was made.
    QStringList said;
    if (!fromAnother.isEmpty())
        said << company::carriedCompanyInfo(fromAnother) + QStringLiteral("次の順に直してください。") +
                    ui::numberedSteps(company::correctingCompanyInfo(QStringLiteral("『%1』").arg(name)));
    if (!carried.isEmpty()) said << carried;
    // Without notes no box appears and the page just closes. With two, a blank line (two CRs)
    // parts them under the one opening sentence.
    if (!said.isEmpty())
        ui::MsgBox(QStringLiteral("『%1』を作成しました。").arg(name) + ui::CR + said.join(ui::CR + ui::CR), ui::Buttons::OK,
                   ui::Icon::Exclamation, kCaption);
    Unload();
}

// ---------------------------------------------------------------------------------------
// frmDBSakusei: from the template

frmDBSakusei::frmDBSakusei(QWidget* parent) : DBSakuseiPage(parent) { setObjectName(QStringLiteral("frmDBSakusei")); }

// The result of nameToUse is used from here on, so the name checked, asked about and created is
// one and the same.
void frmDBSakusei::Command2_Click() {
    QDir::setCurrent(dataFolder());
    const QString name = nameToUse();
    if (!company::checkNewCompanyName(name, listed())) return;
    createFrom(templateDbPath(), name);
}

// ---------------------------------------------------------------------------------------
// frmDBSakusei2: from another company

frmDBSakusei2::frmDBSakusei2(QWidget* parent) : DBSakuseiPage(parent) {
    setObjectName(QStringLiteral("frmDBSakusei2"));
    Label4 = company::control<QLabel>(this, "Label4", 1980, 240, 4800, 255);
    Combo1 = new ui::ChoiceCombo(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    place(Combo1, 1980, 500, 3000, 330);
    setTabOrder(Combo1, Text1);
}

// The base load has to run first, because Combo1 takes its names from List1, which that load
// fills. Index -1 then leaves no source chosen, so currentText stays empty until the user picks
// one, and Command2_Click can tell.
void frmDBSakusei2::Form_Load() {
    DBSakuseiPage::Form_Load();
    Label4->setText(QStringLiteral("ソースファイルを選択してください｡"));
    for (int i = 0; i < List1->count(); ++i) Combo1->addItem(List1->item(i)->text());
    Combo1->setCurrentIndex(-1);
}

void frmDBSakusei2::Command2_Click() {
    QDir::setCurrent(dataFolder());
    const QString name = nameToUse();
    const QString source = Combo1->currentText();
    // The source is settled before the name is checked; without this test companyDbPath would be
    // given an empty company name.
    if (source.isEmpty()) {
        ui::MsgBox(QStringLiteral("ソースファイルを選択してください。"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("未選択"));
        return;
    }
    if (!company::checkNewCompanyName(name, listed())) return;
    // source is used twice: for the path of the database to copy, and as the name for which
    // carriedCompanyInfo writes its note.
    createFrom(companyDbPath(source), name, source);
}

}  // namespace company
