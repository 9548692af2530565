// G1_Tavoro_ClearAdAward: the notice of an award ("awardGetPanel_clearAd"): it shows what the
// opener puts into its labels, plays "reward" when it starts and goes when closed. Its
// template also carries a G1_Tavoro_DiaBase for the opening motion.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/ui/i18n_label.h"

class G1_Tavoro_ClearAdAward : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> texts;  // filled by the opener
  std::function<void()> closeCall;         // run by close
  eng::Ref<G1_Tavoro_i18nLabel> i18nLab;   // filled by the opener

  // Runs closeCall and destroys the dialog's object.
  void close();

 protected:
  void start() override;
};
