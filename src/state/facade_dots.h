// The SDK facade's analytics reports. The facade does not exist yet, so each report is one
// log line for now; these are the only calls to redirect to CorvaneSDKManager once it does.
#pragma once

#include <cstdint>
#include <string_view>

namespace facade_dots {

// A level started, was won or was lost (mode "level", the level number, keep a log entry).
void DotGameStart(std::string_view mode, std::int32_t value, bool isAddALogDot);
void DotGameFinish(std::string_view mode, std::int32_t value, bool isAddALogDot);
void DotGameFail(std::string_view mode, std::int32_t value, bool isAddALogDot);
// One named game event ("cilck_gold_shop").
void CustomEventDot(std::string_view key);

}  // namespace facade_dots
