/*
 * Keeps the respondent list in the registry, where the order of writing stands for the order of
 * use. Loading takes the listed value names, drops the unusable ones, keeps the newest and looks
 * up the last used among them. Remembering a name deletes its old value and writes it again, which
 * moves it to the end. Both work through a key handle that closes itself, and a failed write ends
 * in an exception.
 */
#include "manualupdates/forms/RespondentList.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/win/RegistryStore.h"

namespace korvan::manualupdates {

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // Both ranges are bounded, so names of different length never match. Registry value names
    // ignore case, so "Bridge" and "BRIDGE" are one value; unsigned char keeps tolower defined for
    // bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The value names of the key in their listed order, the unnamed value included.
std::vector<std::string> ListedValueNames(win::HKEY key)
{
    std::vector<std::string> names;
    std::string name;
    // Listed in full before a caller changes the key: a delete during the listing would shift the
    // indexes.
    for (std::uint32_t index = 0; win::RegEnumValue(key, index, &name) == win::ERROR_SUCCESS; ++index) names.push_back(name);
    return names;
}

class OpenKey {
public:
    OpenKey(std::uint32_t access, bool create)
    {
        const long result = create ? win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kRespondentListKey, access, &key_)
                                   : win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kRespondentListKey, access, &key_);
        if (result != win::ERROR_SUCCESS) key_ = 0;
    }
    ~OpenKey()
    {
        if (key_ != 0) win::RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    win::HKEY Key() const { return key_; }

private:
    win::HKEY key_ = 0;
};

void Require(long result, const char* what)
{
    if (result != win::ERROR_SUCCESS)
        throw std::runtime_error(std::string("Manual Updates respondent list: cannot ") + what + " (error " + std::to_string(result) + ")");
}

}  // namespace

Respondents LoadRespondents()
{
    Respondents list;
    const OpenKey open(win::KEY_READ, false);
    if (open.Key() == 0) return list;
    std::string last;
    win::RegValue value;
    if (win::RegQueryValueEx(open.Key(), "", &value) == win::ERROR_SUCCESS && value.type == win::REG_SZ) last = value.text;
    for (const std::string& name : ListedValueNames(open.Key())) {
        if (name.empty() || name.size() > static_cast<size_t>(kMaxRespondentNameChars)) continue;
        list.names.push_back(name);
    }
    // The most recent ones are listed last.
    if (list.names.size() > static_cast<size_t>(kMaxRespondents))
        list.names.erase(list.names.begin(), list.names.end() - kMaxRespondents);
    // Searched after the trim, so the index fits the shortened list: of 25 names the first 5 go
    // and index 24 becomes 19. A last name that was dropped leaves -1.
    if (!last.empty())
        for (size_t i = 0; i < list.names.size(); ++i)
            if (list.names[i] == last) list.lastUsed = static_cast<int>(i);
    return list;
}

void RememberRespondent(const std::string& name)
{
    if (name.empty() || name.size() > static_cast<size_t>(kMaxRespondentNameChars))
        throw std::runtime_error("Manual Updates respondent list: the name is empty or too long");
    const OpenKey open(win::KEY_ALL_ACCESS, true);
    if (open.Key() == 0) Require(win::ERROR_ACCESS_DENIED, "open the key");
    const win::HKEY key = open.Key();
    const std::vector<std::string> listedValues = ListedValueNames(key);
    std::vector<std::string> names;
    for (const std::string& listed : listedValues)
        if (!listed.empty() && listed.size() <= static_cast<size_t>(kMaxRespondentNameChars)) names.push_back(listed);
    // Allows for one value beyond the usable names, the unnamed one: with 3 names, 4 values pass,
    // while an overlong name besides makes 5 and leads to the rewrite.
    const bool onlyNames = listedValues.size() <= names.size() + 1;
    // The unnamed value is listed first; beyond it the key keeps kMaxRespondents names, the
    // oldest of which goes once the key is full.
    if (listedValues.size() == static_cast<size_t>(kMaxRespondents) + 1 && onlyNames && !names.empty()) {
        Require(win::RegDeleteValue(key, names.front()), "delete the oldest name");
        // Kept in step with the key; otherwise the check below could match this name and delete a
        // value already gone, which Require turns into an exception.
        names.erase(names.begin());
    } else if (listedValues.size() > static_cast<size_t>(kMaxRespondents) + 1 || !onlyNames) {
        // A key filled by hand: written again with the newest names only, the name itself
        // last, rather than one change per name dropped.
        std::erase_if(names, [&](const std::string& n) { return SameName(n, name); });
        // Leaves room for the name itself: 25 names with it among them become 24, then 19, and the
        // last write makes 20.
        if (names.size() > static_cast<size_t>(kMaxRespondents) - 1)
            names.erase(names.begin(), names.end() - (kMaxRespondents - 1));
        Require(win::RegDeleteTree(key, ""), "empty the key");
        Require(win::RegSetValueEx(key, "", win::RegValue::String(name)), "write the last name");
        for (const std::string& kept : names) Require(win::RegSetValueEx(key, kept, win::RegValue::String("")), "write a name");
    }
    const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
    // Setting an existing value would leave it in its old place, so it is deleted first. After a
    // rewrite nothing matches here, as the name was taken out.
    if (listed) Require(win::RegDeleteValue(key, name), "delete the name");
    Require(win::RegSetValueEx(key, "", win::RegValue::String(name)), "write the last name");
    Require(win::RegSetValueEx(key, name, win::RegValue::String("")), "write the name");
}

}  // namespace korvan::manualupdates
