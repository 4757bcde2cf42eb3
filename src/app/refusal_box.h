// A start-up refusal shown in a message box to a player who has no terminal to read it on.
#pragma once

#include <string>

// When standard error is not a terminal (the game started from a desktop's menu or a file
// manager), shows the refusal's words in a message box titled "Przesuwanka" and returns once the
// player closes it. Returns at once from a terminal, with no X display to show the box on, where
// the dialog library is missing, or with PRZESUWANKA_NO_MESSAGE_BOX set (scripts that read the
// refusal on standard error themselves).
void show_refusal_without_terminal(const std::string &refusal);
