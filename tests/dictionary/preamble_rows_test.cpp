// The preamble of a user regulation as fifteen rows: opening with the work copy of its
// phrases, storing the rows back, the in-use restrictions and the phrases a save re-creates.

#include <gtest/gtest.h>

#include "PreambleFixture.h"
#include "dictionary/Preamble.h"
#include "globals/Globals.h"
#include "support/Checks.h"

using namespace dictionary;

namespace preamble_test {
namespace {

// A row of a kind with its text (文章) or code.
PreambleRow row(RowKind kind, const char* content, bool kaigyou) {
    // The kind decides which field gets the content: a text row fills text, any other kind fills
    // code. So text("") is a text row with nothing in it, and basic("") a basic-phrase row with no
    // phrase chosen.
    PreambleRow r;
    r.kind = kind;
    (kind == RowKind::Text ? r.text : r.code) = s(content);
    r.kaigyou = kaigyou;
    return r;
}
// Phrase rows have no such helper: the tests take them from an opened set, such as r.rows[1],
// because they also carry the value that was found.
PreambleRow text(const char* t, bool kaigyou = false) { return row(RowKind::Text, t, kaigyou); }
PreambleRow basic(const char* code, bool kaigyou = false) { return row(RowKind::Basic, code, kaigyou); }

// kind|text|code|value|known|kaigyou of each row.
QStringList describe(const PreambleRowSet& rows) {
    // The flags go in as int so that they read 0 or 1. One arg call fills the four strings, then
    // %5 and %6 follow in turn.
    QStringList out;
    for (const PreambleRow& r : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(joinKindCode(r.kind), r.text, r.code, r.value)
                   .arg(int(r.known))
                   .arg(int(r.kaigyou));
    return out;
}
// Opening always yields fifteen rows, so a preamble of three pieces is followed by emptyRows(12):
// text rows with no content and no line break.
QStringList emptyRows(int n) { return QStringList(n, QStringLiteral("0||||0|0")); }

// open and store fix the style to 1 and the regulation to 70, so a test states only its rows. open
// also fills the work tables, and store takes phrase values from them, so each test opens before
// it stores. Store gets the edited rows together with the rows as read.
class PreambleRows : public PreambleTest {
protected:
    // The user regulation '70': a text, an embedded phrase and a basic phrase.
    void threePieces(bool sentaku = false) {
        // The 結合種別 of the three pieces are 0 for a text, 1 for a phrase marker ★ and 3 for a
        // basic-phrase marker ☆. Piece 2 alone begins a new line, which makes a lost or moved 改行
        // visible in the expectations.
        addPiece(s("70"), s("1"), false, s("当社は、"), s("0"), sentaku);
        addPiece(s("70"), s("2"), true, s("★0005★"), s("1"), sentaku);
        addPiece(s("70"), s("3"), false, s("☆0030☆"), s("3"), sentaku);
        // The "2" is the 結合 of the piece that holds ★0005★; a store keeps this link up to date.
        addPhrase(s("70"), s("0005"), s("安全衛生委員会"), s("委員会の名称"), s("2"), sentaku);
    }
    PreambleRowsAsRead open() { return openPreambleRows(*gConn, s("1"), s("70")); }
    RowsStored store(const PreambleRowSet& rows, const PreambleRowsAsRead& asRead) {
        return storePreambleRows(*gConn, s("1"), s("70"), rows, asRead);
    }
};

TEST_F(PreambleRows, OpeningShowsEachKindAndCopiesThePhrasesIntoTheWorkTables) {
    threePieces(true);
    // Left by an earlier opening.
    exec(s("insert into 変数テーブル語句更新前 (Code, 規程Code) values ('9999', '70')"));
    exec(s("insert into 変数テーブル語句更新後 (Code, 規程Code) values ('9999', '70')"));
    exec(s("insert into 変数テーブル番号更新前 (Code) values ('9999')"));
    exec(s("insert into 変数テーブル番号更新後 (Code) values ('9999')"));

    // All four work tables hold a 9999 record at this point, and none may survive the opening.
    const PreambleRowsAsRead r = open();
    EXPECT_EQ(r.storedCount, 3);
    EXPECT_TRUE(r.sentakuFlag);
    // known is 1 only for the phrase whose record was found. The basic phrase shows its name 日付 as
    // its value and still has known 0.
    EXPECT_EQ(describe(r.rows),
              QStringList({s("0|当社は、|||0|0"), s("1||0005|安全衛生委員会|1|1"), s("3||0030|日付|1|0")}) + emptyRows(12));
    const QStringList copy{s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|0")};
    // Both tables start out equal. Later edits change 更新後, while 更新前 stays as the state at
    // opening, from which a record can be taken back.
    EXPECT_EQ(workRows(s("変数テーブル語句更新前")), copy);
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")), copy);
    EXPECT_TRUE(rows(s("select * from 変数テーブル番号更新前")).isEmpty());
    EXPECT_TRUE(rows(s("select * from 変数テーブル番号更新後")).isEmpty());
}

TEST_F(PreambleRows, OpeningShowsOtherKindsAsTextAndPhrasesNotFoundOnceWithoutValue) {
    // 結合種別 2, 4 and empty have no row kind of their own here and come out as kind 0, with text and
    // line break unchanged.
    addPiece(s("70"), s("1"), false, s("番号の片"), s("2"));
    addPiece(s("70"), s("2"), true, s("テンプレートの片"), s("4"));
    addPiece(s("70"), s("3"), true, s("種別のない片"), s(""));
    addPiece(s("70"), s("4"), false, s("★0001★"), s("1"));  // no record
    addPiece(s("70"), s("5"), false, s("★0002★"), s("1"));  // two records
    // Two records under one Code leave no single value to show, so the row is treated like one
    // without a record: the code stays, the value is empty and known is 0.
    addPhrase(s("70"), s("0002"), s("一つ目"), s(""));
    addPhrase(s("70"), s("0002"), s("二つ目"), s(""));
    // A record of another kind is no preamble phrase.
    exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 種別) values ('0001', '項の語句', '70', '4')"));
    const PreambleRowsAsRead r = open();
    EXPECT_EQ(describe(r.rows), QStringList({s("0|番号の片|||0|0"), s("0|テンプレートの片|||0|1"),
                                             s("0|種別のない片|||0|1"), s("1||0001||0|0"), s("1||0002||0|0")}) +
                                    emptyRows(10));
    // Neither 0001 nor 0002 reaches the work copy, as neither has exactly one preamble phrase
    // record.
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
}

// A piece whose 結合種別 says one phrase (1) or one basic phrase (3) alone, but whose text is
// not that marker alone (a file written so by another program), shows as the text it is, and
// a store keeps its text, written with the 結合種別 of a text: nothing is cut out of it.
TEST_F(PreambleRows, APieceOfOnePhraseThatIsNoPhraseAloneShowsAndStaysAsItsText) {
    // The cases are text before a marker, two markers, no marker at all, and text before a
    // basic-phrase marker. Inside the loop the name text is the case's string and hides the helper
    // text().
    for (const auto& [text, joinKind] : {std::pair{"前文★0001★", "1"}, {"★0001★★0002★", "1"}, {"前文", "1"},
                                         {"前文☆0001☆", "3"}}) {
        SCOPED_TRACE(text);
        exec(s("delete from 前文"));
        exec(s("delete from 変数テーブル語句"));
        // A first piece puts the piece under test in row 2, and keeps the numbering at 1 and 2
        // instead of the 0 that a lone piece gets.
        addPiece(s("70"), s("1"), false, s("頭"), s("0"));
        addPiece(s("70"), s("2"), true, s(text), s(joinKind));
        // The record for 0001 exists, so the row turning into text cannot come from a missing
        // phrase; a lone marker without its record would still open as a phrase row.
        addPhrase(s("70"), s("0001"), s("値"), s("2"));
        const PreambleRowsAsRead r = open();
        EXPECT_EQ(r.rows[1].kind, RowKind::Text);
        EXPECT_EQ(r.rows[1].text, s(text));
        const RowsStored out = store(r.rows, r);
        EXPECT_EQ(out.refusal, UpdateRefusal::None);
        EXPECT_EQ(rows(s("select 結合, 前文, 結合種別 from 前文 order by 結合")),
                  (QStringList{s("1|頭|0"), s("2|") + s(text) + s("|0")}));
    }
}

TEST_F(PreambleRows, TwentyPiecesShowTheFirstFifteen) {
    // Piece 15, the last one that fits, is the only one with 選択フラグ set, so the flag must be
    // gathered from the last shown row too.
    for (int n = 1; n <= 20; ++n)
        addPiece(s("70"), QString::number(n), n > 1, s("片") + QString::number(n), s("0"), n == 15);
    const PreambleRowsAsRead r = open();
    // storedCount counts what the table holds, not what the rows show. That is how a store can
    // tell that pieces would be lost.
    EXPECT_EQ(r.storedCount, 20);
    EXPECT_EQ(r.rows[14].text, s("片15"));
    EXPECT_TRUE(r.sentakuFlag) << "選択フラグ of piece 15";
}

TEST_F(PreambleRows, TwoRowsOfOneCodeShareOneWorkRecord) {
    // Pieces 1 and 3 hold the same marker, but there is one phrase record, linked to piece 3.
    addPiece(s("70"), s("1"), false, s("★0005★"), s("1"));
    addPiece(s("70"), s("2"), false, s("と"), s("0"));
    addPiece(s("70"), s("3"), false, s("★0005★"), s("1"));
    addPhrase(s("70"), s("0005"), s("委員会"), s("名称"), s("3"));
    const PreambleRowsAsRead r = open();
    EXPECT_EQ(r.rows[0].value, s("委員会"));
    EXPECT_EQ(r.rows[2].value, s("委員会"));
    EXPECT_EQ(workRows(s("変数テーブル語句更新前")).size(), 1);
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);

    // One of the two becomes plain text: the phrase stays with the other.
    PreambleRowSet edit = r.rows;
    edit[0] = text("委員会");
    // Row 3 still has 0005, so phraseCodes still lists it and the work record stays. Dropping a
    // record because one of its rows changed would leave row 3 without its phrase at the save.
    keepWorkCopy(*gConn, phraseCodes(edit));
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
    const RowsStored out = store(edit, r);
    EXPECT_TRUE(out.phraseErrorRows.empty());
    EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|委員会|0|1|0|0"), s("2|0|と|0|1|0|0"), s("3|0|★0005★|1|1|0|1")}));
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|委員会|70|||||||3|10|名称|0")});
}

TEST_F(PreambleRows, StoresOnePiecePerRowWithContentNumberedInRowOrder) {
    struct Case {
        const char* name;
        // Rows are given by index from 0: {2, ...} is row 3 of the window.
        std::vector<std::pair<int, PreambleRow>> rows;
        QStringList expected;  // 結合|改行|前文|変数語句|変更フラグ|選択フラグ|結合種別
    };
    // A single written row gets 結合 0, several are numbered from 1 without gaps. Rows 11 and 15
    // become pieces 1 and 2, and the tick on row 11 is dropped because nothing stands before it.
    // An empty text is skipped, while two spaces count as content, so the third row of that case
    // is stored alone as piece 0.
    const Case cases[] = {
        {"only row 3: 結合 0 and no line break, ticked or not", {{2, text("唯一", true)}}, {s("0|0|唯一|0|1|0|0")}},
        {"rows 1, 2 and 4: 1, 2, 3, row 4's break from its own mark",
         {{0, text("一")}, {1, basic("0001")}, {3, text("四", true)}},
         {s("1|0|一|0|1|0|0"), s("2|0|☆0001☆|1|1|0|3"), s("3|1|四|0|1|0|0")}},
        {"rows 11 and 15: the first written row never breaks",
         {{10, text("十一", true)}, {14, basic("0030", true)}},
         {s("1|0|十一|0|1|0|0"), s("2|1|☆0030☆|1|1|0|3")}},
        {"a row without its own content writes nothing: an empty text",
         {{0, text("")}, {1, text("")}, {2, text("  ")}},
         {s("0|0|  |0|1|0|0")}},
        {"a text with a marker stays text", {{0, text("★0001★と書く")}}, {s("0|0|★0001★と書く|0|1|0|0")}},
    };
    for (const Case& c : cases) {
        exec(s("delete from 前文"));
        // This piece is in none of the expected lists: a store replaces the former pieces and does
        // not add to them.
        addPiece(s("70"), s("0"), false, s("元"));
        const PreambleRowsAsRead asRead = open();
        PreambleRowSet rows;
        for (const auto& [r, row] : c.rows) rows[r] = row;
        const RowsStored out = store(rows, asRead);
        EXPECT_EQ(out.refusal, UpdateRefusal::None) << c.name;
        EXPECT_EQ(pieces(s("70")), c.expected) << c.name;
        // The result carries the preamble as it stands after the store, so its count follows the
        // new pieces and not the one read before.
        EXPECT_EQ(out.stored.storedCount, c.expected.size()) << c.name;
    }
}

// A preamble whose 結合 no editor writes (a company file made so before the import refused
// it) opens with every piece in its rows, and a store numbers the pieces afresh.
TEST_F(PreambleRows, PiecesWhoseNumbersDoNotReadOpenAndAreStoredNumberedAfresh) {
    // A letter, nothing, a leading space, a minus sign and a number too large for 64 bits: each
    // fails to read as a piece number in its own way.
    for (const char* bad : {"a", "", " 2", "-1", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        exec(s("delete from 前文"));
        addPiece(s("70"), s("1"), false, s("頭"));
        addPiece(s("70"), s(bad), true, s("続き"));
        // Declared outside the macro so that the rows remain usable after the assertion.
        PreambleRowsAsRead asRead;
        ASSERT_NO_THROW(asRead = open());
        QStringList texts;
        for (const PreambleRow& r : asRead.rows)
            if (!r.text.isEmpty()) texts << r.text;
        // Where the piece with the unreadable number lands beside 頭 is left open; sorting makes
        // the check ask only that both are there.
        texts.sort();
        EXPECT_EQ(texts, (QStringList{s("続き"), s("頭")}));
        const RowsStored out = store(asRead.rows, asRead);
        EXPECT_EQ(out.refusal, UpdateRefusal::None);
        QStringList numbers;
        // The first field of a piece's description is its 結合.
        for (const QString& p : pieces(s("70"))) numbers << p.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(numbers, (QStringList{s("1"), s("2")}));
    }
}

// A basic-phrase row without its phrase would yield no piece: the store is refused, naming the
// row, and nothing is written.
TEST_F(PreambleRows, ABasicPhraseRowNotChosenRefusesTheStore) {
    addPiece(s("70"), s("0"), false, s("元"));
    const PreambleRowsAsRead asRead = open();
    PreambleRowSet rows;
    rows[0] = text("一");
    // Row 3 is a basic phrase with no code. Row 2 is left empty and is no error, since an empty
    // text simply writes nothing.
    rows[2] = basic("");
    rows[3] = basic("0001");
    const QStringList before = testing_support::allTables(*gConn);
    const RowsStored out = store(rows, asRead);
    EXPECT_EQ(out.refusal, UpdateRefusal::BasicUnchosen);
    // refusedRow counts window rows from 0, with empty rows included: row 3 gives 2, although it
    // would have been the second piece. The message takes the row counted from 1, hence the + 1
    // below.
    EXPECT_EQ(out.refusedRow, 2);
    EXPECT_EQ(testing_support::allTables(*gConn), before);
    EXPECT_EQ(refusalMessage(out.refusal, kPreambleRows, out.refusedRow + 1).title, s("入力エラー"));
}

TEST_F(PreambleRows, ASaveRecreatesThePhraseOfEveryPhraseRowFromTheWorkCopy) {
    threePieces();
    // The work copy is filled here, before the two statements below change the stored table and
    // the copy separately; the save must follow the copy.
    const PreambleRowsAsRead r = open();
    // Every record of the code in the regulation goes with the rewrite, whatever its kind.
    exec(s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 種別) values ('0005', '古い', '70', '4')"));
    // The work copy is what the window edits: its value is what is stored.
    exec(s("update 変数テーブル語句更新後 set 設定内容 = '衛生委員会', 表示名称 = '新しい名称'"));
    PreambleRowSet edit = r.rows;
    // The new row comes after the three pieces and becomes piece 4 with its own line break.
    edit[3] = text("を置く。", true);
    const RowsStored out = store(edit, r);
    EXPECT_TRUE(out.phraseErrorRows.empty());
    EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|当社は、|0|1|0|0"), s("2|1|★0005★|1|1|0|1"), s("3|0|☆0030☆|1|1|0|3"),
                                            s("4|1|を置く。|0|1|0|0")}));
    // One record is left for 0005: the one of 種別 4 is gone, and the new one has the value and the
    // label of the work copy.
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|衛生委員会|70|||||||2|10|新しい名称|0")});
    // The returned rows show the stored value, not the one the edited rows still carried from the
    // opening.
    EXPECT_EQ(out.stored.rows[1].value, s("衛生委員会"));
}

TEST_F(PreambleRows, ARecreatedPhraseIsInUseWhileThePreambleIsComposedInEitherStyle) {
    threePieces(true);
    exec(s("update 変数テーブル語句 set 選択フラグ = 1"));
    // The composition is in style 2 while the rows stored are those of style 1. The phrase records
    // are shared by both styles, so use in either one counts.
    useInComposition(s("70"), s("2"));
    const PreambleRowsAsRead r = open();
    store(r.rows, r);
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|1")});
    exec(s("delete from 作成データ補助～条"));
    // open() is an argument, so it refills the work copy before the store begins. The phrase
    // record still has 選択フラグ 1 from the save above and ends with 0: the flag is worked out from
    // the composition at each save, not carried over.
    store(r.rows, open());
    EXPECT_EQ(phrases(s("70")), QStringList{s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|0")});
}

TEST_F(PreambleRows, APhraseNoRowKeepsIsDeletedWithTheSave) {
    threePieces();
    // No piece holds ★0006★, so it was never part of the opened preamble. The save must leave it
    // alone although no row keeps it.
    addPhrase(s("70"), s("0006"), s("他の語句"), s(""));
    const PreambleRowsAsRead r = open();
    PreambleRowSet edit = r.rows;
    edit[1] = basic("0001", true);
    // This takes 0005 out of 更新後 only. The record in 更新前 remains, and the phrase table itself is
    // not touched until the store.
    keepWorkCopy(*gConn, phraseCodes(edit));
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    EXPECT_EQ(workRows(s("変数テーブル語句更新前")).size(), 1);
    store(edit, r);
    EXPECT_EQ(pieces(s("70")),
              (QStringList{s("1|0|当社は、|0|1|0|0"), s("2|1|☆0001☆|1|1|0|3"), s("3|0|☆0030☆|1|1|0|3")}));
    EXPECT_EQ(phrases(s("70")), QStringList{s("0006|他の語句|70||||||||10||0")});
}

// The save reads only the regulation's own work records: a stray record of another regulation
// in either work table (they are one per company) neither keeps, drops nor becomes a phrase of
// the regulation saved, and stays where it is.
TEST_F(PreambleRows, AWorkRecordOfAnotherRegulationTakesNoPartInTheSave) {
    // The phrases of 70 when nothing is dropped. The third case expects only the second of them,
    // because there row 2 gives up 0005.
    const QStringList kept{s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|0"), s("0006|他の語句|70||||||||10||0")};
    const struct {
        const char* name;
        const char* table;
        const char* code;
        bool dropRow2;  // row 2 (語句 0005) made a basic phrase before the save
        QStringList expected;
    } cases[] = {
        {"更新前, a code the regulation has but never opened", "変数テーブル語句更新前", "0006", false, kept},
        {"更新後, the code of a kept row", "変数テーブル語句更新後", "0005", false, kept},
        {"更新後, the code of a row given up", "変数テーブル語句更新後", "0005", true, {kept[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(s("delete from 前文"));
        exec(s("delete from 変数テーブル語句"));
        threePieces();
        addPhrase(s("70"), s("0006"), s("他の語句"), s(""));
        const PreambleRowsAsRead r = open();
        PreambleRowSet edit = r.rows;
        if (c.dropRow2) {
            edit[1] = basic("0001", true);
            keepWorkCopy(*gConn, phraseCodes(edit));
        }
        // The stray goes in after the opening, which would have cleared it away. It has 種別 10 like
        // a real preamble phrase, so 規程Code 71 is the one thing that sets it apart.
        exec(s("insert into %1 (Code, 設定内容, 規程Code, 種別) values (?, '他規程の値', '71', '10')").arg(s(c.table)),
             {s(c.code)});
        // Taken with the stray already in the table, so the last check covers it together with the
        // regulation's own records.
        const QStringList stray = workRows(s(c.table));
        const RowsStored out = store(edit, r);
        EXPECT_TRUE(out.phraseErrorRows.empty());
        EXPECT_EQ(phrases(s("70")), c.expected);
        EXPECT_TRUE(phrases(s("71")).isEmpty());
        EXPECT_EQ(workRows(s(c.table)), stray);
    }
}

TEST_F(PreambleRows, APhraseRowWithoutItsWorkRecordIsStoredAndReported) {
    addPiece(s("70"), s("1"), false, s("★0001★"), s("1"));
    addPiece(s("70"), s("2"), false, s("★0002★"), s("1"));
    addPhrase(s("70"), s("0002"), s("一つ目"), s(""), s("2"));
    addPhrase(s("70"), s("0002"), s("二つ目"), s(""), s("2"));
    const PreambleRowsAsRead r = open();
    const RowsStored out = store(r.rows, r);
    // Both rows are reported, counted from 0: 0001 has no record and 0002 has two, so neither was
    // copied at the opening. Their pieces are stored all the same.
    EXPECT_EQ(out.phraseErrorRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|★0001★|1|1|0|1"), s("2|0|★0002★|1|1|0|1")}));
    // The two records of 0002 stay as they were: without a work record there is nothing to put in
    // their place.
    EXPECT_EQ(phrases(s("70")), (QStringList{s("0002|一つ目|70|||||||2|10||0"), s("0002|二つ目|70|||||||2|10||0")}));
}

TEST_F(PreambleRows, PhrasesLearnThePieceThatHoldsTheirMarker) {
    threePieces();
    addPhrase(s("70"), s("0006"), s("他の語句"), s(""), s("7"));
    const PreambleRowsAsRead r = open();
    PreambleRowSet edit{};
    // The phrase alone in row 5 becomes the single piece 0, and its record then has an empty 結合.
    edit[4] = r.rows[1];
    store(edit, r);
    EXPECT_EQ(rows(s("select Code, 結合 from 変数テーブル語句 Order by Code")), (QStringList{s("0005|"), s("0006|7")}));
    edit[0] = text("前に");
    // The rows are read again because the store above left one piece where r had three. With a
    // text before it the phrase is now piece 2, and its record follows. 0006 keeps its 7
    // throughout, as no piece holds its marker.
    store(edit, readPreambleRows(*gConn, s("1"), s("70")));
    EXPECT_EQ(rows(s("select Code, 結合 from 変数テーブル語句 Order by Code")),
              (QStringList{s("0005|2"), s("0006|7")}));
}

TEST_F(PreambleRows, InUseEachPieceKeepsItsKindAndThePieceCountStays) {
    threePieces();
    useInComposition(s("70"));
    const PreambleRowsAsRead r = open();
    // Every refused case is compared with this, so a refusal must write nothing; that also lets
    // the cases run one after another on the same data.
    const QStringList stored = pieces(s("70"));
    struct Case {
        const char* name;
        std::vector<std::pair<int, PreambleRow>> changes;
        UpdateRefusal refusal;
    };
    // An emptied row is reported before a changed kind or count: emptying row 1 leaves two pieces,
    // yet the answer is RowEmptied with that row. A basic phrase without its code in row 3 also
    // leaves two, and here gives PieceCount, where a preamble not in use gives BasicUnchosen.
    const Case cases[] = {
        {"row 2 from 語句 to 文章", {{1, text("委員会")}}, UpdateRefusal::KindChanged},
        {"row 3 from 基本語句 to 文章", {{2, text("日付")}}, UpdateRefusal::KindChanged},
        {"row 1 from 文章 to 基本語句", {{0, basic("0001")}}, UpdateRefusal::KindChanged},
        // The rows that become pieces 1 to 3 are rows 2, 3 and 4: each kind moves up one piece,
        // because row 1 was emptied.
        {"row 1 emptied and a text in row 4", {{0, text("")}, {3, text("追加")}}, UpdateRefusal::RowEmptied},
        {"row 1 emptied", {{0, text("")}}, UpdateRefusal::RowEmptied},
        {"row 2 emptied", {{1, text("")}}, UpdateRefusal::RowEmptied},
        {"a fourth piece", {{3, text("追加")}}, UpdateRefusal::PieceCount},
        {"a fourth piece of another kind", {{4, basic("0010")}}, UpdateRefusal::PieceCount},
        {"a piece less", {{2, basic("")}}, UpdateRefusal::PieceCount},
    };
    for (const Case& c : cases) {
        PreambleRowSet edit = r.rows;
        for (const auto& [row, value] : c.changes) edit[row] = value;
        const RowsStored out = store(edit, r);
        EXPECT_EQ(out.refusal, c.refusal) << c.name;
        // The emptied row has to be the first change of its case, since its index is the one
        // expected here.
        if (c.refusal == UpdateRefusal::RowEmptied) EXPECT_EQ(out.refusedRow, c.changes.front().first) << c.name;
        EXPECT_EQ(pieces(s("70")), stored) << c.name;
    }
    // Rows may move as long as each piece keeps its kind: the three pieces three rows down.
    PreambleRowSet shifted{};
    // Rows 4 to 6 become pieces 1 to 3 with the kinds text, phrase and basic phrase as before.
    // Only the kinds are held fast: the basic phrase may change from 0030 to 0001.
    shifted[3] = text("当社は、");
    shifted[4] = r.rows[1];
    shifted[5] = basic("0001");
    EXPECT_EQ(store(shifted, r).refusal, UpdateRefusal::None);
    EXPECT_EQ(pieces(s("70")),
              (QStringList{s("1|0|当社は、|0|1|0|0"), s("2|1|★0005★|1|1|0|1"), s("3|0|☆0001☆|1|1|0|3")}));
}

TEST_F(PreambleRows, MorePiecesStoredThanRowsAreNeverLost) {
    // Sixteen is one more than the rows can show. A store from the rows would write fifteen and
    // lose the last, so it is refused even with nothing edited.
    for (int n = 1; n <= 16; ++n) addPiece(s("70"), QString::number(n), false, s("片") + QString::number(n));
    const QStringList stored = pieces(s("70"));
    const PreambleRowsAsRead r = open();
    EXPECT_EQ(store(r.rows, r).refusal, UpdateRefusal::TooManyStored);
    EXPECT_EQ(pieces(s("70")), stored);
}

TEST_F(PreambleRows, TheWorkCopyFollowsTheRowsThatKeepTheirCode) {
    threePieces();
    addPiece(s("70"), s("4"), false, s("★0007★"), s("1"));
    addPhrase(s("70"), s("0007"), s("七"), s(""));
    const PreambleRowsAsRead r = open();
    const QStringList both = workRows(s("変数テーブル語句更新後"));
    ASSERT_EQ(both.size(), 2);
    keepWorkCopy(*gConn, {s("0007")});
    // both is in Code order, so both[1] is the record of 0007.
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")), QStringList{both[1]});
    // Taken back when the row keeps its code again (a revert).
    keepWorkCopy(*gConn, phraseCodes(r.rows));
    // 0005 had been removed from 更新後 and can only come back from 更新前, which is why that table is
    // never cut down.
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")), both);
    keepWorkCopy(*gConn, {});
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    EXPECT_EQ(workRows(s("変数テーブル語句更新前")), both);
    EXPECT_EQ(phraseCodes(r.rows), (QStringList{s("0005"), s("0007")}));
    // The second argument is the index of a row to leave out: without row 2, which holds 0005,
    // only 0007 remains.
    EXPECT_EQ(phraseCodes(r.rows, 1), QStringList{s("0007")});
}

// The phrase ★0007★ dropped, where the other style's preamble holds it or not.
TEST_F(PreambleRows, AFailureAtAnyStatementLeavesEveryTableAsItWas) {
    // The final 1 is 選択フラグ: the composition in style 2 keeps the phrase in use.
    const QString kept = s("0005|安全衛生委員会|70|||||||2|10|委員会の名称|1");
    const struct {
        // An empty string adds no preamble in the other style. In the second case ★0007★ stands
        // inside a longer text there, which is enough to keep its record when style 1 drops the
        // phrase.
        const char* otherStyle;  // the other style's preamble
        QStringList phrases;     // after the store
    } cases[] = {
        {"", {kept}},
        {"★0007★を除く", {kept, s("0007|七|70|||||||4|10||0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherStyle);
        exec(s("delete from 前文"));
        exec(s("delete from 変数テーブル語句"));
        exec(s("delete from 作成データ補助～条"));
        threePieces();
        addPiece(s("70"), s("4"), false, s("★0007★"), s("1"));
        addPhrase(s("70"), s("0007"), s("七"), s(""), s("4"));
        if (*c.otherStyle) addPiece(s("70"), s("0"), false, s(c.otherStyle), s("0"), false, false, s("2"));
        useInComposition(s("70"));
        const PreambleRowsAsRead r = open();
        PreambleRowSet edit = r.rows;
        edit[3] = text("七は除く");
        // Composed in the other style only: no restriction, the phrases stay in use.
        useInComposition(s("70"), s("2"));
        // With style 1 still composed, turning row 4 from a phrase into a text would be refused as
        // a changed kind, and the store would never reach its writes.
        exec(s("delete from 作成データ補助～条 where 文章形式Code = '1'"));
        keepWorkCopy(*gConn, phraseCodes(edit));
        // The checks after the sweep read the outcome of a store that went through. The lower
        // bound on the statements guards against a sweep that passes because the store stopped
        // early.
        const int statements = sweep([&] { store(edit, r); });
        EXPECT_GE(statements, 12);
        EXPECT_EQ(pieces(s("70")), (QStringList{s("1|0|当社は、|0|1|0|0"), s("2|1|★0005★|1|1|0|1"),
                                                s("3|0|☆0030☆|1|1|0|3"), s("4|0|七は除く|0|1|0|0")}));
        EXPECT_EQ(phrases(s("70")), c.phrases);
    }
}

TEST_F(PreambleRows, OpeningAndTheWorkCopyAreWholeOrNothing) {
    threePieces();
    sweep([&] { open(); });
    // Each sweep ends with the call done, and the next one builds on it: the opening fills one
    // record, the empty list removes it, and 0005 is then taken back from 更新前.
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
    sweep([&] { keepWorkCopy(*gConn, {}); });
    EXPECT_TRUE(workRows(s("変数テーブル語句更新後")).isEmpty());
    sweep([&] { keepWorkCopy(*gConn, {s("0005")}); });
    EXPECT_EQ(workRows(s("変数テーブル語句更新後")).size(), 1);
}

TEST_F(PreambleRows, BasicPhraseChoicesReplaceTheFormerCode) {
    // An empty former code means the row had no phrase before, so nothing is removed. Rows 2 and 5
    // choosing the same phrase leave two records.
    recordBasicPhraseChoice(*gConn, s(""), s("0001"), 2);
    recordBasicPhraseChoice(*gConn, s(""), s("0001"), 5);
    EXPECT_EQ(rows(s("select Code, 行 from 基本語句更新後 Order by ID")), (QStringList{s("0001|2"), s("0001|5")}));
    // Every record of the former code goes, whichever row wrote it.
    sweep([&] { recordBasicPhraseChoice(*gConn, s("0001"), s("0030"), 5); });
    // Row 5 changes from 0001 to 0030, and the record written for row 2 goes as well because it
    // has the same former code.
    EXPECT_EQ(rows(s("select Code, 行 from 基本語句更新後 Order by ID")), QStringList{s("0030|5")});
    QStringList names;
    // Name, code and numbered legend are joined into one string, so the check covers all three and
    // the order of the list.
    for (const BasicPhrase& p : basicPhrases()) names << p.name + p.code + p.legend;
    EXPECT_EQ(names,
              (QStringList{s("事業場名0001１．事業場名"), s("従業員氏名0010２．従業員氏名"), s("日付0030３．日付")}));
}

}  // namespace
}  // namespace preamble_test
