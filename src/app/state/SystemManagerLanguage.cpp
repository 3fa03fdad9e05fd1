// The language rules of the system manager: the code page of the language
// region and the display languages each region allows.

#include "app/state/SystemManager.h"

#include "platform/kernel/Kernel.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/status/UserLog.h"

#include <atomic>
#include <cstring>

namespace {

struct RegionCodePage {
    const char* region;
    int32_t codePage;
};

constexpr RegionCodePage kRegionCodePages[] = {
    {"HJ", 932},  {"HC", 949},  {"HK", 936},  {"HR", 1251},
    {"HE", 1252}, {"HS", 1252}, {"HB", 1252}, {"HM", 949},
};
constexpr int32_t kRegionDefaultCodePage = 1252;

std::atomic<LanguageFontLoader> languageFontLoader{nullptr};

bool IsRegion(const char* region, const char* name)
{
    return std::strcmp(region, name) == 0;
}

bool LanguageInRange(uint32_t code, uint32_t first, uint32_t last)
{
    return code >= first && code <= last;
}

// The code the region allows for the asked one.
uint32_t AllowedLanguageCode(const char* region, uint32_t code)
{
    if (IsRegion(region, "HJ")) {
        return code <= 1 ? code : 0;
    }
    if (IsRegion(region, "HE")) {
        return LanguageInRange(code, 1, 5) || LanguageInRange(code, 11, 23) ? code : 1;
    }
    if (IsRegion(region, "HC")) {
        return code == 1 ? code : 8;
    }
    if (IsRegion(region, "HK")) {
        return code == 1 ? code : 7;
    }
    if (IsRegion(region, "HR")) {
        return code == 1 ? code : 10;
    }
    if (IsRegion(region, "HS")) {
        return code == 1 ? code : 4;
    }
    if (IsRegion(region, "HB")) {
        return code == 4 || code == 21 ? code : 4;
    }
    if (IsRegion(region, "HM")) {
        return 8;
    }
    const uint32_t last = IsRegion(region, "HALL") ? 24 : 23;
    const bool excluded = code == 6 || code == 9 || code == 19;
    return code <= last && !excluded ? code : 1;
}

// The code page of a language of the region "HE".
int32_t EuropeanLanguageCodePage(uint32_t code)
{
    if (code == 15 || code == 19) {
        return 1251;
    }
    if (code == 20) {
        return 1254;
    }
    if (code == 22) {
        return 1256;
    }
    if (LanguageInRange(code, 1, 5) || LanguageInRange(code, 11, 14) || code == 17 || code == 18 || code == 21) {
        return 1252;
    }
    return 1250; // 6 to 10, 16 and every other code
}

int32_t TextCodeKindOfCodePage(int32_t codePage, uint32_t code)
{
    switch (codePage) {
    case 932:
        return 4;
    case 936:
        return 5;
    case 949:
        return 6;
    case 1250:
        return 1;
    case 1251:
        return 2;
    case 1254:
        return 3;
    case 1256:
        return 8;
    case 1252:
        return code == 11 ? 7 : 0;
    default:
        return 0;
    }
}

} // namespace

void SetLanguageFontLoader(LanguageFontLoader loader)
{
    languageFontLoader.store(loader);
}

int32_t CSystemManager::GetCodePage()
{
    const char* region = GetLanguageRegion();
    for (const RegionCodePage& entry : kRegionCodePages) {
        if (IsRegion(region, entry.region)) {
            return entry.codePage;
        }
    }
    return kRegionDefaultCodePage;
}

int32_t CSystemManager::SetLanguage(uint32_t code)
{
    UserLogTrace(0, 81);
    const char* region = GetLanguageRegion();
    const uint32_t language = AllowedLanguageCode(region, code);
    const bool european = IsRegion(region, "HE");

    UserLogTrace(0, 82);
    config_->SetLanguage(static_cast<int32_t>(language));
    if (const LanguageFontLoader loader = languageFontLoader.load()) {
        loader(static_cast<int32_t>(language));
    }
    UserLogTrace(0, 83);
    SetSystemLanguageCode(static_cast<int32_t>(language));

    const int32_t codePage = european ? EuropeanLanguageCodePage(language) : GetCodePage();
    UserLogTrace(0, 84);
    SetSystemCodePage(codePage);
    lumidoc::messages::SetTextCodePageKind(TextCodeKindOfCodePage(codePage, language));
    return 0;
}
