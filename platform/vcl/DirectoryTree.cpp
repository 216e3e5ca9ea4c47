/*
 * Shows a file system model in a tree and keeps the chosen folder as a cleaned path. Clicks, moves
 * of the highlight and SetDirectory all end in Choose, the one place that stores the folder and
 * reports a change.
 */
#include "platform/vcl/DirectoryTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace korvan::vcl {

DirectoryTree::DirectoryTree(QWidget* parent) : QWidget(parent), model_(new QFileSystemModel(this)), tree_(new QTreeView(this))
{
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    tree_->setModel(model_);
    // Column 0 holds the name; the model's other columns are details of no use for choosing.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(0, Qt::AscendingOrder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) { Choose(model_->filePath(index)); });
    // The highlighted folder is the chosen one, however it was reached: the arrow keys, the
    // first letters of its name, a click.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid()) Choose(model_->filePath(index));
    });
}

bool DirectoryTree::SetDirectory(const std::string& folder)
{
    const QFileInfo info(QString::fromStdString(folder));
    if (folder.empty() || !info.isDir()) return false;
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = model_->index(path);
    // Only the folders above the chosen one are opened; the folder itself stays as it was.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) tree_->expand(parent);
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Moving the highlight has usually reached Choose through currentChanged already, and this
    // call then changes nothing; it counts when the highlight did not move.
    Choose(path);
    return true;
}

void DirectoryTree::Choose(const QString& folder)
{
    const std::string chosen = QDir::cleanPath(folder).toStdString();
    // One click can arrive here twice, from clicked and from currentChanged, and is reported once.
    // The folder is stored before the report, so the callback reads the new one from Directory().
    if (chosen == directory_) return;
    directory_ = chosen;
    if (OnDirectoryChange) OnDirectoryChange();
}

}  // namespace korvan::vcl
