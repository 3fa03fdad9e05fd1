// The firmware update of `lumidoc --serve` from the update file in the
// DATA folder (FILE:VERUp:EXECute): a package the checks refuse is told with
// error 721 and leaves the program running and the user folder as it was; an
// accepted package restarts the program, which a served program does by
// saving its settings and ending with status 0.

#include "support/app/state/UpdatePackageSupport.h"
#include "support/shell/serve/ServedInstrument.h"
#include "platform/util/ZipExtractor.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using lumidoc::app::test::Description;
using lumidoc::app::test::EncryptedArchive;
using lumidoc::app::test::kOneCheckedItem;
using lumidoc::app::test::Member;
using lumidoc::app::test::ProgramImage;
using serve_test::kNoError;

constexpr auto kUpdateWait = std::chrono::seconds(30 * serve_test::kSanitizerSlowdown);
constexpr int kRestartWaitMs = 60000 * serve_test::kSanitizerSlowdown;

class ServeUpdateMediaTest : public serve_test::ServedClientTest {
protected:
    ServeUpdateMediaTest() : ServedClientTest("RemoteAdmin=1\n") {}

    // The package as the DATA folder's update file.
    void PutPackage(const std::string& model, const std::vector<Member>& extra = {})
    {
        std::vector<Member> members = {{"KM5510/update.ini", Description(model, kOneCheckedItem)},
                                       {"KM5510/KM5510_MAIN.MIF", ProgramImage(4096)}};
        members.insert(members.end(), extra.begin(), extra.end());
        std::ofstream(Data() + "/KM5510.QVX", std::ios::binary | std::ios::trunc)
            << EncryptedArchive(members, lumidoc::util::GetUpdateArchivePassword());
    }
    // The first error the instrument queues within the time ("" when none).
    std::string AwaitError()
    {
        const auto end = std::chrono::steady_clock::now() + kUpdateWait;
        std::string error = serve_test::NextError(*client_);
        while (error == kNoError && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            error = serve_test::NextError(*client_);
        }
        return error == kNoError ? std::string() : error;
    }
    std::set<std::string> UserFolderEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(instrument_.Home())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(ServeUpdateMediaTest, PackagesTheChecksRefuseAreToldAndChangeNothing)
{
    const std::set<std::string> before = UserFolderEntries();
    struct Case {
        const char* what;
        std::string model;
        std::vector<Member> extra;
    };
    const std::vector<Case> cases = {
        {"another model", "KM5500", {{"KM5510/a.bin", "x"}}},
        {"a listed file missing", "KM5510", {}},
    };
    for (const Case& c : cases) {
        PutPackage(c.model, c.extra);
        // The update runs on the file task: its error is queued when it ends.
        EXPECT_EQ(client_->Query("FILE:VERU:EXEC"), "") << c.what;
        EXPECT_EQ(AwaitError().substr(0, 4), "721,") << c.what;
        EXPECT_NE(client_->Query("*IDN?"), "") << c.what;
        EXPECT_EQ(UserFolderEntries(), before) << c.what;
    }
}

TEST_F(ServeUpdateMediaTest, AnAcceptedPackageRestartsTheProgramWhichSavesAndEnds)
{
    PutPackage("KM5510", {{"KM5510/a.bin", "x"}});
    EXPECT_EQ(client_->Query("FILE:VERU:EXEC"), "");
    // No signal: the program ends by itself on the restart.
    ASSERT_EQ(instrument_.Stop(0, kRestartWaitMs), 0);
    EXPECT_TRUE(std::filesystem::exists(instrument_.Home() + "/BACKUP/backup.bin"));
    // The same user folder serves again.
    Start();
    EXPECT_NE(client_->Query("*IDN?"), "");
}

} // namespace
