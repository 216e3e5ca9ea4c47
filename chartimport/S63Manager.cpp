// The chart import manager's set-up and teardown.
#include "chartimport/S63Manager.h"

#include <exception>
#include <memory>
#include <utility>

#include "chartimport/ImportResults.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

S63Manager* TheS63Manager = nullptr;

namespace {

constexpr const char* kSystemFolder = "S63SYS";

const std::array<ListFontDescription, 3> kListFonts = {{
    {"Arial Narrow", 12, 400},
    {"Haettenschweiler", 16, 400},
    {"Haettenschweiler", 18, 700},
}};

// A font of its description alone, for a control that makes its fonts itself.
class DescribedFont final : public ListFont {
public:
    explicit DescribedFont(ListFontDescription description) : description_(std::move(description)) {}
    const ListFontDescription& Description() const override { return description_; }

private:
    ListFontDescription description_;
};

class DescribedFonts final : public ListFontMaker {
public:
    std::shared_ptr<const ListFont> MakeListFont(const ListFontDescription& description) const override
    {
        return std::make_shared<DescribedFont>(description);
    }
};

const DescribedFonts kDescribedFonts;

}  // namespace

S63Manager::S63Manager(std::filesystem::path programFolder, const ListFontMaker* fonts)
    : programFolder_(std::move(programFolder)),
      fonts_(fonts),
      s57Outdated_(std::make_shared<const OutdatedCellMap>()),
      s63CellStates_(std::make_shared<const std::map<std::string, S63CellState>>())
{
}

S63Manager::~S63Manager()
{
    // The standard verifier needs no restoring: the choice is a setting, and no program file
    // was replaced. The fonts go first, then the members in the reverse order of declaration.
    for (std::shared_ptr<const ListFont>& font : listFonts) font.reset();
}

std::filesystem::path S63Manager::SystemPath(std::string_view relative) const
{
    const std::filesystem::path folder = win::ResolveNoCase(programFolder_, kSystemFolder);
    return relative.empty() ? folder : win::ResolveNoCase(folder, relative);
}

int32_t S63Manager::ConfigureDirectoryControl(DirectoryControlAppearance* control) const
{
    if (control == nullptr) return 0;
    return control->SetAppearanceFonts(listFonts[2].get(), listFonts[1].get(), listFonts[0].get()) ? 1 : 0;
}

int32_t S63Manager::Initialize(const std::function<void(const std::string& line)>& status)
{
    const auto show = [&status](const char* line) {
        if (status) status(line);
    };
    try {
        currentSet.manager = this;
        mediaListing.manager = this;
        loadingThread = nullptr;
        onLogLine = nullptr;
        onMessage = nullptr;
        onNotice = nullptr;
        for (size_t i = 0; i < listFonts.size(); ++i) {
            listFonts[i].reset();
            listFonts[i] = (fonts_ != nullptr ? *fonts_ : static_cast<const ListFontMaker&>(kDescribedFonts)).MakeListFont(kListFonts[i]);
        }
        show("Loading installed base media list...");
        if (const int32_t result = LoadBaseListing(); result < 0) return result;
        show("Loading S57 database records...");
        if (const int32_t result = LoadS57OutdatedList(); result < 0) return result;
        // A first start (no choice stored yet) with simple.dat chooses the simple verifier.
        if (!VerifierChoiceStored() && HasSimpleVerifierMarker()) SetFullVerification(true);
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::Initialize", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
