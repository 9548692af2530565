// CorvaneSDKForTOUTIAO: a platform layer that answers like the base.
#pragma once

#include "src/sdk/platform/sdk_base.h"

class CorvaneSDKForTOUTIAO : public CorvaneSDKBase {};
