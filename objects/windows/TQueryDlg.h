#pragma once
// The object information window: what is known about one picked thing (a point of the own
// ship's recent track, or a stored object: a past-track point, a route with its waypoint,
// critical point or leg, a line or area, a symbol, a circle, a rectangle or a position line).
// The operator renames the object, edits its free text, links a picture, sets a warning before
// a waypoint, fills or clears an area, sets a position line's time and edits a route's From,
// To, Owner and Tag texts and its password. Hiding the window stores the changes. A route
// with a password is locked until the password is typed. While shown, the window has the
// pointer on its buttons, the keyboard layout of the main window's language and the keypad in
// text entry; hiding gives back what it found. Main thread only.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>

#include "objects/info/ObjectDescription.h"
#include "objects/info/ObjectInfoStore.h"
#include "objects/windows/QueryWindowNeeds.h"

namespace korvan::routefiles {
class TRecentTagDlg;
}

namespace korvan::vcl {
class IKeyBoard;
class KeyboardLayoutSwitch;
}

namespace korvan::objects {

class TDbObj;

class TQueryDlg : public QWidget {
    Q_OBJECT  // the main window keeps its floating windows, found by class name, in the chart area

public:
    // The layout active now is the one the window gives back each time it hides.
    TQueryDlg(TDbObj& store, MainWindowForQueryWindow& mainWindow, vcl::KeyboardLayoutSwitch& layouts,
              QWidget* parent = nullptr);
    ~TQueryDlg() override;

    // Shows a stored object (the openers' PickedHeader, PickedWaypoint, PickedInfoNumber and
    // PickedExtra); a visible window stores what it showed first and is filled again.
    void ShowObject(const ObjectPick& pick);
    // Shows point `index` of the own ship's recent track.
    void ShowOwnTrackPoint(int index);
    // The window is open on a point of the own ship's recent track.
    bool ShowsOwnTrackPoint() const { return isVisible() && ownTrackIndex >= 0; }
    const ObjectPick& Pick() const { return pick_; }
    bool Locked() const { return locked; }
    bool RoutePanelShown() const { return pnRouteInfo->isVisible(); }

    // ---- published handlers
    void FormShow();
    void FormActivate(bool sender);
    void FormHide();
    void OKBtnClick();
    void QueryBtnClick();
    void FileBtnClick();
    void WpBtnClick(bool sender);
    void FormResize();
    // A text control got the focus: both on-screen keyboards type into it.
    void TextEnter();
    void ObjInfoEnter();
    void dtTimeEnter();
    void seMinutesEnter();
    void edFREnter();
    void edTOEnter();
    void edOWEnter();
    void edTGEnter();
    void edPWEnter();
    void ckWarningClick();
    void rbMinutesClick();
    void rbNmClick();
    void seMinutesChange();
    void ckFillClick();
    void dtTimeChange();
    // A route text typed: the free text counts as modified.
    void edFRChange();
    void edTOChange();
    void edOWChange();
    void edTGChange();
    void edPWChange();
    void btnPWSetClick();
    void sbtRecentTagsClick();
    // The recent-tag window checked or unchecked a tag.
    void AddTag(const std::string& tag);
    void RemoveTag(const std::string& tag);
    void RememberTags();
    void StoreObjectData();
    // The picture window's "Remove Picture": the link is taken away, the object stored and the
    // window filled again.
    void RemovePictureLink();

    // Panel5: the name and the description, with the warning, fill and time controls over it.
    QWidget* Panel5;
    QLabel* lbName;
    QLineEdit* Text;
    QPlainTextEdit* ObjData;
    QCheckBox* ckWarning;
    QRadioButton *rbMinutes, *rbNm;
    QSpinBox* seMinutes;
    QTimeEdit* dtTime;
    QCheckBox* ckFill;
    // Panel6: the free text and, over it, the route texts.
    QWidget* Panel6;
    QPlainTextEdit* ObjInfo;
    QWidget* pnRouteInfo;
    QLineEdit *edFR, *edTO, *edOW, *edTG, *edPW;
    QToolButton* sbtRecentTags;
    QPushButton* btnPWSet;
    // Panel3: the buttons.
    QWidget* Panel3;
    QPushButton *OKBtn, *QueryBtn, *FileBtn, *WpBtn;
    // Panel1: the on-screen keyboards, English (iKeyBoard1) and Norwegian (iKeyBoard2); the
    // one of the main window's language is shown.
    QWidget* Panel1;
    vcl::IKeyBoard *iKeyBoard1, *iKeyBoard2;

    std::string addPictureCaption = "Add Picture";
    std::string showPictureCaption = "Show Picture";

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTypingTarget(QWidget* control);
    void MarkRouteTextsModified();
    class RecentTagTargets;
    void BindEvents();
    bool PasswordRule() const;
    bool IsRoute() const { return pick_.header.kind == kKindRoute && ownTrackIndex < 0; }
    // The picked route carries a lock text (the route library's link to it).
    bool RouteLockText() const;
    core::WP_typ* Slot();
    ObjectDescriptionInput DescriptionInput();
    void FillOwnTrackPoint();
    void FillStoredObject(bool sender);
    void FillTexts();
    void ShowRoutePanel(bool sender);
    void UnlinkMissingPicture();
    void SetTextsEnabled(bool enabled);
    void TakeOverDesktop();
    void GiveBackDesktop();

    TDbObj& store_;
    MainWindowForQueryWindow& main_;
    vcl::KeyboardLayoutSwitch& layouts_;
    ObjectPick pick_;
    bool filling = false;
    bool changed = false;
    bool showWpInfo = false;
    // What the shown window took over: the pointer's place, the keypad's entry mode; held from
    // the first FormShow of a showing until FormHide gives them back.
    bool desktopTaken_ = false;
    QPoint savedCursor;
    int savedKeypadMode = 0;
    ce::GeoPoint pickPosition{};
    uint32_t dayStart = 0;
    int64_t filledKey = -1;
    int ownTrackIndex = -1;
    std::string savedLayout;  // the layout active when the window was made
    std::string routingName;
    std::string pictureFile;
    std::string routePassword;
    bool locked = false;
    std::unique_ptr<RecentTagTargets> recentTargets_;
    std::unique_ptr<routefiles::TRecentTagDlg> recentTags_;
};

}  // namespace korvan::objects
