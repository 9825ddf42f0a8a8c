#pragma once
// One Code is one regulation in two writing styles: its dates (施行日) serve both, so a
// regulation that comes under a Code the other style holds becomes that regulation's other
// style. It never does so silently: the same regulation (the same 正式名称) is asked about
// first, another is refused and offered a free Code. The two ways a regulation comes under a
// Code -- 追加 in ディクショナリ管理 and 他社データ取込 -- meet the one decision here and ask the
// one question; each says at its own door how to use the free Code.

#include <QString>
#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace company {

// The way a regulation comes under its Code.
enum class Arrival { Added, Imported };

// A regulation about to come under a Code in a writing style, named as its record will be.
struct ArrivingRegulation {
    QString style;
    QString code;
    QString name;        // 規程, the display name
    QString formalName;  // 正式名称
};

// What it meets in the company. All empty where the other writing style holds no regulation
// of the Code.
struct CodeMeeting {
    // The other style's regulation has another 正式名称: why the Code is refused. The door adds
    // how to use `freeCode`.
    QString refusal;
    // The first user Code that no regulation of either style holds and no date: empty where none is.
    QString freeCode;
    // The other style's 正式名称, which the arriving regulation would take to be the same one.
    QString otherFormalName;
    // The same 正式名称: the question before the two become one regulation (title kOneCodeTitle),
    // naming the other style's regulation, the Code's dates and what each style's 付則 will print.
    QString question;
};

inline const QString kOneCodeTitle = QStringLiteral("同じCodeの規程の確認");

// The regulation record of a writing style and Code in a company's file: its display name (規程)
// and 正式名称; nothing where the style holds none. Reads only.
std::optional<std::pair<QString, QString>> regulationRecord(db::Connection& conn, const QString& style, const QString& code);

// Reads only.
CodeMeeting meetingAtCode(db::Connection& conn, const ArrivingRegulation& arriving, Arrival way);

// The first user Code (70..99) that no regulation of either writing style holds and no
// effective date; empty where none is left. Reads only.
QString freeRegulationCode(db::Connection& conn);

}  // namespace company
