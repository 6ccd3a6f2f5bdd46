// The pause menu's two questions: retry the game, or end it and return to the title. Both keep
// the pause's dim and differ only in their words, their cover colour and what "Yes." does.
#pragma once

#include <cstdint>
#include <memory>

#include "game/menu_system.h"

class cMenu_PauseAsk : public cMenuTask {
public:
    enum Entry : int { kYes, kNo };

    explicit cMenu_PauseAsk(int dimStep) : dimStep(dimStep) {}

    bool Update() override;
    void Draw() override;

    int dimStep;
    // Set by "Yes.": the cover is on its way and nothing more is asked.
    uint8_t leaving = 0;

protected:
    struct Wording {
        const char* title;
        const char* helpYes;
        const char* helpNo;
        bool white;      // the colour of the cover over the change
        bool fullAlpha;  // the title and what follows ignore the dim
    };
    virtual const Wording& GetWording() const = 0;
    // The cover is complete: restart or leave, and start uncovering.
    virtual void Leave() = 0;

private:
    void UpdateAsking();
};

class cMenu_RetryAsk : public cMenu_PauseAsk {
public:
    using cMenu_PauseAsk::cMenu_PauseAsk;

protected:
    const Wording& GetWording() const override;
    void Leave() override;
};

class cMenu_ReturnAsk : public cMenu_PauseAsk {
public:
    using cMenu_PauseAsk::cMenu_PauseAsk;

protected:
    const Wording& GetWording() const override;
    void Leave() override;
};

std::unique_ptr<cMenuTask> MakeMenuRetryAsk(int dimStep);
std::unique_ptr<cMenuTask> MakeMenuReturnAsk(int dimStep);
