/*
 * Edits the regulations of one writing style: it lists them, adds, changes and deletes them, and
 * opens the preamble editor for the current one. initialise reads the records of gBunshoCode into
 * adoPrimaryRS, whose columns are bound to the fields, and showCurrent then follows each move made
 * while browsing, leaving the current Code in gKiteiCode. An entry starts in beginEntry, which
 * keeps the old values in the msOld members; entryComplete checks the fields and asks about
 * consequences, and store compares old with new. mbDeleteFlag marks the time between a deletion
 * and afterRemove.
 */
#include "dictionary/frmDic01.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include "company/Levels.h"
#include "dictionary/Entries.h"
#include "dictionary/PreambleWindows.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace dictionary {

namespace {

constexpr int kHelpId = 110;
constexpr int kClientWidth = 9345;
constexpr int kClientHeight = 5595;
// The positions of 規程's columns that the window shows.
constexpr int kCode = 2, kName = 3, kChanged = 4, kFormal = 5, kChosen = 6, kKind = 7;

// Indexed like txtFields, and put into the messages of the field checks. The texts are UTF-8,
// hence the fromUtf8 wherever they are used.
const char* const kFieldLabels[] = {"･･･Code", "･･･表示名称", "･･･正式名称"};

QLabel* label(QWidget* parent, const QString& name, const QString& text, const ui::TwipsRect& r,
              const QString& colour = {}) {
    auto* l = ui::make<QLabel>(parent, name, r, text);
    if (!colour.isEmpty()) l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return l;
}

}  // namespace

// Builds, binds and connects the controls but reads no records; those come with initialise, called
// from Form_Load and Form_Activate.
frmDic01::frmDic01(QWidget* parent) : ui::RecordEditor(parent) {
    setObjectName(QStringLiteral("frmDic01"));
    setWindowTitle(kRegulationEditorTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    ui::setTwipsGeometry(this, 0, 0, kClientWidth, kClientHeight);
    setFixedSize(size());

    const QString blue = QStringLiteral("rgb(0, 0, 255)");
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("文章形式:"), {120, 150, 795, 225});
    Label1 = label(this, QStringLiteral("Label1"), QString(), {960, 120, 1455, 255}, QStringLiteral("rgb(128, 0, 0)"));
    const ui::TwipsRect captions[] = {{420, 540, 495, 255}, {120, 840, 795, 255}, {60, 1440, 855, 255}};
    const char* captionTexts[] = {"Code:", "表示名称:", "正式名称:"};
    const ui::TwipsRect fields[] = {{960, 480, 1755, 285}, {960, 840, 7395, 285}, {960, 1380, 7395, 285}};
    for (int i = 0; i < 3; ++i) {
        lblLabels[i] = label(this, ui::element("lblLabels", i), QString::fromUtf8(captionTexts[i]), captions[i]);
        lblLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtFields[i] = ui::make<QLineEdit>(this, ui::element("txtFields", i), fields[i]);
    }
    txtFields[0]->setMaxLength(2);
    ui::setImeMode(txtFields[0], false);
    ui::setImeMode(txtFields[1], true);
    ui::setImeMode(txtFields[2], true);
    ui::digitsOnly(txtFields[0]);
    // The numbers in this hint come from the company's Code ranges, so the caption follows those
    // functions and is not typed in by hand.
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("数字で1～%1（ユーザー設定は%2）")
                       .arg(company::lastUserCode(company::Kind::Title), userCodeRange(company::Kind::Title)),
                   {2820, 540, 3375, 255}, blue);
    // A full-width character takes two bytes in CP932, so 40 of them make the 80 that
    // nyuuryoku_check passes as the limit.
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("全角で40字以内"), {6960, 510, 1395, 255}, blue);
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("全角で40字以内"), {6960, 1140, 1395, 255}, blue);

    Frame1 = ui::make<QGroupBox>(this, "Frame1", {3000, 1800, 3255, 735}, QStringLiteral("【文章種別】"));
    const char* kinds[] = {"規則・規程", "協約・協定"};
    const int optionLefts[] = {180, 1620};
    for (int i = 0; i < 2; ++i)
        Option1[i] = ui::make<QRadioButton>(Frame1, ui::element("Option1", i), {optionLefts[i], 330, 1395, 270},
                                            QString::fromUtf8(kinds[i]));
    Check1 = ui::make<QCheckBox>(this, "Check1", {960, 2130, 795, 255}, QStringLiteral("変更"));
    Check3 = ui::make<QCheckBox>(this, "Check3", {1800, 2130, 795, 255}, QStringLiteral("選択"));
    for (QCheckBox* c : {Check1, Check3}) c->setStyleSheet(QStringLiteral("color: %1;").arg(blue));
    Check3->setEnabled(false);

    makeGrid(180, 2760, 9015, 2115);
    makeStrips();
    Label6 = label(picButtons, QStringLiteral("Label6"), QStringLiteral("★前文あり★"), {6420, 30, 1215, 255},
                   QStringLiteral("rgb(255, 0, 0)"));
    Command2 = ui::make<QPushButton>(picButtons, "Command2", {7740, 0, 1455, 300}, QStringLiteral("前文の編集(&Z)"));
    Command2->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    Command1 = ui::makeHelpButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setTwipsGeometry(Command1, 8580, 60, 675, 675);
    // In a dialog, Enter presses an auto-default button. Here Enter has to move to the next field,
    // so the command buttons give that role up.
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdUpdate, cmdCancel, Command2}) b->setAutoDefault(false);

    // Tab order: the fields, the commands, help, 変更, 前文の編集, 選択, the kinds, the grid.
    QWidget* order[] = {txtFields[0], txtFields[1], txtFields[2], cmdAdd,  cmdEdit,    cmdDelete, cmdClose,
                        cmdUpdate,    cmdCancel,    Command1,     Check1,  Command2,   Check3,    Option1[0],
                        Option1[1],   DataGrid1};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // The window sees every key first; the navigation keys go on to the fields (Home, End)
    // and the kind options (the arrows) while an entry is made.
    setNavigationKeysReachControls(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtFields[0], txtFields[1], txtFields[2], Option1[0], Option1[1],
                                                      Check1, Command1, Command2})
        previewKeys(w);

    binding()->bind(txtFields[0], kiteiColumn(kCode));
    binding()->bind(txtFields[1], kiteiColumn(kName));
    binding()->bind(txtFields[2], kiteiColumn(kFormal));
    binding()->bind(Check1, kiteiColumn(kChanged));
    binding()->bind(Check3, kiteiColumn(kChosen));
    // Not during an entry: showCurrent would reset the kind options the user has chosen and
    // overwrite gKiteiCode.
    connect(binding(), &ui::DataBinding::MoveComplete, this, [this] {
        if (mode() == ui::RecordMode::Browsing) ui::guarded([&] { showCurrent(); });
    });

    for (int i = 0; i < 3; ++i) {
        ui::selectAllOnFocus(txtFields[i]);
        ui::enterMovesToNext(txtFields[i]);
        // The validator wants true for a value that passes, while nyuuryoku_check returns true for
        // one it refused, hence the negation.
        ui::installValidator(txtFields[i], [this, i] { return !nyuuryoku_check(i); });
    }
    // An empty formal name starts as the display name.
    ui::onGotFocus(txtFields[2], [this] {
        if (txtFields[2]->text().isEmpty() && !txtFields[1]->text().isEmpty()) txtFields[2]->setText(txtFields[1]->text());
    });
    for (QRadioButton* o : Option1) ui::enterMovesToNext(o);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

db::Connection& frmDic01::connection() { return companyConnection(); }

void frmDic01::Form_Load() {
    ui::placeOverMain(this);
    // A window that did not load writes nothing.
    ui::guarded([&] { initialise(); }, [&] { lockRecords(); }, this);
}

void frmDic01::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
    // Only a browsing window reads its records again: an entry being made stays. The record
    // that was current stays current.
    if (mode() != ui::RecordMode::Browsing) return;
    // Taken before initialise replaces the record set, since the position in the old set means
    // nothing in the new one.
    const QString code = currentCode();
    // A failed reading here closes the window after locking it, whereas Form_Load leaves it open
    // and locked.
    if (!ui::guarded([&] { initialise(code); }, [&] { lockRecords(); }, this)) {
        Unload();
        return;
    }
    mbDeleteFlag = false;
}

// Reads the records again and stands on `code` when one is given. The order matters: standOn
// searches adoPrimaryRS, so the new set must be attached first, and showCurrent comes last because
// it describes the record finally stood on.
void frmDic01::initialise(const QString& code) {
    db::Connection& conn = connection();
    Command2->setVisible(true);
    Label1->setText(company::styleName(companyConnection(), gBunshoCode));
    adoPrimaryRS = kiteiRecords(conn, gBunshoCode);
    attachRecords(adoPrimaryRS);
    showRecords();
    enableForm(false);
    if (!code.isEmpty()) standOn(code);
    // With no records the kind options have to be cleared here, because showCurrent then hides the
    // preamble label and returns without touching them.
    if (adoPrimaryRS.RecordCount() == 0) {
        clearKind();
        Label6->setVisible(false);
        return;
    }
    showCurrent();
}

// Empty when no record is current: an empty set, or a position before the first or after the last
// record.
QString frmDic01::currentCode() const {
    const db::Recordset& rs = adoPrimaryRS;
    if (rs.RecordCount() == 0 || rs.isBOF() || rs.isEOF()) return QString();
    return rs.text(kCode);
}

// Makes the record with this Code current. A Code that is no longer in the set leads to the first
// record, and an empty set is left alone.
void frmDic01::standOn(const QString& code) {
    db::Recordset& rs = adoPrimaryRS;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.valueAt(r, kCode).toString() == code) {
            // Positions count from 1 and rows from 0, so a match in row 0 is position 1.
            rs.setAbsolutePosition(r + 1);
            return;
        }
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

void frmDic01::clearKind() {
    for (QRadioButton* o : Option1) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Checks the option for kind 1 or 2. For other values, or text that is no number, it changes
// nothing, so clearKind has to run before it or the previous record's kind would stay checked.
void frmDic01::showKind() {
    const db::Recordset& rs = adoPrimaryRS;
    if (rs.RecordCount() == 0 || rs.isBOF() || rs.isEOF()) return;
    bool ok = false;
    const int kind = rs.text(kKind).trimmed().toInt(&ok);
    if (ok && kind == 1) Option1[0]->setChecked(true);
    if (ok && kind == 2) Option1[1]->setChecked(true);
}

void frmDic01::showCurrent() {
    const db::Recordset& rs = adoPrimaryRS;
    if (rs.RecordCount() == 0) {
        Label6->setVisible(false);
        return;
    }
    if (rs.isBOF() || rs.isEOF()) return;
    // The Code is taken from the bound field, not from the record set, so the binding must already
    // show the current record.
    gKiteiCode = txtFields[0]->text();
    // Off first: a reading that fails must not leave the state of the record left.
    Label6->setVisible(false);
    // Between remove and afterRemove the flag is set, and a move in that time leaves the kind
    // options alone; afterRemove clears the flag and calls this method again.
    if (!mbDeleteFlag) clearKind();
    Label6->setVisible(hasPreamble(connection(), gBunshoCode, gKiteiCode));
    if (!mbDeleteFlag) showKind();
}

void frmDic01::enableForm(bool on) {
    for (QLineEdit* f : txtFields) f->setEnabled(on);
    // Stays disabled whatever `on` is: the 変更 flag is shown here, never typed.
    Check1->setEnabled(false);
    for (QRadioButton* o : Option1) o->setEnabled(on);
}

void frmDic01::layoutGrid() {
    // Twips for columns 0 to 7; those with 0 take no room. The rest, 525 + 6120 + 900 + 900, make
    // 8445 of the grid's 9015.
    const int widths[] = {0, 0, 525, 6120, 900, 0, 900, 0};
    for (int c = 0; c < 8; ++c) DataGrid1->setColumnWidthTwips(c, widths[c]);
    DataGrid1->setColumnFormat(kChanged, ui::DataGrid::booleanFormat());
    DataGrid1->setColumnFormat(kChosen, ui::DataGrid::booleanFormat());
}

// ---------------------------------------------------------------------------------------
// Field checks

bool frmDic01::nyuuryoku_check(int index) {
    // Returns true when the value is refused, after its message has been shown. The validators and
    // entryComplete both call it, so a field is checked on leaving it and again before the store.
    QLineEdit* field = txtFields.at(index);
    if (index == 0) {
        const QString typed = field->text();
        if (typed.isEmpty()) {
            ui::refuse(ui::inputError(QStringLiteral("未入力は許されません。･･･Code")));
            return true;
        }
        // A single digit is padded in the field itself: "5" becomes "05". The check below receives
        // both the text as typed and the padded one.
        if (typed.size() == 1) field->setText(QLatin1Char('0') + typed);
        // Outside an entry the Code is not compared with anything; the check ends with the
        // padding.
        if (!adding() && !editing()) return false;
        const ui::Refusal r =
            codeFieldRefusal(connection(), gBunshoCode, editing(), msOldCode, typed, field->text());
        if (!r) return false;
        ui::refuse(r);
        // A shipped Code is put back.
        if (editing() && company::isShippedCode(company::Kind::Title, msOldCode)) field->setText(msOldCode);
        return true;
    }
    // The cover and the contents print the 正式名称 as the title, and every list names the
    // regulation by its 表示名称: one that shows nothing is none.
    if (!koumoku_check(field->text(), 80, false, QString::fromUtf8(kFieldLabels[index]))) return true;
    // Reached only by a name that passed the check above, so one refused name brings one message.
    const ui::Refusal r = nameMarkerRefusal(field->text());
    ui::refuse(r);
    return bool(r);
}

// ---------------------------------------------------------------------------------------
// Commands

void frmDic01::beginEntry(ui::RecordMode m) {
    // Comes before the setFocus at the end, because a disabled field cannot take the focus.
    enableForm(true);
    if (m == ui::RecordMode::Adding) {
        Check1->setChecked(false);
        // Empty old values let restoreEntry leave blank fields when a new record is given up.
        msOldCode.clear();
        msOldKitei.clear();
        msOldSeishiki.clear();
        Label6->setVisible(false);
    } else {
        // Kept before the user types: these are the values that a cancel puts back and that the
        // Code checks, the questions and the store compare with.
        msOldCode = txtFields[0]->text();
        msOldKitei = txtFields[1]->text();
        msOldSeishiki = txtFields[2]->text();
        msOldHenkou = adoPrimaryRS.boolean(kChanged) ? QStringLiteral("True") : QStringLiteral("False");
        msOldSentaku = adoPrimaryRS.boolean(kChosen) ? QStringLiteral("True") : QStringLiteral("False");
    }
    // The preamble editor works on a stored regulation, so its button stays hidden until endEntry
    // shows it again.
    Command2->setVisible(false);
    txtFields[0]->setFocus();
}

// Puts back the three texts and nothing else; the kind options are not touched here.
void frmDic01::restoreEntry() {
    txtFields[0]->setText(msOldCode);
    txtFields[1]->setText(msOldKitei);
    txtFields[2]->setText(msOldSeishiki);
}

void frmDic01::endEntry() {
    enableForm(false);
    Command2->setVisible(true);
}

// Gives the same codes that showKind reads from the record, or an empty string while neither
// option is checked, which entryComplete refuses.
QString frmDic01::kindChosen() const {
    if (Option1[0]->isChecked()) return QStringLiteral("1");
    if (Option1[1]->isChecked()) return QStringLiteral("2");
    return QString();
}

// Goes from the cheapest test to the questions: empty fields, the checks of each field, the kind,
// then askedFirst. The first failure ends it, and up to the kind test the focus goes to the
// control to correct.
bool frmDic01::entryComplete() {
    // Every required field, then every field's own check: the Code that a recode carries
    // through the tables is always one the checks have passed.
    for (int i = 0; i < 3; ++i) {
        if (!txtFields[i]->text().isEmpty()) continue;
        ui::refuse(ui::inputError(QStringLiteral("未入力は許されません。") + QString::fromUtf8(kFieldLabels[i])));
        txtFields[i]->setFocus();
        return false;
    }
    bool refused = false;
    // The Code check reads the database and may fail; a failure counts as a refusal, so an
    // unchecked Code never reaches the store.
    ui::guarded([&] {
        for (int i = 0; i < 3 && !refused; ++i)
            if (nyuuryoku_check(i)) {
                txtFields[i]->setFocus();
                refused = true;
            }
    }, [&] { refused = true; }, this);
    if (refused) return false;
    if (kindChosen().isEmpty()) {
        ui::refuse(ui::inputError(QStringLiteral("文章種別を指定してください。")));
        Option1[0]->setFocus();
        return false;
    }
    return askedFirst();
}

bool frmDic01::askedFirst() {
    // What touches the other writing style's regulation is asked about first: a record coming
    // under a Code that style holds (another regulation refused, with the Code to use), a changed
    // Code, an edit that would make that style's record of the Code differ. いいえ leaves the
    // entry as it is.
    ui::Refusal refused;
    QString question, title;
    const bool read = ui::guarded([&] {
        const KiteiValues old{msOldCode, msOldKitei, msOldSeishiki, QString()};
        const KiteiValues now{txtFields[0]->text(), txtFields[1]->text(), txtFields[2]->text(), kindChosen()};
        // An edit passes the bookmark of its own record along; a new entry has no record yet and
        // passes none.
        const company::CodeMeeting met =
            entryMeets(connection(), gBunshoCode, adding(), old, now,
                       adding() ? std::nullopt : std::optional<qint64>(adoPrimaryRS.Bookmark().toLongLong()));
        if (!met.refusal.isEmpty()) refused = ui::inputError(met.refusal);
        question = met.question;
        title = company::kOneCodeTitle;
        // For an edit with another Code, say "71" where "70" stood, the recode question takes the
        // place of the one from entryMeets. A refusal from entryMeets still comes first, since it
        // is tested before any question is asked.
        if (!adding() && now.code != msOldCode) {
            question = recodeQuestion(connection(), gBunshoCode, msOldCode, now);
            title = QStringLiteral("Code変更の確認");
        }
    }, {}, this);
    // Without the answers from the database nothing may be stored, so a failed reading ends the
    // update like an いいえ.
    if (!read) return false;
    if (refused) {
        ui::refuse(refused);
        txtFields[0]->setFocus();
        return false;
    }
    // No question means that nothing needs confirming and the update goes on. Otherwise only はい
    // lets it through, and いいえ is the default button.
    return question.isEmpty() ||
           ui::MsgBox(question, ui::Buttons::YesNo, ui::Icon::None, title, ui::Answer::No, this) == ui::Answer::Yes;
}

// Takes the new values from the fields, where entryComplete has already padded the Code.
ui::Refusal frmDic01::store(db::Connection& conn, bool add) {
    const KiteiValues old{msOldCode, msOldKitei, msOldSeishiki, QString()};
    const KiteiValues now{txtFields[0]->text(), txtFields[1]->text(), txtFields[2]->text(), kindChosen()};
    if (const ui::Refusal r = storeKitei(conn, adoPrimaryRS, add, gBunshoCode, old, now)) return r;
    // Set only after storeKitei has accepted the entry, so that afterStore never looks for a Code
    // that was refused.
    m_storedCode = now.code;
    return {};
}

// The new record must already be in the record set, or standOn would go to the first one. After an
// edit the position is left as it is.
void frmDic01::afterStore(bool added) {
    // A new record is the one the user goes on with (its preamble, for one).
    if (added) standOn(m_storedCode);
}

// Shows the reason when the regulation may not be deleted; an empty refusal allows the deletion.
bool frmDic01::mayRemove() {
    const ui::Refusal r = deletionRefusal(connection(), gBunshoCode, txtFields[0]->text());
    ui::refuse(r);
    return !r;
}

QString frmDic01::removeQuestion() {
    return deletionQuestion(connection(), gBunshoCode, txtFields[0]->text(), txtFields[1]->text());
}

ui::Refusal frmDic01::remove(db::Connection& conn) {
    // Runs before the record itself is deleted, while the field still shows its Code. A refusal
    // returns here and leaves the record in place.
    if (const ui::Refusal r = codesakujo(conn, gBunshoCode, txtFields[0]->text())) return r;
    adoPrimaryRS.Delete();
    mbDeleteFlag = true;
    return {};
}

void frmDic01::afterRemove(bool) {
    // Cleared first, because showCurrent leaves the kind options alone while the flag is set.
    mbDeleteFlag = false;
    showCurrent();
}

// ---------------------------------------------------------------------------------------

void frmDic01::Command2_Click() {
    ui::guarded([&] {
        const db::Recordset& rs = adoPrimaryRS;
        // Only for a regulation that is there: a current record with a Code.
        if (rs.RecordCount() == 0 || rs.isBOF() || rs.isEOF()) return;
        const QString code = txtFields[0]->text();
        bool ok = false;
        // An empty or non-numeric Code fails this conversion, and then no editor opens.
        code.toInt(&ok);
        if (!ok) return;
        // The editor takes its regulation from these globals, so they are set before it is made.
        // gBunshoCode is already the style this window lists.
        gKiteiCode = code;
        gBunshoShubetsu = rs.text(kKind);
        // The Code decides which editor is made: below "70" the one for shipped regulations,
        // otherwise the row editor. When this window is activated again, Form_Activate reads the
        // records anew and so refreshes the preamble label.
        if (QDialog* editor = makePreambleEditor(code)) ui::showModal(editor);
    });
}

void frmDic01::Command1_Click() { ui::showHelp(kHelpId); }

}  // namespace dictionary
