#pragma once
// The interface every area gram implements. A container picks the gram of a
// request's area and calls its Dispatch; the area's dispatcher maps the
// function id and the get/set flag onto one of its typed operations.

#include "params/GramFunctionRequest.h"

#include <cstdint>

class CAbstractFunctionGram {
public:
    CAbstractFunctionGram() = default;
    CAbstractFunctionGram(const CAbstractFunctionGram&) = delete;
    CAbstractFunctionGram& operator=(const CAbstractFunctionGram&) = delete;
    virtual ~CAbstractFunctionGram() = default;

    // Copies a whole block of this area from `source` into the own block;
    // a null source, or an area without a block, copies nothing.
    virtual void CopyDataFrom(const void* source) = 0;
    // The own block, null for an area without one.
    virtual void* GetDataBlock() = 0;
    // The block size in bytes, 0 without a block.
    virtual int32_t GetDataSize() = 0;
    // The area's reset to its defaults.
    virtual void SetDefaults() = 0;
    // Executes one request of this area; see GramResult for the results.
    virtual int32_t Dispatch(GramFunctionRequest* request);
};
