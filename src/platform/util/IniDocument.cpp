#include "platform/util/IniDocument.h"

#include "platform/util/TextUtil.h"

#include <algorithm>
#include <cstdio>

namespace lumidoc::util {
namespace {

std::optional<std::string> CopyOf(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

IniValue* FindPlainValue(const IniDocument* document, const char* section, const char* key)
{
    return IniFindValue(IniFindKey(IniFindSection(document, section), key), "");
}

// Finds the node of the name, else appends a new one and indexes it.
template <typename Node>
Node& ObtainNode(std::vector<std::unique_ptr<Node>>& nodes, IniNameIndex<Node>& index, std::string_view name)
{
    if (Node* found = index.Find(name)) {
        return *found;
    }
    auto& node = nodes.emplace_back(std::make_unique<Node>());
    node->name = name;
    index.Insert(node.get());
    return *node;
}

} // namespace

std::unique_ptr<IniDocument> IniCreate()
{
    return std::make_unique<IniDocument>();
}

IniSection* IniFindSection(const IniDocument* document, const char* name)
{
    if (document == nullptr || name == nullptr) {
        return nullptr;
    }
    return document->sectionIndex.Find(name);
}

IniKey* IniFindKey(const IniSection* section, const char* name)
{
    if (section == nullptr || name == nullptr) {
        return nullptr;
    }
    return section->keyIndex.Find(name);
}

IniValue* IniFindValue(IniKey* key, const char* subKey)
{
    if (key == nullptr || subKey == nullptr) {
        return nullptr;
    }
    for (IniValue& value : key->values) {
        if (value.subKey == subKey) {
            return &value;
        }
    }
    return nullptr;
}

IniSection& IniObtainSection(IniDocument& document, std::string_view name)
{
    return ObtainNode(document.sections, document.sectionIndex, name);
}

IniKey& IniObtainKey(IniSection& section, std::string_view name)
{
    return ObtainNode(section.keys, section.keyIndex, name);
}

IniValue& IniObtainValue(IniKey& key, std::string_view subKey)
{
    for (IniValue& value : key.values) {
        if (value.subKey == subKey) {
            return value;
        }
    }
    IniValue& value = key.values.emplace_back();
    value.subKey = subKey;
    return value;
}

int IniHasKey(const IniDocument* document, const char* section, const char* key)
{
    return IniFindKey(IniFindSection(document, section), key) != nullptr ? 1 : 0;
}

const char* IniGetString(const IniDocument* document, const char* section, const char* key)
{
    const IniValue* value = FindPlainValue(document, section, key);
    return value != nullptr && value->text ? value->text->c_str() : nullptr;
}

int32_t IniGetInt(const IniDocument* document, const char* section, const char* key)
{
    return ParseDecimal(IniGetString(document, section, key));
}

void IniSetString(IniDocument* document, const char* section, const char* key, const char* value)
{
    IniSetSubValue(document, section, key, nullptr, value);
}

void IniSetInt(IniDocument* document, const char* section, const char* key, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    IniSetString(document, section, key, text);
}

void IniSetSubValue(IniDocument* document, const char* section, const char* key, const char* subKey,
                    const char* value)
{
    if (document == nullptr || section == nullptr || key == nullptr) {
        return;
    }
    IniKey& node = IniObtainKey(IniObtainSection(*document, section), key);
    IniObtainValue(node, subKey != nullptr ? subKey : "").text = CopyOf(value);
}

void IniSetComment(IniDocument* document, const char* section, const char* key, const char* comment)
{
    if (document == nullptr) {
        return;
    }
    if (section == nullptr) {
        if (key == nullptr) {
            document->comment = CopyOf(comment);
        }
        return;
    }
    IniSection& sectionNode = IniObtainSection(*document, section);
    if (key == nullptr) {
        sectionNode.comment = CopyOf(comment);
    } else {
        IniObtainKey(sectionNode, key).comment = CopyOf(comment);
    }
}

void IniRemoveKey(IniDocument* document, const char* section, const char* key)
{
    IniSection* sectionNode = IniFindSection(document, section);
    IniKey* keyNode = IniFindKey(sectionNode, key);
    if (keyNode == nullptr) {
        return;
    }
    std::erase_if(sectionNode->keys, [keyNode](const auto& entry) { return entry.get() == keyNode; });
    sectionNode->keyIndex.Clear();
    for (const auto& key : sectionNode->keys) {
        sectionNode->keyIndex.Insert(key.get());
    }
}

} // namespace lumidoc::util
