// The game's private font faces and the 20 font handles that every text is drawn with.
#pragma once

#include <array>

#include "platform/kit.h"

class cFontSystem {
public:
    static constexpr int kFontCount = 20;

    // Built the first time any text is drawn; removes the private fonts at process exit.
    static cFontSystem& GetInstance();

    cFontSystem();
    ~cFontSystem();
    cFontSystem(const cFontSystem&) = delete;
    cFontSystem& operator=(const cFontSystem&) = delete;

    // Adds the private font files and makes the 20 handles. Run again after a screen-mode
    // change, it first lets go of the previous handles and files, so nothing is held twice.
    void SetUp();

    // The handle at index 0..19 (see the table in font_system.cpp); -1 for any other index.
    FontHandle Get(int index) const;

private:
    void Release();

    std::array<FontHandle, kFontCount> m_Handles{};
    bool m_SetUp = false;
};
