#pragma once
// The toolkit's resources, streams and XML reader.
//
// A resource is named by a type, a kind and a path. Type "file-system" with kind "entity" is an
// existing file at an absolute path, opened for reading. Type "file-system-temporary" with kind
// "entity" is a new empty file of the toolkit's own in the system's temporary folder, its name
// beginning with the path given (a bare name such as "aio_tif"); it can be written and read and is
// removed when its last reference goes. A resource opens a stream and tells where its file is.
//
// SDKCreateResourceReader with kind 1 reads a whole stream as an XML document (UTF-8, or UTF-16
// with a byte-order mark) without a document type declaration; the reader answers "ISDKXMLNode"
// for its document element.

#include <cstdint>
#include <string_view>

#include "outside/charttoolkit/SdkComponent.h"
#include "outside/charttoolkit/SdkValues.h"

namespace sdk::base {

inline constexpr int32_t kStreamRead = 1;   // OpenStream mode: read from the start
inline constexpr int32_t kStreamWrite = 2;  // OpenStream mode: write (temporary files only)
inline constexpr int32_t kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2;
inline constexpr int32_t kReaderXml = 1;

class ISDKStream : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDKStream";
    // Up to `size` bytes into `buffer`; `read` gets the count (0 at the end). SDK_E_POINTER for a
    // null buffer or count.
    virtual SDKResult Read(void* buffer, uint32_t size, uint32_t* read) = 0;
    // SDK_E_CANNOT_PERFORM on a stream opened for reading.
    virtual SDKResult Write(const void* buffer, uint32_t size, uint32_t* written) = 0;
    // Moves to `offset` from the start, the current place or the end; `position` (may be null)
    // gets the new place. SDK_E_ARGUMENT before the start.
    virtual SDKResult Seek(int64_t offset, int32_t origin, uint64_t* position) = 0;
    virtual SDKResult GetSize(uint64_t* size) = 0;
};

class ISDKResourceInfo : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDKResourceInfo";
    // The file's full path, and the folder that holds it (without a trailing separator).
    virtual SDKResult GetPath(SDKString* out) = 0;
    virtual SDKResult GetFolder(SDKString* out) = 0;
};

class ISDKResource : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDKResource";
    // `mode` kStreamRead or kStreamWrite, `reserved` 0. SDK_E_NOT_FOUND when the file is gone.
    virtual SDKResult OpenStream(int32_t mode, int32_t reserved, ISDKStream** out) = 0;
    virtual SDKResult GetResourceInfo(ISDKResourceInfo** out) = 0;
};

class ISDKXMLNode : public ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDKXMLNode";
    // The element's name (without a namespace prefix).
    virtual SDKResult GetName(SDKString* out) = 0;
    // The first child element of that name; SDK_E_NOT_FOUND when there is none.
    virtual SDKResult GetChildElement(std::u16string_view name, ISDKXMLNode** out) = 0;
    // The child elements in document order.
    virtual SDKResult GetChildCount(uint32_t* out) = 0;
    virtual SDKResult GetChild(uint32_t index, ISDKXMLNode** out) = 0;
    // The element's own text, entities resolved and blanks at both ends taken off.
    virtual SDKResult GetText(SDKString* out) = 0;
    // An attribute's value; SDK_E_NOT_FOUND when the element has none of that name.
    virtual SDKResult GetAttribute(std::u16string_view name, SDKString* out) = 0;
};

// `reserved1` and `reserved2` must be 0. SDK_E_ARGUMENT for an unknown type or kind, a relative
// path (files) or a name with a separator (temporary files); SDK_E_NOT_FOUND for a file that is
// not there or is no regular file.
SDKResult SDKGetResource(std::u16string_view type, std::u16string_view kind, std::u16string_view path, int32_t reserved1,
                         int32_t reserved2, ISDKResource** out);
// Reads the stream from its current place to its end. SDK_E_ARGUMENT for a kind other than
// kReaderXml; SDK_E_SOURCE for a document that is not well-formed XML or longer than 16 MiB.
SDKResult SDKCreateResourceReader(ISDKStream* stream, int32_t kind, ISDKComponent** out);

}  // namespace sdk::base
