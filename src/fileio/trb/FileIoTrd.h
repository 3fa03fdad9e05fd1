#pragma once
// The reader of the maker's older TRD trace files (file kind 2): the TRB
// layout with a longer setup section (fibre type and the group index of a
// fourth band), a band index that picks the group index and backscatter
// coefficient, a point offset in place of the fixed raise of the points,
// no reference key event, and the noise step in its mode 1.

#include "fileio/trb/FileIoTrb.h"

#include <cstdint>

class CFileIoTrd : public CFileIoTrb {
public:
    CFileIoTrd() = default;
    ~CFileIoTrd() override = default;

protected:
    // Also refuses a band index above 3.
    bool ReadSetupSection(CByteReader& in) override;
    // With a level-table count of 0 every non-zero point is raised by the
    // point offset.
    void ReadPointSection(CByteReader& in) override;
    void BuildGeneralBlock(CSorVer2& sor) override;
    void BuildFixedBlock(CSorVer2& sor) override;
    void BuildAnalysisBlock(CSorVer2& sor) override;
    int32_t GetNoiseStepMode() const override { return 1; }
    bool UsesReferenceEvent() const override { return false; }

private:
    // The group index of the band (the file's value, x 10).
    uint32_t GetBandGroupIndex() const;
};
