/*
 * Turns each problem reported by the settings store into a toast, holding back repeated write
 * failures.
 */
#include "src/screens/save_notice.h"

#include <memory>
#include <optional>

#include "engine/services/clock.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/ui/i18n_mgr.h"

namespace {

using Problem = eng::Settings::Problem;

bool isWriteFailure(Problem problem) {
  return problem == Problem::StorageFull || problem == Problem::WriteFailed;
}

}  // namespace

std::string_view SaveNotice::labelOf(Problem problem) {
  switch (problem) {
    case Problem::StorageFull:
      return "toast_save_full";
    case Problem::WriteFailed:
      return "toast_save_failed";
    case Problem::ReadOnly:
      return "toast_save_readonly";
    case Problem::Restored:
      return "toast_save_restored";
    case Problem::Replaced:
      return "toast_save_replaced";
  }
  // Reached only by a value outside the enumerators; it gets the general failure text.
  return "toast_save_failed";
}

void SaveNotice::watch() {
  // Shared state that outlives watch(). The optional is empty until the first write failure, which
  // is therefore shown at once. Full disk and failed write use the same time.
  auto lastToast = std::make_shared<std::optional<std::int64_t>>();
  eng::Settings::instance().set_problem_listener([lastToast](Problem problem) {
    if (isWriteFailure(problem)) {
      std::int64_t now = eng::clock::now();
      // After a toast at 1000, a failure at 1059 is dropped and one at 1060 is shown. A clock set
      // back to 990 also shows it, since otherwise the silence could last until the old time came
      // round again.
      if (*lastToast && now - **lastToast < kToastEvery && now >= **lastToast) return;
      *lastToast = now;
    }
    CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel(labelOf(problem)));
  });
}
