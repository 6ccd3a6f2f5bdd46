#include "core/draw_layers.h"

#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

// Plain data with no destructor, so objects released at process exit can still leave it safely.
struct DrawLayerTable {
    cObjBase* objects[kDrawLayerCount][kDrawLayerCapacity];
    int counts[kDrawLayerCount];
};

constinit DrawLayerTable g_Table{};
// Filing round: a slot recorded on an object counts only in the round it was made, so a slot
// left over from an earlier update never empties someone else's place. 0 is "never filed".
constinit uint64_t g_Round = 1;

// Objects lie scattered on the heap, and a frame's draw pass finds most of them out of the cache:
// the object some slots ahead is fetched (the base fields its draw reads) while this one draws.
// A slot emptied meanwhile costs nothing, since a prefetch never faults.
constexpr int kFetchAhead = 6;

inline void FetchAhead(const cObjBase* obj) {
    const char* bytes = reinterpret_cast<const char*>(obj);
    for (size_t offset = 0; offset < sizeof(cObjBase); offset += 64)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(cObjBase) - 1);
}

}  // namespace

uint8_t g_ClipToPlayArea = 1;

bool FileInDrawLayer(cObjBase* obj) {
    const int layer = obj->layer;
    if (layer < 0 || layer >= kDrawLayerCount) return false;
    int& count = g_Table.counts[layer];
    if (count >= kDrawLayerCapacity) return false;
    // Filed twice in one round (two passes without a reset): only the newer place is kept, so the
    // object never sits in a slot it cannot clear.
    UnfileFromDrawLayers(obj);
    g_Table.objects[layer][count] = obj;
    obj->drawSlot = DrawLayerSlot{g_Round, layer, count};
    ++count;
    return true;
}

void UnfileFromDrawLayers(cObjBase* obj) {
    DrawLayerSlot& slot = obj->drawSlot;
    if (slot.round != g_Round) return;
    if (slot.layer >= 0 && slot.layer < kDrawLayerCount && slot.index >= 0 &&
        slot.index < g_Table.counts[slot.layer] && g_Table.objects[slot.layer][slot.index] == obj)
        g_Table.objects[slot.layer][slot.index] = nullptr;
    slot.round = 0;
}

void ResetDrawLayerCounts() {
    for (int& count : g_Table.counts) count = 0;
    ++g_Round;
}

void ClearDrawLayers() {
    for (int layer = 0; layer < kDrawLayerCount; ++layer) {
        for (int i = 0; i < kDrawLayerCapacity; ++i) g_Table.objects[layer][i] = nullptr;
        g_Table.counts[layer] = 0;
    }
    ++g_Round;
}

void DrawLayers(bool clip) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    for (int layer = 0; layer < kDrawLayerCount; ++layer) {
        if (clip) {
            if (layer >= 5 && g_ClipToPlayArea)
                SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
            else
                SetClipArea(0, 0, g.screenWidth, g.screenHeight);
        }
        cObjBase* const* slots = g_Table.objects[layer];
        for (int i = 0; i < kFetchAhead && i < g_Table.counts[layer]; ++i)
            if (const cObjBase* ahead = slots[i]) FetchAhead(ahead);
        // Read afresh each step: a slot emptied or filed while drawing is seen.
        for (int i = 0; i < g_Table.counts[layer]; ++i) {
            if (i + kFetchAhead < g_Table.counts[layer])
                if (const cObjBase* ahead = slots[i + kFetchAhead]) FetchAhead(ahead);
            if (cObjBase* obj = slots[i]) obj->Draw();
        }
    }
}

int GetDrawLayerCount(int layer) {
    if (layer < 0 || layer >= kDrawLayerCount) return 0;
    return g_Table.counts[layer];
}

cObjBase* GetDrawLayerObject(int layer, int index) {
    if (layer < 0 || layer >= kDrawLayerCount || index < 0 || index >= g_Table.counts[layer])
        return nullptr;
    return g_Table.objects[layer][index];
}
