/*
 * Completes a copy of a window type, replacing properties and buttons only where its valid-member
 * bits are unset.
 */
#include "platform/htmlhelp/HelpWindowType.h"

THelpWindowType THelpWindowType::WithDefaults() const
{
    THelpWindowType type = *this;
    if (!type.Has(HHWIN_PARAM_PROPERTIES)) {
        type.Properties = HHWIN_PROP_TRI_PANE;
    }
    if (!type.Has(HHWIN_PARAM_TB_FLAGS)) {
        type.ToolBarFlags = HHWIN_BUTTON_EXPAND | HHWIN_BUTTON_BACK | HHWIN_BUTTON_FORWARD |
                            HHWIN_BUTTON_HOME | HHWIN_BUTTON_PRINT;
    }
    // Applying the defaults again then changes nothing.
    type.ValidMembers |= HHWIN_PARAM_PROPERTIES | HHWIN_PARAM_TB_FLAGS;
    return type;
}
