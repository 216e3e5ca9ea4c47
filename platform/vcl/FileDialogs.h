#pragma once
// The file dialog service: open, save and folder dialogs with window-library filters
// ("Weather Data|*.grb;*.xml|All files|*.*"). Production uses QFileDialog; tests install a
// RecordingFileDialogs (Service.h) that records each request and answers from a script.

#include "platform/vcl/Service.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace korvan::vcl {

struct FileDialogRequest {
    std::string title;        // empty: the dialog's default title
    std::string filter;       // "Description|pattern;pattern|Description|pattern"
    int filterIndex = 1;      // 1-based, as the window library counts
    std::string initialDir;   // empty: the current folder
    std::string fileName;     // proposed file name
    std::string defaultExt;   // appended (with a dot) to a typed name without extension
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool fileMustExist = false;    // open: only existing files
};

// "Certificates|*.crt;" -> "Certificates (*.crt)"; one Qt filter per description.
std::vector<std::string> QtFilterList(const std::string& vclFilter);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file (UTF-8 path), or nothing when the operator cancelled.
    virtual std::optional<std::string> Open(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> Save(const FileDialogRequest& request) = 0;
    // The chosen existing folder (title and initialDir of the request are used).
    virtual std::optional<std::string> Folder(const FileDialogRequest& request) = 0;
    // The filter line (1-based) the last accepted Open or Save was left on.
    virtual int ChosenFilterIndex() const = 0;
};

FileDialogs& FileDialogService();

class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> Open(const FileDialogRequest& request) override;
    std::optional<std::string> Save(const FileDialogRequest& request) override;
    std::optional<std::string> Folder(const FileDialogRequest& request) override;
    int ChosenFilterIndex() const override { return chosenFilter_; }

private:
    int chosenFilter_ = 1;
};

// For tests: records requests; answers from a script (first in first out), cancelled when
// the script is empty. An answer leaves the request's filter line chosen unless it names one.
class RecordingFileDialogs : public FileDialogs {
public:
    enum class Kind { Open, Save, Folder };
    struct Call {
        Kind kind;
        FileDialogRequest request;
    };

    std::optional<std::string> Open(const FileDialogRequest& request) override;
    std::optional<std::string> Save(const FileDialogRequest& request) override;
    std::optional<std::string> Folder(const FileDialogRequest& request) override;
    int ChosenFilterIndex() const override { return chosenFilter_; }

    void Answer(std::optional<std::string> file, int filterIndex = 0) {
        script_.push_back({std::move(file), filterIndex});
    }
    const std::vector<Call>& Calls() const { return calls_; }

private:
    struct Scripted {
        std::optional<std::string> file;
        int filterIndex;  // 0: the request's
    };
    std::optional<std::string> Next(Kind kind, const FileDialogRequest& request);

    std::vector<Call> calls_;
    std::deque<Scripted> script_;
    int chosenFilter_ = 1;
};

}  // namespace korvan::vcl
