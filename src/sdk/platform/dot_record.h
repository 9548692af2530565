// CorvaneSDK_DotRecord: the last analytics events the SDK sent, for the SDK's debug panel.
// A small ring of the run keeps the latest kCapacity of them; older ones fall out.
//
//   CorvaneSDK_DotRecord::GetInstance().Add("show_mainpage");
//   std::vector<std::string> latest = CorvaneSDK_DotRecord::GetInstance().Latest();
//
// Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/sdk/runtime/base_manager.h"

class CorvaneSDK_DotRecord : public CorvaneSDK_BaseManager<CorvaneSDK_DotRecord> {
 public:
  static constexpr std::size_t kCapacity = 10;

  // Notes an event as the newest one.
  void Add(std::string event);
  // The kept events, newest first.
  std::vector<std::string> Latest() const;
  // Every event noted in this run, also those fallen out: it moves with each Add.
  std::uint64_t Count() const { return count_; }

 private:
  std::array<std::string, kCapacity> ring_;
  std::uint64_t count_ = 0;
};
