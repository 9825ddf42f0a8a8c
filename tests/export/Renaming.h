#pragma once
// A regulation renamed as a clerk renames it: its 正式名称 typed anew in the regulation record
// editor of ディクショナリ管理 (the records of a writing style) and stored with 更新.

#include <QString>

#include "support/Fixtures.h"

namespace export_test {

// The regulation's record of the style shown by the editor's move buttons, 編集, the 正式名称
// field cleared and typed key by key, 更新: `messages` (the test's recorder) records no message
// but, where the other writing style holds the regulation under another name, the question of
// one Code (answered as `messages` is told: はい by default), which is then taken off the
// recorder; the record holds the name, and after はい the other style's too.
void renameInTheDictionary(testing_support::MessageRecorder& messages, const QString& style, const QString& code,
                           const QString& formalName);

}  // namespace export_test
