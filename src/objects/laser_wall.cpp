#include "objects/laser_wall.h"

#include <utility>

cLaserObj_Wall::cLaserObj_Wall(int pieces, int, std::weak_ptr<cObjBase> owner, double, double)
    : owner(std::move(owner)), number(pieces) {}

cLaserObj_Wall::cLaserObj_Wall(const cLaserObj_Wall& root, int index)
    : owner(root.owner), root(root.self), number(index), isPiece(1) {}

bool cLaserObj_Wall::Update() {
    return alive != 0;
}

void cLaserObj_Wall::Draw() {}
