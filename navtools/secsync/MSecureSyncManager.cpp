/*
 * Tracks four status letters and an emergency fix, each with its own countdown, and turns their
 * changes into log lines and panel contents. UpdateStatus and NoteEmergencyFix start the
 * countdowns, Tick runs them down and clears what has expired, and RefreshPanel shows, hides and
 * fills the panel through the connected window. A countdown of -1 stands for no data and is also
 * the starting state. Each change of the emergency position's use goes through
 * SetUseEmergencyPosition, so it reaches the log once.
 */
#include "navtools/secsync/MSecureSyncManager.h"

#include <array>
#include <cmath>
#include <utility>

namespace korvan::navtools {
namespace {

// The texts of one letter column; letters not listed have the empty text.
struct LetterText {
    char letter;
    const char* text;
};

// The size is a template parameter so that one search serves tables of different lengths.
// StatusEvent relies on the empty result for an unlisted letter to leave that part out.
template <std::size_t N>
std::string TextOf(const std::array<LetterText, N>& table, char letter)
{
    for (const LetterText& row : table)
        if (row.letter == letter) return row.text;
    return {};
}

// The same letter differs by column: 'S' is a safe position here, spoofing in the interference
// table and smart spoofing in the spoofing table, so a letter must be looked up in its own table.
constexpr std::array<LetterText, 3> kPositionTexts{{{'C', "Position Caution"}, {'S', "Position Safe"}, {'U', "Position Unsafe"}}};
constexpr std::array<LetterText, 5> kInterferenceTexts{{{'S', "Spoofing detected"},
                                                        {'N', "No interference"},
                                                        {'J', "Jamming detected"},
                                                        {'B', "Jamming and Spoofing"},
                                                        {'0', "No MSecureSync data"}}};
constexpr std::array<LetterText, 2> kJammingTexts{{{'N', "Narrowband jamming"}, {'W', "Wideband jamming"}}};
constexpr std::array<LetterText, 2> kSpoofingTexts{{{'S', "Smart spoofing"}, {'B', "Basic spoofing"}}};

// 'N', '0' and unlisted letters do not count as interference; 'B' also counts as both jamming and
// spoofing below.
bool IsInterference(char letter) { return letter == 'J' || letter == 'S' || letter == 'B'; }
bool HasJamming(char letter) { return letter == 'J' || letter == 'B'; }
bool HasSpoofing(char letter) { return letter == 'S' || letter == 'B'; }

// Appends X to the details, with ", " after an earlier text; an empty X adds nothing.
void Append(std::string& details, const std::string& x)
{
    if (x.empty()) return;
    if (!details.empty()) details += ", ";
    details += x;
}

// Held without ownership: nothing here deletes the manager.
MSecureSyncManager* theManager = nullptr;

}  // namespace

std::string PositionStatusTextOf(char letter) { return TextOf(kPositionTexts, letter); }
std::string InterferenceTextOf(char letter) { return TextOf(kInterferenceTexts, letter); }
std::string JammingKindTextOf(char letter) { return TextOf(kJammingTexts, letter); }
std::string SpoofingKindTextOf(char letter) { return TextOf(kSpoofingTexts, letter); }

MSecureSyncManager* TheSecureSync() { return theManager; }
void SetTheSecureSync(MSecureSyncManager* manager) { theManager = manager; }

MSecureSyncManager::MSecureSyncManager(std::filesystem::path logFolder) : logFolder_(std::move(logFolder))
{
    LoadLog();
}

std::string MSecureSyncManager::PositionStatusText() const { return PositionStatusTextOf(position_); }
std::string MSecureSyncManager::InterferenceText() const { return InterferenceTextOf(interference_); }
std::string MSecureSyncManager::JammingKindText() const { return JammingKindTextOf(jamming_); }
std::string MSecureSyncManager::SpoofingKindText() const { return SpoofingKindTextOf(spoofing_); }
bool MSecureSyncManager::InterferencePresent() const { return IsInterference(interference_); }

void MSecureSyncManager::UpdateStatus(char position, char interference, char jamming, char spoofing)
{
    // The members take the new letters first, because RefreshPanel and StatusEvent read them; the
    // old letters survive only in these locals.
    const char oldPosition = std::exchange(position_, position);
    const char oldInterference = std::exchange(interference_, interference);
    const char oldJamming = std::exchange(jamming_, jamming);
    const char oldSpoofing = std::exchange(spoofing_, spoofing);
    const bool changed =
        oldPosition != position || oldInterference != interference || oldJamming != jamming || oldSpoofing != spoofing;
    if (changed) {
        // A change between two kinds, such as 'J' to 'S', neither begins nor ends interference: a
        // visible panel is refilled, a hidden one stays hidden.
        const bool began = !IsInterference(oldInterference) && IsInterference(interference);
        const bool ended = !IsInterference(interference) && IsInterference(oldInterference);
        // The refresh comes before the status event, so if it switches off the emergency position,
        // "Emergency position Off" is logged ahead of "No interference".
        RefreshPanel(began, ended);
        // The first report after the start or after an expiry has no earlier status to compare
        // with, so it updates the panel but adds no status event.
        if (statusTimeout_ != -1) {
            const std::string event = StatusEvent(oldPosition, oldInterference, oldJamming, oldSpoofing);
            if (!event.empty()) AddLogLine(event);
        }
    }
    // Renewed by unchanged reports too; otherwise a steady status would expire after 30 ticks.
    statusTimeout_ = kStatusLifeSeconds;
}

// Builds one log text from the most important change, in the order interference, position, jamming
// kind, spoofing kind; the other current texts go in brackets. From 'N' to 'J' with position 'U'
// and jamming 'W' it gives "Jamming detected (Position Unsafe, Wideband jamming)". A kind that
// changes while its interference is absent gives the empty string, which the caller does not log.
std::string MSecureSyncManager::StatusEvent(char oldPosition, char oldInterference, char oldJamming,
                                            char oldSpoofing) const
{
    const std::string p = PositionStatusText(), i = InterferenceText(), j = JammingKindText(), s = SpoofingKindText();
    std::string main;
    std::string details;
    if (oldInterference != interference_) {
        main = i;
        Append(details, p);
        if (HasJamming(interference_)) Append(details, j);
        if (HasSpoofing(interference_)) Append(details, s);
    } else if (oldPosition != position_ && !p.empty()) {
        main = p;
        Append(details, i);
        if (HasJamming(interference_)) Append(details, j);
        if (HasSpoofing(interference_)) Append(details, s);
    } else if (HasJamming(interference_) && oldJamming != jamming_ && !j.empty()) {
        main = j;
        Append(details, p);
        Append(details, i);
        if (HasSpoofing(interference_)) Append(details, s);
    } else if (HasSpoofing(interference_) && oldSpoofing != spoofing_ && !s.empty()) {
        main = s;
        Append(details, p);
        Append(details, i);
        if (HasJamming(interference_)) Append(details, j);
    }
    if (main.empty()) return {};
    return details.empty() ? main : main + " (" + details + ")";
}

void MSecureSyncManager::ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged)
{
    // The old position must be saved before it is overwritten. The countdown is not touched here;
    // NoteEmergencyFix does that.
    emergency_.previous = emergency_.position;
    emergency_.position = position;
    emergency_.unchanged = unchanged;
}

void MSecureSyncManager::NoteEmergencyFix()
{
    const bool wasAbsent = emergencyTimeout_ < 0;
    emergencyTimeout_ = kEmergencyLifeSeconds;
    // Only the first fix after an absence can make the position newly available, so later fixes
    // just renew the countdown.
    if (wasAbsent) RefreshPanel(false, false);
}

void MSecureSyncManager::SetUseEmergencyPosition(bool use)
{
    // RefreshPanel passes false at every fill without a usable position; this test keeps those
    // calls from adding log lines.
    if (use == useEmergencyPosition_) return;
    useEmergencyPosition_ = use;
    AddLogLine(use ? "Emergency position On" : "Emergency position Off");
}

void MSecureSyncManager::Tick()
{
    // The test for a positive value keeps -1 from counting down. Started at 30, the countdown
    // reaches 0 on the 30th tick and is then parked at -1.
    if (statusTimeout_ > 0 && --statusTimeout_ == 0) {
        position_ = interference_ = jamming_ = spoofing_ = '0';
        statusTimeout_ = -1;
        RefreshPanel(false, true);
    }
    if (emergencyTimeout_ > 0 && --emergencyTimeout_ == 0) {
        // Use is switched off before the position is wiped, so the flag is not left on over a
        // cleared record.
        SetUseEmergencyPosition(false);
        emergency_.position = emergency_.previous = ce::GeoPoint{};
        emergency_.quality = 0;
        // NoteEmergencyFix recognises an absent fix by a negative value, so 0 would not do here.
        emergencyTimeout_ = -1;
        RefreshPanel(false, false);
    }
}

void MSecureSyncManager::SetPanelPinned(bool pinned)
{
    if (window_ == nullptr || !window_->PanelExists()) return;
    panelPinned_ = pinned;
    window_->SetPanelVisible(pinned);
    RefreshPanel(false, false);
}

void MSecureSyncManager::RefreshPanel(bool show, bool hide)
{
    if (window_ == nullptr || !window_->PanelExists()) return;
    // Comes before the pin test: a disabled monitor hides even a pinned panel.
    if (!Enabled) {
        if (window_->PanelVisible()) {
            window_->SetPanelVisible(false);
            window_->LayoutPanels();
        }
        return;
    }
    // A pinned panel ignores both requests and stays as the operator set it.
    if (!panelPinned_) {
        if (show && !window_->PanelVisible()) window_->SetPanelVisible(true);
        if (hide && window_->PanelVisible()) {
            window_->SetPanelVisible(false);
            SetUseEmergencyPosition(false);
            // The hidden panel is not filled below, so the check box has to be cleared directly.
            window_->SetUsePositionBox(useEmergencyPosition_);
        }
    }
    if (!window_->PanelVisible()) return;
    SecSyncPanelView view;
    view.interference = InterferencePresent();
    view.usePositionEnabled = view.interference && HasEmergencyPosition();
    view.heightPx = view.usePositionEnabled ? kPanelHeightWithPositionPx : kPanelHeightPx;
    // Must run before the next two fields are set: it can clear the use flag and add the log's
    // first event, which changes both.
    if (!view.usePositionEnabled) SetUseEmergencyPosition(false);
    view.usePositionChecked = useEmergencyPosition_;
    view.logEnabled = !events_.empty();
    view.line1 = InterferenceText();
    view.line2 = PositionStatusText();
    window_->FillPanel(view);
    window_->LayoutPanels();
}

void MSecureSyncManager::UpdatePositionOffset(double connFromBowM, double connToStbdM)
{
    const double dx = AntennaFromBow - connFromBowM;
    const double dy = AntennaToStarboard - connToStbdM;
    // Metres to nautical miles: differences of 30 m and 40 m give 50 m, about 0.027 nm.
    emergency_.offsetNm = static_cast<float>(std::sqrt(dx * dx + dy * dy) / 1852.0);
    emergency_.offsetBearingRad = dx == 0.0 && dy == 0.0 ? 0.0f : static_cast<float>(std::atan2(dy, dx));
}

void MSecureSyncManager::AddLogLine(const std::string& text)
{
    // Without a window there is no program clock, and the line gets time 0.
    const double now = window_ != nullptr ? window_->ProgramUtcNow() : 0.0;
    events_.push_back(MSecureSyncLogLine{now, text});
    TrimSecureSyncEvents(events_);
    SaveLog();
    if (window_ != nullptr) window_->EventsChanged();
}

}  // namespace korvan::navtools
