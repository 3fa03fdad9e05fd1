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
    std::lock_guard lock(lock_);
    flowControl_ = value;
    return SetInt(kProductSection, kProductFlowControlKey, value);
}

int32_t CProductInformationBlock::GetFlowControl()
{
    std::lock_guard lock(lock_);
    return flowControl_;
}

bool CProductInformationBlock::SetMakerFlag(int32_t value)
{
    std::lock_guard lock(lock_);
    makerFlag_ = value;
    return SetInt(kProductSection, kProductMakerFlagKey, value);
}

int32_t CProductInformationBlock::GetMakerFlag()
{
    std::lock_guard lock(lock_);
    return makerFlag_;
}

uint8_t CProductInformationBlock::HasMakerFlag()
{
    std::lock_guard lock(lock_);
    return makerFlagPresent_;
}

int32_t CProductInformationBlock::SetTransientFlag(int32_t value)
{
    std::lock_guard lock(lock_);
    transientFlag_ = static_cast<uint8_t>(value);
    return 1;
}

int32_t CProductInformationBlock::GetTransientFlag()
{
    std::lock_guard lock(lock_);
    return transientFlag_;
}

bool CProductInformationBlock::Save()
{
    std::lock_guard lock(lock_);
    // Written here: the next read looks at the file again.
    stampWatch_.LookAgain();
    return SaveFile(ProductIniPath().text);
}

bool CProductInformationBlock::Load()
{
    std::lock_guard lock(lock_);
    return LoadLocked();
}

bool CProductInformationBlock::LoadWhenChanged()
{
    std::lock_guard lock(lock_);
    if (loadedOnce_ && stampWatch_.Look(ProductIniPath().text) == loadedStamp_) {
        return lastLoadResult_;
    }
    return LoadLocked();
}

bool CProductInformationBlock::LoadLocked()
{
    const ProductIniPath path;
    loadedStamp_ = stampWatch_.Look(path.text);
    loadedOnce_ = true;
    const bool loaded = LoadFile(path.text);
    const bool present = loaded && HasKey(kProductSection, kProductMakerFlagKey);
    makerFlag_ = present ? GetInt(kProductSection, kProductMakerFlagKey, 0) : 0;
    makerFlagPresent_ = present ? 1 : 0;
    flowControl_ = GetInt(kProductSection, kProductFlowControlKey, 0);
    GetInt(kProductSection, "MONITOR_STATE", 0);
    for (int32_t i = 1; i <= kProductDummyKeys; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "DUMMY%02d", i);
        GetString("DUMMY", key, kProductDummyText);
    }
    lastLoadResult_ = loaded;
    return loaded;
}
