// The toolkit's XML reader: a whole stream read into a tree of elements, each answered as an
// "ISDKXMLNode" that keeps the document alive.
#include <QXmlStreamReader>

#include <memory>
#include <vector>

#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/StreamBytes.h"

namespace sdk::base {

namespace {

// Limit given to ReadToEnd: 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB.
constexpr std::size_t kMostBytes = 16u << 20;
// Elements open at once: a start tag with 256 already open ends the parse. This also bounds the
// recursion in which an Element's destructor frees its children.
constexpr int kDeepest = 256;

struct Element {
    SDKString name;
    SDKString text;
    std::vector<std::pair<SDKString, SDKString>> attributes;
    std::vector<std::unique_ptr<Element>> children;
};

SDKString Units(QStringView text) { return SDKString(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

// The document element, or none for text that is not well-formed, nests too deep or declares a
// document type (entities of its own are never expanded).
std::unique_ptr<Element> Parse(const std::vector<std::byte>& bytes)
{
    QXmlStreamReader reader(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    std::unique_ptr<Element> root;
    std::vector<Element*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kDeepest) return nullptr;
            auto element = std::make_unique<Element>();
            // name() gives the local name without its prefix, here and for attributes, so
            // attributes that differ only in prefix are stored under one name.
            element->name = Units(reader.name());
            for (const auto& attribute : reader.attributes())
                element->attributes.emplace_back(Units(attribute.name()), Units(attribute.value()));
            // Taken before the move: ownership passes to root or to the parent, but the Element
            // itself stays where it is, even when a children vector grows.
            Element* raw = element.get();
            if (open.empty()) {
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement: open.pop_back(); break;
        case QXmlStreamReader::Characters:
            // Pieces of text are joined per element: if a holds x, then a child b holding y, then
            // z, a gets "xz" and b gets "y".
            if (!open.empty()) open.back()->text += Units(reader.text());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference: return nullptr;
        default: break;
        }
    }
    // atEnd() is also true after an error, so a document cut off halfway leaves the loop with root
    // already set and is refused only here.
    if (reader.hasError() || !root) return nullptr;
    return root;
}

SDKString Trimmed(const SDKString& text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A read-only view of one element. element_ points into the tree that document_ owns, so a child
// Node stays usable after the Node it came from is released.
class Node final : public ComponentImpl<ISDKXMLNode> {
public:
    Node(std::shared_ptr<const Element> document, const Element* element) : document_(std::move(document)), element_(element) {}
    SDKResult GetName(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = element_->name;
        return SDK_OK;
    }
    SDKResult GetChildElement(std::u16string_view name, ISDKXMLNode** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        // Looks at direct children only, in document order; of several with one name the first is
        // answered, and GetChildCount with GetChild reaches the others.
        for (const auto& child : element_->children)
            if (child->name == name) return Child(child.get(), out);
        return SDK_E_NOT_FOUND;
    }
    SDKResult GetChildCount(uint32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = static_cast<uint32_t>(element_->children.size());
        return SDK_OK;
    }
    SDKResult GetChild(uint32_t index, ISDKXMLNode** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (index >= element_->children.size()) return SDK_E_ARGUMENT;
        return Child(element_->children[index].get(), out);
    }
    SDKResult GetText(SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = Trimmed(element_->text);
        return SDK_OK;
    }
    SDKResult GetAttribute(std::u16string_view name, SDKString* out) override
    {
        if (!out) return SDK_E_POINTER;
        // A missing attribute leaves *out as the caller had it, unlike GetChildElement, which
        // clears it first.
        for (const auto& [key, value] : element_->attributes)
            if (key == name) {
                *out = value;
                return SDK_OK;
            }
        return SDK_E_NOT_FOUND;
    }

private:
    SDKResult Child(const Element* element, ISDKXMLNode** out) { return HandOut<ISDKXMLNode>(new Node(document_, element), out); }
    std::shared_ptr<const Element> document_;
    const Element* element_;
};

}  // namespace

SDKResult SDKCreateResourceReader(ISDKStream* stream, int32_t kind, ISDKComponent** out)
{
    if (!out || !stream) return SDK_E_POINTER;
    *out = nullptr;
    if (kind != kReaderXml) return SDK_E_ARGUMENT;
    const auto bytes = ReadToEnd(*stream, kMostBytes);
    if (!bytes) return SDK_E_SOURCE;
    std::shared_ptr<const Element> document = Parse(*bytes);
    if (!document) return SDK_E_SOURCE;
    // The root's Node shares ownership of the tree; the reference added here is the caller's to
    // release.
    auto* node = new Node(document, document.get());
    node->AddRef();
    *out = node;
    return SDK_OK;
}

}  // namespace sdk::base
