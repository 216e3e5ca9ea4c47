#pragma once
// The main window's buttons that open windows made at start-up: the three "Pos." buttons (the
// position entry window; on the Chart page, the small cursor panel and over the overview panel), "Select AIS types" on the AIS page (the AIS object types window),
// "Query ais database" on the Log page (the AIS data window) and
// the route bar's route pick (the object list in route picking). The route bar's "Table" opens
// the route editor itself. In testing mode a click on the "Testingmode" indication opens the
// alert test window, the internal tool that raises alerts by hand.
//
// Made by the settings stage once the windows exist; a child of the main window, so it lives
// as long as the buttons it serves.

#include <QObject>

class QToolButton;
class QWidget;

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;
struct PositionWindow;

class WindowOpeners final : public QObject {
    Q_OBJECT
public:
    WindowOpeners(TForm1& form, PositionWindow& positions, MarinerObjects& objects, QWidget& alertTest);

    // "Pos.": the position entry window shown while the button is down; the three buttons
    // show one state.
    void btnPositionClick(QObject* sender);
    // "Select AIS types": the AIS object types window shown while the button is down.
    void btnAisObjectSelClick(QObject* sender);
    // "Query ais database": the AIS data window shown while the button is down.
    void btnAisDbClick(QObject* sender);
    // The route pick: a stored route is chosen in the object list and loaded into the editor.
    // Pressed again while a route is being picked, the list's marked entry is taken.
    void RtSelectExecute(QObject* sender);
    // The service mode indication: in testing mode it shows the alert test window.
    void ServiceModePanelClick();

    QToolButton* btnPosition = nullptr;
    QToolButton* btnPosition2 = nullptr;
    QToolButton* btnPositionX = nullptr;
    QToolButton* btnAisObjectSel = nullptr;
    QToolButton* btnAisDb = nullptr;
    QToolButton* btnPickRt = nullptr;

private:
    TForm1& form_;
    PositionWindow& positions_;
    MarinerObjects& objects_;
    QWidget& alertTest_;
};

}  // namespace korvan::mainwindow
