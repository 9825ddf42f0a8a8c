#pragma once
// The windows of the phrases layer that lower layers open through their hooks
// (platform/ui/WindowHook.h). The program calls registerWindows at start-up.

namespace phrases {

void registerWindows();

}  // namespace phrases
