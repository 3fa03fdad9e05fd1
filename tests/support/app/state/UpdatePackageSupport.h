#pragma once
// Update packages as the firmware update takes them: ZIP archives whose
// members are deflated and encrypted with a password, a description INI and
// a program image container.

#include "support/platform/util/ZipTestSupport.h"
#include "app/state/SystemFileContainer.h"
#include "platform/util/ZipArchive.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace lumidoc::app::test {

struct Member {
    std::string name;
    std::string data;
};

// Deflated members encrypted with the password, as the update archives are.
inline std::string EncryptedArchive(const std::vector<Member>& members, const std::string& password)
{
    std::vector<util::test::CraftedMember> crafted;
    for (const Member& member : members) {
        std::vector<uint8_t> out(member.data.size() + member.data.size() / 100 + 128);
        util::ZipDeflateJob job;
        job.source = reinterpret_cast<const uint8_t*>(member.data.data());
        job.sourceSize = static_cast<uint32_t>(member.data.size());
        job.destination = out.data();
        job.destinationRoom = static_cast<uint32_t>(out.size());
        job.flags = util::kZipFlagEncrypted;
        job.password = password.c_str();
        EXPECT_EQ(util::ZipDeflateEntry(job), 0);
        crafted.push_back({member.name, std::string(reinterpret_cast<const char*>(out.data()), job.compressedSize),
                           util::kZipMethodDeflated, util::kZipFlagEncrypted, job.sourceSize, job.crc32});
    }
    return util::test::BuildArchive(crafted);
}

// A program image container around a body of the given size.
inline std::string ProgramImage(size_t bodySize)
{
    std::string image(kContainerHeaderSize + bodySize, '\0');
    for (size_t i = 0; i < bodySize; ++i) {
        image[kContainerHeaderSize + i] = static_cast<char>((i * 131) >> 3);
    }
    auto* bytes = reinterpret_cast<uint8_t*>(image.data());
    BuildContainerHeader(std::span<uint8_t, kContainerHeaderSize>(bytes, kContainerHeaderSize),
                         bytes + kContainerHeaderSize, static_cast<uint32_t>(bodySize));
    return image;
}

inline std::string Description(const std::string& model, const std::string& items)
{
    return "[Title]\r\nModel=" + model + "\r\nVersion=2.00\r\n" + items;
}

// One checked item: "a.bin" and the image beside the description.
inline const std::string kOneCheckedItem = "[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1=1\r\n"
                                           "[SourceName]\r\nFileName1=a.bin,KM5510_MAIN.MIF\r\n"
                                           "[SaveName]\r\nFileName1=MAIN\r\n";

} // namespace lumidoc::app::test
