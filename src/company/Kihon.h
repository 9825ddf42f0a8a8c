#pragma once
// Company information (企業情報, sixteen fields) and the workers' party (代表労働者の選択).

#include <QString>
#include <array>

#include "company/Markers.h"

namespace db {
class Connection;
}

namespace company {

// The editor's boxes are indexed from 0: box i shows column i + 1 of 企業情報, whose name,
// marker and unset value come from the company-information rule of Markers.h.
inline constexpr int kKihonFields = kCompanyInfoColumns;

// The largest byte count of each field (労働者数, index 13, is checked as a number).
int kihonLimit(int index);
// False for boxes 1, 3 and 14 (郵便番号, 所在地2, 労働保険番号): stored empty when unset.
bool kihonHasMarker(int index);
// The marker of box index's column ("☆0001☆" for box 0).
QString kihonMarker(int index);
// What the update stores for a box: its text, or for an empty box the marker (empty for the
// three fields without one).
QString kihonStoredValue(int index, const QString& text);

// The workers' party codes of the three options: "1", "2", "3".
QString partyCode(int option);
// The names of the three options, as 基本設定 shows them: 労働組合, 従業員代表, パート代表.
const std::array<QString, 3>& partyNames();
// The parties a message asks to choose from, joined as a sentence joins them: the three
// (労働組合、従業員代表又はパート代表), or those who may sign an agreement (労働組合又は従業員代表).
QString partyChoices(bool partTimersToo);
// The option of a stored code, or -1 for any other value.
int partyOption(const QString& code);

// The check of 労働者数: empty, the unset marker, or a number from 1 to 9999999.
bool roudoushasuValid(const QString& text);

struct KihonRow {
    bool exists = false;                       // 企業情報 holds a row
    std::array<QString, kKihonFields> fields;  // its columns 1..16 (empty when no row)
};

// The first row of 企業情報.
KihonRow readKigyou(db::Connection& conn);
// 代表労働者区分 of the first row of 代表労働者の選択; throws db::DbError when the table has no row.
QString readDaihyou(db::Connection& conn);

// Stores the sixteen boxes (by kihonStoredValue) into the first row of 企業情報, adding the
// row when the table is empty, and the party code of option (0..2; -1 leaves the stored code)
// into 代表労働者の選択, both in one transaction. Throws db::RolledBack after rolling back.
void storeKihon(db::Connection& conn, const std::array<QString, kKihonFields>& boxes, int option);

}  // namespace company
