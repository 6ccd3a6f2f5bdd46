// The real backend's keyboard and pads. The game counts keys by DirectInput scan code, so SDL's
// keys are turned into those; pads are SDL game controllers or, failing a mapping, plain
// joysticks, kept in the order they were plugged in.
#pragma once

#include <SDL.h>

namespace kit::sdl {

// The DirectInput scan code of an SDL scancode, 0 for a key that has none. On a Japanese layout
// the keys around the letters carry the Japanese codes ("^", "@", ":", the yen and ro keys).
int ScanCodeFromSdl(SDL_Scancode scancode, bool japaneseLayout);
// Whether the keymap in use is a Japanese one (the key right of P gives "@").
bool IsJapaneseLayout();

// Every event the backend polls passes through here: pads plugged in or pulled out while the
// game runs join or leave the list.
void HandleInputEvent(const SDL_Event& event);

}  // namespace kit::sdl
