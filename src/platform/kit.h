// The game's only door to the outside world: window, drawing, text, files, timing, random
// numbers, the log and the handful of Windows calls the game makes. Everything here is a plain
// function under the name the game calls it by. Two backends implement the device side (real:
// SDL2 + OpenGL 3.3; headless: recorded draws and a virtual clock); the generator, the file layer,
// image decoding and text metrics are shared code, so the game cannot tell them apart.
//
// Text passed in and out is UTF-8 unless a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Kit types
// ---------------------------------------------------------------------------------------------

// Kit handles are signed 32-bit values, never 0, -1 or -2 (the game uses 0 for "none" and -2
// names the back buffer). Load and create operations return -1 on failure.
using ImageHandle = int32_t;
using SoundHandle = int32_t;
using FontHandle = int32_t;
using ShaderHandle = int32_t;

// 0x00RRGGBB.
using ColorValue = uint32_t;

enum BlendMode : int {
    BlendNone = 0,
    BlendAlpha = 1,
    BlendAdd = 2,
    BlendInvertAlpha = 10,  // the source colour inverted, then blended by the parameter
};

// The back buffer as a draw target.
constexpr ImageHandle kBackBuffer = -2;

struct DateRecord {
    int32_t year;
    int32_t month;  // 1..12
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
};

// Font type flags of CreateFontToHandle.
enum FontTypeFlags : int {
    FontTypeNormal = 0x00,
    FontTypeEdge = 0x01,
    FontTypeAntialiasing = 0x02,
    FontTypeAntialiasingEdge = 0x13,  // outlined and smoothed: every game font
};

inline constexpr ColorValue MakeColor(int r, int g, int b) {
    return (static_cast<ColorValue>(r & 0xFF) << 16) | (static_cast<ColorValue>(g & 0xFF) << 8) |
           static_cast<ColorValue>(b & 0xFF);
}

// ---------------------------------------------------------------------------------------------
// Window and process
// ---------------------------------------------------------------------------------------------

// The pictures of the program's icon resources, which a program elsewhere carries linked into it:
// width x height values 0xAARRGGBB (straight alpha), rows from the top, kept by pointer (they
// must live as long as the program). A number added again takes the new picture.
void AddIconResource(int resourceId, int width, int height, const uint32_t* argb);
// The window opens with the picture added for this number as its icon; without one the system
// gives it its own.
void SetWindowIconResource(int resourceId);
void SetWindowCaption(const char* caption);
// Width, height, colour bits, refresh rate. Before InitializeKit it only records the size.
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
void SetClearColor(int r, int g, int b);
void SetLogFileEnabled(int enabled);
void SelectGraphicsBackend(int kind);  // accepted and ignored: there is one renderer
void SetFullscreenDisplayPolicy(int policy);
void SetWindowStartPosition(int x, int y);
// 1 window, 0 full screen (the default). Works before and after InitializeKit.
int ChangeWindowMode(int windowed);
// 1 window, 0 full screen: the mode asked for last.
int IsWindowMode();
// 0 on success, -1 on failure. Also seeds the generator from the millisecond clock.
int InitializeKit();
int TerminateKit();
// 0 while the program should go on, -1 once the window was closed.
int PumpWindowMessages();
// Shows the back buffer.
int PresentFrame();

// ---------------------------------------------------------------------------------------------
// The Windows calls the game makes, mapped to their Linux equivalents
// ---------------------------------------------------------------------------------------------

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal message; returns the answer (IDOK, IDCANCEL, IDYES, IDNO).
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
// Creates one folder; non-zero on success. "\" and "/" both separate.
int CreateDirectoryA(const char* path, void* security);
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// Desktop size for SM_CXSCREEN / SM_CYSCREEN; 0 for anything else.
int GetSystemMetrics(int index);
void Sleep(uint32_t milliseconds);
constexpr uint32_t FR_PRIVATE = 0x10;
// Makes the font file's faces available to CreateFontToHandle; the number of faces added
// (0 when the file is missing or not a font).
int AddFontResourceExA(const char* path, uint32_t flags, void* reserved);
int RemoveFontResourceExA(const char* path, uint32_t flags, void* reserved);

// ---------------------------------------------------------------------------------------------
// Timing, date and the log
// ---------------------------------------------------------------------------------------------

// Milliseconds from an arbitrary start; wraps like a 32-bit tick count.
int GetTickMilliseconds();
int GetLocalDateTime(DateRecord* out);
// Appends to "Log.txt" in the current folder while the log is enabled.
int WriteLog(const char* text);
int WriteLogWide(const char16_t* text);

// ---------------------------------------------------------------------------------------------
// Random numbers: MT19937 (1998 reference seeding); replays and the play data depend on it
// ---------------------------------------------------------------------------------------------

int SeedRandom(int seed);
// 0..max for max >= 0; max + 1..0 for a negative max (one generator output per call).
int GetRandomInt(int max);
// Tests only: called after every GetRandomInt with its bound and result, so a test can check the
// order of the draws. The game never sets one; null (the default) turns it off.
using RandomDrawObserver = void (*)(int max, int result);
void SetRandomDrawObserver(RandomDrawObserver observer);
// Where the generator stands: the seed it was last given (4357 before any, as it seeds itself)
// and the outputs drawn since. For the state hash, which must see an update that drew one number
// more or fewer than the recorded game did.
struct RandomPosition {
    uint32_t seed = 0;
    uint64_t draws = 0;
    bool operator==(const RandomPosition&) const = default;
};
RandomPosition GetRandomPosition();

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------
//
// Every file the kit reads for the game goes through one table of 13 file-access operations.
// The default table opens loose files; the data archive reader installs its own. Paths may use
// "\" or "/"; a relative path is taken from the current folder and, when the exact name is
// missing, matched case-insensitively component by component.

struct FileFindRecord {
    char name[520];
    int isDirectory;
    uint64_t size;
    DateRecord creationTime;
    DateRecord lastWriteTime;
};

struct FileAccessTable {
    // handle (non-zero) or 0
    uint32_t (*open)(const char* path, int cacheFlag, int unused, int asyncFlag);
    int (*close)(uint32_t handle);
    int64_t (*tell)(uint32_t handle);
    int (*seek)(uint32_t handle, int64_t offset, int origin);  // origin 0 start, 1 current, 2 end
    // whole elements read, -1 on a bad handle
    int64_t (*read)(void* buffer, size_t elementSize, size_t count, uint32_t handle);
    int (*eof)(uint32_t handle);   // -1 at the end (and for a bad handle), else 0
    int (*idle)(uint32_t handle);  // 1 idle, 0 pending, -1 bad handle
    int (*changeDirectory)(const char* path);
    int (*getDirectory)(char* buffer);  // buffer of at least 1024 bytes
    int (*getDirectorySized)(char* buffer, size_t size);
    intptr_t (*findFirst)(const char* pattern, FileFindRecord* out);  // -1 on failure
    int (*findNext)(intptr_t find, FileFindRecord* out);              // 0 / -1
    int (*findClose)(intptr_t find);
};

// Installs a table (nullptr restores the loose-file table). The table must outlive its use.
void InstallFileAccessTable(const FileAccessTable* table);
const FileAccessTable* GetFileAccessTable();
const FileAccessTable* GetPlainFileAccessTable();

// Loose files, for the archive reader's own use.
struct PlainFileState {
    void* file = nullptr;  // the stdio stream while open
    int64_t size = 0;
};
// 0 on success, -1 on failure. cacheFlag and asyncFlag are accepted and ignored.
int PlainFileOpen(PlainFileState* state, const char* path, int cacheFlag, int share, int asyncFlag);
int PlainFileClose(PlainFileState* state);
int64_t PlainFileTell(PlainFileState* state);
int PlainFileSeek(PlainFileState* state, int64_t offset, int origin);
size_t PlainFileRead(PlainFileState* state, void* buffer, size_t bytes);
int PlainFileEof(PlainFileState* state);     // non-zero at the end
int PlainFileIsIdle(PlainFileState* state);  // always 1: reads are synchronous
intptr_t PlainFileFindFirst(const char* pattern, FileFindRecord* out);
int PlainFileFindNext(intptr_t find, FileFindRecord* out);
int PlainFileFindClose(intptr_t find);
int ChangeCurrentDirectory(const char* path);
int QueryCurrentDirectory(char* buffer, size_t size);
// The loose path that a game path names on this disk: separators turned to "/", then each
// component matched case-insensitively where the exact name is missing. Returns false when
// nothing matches (out then holds the path with "/" separators).
bool ResolveLoosePath(const char* path, char* out, size_t outSize);

// Kit file streams through the installed table. OpenFileForRead returns 0 on failure.
int OpenFileForRead(const char* path, int async);
int CloseReadFile(int handle);
// Reads one line (ended by LF, CR LF or the end of the file; the CR is not part of it) into
// buffer, at most bufferSize - 1 bytes and a NUL; the rest of a longer line is skipped.
// Returns the length, or -1 at the end of the file or on a bad handle.
int ReadFileLine(char* buffer, int bufferSize, int handle);
int IsReadFileAtEnd(int handle);  // non-zero at the end
// Raw access for the kit's own loaders and the game's tools.
int64_t ReadFileBytes(void* buffer, int64_t bytes, int handle);
int64_t GetReadFileSize(int handle);
int SeekReadFile(int handle, int64_t offset, int origin);
int64_t TellReadFile(int handle);

// ---------------------------------------------------------------------------------------------
// Images and render targets
// ---------------------------------------------------------------------------------------------

// PNG through the file layer; -1 on failure. reverse mirrors the picture horizontally.
ImageHandle LoadImageFile(const char* path, int reverse);
// Cuts the picture into across x down cells of cellWidth x cellHeight, row by row, and writes
// the first total handles to out. One group: DeleteImageGroup of any cell frees them all.
// 0 on success, -1 on failure (nothing written).
int LoadImageDivided(const char* path, int total, int across, int down, int cellWidth,
                     int cellHeight, ImageHandle* out, int reverse);
// A grey-scale mask for DrawImageBlendMasked (the red channel is the mask value).
ImageHandle LoadBlendMaskImage(const char* path);
// How a queued picture is to be loaded: whole, cut into cells as LoadImageDivided cuts it (total
// above 0), or as a blend mask. From the shapes and the files' sizes the kit makes room on its
// shared pages for all the pictures queued at once, rather than picture by picture.
struct ImageLoadShape {
    int total = 0, across = 0, down = 0, cellWidth = 0, cellHeight = 0;
    bool mask = false;
};
// Decoding ahead: the file is read now and its PNG decoded on a worker thread; the next load of
// the same path (any of the three above) takes the picture from there instead of decoding it.
// Paths are taken in the order they were queued; EndImageDecodeAhead drops what was not taken.
void DecodeImageFileAhead(const char* path, const ImageLoadShape& shape = ImageLoadShape{});
void EndImageDecodeAhead();
int GetImageSize(ImageHandle image, int* width, int* height);
// Frees an image, a render target, a font, a sound or a shader: 0, or -1 when the handle names
// none that lives.
int DeleteHandle(int handle);
int DeleteImageGroup(ImageHandle anyCellOfGroup);
// Up to 1500 x 1500; with alpha it clears to transparent, else to the clear colour.
ImageHandle CreateRenderTargetImage(int width, int height, int withAlpha);

// ---------------------------------------------------------------------------------------------
// Draw state
// ---------------------------------------------------------------------------------------------

// kBackBuffer or a render target; resets the clip to the whole target.
int SetDrawTarget(ImageHandle target);
ImageHandle GetDrawTarget();
// Clears the current target: a target with alpha to transparent, else to the clear colour.
int ClearDrawTarget();
int SetBlendMode(int mode, int param);  // param clamped to 0..255
int SetDrawColorScale(int r, int g, int b);
int SetClipArea(int x1, int y1, int x2, int y2);  // x2, y2 exclusive
int ResetClipArea();
int SetTextureWrapMode(int mode, int stage);  // 1 wrap, 3 clamp; stage -1 all
int SetTextureFilterMode(int mode);           // 0 nearest, 1 bilinear

// ---------------------------------------------------------------------------------------------
// Drawing. transparent 0 ignores the picture's own alpha; mirror 1 flips horizontally.
// Angles in radians, clockwise on screen.
// ---------------------------------------------------------------------------------------------

int DrawImage(int x, int y, ImageHandle image, int transparent);
// Centred on (x, y).
int DrawImageRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                     int mirror);
// The picture's point (pivotX, pivotY) lands on (x, y).
int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                          ImageHandle image, int transparent, int mirror);
// Separate scales; a negative scale mirrors along that axis.
int DrawImageRotatedPivotXY(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                            double angle, ImageHandle image, int transparent, int mirror);
// The part (srcX, srcY, width, height) of the picture at (x, y).
int DrawImageRegion(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                    int transparent);
// Corners: top-left, top-right, bottom-right, bottom-left.
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ImageHandle image,
                  int transparent);
// A circular gauge: the picture centred on (x, y), only the sector from startPercent to
// startPercent + percent, clockwise from twelve o'clock (100 is the whole turn).
int DrawImageSector(int x, int y, double percent, ImageHandle image, double startPercent);
// The picture at (x, y), each pixel shown where the mask's value passes the border: border 0
// shows the whole picture, 255 none; range (1..255) softens the edge.
int DrawImageBlendMasked(int x, int y, ImageHandle image, int transparent, ImageHandle mask,
                         int border, int range);
// x2, y2 exclusive.
int DrawRect(int x1, int y1, int x2, int y2, ColorValue color, int fill);
int DrawCircleShape(int x, int y, int radius, ColorValue color, int fill, int lineThickness);
int DrawLineThick(int x1, int y1, int x2, int y2, ColorValue color, int thickness);
// Anti-aliased, sub-pixel line.
int DrawLineSmooth(float x1, float y1, float x2, float y2, ColorValue color, float thickness);

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

// Finds the face by family name among the fonts added with AddFontResourceExA (and the
// system's default face when none matches). edgeSize -1 is the default edge of 1 pixel.
// reuse is accepted and ignored (-1). -1 on failure.
FontHandle CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                              int edgeSize, int italic, FontHandle reuse);
// "\n" starts a new line. The edge is drawn where the font has one and edgeColor is given.
int DrawTextWithFont(int x, int y, const char* text, ColorValue color, FontHandle font,
                     ColorValue edgeColor, int vertical);
int DrawFormattedTextWithFont(int x, int y, ColorValue color, FontHandle font, const char* format,
                              ...);
// Width in pixels of the first length bytes of the text as the original counted them (its
// code-page 932 form), stopping early at the end of the text.
int MeasureTextWidthWithFont(const char* text, int length, FontHandle font, int vertical);
// Line height of a font (its size plus edge), for layout.
int GetFontLineHeight(FontHandle font);

// ---------------------------------------------------------------------------------------------
// Sound. A handle owns three voices: each play starts on the next one, so one sound can be heard
// up to three times at once. Positions are in sample frames.
// ---------------------------------------------------------------------------------------------

constexpr int SoundPlayBackground = 1;
constexpr int SoundPlayLoop = 3;

// 0 decoded whole at load, 1 kept compressed in memory, 2 streamed from the file.
int SetSoundStorageMode(int mode);
// WAV or Ogg Vorbis through the file layer; -1 on failure.
SoundHandle LoadSoundFile(const char* path, int bufferCount, int unused);
// restart 1 plays from the start (or the set position), 0 resumes where it stopped.
int PlaySoundHandle(SoundHandle sound, int playType, int restart);
int StopSoundHandle(SoundHandle sound);  // keeps the position
int IsSoundPlaying(SoundHandle sound);   // 1 playing, 0 stopped, -1 bad handle
int SetSoundPlayPosition(int sampleFrame, SoundHandle sound);
int GetSoundPlayPosition(SoundHandle sound);
int GetSoundFrequency(SoundHandle sound);
int SetSoundLoopStartMs(int milliseconds, SoundHandle sound);
int SetSoundVolume(int volume, SoundHandle sound);  // 0..255
// A new handle sharing the sound's data, with its own voices and position.
SoundHandle CloneSound(SoundHandle sound, int bufferCount);

// ---------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------

// 256 bytes indexed by DirectInput scan code, non-zero while the key is held.
using KeyStateArray = uint8_t[256];
// Bit 0 down, 1 left, 2 right, 3 up, bit 4 + i button i (i = 0..23); 0 for a missing pad.
using PadStateBits = uint32_t;

int ReadKeyboardState(KeyStateArray keys);
// Pads are numbered from 1; pad 0 reads as nothing held.
PadStateBits ReadPadState(int padNumber);
// Hundredths of a degree clockwise from up, -1 when centred or missing.
int GetPadHatDirection(int padNumber, int hat);
int GetPadCount();
// The pad's instance and product names (UTF-8); 0, or -1 for a missing pad.
int GetPadNames(int padNumber, char* instanceName, size_t instanceSize, char* productName,
                size_t productSize);

// ---------------------------------------------------------------------------------------------
// Pixel shaders. A shader file is found through the file layer; the effect it stands for is
// chosen by the file's name.
// ---------------------------------------------------------------------------------------------

struct ShaderVertex2D {
    float x, y, z, rhw;  // screen pixels
    uint32_t diffuse, specular;
    float u, v, su, sv;
};

ShaderHandle LoadCompiledPixelShader(const char* path);  // -1 on failure
int SetShaderTexture(int stage, ImageHandle image);
int SetActivePixelShader(ShaderHandle shader);
// -1 when the shader has no constant of that name.
int GetShaderConstantIndex(const char* name, ShaderHandle shader);
int SetPixelShaderConstantScalar(int index, float value);
int ResetPixelShaderConstants(int startIndex, int count);
// primitiveType 5: a triangle list.
int DrawShaderPrimitiveIndexed(const ShaderVertex2D* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, int primitiveType);
uint32_t PackVertexColor(int r, int g, int b, int a);
