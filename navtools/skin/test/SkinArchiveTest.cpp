// The skin archive reader over small archives written here: the result codes, the search order,
// the name rules, and damaged files that must neither be delivered in part nor make the reader
// allocate without bound; the two Load operations and the window shape built from a mask.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include "navtools/skin/SkinArchive.h"
#include "navtools/skin/SkinShape.h"
#include "navtools/skin/test/SkinArchiveWriter.h"

namespace korvan::navtools::skin {
namespace {

using test::ArchiveBytes;
using test::ArchiveEntry;
using test::SetU32;
using test::TableSlot;

// GoogleTest builds a new fixture for each test, so each test has its own temporary folder, which
// QTemporaryDir removes with its contents when the fixture is destroyed.
class SkinArchive : public ::testing::Test {
protected:
    // Returns the full path of the file written in the test's folder. A second call with the same
    // name replaces the earlier file, which is how the table of read cases gets by with one path.
    std::filesystem::path Write(const QByteArray& bytes, const char* name = "osv2.dat")
    {
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / name;
        test::WriteFile(file, bytes);
        return file;
    }
    QTemporaryDir dir;
};

// The lengths differ, 10 and 12 bytes, so delivering the wrong entry shows in the size as well as
// in the bytes.
const QByteArray kFirst("first data"), kSecond("second data!");

struct ReadCase {
    const char* what;
    // A function rather than the bytes, so that an archive is built only when its case runs.
    std::function<QByteArray()> archive;
    const char* entry;
    ArchiveResult expected;
    QByteArray delivered;  // on success
};

// The base archive that many cases damage. The header takes 8 bytes and the table 16, so the first
// record starts at 24; it is 8 + 11 + 10 = 29 bytes long, which puts the second at 53 and the end
// of the file at 84.
QByteArray TwoEntries() { return ArchiveBytes({{"skin3B1.bmp", kFirst}, {"skin3BM.bmp", kSecond}}); }

// Takes the array by value, so the caller's bytes stay intact and a case can patch one field in a
// single expression.
QByteArray WithU32(QByteArray bytes, qsizetype at, std::uint32_t value)
{
    SetU32(bytes, at, value);
    return bytes;
}

// The record offset the table gives for entry `index`.
qsizetype RecordAt(const QByteArray& bytes, int index)
{
    // Reads only the two low bytes of the slot, enough for offsets below 65536, which these
    // archives stay under. The quint8 casts keep a byte of 0x80 or more from being sign-extended.
    return qsizetype(quint8(bytes[TableSlot(index)])) | qsizetype(quint8(bytes[TableSlot(index) + 1])) << 8;
}

TEST_F(SkinArchive, ReadArchiveEntryCases)
{
    // In the full name below, the literal is split after this escape, because a hex escape would
    // otherwise take in the B and the 1 that follow.
    const char* const key = "\xA7";  // scrambles to a zero byte
    // For the damaged tables: TableSlot(0) + 4 is the high half of the first offset, so a 1 there
    // turns offset 24 into 2^32 + 24, and keeping TableSlot(0) + 5 = 13 bytes leaves five of the
    // first slot's eight.
    const std::vector<ReadCase> cases = {
        {"the second entry", TwoEntries, "skin3BM.bmp", ArchiveResult::Success, kSecond},
        {"not the magic, whatever follows", [] { return WithU32(TwoEntries(), 0, kArchiveMagic + 1); }, "skin3B1.bmp",
         ArchiveResult::InvalidData, {}},
        {"shorter than the magic", [] { return QByteArray("\x33\x75", 2); }, "skin3B1.bmp", ArchiveResult::InvalidData,
         {}},
        {"no entries", [] { return ArchiveBytes({}); }, "skin3B1.bmp", ArchiveResult::ResourceNameNotFound, {}},
        {"letter case differs", TwoEntries, "SKIN3B1.bmp", ArchiveResult::ResourceNameNotFound, {}},
        {"a path is no name", TwoEntries, "./skin3B1.bmp", ArchiveResult::ResourceNameNotFound, {}},
        {"the first of two equal names in table order",
         [] {
             // The table lists the later record first.
             QByteArray bytes = ArchiveBytes({{"same.bmp", kFirst}, {"same.bmp", kSecond}});
             // Both offsets are read before either slot is written, since the first write destroys
             // a value the second needs. Swapping the low halves is enough, as the high halves are
             // zero in so small an archive.
             const qsizetype first = RecordAt(bytes, 0), second = RecordAt(bytes, 1);
             SetU32(bytes, TableSlot(0), std::uint32_t(second));
             SetU32(bytes, TableSlot(1), std::uint32_t(first));
             return bytes;
         },
         "same.bmp", ArchiveResult::Success, kSecond},
        {"a stored name is cut at a scrambled zero byte: the full name is not found",
         [key] { return ArchiveBytes({{std::string("skin") + key + "B1.bmp", kFirst}}); },
         "skin\xA7" "B1.bmp", ArchiveResult::ResourceNameNotFound, {}},
        {"... and the part before the zero is",
         [key] { return ArchiveBytes({{std::string("skin") + key + "B1.bmp", kFirst}}); }, "skin",
         ArchiveResult::Success, kFirst},
        {"a table offset past the end stops the search",
         [] { return WithU32(TwoEntries(), TableSlot(0) + 4, 1); }, "skin3BM.bmp",
         ArchiveResult::ResourceNameNotFound, {}},
        {"the entry table cut short", [] { return TwoEntries().left(TableSlot(0) + 5); }, "skin3B1.bmp",
         ArchiveResult::ResourceNameNotFound, {}},
        {"a record cut short in its name",
         [] {
             // Keeps 53 + 8 + 3 = 64 bytes: the second record's two length fields and three of its
             // eleven name bytes.
             const QByteArray bytes = TwoEntries();
             return bytes.left(RecordAt(bytes, 1) + 8 + 3);
         },
         "skin3BM.bmp", ArchiveResult::ResourceNameNotFound, {}},
        {"the matched entry's data cut short is damage, not a short picture",
         [] { return TwoEntries().chopped(1); }, "skin3BM.bmp", ArchiveResult::InvalidData, {}},
        {"an entry before the cut is still delivered whole", [] { return TwoEntries().chopped(1); }, "skin3B1.bmp",
         ArchiveResult::Success, kFirst},
        {"a data size beyond the limit",
         [] {
             QByteArray bytes = TwoEntries();
             // The data size is the first field of a record, so the patch goes at the record's own
             // offset.
             return WithU32(bytes, RecordAt(bytes, 0), kMaxArchiveDataBytes + 1);
         },
         "skin3B1.bmp", ArchiveResult::InvalidData, {}},
        {"an entry count beyond the limit", [] { return WithU32(TwoEntries(), 4, kMaxArchiveEntries + 1); },
         "skin3B1.bmp", ArchiveResult::InvalidData, {}},
        {"a name length beyond the limit",
         [] {
             QByteArray bytes = TwoEntries();
             // The name length sits 4 bytes into the record. The damaged record is the first while
             // the case asks for the second, so the search has to stop at the bad length and not
             // step over it.
             return WithU32(bytes, RecordAt(bytes, 0) + 4, kMaxArchiveNameBytes + 1);
         },
         "skin3BM.bmp", ArchiveResult::InvalidData, {}},
        {"an empty entry name, even beside an entry with an empty name",
         [] { return ArchiveBytes({{"", kFirst}}); }, "", ArchiveResult::ResourceNameNotFound, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = Write(c.archive());
        std::uint32_t size = 0;
        // Filler that no case delivers, so a failed read that touched the vector is noticed below.
        std::vector<std::uint8_t> data{9, 9};
        EXPECT_EQ(ReadArchiveEntry(file, c.entry, size, data), c.expected);
        if (c.expected == ArchiveResult::Success) {
            EXPECT_EQ(size, std::uint32_t(c.delivered.size()));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())), c.delivered);
        } else {
            EXPECT_EQ(data, (std::vector<std::uint8_t>{9, 9})) << "written only on success";
        }
    }
}

TEST_F(SkinArchive, WithoutAReadableFileTheResultIsFileNotFound)
{
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(ReadArchiveEntry({}, "skin3B1.bmp", size, data), ArchiveResult::FileNotFound);
    // The empty file x is written only to get the test folder's path from it.
    EXPECT_EQ(ReadArchiveEntry(Write({}, "x").parent_path() / "missing.dat", "skin3B1.bmp", size, data),
              ArchiveResult::FileNotFound);
    EXPECT_EQ(ReadArchiveEntry(Write({}, "x").parent_path(), "skin3B1.bmp", size, data), ArchiveResult::FileNotFound)
        << "a folder";
}

// The calls start with every argument bad and mend them one at a time, so each result shows which
// check comes first: a null target hides the empty path, and the empty path hides the empty name.
TEST_F(SkinArchive, LoadOperationsCheckTheTargetFirstThenPathThenName)
{
    const auto file = Write(ArchiveBytes({{"skin3B1.bmp", test::BmpBytes(test::Filled(4, 3, Qt::red))}}));
    QLabel label;
    QImage bitmap;
    EXPECT_EQ(LoadArchivePicture(nullptr, {}, ""), ArchiveResult::InvalidHandle);
    EXPECT_EQ(LoadArchiveComponent(nullptr, {}, ""), ArchiveResult::InvalidHandle);
    EXPECT_EQ(LoadArchivePicture(&label, {}, ""), ArchiveResult::FileNotFound);
    EXPECT_EQ(LoadArchiveComponent(&bitmap, {}, ""), ArchiveResult::FileNotFound);
    EXPECT_EQ(LoadArchivePicture(&label, file, ""), ArchiveResult::ResourceNameNotFound);
    EXPECT_EQ(LoadArchiveComponent(&bitmap, file, ""), ArchiveResult::ResourceNameNotFound);
    EXPECT_EQ(LoadArchiveComponent(&bitmap, file, "skin3B3.bmp"), ArchiveResult::ResourceNameNotFound);

    ASSERT_EQ(LoadArchiveComponent(&bitmap, file, "skin3B1.bmp"), ArchiveResult::Success);
    EXPECT_EQ(bitmap.size(), QSize(4, 3));
    // The last pixel of the 4 by 3 picture, so the far corner must have been decoded too.
    EXPECT_EQ(bitmap.pixelColor(3, 2), QColor(Qt::red));
    ASSERT_EQ(LoadArchivePicture(&label, file, "skin3B1.bmp"), ArchiveResult::Success);
    EXPECT_EQ(label.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
}

// Both entries exist and are stored whole, so the failure comes from their content: one starts
// with the BM signature but has no valid header behind it, the other has no bytes at all. The blue
// filler must survive in both targets.
TEST_F(SkinArchive, AnEntryThatIsNoBitmapFailsAndLeavesTheTargetAsItWas)
{
    const auto file = Write(ArchiveBytes({{"skin3B1.bmp", "BM but not a bitmap"}, {"empty.bmp", {}}}));
    QImage bitmap = test::Filled(2, 2, Qt::blue);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(bitmap));
    for (const char* entry : {"skin3B1.bmp", "empty.bmp"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(LoadArchiveComponent(&bitmap, file, entry), ArchiveResult::InvalidData);
        EXPECT_EQ(bitmap.pixelColor(1, 1), QColor(Qt::blue));
        EXPECT_EQ(LoadArchivePicture(&label, file, entry), ArchiveResult::InvalidData);
        EXPECT_EQ(label.pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    }
}

TEST(SkinMask, NearWhiteIsOutsideAndEverythingElseInside)
{
    QImage mask = test::Filled(6, 3, Qt::black);
    mask.setPixelColor(0, 0, QColor(255, 255, 255));
    mask.setPixelColor(1, 0, QColor(245, 250, 255));  // within 10 in every channel
    mask.setPixelColor(3, 0, QColor(244, 255, 255));  // one channel 11 off
    mask.setPixelColor(5, 1, QColor(250, 250, 250));
    // Row 0 gives one run from x = 2 to 5, as 244 is one below the lowest near-white value, 245.
    // Row 1 gives x = 0 to 4, and row 2 the full width.
    const QRegion inside = MaskRegion(mask);
    EXPECT_FALSE(inside.contains(QPoint(0, 0)));
    EXPECT_FALSE(inside.contains(QPoint(1, 0)));
    EXPECT_TRUE(inside.contains(QPoint(2, 0)));
    EXPECT_TRUE(inside.contains(QPoint(3, 0)));
    EXPECT_TRUE(inside.contains(QPoint(4, 1)));
    EXPECT_FALSE(inside.contains(QPoint(5, 1)));
    EXPECT_TRUE(inside.contains(QPoint(5, 2)));
    EXPECT_FALSE(inside.contains(QPoint(6, 2))) << "nothing beyond the picture";
    // The box still covers the whole picture, because row 0 reaches the top and row 2 both sides
    // and the bottom.
    EXPECT_EQ(inside.boundingRect(), QRect(0, 0, 6, 3));
    EXPECT_TRUE(MaskRegion(test::Filled(4, 4, Qt::white)).isEmpty());
    EXPECT_TRUE(MaskRegion(QImage()).isEmpty());
}

TEST_F(SkinArchive, TheMaskEntryShapesTheWindowAndAFailureKeepsItsShape)
{
    // Black with a white 10 by 10 corner at the top left: (5, 5) lies in the cut corner, and (10,
    // 5) is the first column past it.
    QImage mask = test::Filled(40, 30, Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) mask.setPixelColor(x, y, Qt::white);
    const auto file = Write(ArchiveBytes({{"skin3CM.bmp", test::BmpBytes(mask)},
                                          {"white.bmp", test::BmpBytes(test::Filled(40, 30, Qt::white))},
                                          {"broken.bmp", "no bitmap"}}));
    QWidget window;
    window.resize(40, 30);
    ASSERT_EQ(LoadWindowMask(window, file, "skin3CM.bmp"), ArchiveResult::Success);
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(window.mask().contains(QPoint(10, 5)));
    EXPECT_TRUE(window.mask().contains(QPoint(39, 29)));

    // Relies on the cut corner set by the load above; without a shape already in place there would
    // be nothing to keep.
    EXPECT_EQ(LoadWindowMask(window, file, "broken.bmp"), ArchiveResult::InvalidData);
    EXPECT_FALSE(window.mask().contains(QPoint(5, 5))) << "the shape it had";
    EXPECT_EQ(LoadWindowMask(window, file, "white.bmp"), ArchiveResult::Success);
    // QWidget::mask() returns an empty region for a widget without a mask, so empty here means
    // that the mask was cleared.
    EXPECT_TRUE(window.mask().isEmpty()) << "a rectangle, not an invisible window";

    QWidget plain;
    EXPECT_EQ(LoadWindowMask(plain, file.parent_path() / "none.dat", "skin3CM.bmp"), ArchiveResult::FileNotFound);
    EXPECT_TRUE(plain.mask().isEmpty());
}

TEST_F(SkinArchive, TheArchiveIsFoundInTheProgramFolderWithoutRegardToCase)
{
    const auto file = Write({}, "OSV2.DAT");
    // Paths compare by their text, so the result has to carry the spelling found in the folder,
    // OSV2.DAT. Where there is no such file, the lower-case name is returned all the same.
    EXPECT_EQ(SkinArchiveIn(file.parent_path()), file);
    EXPECT_EQ(SkinArchiveIn("/nowhere"), std::filesystem::path("/nowhere/osv2.dat"));
}

}  // namespace
}  // namespace korvan::navtools::skin
