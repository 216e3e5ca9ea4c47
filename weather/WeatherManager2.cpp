/*
 * Carries the weather manager from construction through Init to destruction and answers for its
 * state in between. Init attaches the component step by step and sets Initialized last; data
 * counts as loaded only when Initialized and DataLoaded both hold, and the overlay as shown only
 * when the operator's switch is on as well. The questions about loaded data, the overlay and the
 * load errors take lock_, while Loading is atomic and the load threads have a lock of their own.
 */
#include "weather/WeatherManager2.h"

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weather/WeatherComponent.h"
#include "platform/win/Trace.h"
#include "weather/TGribLoadThread.h"
#include "weather/ValueText.h"

namespace korvan::weather {

WeatherManager2* WeatherManagerInstance = nullptr;

WeatherManager2::WeatherManager2()
{
    chartview::ClearPropertyTable(DrawPropertyList);
    AlarmCondition.Load();
}

WeatherManager2::~WeatherManager2()
{
    {
        // The load threads go first, so that no load still works on the manager while its settings
        // are saved and the component is released.
        std::lock_guard g(threadsLock_);
        loadThreads_.clear();  // each waits for its load to end
    }
    SaveParamSettings();
    AlarmCondition.Save();
    ClearDrawProperties();
    Interpreter.reset();
    Properties.reset();
    Layer.reset();
}

HRESULT WeatherManager2::Init(WeatherView* view)
{
    try {
        // Nothing else uses the manager before it is initialised: no lock is held here, so that
        // the view and the chart manager are called freely.
        View = view;
        // Each later step runs only while hr is exactly S_OK, so another success code such as
        // S_FALSE also ends the chain and is returned after the release below.
        HRESULT hr = ce::weather::CreateWeatherLayer(Layer);
        if (hr == win::S_OK) {
            // Properties is a second face of the Layer object and shares its ownership: the object
            // lives until both pointers are reset, which is why the failure paths reset the two
            // together.
            Properties = std::dynamic_pointer_cast<ce::weather::WeatherProperties>(Layer);
            if (!Properties) hr = win::E_NOINTERFACE;
        }
        if (hr == win::S_OK) hr = ce::weather::CreateConditionsInterpreter(Interpreter);
        win::Guid topic{};
        if (hr == win::S_OK) hr = Layer->GetTopic(topic);
        ChartManagerForWeather* charts = View ? View->ChartManager() : nullptr;
        if (hr == win::S_OK && charts) {
            hr = charts->OpenPresentationLibrary(win::GuidToString(topic), true);
            if (hr == win::S_OK) {
                // Palettes that cannot be written are only logged; the colour scheme is still
                // applied and Init can still succeed.
                try {
                    charts->WriteCalibratedPalettes();
                } catch (const std::exception& e) {
                    win::LogError("WeatherManager2::Init", std::string("the weather palettes were not written: ") + e.what());
                }
                charts->SetColourScheme(charts->ColourScheme());
            }
        }
        if (hr != win::S_OK) {
            win::LogError("WeatherManager2::Init", "the weather component was not attached: " +
                                                       std::string(win::SystemMessageText(hr)) + " (" + std::to_string(hr) + ")");
            Properties.reset();
            Layer.reset();
            return hr;
        }
        LoadParamSettings();
        // Set after everything else, because Loaded() and GetLayerId take this flag as the sign
        // that the layer is attached.
        Initialized = true;
        return win::S_OK;
    } catch (const std::exception& e) {
        win::LogError("WeatherManager2::Init", e.what());
        Properties.reset();
        Layer.reset();
        return win::E_UNEXPECTED;
    }
}

void WeatherManager2::AdoptLoadThread(std::unique_ptr<TGribLoadThread> thread)
{
    std::lock_guard g(threadsLock_);
    // Dropping the finished threads here keeps the list from growing with every load. A running
    // one stays, since destroying it would wait for its load to end.
    std::erase_if(loadThreads_, [](const std::unique_ptr<TGribLoadThread>& t) { return t->Finished(); });
    loadThreads_.push_back(std::move(thread));
}

bool WeatherManager2::IsInitialized() const { return Initialized; }
bool WeatherManager2::IsLoading() const { return Loading; }

bool WeatherManager2::IsDataLoaded() const
{
    std::lock_guard g(lock_);
    return Loaded();
}

bool WeatherManager2::IsOverlayShown() const
{
    std::lock_guard g(lock_);
    return Loaded() && OverlayShown;
}

bool WeatherManager2::TakeNoCyclonesFlag()
{
    std::lock_guard g(lock_);
    // Read and cleared under one lock, so of two calls after the same load only the first can
    // answer true.
    const bool was = NoCyclones;
    NoCyclones = false;
    return was;
}

void WeatherManager2::ShowOverlay()
{
    if (OverlayShown) return;
    // The switch is kept even while no data is loaded; IsOverlayShown goes on answering false
    // until there is some.
    OverlayShown = true;
    if (View) {
        View->BeginUpdate();
        View->EndUpdate(false);
    }
}

void WeatherManager2::HideOverlay()
{
    if (!OverlayShown) return;
    OverlayShown = false;
    if (View) {
        View->BeginUpdate();
        View->EndUpdate(false);
    }
}

HRESULT WeatherManager2::GetLayerId(win::Guid* out)
{
    if (!out || !Initialized || !Layer) return win::E_FAIL;
    *out = win::Guid{};
    return Layer->GetTopic(*out);
}

bool WeatherManager2::GetMapCenter(ce::GeoPoint* out) const
{
    if (!out || !View || !View->Ready()) return false;
    *out = View->Center();
    return true;
}

bool WeatherManager2::GetVesselPosition(ce::GeoPoint* out) const
{
    if (!out || !View || !View->Ready()) return false;
    const std::optional<WeatherView::Degrees> ship = View->OwnShip();
    // Whenever the answer is false, the caller's point is left as it was.
    if (!ship) return false;
    *out = ce::GeoPoint{ce::geo::deg2nrm(ship->lon), ce::geo::deg2nrm(ship->lat)};
    return true;
}

void WeatherManager2::ClearLoadErrors()
{
    std::lock_guard g(lock_);
    CycloneLoadError.clear();
    WeatherLoadError.clear();
}

void WeatherManager2::GetCycloneLoadError(std::string* out) const
{
    std::lock_guard g(lock_);
    if (out) *out = CycloneLoadError;
}

void WeatherManager2::GetWeatherLoadError(std::string* out) const
{
    std::lock_guard g(lock_);
    if (out) *out = WeatherLoadError;
}

HRESULT WeatherManager2::FillValue(int32_t attribute, const win::Variant& value, TWValue* record)
{
    if (!IsDataLoaded()) return win::E_ABORT;
    try {
        return FillValueText(attribute, value, record);
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
