// Commands over the port of `lumidoc --serve` whose values the instrument
// refuses or bounds: names a listing could not carry, folder names, network
// addresses, the current event without events, and a folder too big to list.

#include "support/shell/serve/ServedInstrument.h"
#include "support/remote/RemoteFramedClient.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using serve_test::kNoError;

constexpr int kListingCapacity = 560;

// Each test sends commands with Run, which gives back the reply and the error entry as a pair, and
// checks the effect on the host's files under Data() or by a later query.
class ServeCommandRulesTest : public serve_test::ServedClientTest {};

TEST_F(ServeCommandRulesTest, NamesThatWouldSplitAListingAreRefused)
{
    // Without the folder, the checks below that no refused name exists would pass for the wrong
    // reason.
    ASSERT_TRUE(std::filesystem::is_directory(Data())) << "the internal memory holds its DATA folder";
    // Each command is paired with the name it would leave on the host. A doubled quote inside a
    // quoted string stands for one, so a""b is looked for as a"b. In the last case #14abcd is a
    // block: one length digit, 4, then the four bytes.
    const struct {
        const char* command;
        const char* name;
    } cases[] = {
        {"FILE:DIR:MDIR \"/INTERNAL/DATA/a,b\"", "a,b"},
        {"FILE:DIR:MDIR \"/INTERNAL/DATA/a;b\"", "a;b"},
        {"FILE:DIR:MDIR \"/INTERNAL/DATA/a\"\"b\"", "a\"b"},
        {"FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/c,d.SOR\";:FILE:DIR:WRIT:EXEC #14abcd", "c,d.SOR"},
    };
    for (const auto& c : cases) {
        const auto [reply, error] = Run(c.command);
        EXPECT_EQ(reply, "") << c.command;
        EXPECT_EQ(error.substr(0, 4), "224,") << c.command << " " << error;
        EXPECT_FALSE(std::filesystem::exists(Data() + "/" + c.name)) << c.command;
    }
    // A plain name is still made, and renaming it to a refused name fails.
    EXPECT_EQ(Run("FILE:DIR:MDIR \"/INTERNAL/DATA/plain\"").second, kNoError);
    EXPECT_TRUE(std::filesystem::is_directory(Data() + "/plain"));
    EXPECT_EQ(Run("FILE:DIR:REN \"/INTERNAL/DATA/plain\",\"pl;ain\"").second.substr(0, 4), "224,");
    // The refused rename must leave the folder under its old name.
    EXPECT_TRUE(std::filesystem::is_directory(Data() + "/plain"));
}

TEST_F(ServeCommandRulesTest, AFolderListingCutAtItsCapacitySaysSo)
{
    // Checked first because create_directories would make a missing DATA itself and hide its
    // absence.
    ASSERT_TRUE(std::filesystem::is_directory(Data())) << "the internal memory holds its DATA folder";
    std::filesystem::create_directories(Data() + "/MANY");
    for (int i = 0; i < kListingCapacity; ++i) {
        // The temporary stream closes at the end of the statement, so each file is written out and
        // no handles pile up.
        std::ofstream(Data() + "/MANY/F" + std::to_string(1000 + i) + ".SOR") << "x";
    }
    // LLIS? takes no path and lists the current folder, so going on after a failed CDIR would mean
    // nothing.
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL/DATA/MANY\"").second, kNoError);
    // The ".." entry and 560 files do not fit 560 entries.
    const auto [listing, error] = Run("FILE:DIR:LLIS?");
    // rfind from position 0 matches only at the start, so the count must lead the reply.
    EXPECT_EQ(listing.rfind(std::to_string(kListingCapacity) + ",", 0), 0u) << listing.substr(0, 40);
    EXPECT_EQ(error.substr(0, 4), "223,") << error;

    // One file less fits.
    std::filesystem::remove(Data() + "/MANY/F1000.SOR");
    ASSERT_EQ(Run("FILE:DIR:CDIR \"/INTERNAL/DATA/MANY\"").second, kNoError);
    const auto [whole, none] = Run("FILE:DIR:LLIS?");
    // 559 files and ".." make 560, the same count as the cut listing: only the error tells the two
    // apart.
    EXPECT_EQ(whole.rfind(std::to_string(kListingCapacity) + ",", 0), 0u) << whole.substr(0, 40);
    EXPECT_EQ(none, kNoError);
}

TEST_F(ServeCommandRulesTest, RefusedAndBoundedValues)
{
    const std::string before = client_->Query("NETW:IPAD?");
    const struct {
        const char* command;
        const char* reply;
        // Compared with the error's first four characters; 0,"N begins the entry for no error.
        const char* errorNumber;
    } cases[] = {
        {"NETW:IPAD \"abc\"", "", "224,"},
        {"NETW:NETM \"255.255\"", "", "224,"},
        {"NETW:GAT \"1.2.3.4.5\"", "", "224,"},
        {"ANAL:EVEN:CURR:IND?", ":ANAL:EVEN:CURR:IND 0\n", "0,\"N"},
    };
    for (const auto& c : cases) {
        const auto [reply, error] = Run(c.command);
        EXPECT_EQ(reply, c.reply) << c.command;
        EXPECT_EQ(error.substr(0, 4), c.errorNumber) << c.command << " " << error;
    }
    EXPECT_EQ(client_->Query("NETW:IPAD?"), before);
}

} // namespace
