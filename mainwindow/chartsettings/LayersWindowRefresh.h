#pragma once
// The supplementary layers window, when shown, takes up the layers the chart databases show now:
// its button closes and opens it again, and it reads them as it opens.

namespace korvan::mainwindow {

class TForm1;

void RefreshShownLayersWindow(const TForm1& form);

}  // namespace korvan::mainwindow
