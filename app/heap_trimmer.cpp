/*
 * Asks glibc to return unused heap pages at the end of every 120th frame, two seconds at 60 frames
 * per second.
 */
#include "app/heap_trimmer.h"

#if defined(__GLIBC__) && !defined(__ANDROID__)
#include <malloc.h>
#endif

namespace {

void give_back_freed_memory() {
#if defined(__GLIBC__) && !defined(__ANDROID__)
  malloc_trim(0);
#endif
}

}  // namespace

HeapTrimmer::HeapTrimmer(eng::World& world)
    : world_(world), listener_(world.listen(eng::FramePhase::EndOfFrame, [this](float) {
        if (world_.frame_count() % kEveryFrames == 0) give_back_freed_memory();
      })) {}

// The listener captures this, so it is removed before the object goes.
HeapTrimmer::~HeapTrimmer() { world_.unlisten(listener_); }
