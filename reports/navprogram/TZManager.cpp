/*
 * Tick keeps window_ and found_ up to date and counts busy_ down, while Poll picks the next
 * request. SendRequest records it in inFlight_ and hands it to the client, which later calls
 * OnDocData with a good reply and then OnRequestDone, where the answer updates timeZeroPalette_
 * and inFlight_ is freed. The new palette value decides what the next Poll sends.
 */
#include "reports/navprogram/TZManager.h"

#include <exception>

#include "platform/win/Trace.h"

namespace korvan::reports::navprogram {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An error of one step ends that step; it is logged, and the next step runs as usual.
template <class Step>
void Guarded(const char* where, Step step)
{
    try {
        step();
    } catch (const std::exception& e) {
        win::LogError(where, e.what());
    }
}

}  // namespace

// The client calls back into this object. As the last member it is destroyed first, and its
// destructor cuts off an open reply, so no handler meets members already gone.
TZManager::TZManager(DesktopForTZManager& desktop)
    : desktop_(desktop),
      HttpCliTz(std::make_unique<CommandServiceClient>([this](std::string_view block) { OnDocData(block); },
                                                     [this](int error) { OnRequestDone(error); }))
{
}

bool TZManager::FindTimeZeroWindow()
{
    for (const win::WindowInfo& w : win::EnumWindows()) {
        if (w.title.empty()) continue;
        if (StartsWith(w.title, kTimeZeroTitlePrefix) && StartsWith(w.className, kTimeZeroClassPrefix)) {
            window_ = w.hwnd;
            return true;
        }
    }
    return false;
}

void TZManager::Tick()
{
    if (!enabled_) return;
    Guarded("TZManager::Tick", [this] {
        if (window_ != 0 && !win::IsWindow(window_)) {
            // A lost window ends front mode too, so clicks are no longer taken for it; the search
            // below runs in the same tick.
            found_ = false;
            window_ = 0;
            if (frontMode_) LeaveFrontMode();
        }
        if (window_ == 0) {
            timeZeroPalette_ = kPaletteUndetermined;
            found_ = FindTimeZeroWindow();
        }
    });
    // Outside the guarded step, so an error in the search does not hold up the pause: 10 reaches 0
    // after ten ticks.
    if (busy_ > 0) --busy_;
}

void TZManager::Poll()
{
    if (!enabled_ || !found_ || busy_ > 0 || inFlight_ != TZRequest::None) return;
    Guarded("TZManager::Poll", [this] {
        // Each no narrows the palette down, one query a call. With day wanted and TimeZero on
        // night, the value goes -1, -2, -3, 2; then a cycle step sets -1 and the queries start
        // again. A wanted palette of -1 asks for no cycle step.
        if (timeZeroPalette_ == kPaletteUndetermined) SendRequest(TZRequest::DayQuery);
        else if (timeZeroPalette_ == kPaletteNotDay) SendRequest(TZRequest::DuskQuery);
        else if (timeZeroPalette_ == kPaletteNotDayNorDusk) SendRequest(TZRequest::NightQuery);
        else if (wantedPalette_ == kPaletteDay && timeZeroPalette_ != kPaletteDay) SendRequest(TZRequest::CyclePalette);
        // The chart's night palette is followed by TimeZero's dusk palette.
        else if (wantedPalette_ > kPaletteDay && timeZeroPalette_ != kPaletteDusk) SendRequest(TZRequest::CyclePalette);
        // Palette requests go first. busy_ is checked as well, because a request that could not
        // start leaves inFlight_ at None but begins a pause.
        if (inFlight_ == TZRequest::None && busy_ <= 0) SendPending();
    });
}

void TZManager::SendPending()
{
    constexpr std::array<TZRequest, kCommands> kRequests{TZRequest::CenterOn, TZRequest::RangeIn, TZRequest::RangeOut};
    for (int c = 0; c < kCommands; ++c) {
        if (!pending_[size_t(c)]) continue;
        // A flag, not a count: presses made before it is sent merge into one, and a command that
        // fails is not repeated.
        pending_[size_t(c)] = false;
        SendRequest(kRequests[size_t(c)]);
        return;  // one command a call
    }
}

bool TZManager::SendRequest(TZRequest request)
{
    if (!enabled_ || !found_ || inFlight_ != TZRequest::None || busy_ > 0) return false;
    if (request < TZRequest::CyclePalette || request > TZRequest::RangeOut) return false;
    if (request == TZRequest::CyclePalette) timeZeroPalette_ = kPaletteUndetermined;  // probed again after the step
    inFlight_ = request;
    reply_.clear();
    if (!HttpCliTz->Get(RequestUrl(serviceAddress_, request))) {
        win::LogError("TZManager::SendRequest", "cannot request " + RequestUrl(serviceAddress_, request));
        // Get calls no handler when it returns false, so inFlight_ is freed here; otherwise Poll
        // would send nothing more.
        busy_ = kPauseAfterFailureTicks;
        inFlight_ = TZRequest::None;
        return false;
    }
    return true;
}

void TZManager::OnDocData(std::string_view block)
{
    // The block lasts only for this call, so it is copied.
    if (enabled_ && found_) reply_.assign(block);
}

void TZManager::OnRequestDone(int errorCode)
{
    if (enabled_ && found_) {
        if (errorCode != 0) {
            win::Trace("TZManager::OnRequestDone", "request " + std::to_string(int(inFlight_)) + " failed with " +
                                                       std::to_string(errorCode) + ": a pause");
            busy_ = kPauseAfterFailureTicks;
        } else {
            busy_ = 0;
            EvaluateReply();
        }
    }
    // Freed even when the link was disabled or the window lost meanwhile, and only after
    // EvaluateReply, which needs it to know the question asked.
    inFlight_ = TZRequest::None;
    reply_.clear();
}

void TZManager::EvaluateReply()
{
    if (busy_ > 0) return;
    const bool yes = ReplyIsTrue(reply_);
    switch (inFlight_) {
    case TZRequest::DayQuery: timeZeroPalette_ = yes ? kPaletteDay : kPaletteNotDay; break;
    case TZRequest::DuskQuery: timeZeroPalette_ = yes ? kPaletteDusk : kPaletteNotDayNorDusk; break;
    case TZRequest::NightQuery: timeZeroPalette_ = yes ? kPaletteNight : kPaletteUndetermined; break;
    default: break;
    }
}

void TZManager::EnterFrontMode()
{
    if (!enabled_ || !found_) return;
    // Set before the call, so front mode holds even if that fails, and the next routed click tries
    // again.
    frontMode_ = true;
    Guarded("TZManager::EnterFrontMode", [this] { desktop_.ForceForeground(window_); });
}

void TZManager::LeaveFrontMode()
{
    if (enabled_) frontMode_ = false;
}

bool TZManager::FilterAppMessage(int message, int screenX, int screenY)
{
    if (!enabled_ || !found_ || !frontMode_) return false;
    if (message < kFirstMouseButtonMessage || message > kLastMouseButtonMessage) return false;
    if (desktop_.IsCursorOverPassThrough(screenX, screenY)) return false;
    desktop_.ForceForeground(window_);
    return true;
}

void TZManager::RequestCenterOn()
{
    // Stays set when Poll cannot send it now; a later Poll picks it up.
    pending_[kCenterOn] = true;
    Poll();
}

void TZManager::RequestRangeIn()
{
    pending_[kRangeIn] = true;
    Poll();
}

void TZManager::RequestRangeOut()
{
    pending_[kRangeOut] = true;
    Poll();
}

}  // namespace korvan::reports::navprogram
