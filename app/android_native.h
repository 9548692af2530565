// The game's native side on Android: its log in the system log, and the bridge's calls bound
// to the Java classes through the VM that runs the activity, with NativeMessages connected.
#pragma once

// Sends every log line to the system log (standard error goes nowhere on a phone); the log
// file in the data folder keeps them too. Call first.
void log_to_system();

// Call on SDL's main thread (a Java thread, so the app's classes are found) after the run
// exists; failures are logged and leave the calls answering their defaults.
void bind_android_native();
