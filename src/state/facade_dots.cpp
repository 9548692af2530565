/*
 * Gives the three level reports one common log shape through a shared helper that puts the
 * report's name first, while the custom event writes its own line with just its key. No state is
 * kept, so the calls may come in any order.
 */
#include "src/state/facade_dots.h"

#include "engine/core/log.h"

namespace facade_dots {
namespace {

void level_dot(std::string_view report, std::string_view mode, std::int32_t value, bool isAddALogDot) {
  eng::log::info("dot ", report, " mode:", mode, " value:", value, " log:", isAddALogDot);
}

}  // namespace

void DotGameStart(std::string_view mode, std::int32_t value, bool isAddALogDot) {
  level_dot("DotGameStart", mode, value, isAddALogDot);
}
void DotGameFinish(std::string_view mode, std::int32_t value, bool isAddALogDot) {
  level_dot("DotGameFinish", mode, value, isAddALogDot);
}
void DotGameFail(std::string_view mode, std::int32_t value, bool isAddALogDot) {
  level_dot("DotGameFail", mode, value, isAddALogDot);
}
void CustomEventDot(std::string_view key) { eng::log::info("dot CustomEventDot ", key); }

}  // namespace facade_dots
