// CorvaneSDK_IEventInfo: the common base of the event center's entries, so that entries of
// every argument kind share one map.
#pragma once

class CorvaneSDK_IEventInfo {
 public:
  virtual ~CorvaneSDK_IEventInfo() = default;
};
