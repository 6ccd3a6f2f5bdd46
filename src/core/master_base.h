// The manager of one object family: owns its objects, updates them once per game update, files
// them in the draw layers, removes the dead and admits the new at its flush, runs collision
// sweeps, and through its base owns the family's image table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/img_library.h"
#include "core/obj_base.h"

class cMasterBase : public cImgLibrary {
public:
    using ObjPtr = std::shared_ptr<cObjBase>;

    cMasterBase() = default;
    // Releases pending, then live, then the image table.
    ~cMasterBase() override;

    // Releases every object of live and pending; they leave the draw layers too.
    virtual void Clear();
    // For each live object o, in order: o.HitCheck(other, damageToOwn, damageToOther).
    virtual void HitAll(cObjBase& other, int damageToOwn, int damageToOther);
    // For each live object o, in order: other.HitCheck(o, damageToOther, damageToOwn), so the
    // other object's own HitCheck decides.
    virtual void HitAllReverse(cObjBase& other, int damageToOther, int damageToOwn);

    // Sets the object's self and puts it on pending; it becomes live at the next flush.
    void AddObj(const ObjPtr& obj);
    // Updates the objects that were live when the pass began and files the survivors in their
    // draw layers; one that reports its death sets someDied and is not filed.
    void UpdateAll();
    // Once someDied is set: drops every live object whose alive is clear (order kept), taking it
    // out of the draw layers too. Then appends pending to live.
    void Flush();
    // (squared distance, object) for every live object that answers other than -1; equal
    // distances keep live order.
    void FindByDistance(const cObjBase& obj, std::multimap<double, ObjPtr>& out);
    // The live object with the smallest squared distance (the earliest in live on a tie), or an
    // empty reference when none answers other than -1.
    std::weak_ptr<cObjBase> FindNearest(const cObjBase& obj);

    std::vector<ObjPtr> live;
    std::vector<ObjPtr> pending;
    uint8_t someDied = 0;  // set by the first death and never cleared

private:
    // Objects dropped by a flush are released only after live is whole again.
    std::vector<ObjPtr> m_Released;
};
