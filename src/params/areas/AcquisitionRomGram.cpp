/*
 * Builds the factory Acquisition block at compile time and copies it into the gram on
 * construction, while five getters answer fixed values without reading the block.
 */
#include "params/areas/AcquisitionRomGram.h"

namespace {

constexpr AcquisitionBlock MakeAcquisitionFactoryBlock()
{
    AcquisitionBlock block{};
    block.function77 = 3;
    block.function79 = 3000;
    block.splitterStage = 1;
    block.ponDirection = 1;
    block.function82 = 32;
    block.function83 = 4;
    block.wavelengthList[0] = 3; // 1310 nm
    // Entry 0 stays the only used one, so GetWavelengthListCount gives 1 on a fresh block, whereas
    // the step list below is filled with the empty mark and counts 0 although stepRun is 1.
    for (uint16_t i = 1; i < kAcquisitionListSize; ++i) {
        block.wavelengthList[i] = kAcquisitionNoEntry;
    }
    block.stepRun = 1;
    for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
        block.stepPulseWidths[i] = kAcquisitionNoEntry;
        block.stepAverageIndexes[i] = 1;
    }
    block.backscatterLevelBase = 1000; // "1us"
    return block;
}

constexpr AcquisitionBlock kAcquisitionFactoryBlock = MakeAcquisitionFactoryBlock();

} // namespace

CAcquisitionRomGram::CAcquisitionRomGram(CGram* owner) : CAcquisitionBaseGram(owner)
{
    Data() = kAcquisitionFactoryBlock;
}

uint16_t CAcquisitionRomGram::GetAverageMode() { return 2; }
uint16_t CAcquisitionRomGram::GetAverageType() { return 2; }
uint16_t CAcquisitionRomGram::GetAverageIndex() { return 10; }
uint16_t CAcquisitionRomGram::GetAverageTime() { return 1; }
uint16_t CAcquisitionRomGram::GetFunction47() { return 1; }
