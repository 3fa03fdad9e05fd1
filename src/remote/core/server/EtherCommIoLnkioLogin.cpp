// The login dialogue of a new connection: "username:", then a CRAM-MD5
// exchange after RFC 2195 (or a plain password where the setting allows it),
// then "Ctl server is ready.". No text of the dialogue is ever traced.

#include "platform/os/Os.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/HmacMd5.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kLoginAnonymous = "anonymous";
constexpr std::string_view kLoginAskName = "username:";
constexpr std::string_view kLoginOffer = "AUTHENTICATE CRAM-MD5.";
constexpr std::string_view kLoginTakeOffer = "AUTHENTICATE CRAM-MD5 OK.";
constexpr std::string_view kLoginReady = "Ctl server is ready.";
// Longest message id in characters. With a 13-digit millisecond count the id needs at most 44: 20
// digits of random number, 13 of time and 11 fixed characters.
constexpr size_t kLoginChallengeLimit = 48;
constexpr size_t kLoginAnswerBytes = 256;

std::span<const uint8_t> LoginBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The decoded text of a Base64 answer (line breaks dropped).
std::string LoginDecoded(std::string_view code)
{
    std::array<uint8_t, kLoginAnswerBytes> bytes{};
    const size_t n = Base64Decode(bytes, code);
    return std::string(bytes.begin(), bytes.begin() + long(n));
}

} // namespace

// On success password is a view of password_ itself, or empty for the anonymous name, so it stays
// valid while the reply buffer is overwritten. The anonymous name is settled first and never
// reaches the comparison with the configured user.
int cEtherCommIoLnkio::CheckUserName(std::string_view name, std::string_view* password) const
{
    if (name == kLoginAnonymous) {
        if (!policy_.anonymousAllowed) {
            return -1;
        }
        *password = {};
        return 0;
    }
    const std::string_view stored(userName_.data());
    const std::string_view storedPassword(password_.data());
    // A configured user without a password can never log in.
    if (configuredAnonymous_ || name != stored || storedPassword.empty()) {
        return -1;
    }
    *password = storedPassword;
    return 0;
}

// Builds the text a client should send: the user name, a space and the hex digest of the decoded
// challenge keyed with the password, all in Base64. The standard flag chooses between two digest
// routines; a failure of HmacMd5String gives -1.
int cEtherCommIoLnkio::ComputeCramAnswer(std::span<char> out, std::string_view user, std::string_view password,
                                         std::string_view challenge, bool standard)
{
    std::array<uint8_t, kLoginAnswerBytes> data{};
    const size_t length = Base64Decode(data, challenge);
    const std::span<const uint8_t> decoded(data.data(), length);
    Md5Value digest{};
    if (standard) {
        digest = HmacMd5(password, decoded);
    } else if (HmacMd5String(digest, password, decoded) != 0) {
        return -1;
    }
    std::string text(user);
    text += ' ';
    text += HexDigest(digest).data();
    Base64Encoder encoder;
    return encoder.Base64Encode(out, LoginBytes(text), true);
}

// Accepts an answer that fits either digest routine. Both sides are compared after decoding, so
// line breaks that a client puts into its Base64 do not matter.
bool cEtherCommIoLnkio::CramAnswerMatches(std::string_view user, std::string_view password,
                                          std::string_view challenge, std::string_view answer) const
{
    const std::string given = LoginDecoded(answer);
    for (const bool standard : {false, true}) {
        std::array<char, kLoginAnswerBytes> expected{};
        const int length = ComputeCramAnswer(expected, user, password, challenge, standard);
        if (length >= 0 && LoginDecoded(std::string_view(expected.data(), size_t(length))) == given) {
            return true;
        }
    }
    return false;
}

int cEtherCommIoLnkio::MakeChallenge(std::span<char> out)
{
    // An RFC 2195 message id, new for every connection.
    uint64_t random = 0;
    if (lumidoc::os::RandomBytes(&random, sizeof random) != 0) {
        return -1;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    std::array<char, kLoginChallengeLimit + 1> id{};
    const int n = std::snprintf(id.data(), id.size(), "<%llu.%lld@lumidoc>",
                                static_cast<unsigned long long>(random), static_cast<long long>(millis));
    // snprintf returns the length the whole text needs, so a value of 49 or more means the id was
    // cut off and must not be sent.
    if (n <= 0 || size_t(n) >= id.size()) {
        return -1;
    }
    return encoder_.Base64Encode(out, LoginBytes(std::string_view(id.data(), size_t(n))), true);
}

void cEtherCommIoLnkio::SetStepTimeouts(int32_t milliseconds)
{
    const int socket = socket_.load();
    lumidoc::os::SetSocketReceiveTimeout(socket, milliseconds);
    lumidoc::os::SetSocketSendTimeout(socket, milliseconds);
}

// Returns 0 once logged in, kLoginRefused for a name or password that does not fit, and -1 when a
// block could not be exchanged or no challenge could be made.
int cEtherCommIoLnkio::Login()
{
    // No step waits longer than the whole login may take, also without a
    // control time-out; the listener shuts a login that runs over.
    const int32_t step = controlTimeoutMs_ > 0 ? std::min(controlTimeoutMs_, policy_.loginTimeoutMs)
                                               : policy_.loginTimeoutMs;
    // The smaller limit wins: a control time-out of 7200000 and a login time-out of 30000 give
    // 30000 ms for a step, and so does a control time-out of 0.
    SetStepTimeouts(step);
    uint8_t* reply = staging_.data();
    auto receive = [&]() -> int { return ReceiveBlock(reply, kReceiveStagingBytes); };
    auto text = [&](int length) { return std::string_view(reinterpret_cast<const char*>(reply), size_t(length)); };

    if (SendShortBlock(kLoginAskName.data(), uint32_t(kLoginAskName.size())) != 0) {
        return -1;
    }
    int length = receive();
    if (length < 0) {
        return -1;
    }
    // A copy, because the next receive overwrites staging_, which the views made by text() point
    // into.
    const std::string name(text(length));
    std::string_view password;
    if (CheckUserName(name, &password) != 0) {
        return kLoginRefused;
    }
    // On a server configured as anonymous the anonymous client still goes through the dialogue,
    // but its CRAM answer is not compared.
    const bool skip = configuredAnonymous_ && name == kLoginAnonymous;
    if (SendShortBlock(kLoginOffer.data(), uint32_t(kLoginOffer.size())) != 0) {
        return -1;
    }
    length = receive();
    if (length < 0) {
        return -1;
    }
    bool accepted = skip;
    // Any reply other than the one that takes the offer is treated as the password itself. Even a
    // client with skip set is refused here unless plain passwords are allowed.
    if (text(length) != kLoginTakeOffer) {
        // The password in the clear only where the setting allows it.
        accepted = policy_.plainPasswordAllowed && (accepted || text(length) == password);
    } else {
        std::array<char, 128> challenge{};
        const int challengeLength = MakeChallenge(challenge);
        // An empty block goes ahead of the challenge, as it does ahead of the ready text below, so
        // the client has two blocks to read each time.
        if (challengeLength < 0 || SendShortBlock("", 0) != 0 ||
            SendShortBlock(challenge.data(), uint32_t(challengeLength)) != 0) {
            return -1;
        }
        length = receive();
        if (length < 0) {
            return -1;
        }
        accepted = accepted ||
                   CramAnswerMatches(name, password, std::string_view(challenge.data(), size_t(challengeLength)),
                                     text(length));
    }
    // The buffer may still hold a password in the clear, so it is wiped before the verdict is
    // looked at, for accepted and refused logins alike.
    std::fill(staging_.begin(), staging_.end(), uint8_t(0));
    if (!accepted) {
        return kLoginRefused;
    }
    // The right is in place before the client reads that it is logged in.
    adminRight_ = policy_.adminAllowed && !configuredAnonymous_ && name == std::string_view(userName_.data());
    if (SendShortBlock("", 0) != 0 || SendShortBlock(kLoginReady.data(), uint32_t(kLoginReady.size())) != 0) {
        return -1;
    }
    // The login limit covers the steps up to and including the ready text; from here on the
    // control time-out governs the socket.
    SetStepTimeouts(controlTimeoutMs_);
    return 0;
}
