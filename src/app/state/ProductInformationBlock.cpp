#include "app/state/ProductInformationBlock.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/PathUtil.h"

#include <cstdio>

namespace {

namespace util = lumidoc::util;

constexpr char kProductSection[] = "PRODUCT";
constexpr char kProductMakerFlagKey[] = "PZRFLAG";
constexpr char kProductFlowControlKey[] = "FLOWCONTROL";
constexpr int32_t kProductDummyKeys = 20;
constexpr char kProductDummyText[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890";

// The user folder's "PRODUCT.INI", built anew for every file operation.
struct ProductIniPath {
    ProductIniPath()
    {
        const char* parts[] = {util::GetUserFolder(), "PRODUCT.INI", nullptr};
        util::JoinPath(parts, text, sizeof text);
    }
    char text[util::kMaxPathSize] = {};
};

} // namespace

bool CProductInformationBlock::SetFlowControl(int32_t value)
{
    flowControl_ = value;
    return SetInt(kProductSection, kProductFlowControlKey, value);
}

int32_t CProductInformationBlock::GetFlowControl()
{
    return flowControl_;
}

bool CProductInformationBlock::SetMakerFlag(int32_t value)
{
    makerFlag_ = value;
    return SetInt(kProductSection, kProductMakerFlagKey, value);
}

int32_t CProductInformationBlock::GetMakerFlag()
{
    return makerFlag_;
}

uint8_t CProductInformationBlock::HasMakerFlag()
{
    return makerFlagPresent_;
}

int32_t CProductInformationBlock::SetTransientFlag(int32_t value)
{
    transientFlag_ = static_cast<uint8_t>(value);
    return 1;
}

int32_t CProductInformationBlock::GetTransientFlag()
{
    return transientFlag_;
}

bool CProductInformationBlock::Save()
{
    return SaveFile(ProductIniPath().text);
}

bool CProductInformationBlock::Load()
{
    const bool loaded = LoadFile(ProductIniPath().text);
    const bool present = loaded && HasKey(kProductSection, kProductMakerFlagKey);
    makerFlag_.store(present ? GetInt(kProductSection, kProductMakerFlagKey, 0) : 0);
    makerFlagPresent_.store(present ? 1 : 0);
    flowControl_ = GetInt(kProductSection, kProductFlowControlKey, 0);
    GetInt(kProductSection, "MONITOR_STATE", 0);
    for (int32_t i = 1; i <= kProductDummyKeys; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "DUMMY%02d", i);
        GetString("DUMMY", key, kProductDummyText);
    }
    return loaded;
}
