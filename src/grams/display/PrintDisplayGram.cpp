#include "grams/display/PrintDisplayGram.h"

#include "screens/display/DisplayManager.h"

int32_t CPrintDisplayGram::ExecutePrint()
{
    if (CPrintValidGram::ExecutePrint() != 0) {
        return 1;
    }
    if (CDisplayManager* manager = GetDisplayContext()) {
        // Saves the scheme in use, applies the print scheme, redraws the root
        // on show and requests the refresh.
        manager->UsePrintColourScheme(GetOutputSelection());
    }
    return 0;
}
