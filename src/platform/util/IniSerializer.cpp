#include "platform/util/IniSerializer.h"

#include <cstring>
#include <string_view>

namespace lumidoc::util {
namespace {

template <typename Sink>
void EmitComment(const std::optional<std::string>& comment, Sink& sink)
{
    if (!comment) {
        return;
    }
    std::string_view rest = *comment;
    for (;;) {
        const size_t end = rest.find("\r\n");
        sink("# ");
        sink(rest.substr(0, end));
        sink("\r\n");
        if (end == std::string_view::npos) {
            return;
        }
        rest.remove_prefix(end + 2);
    }
}

// Walks the document in writing order and hands every piece of text to the
// sink: once to count, once to write.
template <typename Sink>
void EmitDocument(const IniDocument& document, Sink& sink)
{
    for (const auto& section : document.sections) {
        EmitComment(section->comment, sink);
        sink("[");
        sink(section->name);
        sink("]\r\n");
        for (const auto& key : section->keys) {
            for (const auto& value : key->values) {
                EmitComment(key->comment, sink);
                sink(key->name);
                if (!value.subKey.empty()) {
                    sink("[");
                    sink(value.subKey);
                    sink("]");
                }
                sink("=");
                if (value.text) {
                    sink(*value.text);
                }
                sink("\r\n");
            }
        }
    }
}

} // namespace

UtilText IniSerialize(const IniDocument* document, size_t& length)
{
    length = 0;
    if (document == nullptr) {
        return nullptr;
    }
    size_t total = 0;
    auto count = [&total](std::string_view piece) { total += piece.size(); };
    EmitDocument(*document, count);
    UtilText text(static_cast<char*>(UtilAlloc(total + 1)));
    if (!text) {
        return nullptr;
    }
    char* out = text.get();
    auto write = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    EmitDocument(*document, write);
    *out = '\0';
    length = total;
    return text;
}

} // namespace lumidoc::util
