#pragma once
// Text value types: strings, file names and address strings. A text request
// carries a pointer to the caller's buffer (kRequestTextCapacity bytes); the
// value length word (reserved1) gets the text's length.

#include "remote/core/values/Variable.h"

#include <cstddef>
#include <cstdint>

// The text in double quotes, each embedded double quote doubled, cut (never
// inside a doubled quote) to the capacity and terminated; its length.
uint32_t WriteQuotedText(const char* text, char* out, size_t capacity);

// Writes the text as a 488.2 string reply: in double quotes, each embedded
// double quote doubled, cut (never inside a doubled quote) to the reply
// buffer; kind 1088.
void WriteQuotedReply(const char* text, ParsedParameter& reply);

class cQXCommVarStringType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// Reply-only text: a parameter is refused.
class cQXCommVarAsciiType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// A file name: a number (eight digits), a mnemonic or a string.
class cQXCommVarFilenameType : public cQXCommVarStringType {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
};

// "a.b.c.d", each part at most 255.
class cQXCommVarIpaddrType : public cQXCommVarStringType {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
};

// "xx:xx:xx:xx:xx:xx" into the six low bytes of the value.
class cQXCommVarMacaddrType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarStringType g_commVarStringType;
extern cQXCommVarAsciiType g_commVarAsciiType;
extern cQXCommVarFilenameType g_commVarFilenameType;
extern cQXCommVarIpaddrType g_commVarIpaddrType;
extern cQXCommVarMacaddrType g_commVarMacaddrType;
