#include "screens/display/StatusContainer.h"

void CStatusContainer::ApplyColours(const ColourScheme& scheme)
{
    SetFillColourRef(scheme.GetColourRef(kSchemeStatusFillWord));
    SetFrameColourRef(scheme.GetColourRef(kSchemeStatusOutlineWord));
}
