// The component types of the SDK's debug panel, registered for templates in one call.
#pragma once

void register_sdk_debug_types();
