#include "app/heap_trimmer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void give_back_freed_memory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

HeapTrimmer::HeapTrimmer(eng::World& world)
    : world_(world), listener_(world.listen(eng::FramePhase::EndOfFrame, [this](float) {
        if (world_.frame_count() % kEveryFrames == 0) give_back_freed_memory();
      })) {}

HeapTrimmer::~HeapTrimmer() { world_.unlisten(listener_); }
