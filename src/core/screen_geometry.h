// Screen and play-area geometry, shared by everything that places or clips things on screen.
#pragma once

class cScreenGeometry {
public:
    static cScreenGeometry& GetInstance();

    int GetPlayLeft() const { return playLeft; }
    int GetPlayTop() const { return playTop; }
    int GetPlayRight() const { return playRight; }
    int GetPlayBottom() const { return playBottom; }
    int GetPlayCenterX() const { return playCenterX; }
    int GetPlayCenterY() const { return playCenterY; }

    // The game's 800 x 600 screen and its centre.
    void SetStandardScreen();
    // The play area of every section, x 175..625 and y 0..600; a few bosses widen it to the
    // whole screen, and every game reset puts it back.
    void SetStandardPlayArea();
    // The whole 800 x 600 screen as the play area, for the endings that open the view.
    void SetWholeScreenPlayArea();

    // Zero until the start-up fills them in.
    int screenWidth = 0;
    int screenHeight = 0;
    int screenCenterX = 0;
    int screenCenterY = 0;
    int playLeft = 0;
    int playTop = 0;
    int playRight = 0;
    int playBottom = 0;
    int playCenterX = 0;
    int playCenterY = 0;

private:
    void SetPlayArea(int left, int top, int right, int bottom);
};
