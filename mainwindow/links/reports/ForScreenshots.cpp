#include "mainwindow/links/reports/ForScreenshots.h"

#include <QImage>
#include <QToolButton>

#include "core/helpers/Screenshot.h"
#include "mainwindow/TForm1.h"
#include "objects/windows/TObjPic.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

objects::TObjPic* PictureWindowOf(const TForm1& form) { return form.findChild<objects::TObjPic*>("ObjPic"); }

}  // namespace

QRect MainWindowForScreenshotsOfForm::MainWindowFrame() const { return form_.frameGeometry(); }

int MainWindowForScreenshotsOfForm::RightPanelWidth() const
{
    return form_.MainPanel != nullptr && form_.MainPanel->isVisible() ? form_.MainPanel->width() : 0;
}

bool MainWindowForScreenshotsOfForm::TakeScreenshot() { return core::SaveScreenshot(); }

bool MainWindowForScreenshotsOfForm::PictureVisible() const
{
    const objects::TObjPic* picture = PictureWindowOf(form_);
    return picture != nullptr && picture->isVisible();
}

bool MainWindowForScreenshotsOfForm::ShowPicture(const std::filesystem::path& file, const QString& caption)
{
    objects::TObjPic* picture = PictureWindowOf(form_);
    const QImage image(QString::fromStdString(file.string()));
    if (picture == nullptr || image.isNull()) return false;
    picture->Open(caption, image, false);
    return true;
}

void MainWindowForScreenshotsOfForm::HidePicture()
{
    if (objects::TObjPic* picture = PictureWindowOf(form_)) picture->hide();
}

void MainWindowForScreenshotsOfForm::ScreenshotsWindowHidden()
{
    if (btnScreenshots != nullptr) btnScreenshots->setChecked(false);
}

ScreenshotsWindow::ScreenshotsWindow(TForm1& form, QToolButton* btnScreenshots)
    : QObject(&form), side_(form), dialog(std::make_unique<reports::TScreenDlg>(side_, &form)), hotKeys_(*this)
{
    setObjectName("ScreenshotsWindow");
    side_.btnScreenshots = btnScreenshots;
}

void ScreenshotsWindow::FollowButton(bool down)
{
    if (down) {
        dialog->show();
        dialog->raise();
    } else {
        dialog->hide();
    }
}

void ScreenshotsWindow::HotKeyPressed(int32_t id)
{
    if (id != kHotKeyId) return;
    core::SaveScreenshot();
    if (!dialog->isVisible()) return;
    dialog->LoadScreenList();
    dialog->Update();
}

ScreenshotsWindow* ScreenshotsWindowOf(const TForm1& form)
{
    return form.findChild<ScreenshotsWindow*>(QStringLiteral("ScreenshotsWindow"), Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
