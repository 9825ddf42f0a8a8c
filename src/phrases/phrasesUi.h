#pragma once
// How the phrase windows report a failure: a change that failed inside its transaction
// shows the failure's own description first and then the standard 取消 message; any other
// failure shows its description. The pointer comes back in every case.

#include <exception>

namespace phrases {

void reportFailure(const std::exception& e);

}  // namespace phrases
