/*
 * Builds the factory File settings as one compile-time constant and copies it whole into the block
 * of each factory-defaults gram under construction.
 */
#include "params/areas/FileRomGram.h"

namespace {

constexpr FileBlock MakeFileFactoryBlock()
{
    // The braces initialise the whole block, so fields that are not assigned below still have a
    // defined value in the constant.
    FileBlock block{};
    block.unused2 = 1; // no function reads it
    block.function26 = 1;
    block.saveItems[0] = 1;
    block.saveItems[1] = 18;
    block.saveItems[2] = 2;
    block.otdrFileType = 1;
    block.otherFileType = 4;
    block.topFileType = 10;
    block.otherSaveType = 2;
    block.topSaveType = 2;
    block.reportMeasureInfo = 1;
    block.reportMeasureResult = 1;
    block.function71 = 1;
    block.reportWave = 1;
    block.function73 = 1;
    block.reportMeasureCondition = 1;
    block.reportOverview = 1;
    block.reportEventList = 1;
    block.reportFiber = 0;
    block.reportJudge = 0;
    block.reportEventCondition = 1;
    // Columns 0 to 3 are switched on; later columns keep their initial value.
    for (uint16_t column = 0; column < 4; ++column) {
        block.eventColumns[column] = 1;
    }
    return block;
}

constexpr FileBlock kFileFactoryBlock = MakeFileFactoryBlock();

} // namespace

CFileRomGram::CFileRomGram(CGram* owner) : CFileBaseGram(owner)
{
    // Runs after the base constructor, so these values replace whatever block content it set up.
    Data() = kFileFactoryBlock;
}
