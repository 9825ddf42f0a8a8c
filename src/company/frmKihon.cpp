/*
 * Edits the company information and the workers' party in one window. The constructor builds the
 * boxes, hints and options in loops, and one index names the same field in Text1, Label1 and the
 * Kihon functions. Form_Load fills them and keeps a snapshot in m_loaded, which unstoredTyping
 * compares with the present contents. nyuuryoku_check is the check of a box, run by its validator,
 * on Enter and again for all boxes in Command1_Click, which then asks and stores. gKihonFlag, when
 * set by the opener, adds a reminder after storing.
 */
#include "company/frmKihon.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "company/CompanyWidgets.h"
#include "company/Kihon.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace company {

using company::place;

namespace {
constexpr int kHelpId = 15;
constexpr int kRowTop = 180;
constexpr int kRowStep = 390;

// Boxes whose width leaves room for a hint on their right, and the hint.
struct Hint {
    // Index into Text1, counted from 0; the constructor turns it into a row with kRowTop + box *
    // kRowStep.
    int box;
    int boxWidth;
    const char16_t* text;
};
const Hint kHints[] = {
    {1, 1800, u"記載例： 000-0000（半角）"},
    {4, 2400, u"記載例： 000-123-4567（半角）"},
    {13, 1200, u"１以上の自然数を入力（半角）"},
    {14, 2400, u"数字を入力（半角）"},
    {15, 2400, u"例：新宿"},
};

// Boxes 1, 4, 13 and 14 are the ones whose hints ask for half-width input, so they go without the
// IME.
bool imeOn(int i) { return i != 1 && i != 4 && i != 13 && i != 14; }

// An empty result means that Text1_KeyPress does not filter the typing. Box 4 is such a case
// although its IME is off: its text is judged by nyuuryoku_check alone.
QString allowedChars(int i) {
    if (i == 1) return QStringLiteral("0123456789-");
    if (i == 13 || i == 14) return QStringLiteral("0123456789");
    return {};
}
}  // namespace

frmKihon::frmKihon(QWidget* parent) : ui::Form(parent) {
    setHelpContextId(kHelpId);
    setObjectName(QStringLiteral("frmKihon"));
    setWindowTitle(QStringLiteral("基本設定"));
    // With sixteen fields the height is 360 + 6240 - 60 = 6540 twips. The last box ends at 180 +
    // 15 * 390 + 330 = 6360, which leaves 180 below it, the same as the margin above the first.
    setFixedSize(ui::twips(9720), ui::twips(kRowTop * 2 + kRowStep * company::kKihonFields - 60));

    const auto& labels = company::companyInfoColumnNames();
    for (int i = 0; i < company::kKihonFields; ++i) {
        const int top = kRowTop + i * kRowStep;
        auto* l = new QLabel(labels[i], this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        place(l, 180, top + 30, 1440, 300);
        Label1.push_back(l);

        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        int width = 4680;
        for (const Hint& h : kHints)
            if (h.box == i) width = h.boxWidth;
        place(t, 1680, top, width, 330);
        ui::setImeMode(t, imeOn(i));
        // Seven characters match the upper limit of 9999999 that the refusal in nyuuryoku_check
        // names.
        if (i == 13) t->setMaxLength(7);
        Text1.push_back(t);
    }
    for (const Hint& h : kHints) {
        auto* l = new QLabel(QString::fromUtf16(h.text), this);
        l->setObjectName(QStringLiteral("Label2_%1").arg(Label2.size()));
        l->setStyleSheet(QStringLiteral("color: #0000FF;"));
        // For box 13 this gives left 1680 + 1200 + 120 = 3000 and top 180 + 13 * 390 + 30 = 5280:
        // the hint starts 120 twips right of its box and 30 below the box's top edge.
        place(l, 1680 + h.boxWidth + 120, kRowTop + h.box * kRowStep + 30, 3000, 300);
        Label2.push_back(l);
    }

    Frame1 = new QGroupBox(QStringLiteral("代表労働者の選択"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 6960, 960, 2535, 1575);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(company::partyNames()[size_t(i)], Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        place(o, 240, 360 + i * 375, 2100, 330);
        Option1.push_back(o);
    }

    Command1 = new QPushButton(QStringLiteral("更新(&U)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 7260, 2880, 1935, 435);
    Command2 = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    place(Command2, 7260, 3420, 1935, 435);
    Command3 = company::makeHelpButton(this, 8940, 60, 675, 675);
    Command3->setObjectName(QStringLiteral("Command3"));

    // The sixteen boxes one after another, then the party, the commands and help.
    QWidget* prev = nullptr;
    // Links a widget to the one passed before it, so the calls have to come in tab order. The
    // first call has no predecessor and only sets prev.
    auto chain = [&](QWidget* w) {
        if (prev) setTabOrder(prev, w);
        prev = w;
    };
    for (QLineEdit* t : Text1) chain(t);
    for (QRadioButton* o : Option1) chain(o);
    chain(Command1);
    chain(Command2);
    chain(Command3);

    for (int i = 0; i < company::kKihonFields; ++i) {
        QLineEdit* t = Text1[i];
        ui::onGotFocus(t, [this, i] { Text1_GotFocus(i); });
        ui::onKeyPress(t, [this, i](QKeyEvent* ke) { return Text1_KeyPress(i, ke); });
        // The validator answers true for an accepted text, the reverse of failed.
        ui::installValidator(t, [this, i] {
            bool failed = false;
            nyuuryoku_check(i, failed);
            return !failed;
        });
    }
    // Cancel and help have to work while a box holds a text that would be refused; with validation
    // on, a wrong entry would stand in the way of both.
    ui::setCausesValidation(Command2, false);
    ui::setCausesValidation(Command3, false);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmKihon::Form_Load() {
    ui::placeOverMain(this);
    // Half-loaded fields are never written back.
    ui::guarded(
        [&] {
            db::Connection& conn = companyConnection();
            const company::KihonRow row = company::readKigyou(conn);
            for (int i = 0; i < company::kKihonFields; ++i) Text1[i]->setText(row.fields[i]);
            // A negative option means that no button stands for the stored party. None is checked
            // then, and Command1_Click insists on a choice before it stores.
            const int option = company::partyOption(company::readDaihyou(conn));
            if (option >= 0) Option1[option]->setChecked(true);
            // An unset field shows its marker.
            for (int i = 0; i < company::kKihonFields; ++i)
                if (company::kihonHasMarker(i) && Text1[i]->text().isEmpty())
                    Text1[i]->setText(company::kihonMarker(i));
            // Taken after the markers are filled in, so a marker put there by the load does not
            // count as typing. If a read throws before this line, m_loaded stays empty, which
            // unstoredTyping takes as a failed load.
            m_loaded = shown();
        },
        [&] { Command1->setEnabled(false); });
}

// The texts come first, then a 1 or 0 for each option: 16 + 3 = 19 strings in a fixed order, so
// two results can be compared as whole lists.
QStringList frmKihon::shown() const {
    QStringList out;
    for (const QLineEdit* t : Text1) out << t->text();
    for (const QRadioButton* o : Option1) out << (o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return out;
}

QString frmKihon::unstoredTyping() const {
    // A load that failed stores nothing, and has nothing to lose.
    return !m_loaded.isEmpty() && shown() != m_loaded ? QStringLiteral("基本設定に入力した内容") : QString();
}

// Command1_Click turns the hourglass on before its question and leaves it on once the data is
// stored; it is turned off here. Clearing the flag here as well covers a window closed without
// either button, so the reminder does not carry over to a later opening.
void frmKihon::Form_Unload() {
    gKihonFlag = false;
    ui::setHourglass(false);
}

void frmKihon::nyuuryoku_check(int index, bool& failed) {
    failed = false;
    const QString text = Text1[index]->text();
    // Box 13 is checked as a number in a range and returns here, so the limit from kihonLimit is
    // not applied to it.
    if (index == 13) {
        if (!company::roudoushasuValid(text)) {
            ui::refuse(ui::inputError(QStringLiteral("1～9999999を入力してください。･･･労働者数")));
            failed = true;
        }
        return;
    }
    // Every value prints where it stands (the ☆ markers of the texts, the cover, the notification
    // and the opinion letter, an agreement's signatures): one that shows nothing prints as nothing.
    failed = !koumoku_check(text, company::kihonLimit(index), true,
                            QStringLiteral("･･･") + company::companyInfoColumnNames()[index]);
}

void frmKihon::Text1_GotFocus(int index) { zensentaku(Text1[index]); }

bool frmKihon::Text1_KeyPress(int index, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString allowed = allowedChars(index);
    if (!allowed.isEmpty() && !enter && key->key() != Qt::Key_Backspace) {
        const QString typed = key->text();
        // Keys that bring no printable text, such as the arrows, pass the filter. Otherwise one
        // character outside the list is enough to consume the key: a hyphen is dropped in box 13
        // but goes through in box 1.
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            for (QChar c : typed)
                if (!allowed.contains(c)) return true;
        }
    }
    // Enter is consumed in both cases. The focus moves on only from an accepted text; after a
    // refusal it stays in the box.
    if (enter) {
        bool failed = false;
        nyuuryoku_check(index, failed);
        if (!failed) ui::focusNext(Text1[index]);
        return true;
    }
    return false;
}

void frmKihon::Command1_Click() {
    // Every box is checked again, and the party asked for: what the file holds (a value of blanks,
    // a party code no option shows) stands in a box the clerk never left, and would be stored again.
    for (int i = 0; i < company::kKihonFields; ++i) {
        bool failed = false;
        // The loop ends at the first refused box, so the user gets one message and the focus lands
        // in the box it speaks of.
        nyuuryoku_check(i, failed);
        if (failed) {
            Text1[i]->setFocus();
            return;
        }
    }
    if (std::none_of(Option1.begin(), Option1.end(), [](const QRadioButton* o) { return o->isChecked(); })) {
        ui::refuse(ui::inputError(QStringLiteral("「%1」で%2を選んでください。").arg(Frame1->title(), company::partyChoices(true))));
        Option1[0]->setFocus();
        return;
    }
    ui::setHourglass(true);
    if (ui::MsgBox(QStringLiteral("内容を変更します。\rよろしいですか。"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("更新の確認")) != ui::Answer::Yes) {
        ui::setHourglass(false);
        return;
    }
    std::array<QString, company::kKihonFields> boxes;
    for (int i = 0; i < company::kKihonFields; ++i) boxes[i] = Text1[i]->text();
    // The test above has made sure that a button is checked, so option ends as 0, 1 or 2 and the
    // -1 does not reach storeKihon.
    int option = -1;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) {
            option = i;
            break;
        }
    const bool stored = ui::guarded([&] {
        db::Connection& conn = companyConnection();
        // The company fields and the workers' party are stored together or not at all.
        company::storeKihon(conn, boxes, option);
    });
    // After a failed store the window stays open with the entries and gKihonFlag unchanged, so the
    // update can be tried again.
    if (!stored) return;
    // The export window's command that builds the document data again is データ作成.
    if (gKihonFlag)
        ui::MsgBox(QStringLiteral("データエクスポート処理の過程で基本設定を変更した場合は、\r"
                                  "もう一度データエクスポートフォームの「データ作成」をクリックしてください。"),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("データ変更"));
    gKihonFlag = false;
    Unload();
}

void frmKihon::Command2_Click() {
    // When mayClose answers false, the window stays open, and the typing and the flag are kept as
    // they are.
    if (!mayClose()) return;
    gKihonFlag = false;
    Unload();
}

void frmKihon::Command3_Click() { ui::showHelp(kHelpId); }

}  // namespace company
