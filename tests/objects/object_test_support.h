// What the object-family tests share: one game update of a manager, the sound requests, the
// objects of a kind on a list, and the pictures and lines one object draws (headless backend).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/draw_layers.h"
#include "core/master_base.h"
#include "core/sound_system.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"

namespace objtest {

// Update, file, flush: what the game system does to a manager in one game update.
inline void StepManager(cMasterBase& manager, int updates = 1) {
    for (int i = 0; i < updates; ++i) {
        ResetDrawLayerCounts();
        manager.UpdateAll();
        manager.Flush();
    }
}

inline bool SeRequested(int se) {
    return cSoundSystem::GetInstance().effects[se].requested != 0;
}

inline void ClearSeRequests() {
    for (auto& se : cSoundSystem::GetInstance().effects) se.requested = 0;
}

// The objects of a kind on a list, in order.
template <typename Kind>
std::vector<std::shared_ptr<Kind>> All(const std::vector<cMasterBase::ObjPtr>& list) {
    std::vector<std::shared_ptr<Kind>> out;
    for (const auto& o : list)
        if (auto k = std::dynamic_pointer_cast<Kind>(o)) out.push_back(k);
    return out;
}

// The image and line draws of one Draw of the object.
inline std::vector<kit::DrawRecord> DrawOnce(cObjBase& obj) {
    headless::ClearDrawCalls();
    obj.Draw();
    std::vector<kit::DrawRecord> draws;
    for (const auto& d : headless::DrawCalls())
        if (std::string(d.op).rfind("DrawImage", 0) == 0 ||
            std::string(d.op).rfind("DrawLine", 0) == 0)
            draws.push_back(d);
    return draws;
}

}  // namespace objtest
