/*
 * Binds the age notice's two label fields and its close handler to the names by which templates
 * refer to them.
 */
#include "src/sdk/platform/compliance_types.h"

#include "engine/core/registry.h"
#include "src/sdk/platform/age_appropriate.h"

void register_compliance_types() {
  eng::register_type<CorvaneSDK_ageAppropriate>("CorvaneSDK_ageAppropriate")
      .field("titleLabel", &CorvaneSDK_ageAppropriate::titleLabel)
      .field("bodyLabel", &CorvaneSDK_ageAppropriate::bodyLabel)
      .handler("closeDia", &CorvaneSDK_ageAppropriate::closeDia);
}
