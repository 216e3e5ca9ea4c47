#pragma once
// The video window's eleven settings in Vidorra.ini, section [Vidorra]: built-in defaults,
// read once at start (missing or bad keys are replaced by their defaults and the file is
// rewritten), and the whole set written again whenever the window stores a new rectangle.

#include <string>

namespace korvan::vidorra::application {

class ConfigManager {
public:
    ConfigManager();
    virtual ~ConfigManager() = default;

    void load_config();
    void save_config();

    const bool default_full_logging = false;
    const bool default_hdmi_connected = false;
    const bool default_vga_connected = false;
    const std::string default_hdmi_name = "HDMI";
    const std::string default_vga_name = "VGA";
    const int default_top_left_x = 100;
    const int default_top_left_y = 100;
    const int default_width = 198;
    const int default_height = 108;
    const int default_stop_timeout = 60;
    const bool default_start_fullscreen = false;

    bool full_logging;
    bool hdmi_connected;
    bool vga_connected;
    std::string hdmi_name;
    std::string vga_name;
    int top_left_x;
    int top_left_y;
    int width;
    int height;
    int stop_timeout;
    bool start_fullscreen;
};

// The settings file: Vidorra.ini in the program folder.
std::string ConfigPath();

}  // namespace korvan::vidorra::application
