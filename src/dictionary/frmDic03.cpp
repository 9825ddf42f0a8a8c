/*
 * Edits the records of one level of a regulation, such as its articles, below one parent element,
 * with a grid of the records and entry fields above it. The company::Level of the kind decides
 * which fields are shown, bound and checked, so one window serves levels with and without pieces,
 * template slots or markers. An entry starts in beginEntry, is checked by entryComplete and
 * written by store; removal runs through mayRemove, removeQuestion, remove and afterRemove.
 * Phrases and references inserted while writing gather in m_inserted and reach the database only
 * with the text that carries their markers.
 */
#include "dictionary/frmDic03.h"

#include <algorithm>
#include <memory>

#include "company/Levels.h"
#include "company/Markers.h"
#include "company/Schema.h"
#include "composition/RowView.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "globals/Checks.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "platform/jptext/JpText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Help.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Refusal.h"

namespace dictionary {

namespace {

using company::Kind;

constexpr int kHelpId = 120;
// Twips, like the coordinates in the constructor; the window's fixed size comes from these two.
constexpr int kClientWidth = 9345;
constexpr int kClientHeight = 6300;
// Headings and titles as the regulation records' names; a piece of text as the longest
// clauses of the template need, with room.
constexpr int kHeadingBytes = 80;
// The two limits agree with the notice in Label3 at two bytes for a full-width character: 1000
// bytes are 500 characters, 80 bytes are 40.
constexpr int kPieceBytes = 1000;


// Indexes into txtFields. The first four are the fields an entry can change: m_before holds them
// in this same order and restoreEntry loops over 0 to 3, so a renumbering has to be carried
// through there too. PieceField stays outside because it is only shown.
enum Field { CodeField = 0, TextField = 1, FormalField = 2, TemplateField = 3, PieceField = 4 };

QString blue() { return QStringLiteral("color: rgb(0, 0, 255);"); }

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const ui::TwipsRect& r) {
    auto* l = ui::make<QLabel>(parent, name, r, text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* value(QWidget* parent, const QString& name, const ui::TwipsRect& r) {
    auto* l = ui::make<QLabel>(parent, name, r);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// An empty or zero template number means no slot, since toInt gives 0 for both; "03" gives 3 and
// counts as chosen.
bool slotChosen(const QString& templateNo) { return templateNo.toInt() > 0; }

}  // namespace

// The parent key is cut at the kind's parent level, so a caller may pass a key that reaches
// deeper. The level's flags then choose what is visible and, further down, what is bound; the two
// sets of conditions have to stay in step.
frmDic03::frmDic03(Kind kind, const company::ElementKey& parent, QWidget* parent_)
    : ui::RecordEditor(parent_), m_kind(kind), m_parent(parent.upTo(company::level(kind).parent)) {
    const company::Level& L = company::level(kind);
    const bool pieces = L.inPieces;
    const bool article = kind == Kind::Article;
    setObjectName(QStringLiteral("frmDic03"));
    setWindowTitle(levelEditorTitle(kind));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpContextId(kHelpId);
    setStepsAsideForChildren(true);
    ui::setTwipsGeometry(this, 0, 0, kClientWidth, kClientHeight);
    setFixedSize(size());

    Label4 = ui::make<QLabel>(this, "Label4", {120, 150, 795, 225}, QStringLiteral("文章形式:"));
    Label1 = ui::make<QLabel>(this, "Label1", {960, 120, 1455, 255});
    Label1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    lblParent[0] = caption(this, ui::element("lblParent", 0), QStringLiteral("規則・規程:"), {2460, 150, 1320, 255});
    Label10[0] = value(this, ui::element("Label10", 0), {3840, 120, 4560, 285});
    const Kind up = L.parent;
    lblParent[1] = caption(this, ui::element("lblParent", 1), company::level(up).caption + QLatin1Char(':'),
                           {2460, 480, 1320, 255});
    Label10[1] = value(this, ui::element("Label10", 1), {3840, 450, 4560, 285});
    // Directly below the title the parent is the regulation itself, which the first line already
    // names.
    lblParent[1]->setVisible(up != Kind::Title);
    Label10[1]->setVisible(up != Kind::Title);
    Command1 = ui::makeHelpButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setTwipsGeometry(Command1, 8580, 60, 675, 675);

    lblLabels[0] = caption(this, ui::element("lblLabels", 0), QStringLiteral("Code:"), {120, 930, 795, 255});
    txtFields[CodeField] = ui::make<QLineEdit>(this, ui::element("txtFields", 0), {960, 900, 1035, 285});
    // The level gives the width of its codes; shorter input is accepted here and padded in
    // nyuuryoku_check.
    txtFields[CodeField]->setMaxLength(L.codeWidth);
    ui::digitsOnly(txtFields[CodeField]);
    ui::setImeMode(txtFields[CodeField], false);
    Label2 = ui::make<QLabel>(this, "Label2", {2100, 930, 2640, 255},
                              QStringLiteral("ユーザー設定は") + userCodeRange(kind));
    Label2->setStyleSheet(blue());
    lblLabels[1] = caption(this, ui::element("lblLabels", 1), QStringLiteral("結合:"), {4800, 930, 600, 255});
    txtFields[PieceField] = ui::make<QLineEdit>(this, ui::element("txtFields", 4), {5460, 900, 600, 285});
    // The piece number is shown but never typed. enableForm reads it back from this field to tell
    // a later piece from a first one.
    txtFields[PieceField]->setReadOnly(true);
    txtFields[PieceField]->setFocusPolicy(Qt::NoFocus);
    lblLabels[2] = caption(this, ui::element("lblLabels", 2), L.caption + QLatin1Char(':'), {120, 1290, 795, 255});
    txtFields[TextField] = ui::make<QLineEdit>(this, ui::element("txtFields", 1), {960, 1260, 8205, 285});
    ui::setImeMode(txtFields[TextField], true);
    Label3 = ui::make<QLabel>(this, "Label3", {6960, 1560, 2205, 255},
                              pieces ? QStringLiteral("全角で500字以内") : QStringLiteral("全角で40字以内"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setStyleSheet(blue());
    lblLabels[3] = caption(this, ui::element("lblLabels", 3), QStringLiteral("正式名称:"), {60, 1890, 855, 255});
    txtFields[FormalField] = ui::make<QLineEdit>(this, ui::element("txtFields", 2), {960, 1860, 8205, 285});
    ui::setImeMode(txtFields[FormalField], true);
    lblBrackets = ui::make<QLabel>(this, "lblBrackets", {960, 2280, 5220, 255},
                                   QStringLiteral("括弧は付けずに入力してください（文書では自動で付きます）"));
    lblBrackets->setStyleSheet(blue());
    // Starts at the same place as lblBrackets. A level that had both pieces and a bracketed
    // heading would show the two on top of each other.
    chkKaigyou = ui::make<QCheckBox>(this, "chkKaigyou", {960, 2280, 900, 255}, QStringLiteral("改行"));
    lblLabels[4] = caption(this, ui::element("lblLabels", 4), QStringLiteral("テンプレート:"), {1860, 2280, 1260, 255});
    txtFields[TemplateField] = ui::make<QLineEdit>(this, ui::element("txtFields", 3), {3180, 2250, 600, 285});
    txtFields[TemplateField]->setMaxLength(2);
    ui::digitsOnly(txtFields[TemplateField]);
    ui::setImeMode(txtFields[TemplateField], false);
    chkGoku = ui::make<QCheckBox>(this, "chkGoku", {4020, 2280, 1100, 255}, QStringLiteral("変数語句"));
    chkBangou = ui::make<QCheckBox>(this, "chkBangou", {5160, 2280, 1100, 255}, QStringLiteral("変数番号"));
    Check1 = ui::make<QCheckBox>(this, "Check1", {6300, 2280, 800, 255}, QStringLiteral("変更"));
    Check3 = ui::make<QCheckBox>(this, "Check3", {7140, 2280, 800, 255}, QStringLiteral("選択"));
    // These flags only display what the record holds. enableForm leaves them out, so they stay
    // disabled during an entry as well.
    for (QCheckBox* c : {chkGoku, chkBangou, Check1, Check3}) {
        c->setStyleSheet(blue());
        c->setEnabled(false);
    }
    cmdGoku = ui::make<QPushButton>(this, "cmdGoku", {960, 2640, 1800, 330}, QStringLiteral("語句の挿入(&G)"));
    cmdSansho = ui::make<QPushButton>(this, "cmdSansho", {2880, 2640, 1800, 330}, QStringLiteral("参照の挿入(&R)"));
    for (QPushButton* b : {cmdGoku, cmdSansho}) {
        b->setAutoDefault(false);
        // The text being written is checked at 更新, not when a marker is fetched for it.
        ui::setCausesValidation(b, false);
        // A click leaves the focus in the text being written, with the cursor and the selection
        // where the marker goes (Tab still reaches the button).
        b->setFocusPolicy(Qt::TabFocus);
    }

    // What a level has: pieces, template slots and markers below the article, the formal name
    // of an article.
    for (QWidget* w : std::initializer_list<QWidget*>{lblLabels[1], txtFields[PieceField], chkKaigyou})
        w->setVisible(pieces);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLabels[4], txtFields[TemplateField]}) w->setVisible(L.hasTemplates);
    for (QWidget* w : std::initializer_list<QWidget*>{chkGoku, chkBangou, cmdGoku, cmdSansho})
        w->setVisible(L.carriesVariables);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLabels[3], txtFields[FormalField]}) w->setVisible(article);
    // The documents put the brackets around an article's heading (第N条（目的）).
    lblBrackets->setVisible(L.bracketedHeading);
    // The user Codes of a chapter (with its Code 00) are wider than designed: the caption grows
    // to the right as far as its text needs, up to the 結合 caption of a level in pieces, else
    // up to the end of the text field below it.
    const int captionEnd = pieces ? lblLabels[1]->x() : txtFields[TextField]->geometry().right() + 1;
    // The wanted width is the larger of the designed one and the text's, cut off at captionEnd. In
    // twips that leaves 4800 - 2100 = 2700 for a level in pieces and 960 + 8205 - 2100 = 7065
    // otherwise. The 1 added to right() above is needed because QRect::right() is the last column
    // inside the rectangle.
    Label2->resize(std::min(std::max(Label2->width(), Label2->sizeHint().width()), captionEnd - Label2->x()),
                   Label2->height());

    makeGrid(180, 3060, 9015, 2580);
    makeStrips();
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdUpdate, cmdCancel}) b->setAutoDefault(false);

    // The array copies the pointers as they are now, so every control in it has to be created
    // above this line.
    QWidget* order[] = {txtFields[CodeField], txtFields[TextField], txtFields[FormalField], chkKaigyou,
                        txtFields[TemplateField], cmdGoku, cmdSansho, cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdUpdate,
                        cmdCancel, Command1, DataGrid1};
    // Each call puts one control behind its predecessor, so the pairs are linked from the front to
    // build one chain.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    setNavigationKeysReachControls(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtFields[CodeField], txtFields[TextField], txtFields[FormalField],
                                                      txtFields[TemplateField], chkKaigyou, cmdGoku, cmdSansho, Command1})
        previewKeys(w);

    // A field that is left unbound here keeps whatever text it was last given, and values() reads
    // it all the same. Code that uses such a value therefore asks the level first, as
    // entryComplete does with hasTemplates.
    binding()->bind(txtFields[CodeField], company::ownCodeColumn());
    binding()->bind(txtFields[TextField], L.textColumn);
    if (article) binding()->bind(txtFields[FormalField], L.documentTextColumn);
    if (pieces) {
        binding()->bind(txtFields[PieceField], company::pieceColumn());
        binding()->bind(chkKaigyou, company::lineBreakColumn());
    }
    if (L.hasTemplates) binding()->bind(txtFields[TemplateField], company::templateColumn());
    if (L.carriesVariables) {
        binding()->bind(chkGoku, company::hasPhrasesColumn());
        binding()->bind(chkBangou, company::hasReferencesColumn());
    }
    binding()->bind(Check1, company::changedColumn());
    binding()->bind(Check3, company::chosenColumn());

    for (int i : {CodeField, TextField, FormalField, TemplateField}) ui::enterMovesToNext(txtFields[i]);
    // A clause's text is written into, not replaced: the focus coming back to it after a
    // phrase or a reference was inserted leaves the cursor after the marker. The short fields
    // are selected whole when entered.
    for (int i : {CodeField, TemplateField}) ui::selectAllOnFocus(txtFields[i]);
    ui::enterMovesToNext(chkKaigyou);
    // The validator reports whether the field may be left, while nyuuryoku_check returns true for
    // a refusal, hence the negation. Outside of adding the check passes at once.
    ui::installValidator(txtFields[CodeField], [this] { return !nyuuryoku_check(CodeField); });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdGoku, &QPushButton::clicked, this, [this] { cmdGoku_Click(); });
    connect(cmdSansho, &QPushButton::clicked, this, [this] { cmdSansho_Click(); });
}

db::Connection& frmDic03::connection() { return companyConnection(); }

// Opens the records below the parent and leaves the window in its viewing state. The records are
// attached and shown before enableForm, which reads the piece number from its field. If anything
// in the first block fails, the second disables the fields and locks the records, so that no entry
// is begun on a half-loaded window.
void frmDic03::Form_Load() {
    ui::placeOverMain(this);
    ui::guarded(
        [&] {
            db::Connection& conn = connection();
            Label1->setText(company::styleName(companyConnection(), m_parent.bunshoCode));
            Label10[0]->setText(composition::elementText(companyConnection(), Kind::Title, m_parent));
            const Kind up = company::level(m_kind).parent;
            // Same condition as for the visibility of the second parent line: a title parent has
            // no text to fetch here.
            if (up != Kind::Title)
                Label10[1]->setText(m_parent.code(up) + QStringLiteral("  ") + composition::elementText(companyConnection(), up, m_parent));
            rs1 = entryRecords(conn, m_kind, m_parent);
            attachRecords(rs1);
            showRecords();
            enableForm(false);
        },
        [&] {
            enableForm(false);
            lockRecords();
        },
        this);
}

void frmDic03::Form_Activate() {
    ui::setHourglass(false);
    ui::placeOverMain(this);
}

void frmDic03::layoutGrid() {
    const company::Level& L = company::level(m_kind);
    const QStringList columns = company::tableColumns(L.table);
    // The widths are in twips; a code column for two digits gets 2 * 150 + 300 = 600. The list may
    // name columns that this level's table does not have, as those are skipped below.
    const bool article = m_kind == Kind::Article;
    // The flag and template columns are as wide as their headings, so that each reads whole.
    std::vector<std::pair<QString, int>> shown = {
        {company::ownCodeColumn(), L.codeWidth * 150 + 300}, {company::pieceColumn(), 450},
        {L.textColumn, article ? 2700 : 3700},                {company::lineBreakColumn(), 600},
        {company::templateColumn(), 1250},                    {company::changedColumn(), 1150},
        {company::chosenColumn(), 1150}};
    if (article) shown.emplace_back(L.documentTextColumn, 2700);
    // Hides everything first, so that a table column not listed above stays out of sight. The grid
    // has one column ahead of the data, which is why the loop includes columns.size() and the data
    // column found at index 0 is grid column 1.
    for (int c = 0; c <= columns.size(); ++c) DataGrid1->setColumnWidthTwips(c, 0);
    for (const auto& [name, width] : shown) {
        const int at = static_cast<int>(columns.indexOf(name));
        if (at < 0) continue;
        DataGrid1->setColumnWidthTwips(at + 1, width);
        if (name == company::lineBreakColumn() || name == company::changedColumn() || name == company::chosenColumn())
            DataGrid1->setColumnFormat(at + 1, ui::DataGrid::booleanFormat());
    }
}

// Depends on mode(), so the mode has to be set before this is called for a new entry. The code can
// be typed only while adding: it identifies the element, and an edit must not move a record to
// another one.
void frmDic03::enableForm(bool on) {
    const bool adding = on && mode() == ui::RecordMode::Adding;
    txtFields[CodeField]->setEnabled(adding);
    for (int i : {TextField, FormalField, TemplateField}) txtFields[i]->setEnabled(on);
    // Only a later piece of several chooses whether it begins a paragraph.
    const bool laterPiece = txtFields[PieceField]->text().toInt() >= 2;
    // With the piece field empty or at 1 an edit leaves the box disabled; from 2 on it is enabled.
    // While adding it is enabled whatever that field shows.
    chkKaigyou->setEnabled(on && (adding || laterPiece));
    cmdGoku->setEnabled(on);
    cmdSansho->setEnabled(on);
}

// The element the window is working on: the parent's key plus the code, typed and padded while
// adding, otherwise taken from the current record. Except while adding, rs1 must therefore stand
// on a row.
company::ElementKey frmDic03::element() const {
    company::ElementKey e = m_parent;
    const QString code = adding() ? paddedCode(m_kind, txtFields[CodeField]->text()) : rs1.text(company::ownCodeColumn());
    e.setCode(m_kind, code);
    return e;
}

// The id of the current record, which is also its bookmark. Nothing is returned while adding, with
// no records, or before the first or after the last one; pieceRefusal and storePiece receive that
// as a piece that does not exist yet.
std::optional<qint64> frmDic03::currentPiece() const {
    if (adding() || rs1.RecordCount() == 0 || rs1.isBOF() || rs1.isEOF()) return std::nullopt;
    return rs1.Bookmark().toLongLong();
}

// Used by both entryComplete and store, so that the values checked and the values written are
// formed in the same way.
PieceValues frmDic03::values() const {
    PieceValues v;
    v.text = txtFields[TextField]->text();
    v.formalName = txtFields[FormalField]->text();
    v.lineBreak = chkKaigyou->isChecked();
    v.templateNo = txtFields[TemplateField]->text();
    // Checked as stored: a heading typed in brackets without them, 「（）」 empty.
    return storedValues(m_kind, v);
}

// ---------------------------------------------------------------------------------------
// Checks

bool frmDic03::nyuuryoku_check(int index) {
    // Returns true when the input is refused, the opposite sense of koumoku_check. An existing
    // record's code cannot be changed, so there is nothing to check for it.
    if (index != CodeField || !adding()) return false;
    QLineEdit* field = txtFields[CodeField];
    if (field->text().isEmpty()) {
        ui::refuse(ui::inputError(QStringLiteral("未入力は許されません。･･･Code")));
        return true;
    }
    // The padded code is written back to the field before the check, so that the user sees the
    // code that is tested and that element() will build.
    field->setText(paddedCode(m_kind, field->text()));
    const ui::Refusal r = newCodeRefusal(connection(), m_kind, m_parent, field->text());
    ui::refuse(r);
    return bool(r);
}

bool frmDic03::mayAdd() {
    const ui::Refusal r = newEntryRefusal(connection(), m_kind, m_parent);
    ui::refuse(r);
    return !r;
}

bool frmDic03::entryComplete() {
    // Stays false on every early return, and also if the guarded block fails before its end, so an
    // entry counts as complete only after all the checks.
    bool complete = false;
    ui::guarded(
        [&] {
            const company::Level& L = company::level(m_kind);
            // Checked here whatever the validator has done before, because the code must be
            // present, padded and free before element() is used below.
            if (adding() && nyuuryoku_check(CodeField)) {
                txtFields[CodeField]->setFocus();
                return;
            }
            const PieceValues v = values();
            // A chosen template slot stands in place of a text, so the text check is skipped and a
            // later refusal puts the focus on the template number. With "00" the text is required
            // and gets the focus.
            const bool slot = L.hasTemplates && slotChosen(v.templateNo);
            // Checked as stored, but a text that shows nothing is named as it was typed, before a
            // heading loses the blanks around it.
            auto passes = [&](int field, const QString& stored, int bytes, const QString& label) {
                const QString typed = txtFields[field]->text();
                if (koumoku_check(jptext::showsNoCharacter(typed) ? typed : stored, bytes, false, label)) return true;
                txtFields[field]->setFocus();
                return false;
            };
            if (!slot && !passes(TextField, v.text, L.inPieces ? kPieceBytes : kHeadingBytes, QStringLiteral("･･･") + L.caption))
                return;
            if (m_kind == Kind::Article && !passes(FormalField, v.formalName, kHeadingBytes, QStringLiteral("･･･正式名称")))
                return;
            // Judges the piece as a whole and comes after the checks of single fields. m_inserted
            // goes along because the markers inserted in this entry belong to phrases and
            // references that are not stored yet.
            const ui::Refusal r = pieceRefusal(connection(), m_kind, element(), currentPiece(), v, m_inserted);
            if (r) {
                ui::refuse(r);
                txtFields[slot ? TemplateField : TextField]->setFocus();
                return;
            }
            complete = true;
        },
        {}, this);
    return complete;
}

// ---------------------------------------------------------------------------------------
// Commands

void frmDic03::beginEntry(ui::RecordMode m) {
    // Markers left from an earlier entry must not be stored with this one.
    m_inserted = {};
    // Taken before the defaults of a new entry overwrite the fields; restoreEntry needs the values
    // shown until now. The order follows the Field numbers 0 to 3.
    m_before = {txtFields[CodeField]->text(), txtFields[TextField]->text(), txtFields[FormalField]->text(),
                txtFields[TemplateField]->text()};
    m_lineBreakBefore = chkKaigyou->isChecked();
    if (m == ui::RecordMode::Adding) {
        txtFields[CodeField]->setText(nextUserCode(connection(), m_kind, m_parent));
        txtFields[TemplateField]->setText(company::kNoTemplate);
        chkKaigyou->setChecked(false);
    }
    enableForm(true);
    // Comes after enableForm because a disabled field cannot take the focus. The code field is
    // enabled only for a new entry, so an edit starts in the text.
    txtFields[m == ui::RecordMode::Adding ? CodeField : TextField]->setFocus();
}

// Puts back the fields as beginEntry found them. The piece number needs no restoring, as an entry
// does not change it.
void frmDic03::restoreEntry() {
    for (int i = 0; i < 4; ++i) txtFields[i]->setText(m_before[i]);
    chkKaigyou->setChecked(m_lineBreakBefore);
}

void frmDic03::endEntry() {
    m_inserted = {};
    enableForm(false);
}

ui::Refusal frmDic03::store(db::Connection& conn, bool add) {
    // The id is kept for afterStore, which makes the new record current. The refusals are given in
    // entryComplete, so none is returned here.
    m_storedId = storePiece(conn, m_kind, element(), add ? std::nullopt : currentPiece(), values(), m_inserted);
    return {};
}

void frmDic03::afterStore(bool added) {
    // A new entry or piece is the one the user goes on with (its next piece, its text again).
    if (added) rs1.setBookmark(m_storedId);
}

bool frmDic03::mayRemove() {
    // Without a current record there is nothing to delete, and the answer is no without a message.
    // This also ensures that remove may dereference currentPiece().
    if (!currentPiece()) return false;
    const ui::Refusal r = pieceDeletionRefusal(connection(), m_kind, element());
    ui::refuse(r);
    return !r;
}

QString frmDic03::removeQuestion() {
    const company::Level& L = company::level(m_kind);
    const QString piece = L.inPieces ? rs1.text(company::pieceColumn()) : QString();
    // Deleting the only row of an element deletes the element, and the question then warns that
    // the data below it goes too. One piece of several leaves the element in place, so its number
    // is named instead: Code 05, piece 2 reads 05（結合2）.
    m_wholeElement = !L.inPieces || piece == company::kSingleRow;
    QString name = txtFields[CodeField]->text();
    if (!m_wholeElement) name += QStringLiteral("（結合%1）").arg(piece);
    // A piece that is a template slot may have no text; it is named by its template number so that
    // the question still says what will go.
    const QString text = txtFields[TextField]->text().isEmpty()
                             ? QStringLiteral("テンプレート") + txtFields[TemplateField]->text()
                             : txtFields[TextField]->text();
    return QStringLiteral(" ") + name + QStringLiteral(" ") + text + QStringLiteral(" を削除しますか？") +
           (m_wholeElement ? QStringLiteral("\r下位のデータがある場合は、それらも一緒に削除します。") : QString());
}

ui::Refusal frmDic03::remove(db::Connection& conn) {
    // Noted before the deletion, because Delete and Requery change the current position.
    m_removedAt = rs1.currentIndex();
    // Must precede rs1.Delete(): element() and currentPiece() both read the row that is about to
    // go.
    deletePiece(conn, m_kind, element(), *currentPiece());
    rs1.Delete();
    // The pieces left of the element were numbered again: the rows are read anew before the
    // deletion is committed, so that the window never shows other rows than those stored.
    rs1.Requery();
    return {};
}

void frmDic03::afterRemove(bool removed) {
    if (!removed) return;
    // The row that followed the deleted one current.
    showRecords();
    // The index counts from 0 and the position from 1, so index + 1 is the old place, now held by
    // the next row. Deleting the third of five gives min(3, 4) = 3, the former fourth; deleting
    // the fifth gives min(5, 4) = 4, the new last row. With no rows left there is no position to
    // set.
    if (rs1.RecordCount() > 0) rs1.setAbsolutePosition(std::min(m_removedAt + 1, rs1.RecordCount()));
}

// ---------------------------------------------------------------------------------------
// Markers

QStringList frmDic03::takenCodes(bool phrases) const {
    // A marker typed into the text is none of the insertion's: the store refuses it unless it is
    // the element's own, and the inserted phrase would make it one.
    QStringList out =
        company::markerCodes(txtFields[TextField]->text(), phrases ? company::kPhraseMark : company::kReferenceMark);
    // Codes handed out during this entry are not in the database until store runs, so they are
    // added here. They count even if the user has since deleted the marker from the text, which
    // keeps two insertions from sharing a code.
    if (phrases)
        for (const NewPhrase& p : m_inserted.phrases) out << p.code;
    else
        for (const NewReference& r : m_inserted.references) out << r.code;
    return out;
}

void frmDic03::insertMarker(const QString& marker) {
    // At the cursor, the text selected kept: the same however the button was pressed (Tab to it
    // leaves the text and its selection, which could not be seen to go).
    txtFields[TextField]->deselect();
    // QLineEdit::insert replaces a selection, which is why it is cleared first; deselecting leaves
    // the cursor where it was.
    txtFields[TextField]->insert(marker);
    txtFields[TextField]->setFocus();
}

void frmDic03::cmdGoku_Click() {
    // Asks for the phrase's label, finds a free code and puts the marker into the text. An empty
    // label means that nothing was given and leaves the entry untouched. Only the window's state
    // changes here; the phrase itself is written by store.
    ui::guarded([&] {
        // Kept past its closing for what it was given, then gone with this handler.
        const auto ask = std::make_unique<frmDic03_goku>(this);
        ui::showModal(ask.get(), true);
        const QString label = ask->label();
        if (label.isEmpty()) return;
        const QString code = nextPhraseCode(connection(), m_parent.kiteiCode, takenCodes(true));
        // An empty code means that the regulation has none left. The phrase is then dropped before
        // m_inserted or the text is touched, so neither holds one without the other.
        if (code.isEmpty()) {
            ui::refuse(ui::inputError(QStringLiteral("この規程にはこれ以上語句を追加できません。")));
            return;
        }
        m_inserted.phrases.push_back({code, label});
        insertMarker(company::phraseMarker(code));
    });
}

void frmDic03::cmdSansho_Click() {
    ui::guarded([&] {
        // The chooser is told the element being written, which for a new entry is built from the
        // code as typed so far.
        const auto pick = std::make_unique<frmDic03_sansho>(m_kind, element());
        ui::showModal(pick.get(), true);
        // No kind means that no target was chosen. The results are read from the window after it
        // has closed, so pick has to outlive showModal.
        const std::optional<Kind> kind = pick->targetKind();
        const company::ElementKey target = pick->target();
        if (!kind) return;
        const QString code = nextReferenceCode(connection(), m_parent.kiteiCode, takenCodes(false));
        if (code.isEmpty()) {
            ui::refuse(ui::inputError(QStringLiteral("この規程にはこれ以上参照を追加できません。")));
            return;
        }
        // The kind and key of the target are kept beside the code, because the marker in the text
        // carries the code alone.
        m_inserted.references.push_back({code, *kind, target, pick->nameAlone()});
        insertMarker(company::refMarker(code));
    });
}

void frmDic03::Command1_Click() { ui::showHelp(kHelpId); }

}  // namespace dictionary
