#include "platform/util/IniParser.h"

#include "platform/util/FileUtil.h"

#include <algorithm>
#include <optional>
#include <string>

namespace lumidoc::util {
namespace {

std::string_view SectionName(std::string_view line)
{
    line.remove_suffix(1);
    return line.substr(std::min(line.find_first_not_of('['), line.size()));
}

// Stores the value of a line "key=value" or "key[sub]=value" in the section.
IniKey& StoreKeyLine(IniSection& section, std::string_view line)
{
    const size_t equals = line.find('=');
    const std::string_view keyPart = line.substr(0, equals);
    const size_t valueStart = line.find_first_not_of('=', equals);
    std::string_view name = keyPart;
    std::string_view subKey;
    const size_t open = keyPart.find('[');
    if (open != std::string_view::npos) {
        name = keyPart.substr(0, open);
        subKey = keyPart.substr(open + 1);
        subKey = subKey.substr(0, subKey.find(']'));
    }
    IniKey& key = IniObtainKey(section, name);
    IniValue& value = IniObtainValue(key, subKey);
    if (valueStart == std::string_view::npos) {
        value.text.reset();
    } else {
        value.text.emplace(line.substr(valueStart));
    }
    return key;
}

} // namespace

bool IniReadLine(const char* text, size_t length, size_t& position, std::string_view& line)
{
    if (position >= length || text[position] == '\0' || static_cast<unsigned char>(text[position]) == 0xFF) {
        return false;
    }
    const char* start = text + position;
    const size_t window = std::min(length - position, kIniMaxLineLength + 1);
    const auto* end = std::find_if(start, start + window, [](char c) { return c == '\r' || c == '\n'; });
    if (end == start + window) {
        // No line end within reach: the next 1,023 characters form a line.
        const size_t taken = std::min(window, kIniMaxLineLength);
        line = std::string_view(start, taken);
        position += taken;
        return true;
    }
    line = std::string_view(start, static_cast<size_t>(end - start));
    position += line.size() + 1;
    if (*end == '\r' && position < length && text[position] == '\n') {
        ++position;
    }
    return true;
}

int IniIsCommentLine(std::string_view line)
{
    return line.size() > 2 && line.starts_with("# ") ? 1 : 0;
}

int IniIsSectionLine(std::string_view line)
{
    return line.size() > 1 && line.front() == '[' && line.back() == ']' ? 1 : 0;
}

int IniIsKeyLine(std::string_view line)
{
    return line.find('=') != std::string_view::npos ? 1 : 0;
}

int IniParseText(IniDocument* document, const char* text, size_t length)
{
    if (document == nullptr || text == nullptr || length == 0 || text[0] != '[') {
        return 0;
    }
    IniSection* section = nullptr;
    // The comment block being read: it belongs to the next section or key line.
    std::optional<std::string> block;
    size_t position = 0;
    std::string_view line;
    while (IniReadLine(text, length, position, line)) {
        if (IniIsCommentLine(line)) {
            if (block) {
                block->append("\r\n");
            } else {
                block.emplace();
            }
            block->append(line.substr(2));
        } else if (IniIsSectionLine(line)) {
            section = &IniObtainSection(*document, SectionName(line));
            if (block) {
                section->comment = std::move(block);
            }
            block.reset();
        } else if (IniIsKeyLine(line)) {
            // Key lines before the first section are ignored, with their comment.
            if (section != nullptr) {
                IniKey& key = StoreKeyLine(*section, line);
                if (block) {
                    key.comment = std::move(block);
                }
            }
            block.reset();
        } else if (block) {
            block->append("\r\n");
            block->append(line);
        }
    }
    return 1;
}

int IniLoadFile(IniDocument* document, const char* path)
{
    UtilText data;
    size_t length = 0;
    if (document == nullptr || !ReadWholeFile(path, data, length)) {
        return 0;
    }
    return IniParseText(document, data.get(), length);
}

} // namespace lumidoc::util
