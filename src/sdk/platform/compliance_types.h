// Template bindings of the compliance notices. register_compliance_types() registers, under
// its class name:
//
//   CorvaneSDK_ageAppropriate  titleLabel, bodyLabel (paths of Texts); handler closeDia
#pragma once

// Registers the compliance components for templates (call once at start-up).
void register_compliance_types();
