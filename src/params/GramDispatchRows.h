#pragma once
// The row forms of an area dispatcher's function table (set/get, get only,
// run, set only, text rows). Each helper reads the request's value as the
// function's own type, calls the gram's operation and writes a get's result
// into the value field; the area dispatcher picks the row by function id.
// Operations are passed as member pointers, so a kind's override is called.

#include "params/GramFunctionRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace gram_rows {

inline bool IsSetOrRun(const GramFunctionRequest& request)
{
    return request.Operation16() == kOperationSet;
}

// A row with only a get operation acts when `operation` is exactly 0.
inline bool IsPlainGet(const GramFunctionRequest& request)
{
    return request.Operation16() == kOperationGet;
}

// The value field read and written as the function's own type: Value is
// uint16_t (bytes 0-1) or uint32_t (bytes 0-3).
template <typename Value>
Value ReadValue(const GramFunctionRequest& request)
{
    static_assert(std::is_same_v<Value, uint16_t> || std::is_same_v<Value, uint32_t>);
    if constexpr (std::is_same_v<Value, uint16_t>) {
        return request.GetValue16();
    } else {
        return request.GetValue32();
    }
}

template <typename Value, typename Result>
void WriteValue(GramFunctionRequest& request, Result result)
{
    static_assert(std::is_same_v<Value, uint16_t> || std::is_same_v<Value, uint32_t>);
    if constexpr (std::is_same_v<Value, uint16_t>) {
        request.SetValue16(static_cast<uint16_t>(result));
    } else {
        request.SetValue32(static_cast<uint32_t>(result));
    }
}

// set/get: the set's result, or 0 after a get that wrote its value.
template <typename Value, typename Gram, typename Set, typename Get>
int32_t SetGetAs(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    if (IsSetOrRun(request)) {
        return std::invoke(set, gram, ReadValue<Value>(request));
    }
    WriteValue<Value>(request, std::invoke(get, gram));
    return kGramDone;
}

// set/get of an indexed value; the index goes first.
template <typename Value, typename Gram, typename Set, typename Get>
int32_t SetGetIndexedAs(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    if (IsSetOrRun(request)) {
        return std::invoke(set, gram, request.Index16(), ReadValue<Value>(request));
    }
    WriteValue<Value>(request, std::invoke(get, gram, request.Index16()));
    return kGramDone;
}

// A get-only row.
template <typename Value, typename Gram, typename Get>
int32_t GetAs(GramFunctionRequest& request, Gram& gram, Get get)
{
    if (IsPlainGet(request)) {
        WriteValue<Value>(request, std::invoke(get, gram));
    }
    return kGramDone;
}

template <typename Gram, typename Set, typename Get>
int32_t SetGet16(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    return SetGetAs<uint16_t>(request, gram, set, get);
}

template <typename Gram, typename Set, typename Get>
int32_t SetGet32(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    return SetGetAs<uint32_t>(request, gram, set, get);
}

template <typename Gram, typename Set, typename Get>
int32_t SetGetIndexed16(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    return SetGetIndexedAs<uint16_t>(request, gram, set, get);
}

template <typename Gram, typename Set, typename Get>
int32_t SetGetIndexed32(GramFunctionRequest& request, Gram& gram, Set set, Get get)
{
    return SetGetIndexedAs<uint32_t>(request, gram, set, get);
}

template <typename Gram, typename Get>
int32_t Get16(GramFunctionRequest& request, Gram& gram, Get get)
{
    return GetAs<uint16_t>(request, gram, get);
}

template <typename Gram, typename Get>
int32_t Get32(GramFunctionRequest& request, Gram& gram, Get get)
{
    return GetAs<uint32_t>(request, gram, get);
}

// A run row without a value: acts only for `operation` 1.
template <typename Gram, typename Operation>
int32_t Run(GramFunctionRequest& request, Gram& gram, Operation run)
{
    return IsSetOrRun(request) ? std::invoke(run, gram) : kGramDone;
}

// A get-only row whose operation takes the request's 16-bit index.
template <typename Gram, typename Get>
int32_t GetIndexed32(GramFunctionRequest& request, Gram& gram, Get get)
{
    return Get32(request, gram, [&](Gram& g) { return std::invoke(get, g, request.Index16()); });
}

// A run row that hands on the 32-bit value: acts only for `operation` 1.
template <typename Gram, typename Operation>
int32_t Run32(GramFunctionRequest& request, Gram& gram, Operation run)
{
    return Run(request, gram,
               [&](Gram& g) { return std::invoke(run, g, static_cast<int32_t>(request.GetValue32())); });
}

// A set-only row of a 16-bit value: acts only for `operation` 1.
template <typename Gram, typename Set>
int32_t Set16(GramFunctionRequest& request, Gram& gram, Set set)
{
    return IsSetOrRun(request) ? std::invoke(set, gram, request.GetValue16()) : kGramDone;
}

// A set that stores its value in the area's block field.
template <typename T>
int32_t Store(T& field, std::type_identity_t<T> value)
{
    field = value;
    return kGramDone;
}

// The caller's text buffer or text whose address the value holds.
inline char* TextPointer(const GramFunctionRequest& request)
{
    return static_cast<char*>(request.GetValuePointer());
}

// A text get-only row: the operation fills at most size bytes of the caller's
// buffer. With resultReturned the operation's result is the dispatch result.
// A null buffer is not handed on.
template <typename Gram, typename Get>
int32_t GetText(GramFunctionRequest& request, Gram& gram, Get get, size_t size,
                bool resultReturned = false)
{
    char* buffer = TextPointer(request);
    if (!IsPlainGet(request) || buffer == nullptr) {
        return kGramDone;
    }
    const int32_t result = std::invoke(get, gram, buffer, size);
    return resultReturned ? result : kGramDone;
}

// set/get of a text: the set reads the caller's text, the get fills at most
// size bytes of the caller's buffer. A null address is not handed on.
template <typename Gram, typename Set, typename Get>
int32_t SetGetText(GramFunctionRequest& request, Gram& gram, Set set, Get get, size_t size)
{
    char* text = TextPointer(request);
    if (text == nullptr) {
        return kGramDone;
    }
    if (IsSetOrRun(request)) {
        return std::invoke(set, gram, static_cast<const char*>(text));
    }
    std::invoke(get, gram, text, size);
    return kGramDone;
}

} // namespace gram_rows
