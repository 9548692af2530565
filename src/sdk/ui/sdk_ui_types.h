// Template bindings of the SDK's overlay pieces. register_sdk_ui_types() registers, under
// their class names, the components the SDK's templates carry:
//
//   CorvaneSDK_ShowToastBase  showType, hideType (1 Scale, 2 Fade, 3 MoveUp, 4 FadeAndMoveUp),
//                             stayTime, range, speed, posYPct, time, moveDis (numbers),
//                             initPos ([x, y]), txt, txtPro (paths of Text nodes)
//   CorvaneSDK_LoadingPanel   txt (Text path), icon (Image path), lessShowTime, totleTime
//   CorvaneSDK_CoinLable      txt (Text path)
//   CorvaneSDK_UIClickPermeate  isPermeateAll (bool), permeateNum (int)
//   CorvaneSDK_BgFitScale, CorvaneSDK_ScalerInit  no fields
#pragma once

// Registers the SDK's overlay components for templates (call once at start-up).
void register_sdk_ui_types();
