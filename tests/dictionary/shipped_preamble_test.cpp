// The preamble of a shipped regulation: reading up to seven pieces and writing them back.

#include <gtest/gtest.h>

#include "PreambleFixture.h"
#include "dictionary/Preamble.h"
#include "globals/Globals.h"

using namespace dictionary;

namespace preamble_test {
namespace {

// Drives reading and storing without a window, always for style "1" and by default for regulation
// 01. A test puts pieces in the table, passes an edited set of boxes to store(), and compares the
// refusal and the rows that remain.
class ShippedPreamble : public PreambleTest {
protected:
    ShippedAsRead read(const QString& kitei = QStringLiteral("01")) {
        return readShippedPreamble(*gConn, s("1"), kitei);
    }
    // Stores the boxes against the preamble as read now.
    UpdateRefusal store(const ShippedPieces& edit, const QString& kitei = QStringLiteral("01"),
                  const QString& shubetsu = QStringLiteral("1")) {
        // The stored state is read again right before each store, so the edit is compared with
        // what the table holds now. Tests that need a particular earlier reading call
        // storeShippedPreamble() directly.
        return storeShippedPreamble(*gConn, s("1"), kitei, shubetsu, edit, read(kitei)).refusal;
    }
    // Texts fill the boxes from the first on, and the rest stay empty. The numbers in breaks are
    // indexes of marks, not of boxes: the first box has no mark, so mark k belongs to the box with
    // index k + 1. For example, {0, 1} sets the line breaks of the second and third boxes.
    static ShippedPieces boxes(std::initializer_list<const char*> texts, std::initializer_list<int> breaks = {}) {
        ShippedPieces p;
        int i = 0;
        for (const char* t : texts) p.texts[i++] = s(t);
        for (int k : breaks) p.breaks[k] = true;
        return p;
    }
};

TEST_F(ShippedPreamble, ReadsTheFirstSevenPiecesInNumericOrderWithTheirMarksAndMarkers) {
    // The pieces are added out of order, and 10 goes in first. As text "10" would sort before "2",
    // so only a numeric order gives 1, 2, 10.
    addPiece(s("01"), s("10"), true, s("三☆0030☆"));
    addPiece(s("01"), s("1"), false, s("一★0001★の"), s("0"), false, true);
    addPiece(s("01"), s("2"), true, s("二★0002★と☆0001☆"), s("0"), true);
    // The marker flags expected below are two runs of seven, ★ first. ★ is in boxes 1 and 2, which
    // sets flags 0 and 1; ☆ is in boxes 2 and 3, which sets flags 7 + 1 = 8 and 7 + 2 = 9.
    ShippedAsRead r = read();
    EXPECT_EQ(r.storedCount, 3);
    EXPECT_EQ(QStringList(r.shown.texts.begin(), r.shown.texts.end()),
              (QStringList{s("一★0001★の"), s("二★0002★と☆0001☆"), s("三☆0030☆"), "", "", "", ""}));
    // The first piece's own 改行 is never shown.
    EXPECT_EQ(std::vector<bool>(r.shown.breaks.begin(), r.shown.breaks.end()),
              (std::vector<bool>{true, true, false, false, false, false}));
    // ★ then ☆ of each box.
    EXPECT_EQ(std::vector<bool>(r.umekomiFlag.begin(), r.umekomiFlag.end()),
              (std::vector<bool>{true, true, false, false, false, false, false, false, true, true, false, false, false,
                                 false}));
    // Only the first piece was stored as changed, yet the preamble as a whole counts as changed.
    EXPECT_TRUE(r.henkouFlag);
    // Piece 2 carries the selection flag, but piece 10 comes last and does not, so the result is
    // false.
    EXPECT_FALSE(r.sentakuFlag) << "選択フラグ of the last piece shown";

    // Adds pieces 14 to 19, which makes nine. The seventh in order is number 17, the only new one
    // with the selection flag; the two after it are not shown and do not count.
    for (int n = 4; n <= 9; ++n)
        addPiece(s("01"), QString::number(10 + n), false, s("片") + QString::number(n), s("0"), n == 7);
    r = read();
    // The count covers all the stored pieces, also those beyond the seven boxes; storing relies on
    // it to notice that some are not shown.
    EXPECT_EQ(r.storedCount, 9);
    EXPECT_EQ(r.shown.texts[6], s("片7"));
    EXPECT_TRUE(r.sentakuFlag) << "the seventh piece is the last shown";

    r = read(s("51"));
    EXPECT_EQ(r.storedCount, 0);
    EXPECT_EQ(r.shown.texts[0], QString());
    EXPECT_FALSE(r.sentakuFlag);
}

TEST_F(ShippedPreamble, WritesOnePiecePerFilledBoxNumberedInBoxOrder) {
    struct Case {
        const char* name;
        ShippedPieces edit;
        QStringList expected;  // 結合|改行|前文|変数語句|変更フラグ|選択フラグ|結合種別
    };
    // In the last case marks 0 and 2 are set, for boxes 2 and 4. 甲 in box 2 is the first filled
    // box, so its mark is ignored; 乙 in box 3 has no mark; 丙 in box 4 keeps its break. Empty boxes
    // are skipped in the numbering, and a single piece gets 0 instead of 1.
    const Case cases[] = {
        {"one piece in box 3: 結合 0, no line break", boxes({"", "", "唯一の前文"}, {1}), {s("0|0|唯一の前文|0|1|0|")}},
        {"boxes 1 and 3: numbered 1 and 2, the second's line break from its own mark",
         boxes({"前段", "", "後段☆0001☆"}, {0, 1}),
         {s("1|0|前段|0|1|0|"), s("2|1|後段☆0001☆|1|1|0|")}},
        {"the first filled box never breaks, an unticked mark never does",
         boxes({"", "甲", "乙", "丙"}, {0, 2}),
         {s("1|0|甲|0|1|0|"), s("2|0|乙|0|1|0|"), s("3|1|丙|0|1|0|")}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same one unchanged piece, so the change flag 1 in every
        // expected row comes from the edit itself.
        exec(s("delete from 前文"));
        addPiece(s("01"), s("0"), false, s("元の前文"));
        EXPECT_EQ(store(c.edit), UpdateRefusal::None) << c.name;
        EXPECT_EQ(pieces(s("01")), c.expected) << c.name;
    }
}

TEST_F(ShippedPreamble, ChangeFlagFollowsTheBoxesAndIsKeptByARewriteWithoutChange) {
    // Nothing stored: never marked changed.
    EXPECT_EQ(store(boxes({"新しい前文"})), UpdateRefusal::None);
    // There was no stored preamble to differ from, so the first save leaves the change flag at 0.
    EXPECT_EQ(pieces(s("01")), QStringList{s("0|0|新しい前文|0|0|0|")});
    // A change marks every piece.
    EXPECT_EQ(store(boxes({"改めた前文", "続き"})), UpdateRefusal::None);
    // The flag goes on all the pieces, also on the second one, which is new.
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|改めた前文|0|1|0|"), s("2|0|続き|0|1|0|")}));
    // Saving again unchanged keeps the mark of the change made before.
    EXPECT_EQ(store(boxes({"改めた前文", "続き"})), UpdateRefusal::None);
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|改めた前文|0|1|0|"), s("2|0|続き|0|1|0|")}));
}

TEST_F(ShippedPreamble, KeepsTheSelectionFlagOfThePreamble) {
    addPiece(s("01"), s("1"), false, s("前段"), s("0"), true);
    addPiece(s("01"), s("2"), true, s("後段"), s("0"), true);
    // Mark 0 repeats the stored line break of the second piece, so nothing has changed. The rows
    // are written anew all the same, and the selection flag has to be carried over from what was
    // read.
    EXPECT_EQ(store(boxes({"前段", "後段"}, {0})), UpdateRefusal::None);
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|前段|0|0|1|"), s("2|1|後段|0|0|1|")}));
}

TEST_F(ShippedPreamble, EmptyingIsRefusedForAnAgreementOnly) {
    addPiece(s("51"), s("0"), false, s("協定の前文"));
    addPiece(s("01"), s("0"), false, s("規則の前文"));
    // The last argument decides: "2" marks an agreement, whose preamble may not be emptied, while
    // with "1" the same empty boxes delete the rows.
    EXPECT_EQ(store(boxes({}), s("51"), s("2")), UpdateRefusal::Emptied);
    // The last field is still "0" as the fixture stored it. A row written by the program leaves it
    // empty, so this also shows that the row was not rewritten.
    EXPECT_EQ(pieces(s("51")), QStringList{s("0|0|協定の前文|0|0|0|0")});
    EXPECT_EQ(store(boxes({}), s("01"), s("1")), UpdateRefusal::None);
    EXPECT_TRUE(pieces(s("01")).isEmpty());
}

TEST_F(ShippedPreamble, InUseThePieceCountAndTheMarkersStay) {
    addPiece(s("01"), s("1"), false, s("☆0001☆は"), s("0"), true);
    addPiece(s("01"), s("2"), true, s("★0001★を定める。"), s("0"), true);
    addPiece(s("01"), s("3"), false, s("以上。"), s("0"), true);
    useInComposition(s("01"));
    const QStringList stored = pieces(s("01"));
    struct Case {
        const char* name;
        ShippedPieces edit;
        UpdateRefusal refusal;
    };
    // Markers are compared piece by piece, not over the whole preamble: swapping the first and
    // third pieces keeps the same set of markers and is refused all the same. Where the number of
    // pieces differs, that is the reason given.
    const Case cases[] = {
        {"a fourth piece", boxes({"☆0001☆は", "★0001★を定める。", "以上。", "追加"}), UpdateRefusal::PieceCount},
        {"a piece less", boxes({"☆0001☆は", "★0001★を定める。"}), UpdateRefusal::PieceCount},
        {"emptied", boxes({}), UpdateRefusal::PieceCount},
        {"a marker added", boxes({"☆0001☆は", "★0001★を定める。", "以上☆0030☆。"}), UpdateRefusal::Markers},
        {"a marker removed", boxes({"会社は", "★0001★を定める。", "以上。"}), UpdateRefusal::Markers},
        {"a marked piece moved", boxes({"以上。", "★0001★を定める。", "☆0001☆は"}), UpdateRefusal::Markers},
        {"★ for ☆", boxes({"★0002★は", "★0001★を定める。", "以上。"}), UpdateRefusal::Markers},
    };
    // A refusal must leave the rows untouched, which also lets every case run against the same
    // stored preamble.
    for (const Case& c : cases) {
        EXPECT_EQ(store(c.edit), c.refusal) << c.name;
        EXPECT_EQ(pieces(s("01")), stored) << c.name;
    }
    // Words may change while the markers stay in their pieces.
    EXPECT_EQ(store(boxes({"☆0001☆（会社）は", "別に★0001★を定める。", "以上とする。"})), UpdateRefusal::None);
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|☆0001☆（会社）は|1|1|1|"), s("2|0|別に★0001★を定める。|1|1|1|"),
                                            s("3|0|以上とする。|0|1|1|")}));
}

TEST_F(ShippedPreamble, OtherStylesCompositionDoesNotRestrict) {
    addPiece(s("01"), s("0"), false, s("前文"));
    // The regulation is in use, but in style "2", while store() works on style "1".
    useInComposition(s("01"), s("2"));
    EXPECT_EQ(store(boxes({"前文", "追加"})), UpdateRefusal::None);
    EXPECT_EQ(pieces(s("01")).size(), 2);
}

TEST_F(ShippedPreamble, MorePiecesStoredThanShownAreNeverLost) {
    for (int n = 1; n <= 8; ++n) addPiece(s("01"), QString::number(n), n > 1, s("片") + QString::number(n));
    const QStringList stored = pieces(s("01"));
    ShippedAsRead r = read();
    // The boxes go back exactly as read and are still refused. Storing replaces all the rows, so
    // writing seven boxes would lose the eighth piece.
    EXPECT_EQ(storeShippedPreamble(*gConn, s("1"), s("01"), s("1"), r.shown, r).refusal, UpdateRefusal::TooManyStored);
    EXPECT_EQ(pieces(s("01")), stored);
    // With the preamble in use the answer stays the same, so the check for too many pieces comes
    // before those for data in use.
    useInComposition(s("01"));
    EXPECT_EQ(storeShippedPreamble(*gConn, s("1"), s("01"), s("1"), r.shown, r).refusal, UpdateRefusal::TooManyStored);
    EXPECT_EQ(pieces(s("01")), stored);
    EXPECT_EQ(refusalMessage(UpdateRefusal::TooManyStored, 7).text,
              s("保存されている分割の数がこの画面で扱える数(7)を超えているため、更新できません。"));
}

TEST_F(ShippedPreamble, PhrasesLearnThePieceThatHoldsTheirMarker) {
    addPhrase(s("01"), s("0001"), s("甲"), s("名称"), s("9"));
    addPhrase(s("01"), s("0002"), s("乙"), s("名称"), s("9"));
    addPhrase(s("01"), s("0003"), s("丙"), s("どこにもない"), s("9"));
    // A phrase of another kind keeps its 結合 whatever the preamble holds.
    exec(
        s("insert into 変数テーブル語句 (Code, 設定内容, 規程Code, 結合, 種別) values ('0004', '丁', '01', '5', '4')"));
    // A phrase takes the number of the last piece that holds its marker: 0001 is in pieces 1 and 3
    // and gets 3, 0002 gets 2. 0003 is found nowhere and keeps its 9.
    EXPECT_EQ(store(boxes({"★0001★と★0004★", "★0002★", "また★0001★"})), UpdateRefusal::None);
    EXPECT_EQ(rows(s("select Code, 結合 from 変数テーブル語句 Order by Code")),
              (QStringList{s("0001|3"), s("0002|2"), s("0003|9"), s("0004|5")}));
    // With one piece left, 0002 gets an empty 結合, not 0. 0001 no longer occurs and keeps the 3
    // from the save before.
    EXPECT_EQ(store(boxes({"★0002★だけ"})), UpdateRefusal::None);
    EXPECT_EQ(rows(s("select Code, 結合 from 変数テーブル語句 Order by Code")),
              (QStringList{s("0001|3"), s("0002|"), s("0003|9"), s("0004|5")}));
}

TEST_F(ShippedPreamble, AFailureAtAnyStatementLeavesEveryTableAsItWas) {
    addPiece(s("01"), s("1"), false, s("★0001★は"), s("0"), true);
    addPiece(s("01"), s("2"), true, s("定める。"), s("0"), true);
    addPhrase(s("01"), s("0001"), s("甲"), s("名称"), s("1"));
    useInComposition(s("01"));
    // Read once beforehand, so the statements counted below are only those of storing.
    const ShippedAsRead r = read();
    const int statements = sweep([&] {
        // The preamble is in use, so the edit keeps both the number of pieces and the marker in
        // the first one; otherwise it would be refused before anything was written.
        storeShippedPreamble(*gConn, s("1"), s("01"), s("1"), boxes({"改めて★0001★は", "定める。"}, {0}), r);
    });
    EXPECT_GE(statements, 6) << "in use, begin, delete, two pieces, the phrases";
    // Once no statement fails any more, the edit goes through, so the table ends with the new
    // text.
    EXPECT_EQ(pieces(s("01")), (QStringList{s("1|0|改めて★0001★は|1|1|1|"), s("2|1|定める。|0|1|1|")}));
}

}  // namespace
}  // namespace preamble_test
