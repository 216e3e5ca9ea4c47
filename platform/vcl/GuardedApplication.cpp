#include "platform/vcl/GuardedApplication.h"

#include <exception>

namespace korvan::vcl {

GuardedApplication::GuardedApplication(int& argc, char** argv, EscapedErrorHandler onEscapedError)
    : QApplication(argc, argv), onEscapedError_(std::move(onEscapedError))
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (onEscapedError_ && onEscapedError_(e.what())) QCoreApplication::exit(0);
    } catch (...) {
        if (onEscapedError_ && onEscapedError_("unknown error")) QCoreApplication::exit(0);
    }
    return false;
}

}  // namespace korvan::vcl
