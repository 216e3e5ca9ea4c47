#pragma once
// The publication programs' panel over the chart (AdpPanel): one button for each outside
// publication program the link can bring to the front.

namespace korvan::mainwindow {

class TForm1;

// The five buttons placed on the form's AdpPanel, disabled until the once-a-second pass finds
// their program available, each connected to its click handler.
void CreatePublicationButtons(TForm1& form);

}  // namespace korvan::mainwindow
