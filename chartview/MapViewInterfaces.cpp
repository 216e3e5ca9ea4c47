// The view's engine objects by kind number.
#include "chartview/CXChartCatalogue.h"
#include "chartview/MapView.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::E_NOINTERFACE;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

namespace {

// Whether the object is none or of type T: what a kind that takes T accepts.
template <class T>
bool noneOr(const EngineObject& object)
{
    return std::holds_alternative<std::monostate>(object) || std::holds_alternative<std::shared_ptr<T>>(object);
}

}  // namespace

HRESULT MapView::PutInterface(int32_t kind, const EngineObject& object)
{
    switch (kind) {
    case kInterfaceDraw:
        if (!noneOr<ce::Draw>(object)) return E_INVALIDARG;
        return PutDraw(engineObjectAs<ce::Draw>(object)) < 0 ? E_INVALIDARG : S_OK;
    case kInterfacePresentation:
        if (!noneOr<ce::PresentationLibrary>(object)) return E_INVALIDARG;
        return PutPresentationLibrary(engineObjectAs<ce::PresentationLibrary>(object)) < 0 ? E_INVALIDARG : S_OK;
    case kInterfaceDisplay:
        if (!noneOr<ce::DisplayObject>(object)) return E_INVALIDARG;
        return PutDisplayObject(engineObjectAs<ce::DisplayObject>(object));
    case kInterfaceProjection:
        if (!noneOr<ce::Projection>(object)) return E_INVALIDARG;
        canvasProjection = engineObjectAs<ce::Projection>(object);
        putCanvas();  // the new projection takes the view's geometry; no redraw
        return S_OK;
    default: return E_INVALIDARG;
    }
}

HRESULT MapView::GetInterface(int32_t kind, EngineObject* out)
{
    if (!out) return E_POINTER;
    *out = std::monostate{};
    switch (kind) {
    case kInterfaceDraw:
        if (drawObject_) *out = drawObject_;
        break;
    case kInterfacePresentation:
        if (presentationLibrary_) *out = presentationLibrary_;
        break;
    case kInterfaceDisplay:
        if (displayObject) *out = displayObject;
        break;
    case kInterfaceProjection:
        if (canvasProjection) *out = canvasProjection;
        break;
    case kInterfaceSceneCatalogue: {
        std::lock_guard g(sceneLock);
        if (scene1.info) *out = scene1.info;
        break;
    }
    case kInterfaceChartCatalogue:
        if (!chartCatalogue) chartCatalogue = std::make_shared<CXChartCatalogue>();
        *out = chartCatalogue;
        break;
    case kInterfaceDrawViewport:
        // Nothing puts a kind-17 object in, so it is always the draw object's viewport.
        if (drawViewport) *out = drawViewport;
        break;
    case kInterfaceViewport:
        if (canvasViewport) *out = canvasViewport;
        break;
    default:
        // Kinds 23 and 24: nothing puts them in.
        break;
    }
    return std::holds_alternative<std::monostate>(*out) ? E_NOINTERFACE : S_OK;
}

}  // namespace korvan::chartview
