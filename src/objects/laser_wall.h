// Laser walls: an invisible root that follows its owner and a row of pieces laid out from it
// along its heading. The wall lives exactly as long as its owner.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/laser_obj.h"

class cLaserObj_Wall : public cLaserObj {
public:
    static constexpr double kPieceSpacing = 24.0;  // pixels apart at scale 1

    // A root at the owner's position; make it with make_shared and hand it to the laser
    // manager's AddObj. It lays its pieces in its first update.
    cLaserObj_Wall(int pieces, int colourRow, std::weak_ptr<cObjBase> owner, double angle,
                   double scale);
    // Piece index of root, at the root's position, heading, row and scale.
    cLaserObj_Wall(const cLaserObj_Wall& root, int index);

    bool Update() override;
    void Draw() override;

    std::weak_ptr<cObjBase> owner;
    // In a piece, its root. Watched, not owned: a piece whose root has ended ends with it.
    std::weak_ptr<cObjBase> root;
    int number = 0;  // root: the number of pieces; piece: its index
    uint8_t isPiece = 0;
};
