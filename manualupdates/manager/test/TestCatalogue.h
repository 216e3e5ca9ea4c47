#pragma once
// A small object catalogue for the manager's tests, written as ManUpdate.htm into the program
// folder: a lateral buoy and an obstruction as points, a coastline, a caution area, a light,
// and a group of the officer's own objects that the type tree leaves out.

#include <string>

#include "tests/TestSupport.h"

namespace korvan::manualupdates {

inline constexpr const char* kTestCatalogue = R"(<html><body>
<ul>
<li>Point objects
<ul>
<li>Buoy, lateral
<table>
<tr><td>acronim</td><td>BOYLAT</td><td></td><td>P</td></tr>
<tr><td>Category of lateral mark</td><td>CATLAM</td><td>+</td><td>1,2,3,4#0</td></tr>
<tr><td>Colour</td><td>COLOUR</td><td> </td><td>1,3,4#0</td></tr>
<tr><td>Object name</td><td>OBJNAM</td><td> </td><td></td></tr>
<tr><td>Vertical length</td><td>VERLEN</td><td> </td><td></td></tr>
</table>
<li>Obstruction
<table>
<tr><td>acronim</td><td>OBSTRN</td><td></td><td>PLA</td></tr>
<tr><td>Category of obstruction</td><td>CATOBS</td><td>+</td><td>1,2,3,4,5,6,7,8,9,10#0</td></tr>
<tr><td>Value of sounding</td><td>VALSOU</td><td> </td><td></td></tr>
</table>
<li>Light
<table>
<tr><td>acronim</td><td>LIGHTS</td><td></td><td>P</td></tr>
<tr><td>Colour</td><td>COLOUR</td><td> </td><td>1,3,4#0</td></tr>
</table>
</ul>
<li>Line objects
<ul>
<li>Coastline
<table>
<tr><td>acronim</td><td>COALNE</td><td></td><td>L</td></tr>
<tr><td>Category of coastline</td><td>CATCOA</td><td>+</td><td>1,2,3,4,5,6,7,8,9,10#0</td></tr>
</table>
</ul>
<li>Area objects
<ul>
<li>Caution area
<table>
<tr><td>acronim</td><td>CTNARE</td><td></td><td>A</td></tr>
<tr><td>Information</td><td>INFORM</td><td> </td><td></td></tr>
</table>
</ul>
<li>Mariner's objects
<ul>
<li>Own mark
<table>
<tr><td>acronim</td><td>BOYSPP</td><td></td><td>P</td></tr>
</table>
</ul>
</ul>
</body></html>
)";

inline void WriteTestCatalogue(const korvan::test::TempProgramFolder& home, const std::string& text = kTestCatalogue)
{
    home.write("ManUpdate.htm", text);
}

}  // namespace korvan::manualupdates
