#include "app/state/SystemFileContainer.h"

#include "support/app/state/StateTestSupport.h"
#include "platform/drivers/FlashRomDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace lumidoc::app::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Reports = std::vector<std::pair<uint32_t, uint32_t>>;

uint32_t WordAt(const uint8_t* bytes, size_t offset)
{
    return (uint32_t{bytes[offset]} << 24) | (uint32_t{bytes[offset + 1]} << 16) | (uint32_t{bytes[offset + 2]} << 8) |
           uint32_t{bytes[offset + 3]};
}

void PutWord(uint8_t* bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// A container: the built header followed by the body.
Bytes MakeContainer(const Bytes& body)
{
    Bytes image(kContainerHeaderSize + body.size());
    std::copy(body.begin(), body.end(), image.begin() + kContainerHeaderSize);
    BuildContainerHeader(std::span<uint8_t, kContainerHeaderSize>(image.data(), kContainerHeaderSize),
                         image.data() + kContainerHeaderSize, static_cast<uint32_t>(body.size()));
    return image;
}

Bytes PatternBody(size_t length)
{
    Bytes body(length);
    for (size_t i = 0; i < length; ++i) {
        body[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    return body;
}

class SystemFileContainerTest : public UserFolderTest {
protected:
    void WriteFile(const std::string& name, const Bytes& bytes) const
    {
        WriteHostFile(home_.Host(name), std::string(bytes.begin(), bytes.end()));
    }
    std::string PathOf(const std::string& name) const { return home_.Path(name); }
};

TEST_F(SystemFileContainerTest, TenByteFileWrapsIntoSixtyFourBytes)
{
    WriteHostFile(home_.Host("SYSTEM.INI"), "[S]\r\nK=1\r\n");
    std::array<uint8_t, 64> image;
    image.fill(0xAA);
    ASSERT_EQ(WrapFileAsContainer(PathOf("SYSTEM.INI").c_str(), image), 0);
    EXPECT_EQ(std::memcmp(image.data(), "QNTR", 4), 0);
    EXPECT_EQ(WordAt(image.data(), 4), 0u);  // entry
    EXPECT_EQ(WordAt(image.data(), 8), 0u);  // load
    EXPECT_EQ(WordAt(image.data(), 12), 12u); // body length, rounded up
    EXPECT_EQ(WordAt(image.data(), 24), 52u); // body offset
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 28), "SYSTEM");
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 36), "0.00");
    EXPECT_EQ(std::memcmp(image.data() + 52, "[S]\r\nK=1\r\n", 10), 0);
    EXPECT_EQ(image[62], 0);
    EXPECT_EQ(image[63], 0);
    EXPECT_EQ(VerifyContainer(image, nullptr), 0);

    ContainerHeader header{};
    ASSERT_EQ(DecodeContainerHeader(std::span<const uint8_t, kContainerHeaderSize>(image.data(), 52), header), 0);
    EXPECT_EQ(header.bodyLength, 12u);
    EXPECT_EQ(header.bodyOffset, 52u);
    EXPECT_EQ(header.loadAddress, static_cast<uint32_t>(kFlashProgramImageOffset));

    // One byte short of room, and a missing file.
    std::array<uint8_t, 63> small{};
    EXPECT_EQ(WrapFileAsContainer(PathOf("SYSTEM.INI").c_str(), small), kContainerBodyOutside);
    EXPECT_EQ(WrapFileAsContainer(PathOf("NONE.INI").c_str(), image), kContainerOpenFailed);
}

TEST_F(SystemFileContainerTest, BodyCrcIsTheIeeeCrc32)
{
    const std::string check = "123456789";
    const Bytes image = MakeContainer(Bytes(check.begin(), check.end()));
    EXPECT_EQ(WordAt(image.data(), 16), 0xCBF43926u);
}

TEST_F(SystemFileContainerTest, DecodeChecksMagicAndEntryAddress)
{
    struct Case {
        const char* magic;
        uint32_t entry;
        uint32_t load;
        uint32_t length;
        int32_t result;
    };
    const Case cases[] = {
        {"QNTR", 3, 0, 16, kContainerOddEntry},
        {"QNTR", 0, 4, 16, kContainerEntryBelowLoad},
        {"QNTR", 20, 0, 16, kContainerEntryBeyondBody},
        {"QNTR", 16, 0, 16, 0},
        {"QNTR", 0xFFFFFFFE, 0xFFFFFFF0, 0x20, 0}, // load + length beyond 32 bits
        {"QNTX", 0, 0, 16, kContainerBadMagic},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, kContainerHeaderSize> raw{};
        std::memcpy(raw.data(), c.magic, 4);
        PutWord(raw.data(), 4, c.entry);
        PutWord(raw.data(), 8, c.load);
        PutWord(raw.data(), 12, c.length);
        ContainerHeader header{};
        EXPECT_EQ(DecodeContainerHeader(raw, header), c.result) << c.entry << " " << c.load;
        EXPECT_EQ(header.entryAddress, c.entry);
    }
}

TEST_F(SystemFileContainerTest, VerifyRefusesAChangedBodyAndABodyBeyondTheImage)
{
    Bytes image = MakeContainer(PatternBody(100));
    Reports reports;
    const ContainerProgress progress = [&reports](uint32_t done, uint32_t total) { reports.emplace_back(done, total); };
    EXPECT_EQ(VerifyContainer(image, progress), 0);
    EXPECT_EQ(reports, (Reports{{0, 100}, {100, 100}}));

    image[kContainerHeaderSize + 40] ^= 0x01;
    EXPECT_EQ(VerifyContainer(image, nullptr), kContainerCrcMismatch);

    // A length that reaches past the image is refused before any CRC is made.
    image[kContainerHeaderSize + 40] ^= 0x01;
    PutWord(image.data(), 12, 101);
    reports.clear();
    EXPECT_EQ(VerifyContainer(image, progress), kContainerBodyOutside);
    EXPECT_EQ(reports, (Reports{{0, 100}}));
    EXPECT_EQ(VerifyContainer(std::span<const uint8_t>(image.data(), 51), nullptr), kContainerBodyOutside);
}

TEST_F(SystemFileContainerTest, FileReadInChunksReportsEachOnce)
{
    const Bytes exact = MakeContainer(PatternBody(0x60000 - kContainerHeaderSize));
    WriteFile("EXACT.MIF", exact);
    Reports reports;
    const ContainerProgress progress = [&reports](uint32_t done, uint32_t total) { reports.emplace_back(done, total); };
    std::unique_ptr<uint8_t[]> buffer;
    uint32_t size = 0;
    ASSERT_EQ(ReadContainerFile(PathOf("EXACT.MIF").c_str(), progress, buffer, size, true), 0);
    EXPECT_EQ(reports, (Reports{{393216, 393216}}));
    ASSERT_EQ(size, exact.size());
    EXPECT_EQ(std::memcmp(buffer.get(), exact.data(), size), 0);

    const Bytes longer = MakeContainer(PatternBody(2 * 0x60000 + 5));
    WriteFile("LONGER.MIF", longer);
    reports.clear();
    ASSERT_EQ(ReadContainerFile(PathOf("LONGER.MIF").c_str(), progress, buffer, size, true), 0);
    const auto total = static_cast<uint32_t>(longer.size());
    EXPECT_EQ(reports, (Reports{{0x60000, total}, {0xC0000, total}, {total, total}}));

    // Without progress the file is read at once.
    ASSERT_EQ(ReadContainerFile(PathOf("LONGER.MIF").c_str(), nullptr, buffer, size, false), 0);
    EXPECT_EQ(size, total);
}

TEST_F(SystemFileContainerTest, FileReadRefusals)
{
    Bytes changed = MakeContainer(PatternBody(64));
    changed.back() ^= 0x80;
    WriteFile("CHANGED.MIF", changed);
    Bytes beyond = MakeContainer(PatternBody(64));
    PutWord(beyond.data(), 12, 68);
    WriteFile("BEYOND.MIF", beyond);
    Bytes farOffset = MakeContainer(PatternBody(64));
    PutWord(farOffset.data(), 24, 0xFFFFFFF0);
    WriteFile("OFFSET.MIF", farOffset);
    WriteFile("SHORT.MIF", Bytes(51, 0));
    Bytes badMagic = MakeContainer(PatternBody(8));
    badMagic[0] = 'X';
    WriteFile("MAGIC.MIF", badMagic);

    struct Case {
        const char* name;
        bool verify;
        int32_t result;
    };
    const Case cases[] = {
        {"CHANGED.MIF", true, kContainerCrcMismatch}, {"CHANGED.MIF", false, 0},
        {"BEYOND.MIF", false, kContainerBodyOutside}, {"OFFSET.MIF", true, kContainerBodyOutside},
        {"SHORT.MIF", true, kContainerShortRead},     {"NONE.MIF", true, kContainerOpenFailed},
        {"MAGIC.MIF", true, kContainerBadMagic},
    };
    for (const Case& c : cases) {
        std::unique_ptr<uint8_t[]> buffer;
        uint32_t size = 0;
        EXPECT_EQ(ReadContainerFile(PathOf(c.name).c_str(), nullptr, buffer, size, c.verify), c.result) << c.name;
        EXPECT_EQ(buffer == nullptr, c.result != 0) << c.name;
    }
    ContainerHeader header{};
    EXPECT_EQ(ReadContainerHeader(PathOf("SHORT.MIF").c_str(), header), kContainerShortRead);
    EXPECT_EQ(ReadContainerHeader(PathOf("NONE.MIF").c_str(), header), kContainerOpenFailed);
    EXPECT_EQ(ReadContainerHeader(PathOf("CHANGED.MIF").c_str(), header), 0);
    EXPECT_EQ(header.bodyLength, 64u);
}

} // namespace
} // namespace lumidoc::app::test
