#pragma once
// The company's list of regulations (規程 rows whose 選択フラグ is True), per writing style.
// Each change runs in one transaction (db::inTransaction); a failure inside it rolls back and
// throws db::RolledBack.

#include <QString>

#include "platform/db/Connection.h"

namespace composition {

// Puts the regulation on the list and, when it has no composition rows in that style yet,
// writes its title row (順番 1, 種別 '1').
void putOnList(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// Takes the regulation off the list. A regulation the user added (Code 70 and above) loses
// its composition rows of that style, and the phrases they used are free again where the other
// style's composition does not hold them (freePhrases); a shipped one keeps them for when it
// comes back.
void takeOffList(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// Whether the regulation is on the list of the style.
bool onList(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// What the style's composition holds of the regulation, as its deletion from the dictionary
// meets it: nothing; a composition on the list (the regulation in use); a composition left off
// the list (データ作成 in the other writing style takes a regulation off so, its composition
// with it only where it is one the user added and composed beyond its title row).
enum class Composed { Not, OnTheList, OffTheList };
Composed composedState(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// Whether the regulation's composition in the style holds more than the title row that
// putting it on the list wrote: a preamble, a chapter, anything below.
bool composedBeyondTitle(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// Whether taking the regulation off the list deletes something the user composed: a
// regulation the user added, composed beyond its title row. Reads only.
bool takingOffDeletesComposition(db::Connection& conn, const QString& bunshoCode, const QString& kiteiCode);

// What the questions before taking such a regulation off the list say it deletes (リストから外す,
// and データ作成 in the other writing style, which takes it off the same way): `named` names the
// regulation as the question does (「安全衛生規程」, である調の「安全衛生規程」).
QString takingOffNote(const QString& named);

}  // namespace composition
