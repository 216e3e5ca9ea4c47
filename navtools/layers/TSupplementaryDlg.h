#pragma once
// "Supplementary Data": the small always-on-top window in which the operator switches the
// supplementary layers of a checked chart database on and off. The drop-down list holds the
// checked chart set lines whose database has layers; the check list one line per layer of the
// selected database. The layers and their stored choices live in the chart manager: a switch
// it refuses springs back. The piracy layer opens and closes the piracy window. Made once at
// start-up; the main window's "Layers" button shows and hides it.

#include <QDialog>

#include <vector>

#include "navtools/layers/SupplementaryLines.h"
#include "navtools/layers/SupplementaryNeeds.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace korvan::navtools {

class TSupplementaryDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSupplementaryDlg(MainWindowForSupplementary& window, QWidget* parent = nullptr);

    void FormShow();
    void FormClose();
    void cmbDatabaseChange();
    void cklSuppDataClickCheck(int row);
    void cklSuppDataDblClick();

    // S-52 presentation chosen: the engine's layers 185, 193 and 229 cannot be switched.
    bool S52Mode = false;

    QComboBox* cmbDatabase;
    QListWidget* cklSuppData;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    std::string SelectedDatabase() const;
    void SetLineCheck(QListWidgetItem* item, bool checked);

    MainWindowForSupplementary& window_;
    std::vector<chartmanager::TMapSupplementaryData> layers_;  // of the selected database
    bool filling_ = false;
};

}  // namespace korvan::navtools
