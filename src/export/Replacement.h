#pragma once
// 設定項目の置換: turns the document data of a regulation into final text. Before anything
// changes it checks that the regulation has effective dates and that every regulation it
// refers to has document data holding the referenced element. Then, in one transaction, it
// rewrites the party line of an agreement, replaces in every line that carries phrases the
// embedded phrases (★), the company information (☆0001☆ to ☆0016☆) and the latest
// effective date (☆0030☆), and resolves the article-number references (◆) of every
// paragraph, item and sub-item line.

#include <QString>
#include <functional>

#include "platform/db/Connection.h"

namespace exporting {

// True when the regulation has at least one 施行日 row (either writing style).
bool hasEffectiveDates(db::Connection& conn, const QString& code);

// The creation-order check: for every reference of the regulation into another regulation
// whose marker stands in a line of the regulation's document data (any style), the target
// must have its line in the document data. Returns "◆code◆" once per such line whose target
// is missing, in order; empty when every target is there.
QString missingReferenceTargets(db::Connection& conn, const QString& code);

// True when the regulation has document data in the style.
bool hasDocumentRows(db::Connection& conn, const QString& style, const QString& code);

// True when the regulation is an agreement whose party line is to be written and the
// company has not said which workers' party signs (代表労働者の選択 holds no row).
bool partyMissing(db::Connection& conn, const QString& style, const QString& code);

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
// agreement refers to it. Does nothing for a regulation that is no agreement.
void roushi(db::Connection& conn, const QString& style, const QString& code);

// Called once for every reference that cannot be resolved, with its code.
using UnresolvedReport = std::function<void(const QString& refCode)>;

// The two passes over the lines (phrases, company information and date; then references),
// without a transaction of their own.
void replaceSettings(db::Connection& conn, const QString& style, const QString& code,
                     const UnresolvedReport& onUnresolved);

// roushi and both passes in one transaction; a failure rolls back and throws
// db::RolledBack. Unresolved references are no failure.
void runReplacement(db::Connection& conn, const QString& style, const QString& code,
                    const UnresolvedReport& onUnresolved);

// The date text of ☆0030☆: the date in the era that contains it, "令和08年4月1日"; empty for
// a text that is no date or a date no era prints.
QString effectiveDateText(const QString& storedDate);

}  // namespace exporting
