#pragma once
// The route bar's copy button (btnCopyRt): after the operator's OK the route being edited is
// stored as a new route object, with copies of its index lines, and the editor goes on with the
// copy; the object information window shows the new route.
//
// Made by the settings stage; a child of the main window. Main thread only.

#include <QObject>

class QToolButton;

namespace korvan::mainwindow {

class TForm1;

class RouteCopyButton final : public QObject {
    Q_OBJECT
public:
    explicit RouteCopyButton(TForm1& form);

    void RtCopyExecute(QObject* sender);

    QToolButton* btnCopyRt = nullptr;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
