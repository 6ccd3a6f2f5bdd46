#include "core/master_base.h"

#include "core/draw_layers.h"

cMasterBase::~cMasterBase() {
    pending.clear();
    live.clear();
}

void cMasterBase::Clear() {
    // Out of the manager means out of the frame, even for an object someone else still holds.
    for (const ObjPtr& o : live) UnfileFromDrawLayers(o.get());
    live.clear();
    pending.clear();
}

void cMasterBase::HitAll(cObjBase& other, int damageToOwn, int damageToOther) {
    for (size_t i = 0; i < live.size(); ++i) live[i]->HitCheck(other, damageToOwn, damageToOther);
}

void cMasterBase::HitAllReverse(cObjBase& other, int damageToOther, int damageToOwn) {
    for (size_t i = 0; i < live.size(); ++i) other.HitCheck(*live[i], damageToOther, damageToOwn);
}

void cMasterBase::AddObj(const ObjPtr& obj) {
    obj->self = obj;
    pending.push_back(obj);
}

void cMasterBase::UpdateAll() {
    // Objects made during the pass wait on pending, so only those live at its start are visited.
    const size_t n = live.size();
    for (size_t i = 0; i < n && i < live.size(); ++i) {
        cObjBase* obj = live[i].get();
        if (!obj->Update()) {
            someDied = 1;
            continue;
        }
        FileInDrawLayer(obj);
    }
}

void cMasterBase::Flush() {
    if (someDied && !live.empty()) {
        size_t kept = 0;
        for (size_t i = 0; i < live.size(); ++i) {
            if (live[i]->alive) {
                if (kept != i) live[kept] = std::move(live[i]);
                ++kept;
            } else {
                // Filed earlier in this update and killed since: it must not be drawn.
                UnfileFromDrawLayers(live[i].get());
                m_Released.push_back(std::move(live[i]));
            }
        }
        live.resize(kept);
        m_Released.clear();
    }
    if (!pending.empty()) {
        live.insert(live.end(), std::make_move_iterator(pending.begin()),
                    std::make_move_iterator(pending.end()));
        pending.clear();
    }
}

void cMasterBase::FindByDistance(const cObjBase& obj, std::multimap<double, ObjPtr>& out) {
    for (const ObjPtr& o : live) {
        const double d = o->GetDistanceSq(obj);
        if (d != -1.0) out.emplace(d, o);
    }
}

std::weak_ptr<cObjBase> cMasterBase::FindNearest(const cObjBase& obj) {
    // The same answer as the first entry of FindByDistance's map (the smallest distance, the
    // earliest on a tie), without building the map.
    const ObjPtr* best = nullptr;
    double bestDistance = 0.0;
    for (const ObjPtr& o : live) {
        const double d = o->GetDistanceSq(obj);
        if (d == -1.0) continue;
        if (!best || d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    return best ? std::weak_ptr<cObjBase>(*best) : std::weak_ptr<cObjBase>();
}
