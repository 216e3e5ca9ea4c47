#pragma once
// The application object of a program with windows: an error that escapes an event handler
// goes to the program's handler (normally the standard error box) instead of ending the
// program; when the handler answers true the message loop ends. Also the application's
// hint-hide pause.

#include <QApplication>

#include <chrono>
#include <functional>
#include <string_view>

namespace korvan::vcl {

class GuardedApplication : public QApplication {
public:
    // `what` is the error's text ("unknown error" for what is no std::exception).
    using EscapedErrorHandler = std::function<bool(std::string_view what)>;
    GuardedApplication(int& argc, char** argv, EscapedErrorHandler onEscapedError);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    EscapedErrorHandler onEscapedError_;
};

// The application's hint-hide pause: how long a hint stays up in every window of the program
// that does not give its control a duration of its own. Until it is set the toolkit's own
// timing holds and HintHidePause() is 0.
void SetHintHidePause(std::chrono::milliseconds pause);
std::chrono::milliseconds HintHidePause();

}  // namespace korvan::vcl
