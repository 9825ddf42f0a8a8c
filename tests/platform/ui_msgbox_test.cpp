// Message boxes break their lines where a reader would: Japanese has no spaces, and a box
// left to itself breaks anywhere, inside a word too (「…くださ|い。」, 「労働組|合」).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <optional>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/MessageText.h"
#include "platform/ui/MsgBox.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QStringList lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* t : l) out << s(t);
    return out;
}

// Every character one unit wide, or (twoWidths) half-width ones one unit and the others two,
// as a font draws them; a line of at most `units`.
QStringList broken(const char* text, int units, bool twoWidths = false) {
    return ui::messageLines(s(text), units, [twoWidths](const QString& t) {
        if (!twoWidths) return static_cast<int>(t.size());
        int w = 0;
        for (QChar c : t)
            if (!c.isLowSurrogate()) w += c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
        return w;
    });
}

TEST(MessageLines, BreakAfterClausesAndBetweenPhrasesNeverInsideAWord) {
    const struct {
        const char* text;
        int chars;
        QStringList expected;
        bool twoWidths = false;
    } cases[] = {
        {"処理する会社を指定してください。", 40, lines({"処理する会社を指定してください。"})},
        {"処理する会社を指定してください。", 12, lines({"処理する会社を", "指定してください。"})},
        // Its own line ends stay, in any of their forms; an empty line too.
        {"一行目\r二行目\r\n\n四行目", 40, lines({"一行目", "二行目", "", "四行目"})},
        {"労働組合の代表者と使用者との書面による協定を締結し、労働基準監督署長に届け出なければなりません。", 20,
         lines({"労働組合の代表者と使用者との書面による", "協定を締結し、労働基準監督署長に", "届け出なければなりません。"})},
        {"労働組合の代表者と使用者との書面による協定を締結し、労働基準監督署長に届け出なければなりません。", 8,
         lines({"労働組合の", "代表者と", "使用者との", "書面による協定を", "締結し、", "労働基準監督署長に",
                "届け出なければなりません。"})},
        // A clause wider than a line stays whole on a line of its own.
        {"データベースの処理に失敗しました。他の処理が使用中です。", 6,
         lines({"データベースの", "処理に", "失敗しました。", "他の処理が", "使用中です。"})},
        // A run with no break of its own breaks where the line is full, never before a closing
        // mark.
        {"労働基準監督署長届出書類一式保管場所一覧表作成担当者氏名』に", 8,
         lines({"労働基準監督署長", "届出書類一式保管", "場所一覧表作成担当者氏名』に"})},
        {"一二三』のうちのうちのうちのう", 3, lines({"一二", "三』の", "うちの", "うちの", "うちのう"})},
        // Never before a closing mark or a small kana; a path breaks after its separators.
        {"『/home/利用者/ドキュメント/株式会社サンプル/就業規則.docx』に書き込めません。", 24,
         lines({"『/home/利用者/ドキュメント/", "株式会社サンプル/就業規則.docx』に", "書き込めません。"})},
        {"［指定］を押してください。会社名を選択し、「指定」を押して", 10,
         lines({"［指定］を", "押してください。", "会社名を選択し、", "「指定」を押して"})},
        // In characters of two widths: each line as wide as fits, a phrase wider than a line on
        // a line of its own, a run without a break at the width, blanks at a break dropped.
        {"処理する会社を指定してください。", 32, lines({"処理する会社を指定してください。"}), true},
        {"処理する会社を指定してください。", 31, lines({"処理する会社を", "指定してください。"}), true},
        {"ファイル report_2026.docx を開けません。", 30, lines({"ファイル report_2026.docx を", "開けません。"}), true},
        {"Cannot open the file because another program uses it.", 20,
         lines({"Cannot open the", "file because", "another program", "uses it."}), true},
        {"『就業規則』の第３条（定義）に「前項」があります。", 16,
         lines({"『就業規則』の", "第３条（定義）に", "「前項」があります。"}), true},
        {"ｶｲｼｬﾒｲｦｼﾃｲｼﾃｸﾀﾞｻｲ。会社名を指定してください。", 20,
         lines({"ｶｲｼｬﾒｲｦｼﾃｲｼﾃｸﾀﾞｻｲ。", "会社名を", "指定してください。"}), true},
        // A run exactly twice the width stays whole; one character more breaks at the width.
        {"労働基準監督署長届出書類", 12, lines({"労働基準監督署長届出書類"}), true},
        {"労働基準監督署長届出書類一", 12, lines({"労働基準監督", "署長届出書類一"}), true},
        {"𠮷野家の𠮷田さんの会社を指定してください。", 12, lines({"𠮷野家の", "𠮷田さんの", "会社を", "指定してください。"}), true},
        {"A  B   C", 3, lines({"A", "B", "C"}), true},
        // The Codes the row views show stay with the name before them; a Code after its colon.
        {"参照している箇所：第２４条第３項〔条0024・項04〕の◆0204◆", 18,
         lines({"参照している箇所：", "第２４条第３項〔条0024・項04〕の◆0204◆"})},
        {"取り込めない値がある列はCode：01です。", 17, lines({"取り込めない値がある列は", "Code：01です。"})},
        {"項Code：01、号Code：02", 7, lines({"項Code：01、", "号Code：02"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(broken(c.text, c.chars, c.twoWidths).join(QLatin1Char('|')).toStdString(),
                  c.expected.join(QLatin1Char('|')).toStdString());
    }
    // The line end the procedures write their messages with is one of them.
    EXPECT_EQ(ui::messageLines(s("一行目") + ui::CR + s("二行目"), 40, [](const QString& t) { return int(t.size()); }),
              lines({"一行目", "二行目"}));
}

// A phrase joined by no-break spaces (a word and its number: 「Code 7000以上」) never breaks
// inside, where the same phrase with a plain blank breaks at the blank.
TEST(MessageLines, APhraseJoinedByNoBreakSpacesStaysOnOneLine) {
    EXPECT_EQ(ui::unbroken(s("Code 7000以上")), s("Code\u00A07000以上"));
    EXPECT_EQ(broken("ユーザーが作成した条（Code 7000以上）だけです。", 28, true),
              lines({"ユーザーが作成した条（Code", "7000以上）だけです。"}));
    EXPECT_EQ(broken("ユーザーが作成した条（Code\u00A07000以上）だけです。", 28, true),
              lines({"ユーザーが作成した条", "（Code\u00A07000以上）だけです。"}));
}

// A phrase made unbroken keeps its words as they were, joined so that no line breaks between
// them: each blank a no-break space, each full-width blank held to what follows it (none after
// the last character). In a message broken a little narrower than the phrase it stays whole on
// one line, where the phrase as typed breaks at its blank.
TEST(MessageLines, AnUnbrokenPhraseStaysWholeOnOneLine) {
    const struct {
        const char* phrase;
        const char* joined;
        int width;  // narrower than the phrase, a line's width of characters
    } cases[] = {
        {"Code 7000以上", "Code\u00A07000以上", 9},
        {"A  B", "A\u00A0\u00A0B", 3},
        {"第１条　目的", "第１条　\u2060目的", 5},
        {"総則　　第２章", "総則　\u2060　\u2060第２章", 5},
        // Nothing to join.
        {"事業所名　", "事業所名　", 0},
        {"2020/2/30", "2020/2/30", 0},
        {"", "", 0},
    };
    auto linesOf = [](const QString& phrase, int width) {
        return ui::messageLines(s("次の値を確かめてください：") + phrase + s("を直してください。"), width,
                                [](const QString& t) { return static_cast<int>(t.size()); });
    };
    auto holds = [](const QStringList& lines, const QString& phrase) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(phrase); });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const QString phrase = s(c.phrase), joined = ui::unbroken(phrase);
        EXPECT_EQ(joined, s(c.joined));
        // Drawn as typed: a joiner shows nothing, a no-break space is a blank.
        EXPECT_EQ(QString(joined).remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' ')), phrase);
        if (joined == phrase) continue;
        const int width = c.width;
        EXPECT_TRUE(holds(linesOf(joined, width), joined)) << linesOf(joined, width).join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(holds(linesOf(phrase, width), phrase)) << linesOf(phrase, width).join(QLatin1Char('|')).toStdString();
    }
}

// Breaking a text measures each of its characters a few times, not once for every line before
// it, and looks for the breaks of a line no further than twice its width: a value of 200,000
// characters (a crafted one froze the window for minutes) is broken with its lines as ever.
TEST(MessageLines, ALongTextIsMeasuredAndSearchedAFewTimesOverNotOncePerLine) {
    constexpr int kLength = 200000;
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"no break of its own", QString(kLength, QChar(0x5B57))},
        {"letters without a blank", QString(kLength, QLatin1Char('A'))},
        {"a closing mark after each character", s("字」").repeated(kLength / 2)},
        {"a break after every clause", s("規定し、").repeated(kLength / 4)},
        {"phrases of kanji after kana", s("会社を指定して").repeated(kLength / 7)},
        {"a path", s("/規程").repeated(kLength / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 measured = 0, looked = 0;
        const QStringList out = ui::messageLines(
            c.text, 36,
            [&](const QString& t) {
                measured += t.size();
                return static_cast<int>(t.size());
            },
            &looked);
        EXPECT_EQ(out.join(QString()), c.text);
        EXPECT_GT(out.size(), c.text.size() / 72);
        for (const QString& line : out) EXPECT_LE(line.size(), 72) << line.left(80).toStdString();
        EXPECT_LT(measured, 40 * c.text.size()) << measured;
        // Each line's search: the line, up to a line more for a phrase wider than one, and the
        // line again for where a run without breaks is full.
        EXPECT_LE(looked, 3 * 36 * out.size()) << looked << " for " << out.size() << " lines";
    }
}

// The box shows those lines, each whole on its line: the box does not break them again.
TEST(MessageLines, TheBoxShowsEveryLineWhole) {
    const QString text = s("時間外労働及び休日労働に関する協定の届出には、労働組合の代表者と使用者との書面による協定を"
                           "締結し、所轄の労働基準監督署長に届け出ることが必要です。\r処理する会社を指定してください。");
    QStringList shown;
    bool whole = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text().split(QLatin1Char('\n'));
        whole = true;
        for (const QString& line : shown)
            whole = whole && label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
        box->accept();
    });
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, s("確認"));
    ASSERT_GT(shown.size(), 2);
    EXPECT_EQ(shown.join(QString()), QString(text).remove(QLatin1Char('\r')));
    EXPECT_EQ(shown.last(), s("処理する会社を指定してください。"));
    for (const QString& line : shown) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.contains(QLatin1Char('\r')));
        // Each line ends at a clause, a phrase or the text's own line end.
        const QChar end = line.back();
        EXPECT_TRUE(end == QChar(0x3001) || end == QChar(0x3002) || end.unicode() >= 0x3041 && end.unicode() <= 0x309F);
    }
    EXPECT_TRUE(whole);
}

// Every box fits the screen: a text too long for it scrolls between the icon and the buttons,
// and stays whole, selectable as in any box; a short one shows as it is.
TEST(MessageLines, EveryBoxFitsTheScreenAndALongTextScrolls) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Twice as many lines as the screen is high.
    QStringList many;
    const int lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
    for (int i = 1; many.size() * lineHeight < 2 * screen.height(); ++i)
        many << s("第%1条（テレワーク）第１項の◆0107◆（参照先：第%2条）").arg(i).arg(i + 1);
    const struct {
        const char* name;
        QString text;
        ui::Buttons buttons;
        bool scrolls;
    } cases[] = {
        {"short", s("処理する会社を指定してください。"), ui::Buttons::OK, false},
        {"long, OK", many.join(QLatin1Char('\n')), ui::Buttons::OK, true},
        {"long, three buttons", s("次の項目を選択解除します。\n") + many.join(QLatin1Char('\n')),
         ui::Buttons::YesNoCancel, true},
    };
    std::optional<Qt::TextInteractionFlags> asInAnyBox;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QRect frame;
        std::vector<std::pair<QString, QRect>> buttons;
        QString shown;
        Qt::TextInteractionFlags flags;
        int scrollRange = -1;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            frame = box->frameGeometry();
            for (QAbstractButton* b : box->buttons())
                buttons.emplace_back(b->text(), QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shown = label->text();
            flags = label->textInteractionFlags();
            if (auto* area = box->findChild<QScrollArea*>()) scrollRange = area->verticalScrollBar()->maximum();
            box->reject();
        });
        ui::MsgBox(c.text, c.buttons, ui::Icon::Information, s("確認"));
        EXPECT_TRUE(screen.contains(frame)) << frame.height() << " of " << screen.height();
        EXPECT_EQ(buttons.size(), c.buttons == ui::Buttons::OK ? 1u : 3u);
        for (const auto& [text, place] : buttons) EXPECT_TRUE(screen.contains(place)) << text.toStdString();
        EXPECT_EQ(shown.split(QLatin1Char('\n')).last(), c.text.split(QLatin1Char('\n')).last());
        if (!asInAnyBox) asInAnyBox = flags;
        EXPECT_EQ(flags, *asInAnyBox);
        EXPECT_EQ(scrollRange > 0, c.scrolls) << scrollRange;
    }
}

// Around the height where a text begins to scroll, line by line: the last box that shows its
// text whole and the first ones that scroll fit the screen with their buttons, and with the
// title bar a window manager puts above them (where none is drawn here, the style's height
// of one).
TEST(MessageLines, BoxesAroundTheHeightWhereTheTextScrollsFitTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Shown {
        QRect frame, ok;
        bool scrolls = false;
        int titleBar = 0;  // what the frame does not hold of a title bar the style's height
    };
    auto show = [](int n) {
        QStringList many;
        for (int i = 1; i <= n; ++i) many << s("第%1条の◆0107◆").arg(i);
        Shown shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown.frame = box->frameGeometry();
            shown.titleBar = std::max(0, box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box) -
                                             (box->geometry().top() - shown.frame.top()));
            QAbstractButton* b = box->buttons().value(0);
            ASSERT_NE(b, nullptr);
            shown.ok = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (auto* area = box->findChild<QScrollArea*>()) shown.scrolls = area->verticalScrollBar()->maximum() > 0;
            box->reject();
        });
        ui::MsgBox(many.join(QLatin1Char('\n')), ui::Buttons::OK, ui::Icon::Information, s("確認"));
        return shown;
    };
    // The fewest lines that scroll, between one line and four screens of them.
    int whole = 1, scrolling = 4 * screen.height() / QFontMetrics(QApplication::font()).lineSpacing();
    ASSERT_FALSE(show(whole).scrolls);
    ASSERT_TRUE(show(scrolling).scrolls);
    while (scrolling - whole > 1) {
        const int middle = (whole + scrolling) / 2;
        (show(middle).scrolls ? scrolling : whole) = middle;
    }
    for (int n = whole; n <= scrolling + 2; ++n) {
        SCOPED_TRACE(n);
        const Shown shown = show(n);
        EXPECT_EQ(shown.scrolls, n > whole);
        EXPECT_TRUE(screen.contains(shown.frame)) << shown.frame.bottom() << " below " << screen.bottom();
        EXPECT_TRUE(screen.contains(shown.ok)) << shown.ok.bottom() << " below " << screen.bottom();
        EXPECT_LE(shown.frame.height() + shown.titleBar, screen.height());
    }
}

// A question before losing what the clerk made, as a person answers it: いいえ is the default
// button, so that Enter (either key) keeps everything, as Esc and いいえ do; only はい, clicked or
// pressed by its access key, says to go on. The responder is told the same.
TEST(MessageBoxes, AQuestionBeforeLosingGoesOnOnlyWhenはいIsChosen) {
    enum class Way { Return, Enter, Escape, AccessKeyYes, AccessKeyNo, ClickYes, ClickNo };
    const struct {
        const char* way;
        Way how;
        bool goesOn;
    } cases[] = {
        {"Return", Way::Return, false},          {"the keypad's Enter", Way::Enter, false},
        {"Esc", Way::Escape, false},             {"Alt+Y", Way::AccessKeyYes, true},
        {"Alt+N", Way::AccessKeyNo, false},      {"a click on はい", Way::ClickYes, true},
        {"a click on いいえ", Way::ClickNo, false},
    };
    const QString question = s("『別会社』を削除します。\r") + ui::cannotBeUndone(s("削除したデータ"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QString shownDefault;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // As a person answers it: once it is in front.
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            if (box->defaultButton()) shownDefault = box->defaultButton()->text();
            switch (c.how) {
                case Way::Return: QTest::keyClick(box, Qt::Key_Return); break;
                case Way::Enter: QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier); break;
                case Way::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
                case Way::AccessKeyYes: QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier); break;
                case Way::AccessKeyNo: QTest::keyClick(box, Qt::Key_N, Qt::AltModifier); break;
                case Way::ClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
                case Way::ClickNo: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
            }
            // An access key clicks its button a moment later.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); })) {
                ADD_FAILURE() << "the box stayed";
                box->reject();
            }
        });
        EXPECT_EQ(ui::askBeforeLosing(question, s("会社削除の確認")), c.goesOn);
        EXPECT_EQ(shownDefault, s("いいえ(&N)"));
    }
    std::optional<ui::Message> received;
    ui::setMsgBoxResponder([&](const ui::Message& m) {
        received = m;
        return m.defaultAnswer;
    });
    EXPECT_FALSE(ui::askBeforeLosing(question, s("会社削除の確認"), ui::Icon::Exclamation));
    ui::setMsgBoxResponder({});
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, question);
    EXPECT_EQ(received->title, s("会社削除の確認"));
    EXPECT_EQ(received->buttons, ui::Buttons::YesNo);
    EXPECT_EQ(received->icon, ui::Icon::Exclamation);
    EXPECT_EQ(received->defaultAnswer, ui::Answer::No);
}

// A box that reports an error never shows without its icon, whatever icon its caller gave: one
// whose title names an error or a failure, and the box of a change taken back. Given none, or
// one that says no error (information, question), it shows the critical icon; the warning icon
// stays. Every other box shows the icon it was given.
TEST(MessageBoxes, EveryBoxReportingAnErrorShowsItsIcon) {
    const ui::Icon given[] = {ui::Icon::None, ui::Icon::Critical, ui::Icon::Question, ui::Icon::Exclamation,
                              ui::Icon::Information};
    const struct {
        const char* title;
        bool error;
    } titles[] = {{"エラー", true},   {"入力エラー", true},     {"入力のエラー", true},   {"Word出力エラー", true},
                  {"更新エラー", true}, {"データ最適化失敗", true}, {"取消", true},           {"確認", false},
                  {"削除の確認", false}, {"処理完了", false},      {"作成順序", false}};
    for (const auto& t : titles)
        for (ui::Icon icon : given) {
            SCOPED_TRACE(std::string(t.title) + " " + std::to_string(int(icon)));
            const ui::Icon expected =
                t.error && icon != ui::Icon::Exclamation ? ui::Icon::Critical : icon;
            // As the tests' responder receives it.
            std::optional<ui::Icon> received;
            ui::setMsgBoxResponder([&](const ui::Message& m) {
                received = m.icon;
                return ui::Answer::OK;
            });
            ui::MsgBox(s("処理中にエラーが発生しました。"), ui::Buttons::OK, icon, s(t.title));
            ui::setMsgBoxResponder({});
            EXPECT_EQ(received, expected);
            // As a person sees it.
            QMessageBox::Icon shown = QMessageBox::NoIcon;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                shown = box->icon();
                box->accept();
            });
            ui::MsgBox(s("処理中にエラーが発生しました。"), ui::Buttons::OK, icon, s(t.title));
            const QMessageBox::Icon drawn = expected == ui::Icon::Critical      ? QMessageBox::Critical
                                            : expected == ui::Icon::Exclamation ? QMessageBox::Warning
                                            : expected == ui::Icon::Question    ? QMessageBox::Question
                                            : expected == ui::Icon::Information ? QMessageBox::Information
                                                                                : QMessageBox::NoIcon;
            EXPECT_EQ(shown, drawn);
        }
}

}  // namespace
