// The FILE group over the command server's port with the real tree: large
// blocks in frames, and the administrator's FORMat and VERUp (the File
// area's update request).

#include "support/remote/core/RemoteCoreTestSupport.h"
#include "support/remote/core/server/ServerTestClient.h"
#include "FakeInstrumentServices.h"
#include "FileTestDrives.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "remote/tree/CommandTreeRoots.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace remote_file_test;
using namespace remote_server_test;

// File 20 as the file task runs it: DATA and IMAGE emptied, 19.
class FormattingServices : public remote_tree_test::FakeInstrumentServices {
public:
    explicit FormattingServices(const fs::path& drive) : drive_(drive) {}
    int32_t FormatInternalMemory() override
    {
        ++formats;
        for (const char* folder : {"DATA", "IMAGE"}) {
            fs::remove_all(drive_ / folder);
            fs::create_directory(drive_ / folder);
        }
        return 19;
    }
    int formats = 0;

private:
    fs::path drive_;
};

class FileCommandsPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartTestCommandServer("ops", "pa55", false, true, GetRemoteMainRoot(), GetRemoteCommonRoot()));
        client.emplace();
        ASSERT_TRUE(client->LogIn("ops", "pa55"));
    }
    // A message without reply: its empty response.
    void Command(const std::string& message) { EXPECT_EQ(client->Query(message), "") << message.substr(0, 40); }
    // The first error of the queue, as its number.
    int32_t NextError()
    {
        const std::string reply = client->Query("STAT:ERR?");
        return std::stoi(reply);
    }

    RemoteFileDrives drives;
    remote_core_test::FakeGate gate;
    FormattingServices services{drives.root / "INTERNAL"};
    std::optional<TestClient> client;
};

TEST_F(FileCommandsPortTest, BlocksTravelInFramesBothWays)
{
    const std::string data = Pattern(100000, 11);
    Command("FILE:DIR:WRIT:NAME \"/INTERNAL/DATA/T.BIN\"");
    Command("FILE:DIR:WRIT:EXEC " + Block(data));
    EXPECT_EQ(NextError(), 0);
    EXPECT_TRUE(ReadHostFile(drives.root / "INTERNAL" / "DATA" / "T.BIN") == data);
    Command("FILE:DIR:READ:NAME \"/INTERNAL/DATA/T.BIN\"");
    EXPECT_TRUE(client->Query("FILE:DIR:READ:EXEC?") == "#6100000" + data + "\n");
    EXPECT_EQ(NextError(), 0);
    client->SendMessage("FILE:DIR:READ:EXEC?");
    const std::optional<Message> message = client->ReceiveMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->headers, (std::vector<uint32_t>{0x7FFC, 0x7FFC, 0x7FFC, 0x800006B5}));
    EXPECT_EQ(NextError(), 0);

    // More than two work buffers, read a buffer at a time.
    const std::string big = Pattern(3000000, 12);
    Command("FILE:DIR:WRIT:NAME \"/USB/BIG.BIN\";:FILE:DIR:WRIT:EXEC " + Block(big));
    EXPECT_EQ(NextError(), 0);
    EXPECT_TRUE(ReadHostFile(drives.root / "USB" / "BIG.BIN") == big);

    // FILE:FILE:SEND takes one work buffer at most and writes nothing else.
    WriteHostFile(drives.root / "INTERNAL" / "DATA" / "A.SOR", "old");
    ASSERT_EQ(GetFirstFileAccessor()->ListDirectory(InstrumentPathOf(drives.root / "INTERNAL" / "DATA").c_str()), 0);
    Command("FILE:FILE:NAME \"A.SOR\";SEND " + Block(Pattern(1376257, 13)));
    EXPECT_EQ(NextError(), 223);
    EXPECT_EQ(ReadHostFile(drives.root / "INTERNAL" / "DATA" / "A.SOR"), "old");
    EXPECT_EQ(client->Query("FILE:FILE:SIZE?"), ":FILE:FILE:SIZE 3\n");
}

TEST_F(FileCommandsPortTest, AdministratorFormatsTheInternalMemoryOnly)
{
    WriteHostFile(drives.root / "INTERNAL" / "DATA" / "A.SOR", "trace");
    WriteHostFile(drives.root / "INTERNAL" / "IMAGE" / "A.BMP", "picture");
    Command("FILE:DIR:FORM USB");
    EXPECT_EQ(NextError(), 141);
    EXPECT_EQ(services.formats, 0);
    Command("FILE:DIR:FORM INTERNAL");
    EXPECT_EQ(NextError(), 19);
    EXPECT_EQ(services.formats, 1);
    EXPECT_TRUE(fs::is_empty(drives.root / "INTERNAL" / "DATA"));
    EXPECT_TRUE(fs::is_empty(drives.root / "INTERNAL" / "IMAGE"));

    // The update is the File area's run of function 54 (the file task looks
    // for the update file in the DATA folder).
    gate.requests.clear();
    Command("FILE:VERU:EXEC");
    EXPECT_EQ(NextError(), 0);
    ASSERT_EQ(gate.requests.size(), 1u);
    EXPECT_EQ(gate.requests.back().request.area, 1);
    EXPECT_EQ(gate.requests.back().request.function, 54u);
}

} // namespace
