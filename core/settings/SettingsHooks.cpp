#include "core/settings/SettingsHooks.h"

#include <exception>

#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::core {

const ExternalSetting* SettingsHooks::Find(std::string_view section, std::string_view key) const
{
    std::string name;
    name.reserve(section.size() + 1 + key.size());
    name.append(section).append("/").append(key);
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

const SectionHandler* SettingsHooks::Section(std::string_view name) const
{
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void SettingsHooks::Show(const OperatorMessage& message) const
{
    if (messageBox) {
        messageBox(message);
        return;
    }
    uint32_t flags = vcl::MB_OK;
    switch (message.icon) {
    case MessageIcon::Warning: flags |= vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL; break;
    case MessageIcon::Error: flags |= vcl::MB_ICONERROR | vcl::MB_TOPMOST | vcl::MB_TASKMODAL; break;
    case MessageIcon::Information: break;
    }
    vcl::ShowMessageBox(message.text, message.caption, flags);
}

void SettingsHooks::RunStep(std::string_view where, const std::string& name, const std::function<void()>& step)
{
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        win::LogError(where, name + ": " + e.what());
    }
}

SettingsHooks& GlobalSettingsHooks()
{
    static SettingsHooks hooks;
    return hooks;
}

}  // namespace korvan::core
