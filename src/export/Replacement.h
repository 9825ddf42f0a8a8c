#pragma once
// 設定項目の置換: turns the document data of a regulation into final text. Before anything
// changes it checks that the regulation has effective dates and that every regulation it
// refers to has document data holding the referenced element. Then, in one transaction, it
// rewrites the party line of an agreement, replaces in every preamble to sub-item line the
// embedded phrases (★), the company information (☆0001☆ to ☆0016☆) and the latest
// effective date (☆0030☆), and resolves the article-number references (◆) of every
// paragraph, item and sub-item line: each marker where its text holds it, whatever the line's
// flags (変数語句, 変数番号) say.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "company/Levels.h"
#include "export/CreationOrder.h"
#include "export/Wording.h"
#include "platform/db/Connection.h"
#include "platform/ui/Refusal.h"

namespace exporting {

// True when the regulation has at least one 施行日 row (either writing style).
bool hasEffectiveDates(db::Connection& conn, const QString& code);
// The refusal of 設定項目の置換 and of Word when the regulation has no effective date: it
// names the window where dates are entered.
inline const QString kNoEffectiveDates =
    QStringLiteral("日付のデータがありません。\r［基本設定・日付設定］の［日付の設定］で日付を入力してください。");
// Why nothing of the regulation may print while its Code holds two regulations, or several records
// of the style, as an older file can hold them (company::twoRegulationsRefusal): named with the way
// out from the export window -- the other style's given the first free Code, which takes no dates;
// each record after the first deleted -- titled company::kOneCodeTitle.
// データ作成, 置換 and the Word output each ask it first. Empty otherwise. Reads only.
ui::Refusal twoRegulationsRefusal(db::Connection& conn, const QString& style, const QString& code);

// Why 設定項目の置換 and the Word output may not print the regulation's effective dates, the one
// check of both: its Code holds two regulations, or several records of the style
// (twoRegulationsRefusal); where the regulation prints a date at all (company::printsDates: an
// agreement whose text as composed holds no slot for its date, company::composedDateSlot, prints
// none -- the element holding it taken out by 選択解除 too --, and is asked for none), it has
// none (kNoEffectiveDates), or a stored one reads as no date (company::unreadableSekoubi; stored
// before the date box checked), which the refusal names, with the regulation as the export window
// lists it (in the style) and the way to the row in 日付の設定. Empty when every date prints.
// Reads only.
ui::Refusal datesRefusal(db::Connection& conn, const QString& style, const QString& code);

// What the refusals of 置換 over data that are not as データ作成 writes them now ask first.
inline const QString kBuildFirst =
    QStringLiteral("先に「データ作成」を実行してから「設定項目の置換」を実行してください。");
// The refusal of a second 置換 over data that データ作成 and 置換 would write now as they
// stand: nothing changed since, so a replacement has nothing to do.
inline const QString kReplacedSinceBuilt =
    QStringLiteral("この規則・規程等の作成データは、前回のデータ作成のあとすでに置換されています。\r"
                   "語句・基本設定・日付の変更を反映するには、") +
    kBuildFirst;

// Where the lines of the regulation's document data in the style whose 順番 are given stand,
// as a message names them ("第２条第１項", "前文", "第１章"), in document order, each place
// once.
QStringList lineNames(db::Connection& conn, const QString& style, const QString& code, const QList<int>& orders);

// Where the replaced lines of a regulation's document data hold what a clerk typed (a phrase's or
// a company field's value, the party's short name), by the line's row: (start, length) in its
// text, in order. A marker there is typed text, no marker: it prints as typed.
using TypedSpans = std::vector<std::pair<qsizetype, qsizetype>>;
using TypedText = QHash<qint64, TypedSpans>;

// A marker where it stands: the 順番 of its line in the document data, and the marker.
struct MarkerAt {
    int line = 0;
    QString marker;  // ◆0001◆, ★0002★
    bool operator==(const MarkerAt&) const = default;
};

// The lines of the regulation's document data in the style that still hold a reference
// marker, one entry per marker in document order: "第２条第１項の◆0001◆"; a marker `named`
// already (where it stands, by line and marker) left out, and so is what the lines hold typed
// (`typed`, what 置換 put in).
QStringList remainingReferences(db::Connection& conn, const QString& style, const QString& code,
                                const std::vector<MarkerAt>& named = {}, const TypedText& typed = {});

// The markers of phrases (★) and references (◆) in the lines of the regulation's document data
// in the style that no row of their element's names (variableHolder): nothing gives them a
// value or a target, so they print as they stand (the party's short name in an agreement's party
// line has the agreement's row of it: roushi); and the ☆ markers no value ever takes the place of
// (in a title, a chapter's name or an article's heading, which take no values, as an older file
// may hold them; or of a code that is no company value nor the effective date). One entry per marker in document order, as
// remainingReferences names them: "第２条第２項〔条0002・項02〕の★0001★"; with `at`, also where
// each stands. What the lines hold typed (`typed`, what 置換 put in: 「月額★0009★円」) is no marker.
QStringList markersWithoutRows(db::Connection& conn, const QString& style, const QString& code,
                               std::vector<MarkerAt>* at = nullptr, const TypedText& typed = {});
// What 置換's report and the Word output's question say of them before they name them, and
// what to do.
inline const QString kMarkersWithoutRows =
    QStringLiteral("語句・参照のデータがない★・◆の印や、値の入らない☆の印があります。これらは印のまま印刷されます。");
inline const QString kMarkersWithoutRowsAdvice =
    QStringLiteral("［ディクショナリ管理］でこの文章形式を選び、その箇所の種別と条文を選んで［編集］を押し、"
                   "印を消して「語句の挿入」又は「参照の挿入」で入れ直して［更新］してから、「データ作成」から"
                   "やり直してください（語句の内容は［埋込語句の設定］で入れ直します。題名（正式名称）、章名、見出しには"
                   "印を入れられないので、印を消して印刷する文字を入力します。☆の印は会社の名前などを文字で入力します）。");

// True when the regulation has document data in the style.
bool hasDocumentRows(db::Connection& conn, const QString& style, const QString& code);

// True when the regulation is an agreement whose party line is to be written and the
// company has not said which workers' party signs (代表労働者の選択 holds no row).
bool partyMissing(db::Connection& conn, const QString& style, const QString& code);

// The workers' party the company chose (代表労働者区分 of 代表労働者の選択, its first row by ID);
// nothing when the table holds no row.
std::optional<QString> workersParty(db::Connection& conn);

// True when the regulation is an agreement (文章種別 '2') and the company's workers' party
// is the part-timers' representative (代表労働者区分 '3'): an agreement signed by them is
// void, and 設定項目の置換 refuses it with kPartyMayNotSign.
bool partyMayNotSign(db::Connection& conn, const QString& style, const QString& code);
inline const QString kPartyMayNotSign =
    QStringLiteral("パート代表とは協約・協定を締結できません。\r"
                   "協約・協定を締結できるのは、労働者の過半数で組織する労働組合（労働組合）又は"
                   "労働者の過半数を代表する者（従業員代表）です。\r"
                   "基本設定の「代表労働者の選択」を変更してください。");
inline const QString kPartyMayNotSignTitle = QStringLiteral("代表労働者の確認");

// The party line of an agreement: the third preamble piece names the chosen workers' party
// by its basic phrase and gives the short name (embedded phrase 0009) under which the
// agreement refers to it. Returns the line's row and its new text, written by nobody yet;
// nothing for a regulation that is no agreement or a line that stays as it is.
struct PartyLine {
    qint64 id = 0;
    QString text;
    std::pair<qsizetype, qsizetype> shortName;  // where the text holds the short name as typed: start, length
                                                // (0 where it is not set: its marker stands there)
};
std::optional<PartyLine> roushi(db::Connection& conn, const QString& style, const QString& code);

// A reference that could not be resolved (its marker stays), in the user's words.
struct UnresolvedReference {
    QString code;    // the marker is ◆code◆
    QString holder;  // the element whose line holds the marker: 第２条第１項
    QString target;  // the article it points to: 第７条, 「休職」の条, 賃金規程 第１２条
    // "第２条第１項の◆0001◆（参照先：「休職」の条）"
    QString text() const;
};

// How the target of a reference to a regulation's name (company::kRegulationNameKind) ends in
// an entry of the report when the dictionary of the style has no such regulation.
inline const QString kNotInDictionary = QStringLiteral("（ディクショナリにありません）");

// How many lines a message of the replacement names before it counts the rest.
inline constexpr int kLinesNamedAtMost = 20;


// What 置換 and the Word output say of the kept texts worded against a 項 or 号 that is not
// selected (KeptWording::worded, export/Wording.h), before they name them.
inline const QString kWordedAgainstGone = QStringLiteral("選択されていない項・号を指している文章があります。");
// ... and of the terms kept texts use whose definition is not selected (KeptWording::terms),
// naming the levels of what went (where each went: KeptWording::lost), 項・号 where none is
// given: 「定義している号が選択されていない用語を使っている文章があります。」.
QString termsUndefined(const std::vector<LostDefinition>& lost);

// The final message of a replacement that left references unresolved, or kept texts worded
// against what is not selected, or terms whose definition is not selected (`kept`,
// keptWording): that it finished, that these markers stay, each of them
// (UnresolvedReference::text, up to 20), then each such text and term (up to 20 each), and
// what to do of each. For the kept texts, in order: to select again what went, at the level at
// which it went (KeptWording::lost; a 項 or 号 where none is given) -- a 項 or 号 in its
// article's 項以下の設定, an article by 条を追加 and a chapter by 章を追加 in 条までの設定 on
// the row before where it stood, the preamble by 前文を追加 on its top row, in the 作成・改訂 of
// the regulation it stands in; for the terms, with their routes (KeptWording::routes), to change
// the words of each use in ディクショナリ管理; and, with `deselect` (deselectionsForReport,
// export/WayOut.h), to deselect instead everything that must go at once (up to 20, then how many
// more), or that no article would be left when it is empty.
QString unresolvedMessage(const QStringList& entries, const KeptWording& kept = {},
                          const std::optional<QStringList>& deselect = std::nullopt);

// How the kept texts that read wrong (`kept`, keptWording) are put right, as 置換's report and the
// Word output's question say it after naming them, in order: to select again what went, at the
// level at which it went, in the 作成・改訂 of the regulation it stands in; for the terms, to
// change the words of each use in ディクショナリ管理, by its route; and, with `deselect`, to
// deselect instead everything that must go at once (or that no article would be left). Each list
// names at most `namedAtMost`, then how many more. Empty when nothing reads wrong.
QStringList keptWordingWays(const KeptWording& kept, const std::optional<QStringList>& deselect,
                            int namedAtMost = kLinesNamedAtMost);

// Called once for every reference that cannot be resolved, with its code.
using UnresolvedReport = std::function<void(const QString& refCode)>;

// What 設定項目の置換 makes of the regulation's lines in the style as they stand, without
// writing it: the party line (roushi), then two passes over the lines (phrases, company
// information and date; then references). Each line it changes, with its new text, in
// document order; `unresolved` (when given) receives the references that could not be
// resolved, in the order of their lines; `typed` (when given), where each line it puts a value
// in holds what was typed, whether or not that changes the line: a value put in as it stood
// before (the office typed 「☆0016☆労働基準監督署」 prints its marker before 労働基準監督署長)
// is typed all the same.
struct ReplacedLine {
    qint64 id = 0;
    int order = 0;  // 順番
    QString text;
};
std::vector<ReplacedLine> replacementOf(db::Connection& conn, const QString& style, const QString& code,
                                        std::vector<UnresolvedReference>* unresolved = nullptr,
                                        TypedText* typed = nullptr);

// What stands, in replacementOfReferringOut, for the designation of a reference into another
// regulation: a character no text of the dictionary holds.
inline constexpr char16_t kElsewhere = u'\uFFFC';

// replacementOf with every reference into another regulation left out: kElsewhere stands where
// its designation would, and `regulations` names the regulations the line's references point
// into or name (company::kRegulationNameKind). A stored line that reads so, whatever stands
// there, differs from the replaced text only in what the other regulation prints (its numbers,
// its name: a regulation renamed in the dictionary changes what its name prints).
struct LineReferringOut {
    qint64 id = 0;
    QString text;
    QStringList regulations;
};
std::vector<LineReferringOut> replacementOfReferringOut(db::Connection& conn, const QString& style, const QString& code);

// The text of an element that the regulation's document data do not hold, as 置換 would print
// it were the element there with the number given: its phrases, the company information and
// the date put in, its references printed; a reference that would stay as its marker stands as
// the name of the regulation it points into where that is another (就業規則, where the article it
// names is not there), else as its marker. Reads only.
QString printedAsIfThere(db::Connection& conn, const QString& style, company::Kind kind, const company::ElementKey& key,
                         const QVariant& number, const QString& text);

// replacementOf, written, in one transaction; a failure rolls back and throws
// db::RolledBack. Unresolved references are no failure: they are returned. With `typed`, where
// the lines hold what it put in as typed (replacementOf's).
std::vector<UnresolvedReference> runReplacement(db::Connection& conn, const QString& style, const QString& code,
                                                TypedText* typed = nullptr);
// The same, reporting the code of each unresolved reference after the run.
void runReplacement(db::Connection& conn, const QString& style, const QString& code,
                    const UnresolvedReport& onUnresolved);

// What 設定項目の置換 tells once it has run (`unresolved`, what runReplacement returned), from
// one reading of the document data: that it finished (処理完了), or else, with the warning
// icon (toCheck), unresolvedMessage over the references left, the kept texts worded against
// what is not selected, the terms whose definition is not selected with the routes to their
// uses and everything that must go for them (deselectionsForReport), then where the
// composition (and the dictionary, where the words of a use may be changed) is changed.
struct ReplacementReport {
    QString text;
    QString title;
    bool toCheck = false;
};
// `typed`: what the run put in as typed (runReplacement), which names no marker.
ReplacementReport replacementReport(db::Connection& conn, const QString& style, const QString& code,
                                    const std::vector<UnresolvedReference>& unresolved, const TypedText& typed = {});

// The date text of ☆0030☆: the date in the era that contains it, "令和08年4月1日"; empty for
// a text that is no date or a date no era prints.
QString effectiveDateText(const QString& storedDate);

}  // namespace exporting
