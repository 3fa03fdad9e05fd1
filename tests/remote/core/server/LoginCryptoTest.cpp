#include "remote/core/server/Base64Codec.h"
#include "remote/core/server/HmacMd5.h"
#include "remote/core/server/Md5Digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::span<const uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Hex(const Md5Value& digest)
{
    return HexDigest(digest).data();
}

std::string Encode(Base64Encoder& encoder, std::string_view data, bool final)
{
    std::vector<char> out(256);
    const int length = encoder.Base64Encode(out, Bytes(data), final);
    EXPECT_GE(length, 0);
    return std::string(out.data(), size_t(std::max(length, 0)));
}

std::string Decode(std::string_view text)
{
    std::vector<uint8_t> out(256);
    const size_t length = Base64Decode(out, text);
    return std::string(out.begin(), out.begin() + long(length));
}

TEST(Md5StringTest, MatchesTheRfc1321Suite)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Hex(Md5String(Bytes(text))), digest) << text;
    }
}

TEST(Md5StringTest, StopsAtTheFirstZeroByte)
{
    const std::string text("abc\0def", 7);
    EXPECT_EQ(Hex(Md5String(Bytes(text))), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5DigestTest, StepsGiveTheDigestOfTheWhole)
{
    Md5Digest digest;
    const std::string text = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    digest.Update(Bytes(text).first(63));
    digest.Update(Bytes(text).subspan(63));
    EXPECT_EQ(Hex(digest.Final()), "57edf4a22be3c955ac49da2e2107b67a");
}

struct HmacCase {
    std::string key;
    std::string data;
    std::string digest;
};

const HmacCase kRfc2202Cases1And2[] = {
    {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
    {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
};

TEST(HmacMd5Test, BothFormsMatchRfc2202Cases1And2)
{
    for (const HmacCase& test : kRfc2202Cases1And2) {
        Md5Value digest {};
        ASSERT_EQ(HmacMd5String(digest, test.key, Bytes(test.data)), 0);
        EXPECT_EQ(Hex(digest), test.digest) << test.data;
        EXPECT_EQ(Hex(HmacMd5(test.key, Bytes(test.data))), test.digest) << test.data;
    }
}

TEST(HmacMd5Test, StandardFormHashesALongKey)
{
    const std::string key(80, '\xaa');
    EXPECT_EQ(Hex(HmacMd5(key, Bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
              "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
    Md5Value digest {};
    EXPECT_EQ(HmacMd5String(digest, key, Bytes("x")), -1);
    EXPECT_EQ(HmacMd5String(digest, "key", Bytes(std::string(65, 'x'))), -1);
}

TEST(HmacMd5Test, APasswordHolding6EndsTheInnerInputThere)
{
    // "6" XOR 0x36 is zero: the inner input ends inside the key block, so
    // the data does not change the digest.
    Md5Value first {};
    Md5Value second {};
    ASSERT_EQ(HmacMd5String(first, "ab6cd", Bytes("challenge one")), 0);
    ASSERT_EQ(HmacMd5String(second, "ab6cd", Bytes("other challenge")), 0);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, HmacMd5("ab6cd", Bytes("challenge one")));
}

TEST(HexDigestTest, WritesLowerCaseHighNibbleFirst)
{
    Md5Value digest {};
    digest[0] = 0xA5;
    digest[15] = 0x0F;
    EXPECT_EQ(Hex(digest), "a50000000000000000000000000000" "0f");
}

TEST(Base64Test, EncodesAndDecodesTheRfc4648Vectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    Base64Encoder encoder;
    for (const auto& [data, code] : cases) {
        EXPECT_EQ(Encode(encoder, data, true), code);
        EXPECT_EQ(Decode(code), data);
    }
}

TEST(Base64Test, BreaksTheLineAfter72CharactersAlsoAtTheEnd)
{
    Base64Encoder encoder;
    const std::string code = Encode(encoder, std::string(54, 'x'), true);
    ASSERT_EQ(code.size(), 74u);
    EXPECT_EQ(code.substr(72), "\r\n");
    EXPECT_EQ(Decode(code), std::string(54, 'x'));

    const std::string longer = Encode(encoder, std::string(60, 'y'), true);
    EXPECT_EQ(longer.size(), 80u + 2u);
    EXPECT_EQ(longer.substr(72, 2), "\r\n");
    EXPECT_EQ(Decode(longer), std::string(60, 'y'));
}

TEST(Base64Test, KeepsItsStateBetweenCallsUntilAFinalOne)
{
    Base64Encoder encoder;
    const std::string whole = Encode(encoder, "foobar and more text", true);
    std::string parts = Encode(encoder, "foob", false);
    parts += Encode(encoder, "ar and more ", false);
    parts += Encode(encoder, "text", true);
    EXPECT_EQ(parts, whole);
    // The line count runs across calls.
    std::string lines;
    for (int i = 0; i < 9; ++i) {
        lines += Encode(encoder, "abcdef", false);
    }
    lines += Encode(encoder, "", true);
    EXPECT_EQ(lines.substr(72, 2), "\r\n");
    std::string expected;
    for (int i = 0; i < 9; ++i) {
        expected += "abcdef";
    }
    EXPECT_EQ(Decode(lines), expected);
}

TEST(Base64Test, ShortOutputWritesNothing)
{
    Base64Encoder encoder;
    std::vector<char> out(4);
    EXPECT_EQ(encoder.Base64Encode(out, Bytes("foo"), true), -1);
    EXPECT_EQ(Encode(encoder, "foo", true), "Zm9v");
}

TEST(Base64Test, DecodeStopsAtItsOutputSize)
{
    std::vector<uint8_t> out(2);
    EXPECT_EQ(Base64Decode(out, "Zm9vYmFy"), 2u);
    EXPECT_EQ(out[0], 'f');
}

} // namespace
