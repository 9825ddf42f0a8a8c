// The road of a new user, a clerk of a labour consultant's office, from an empty program
// folder to the documents of two companies, driven as a person drives the program: every
// window opened from the main window and its menus, every step a click or a key, every
// message box a real one answered with a click. Pictures newuser-NN-....png (under a display
// of its own also screen/newuser-NN-....png, the whole screen), the documents and lists
// copied as newuser-*.docx / .xlsx beside them; the log names every box met and the full
// path each file was written to.
//
// The road: 新規作成 of a company from the template and 会社指定; 基本設定; 作成・改訂 of
// 就業規則 with its preamble and every chapter; データをWordへ送る (the date first, the
// regulations it refers to built next); the 36協定 in ですます調; a user regulation made in
// ディクショナリ管理 with a preamble (text rows and a basic phrase row), a chapter, two
// articles and a paragraph holding a phrase and a reference; its phrase's value, データ作成,
// 置換, Word; the value changed after 置換 (置換 refused until データ作成 again); the
// notification with the opinion letter; an Excel list; a second company that imports the
// user regulation from the first and writes its document.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/frmMain01.h"
#include "company/CascadingLists.h"
#include "company/frmDBSakusei.h"
#include "company/frmDBSentaku.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "company/frmSekoubi.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/frmDic01.h"
#include "dictionary/frmDic02_2.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDic_kihongoku.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "import/frmCopy01.h"
#include "import/frmCopy02.h"
#include "import/frmCopy03.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Opener.h"
#include "platform/ui/Program.h"
#include "support/Docx.h"
#include "Road.h"
#include "support/Fixtures.h"

using namespace testing_support;
using namespace roads;

namespace {

class NewUserShots : public ProgramFolder {};

const char* const kFirst = "株式会社さくら商事";
const char* const kSecond = "株式会社みどり工業";

// The files the program handed to the desktop, each kept beside the pictures.
class Files {
public:
    Files() {
        ui::setOpenRecorder([this](const QString& path) {
            m_opened << path;
            qInfo().noquote() << "written:" << path;
        });
    }
    ~Files() { ui::setOpenRecorder({}); }
    // The file written last, copied as newuser-<name>; its full path.
    QString keep(const char* name) {
        EXPECT_FALSE(m_opened.isEmpty());
        if (m_opened.isEmpty()) return {};
        const QString target = QDir(shotsFolder()).filePath(QStringLiteral("newuser-") + s(name));
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(m_opened.back(), target));
        m_kept << s(name) + QStringLiteral(" <- ") + m_opened.back();
        return m_opened.back();
    }
    const QStringList& kept() const { return m_kept; }
    // The paragraphs of the document written last, trimmed; the lines that still hold a
    // marker go to the log.
    QStringList texts() const {
        QStringList out;
        if (m_opened.isEmpty()) return out;
        for (const QString& t : docxTexts(readDocx(m_opened.back()))) out << t.trimmed();
        for (const QString& t : out)
            if (t.contains(QChar(0x2605)) || t.contains(QChar(0x2606)) || t.contains(QChar(0x25C6)))
                qInfo().noquote() << "marker left:" << t;
        return out;
    }
    int count() const { return static_cast<int>(m_opened.size()); }

private:
    QStringList m_opened, m_kept;
};

// ---- The File menu ----

void newCompany(Road& road, app::frmMain01& main, const char* name, bool pictures) {
    road.then("frmDBSakuseiSub", [&road, pictures](QDialog* d) {
        auto* w = static_cast<company::frmDBSakuseiSub*>(d);
        if (pictures) road.shot(w, "new-source");
        click(w->Option1[0]);  // 標準データ
        click(w->Command2);    // 次へ
    });
    road.then("frmDBSakusei", [&road, name, pictures](QDialog* d) {
        auto* w = static_cast<company::frmDBSakusei*>(d);
        click(w->Text1);
        type(w->Text1, name);
        if (pictures) road.shot(w, "new-name");
        click(w->Command2);  // 作成
    });
    menuItem(road, &main, main.mnuFile, main.mnuFileNo[0], pictures ? "menu-file" : nullptr);
    EXPECT_TRUE(road.done());
}

void chooseCompany(Road& road, app::frmMain01& main, const char* name, bool pictures) {
    road.then("frmDBSentaku", [&road, name, pictures](QDialog* d) {
        auto* w = static_cast<company::frmDBSentaku*>(d);
        if (pictures) road.shot(w, "choose-company");
        pickItem(w->List1, s(name));
        click(w->Command2);  // 指定
    });
    menuItem(road, &main, main.mnuFile, main.mnuFileNo[1]);
    EXPECT_TRUE(road.done());
    EXPECT_EQ(main.panel1(), s(name));
}

// ---- 基本設定 ----

// The company information as a person fills it in: the first box clicked and typed over,
// then Enter from box to box (each box's text is selected as it gets the focus), a box
// without a text kept as it stands; the workers' party; 更新.
void companyInformation(Road& road, app::frmMain01& main, const std::vector<const char*>& boxes, int party,
                        bool pictures) {
    road.then("frmKihon", [&road, boxes, party, pictures](QDialog* d) {
        auto* w = static_cast<company::frmKihon*>(d);
        if (pictures) road.shot(w, "kihon-as-shipped");
        retype(w->Text1[0], boxes.at(0));
        for (size_t i = 1; i < boxes.size(); ++i) {
            QTest::keyClick(w->Text1[i - 1], Qt::Key_Return);
            EXPECT_TRUE(w->Text1[i]->hasFocus()) << i;
            if (boxes[i]) type(w->Text1[i], boxes[i]);
        }
        click(w->Option1[party]);
        road.shot(w, "kihon-filled");
        click(w->Command1);  // 更新
    });
    click(main.Command1);
    EXPECT_TRUE(road.done());
}

// ---- 作成・改訂 ----

// Puts regulations on the company's list in a writing style (0 である調, 1 ですます調).
void putOnList(Road& road, app::frmMain01& main, int style, const QStringList& names, const char* picture) {
    road.then("frmMakesentaku", [&road, style, names, picture](QDialog* d) mutable {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option1[style]);
        click(w->Option2[1]);  // リストに追加
        for (const QString& name : names) {
            pickItem(style == 0 ? w->DataList1 : w->DataList2, name);
            if (picture) road.shot(w, picture);
            picture = nullptr;
            click(w->Command1);  // 更新
        }
        click(w->Command2);  // 閉じる
    });
    click(main.Command2);
    EXPECT_TRUE(road.done());
}

// The boxes of the road (pictures of a box only where the road wants them).
Boxes* gBoxes = nullptr;

// The row view's drivers of a regulation composed whole, one insertion after another as a
// new user does it: the preamble below the title when it has one, then each chapter after
// the last line (the title's when there is no other) while the insert dialog lists chapters
// not yet used (未選択のデータのみ表示), each chapter with the articles that come with it.
// The last insert dialog and the last view are left with Esc when esc is set, else 閉じる.
struct Composing {
    QString tag;
    bool pictures;  // of the first insertion (and its boxes) and of the whole
    bool esc;
};

void insertThen(Road& road, const Composing& c, bool preamble, bool first);

void rowViewThen(Road& road, const Composing& c, bool preamble, bool first) {
    road.then("frmMakesentakuSub", [&road, c, preamble, first](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        if (c.pictures && first) road.shot(v, c.tag + QStringLiteral("-before"));
        gBoxes->pictures(c.pictures && first);
        insertThen(road, c, preamble, first);
        // Below the title: the preamble (3), or the first chapter when there is no preamble
        // (4); below the preamble's last line or a chapter's last article: a chapter (3).
        const int last = v->rowCount() - 1;
        act(v, preamble ? 0 : last, preamble || last > 0 ? "3" : "4");
    });
}

void insertThen(Road& road, const Composing& c, bool preamble, bool first) {
    road.then("frmMakesentaku_tsuika", [&road, c, preamble, first](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku_tsuika*>(d);
        if (!preamble) click(w->Option1[1]);  // 未選択のデータのみ表示
        pickAt(w->DataCombo1, [] { return 0; });
        if (c.pictures && first)
            road.shot(w, c.tag + (preamble ? QStringLiteral("-insert-preamble") : QStringLiteral("-insert-chapter")));
        const bool more = preamble || w->DataCombo1->count() > 1;
        click(w->Command1);  // 追加
        gBoxes->pictures(true);
        if (more) {
            rowViewThen(road, c, false, preamble);
            click(w->Command2);  // 閉じる
            return;
        }
        road.then("frmMakesentakuSub", [&road, c](QDialog* d) {
            auto* v = static_cast<composition::frmMakesentakuSub*>(d);
            if (c.pictures) {
                road.shot(v, c.tag + QStringLiteral("-composed-end"));
                v->scrollTo(0);
                road.shot(v, c.tag + QStringLiteral("-composed-top"));
            }
            if (c.esc)
                QTest::keyClick(v, Qt::Key_Escape);
            else
                click(v->Command2);
        });
        if (c.esc)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            click(w->Command2);
    });
}

// 作成・改訂 → データ作成 of a regulation on the list, composed whole.
void compose(Road& road, app::frmMain01& main, int style, const QString& name, bool preamble, const char* pictures,
             bool esc) {
    road.then("frmMakesentaku", [&road, &main, style, name, pictures](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option1[style]);
        click(w->Option2[0]);  // データ作成
        pickItem(style == 0 ? w->DataList1 : w->DataList2, name);
        if (pictures) road.shot(w, s(pictures) + QStringLiteral("-choose"));
        // Behind it, the main window names the window that holds the work.
        if (pictures) road.shot(&main, s(pictures) + QStringLiteral("-main-behind"));
        click(w->Command1);  // 次へ
    });
    rowViewThen(road, {s(pictures), pictures != nullptr, esc}, preamble, true);
    click(main.Command2);
    EXPECT_TRUE(road.done());
}

// ---- データをWordへ送る ----

struct Choice {
    int kind;   // 0 規則・規程, 1 協約・協定
    int style;  // 0 である調, 1 ですます調
    QString name;
};

void choose(exporting::frmExport* w, const Choice& c) {
    click(w->Option4[c.kind]);
    click(w->Option2[c.style]);
    pickItem(c.style == 0 ? w->DataList1 : w->DataList2, c.name);
}

// 基本設定・日付設定 → 日付の設定: one effective date.
void effectiveDate(Road& road, exporting::frmExport* w, const char* date, bool pictures) {
    road.then("frmKakusyusettei", [&road, pictures](QDialog* d) {
        auto* k = static_cast<company::frmKakusyusettei*>(d);
        if (pictures) road.shot(k, "settings-menu");
        click(k->Command4);  // 日付の設定
        click(k->Command2);  // 閉じる
    });
    road.then("frmSekoubi", [&road, date, pictures](QDialog* d) {
        auto* e = static_cast<company::frmSekoubi*>(d);
        if (pictures) road.shot(e, "dates-empty");
        // Behind it, the main window names it, the window in front.
        if (pictures && gMainForm) road.shot(gMainForm, "dates-main-behind");
        click(e->cmdAdd);
        click(e->Text1);
        type(e->Text1, date);
        click(e->cmdUpdate);
        road.shot(e, "dates-stored");
        click(e->cmdClose);
    });
    click(w->Command7);
}

// 埋込語句の設定: the values of an article's phrases, box by box.
void phraseValues(Road& road, exporting::frmExport* w, const char* chapter, const char* article,
                  const std::vector<const char*>& values, const char* picture) {
    road.then("frmGokusentakuSub", [chapter, article](QDialog* d) {
        auto* g = static_cast<phrases::frmGokusentakuSub*>(d);
        pickCode(g->DataCombo2, s(chapter));
        pickCode(g->DataCombo3, s(article));
        click(g->Command1);  // 次へ
        click(g->Command2);  // 閉じる
    });
    road.then("frmGokusentaku_01", [&road, values, picture](QDialog* d) {
        auto* p = static_cast<phrases::frmGokusentaku_01*>(d);
        for (size_t i = 0; i < values.size(); ++i) retype(p->Text1[i], values[i]);
        road.shot(p, picture);
        click(p->Command2);  // 更新: フォームを閉じますか？ Yes
    });
    click(w->Command6);
}

// The export window's steps on the chosen regulation, as its arrows lead: データ作成,
// 設定項目の置換, データをWordへ送る; the document kept, its path read off the status bar.
void buildReplaceSend(Road& road, exporting::frmExport* w, Files& files, const char* document, const char* picture) {
    click(w->Command5);  // データ作成
    click(w->Command4);  // 設定項目の置換
    click(w->Command1);  // データをWordへ送る
    road.shot(w, picture);
    const QString path = files.keep(document);
    EXPECT_EQ(w->StatusBar1->text(), ui::kWrittenPrefix + path);
}

// ---- The dictionary: a user regulation ----

void userRegulation(Road& road, app::frmMain01& main) {
    road.then("frmDicsentaku", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentaku*>(d);
        click(w->Option1[0]);  // である調
        click(w->Command1);    // 次へ
        click(w->Command2);    // 閉じる
    });
    road.then("frmDicsentakuSub", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
        click(w->Option2[0]);  // 規則・規程・労使協定
        road.shot(w, "dic-level-regulations");
        click(w->Command1);
        // The chapter of the new regulation.
        click(w->Option2[1]);
        pick(w->DataCombo1, s("安全衛生管理規程"));
        road.shot(w, "dic-level-chapters");
        click(w->Command1);
        // Its two articles.
        click(w->Option2[2]);
        pickCode(w->DataCombo2, s("70"));
        click(w->Command1);
        // The paragraph of each.
        click(w->Option2[3]);
        pickCode(w->DataCombo3, s("7000"));
        road.shot(w, "dic-level-paragraphs");
        click(w->Command1);
        pickCode(w->DataCombo3, s("7001"));
        click(w->Command1);
        QTest::keyClick(w, Qt::Key_Escape);  // as 閉じる: back to the style page
    });
    road.then("frmDic01", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic01*>(d);
        click(w->cmdAdd);
        click(w->txtFields[0]);
        type(w->txtFields[0], "70");
        click(w->txtFields[1]);
        type(w->txtFields[1], "安全衛生管理規程");
        retype(w->txtFields[2], "安全衛生管理に関する規程");
        click(w->Option1[0]);  // 規則・規程
        road.shot(w, "dic-regulation-typed");
        click(w->cmdUpdate);
        road.shot(w, "dic-regulation-stored");
        click(w->Command2);  // 前文の編集
        road.shot(w, "dic-regulation-after-preamble");
        click(w->cmdClose);
    });
    road.then("frmDic02_2", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic02_2*>(d);
        auto write = [&](int r, const char* text) {
            click(w->Text1[r]);
            type(w->Text1[r], text);
        };
        write(0, "この規程は、");
        click(w->Option4[1]);  // 基本語句: 処理する種別を変更しますか？ Yes
        click(w->Command4[1]);
        write(2, "の従業員の安全と健康を確保するために必要な事項を定める。");
        write(3, "従業員は、この規程及び関係法令を守り、災害の防止に努めなければならない。");
        click(w->Check1[2]);  // row 4 begins a new line
        road.shot(w, "dic-preamble-rows");
        click(w->Command2);  // 更新: フォームを閉じますか？ Yes
    });
    road.then("frmDic_kihongoku", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic_kihongoku*>(d);
        pick(w->Combo1, s("事業場名"));
        road.shot(w, "dic-basic-phrase");
        click(w->Command1);  // 更新: フォームを閉じますか？ Yes
    });
    road.then("frmDic03", [&road](QDialog* d) {  // chapters
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        click(w->txtFields[1]);
        type(w->txtFields[1], "総則");
        road.shot(w, "dic-chapter-typed");
        click(w->cmdUpdate);
        click(w->cmdClose);
    });
    road.then("frmDic03", [&road](QDialog* d) {  // articles
        auto* w = static_cast<dictionary::frmDic03*>(d);
        for (const char* heading : {"目的", "安全衛生委員会"}) {
            click(w->cmdAdd);
            click(w->txtFields[1]);
            type(w->txtFields[1], heading);
            retype(w->txtFields[2], heading);
            click(w->cmdUpdate);
        }
        road.shot(w, "dic-articles");
        click(w->cmdClose);
    });
    road.then("frmDic03", [&road](QDialog* d) {  // the paragraph of 7000
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        click(w->txtFields[1]);
        type(w->txtFields[1], "この規程は、従業員の安全と健康を確保し、快適な職場環境をつくることを目的とする。");
        click(w->cmdUpdate);
        click(w->cmdClose);
    });
    road.then("frmDic03", [&road](QDialog* d) {  // the paragraph of 7001: a phrase and a reference
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        click(w->txtFields[1]);
        type(w->txtFields[1], "会社は、");
        click(w->cmdGoku);
        type(w->txtFields[1], "安全衛生委員会を開催し、");
        click(w->cmdSansho);
        type(w->txtFields[1], "の目的を達するために必要な事項を審議する。");
        road.shot(w, "dic-paragraph-typed");
        click(w->cmdUpdate);
        road.shot(w, "dic-paragraph-stored");
        click(w->cmdClose);
    });
    road.then("frmDic03_goku", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_goku*>(d);
        click(w->Text1);
        type(w->Text1, "安全衛生委員会の開催の頻度（例：毎月１回）");
        road.shot(w, "dic-phrase-label");
        click(w->Command1);
    });
    road.then("frmDic03_sansho", [&road](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_sansho*>(d);
        click(w->Option2[3]);  // 条
        pick(w->lists().row(1).list, s("安全衛生管理規程"));
        pickCode(w->lists().row(2).list, s("70"));
        pickCode(w->lists().row(3).list, s("7000"));
        road.shot(w, "dic-reference-target");
        click(w->Command1);  // 決定
    });
    click(main.Command4);
    EXPECT_TRUE(road.done());
}

}  // namespace

TEST_F(NewUserShots, FromANewCompanyToItsDocuments) {
    app::frmMain01 main;
    // The main window as the program's start-up makes it: the windows are placed over it.
    gMainForm = &main;
    ui::setMainWindow(&main);
    Files files;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road("newuser");
    Boxes boxes(road);
    gBoxes = &boxes;
    road.shot(&main, "main-no-company");

    // ---- A company from the template, then chosen.
    newCompany(road, main, kFirst, true);
    road.shot(&main, "main-after-new");
    chooseCompany(road, main, kFirst, true);
    road.shot(&main, "main-company");

    // ---- 基本設定.
    companyInformation(road, main,
                       {kFirst, "160-0023", "東京都新宿区西新宿一丁目２番３号", "さくらビル５階", "03-1234-5678",
                        "代表取締役", "桜井　一郎", nullptr, "営業部主任", "山田　花子", nullptr, nullptr, "卸売業", "30",
                        "13101123456000", "新宿"},
                       1, true);

    // ---- 作成・改訂: 就業規則 on the list, its preamble and every chapter.
    putOnList(road, main, 0, {s("就業規則")}, "list-add");
    compose(road, main, 0, s("就業規則"), true, "rules", true);
    road.shot(&main, "main-after-compose");

    // ---- データをWordへ送る: 置換 before a date, then the date; 置換 before the regulations
    // it refers to are built.
    const Choice shugyou{0, 0, s("就業規則")};
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        road.shot(w, "export-open");
        choose(w, shugyou);
        click(w->Command5);  // データ作成
        click(w->Command4);  // 置換: 日付のデータがありません。
        effectiveDate(road, w, "2026/4/1", true);
        click(w->Command4);  // 置換: 他の規則・規程等を参照している条文があります。
        road.shot(w, "export-refused");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    // ---- The regulations it refers to: 賃金規程, 育児・介護休業規程, 退職金規程 in である調,
    // the 36協定 in ですます調; each composed whole and built.
    putOnList(road, main, 0, {s("賃金規程"), s("育児・介護休業規程"), s("退職金規程")}, nullptr);
    putOnList(road, main, 1, {s("時間外・休日労働協定")}, "list-add-polite");
    for (const char* name : {"賃金規程", "育児・介護休業規程", "退職金規程"})
        compose(road, main, 0, s(name), false, nullptr, false);
    compose(road, main, 1, s("時間外・休日労働協定"), true, "agreement", false);

    const Choice kyoutei{1, 1, s("時間外・休日労働協定")};
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        for (const char* name : {"賃金規程", "育児・介護休業規程", "退職金規程"}) {
            choose(w, {0, 0, s(name)});
            click(w->Command5);  // データ作成
        }
        // The 36協定: its date and phrases, then the three steps.
        choose(w, kyoutei);
        road.shot(w, "export-agreement");
        effectiveDate(road, w, "2026/4/1", false);
        phraseValues(road, w, "00", "0002", {"受注の集中、納期の切迫", "営業事務、出荷作業", "１０"}, "phrases-agreement");
        buildReplaceSend(road, w, files, "36kyoutei.docx", "export-agreement-sent");
        (void)files.texts();
        // 就業規則 now.
        choose(w, shugyou);
        buildReplaceSend(road, w, files, "shuugyoukisoku.docx", "export-rules-sent");
        (void)files.texts();
        click(w->Command2);  // 閉じる
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    // ---- ディクショナリ管理: the user regulation; then on the list and composed.
    userRegulation(road, main);
    putOnList(road, main, 0, {s("安全衛生管理規程")}, "list-add-user");
    compose(road, main, 0, s("安全衛生管理規程"), true, "user", false);

    // ---- Its document; the phrase changed after 置換; the document again.
    const Choice anzen{0, 0, s("安全衛生管理規程")};
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        choose(w, anzen);
        effectiveDate(road, w, "2026/4/1", false);
        phraseValues(road, w, "70", "7001", {"毎月１回"}, "phrases-user");
        buildReplaceSend(road, w, files, "anzen-1.docx", "export-user-sent");
        QStringList texts = files.texts();
        EXPECT_TRUE(texts.contains(s("この規程は、株式会社さくら商事の従業員の安全と健康を確保するために必要な事項を定める。")))
            << texts.join('\n').toStdString();
        EXPECT_TRUE(texts.filter(s("会社は、毎月１回安全衛生委員会を開催し、前条の目的を達する")).size() == 1)
            << texts.join('\n').toStdString();
        phraseValues(road, w, "70", "7001", {"２か月に１回"}, "phrases-user-changed");
        click(w->Command4);  // 置換: refused, データ作成 first
        road.shot(w, "export-replace-refused");
        buildReplaceSend(road, w, files, "anzen-2.docx", "export-user-sent-again");
        texts = files.texts();
        EXPECT_TRUE(texts.filter(s("会社は、２か月に１回安全衛生委員会を開催し、前条の目的を達する")).size() == 1)
            << texts.join('\n').toStdString();
        // The number of workers changed from the settings: the advice that follows.
        road.then("frmKakusyusettei", [&](QDialog* d) {
            auto* k = static_cast<company::frmKakusyusettei*>(d);
            click(k->Command1);  // 基本設定の編集
            click(k->Command2);  // 閉じる
        });
        road.then("frmKihon", [&](QDialog* d) {
            auto* k = static_cast<company::frmKihon*>(d);
            retype(k->Text1[13], "32");
            road.shot(k, "kihon-from-settings");
            click(k->Command1);  // 更新
        });
        click(w->Command7);
        // The notification with the opinion letter.
        click(w->Option4[2]);
        road.shot(w, "export-notification");
        click(w->Command1);
        road.shot(w, "export-notification-sent");
        files.keep("todoke.docx");
        (void)files.texts();
        click(w->Command2);
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    // ---- An Excel list of 就業規則's phrases.
    road.then("frmMakesentaku", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option1[0]);
        click(w->Option2[0]);
        pickItem(w->DataList1, s("就業規則"));
        click(w->Command5);  // 埋込語句
        road.shot(w, "list-excel");
        files.keep("goku.xlsx");
        click(w->Command2);
    });
    click(main.Command2);
    EXPECT_TRUE(road.done());

    // ---- A second company, the user regulation imported from the first.
    newCompany(road, main, kSecond, false);
    chooseCompany(road, main, kSecond, false);
    companyInformation(road, main, {kSecond, nullptr, nullptr, nullptr, nullptr, "代表取締役", "緑川　次郎"}, 1, false);
    road.then("frmCopy01", [&](QDialog* d) {
        auto* w = static_cast<importing::frmCopy01*>(d);
        pickItem(w->List1, s(kFirst));
        road.shot(w, "import-company");
        click(w->Command2);  // 次へ
        click(w->Command3);  // 閉じる
    });
    road.then("frmCopy02", [&](QDialog* d) {
        auto* w = static_cast<importing::frmCopy02*>(d);
        click(w->Option1[0]);
        road.shot(w, "import-style");
        click(w->Command1);  // 次へ
        QTest::keyClick(w, Qt::Key_Escape);  // as 閉じる: back to the company page
    });
    road.then("frmCopy03", [&](QDialog* d) {
        auto* w = static_cast<importing::frmCopy03*>(d);
        click(w->Option2[0]);  // 規則・規程
        pickCode(w->DataCombo1, s("70"));
        road.shot(w, "import-element");
        click(w->Command1);  // データ取込
        road.shot(w, "import-done");
        QTest::keyClick(w, Qt::Key_Escape);  // as 閉じる: back to the style page
    });
    click(main.Command5);
    EXPECT_TRUE(road.done());
    putOnList(road, main, 0, {s("安全衛生管理規程")}, "second-list-add");
    compose(road, main, 0, s("安全衛生管理規程"), true, nullptr, false);
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        choose(w, anzen);
        effectiveDate(road, w, "2026/10/1", false);
        buildReplaceSend(road, w, files, "second-anzen.docx", "second-export-sent");
        const QStringList texts = files.texts();
        EXPECT_TRUE(texts.contains(s("この規程は、株式会社みどり工業の従業員の安全と健康を確保するために必要な事項を定める。")))
            << texts.join('\n').toStdString();
        click(w->Command2);
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    qInfo().noquote() << "files:\n  " + files.kept().join(QStringLiteral("\n  "));
    qInfo().noquote() << "boxes:\n  " + boxes.seen().join(QStringLiteral("\n  "));
    gBoxes = nullptr;
    ui::setMainWindow(nullptr);
    gMainForm = nullptr;
}
