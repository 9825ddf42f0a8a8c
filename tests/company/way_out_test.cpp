// The rules a regulation's texts are read by when something of it goes, as pure functions on
// small trees: what goes with what (company/WayOut.h), the terms a text defines
// (company/Definitions.h), and where a marker after 同条, 同項 or 同号 may point
// (company/ReferenceWording.h).

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

#include "company/Definitions.h"
#include "company/ReferenceWording.h"
#include "company/WayOut.h"
#include "globals/Globals.h"
#include "support/Fixtures.h"

namespace {

using company::ElementKey;
using company::Kind;
using company::TreeElement;

QString s(const char* t) { return QString::fromUtf8(t); }

// A tree written one element a line, each under the last of the level above it:
// "前文 text", "章 01", "条 0001", "項 01 text", "号 01 text". An element is named by its codes
// from the article down ("0001/02/01"), a chapter by "章01", the preamble by "前文".
struct Tree {
    std::vector<TreeElement> elements;
    QHash<QString, int> index;
    QStringList names;
};

Tree treeOf(const std::vector<const char*>& lines) {
    const std::vector<std::pair<QString, Kind>> levels = {
        {s("章"), Kind::Chapter}, {s("条"), Kind::Article}, {s("項"), Kind::Paragraph}, {s("号"), Kind::Item}};
    Tree t;
    std::map<Kind, int> last;  // the last element of each level
    for (const char* line : lines) {
        QStringList parts = s(line).split(QLatin1Char(' '));
        if (parts[0] == s("前文")) {
            t.index.insert(parts[0], int(t.elements.size()));
            t.names << parts[0];
            t.elements.push_back({Kind::Preamble, ElementKey(), parts.mid(1).join(QLatin1Char(' ')), -1});
            continue;
        }
        const Kind kind = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.first == parts[0]; })->second;
        const int parent = kind == Kind::Chapter ? -1 : last.at(company::level(kind).parent);
        ElementKey key = parent < 0 ? ElementKey() : t.elements[parent].key;
        key.setCode(kind, parts[1]);
        QString name = kind == Kind::Chapter ? s("章") + parts[1] : key.codes(kind).mid(1).join(QLatin1Char('/'));
        t.index.insert(name, int(t.elements.size()));
        t.names << name;
        t.elements.push_back({kind, key, parts.mid(2).join(QLatin1Char(' ')), parent});
        last[kind] = int(t.elements.size()) - 1;
    }
    return t;
}

struct Case {
    const char* what;
    std::vector<const char*> tree;
    std::vector<std::pair<const char*, const char*>> references;  // from, to (within the regulation)
    QStringList holding;
    QStringList named;  // what a list of deselections names, in document order
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class WayOut : public testing::TestWithParam<Case> {};

TEST_P(WayOut, TakesWhatNamesWhatGoesUntilNothingLeftDoes) {
    const Case& c = GetParam();
    const Tree t = treeOf(c.tree);
    std::vector<company::Referral> referrals = company::wordingReferrals(t.elements);
    for (const company::TermUse& u : company::termUses(t.elements)) referrals.push_back(u.referral());
    for (const auto& [from, to] : c.references) referrals.push_back({t.index.value(s(from)), {t.index.value(s(to))}});
    std::vector<int> holding;
    for (const QString& h : c.holding) holding.push_back(t.index.value(h));
    const std::vector<bool> gone = company::wayOut(t.elements, referrals, holding);
    QStringList named;
    for (int i = 0; i < int(t.elements.size()); ++i) {
        if (company::namedAmongGone(t.elements, gone, i)) named << t.names[i];
        // What stands in what goes goes with it.
        if (t.elements[i].parent >= 0 && gone[t.elements[i].parent]) EXPECT_TRUE(gone[i]) << t.names[i].toStdString();
    }
    EXPECT_EQ(named, c.named);
}

const Case kCases[] = {
    {"前項 goes with the one before it",
     {"章 01", "条 0001", "項 01 一", "項 02 前項の規定にかかわらず", "項 03 三"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0001/02")}},
    {"前２項 goes with either of the two before it, not with one before them",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 三", "項 04 前２項の規定は"},
     {},
     {s("0001/02")},
     {s("0001/02"), s("0001/04")}},
    {"前二項 beyond the two before it stays",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 三", "項 04 前二項の規定は"},
     {},
     {s("0001/01")},
     {s("0001/01")}},
    {"前各項 stays while one before it stays",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 前各項の規定にかかわらず", "項 04 四"},
     {},
     {s("0001/01")},
     {s("0001/01")}},
    {"前各項 goes when every one before it goes",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 前各項の規定にかかわらず", "項 04 四"},
     {},
     {s("0001/01"), s("0001/02")},
     {s("0001/01"), s("0001/02"), s("0001/03")}},
    {"前項 in a 号 counts from its 項",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "号 01 前項の者", "号 02 二号", "項 03 三"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0001/02/01")}},
    {"前号 in a 号 goes with the 号 before it",
     {"章 01", "条 0001", "項 01 次の各号", "号 01 一号", "号 02 前号の者", "号 03 三号", "項 02 二"},
     {},
     {s("0001/01/01")},
     {s("0001/01/01"), s("0001/01/02")}},
    {"次の各号 stays while one of its 号 stays",
     {"章 01", "条 0001", "項 01 次の各号に掲げる", "号 01 一号", "号 02 二号", "項 02 二"},
     {},
     {s("0001/01/01")},
     {s("0001/01/01")}},
    {"次に掲げる goes with the last of its 号",
     {"章 01", "条 0001", "項 01 次に掲げる者", "号 01 一号", "号 02 二号", "項 02 二"},
     {},
     {s("0001/01/01"), s("0001/01/02")},
     {s("0001/01")}},
    {"an article goes with every 項 of it, a chapter with every article of it",
     {"章 01", "条 0001", "項 01 一", "条 0002", "項 01 一", "項 02 二", "章 02", "条 0003", "項 01 一"},
     {},
     {s("0001/01"), s("0002/01"), s("0002/02")},
     {s("章01")}},
    {"the chapter that prints no heading stays without articles",
     {"章 00", "条 0001", "項 01 一", "条 0002", "項 01 一"},
     {},
     {s("0001/01"), s("0002/01")},
     {s("0001"), s("0002")}},
    {"a reference to an article goes with the article, not with one of its 項",
     {"章 01", "条 0001", "項 01 一", "項 02 二", "条 0002", "項 01 参照", "項 02 二", "条 0003", "項 01 一",
      "項 02 参照"},
     {{"0002/01", "0001"}, {"0003/02", "0002/02"}},
     {s("0001/01")},
     {s("0001/01")}},
    {"what refers to what goes goes too, until nothing left does",
     {"章 01", "条 0001", "項 01 一", "条 0002", "項 01 参照", "項 02 前項の", "条 0003", "項 01 一", "項 02 参照"},
     {{"0002/01", "0001"}, {"0003/02", "0002/02"}},
     {s("0001/01")},
     {s("0001"), s("0002"), s("0003/02")}},
    {"a use of a term goes with its definition; one that defines it again stays",
     {"章 01", "条 0001", "項 01 作業（以下「甲作業」という。）を定める。", "項 02 二", "条 0002",
      "項 01 甲作業を行う。", "項 02 二", "条 0003", "項 01 作業（以下この条において「甲作業」という。）を定め、甲作業を行う。"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002/01")}},
    {"a term defined for its article only reaches no other article",
     {"章 01", "条 0001", "項 01 期間（以下この条において「制限期間」という。）", "項 02 制限期間の終了",
      "項 03 三", "条 0002", "項 01 制限期間中は"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0001/02")}},
    {"a term defined for its article reaches the 号 of its other 項",
     {"章 01", "条 0001", "項 01 期間（以下この条において「制限期間」という。）", "項 02 次の各号に掲げる場合",
      "号 01 制限期間中の場合", "号 02 二", "項 03 三", "条 0002", "項 01 一"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0001/02/01")}},
    {"a term defined for its chapter only reaches no other chapter",
     {"章 01", "条 0001", "項 01 期間（以下この章において「制限期間」という。）", "項 02 二", "条 0002", "項 01 制限期間中は",
      "章 02", "条 0003", "項 01 制限期間の後は"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002")}},
    {"a term abbreviated (と略称する) goes with its definition",
     {"章 01", "条 0001", "項 01 育児休業及び介護休業（以下「休業」と略称する。）", "項 02 二", "条 0002", "項 01 休業中は",
      "項 02 二"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002/01")}},
    {"a term defined in two places goes when both go",
     {"章 01", "条 0001", "項 01 「深夜業」とは、夜間の労働をいう。", "項 02 二", "条 0002",
      "項 01 「深夜業」とは、午後10時からの労働をいう。", "項 02 二", "条 0003", "項 01 深夜業をさせない。",
      "項 02 二"},
     {},
     {s("0001/01"), s("0002/01")},
     {s("0001/01"), s("0002/01"), s("0003/01")}},
    {"a term defined in two places stays while one stays",
     {"章 01", "条 0001", "項 01 「深夜業」とは、夜間の労働をいう。", "項 02 二", "条 0002",
      "項 01 「深夜業」とは、午後10時からの労働をいう。", "項 02 二", "条 0003", "項 01 深夜業をさせない。",
      "項 02 二"},
     {},
     {s("0001/01")},
     {s("0001/01")}},
    {"the rules in turn: a term, then wording against its user, then the article",
     {"章 01", "条 0001", "項 01 「顧客等」とは、取引の相手方をいう。", "項 02 二", "条 0002", "項 01 顧客等からの相談",
      "項 02 前項の相談"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002")}},
    {"a term defined without brackets goes with its definition",
     {"章 01", "条 0001", "項 01 この規則において甲作業とは、会社が定める作業をいう。", "項 02 二", "条 0002",
      "項 01 甲作業を行う。", "項 02 二"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002/01")}},
    // A definitions list: each 号 defines the term it names before its blank, and it goes with
    // that 号 (a use in another 号 of the list too), or with the 項.
    {"a term a 号 of a definitions list defines goes with that 号",
     {"章 01", "条 0001", "項 01 この規則において、次の各号に掲げる用語の意義は、それぞれ当該各号に定めるところによる。",
      "号 01 甲作業　会社が定める作業をいう。", "号 02 乙作業　甲作業以外の作業をいう。", "号 03 丙作業　夜間の作業をいう。",
      "項 02 二", "条 0002", "項 01 乙作業を行う。", "項 02 丙作業を行う。"},
     {},
     {s("0001/01/01")},
     {s("0001/01/01"), s("0001/01/02"), s("0002/01")}},
    {"the terms of a definitions list go with its 項",
     {"章 01", "条 0001", "項 01 この規則において、次の各号に掲げる用語の意義は、それぞれ当該各号に定めるところによる。",
      "号 01 甲作業　会社が定める作業をいう。", "号 02 乙作業　夜間の作業をいう。", "項 02 二", "条 0002",
      "項 01 乙作業を行う。", "項 02 二"},
     {},
     {s("0001/01")},
     {s("0001/01"), s("0002/01")}},
    // The preamble stands before every article: a term defined for the whole regulation
    // (この規則において従業員とは) reaches it, one defined for what follows (以下「X」という) does not.
    {"a preamble uses a term defined for the whole regulation",
     {"前文 会社と従業員は、甲作業に努める。", "章 01", "条 0001", "項 01 この規則において従業員とは、雇用される者をいう。",
      "項 02 作業（以下「甲作業」という。）", "項 03 三"},
     {},
     {s("0001/01")},
     {s("前文"), s("0001/01")}},
    {"a preamble does not use a term defined for what follows",
     {"前文 会社と従業員は、甲作業に努める。", "章 01", "条 0001", "項 01 この規則において従業員とは、雇用される者をいう。",
      "項 02 作業（以下「甲作業」という。）", "項 03 三"},
     {},
     {s("0001/02")},
     {s("0001/02")}},
    {"a 号 of another list names no term before its blank",
     {"章 01", "条 0001", "項 01 懲戒は、その情状に応じ、次の区分により行う。", "号 01 けん責　始末書を提出させる。",
      "号 02 減給　始末書を提出させて減給する。", "項 02 けん責の記録", "条 0002", "項 01 一"},
     {},
     {s("0001/01/01")},
     {s("0001/01/01")}},
};

INSTANTIATE_TEST_SUITE_P(Rules, WayOut, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return "rule" + std::to_string(info.index); });

// The first step of the way out, as the 選択解除 question asks it: the elements whose texts name
// what goes at once (by wording, by a term, by a reference, from the tree or from elsewhere:
// "外"), before what goes with them is followed or an article or chapter goes with its last
// child.
TEST(DirectReferrals, WhatNamesTheElementThatGoesAtOnce) {
    const struct {
        const char* what;
        std::vector<const char*> tree;
        std::vector<std::pair<const char*, const char*>> references;  // from ("外": from elsewhere), to
        const char* holding;
        QStringList named;  // in document order, then 外
    } cases[] = {
        {"前項 of the next, not of the one after it",
         {"章 01", "条 0001", "項 01 一", "項 02 前項の規定にかかわらず", "項 03 前項の場合"},
         {},
         "0001/01",
         {s("0001/02")}},
        {"前２項 of the one after next",
         {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 前２項の規定は"},
         {},
         "0001/01",
         {s("0001/03")}},
        {"前各項 while another before it stays",
         {"章 01", "条 0001", "項 01 一", "項 02 二", "項 03 前各項の規定は"},
         {},
         "0001/01",
         {}},
        {"前各項 where it is the only one before",
         {"章 01", "条 0001", "項 01 一", "項 02 前各項の規定は"},
         {},
         "0001/01",
         {s("0001/02")}},
        {"次の各号 where it is the last 号",
         {"章 01", "条 0001", "項 01 次の各号に掲げる者", "号 01 一号", "項 02 二"},
         {},
         "0001/01/01",
         {s("0001/01")}},
        {"次の各号 while another 号 stays",
         {"章 01", "条 0001", "項 01 次の各号に掲げる者", "号 01 一号", "号 02 二号", "項 02 二"},
         {},
         "0001/01/01",
         {}},
        {"a term while no other definition reaches its use",
         {"章 01", "条 0001", "項 01 「深夜業」とは、夜間の労働をいう。", "項 02 二", "条 0002", "項 01 深夜業をさせない。"},
         {},
         "0001/01",
         {s("0002/01")}},
        {"a term another definition still reaches",
         {"章 01", "条 0001", "項 01 「深夜業」とは、夜間の労働をいう。", "項 02 二", "条 0002",
          "項 01 「深夜業」とは、午後10時からの労働をいう。", "項 02 深夜業をさせない。"},
         {},
         "0001/01",
         {}},
        {"what goes with it: a use, wording and a reference inside it",
         {"章 01", "条 0001", "項 01 作業（以下「甲作業」という。）は次の各号による。", "号 01 甲作業の準備", "号 02 前号の後",
          "項 02 二"},
         {{"0001/01/02", "0001/01"}},
         "0001/01",
         {}},
        {"a reference into it, from the tree and from elsewhere",
         {"章 01", "条 0001", "項 01 次の各号", "号 01 一号", "号 02 二号", "項 02 二", "条 0002", "項 01 参照"},
         {{"0002/01", "0001/01/02"}, {"外", "0001/01/01"}},
         "0001/01",
         {s("0002/01"), s("外")}},
        {"one step: what names its referrer is not followed",
         {"章 01", "条 0001", "項 01 一", "項 02 前項の規定は", "条 0002", "項 01 参照"},
         {{"0002/01", "0001/02"}},
         "0001/01",
         {s("0001/02")}},
        {"one step: a chapter does not go with its only article",
         {"章 01", "条 0001", "項 01 一", "章 02", "条 0002", "項 01 参照"},
         {{"0002/01", "章01"}},
         "0001",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree t = treeOf(c.tree);
        const int n = int(t.elements.size());
        // The element elsewhere stands beside the tree.
        company::Beside beside(t.elements.size());
        const int elsewhere = beside.number(beside.add({{Kind::Paragraph, {}, s("外"), -1}}), 0);
        std::vector<company::Referral> referrals = company::wordingReferrals(t.elements);
        for (const company::TermUse& u : company::termUses(t.elements)) referrals.push_back(u.referral());
        for (const auto& [from, to] : c.references)
            referrals.push_back({s(from) == s("外") ? elsewhere : t.index.value(s(from)), {t.index.value(s(to))}});
        std::set<int> from;
        for (int r : company::directReferrals(t.elements, beside, referrals, {t.index.value(s(c.holding))}))
            from.insert(referrals[size_t(r)].from);
        QStringList named;
        for (int f : from) named << (f < n ? t.names[f] : s("外"));
        EXPECT_EQ(named, c.named);
    }
}

// The terms a text defines, and only those: 以下「X」という (以下単に, 以下この条において for its
// article), と総称する, と称する, 「X」とは and 「X」及び「Y」とは, and Xとは without brackets after
// この規則において (この規程, この協定).
TEST(Definitions, EachFormDefinesItsTerm) {
    const struct {
        const char* text;
        QStringList terms;
        company::Reach reach = company::Reach::Regulation;
        bool unread = false;  // a definition whose term the words before it do not tell
    } cases[] = {
        {"顧客その他の利害関係者（以下「顧客等」という。）の言動", {s("顧客等")}},
        {"育児休業及び介護休業（以下「育児・介護休業等」と総称する。）", {s("育児・介護休業等")}},
        {"労働組合（以下「労働者側」と称する。）", {s("労働者側")}},
        {"休業（以下単に「休業」という。）", {s("休業")}},
        {"期間（以下この条において「制限期間」という。）", {s("制限期間")}, company::Reach::Article},
        {"期間（以下この章において「制限期間」という。）", {s("制限期間")}, company::Reach::Chapter},
        {"育児休業及び介護休業（以下「休業」と略称する。）", {s("休業")}},
        {"育児休業及び介護休業（以下単に「休業」と略称する。）", {s("休業")}},
        {"この規則において「深夜業」とは、午後10時から午前５時までの間における労働をいう。", {s("深夜業")}},
        {"「時間外労働」及び「休日労働」とは、それぞれ…をいう。", {s("時間外労働"), s("休日労働")}},
        {"「３６協定」という協定", {}},
        {"「顧客等」と相談する", {}},
        {"この規則において従業員とは、◆0102◆に定めるところにより会社に採用された者で、次の各号のいずれかに該当するもの"
         "をいう。",
         {s("従業員")}},
        {"この規程において、対象業務とは、…をいう。", {s("対象業務")}},
        {"年次有給休暇とは別に、１年間につき５日を限度として", {}},
        {"この場合の１年間とは、★0002★から翌年の同日の前日までの期間とする。", {}},
        {"この規則において定める休暇とは別に与える。", {}},
        // A parenthesis ending 以下同じ defines the words before it, back to the start of the
        // text, a 、, 。 or 」, or a particle that ends the words before a noun (に, を, は, が);
        // の joins the words of one term. A bracket inside it is its own.
        {"正社員以外の従業員（無期転換社員、契約社員、パートタイム従業員及び嘱託社員をいう。以下同じ。）に対する退職金の支給",
         {s("正社員以外の従業員")}},
        {"配偶者（婚姻の届出をしていないが、事実上婚姻関係と同様の事情にある者を含む。以下同じ。）", {s("配偶者")}},
        {"業務量の大幅な増加等に伴い臨時的に限度時間（労働基準法第36条第４項に定める１か月について45時間（◆0103◆の従業員"
         "にあっては、１か月について42時間）をいう。以下同じ。）を超えて労働させる",
         {s("限度時間")}},
        {"会社は、賃金（通勤手当を除く。以下同じ。）を支払う。", {s("賃金")}},
        {"会社が基本給（役職手当を含む。以下同じ）を定める。", {s("基本給")}},
        {"従業員は所定の書面を会社に提出し、会社は通知書（様式第１号。以下同じ。）を交付する。", {s("通知書")}},
        {"「従業員」休職期間（傷病による休職に限る。以下同じ。）", {s("休職期間")}},
        {"所定労働時間（休憩時間を除く。以下この条において同じ。）", {s("所定労働時間")}, company::Reach::Article},
        {"所定労働時間（休憩時間を除く。以下この章において同じ。）", {s("所定労働時間")}, company::Reach::Chapter},
        {"労働基準法（昭和22年法律第49号）による。", {}},
        {"会社の定める手当（通勤手当を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"★0003★手当（通勤手当を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"（通勤手当を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"会社は、（通勤手当を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"「会社」の従業員（役員を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"賃金規程（第２版）様式（様式第１号を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"会社は、の従業員（役員を除く。以下同じ。）", {}, company::Reach::Regulation, true},
        {"父母と子（養子を含む。以下同じ。）", {}, company::Reach::Regulation, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList terms;
        for (const company::Definition& d : company::definitionsIn(s(c.text))) {
            terms << d.term;
            EXPECT_EQ(d.reach, c.reach);
        }
        EXPECT_EQ(terms, c.terms);
        for (const QString& t : c.terms) EXPECT_TRUE(company::defines(s(c.text), t));
        EXPECT_EQ(!company::unreadDefinitions(s(c.text)).isEmpty(), c.unread);
    }
}

// A text that says its regulation's terms are another's, in a sentence that speaks of terms (用語,
// a 語, their 意義, 意味 or 定義) whatever its ending (…の定めるところによる, …による, …に従う, …を準用する;
// ですます調 alike), names every regulation whose name (正式名称 or the name on the list) stands
// whole anywhere in the sentence, a citation of an article or a word that is no part of a name
// (上, 中, 所定) after it left out, and every one a reference marker there names (the regulation
// its row names), in text order, whatever stands beside them. Nothing else takes terms.
TEST(Definitions, ATextTakesTheTermsOfTheRegulationItNames) {
    const std::vector<company::NamedRegulation> names = {
        {s("01"), s("就業規則")}, {s("01"), s("正社員就業規則")}, {s("11"), s("パートタイム従業員就業規則")}, {s("02"), s("賃金規程")},
        {s("03"), s("育児・介護休業等に関する規程")}, {s("05"), s("ＳＮＳ利用規程")}, {s("06"), s("36協定運用規程")}};
    auto byMarker = [](const QString& code) {
        return code == s("0302") || code == s("0303") ? s("01") : code == s("0001") ? s("51") : QString();
    };
    const struct {
        const char* text;
        QStringList codes;  // the regulations it names, in order
    } cases[] = {
        {"この規程における従業員の区分その他の用語の意義は、◆0302◆の定めるところによる。", {s("01")}},
        {"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、◆0303◆の定めるところによります。",
         {s("01")}},
        {"この協定における用語の意義は、◆0001◆に定めるところによる。", {s("51")}},
        {"この規程における用語の意義は、◆0302◆の例による。", {s("01")}},
        {"この規程における用語の意義は、◆0302◆の例によります。", {s("01")}},
        {"この規程で用いる用語の定義は、◆0302◆に定める。", {s("01")}},
        {"この規程で用いる用語の定義は、◆0302◆で定めます。", {s("01")}},
        {"この規程において使用する用語は、◆0302◆において使用する用語の例による。", {s("01")}},
        {"この規程において用いる用語は、◆0302◆において用いる用語の例によります。", {s("01")}},
        {"この規程における用語の意義は、就業規則の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、別に定める正社員就業規則の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、パートタイム従業員就業規則の例による。", {s("11")}},
        {"この規程における用語の意義は、嘱託社員就業規則の例による。", {}},
        {"この規程における用語の意義は、旧就業規則の例による。", {}},
        {"この規程における用語の意義は、就業規則及び賃金規程の定めるところによる。", {s("01"), s("02")}},
        {"この規程における用語の意義は、賃金規程第２条又は◆0302◆の定めるところによる。", {s("02"), s("01")}},
        {"この規程における用語の定義は、就業規則第３条に定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、労働基準法の定めるところによる。", {}},
        {"この規程における用語の意義は、◆0005◆の定めるところによる。", {}},
        {"遅刻、早退、欠勤等により労働しなかった時間に対する賃金の取扱いは、◆0301◆の定めるところによる。", {}},
        {"この規程に定めのない事項については、就業規則の例による。", {}},
        {"この規程において、次の各号に掲げる用語の意義は、それぞれ当該各号に定めるところによる。", {}},
        // A sentence that says nothing of what it hands over: the program cannot tell, and it takes.
        {"用語の意義は別に定める。◆0302◆の定めるところによる。", {s("01")}},
        {"この規程に定める用語の意義は、この規程の定めるところによる。", {}},
        // The sentence read whole: every name that stands whole in it, whatever stands beside it.
        {"この規程における用語の意義は、就業規則及び労働基準法の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、就業規則及びパートタイム従業員就業規則の定めるところによる。", {s("01"), s("11")}},
        {"この規程における用語の意義は、就業規則その他の規程の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、就業規則（パートタイム従業員にあっては、パートタイム従業員就業規則）の定めるところによる。",
         {s("01"), s("11")}},
        {"この規程における用語の意義は、就業規則（嘱託社員については、別に定める。）の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、「就業規則」の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、就業規則 の定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、就業規則　及び　賃金規程の定めるところによる。", {s("01"), s("02")}},
        {"この規程における用語の意義は、◆0302◆（賃金については、賃金規程）の定めるところによる。", {s("01"), s("02")}},
        {"この規程における用語の意義は、育児・介護休業等に関する規程の定めるところによる。", {s("03")}},
        // After katakana a name stands whole only where the katakana is a name of its own.
        {"この規程における用語の意義は、パート就業規則の定めるところによる。", {}},
        {"この規程における用語の意義は、パートタイム従業員就業規則の例による。", {s("11")}},
        // The kin wordings.
        {"この規程で使用する用語は、就業規則で使用する用語の例による。", {s("01")}},
        {"この規程における用語の意味は、就業規則に定めるとおりとする。", {s("01")}},
        {"この規程における用語の意味は、賃金規程に定めるとおりとします。", {s("02")}},
        {"この規程で用いる用語の定義は、就業規則の定義による。", {s("01")}},
        {"この規程で用いる用語の定義は、◆0303◆の定義によります。", {s("01")}},
        // A mark drawn on the katakana before a name is read with it.
        {"この規程における用語の意義は、ハ\u309Aート就業規則の定めるところによる。", {}},
        // Read by its sense: a sentence that speaks of terms (用語, their 意義 or 定義) and names a
        // regulation takes its terms, whatever its ending.
        {"この規程における用語の意義は、◆0302◆による。", {s("01")}},
        {"この規程における従業員の区分その他の用語の意義は、この規程に定めるもののほか、◆0302◆の定めによる。", {s("01")}},
        {"この規程における用語の意義は、就業規則の規定による。", {s("01")}},
        {"この規程における用語の意義は、就業規則において定める。", {s("01")}},
        {"この規程における用語の意義は、就業規則において定めるところによる。", {s("01")}},
        {"この規程における用語の意義は、賃金規程に規定するところによる。", {s("02")}},
        {"この規程で用いる用語の意義は、就業規則に定義するところによる。", {s("01")}},
        {"この規程で用いる語は、就業規則で定める意義による。", {s("01")}},
        {"この規程で用いる用語の意義は、◆0303◆に従います。", {s("01")}},
        {"この規程における用語の意義は、就業規則の例に準ずる。", {s("01")}},
        {"この規程における用語の定義については、就業規則の規定を準用する。", {s("01")}},
        {"この規程における用語は、就業規則における用語と同一の意義を有する。", {s("01")}},
        {"この規程における定義は、就業規則のとおりとする。", {s("01")}},
        // A word that is no part of a name after it: the name stands whole.
        {"用語は、就業規則上の用語の例による。", {s("01")}},
        {"この規程の用語の意義は、就業規則中の定義による。", {s("01")}},
        {"この規程の用語の意義は、賃金規程所定の意義による。", {s("02")}},
        {"この規程の用語は、旧就業規則上の用語の例による。", {}},
        // A 。 inside brackets after the name ends no sentence, whatever the bracket holds.
        {"この規程においては、就業規則（平成２０年４月１日施行。）に定める用語の意義による。", {s("01")}},
        // A 語 of its own and the 意味 of a term speak of terms.
        {"この規程で用いる語は、就業規則で用いる語の例による。", {s("01")}},
        {"この規程における「従業員」の意味は、就業規則の定めによる。", {s("01")}},
        // A sentence that speaks of no term takes nothing, whatever its ending; nor do 有意義, 無意味
        // and a 語 inside another word.
        {"この規程に定めのない事項については、就業規則の定めによる。", {}},
        {"賃金の支払については、◆0302◆に従う。", {}},
        {"服務については、就業規則の規定を準用する。", {}},
        {"休職の期間は、就業規則のとおりとする。", {}},
        {"研修が有意義なものとなるよう、就業規則の定めによる。", {}},
        {"無意味な残業の禁止は、就業規則の定めによる。", {}},
        {"語学研修の費用は、賃金規程の定めによる。", {}},
        // A name typed in the other width, or with blanks or characters that show nothing inside
        // it, is the name.
        {"この規程の用語の意義は、SNS利用規程の定めによる。", {s("05")}},
        {"この規程の用語の意義は、３６協定運用規程の定めによる。", {s("06")}},
        {"この規程の用語の意義は、育児･介護休業等に関する規程の定めによる。", {s("03")}},
        {"この規程の用語の意義は、ﾊﾟｰﾄﾀｲﾑ従業員就業規則の定めによる。", {s("11")}},
        {"この規程の用語の意義は、就業　規則の定めによる。", {s("01")}},
        {"この規程の用語の意義は、ＳＮＳ 利用規程の定めによる。", {s("05")}},
        {"この規程の用語の意義は、就業\u200B規則の定めによる。", {s("01")}},
        {"この規程の用語の意義は、パートタイム 従業員就業規則の定めによる。", {s("11")}},
        {"この規程の用語の意義は、ﾊﾟｰﾄ就業規則の定めによる。", {}},
        // 言葉 and 文言 speak of terms as 用語 does.
        {"この規程で用いる言葉は、就業規則で用いる言葉と同じとする。", {s("01")}},
        {"この規程の文言の意味は、賃金規程の例によります。", {s("02")}},
        {"この規程の文言は、就業規則の例による。", {s("01")}},
        // A sentence on terms that says it is as the sentence before (同様, 同じ) takes what that
        // one names; one that says nothing of the kind does not.
        {"この規程に定めのない事項は、就業規則の定めによる。用語の意義についても、同様とする。", {s("01")}},
        {"この規程に定めのない事項は、◆0302◆の定めによります。用語についても同じです。", {s("01")}},
        {"この規程に定めのない事項は、就業規則の定めによる。用語の意義は、別に定める。", {}},
        {"就業規則は別に定める。この規程における用語（「会社」をいう。以下同じ。）の意義は、この規程の定めるところによる。", {}},
        // Words that say which of the company's regulations, before the name, and a part of
        // the regulation after it: the name stands whole.
        {"この規程の用語の意義は、当社就業規則の定めによる。", {s("01")}},
        {"この規程の用語の意義は、現行賃金規程及び弊社就業規則の定めによる。", {s("02"), s("01")}},
        {"この規程の用語の意義は、就業規則附則の定めによる。", {s("01")}},
        {"この規程の用語の定義は、賃金規程別表に定めるところによる。", {s("02")}},
        {"この規程の用語の意義は、就業規則本則及び付則の定めによる。", {s("01")}},
        // A term defined as the same term of the regulation it names is taken from there.
        {"この規程において従業員とは、就業規則に定める従業員をいう。", {s("01")}},
        {"この規程において「正社員」とは、◆0303◆に規定する正社員をいいます。", {s("01")}},
        {"賞与（賃金規程に定める賞与をいう。以下同じ。）は、支給しない。", {s("02")}},
        {"この規程は、☆0001☆（以下「会社」という。）の◆0302◆に基づき定める。", {}},
    };
    for (const auto& c : cases) {
        QStringList codes;
        for (const company::TermsTakenFrom& t : company::termsTakenFrom(s(c.text), names))
            if (const QString code = t.marker.isEmpty() ? t.regulation : byMarker(t.marker); !code.isEmpty()) codes << code;
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

// Read by what it says, never by a list of its words or of its endings: a sentence that names a
// regulation and says that something of its own -- its words, names, kinds of worker, in
// whatever word (この規程における…, この規程で…, この規程の…は, 「…」と呼ぶ者, …とは) -- is as that one
// has it, whatever its ending, takes its terms; so does one that says nothing of what it hands
// over, where the program cannot tell. Only one that plainly hands over a matter (a subject that
// is nothing of its own words: 賃金の支払は, …については; the regulation of what it provides, この
// 規程に定めのない事項; a procedure) takes none. Names joined by ・ each stand whole. Each wording
// in both styles' endings. The sentence stands in 届出規程 (its 正式名称 従業員届出規定), which it
// may call by its name, or by この and the end of its name (この規定), as well as この規程.
TEST(Definitions, WhatASentenceSaysOfItsOwnRegulationDecidesNotItsWords) {
    const std::vector<company::NamedRegulation> names = {{s("01"), s("就業規則")},
                                                         {s("02"), s("賃金規程")},
                                                         {s("03"), s("育児・介護休業等に関する規程")},
                                                         {s("51"), s("時間外・休日労働協定")},
                                                         {s("70"), s("届出規程")},
                                                         {s("70"), s("従業員届出規定")}};
    const struct {
        const char* words;  // before its ending
        QStringList codes;
        const char* plainEnd = "る。";
        const char* politeEnd = "ります。";
    } cases[] = {
        // Something of its own, in words no list holds.
        {"この規程における従業員の区分その他の呼称は、この規程に定めるもののほか、◆0302◆の定めるところによ", {s("01")}},
        {"この規程における従業員の区分は、この規程に定めるもののほか、◆0302◆の定めるところによ", {s("01")}},
        {"この規程における呼称は、就業規則の定めるところによ", {s("01")}},
        {"この規程における呼び名は、就業規則の定めるところによ", {s("01")}},
        {"この規程における呼び方は、就業規則の定めるところによ", {s("01")}},
        {"この規程における表現は、就業規則の定めるところによ", {s("01")}},
        {"この規程における言い方は、就業規則の定めるところによ", {s("01")}},
        {"この規程における語句は、就業規則の定めるところによ", {s("01")}},
        {"この規程における字句は、就業規則の定めるところによ", {s("01")}},
        {"この規程における名称は、就業規則の定めるところによ", {s("01")}},
        {"この規程における従業員の種類は、就業規則の定めるところによ", {s("01")}},
        {"この規程で「正社員」又は「従業員」と呼ぶ者は、就業規則に定める者をい", {s("01")}, "う。", "います。"},
        {"この規程で使う社員の呼び分けは、就業規則にならう", {s("01")}, "。", "ものとします。"},
        {"この規程でいう従業員の括り方は、就業規則のそれと同じと", {s("01")}, "する。", "します。"},
        {"本規程における職名は、◆0302◆を参照", {s("01")}, "のこと。", "してください。"},
        {"当規程の肩書きは、賃金規程に倣", {s("02")}, "う。", "います。"},
        {"「パート」と呼ぶ者は、◆0302◆に定める者をい", {s("01")}, "う。", "います。"},
        {"この規程中の呼称は、就業規則の定めによ", {s("01")}},
        {"この規程には、就業規則の呼び名を用い", {s("01")}, "る。", "ます。"},
        {"この規程及び賃金規程における呼称は、就業規則の定めるところによ", {s("02"), s("01")}},
        {"この規程においてパートとは、就業規則のパートタイム従業員をい", {s("01")}, "う。", "います。"},
        {"「正社員」は、就業規則に定める正社員と同じと", {s("01")}, "する。", "します。"},
        {"「パート」及び「アルバイト」は、◆0302◆のパートタイム従業員と", {s("01")}, "する。", "します。"},
        {"この規程上の呼称は、就業規則の定めるところによ", {s("01")}},
        {"この規程で定める従業員の区分は、就業規則の定めるところによ", {s("01")}},
        {"この規程に定める従業員の区分は、就業規則の定めるところによ", {s("01")}},
        {"この規程において規定する従業員の区分は、就業規則の定めるところによ", {s("01")}},
        {"この規程に規定する呼称は、就業規則の定めるところによ", {s("01")}},
        // Where the program cannot tell words from a matter, it takes.
        {"この規程で定める手当の額は、賃金規程の定めるところによ", {s("02")}},
        // The regulation called by its own name, or by この and the end of its name.
        {"届出規程における呼称は、就業規則の定めるところによ", {s("01")}},
        {"従業員届出規定で用いる呼称は、就業規則の定めるところによ", {s("01")}},
        {"届出規程の呼称は、就業規則の定めるところによ", {s("01")}},
        {"この規定における呼称は、◆0302◆の定めるところによ", {s("01")}},
        {"本規定上の従業員の区分は、就業規則の定めるところによ", {s("01")}},
        {"この届出規定の呼称は、就業規則の定めるところによ", {s("01")}},
        // Nothing said of what it hands over, whatever joins the names.
        {"就業規則の定めるところによ", {s("01")}},
        {"就業規則又は賃金規程の定めるところによ", {s("01"), s("02")}},
        {"就業規則若しくは賃金規程の定めるところによ", {s("01"), s("02")}},
        {"この規程又は賃金規程における呼称は、就業規則の定めるところによ", {s("02"), s("01")}},
        // Names joined by ・ (or 及び) each stand whole; a word joined that names no regulation
        // leaves the name a part of another.
        {"この規程における用語の意義は、就業規則・賃金規程の定めるところによ", {s("01"), s("02")}},
        {"この規程における呼称は、就業規則・時間外・休日労働協定の定めによ", {s("01"), s("51")}},
        {"この規程における呼称は、賃金規程・就業規則及び育児・介護休業等に関する規程の定めによ", {s("02"), s("01"), s("03")}},
        {"この規程における呼称は、パートタイム従業員就業規則・賃金規程の定めによ", {s("02")}},
        {"この規程における用語の意義は、パート・アルバイト就業規則の定めるところによ", {}},
        {"この規程における呼称は、就業規則･賃金規程の定めによ", {s("01"), s("02")}},
        {"この規程における呼称は、賃金規程･就業規則及び育児･介護休業等に関する規程の定めによ", {s("02"), s("01"), s("03")}},
        {"この規程における用語の意義は、パート･アルバイト就業規則の定めるところによ", {}},
        // A matter handed over, or a procedure.
        {"賃金の支払は、賃金規程の定めるところによ", {}},
        {"従業員の賃金に関する事項は、別に定める賃金規程によ", {}},
        {"この規程に定めのない事項については、就業規則の定めによ", {}},
        {"この規程において定めのない事項については、就業規則の定めるところによ", {}},
        {"この規程において特に定めのない事項は、就業規則によ", {}},
        {"この規程中に定めのない事項については、就業規則の定めによ", {}},
        {"休日労働に対する割増賃金は、◆0302◆の定めるところにより支払", {}, "う。", "います。"},
        {"この規程は、就業規則に定める正社員に適用", {}, "する。", "します。"},
        {"この規程の適用については、就業規則に定める定年による退職の日に退職したものとみな", {}, "す。", "します。"},
        {"研修の費用は、賃金規程・就業規則の定めによ", {}},
        // What it does not provide, by whatever words; the regulation itself, by its own name too;
        // its provisions.
        {"この規程で定めていない事項は、就業規則によ", {}},
        {"この規程に定めがないときは、就業規則によ", {}},
        {"この規程に規定のない事項は、就業規則によ", {}},
        {"この規程に定めるもののほか、必要な事項は、就業規則によ", {}},
        {"この規程で定めるもの以外の事項は、就業規則によ", {}},
        {"届出規程に定めのない事項は、就業規則の定めるところによ", {}},
        {"この規定に定めのない事項は、就業規則の定めるところによ", {}},
        {"届出規程は、就業規則に定める正社員に適用", {}, "する。", "します。"},
        {"この規程の規定は、就業規則の定めに優先", {}, "する。", "します。"},
        {"この規程に従い、賃金の支払は、賃金規程の定めるところによ", {}},
        {"この規程に違反した場合の懲戒は、就業規則の定めるところによ", {}},
        {"この規程が適用される従業員の懲戒は、就業規則の定めるところによ", {}},
    };
    for (const auto& c : cases)
        for (const char* ending : {c.plainEnd, c.politeEnd}) {
            const QString text = s(c.words) + s(ending);
            QStringList codes;
            for (const company::TermsTakenFrom& t : company::termsTakenFrom(text, names, s("70")))
                codes << (t.marker.isEmpty() ? t.regulation : t.marker == s("0302") ? s("01") : QString());
            EXPECT_EQ(codes, c.codes) << text.toStdString();
        }
}

// Which regulation each text of a regulation's tree takes the terms of, as the company's file
// tells it (takingClauses): the names on the list and the 正式名称 of the style, then of the other
// style (a name both give to different Codes is the style's); a marker by its reference row where
// the text holds that row (a reference to a regulation's name or to one of its elements); never
// the regulation itself, nor a name inside a longer one that names no regulation.
class TakingClauses : public testing_support::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        openEmptyCompany(s("用語の会社"));
        const char* regulations[][4] = {
            {"1", "01", "就業規則", "従業員就業規則"}, {"1", "02", "賃金規程", "賃金規程"},
            {"1", "11", "パートタイム従業員就業規則", "パートタイム従業員就業規則"}, {"1", "20", "嘱託規程", "嘱託規程"},
            {"2", "21", "嘱託規程", "嘱託規程"}, {"2", "22", "慶弔規程", "慶弔見舞金規程"}, {"1", "70", "届出規程", "届出規程"}};
        for (const auto& r : regulations)
            gConn->execute(s("insert into 規程 (文章形式Code, Code, 規程, 正式名称, 文章種別) values (?, ?, ?, ?, '1')"),
                           {s(r[0]), s(r[1]), s(r[2]), s(r[3])});
        // The references of 70: held by its 項 70 (a name reference to 02, one to 01 第３条, one to
        // its own 第２条) and by its 項 71.
        const char* references[][5] = {{"0001", "70", "02", "", "12"},
                                       {"0002", "70", "01", "0003", "3"},
                                       {"0003", "71", "01", "", "12"},
                                       {"0004", "70", "70", "7001", "3"}};
        for (const auto& r : references)
            gConn->execute(s("insert into 変数テーブル番号 (Code, 規程Code, 章Code, 条Code, 項Code, 号Code, 号の細分丸Code, "
                             "号の細分イロハCode, 結合, 種別, 変換参照■規程Code, 変換参照■章Code, 変換参照■条Code, "
                             "変換参照■項Code, 変換参照■号Code, 変換参照■号の細分丸Code, 変換参照■号の細分イロハCode, "
                             "変換参照■結合, 変換参照■種別) values (?, '70', '70', '7000', ?, '', '', '', '', '4', ?, '', ?, "
                             "'', '', '', '', '', ?)"),
                           {s(r[0]), s(r[1]), s(r[2]), s(r[3]), s(r[4])});
    }
};

TEST_F(TakingClauses, EachTextTakesTheTermsOfTheRegulationsItNamesWhole) {
    const struct {
        const char* text;  // of 70 第１条第１項 (項 70)
        QStringList from;
    } cases[] = {
        {"用語の意義は、就業規則の定めるところによる。", {s("01")}},
        {"用語の意義は、別に定める従業員就業規則の定めるところによる。", {s("01")}},
        {"用語の意義は、パートタイム従業員就業規則の定めるところによる。", {s("11")}},
        {"用語の意義は、嘱託社員就業規則の定めるところによる。", {}},
        {"用語の意義は、旧就業規則の例による。", {}},
        {"用語の意義は、就業規則第３条に定めるところによる。", {s("01")}},
        {"用語の意義は、就業規則及び賃金規程の定めるところによる。", {s("01"), s("02")}},
        {"用語の意義は、◆0001◆の定めるところによる。", {s("02")}},
        {"用語の意義は、◆0002◆の定めるところによる。", {s("01")}},
        {"用語の意義は、◆0002◆及び◆0001◆の定めるところによる。", {s("01"), s("02")}},
        {"用語の意義は、嘱託規程の定めるところによる。", {s("20")}},
        {"用語の意義は、慶弔見舞金規程の定めるところによる。", {s("22")}},
        {"用語の意義は、◆0003◆の定めるところによる。", {}},
        {"用語の意義は、◆0004◆の定めるところによる。", {}},
        {"用語の意義は、届出規程の定めるところによる。", {}},
        {"この規程に定めのない事項は、就業規則の例による。", {}},
        {"用語の意義は、◆0001◆の定めによる。", {s("02")}},
        {"この規程で用いる語は、嘱託規程で定める意義による。", {s("20")}},
        {"用語は、就業規則上の定義に従う。", {s("01")}},
        {"賃金の計算については、◆0001◆の定めによる。", {}},
    };
    const ElementKey regulation = ElementKey::fromCodes(s("1"), s("70"), {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TreeElement> tree = {{Kind::Chapter, ElementKey::fromCodes(s("1"), s("70"), {s("70")}), {}, -1},
                                         {Kind::Article, ElementKey::fromCodes(s("1"), s("70"), {s("70"), s("7000")}), {}, 0},
                                         {Kind::Paragraph, ElementKey::fromCodes(s("1"), s("70"), {s("70"), s("7000"), s("70")}), s(c.text), 1},
                                         {Kind::Paragraph, ElementKey::fromCodes(s("1"), s("70"), {s("70"), s("7000"), s("71")}), {}, 1}};
        QStringList from;
        for (const company::TakingClause& t : company::takingClauses(*gConn, regulation, tree)) {
            EXPECT_EQ(t.at, 2);
            from << t.from;
        }
        EXPECT_EQ(from, c.from);
    }
}

// A regulation that takes another's terms: a use of a term the other defines for the whole of
// it goes when every definition there goes (elements beside the tree), and stays while one of
// its own reaches it. A term the other defines for one article only is not taken. The text that
// takes them is a definition of each too: where it goes, every use that no definition of the
// regulation's own reaches goes with it.
TEST(Definitions, ATermTakenGoesWithItsDefinitionsInTheOtherRegulationOrTheTextThatTakesIt) {
    const Tree giver = treeOf({"章 01", "条 0001", "項 01 「嘱託社員」とは、定年後に再雇用される者をいう。",
                               "項 02 「深夜業」とは、午後10時からの労働をいう。", "項 03 期間（以下この条において「制限期間」という。）"});
    const Tree taker = treeOf({"章 01", "条 0001", "項 01 嘱託社員を除く。", "項 02 深夜業をさせない。", "項 03 制限期間の後",
                               "項 04 「深夜業」とは、午後10時からの労働をいう。", "項 05 用語の意義は、就業規則の定めるところによる。"});
    const int n = int(taker.elements.size());
    company::Beside beside(taker.elements.size());
    const company::Beside::Group group = beside.add(giver.elements);
    const std::vector<company::TakenTerm> taken =
        company::termsGiven(giver.elements, beside, group, taker.index.value(s("0001/05")));
    QStringList terms;
    for (const company::TakenTerm& t : taken) terms << t.term;
    EXPECT_EQ(terms, (QStringList{s("嘱託社員"), s("深夜業")}));
    std::vector<company::Referral> referrals;
    for (const company::TermUse& u : company::termUses(taker.elements, taken)) referrals.push_back(u.referral());
    const struct {
        const char* what;
        std::vector<int> holding;
        QStringList named;
    } cases[] = {
        {"every definition in the other regulation gone",
         {beside.number(group, giver.index.value(s("0001/01"))), beside.number(group, giver.index.value(s("0001/02")))},
         {s("0001/01")}},
        {"the text that takes them gone", {taker.index.value(s("0001/05"))}, {s("0001/01")}},
        {"all kept", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<QString> named;
        for (int r : company::directReferrals(taker.elements, beside, referrals, c.holding))
            named.insert(taker.names[referrals[size_t(r)].from]);
        EXPECT_EQ(QStringList(named.begin(), named.end()), c.named);
        const std::vector<bool> gone = company::wayOut(taker.elements, beside, referrals, c.holding);
        QStringList went;
        for (int i = 0; i < n; ++i)
            if (company::namedAmongGone(taker.elements, gone, i) &&
                std::find(c.holding.begin(), c.holding.end(), i) == c.holding.end())
                went << taker.names[i];
        EXPECT_EQ(went, c.named);
    }
}

// A regulation that takes another's terms takes what that one takes too: 届出規程 takes 賃金規程's,
// which takes 就業規則's (賃金規程 is met again on the way from 就業規則, and 就業規則 takes the
// terms of 届出規程 itself: neither gives anything twice). A use of a term 就業規則 defines goes
// when the text of 届出規程 that takes the terms goes, when that of 賃金規程 goes, or when the
// definition goes; and stays while all three are kept.
TEST(Definitions, ATermIsTakenThroughTheRegulationWhoseTermsAreTaken) {
    const Tree taker = treeOf({"章 01", "条 0001", "項 01 深夜業をさせない。", "項 02 用語の意義は、賃金規程の定めるところによる。"});
    const Tree between = treeOf({"章 01", "条 0001", "項 01 用語の意義は、就業規則の定めるところによる。"});
    const Tree giver = treeOf({"章 01", "条 0001", "項 01 「深夜業」とは、午後10時からの労働をいう。",
                               "項 02 用語の意義は、届出規程及び賃金規程の定めるところによる。"});
    const int clause = taker.index.value(s("0001/02"));
    std::map<QString, company::Giver> givers = {
        {s("02"), {&between.elements, {{between.index.value(s("0001/01")), s("01")}}}},
        {s("01"), {&giver.elements, {{giver.index.value(s("0001/02")), s("70")}, {giver.index.value(s("0001/02")), s("02")}}}}};
    QStringList asked;
    company::Beside beside(taker.elements.size());
    const company::TermsTaken taken =
        company::termsTaken(s("70"), {{clause, s("02")}}, beside, [&](const QString& code) {
            asked << code;
            return givers.at(code);
        });
    EXPECT_EQ(asked, (QStringList{s("02"), s("01")}));
    ASSERT_EQ(taken.terms.size(), 1u);
    const int definition = beside.number(taken.groups.value(s("01")), giver.index.value(s("0001/01")));
    const int betweenClause = beside.number(taken.groups.value(s("02")), between.index.value(s("0001/01")));
    EXPECT_EQ(taken.terms[0].term, s("深夜業"));
    EXPECT_EQ(taken.terms[0].definers, std::vector<int>{definition});
    EXPECT_EQ(taken.terms[0].through, std::vector<int>{betweenClause});
    std::vector<company::Referral> referrals;
    for (const company::TermUse& u : company::termUses(taker.elements, taken.terms)) referrals.push_back(u.referral());
    EXPECT_EQ(referrals.size(), 3u);
    const int use = taker.index.value(s("0001/01"));
    const struct {
        const char* what;
        std::vector<int> holding;
        bool useGoes;
    } cases[] = {
        {"the text that takes them gone", {clause}, true},
        {"the text of the regulation between gone", {betweenClause}, true},
        {"the definition gone", {definition}, true},
        {"all kept", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(company::wayOut(taker.elements, beside, referrals, c.holding)[size_t(use)], c.useGoes) << c.what;
}

// A term a regulation defines as the same term of the regulation it names (従業員とは、就業規則に
// 定める従業員をいう) is that regulation's: its uses, the defining text's own included, go when the
// definition there goes or when the defining text goes. A term it defines anew in such a text
// (正社員とは、就業規則に定める従業員のうち…) stays its own.
TEST(Definitions, ATermDefinedAsTheSameTermOfAnotherIsTakenFromIt) {
    const Tree giver = treeOf({"章 01", "条 0001", "項 01 「従業員」とは、会社に雇用される者をいう。",
                               "項 02 「正社員」とは、期間の定めのない従業員をいう。"});
    const Tree taker = treeOf({"章 01", "条 0001", "項 01 この規程において従業員とは、就業規則に定める従業員をいう。",
                               "項 02 従業員は、届け出る。",
                               "項 03 この規程において正社員とは、就業規則に定める従業員のうち、月給制の者をいう。",
                               "項 04 正社員は、申し出る。"});
    const int clause = taker.index.value(s("0001/01"));
    company::Beside beside(taker.elements.size());
    const company::Beside::Group group = beside.add(giver.elements);
    const std::vector<company::TakenTerm> taken = company::termsGiven(giver.elements, beside, group, clause);
    std::vector<company::Referral> referrals;
    for (const company::TermUse& u : company::termUses(taker.elements, taken)) referrals.push_back(u.referral());
    const struct {
        const char* what;
        std::vector<int> holding;
        QStringList named;
    } cases[] = {
        {"the definition of 従業員 there gone", {beside.number(group, giver.index.value(s("0001/01")))},
         {s("0001/01"), s("0001/02"), s("0001/03")}},
        {"the definition of 正社員 there gone", {beside.number(group, giver.index.value(s("0001/02")))}, {}},
        {"the text that takes it gone", {clause}, {s("0001/02"), s("0001/03")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<QString> named;
        for (int r : company::directReferrals(taker.elements, beside, referrals, c.holding))
            named.insert(taker.names[referrals[size_t(r)].from]);
        EXPECT_EQ(QStringList(named.begin(), named.end()), c.named);
    }
}

// A regulation's name is no use of a term it holds: the words of a term inside the company's
// name of a regulation, or inside a word that ends in 規則 or 規程 (a regulation kept outside, a
// citation of its article after it), use nothing; the same words elsewhere in the text, or a term
// that is the whole word, are a use.
TEST(Definitions, ARegulationsNameIsNoUseOfATermInIt) {
    const std::vector<company::NamedRegulation> names = {{s("03"), s("育児・介護休業等に関する規程")}, {s("01"), s("就業規則")}};
    const struct {
        const char* text;
        const char* term;
        bool uses;
    } cases[] = {
        {"パートタイム従業員就業規則の定めるところによる。", "従業員", false},
        {"パートタイム従業員就業規則の定めるところによる。", "パートタイム従業員", false},
        {"パートタイム従業員就業規則第３条による。", "従業員", false},
        {"正社員就業規則及び嘱託社員規程は、適用しない。", "嘱託社員", false},
        {"従業員は、パートタイム従業員就業規則による。", "従業員", true},
        {"パートタイム従業員にあっては、パートタイム従業員就業規則の定めるところによる。", "パートタイム従業員", true},
        {"育児・介護休業等に関する規程の定めるところによる。", "育児・介護休業等", false},
        {"育児・介護休業等の申出をした者", "育児・介護休業等", true},
        {"労使協定を締結する。", "労使協定", true},
        {"就業規則の定めるところによる。", "就業規則", true},
        {"賃金規程に定める深夜業の割増賃金", "深夜業", true},
        // A term typed in the other width is the term.
        {"36協定の範囲内で命ずる。", "３６協定", true},
        {"３６協定の範囲内で命ずる。", "36協定", true},
        {"ｼﾌﾄ勤務の者", "シフト勤務", true},
        {"３６協定運用規程による。", "36協定", false},
    };
    for (const auto& c : cases) {
        const QString text = s(c.text);
        EXPECT_EQ(company::usesTerm(text, s(c.term), company::regulationNamesIn(text, names)), c.uses) << c.text << " " << c.term;
    }
}

// A term typed in the other width is the same term, wherever it is defined or used: a use of
// 36協定 in a regulation that takes 「３６協定」 goes with that definition, and one of its own
// (「36協定」) reaching it keeps it, but where it defines it as the other's (３６協定).
TEST(Definitions, ATermTypedInTheOtherWidthIsTheSameTerm) {
    const Tree giver = treeOf({"章 01", "条 0001", "項 01 協定（以下「３６協定」という。）を締結する。"});
    const struct {
        const char* third;  // the third 項 of the regulation that takes the terms
        QStringList clauses;  // the 項 that take them
        bool goes;          // the use, with the definition taken
    } cases[] = {
        {"項 03 届け出る。", {s("0001/02")}, true},
        {"項 03 「36協定」とは、時間外労働の協定をいう。", {s("0001/02")}, false},
        {"項 03 この規程において36協定とは、就業規則に定める３６協定をいう。", {s("0001/02"), s("0001/03")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.third);
        const Tree taker = treeOf({"章 01", "条 0001", "項 01 36協定の範囲内で命ずる。",
                                   "項 02 この規程における呼称は、就業規則の定めるところによる。", c.third});
        company::Beside beside(taker.elements.size());
        const company::Beside::Group group = beside.add(giver.elements);
        std::vector<company::TakenTerm> taken;
        for (const QString& clause : c.clauses)
            for (company::TakenTerm& t : company::termsGiven(giver.elements, beside, group, taker.index.value(clause)))
                taken.push_back(std::move(t));
        std::vector<company::Referral> referrals;
        for (const company::TermUse& u : company::termUses(taker.elements, taken)) referrals.push_back(u.referral());
        const std::vector<bool> gone =
            company::wayOut(taker.elements, beside, referrals, {beside.number(group, giver.index.value(s("0001/01")))});
        EXPECT_EQ(bool(gone[size_t(taker.index.value(s("0001/01")))]), c.goes);
    }
}

// Several texts that take the terms of one regulation are one way of taking them: a use loses
// its definition where every one of them goes, or the definitions there go; and it is read as
// two uses however many texts say so (never one per choice among them).
TEST(Definitions, TextsThatTakeTheSameTermsAreOneWay) {
    const Tree giver = treeOf({"章 01", "条 0001", "項 01 「深夜業」とは、午後10時からの労働をいう。"});
    const Tree taker = treeOf({"章 01", "条 0001", "項 01 深夜業をさせない。", "項 02 用語の意義は、就業規則の定めるところによる。",
                               "項 03 用語の意義は、就業規則の例による。", "項 04 用語の定義は、就業規則に定める。"});
    company::Beside beside(taker.elements.size());
    const company::Beside::Group group = beside.add(giver.elements);
    std::vector<company::TakenTerm> taken;
    for (const char* clause : {"0001/02", "0001/03", "0001/04"})
        for (company::TakenTerm& t : company::termsGiven(giver.elements, beside, group, taker.index.value(s(clause))))
            taken.push_back(std::move(t));
    const std::vector<company::TermUse> uses = company::termUses(taker.elements, taken);
    EXPECT_EQ(uses.size(), 2u);
    std::vector<company::Referral> referrals;
    for (const company::TermUse& u : uses) referrals.push_back(u.referral());
    const int definition = beside.number(group, giver.index.value(s("0001/01")));
    const int use = taker.index.value(s("0001/01"));
    const struct {
        const char* what;
        std::vector<const char*> clauses;
        bool definitionGone;
        bool useGoes;
    } cases[] = {
        {"one taking text gone", {"0001/02"}, false, false},
        {"two of three gone", {"0001/02", "0001/04"}, false, false},
        {"every taking text gone", {"0001/02", "0001/03", "0001/04"}, false, true},
        {"the definition gone", {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> holding;
        for (const char* clause : c.clauses) holding.push_back(taker.index.value(s(clause)));
        if (c.definitionGone) holding.push_back(definition);
        EXPECT_EQ(company::wayOut(taker.elements, beside, referrals, holding)[size_t(use)], c.useGoes);
    }
}

// The elements beside a tree are numbered on from its last, group after group, and every number
// is checked where it is read: a number of neither the tree nor what stands beside it, or one
// outside the group it is asked of, fails at once rather than reading or writing past the end.
TEST(Beside, EveryNumberIsCheckedWhereItIsRead) {
    const Tree tree = treeOf({"章 01", "条 0001", "項 01 一", "項 02 二"});
    const Tree other = treeOf({"章 01", "条 0001", "項 01 「甲」とは、乙をいう。"});
    company::Beside beside(tree.elements.size());
    const company::Beside::Group first = beside.add(other.elements), second = beside.add({{Kind::Paragraph, {}, s("外"), -1}});
    EXPECT_EQ(beside.number(first, 2), 6);
    EXPECT_EQ(beside[6].parent, 5);  // its parent by the one numbering
    EXPECT_EQ(beside.number(second, 0), 7);
    EXPECT_EQ(beside.within(first, 6), 2);
    EXPECT_EQ(beside.end(), 8);
    EXPECT_THROW(beside.number(first, 3), std::out_of_range);
    EXPECT_THROW(beside.within(first, 7), std::out_of_range);
    EXPECT_THROW(beside[3], std::out_of_range);
    EXPECT_THROW(beside[8], std::out_of_range);
    EXPECT_THROW(company::elementAt(tree.elements, beside, 8), std::out_of_range);
    EXPECT_EQ(company::elementAt(tree.elements, beside, 7).text, s("外"));
    // A referral or a deselection that names beyond them.
    const std::vector<company::Referral> beyond = {{beside.number(second, 0), {8}, true}};
    EXPECT_THROW(company::wayOut(tree.elements, beside, beyond, {}), std::out_of_range);
    EXPECT_THROW(company::directReferrals(tree.elements, beside, {}, {8}), std::out_of_range);
    EXPECT_THROW(company::wayOut(tree.elements, {}, {4}), std::out_of_range);
    // The same elements beside a tree of another size.
    const company::Beside moved = beside.besideTreeOf(2);
    EXPECT_EQ(beside.numberIn(moved, 6), 4);
    EXPECT_EQ(moved[4].parent, 3);
    EXPECT_THROW(beside.numberIn(moved, 3), std::out_of_range);
}

// A definitions list: a 項 that says its 号 define (次の各号に掲げる用語の意義は, or a term
// defined with とは as those of 次の各号), and each of its 号 defines the term it names before
// a blank. A 号 of any other list names no term, whatever stands before its blank.
TEST(Definitions, AListDefinesTheTermEachItemNamesBeforeABlank) {
    const struct {
        const char* text;
        bool introduces;
    } paragraphs[] = {
        {"この規程において、次の各号に掲げる用語の意義は、それぞれ当該各号に定めるところによる。", true},
        {"この規則において従業員とは、◆0102◆に定めるところにより会社に採用された者で、次の各号のいずれかに該当するもの"
         "をいう。",
         true},
        {"この規則において「特定従業員」とは、次の各号のいずれかに該当する者をいう。", true},
        {"懲戒は、その情状に応じ、次の区分により行う。", false},
        {"会社は、次の各号に掲げる期間は、従業員を解雇しない。", false},
        {"始業及び終業の時刻並びに休憩時間は、次のとおりとする。", false},
        {"この規程において「深夜」とは育児・介護休業法第19条第１項に規定する深夜をいう。", false},
        {"対象家族　次に掲げる者をいう。", false},
    };
    for (const auto& p : paragraphs) EXPECT_EQ(company::introducesDefinitions(s(p.text)), p.introduces) << p.text;
    const struct {
        const char* text;
        bool listed;
        QStringList terms;
    } items[] = {
        {"正社員　期間の定めのない労働契約により◆0149◆に定める所定労働時間で勤務する者", true, {s("正社員")}},
        {"子　従業員と法律上の親子関係がある子のほか、特別養子縁組の監護期間中の子", true, {s("子")}},
        {"パートタイム従業員　１週間の所定労働時間が正社員より短い者", true, {s("パートタイム従業員")}},
        {"正社員　期間の定めのない労働契約により雇用される者", false, {}},
        {"◆0131◆の場合　勤続期間に応じて次の期間", true, {}},
        {"★0001★　会社が定める期間", true, {}},
        {"期間の定めのない労働契約により雇用される者", true, {}},
        // A term in brackets of a listed 号 is read as anywhere else.
        {"甲　乙の作業（以下「丙作業」という。）", true, {s("丙作業"), s("甲")}},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.text);
        QStringList terms;
        for (const company::Definition& d : company::definitionsIn(s(i.text), i.listed)) {
            terms << d.term;
            EXPECT_EQ(d.reach, company::Reach::Regulation);
        }
        EXPECT_EQ(terms, i.terms);
        for (const QString& t : i.terms) EXPECT_TRUE(company::defines(s(i.text), t, i.listed));
        if (!i.listed) EXPECT_FALSE(company::defines(s(i.text), s("正社員"), false));
    }
}

// A marker after 同条, 同項 or 同号 prints the levels below that level: its target lies below
// it, in the element the reference before it names there. A target at that level itself has
// nothing below it to print.
TEST(SameLevelWord, TheTargetLiesBelowTheElementNamedBefore) {
    auto key = [](const char* jo, const char* kou = "", const char* gou = "") {
        return ElementKey::fromCodes(s("1"), s("01"), {s("01"), s(jo), s(kou), s(gou)});
    };
    const struct {
        const char* what;
        Kind same, previousKind;
        ElementKey previous;
        Kind kind;
        ElementKey target;
        bool lies;
    } cases[] = {
        {"同項 before a 号 of the 項 named before", Kind::Paragraph, Kind::Item, key("0001", "02", "01"), Kind::Item,
         key("0001", "02", "03"), true},
        {"同項 before the 項 named before itself", Kind::Paragraph, Kind::Item, key("0001", "02", "01"), Kind::Paragraph,
         key("0001", "02"), false},
        {"同項 before a 号 of another 項", Kind::Paragraph, Kind::Item, key("0001", "02", "01"), Kind::Item,
         key("0001", "03", "01"), false},
        {"同項 after a reference that names no 項", Kind::Paragraph, Kind::Article, key("0001"), Kind::Item,
         key("0001", "02", "01"), false},
        {"同条 before a 項 of the article named before", Kind::Article, Kind::Paragraph, key("0001", "01"),
         Kind::Paragraph, key("0001", "02"), true},
        {"同条 before the article named before itself", Kind::Article, Kind::Paragraph, key("0001", "01"), Kind::Article,
         key("0001"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(company::liesBelowTheSameLevel(c.same, c.previousKind, c.previous, c.kind, c.target), c.lies) << c.what;
}

}  // namespace
