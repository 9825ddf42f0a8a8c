#include "composition/frmMakesentakuSub2.h"

#include "composition/CompositionWindows.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

namespace composition {

using composition::RowKind;

using company::Kind;

namespace {

const RowKind* kindOf(const QString& shubetsu) { return composition::rowKindOf(company::RowView::Article, shubetsu); }

// No level: a test that compares one code only.
constexpr Kind None = Kind::Title;
// In the insert column: the removal, and the paragraph that becomes the article's first.
constexpr Kind kRemoval = Kind::Terminator;
constexpr Kind kFirstParagraph = Kind::Title;

// One line of the decision table of the processing command.
struct Action {
    Kind kind;
    const char* code;
    enum Test { NoTest, FirstRow, LastRow } test;
    Kind x, y;            // the level(s) whose codes the test compares with the neighbouring line
    const char* message;  // the test's refusal
    const char* question;
    const char* note;     // nullptr: none
    Kind insert;          // the kind to insert (kFirstParagraph, kRemoval: see below)
    bool onlyParagraphCheck;
    bool withoutRowText;
};

const char* const kPara = "号以下のデータがある場合は、それらも一緒に追加します。";
const char* const kItemNote = "①～⑳以下のデータがある場合は、それらも一緒に追加します。";
const char* const kCircledNote = "イ～ネのデータがある場合は、それらも一緒に追加します。";
const char* const kAskPara = "の下に項を追加しますか？";
const char* const kAskItem = "の下に号を追加しますか？";
const char* const kAskCircled = "の下に①～⑳を追加しますか？";
const char* const kAskKana = "の下にイ～ネを追加しますか？";
const char* const kAskRemove = "の選択を解除しますか？";

const std::vector<Action>& decisionTable() {
    static const std::vector<Action> t = {
        {Kind::Paragraph, "2", Action::FirstRow, Kind::Paragraph, None, "解除する項の「最初の行」の位置で処理してください。", kAskRemove,
         "号以下のデータがある場合は、それらも一緒に選択解除します。", kRemoval, true, false},
        {Kind::Paragraph, "3", Action::NoTest, None, None, nullptr, "第１項を追加しますか？", kPara, kFirstParagraph, false, true},
        {Kind::Paragraph, "4", Action::LastRow, Kind::Paragraph, None, "この項には結合データと号以下のデータのいずれか又は両方があります。",
         kAskPara, kPara, Kind::Paragraph, false, false},
        {Kind::Paragraph, "5", Action::LastRow, Kind::Paragraph, Kind::Item, "この項には結合データがあります。", kAskItem, kItemNote, Kind::Item, false,
         false},
        {Kind::Item, "2", Action::FirstRow, Kind::Item, None, "解除する号の「最初の行」の位置で処理してください。", kAskRemove,
         "①～⑳以下のデータがある場合は、それらも一緒に選択解除します。", kRemoval, false, false},
        {Kind::Item, "3", Action::LastRow, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara, Kind::Paragraph, false,
         false},
        {Kind::Item, "4", Action::LastRow, Kind::Item, None, "この号には結合データと①～⑳以下のデータのいずれか又は両方があります。",
         kAskItem, kItemNote, Kind::Item, false, false},
        {Kind::Item, "5", Action::LastRow, Kind::Item, Kind::Circled, "この号には結合データがあります。", kAskCircled, kCircledNote, Kind::Circled,
         false, false},
        {Kind::Circled, "2", Action::FirstRow, Kind::Circled, None, "解除する①～⑳の「最初の行」の位置で処理してください。", kAskRemove,
         "イ～ネのデータがある場合は、それらも一緒に選択解除します。", kRemoval, false, false},
        {Kind::Circled, "3", Action::LastRow, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara, Kind::Paragraph, false,
         false},
        {Kind::Circled, "4", Action::LastRow, Kind::Item, None, "この下には属する号のデータがあります。", kAskItem, kItemNote, Kind::Item,
         false, false},
        {Kind::Circled, "5", Action::LastRow, Kind::Circled, None,
         "この①～⑳には結合データとイ～ネのデータのいずれか又は両方があります。", kAskCircled, kCircledNote, Kind::Circled, false,
         false},
        {Kind::Circled, "6", Action::LastRow, Kind::Circled, Kind::Kana, "この①～⑳には結合データがあります。", kAskKana, nullptr, Kind::Kana, false,
         false},
        {Kind::Kana, "2", Action::FirstRow, Kind::Kana, None, "解除するイ～ネの「最初の行」の位置で処理してください。", kAskRemove,
         nullptr, kRemoval, false, false},
        {Kind::Kana, "3", Action::LastRow, Kind::Paragraph, None, "この下には属する項のデータがあります。", kAskPara, kPara, Kind::Paragraph, false,
         false},
        {Kind::Kana, "4", Action::LastRow, Kind::Item, None, "この下には属する号のデータがあります。", kAskItem, kItemNote, Kind::Item,
         false, false},
        {Kind::Kana, "5", Action::LastRow, Kind::Circled, None, "この下には属する①～⑳のデータがあります。", kAskCircled, kCircledNote,
         Kind::Circled, false, false},
        {Kind::Kana, "6", Action::LastRow, Kind::Kana, None, "このイ～ネには結合データがあります。", kAskKana, nullptr, Kind::Kana, false,
         false},
    };
    return t;
}

QString u(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

}  // namespace

frmMakesentakuSub2::frmMakesentakuSub2(QWidget* parent) : RowViewForm(parent, 1440, 5160, 20) {
    setObjectName(QStringLiteral("frmMakesentakuSub2"));
    setWindowTitle(QStringLiteral("項以下の設定"));
    setHelpContextId(202);
    ui::setTwipsGeometry(this, 0, 0, 10845, 7350);
    setFixedSize(size());

    // Header: four captions with their values.
    const char* captions[] = {"文章形式:", nullptr, "規則・規程:", "章:", "条:"};
    for (int k = 0; k < 5; ++k) {
        auto* l = new QLabel(u(captions[k]), this);
        l->setObjectName(QStringLiteral("Label4_%1").arg(k));
        Label4.push_back(l);
    }
    Label4[1]->setText(QStringLiteral("※データがありません"));
    composition::setTextColour(Label4[1], QColor(0x00, 0x00, 0xFF));
    ui::setTwipsGeometry(Label4[1], 120, 6900, 3195, 195);
    Label4[1]->setVisible(false);
    const int headerTop[] = {60, 330, 600, 870};
    const int captionIndex[] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
        QLabel* cap = Label4[captionIndex[k]];
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::setTwipsGeometry(cap, 120, headerTop[k], 1140, 255);
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("Label10_%1").arg(k));
        v->setStyleSheet(composition::headerValueStyle());
        ui::setTwipsGeometry(v, 1320, headerTop[k], 6600, 255);
        Label10.push_back(v);
    }
    ui::setTwipsGeometry(Label6, 2520, 1200, 495, 195);

    ui::setTwipsGeometry(Command1, 6720, 6780, 1995, 435);
    ui::setTwipsGeometry(Command2, 8760, 6780, 1995, 435);
    ui::setTwipsGeometry(Command3, 10080, 60, 675, 675);
    Command3->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    Command4 = new QPushButton(QStringLiteral("埋込語句の設定(&G)"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    ui::setTwipsGeometry(Command4, 8760, 780, 1995, 435);
    Command4->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    Command4->setAutoDefault(false);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

const RowKind* frmMakesentakuSub2::lineKind(int line) const {
    if (line < 0 || line >= static_cast<int>(lines.size())) return nullptr;
    return kindOf(lines[line].shubetsu);
}

bool frmMakesentakuSub2::reloadFlag() const { return gSub2SaiHyouji; }

namespace {

// The article the view shows, as the program-wide variables name it.
company::ElementKey shownArticle() {
    company::ElementKey k;
    k.bunshoCode = gBunshoCode;
    k.kiteiCode = gKiteiCode;
    k.shoCode = gShoCode;
    k.joCode = gJoCode;
    return k;
}

}  // namespace

void frmMakesentakuSub2::loadRows() {
    const company::ElementKey article = shownArticle();
    Label10[0]->setText(composition::styleName(gBunshoCode));
    Label10[1]->setText(composition::elementText(Kind::Title, article));
    Label10[2]->setText(composition::elementText(Kind::Chapter, article));
    Label10[3]->setText(composition::elementText(Kind::Article, article));
    Hairetsu();
}

void frmMakesentakuSub2::Hairetsu() {
    lines.clear();
    buildLines(company::compositionRows(companyConnection(), company::level(Kind::Paragraph).compositionTable,
                                        shownArticle().composition(Kind::Article, company::Scope::Subtree)),
               Label4[1]);
}

void frmMakesentakuSub2::fillLine(int i, const db::Recordset& rows, int r) {
    Line line;
    static_cast<company::ElementKey&>(line) = company::ElementKey::fromRow(rows, r);
    const company::ElementKey article = shownArticle();
    line.bunshoCode = article.bunshoCode;
    line.kiteiCode = article.kiteiCode;
    line.shoCode = article.shoCode;
    line.joCode = article.joCode;
    line.shubetsu = rows.valueAt(r, QStringLiteral("種別")).toString();
    line.ketsugou = rows.valueAt(r, QStringLiteral("結合")).toString();
    line.templateNo = rows.valueAt(r, QStringLiteral("テンプレート")).toString();
    lines.push_back(line);

    const RowKind* kind = kindOf(line.shubetsu);
    showKind(i, kind);

    const bool continuation = isContinuation(i, line.ketsugou);
    QString text;
    QString own;
    if (kind) {
        own = line.code(kind->kind);
        if (!continuation) text = composition::elementText(kind->kind, line);
    }
    if (continuation) {
        text = line.templateNo == company::kNoTemplate
                   ? QStringLiteral("※上記の続き")
                   : QStringLiteral("※上記の続き（●テンプレート●") + line.templateNo + QStringLiteral("）");
    }
    showLine(i, text, own, true);
}

void frmMakesentakuSub2::runAction(int i, const QString& code) {
    const Line& line = lines[i];
    const Action* action = nullptr;
    for (const Action& a : decisionTable())
        if (line.shubetsu == company::kindCode(a.kind) && code == u(a.code)) action = &a;
    if (!action) return;

    auto codeAt = [this](int k, Kind level) -> QString { return level == None ? QString() : lines[k].code(level); };
    auto sameAs = [&](int k) {
        return codeAt(k, action->x) == codeAt(i, action->x) &&
               (action->y == None || codeAt(k, action->y) == codeAt(i, action->y));
    };
    const QString CR = QStringLiteral("\r");
    const QString position = QStringLiteral("処理位置の確認");

    if (action->onlyParagraphCheck) {
        // The head rows of the article's paragraphs.
        db::Where paragraphs = shownArticle().composition(Kind::Paragraph, company::Scope::Siblings);
        paragraphs.also(company::headPieces());
        db::Recordset heads = companyConnection().query(QStringLiteral("select * from ") +
                                                            company::level(Kind::Paragraph).compositionTable +
                                                            QStringLiteral(" where ") + paragraphs.sql,
                                                        paragraphs.params);
        if (heads.RecordCount() == 1) {
            return refuse(QStringLiteral("項は最低１つ必要です。") + CR + QStringLiteral("先に他の項を追加してください。"),
                          QStringLiteral("選択解除不可"));
        }
    }
    if (action->test == Action::FirstRow && i > 0 && sameAs(i - 1)) {
        return refuse(u(action->message), position);
    }
    if (action->test == Action::LastRow && i + 1 < m_rowCount && i + 1 < static_cast<int>(lines.size()) &&
        sameAs(i + 1)) {
        return refuse(u(action->message) + CR + QStringLiteral("それらの最後の行の位置で処理してください。"), position);
    }

    QString question;
    if (action->withoutRowText)
        question = u(action->question) + CR + CR + u(action->note);
    else if (action->note)
        question = Label11[i]->text() + CR + u(action->question) + CR + CR + u(action->note);
    else
        question = Label11[i]->text() + CR + u(action->question);
    const bool removal = action->insert == kRemoval;
    if (!confirm(question, removal ? QStringLiteral("選択解除の確認") : QStringLiteral("追加の確認"))) return;

    if (removal) {
        gKouCode = line.kouCode;
        gGouCode = line.gouCode;
        gMaruCode = line.maruCode;
        gIrohaCode = line.irohaCode;
        gShubetsu = line.shubetsu;
    } else {
        gShubetsu = line.shubetsu;
        gTsuikaShubetsu =
            action->insert == kFirstParagraph ? company::kFirstParagraphCode : company::kindCode(action->insert);
        gKouCode = line.kouCode;
        gGouCode = line.gouCode;
        gMaruCode = line.maruCode;
        gIrohaCode = line.irohaCode;
    }
    gSub2SaiHyouji = false;
    closeAndShow(removal ? composition::makeKaijoDialog : composition::makeTsuikaDialog);
}

void frmMakesentakuSub2::Command2_Click() {
    gSubSaiHyouji = true;
    gSub2SaiHyouji = false;
    closeAndShow(composition::makeMakesentakuSub);
}

void frmMakesentakuSub2::Command4_Click() {
    gGokuSubFlag = false;
    ui::guarded([] {
        if (QDialog* editor = composition::makeGokusentaku01()) ui::showModal(editor);
    });
}

}  // namespace composition
