#pragma once
// Scopes that close what the overlay's renderers open on the toolkit's objects, on every way
// out: drawing on a render target, editing a geometry path or a graphics path, a pushed
// transformation.

#include "outside/charttoolkit/Geometry.h"
#include "outside/charttoolkit/Graphics.h"

namespace navtor {

// Starts drawing on the target; ends it when the start succeeded.
class StartFinishDraw {
public:
    explicit StartFinishDraw(const sdk::gfx::RenderTargetSP& target) : target_(target)
    {
        if (target_) started_ = target_->BeginDraw();
    }
    ~StartFinishDraw()
    {
        if (target_ && !sdk::SDKFailed(started_)) target_->EndDraw();
    }
    // Ends the drawing now: the target's answer (a target may paint what it was given only
    // then), SDK_E_CANNOT_PERFORM when it never began.
    sdk::SDKResult finish()
    {
        if (!target_ || sdk::SDKFailed(started_)) return sdk::SDK_E_CANNOT_PERFORM;
        started_ = sdk::SDK_E_CANNOT_PERFORM;
        return target_->EndDraw();
    }
    StartFinishDraw(const StartFinishDraw&) = delete;
    StartFinishDraw& operator=(const StartFinishDraw&) = delete;
    sdk::SDKResult started() const { return started_; }

private:
    sdk::gfx::RenderTargetSP target_;
    sdk::SDKResult started_ = sdk::SDK_E_CANNOT_PERFORM;
};

// The editor of a path (a geometry path or a graphics path); the path's editing ends with the
// scope when the editor came.
template <class Path, class Editor>
class FinishEditScope {
public:
    explicit FinishEditScope(const sdk::SDKRefPtr<Path>& path) : path_(path)
    {
        if (path_ && sdk::SDKFailed(path_->GetEditor(editor_.put()))) editor_.reset();
    }
    ~FinishEditScope()
    {
        if (path_ && editor_) path_->EndEdit();
    }
    FinishEditScope(const FinishEditScope&) = delete;
    FinishEditScope& operator=(const FinishEditScope&) = delete;
    Editor* editor() const { return editor_.get(); }

private:
    sdk::SDKRefPtr<Path> path_;
    sdk::SDKRefPtr<Editor> editor_;
};
using BeginFinishGeometryPathEdit = FinishEditScope<sdk::geometry::I2DGeometryPath, sdk::geometry::I2DGeometryPathEditor>;
using BeginFinishGraphicPathEdit = FinishEditScope<sdk::gfx::I2DGraphicsPath, sdk::gfx::I2DGraphicsPathEditor>;

// Pushes a transformation on the target; pops it when the push succeeded.
class PushPopTransformationMatrix {
public:
    PushPopTransformationMatrix(const sdk::gfx::RenderTargetSP& target, const sdk::Matrix2DF& matrix) : target_(target)
    {
        if (target_) pushed_ = target_->PushTransform(matrix);
    }
    ~PushPopTransformationMatrix()
    {
        if (target_ && !sdk::SDKFailed(pushed_)) target_->PopTransform();
    }
    PushPopTransformationMatrix(const PushPopTransformationMatrix&) = delete;
    PushPopTransformationMatrix& operator=(const PushPopTransformationMatrix&) = delete;
    sdk::SDKResult pushed() const { return pushed_; }

private:
    sdk::gfx::RenderTargetSP target_;
    sdk::SDKResult pushed_ = sdk::SDK_E_CANNOT_PERFORM;
};

}  // namespace navtor
