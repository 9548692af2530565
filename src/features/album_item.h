// albumItem: one picture of the album configuration (a JSON array of them).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

struct albumItem {
  std::int32_t id = 0;    // picture id; also the name of its picture resource
  std::int32_t type = 0;  // album section: 1 = base set owned from the start, 2.. collectable
};

// By field name; a missing member keeps its default.
void to_json(nlohmann::ordered_json& j, const albumItem& v);
void from_json(const nlohmann::ordered_json& j, albumItem& v);
