#pragma once
// "New Database name": asks for the name of a new S-57 database, shown as "(S57" + the typed
// part + ")". Ok (1) is enabled only while the typed part is not empty and gives a usable
// folder name: no "/", "\", ".." and no control characters. Cancel (2) and Esc leave.

#include <optional>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korvan::chartloading {

class TFormCCNewDBName final : public QDialog {
    Q_OBJECT
public:
    explicit TFormCCNewDBName(QWidget* parent = nullptr);
    ~TFormCCNewDBName() override;

    // Shows the dialog modally (through the modal-run service): the full database name after
    // Ok, nullopt after Cancel.
    std::optional<std::string> AskNewDatabaseName();
    // "(S57" + the edit box's text + ")".
    std::string DatabaseName() const;
    // The typed part may be used.
    static bool IsUsableNamePart(const QString& part);

    QWidget* PanelNewDBName;
    QLabel* LabelNewDBName;
    QLineEdit* EditNewDBName;
    QPushButton* BtnNewDBNameOk;
    QPushButton* BtnNewDBNameCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EditNewDBNameKeyUp();
};

// The program's new database name dialog while it exists; null otherwise.
TFormCCNewDBName* FormCCNewDBName();

}  // namespace korvan::chartloading
