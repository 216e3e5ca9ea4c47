#pragma once
// Ties a chart view to its window: paints the shown scene on the window's paint events, tells
// the view when the window's size changes, and brings the draw thread's notices (a new scene
// was committed) onto the window thread.

#include <QObject>

namespace korvan::chartview {

class MapView;

class SceneWindowHook : public QObject {
    Q_OBJECT
public:
    SceneWindowHook(MapView& view, QObject* window);
    // From any thread: the window thread syncs the view's canvas with the new scene, notifies
    // the owner and repaints.
    void postSceneCommitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapView& view_;
};

}  // namespace korvan::chartview
