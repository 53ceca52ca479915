// Telling the player why the game cannot start or go on: on the terminal always, and in a message box wherever
// there is a display to show one on, since a desktop player never sees the terminal.
#pragma once
#include <string>

namespace bw {

// A display that a window or a message box could open on.
bool HasDisplay();
// Writes the reason to standard error, then shows it under the title and waits until the player closes the box.
void ShowFatalError(const std::string& title, const std::string& reason);

}  // namespace bw
