#include "remote/core/server/LoginSession.h"

#include "platform/os/Os.h"
#include "remote/core/server/HmacMd5.h"
#include "remote/core/server/LoginDelays.h"
#include "remote/core/server/LoginSlots.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr std::string_view kLoginAnonymous = "anonymous";

// Equal secrets, compared in a time that does not depend on where the first
// difference lies (only the length may show).
bool LoginSecretsEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

constexpr std::string_view kLoginAskName = "username:";
constexpr std::string_view kLoginOffer = "AUTHENTICATE CRAM-MD5.";
constexpr std::string_view kLoginTakeOffer = "AUTHENTICATE CRAM-MD5 OK.";
constexpr std::string_view kLoginReady = "Ctl server is ready.";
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

LoginSession::LoginSession(int socket, uint32_t peer, const LoginAccount& account)
    : peer_(peer), userName_(account.userName), password_(account.password), policy_(account.policy)
{
    link_.Exchange(socket);
    configuredAnonymous_ = userName_ == kLoginAnonymous;
}

int LoginSession::Run(LoginDelays& delays, LoginSlots& slots, uint64_t slot)
{
    // The client's part of the whole login, however it spreads its bytes.
    const auto deadline = LoginSlots::Clock::now() + std::chrono::milliseconds(policy_.loginTimeoutMs);
    link_.GiveReceiveBudget(policy_.loginTimeoutMs);
    link_.GiveSendBudget(policy_.loginTimeoutMs);
    bool accepted = false;
    const int result = Dialogue(accepted, slots, slot);
    reply_.fill(0);
    if (result != 0) {
        return result;
    }
    // A right answer is taken at once; a wrong one is refused only after
    // the wait the address earned, this connection's own, so no right
    // answer waits behind wrong ones.
    if (accepted) {
        delays.Succeeded(peer_);
        return 0;
    }
    const auto refusal = LoginSlots::Clock::now() + std::chrono::milliseconds(delays.Failed(peer_));
    slots.WaitUnlessEnded(slot, std::min(refusal, deadline));
    return kLoginRefused;
}

bool LoginSession::SendReady()
{
    return link_.SendShortBlock("") == 0 && link_.SendShortBlock(kLoginReady) == 0;
}

int LoginSession::Receive()
{
    return link_.ReceiveBlock(reply_.data(), kReplyBytes);
}

std::string_view LoginSession::Reply(int length) const
{
    return {reinterpret_cast<const char*>(reply_.data()), size_t(length)};
}

int LoginSession::Dialogue(bool& accepted, LoginSlots& slots, uint64_t slot)
{
    if (link_.SendShortBlock(kLoginAskName) != 0) {
        return -1;
    }
    int length = Receive();
    if (length < 0) {
        return -1;
    }
    slots.Spoke(slot);
    const std::string name(Reply(length));
    std::string_view password;
    // An unknown name goes through the same dialogue and fails at the end.
    const bool known = CheckUserName(name, &password) == 0;
    const bool skip = known && configuredAnonymous_ && name == kLoginAnonymous;
    if (link_.SendShortBlock(kLoginOffer) != 0) {
        return -1;
    }
    length = Receive();
    if (length < 0) {
        return -1;
    }
    if (Reply(length) != kLoginTakeOffer) {
        // The password in the clear only where the setting allows it.
        accepted = known && policy_.plainPasswordAllowed && (skip || LoginSecretsEqual(Reply(length), password));
    } else {
        std::array<char, 128> challenge{};
        const int challengeLength = MakeChallenge(challenge);
        if (challengeLength < 0 || link_.SendShortBlock("") != 0 ||
            link_.SendShortBlock(std::string_view(challenge.data(), size_t(challengeLength))) != 0) {
            return -1;
        }
        length = Receive();
        if (length < 0) {
            return -1;
        }
        const bool matches = CramAnswerMatches(name, password,
                                               std::string_view(challenge.data(), size_t(challengeLength)),
                                               Reply(length));
        accepted = known && (skip || matches);
    }
    // The right is in place before the client reads that it is logged in.
    adminRight_ = accepted && policy_.adminAllowed && !configuredAnonymous_ &&
                  name == userName_;
    return 0;
}

int LoginSession::CheckUserName(std::string_view name, std::string_view* password) const
{
    if (name == kLoginAnonymous) {
        if (!policy_.anonymousAllowed) {
            return -1;
        }
        *password = {};
        return 0;
    }
    // A configured user without a password can never log in.
    if (configuredAnonymous_ || name != userName_ || password_.empty()) {
        return -1;
    }
    *password = password_;
    return 0;
}
int LoginSession::ComputeCramAnswer(std::span<char> out, std::string_view user, std::string_view password,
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
bool LoginSession::CramAnswerMatches(std::string_view user, std::string_view password,
                                          std::string_view challenge, std::string_view answer) const
{
    const std::string given = LoginDecoded(answer);
    for (const bool standard : {false, true}) {
        std::array<char, kLoginAnswerBytes> expected{};
        const int length = ComputeCramAnswer(expected, user, password, challenge, standard);
        if (length >= 0 && LoginSecretsEqual(LoginDecoded(std::string_view(expected.data(), size_t(length))), given)) {
            return true;
        }
    }
    return false;
}
int LoginSession::MakeChallenge(std::span<char> out)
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
    if (n <= 0 || size_t(n) >= id.size()) {
        return -1;
    }
    return encoder_.Base64Encode(out, LoginBytes(std::string_view(id.data(), size_t(n))), true);
}
