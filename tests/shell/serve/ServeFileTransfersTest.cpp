// FILE:DIRectory transfers over the port of `lumidoc --serve`: long uploads
// without a stall, refusals that name their cause, empty files.

#include "support/shell/serve/ServedInstrument.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

namespace {

using serve_test::kSanitizerSlowdown;
using serve_test::MillisecondsSince;

class ServeFileTransfersTest : public serve_test::ServedClientTest {
protected:
    static std::string DefiniteBlock(const std::string& data)
    {
        const std::string count = std::to_string(data.size());
        return "#" + std::to_string(count.size()) + count + data;
    }
};

// Files of 40 to 300 KB written, read back and deleted, one after another:
// each upload is longer than one receive piece of the server, so its end
// comes while the exchange may already read its data. No answer waits.
TEST_F(ServeFileTransfersTest, LongUploadsAreReadBackAndDeletedWithoutAStall)
{
    constexpr size_t kSizes[] = {40000, 65536, 150000, 300000};
    std::mt19937 random(181);
    long long longest = 0;
    const auto timed = [this, &longest](const std::string& message) {
        const auto start = std::chrono::steady_clock::now();
        std::string answer = client_->Query(message);
        longest = std::max(longest, MillisecondsSince(start));
        return answer;
    };
    for (int i = 0; i < 120; ++i) {
        std::string data(kSizes[static_cast<size_t>(i) % std::size(kSizes)], '\0');
        for (char& c : data) {
            c = static_cast<char>(random());
        }
        const std::string name = "\"/INTERNAL/DATA/L" + std::to_string(i % 3) + ".BIN\"";
        ASSERT_EQ(timed("FILE:DIR:WRIT:NAME " + name + ";:FILE:DIR:WRIT:EXEC " + DefiniteBlock(data)), "") << i;
        ASSERT_EQ(timed("FILE:DIR:READ:NAME " + name + ";:FILE:DIR:READ:EXEC?"), DefiniteBlock(data) + "\n") << i;
        ASSERT_EQ(timed("FILE:DIR:DEL " + name), "") << i;
    }
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
    EXPECT_LT(longest, 3000 * kSanitizerSlowdown);
}

// A refused upload or download is an error of its own that names its cause,
// and the answers of the queries before it in the message go out; an empty
// file is written and read back.
TEST_F(ServeFileTransfersTest, RefusalsKeepTheAnswersBeforeThemAndEmptyFilesGoBothWays)
{
    const std::string name = "\"/INTERNAL/DATA/E.BIN\"";
    EXPECT_EQ(client_->Query("FILE:DIR:WRIT:NAME " + name + ";:FILE:DIR:WRIT:EXEC #10"), "");
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "");
    ASSERT_TRUE(std::filesystem::is_regular_file(Data() + "/E.BIN"));
    EXPECT_EQ(std::filesystem::file_size(Data() + "/E.BIN"), 0u);
    EXPECT_EQ(client_->Query("FILE:DIR:READ:NAME " + name + ";:FILE:DIR:READ:EXEC?"), "#10\n");

    const std::string menu = client_->Query("MENU:FUNC?");
    const std::string type = client_->Query("FILE:TYPE?");
    ASSERT_EQ(menu.rfind(":MENU:FUNC ", 0), 0u) << menu;
    ASSERT_EQ(type.rfind(":FILE:TYPE ", 0), 0u) << type;
    const std::string both =
        client_->Query("MENU:FUNC?;:FILE:DIR:WRIT:NAME " + name + ";:FILE:DIR:WRIT:EXEC #13xyz;:FILE:TYPE?");
    EXPECT_EQ(both.rfind(menu.substr(0, menu.size() - 1), 0), 0u) << both;
    EXPECT_NE(both.find(type.substr(0, type.size() - 1)), std::string::npos) << both;
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "257,\"File exists;:FILE:DIR:WRIT:EXEC\"\n");
    EXPECT_EQ(client_->Query("MENU:FUNC?;:FILE:DIR:READ:NAME \"/INTERNAL/DATA/NONE.BIN\";:FILE:DIR:READ:EXEC?"),
              menu);
    EXPECT_EQ(serve_test::QueuedErrors(*client_), "256,\"File name not found;:FILE:DIR:READ:EXEC?\"\n");
}

} // namespace
