// The draw-layer table: 18 layers of up to 10000 objects each, filed by the managers during a
// game update and drawn in layer order, filing order within a layer.
//
// The table holds plain pointers but never a stale one: an object that a flush takes out of its
// manager, or that is released by any other way, leaves the table at once (its slot is emptied
// and skipped when drawing), so a frame drawn after an update never reaches a released object.
#pragma once

#include <cstdint>

class cObjBase;

inline constexpr int kDrawLayerCount = 18;
inline constexpr int kDrawLayerCapacity = 10000;

// While set (the default), DrawLayers with clip draws layers 5..17 clipped to the play area.
extern uint8_t g_ClipToPlayArea;

// Files the object in its layer. A full layer takes no more in this round, and a layer outside
// 0..17 takes nothing: the object is then simply not drawn. Returns whether it was filed.
bool FileInDrawLayer(cObjBase* obj);
// Empties the object's slot if it was filed in the current round.
void UnfileFromDrawLayers(cObjBase* obj);
// Start of a game update: every count becomes 0 and a new round of filing begins.
void ResetDrawLayerCounts();
// Game reset: every reference and every count becomes 0.
void ClearDrawLayers();
// For each layer in order: set the clip (when clip is set) and draw its objects in filing order.
// The clip is left as the last layer set it.
void DrawLayers(bool clip);

// For tests and tools: the number of slots used in a layer this round (emptied ones included),
// and the object in a slot (null for an emptied slot or outside the table).
int GetDrawLayerCount(int layer);
cObjBase* GetDrawLayerObject(int layer, int index);
