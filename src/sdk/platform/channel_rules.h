// The distribution channels' rules, in one place. A build's channel is the SDK manager's
// platformString (the build setting), empty on a desktop.
#pragma once

#include <string_view>

namespace channel_rules {

// The channels "g233" and "mintegral" show native spot advertisements: placed inside the
// game's dialogs, with a banner under them and the channel's logo on the loading screen.
bool showsNativeSpots(std::string_view channel);
// The same for the running build's channel.
bool showsNativeSpots();

}  // namespace channel_rules
