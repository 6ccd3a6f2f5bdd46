// A throw-away run folder for the built game, with the settings a program test starts it with
// (xvfb_tests only).
#pragma once

#include <string>

namespace testsupport {

// The run folder's contents linked into a fresh folder, so the game's own files (settings,
// replays, log) land in the throw-away copy.
bool PrepareRunFolder(const std::string& from, const std::string& to);

// Settings with the window mode chosen, so the game does not ask (the default asks), dated an
// hour back so that the file written at exit shows. Without the tutorial, Game Start goes
// straight to the player select. A level (0 Easy to 2 Lunatic) becomes the player's default,
// which the practice set-up opens with.
bool WriteWindowedSettings(const std::string& folder, bool tutorial = true, int level = -1);

}  // namespace testsupport
