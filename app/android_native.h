// The game's native classes on Android: binds the bridge's calls to the Java classes
// through the VM that runs the activity, and connects NativeMessages to the bridge.
#pragma once

// Call on SDL's main thread (a Java thread, so the app's classes are found) after the run
// exists; failures are logged and leave the calls answering their defaults.
void bind_android_native();
