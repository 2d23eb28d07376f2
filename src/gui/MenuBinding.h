#pragma once

#include "PageWindow.h"

class QObject;

namespace verilune {

class MainMenu;
class TfrmDecisionTableMain;

// Connects every entry of the main menu, the recent files among them, to the main form's handler
// for it; each runs through dispatch. The connections end with context.
void BindMenu(const MainMenu& menu, TfrmDecisionTableMain& main, const Dispatcher& dispatch,
              QObject& context);

} // namespace verilune
