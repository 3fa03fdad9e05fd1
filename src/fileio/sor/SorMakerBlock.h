#pragma once
// The maker-special block of a SOR file ("QuentaraSpecial"): its own small
// map (header and up to 30 entries) and the ten sub-blocks, each with its own
// revision so that files of older instruments still read.
//
// Layout in the file: 16 bytes name, u16 map revision, i32 map size, u16
// entry count + 1, the entries (name text, revision, size of the whole
// sub-block), then the sub-blocks in entry order.

#include "fileio/sor/SorMap.h"
#include "fileio/sor/SorMakerBlockAcq.h"
#include "fileio/sor/SorMakerBlockAnalysis.h"
#include "fileio/sor/SorMakerBlockDistAdj.h"
#include "fileio/sor/SorMakerBlockEvent.h"
#include "fileio/sor/SorMakerBlockMisc.h"
#include "fileio/sor/SorMakerBlockMultiAcq.h"
#include "fileio/sor/SorMakerBlockSection.h"
#include "fileio/sor/SorMakerBlockSetup.h"
#include "fileio/sor/SorMakerBlockSystem.h"
#include "fileio/sor/SorMakerBlockView.h"

#include <cstdint>

inline constexpr char kSorSpecialBlockName[] = "QuentaraSpecial";
// The special map's header: the block name in 16 bytes, revision 100, 30
// blocks by default.
using CSorQuentaraSpecialMapBlockHeader = TSorMapHeader<sizeof kSorSpecialBlockName, kSorSpecialBlockName, 100, 30>;

// One entry of the special map (name kept to 24 characters, revision 100 by
// default).
using CSorQuentaraSpecialMapBlock = TSorMapEntry<25, 100>;

class CSorQuentaraSpecialBlock {
public:
    static constexpr int32_t kMapBlockCapacity = 30;

    virtual ~CSorQuentaraSpecialBlock() = default;

    virtual CSorQuentaraSpecialMapBlockHeader* GetMapBlockHeader() { return &mapHeader_; }
    // Entry 0 to 29; null otherwise.
    virtual CSorQuentaraSpecialMapBlock* GetMapBlock(uint32_t index);
    virtual CSorQuentaraSpecialMiscParametersBlock* GetMiscParametersBlock() { return &misc_; }
    virtual CSorQuentaraSpecialAnalysisParametersBlock* GetAnalysisParametersBlock() { return &analysis_; }
    virtual CSorQuentaraSpecialEventParametersBlock* GetEventParametersBlock() { return &event_; }
    virtual CSorQuentaraSpecialSectionAnalysisParametersBlock* GetSectionAnalysisParametersBlock()
    {
        return &section_;
    }
    virtual CSorQuentaraSpecialAcquisitionParametersBlock* GetAcquisitionParametersBlock() { return &acq_; }
    virtual CSorQuentaraSpecialViewParametersBlock* GetViewParametersBlock() { return &view_; }
    virtual CSorQuentaraSpecialMultiAcquisitionParametersBlock* GetMultiAcquisitionParametersBlock()
    {
        return &multiAcq_;
    }
    virtual CSorQuentaraSpecialSystemParametersBlock* GetSystemParametersBlock() { return &system_; }
    virtual CSorQuentaraSpecialSetupParametersBlock* GetSetupParametersBlock() { return &setup_; }
    virtual CSorQuentaraSpecialDistAdjParametersBlock* GetDistAdjParametersBlock() { return &distAdj_; }
    virtual void Initialize();

    static const char* GetBlockName() { return kSorSpecialBlockName; }

    // Reads the block at the cursor: its map, then each entry's sub-block by
    // name, fields by the entry's revision; the cursor moves on by each
    // entry's size whatever the sub-block took. A sub-block of another
    // length or of an unknown name, and entries past the 30 the map holds
    // (read, their sub-blocks skipped), set sizeMismatch. dataPointsRead:
    // the data points came before this block (see the AcqParams reading).
    // False only when the map or an entry's size leads outside the bytes.
    bool Read(CByteReader& in, bool dataPointsRead, bool& sizeMismatch);

    // Lays the block out for writing: chooses which sub-blocks are written,
    // with which revision and size (MiscParams at 101 with labelSettings;
    // ViewParams at 100 when neither labelSettings nor a cleared viewFlag
    // asks for 101), fills the special map and the block's entry in the
    // file's map. 0, or the format error when the AcqParams value list holds
    // more values than the sub-block has room for.
    int32_t LayOut(bool labelSettings, bool viewFlag, CSorMapBlock& fileMapEntry);
    // Writes the block as the special map lays it out.
    void Write(CByteWriter& out) const;

private:
    enum class SubBlock { Misc, Analysis, Event, Section, Acq, View, MultiAcq, System, Setup, DistAdj, Unknown };

    SubBlock FindSubBlock(const char* name) const;
    // The number of map entries in use.
    int32_t GetMapEntryCount() const;

    CSorQuentaraSpecialMapBlockHeader mapHeader_;
    CSorQuentaraSpecialMapBlock mapBlocks_[kMapBlockCapacity];
    CSorQuentaraSpecialMiscParametersBlock misc_;
    CSorQuentaraSpecialAnalysisParametersBlock analysis_;
    CSorQuentaraSpecialEventParametersBlock event_;
    CSorQuentaraSpecialSectionAnalysisParametersBlock section_;
    CSorQuentaraSpecialAcquisitionParametersBlock acq_;
    CSorQuentaraSpecialViewParametersBlock view_;
    CSorQuentaraSpecialMultiAcquisitionParametersBlock multiAcq_;
    CSorQuentaraSpecialSystemParametersBlock system_;
    CSorQuentaraSpecialSetupParametersBlock setup_;
    CSorQuentaraSpecialDistAdjParametersBlock distAdj_;
};
