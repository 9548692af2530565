/*
 * Uses the running event count as write position, so a full ring overwrites its oldest slot.
 */
#include "src/sdk/platform/dot_record.h"

#include <algorithm>
#include <utility>

void CorvaneSDK_DotRecord::Add(std::string event) {
  ring_[count_ % kCapacity] = std::move(event);
  ++count_;
}

std::vector<std::string> CorvaneSDK_DotRecord::Latest() const {
  std::vector<std::string> latest;
  std::uint64_t kept = std::min<std::uint64_t>(count_, kCapacity);
  // After 12 adds this reads slots 1, 0, then 9 down to 2.
  for (std::uint64_t back = 1; back <= kept; ++back)
    latest.push_back(ring_[(count_ - back) % kCapacity]);
  return latest;
}
