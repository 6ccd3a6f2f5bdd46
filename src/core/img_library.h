// Image tables: every sprite is named by a text key in a comma-separated table that says which
// picture it comes from, how the picture is cut, how it animates and how big its hit shape is.
// Every manager and most systems are image libraries; all of them sit in one registry so that a
// screen-mode change can reload them together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/kit.h"

// What one row of an image table does (column 1).
enum ImageRowKind : int {
    ImageRowImage = 0,        // a picture, whole or cut into cells
    ImageRowHitSize = 1,      // hit radius, or half sizes of a hit box
    ImageRowSpin = 2,         // sprite spin in degrees per frame
    ImageRowDamageImage = 3,  // damage-flash picture, whole or cut into cells
    ImageRowBlendImage = 4,   // blend mask of the screen transitions
};

// One line of an image table, split at every ",". Field 0 is the key, field 1 the kind.
struct ImageTableRow {
    static constexpr int kLineBufferSize = 256;  // lines are read into this, so 255 characters

    // No quoting and no trimming; the end of the line ends the last field, so "a,b," has three
    // fields and an empty line one.
    static ImageTableRow Split(std::string_view line);

    std::vector<std::string> fields;
};

class cImgData {
public:
    explicit cImgData(std::string key) : key(std::move(key)) {}
    // Frees the picture group of the first cell and that of the first damage cell.
    ~cImgData();
    cImgData(const cImgData&) = delete;
    cImgData& operator=(const cImgData&) = delete;

    void LoadImage(const char* path);
    void LoadDivImage(const char* path, int total, int across, int down, int cellWidth,
                      int cellHeight, int variants, int param9, int frames, int frameWait);
    void LoadDamageImage(const char* path);
    void LoadDamageDivImage(const char* path, int total, int across, int down, int cellWidth,
                            int cellHeight);
    void LoadBlendImage(const char* path);

    // Where cell (row, variant, frame) sits in handles.
    int CellIndex(int row, int variant, int frame) const {
        return (row * variants + variant) * frames + frame;
    }

    std::string key;
    std::vector<ImageHandle> handles;
    std::vector<ImageHandle> damageHandles;
    int frames = 1;
    int variants = 1;
    int frameWait = 0;
    int param9 = 1;  // column 9 of the table; kept, read by nothing
    double spin = 0.0;
    double hitSizeX = 0.0;
    double hitSizeY = 0.0;
    int damageCount = 0;
    uint8_t directional = 0;
};

class cImgLibrary {
public:
    // Registry entries in the order they were made: (table path, library).
    using Registry = std::vector<std::pair<std::string, cImgLibrary*>>;

    cImgLibrary() = default;
    // Leaves the registry, then releases the caches, path and entries.
    virtual ~cImgLibrary();
    cImgLibrary(const cImgLibrary&) = delete;
    cImgLibrary& operator=(const cImgLibrary&) = delete;

    // Loads (or loads again) a table and enters this library in the registry under the path.
    // A missing file, a row of unknown kind, a picture that fails and a malformed row each show a
    // message box; loading goes on with the next row.
    void LoadCsv(const std::string& path);

    // The entry of a key; throws std::out_of_range ("invalid unordered_map<K, T> key") when the
    // table has no such key. Never null.
    cImgData* GetImgData(std::string_view key);
    // First cell of the entry; throws std::out_of_range ("invalid vector<T> subscript") for an
    // entry without cells.
    ImageHandle GetHandle(std::string_view key);
    // Cell (row x variants + variant) x frames + frame; throws std::out_of_range ("invalid
    // vector<T> subscript") outside the cells, negative indices included.
    ImageHandle GetHandleAt(std::string_view key, int variant, int row, int frame);

    // The entry of a key, or null; no cache, no throw.
    cImgData* FindImgData(std::string_view key);
    // Cell (row x variants + variant) x frames + frame, or 0 (which draws nothing) when the table
    // lacks the key or the cell.
    ImageHandle FindHandleAt(std::string_view key, int variant, int row, int frame);
    size_t GetEntryCount() const { return m_Entries.size(); }

    // Queues the pictures of the tables at paths for decoding ahead, all at once, so the workers
    // go on into the next table while this one makes its textures. Loads of these tables in this
    // order then take their pictures from the queue, which ends with the last of them. A load of
    // a later one passes over those before it (their pictures go); a load of any other table
    // ends the queue first. Nothing is shown for a table that cannot be read here: its own load
    // still tells.
    static void DecodeTablesAhead(std::initializer_list<const char*> paths);
    // Loads every registered library again from its own path, in registry order.
    static void ReloadAll();
    static const Registry& GetRegistry();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Cache {
        std::string key;
        cImgData* entry = nullptr;
    };

    cImgData* Lookup(Cache& cache, std::string_view key);
    cImgData& FindOrCreate(const std::string& key);
    void LoadRow(const ImageTableRow& row, int lineNumber);

    // Node-based, so an entry's address stays put while the library lives; objects keep it.
    std::unordered_map<std::string, cImgData, KeyHash, std::equal_to<>> m_Entries;
    std::string m_CsvPath;
    Cache m_DataCache;
    Cache m_HandleCache;
    Cache m_HandleAtCache;
};
