// Pictures of message boxes and of the lists that show a choice, for a person to look at,
// made by scripts/shots into the folder it is given (KISOKU_SHOTS).

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "company/frmDBSentaku.h"
#include "company/frmSaiteki.h"
#include "composition/Compose.h"
#include "composition/KiteiList.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "export/frmExport.h"
#include "import/Import.h"
#include "import/frmCopy01.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Opener.h"
#include "globals/Globals.h"
#include "platform/ui/MsgBox.h"
#include "support/Fixtures.h"

using namespace testing_support;

namespace {

// Adds nothing to ProgramFolder. A fixture class of its own groups these tests under one name, so
// a test filter on MessageShots runs them alone.
class MessageShots : public ProgramFolder {};

// Gives the full file name of a picture. With KISOKU_SHOTS unset, msgbox-path becomes
// /tmp/shots/msgbox-path.png. The default stands in only for an unset variable, not for one that
// is set but empty.
QString shotPath(const QString& name) {
    const QString dir = qEnvironmentVariable("KISOKU_SHOTS", QStringLiteral("/tmp/shots"));
    // Saving a pixmap does not create folders, so the folder has to exist first. mkpath also
    // succeeds when it is already there, so repeating it for each picture does no harm.
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".png"));
}

// Shows the message as the user sees it and saves its picture.
void shootMessage(const QString& text, ui::Icon icon, const QString& title, const QString& name) {
    // Queued before the box is opened, because the call that shows a modal box returns only once
    // the box is closed. The zero delay lets the callback run inside the box's own event loop,
    // when the box is already up. The name is captured by value, so the callback does not depend
    // on the caller's string.
    QTimer::singleShot(0, [name] {
        // The box is created inside ui::MsgBox and no pointer to it comes back, so it is looked up
        // as the active modal widget. The cast gives null when no modal window is up or when it is
        // not a QMessageBox; then nothing is pictured or closed.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The picture must be taken before accept(), while the box is still showing. grab()
        // renders the widget itself, without the frame and title bar that the window system draws.
        box->grab().save(shotPath(name));
        // Ends the box's event loop, so that ui::MsgBox returns and the next message can be shown.
        // Without it the test would wait for a person to press OK.
        box->accept();
    });
    // Blocks until the callback queued above has closed the box, so successive calls show and
    // picture their messages strictly one after another.
    ui::MsgBox(text, ui::Buttons::OK, icon, title);
}

}  // namespace

// A question whose はい deletes what the clerk made, as it shows: いいえ its default button.
TEST_F(MessageShots, AQuestionThatDeletesAsksWithNoFirst) {
    // The same steps as in shootMessage, written out because ui::askBeforeLosing puts up the box
    // itself, with its own buttons, and because this box is to be left without agreeing.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box->grab().save(shotPath(QStringLiteral("msgbox-losing-question")));
        // Closes the question without pressing はい. No answer is read here and no company is open,
        // so the test shows the question and nothing is replaced.
        box->reject();
    });
    // The question itself is a literal, while the warning and the note after it come from
    // ui::cannotBeUndone and composition::takingOffNote. A change to the wording of those two
    // therefore shows in this picture, but a change to the question made elsewhere has to be
    // copied here by hand.
    ui::askBeforeLosing(QStringLiteral("である調の同Codeの規則・規程がデータ作成済です。\rそのデータを未選択の状態に戻し、"
                                       "ですます調のデータと置き換えますか？\r\r※である調はリストから外します！\r") +
                            ui::cannotBeUndone(QStringLiteral("である調の作成データ")) + QStringLiteral("\r") +
                            composition::takingOffNote(QStringLiteral("である調の「社内規程」")),
                        QStringLiteral("置換の確認"));
}

// Works through a table of literal texts first, then messages put together by
// importing::completionMessage, then two more literals. To add a plain message, add a row to the
// table. The name becomes the file name, so it must be unique in the output folder: a second
// picture of the same name would overwrite the first.
TEST_F(MessageShots, LongMessages) {
    const struct {
        const char* name;
        const char* text;
        ui::Icon icon;
    } messages[] = {
        {"msgbox-irregular",
         "Codeの変更・削除を行うと連続処理ができない場合があります。\rこのメッセージがでたら、一度フォームを閉じて、"
         "再び開いてください。\r処理を終了する場合は、閉じてください。",
         ui::Icon::Exclamation},
        {"msgbox-no-paragraph",
         "「項」が１つも登録されていません。\rこの条を選択解除し、先にディクショナリで追加登録をしてください。\r"
         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
         "その後、メイン画面の［作成・改訂］で文章形式「である調」を選び、一覧の「就業規則」を選んで［次へ］を押し、"
         "条までの設定で同条を追加することで項以下のデータも追加されます。",
         ui::Icon::Critical},
        {"msgbox-agreement",
         "時間外労働及び休日労働に関する協定の届出には、労働組合の代表者と使用者との書面による協定を締結し、"
         "所轄の労働基準監督署長に届け出ることが必要です。",
         ui::Icon::Information},
        {"msgbox-path",
         "『/root/Documents/株式会社サンプル/時間外労働・休日労働に関する協定届 (2).docx』に書き込めません。"
         "ディスクの空きが足りません。",
         ui::Icon::Critical},
        {"msgbox-database",
         "データベースの処理に失敗しました。\nデータベースの表や項目がこの処理に合いません。", ui::Icon::Critical},
        {"msgbox-basic-unchosen",
         "4行目の基本語句が選ばれていません。［設定］で基本語句を選ぶか、種別を「文章」に戻してください。",
         ui::Icon::Critical},
        {"msgbox-title-alone",
         "「在宅勤務規程」には、題名のほかに組み立てた内容がありません。"
         "［作成・改訂］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。"
         "それから、次の順に組み立ててください。\r"
         "１．メイン画面の［作成・改訂］を開き、文章形式「である調」を選び、処理区分は「データ作成」のままにします。\r"
         "２．「在宅勤務規程」を選んで［次へ］を押します。\r"
         "３．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
         "４．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
         "５．条までの設定を［閉じる］で閉じ、メイン画面の［データをWordへ送る］で「在宅勤務規程」を選んで、"
         "もう一度［データ作成］を押します。",
         ui::Icon::Critical},
        {"msgbox-no-document-data",
         "ですます調の「賃金控除協定」には、文書のデータがありません。\r"
         "この画面で「賃金控除協定」を選んだまま、［データ作成］、［設定項目の置換］の順に押してから"
         "［データをWordへ送る］を押してください。\r"
         "である調の文書のデータはあります。である調で作るときは、文章形式「である調」で「賃金控除協定」を選び直してください。",
         ui::Icon::Critical},
        {"msgbox-list-not-composed",
         "「退職金規程」には、作成・改訂で組み立てた内容がないので、一覧にするものがありません。"
         "次の順に組み立ててから、もう一度［参照条文番号］を押してください。\r"
         "１．この画面の処理区分「リストに追加」を選び、「退職金規程」を選んで［更新］を押します。\r"
         "２．処理区分「データ作成」を選び、「退職金規程」を選んで［次へ］を押します。\r"
         "３．条までの設定の一番上の行で、「前文を追加」か「章を追加」を選びます。\r"
         "４．［処理］を押して追加します。章を追加すると、その章の条も一緒に入ります。\r"
         "５．条までの設定を［閉じる］で閉じ、メイン画面の［作成・改訂］で「退職金規程」を選んで、もう一度［参照条文番号］を押します。",
         ui::Icon::Critical},
        {"msgbox-shows-nothing",
         "次の箇所が空なので、データを作成できません。\r"
         "基本設定の事業所名：空白や見えない文字（U+3000）だけ\r"
         "第３２条第１項第４号〔条0032・項01・号04〕の埋込語句「年末年始の休日」〔語句0010〕\r"
         "第３２条第１項第５号〔条0032・項01・号05〕の埋込語句「夏季休日」〔語句0011〕：空白や見えない文字（U+3000）だけ\r"
         "第２章〔章02〕の章名（章）：空白や見えない文字（U+200B）だけ\r"
         "この画面で、次の順に入力してください。\r"
         "１．基本設定：［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、事業所名を入力し"
         "（入力しない項目は空にします）、［更新］を押して、「各種設定」を［閉じる］で閉じます。\r"
         "２．第３２条〔条0032〕：［埋込語句の設定］を押し、章「労働時間、休憩及び休日」、条「休日」を選んで［次へ］を押し、"
         "Code 0010、0011の欄を入力し（入力しないときは空にします）、［更新］を押して［はい］で閉じ、「語句設定（条の指定）」を"
         "［閉じる］で閉じます。\r"
         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「データエクスポート」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、作成したデータは失われません。\r"
         "それから、メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、次の順に入力してください。"
         "一つ入力したら、開いた設定の画面を［閉じる］で閉じて、種別を選ぶ画面に戻ります。\r"
         "１．第２章〔章02〕：種別「章」を選び、規則・規程「就業規則」を選んで［次へ］を押し、「章」の設定でCode 02の行を選んで"
         "［編集］を押し、章を入力して［更新］します。\r"
         "そのあと、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［データをWordへ送る］で「就業規則」を"
         "選んで、もう一度［データ作成］を押してください。",
         ui::Icon::Critical},
        {"msgbox-unreadable-date",
         "「時間外労働・休日労働に関する協定」の施行日に、日付として読めないものがあります：「2020/2/30」、「令和\u3000\u20602年2月30日」、"
         "（空白や見えない文字（U+3000）だけの行）\r"
         "この画面で「時間外労働・休日労働に関する協定」を選んだまま［基本設定・日付設定］を押し、「各種設定」の［日付の設定］で"
         "その行を選んで、［編集］で正しい日付（例：2009/1/1）に直すか、［削除］してください。",
         ui::Icon::Critical},
        {"msgbox-take-off",
         "「在宅勤務規程」をリストから外すと、作成・改訂で組み立てたこの規程の内容（前文・章・条など）が削除されます。"
         "削除した内容は元に戻せません。ディクショナリの規程と条文は残ります。\r\rリストから外しますか？",
         ui::Icon::Exclamation},
        {"msgbox-chapter-made-first",
         "「賃金規程」の章は、まだディクショナリにありません。章は先にディクショナリ管理で作ります。\r"
         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「章」を選び、"
         "規則・規程「賃金規程」を選んで［次へ］を押し、［追加］で章を作ってください"
         "（章に分けない規程は、Code 00の章を一つだけ作ります）。\r"
         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を"
         "選び、一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の一番上の「規則」の行で「章を追加」を選んで［処理］を押し、"
         "作った章を追加してください。",
         ui::Icon::Critical},
        {"msgbox-article-made-first",
         "「賃金規程」の章「章なし」の条は、まだディクショナリにありません。条は先にディクショナリ管理で作ります。\r"
         "［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。"
         "先に「条までの設定」を［閉じる］で閉じて、メイン画面に戻ってください。閉じても、組み立てた内容は失われません。\r"
         "メイン画面の［ディクショナリ管理］で文章形式「である調」を選んで［次へ］を押し、種別「条」を選び、"
         "規則・規程「賃金規程」、章「章なし」を選んで［次へ］を押し、［追加］で条を作ってください。\r"
         "作ったら、ディクショナリ管理で開いた画面をすべて閉じてメイン画面に戻り、［作成・改訂］で文章形式「である調」を"
         "選び、一覧の「賃金規程」を選んで［次へ］を押し、条までの設定の〔章00〕の行で「条を追加（章の直下）」を選んで［処理］を押し、"
         "作った条を追加してください。",
         ui::Icon::Critical},
        {"msgbox-chapter-zero-alone",
         "この規程は章に分けない規程です（章はCode 00の一つだけです）。ほかの章は追加できません。\r"
         "条を作るときは、この「「章」の設定」を［閉じる］で閉じ、「ディクショナリ管理（種別の指定）」で種別「条」を"
         "選んで章「00」の下に作ってください。",
         ui::Icon::Critical},
        {"msgbox-one-code-question",
         "である調の規程70「通勤手当支給規程」を追加します。\r\rですます調には、同じCodeの規程70「通勤手当支給規程」があります。"
         "追加すると、この二つが同じ規程（Code 70）のである調とですます調になり、施行日を共にします。\r"
         "Code 70の施行日：平成31年1月1日\r"
         "追加後は、である調「通勤手当支給規程」とですます調「通勤手当支給規程」の付則に、平成31年1月1日（施行）を印刷します。"
         "\r\r追加しますか？",
         ui::Icon::None},
        {"msgbox-one-code-import-refused",
         "ですます調には、同じCodeの規程70「慶弔見舞金規程」があります。同じCodeの規程は、である調とですます調で一つの規程になり、"
         "施行日を共にします。正式名称が「通勤手当支給規程」と「慶弔見舞金規程」で違うので、である調の「通勤手当支給規程」は"
         "Code 70にできません。\r取り込むには、この会社のですます調の規程70「慶弔見舞金規程」のCodeを空いているCode 71に変えてから、"
         "もう一度取り込んでください。［ディクショナリ管理］はメイン画面にあり、この画面を開いている間は押せません。先に"
         "「他社データ取込（種別の指定）」、「他社データ取込（文章形式の指定）」、「他社データ取込（会社指定）」の順に［閉じる］で"
         "閉じて、メイン画面に戻ってください。閉じても、取り込んだデータは失われません。それから、［ディクショナリ管理］で文章形式"
         "「ですます調」と種別「規則・規程・労使協定」を選んで［次へ］を押し、規程70「慶弔見舞金規程」を選んで［編集］を押し、"
         "Codeを71にして［更新］を押してください。",
         ui::Icon::Critical},
        {"msgbox-date-held",
         "「令和09年4月1日」（2027/04/01）は、この規則・規程の日付に既にあります。日付はである調・ですます調の両方に"
         "使われるので、同じ日付は一度だけ設定します。別の日付を入力するか、［ｷｬﾝｾﾙ］を押してください。",
         ui::Icon::Critical},
        {"msgbox-import-code",
         "取り込み元の規則・規程・労使協定Code：01／章Code：01／条Code：ab01 の項目「Code」に、条のCodeとして使えない値"
         "「ab01」があるためデータ取込を中止します。\r条のCodeは半角数字4桁です。取り込み元の会社のデータを直してから、"
         "やり直してください。",
         ui::Icon::Critical},
        {"msgbox-new-company-refused",
         "コピー元の『他』の文章形式Code：1／規則・規程・労使協定Code：01／章Code：02／条Code：0008／項Code：01 の項目「結合」に、"
         "結合として使えない値「x」があるため新しい会社を作成できません。\nこの要素は2行に分かれているので、結合は1～2を1行に"
         "一つずつです。コピー元の『他』のデータを直してから、やり直してください。",
         ui::Icon::None},
        {"msgbox-backup-link",
         "『/root/.local/share/kisoku/Data/株式会社サンプル/書類』はフォルダへのリンク（シンボリックリンク）なので、"
         "バックアップできません。これを別のフォルダへ移してから、やり直してください。",
         ui::Icon::Critical},
        {"msgbox-backup-link-to-nothing",
         "バックアップに失敗しました。\n『/root/.local/share/kisoku/Data/株式会社サンプル/控え.txt』はリンク先のないリンク"
         "（シンボリックリンク）なので、バックアップできません。これを別のフォルダへ移してから、やり直してください。",
         ui::Icon::Exclamation},
        {"msgbox-backup-done",
         "『株式会社サンプル』をバックアップしました。\nバックアップ先：/root/.local/share/kisoku/BackupDB/株式会社サンプル",
         ui::Icon::None},
        {"msgbox-name-hidden-at-start",
         "この名前はフォルダ名に使えません。\r\n見えない文字（U+3164）が含まれています。項目を一度空にしてから入力し直して"
         "ください。",
         ui::Icon::Critical},
        {"msgbox-workbook",
         "『/root/Documents/株式会社サンプル/【テンプレート】就業規則.xlsx』に書き込めません。ディスクの空きが足りません。",
         ui::Icon::Critical},
    };
    // The boxes of the table all share the title 確認. The literals are UTF-8 bytes, so both the
    // text and the name go through fromUtf8 to become QStrings.
    for (const auto& m : messages)
        shootMessage(QString::fromUtf8(m.text), m.icon, QStringLiteral("確認"), QString::fromUtf8(m.name));
    // The import's completion naming the rows given a Code of their own.
    const QString element = QStringLiteral("である調「就業規則」〔条7000・項70〕「連絡は、…が定める方法による。ただし、…」");
    // completionMessage takes two lists. The first, empty here, is for elements such as chapters
    // and articles, as the next call fills it; the second is for phrases and reference numbers.
    // Each row holds a label, the Code in the source, the Code given instead and the sentence it
    // belongs to: ★0041★ came in as ★0044★.
    shootMessage(importing::completionMessage({{},
                                               {{QStringLiteral("埋込語句「連絡の担当」"), QStringLiteral("★0041★"),
                                                 QStringLiteral("★0044★"), element},
                                                {QStringLiteral("埋込語句「連絡の期限」"), QStringLiteral("★0042★"),
                                                 QStringLiteral("★0045★"), element},
                                                {QStringLiteral("参照条文番号"), QStringLiteral("◆0310◆"),
                                                 QStringLiteral("◆0311◆"), element}}}),
                 ui::Icon::None, QStringLiteral("処理完了"), QStringLiteral("msgbox-import-renumbered"));
    // The import's completion naming a chapter and its article that came in under Codes of their own.
    shootMessage(importing::completionMessage(
                     {{{QStringLiteral("章"), QStringLiteral("70"), QStringLiteral("71"),
                        QStringLiteral("である調「就業規則」〔章71〕「副業」")},
                       {QStringLiteral("条"), QStringLiteral("7000"), QStringLiteral("7001"),
                        QStringLiteral("である調「就業規則」〔条7001〕「副業の届出」")}},
                      {}}),
                 ui::Icon::None, QStringLiteral("処理完了"), QStringLiteral("msgbox-import-element-recoded"));
    // Every row named, however many, and a row shared under the Code the other style's import gave it.
    std::vector<importing::Renumbered> many;
    // Makes 25 rows with two separate runs of Codes: i = 1 gives ★1000★ to ★1026★ and i = 25 gives
    // ★1024★ to ★1050★. The old run ends below the start of the new one, so no number appears on
    // both sides.
    for (int i = 1; i <= 25; ++i)
        many.push_back({QStringLiteral("埋込語句「項目%1」").arg(i), QStringLiteral("★%1★").arg(1000 + i - 1),
                        QStringLiteral("★%1★").arg(1026 + i - 1),
                        QStringLiteral("である調「社外の就業規則」〔条7000・項70〕「届出は、…、…、…、…、…、…、…、…、…」")});
    // The 26th row, and the only one to set the fifth value, which the other rows leave at its
    // default. It makes the message show its wording for a shared row beside the ordinary ones.
    many.push_back({QStringLiteral("参照条文番号"), QStringLiteral("◆0310◆"), QStringLiteral("◆0311◆"),
                    QStringLiteral("である調「社外の就業規則」〔条7000・項70〕「届出は、…、…、…、…、…、…、…、…、…」"), true});
    shootMessage(importing::completionMessage({{}, many}), ui::Icon::None, QStringLiteral("処理完了"),
                 QStringLiteral("msgbox-import-renumbered-many"));
    // This text is a literal, not built by the import, so it has to be kept in step by hand. Its
    // numbers belong together: two phrases need new Codes and one Code is free, so at least 2 - 1
    // = 1 more has to be freed, which is the count the last sentence asks for.
    shootMessage(QStringLiteral("自社データに埋込語句の重複Codeがあるためデータ取込を中止します。\r取り込む埋込語句のうち次の2件は、"
                                "自社のこの規則・規程で同じCodeがほかに使われているため新しいCodeが要りますが、この規則・規程の埋込語句の"
                                "Code 0001～9999で空いているのは1件です。\r・埋込語句「連絡の担当」（取り込む文：文章形式「である調」 "
                                "就業規則 〔条7000・項70〕「連絡は、…が定める方法による。」）：自社では文章形式「である調」 就業規則 "
                                "〔条0001・項72〕「自社の項…」が同じCodeを使っています。\r・埋込語句「連絡の期限」（取り込む文：文章形式"
                                "「である調」 就業規則 〔条7000・項71〕「…までに連絡する。」）：自社では、どの文も使っていない埋込語句が"
                                "同じCodeです。\r取り込むには、自社の［ディクショナリ管理］で、この規則・規程の文から使わない埋込語句の"
                                "印を1件以上消して［更新］し、Codeを空けてから、やり直してください。"),
                 ui::Icon::Critical, QStringLiteral("Code重複"), QStringLiteral("msgbox-import-too-few-codes"));
    // A box titled エラー shows its icon even where its caller gave none.
    shootMessage(QStringLiteral("データベースの処理に失敗しました。\nディスクの読み書きに失敗しました。"), ui::Icon::None,
                 QStringLiteral("エラー"), QStringLiteral("msgbox-error-given-no-icon"));
}

// The company lists as they open, with the focus in them: no company is drawn as chosen.
TEST_F(MessageShots, CompanyListsAsTheyOpen) {
    MessageRecorder msgs;
    // Two companies are made before either window loads, so that the lists have rows in which a
    // wrongly highlighted one could be seen.
    makeCompany(QStringLiteral("株式会社サンプル"));
    makeCompany(QStringLiteral("テスト会社"));
    {
        company::frmDBSentaku w;
        w.load();
        w.show();
        w.activateWindow();
        // Focus reaches a widget only when its window is active, hence show() and activateWindow()
        // first. The Tab reason makes the focus arrive as it does from the keyboard.
        w.List1->setFocus(Qt::TabFocusReason);
        // false goes with a window that the test has already loaded itself, as load() did above.
        // The tests that hand shoot a fresh window leave the argument out.
        shoot(w, QStringLiteral("frmDBSentaku-opened"), false);
    }
    {
        company::frmSaiteki w;
        w.load();
        w.show();
        w.activateWindow();
        w.List1->setFocus(Qt::TabFocusReason);
        shoot(w, QStringLiteral("frmSaiteki-opened"), false);
    }
}

// The lists that show one choice, reached as a person reaches them (the import's company list
// with the focus as it opens, the regulation lists by Tab): none is drawn as chosen. The export
// window also names a long path in its status bar, cut in its middle.
TEST_F(MessageShots, ListsReachedByTab) {
    MessageRecorder msgs;
    makeCompany(QStringLiteral("株式会社サンプル"));
    openCompany(QStringLiteral("テスト会社"));
    // Has to follow openCompany, since the update runs on the opened company's connection, and has
    // to come before the windows load, so that they read the flags already set.
    gConn->execute(QStringLiteral("update 規程 set 選択フラグ = 1 where Code in ('01', '02', '51')"));
    // Brings a window to the state a person would find it in, leaving the focus steps to each
    // block. It takes the base ui::Form so that the three different windows can share it. The
    // result of the wait is dropped on purpose: the picture is taken even when activation is not
    // reported in time.
    auto shown = [](ui::Form& w) {
        w.load();
        w.show();
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w);
    };
    {
        importing::frmCopy01 w;
        shown(w);
        shoot(w, QStringLiteral("frmCopy01-opened"), false);
    }
    {
        composition::frmMakesentaku w;
        shown(w);
        // Comes after shown(), because the keyboard focus can move only within a window that is
        // active.
        tabInto(w.DataList1);
        shoot(w, QStringLiteral("frmMakesentaku-tab"), false);
    }
    {
        exporting::frmExport w;
        shown(w);
        tabInto(w.DataList1);
        // filePath only joins the names and does not look at the disk, so no document has to
        // exist. The long folder name in the middle makes the path too wide for the bar.
        w.StatusBar1->showWritten(QDir(ui::outputFolder(QStringLiteral("テスト会社")))
                                      .filePath(QStringLiteral("就業規則（正社員用・2026年4月改定）/就業規則 (2).docx")));
        shoot(w, QStringLiteral("frmExport-tab-long-path"), false);
    }
}

// The regulation row view with the action list of a chapter row dropped down, and chosen.
TEST_F(MessageShots, ChapterRowActions) {
    MessageRecorder msgs;
    openCompany();
    // The window's constructor takes no arguments: the style and the regulation reach it through
    // these globals, so they are set before it is created and loaded.
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    // Without composed data the window would have no chapter row to show. An empty text means that
    // composing succeeded; otherwise the test stops here and prints the message.
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, gBunshoCode, gKiteiCode).text, QString());
    gSubSaiHyouji = true;
    composition::frmMakesentakuSub v;
    v.load();
    v.show();
    QApplication::processEvents();
    int chapter = -1;
    // Finds the first row shown as 章. The test on chapter ends the loop at the first hit: were it
    // at row 2, chapter becomes 2 and the loop stops before row 3 is looked at. With no such row
    // it stays -1, and the assertion below stops the test before -1 is used as a row.
    for (int i = 0; i < v.rowCount() && chapter < 0; ++i)
        if (v.shownKind(i) == QStringLiteral("章")) chapter = i;
    ASSERT_GE(chapter, 0);
    v.scrollTo(chapter);
    // Rows and controls are numbered separately. elementOf turns the row into the index that
    // Option1 and DataCombo1 use, and it is asked only after scrollTo has brought the row into
    // view.
    const int k = v.elementOf(chapter);
    v.Option1[k]->click();
    v.DataCombo1[k]->showPopup();
    QApplication::processEvents();
    // A dropped-down list is a top-level window of its own, so a picture of v would not contain
    // it. The window is reached through the list's view, after processEvents has given it the
    // chance to be laid out and painted.
    QPixmap popup = v.DataCombo1[k]->view()->window()->grab();
    popup.save(shotPath(QStringLiteral("frmMakesentakuSub-chapter-actions-popup")));
    // The list is closed before an action is chosen, so that the second picture shows the window
    // with the choice made and no popup left open.
    v.DataCombo1[k]->hidePopup();
    v.DataCombo1[k]->setBoundText(QStringLiteral("3"));
    shoot(v, QStringLiteral("frmMakesentakuSub-chapter-action-chosen"), false);
}

// The article row view with the action list of its first line chosen: its lines keep their
// places beside the wider action list.
TEST_F(MessageShots, ArticleRowView) {
    MessageRecorder msgs;
    openCompany();
    gBunshoCode = QStringLiteral("1");
    gKiteiCode = QStringLiteral("01");
    ASSERT_EQ(composition::composeWholeRegulation(*gConn, gBunshoCode, gKiteiCode).text, QString());
    // Picks the article with the most rows in the table, so that the view has as many lines as
    // possible to keep in place: an article with 9 rows wins over one with 4. In a tie the query
    // does not say which one comes first.
    const db::Recordset article = gConn->query(QStringLiteral(
        "select 章Code, 条Code, count(*) n from 作成データ補助項～ where 文章形式Code = '1' and 規程Code = '01' "
        "group by 章Code, 条Code order by n desc limit 1"));
    // Checked before the values are read, since the two Codes below come from row 0. Columns 0 and
    // 1 are 章Code and 条Code, in the order of the select.
    ASSERT_FALSE(article.isEmpty());
    gShoCode = article.valueAt(0, 0).toString();
    gJoCode = article.valueAt(0, 1).toString();
    gSub2SaiHyouji = true;
    composition::frmMakesentakuSub2 v;
    v.load();
    v.show();
    v.Option1[1]->click();
    // Chooses the last entry by position, whatever its value: with 5 entries that is index 4. An
    // empty list would give -1, which in a combo box means that nothing is chosen.
    v.DataCombo1[1]->setCurrentIndex(v.DataCombo1[1]->count() - 1);
    shoot(v, QStringLiteral("frmMakesentakuSub2-action-chosen"), false);
}
