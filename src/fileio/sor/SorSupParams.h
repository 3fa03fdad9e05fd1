#pragma once
// The supplier parameters block of a SOR file ("SupParams"): seven texts
// naming the supplier, the mainframe, the optical module and the software.

#include "trace/model/TraceServices.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class CByteReader;
class CByteWriter;

// The maker's full company name in capitals, the supplier name of the
// instrument's own files.
inline constexpr char kSorMakerCompanyName[] = "QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.";
// The maker's name, which every maker test looks for.
inline constexpr char kSorMakerName[] = "QUENTARA";
static_assert(std::string_view(kSorMakerCompanyName).starts_with(kSorMakerName));
// The instrument's model name, the mainframe identifier of its own files.
inline constexpr char kSorMakerModelName[] = "KM5510";
// What the readers of the instrument's text files compare: the maker's name
// over its 8 characters, the instrument series as the first five characters
// of the model name, and the series of the maker's power-meter modules.
inline constexpr size_t kSorMakerNameLength = 8;
inline constexpr size_t kSorSeriesPrefixLength = 5;
inline constexpr char kSorMakerSeriesPrefix[] = "KM551";
inline constexpr char kPowerMeterSeriesPrefix[] = "KP551";
static_assert(std::string_view(kSorMakerName).size() == kSorMakerNameLength);
static_assert(std::string_view(kSorMakerModelName).starts_with(kSorMakerSeriesPrefix));
static_assert(std::string_view(kSorMakerSeriesPrefix).size() == kSorSeriesPrefixLength);
static_assert(std::string_view(kPowerMeterSeriesPrefix).size() == kSorSeriesPrefixLength);

class CSorSupplierParametersBlock {
public:
    CSorSupplierParametersBlock()
    {
        StoreText(supplierName_, kSorMakerCompanyName);
        StoreText(mainframeId_, kSorMakerModelName);
    }

    virtual const char* GetName() const { return name_; }
    virtual bool SetName(const char* text) { return StoreText(name_, text); }
    virtual const char* GetSupplierName() const { return supplierName_; }
    virtual bool SetSupplierName(const char* text) { return StoreText(supplierName_, text); }
    virtual const char* GetMainframeId() const { return mainframeId_; }
    virtual bool SetMainframeId(const char* text) { return StoreText(mainframeId_, text); }
    virtual const char* GetMainframeSerialNumber() const { return mainframeSerialNumber_; }
    virtual bool SetMainframeSerialNumber(const char* text) { return StoreText(mainframeSerialNumber_, text); }
    virtual const char* GetOpticalModuleId() const { return opticalModuleId_; }
    virtual bool SetOpticalModuleId(const char* text) { return StoreText(opticalModuleId_, text); }
    virtual const char* GetOpticalModuleSerialNumber() const { return opticalModuleSerialNumber_; }
    virtual bool SetOpticalModuleSerialNumber(const char* text) { return StoreText(opticalModuleSerialNumber_, text); }
    virtual const char* GetSoftwareRevision() const { return softwareRevision_; }
    virtual bool SetSoftwareRevision(const char* text) { return StoreText(softwareRevision_, text); }
    virtual const char* GetOtherText() const { return otherText_; }
    virtual bool SetOtherText(const char* text) { return StoreText(otherText_, text); }
    virtual void Initialize();

    // Parses the block at the cursor (its name first in an issue 2 file).
    // False when the bytes run out or the block does not take exactly
    // blockSize bytes.
    bool Read(CByteReader& in, bool issue2, int32_t blockSize);
    void Write(CByteWriter& out) const;
    // 17 + the lengths of the seven texts.
    int32_t GetWrittenSize() const;

private:
    char name_[10] = "SupParams";
    char supplierName_[50] = {};
    char mainframeId_[37] = {};
    char mainframeSerialNumber_[37] = " ";
    char opticalModuleId_[37] = " ";
    char opticalModuleSerialNumber_[11] = "0";
    char softwareRevision_[37] = "1.00.00.00";
    char otherText_[37] = " ";
};
