#pragma once
// The message box service: the one way the programs show a message to the operator.
// Shape of the Windows message box: text, caption and MB_* flags in, ID* result out.
// Production shows a QMessageBox; tests install a RecordingMessageBoxes (Service.h), which
// records every call and answers from a script without blocking.

#include "platform/vcl/Service.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace korvan::vcl {

// Flags, with the values Windows gives them.
inline constexpr uint32_t MB_OK = 0x00000000;
inline constexpr uint32_t MB_OKCANCEL = 0x00000001;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr uint32_t MB_YESNOCANCEL = 0x00000003;
inline constexpr uint32_t MB_YESNO = 0x00000004;
inline constexpr uint32_t MB_RETRYCANCEL = 0x00000005;
inline constexpr uint32_t MB_TYPEMASK = 0x0000000F;

inline constexpr uint32_t MB_ICONHAND = 0x00000010;
inline constexpr uint32_t MB_ICONERROR = MB_ICONHAND;
inline constexpr uint32_t MB_ICONSTOP = MB_ICONHAND;
inline constexpr uint32_t MB_ICONQUESTION = 0x00000020;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x00000030;
inline constexpr uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr uint32_t MB_ICONASTERISK = 0x00000040;
inline constexpr uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr uint32_t MB_ICONMASK = 0x000000F0;

inline constexpr uint32_t MB_DEFBUTTON1 = 0x00000000;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x00000100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x00000200;
inline constexpr uint32_t MB_DEFMASK = 0x00000F00;

inline constexpr uint32_t MB_APPLMODAL = 0x00000000;
inline constexpr uint32_t MB_SYSTEMMODAL = 0x00001000;
inline constexpr uint32_t MB_TASKMODAL = 0x00002000;
inline constexpr uint32_t MB_SETFOREGROUND = 0x00010000;
inline constexpr uint32_t MB_TOPMOST = 0x00040000;

// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons of a flag set, left to right, as their ID* results.
std::vector<int> MessageBoxButtons(uint32_t flags);

// The result of the default button (MB_DEFBUTTONn, the first button when out of range).
int MessageBoxDefaultResult(uint32_t flags);

// The result that Escape or closing the box gives: Cancel when the box has it, else No, else
// the only button; 0 when neither key nor close may answer (abort, retry, ignore). Escape never
// confirms a question: it is not the default button.
int MessageBoxEscapeResult(uint32_t flags);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` (UTF-8) under `caption` and waits for the answer; returns an ID* value.
    // Closing the box without a button gives IDCANCEL when it has a Cancel button, else the
    // result of its only or default button.
    virtual int Show(const std::string& text, const std::string& caption, uint32_t flags) = 0;
};

// The current service (production QMessageBox unless a test or program overrides it).
MessageBoxes& MessageBoxService();

// Shorthand for MessageBoxService().Show(...).
int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags);

// Production: a QMessageBox with the caption as window title, the icon and buttons of the
// flags, stay-on-top with MB_TOPMOST; system- and task-modal become application-modal; Escape
// and the window's close answer with MessageBoxEscapeResult, or are refused when it is 0.
class QtMessageBoxes : public MessageBoxes {
public:
    int Show(const std::string& text, const std::string& caption, uint32_t flags) override;
};

// For tests: records every call and answers from a script of results, first in first out;
// when the script is empty it answers with the default button. Never blocks.
class RecordingMessageBoxes : public MessageBoxes {
public:
    struct Call {
        std::string text;
        std::string caption;
        uint32_t flags = 0;
        int result = 0;
    };

    int Show(const std::string& text, const std::string& caption, uint32_t flags) override;

    // Adds answers to the script.
    void Answer(int result) { script_.push_back(result); }

    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); script_.clear(); }

private:
    std::vector<Call> calls_;
    std::deque<int> script_;
};

}  // namespace korvan::vcl
