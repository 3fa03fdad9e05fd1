/*
 * Writes the chosen tape letter to its File setting and turns the name validator's zero, meaning
 * no fault, into the keyboards' accepting 1.
 */
#include "screens/menus/file/FileNamingRules.h"

#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "screens/menus/file/FileMenuRules.h"
#include "widgets/core/WidgetRequests.h"

namespace {

} // namespace

void SetTapeLetter(uint16_t value)
{
    SetGramInt({kAreaFile, FileFunction::SubNumber, 0, 0}, value);
}

int32_t CheckNamePartText(const char* text)
{
    return ValidateNamePart(text) == 0 ? 1 : 0;
}
