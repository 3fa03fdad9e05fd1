#include "remote/tree/RemoteScreenCommandExecutors.h"

#include "gfx/WindowManager.h"
#include "params/GramFunctionRequest.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/ZipArchive.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/values/TypedValue.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kPaletteEntries = 256;
constexpr uint8_t kRunLengthLimit = 255;
// Used when no application is installed.
constexpr char kDefaultScreenImagePassword[] = "417";
constexpr size_t kScreenPasswordCapacity = 16;

cQXCommQueryFormat& ScreenReplyFormat()
{
    return *GetRemoteCoreObjects().queryFormat;
}

// The block header (its error returned), then the data whose write error is
// ignored; the reply is written whole, without reply units or header.
int SendScreenBlock(ParsedUnit& message, const uint8_t* data, uint32_t length)
{
    if (const int result = ScreenReplyFormat().WriteBlockHeader(length, true); result != 0) {
        return result;
    }
    ScreenReplyFormat().WriteText(reinterpret_cast<const char*>(data), length);
    message.parameterCount = 0;
    message.headerLength = 0;
    return 0;
}

// The run-length writer of one image.
class RunLengthWriter {
public:
    explicit RunLengthWriter(uint8_t* destination) : out_(destination) {}

    // c bytes of value v: (255, v) per full 255, then (c mod 255, v).
    void Run(uint32_t count, uint8_t value)
    {
        for (; count >= kRunLengthLimit; count -= kRunLengthLimit) {
            Pair(kRunLengthLimit, value);
        }
        if (count != 0) {
            Pair(static_cast<uint8_t>(count), value);
        }
    }
    // l bytes as they are: 0 and 255 with 255 bytes per full 255, then 0, r
    // and the r bytes left.
    void Literal(const uint8_t* bytes, uint32_t count)
    {
        while (count != 0) {
            const uint32_t part = std::min<uint32_t>(count, kRunLengthLimit);
            Pair(0, static_cast<uint8_t>(part));
            std::memcpy(out_ + written_, bytes, part);
            written_ += part;
            bytes += part;
            count -= part;
        }
    }
    void Pair(uint8_t first, uint8_t second)
    {
        out_[written_++] = first;
        out_[written_++] = second;
    }
    uint32_t Written() const { return written_; }

private:
    uint8_t* out_;
    uint32_t written_ = 0;
};

void EncodeRow(RunLengthWriter& writer, const uint8_t* x, int32_t w)
{
    int32_t j = 0;
    while (j < w) {
        const uint8_t b = x[j++];
        int32_t k = 0;
        for (; j < w && x[j] == b; ++j) {
            ++k;
        }
        if (k > 0) {
            writer.Run(static_cast<uint32_t>(k) + 1, b);
            continue;
        }
        int32_t e = j - 1;
        int32_t l = 0;
        for (; j < w && x[j] != x[j - 1]; ++j) {
            ++l;
        }
        if (l >= 2) {
            writer.Literal(x + e, static_cast<uint32_t>(l));
            e += l;
        } else if (l == 1) {
            writer.Pair(1, x[e]);
            e += 1;
        }
        if (j >= w) {
            writer.Pair(1, x[e]); // the row's last byte
            return;
        }
        // The stretch's last byte equals the next one: it starts the run.
        --j;
    }
}

// The pointer actions.
constexpr ItemEntry kMouseActionItems[] = {{1, "DOWN"}, {2, "UP"}, {0, nullptr}};

} // namespace

std::array<uint8_t, kRemoteScreenBytes>& RemoteScreenImage()
{
    static auto* image = new std::array<uint8_t, kRemoteScreenBytes>{};
    return *image;
}

std::array<uint8_t, kRemoteScreenReplyBytes>& RemoteScreenReply()
{
    static auto* reply = new std::array<uint8_t, kRemoteScreenReplyBytes>{};
    return *reply;
}

int cCommRemPaletteQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    std::array<uint8_t, 3 * kPaletteEntries> palette{};
    for (uint32_t i = 0; i < kPaletteEntries; ++i) {
        LcdGetPaletteEntry(static_cast<int32_t>(i), &palette[3 * i], &palette[3 * i + 1], &palette[3 * i + 2]);
    }
    return SendScreenBlock(message, palette.data(), static_cast<uint32_t>(palette.size()));
}

void cCommRemScreenQueryOnly::CaptureScreen()
{
    width_ = kRemoteScreenWidth;
    height_ = kRemoteScreenHeight;
    GetImageMaker()->CopyScreen(0, RemoteScreenImage().data(), 0);
}

int cCommRemScreenQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    CaptureScreen();
    const uint32_t length = EncodeRunLength(RemoteScreenReply().data(), RemoteScreenImage().data(), width_, height_);
    return SendScreenBlock(message, RemoteScreenReply().data(), length);
}

uint32_t cCommRemScreenQueryOnly::EncodeRunLength(uint8_t* destination, const uint8_t* image, int32_t width,
                                                  int32_t height)
{
    RunLengthWriter writer(destination);
    for (int32_t row = 0; row < height; ++row) {
        EncodeRow(writer, image + static_cast<size_t>(row) * static_cast<size_t>(width), width);
    }
    writer.Pair(0, 0);
    return writer.Written();
}

int cCommRemZscreenQueryOnly::Query(const ParameterRecord*, ParsedUnit& message)
{
    CaptureScreen();
    std::array<char, kScreenPasswordCapacity> password{};
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->GetScreenImagePassword(password.data(), password.size());
    } else {
        std::memcpy(password.data(), kDefaultScreenImagePassword, sizeof kDefaultScreenImagePassword);
    }
    uint8_t* reply = RemoteScreenReply().data();
    uint32_t crc32 = 0;
    const uint32_t bodySize = CompressImage(reply + sizeof(ScreenImageHeader), RemoteScreenImage().data(),
                                            kRemoteScreenBytes, crc32, kScreenImageEncrypted, password.data());
    const ScreenImageHeader header{{'Z', 'I', 'P', '\0'}, kRemoteScreenBytes, bodySize, crc32, kScreenImageEncrypted};
    std::fill(password.begin(), password.end(), '\0');
    if (bodySize == 0) {
        return remote_error::kExecutionError; // the picture could not be compressed
    }
    std::memcpy(reply, &header, sizeof header);
    return SendScreenBlock(message, reply, static_cast<uint32_t>(sizeof header) + header.bodySize);
}

uint32_t cCommRemZscreenQueryOnly::CompressImage(uint8_t* destination, const uint8_t* image, uint32_t size,
                                                 uint32_t& crc32, uint16_t flags, const char* password)
{
    lumidoc::util::ZipDeflateJob job;
    job.source = image;
    job.sourceSize = size;
    job.destination = destination;
    job.destinationRoom = lumidoc::util::ZipDeflateRoom(size);
    job.flags = flags;
    job.password = password;
    if (lumidoc::util::ZipDeflateEntry(job) != 0) {
        return 0;
    }
    crc32 = job.crc32;
    return job.compressedSize;
}

int cCommRemMouseExecOnly::Execute(const ParameterRecord*, ParsedUnit& message)
{
    static const std::array<ParameterRecord, kParameterCount> records{
        TreeRecord(0, 0, value_code::kUint16, kRemoteMouseButtonItems, &g_commVarItemSelectType),
        TreeRecord(0, 0, value_code::kUint16, kMouseActionItems, &g_commVarItemSelectType),
        TreeRecord(0, 0, value_code::kInt32, nullptr, &g_commVarIntType),
        TreeRecord(0, 0, value_code::kInt32, nullptr, &g_commVarIntType),
    };
    std::array<int32_t, kParameterCount> values{};
    if (const int result = ParseMouseParameters(kParameterCount, message, records.data(), values.data());
        result != 0) {
        return result;
    }
    return PostRemoteMouseEvent(static_cast<uint16_t>(values[0]), static_cast<uint16_t>(values[1]), values[2],
                                values[3]);
}

int cCommRemMouseExecOnly::ParseMouseParameters(uint32_t count, ParsedUnit& message, const ParameterRecord* records,
                                                int32_t* values)
{
    if (message.parameterCount < count) {
        return remote_error::kMissingParameter;
    }
    if (message.parameterCount > count) {
        return remote_error::kParameterNotAllowed;
    }
    for (uint32_t i = 0; i < count; ++i) {
        GramFunctionRequest request{};
        if (const int result = ParseParameterRequest(&records[i], message.parameters[i], request); result != 0) {
            return result;
        }
        if (const int result = TypedValueToInt(request, values[i]); result != 0) {
            return result;
        }
    }
    return 0;
}

int32_t PostRemoteMouseEvent(uint16_t button, uint16_t action, int32_t x, int32_t y)
{
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    if (services == nullptr) {
        return 0;
    }
    RemotePointerMessage event{};
    event.origin = kRemotePointerOrigin;
    event.code = kRemotePointerEventCode;
    event.button = button;
    event.x = x;
    event.y = y;
    event.action = static_cast<uint8_t>(action);
    if (OsSendQueue(services->GetMenuQueueId(), &event, sizeof event) == kOsOk) {
        OsSetEventFlags(services->GetMenuTaskEventId(), kMenuTaskPointerBit);
    }
    return 0;
}
