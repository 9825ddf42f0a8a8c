#include "globals/Checks.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/jptext/JpText.h"
#include "platform/ui/Failure.h"
#include "platform/ui/Refusal.h"

namespace {

const QString kNameTitle = QStringLiteral("名前の変更");
const QString kFieldTitle = QStringLiteral("入力のエラー");

// The characters a Windows file name cannot hold; refused everywhere so that company
// folders stay portable.
const QString kForbidden = QStringLiteral("\\/:,;*?\"<>|");

// Names the file system treats specially, or that show as an empty line in every company
// list: dots and characters that put nothing on the screen (blanks, format characters,
// fillers, blank symbols, ...).
bool isDotsOrBlanksOnly(const QString& name) {
    for (char32_t c : name.toUcs4())
        if (c != U'.' && !jptext::showsNothing(c)) return false;
    return true;
}

// A combining mark (an accent, a voiced sound mark, a variation selector) with no visible
// character before it to sit on: at the start, or after a blank or an invisible character.
// It shows as a stray sign, or as nothing at all.
bool hasLoneMark(const QString& name) {
    bool base = false;  // the last character that is no mark shows
    for (char32_t c : name.toUcs4()) {
        if (jptext::isCombiningMark(c)) {
            if (!base) return true;
            continue;
        }
        base = !jptext::showsNothing(c);
    }
    return false;
}

// The direction marks and embeddings make a name show in another order than it is
// stored, so the name in a list is not the name on disk.
bool isDirectionControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The first format character of a name (a zero-width space or joiner, a soft hyphen, a word
// joiner, a tag, a direction mark or embedding, ...); 0 when there is none. It shows nothing
// where it stands, or turns the order in which the name shows: a name with one looks like the
// name without it, which is another folder.
char32_t firstFormatCharacter(const QString& name) {
    for (char32_t c : name.toUcs4())
        if (QChar::category(c) == QChar::Other_Format) return c;
    return 0;
}

// How a refusal names a character that shows nothing: by its code point, so that it can be
// told apart, after what kind it is when that helps ("書式制御 ").
using jptext::codePoint;
QString invisibleCharacterName(char32_t c, const QString& kind = {}) {
    return QStringLiteral("見えない文字（%1%2）").arg(kind, codePoint(c));
}

// How a refusal names a format character.
QString formatCharacterName(char32_t c) {
    return invisibleCharacterName(c, isDirectionControl(c) ? QStringLiteral("方向制御 ") : QStringLiteral("書式制御 "));
}

// The first character that shows nothing but is no blank a user types (a space, half or full
// width), wherever it stands -- between visible characters, at the start or at the end: a
// filler, a variation selector, a grapheme joiner, a blank symbol, another kind of space. The
// name looks like the name without it, or with a plain blank; 0 when there is none.
char32_t firstHidden(const QString& name) {
    for (char32_t c : name.toUcs4())
        if (c != U' ' && c != U'\u3000' && jptext::showsNothing(c)) return c;
    return 0;
}

// The first character of a name that stands for no character a reader can tell apart (a
// noncharacter, an unassigned code point, a 外字, U+FFFD: jptext::unreadable), and what it is;
// 0 when there is none. It stands for nothing a user types, and shows as a box, a sign or
// nothing, as the font has it: two names that differ in it alone look alike in every list.
std::pair<char32_t, jptext::Unreadable> firstUnreadable(const QString& name) {
    for (char32_t c : name.toUcs4())
        if (const jptext::Unreadable kind = jptext::unreadable(c); kind != jptext::Unreadable::None) return {c, kind};
    return {0, jptext::Unreadable::None};
}

// How a refusal names such a character: what it is, and its code point.
QString unreadableName(char32_t c, jptext::Unreadable kind) {
    static const std::map<jptext::Unreadable, QString> what = {
        {jptext::Unreadable::Noncharacter, QStringLiteral("非文字")},
        {jptext::Unreadable::Unassigned, QStringLiteral("未割り当ての符号位置")},
        {jptext::Unreadable::PrivateUse, QStringLiteral("外字・私用領域")},
        {jptext::Unreadable::Replacement, QStringLiteral("置換文字")},
    };
    return QStringLiteral("読み取れない文字（%1 %2）").arg(what.at(kind), codePoint(c));
}

// A surrogate without its partner is no character: the database would store it as "?".
bool hasLoneSurrogate(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return true;
    }
    return false;
}

// The first character of the text that breaks lines or shows nothing where it stands. A tab
// or a line break (or another control character) breaks the lines of the documents and lists
// a value is written into. The byte order mark (U+FEFF) shows nothing where it stands, and at
// the start of a text many readers drop it as the mark of an encoding; the line and paragraph
// separators (the only characters of their kinds) show nothing or break the line, as the
// reader has it: anywhere, the text would not be the one the user sees.
ForeignCharacter firstControlOrInvisible(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (c == QChar::ByteOrderMark) return ForeignCharacter::ByteOrderMark;
        switch (QChar::category(c)) {
            case QChar::Other_Control: return ForeignCharacter::Control;
            case QChar::Separator_Line: return ForeignCharacter::LineSeparator;
            case QChar::Separator_Paragraph: return ForeignCharacter::ParagraphSeparator;
            default: break;
        }
    }
    return ForeignCharacter::None;
}

// What a character that cannot be seen to be deleted on its own needs.
const QString kClearAndRetype = QStringLiteral("項目を一度空にしてから入力し直してください。");

// Where a refusal found the character: a field may run over lines, where a tab or a line
// break shows; a name is one line, where it shows nothing either.
enum class Box { Field, OneLine };

// What a refusal tells the user to do about what it found.
QString remedy(ForeignCharacter found, Box box = Box::Field) {
    switch (found) {
        case ForeignCharacter::ByteOrderMark:
        case ForeignCharacter::LineSeparator:
        case ForeignCharacter::ParagraphSeparator: return kClearAndRetype;
        case ForeignCharacter::LoneSurrogate: return QStringLiteral("その文字を消して入力し直してください。");
        case ForeignCharacter::Control: return box == Box::OneLine ? kClearAndRetype : QString();
        case ForeignCharacter::None: return {};
    }
    return {};
}

void refuseField(const QString& text) { ui::refuse({text, kFieldTitle}); }

// The common part of both field checks, for a text that is not empty or may be empty.
bool checkContents(const QString& text, int maximum, const QString& label) {
    if (text.contains(QLatin1Char('"'))) {
        refuseField(QStringLiteral("項目中に \" を含むことはできません。 ") + label);
        return false;
    }
    if (text.contains(QLatin1Char('\''))) {
        refuseField(QStringLiteral("項目中に ' を含むことはできません。 ") + label);
        return false;
    }
    if (const ForeignCharacter found = foreignCharacter(text); found != ForeignCharacter::None) {
        refuseField(QStringLiteral("項目中に ") + foreignCharacterName(found) + QStringLiteral(" を含むことはできません。") +
                    remedy(found) + QLatin1Char(' ') + label);
        return false;
    }
    const int length = jptext::sjisLength(text);
    if (length > maximum) {
        refuseField(QStringLiteral("項目の長さ(") + QString::number(length) + QStringLiteral(")が制限(") +
                    QString::number(maximum) + QStringLiteral(")を越えています。 ") + label);
        return false;
    }
    return true;
}

// Why a name cannot become a folder and a file name; empty when it can.
ui::Refusal nameRefusal(const QString& name) {
    const bool empty = name.isEmpty() || name == QString(QChar(0));
    bool forbidden = false;
    for (QChar c : kForbidden)
        if (name.contains(c)) forbidden = true;
    if (empty || forbidden) {
        QString list;
        for (int i = 0; i < kForbidden.size(); ++i) {
            if (i > 0) list += QLatin1Char(' ');
            list += kForbidden.at(i);
        }
        return {QStringLiteral("ファイル名には次の文字は使えません。\r\n") + list, kNameTitle};
    }
    // What the name holds that breaks it or shows nothing is named, with what to do, in the
    // words of the field check.
    const QString unusable = QStringLiteral("この名前はフォルダ名に使えません。\r\n");
    auto met = [&](const QString& what, const QString& then) {
        return ui::Refusal{unusable + what + QStringLiteral("が含まれています。") + then, kNameTitle};
    };
    if (const ForeignCharacter found = foreignCharacter(name); found != ForeignCharacter::None)
        return met(foreignCharacterName(found), remedy(found, Box::OneLine));
    if (const auto [c, kind] = firstUnreadable(name); c) return met(unreadableName(c, kind), kClearAndRetype);
    if (const char32_t c = firstFormatCharacter(name)) return met(formatCharacterName(c), kClearAndRetype);
    if (isDotsOrBlanksOnly(name))
        return {unusable + QStringLiteral("「.」や空白だけの名前と、制御文字や見えない文字を含む名前は指定できません。"),
                kNameTitle};
    if (hasLoneMark(name))
        return {unusable + QStringLiteral("濁点やアクセントなどの結合文字は、文字のすぐ後ろにしか置けません。"), kNameTitle};
    if (const char32_t c = firstHidden(name))
        return met(invisibleCharacterName(c), kClearAndRetype);
    return {};
}

}  // namespace

ForeignCharacter foreignCharacter(const QString& text) {
    if (const ForeignCharacter found = firstControlOrInvisible(text); found != ForeignCharacter::None) return found;
    if (hasLoneSurrogate(text)) return ForeignCharacter::LoneSurrogate;
    return ForeignCharacter::None;
}

QString foreignCharacterName(ForeignCharacter found) {
    switch (found) {
        case ForeignCharacter::None: return {};
        case ForeignCharacter::Control: return QStringLiteral("制御文字（タブや改行など）");
        case ForeignCharacter::ByteOrderMark: return QStringLiteral("見えない文字（バイト順マーク U+FEFF）");
        case ForeignCharacter::LineSeparator: return QStringLiteral("見えない文字（行区切り U+2028）");
        case ForeignCharacter::ParagraphSeparator: return QStringLiteral("見えない文字（段落区切り U+2029）");
        case ForeignCharacter::LoneSurrogate: return QStringLiteral("読み取れない文字（対になっていないサロゲート）");
    }
    return {};
}

bool namae_check(const QString& name) {
    const ui::Refusal refused = nameRefusal(name);
    ui::refuse(refused);
    return bool(refused);
}

QString nothingShownName(const QString& text) {
    return QStringLiteral("空白や見えない文字（%1）").arg(jptext::codePointsShowingNothing(text).join(QStringLiteral("・")));
}

QString shownValue(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("（空）");
    if (jptext::showsNoCharacter(text)) return QStringLiteral("（%1だけ）").arg(nothingShownName(text));
    return text;
}

QString quotedValue(const QString& text) {
    const QString shown = shownValue(text);
    return shown == text ? QStringLiteral("「%1」").arg(text) : shown;
}

namespace {

// The refusal of a value that is not empty but shows nothing; where the field may be left
// empty, the words say so, unless it may not be emptied now (`kept`, why and what to type).
void refuseNothingShown(const QString& text, bool emptyAllowed, const QString& label, const QString& kept) {
    if (emptyAllowed && !kept.isEmpty())
        refuseField(nothingShownName(text) + QStringLiteral("だけの値は入力できません。") + kept + QLatin1Char(' ') + label);
    else
        refuseField(emptyAllowed ? nothingShownName(text) +
                                       QStringLiteral("だけの値は入力できません。入力しないときは、項目を空にしてください。 ") + label
                                 : QStringLiteral("未入力は許されません。") + nothingShownName(text) +
                                       QStringLiteral("だけでは、入力していないのと同じです。 ") + label);
}

}  // namespace

bool koumoku_check(const QString& text, int maximum, bool emptyAllowed, const QString& label, const QString& kept) {
    bool passed = false;
    ui::guarded([&] {
        if (text.isEmpty()) {
            passed = emptyAllowed;
            if (!emptyAllowed) refuseField(QStringLiteral("未入力は許されません。 ") + label);
            return;
        }
        passed = checkContents(text, maximum, label);
        if (!passed || !jptext::showsNoCharacter(text)) return;
        passed = false;
        refuseNothingShown(text, emptyAllowed, label, kept);
    });
    return passed;
}

void zensentaku(QLineEdit* box) {
    if (box) box->setSelection(0, box->text().size());
}

void zensentaku(QTextEdit* box) {
    if (box) box->selectAll();
}

void zensentaku(QPlainTextEdit* box) {
    if (box) box->selectAll();
}
