// The laser manager and its spawners. A laser is a head object that leaves short pieces behind
// it every frame; each piece moves, fades and collides on its own. Every laser object lives in
// draw layer 11.
#pragma once

#include <cstdint>
#include <memory>

#include "core/master_base.h"
#include "game/play_draw.h"
#include "objects/laser_beam.h"
#include "objects/laser_trail.h"
#include "objects/laser_wall.h"

class cLaser : public cMasterBase {
public:
    static constexpr int kLayer = 11;
    static constexpr int kReserved = 10000;

    cLaser();
    static cLaser& GetInstance();

    // A beam head: telegraphs for delay frames, then fires one beam piece a frame, and shrinks
    // away once duration frames have passed. listId < 0: no motion-modifier list.
    static std::shared_ptr<cLaserObj_Mother> AddMother(int listId, int colourRow, int duration,
                                                       int delay, bool chargeEffect, bool playSound,
                                                       bool fireFlash, double x, double y,
                                                       double angle);
    // One beam piece just ahead of the head. Used by the beam heads themselves.
    static void AddSegment(bool fading, const std::weak_ptr<cObjBase>& head);
    // A moving head that leaves standing trail pieces of life tailLife from age delay on.
    static std::shared_ptr<cLaserObj_SingleMother> AddSingleMother(int listId, int colourRow,
                                                                   int tailLife, int delay,
                                                                   bool visibleHead, bool playSound,
                                                                   double x, double y, double angle,
                                                                   double speed);
    // As AddSingleMother, steering toward the player while younger than homingFrames. The two
    // unnamed ints are not read.
    static std::shared_ptr<cLaserObj_SingleMother> AddHomingMother(int listId, int colourRow,
                                                                   int tailLife, int homingFrames,
                                                                   int, int, bool playSound,
                                                                   double x, double y, double angle,
                                                                   double speed);
    // One standing trail piece where the head is. Used by the trail heads themselves.
    static void AddTail(int lifeFrames, bool fading, const std::weak_ptr<cObjBase>& head);
    // A head that bounces off the sides and the top of the play area. Of the nine ints only the
    // third, tailLife, is read.
    static std::shared_ptr<cLaserObj_Reflect> AddReflect(int, int, int tailLife, int, int, int, int,
                                                         int, int, double x, double y, double angle,
                                                         double speed);
    // One standing piece that collides for life frames and then fades.
    static void AddPosTail(int life, int colourRow, double x, double y, double angle, double scale);

    // While erasing, every laser part, a new one too, starts fading out without colliding in its
    // next update; fading is one-way, so it goes on when the erase stops. Stopped at every
    // section start.
    void StartErase() { m_Erasing = 1; }
    void StopErase() { m_Erasing = 0; }
    bool IsErasing() const { return m_Erasing != 0; }

private:
    uint8_t m_Erasing = 0;
};
