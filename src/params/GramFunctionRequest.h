#pragma once
// The 48-byte request that addresses one function of one settings area and
// carries its value. It is the payload of every 48-byte task mailbox and the
// argument of every dispatch, so its layout is fixed byte for byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// `origin` bits.
inline constexpr uint32_t kOriginLocal = 0x80000000u;  // menu widgets, PC shell, tasks
inline constexpr uint32_t kOriginRemote = 0x40000000u; // remote control
inline constexpr uint32_t kOriginRemoteChecked = 0x1u; // set by the remote gate after its tests

// `operation` values (dispatchers compare the low 16 bits).
inline constexpr uint32_t kOperationGet = 0;
inline constexpr uint32_t kOperationSet = 1; // set or run

// `valueType`: what the value field holds, for senders and readers of the
// value. No dispatcher reads it; each function has its own type.
enum GramValueType : uint32_t {
    kValueType16 = 8,
    kValueType32 = 16,
    kValueTypeFloat = 128,
    kValueTypeDouble = 256,
    kValueTypeText = 512,
    kValueTypePair = 0x80000,
};

// In the menu widget layer bit 15 of `area` marks a relative value; it is
// cleared before the request is dispatched.
inline constexpr int32_t kAreaRelativeFlag = 0x8000;

struct GramFunctionRequest {
    uint32_t origin;
    uint32_t requester;  // kernel id of the posting task, or 0
    uint32_t valueType;
    uint32_t operation;  // 1 set or run, 0 get
    int32_t area;        // GramAreaId; -1 no area
    uint32_t keyWord;    // carried along, read by no dispatcher
    uint32_t function;   // -1 no function
    uint32_t index;
    uint32_t reserved1;
    uint32_t reserved2;
    uint8_t value[8];    // little-endian; a 16-bit value in 0-1, 32-bit in 0-3

    // The low 16 bits the dispatchers compare.
    uint16_t Operation16() const { return static_cast<uint16_t>(operation); }
    uint16_t Function16() const { return static_cast<uint16_t>(function); }
    uint16_t Index16() const { return static_cast<uint16_t>(index); }

    // A 16-bit get writes bytes 0-1 of the value only, a 32-bit get bytes 0-3;
    // the rest of the field stays as the sender left it.
    uint16_t GetValue16() const { return Load<uint16_t>(); }
    void SetValue16(uint16_t v) { Store(v); }
    uint32_t GetValue32() const { return Load<uint32_t>(); }
    void SetValue32(uint32_t v) { Store(v); }
    // A pointer to a text or to a larger value travels in all 8 bytes.
    void* GetValuePointer() const
    {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(Load<uint64_t>()));
    }
    void SetValuePointer(const void* pointer)
    {
        Store(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    }

private:
    template <typename T>
    T Load() const
    {
        T v;
        std::memcpy(&v, value, sizeof v);
        return v;
    }
    template <typename T>
    void Store(T v)
    {
        std::memcpy(value, &v, sizeof v);
    }
};

static_assert(std::endian::native == std::endian::little,
              "the request's value field is little-endian");
static_assert(sizeof(void*) <= sizeof(GramFunctionRequest::value));
static_assert(std::is_standard_layout_v<GramFunctionRequest>);
static_assert(std::is_trivially_copyable_v<GramFunctionRequest>);
static_assert(sizeof(GramFunctionRequest) == 48);
static_assert(offsetof(GramFunctionRequest, origin) == 0);
static_assert(offsetof(GramFunctionRequest, requester) == 4);
static_assert(offsetof(GramFunctionRequest, valueType) == 8);
static_assert(offsetof(GramFunctionRequest, operation) == 12);
static_assert(offsetof(GramFunctionRequest, area) == 16);
static_assert(offsetof(GramFunctionRequest, keyWord) == 20);
static_assert(offsetof(GramFunctionRequest, function) == 24);
static_assert(offsetof(GramFunctionRequest, index) == 28);
static_assert(offsetof(GramFunctionRequest, reserved1) == 32);
static_assert(offsetof(GramFunctionRequest, reserved2) == 36);
static_assert(offsetof(GramFunctionRequest, value) == 40);

// What a dispatch result means to the task that dispatched the request.
enum GramResult : int32_t {
    kGramDone = 0,
    kGramUnknownArea = 1,      // the area number is outside 0 to 25
    kGramForwardAsNoOp = 4,    // forward with area and function set to -1
    kGramNoAnswer = 5,         // neither answer nor forward
    kGramFirstMessageId = 7,   // this and above: a message-catalogue id to show
};
