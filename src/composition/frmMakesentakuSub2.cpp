/*
 * Drives the row view of one article: the lines of its paragraphs and the levels below them, and
 * the processing command on a chosen line. Loading fills the header, collects the element texts
 * and builds the lines from the article's subtree. runAction looks up the line's kind and the
 * action code in kActions, checks the neighbouring lines, asks the user, and only then stores the
 * selection in the globals and closes for the insert or removal dialog. Both runAction and
 * Command2_Click clear gSub2SaiHyouji, the flag reloadFlag returns.
 */
#include "composition/frmMakesentakuSub2.h"

#include "company/Naming.h"
#include "composition/CompositionWindows.h"
#include "composition/Kaijo.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace composition {

using company::Kind;

namespace {

using ui::CR;

// Where an action's position is refused: the line is not the first, or not the last, of the
// lines whose codes agree with its own at one or two levels.
enum class Place { Anywhere, FirstOfBlock, LastOfBlock };

// One line of the decision table of the processing command.
struct Action {
    Kind kind;
    // Means something only together with the kind: "3" adds the first paragraph on a paragraph
    // line, but a following paragraph on an item line. Each pair may stand in the table once.
    const char* code;
    Place place;
    // FirstOfBlock compares with the line above, LastOfBlock with the line below. With both levels
    // empty every line would count as the same block, so such an entry needs Place::Anywhere.
    std::optional<Kind> x, y;  // the levels whose codes the place compares with the next line's
    const char* message;       // the place's refusal
    const char* question;
    const char* note;          // nullptr: none
    std::optional<Insertion> insert;  // what goes in; none: the removal
    bool withoutRowText;       // the question does not begin with the line's text
};

const char* const kPara = "号以下のデータがある場合は、それらも一緒に追加します。";
const char* const kItemNote = "①～⑳以下のデータがある場合は、それらも一緒に追加します。";
const char* const kCircledNote = "イ～ネのデータがある場合は、それらも一緒に追加します。";
const char* const kAskPara = "の下に項を追加しますか？";
const char* const kAskItem = "の下に号を追加しますか？";
const char* const kAskCircled = "の下に①～⑳を追加しますか？";
const char* const kAskKana = "の下にイ～ネを追加しますか？";
const char* const kAskRemove = "の選択を解除しますか？";

// An unused level and a missing insertion are both empty optionals; they need two names because
// their types differ.
constexpr std::optional<Kind> None;
constexpr std::optional<Insertion> kRemoval;
constexpr Insertion after(Kind k) { return {k, false}; }
// The only insertion whose flag is true. Its action has no place rule, so it can be started from
// any paragraph line.
constexpr Insertion kFirstParagraph{Kind::Paragraph, true};
constexpr Place First = Place::FirstOfBlock, Last = Place::LastOfBlock;

// The higher the level of the new element, the larger the block whose last line is needed. Take
// lines for paragraph 1, its items 1 and 2, then paragraph 2. On item 1, "4" (add an item) passes,
// because the next line has another item code; "3" (add a paragraph) is refused, because the next
// line is still in paragraph 1. On item 2 both pass. Where two levels are given, a change in
// either one ends the block.
const Action kActions[] = {
    {Kind::Paragraph, "2", First, Kind::Paragraph, None, "解除する項の「最初の行」の位置で処理してください。", kAskRemove,
     "号以下のデータがある場合は、それらも一緒に選択解除します。", kRemoval, false},
    {Kind::Paragraph, "3", Place::Anywhere, None, None, nullptr, "第１項を追加しますか？", kPara, kFirstParagraph,
     true},
    {Kind::Paragraph, "4", Last, Kind::Paragraph, None, "この項には結合データと号以下のデータのいずれか又は両方があります。",
     kAskPara, kPara, after(Kind::Paragraph), false},
    {Kind::Paragraph, "5", Last, Kind::Paragraph, Kind::Item, "この項には結合データがあります。", kAskItem, kItemNote,
     after(Kind::Item), false},
    {Kind::Item, "2", First, Kind::Item, None, "解除する号の「最初の行」の位置で処理してください。", kAskRemove,
     "①～⑳以下のデータがある場合は、それらも一緒に選択解除します。", kRemoval, false},
    {Kind::Item, "3", Last, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara,
     after(Kind::Paragraph), false},
    {Kind::Item, "4", Last, Kind::Item, None, "この号には結合データと①～⑳以下のデータのいずれか又は両方があります。",
     kAskItem, kItemNote, after(Kind::Item), false},
    {Kind::Item, "5", Last, Kind::Item, Kind::Circled, "この号には結合データがあります。", kAskCircled, kCircledNote,
     after(Kind::Circled), false},
    {Kind::Circled, "2", First, Kind::Circled, None, "解除する①～⑳の「最初の行」の位置で処理してください。", kAskRemove,
     "イ～ネのデータがある場合は、それらも一緒に選択解除します。", kRemoval, false},
    {Kind::Circled, "3", Last, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara,
     after(Kind::Paragraph), false},
    {Kind::Circled, "4", Last, Kind::Item, None, "この下には属する号のデータがあります。", kAskItem, kItemNote,
     after(Kind::Item), false},
    {Kind::Circled, "5", Last, Kind::Circled, None,
     "この①～⑳には結合データとイ～ネのデータのいずれか又は両方があります。", kAskCircled, kCircledNote,
     after(Kind::Circled), false},
    {Kind::Circled, "6", Last, Kind::Circled, Kind::Kana, "この①～⑳には結合データがあります。", kAskKana, nullptr,
     after(Kind::Kana), false},
    {Kind::Kana, "2", First, Kind::Kana, None, "解除するイ～ネの「最初の行」の位置で処理してください。", kAskRemove,
     nullptr, kRemoval, false},
    {Kind::Kana, "3", Last, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara,
     after(Kind::Paragraph), false},
    {Kind::Kana, "4", Last, Kind::Item, None, "この下には属する号のデータがあります。", kAskItem, kItemNote,
     after(Kind::Item), false},
    {Kind::Kana, "5", Last, Kind::Circled, None, "この下には属する①～⑳のデータがあります。", kAskCircled, kCircledNote,
     after(Kind::Circled), false},
    {Kind::Kana, "6", Last, Kind::Kana, None, "このイ～ネには結合データがあります。", kAskKana, nullptr, after(Kind::Kana), false},
};

// Turns nullptr into an empty string; the header captions need this for their second entry.
QString u(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

}  // namespace

frmMakesentakuSub2::frmMakesentakuSub2(QWidget* parent) : RowViewForm(parent, 1440, 5160) {
    setObjectName(QStringLiteral("frmMakesentakuSub2"));
    setWindowTitle(rowViewTitle(company::RowView::Article));
    setHelpContextId(202);
    ui::setTwipsGeometry(this, 0, 0, 10845, 7350);
    setFixedSize(size());

    // Header: four captions with their values.
    const char* captions[] = {"文章形式:", nullptr, "規則・規程:", "章:", "条:"};
    for (int k = 0; k < 5; ++k) Label4.push_back(ui::make<QLabel>(this, ui::element("Label4", k), {}, u(captions[k])));
    Label4[1]->setText(QStringLiteral("※データがありません"));
    ui::setTextColour(Label4[1], QColor(0x00, 0x00, 0xFF));
    ui::setTwipsGeometry(Label4[1], 120, 6900, 3195, 195);
    Label4[1]->setVisible(false);
    const int headerTop[] = {60, 330, 600, 870};
    // Index 1 is the no-data notice at the bottom and is skipped here. So the value label index
    // and the caption index drift apart: for k = 1, Label10[1] stands beside Label4[2] at 330
    // twips.
    const int captionIndex[] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
        QLabel* cap = Label4[captionIndex[k]];
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTwipsGeometry(cap, 120, headerTop[k], 1140, 255);
        auto* v = ui::make<QLabel>(this, ui::element("Label10", k), {1320, headerTop[k], 6600, 255});
        v->setStyleSheet(ui::headerValueStyle());
        Label10.push_back(v);
    }
    ui::setTwipsGeometry(Label6, 3075, 1200, 495, 195);

    // These three buttons already exist, made by the base class; here they are only placed.
    // Command4 is this window's own.
    ui::setTwipsGeometry(Command1, 6720, 6780, 1995, 435);
    ui::setTwipsGeometry(Command2, 8760, 6780, 1995, 435);
    ui::setTwipsGeometry(Command3, 10080, 60, 675, 675);
    Command3->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    Command4 = ui::make<QPushButton>(this, "Command4", {8760, 780, 1995, 435}, QStringLiteral("埋込語句の設定(&G)"));
    Command4->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    Command4->setAutoDefault(false);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

bool frmMakesentakuSub2::reloadFlag() const { return gSub2SaiHyouji; }

// Cuts the selection at the article, so that codes of deeper levels do not narrow what the view
// shows.
company::ElementKey frmMakesentakuSub2::shownArticle() const { return m_selection.key.upTo(Kind::Article); }

void frmMakesentakuSub2::loadRows() {
    const company::ElementKey article = shownArticle();
    // The values follow the order of the header rows laid out in the constructor: style,
    // regulation, chapter, article.
    Label10[0]->setText(company::styleName(companyConnection(), article.bunshoCode));
    Label10[1]->setText(elementText(companyConnection(), Kind::Title, article));
    Label10[2]->setText(elementText(companyConnection(), Kind::Chapter, article));
    Label10[3]->setText(elementText(companyConnection(), Kind::Article, article));
    Hairetsu();
}

void frmMakesentakuSub2::Hairetsu() {
    // The texts are replaced before the lines are built, because describe takes them from m_texts.
    m_texts = ElementTexts(companyConnection(), shownArticle(), Kind::Article,
                           {Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana});
    buildLines(viewRows(companyConnection(), company::RowView::Article,
                                        shownArticle().composition(Kind::Article, company::Scope::Subtree)),
               Label4[1]);
}

frmMakesentakuSub2::Line frmMakesentakuSub2::line(int i) const {
    Line line;
    // Fills only the key part of the line. The codes down to the article are then overwritten with
    // those of the shown article, so only the deeper ones come from the row. The kind stays empty
    // when the row's kind is not known, and runAction then finds no action for the line.
    static_cast<company::ElementKey&>(line) = m_columns.key(m_rows, i);
    const company::ElementKey article = shownArticle();
    line.bunshoCode = article.bunshoCode;
    line.kiteiCode = article.kiteiCode;
    line.shoCode = article.shoCode;
    line.joCode = article.joCode;
    if (const RowKind* kind = lineKind(i)) line.kind = kind->kind;
    line.ketsugou = m_columns.piece(m_rows, i);
    line.templateNo = m_columns.templateNo(m_rows, i);
    return line;
}

RowViewForm::Shown frmMakesentakuSub2::describe(int i) const {
    const Line l = line(i);
    const RowKind* kind = lineKind(i);
    Shown shown;
    // A continuation line keeps its own code but shows a note instead of the element's text. With
    // template number 3 the note reads ※上記の続き（●テンプレート●3）.
    const bool continuation = isContinuation(i);
    if (kind) {
        shown.own = l.code(kind->kind);
        if (!continuation) shown.text = m_texts.of(kind->kind, l);
    }
    if (continuation) {
        shown.text = l.templateNo == company::kNoTemplate
                         ? QStringLiteral("※上記の続き")
                         : QStringLiteral("※上記の続き（●テンプレート●") + l.templateNo + QStringLiteral("）");
    }
    return shown;
}

void frmMakesentakuSub2::runAction(int i, const QString& code) {
    const Line line = this->line(i);
    const Action* action = nullptr;
    for (const Action& a : kActions)
        if (line.kind == a.kind && code == QLatin1String(a.code)) action = &a;
    if (!action) return;

    // Whether line k belongs to the same block as the acted-on line at the action's levels.
    auto sameBlock = [&](int k) {
        // An empty level is skipped. With paragraph and item given, a line at 2/3 shares its block
        // with another at 2/3, but not with 2/4 or 3/3.
        for (const std::optional<Kind>& level : {action->x, action->y})
            if (level && this->line(k).code(*level) != line.code(*level)) return false;
        return true;
    };
    const QString position = QStringLiteral("処理位置の確認");
    // Limits the look at the line below to lines that have both a row and a built line.
    const int n = std::min(m_rowCount, builtLines());

    // Applies to removals only, and comes before the place check, so its refusal is the one shown
    // when both would apply.
    if (const company::Level& level = company::level(action->kind); !action->insert && level.parentKeepsOne) {
        // The head rows of the element and of the other children of its parent at its level:
        // the last one stays.
        db::Where children = line.upTo(level.parent).composition(level.parent, company::Scope::Subtree);
        // Counting only head rows of this kind makes an element in several pieces count once. A
        // lone paragraph in three pieces gives one head row, so its removal is refused although
        // three rows exist.
        children.eq(company::kindColumn(), level.shubetsu)
            .also(company::headPieces(action->kind, level.compositionTable));
        const db::Recordset heads = company::compositionRows(companyConnection(), level.compositionTable, children);
        if (heads.RecordCount() == 1) {
            return ui::refuse({level.name + QStringLiteral("は最低１つ必要です。") + CR + QStringLiteral("先に他の") +
                                   level.name + QStringLiteral("を追加してください。"),
                               QStringLiteral("選択解除不可")});
        }
    }
    // The first line of the view has nothing above it and always passes; likewise the last line
    // passes the check below.
    if (action->place == Place::FirstOfBlock && i > 0 && sameBlock(i - 1)) return ui::refuse({u(action->message), position});
    if (action->place == Place::LastOfBlock && i + 1 < n && sameBlock(i + 1))
        return ui::refuse({u(action->message) + CR + QStringLiteral("それらの最後の行の位置で処理してください。"), position});

    // Built before the question, since the check for anything to add needs it, but not yet written
    // to the globals.
    const Selection selection = actionSelection(i, &line, line.kind, action->insert);
    if (refusedForNothingToAdd(selection, code)) return;

    const bool removal = !action->insert;
    // The questions that begin with の read on from the element's name, which is put in front of
    // them below; the one for the first paragraph is a whole sentence and stands alone.
    QString question = u(action->question);
    // The line's element as every message names it (its text may hold markers).
    if (!action->withoutRowText) {
        const QString named = company::compositionName(companyConnection(), *line.kind, line);
        question = (removal ? deselectedName(*line.kind, line, named) : named) + CR + question;
    }
    if (action->note) question += CR + CR + u(action->note);
    // The last argument tells whether a note already stands in the question; removing a kana line
    // has none.
    if (removal) question += removalQuestionEnd(companyConnection(), *line.kind, line, action->note != nullptr);
    if (!confirm(question, removal)) return;

    // Written only after the user agreed, so a no leaves the globals as they were. It must come
    // before closeAndShow, because the globals carry the selection to the next dialog.
    selection.toGlobals();
    gSub2SaiHyouji = false;
    // Hands over the factory itself, not a finished dialog; makeTsuikaDialog may give nullptr.
    closeAndShow(removal ? makeKaijoDialog : makeTsuikaDialog);
}

void frmMakesentakuSub2::Command2_Click() {
    // Back to the regulation view, showing the article whose rows this view showed.
    RowViewForm::showOnReturn(Kind::Article, shownArticle());
    gSub2SaiHyouji = false;
    // The article to return to was noted above, while this window was still open; the regulation
    // view is called up only after the close.
    Unload();
    showRowViewAgain(company::RowView::Regulation);
}

void frmMakesentakuSub2::Command4_Click() {
    // Set before the editor is built. Unlike the other commands this one keeps the window open and
    // passes no codes: the editor finds its article through the globals. A nullptr from the
    // factory shows nothing.
    gGokuSubFlag = false;
    ui::guarded([] {
        if (QDialog* editor = composition::makeGokusentaku01()) ui::showModal(editor);
    });
}

}  // namespace composition
