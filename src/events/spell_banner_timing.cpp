#include "events/spell_banner_timing.h"

#include "core/screen_system.h"

namespace {

constexpr int kFadeSteps = 9;      // intro and outro run over ten frames
constexpr int kLingerFrames = 15;  // after the outro starts the banner stays this long

void StepIntro(SpellBannerTiming& b, int c) {
    b.x = static_cast<int>((b.target + 100.0) * c / kFadeSteps - 100.0);
    b.scaleX = 50.0 + (b.restScale - 50.0) * c / kFadeSteps;
    b.scaleY = b.restScale * c / kFadeSteps;
    b.alpha = static_cast<int>(255.0 * c / kFadeSteps);
}

void StepOutro(SpellBannerTiming& b, int d) {
    b.x = static_cast<int>(600.0 * d / kFadeSteps - 100.0);
    b.scaleX = b.restScale + (100.0 - b.restScale) * d / kFadeSteps;
    b.scaleY = b.restScale - b.restScale * d / kFadeSteps;
    b.alpha = static_cast<int>(255.0 - 255.0 * d / kFadeSteps);
}

}  // namespace

bool StepSpellBanner(SpellBannerTiming& b) {
    const int c = b.counter;
    // Wide, so that no show-frame count overflows the windows below.
    const long long s = b.showFrames;
    if (c == 0) cScreenSystem::GetInstance().StartShake(1);
    if (c >= 0 && c <= kFadeSteps) StepIntro(b, c);
    // After the intro, so that a banner shown for fewer than ten frames leaves on time.
    if (c >= s && c <= s + kFadeSteps) StepOutro(b, static_cast<int>(c - s));
    // Reached, not equal: a show-frame count far below zero ends the banner instead of keeping
    // it for ever.
    if (c >= s + kLingerFrames) {
        b.counter = 0;
        cScreenSystem::GetInstance().StopShake();
        return false;
    }
    ++b.counter;
    return true;
}
