#pragma once
// The display monitor's external video inputs: which of the four inputs (a camera, a radar
// picture, ...) are wired to the monitor, which one the operator picked last, and the monitor
// command numbers that switch to it and back to the chart picture in each protocol variant.

#include <array>
#include <cstdint>
#include <optional>

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::mainwindow {

inline constexpr int kVideoInputs = 4;

// The two monitor command numbers of one protocol variant.
struct VideoSwitchCommands {
    int32_t toVideo;    // to the selected external input
    int32_t toChart;    // back to the chart computer's picture
};

// The commands of protocol variant 0..3; nullopt for any other variant.
std::optional<VideoSwitchCommands> VideoSwitchCommandsOf(int32_t protocolVariant);

struct MonitorVideoInputs {
    int32_t protocolVariant = 0;  // [Options] video_source_alt_protocol
    // [Options] other_video_source .. other_video_source_4: the monitor's input number of
    // external input 0..3, -1 where that input is absent.
    std::array<int32_t, kVideoInputs> monitorInputs{-1, -1, -1, -1};
    int32_t selectedInput = 0;  // 0..3, the input the switch command names
    bool videoShown = false;    // the monitor shows an external input now
    uint32_t switches = 0;      // switches to an external input so far: tells one showing from the next

    bool InputPresent(int32_t input) const
    {
        return input >= 0 && input < kVideoInputs && monitorInputs[size_t(input)] >= 0;
    }
};

}  // namespace korvan::mainwindow
