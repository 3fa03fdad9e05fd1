/*
 * Derives the factory wave expansion from the system language at each call.
 */
#include "params/areas/DisplayRomGram.h"

#include "measure/SystemManagerQuery.h"

uint16_t CDisplayRomGram::GetWaveExpand()
{
    char language[16];
    QuerySystemLanguageCode(language, sizeof language);
    return GetFactoryWaveExpand(language);
}
