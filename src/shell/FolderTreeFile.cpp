#include "shell/FolderTreeFile.h"

#include "platform/kernel/Kernel.h"
#include "platform/messages/TextBytes.h"
#include "platform/util/ReplacingFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace {

constexpr const char* kFolderTreeDeclaration = "<?xml version='1.0' encoding='Shift_JIS'?>\r\n";

void FolderTreeTraceXmlError(void* /*context*/, xmlErrorPtr error)
{
    if (error != nullptr) {
        OsTracePrintf("filetree.xml: line %d: %s", error->line, error->message != nullptr ? error->message : "\n");
    }
}

// libxml2 reports some errors (those of its encoding converters) without a
// parser context, through the thread's error handlers, which print on stderr
// whatever the parse options say: while it lives, this object installs a
// structured handler that sends every error of the thread to the program's
// trace, and then puts the previous handler back.
class FolderTreeXmlErrors {
public:
    FolderTreeXmlErrors() : savedHandler_(xmlStructuredError), savedContext_(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(nullptr, &FolderTreeTraceXmlError);
    }
    ~FolderTreeXmlErrors() { xmlSetStructuredErrorFunc(savedContext_, savedHandler_); }
    FolderTreeXmlErrors(const FolderTreeXmlErrors&) = delete;
    FolderTreeXmlErrors& operator=(const FolderTreeXmlErrors&) = delete;

private:
    xmlStructuredErrorFunc savedHandler_;
    void* savedContext_;
};

struct FolderTreeIconv {
    FolderTreeIconv() : handle(iconv_open("CP932", "UTF-8")) {}
    ~FolderTreeIconv()
    {
        if (handle != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(handle);
        }
    }
    FolderTreeIconv(const FolderTreeIconv&) = delete;
    FolderTreeIconv& operator=(const FolderTreeIconv&) = delete;
    iconv_t handle;
};

void FolderTreeWriteNodes(const std::vector<FolderTreeNode>& nodes, const char* element, std::string& out)
{
    for (const FolderTreeNode& node : nodes) {
        out += '<';
        out += element;
        out += " name=\"" + EncodeFolderTreeAttribute(node.name) + '"';
        if (node.children.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        FolderTreeWriteNodes(node.children, "folder", out);
        out += "</";
        out += element;
        out += '>';
    }
}

void FolderTreeReadNodes(xmlNode* parent, const char* element, std::vector<FolderTreeNode>& nodes)
{
    for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(child->name), element) != 0) {
            continue;
        }
        for (xmlAttr* attribute = child->properties; attribute != nullptr; attribute = attribute->next) {
            if (std::strcmp(reinterpret_cast<const char*>(attribute->name), "name") != 0) {
                continue;
            }
            xmlChar* value = xmlNodeListGetString(child->doc, attribute->children, 1);
            FolderTreeNode node{value != nullptr ? reinterpret_cast<const char*>(value) : "", {}};
            xmlFree(value);
            FolderTreeReadNodes(child, "folder", node.children);
            nodes.push_back(std::move(node));
            break; // the first "name" attribute decides
        }
    }
}

} // namespace

std::string EncodeFolderTreeAttribute(const std::string& utf8)
{
    static thread_local FolderTreeIconv converter;
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 0;
        char32_t code = lumidoc::messages::DecodeUtf8Character(utf8, at, length);
        std::string sequence = utf8.substr(at, length);
        if (code == lumidoc::messages::kMalformedUtf8) {
            code = 0xFFFD;
            sequence = "\xEF\xBF\xBD";
        }
        at += length;
        switch (code) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        char converted[8] = {};
        char* input = const_cast<char*>(sequence.data());
        size_t inputLeft = sequence.size();
        char* output = converted;
        size_t outputLeft = sizeof converted;
        if (code >= 0x20 && converter.handle != reinterpret_cast<iconv_t>(-1) &&
            iconv(converter.handle, &input, &inputLeft, &output, &outputLeft) != static_cast<size_t>(-1)) {
            out.append(converted, sizeof converted - outputLeft);
        } else {
            if (converter.handle != reinterpret_cast<iconv_t>(-1)) {
                iconv(converter.handle, nullptr, nullptr, nullptr, nullptr); // reset after a failure
            }
            out += "&#" + std::to_string(static_cast<uint32_t>(code)) + ';';
        }
    }
    return out;
}

std::string FormatFolderTreeXml(const std::vector<FolderTreeNode>& drives)
{
    std::string out = kFolderTreeDeclaration;
    if (drives.empty()) {
        out += "<root/>\r\n";
        return out;
    }
    out += "<root>";
    FolderTreeWriteNodes(drives, "drive", out);
    out += "</root>\r\n";
    return out;
}

bool WriteFolderTreeFile(const std::string& hostPath, const std::vector<FolderTreeNode>& drives)
{
    const std::string text = FormatFolderTreeXml(drives);
    return lumidoc::util::ReplaceHostFileContents(hostPath, text.data(), text.size());
}

bool ReadFolderTreeFile(const std::string& hostPath, std::vector<FolderTreeNode>& drives)
{
    drives.clear();
    const FolderTreeXmlErrors errors;
    // No network, no entity substitution, no DTD loading.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(xmlReadFile(hostPath.c_str(), nullptr, options), xmlFreeDoc);
    if (!document) {
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr) {
        return false;
    }
    FolderTreeReadNodes(root, "drive", drives);
    return true;
}
