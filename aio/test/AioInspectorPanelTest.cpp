// The inspector panel without a window: the ordering of the picked notices, the centre of a
// notice's bounds, attribute values as shown, and the files an attribute names (read once per
// pick, names that leave the database refused with a note).

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "aio/inspector/EcsAioInspectorPanel.h"

namespace navtor {
namespace {

using namespace sdk;

// Builds a notice holding at most one attribute, its name. With an empty name the notice gets no
// attributes and nameIndex keeps its default, which is how the sort test makes unnamed notices.
aio_info::Feature Named(uint32_t code, std::u16string name)
{
    aio_info::Feature f;
    f.code = code;
    if (!name.empty()) {
        aio_info::Attribute a;
        a.code = aio_info::kObjectName;
        a.text = std::move(name);
        f.attributes.push_back(a);
        // The index is a position in attributes, and the name just pushed is the sole entry.
        f.nameIndex = 0;
    }
    return f;
}

TEST(AioInspectorPanel, FeaturesSortByNameAndClassAndTheSortEndsForAMix)
{
    // The class codes are chosen to disagree with the names: by code the order would be Buoy 2,
    // Buoy, Alpha, Zeta. The expected list therefore shows that the name decides first, and that a
    // name which is the beginning of another ("Buoy", "Buoy 2") comes before it.
    std::vector<aio_info::Feature> named{Named(9, u"Zeta"), Named(1, u"Buoy 2"), Named(5, u"Alpha"), Named(2, u"Buoy")};
    SortFeatures(named);
    std::vector<std::u16string> order;
    for (const auto& f : named) order.push_back(f.attributes[0].text);
    EXPECT_EQ(order, (std::vector<std::u16string>{u"Alpha", u"Buoy", u"Buoy 2", u"Zeta"}));
    // Named and unnamed mixed: the ordering is not transitive; the sort stays in the list.
    std::vector<aio_info::Feature> mixed;
    // Every third notice, starting with i = 0, is unnamed and has i as its code. The others get
    // code 21385 or 21386 and a one-letter name running down from z, so i = 1 gives "y" and i = 28
    // gives "x". Names and codes repeat many times over the 500 entries. Just the count is checked
    // afterwards, because such a mix has no single right order.
    for (uint32_t i = 0; i < 500; ++i) mixed.push_back(i % 3 ? Named(21384 + i % 3, std::u16string(1, char16_t(u'z' - i % 26))) : Named(i, u""));
    SortFeatures(mixed);
    EXPECT_EQ(mixed.size(), 500u);
}

TEST(AioInspectorPanel, RectangleCentres)
{
    // Rectangles are given as west, south, east, north. In the first case east is less than west,
    // so the rectangle crosses the 180 degree meridian: -179.5 counts as 180.5 and the centre is
    // 180, where a plain average would give 0. The last case is a single point, which is its own
    // centre.
    const struct {
        GeoRectDeg rect;
        double lon, lat;
    } cases[] = {
        {{179.5, 50, -179.5, 52}, 180, 51},
        {{10, 50, 20, 52}, 15, 51},
        {{10, 50, 10, 50}, 10, 50},
    };
    for (const auto& c : cases) {
        const GeoPointDeg centre = GeoRectCentre(c.rect);
        EXPECT_DOUBLE_EQ(centre.lon, c.lon);
        EXPECT_DOUBLE_EQ(centre.lat, c.lat);
    }
}

class FakeListedValue final : public ComponentImpl<gdb::IClassListedValue> {
public:
    explicit FakeListedValue(std::u16string n) : name_(std::move(n)) {}
    SDKResult GetName(SDKString* out) override
    {
        *out = name_;
        return SDK_OK;
    }

private:
    std::u16string name_;
};

// An attribute class listing 1 red and 3 buoy.
class FakeAttributeClass final : public ComponentImpl<gdb::IClass>, public gdb::IAttributeClass {
public:
    // The class has two interface bases, so both counting calls are forwarded to the one count
    // kept by ComponentImpl. A reference taken through either interface then keeps the same object
    // alive.
    int32_t AddRef() override { return ComponentImpl<gdb::IClass>::AddRef(); }
    int32_t Release() override { return ComponentImpl<gdb::IClass>::Release(); }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        // The cast matters because the result leaves as a void pointer: the IAttributeClass part
        // lies at its own address inside the object, and the caller can't correct a wrong one.
        if (id == MakeInterfaceId(gdb::IAttributeClass::kInterfaceName)) {
            *out = static_cast<gdb::IAttributeClass*>(this);
            // The caller receives a reference of its own and releases it later.
            AddRef();
            return SDK_OK;
        }
        return ComponentImpl<gdb::IClass>::QueryInterface(id, out);
    }
    SDKResult GetCode(int32_t* out) override { return *out = 1, SDK_OK; }
    SDKResult GetAcronym(SDKString* out) override { return *out = u"COLOUR", SDK_OK; }
    SDKResult GetName(SDKString* out) override { return *out = u"Colour", SDK_OK; }
    SDKResult GetValueKind(int32_t* out) override { return *out = 2, SDK_OK; }
    SDKResult GetListedValue(int64_t code, gdb::IClassListedValue** out) override
    {
        static const std::map<int64_t, std::u16string> listed{{1, u"red"}, {3, u"buoy"}};
        const auto it = listed.find(code);
        // An unlisted code is reported as not found; the value test relies on this to see 99 shown
        // as the plain number.
        if (it == listed.end()) return SDK_E_NOT_FOUND;
        return HandOut<gdb::IClassListedValue>(new FakeListedValue(it->second), out);
    }
};

class FakeAttribute final : public ComponentImpl<gdb::IAttribute> {
public:
    FakeAttribute(int32_t code, SDKAny value) : code_(code), value_(std::move(value)) {}
    SDKResult GetCode(int32_t* out) override { return *out = code_, SDK_OK; }
    SDKResult GetValue(SDKAny* out) override { return *out = value_, SDK_OK; }

private:
    int32_t code_;
    SDKAny value_;
};

// Packs the values into a one-dimensional SDK array of the given element type and wraps it in an
// SDKAny.
SDKAny ArrayOf(uint16_t type, std::vector<uint32_t> values)
{
    const uint32_t count = uint32_t(values.size());
    SDKArray* made = nullptr;
    EXPECT_EQ(SDKArrayCreate(type, 1, &count, &made), SDK_OK);
    const size_t size = SDKArrayElementSize(type);
    // Copies the low bytes of each 32-bit value, which relies on a little-endian machine: for
    // kUInt16 the value 3 is written as 03 00 at offset i * 2. Element types wider than four bytes
    // don't fit here, as the copy would read past the source value.
    for (size_t i = 0; i < values.size(); ++i) std::memcpy(&made->data[i * size], &values[i], size);
    SDKAny any;
    EXPECT_EQ(SDKAnyInitArray(SDKArrayPtr(made), &any), SDK_OK);
    return any;
}

TEST(AioInspectorPanel, AttributeValuesReadAsShown)
{
    SDKAny unknown;
    unknown.type = SDKAny::kBool;
    SDKAny null;
    null.type = SDKAny::kNull;
    // With a listing, a listed code reads as its name and an unlisted one as its number, also
    // element by element: {1, 4} gives "red, 4". The -1 stored as kUInt64 must print unsigned, as
    // 2^64 - 1. Reals show six significant digits, so 1234567 becomes 1.23457e+06. The kUInt32
    // array with a listing gives empty text, yet formatting still has to succeed.
    const struct {
        SDKAny value;
        bool listing;
        std::u16string text;
    } cases[] = {
        {SDKAnyInitInteger(SDKAny::kUInt8, 3), true, u"buoy"},
        {SDKAnyInitInteger(SDKAny::kUInt8, 99), true, u"99"},
        {SDKAnyInitInteger(SDKAny::kUInt8, 3), false, u"3"},
        {SDKAnyInitInteger(SDKAny::kInt32, -5), true, u"-5"},
        {SDKAnyInitInteger(SDKAny::kUInt64, -1), false, u"18446744073709551615"},
        {SDKAnyInitReal(SDKAny::kDouble, 12.5), false, u"12.5"},
        {SDKAnyInitReal(SDKAny::kDouble, 1234567), false, u"1.23457e+06"},
        {SDKAnyInitReal(SDKAny::kDouble, 0.00001), false, u"1e-05"},
        {SDKAnyInitString(u"Light extinguished"), false, u"Light extinguished"},
        {null, false, u"Undefined"},
        {unknown, false, u"Unknown"},
        {ArrayOf(SDKAny::kUInt8, {1, 4}), true, u"red, 4"},
        {ArrayOf(SDKAny::kUInt16, {2, 3, 5}), false, u"2, 3, 5"},
        {ArrayOf(SDKAny::kUInt32, {1, 2}), true, u""},
    };
    cEcsAioInspectorPanel panel(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const gdb::IAttributeSP attribute(new FakeAttribute(75, c.value));
        SDKRefPtr<gdb::IClass> listing;
        // Without a listing the pointer stays null, and 3 is then expected as "3" rather than
        // "buoy".
        if (c.listing) listing = SDKRefPtr<gdb::IClass>(new FakeAttributeClass);
        aio_info::Attribute record;
        ASSERT_TRUE(panel.FormatAttributeValue(attribute, listing, record));
        EXPECT_EQ(record.text, c.text);
    }
}

class FakeFile final : public ComponentImpl<gdb::IFileDataset> {
public:
    // The reported size is separate from the content, so a file can claim to be over the limit
    // without allocating that much.
    FakeFile(std::string content, uint64_t size) : content_(std::move(content)), size_(size) {}
    SDKResult GetName(SDKString* out) override { return *out = u"", SDK_OK; }
    SDKResult GetSize(uint64_t* out) override { return *out = size_, SDK_OK; }
    // Hands out a pointer into the object's own string, valid only while this file object lives.
    SDKResult GetContent(const uint8_t** data, uint64_t* size) override
    {
        *data = reinterpret_cast<const uint8_t*>(content_.data());
        *size = content_.size();
        return SDK_OK;
    }

private:
    std::string content_;
    uint64_t size_;
};

// A workspace of a few files, counting the opens.
class FakeWorkspace final : public ComponentImpl<gdb::IWorkspace> {
public:
    SDKResult GetProperty(int32_t, SDKAny*) override { return SDK_E_NOT_FOUND; }
    SDKResult GetWorkspaceFactory(gdb::IWorkspaceFactory**) override { return SDK_E_NOT_FOUND; }
    SDKResult GetCatalog(int32_t, gdb::ICatalog**) override { return SDK_E_NOT_FOUND; }
    SDKResult EnumDatasets(geometry::IGeometry*, gdb::IQueryParameters*, gdb::IEnumDataset**) override { return SDK_E_NOT_FOUND; }
    SDKResult GetFeature(gdb::ObjectID, gdb::IFeature**) override { return SDK_E_NOT_FOUND; }
    SDKResult GetClassCatalog(int32_t, gdb::IClassCatalog**) override { return SDK_E_NOT_FOUND; }
    SDKResult OpenFileDataset(const SDKString& name, gdb::IFileDataset** out) override
    {
        // Counted before the outcome is known, so refused and missing names count as opens too.
        ++opens[name];
        // A different error from the one for a missing file, since the panel words its note
        // differently for the two.
        if (name == u"../x.TIF") return SDK_E_ARGUMENT;
        if (name == u"A.TIF") return HandOut<gdb::IFileDataset>(new FakeFile("II*", 3), out);
        if (name == u"B.TIF") return HandOut<gdb::IFileDataset>(new FakeFile("MM*", 3), out);
        if (name == u"EMPTY.TXT") return HandOut<gdb::IFileDataset>(new FakeFile("", 0), out);
        // One byte over the limit, the smallest size that must be refused.
        if (name == u"HUGE.TIF") return HandOut<gdb::IFileDataset>(new FakeFile("", kAttachmentLimitBytes + 1), out);
        return SDK_E_NOT_FOUND;
    }
    std::map<std::u16string, int> opens;
};

TEST(AioInspectorPanel, AttachmentFilesAreReadOncePerPickAndRefusedNamesKeepANote)
{
    cEcsAioInspectorPanel panel(nullptr);
    const SDKRefPtr<FakeWorkspace> workspace(new FakeWorkspace);
    aio_info::Attribute pictures;
    pictures.code = aio_info::kPictureFiles;
    // Mixes comma, semicolon and space as separators. The empty name between the two commas is
    // skipped, and the second A.TIF refers back to blob 0, giving the references 0, 1, 0.
    pictures.text = u"A.TIF,,B.TIF; A.TIF";
    EXPECT_TRUE(panel.CollectAttachmentFiles(SDKRefPtr<gdb::IWorkspace>(workspace.get()), pictures));
    EXPECT_EQ(pictures.blobRefs, (std::vector<uint32_t>{0, 1, 0}));
    EXPECT_EQ(workspace->opens[u"A.TIF"], 1) << "a name given twice is read once";
    ASSERT_EQ(panel.Blobs().size(), 2u);
    EXPECT_EQ(panel.Blobs()[0].kind, aio_info::kBlobPicture);

    aio_info::Attribute bad;
    bad.code = aio_info::kPictureFiles;
    bad.text = u"../x.TIF MISSING.TIF HUGE.TIF";
    panel.CollectAttachmentFiles(SDKRefPtr<gdb::IWorkspace>(workspace.get()), bad);
    aio_info::Attribute empty;
    empty.code = aio_info::kTextFiles;
    empty.text = u"EMPTY.TXT";
    panel.CollectAttachmentFiles(SDKRefPtr<gdb::IWorkspace>(workspace.get()), empty);
    // Two pictures from the first call, three refused names and the empty file. Blobs add up over
    // calls until Reset, and a file that can't be used still takes an entry, in the order named,
    // with a note in place of content.
    ASSERT_EQ(panel.Blobs().size(), 6u);
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(panel.Blobs()[i].kind, aio_info::kBlobNotRead);
        EXPECT_TRUE(panel.Blobs()[i].content.empty());
    }
    EXPECT_EQ(panel.Blobs()[2].note, "The file ../x.TIF is not a file of the chart database and was not read.");
    EXPECT_EQ(panel.Blobs()[3].note, "The file MISSING.TIF is missing from the chart database.");
    EXPECT_EQ(panel.Blobs()[4].note, "The file HUGE.TIF is larger than 16 MB and was not read.");
    EXPECT_EQ(panel.Blobs()[5].note, "The file EMPTY.TXT is empty.");

    // The next pick reads its files again.
    panel.Reset();
    EXPECT_TRUE(panel.Blobs().empty());
    aio_info::Attribute again = pictures;
    // The copied references point at blobs that Reset has dropped.
    again.blobRefs.clear();
    panel.CollectAttachmentFiles(SDKRefPtr<gdb::IWorkspace>(workspace.get()), again);
    // One open before Reset and one after it, although the text names A.TIF twice each time.
    EXPECT_EQ(workspace->opens[u"A.TIF"], 2);
}

}  // namespace
}  // namespace navtor
