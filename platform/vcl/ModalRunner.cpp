#include "platform/vcl/ModalRunner.h"

#include <QApplication>
#include <QDialog>

namespace korvan::vcl {

ModalRunner& ModalRunnerService() {
    static QtModalRunner production;
    return CurrentService<ModalRunner>(production);
}

int RunModal(QDialog& dialog) { return ModalRunnerService().RunModal(dialog); }

int QtModalRunner::RunModal(QDialog& dialog) {
    // A modal window opened from a window kept in front stays in front with it for its run, as
    // an owned window stays above its owner: a dialog without a parent is put in the window
    // manager's ordinary layer, under such a window, where the operator cannot see or answer it.
    const QWidget* opener = QApplication::activeWindow();
    const bool lift = opener != nullptr && opener != &dialog && opener->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                      !dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (lift) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int result = dialog.exec();
    if (lift) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return result;
}

void RecordingModalRunner::Answer(int result) {
    script_.push_back([result](QDialog&) { return result; });
}

int RecordingModalRunner::RunModal(QDialog& dialog) {
    runs_.push_back(dialog.objectName().toStdString());
    if (script_.empty()) return 0;
    Step step = std::move(script_.front());
    script_.pop_front();
    const int result = step(dialog);
    dialog.setResult(result);
    return result;
}

}  // namespace korvan::vcl
