#include "composition/frmMakesentakuSub2.h"

#include "app/globals.h"
#include "composition/Transact.h"
#include "composition/compositionWindows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Modal.h"
#include "platform/ui/twips.h"

using composition::RowKind;

namespace {

const QString kParagraph = QStringLiteral("4"), kItem = QStringLiteral("5"), kCircled = QStringLiteral("6"),
              kKana = QStringLiteral("7");

const std::vector<RowKind>& kinds() {
    static const QStringList upTo5 = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5")};
    static const QStringList upTo6 = upTo5 + QStringList{QStringLiteral("6")};
    static const std::vector<RowKind> k = {
        {kParagraph, QStringLiteral("項"), QColor(0xFF, 0xC0, 0xC0), 0, upTo5},
        {kItem, QStringLiteral("号"), QColor(0xFF, 0xE0, 0xC0), 0, upTo5},
        {kCircled, QStringLiteral("①～⑳"), QColor(0xFF, 0xFF, 0xC0), 7, upTo6},
        {kKana, QStringLiteral("イ～ネ"), QColor(0xC0, 0xFF, 0xC0), 7, upTo6},
    };
    return k;
}

const RowKind* kindOf(const QString& shubetsu) { return composition::findKind(kinds(), shubetsu); }

// The codes a line shows, by level.
enum Level { None = 0, Kou, Gou, Maru, Iroha };

// One line of the decision table of the processing command.
struct Action {
    const char* kind;
    const char* code;
    enum Test { NoTest, FirstRow, LastRow } test;
    Level x, y;           // the code(s) the test compares with the neighbouring line
    const char* message;  // the test's refusal
    const char* question;
    const char* note;     // nullptr: none
    const char* insert;   // the kind to insert; nullptr for the removal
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
        {"4", "2", Action::FirstRow, Kou, None, "解除する項の「最初の行」の位置で処理してください。", kAskRemove,
         "号以下のデータがある場合は、それらも一緒に選択解除します。", nullptr, true, false},
        {"4", "3", Action::NoTest, None, None, nullptr, "第１項を追加しますか？", kPara, "0", false, true},
        {"4", "4", Action::LastRow, Kou, None, "この項には結合データと号以下のデータのいずれか又は両方があります。",
         kAskPara, kPara, "4", false, false},
        {"4", "5", Action::LastRow, Kou, Gou, "この項には結合データがあります。", kAskItem, kItemNote, "5", false,
         false},
        {"5", "2", Action::FirstRow, Gou, None, "解除する号の「最初の行」の位置で処理してください。", kAskRemove,
         "①～⑳以下のデータがある場合は、それらも一緒に選択解除します。", nullptr, false, false},
        {"5", "3", Action::LastRow, Kou, None, "この下には属する項のデータがあります。", kAskPara, kPara, "4", false,
         false},
        {"5", "4", Action::LastRow, Gou, None, "この号には結合データと①～⑳以下のデータのいずれか又は両方があります。",
         kAskItem, kItemNote, "5", false, false},
        {"5", "5", Action::LastRow, Gou, Maru, "この号には結合データがあります。", kAskCircled, kCircledNote, "6",
         false, false},
        {"6", "2", Action::FirstRow, Maru, None, "解除する①～⑳の「最初の行」の位置で処理してください。", kAskRemove,
         "イ～ネのデータがある場合は、それらも一緒に選択解除します。", nullptr, false, false},
        {"6", "3", Action::LastRow, Kou, None, "この下には属する項のデータがあります。", kAskPara, kPara, "4", false,
         false},
        {"6", "4", Action::LastRow, Gou, None, "この下には属する号のデータがあります。", kAskItem, kItemNote, "5",
         false, false},
        {"6", "5", Action::LastRow, Maru, None,
         "この①～⑳には結合データとイ～ネのデータのいずれか又は両方があります。", kAskCircled, kCircledNote, "6", false,
         false},
        {"6", "6", Action::LastRow, Maru, Iroha, "この①～⑳には結合データがあります。", kAskKana, nullptr, "7", false,
         false},
        {"7", "2", Action::FirstRow, Iroha, None, "解除するイ～ネの「最初の行」の位置で処理してください。", kAskRemove,
         nullptr, nullptr, false, false},
        {"7", "3", Action::LastRow, Kou, None, "この下には属する項のデータがあります。", kAskPara, kPara, "4", false,
         false},
        {"7", "4", Action::LastRow, Gou, None, "この下には属する号のデータがあります。", kAskItem, kItemNote, "5",
         false, false},
        {"7", "5", Action::LastRow, Maru, None, "この下には属する①～⑳のデータがあります。", kAskCircled, kCircledNote,
         "6", false, false},
        {"7", "6", Action::LastRow, Iroha, None, "このイ～ネには結合データがあります。", kAskKana, nullptr, "7", false,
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

void frmMakesentakuSub2::loadRows() {
    using composition::dictionaryText;
    Label10[0]->setText(dictionaryText(QStringLiteral("select * from 文章形式 where Code = ? Order by Cint(Code)"),
                                       {gBunshoCode}, QStringLiteral("文章形式"), QStringLiteral("文章形式")));
    Label10[1]->setText(
        dictionaryText(QStringLiteral("select * from 規程 where 文章形式Code = ? and Code = ? Order by Cint(Code)"),
                       {gBunshoCode, gKiteiCode}, QStringLiteral("規程"), QStringLiteral("規程 ") + gKiteiCode));
    Label10[2]->setText(dictionaryText(
        QStringLiteral("select * from 章 where 文章形式Code = ? and 規程Code = ? and Code = ? Order by Cint(Code)"),
        {gBunshoCode, gKiteiCode, gShoCode}, QStringLiteral("章"), QStringLiteral("章 ") + gShoCode));
    Label10[3]->setText(dictionaryText(QStringLiteral("select * from 条 where 文章形式Code = ? and 規程Code = ? and "
                                                      "章Code = ? and Code = ? Order by Cint(Code)"),
                                       {gBunshoCode, gKiteiCode, gShoCode, gJoCode}, QStringLiteral("条"),
                                       QStringLiteral("条 ") + gJoCode));
    Hairetsu();
}

void frmMakesentakuSub2::Hairetsu() {
    lines.clear();
    buildLines(gConn->query(QStringLiteral("select * from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? "
                                           "and 章Code = ? and 条Code = ? Order by Cint(順番)"),
                            {gBunshoCode, gKiteiCode, gShoCode, gJoCode}),
               Label4[1]);
}

void frmMakesentakuSub2::fillLine(int i, const db::Recordset& rows, int r) {
    Line line;
    line.shubetsu = rows.valueAt(r, QStringLiteral("種別")).toString();
    line.kouCode = rows.valueAt(r, QStringLiteral("項Code")).toString();
    line.gouCode = rows.valueAt(r, QStringLiteral("号Code")).toString();
    line.maruCode = rows.valueAt(r, QStringLiteral("号の細分丸Code")).toString();
    line.irohaCode = rows.valueAt(r, QStringLiteral("号の細分イロハCode")).toString();
    line.ketsugou = rows.valueAt(r, QStringLiteral("結合")).toString();
    line.templateNo = rows.valueAt(r, QStringLiteral("テンプレート")).toString();
    lines.push_back(line);

    showKind(i, kindOf(line.shubetsu));

    const bool continuation = isContinuation(i, line.ketsugou);
    QString text;
    QString own;
    const QString scope = QStringLiteral("文章形式Code = ? and 規程Code = ? and 章Code = ? and 条Code = ?");
    const QVariantList scopeValues{gBunshoCode, gKiteiCode, gShoCode, gJoCode};
    if (line.shubetsu == kParagraph) {
        own = line.kouCode;
        if (!continuation)
            text = composition::dictionaryText(QStringLiteral("select * from 項 where ") + scope + QStringLiteral(" and Code = ? Order by Cint(結合)"),
                          scopeValues + QVariantList{line.kouCode}, QStringLiteral("項"), QStringLiteral("項 ") + own);
    } else if (line.shubetsu == kItem) {
        own = line.gouCode;
        if (!continuation)
            text = composition::dictionaryText(QStringLiteral("select * from 号 where ") + scope +
                              QStringLiteral(" and 項Code = ? and Code = ? Order by Cint(結合)"),
                          scopeValues + QVariantList{line.kouCode, line.gouCode}, QStringLiteral("号"),
                          QStringLiteral("号 ") + own);
    } else if (line.shubetsu == kCircled) {
        own = line.maruCode;
        if (!continuation)
            text = composition::dictionaryText(QStringLiteral("select * from 号の細分丸 where ") + scope +
                              QStringLiteral(" and 項Code = ? and 号Code = ? and Code = ? Order by Cint(結合)"),
                          scopeValues + QVariantList{line.kouCode, line.gouCode, line.maruCode},
                          QStringLiteral("号の細分丸"), QStringLiteral("号の細分丸 ") + own);
    } else if (line.shubetsu == kKana) {
        own = line.irohaCode;
        if (!continuation)
            text = composition::dictionaryText(QStringLiteral("select * from 号の細分イロハ where ") + scope +
                              QStringLiteral(" and 項Code = ? and 号Code = ? and 号の細分丸Code = ? and Code = ? "
                                             "Order by Cint(結合)"),
                          scopeValues + QVariantList{line.kouCode, line.gouCode, line.maruCode, line.irohaCode},
                          QStringLiteral("号の細分イロハ"), QStringLiteral("号の細分イロハ ") + own);
    }
    if (continuation) {
        text = line.templateNo == QLatin1String("0")
                   ? QStringLiteral("※上記の続き")
                   : QStringLiteral("※上記の続き（●テンプレート●") + line.templateNo + QStringLiteral("）");
    }
    showLine(i, text, own, true);
}

void frmMakesentakuSub2::runAction(int i, const QString& code) {
    const Line& line = lines[i];
    const Action* action = nullptr;
    for (const Action& a : decisionTable())
        if (line.shubetsu == u(a.kind) && code == u(a.code)) action = &a;
    if (!action) return;

    auto codeAt = [this](int k, Level level) -> QString {
        const Line& l = lines[k];
        switch (level) {
            case Kou: return l.kouCode;
            case Gou: return l.gouCode;
            case Maru: return l.maruCode;
            case Iroha: return l.irohaCode;
            default: return QString();
        }
    };
    auto sameAs = [&](int k) {
        return codeAt(k, action->x) == codeAt(i, action->x) &&
               (action->y == None || codeAt(k, action->y) == codeAt(i, action->y));
    };
    const QString CR = QStringLiteral("\r");
    const QString position = QStringLiteral("処理位置の確認");

    if (action->onlyParagraphCheck) {
        db::Recordset heads = gConn->query(
            QStringLiteral("select * from 作成データ補助項～ where 文章形式Code = ? and 規程Code = ? and 章Code = ? "
                           "and 条Code = ? and 種別 = ? and 結合 <= ?"),
            {gBunshoCode, gKiteiCode, gShoCode, gJoCode, kParagraph, QStringLiteral("1")});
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
    const bool removal = action->insert == nullptr;
    if (!confirm(question, removal ? QStringLiteral("選択解除の確認") : QStringLiteral("追加の確認"))) return;

    if (removal) {
        gKouCode = line.kouCode;
        gGouCode = line.gouCode;
        gMaruCode = line.maruCode;
        gIrohaCode = line.irohaCode;
        gShubetsu = line.shubetsu;
    } else {
        gShubetsu = line.shubetsu;
        gTsuikaShubetsu = u(action->insert);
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
    try {
        if (QDialog* editor = composition::makeGokusentaku01()) ui::showModal(editor);
    } catch (const std::exception& e) {
        composition::reportFailure(e);
    } catch (...) {
        composition::reportUnknownFailure();
    }
}
