#include "platform/vcl/ModalRunner.h"

#include <QDialog>

namespace korvan::vcl {

ModalRunner& ModalRunnerService() {
    static QtModalRunner production;
    return CurrentService<ModalRunner>(production);
}

int RunModal(QDialog& dialog) { return ModalRunnerService().RunModal(dialog); }

int QtModalRunner::RunModal(QDialog& dialog) { return dialog.exec(); }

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
