// The 20 ms poll of the keypad and the control-unit keyboards.

#include "core/startup/StartupState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "sentences/input/KeypadCommands.h"

namespace korvan::mainwindow {

void TForm1::iThreadTimers1Timer1(QObject*)
{
    loop::KeypadPollInputs inputs;
    inputs.keypadPresent = core::KeypadPresent;
    inputs.keyboard1Present = core::Keyboard1Present;
    inputs.keyboard2Present = core::Keyboard2Present;
    MainLoopParts& parts = *mainLoop_;
    loop::RunKeypadPollTick(parts.keypadPress, inputs, sentences::PollKeypadCommand, parts.keyCommands);
}

}  // namespace korvan::mainwindow
