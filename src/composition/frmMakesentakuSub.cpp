#include "composition/frmMakesentakuSub.h"

#include "company/Naming.h"
#include "composition/CompositionWindows.h"
#include "composition/Kaijo.h"
#include "composition/Tuika.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageText.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/Twips.h"

namespace composition {

using company::Kind;

namespace {

using ui::CR;

// Where an action's position is refused: what the lines next to the acted-on one show.
enum class Rule {
    None,
    PreambleFollows,  // the next line is the preamble's (it has no chapter)
    NotPreambleHead,  // the line above is the preamble's too
    NotPreambleEnd,   // the line below is the preamble's too
    NotChapterEnd,    // the line below is an article of the same chapter
    NoParagraphs,     // the dictionary holds no paragraph of the article
};

// What an action leads to.
enum class Then { Insert, Remove, ArticleView };

// An action of another row, named by its caption in a sentence (%1).
struct Instead {
    Kind row;
    const char* code;
    const char* sentence;
};
const Instead kChapterFromThePreamble{Kind::Preamble, "3", "章は、前文の最後の行で「%1」を選んで追加してください。"};

// One line of the decision table of the action command.
struct Action {
    Kind row;
    const char* code;
    Rule rule;
    const char* refusal;  // the rule's message and title
    const char* refusalTitle;
    const char* ask;   // the question after the line's text (nullptr: none) ...
    const char* note;  // ... and its note after an empty line (nullptr: none)
    Then then;
    std::optional<Kind> insert;  // the level inserted
    bool codesFromRow;           // the chapter and article codes handed on are the line's
    const Instead* instead;      // where the rule's refusal says to act instead (nullptr: nowhere)
};

const char* const kPosition = "処理位置の確認";
const char* const kAskChapter = "の下に章を追加しますか？";
const char* const kAskArticle = "の下に条を追加しますか？";
const char* const kAskRemove = "の選択を解除しますか？";
const char* const kChapterNote = "条以下のデータがある場合は、それらも一緒に追加します。";
const char* const kArticleNote = "項以下のデータがある場合は、それらも一緒に追加します。";
const char* const kNoParagraphs =
    "「項」が１つも登録されていません。\r"
    "この条を選択解除し、先にディクショナリで追加登録をしてください。\r"
    "%1\r"
    "その後、メイン画面の%2%3で同条を追加することで項以下のデータも追加されます。";

const Action kActions[] = {
    {Kind::Title, "3", Rule::PreambleFollows, "前文は既に使用しています。", "使用中", "の下に前文を追加しますか？",
     nullptr, Then::Insert, Kind::Preamble, true, nullptr},
    {Kind::Title, "4", Rule::PreambleFollows, "章は前文の上に追加できません。", kPosition, kAskChapter, kChapterNote,
     Then::Insert, Kind::Chapter, true, &kChapterFromThePreamble},
    {Kind::Preamble, "2", Rule::NotPreambleHead, "前文の「最初の行」の位置で処理してください。", kPosition, kAskRemove,
     nullptr, Then::Remove, std::nullopt, true, nullptr},
    {Kind::Preamble, "3", Rule::NotPreambleEnd, "前文の「最後の行」の位置で処理してください。", kPosition, kAskChapter,
     kChapterNote, Then::Insert, Kind::Chapter, false, nullptr},
    {Kind::Chapter, "2", Rule::None, nullptr, nullptr, kAskRemove,
     "条以下のデータがある場合は、それらも一緒に選択解除します。", Then::Remove, std::nullopt, true, nullptr},
    {Kind::Chapter, "3", Rule::None, nullptr, nullptr, kAskArticle, kArticleNote, Then::Insert, Kind::Article, true,
     nullptr},
    {Kind::Article, "2", Rule::None, nullptr, nullptr, kAskRemove,
     "項以下のデータがある場合は、それらも一緒に選択解除します。", Then::Remove, std::nullopt, true, nullptr},
    {Kind::Article, "3", Rule::NotChapterEnd, "前章の「最後の条」の位置で処理してください。", kPosition, kAskChapter,
     kChapterNote, Then::Insert, Kind::Chapter, true, nullptr},
    {Kind::Article, "4", Rule::None, nullptr, nullptr, kAskArticle, kArticleNote, Then::Insert, Kind::Article, true,
     nullptr},
    {Kind::Article, kArticleViewAction, Rule::NoParagraphs, kNoParagraphs, "項の制約事項", nullptr, nullptr, Then::ArticleView,
     std::nullopt, true, nullptr},
};

QString u(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

}  // namespace

frmMakesentakuSub::frmMakesentakuSub(QWidget* parent) : RowViewForm(parent, 900, 5430) {
    setObjectName(QStringLiteral("frmMakesentakuSub"));
    setWindowTitle(rowViewTitle(company::RowView::Regulation));
    setHelpContextId(201);
    ui::setTwipsGeometry(this, 0, 0, 10845, 7110);
    setFixedSize(size());

    Label10 = ui::make<QLabel>(this, "Label10", {120, 420, 1335, 255});
    Label10->setStyleSheet(ui::headerValueStyle());
    ui::setTwipsGeometry(Label6, 3075, 720, 495, 195);

    Label4 = ui::make<QLabel>(this, "Label4", {120, 6660, 3195, 195}, QStringLiteral("※データがありません"));
    ui::setTextColour(Label4, QColor(0x00, 0x00, 0xFF));
    Label4->setVisible(false);

    ui::setTwipsGeometry(Command1, 6720, 6540, 1995, 495);
    ui::setTwipsGeometry(Command2, 8760, 6540, 1995, 495);
    ui::setTwipsGeometry(Command3, 10080, 60, 675, 675);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool frmMakesentakuSub::reloadFlag() const { return gSubSaiHyouji; }

void frmMakesentakuSub::loadRows() {
    Label10->setText(company::styleName(companyConnection(), m_selection.key.bunshoCode));
    Hairetsu();
}

void frmMakesentakuSub::Hairetsu() {
    const company::ElementKey regulation = m_selection.key.upTo(Kind::Title);
    m_texts = ElementTexts(companyConnection(), regulation, Kind::Title,
                           {Kind::Title, Kind::Preamble, Kind::Chapter, Kind::Article});
    buildLines(viewRows(companyConnection(), company::RowView::Regulation,
                                        regulation.composition(Kind::Title, company::Scope::Subtree)),
               Label4);
}

frmMakesentakuSub::Line frmMakesentakuSub::line(int i) const {
    Line line;
    static_cast<company::ElementKey&>(line) = m_columns.key(m_rows, i);
    if (!line.kiteiCode.isEmpty()) line.zenCode = company::level(Kind::Preamble).fixedCode;
    line.bunshoCode = m_selection.key.bunshoCode;
    line.kiteiCode = m_selection.key.kiteiCode;
    if (const RowKind* kind = lineKind(i)) line.kind = kind->kind;
    line.ketsugou = m_columns.piece(m_rows, i);
    line.number = m_columns.number(m_rows, i);
    return line;
}

RowViewForm::Shown frmMakesentakuSub::describe(int i) const {
    const Line l = line(i);
    Shown shown;
    const RowKind* kind = lineKind(i);
    // The title row has no code of its own.
    shown.ownShown = !kind || kind->kind != Kind::Title;
    if (!kind) return shown;
    // A further piece of the preamble shows that it continues the line above.
    if (kind->inPieces && isContinuation(i))
        shown.text = QStringLiteral("※上記の続き");
    else
        shown.text = m_texts.of(kind->kind, l);
    if (kind->kind == Kind::Preamble) shown.own = l.zenCode;
    else if (kind->kind != Kind::Title) shown.own = l.code(kind->kind);
    return shown;
}

void frmMakesentakuSub::handOverTo(const Selection& selection, QDialog* (*factory)()) {
    selection.toGlobals();
    gSubSaiHyouji = false;
    closeAndShow(factory);
}

void frmMakesentakuSub::runAction(int i, const QString& code) {
    const Line line = this->line(i);
    const Action* action = nullptr;
    for (const Action& a : kActions)
        if (line.kind == a.row && code == QLatin1String(a.code)) action = &a;
    if (!action) return;  // any other pair of kind and action does nothing

    const int n = std::min(m_rowCount, builtLines());
    const std::optional<Line> above = i > 0 ? std::optional<Line>(this->line(i - 1)) : std::nullopt;
    const std::optional<Line> below = i + 1 < n ? std::optional<Line>(this->line(i + 1)) : std::nullopt;
    // The article view is handed the article alone: no row kind, nothing to insert.
    const Selection selection =
        actionSelection(i, action->codesFromRow ? &line : nullptr,
                        action->then == Then::ArticleView ? std::nullopt : line.kind,
                        action->insert ? std::optional<Insertion>(Insertion{*action->insert, false}) : std::nullopt);

    bool refused = false;
    switch (action->rule) {
        case Rule::None: break;
        case Rule::PreambleFollows: refused = below && below->shoCode.isEmpty(); break;
        case Rule::NotPreambleHead: refused = above && above->kind == line.kind; break;
        case Rule::NotPreambleEnd: refused = below && below->kind == line.kind; break;
        case Rule::NotChapterEnd: refused = below && below->shoCode == line.shoCode; break;
        case Rule::NoParagraphs: {
            // The article's codes are handed on before its paragraphs are looked for.
            selection.toGlobals();
            refused = !db::exists(companyConnection(), company::level(Kind::Paragraph).table,
                                  line.dictionaryWithin(Kind::Paragraph, Kind::Article));
            break;
        }
    }
    if (refused) {
        QString refusal = u(action->refusal);
        // A refusal that sends the user to the dictionary says how to get there and back.
        if (action->rule == Rule::NoParagraphs)
            refusal = refusal.arg(dictionaryOutOfReach(view()), backToRegulationView(companyConnection(), line),
                                  rowViewTitle(view()));
        // Where the refused action is offered instead, under its caption.
        if (action->instead)
            refusal += CR + u(action->instead->sentence)
                                 .arg(actionCaption(companyConnection(), action->instead->row, u(action->instead->code)));
        return ui::refuse({refusal, u(action->refusalTitle)});
    }
    if (refusedForNothingToAdd(selection, code)) return;

    if (action->ask) {
        // The line's element as every message names it (company::compositionName), a chapter or an
        // article with the heading its line shows (two articles may have the same heading); the
        // title row by the regulation's name.
        const QString named = *line.kind == Kind::Title
                                  ? shownText(i)
                                  : company::compositionName(companyConnection(), *line.kind, line, shownText(i));
        const bool removal = action->then == Then::Remove;
        QString question = (removal ? deselectedName(*line.kind, line, named) : named) + CR + u(action->ask);
        if (action->note) question += CR + CR + u(action->note);
        if (removal) question += removalQuestionEnd(companyConnection(), *line.kind, line, action->note != nullptr);
        if (!confirm(question, removal)) return;
    }
    switch (action->then) {
        case Then::Insert: return handOverTo(selection, makeTsuikaDialog);
        case Then::Remove: return handOverTo(selection, makeKaijoDialog);
        case Then::ArticleView:
            gSub2SaiHyouji = true;
            return handOverTo(selection, makeMakesentakuSub2);
    }
}

void frmMakesentakuSub::Command2_Click() {
    gSubSaiHyouji = false;
    Unload();
}

}  // namespace composition
