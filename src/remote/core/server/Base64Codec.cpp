#include "remote/core/server/Base64Codec.h"

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint32_t kBase64LineLength = 72;

uint32_t Base64Value(char c)
{
    const size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? 0 : uint32_t(at);
}

// Output with the line breaks; counts when out is null.
class Base64Writer {
public:
    Base64Writer(char* out, uint32_t column) : out_(out), column_(column) {}
    void Put(char c)
    {
        Emit(c);
        if (++column_ == kBase64LineLength) {
            Emit('\r');
            Emit('\n');
            column_ = 0;
        }
    }
    size_t Length() const { return length_; }
    uint32_t Column() const { return column_; }

private:
    void Emit(char c)
    {
        if (out_ != nullptr) {
            out_[length_] = c;
        }
        ++length_;
    }
    char* out_;
    uint32_t column_;
    size_t length_ = 0;
};

} // namespace

int Base64Encoder::Base64Encode(std::span<char> out, std::span<const uint8_t> data, bool final)
{
    // A counting pass first, so a short buffer changes nothing.
    for (int pass = 0; pass < 2; ++pass) {
        Base64Writer writer(pass == 0 ? nullptr : out.data(), column_);
        uint32_t bits = bits_;
        uint32_t bitCount = bitCount_;
        for (uint8_t byte : data) {
            bits = (bits << 8) | byte;
            bitCount += 8;
            while (bitCount >= 6) {
                bitCount -= 6;
                writer.Put(kBase64Alphabet[(bits >> bitCount) & 0x3F]);
            }
            bits &= (1u << bitCount) - 1;
        }
        if (final && bitCount > 0) {
            writer.Put(kBase64Alphabet[(bits << (6 - bitCount)) & 0x3F]);
            for (uint32_t pad = bitCount == 2 ? 2 : 1; pad > 0; --pad) {
                writer.Put('=');
            }
        }
        if (pass == 0) {
            if (writer.Length() + 1 > out.size()) {
                return -1;
            }
            continue;
        }
        out[writer.Length()] = '\0';
        bits_ = final ? 0 : bits;
        bitCount_ = final ? 0 : bitCount;
        column_ = final ? 0 : writer.Column();
        return int(writer.Length());
    }
    return -1;
}

size_t Base64Decode(std::span<uint8_t> out, std::string_view text)
{
    size_t written = 0;
    uint32_t group = 0;
    uint32_t count = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (c == '=') {
            break;
        }
        group = (group << 6) | Base64Value(c);
        if (++count == 4) {
            for (int shift = 16; shift >= 0 && written < out.size(); shift -= 8) {
                out[written++] = uint8_t(group >> shift);
            }
            group = 0;
            count = 0;
        }
    }
    // A trailing group cut short by "=" gives its whole bytes.
    for (uint32_t bitsLeft = count * 6; bitsLeft >= 8 && written < out.size(); bitsLeft -= 8) {
        out[written++] = uint8_t(group >> (bitsLeft - 8));
    }
    return written;
}
