#include "mainwindow/keys/OperatorKeys.h"

#include <Qt>

#include "mainwindow/TForm1.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

bool RestoreMonitorInputFor(TForm1& form)
{
    if (!form.ExternalVideoShown()) return false;
    form.RestoreMonitorInput();
    return true;
}

bool OperatorKeyPressed(TForm1& form, int key)
{
    sentences::RegisterOperatorActivity(0);
    return key != Qt::Key_ScrollLock && RestoreMonitorInputFor(form);
}

}  // namespace korvan::mainwindow
