/*
 * Keeps the inspection record with its thumbnail and stores the label text. The thumbnail's bytes
 * stay behind shared zero bytes until its owner's data flag is exactly 1, so an owner must be set,
 * as the probe's Initialise does, before stored bytes can be read back. Length and bytes are set
 * independently of each other.
 */
#include "trace/multicore/MulticoreFiberRecords.h"

#include "trace/model/TraceServices.h"

#include <algorithm>

void CMulticoreFiberInspecProbeOverview::Initialise()
{
    length_ = kMaxLength;
    data_.fill(0);
}

bool CMulticoreFiberInspecProbeOverview::SetLength(int32_t length)
{
    if (length < 0 || length > kMaxLength) {
        return false;
    }
    length_ = length;
    return true;
}

const uint8_t* CMulticoreFiberInspecProbeOverview::GetData() const
{
    static constexpr std::array<uint8_t, kMaxLength> kEmpty{};
    return owner_ != nullptr && owner_->GetDataFlag() == 1 ? data_.data() : kEmpty.data();
}

// A shorter count overwrites only the front; the bytes after it and the stored length stay as they
// were.
bool CMulticoreFiberInspecProbeOverview::SetData(const uint8_t* bytes, int32_t count)
{
    if (bytes == nullptr || count < 1 || count > kMaxLength) {
        return false;
    }
    std::copy(bytes, bytes + count, data_.begin());
    return true;
}

void CMulticoreFiberInspecProbe::Initialise()
{
    fileName_[0] = '\0';
    dataFlag_ = 0;
    dateTime_ = 0;
    judgement_ = 0;
    thumbnail_.SetOwner(this);
    thumbnail_.Initialise();
}

bool CMulticoreFiberInspecProbe::SetFileName(const char* name)
{
    return StoreText(fileName_, name);
}

bool CMulticoreLabelData::SetText(const char* text)
{
    return StoreText(text_, text);
}
