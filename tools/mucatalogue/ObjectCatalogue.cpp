/*
 * Writes the dictionary's classes as nested HTML lists, from groups through entries to tables. The
 * outer function goes through the classes once for each geometry and filters them; the helpers
 * below write one entry and its tables straight to the stream. The file variant runs the same
 * writer on a temporary file, then renames it into place.
 */
#include "tools/mucatalogue/ObjectCatalogue.h"

#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace korvan::mucatalogue {

namespace {

// Text of a cell or an item: no markup inside (the parser reads up to the next "<").
std::string text(std::string_view s)
{
    // A line break becomes a space, so a name cannot split its row: "a<b" gives "a&lt;b".
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\n' || c == '\r') out += ' ';
        else out += c;
    }
    return out;
}

bool isGeographic(const ce::ObjectClassInfo& c)
{
    const std::string_view a = c.acronym;
    // The empty test comes first because the next one reads the first character.
    return !a.empty() && a[0] != '$' && !a.starts_with("M_") && !a.starts_with("C_") && c.code < 300;
}

// A category attribute names the sub-types of its class.
bool isKey(const ce::AttributeInfo& a) { return std::string_view(a.acronym).starts_with("CAT"); }

// Structures that carry equipment (S-57's master objects), and the equipment that stands on
// them as their parts (the slaves), in the order the parts are offered.
constexpr std::string_view kStructures[] = {"BCNCAR", "BCNISD", "BCNLAT", "BCNSAW", "BCNSPP", "BOYCAR", "BOYINB",
                                            "BOYISD", "BOYLAT", "BOYSAW", "BOYSPP", "BUISGL", "LITFLT", "LITVES",
                                            "LNDMRK", "MORFAC", "OFSPLF", "PILPNT", "SILTNK"};
// This order is the order of the parts in the output.
constexpr std::string_view kEquipment[] = {"LIGHTS", "TOPMAR", "FOGSIG", "RTPBCN", "RETRFL", "DAYMAR", "RDOSTA"};

bool isStructure(const ce::ObjectClassInfo& c)
{
    for (const std::string_view s : kStructures)
        if (c.acronym == s) return true;
    return false;
}

void writeTable(const ce::Dictionary& d, const ce::ObjectClassInfo& c, char geometry, std::ostream& out)
{
    out << "<table>\n<tr><td>acronim</td><td>" << text(c.acronym) << "</td><td></td><td>" << geometry << "</td></tr>\n";
    // Rows follow the class's own attribute order; a code the dictionary does not know gets no
    // row.
    for (const int32_t code : c.attributes) {
        const ce::AttributeInfo* a = d.attribute(code);
        if (!a) continue;
        out << "<tr><td>" << text(a->name) << "</td><td>" << text(a->acronym) << "</td><td>" << (isKey(*a) ? "+" : " ")
            << "</td><td>";
        // Only types E and L list values: 1, 2 and 3 give "1,2,3#0", and no values give "#0"
        // alone. For other types the cell stays empty.
        if (a->type == 'E' || a->type == 'L') {
            const std::vector<int32_t> values = d.enumValues(code);
            for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
            out << "#0";
        }
        out << "</td></tr>\n";
    }
    out << "</table>\n";
}

// An entry: the class's table; a point structure also lists its part types, each with its table.
void writeEntry(const ce::Dictionary& d, const ce::ObjectClassInfo& c, char geometry, std::ostream& out)
{
    out << "<li>" << text(c.name) << "\n";
    writeTable(d, c, geometry, out);
    // Lines and areas end here, so the parts below are written with geometry P.
    if (geometry != 'P' || !isStructure(c)) return;
    out << "<ul>\n";
    for (const std::string_view acronym : kEquipment)
        if (const ce::ObjectClassInfo* part = d.objectClassByAcronym(acronym)) {
            // A part gets a table but no list of its own, which keeps the nesting to one level.
            // Equipment the dictionary lacks is left out.
            out << "<li>" << text(part->name) << "\n";
            writeTable(d, *part, geometry, out);
        }
    out << "</ul>\n";
}

}  // namespace

void WriteObjectCatalogue(const ce::Dictionary& dictionary, std::ostream& out)
{
    out << "<html>\n<head><title>Manual update object catalogue</title></head>\n<body>\n<ul>\n";
    // The primitive is searched for with its semicolon in the class's text. A class holding
    // "Point;Area;" is therefore written twice, under points with P and under areas with A.
    const struct {
        const char* name;
        const char* primitive;
        char geometry;
    } groups[] = {{"Point objects", "Point;", 'P'}, {"Line objects", "Line;", 'L'}, {"Area objects", "Area;", 'A'}};
    for (const auto& group : groups) {
        out << "<li>" << group.name << "\n<ul>\n";
        for (const ce::ObjectClassInfo& c : dictionary.classes())
            if (isGeographic(c) && c.primitives.find(group.primitive) != std::string::npos) writeEntry(dictionary, c, group.geometry, out);
        out << "</ul>\n";
    }
    out << "</ul>\n</body>\n</html>\n";
}

bool WriteObjectCatalogueFile(const ce::Dictionary& dictionary, const std::filesystem::path& file)
{
    std::error_code ec;
    // An error here is not tested by itself: if the folder is still lacking, opening the file
    // below fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file lies beside the target, as in "ManUpdate.htm.part", so the rename stays
    // within one folder.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        WriteObjectCatalogue(dictionary, out);
        // Flushed before the test, because a full disk may show only when the buffered text is
        // written out. The block's end then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

}  // namespace korvan::mucatalogue
