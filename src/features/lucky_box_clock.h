// The lucky box's countdown, for the board's side button and the album manager's ticker.
// getLuckyBox is the one place that reads and writes the stored int.
#pragma once

#include <cstdint>
#include <string_view>

namespace lucky_box {

// Stored without prefix; missing reads -1, so the first box is free at once.
inline constexpr std::string_view kKey = "tavoro_luckyboxdata_record";

// Seconds left; lowered by reduct when above 0, or reset to 600 with reset.
std::int32_t getLuckyBox(std::int32_t reduct, bool reset);

}  // namespace lucky_box
