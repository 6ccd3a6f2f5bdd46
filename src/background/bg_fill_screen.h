// A box of one colour over the whole play area: it holds, then fades by 10 a frame until it ends
// at its minLife. The white flashes of the second stage and of the final boss's ending.
#pragma once

#include "background/background_obj.h"

class cBGObj_FillScreen : public cBackGroundObj {
public:
    explicit cBGObj_FillScreen(int startAlpha) : startAlpha(startAlpha) {}

    // In the object's own colour even while the colour override blacks out everything else.
    void Draw() override;
    // Stands still; fades over its last startAlpha / 10 frames.
    void Move() override;

    int startAlpha;
};
