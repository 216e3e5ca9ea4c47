/*
 * Keeps the recent tags in memory as a plain vector and moves them to and from an ini file. The
 * constructor loads and the destructor saves, so changes made in between reach the file when the
 * object goes or when SaveRecentTags is called. Load and save both catch standard exceptions and
 * log them.
 */
#include "routefiles/tags/TextTagManager.h"

#include <algorithm>
#include <exception>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::routefiles {
namespace {

constexpr std::string_view kSection = "RecentTags";

std::filesystem::path TagFile() { return win::ProgramFolder() / "TextTags.ini"; }

std::string KeyName(int n) { return "Recent_" + std::to_string(n); }

}  // namespace

TextTagManager::TextTagManager() { LoadRecentTags(); }

TextTagManager::~TextTagManager() { SaveRecentTags(); }

void TextTagManager::AddRecentTag(std::string_view tag)
{
    // Taking the old entry out first turns a repeated tag into a move to the front, so a full list
    // loses nothing.
    if (auto it = std::find(RecentTags.begin(), RecentTags.end(), tag); it != RecentTags.end())
        RecentTags.erase(it);
    RecentTags.insert(RecentTags.begin(), std::string(tag));
    if (RecentTags.size() > static_cast<std::size_t>(kMaxRecentTags)) RecentTags.resize(kMaxRecentTags);
}

void TextTagManager::AddRecentTags(std::string_view tagText)
{
    const TextTags tags(tagText);
    // With b, c in the list and "a, b" coming in, b goes to the front first and then a, giving a,
    // b, c.
    for (auto it = tags.Tags.rbegin(); it != tags.Tags.rend(); ++it) AddRecentTag(*it);
}

void TextTagManager::LoadRecentTags()
{
    RecentTags.clear();
    try {
        const win::IniFile ini(TagFile());
        for (int n = 0; n < kMaxRecentTags; ++n) {
            // The empty default makes a missing key and an empty value look alike.
            std::string value = ini.ReadString(kSection, KeyName(n), "");
            if (!value.empty()) RecentTags.push_back(std::move(value));
        }
    } catch (const std::exception& e) {
        win::LogError("TextTagManager::LoadRecentTags", e.what());
    }
}

bool TextTagManager::SaveRecentTags()
{
    try {
        win::IniFile ini(TagFile());
        win::IniFile::BatchScope batch(ini);
        // Keys past the end of the list are written empty, which wipes entries left by a longer
        // list saved earlier.
        for (int n = 0; n < kMaxRecentTags; ++n) {
            const bool has = n < static_cast<int>(RecentTags.size());
            ini.WriteString(kSection, KeyName(n), has ? RecentTags[n] : std::string());
        }
        const win::WriteResult result = batch.Commit();
        if (!result) win::LogError("TextTagManager::SaveRecentTags", result.error);
        return result.ok;
    } catch (const std::exception& e) {
        win::LogError("TextTagManager::SaveRecentTags", e.what());
        return false;
    }
}

TextTagManager& TheTextTagManager()
{
    static TextTagManager manager;
    return manager;
}

}  // namespace korvan::routefiles
