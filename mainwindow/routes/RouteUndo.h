#pragma once
// The route bar's undo: the last destructive route operation (a delete, an edit, a continued
// drawing) left a snapshot of the route in Data/RouteSnapshot.lst with its id, name and operation
// in Data/RouteSnapshot.id; "Undo" puts that route back into the store and selects it. There is
// one snapshot only, so a second undo restores the same route again.
//
// Made by the settings stage; a child of the main window. Main thread only.

#include <QObject>

class QToolButton;

namespace korvan::mainwindow {

class TForm1;
class UserDataOfStore;

class RouteUndo final : public QObject {
    Q_OBJECT
public:
    RouteUndo(TForm1& form, UserDataOfStore& userData);

    // Before a destructive operation on the active route: its snapshot ("delete", "edit", ...).
    void SaveRouteSnapshot(const char* operation);
    void btnRtUndoClick(QObject* sender);

    QToolButton* btnRtUndo = nullptr;

private:
    // The undo itself; btnRtUndoClick ends it quietly on an exception.
    void UndoLastRouteOperation();
    TForm1& form_;
    UserDataOfStore& userData_;
};

}  // namespace korvan::mainwindow
