/*
 * Answers requests for a file or folder either with Qt's dialogs or from a prepared script that
 * also records each request. Open and Save of the Qt version share RunDialog, which translates the
 * request into dialog settings and the result back into a path and a filter number counted from 1.
 * A cancelled dialog gives no value.
 */
#include "platform/vcl/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace korvan::vcl {

std::vector<std::string> QtFilterList(const std::string& vclFilter) {
    const QStringList parts = QString::fromStdString(vclFilter).split('|');
    std::vector<std::string> out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        out.push_back((parts[i].trimmed() + " (" + patterns.join(' ') + ")").toStdString());
    }
    return out;
}

FileDialogs& FileDialogService() {
    // Made on the first call and kept until the program ends.
    static QtFileDialogs production;
    return CurrentService<FileDialogs>(production);
}

namespace {

std::optional<std::string> RunDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode, int& chosenFilter) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(r.title),
                       QString::fromStdString(r.initialDir));
    dialog.setAcceptMode(mode);
    // Saving takes AnyFile whatever fileMustExist says, since the file to be written may not exist
    // yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && r.fileMustExist
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave && !r.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    for (const std::string& f : QtFilterList(r.filter)) filters << QString::fromStdString(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1 and the list from 0: filterIndex 2 selects filters[1].
        // An index outside the list leaves the dialog's own selection.
        const int index = r.filterIndex - 1;
        if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    // Cancelling returns before chosenFilter is written, so the number from the last accepted
    // dialog stays.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The selected filter is found again by its text, so of two identical entries the first is
    // reported. When the text is not in the list, the requested index is kept.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    chosenFilter = chosen >= 0 ? chosen + 1 : r.filterIndex;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::Open(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptOpen, chosenFilter_);
}

std::optional<std::string> QtFileDialogs::Save(const FileDialogRequest& request) {
    return RunDialog(request, QFileDialog::AcceptSave, chosenFilter_);
}

std::optional<std::string> QtFileDialogs::Folder(const FileDialogRequest& request) {
    // Folders have no filters, so chosenFilter_ is left alone.
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(request.title),
                                                             QString::fromStdString(request.initialDir));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

std::optional<std::string> RecordingFileDialogs::Next(Kind kind, const FileDialogRequest& request) {
    // Recorded before the script is looked at, so a request that finds no answer left is still in
    // the list; it then counts as cancelled.
    calls_.push_back(Call{kind, request});
    if (script_.empty()) return std::nullopt;
    Scripted answer = std::move(script_.front());
    script_.pop_front();
    // A scripted index of 0 stands for the filter the request asked for; a scripted cancel leaves
    // the earlier number, as the Qt dialogs do.
    if (answer.file) chosenFilter_ = answer.filterIndex != 0 ? answer.filterIndex : request.filterIndex;
    return answer.file;
}

std::optional<std::string> RecordingFileDialogs::Open(const FileDialogRequest& request) {
    return Next(Kind::Open, request);
}

std::optional<std::string> RecordingFileDialogs::Save(const FileDialogRequest& request) {
    return Next(Kind::Save, request);
}

std::optional<std::string> RecordingFileDialogs::Folder(const FileDialogRequest& request) {
    return Next(Kind::Folder, request);
}

}  // namespace korvan::vcl
