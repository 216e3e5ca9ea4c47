#pragma once
// The route bar's index line tool `btnRtIndex`: while it is down, clicks on the chart place
// route index lines along the legs of the route selected for editing (the chart clicks' index
// line rows) and a right click deletes the one under the pointer. It is pressed only while a
// route is selected; pressed again, the route bar's Finish ends it; the bearing tool and Finish
// release it.
//
// Made by the settings stage once the chart clicks exist; a child of the main window, so it
// lives as long as the button it serves.

#include <QObject>

class QToolButton;

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;

class RouteIndexTool final : public QObject {
    Q_OBJECT
public:
    RouteIndexTool(TForm1& form, CrossBearingPanel& crossPanel);

    void btnRtIndexExecute(QObject* sender);
    // The tool is left: the button up and no leg or template in hand.
    void Release();
    bool Down() const;

    QToolButton* btnRtIndex = nullptr;

private:
    TForm1& form_;
    CrossBearingPanel& crossPanel_;
};

}  // namespace korvan::mainwindow
