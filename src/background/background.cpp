/*
 * Makes and owns the background objects through one cBackGround instance. Each creator builds a
 * shared object and calls Init with the object itself, a layer, a position, heading, speed, alpha
 * and an image from FindImgData. It then sets the object's own fields and hands it to AddObj,
 * mostly through Admit so that age and minimum life are set first. DrawBase paints the base
 * picture and the optional grid in their colours. GetDrifterMinLife turns a drifting picture's
 * speed into its minimum life.
 */
#include "background/background.h"

#include <cmath>
#include <memory>

#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

// The heading that moves an object down the screen, used for the wire grid.
constexpr double kDown = 90.0;

// Puts a made object on pending with its life; the creators call it last.
template <typename Kind>
Kind* Admit(const std::shared_ptr<Kind>& obj, int minLife) {
    // The age restarts here, so the life counts from the moment the object is admitted.
    obj->age.Set(0);
    obj->minLife = minLife;
    cBackGround::GetInstance().AddObj(obj);
    return obj.get();
}

// The forest and the road: at (0, 0) on layer 0, moving down at speed; the rotation is both the
// object's angle and its draw rotation.
template <typename Kind>
Kind* AddLandscape(cVec2 drawPoint, double rotation, double speed) {
    auto obj = std::make_shared<Kind>();
    // Both landscape kinds use the Forest picture. The rotation also serves as the heading, and
    // ScrollDown then sends the object down at speed anyway.
    obj->Init(0, obj, 0.0, 0.0, rotation, speed, 255, BlendAlpha,
              cBackGround::GetInstance().FindImgData("Forest"), 0, 1.0);
    obj->ScrollDown(speed);
    obj->drawRotation = rotation;
    obj->drawPos = drawPoint;
    return Admit(obj, cBackGround::kSectionLife);
}

// The backgrounds that stand at (0, 0) on layer 0 with the cloud picture.
template <typename Kind>
std::shared_ptr<Kind> MakeStillCloudFloor() {
    auto obj = std::make_shared<Kind>();
    obj->Init(0, obj, 0.0, 0.0, 0.0, 0.0, 255, BlendAlpha,
              cBackGround::GetInstance().FindImgData("CloudCircle"), 0, 1.0);
    return obj;
}

}  // namespace

int GetDrifterMinLife(double speed) {
    constexpr int kLifeDistance = 2000;
    // Written negated so that a NaN speed lands here too; any magnitude below 1 gets the full
    // 2000.
    if (!(std::fabs(speed) >= 1.0)) return kLifeDistance;
    // Past 2000 the quotient is 0 anyway; this also keeps the truncation within an int.
    if (std::fabs(speed) > kLifeDistance) return 0;
    // The speed is truncated toward zero, so 3.7 gives 2000 / 3 = 666.
    return kLifeDistance / static_cast<int>(speed);
}

cBackGround& cBackGround::GetInstance() {
    // A function-local static, made on first use and shared by every caller.
    static cBackGround instance;
    return instance;
}

void cBackGround::Clear() {
    cMasterBase::Clear();
    baseColor = 0x000000;
    gridOn = 0;
    gridColor = 0xFFFFFF;
}

void cBackGround::SetBaseColor(int colour) {
    baseColorOn = 1;
    baseColor = colour;
}

void cBackGround::DrawBase() {
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    // The colour is applied before each picture, and the base is drawn with no blending.
    ApplyDrawColor(&baseColor);
    SetBlendMode(BlendNone, 255);
    ImageHandle cell;
    // When the key or cell is missing, PickBackGroundCell fails and that picture is simply not
    // drawn.
    if (PickBackGroundCell(FindImgData("Base"), 0, cell))
        DrawImage(geo.GetPlayLeft(), geo.GetPlayTop(), cell, 0);
    if (!gridOn) return;
    ApplyDrawColor(&gridColor);
    if (PickBackGroundCell(FindImgData("Grid"), 0, cell))
        DrawImage(geo.GetPlayLeft(), geo.GetPlayTop(), cell, 1);
}

void cBackGround::AddWireGrid(int layer, int /*unused*/, int colour, cVec2 pos, double speed) {
    auto obj = std::make_shared<cBGObj_WireGrid>();
    obj->Init(layer, obj, pos.x, pos.y, kDown, speed, 255, BlendAlpha,
              FindImgData(speed >= 1.0 ? "WireFrame64" : "WireFrame32"), 0, 1.0);
    obj->colour = colour;
    Admit(obj, kSectionLife);
}

cBGObj_Forest* cBackGround::AddForest(int /*unused*/, cVec2 drawPoint, double rotation,
                                      double speed) {
    return AddLandscape<cBGObj_Forest>(drawPoint, rotation, speed);
}

cBGObj_ForestLoad* cBackGround::AddForestLoad(int /*unused*/, cVec2 drawPoint, double rotation,
                                              double speed) {
    return AddLandscape<cBGObj_ForestLoad>(drawPoint, rotation, speed);
}

void cBackGround::AddImage(int layer, const char* imageKey, int alpha, int colour, cVec2 pos,
                           double heading, double speed, double rotation) {
    auto obj = std::make_shared<cBackGroundObj>();
    obj->Init(layer, obj, pos.x, pos.y, heading, speed, alpha, BlendAlpha, FindImgData(imageKey), 0,
              1.0);
    obj->colour = colour;
    obj->drawRotation = rotation;
    // For example, a speed of 4 gives a minimum life of 500 frames.
    Admit(obj, GetDrifterMinLife(speed));
}

cBGObj_CloudHeaven* cBackGround::AddCloudHeaven(int kind, int layer, int alpha, cVec2 pos,
                                                double speed) {
    auto obj = std::make_shared<cBGObj_CloudHeaven>();
    // Heading 180 with no picture from the table; the kind is set after Init.
    obj->Init(layer, obj, pos.x, pos.y, 180.0, speed, alpha, BlendAlpha, nullptr, 0, 0.0);
    obj->SetKind(kind);
    return Admit(obj, kSectionLife);
}

void cBackGround::AddFillScreen(int /*unused*/, int holdFrames, int alpha, int colour) {
    // The alpha goes to the constructor as well as to Init.
    auto obj = std::make_shared<cBGObj_FillScreen>(alpha);
    // The picture only goes through the set-up; the flash draws a box.
    obj->Init(4, obj, 0.0, 0.0, 0.0, 0.0, alpha, BlendAlpha, FindImgData("Forest"), 0, 1.0);
    obj->colour = colour;
    // A hold of 30 at alpha 255 gives a life of 30 + 25 = 55 frames.
    Admit(obj, holdFrames + alpha / 10);
}

cBGObj_StoneTailLoad* cBackGround::AddStoneTailLoad(double speed, double rotation) {
    auto obj = std::make_shared<cBGObj_StoneTailLoad>();
    obj->Init(0, obj, 0.0, 0.0, -90.0, speed, 255, BlendAlpha, nullptr, 0, 1.0);
    obj->drawRotation = rotation;
    return Admit(obj, kSectionLife);
}

cBGObj_CloudCircle* cBackGround::AddCloudCircle(double turnSpeed, double scrollSpeed) {
    // Made standing at (0, 0) with the cloud picture; both speeds are stored on it before it is
    // admitted.
    auto obj = MakeStillCloudFloor<cBGObj_CloudCircle>();
    obj->turnSpeed = turnSpeed;
    obj->scrollSpeed = scrollSpeed;
    return Admit(obj, kSectionLife);
}

// Their constructors already set the age and the life.
cBGObj_CloudEscape* cBackGround::AddCloudEscape() {
    auto obj = MakeStillCloudFloor<cBGObj_CloudEscape>();
    AddObj(obj);
    return obj.get();
}

cBGObj_CloudEscapeEx* cBackGround::AddCloudEscapeEx() {
    auto obj = MakeStillCloudFloor<cBGObj_CloudEscapeEx>();
    AddObj(obj);
    return obj.get();
}
