#pragma once
// An INI document in memory: sections, each with keys, each with its values
// (the plain value under the sub-key "" and one value per "key[sub]" line).
// Sections, keys and values keep the order in which they were first read or
// set; names are compared byte for byte (case and blanks count). Lookups go
// through hash indexes, so documents of many thousand keys stay fast.
//
// The functions take a document pointer and do nothing (returning null or 0)
// for a null document, section or key.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumidoc::util {

struct IniValue {
    std::string subKey;              // "" for the plain value
    std::optional<std::string> text; // absent after a line "key="
};

// Open-addressing index from a node's name to the node: lookups stay O(1)
// without a heap node per entry. Removals rebuild it (Clear, then Insert).
template <typename Node>
class IniNameIndex {
public:
    Node* Find(std::string_view name) const
    {
        if (slots_.empty()) {
            return nullptr;
        }
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == nullptr || slots_[i]->name == name) {
                return slots_[i];
            }
        }
    }
    void Insert(Node* node)
    {
        if ((count_ + 1) * 2 > slots_.size()) {
            std::vector<Node*> old = std::move(slots_);
            slots_.assign(std::max<size_t>(8, old.size() * 2), nullptr);
            for (Node* entry : old) {
                if (entry != nullptr) {
                    Place(entry);
                }
            }
        }
        Place(node);
        ++count_;
    }
    void Clear()
    {
        slots_.clear();
        count_ = 0;
    }

private:
    void Place(Node* node)
    {
        const size_t mask = slots_.size() - 1;
        size_t i = std::hash<std::string_view>{}(node->name) & mask;
        while (slots_[i] != nullptr) {
            i = (i + 1) & mask;
        }
        slots_[i] = node;
    }

    std::vector<Node*> slots_; // a power of two, at most half full
    size_t count_ = 0;
};

struct IniKey {
    std::string name;
    std::optional<std::string> comment; // lines separated by CR LF, without "# "
    std::list<IniValue> values;         // a list keeps every text in place
};

struct IniSection {
    std::string name;
    std::optional<std::string> comment;
    std::vector<std::unique_ptr<IniKey>> keys;
    IniNameIndex<IniKey> keyIndex;
};

struct IniDocument {
    std::optional<std::string> comment; // the document's own; never written
    std::vector<std::unique_ptr<IniSection>> sections;
    IniNameIndex<IniSection> sectionIndex;
};

std::unique_ptr<IniDocument> IniCreate();

// Finds a child by name; null when missing (or for a null name or parent).
IniSection* IniFindSection(const IniDocument* document, const char* name);
IniKey* IniFindKey(const IniSection* section, const char* name);
IniValue* IniFindValue(IniKey* key, const char* subKey);
// Finds a child by name, else appends it last.
IniSection& IniObtainSection(IniDocument& document, std::string_view name);
IniKey& IniObtainKey(IniSection& section, std::string_view name);
IniValue& IniObtainValue(IniKey& key, std::string_view subKey);

// 1 when the section exists and holds the key.
int IniHasKey(const IniDocument* document, const char* section, const char* key);
// The key's plain value, owned by the document and valid until that value is
// changed or the document goes; null when anything is missing.
const char* IniGetString(const IniDocument* document, const char* section, const char* key);
// The plain value through ParseDecimal; 0 when missing.
int32_t IniGetInt(const IniDocument* document, const char* section, const char* key);
// Set the plain value (a null value makes it absent), creating section and key.
void IniSetString(IniDocument* document, const char* section, const char* key, const char* value);
void IniSetInt(IniDocument* document, const char* section, const char* key, int32_t value);
// As IniSetString for the value of a sub-key (null: the plain value).
void IniSetSubValue(IniDocument* document, const char* section, const char* key, const char* subKey,
                    const char* value);
// The comment of the key, of the section (key null) or of the document (both
// null); creates what is missing. A null comment removes it.
void IniSetComment(IniDocument* document, const char* section, const char* key, const char* comment);
// Removes the key with its values and comment; the other keys keep their order.
void IniRemoveKey(IniDocument* document, const char* section, const char* key);

} // namespace lumidoc::util
