#pragma once
// The login dialogue of one new connection of the command server:
// "username:", then a CRAM-MD5 exchange after RFC 2195 (or a plain password
// where the setting allows it), then "Ctl server is ready.". Every
// connection runs its own on a thread of its own, so a client that is slow
// to log in, or never does, keeps no other waiting. Known and unknown names
// get the same dialogue; the verdict comes after the last answer: at once
// for a right one, after the wait that failed logins from the same address
// earned (never past the login's time) for a wrong one. No text of the
// dialogue is ever traced.

#include "remote/core/server/Base64Codec.h"
#include "remote/core/server/FramedLink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class LoginDelays;
class LoginSlots;

// Who may log in, whether the plain-password answer is taken, and how long
// the client's part of the login may take.
struct LoginPolicy {
    bool anonymousAllowed = false;
    bool adminAllowed = false;
    bool plainPasswordAllowed = false;
    int32_t loginTimeoutMs = 5000;
};

// The account a connection is checked against, as it stood when it was
// accepted.
struct LoginAccount {
    std::string userName = "anonymous";
    std::string password;
    LoginPolicy policy;
};

class LoginSession {
public:
    // The longest reply block the dialogue reads.
    static constexpr uint32_t kReplyBytes = 32768;
    static constexpr int kLoginRefused = -2;

    LoginSession(int socket, uint32_t peer, const LoginAccount& account);

    // The dialogue up to its verdict, the login holding the slot: 0 logged
    // in, kLoginRefused for a wrong name, password or answer (counted in
    // delays, given after its wait, or at once when the slot is ended for a
    // newer login), another negative value when it broke off, ran out of
    // time or lost its slot (not counted).
    int Run(LoginDelays& delays, LoginSlots& slots, uint64_t slot);
    // The end of a login that succeeded, once the connection is the
    // client's: an empty block and "Ctl server is ready."; false when they
    // could not be sent.
    bool SendReady();
    // Whether the client logged in as the configured, non-anonymous user
    // with the admin setting on.
    bool AdminRight() const { return adminRight_; }

    // "anonymous" (when allowed) or the configured user with a password: 0,
    // and the password to check; -1 otherwise.
    int CheckUserName(std::string_view name, std::string_view* password) const;
    // The answer a client gives to the challenge text: user, space and the
    // hexadecimal HMAC-MD5 of the decoded challenge, Base64-coded; standard
    // picks RFC 2104 HMAC-MD5 over the zero-terminated form. Its length, or
    // -1 when the digest cannot be made or out is too small.
    static int ComputeCramAnswer(std::span<char> out, std::string_view user, std::string_view password,
                                 std::string_view challenge, bool standard);

private:
    // The dialogue up to the verdict; the slot learns when the client has
    // answered.
    int Dialogue(bool& accepted, LoginSlots& slots, uint64_t slot);
    int Receive();
    std::string_view Reply(int length) const;
    bool CramAnswerMatches(std::string_view user, std::string_view password, std::string_view challenge,
                           std::string_view answer) const;
    int MakeChallenge(std::span<char> out);

    FramedLink link_;
    uint32_t peer_ = 0;
    std::string userName_;
    std::string password_;
    bool configuredAnonymous_ = true;
    LoginPolicy policy_{};
    bool adminRight_ = false;
    std::array<uint8_t, kReplyBytes> reply_{};
    Base64Encoder encoder_;
};
