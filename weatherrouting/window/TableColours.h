#pragma once
// Fill colours of the table page's grids in the colour scheme in force: by day the fixed
// colours of the tables (heading light blue, selected row light orange, over a limit light
// red, the better value light green, plain white); at dusk and night the scheme's window
// colour tinted with the scheme's own red, green and yellow, so that the tables stay dark.

#include <QColor>

namespace korvan::core {
struct DerivedColours;
}

namespace korvan::weatherrouting {

struct TableColours {
    QColor heading, selected, overLimit, better, plain;
};

TableColours RoutingTableColours(const core::DerivedColours& scheme);

}  // namespace korvan::weatherrouting
