// The program's icon, resource 101: a picture of its own, drawn by the compiler from the code
// beside it, so that the window has it whatever data lies beside the program.
#pragma once

#include <cstdint>

inline constexpr int kProgramIconResource = 101;
inline constexpr int kProgramIconSide = 64;

// kProgramIconSide x kProgramIconSide values 0xAARRGGBB (straight alpha), rows from the top.
const uint32_t* ProgramIconPixels();
