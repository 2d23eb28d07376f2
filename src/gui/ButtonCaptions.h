#pragma once

#include <initializer_list>

class QPushButton;

namespace verilune {

// The room a button's caption has: the width inside its frame, as the style lays it out.
int CaptionRoom(const QPushButton& button);

// Buttons keep their size; where a caption is wider than its room in the buttons' font, all of
// them get the largest smaller font in which every caption fits, so that they still match.
void FitCaptions(std::initializer_list<QPushButton*> buttons);

} // namespace verilune
