// The road of a user's own article, driven as a person drives the program: from the main
// window through ディクショナリ管理 (a level, 次へ, an article and its paragraph with a phrase
// and a reference) to 作成・改訂 (the article inserted into 就業規則) and データをWordへ送る
// (the phrase's value, データ作成, 置換, Word). Each window is shown and clicked; a picture is
// taken at each step into KISOKU_SHOTS (road-NN-....png), with the Word document road.docx.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <functional>

#include "app/frmMain01.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "dictionary/CascadingLists.h"
#include "dictionary/frmDic03.h"
#include "dictionary/frmDic03_goku.h"
#include "dictionary/frmDic03_sansho.h"
#include "dictionary/frmDicsentaku.h"
#include "dictionary/frmDicsentakuSub.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "phrases/frmGokusentakuSub.h"
#include "phrases/frmGokusentaku_01.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class RoadShots : public ProgramFolder {};

// Each modal window goes to the next driver, shown and active like a person sees it.
class Road {
public:
    Road() {
        ui::setModalHook([this](QDialog* w) {
            // The window manager gives the activation back to the window below when this one
            // closes.
            QPointer<QWidget> below = QApplication::activeWindow();
            struct Back {
                QDialog* w;
                QPointer<QWidget>& below;
                ~Back() {
                    w->hide();
                    if (below) {
                        below->activateWindow();
                        (void)QTest::qWaitForWindowActive(below);
                    }
                }
            } back{w, below};
            w->show();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            if (auto* f = qobject_cast<ui::Form*>(w)) f->activate();
            const QString name = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
            EXPECT_FALSE(m_drivers.empty()) << "no driver for " << name.toStdString();
            if (m_drivers.empty()) return 0;
            auto d = std::move(m_drivers.front());
            m_drivers.pop_front();
            EXPECT_EQ(name, d.first) << "a window other than expected";
            if (name == d.first) d.second(w);
            return 0;
        });
    }
    ~Road() { ui::setModalHook({}); }
    void then(const char* window, std::function<void(QDialog*)> drive) { m_drivers.emplace_back(QString::fromLatin1(window), std::move(drive)); }
    void shot(QWidget* w, const char* name) {
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
        QDir().mkpath(dir);
        w->window()->grab().save(QDir(dir).filePath(QStringLiteral("road-%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(QString::fromLatin1(name))));
    }
    bool done() const { return m_drivers.empty(); }

private:
    std::deque<std::pair<QString, std::function<void(QDialog*)>>> m_drivers;
    int m_shots = 0;
};

// A click through the window where a person clicks: the centre of a button or a box, the
// mark of an option button or a check box.
void click(QWidget* w) {
    QWidget* top = w->window();
    QPoint at = w->rect().center();
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) at.setX(8);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
}

// Opens the list with a click, moves to the entry with the keyboard and takes it with Enter.
void pick(ui::DataCombo* c, const QString& text) {
    click(c);
    const int at = c->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << text.toStdString();
    c->view()->setCurrentIndex(c->view()->model()->index(at, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
}
void pickCode(ui::DataCombo* c, const QString& code) {
    click(c);
    int at = -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == code) at = i;
    ASSERT_GE(at, 0) << code.toStdString();
    c->view()->setCurrentIndex(c->view()->model()->index(at, 0));
    QTest::keyClick(c->view(), Qt::Key_Return);
}
void pickItem(QListWidget* l, const QString& text) {
    const auto items = l->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QWidget* top = l->window();
    const QRect r = l->visualItemRect(items.front());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, l->viewport()->mapTo(top, r.center()));
}

}  // namespace

TEST_F(RoadShots, AUserArticleFromTheDictionaryToWord) {
    MessageRecorder msgs;
    app::frmMain01 main;
    openCompany();  // as 会社指定 does: the main window's task buttons come alive
    QStringList opened;
    ui::setOpenRecorder([&](const QString& path) { opened << path; });
    // The effective date the document's 付則 prints (entered beforehand).
    gConn->execute(s("insert into 施行日 (文章形式Code, 規程Code, 年月日) values ('1', '01', '2026/4/1')"));

    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Road road;
    road.shot(&main, "main");

    // ---- ディクショナリ管理: the article 7000 in chapter 01, then its paragraph.
    road.then("frmDicsentaku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentaku*>(d);
        road.shot(w, "style-page");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDicsentakuSub", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDicsentakuSub*>(d);
        click(w->Option2[2]);  // 条
        pick(w->DataCombo1, s("就業規則"));
        pickCode(w->DataCombo2, s("01"));
        road.shot(w, "level-page-articles");
        click(w->Command1);
        // Back from the article editor: the paragraphs of the new article.
        click(w->Option2[3]);  // 項
        pickCode(w->DataCombo3, s("7000"));
        road.shot(w, "level-page-paragraphs");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmDic03", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        w->txtFields[1]->insert(s("届出の期限"));  // typed through the input method
        click(w->txtFields[2]);
        w->txtFields[2]->insert(s("届出の期限"));
        click(w->cmdUpdate);
        click(w->cmdLast);
        road.shot(w, "article-added");
        click(w->cmdClose);
    });
    road.then("frmDic03", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03*>(d);
        click(w->cmdAdd);
        click(w->txtFields[1]);
        w->txtFields[1]->insert(s("従業員は、"));
        click(w->cmdGoku);
        w->txtFields[1]->insert(s("日以内に、"));
        click(w->cmdSansho);
        w->txtFields[1]->insert(s("の定めによる届出をしなければならない。"));
        road.shot(w, "paragraph-typed");
        click(w->cmdUpdate);
        click(w->cmdLast);
        road.shot(w, "paragraph-added");
        click(w->cmdClose);
    });
    road.then("frmDic03_goku", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_goku*>(d);
        w->Text1->insert(s("届出の日数（数字のみ、単位：日）"));
        road.shot(w, "phrase-label");
        click(w->Command1);
    });
    road.then("frmDic03_sansho", [&](QDialog* d) {
        auto* w = static_cast<dictionary::frmDic03_sansho*>(d);
        click(w->Option2[2]);  // 条
        pick(w->lists().row(1).list, s("就業規則"));
        pickCode(w->lists().row(2).list, s("01"));
        pickCode(w->lists().row(3).list, s("0001"));
        road.shot(w, "reference-target");
        click(w->Command1);
    });
    click(main.Command4);
    EXPECT_TRUE(road.done());
    road.shot(&main, "main-again");

    // ---- 作成・改訂: 就業規則 on the list, its chapter 01, then the new article after the last
    // article of the chapter.
    auto lineOf = [](composition::frmMakesentakuSub* v, const QString& code) {
        for (int line = 0; line < v->rowCount(); ++line)
            if (v->shownCode(line) == code) return line;
        return -1;
    };
    auto act = [&](composition::frmMakesentakuSub* v, int line, const char* action) {
        v->scrollTo(line);
        const int k = v->elementOf(line);
        click(v->Option1[k]);
        pickCode(v->DataCombo1[k], s(action));
        click(v->Command1);
    };
    road.then("frmMakesentaku", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        click(w->Option2[1]);  // リストに追加
        pickItem(w->DataList1, s("就業規則"));
        click(w->Command1);
        click(w->Option2[0]);  // データ作成
        pickItem(w->DataList1, s("就業規則"));
        road.shot(w, "regulation-list");
        click(w->Command1);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        act(v, 0, "4");  // a chapter below the title
    });
    road.then("frmMakesentaku_tsuika", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku_tsuika*>(d);
        pickCode(w->DataCombo1, s("01"));
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        act(v, lineOf(v, s("0005")), "4");  // an article after the chapter's last
    });
    road.then("frmMakesentaku_tsuika", [&](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku_tsuika*>(d);
        click(w->Option1[2]);  // ユーザー作成データのみ表示
        pickCode(w->DataCombo1, s("7000"));
        road.shot(w, "insert-dialog");
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmMakesentakuSub", [&](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        v->scrollTo(lineOf(v, s("7000")));
        road.shot(v, "composition");
        click(v->Command2);
    });
    click(main.Command2);
    EXPECT_TRUE(road.done());

    // ---- データをWordへ送る: the phrase's value, データ作成, 置換, Word.
    road.then("frmExport", [&](QDialog* d) {
        auto* w = static_cast<exporting::frmExport*>(d);
        click(w->Option4[0]);
        click(w->Option2[0]);
        pickItem(w->DataList1, s("就業規則"));
        click(w->Command6);  // 埋込語句の設定
        click(w->Command5);  // データ作成
        click(w->Command4);  // 設定項目の置換
        click(w->Command1);  // データをWordへ送る
        road.shot(w, "export");
        click(w->Command2);
    });
    road.then("frmGokusentakuSub", [&](QDialog* d) {
        auto* w = static_cast<phrases::frmGokusentakuSub*>(d);
        pickCode(w->DataCombo2, s("01"));
        pickCode(w->DataCombo3, s("7000"));
        click(w->Command1);
        click(w->Command2);
    });
    road.then("frmGokusentaku_01", [&](QDialog* d) {
        auto* w = static_cast<phrases::frmGokusentaku_01*>(d);
        click(w->Text1[0]);
        QTest::keyClick(w->Text1[0], Qt::Key_A, Qt::ControlModifier);  // the marker a new phrase shows
        w->Text1[0]->insert(s("１４"));
        road.shot(w, "phrase-value");
        click(w->Command2);
        click(w->Command3);
    });
    click(main.Command3);
    EXPECT_TRUE(road.done());

    // What the program said on the way, and the document it wrote.
    qInfo().noquote() << "messages:" << msgs.texts().join(s(" / "));
    ASSERT_EQ(opened.size(), 1);
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
    QFile::remove(QDir(dir).filePath(s("road.docx")));
    EXPECT_TRUE(QFile::copy(opened.front(), QDir(dir).filePath(s("road.docx"))));
}
