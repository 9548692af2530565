// Template bindings of the dialog kit. register_dialog_types() registers, under their class
// names:
//
//   G1_Tavoro_DiaBase        autoAnima, closeMaskClose, maskAlpha; handlers closeDia,
//                            Cancel, Sure
//   G1_Tavoro_ClearAdAward   texts (paths of Texts), i18nLab (path of a localised label);
//                            handler close
//
// Dialog classes that derive from the base register with register_dia_type (dia_base.h).
#pragma once

// Registers the dialog components for templates (call once at start-up, after the UI types).
void register_dialog_types();
