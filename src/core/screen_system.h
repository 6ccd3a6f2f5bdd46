// The screen system: the whole frame is drawn into an off-screen game screen, which is presented
// on the back buffer once per displayed frame, through an optional pixel-shader effect, moved by
// the shake, turned for vertical monitors, faded by the screen alpha and covered by a masked
// transition. Its image table holds the transition pictures.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/img_library.h"
#include "core/shader_quad.h"
#include "platform/kit.h"

class cScreenSystem : public cImgLibrary {
public:
    static constexpr const char* kTablePath = "data/img/System/System_ScreenSystem.csv";
    // Effect ids of `effect`; -1 is none.
    static constexpr int kEffectNone = -1;
    static constexpr int kEffectRaster = 0;
    static constexpr int kEffectPsyBack = 1;
    static constexpr int kEffectRadialBlur = 2;
    static constexpr int kEffectMosaic = 3;
    static constexpr int kEffectWaver = 4;
    // A transition's border moves this much a presented frame; the frame after it arrives ends
    // the transition, so one takes kTransitionFrames presented frames.
    static constexpr int kBorderStep = 5;
    static constexpr int kTransitionFrames = 255 / kBorderStep + 1;

    static cScreenSystem& GetInstance();

    cScreenSystem() = default;
    // Frees the quad's render target, then the image table.
    ~cScreenSystem() override;

    // (Re)creates the game screen and the quad's render target at the screen size.
    void CreateTargets();

    // Fill "Blend_White" (white) or "Blend_Black", mask "Blend_%02d" of the pattern. A key the
    // table lacks throws std::out_of_range.
    void SetTransitionImages(bool white, int pattern);
    // The fill spreads over the screen through a random mask (border 255 to 0).
    void StartTransitionDown(bool white);
    // The fill withdraws through a random mask and uncovers the screen (border 0 to 255).
    void StartTransitionUp(bool white);
    // With a hold set: true once the hold reads 2. Without: true once no mask is set.
    bool IsTransitionDone() const;

    // The target a frame is drawn into: the game screen, or the quad's target while an effect
    // is set (the effect then carries it into the game screen).
    ImageHandle GetGameTarget() const;
    // Draws into GetGameTarget() from now on; code that drew into an image of its own calls it
    // to return.
    void SetGameTarget();

    // Once per displayed frame: while the shake is on, new offsets within the amplitudes (one
    // GetRandomInt per axis, x first), or 0 while frozen.
    void UpdateShake();
    // The shake on and not frozen, amplitude pixels either way on both axes. Shakes are not
    // counted: a later start only changes the amplitude, and the first to stop stops them all.
    void StartShake(int amplitude);
    // The shake off and the screen back in place; the amplitudes and the freeze are kept.
    void StopShake();
    // A frozen shake keeps the picture still without ending the shake: the game stands under a
    // pause or continue screen.
    void FreezeShake(bool frozen) { shakeFrozen = frozen ? 1 : 0; }
    // The plain presentation again: no shader effect, full screen alpha.
    void ClearEffect() {
        effect = kEffectNone;
        screenAlpha = 255;
    }

    // The effect the next presentations draw the frame through (kEffectNone: none), with its
    // constants in the order its shader names them; constants not given are 0.
    void SetEffect(int id, std::initializer_list<float> params = {});

    // Once per displayed frame, after everything is drawn: onto the back buffer.
    void Present();

    ImageHandle gameScreen = 0;  // 0 until CreateTargets
    int screenAlpha = 255;       // 0 skips the presentation
    int border = 0;              // the transition's mask border, moving 5 a frame
    int borderTarget = 0;
    // 0: the transition ends when the border arrives; otherwise it stays shown at its end and
    // the arrival sets 2.
    int transitionHold = 0;
    uint8_t shakeOn = 0;
    uint8_t shakeFrozen = 0;
    int shakeX = 0;
    int shakeY = 0;
    int shakeAmpX = 0;
    int shakeAmpY = 0;
    cImgData* fillImage = nullptr;
    cImgData* patternImage = nullptr;  // none while no transition runs
    cShaderQuad quad;
    int effect = kEffectNone;
    // The effect's constants in the order its shader names them.
    float effectParams[6] = {};
};
