#include "dictionary/frmDic03_sansho.h"

#include <iterator>

#include "company/CascadingLists.h"
#include "globals/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Fields.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"

namespace dictionary {

using company::CascadingLists;

namespace {
constexpr int kLists = 7;
// The ways to refer, in the order of the options: the list each is chosen down to, whether it
// is the regulation's name alone, and what its marker prints (the reference resolution's
// forms) -- the whole designation, shortened where the referring entry shares the upper
// levels -- with what the user must know of it.
struct Way {
    int lists;
    bool nameAlone;
    const char* prints;
    const char* note;
};
// What an element's marker adds to what it prints.
const char* const kElementNote =
    "「第」「条」も印が印刷されます。印の前後に入力しないでください（「第◆0001◆条」→「第第１２条条」）。"
    "別の規則・規程の中なら、前にその正式名称が付きます。";
const Way kWays[] = {
    {1, false, "その規則・規程の正式名称（例「賃金規程」）",
     "その規則・規程を作成しないときは、この条文も選択解除します。「別に定める◆0001◆による」のように、"
     "その規則・規程がなければ意味のない文に使います。"},
    {1, true, "その規則・規程の正式名称（例「賃金規程」）",
     "その規則・規程を作成しないときも印刷され、この条文は残ります。賃金規程のように、"
     "会社がどの場合にも持つ規則・規程の名前に使います。"},
    {2, false, "「第N章」", kElementNote},
    {3, false, "「第N条」（すぐ前の条なら「前条」）", kElementNote},
    {4, false, "「第N条第M項」（同じ条の中なら「第M項」、すぐ前の項なら「前項」）", kElementNote},
    {5, false, "「第N条第M項第K号」（同じ項の中なら「第K号」、すぐ前の号なら「前号」）", kElementNote},
    {6, false, "「第N条第M項第K号①」（同じ号の中なら「①」）", kElementNote},
    {7, false, "「第N条第M項第K号①イ」（同じ①の中なら「イ」）", kElementNote},
};
constexpr int kWayCount = int(std::size(kWays));
// The caption of an option: the level's name, and for the name alone what it names.
QString captionOf(const Way& w) {
    const QString level = company::level(CascadingLists::kindOfRow(w.lists)).name;
    return w.nameAlone ? level + QStringLiteral("の名称") : level;
}
// The space between the frame and the text of what a marker prints, in pixels.
constexpr int kPrintsIndent = 4;

// Shows the text in the label with its lines broken as the message boxes break theirs, where
// a reader would and never inside a word, at the width the label gives its text.
void showBroken(QLabel* label, const QString& text) {
    const QFontMetrics fm = label->fontMetrics();
    const int width = label->contentsRect().width() - 2 * label->margin() - label->indent();
    label->setText(
        ui::messageLines(text, width, [&](const QString& s) { return fm.horizontalAdvance(s); }).join(QLatin1Char('\n')));
}
}  // namespace

frmDic03_sansho::frmDic03_sansho(company::Kind ownerKind, const company::ElementKey& owner, QWidget* parent)
    : ui::Form(parent), m_ownerKind(ownerKind), m_owner(owner) {
    setObjectName(QStringLiteral("frmDic03_sansho"));
    setWindowTitle(QStringLiteral("参照先の指定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::setTwipsGeometry(this, 0, 0, 9345, 6540);
    setFixedSize(size());

    Label11 = ui::make<QLabel>(this, "Label11", {120, 180, 5160, 495},
                               QStringLiteral("参照先の種別を選び、\n参照先までを上から順に指定してください"));
    Label11->setWordWrap(true);
    Label11->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    Frame2 = ui::make<QGroupBox>(this, "Frame2", {5460, 60, 3765, 300 + 300 * kWayCount + 60}, QStringLiteral("参照先の種別"));
    for (int i = 0; i < kWayCount; ++i)
        Option2.push_back(ui::make<QRadioButton>(Frame2, ui::element("Option2", i), {240, 300 + 300 * i, 3300, 270},
                                                 captionOf(kWays[i])));
    lblPrints = ui::make<QLabel>(this, "lblPrints", {120, 720, 5160, 1860});
    // The lines are broken where a reader would: the label's own wrapping breaks words.
    lblPrints->setWordWrap(false);
    lblPrints->setIndent(kPrintsIndent);
    lblPrints->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrints->setFrameShape(QFrame::Panel);
    lblPrints->setFrameShadow(QFrame::Sunken);
    Label8 = ui::make<QLabel>(this, "Label8", {1560, 2640, 780, 255}, QStringLiteral("Code"));
    Label8->setAlignment(Qt::AlignCenter);
    m_lists = new CascadingLists(this, kLists, CascadingLists::pageLayout());
    Command1 = ui::make<QPushButton>(this, "Command1", {5580, 5970, 1695, 435}, QStringLiteral("決定(&O)"));
    Command2 = ui::make<QPushButton>(this, "Command2", {7440, 5970, 1695, 435}, QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    ui::setCausesValidation(Command2, false);
    QWidget::setTabOrder(Option2.back(), m_lists->row(1).list);
    QWidget::setTabOrder(m_lists->row(kLists).list, Command1);
    QWidget::setTabOrder(Command1, Command2);

    for (int i = 0; i < kWayCount; ++i) connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmDic03_sansho::Form_Load() {
    ui::placeOverMain(this);
    m_lists->setStyle(m_owner.bunshoCode);
    m_lists->clearAll();
    // An article is the usual target.
    const int article = 3;
    Option2[article]->setChecked(true);
    Option2_Click(article);
}

int frmDic03_sansho::chosenOption() const {
    for (int i = 0; i < kWayCount; ++i)
        if (Option2[i]->isChecked()) return i;
    return -1;
}

void frmDic03_sansho::Option2_Click(int) {
    const int i = chosenOption();
    if (i < 0) {
        m_lists->showRows(0);
        lblPrints->clear();
        return;
    }
    const Way& w = kWays[i];
    m_lists->showRows(w.lists);
    showBroken(lblPrints, QStringLiteral("◆の印は次の形で印刷されます：\n%1\n%2")
                              .arg(QString::fromUtf8(w.prints), QString::fromUtf8(w.note)));
}

void frmDic03_sansho::Command1_Click() {
    const int i = chosenOption();
    if (i < 0) return;
    const int k = kWays[i].lists;
    if (!m_lists->requireChoices(k, true)) return;
    const company::Kind kind = CascadingLists::kindOfRow(k);
    const company::ElementKey target = m_lists->chosen(k);
    // The referring entry inside the target (or the target itself) would leave the marker
    // unprinted; a regulation as a whole prints its name.
    const bool holdsOwner = kind != company::Kind::Title && target.kiteiCode == m_owner.kiteiCode &&
                            company::contains(kind, m_ownerKind) && target.codes(kind) == m_owner.codes(kind);
    if (holdsOwner) {
        ui::refuse(ui::inputError(QStringLiteral("この条文自身や、この条文を含む要素は参照できません。")));
        return;
    }
    m_targetKind = kind;
    m_target = target;
    m_nameAlone = kWays[i].nameAlone;
    Unload();
}

void frmDic03_sansho::Command2_Click() {
    m_targetKind.reset();
    m_nameAlone = false;
    Unload();
}

}  // namespace dictionary
