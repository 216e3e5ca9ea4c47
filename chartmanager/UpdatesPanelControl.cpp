/*
 * Lets the operator choose a chart database and runs S-57 updates on it. A choice in the list only
 * reaches the host through OnDatabaseChanged; the host names the database with SetDatabase, which
 * also enables the button. The button leads through the folder dialog to ApplyS57Updates, which
 * blocks until the run ends and reports through the callbacks, each of which may be unset.
 */
#include "chartmanager/UpdatesPanelControl.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "outside/chartengine/import/CatalogueManager.h"
#include "platform/vcl/FileDialogs.h"

namespace korvan::chartmanager {

UpdatesPanelControl::UpdatesPanelControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Chart database"), this);
    cbDatabase = new QComboBox(this);
    btnS57Updates = new QPushButton(QStringLiteral("Apply S-57 updates..."), this);
    btnS57Updates->setEnabled(false);
    layout->addWidget(label);
    layout->addWidget(cbDatabase);
    layout->addWidget(btnS57Updates, 0, Qt::AlignLeft);
    layout->addStretch();
    connect(cbDatabase, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        // The text is empty when no entry is selected, and that is not passed on as a choice.
        if (OnDatabaseChanged && !name.isEmpty()) OnDatabaseChanged(name.toStdString());
    });
    connect(btnS57Updates, &QPushButton::clicked, this, [this] { ChooseUpdateFolder(); });
}

void UpdatesPanelControl::SetAppearanceFonts(const QFont&, const QFont&, const QFont& text)
{
    cbDatabase->setFont(text);
    btnS57Updates->setFont(text);
}

void UpdatesPanelControl::SetDatabaseNames(const std::string& names)
{
    // Clearing and filling the list changes the current text, since the first item added to an
    // empty combo box becomes current. Blocked signals keep that from looking like an operator's
    // choice; index -1 then leaves nothing selected, so picking even the first entry counts as a
    // change.
    const QSignalBlocker quiet(cbDatabase);
    cbDatabase->clear();
    for (const QString& name : QString::fromStdString(names).split(';', Qt::SkipEmptyParts)) cbDatabase->addItem(name);
    cbDatabase->setCurrentIndex(-1);
}

std::vector<std::string> UpdatesPanelControl::databaseNames() const
{
    std::vector<std::string> out;
    for (int i = 0; i < cbDatabase->count(); ++i) out.push_back(cbDatabase->itemText(i).toStdString());
    return out;
}

void UpdatesPanelControl::SetDatabase(const std::string& name)
{
    database_ = name;
    btnS57Updates->setEnabled(!name.empty());
}

void UpdatesPanelControl::ChooseUpdateFolder()
{
    vcl::FileDialogRequest request;
    request.title = "S-57 update files";
    if (const std::optional<std::string> folder = vcl::FileDialogService().Folder(request)) ApplyS57Updates(*folder);
}

void UpdatesPanelControl::ApplyS57Updates(const std::string& folder)
{
    namespace imp = ce::import;
    std::unique_ptr<imp::CatalogueManager> catalogue;
    korvan::win::HRESULT hr = imp::CatalogueManager::create(catalogue);
    if (korvan::win::SUCCEEDED(hr)) hr = catalogue->selectDatabase(database_);
    int32_t owner = kOwnerNone;
    if (korvan::win::SUCCEEDED(hr)) {
        imp::CatalogueEvents events;
        events.message = [this](int32_t kind, const std::string& file, const std::string& report, int32_t& answer) {
            // The arguments change order here: the host gets the answer by reference as its second
            // one. Without a handler the engine's proposal stands.
            if (OnS57UpdatesProgress) OnS57UpdatesProgress(kind, answer, report, file);
        };
        catalogue->setEvents(std::move(events));
        catalogue->beginRun();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hr = catalogue->applyUpdates(folder, owner);
        // Updates left out or a run stopped by the operator's answers are no failure.
        if (hr == korvan::win::E_INVALIDARG) hr = korvan::win::S_OK;
        // An owner other than -1 marks a changed database, which is finalized even if applyUpdates
        // failed. The first failure is kept: finalize's result replaces hr only while hr is a
        // success.
        if (owner != kOwnerNone) {
            const korvan::win::HRESULT finalized = catalogue->finalize({});
            if (korvan::win::SUCCEEDED(hr)) hr = finalized;
        }
        QApplication::restoreOverrideCursor();
    }
    // A run that changed the database is told once, as the change (the host takes the updated
    // cells and tells the operator); the run's end reports a failure or that nothing changed.
    if (korvan::win::FAILED(hr) || owner == kOwnerNone)
        if (OnS57Updates) OnS57Updates(korvan::win::FAILED(hr) ? int32_t(hr) : kOwnerNone);
    // With owner 7 and success only this call is made; with owner 7 and a failure both callbacks
    // fire, the failure code first.
    if (owner != kOwnerNone && OnNotify) OnNotify(kNotifyUpdated, {});
}

}  // namespace korvan::chartmanager
