// CorvaneSDK_ChanceBase: one entry of a weighted table
// (CorvaneSDK_OtherTool::getChanceByRateTable).
#pragma once

struct CorvaneSDK_ChanceBase {
  int ind = 0;       // the entry's identifier
  float Chance = 0;  // its weight
};
