/*
 * Prepares composed regulations for the export tests, takes elements out of them, and reads their
 * defined terms independently, so that messages can be compared with what is left. The database
 * helpers work on the global connection gConn, which openCompany in compose must have made ready.
 * A message is cut into names by listedAfter, each name is resolved to a level and key by
 * namedElement, and takeOut removes the rows; deselectInTheWindows does the same through the real
 * dialogs. For terms, texts feeds definitionsOf, and usesWithoutDefinition pairs the two results
 * by index. Dialog drivers must be queued before the click or showModal that opens the first
 * window.
 */
#include "Deselections.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <QTest>

#include "app/frmMain01.h"
#include "company/frmKakusyusettei.h"
#include "company/frmKihon.h"
#include "composition/Compose.h"
#include "composition/Kaijo.h"
#include "composition/RowView.h"
#include "composition/frmMakesentaku.h"
#include "composition/frmMakesentakuSub.h"
#include "composition/frmMakesentakuSub2.h"
#include "composition/frmMakesentaku_kaijo.h"
#include "composition/frmMakesentaku_tsuika.h"
#include "export/DocumentData.h"
#include "export/References.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Where.h"
#include "platform/ui/DataBound.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Opener.h"

namespace export_test {

using company::ElementKey;
using company::Kind;

// Fills codes and agreements, which askedBeforeWord consults later. It reports trouble with
// ASSERT, which leaves just this function, so a caller that goes on to use the data has to wrap
// the call in ASSERT_NO_FATAL_FAILURE, as the main-window fixture does.
void ShippedRegulations::compose(const QString& style) {
    openCompany();
    const db::Recordset rs = gConn->query(
        QStringLiteral("select Code, 文章種別 from 規程 where 文章形式Code = ? order by Code"), {style});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        codes << rs.valueAt(r, 0).toString();
        if (rs.valueAt(r, 1).toString() == QStringLiteral("2")) agreements << codes.last();
    }
    // A composition that returns a text fails the test with that text shown, and the regulations
    // after it in codes stay without document data and date.
    for (const QString& code : codes) {
        ASSERT_EQ(composition::composeWholeRegulation(*gConn, style, code).text, QString());
        exporting::createDocumentData(*gConn, style, code, false);
        gConn->execute(QStringLiteral("insert into 施行日 (文章形式Code, 規程Code, 年月日) values (?, ?, '2026/4/1')"),
                       {style, code});
    }
    // The row is inserted when the table is empty; a choice already there is kept, whatever its
    // value.
    gConn->execute(QStringLiteral("insert into 代表労働者の選択 (代表労働者区分) select '2' where not exists "
                                  "(select 1 from 代表労働者の選択)"));
    // The recorder captures this fixture by pointer, so it must be taken off before the fixture is
    // destroyed; TearDown does that.
    ui::setOpenRecorder([this](const QString& p) { opened << p; });
}

void ShippedRegulations::TearDown() {
    ui::setOpenRecorder({});
    ProgramFolder::TearDown();
}

// The window exists and gMainForm points to it before the regulations are composed. Both later
// steps are guarded, so Form_Activate does not run on a half-prepared company or a window that
// failed to show.
void ShippedRegulationsOnTheMainWindow::SetUp() {
    ShippedRegulations::SetUp();
    main = std::make_unique<app::frmMain01>();
    gMainForm = main.get();
    ASSERT_NO_FATAL_FAILURE(compose(QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(showActive(static_cast<QWidget*>(main.get())));
    main->Form_Activate();
}

void ShippedRegulationsOnTheMainWindow::TearDown() {
    ShippedRegulations::TearDown();
    // The global is cleared before the window is deleted, so it does not point to a destroyed
    // form. The base class has already been torn down by then, with the window still alive.
    gMainForm = nullptr;
    main.reset();
}

// The driver is queued first because the click on Command3 at the end opens the window and does
// not come back until it has closed. The driver holds copies of act, regulation and kind.
void ShippedRegulationsOnTheMainWindow::inTheExportWindow(testing_support::ModalRecorder& modals,
                                                          const std::function<void(exporting::frmExport*)>& act,
                                                          const QString& regulation, int kind) {
    modals.drive([act, regulation, kind](QDialog* d) {
        auto* w = testing_support::shown<exporting::frmExport>(d);
        if (!w) return 0;
        testing_support::clickOption(w->Option4[size_t(kind)]);
        // Kind 2 has neither a style nor a regulation to choose, so the regulation argument is
        // ignored for it.
        if (kind != 2) {
            testing_support::clickOption(w->Option2[0]);
            testing_support::clickEntry(w->DataList1, regulation);
        }
        act(w);
        testing_support::clickLikeAPerson(w->Command2);
        return 0;
    });
    testing_support::clickLikeAPerson(main->Command3);
}

// Two drivers are queued in the order their windows open: the settings window, then frmKihon,
// which opens from inside the first driver's click on Command1. The click on Command2 therefore
// happens after frmKihon has ended, which is why act has to close it.
void inTheCompanySettings(testing_support::ModalRecorder& modals, exporting::frmExport* w,
                          const std::function<void(company::frmKihon*)>& act) {
    modals.drive([](QDialog* d) {
        auto* settings = testing_support::shown<company::frmKakusyusettei>(d);
        if (!settings) return 0;
        testing_support::clickLikeAPerson(settings->Command1);
        testing_support::clickLikeAPerson(settings->Command2);
        return 0;
    });
    modals.drive([act](QDialog* d) {
        if (auto* kihon = testing_support::shown<company::frmKihon>(d)) act(kihon);
        return 0;
    });
    testing_support::clickLikeAPerson(w->Command7);
}

QString replaced(const QString& style, const QString& kitei) {
    return exporting::replacementReport(*gConn, style, kitei, exporting::runReplacement(*gConn, style, kitei)).text;
}

// The kind of request follows from agreements, so compose must have run for this style; a code not
// in that list is sent as a regulation. The request really goes through sendToWord, and the
// question it comes back with is what is returned.
QString ShippedRegulations::askedBeforeWord(const QString& style, const QString& kitei) const {
    exporting::WordRequest req;
    req.kind = agreements.contains(kitei) ? exporting::WordKind::Agreement : exporting::WordKind::Regulation;
    req.bunshoCode = style;
    req.kiteiCode = kitei;
    return exporting::sendToWord(*gConn, req).question.text;
}

bool takeOut(Kind kind, const ElementKey& key) {
    composition::KaijoTarget t;
    // Copies just the key part into the target, cut to the level, so that codes of deeper levels
    // do not narrow the search; the target's other fields keep their defaults.
    static_cast<ElementKey&>(t) = key.upTo(kind);
    const db::Where w = t.composition(kind, company::Scope::Element);
    // The aggregate gives one row even when nothing matches, with null in it, so null is the sign
    // that the element is not in the composition.
    const QVariant order = gConn->scalar(QStringLiteral("select min(順番) from ") +
                                             db::quoted(company::level(kind).compositionTable) + QStringLiteral(" where ") +
                                             w.sql,
                                         w.params);
    // ASSERT cannot be used in a function that returns a value, hence EXPECT followed by an
    // explicit return.
    EXPECT_FALSE(order.isNull()) << key.codes().join(QLatin1Char(' ')).toStdString();
    if (order.isNull()) return false;
    t.sentakuGyou = order.toInt() - 1;
    composition::removeElement(*gConn, kind, t);
    return true;
}

// Walks down one level for each number in the name. "第１３条（本採用の拒否）第１項第４号②" looks for article 13 in
// the regulation, paragraph 1 in that article, item 4 in that paragraph and circled number 2 in
// that item. A step that finds nothing ends the walk with no result.
std::optional<std::pair<Kind, ElementKey>> namedElement(const QString& style, const QString& kitei, const QString& name) {
    static const QRegularExpression codes(QStringLiteral("〔[^〕]*〕"));
    // The heading is matched as short as possible, but the rest must consist of designations up to
    // the end. A heading with brackets of its own, as in "第５条（定義（総則））", therefore stretches to the
    // last bracket.
    static const QRegularExpression form(
        QStringLiteral("^第([０-９]+)(章|条)（.*?）((?:第[０-９]+[項号]|[①-⑳●]|[ァ-ヶ■])*)(?:全体)?$"));
    static const QRegularExpression designation(QStringLiteral("第([０-９]+)([項号])|([①-⑳●])|([ァ-ヶ■])"));
    QString plain = name;
    plain.remove(codes);
    // The preamble has no number to look up, so its key is returned without asking whether the
    // document data holds one.
    if (plain == company::level(Kind::Preamble).caption)
        return std::make_pair(Kind::Preamble, ElementKey::fromCodes(style, kitei, {}).upTo(Kind::Preamble));
    const QRegularExpressionMatch m = form.match(plain);
    if (!m.hasMatch()) return std::nullopt;
    // Each level's element by its number among those of the level above it.
    Kind kind = m.captured(2) == QStringLiteral("章") ? Kind::Chapter : Kind::Article;
    ElementKey key = ElementKey::fromCodes(style, kitei, {});
    // Looks for the level and number among the rows below the current key. On success it moves key
    // and kind down to the element found, so the next call searches inside it; on failure both
    // stay as they were.
    auto find = [&](Kind within, Kind level, int number) -> bool {
        db::Where w = key.composition(within, company::Scope::Subtree);
        w.eq(company::kindColumn(), company::kindCode(level)).eq(company::numberColumn(), number);
        const db::Recordset rs = gConn->query(
            QStringLiteral("select * from %1 where ").arg(db::quoted(company::documentTable())) + w.sql, w.params);
        if (rs.isEmpty()) return false;
        // The row may belong to something deeper, so its key is cut to the level that was asked
        // for.
        key = ElementKey::fromRow(rs, 0).upTo(level);
        kind = level;
        return true;
    };
    // An article is looked for in the whole regulation, not in a chapter; its chapter code comes
    // from the row found. NFKC normalization turns full-width digits into ASCII ones for toInt,
    // "１３" into 13.
    if (!find(Kind::Title, kind, m.captured(1).normalized(QString::NormalizationForm_KC).toInt())) return std::nullopt;
    for (auto it = designation.globalMatch(m.captured(3)); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        Kind level = Kind::Paragraph;
        int number = 0;
        if (!d.captured(1).isEmpty()) {
            level = d.captured(2) == QStringLiteral("項") ? Kind::Paragraph : Kind::Item;
            number = d.captured(1).normalized(QString::NormalizationForm_KC).toInt();
        } else {
            level = d.captured(3).isEmpty() ? Kind::Kana : Kind::Circled;
            const QString label = d.captured(3).isEmpty() ? d.captured(4) : d.captured(3);
            // A label is turned into its number by generating the labels for 1 to 20 and
            // comparing: "②" stops at 2. The first match wins, and a label that matches none
            // leaves 0.
            for (int n = 1; n <= 20 && !number; ++n)
                if ((level == Kind::Circled ? exporting::maruLabelOf(n) : exporting::irohaLabelOf(n)) == label) number = n;
        }
        if (!find(kind, level, number)) return std::nullopt;
    }
    return std::make_pair(kind, key);
}

// Nothing is removed unless every name was resolved. Going backwards also handles a list that
// gives an article and then one of its paragraphs: the paragraph goes first, while its rows still
// exist. If a removal fails, those made before it remain.
bool takeOutNamed(const QString& style, const QString& kitei, const QStringList& names) {
    std::vector<std::pair<Kind, ElementKey>> found;
    for (const QString& n : names) {
        const auto e = namedElement(style, kitei, n);
        EXPECT_TRUE(e) << n.toStdString();
        if (!e) return false;
        found.push_back(*e);
    }
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        if (!takeOut(it->first, it->second)) return false;
    return true;
}

// With `before` as "：", the message "対象：\rA\rB\r\rC" gives A and B. The first place where `before`
// ends a line is used; when there is none the result is empty, just as for a list without entries.
QStringList listedAfter(const QString& message, const QString& before) {
    const qsizetype at = message.indexOf(before + QStringLiteral("\r"));
    if (at < 0) return {};
    QStringList out;
    for (const QString& line : message.mid(at + before.size() + 1).split(QStringLiteral("\r"))) {
        if (line.isEmpty()) break;
        out << line;
    }
    // The closing count is dropped from the last place alone, so an element's name that begins the
    // same way earlier in the list is kept.
    if (!out.isEmpty() && out.last().startsWith(QStringLiteral("ほか"))) out.removeLast();
    return out;
}

std::vector<Text> texts(const QString& style, const QString& kitei, bool dictionary) {
    std::vector<Text> out;
    // A long text is stored in several rows. Neighbouring rows with the same level and key are
    // joined, "ab" and "cd" into "abcd", which works because both queries return the pieces of one
    // element next to each other.
    auto add = [&](Kind kind, const ElementKey& key, const QString& text) {
        if (!out.empty() && out.back().kind == kind && out.back().key == key) out.back().text += text;
        else out.push_back({kind, key, text});
    };
    if (!dictionary) {
        const db::Recordset rs = gConn->query(
            QString::fromUtf8("select * from 作成データ where 文章形式Code = ? and 規程Code = ? order by 順番"), {style, kitei});
        for (int r = 0; r < rs.RecordCount(); ++r) {
            // A row whose 種別 is not a known level adds nothing.
            const std::optional<Kind> kind = company::kindOf(rs.valueAt(r, QString::fromUtf8("種別")).toString());
            if (kind && (*kind == Kind::Preamble || company::contains(Kind::Paragraph, *kind)))
                add(*kind, ElementKey::fromRow(rs, r).upTo(*kind), rs.valueAt(r, QString::fromUtf8("本文")).toString());
        }
        return out;
    }
    // The dictionary has one table for each level, so the result runs level by level, with the
    // paragraphs before the items, and not in reading order as from 作成データ.
    for (Kind kind : {Kind::Preamble, Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana}) {
        const company::Level& l = company::level(kind);
        // The code columns that form the key at this level, outermost first. The trailing comma is
        // needed because the list is put directly before another column in both the select and the
        // order by.
        const QString codes = kind == Kind::Preamble ? QString()
                              : kind == Kind::Paragraph ? QString::fromUtf8("章Code, 条Code, Code, ")
                              : kind == Kind::Item      ? QString::fromUtf8("章Code, 条Code, 項Code, Code, ")
                              : kind == Kind::Circled   ? QString::fromUtf8("章Code, 条Code, 項Code, 号Code, Code, ")
                                                        : QString::fromUtf8("章Code, 条Code, 項Code, 号Code, 号の細分丸Code, Code, ");
        const db::Recordset rs = gConn->query(
            QString::fromUtf8("select %1%2 from %3 where 文章形式Code = ? and 規程Code = ? order by %1length(結合), 結合")
                .arg(codes, l.documentTextColumn, l.table),
            {style, kitei});
        // The commas count the code columns, and so give the position of the text after them: for
        // an item there are four, so columns 0 to 3 are codes and column 4 is the text. For the
        // preamble it is column 0.
        const int n = int(codes.count(QLatin1Char(',')));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList c;
            for (int i = 0; i < n; ++i) c << rs.valueAt(r, i).toString();
            add(kind, ElementKey::fromCodes(style, kitei, c), rs.valueAt(r, n).toString());
        }
    }
    return out;
}

// The result has one entry for each text, in the same order, even where the text defines nothing;
// usesWithoutDefinition depends on that.
std::vector<std::vector<company::Definition>> definitionsOf(const std::vector<Text>& all) {
    QHash<std::pair<int, ElementKey>, int> at;
    for (int i = 0; i < int(all.size()); ++i) at.insert({int(all[i].kind), all[i].key}, i);
    std::vector<std::vector<company::Definition>> out;
    for (const Text& t : all) {
        const Kind parent = company::level(t.kind).parent;
        // The element above is looked up by level and key together. Where the texts hold none, the
        // index is -1 and the text is not read as part of a definitions list.
        const int p = at.value({int(parent), t.key.upTo(parent)}, -1);
        out.push_back(company::definitionsIn(t.text, p >= 0 && company::introducesDefinitions(all[size_t(p)].text)));
    }
    return out;
}

// The inner key is cut to the outer level and compared: item 3 of paragraph 1 becomes the key of
// paragraph 1, which equals the outer key. On the same level the keys must be equal.
bool standsIn(const Text& inner, const Text& outer) {
    return inner.kind == outer.kind ? inner.key == outer.key
                                    : company::contains(outer.kind, inner.kind) && inner.key.upTo(outer.kind) == outer.key;
}

bool reaches(const company::Definition& d, const Text& definer, const Text& user) {
    // The preamble stands before every article: what is defined for what follows does not reach it.
    if (user.kind == Kind::Preamble) return d.reach == company::Reach::Regulation && !d.hereafter;
    // Chapter and article are compared by their own code, without the regulation's, so both texts
    // must come from the same regulation.
    switch (d.reach) {
    case company::Reach::Regulation: return true;
    case company::Reach::Chapter: return definer.key.shoCode == user.key.shoCode;
    case company::Reach::Article: return definer.key.joCode == user.key.joCode;
    }
    return true;
}

bool reachesEverywhere(const company::Definition& d) { return d.reach == company::Reach::Regulation; }

// `definitions` must be what definitionsOf returned for exactly `kept`, since both are read with
// the same index.
QSet<ElementKey> usesWithoutDefinition(const std::vector<Text>& kept,
                                       const std::vector<std::vector<company::Definition>>& definitions,
                                       const QString& term) {
    QSet<ElementKey> out;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Text& u = kept[i];
        // The term is sought as a plain substring, so a text that says 嘱託社員 also counts as a use
        // of 社員.
        if (!u.text.contains(term)) continue;
        // A text that defines the term uses it as it defines it.
        if (std::any_of(definitions[i].begin(), definitions[i].end(), [&](const company::Definition& d) { return d.term == term; }))
            continue;
        bool defined = false;
        // One definition that reaches the use is enough, and the search stops at the first text
        // that gives one.
        for (size_t k = 0; k < kept.size() && !defined; ++k)
            for (const company::Definition& d : definitions[k])
                if (d.term == term && reaches(d, kept[k], u)) defined = true;
        if (!defined) out.insert(u.key);
    }
    return out;
}

QStringList codesOf(const QSet<ElementKey>& keys) {
    QStringList out;
    for (const ElementKey& k : keys) out << k.kiteiCode + QStringLiteral(" ") + k.codes().join(QLatin1Char('/'));
    // A QSet has no fixed order, so without sorting the same set could be shown differently from
    // run to run.
    out.sort();
    return out;
}

QString termEntry(const QString& message, const QString& term) {
    // The opening bracket right before the term keeps 社員 from matching the entry for 嘱託社員.
    const QString named = QStringLiteral("の「") + term + QStringLiteral("」（定義：");
    for (const QString& line : message.split(QLatin1Char('\r')))
        if (line.contains(named)) return line;
    return {};
}

// In "第３条、第５条ほか3箇所の「嘱託社員」…" the part before ほか has one separator, so two uses are named, and the 3
// makes five. Without ほか the names run up to の「. The count starts at 1 even for an empty string,
// so whether termEntry found an entry has to be checked separately.
int usesCounted(const QString& entry) {
    static const QRegularExpression more(QStringLiteral("ほか([0-9]+)箇所の「"));
    const qsizetype end = entry.indexOf(QStringLiteral("の「"));
    const QRegularExpressionMatch m = more.match(entry);
    const QString named = entry.left(m.hasMatch() ? m.capturedStart() : end);
    return int(named.count(QStringLiteral("、"))) + 1 + (m.hasMatch() ? m.captured(1).toInt() : 0);
}

void choose(ui::DataList* list, const QString& name) {
    // Exactly one entry must match, so a missing name and a duplicated one both fail here and
    // nothing is clicked.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // The item's rectangle is given in viewport coordinates, so the click goes to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

int lineOf(composition::RowViewForm* v, const QString& kind, const QString& text, int nth) {
    int seen = 0;
    for (int i = 0; i < v->rowCount(); ++i) {
        // Continuation lines are passed over, so an element that takes several lines counts once
        // and is found at its first line.
        if (v->shownKind(i) != kind || v->shownText(i).startsWith(QStringLiteral("※上記の続き"))) continue;
        if (nth ? ++seen == nth : v->shownText(i) == text) return i;
    }
    return -1;
}

void act(composition::RowViewForm* v, int line, const QString& action) {
    // A search that found no line gives -1 and is stopped here.
    ASSERT_GE(line, 0);
    // Scrolling comes first because elementOf gives the index of the controls that show the line,
    // which is usable once the line is on screen.
    v->scrollTo(line);
    const int k = v->elementOf(line);
    ASSERT_GE(k, 0);
    QTest::mouseClick(v->Option1[k], Qt::LeftButton);
    // If the action cannot be picked, the function ends here and 処理 is not pressed with another
    // action selected.
    ASSERT_NO_FATAL_FAILURE(testing_support::pick(v->DataCombo1[k], action));
    QTest::mouseClick(v->Command1, Qt::LeftButton);
}

int closeRowView(QDialog* d) {
    // The cast is not checked, so this driver has to be queued exactly where a row view is the
    // next window to appear.
    auto* v = static_cast<composition::RowViewForm*>(d);
    showActive(v);
    QTest::mouseClick(v->Command2, Qt::LeftButton);
    return 0;
}

void toTheRegulationView(testing_support::ModalRecorder& modals, const QString& regulation) {
    // The driver runs after this function has returned, so it captures the regulation's name by
    // value.
    modals.drive([=](QDialog* d) {
        auto* w = static_cast<composition::frmMakesentaku*>(d);
        showActive(w);
        choose(w->DataList1, regulation);
        QTest::mouseClick(w->Command1, Qt::LeftButton);  // 次へ
        return 0;
    });
}

void insertTheEntry(testing_support::ModalRecorder& modals, const QString& start) {
    modals.drive([=](QDialog* d) {
        auto* t = dynamic_cast<composition::frmMakesentaku_tsuika*>(d);
        EXPECT_TRUE(t) << d->objectName().toStdString();
        // The lambda returns an int, so it reports with EXPECT and leaves by hand when the dialog
        // is of another type.
        if (!t) return 0;
        showActive(t);
        QString entry;
        for (int i = 0; i < t->DataCombo1->count() && entry.isEmpty(); ++i)
            if (t->DataCombo1->itemText(i).startsWith(start)) entry = t->DataCombo1->itemText(i);
        EXPECT_FALSE(entry.isEmpty()) << start.toStdString();
        if (!entry.isEmpty()) pick(t->DataCombo1, entry);
        QTest::mouseClick(t->Command1, Qt::LeftButton);  // 追加
        QTest::mouseClick(t->Command2, Qt::LeftButton);  // 閉じる
        return 0;
    });
}

namespace {

// The line of an article view that begins the element at a path of numbers below the article
// (第１項第２号: the first 項, then the second 号 under it), counted among the lines of each
// level under the element above it; -1 when there is none.
int lineBelowArticle(composition::RowViewForm* v, const std::vector<std::pair<Kind, int>>& path) {
    // A continuation line, or one with a caption outside these four levels, has no kind; it is
    // neither counted nor taken as the end of an element.
    auto kindAt = [&](int i) -> std::optional<Kind> {
        if (v->shownText(i).startsWith(QStringLiteral("※上記の続き"))) return std::nullopt;
        for (Kind k : {Kind::Paragraph, Kind::Item, Kind::Circled, Kind::Kana})
            if (v->shownKind(i) == company::level(k).caption) return k;
        return std::nullopt;
    };
    int from = 0, to = v->rowCount(), found = -1;
    for (const auto& [kind, number] : path) {
        int seen = 0;
        found = -1;
        for (int i = from; i < to && found < 0; ++i)
            if (kindAt(i) == kind && ++seen == number) found = i;
        if (found < 0) return -1;
        // What stands in it: the lines up to the next of its level or one above it.
        from = found + 1;
        int end = from;
        for (; end < to; ++end)
            if (const std::optional<Kind> k = kindAt(end); k && !company::contains(kind, *k)) break;
        to = end;
    }
    return found;
}

}  // namespace

// Works in two phases: the name is parsed into a heading and a path of numbers, then a driver is
// queued for each window in the order of opening, and showModal at the end sets them going. A name
// with nothing after its heading, such as "第５６条（賃金）全体", has an empty path and is deselected
// directly in the regulation view.
void deselectInTheWindows(testing_support::MessageRecorder& messages, const QString& regulation, const QString& name) {
    static const QRegularExpression form(
        QStringLiteral("^第[０-９]+(章|条)（(.+?)）((?:第[０-９]+[項号]|[①-⑳]|[ァ-ヶ])*)(?:〔[^〔〕]+〕)?(?:全体)?$"));
    static const QRegularExpression designation(QStringLiteral("第([０-９]+)([項号])|([①-⑳])|([ァ-ヶ])"));
    const QRegularExpressionMatch m = form.match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    const QString level = m.captured(1), heading = m.captured(2);
    std::vector<std::pair<Kind, int>> path;
    for (auto it = designation.globalMatch(m.captured(3)); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        if (!d.captured(1).isEmpty()) {
            path.emplace_back(d.captured(2) == QStringLiteral("項") ? Kind::Paragraph : Kind::Item,
                              d.captured(1).normalized(QString::NormalizationForm_KC).toInt());
            continue;
        }
        const Kind kind = d.captured(3).isEmpty() ? Kind::Kana : Kind::Circled;
        const QString label = d.captured(3).isEmpty() ? d.captured(4) : d.captured(3);
        int number = 0;
        for (int n = 1; n <= 20 && !number; ++n)
            if ((kind == Kind::Circled ? exporting::maruLabelOf(n) : exporting::irohaLabelOf(n)) == label) number = n;
        path.emplace_back(kind, number);
    }
    SCOPED_TRACE(name.toStdString());
    testing_support::ModalRecorder modals;
    toTheRegulationView(modals, regulation);
    modals.drive([=](QDialog* d) {
        auto* v = static_cast<composition::frmMakesentakuSub*>(d);
        showActive(v);
        // With a path the article's row is not deselected; its action opens the article view,
        // where the next driver finds the element by number.
        act(v, lineOf(v, level, heading), path.empty() ? QStringLiteral("選択解除") : QStringLiteral("項以下の設定"));
        return 0;
    });
    if (!path.empty())
        modals.drive([=](QDialog* d) {
            auto* v = static_cast<composition::frmMakesentakuSub2*>(d);
            showActive(v);
            act(v, lineBelowArticle(v, path), QStringLiteral("選択解除"));
            return 0;
        });
    modals.drive([](QDialog* d) {
        auto* k = static_cast<composition::frmMakesentaku_kaijo*>(d);
        showActive(k);
        QTest::mouseClick(k->Command1, Qt::LeftButton);  // 解除
        QTest::keyClick(k, Qt::Key_Escape);                // back to the row view
        return 0;
    });
    // Back in the row view, and from the article view back in the regulation view: 閉じる.
    for (int views = path.empty() ? 1 : 2; views > 0; --views) modals.drive(closeRowView);
    // The recorder may already hold messages from earlier steps, so their count is taken before
    // the windows open and just the later ones are checked.
    const std::size_t said = messages.messages().size();
    ui::showModal(new composition::frmMakesentaku);
    EXPECT_FALSE(ui::handOverPending());
    // The question, then that the removal is done.
    const QStringList texts = messages.texts().mid(int(said));
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("の選択を解除しますか？"))) << texts[0].toStdString();
    EXPECT_EQ(texts[1], QStringLiteral("処理を終了しました。"));
}

}  // namespace export_test
