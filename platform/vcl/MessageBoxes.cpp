/*
 * Translates Windows-style message box flags into a Qt box and the clicked button back into an ID*
 * result. The flag functions work on plain numbers and need no window: one lists the buttons, and
 * the default and Escape results are chosen from that list. The Qt service builds its box from
 * these three answers, while the recording service uses only the default one. ShowMessageBox
 * passes a call to whichever service is current.
 */
#include "platform/vcl/MessageBoxes.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

namespace korvan::vcl {

namespace {

// Room of the title bar that its caption does not get: the window's icon and its buttons.
constexpr int kTitleBarReserve = 140;

// The box is at least as wide as its caption needs in the title bar, so that a long caption (a
// route's name) above a short text is shown whole. The title bar's font is the window manager's;
// the box's own in bold stands in for it.
void WidenForCaption(QMessageBox& box, const QString& caption) {
    // Relies on QMessageBox laying itself out in a grid; with another layout the box simply keeps
    // its normal width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || caption.isEmpty()) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarReserve;
    // An empty row below the existing ones, spanning all columns, forces the minimum width without
    // moving the text or buttons. The grid takes ownership of the spacer.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

struct ButtonSet {
    uint32_t type;
    std::vector<int> results;
};

const std::array<ButtonSet, 6>& ButtonSets() {
    static const std::array<ButtonSet, 6> sets{{
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    }};
    return sets;
}

struct ButtonLook {
    int result;
    QMessageBox::StandardButton button;
};

// Read in both directions, so each result and each Qt button may appear only once.
constexpr std::array<ButtonLook, 7> kButtonLooks{{
    {IDOK, QMessageBox::Ok},
    {IDCANCEL, QMessageBox::Cancel},
    {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
    {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
}};

QMessageBox::StandardButton StandardButtonOf(int result) {
    for (const ButtonLook& look : kButtonLooks)
        if (look.result == result) return look.button;
    return QMessageBox::NoButton;
}

int ResultOf(QMessageBox::StandardButton button) {
    for (const ButtonLook& look : kButtonLooks)
        if (look.button == button) return look.result;
    return 0;
}

QMessageBox::Icon IconOf(uint32_t flags) {
    // The icon is one number inside the mask, not separate bits: 0x30 (exclamation) contains the
    // bits of both 0x10 and 0x20, so the masked value is compared whole.
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Refuses Escape and the window's close on a box where no button answers them.
class EscapeAndCloseRefused final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // Close events start out accepted; without ignore() the box would close even though
            // the filter swallows the event.
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

}  // namespace

std::vector<int> MessageBoxButtons(uint32_t flags) {
    const uint32_t type = flags & MB_TYPEMASK;
    for (const ButtonSet& set : ButtonSets())
        if (set.type == type) return set.results;
    // A type without an entry, such as 6, gets a single OK button, so the list is never empty and
    // callers may use front().
    return {IDOK};
}

int MessageBoxDefaultResult(uint32_t flags) {
    const std::vector<int> buttons = MessageBoxButtons(flags);
    // Shifting by 8 turns the default-button field into an index from 0. MB_YESNO | MB_DEFBUTTON2
    // gives index 1, which is IDNO; MB_OKCANCEL | MB_DEFBUTTON3 gives 2, past the end, so IDOK is
    // used.
    const size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxEscapeResult(uint32_t flags) {
    const std::vector<int> buttons = MessageBoxButtons(flags);
    // The order sets the preference: yes/no/cancel answers IDCANCEL although it also has IDNO.
    for (int answer : {IDCANCEL, IDNO})
        if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
    return buttons.size() == 1 ? buttons.front() : 0;
}

MessageBoxes& MessageBoxService() {
    static QtMessageBoxes production;
    return CurrentService<MessageBoxes>(production);
}

int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return MessageBoxService().Show(text, caption, flags);
}

int QtMessageBoxes::Show(const std::string& text, const std::string& caption, uint32_t flags) {
    QMessageBox box(IconOf(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<int> results = MessageBoxButtons(flags);
    // The buttons go in first, because the default and Escape buttons below are looked up among
    // those already in the box.
    for (int result : results) box.addButton(StandardButtonOf(result));
    box.setDefaultButton(StandardButtonOf(MessageBoxDefaultResult(flags)));
    const int escapeResult = MessageBoxEscapeResult(flags);
    if (escapeResult != 0) {
        box.setEscapeButton(StandardButtonOf(escapeResult));
    } else {
        // No button answers Escape or a close: the operator has to choose one.
        box.installEventFilter(new EscapeAndCloseRefused(&box));
    }
    WidenForCaption(box, QString::fromStdString(caption));
    // Set before exec(), since changing window flags hides a window that is already shown.
    if (flags & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Without a clicked button the lookup ends in NoButton and so in 0; the next line then falls
    // back to the Escape result, or to the default when there is none.
    const int result = ResultOf(box.standardButton(box.clickedButton()));
    return result != 0 ? result : (escapeResult != 0 ? escapeResult : MessageBoxDefaultResult(flags));
}

int RecordingMessageBoxes::Show(const std::string& text, const std::string& caption,
                                uint32_t flags) {
    // A scripted answer is returned as it stands, without checking that the flags offer such a
    // button.
    int result = MessageBoxDefaultResult(flags);
    if (!script_.empty()) {
        result = script_.front();
        script_.pop_front();
    }
    calls_.push_back(Call{text, caption, flags, result});
    return result;
}

}  // namespace korvan::vcl
