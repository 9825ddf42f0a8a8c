// The help pages say what their windows do: per page, facts its text must state and wrong
// statements it must no longer hold (the page's text without its markup).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString pageText(const QString& page) {
    QFile f(QDir(qEnvironmentVariable("KISOKU_HELP_DIR")).filePath(page));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

struct PageFacts {
    const char* page;
    std::vector<const char*> states;
    std::vector<const char*> noLonger;
};

const PageFacts kFacts[] = {
    // The box of a row breaks the line before the next row; there is a box from row 1 on.
    // A kind change that drops what the row holds asks with いいえ first.
    {"181.html", {"次の行の前で改行", "閉じますか", "行から消え、元に戻せません", "Enter キーでは変えません",
                  "保存せずに閉じてよいかを確かめます"},
     {"2行目以降", "その行の前で改行"}},
    // No preamble level: the preambles open from the regulation record editor.
    {"101.html", {"［前文の編集］"}, {"前文、章"}},
    // One Code is one regulation: the same name as shown and the same kind, at 追加, 編集 and the import.
    {"110.html", {"［前文の編集］", "正式名称は", "全角で40字以内", "空白や見えない文字だけの正式名称も",
                  "［データ作成］をしてから［設定項目の置換］をすると、新しい名前で印刷されます",
                  "文章種別（規則・規程か協約・協定か）が同じでなければなりません", "協約・協定は付則がなく",
                  "もう一方の規程の正式名称・文章種別も同じに変える", "保存せずに取り消してよいかを先に確かめます"},
     {"正式名称と同じ正式名称の規程だけが追加できます"}},
    // The first date is the effective date, each later one a revision; only ☆0030☆ the newest.
    // One list of dates for both styles, each day once.
    {"20.html", {"付則", "改訂", "☆0030☆", "同じ日付は一度しか登録できません", "両方に使われます",
                 "保存せずに取り消してよいかを先に確かめます"},
     {"本文には、いちばん新しい施行日"}},
    // A deselection the refusal names takes with it what refers to the 項 or uses a term it
    // defines: every place named is deselected. A kept 項 or 号 worded against one not selected
    // is named (in the dictionary's words, not in what a reference printed), so is a term whose
    // definition is not selected, and 置換's advice names everything to deselect at once, an
    // article going whole said so; a 項, article or chapter referred to that is not selected in a
    // regulation built is selected again there, not built. Each place is named with the Codes the
    // row views show.
    {"300.html",
     {"第１項の数字表示", "表紙・目次の有無", "もう一度［データ作成］", "表示された箇所をすべて選択解除",
      "選択解除する項で定めた用語", "選択されていない項・号を指している文章があります。",
      "（指している項が選択されていません）", "それを選択し直して", "「特別休暇」の条（選択されていません）〔章07・条0054〕",
      "Code の欄", "〔条0024・項04〕", "文書に印刷されるとおりに直して", "ディクショナリの条文そのものの言葉",
      "定義している項が選択されていない用語を使っている文章があります。", "次の箇所をすべて選択解除してから",
      "「全体」", "一度に表示",
      // Terms taken from the 就業規則 are followed where it is composed here; the three ways
      // out of a lost term, in order; a chapter's own term, an abbreviation; what goes whole
      // named once, whole.
      "用語の意義は、就業規則の定めるところによる。", "就業規則をこのシステムで作っていない会社では",
      "用語を使わない言葉に書き直して［更新］", "一つ目は、選択し直すこと", "三つ目は、選択解除すること",
      "以下この章において", "と略称する", "「全体」として一度だけ",
      // What is read as a sentence that takes another regulation's terms: by its sense, whatever
      // its ending (wordings for example), the sentence whole, a regulation named only by its
      // whole name (or a reference) or before a word no part of a name, what that one takes in
      // turn, a name no use of a term in it; the sentence and the definition it takes both
      // deselected are both named.
      "終わり方ではなく意味で読みます", "どのような言葉で終わっていても", "「この規程で用いる語」のような「語」", "「有意義」「無意味」「言語」などは含みません",
      "「用語」「言葉」「文言」", "用語をほかの規則・規程の同じ用語として定義する文も含みます", "「同様とする」「同じ」と前の文を受けている",
      "「当社」「弊社」「現行」は名前の一部ではありません", "「附則」「付則」「別表」「本則」「各条」", "全角と半角の違い",
      "名前の途中の空白",
      "「就業規則（平成２０年４月１日施行。）で定める意義による」は一つの文です",
      "「…の定めるところによる」", "「…の例による」", "「…で使用する用語の例による」", "「…に定めるとおりとする」",
      "「…の定義による」", "「…の定めによる」", "「…に従う」", "「…の規定を準用する」", "「…と同一の意義を有する」",
      // Not by a list of words either: a sentence that speaks of something in its own
      // regulation, whatever the word, or of a word, or that says nothing of what it hands
      // over, takes; only one that plainly hands over a matter does not. Names joined by ・
      // each stand; a term in the other width is the term.
      "決まった言葉の一覧で読むこともなく", "「この規程における呼称は、就業規則の定めるところによる。」", "どのような言葉で言っても同じです",
      "「この規程で「正社員」又は「従業員」と呼ぶ者は、就業規則に定める者をいう。」", "何を任せるのかを言っていない文",
      "はっきりと事柄を任せている文だけです", "「賃金の支払は、賃金規程の定めるところによる。」", "これ以外の終わり方",
      "「就業規則・賃金規程の定めるところによる」のように、名前と名前を「・」でつないだときは、それぞれを名前として読みます",
      // Its own regulation called by its own name or by この and the end of its name, この規程上
      // and what it provides as well.
      "「届出規程における呼称は、…」", "「この規定における…」", "「この規程上の」", "「この規程で定める従業員の区分は、…」",
      "「この規程に定めるもののほか、必要な事項は、…」", "半角の「･」",
      "「36協定」と「３６協定」",
      "「就業規則上の用語の例による」", "文は丸ごと読みます", "「就業規則及び労働基準法の…」", "「就業規則　及び　賃金規程の…」",
      "その前に漢字・カタカナ・英数字・「々」「ー」「・」が続いていないとき", "「パートタイム従業員就業規則」",
      "「パート就業規則」", "賃金規程が借りている就業規則の用語も使います", "「従業員」を使っていません",
      "両方を選択し直して", "ほかの規則・規程への参照ならその規則・規程の名前で",
      // The name of a regulation prints the 正式名称 the dictionary gives it, built or not, and
      // waits for nothing; a new name makes the replaced data stale.
      "他の規則・規程の名前だけを書いている条文", "作成していなくても印刷され", "「作成順序」のメッセージは出ず",
      "参照先の規則・規程等（給与規程）が変わっています。",
      // The retirement pay rules hold their own choice on the leaves; a definition of the 就業規則 is
      // named as the report names it, with the regulation's name (each kind of worker is a 項 of its
      // own). The lists of references and names are checked against the dictionary by the template's
      // tests.
      "退職金規程、時間外労働及び休日労働に関する協定、賃金の一部控除に関する協定は、ほかの規則・規程を参照していません",
      "就業規則 第３条の項「この規則において「深夜業」とは、午後10…」",
      // A red template line is a form the clerk puts in by hand, listed by 作成・改訂's テンプレート; a
      // blue ★ line a phrase not set, filled in 埋込語句の設定 and printed after データ作成 and 置換
      // again; a blue ☆ line a company value not set, filled in 基本設定.
      "「★テンプレート3を挿入してください★」のような赤い行", "ワープロで開いた文書の中で", "［テンプレート］",
      "「★0012★」のような記号のある青い行", "［埋込語句の設定］", "「☆0001☆」のような記号のある青い行",
      "［基本設定の編集］"},
     {"ほかの条文を損なわずに", "示された項・号を選択解除してから",
      "賃金規程、育児・介護休業等に関する規程、退職金規程と、時間外労働及び休日労働に関する協定を先に作成します",
      "退職金規程：育児・介護休業等に関する規程", "第３条第１項の号「嘱託社員", "第３条第５項の号「嘱託社員",
      "「用語」の後が次のどれかで終わるもの", "用語について述べていない文は、規則・規程の名前があっても用語を借りる文とは読みません"}},
    // One element per opening; the next one goes after the last row of the one just added.
    {"210.html", {"「選択」になっている", "一回開くごとに一つ", "いま追加した要素の最後の行", "追加したい順に",
                  "先に追加した要素の前に入ります"},
     {}},
    // A regulation is composed in 作成・改訂 after リストに追加: the preamble added on the top
    // row, the first chapter below the preamble's last row (on the top row only without a
    // preamble), the next below the last article of the one before, the articles coming with
    // their chapter; chapter 00 for one without chapters.
    {"120.html",
     {"リストに追加", "前文を追加", "章を追加", "前文の最後の行", "前の章の最後の条の行", "章と一緒に入ります", "章なし", "00",
      "章の［追加］はできません", "［前文の編集］", "保存せずに取り消してよいかを先に確かめます",
      "挿入せずに閉じてよいかを確かめます",
      // 参照の挿入 offers a regulation itself or its name alone, and says what each does; a new
      // name prints once the documents that name it are built and replaced again.
      "「規則・規程・労使協定の名称」", "作成していなくても名前が印刷され", "意味のない文に使います",
      "［データ作成］をしてから［設定項目の置換］をすると、新しい名前で印刷されます",
      // A marker goes in at the cursor, the selected text kept, however its button is pressed.
      "カーソルのある位置", "選んだ文字は消えずに残ります"},
     {"「前文を追加」「章を追加」で前文と章を加えて", "次の置換から新しい名前"}},
    // Only what a user made is imported; the rest comes with a company made from the other's data.
    {"402.html", {"リストに追加", "前文を追加", "章を追加", "前文の最後の行", "前の章の最後の条の行", "章と一緒に入ります",
                  "どの会社にもはじめから入っている", "取り込めるものがないとき", "［新規作成］", "ユーザー作成データ",
                  "同じ規程として取り込むには"},
     {"リストに追加すると使えます", "「前文を追加」「章を追加」で前文と章を加えて"}},
    // The row view itself says on which row each of the preamble and the chapters is added.
    // The removal question names what points at the element; ディクショナリ管理 is reached from
    // the main window once the row views are closed, and nothing composed is lost.
    {"201.html", {"前文を追加", "前文の最後の行", "前の章の最後の条の行", "前文の上には入らない", "何も変える前に",
                  "「第２章（採用及び試用期間）〔章02〕」",
                  "参照（◆）で指している", "その中で定めた用語", "ほか○件", "この画面を開いている間は押せません",
                  "組み立てた内容は失われません", "［作成・改訂］", "用語の意義は、就業規則の定めるところによる",
                  "Enter キーでは選択解除しません"},
     {}},
    // The element asked about is named by its numbers, as every message names it, never by
    // its line's text with its markers.
    {"202.html", {"何も変える前に", "「前項」「前２項」「前号」", "この画面の行に表示されるCode", "前各項",
                  "項以下の設定、条までの設定の順に［閉じる］", "組み立てた内容は失われません", "「項以下の設定」を選び",
                  "「第２４条第１項〔条0024・項01〕」のように", "Enter キーでは選択解除しません"},
     {"その行の文章にこの画面に表示されるCode"}},
    {"200.html", {"外す前に確かめます", "ディクショナリの規程と条文は残ります"}, {}},
    // 解除 names what it takes out and opens on 閉じる.
    {"211.html", {"第１条（目的）と、その項以下のすべて", "［閉じる］が選ばれていて、Enter キーでは外しません",
                  "次を選択解除しました", "Enter キーで元の画面に戻ります"},
     {}},
    // A new company made from another's data carries its 基本設定, to be put right at once; the
    // company in use closes only for a company made.
    {"2.html", {"写し元の会社", "基本設定（事業所名、所在地、使用者、労働者の代表など）がそのまま入っている",
                "［基本設定］で新しい会社のものに直して［更新］", "作業中の会社は開いたままです",
                "作成せずに閉じてよいかを確かめます"},
     {"その会社を閉じてよいか尋ねます"}},
    // A company value that shows nothing prints nothing, and is refused.
    // What was typed and not stored goes only with はい to the question before the window closes.
    {"15.html", {"空白や見えない文字だけの値は、文書に何も印刷されないので入力できません", "保存せずに閉じてよいかを確かめます"}, {}},
    {"187.html", {"閉じますか"}, {}},
    // The advice on a 定年 of 65 or above where the clerk sets the phrases of the 定年 (第２項 and
    // 第３項 may go, nothing referring to them), the 定年退職の日 at the pay period's end, the
    // retirement pay of one kept on after 定年, and what each kind of worker's 号 takes with it.
    {"311.html", {"閉じますか", "保存せずに閉じてよいかを確かめます", "第２項（65歳までの継続雇用）と第３項は、定年が65歳以上なら誰にも当てはまりません",
                  "定年より上の年齢にします", "定年を70歳以上にするときは、第４項", "賃金の締切日と合わせます",
                  "一度だけ支払います", "契約社員、パートタイム従業員、無期転換社員：ほかに選択解除するものはありません",
                  "嘱託社員：所定労働時間の短い従業員等の労働時間及び休日の条", "一つずつ項で定めています",
                  "号が１つだけの定義や、ない号を指す文章は残りません", "（４つの項をすべて選択解除）：第３３条第３項",
                  "無期転換社員の項を選択解除できます", "どの区分を選択解除しても残ります",
                  // A 正社員 kept on after 定年 on shorter hours has his hours where 嘱託社員 goes; the
                  // retirement pay due at 定年 is paid however soon he leaves, to his 相続人 if he dies
                  // before it is paid, as for any leaving, and paid or not is not withheld or reclaimed
                  // for what he does after 定年; one who leaves or is dismissed once his conduct is
                  // known, by whatever path but death, is reached as one dismissed; a kind of worker
                  // follows his present contract.
                  "第３３条第１項・第２項", "定年による退職金を支払う前に退職し、又は解雇されても、その退職金は支払います",
                  "その相続人に支払います", "どの事由で退職した人でも同じです", "引き続き雇用されている間の行為を理由として",
                  "支払う前でも支払った後でも", "自己都合で退職した人も、定年や行方不明などで退職した人も、懲戒解雇ではない解雇をされた人も、懲戒解雇された人と同じく", "死亡による退職は除きます",
                  "正社員に転換した人は、正社員です", "今の労働契約で決まります", "フルタイムの勤務に変わったときは契約社員になり",
                  // Conduct already answered by a lighter 懲戒 is not reached; a leaver who has died is
                  // heard through his 相続人; the payment is held only where 第6条 may reach it, for a
                  // bounded time; the company's rate is that of a dismissal for the business's reasons;
                  // no kind of worker is also another.
                  "懲戒解雇より軽い懲戒がもう決まっている人は", "その相続人に意見を述べる機会を与えます",
                  "待つのはその退職金だけで", "第６７条第１項第７号", "ほかの区分の従業員には含みません"},
     {"選択解除せずに残します", "ほかの条文（退職の事由など）が第２項を参照しています", "号で掲げています",
      "号がなくなると何も掲げなくなります", "同じ順位でその遺族に支払います", "採用されたときの区分（契約社員など）のままです"}},
    // The program closes the company in use while it copies it, and opens it again; a work
    // file left by an interrupted compaction may be deleted, and no backup copies it.
    {"5.html",
     {"閉じてバックアップしますか", "プログラムがその会社を閉じて", "会社指定", "BackupDB", "写しません",
      "写し終わると（写せなかったときも）プログラムがまた開く",
      // No restore inside the program: where the copy is, that a second one replaces it, and
      // how a company is put back by hand.
      "元に戻す機能はありません", "前のバックアップの内容は残りません", "プログラムを終了してから",
      "Data フォルダ", "「会社名.db」",
      // Where the copy goes is shown before and named after; a link that points nowhere or
      // leads round is refused; a backup that fails leaves the destination as it was.
      "「バックアップ先：」", "バックアップしました", "リンク先のないリンク", "循環しているリンク", "保存先は元のまま",
      // The question says that the earlier backup there goes, and when it was made; what a
      // backup broken off left, the next one clears.
      "前回のバックアップ", "いつのものか", "次に同じ保存先へバックアップするときに片付きます"},
     {"いったん会社を閉じてから写します", "終わるとウィンドウが閉じます", "会社は閉じたままなので"}},
    // The company in use is closed while it is compacted and opened again after; 会社指定 closes
    // it only for the company chosen.
    {"6.html",
     {"閉じて最適化しますか", "プログラムがその会社を閉じ", "削除してかまいません",
      "最適化し終わると（できなかったときも）プログラムがまた開く"},
     {"いったん会社を閉じてから行います", "会社は閉じたままなので"}},
    {"3.html", {"閉じるのは、別の会社を指定して開いたときです", "作業中の会社は開いたままです"}, {}},
};

TEST(HelpPages, SayWhatTheirWindowsDo) {
    for (const PageFacts& p : kFacts) {
        const QString text = pageText(QString::fromLatin1(p.page));
        ASSERT_FALSE(text.isEmpty()) << p.page;
        for (const char* fact : p.states)
            EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << p.page << " does not say " << fact;
        for (const char* wrong : p.noLonger)
            EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << p.page << " still says " << wrong;
    }
}

}  // namespace
