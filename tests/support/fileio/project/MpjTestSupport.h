/*
 * Fills projects with known contents, turns them into file bytes in memory and back, and locates
 * the blocks within those bytes. A test can fill a project, compose its image, change bytes at the
 * offsets the block walk reports, and read the result into another project. Composing and reading
 * both run the production file class over a work buffer supplied here, and both record a test
 * failure by themselves when it behaves inconsistently. The byte helpers treat numbers as
 * little-endian and leave range checks to the caller.
 */
#pragma once
// Helpers of the multicore project file tests: a project filled to its
// largest, the image a writer composes, a walk over a file's blocks, and a
// reader over bytes held in memory. Projects are large: always on the heap.

#include "fileio/project/FileIoMulticoreFiber.h"

#include "support/fileio/SorFileTestSupport.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mpjtest {

// A text of exactly length characters.
inline std::string Filled(size_t length, char c = 'x')
{
    return std::string(length, c);
}

// Every text at its longest, 100 fibre records with four measured traces,
// full overviews, three readings, a full inspection picture and labels.
inline void FillLargestProject(CMulticoreFiberProject& project)
{
    project.Reset();
    CMulticoreFiberSystemParams& system = *project.GetSystemParams();
    // The lengths here and below are plain numbers. If a text's capacity grows, its number has to
    // grow too, or the project is no longer the largest.
    system.SetShortText(Filled(36).c_str());
    system.SetWriterVersion(Filled(36).c_str());
    system.SetCodePageText(Filled(9).c_str());
    system.SetModelName(Filled(36).c_str());
    system.SetSerialNumber(Filled(36).c_str());
    system.SetUnitIdentification(Filled(36).c_str());
    system.SetUnitSerialNumber(Filled(10).c_str());
    system.SetIdentificationText(Filled(36).c_str());
    system.SetFirstVersion(Filled(5).c_str());
    system.SetSecondVersion(Filled(5).c_str());
    for (int32_t n = 0; n < 4; ++n) {
        system.SetCalibrationText(n, Filled(15).c_str());
    }
    system.SetOptionText(Filled(99).c_str());
    CMulticoreFiberProjectParams& settings = *project.GetProjectParams();
    settings.SetProjectName(Filled(30).c_str());
    settings.SetFileNameRule("No+Comment+WL");
    settings.SetWavelengthCount(4);
    settings.SetFlagE(1);
    settings.SetGroupSize(10);
    settings.SetCoreRange("a-h");
    settings.SetFiberCount(100);
    settings.SetFiberRecordCount(100);
    // Groups are addressed from 1 here, and item 0 gets no name; fibres, traces and readings below
    // count from 0.
    for (int32_t g = 1; g <= 9; ++g) {
        settings.GetFiberGroups()->GetItem(g)->SetGroupName(Filled(30).c_str());
    }
    for (int32_t i = 0; i < 100; ++i) {
        CMulticoreFiberFiberDataParams& fiber = *settings.GetFiberData(i);
        fiber.SetFiberNumber(i + 1);
        fiber.SetTraceCount(4);
        fiber.SetPowerMeterCount(3);
        fiber.SetInspection(1);
        for (int32_t t = 0; t < 4; ++t) {
            CMulticoreFiberTraceParams& trace = *fiber.GetTrace(t);
            trace.GetTraceStatus()->SetFileName(Filled(256).c_str());
            trace.GetTraceStatus()->SetMeasured(1);
            CMacroAcqParams& acq = *trace.GetAcqParams();
            acq.SetFiberType("GI");
            acq.SetRangeMode("Normal");
            acq.SetSpeedMode("HighSpeed");
            acq.SetAverageUnit("Unknown");
            acq.SetAverageCount("Auto");
            acq.SetAverageTime("Unknown");
            CMulticoreFiberOverviewDataPts& overview = *trace.GetOverviewDataPts();
            overview.SetCount(250);
            for (int32_t v = 0; v < 250; ++v) {
                // Different for every fibre, trace and position, so a mix-up shows when values are
                // compared: fibre 2, trace 3, value 4 gives 2754. The trace and position parts
                // reach 999 at most and never run into the next fibre's thousand.
                overview.SetValue(v, i * 1000 + t * 250 + v);
            }
        }
        for (int32_t k = 0; k < 3; ++k) {
            // Also distinct throughout: fibre 5, reading 2 gives -2005.
            fiber.GetPowerMeter(k)->SetLevel(-1000 * k - i);
        }
        CMulticoreFiberFiberInspecProbeStatus& probe = *fiber.GetProbeStatus();
        probe.SetFileName(Filled(256).c_str());
        probe.GetOverview()->SetCount(6912);
        for (int32_t b = 0; b < 6912; ++b) {
            // Wraps at 256, so each picture is a repeating ramp that starts one higher than that
            // of the fibre before; byte 255 of fibre 1 is 0.
            probe.GetOverview()->SetByte(b, static_cast<uint8_t>(b + i));
        }
        CMulticoreFiberLabelParams& label = *fiber.GetLabel();
        for (int32_t n = 1; n <= 8; ++n) {
            label.SetText(n, Filled(36).c_str());
        }
    }
}

// The composed image of a project, as a writer would write it.
inline std::vector<uint8_t> ComposeImage(const CMulticoreFiberProject& project)
{
    // Starts at full work-buffer size because the length is known only after composing; it is then
    // cut to the position reached. The file class is given a raw pointer, so the vector must not
    // be resized before composing is done.
    std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize);
    CFileIoMulticoreFiber io;
    // No file is attached, as the image is taken straight from the buffer.
    io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), nullptr);
    // A failure is recorded but does not stop the function; the caller then gets the bytes up to
    // the position reached.
    EXPECT_TRUE(io.ComposeProject(project));
    buffer.resize(static_cast<size_t>(io.GetPosition()));
    return buffer;
}

// One block of a file as its header gives it.
struct MpjBlock {
    std::string name;
    size_t start = 0;
    uint16_t revision = 0;
    // Counts the bytes from bodyStart on, without the name, the revision and the size field
    // itself.
    int32_t bodySize = 0;
    size_t sizeOffset = 0; // where the body size lies
    size_t bodyStart = 0;
};

// Low byte first: 0x34 0x12 gives 0x1234. Both bytes have to lie within the vector.
inline uint16_t GetU16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline int32_t GetI32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Gathered unsigned so that the top byte can be shifted into the sign bit; four bytes of 0xFF
    // give -1.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

// Overwrites four bytes in place and never lengthens the vector. With a block's sizeOffset it
// makes an image whose stated size no longer fits its body.
inline void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

// Walks a well-formed image block by block (the root's extra word included).
inline std::vector<MpjBlock> WalkBlocks(const std::vector<uint8_t>& bytes)
{
    std::vector<MpjBlock> blocks;
    size_t at = 0;
    while (at < bytes.size()) {
        MpjBlock block;
        block.start = at;
        // Copies up to the terminating zero, which the next step passes over with the extra 1.
        block.name = reinterpret_cast<const char*>(bytes.data() + at);
        at += block.name.size() + 1;
        block.revision = GetU16(bytes, at);
        // Only the first block has two more bytes after its revision. With a three-letter name at
        // 0, its revision lies at 4, its size at 8 and its body at 12; a later block with such a
        // name at 100 has them at 104, 106 and 110.
        at += blocks.empty() ? 4 : 2;
        block.sizeOffset = at;
        block.bodySize = GetI32(bytes, at);
        at += 4;
        block.bodyStart = at;
        // The stated size alone leads to the next block, so an image with an altered size cannot
        // be walked reliably; take the offsets before altering it.
        at += static_cast<size_t>(block.bodySize);
        blocks.push_back(block);
    }
    return blocks;
}

// In file order, with repeated names kept, so it shows both the sequence and the number of blocks.
inline std::vector<std::string> BlockNames(const std::vector<uint8_t>& bytes)
{
    std::vector<std::string> names;
    for (const MpjBlock& block : WalkBlocks(bytes)) {
        names.push_back(block.name);
    }
    return names;
}

// Reads bytes held in memory into the project; the result code.
inline int32_t ReadImage(const std::vector<uint8_t>& bytes, CMulticoreFiberProject& project, bool* warning = nullptr,
                         int32_t capacity = CFileIoMulticoreFiber::kWorkBufferSize)
{
    // Allocated once and shared by all calls, so reads must not run in parallel, and bytes of an
    // earlier read may still be in it. A test may pass a smaller capacity to try a short buffer;
    // the upper limit is the work-buffer size plus 16.
    static std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize + 16);
    sortest::CMemoryFile file(bytes);
    CFileIoMulticoreFiber io;
    io.Attach(buffer.data(), capacity, &file);
    // Not a success code, so a reader that returns true without setting the result fails the
    // comparison below.
    int32_t result = -1;
    const bool read = io.ReadProject(project, "C:\\P.MPJ", result);
    EXPECT_EQ(read, result == 0);
    // Holds for failed reads too: the reader has to close the file on every way out.
    EXPECT_FALSE(file.IsOpen());
    if (warning != nullptr) {
        *warning = io.HasFormatWarning();
    }
    return result;
}

// A small project: fibres numbered 1 to 3 with two traces each.
inline void FillSmallProject(CMulticoreFiberProject& project)
{
    project.Reset();
    CMulticoreFiberProjectParams& settings = *project.GetProjectParams();
    settings.SetProjectName("Small");
    settings.SetWavelengthCount(2);
    settings.SetFiberCount(3);
    settings.SetFiberRecordCount(3);
    for (int32_t i = 0; i < 3; ++i) {
        CMulticoreFiberFiberDataParams& fiber = *settings.GetFiberData(i);
        fiber.SetFiberNumber(i + 1);
        fiber.SetTraceCount(2);
        fiber.SetPowerMeterCount(1);
        fiber.SetInspection(1);
        // Sets just the count; the four bytes, like the three overview values of each trace below,
        // are not filled in here.
        fiber.GetProbeStatus()->GetOverview()->SetCount(4);
        fiber.GetLabel()->SetText(1, "label");
        for (int32_t t = 0; t < 2; ++t) {
            CMulticoreFiberTraceParams& trace = *fiber.GetTrace(t);
            trace.GetTraceStatus()->SetMeasured(1);
            trace.GetOverviewDataPts()->SetCount(3);
        }
    }
}

} // namespace mpjtest
