// The section result, shown over the running game: the section's label, score and rank, the rank
// stamped in with a radial blur and a wave over the screen, the medals the section earned, and
// after ten seconds a black cover under which the game goes on to whatever follows.
#pragma once

#include <string>
#include <vector>

#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "game/menu_system.h"
#include "game/play_params.h"

// One line of the medal list; its bar grows under it as the list comes in.
struct AwardLine {
    std::string text;
    int barWidth = 0;
};

class cMenu_StageClear : public cMenuTask {
public:
    // The closing cover starts at this counter.
    static constexpr int kLeaveFrame = 600;
    // The game runs under the result for one update a frame: ten seconds, then the cover's frames
    // until the next step is taken.
    static constexpr int kUpdates = kLeaveFrame + cScreenSystem::kTransitionFrames;
    static constexpr const char* kAwardHeader = "Achievement Unlocked.";

    // Grades the section into its record and, outside a playback, hands out its medals.
    cMenu_StageClear(int section, int flag);

    bool Update() override;
    void Draw() override;

    // Raises the achievement to the medal and announces it; a medal never falls, so one already
    // that high (or an entry outside the 28) changes nothing.
    void Award(int entry, int medal);

    int section;
    int flag;  // 1 the full route, 0 the short one or a failed route gate
    int fadeAlpha = 0;
    bool leaving = false;
    cShaderQuad stampQuad;
    float stampLevel = 200.0f;
    float stampAlpha = 1.0f;
    float waveStrength = 0.05f;
    float wavePhase = 0.0f;
    std::vector<AwardLine> awardLines;
    int listAlpha = 0;

private:
    void EvaluateAwards(PlayMode mode, int level);
    void UpdateShowing();
    void UpdateStamp();
    // What follows the section, once the cover is complete.
    void TakeNextStep();
    void DrawStamp(ImageHandle rankHandle);
    void DrawAwardLines();
};
