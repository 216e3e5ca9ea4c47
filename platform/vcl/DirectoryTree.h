#pragma once
// A folder chooser: the machine's folders as a tree, one of them chosen: the highlighted one.
// Choosing another, by a click, the keys of the tree (arrows, the first letters of a name) or
// SetDirectory, reports OnDirectoryChange. Files are not shown.

#include <QWidget>

#include <functional>
#include <string>

class QFileSystemModel;
class QTreeView;

namespace korvan::vcl {

class DirectoryTree : public QWidget {
public:
    explicit DirectoryTree(QWidget* parent = nullptr);

    // The chosen folder, absolute, without a trailing separator; empty while none is chosen.
    std::string Directory() const { return directory_; }
    // Chooses an existing folder and opens the tree down to it; false for anything else.
    bool SetDirectory(const std::string& folder);

    std::function<void()> OnDirectoryChange;

private:
    void Choose(const QString& folder);

    QFileSystemModel* model_;
    QTreeView* tree_;
    std::string directory_;
};

}  // namespace korvan::vcl
