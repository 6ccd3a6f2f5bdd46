// The update shared by objects that only drift, grow and fade (effects and background pieces):
// after the kind's own step, such an object is dropped once it has left the play area (widened
// by its hitSizeX) and has lived its minLife, and it ages by one frame.
#pragma once

class cObjBase;

// Call after the kind's own step; returns the alive flag.
bool EndDrifterUpdate(cObjBase& obj);
