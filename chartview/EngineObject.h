#pragma once
// An engine object as the view hands it in and out by kind number (MapView::PutInterface and
// MapView::GetInterface): one of the engine's object types, or none. A kind that asks for one
// type refuses the others.

#include <memory>
#include <variant>

namespace ce {
class Draw;
class PresentationLibrary;
class DisplayObject;
class DisplayList;
class Projection;
class Viewport;
}

namespace korvan::chartview {

class CXChartCatalogue;

using EngineObject =
    std::variant<std::monostate, std::shared_ptr<ce::Draw>, std::shared_ptr<ce::PresentationLibrary>,
                 std::shared_ptr<ce::DisplayObject>, std::shared_ptr<ce::Projection>, std::shared_ptr<ce::Viewport>,
                 std::shared_ptr<ce::DisplayList>, std::shared_ptr<CXChartCatalogue>>;

// The object of that type held, or null (none, or another type).
template <class T>
std::shared_ptr<T> engineObjectAs(const EngineObject& object)
{
    const auto* held = std::get_if<std::shared_ptr<T>>(&object);
    return held ? *held : nullptr;
}

}  // namespace korvan::chartview
