// HeapTrimmer: gives the memory that the program has freed back to the system every two
// seconds. Pictures and their stretched copies are freed in bursts (a screen left, a cache
// evicted) between blocks still in use, and the C library keeps such freed pages in the
// process for later; without trimming, the anonymous memory stays near the highest the heap
// ever held. Where the C library cannot be asked (not glibc: phones), it does nothing.
// Threads: main thread only.
#pragma once

#include "engine/core/world.h"

class HeapTrimmer {
 public:
  static constexpr long kEveryFrames = 120;

  // Listens to the world's frames until destroyed.
  explicit HeapTrimmer(eng::World& world);
  ~HeapTrimmer();
  HeapTrimmer(const HeapTrimmer&) = delete;
  HeapTrimmer& operator=(const HeapTrimmer&) = delete;

 private:
  eng::World& world_;
  eng::ListenerId listener_;
};
