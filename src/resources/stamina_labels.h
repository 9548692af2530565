// The stamina labels that the counter widget and the stamina dialog share.
#pragma once

#include "engine/core/node.h"
#include "engine/ui/text.h"

namespace stamina_labels {

// Reads the stamina now: timeLab shows the countdown; during an unlimited period unlimitNd
// shows and valLab is empty, else unlimitNd hides and valLab shows the units held. Any of
// the three may be missing.
void show(eng::Text* valLab, eng::Text* timeLab, eng::Node* unlimitNd);

}  // namespace stamina_labels
