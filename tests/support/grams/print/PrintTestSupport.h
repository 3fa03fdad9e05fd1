#pragma once
// What the print-kind tests share: a fake "lp" first on PATH in a folder the
// test makes, a print task that records what it is asked to post, and
// readers of the written pictures.

#include "fileio/accessor/MediaTable.h"
#include "params/GramContainers.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace printtest {

// The directory table with the IMAGE folder on the internal drive of the
// user folder, and the host drives as media: the IMAGE folder's host path.
inline std::string UseInternalImageFolder()
{
    lumidoc::util::BuildDirectoryTable();
    const std::string drive = lumidoc::util::GetInternalDriveRoot();
    lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ImageFolder, (drive + "\\IMAGE").c_str());
    FillHostDriveMedia();
    lumidoc::util::MakeDirectoryTree(drive.c_str());
    std::string host;
    lumidoc::util::HostPathOf(lumidoc::util::GetImageFolder(), host);
    return host;
}

// How the fake "lp" answers.
enum class FakeLp { Accepts, Refuses, RefusesBmp };

// Puts a fake "lp" first on PATH (or, with none, a PATH without any "lp");
// every call appends its arguments, one a line after a "call" line, to the
// record and copies each file it is given into the received folder.
class FakeLpOnPath {
public:
    FakeLpOnPath(const std::string& root, FakeLp mode, bool present = true)
        : bin_(root + "/bin"), record_(root + "/lp-calls"), received_(root + "/received")
    {
        std::filesystem::create_directories(bin_);
        std::filesystem::create_directories(received_);
        if (present) {
            const char* answer = mode == FakeLp::Accepts ? "exit 0\n"
                                 : mode == FakeLp::Refuses
                                     ? "exit 1\n"
                                     : "for a in \"$@\"; do case \"$a\" in *.BMP) exit 1;; esac; done\nexit 0\n";
            const std::string script = bin_ + "/lp";
            std::ofstream(script) << "#!/bin/sh\necho call >> \"" << record_ << "\"\n"
                                  << "for a in \"$@\"; do echo \"$a\" >> \"" << record_ << "\"; done\n"
                                  << "for a in \"$@\"; do case \"$a\" in --) ;; *) cp \"$a\" \"" << received_
                                  << "/\";; esac; done\n"
                                  << answer;
            chmod(script.c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        keptPath_ = path != nullptr ? path : "";
        // Without the fake, only the folder itself is searched.
        setenv("PATH", present ? (bin_ + ":" + keptPath_).c_str() : bin_.c_str(), 1);
    }
    ~FakeLpOnPath() { setenv("PATH", keptPath_.c_str(), 1); }
    FakeLpOnPath(const FakeLpOnPath&) = delete;
    FakeLpOnPath& operator=(const FakeLpOnPath&) = delete;

    // The argument vectors of the calls, in order.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::vector<std::vector<std::string>> calls;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);) {
            if (line == "call") {
                calls.emplace_back();
            } else if (!calls.empty()) {
                calls.back().push_back(line);
            }
        }
        return calls;
    }
    std::string Received(const std::string& name) const { return received_ + "/" + name; }

private:
    std::string bin_;
    std::string record_;
    std::string received_;
    std::string keptPath_;
};

// Records the requests the print gram posts through the print task.
class RecordingPrintTask : public IPrintTask {
public:
    uint32_t GetRequesterId() const override { return 77; }
    int32_t PostToNotify(GramFunctionRequest& request) override
    {
        posted.push_back(request);
        return 0;
    }
    std::vector<GramFunctionRequest> posted;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t LittleEndian(const std::string& bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// An 8-bit BMP picture as the job writes it: size, palette and the rows top
// row first; width 0 when the file is no such picture.
struct PrintedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> palette; // blue, green, red, 0 per entry
    std::vector<uint8_t> pixels;
};

inline PrintedPicture ReadPrintedPicture(const std::string& path)
{
    PrintedPicture picture;
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 1078 || bytes.compare(0, 2, "BM") != 0 || LittleEndian(bytes, 28, 2) != 8 ||
        LittleEndian(bytes, 10, 4) != 1078 || LittleEndian(bytes, 46, 4) != 256) {
        return picture;
    }
    const int32_t width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
    const int32_t height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || bytes.size() != 1078 + stride * static_cast<size_t>(height)) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.palette.assign(bytes.begin() + 54, bytes.begin() + 1078);
    for (int32_t row = height - 1; row >= 0; --row) {
        const auto begin = bytes.begin() + 1078 + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(row));
        picture.pixels.insert(picture.pixels.end(), begin, begin + width);
    }
    return picture;
}

} // namespace printtest
