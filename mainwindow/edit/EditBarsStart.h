#pragma once
// The symbol and line bars as every start leaves them: the first fixed symbol and the yellow
// colour down on the symbol bar, the line and the yellow colour down on the line bar, the
// fixed symbols' pictures in the settings and no free symbol button chosen.

namespace korvan::mainwindow {

class TForm1;

void StartSymbolAndLineTools(TForm1& form);

}  // namespace korvan::mainwindow
