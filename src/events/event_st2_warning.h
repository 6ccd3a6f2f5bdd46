// The warning before the cloud stretch of Session2, 961 updates long: a flashing warning sign with
// turning rings and title, then a panel painted off screen (a cloud diagram with typed lines,
// then thirty small heroines turning red one by one while a critical rate climbs to 100), a
// question sliding across a darkened screen, and the fever picture with a strong shake. Counts
// its own frames.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/game_event.h"
#include "platform/kit.h"

// One heroine of the panel's system view: where it stands from the grid's origin, its tint and
// its size.
struct St2WarnTile {
    double x = 0.0;
    double y = 0.0;
    int colour = 0xFFFFFF;
    double scale = 0.0;
};

class cEventSt2_Warning : public cEventBase {
public:
    static constexpr int kLastFrame = 960;
    static constexpr int kTiles = 30;
    static constexpr int kTilesAcross = 5;
    // The typed lines; their counts run on past their lengths, and the second text of a pair
    // starts where the first one ends.
    static constexpr std::string_view kLine2a = "There are enemy";
    static constexpr std::string_view kLine2b = "in the clouds.";
    static constexpr std::string_view kLine1 = "To feel in danger.";
    static constexpr std::string_view kLine3a = "You must be alert to the coming danger!";
    static constexpr std::string_view kLine3b = "That is a danger zone, don't go there.";

    explicit cEventSt2_Warning(const int* stageFrame);
    ~cEventSt2_Warning() override;
    cEventSt2_Warning(const cEventSt2_Warning&) = delete;
    cEventSt2_Warning& operator=(const cEventSt2_Warning&) = delete;

    bool Update() override;
    void Draw() override;

    // The first count characters of text, for any count: none below 0, all of it past its end.
    static std::string Typed(std::string_view text, int count);

    int counter = 0;

    // The warning sign.
    int barAlpha = 0;
    double barAngle = 0.0;  // degrees
    int titleAlpha = 0;
    double titleScale = 0.0;
    int titleGlowAlpha = 0;
    double titleGlowExtra = 0.0;
    int ringAlpha = 0;
    double ringScale = 0.0;
    double ringAngle = 0.0;  // degrees
    int ringGlowAlpha = 0;
    double ringGlowExtra = 0.0;

    // The panel: a picture of the screen's size, opened and closed sideways like a shutter.
    ImageHandle panel;  // -1 when it could not be made: the panel is not shown
    double panelScaleX = 1.0;

    // The cloud diagram.
    int cloudBarAlpha = 0;
    double cloudBarScaleX = 0.0;
    int cloudTitleAlpha = 0;
    double cloudTitleScaleX = 0.0;
    double cloudTitleScaleY = 0.0;
    int iconAlpha = 0;
    int cursorPulseStart = 0;
    int cursorAlpha = 0;
    double cursorScale = 0.0;
    int line2Alpha = 0;
    int line2Count = 0;
    int line1Alpha = 0;
    int line1Count = 0;
    int line3Alpha = 0;
    int line3Count = 0;

    // The system view.
    int systemAlpha = 0;
    std::array<St2WarnTile, kTiles> tiles{};
    int criticalAlpha = 0;
    int criticalValue = 0;

    // The closing.
    int questionAlpha = 0;
    int questionOffsetX = 0;
    int feverAlpha = 0;

private:
    void UpdateSign(int c);
    void UpdateCloudDiagram(int c);
    void UpdateSystemView(int c);
    void UpdateClosing(int c);

    void DrawSign(int c);
    void DrawCloudDiagram(int c);
    void DrawSystemView();
    void DrawClosing(int c);
};
