#include "apps/kavrun/KeypadKeys.h"

namespace korvan::kavrun {
namespace {

struct Row {
    int key;
    int shift;  // -1 any, 0 without Shift, 1 with Shift
    std::uint32_t command;
    bool keep;
};

constexpr Row kTable[] = {
    {VK_SPACE, -1, 0, false}, {VK_F1, 1, 1, false},    {VK_F10, -1, 2, true}, {VK_1, -1, 3, true},
    {VK_3, -1, 4, true},      {VK_5, -1, 5, true},     {VK_7, -1, 6, true},   {VK_PRIOR, -1, 7, false},
    {VK_NEXT, -1, 8, false},  {VK_HOME, -1, 9, false}, {VK_F2, 1, 10, false},
};

}  // namespace

KeypadKey LookupKeypadKey(int virtualKey, bool shiftDown) {
    for (const Row& r : kTable)
        if (r.key == virtualKey && (r.shift == -1 || r.shift == (shiftDown ? 1 : 0))) return {r.command, r.keep};
    return {};
}

}  // namespace korvan::kavrun
