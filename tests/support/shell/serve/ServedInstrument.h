#pragma once
// `lumidoc --serve --port 0` as a child process with a fresh user folder: the
// port read from its first stdout line, its end awaited through a process
// descriptor (no polling). Killed when the test ends while it still runs; it
// can be started again on the same folder once it has stopped.

#include "support/remote/RemoteFramedClient.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <utility>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace serve_test {

// The answer-time bounds are the plain build's; built with AddressSanitizer
// the server runs about five times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIDOC_SERVE_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LUMIDOC_SERVE_UNDER_ASAN)
inline constexpr int kSanitizerSlowdown = 8;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

inline constexpr const char* kServeUser = "ops";
inline constexpr const char* kServePassword = "s3rve-pa55";

class ServedInstrument {
public:
    // The user folder with CONFIG.INI: the test account and the further
    // [Network] lines given.
    explicit ServedInstrument(const std::string& networkLines = "")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-serve-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(home_ + "/BACKUP");
        std::ofstream(home_ + "/BACKUP/CONFIG.INI")
            << "[Header]\nCompany=QUENTARA\nModel=UNKNOWN_MODEL\nSerial=TEMP01\nVersion=1.07\n"
            << "[Network]\nUsername=" << kServeUser << "\nPassword=" << kServePassword << "\n"
            << networkLines;
    }
    ~ServedInstrument()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        CloseDescriptors();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    ServedInstrument(const ServedInstrument&) = delete;
    ServedInstrument& operator=(const ServedInstrument&) = delete;

    const std::string& Home() const { return home_; }
    // The program's stderr from the next start on goes to this file.
    void CaptureStderr(const std::string& path) { stderrPath_ = path; }
    // The program that Serve starts (the built one unless given) and the
    // working folder it starts in (the test's own unless given).
    void UseProgram(const std::string& program) { program_ = program; }
    void UseWorkingFolder(const std::string& folder) { workingFolder_ = folder; }

    // Runs a program with the user folder's environment to its end; its
    // exit status, -1 when it could not run or ended by a signal.
    int Run(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> environment = Environment();
        pid_t pid = -1;
        if (Spawn(arguments, environment, nullptr, pid, stderrPath_) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Starts the program; its first stdout line within the time, "" without.
    std::string Start(const std::vector<std::string>& arguments, int timeoutMs)
    {
        CloseDescriptors();
        int out[2] = {-1, -1};
        if (pipe(out) != 0) {
            return {};
        }
        const int spawned = Spawn(arguments, Environment(), out, pid_, stderrPath_, workingFolder_);
        close(out[1]);
        output_ = out[0];
        if (spawned != 0) {
            pid_ = -1;
            return {};
        }
        processFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        return ReadLine(timeoutMs);
    }
    // The port of the line "lumidoc: remote control on 127.0.0.1:N", or 0.
    static uint16_t PortOf(const std::string& line)
    {
        const std::string prefix = "lumidoc: remote control on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            return 0;
        }
        const long port = std::strtol(line.c_str() + prefix.size(), nullptr, 10);
        return port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 0;
    }
    // Starts `lumidoc --serve` on any free port: the port it opened, or 0.
    uint16_t Serve(int timeoutMs)
    {
        return PortOf(Start({program_, "--serve", "--port", "0"}, timeoutMs));
    }
    // Sends the signal and waits for the end: the exit status, or -1 when
    // the process did not end in time or ended by a signal.
    int Stop(int signal, int timeoutMs)
    {
        if (pid_ <= 0) {
            return -1;
        }
        kill(pid_, signal);
        pollfd ended{processFd_, POLLIN, 0};
        if (processFd_ < 0 || poll(&ended, 1, timeoutMs) != 1) {
            return -1;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // The test's environment with the user and documents folders set to the
    // fresh folder and no display.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> environment{"LUMIDOC_HOME=" + home_, "XDG_DOCUMENTS_DIR=" + home_};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("LUMIDOC_HOME=", 0) != 0 && text.rfind("XDG_DOCUMENTS_DIR=", 0) != 0 &&
                text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0) {
                environment.push_back(text);
            }
        }
        return environment;
    }
    // posix_spawn with an argument vector (no shell); with a pipe its write
    // end becomes stdout.
    static int Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const int* pipe, pid_t& pid, const std::string& stderrPath,
                     const std::string& workingFolder = {})
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (pipe != nullptr) {
            posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
            posix_spawn_file_actions_addclose(&actions, pipe[0]);
        }
        if (!stderrPath.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        }
        if (!workingFolder.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        }
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return spawned;
    }
    std::string ReadLine(int timeoutMs)
    {
        std::string line;
        for (;;) {
            pollfd readable{output_, POLLIN, 0};
            if (poll(&readable, 1, timeoutMs) != 1) {
                return {};
            }
            char c = 0;
            if (read(output_, &c, 1) != 1) {
                return {};
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }
    void CloseDescriptors()
    {
        for (int* fd : {&output_, &processFd_}) {
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
        }
    }

    std::string home_;
    std::string stderrPath_;
    std::string program_ = LUMIDOC_PROGRAM;
    std::string workingFolder_;
    pid_t pid_ = -1;
    int output_ = -1;
    int processFd_ = -1;
};

inline long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

inline constexpr char kNoError[] = "0,\"No error\"\n";

// A file's whole content ("" when it cannot be read).
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The next STAT:ERR? reply.
inline std::string NextError(remote_test::RemoteFramedClient& client)
{
    return client.Query("STAT:ERR?");
}

// The errors queued since the last look ("" when none).
inline std::string QueuedErrors(remote_test::RemoteFramedClient& client)
{
    std::string found;
    for (int i = 0; i < 20; ++i) {
        const std::string reply = NextError(client);
        if (reply.rfind("0,", 0) == 0) {
            break;
        }
        found += reply;
    }
    return found;
}

// A test with one served instrument (CONFIG.INI's further [Network] lines
// given) and one logged-in client whose errors of the start-up are read
// away; the instrument is stopped when the test ends.
class ServedClientTest : public testing::Test {
protected:
    static constexpr int kStartTimeoutMs = 60000;
    static constexpr int kStopTimeoutMs = 10000;
    static constexpr int kTraceLoadWaitS = 10;

    explicit ServedClientTest(const std::string& networkLines = "",
                              int32_t readTimeoutMs = remote_test::RemoteFramedClient::kReadTimeoutMs)
        : instrument_(networkLines), readTimeoutMs_(readTimeoutMs)
    {
    }
    void SetUp() override { Start(); }
    void TearDown() override
    {
        client_.reset();
        EXPECT_EQ(instrument_.Stop(SIGTERM, kStopTimeoutMs), 0);
    }
    // Starts the program (again) and logs the client in.
    void Start()
    {
        const uint16_t port = instrument_.Serve(kStartTimeoutMs);
        ASSERT_NE(port, 0);
        client_ = std::make_unique<remote_test::RemoteFramedClient>(port, readTimeoutMs_);
        ASSERT_TRUE(client_->LogInByCram(kServeUser, kServePassword));
        while (client_->Query("STAT:ERR?") != kNoError) {
        }
    }
    // The command's reply and then the first error it left.
    std::pair<std::string, std::string> Run(const std::string& command)
    {
        std::string reply = client_->Query(command);
        return {reply, NextError(*client_)};
    }
    std::string Data() const { return instrument_.Home() + "/INTERNAL_KM5510/DATA"; }
    // The simulated maker's trace in the internal DATA folder, loaded in the
    // OTDR function: its point count (":WAV:LENG 0\n" when it did not load).
    std::string LoadSampleTrace()
    {
        if (instrument_.Run({LUMIDOC_SAMPLE_TRACE_TOOL, Data() + "/SAMPLE.SOR"}) != 0) {
            return {};
        }
        client_->Query("MENU:FUNC OTDR;:FILE:TYPE SOR;:FILE:FOLD:PATH \"DATA\";:FILE:LOAD:EXEC \"SAMPLE.SOR\"");
        // The load runs on the instrument's tasks: the count is asked again
        // until it is there.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kTraceLoadWaitS);
        std::string length = client_->Query("WAV:LENG?");
        while (length == ":WAV:LENG 0\n" && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            length = client_->Query("WAV:LENG?");
        }
        return length;
    }

    ServedInstrument instrument_;
    int32_t readTimeoutMs_;
    std::unique_ptr<remote_test::RemoteFramedClient> client_;
};

} // namespace serve_test
