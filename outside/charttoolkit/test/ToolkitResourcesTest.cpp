/*
 * Checks how the toolkit opens files and temporary files as resources and streams, and how its XML
 * reader walks a document. A resource is asked for by type, kind and path, and then gives a stream
 * for the bytes and an info object for path and folder. The XML tests put their text into a memory
 * stream and query the reader made from it for its root node. Both halves also pin down the result
 * code for each kind of refused input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/StreamBytes.h"
#include "tests/TestSupport.h"

using namespace sdk;
using namespace sdk::base;
namespace fs = std::filesystem;

namespace {

// Goes through the narrow form of the path, so it suits the plain ASCII names used in these tests.
SDKString Wide(const fs::path& path) { return SDKStringCreateA(path.string()); }

// Reads at most 1 << 20 bytes (1 MiB). A failed read gives "<failed>", which equals none of the
// expected texts, so the comparison at the caller fails visibly.
std::string ReadAll(ISDKStream& stream)
{
    const auto bytes = ReadToEnd(stream, 1 << 20);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string("<failed>");
}

// Gives the root node, or null if no reader could be made; `result` then tells why.
SDKRefPtr<ISDKXMLNode> ParseXml(const std::string& text, SDKResult* result = nullptr)
{
    std::vector<std::byte> bytes(text.size());
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
    SDKRefPtr<ISDKStream> stream;
    CreateMemoryStream(std::move(bytes), stream.put());
    SDKRefPtr<ISDKComponent> reader;
    const SDKResult rc = SDKCreateResourceReader(stream.get(), kReaderXml, reader.put());
    if (result) *result = rc;
    SDKRefPtr<ISDKXMLNode> node;
    if (reader) QueryAs(reader.get(), node);
    return node;
}

// Elements nested `depth` deep.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

}  // namespace

TEST(ToolkitResources, FilesAreReadAndTellTheirFolder)
{
    korvan::test::TempProgramFolder folder;
    const fs::path file = folder.write("portrayal/s52/s52.pct", "<portrayal/>");
    SDKRefPtr<ISDKResource> resource;
    ASSERT_EQ(SDKGetResource(u"file-system", u"entity", Wide(file), 0, 0, resource.put()), SDK_OK);
    SDKRefPtr<ISDKStream> stream;
    ASSERT_EQ(resource->OpenStream(kStreamRead, 0, stream.put()), SDK_OK);
    EXPECT_EQ(ReadAll(*stream), "<portrayal/>");
    uint32_t written = 0;
    // Files of this type are read-only both ways: an open read stream refuses to write, and
    // opening for writing is refused as well.
    EXPECT_EQ(stream->Write("x", 1, &written), SDK_E_CANNOT_PERFORM);
    EXPECT_EQ(resource->OpenStream(kStreamWrite, 0, stream.put()), SDK_E_CANNOT_PERFORM);
    SDKRefPtr<ISDKResourceInfo> info;
    ASSERT_EQ(resource->GetResourceInfo(info.put()), SDK_OK);
    SDKString text;
    ASSERT_EQ(info->GetFolder(&text), SDK_OK);
    // The folder is given without the file name and without a closing separator.
    EXPECT_EQ(SDKStringToNarrow(text), (folder.path() / "portrayal/s52").string());

    const struct {
        std::u16string type, kind, path;
        SDKResult result;
        const char* legend;
    } refused[] = {
        {u"file-system", u"entity", Wide(folder.path() / "none.pct"), SDK_E_NOT_FOUND, "a missing file"},
        {u"file-system", u"entity", Wide(folder.path() / "portrayal"), SDK_E_NOT_FOUND, "a folder"},
        {u"file-system", u"entity", u"portrayal/s52/s52.pct", SDK_E_ARGUMENT, "a relative path"},
        {u"file-system", u"folder", Wide(file), SDK_E_ARGUMENT, "another kind"},
        {u"http", u"entity", Wide(file), SDK_E_ARGUMENT, "another type"},
        {u"file-system-temporary", u"entity", u"../x", SDK_E_ARGUMENT, "a temporary name with a separator"},
        {u"file-system-temporary", u"entity", u"", SDK_E_ARGUMENT, "an empty temporary name"},
    };
    // A proper request for something that is no existing file gives SDK_E_NOT_FOUND; a request
    // that is malformed in type, kind or path gives SDK_E_ARGUMENT.
    for (const auto& row : refused) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(SDKGetResource(row.type, row.kind, row.path, 0, 0, resource.put()), row.result);
        // The handle still held the file from above when the first row ran, so a refusal must
        // leave it empty and not with the old resource.
        EXPECT_FALSE(resource);
    }
}

TEST(ToolkitResources, LinksAreNotOpened)
{
    korvan::test::TempProgramFolder folder;
    const fs::path target = folder.write("secret.txt", "secret");
    const fs::path link = folder.path() / "link.pct";
    fs::create_symlink(target, link);
    SDKRefPtr<ISDKResource> resource;
    // Asking for the resource succeeds; the link is refused only when the stream is opened. The
    // target is an ordinary file in the same folder, so it is the link itself that counts, not
    // where it leads.
    ASSERT_EQ(SDKGetResource(u"file-system", u"entity", Wide(link), 0, 0, resource.put()), SDK_OK);
    SDKRefPtr<ISDKStream> stream;
    EXPECT_EQ(resource->OpenStream(kStreamRead, 0, stream.put()), SDK_E_NOT_FOUND);
}

// The inner block ends the life of every handle to the file, while `path` outlives it for the last
// check.
TEST(ToolkitResources, TemporaryFilesAreWrittenAndGoWithTheirLastReference)
{
    fs::path path;
    {
        SDKRefPtr<ISDKResource> resource;
        ASSERT_EQ(SDKGetResource(u"file-system-temporary", u"entity", u"aio_tif", 0, 0, resource.put()), SDK_OK);
        SDKRefPtr<ISDKResourceInfo> info;
        ASSERT_EQ(resource->GetResourceInfo(info.put()), SDK_OK);
        SDKString text;
        ASSERT_EQ(info->GetPath(&text), SDK_OK);
        path = SDKStringToNarrow(text);
        // Only the start of the file name is the name asked for; the rest is left open.
        EXPECT_TRUE(path.filename().string().starts_with("aio_tif"));
        SDKRefPtr<ISDKStream> stream;
        ASSERT_EQ(resource->OpenStream(kStreamWrite, 0, stream.put()), SDK_OK);
        resource.reset();  // the stream keeps the file
        uint32_t written = 0;
        // The length is passed because the fourth byte is a zero, where a plain C string would end
        // after three.
        ASSERT_EQ(stream->Write("II*\0", 4, &written), SDK_OK);
        EXPECT_EQ(written, 4u);
        uint64_t size = 0;
        ASSERT_EQ(stream->GetSize(&size), SDK_OK);
        EXPECT_EQ(size, 4u);
        // Writing left the position at 4, behind the last byte, so reading has to start over from
        // 0.
        ASSERT_EQ(stream->Seek(0, kSeekSet, nullptr), SDK_OK);
        EXPECT_EQ(ReadAll(*stream), std::string("II*\0", 4));
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(ToolkitXml, WalksChildElementsByNameAndReadsTheirText)
{
    const auto root = ParseXml(
        "<?xml version=\"1.0\"?>\n<portrayal version=\"2\"><symbol_sets_path> s52.psc </symbol_sets_path>"
        "<symbol_set><path>aio&amp;.psc</path></symbol_set><symbol_set><path>second</path></symbol_set></portrayal>");
    ASSERT_TRUE(root);
    SDKString text;
    ASSERT_EQ(root->GetName(&text), SDK_OK);
    EXPECT_EQ(text, u"portrayal");
    ASSERT_EQ(root->GetAttribute(u"version", &text), SDK_OK);
    EXPECT_EQ(text, u"2");
    EXPECT_EQ(root->GetAttribute(u"none", &text), SDK_E_NOT_FOUND);
    SDKRefPtr<ISDKXMLNode> node;
    ASSERT_EQ(root->GetChildElement(u"symbol_sets_path", node.put()), SDK_OK);
    ASSERT_EQ(node->GetText(&text), SDK_OK);
    // The blanks around the text in the document are trimmed.
    EXPECT_EQ(text, u"s52.psc");
    // Two children have this name and the first is given: its path is "aio&amp;.psc", with the
    // entity decoded below.
    ASSERT_EQ(root->GetChildElement(u"symbol_set", node.put()), SDK_OK);
    SDKRefPtr<ISDKXMLNode> path;
    ASSERT_EQ(node->GetChildElement(u"path", path.put()), SDK_OK);
    node.reset();
    ASSERT_EQ(path->GetText(&text), SDK_OK);  // the node keeps its document
    EXPECT_EQ(text, u"aio&.psc");
    uint32_t count = 0;
    ASSERT_EQ(root->GetChildCount(&count), SDK_OK);
    // One symbol_sets_path and two symbol_set; the attribute is not counted. Valid indexes are
    // therefore 0 to 2 and GetChild(3) is refused.
    EXPECT_EQ(count, 3u);
    // Element names are compared with regard to case.
    EXPECT_EQ(root->GetChildElement(u"Symbol_Set", node.put()), SDK_E_NOT_FOUND);
    EXPECT_EQ(root->GetChild(3, node.put()), SDK_E_ARGUMENT);
}

TEST(ToolkitXml, RefusesDocumentsThatAreNotWellFormed)
{
    const struct {
        std::string text;
        const char* legend;
    } rows[] = {
        {"", "empty"},
        {"<portrayal><path></portrayal>", "unclosed element"},
        {"not xml at all", "no element"},
        {"<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><p>&e;</p>", "an external entity"},
        {Nested(300), "nested too deep"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        // Starts as SDK_OK so that the check also fails if ParseXml leaves it unset.
        SDKResult result = SDK_OK;
        EXPECT_FALSE(ParseXml(row.text, &result));
        EXPECT_EQ(result, SDK_E_SOURCE);
    }
    // UTF-16 with a byte-order mark, as the program writes its XML files.
    const std::u16string utf16 = u"\xFEFF<portrayal><path>\u00e9</path></portrayal>";
    // Two bytes for each UTF-16 unit, taken as they lie in memory; the byte-order mark in front
    // tells the reader their order.
    const auto node = ParseXml(std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2));
    ASSERT_TRUE(node);
    SDKRefPtr<ISDKXMLNode> path;
    ASSERT_EQ(node->GetChildElement(u"path", path.put()), SDK_OK);
    SDKString text;
    path->GetText(&text);
    EXPECT_EQ(text, u"\u00e9");
}
