#pragma once
// Captions in any language on pages of a fixed layout: a caption wider than the room its button
// or label gives it is written in a smaller font, down to seven tenths of the control's own font, so
// that the page keeps its rows; the control's own font comes back when its caption fits again.

class QAbstractButton;
class QComboBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace korvan::mainwindow::form {

// The pixels a button gives its caption: its width less the check mark or the frame margins.
int CaptionRoomPx(const QAbstractButton& button);

// The pixels a drop-down list gives the choice it shows: its edit field.
int ChoiceRoomPx(const QComboBox& list);

// Fits the choices of a drop-down list: the font in which its widest choice fits its room.
void FitChoices(QComboBox& list);

// Fits the page tabs of `pages` into one row across it, every caption whole: the font in
// which the shown tabs' captions all fit its width.
void FitPageTabs(QTabWidget& pages);

// Fits the text of a one-line label to its width, as its text changes.
void FitLabelText(QLabel& label);

// Fits the caption of every button under `page` that shows one, and the text of every
// one-line label.
void FitCaptions(QWidget& page);

// Fits the caption of every button under `panel` that shows one, panels captioned as buttons
// among them; its labels, which show changing values, keep their fonts.
void FitButtonCaptions(QWidget& panel);

// Keeps the captions of the buttons now under `window` fitted to the room they are given each
// time a button is shown or resized (windows that lay out their own buttons, keyboards among
// them), and fits them now. Calling it again for the same window adds the buttons it has since.
void KeepButtonCaptionsFitted(QWidget& window);

}  // namespace korvan::mainwindow::form
