// GL program building for every program of ours (the sprites', the vertex path's, the screen
// effects' and the present's): compile/link with the driver's log on stderr, every stage written in
// one GLSL, which the compile puts before its parts. The vertex stage here is the one the vertex
// path and the effects run, over the vertex layout; the sprites' vertex stage reads their records
// (sdl_draw_programs) and the present's makes its quad from the vertex numbers (sdl_renderer).
#pragma once

#include <epoxy/gl.h>

#include <cstdio>
#include <vector>

namespace kit::sdl {

// The renderer's vertex layout (position, u v, colour at locations 0, 1, 2). Pixel positions go
// straight to GL rows (row 0 = pixel row 0 = the picture's top), so every texture and target is
// stored top row first.
inline constexpr const char* kQuadVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x * 2.0 / uTargetSize.x - 1.0,
                       aPosition.y * 2.0 / uTargetSize.y - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The GLSL of every stage of ours: GL 3.3's, the core profile.
inline constexpr const char* kGlslVersion = "#version 330 core\n";

// One stage from its source parts, in order after kGlslVersion; 0 when it does not compile. `what`
// names the program in the log ("shader", "effect shader").
inline GLuint CompileShaderStage(GLenum kind, const char* const* parts, GLsizei partCount,
                                 const char* what) {
    std::vector<const char*> source{kGlslVersion};
    source.insert(source.end(), parts, parts + partCount);
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, static_cast<GLsizei>(source.size()), source.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s compile failed: %s\n", what, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A linked program of the two stages; 0 when either stage or the link fails (nothing is left
// behind then).
inline GLuint BuildShaderProgram(const char* const* vertexParts, GLsizei vertexPartCount,
                                 const char* const* fragmentParts, GLsizei fragmentPartCount,
                                 const char* what) {
    GLuint vs = CompileShaderStage(GL_VERTEX_SHADER, vertexParts, vertexPartCount, what);
    GLuint fs = CompileShaderStage(GL_FRAGMENT_SHADER, fragmentParts, fragmentPartCount, what);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The renderer's vertex array feeds these locations.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aUv");
    glBindAttribLocation(program, 2, "aColor");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s link failed: %s\n", what, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace kit::sdl
