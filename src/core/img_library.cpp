#include "core/img_library.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <exception>
#include <stdexcept>

namespace {

constexpr const char* kErrorCaption = "error";
// A divided picture is never cut into more cells than this; a larger count in a table is damage,
// and would otherwise make the cell list allocate gigabytes before the picture is even opened.
constexpr int kMaxCells = 1 << 16;

cImgLibrary::Registry& MutableRegistry() {
    static cImgLibrary::Registry registry;
    return registry;
}
// Built before main, so it is destroyed after every game-wide library. A start-up function, not
// a global set by a call: such a global is writable data in an unoptimised build alone.
[[gnu::constructor]] void BuildRegistry() {
    MutableRegistry();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal integer: leading blanks and a sign allowed, trailing text ignored, at least one digit,
// within int.
bool ParseInt(const std::string& text, int* out) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i++] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

// Decimal floating point as the C library reads it; trailing text ignored.
bool ParseReal(const std::string& text, double* out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    *out = value;
    return true;
}

bool ParseInts(const std::vector<std::string>& fields, size_t first, size_t count, int* out) {
    for (size_t i = 0; i < count; ++i)
        if (!ParseInt(fields[first + i], &out[i])) return false;
    return true;
}

// One picture into a cell list: the list holds its handle, or stays empty with a message.
// Frees the picture group of a cell list (all its cells are one group) and empties it. A table
// loaded again after a screen-mode change replaces its pictures, so the old ones go first.
void ReleaseCells(std::vector<ImageHandle>* cells) {
    if (!cells->empty() && (*cells)[0] != 0) DeleteImageGroup((*cells)[0]);
    cells->clear();
}

void LoadSingleCell(const char* path, ImageHandle (*load)(const char*), const char* failure,
                    std::vector<ImageHandle>* cells) {
    ReleaseCells(cells);
    const ImageHandle handle = load(path);
    if (handle == -1)
        MessageBoxA(nullptr, path, failure, MB_OK);
    else
        cells->push_back(handle);
}

ImageHandle LoadPlainImage(const char* path) {
    return LoadImageFile(path, 0);
}

// A divided picture into a cell list of total cells; a failure leaves them 0, with a message.
void LoadDividedCells(const char* path, int total, int across, int down, int cellWidth,
                      int cellHeight, const char* failure, std::vector<ImageHandle>* cells) {
    ReleaseCells(cells);
    cells->resize(static_cast<size_t>(total < 0 ? 0 : total));
    if (LoadImageDivided(path, total, across, down, cellWidth, cellHeight, cells->data(), 0) == -1)
        MessageBoxA(nullptr, path, failure, MB_OK);
}

struct NumberedRow {
    int lineNumber;
    ImageTableRow row;
};

// The rows of a table with their line numbers, comments and empty keys left out; false when the
// file does not open.
bool ReadRows(const std::string& path, std::vector<NumberedRow>* rows) {
    const int file = OpenFileForRead(path.c_str(), 0);
    if (file == 0) return false;
    char line[ImageTableRow::kLineBufferSize];
    int lineNumber = 0;
    while (!IsReadFileAtEnd(file)) {
        const int length = ReadFileLine(line, sizeof line, file);
        if (length < 0) break;
        ++lineNumber;
        if (line[0] == ',' || line[0] == '#') continue;
        rows->push_back({lineNumber, ImageTableRow::Split(
                                         std::string_view(line, static_cast<size_t>(length)))});
    }
    CloseReadFile(file);
    return true;
}

// The picture a row loads and how, or null. A row that turns out malformed leaves its picture
// untaken.
const char* PicturePath(const ImageTableRow& row, ImageLoadShape* shape) {
    const std::vector<std::string>& f = row.fields;
    int kind = 0;
    if (f.size() < 3 || !ParseInt(f[1], &kind)) return nullptr;
    *shape = ImageLoadShape{};
    switch (kind) {
        case ImageRowBlendImage:
            shape->mask = true;
            return f[2].c_str();
        case ImageRowImage:
        case ImageRowDamageImage: {
            // Whole, or cut into cells as LoadRow cuts it: total, across, down, cell width and
            // height; a row LoadRow refuses loads nothing.
            if (f.size() < 4) return nullptr;
            if (f[3].empty()) return f[2].c_str();
            int v[5];
            if (f.size() < (kind == ImageRowImage ? 12u : 8u) || !ParseInts(f, 3, 5, v) ||
                v[0] <= 0 || v[0] > kMaxCells)
                return nullptr;
            *shape = ImageLoadShape{v[0], v[1], v[2], v[3], v[4], false};
            return f[2].c_str();
        }
        default:
            return nullptr;
    }
}

// Tables whose pictures are queued, in the order their loads are due.
std::deque<std::string>& TablesAhead() {
    static std::deque<std::string> tables;
    return tables;
}

// The queue goes, with what was decoded ahead and never loaded.
void EndTablesAhead() {
    TablesAhead().clear();
    EndImageDecodeAhead();
}

void QueuePictures(const std::vector<NumberedRow>& rows) {
    ImageLoadShape shape;
    for (const NumberedRow& row : rows)
        if (const char* picture = PicturePath(row.row, &shape))
            DecodeImageFileAhead(picture, shape);
}

// The queue ends with the last table of it, or when a load leaves by an exception.
class cDecodeAheadScope {
public:
    explicit cDecodeAheadScope(bool last) : m_Last(last) {}
    ~cDecodeAheadScope() {
        if (m_Last || std::uncaught_exceptions() != m_Exceptions) EndTablesAhead();
    }
    cDecodeAheadScope(const cDecodeAheadScope&) = delete;
    cDecodeAheadScope& operator=(const cDecodeAheadScope&) = delete;

private:
    bool m_Last;
    int m_Exceptions = std::uncaught_exceptions();
};

}  // namespace

// ---- rows ----

ImageTableRow ImageTableRow::Split(std::string_view line) {
    ImageTableRow row;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            row.fields.emplace_back(line.substr(start));
            return row;
        }
        row.fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// ---- entries ----

cImgData::~cImgData() {
    ReleaseCells(&handles);
    ReleaseCells(&damageHandles);
}

void cImgData::LoadImage(const char* path) {
    LoadSingleCell(path, LoadPlainImage, "GraphLoad Failed", &handles);
    frames = 1;
    variants = 1;
    param9 = 1;
}

void cImgData::LoadDivImage(const char* path, int total, int across, int down, int cellWidth,
                            int cellHeight, int variants, int param9, int frames, int frameWait) {
    LoadDividedCells(path, total, across, down, cellWidth, cellHeight, "DivGraphLoad Failed",
                     &handles);
    if (variants > 1) directional = 1;
    this->variants = variants;
    this->param9 = param9;
    this->frames = frames;
    this->frameWait = frameWait;
}

void cImgData::LoadDamageImage(const char* path) {
    LoadSingleCell(path, LoadPlainImage, "DamGraphLoad Failed", &damageHandles);
    damageCount = 1;
}

void cImgData::LoadDamageDivImage(const char* path, int total, int across, int down, int cellWidth,
                                  int cellHeight) {
    LoadDividedCells(path, total, across, down, cellWidth, cellHeight, "DamDivGraphLoad Failed",
                     &damageHandles);
    damageCount = total;
}

void cImgData::LoadBlendImage(const char* path) {
    LoadSingleCell(path, LoadBlendMaskImage, "GraphLoad Failed", &handles);
    frames = 1;
    variants = 1;
    param9 = 1;
}

// ---- library ----

cImgLibrary::~cImgLibrary() {
    // Every entry that names this library goes, whatever path it was made under, so the registry
    // never keeps a library that is gone; an entry of another library under the same path stays.
    Registry& registry = MutableRegistry();
    std::erase_if(registry, [this](const auto& entry) { return entry.second == this; });
}

const cImgLibrary::Registry& cImgLibrary::GetRegistry() {
    return MutableRegistry();
}

void cImgLibrary::ReloadAll() {
    Registry& registry = MutableRegistry();
    for (size_t i = 0; i < registry.size(); ++i) {
        cImgLibrary* library = registry[i].second;
        const std::string path = library->m_CsvPath;
        library->LoadCsv(path);
    }
}

void cImgLibrary::DecodeTablesAhead(std::initializer_list<const char*> paths) {
    std::deque<std::string>& tables = TablesAhead();
    if (!tables.empty()) EndTablesAhead();
    for (const char* path : paths) {
        if (path == nullptr) continue;
        tables.emplace_back(path);
        std::vector<NumberedRow> rows;
        if (ReadRows(path, &rows)) QueuePictures(rows);
    }
}

void cImgLibrary::LoadCsv(const std::string& path) {
    m_CsvPath = path;
    // The pictures decode on the kit's workers while the rows make their textures in order:
    // queued with the tables ahead, or else here. Queued tables passed over leave their pictures
    // to be dropped by the loads that pass them.
    std::deque<std::string>& tables = TablesAhead();
    const auto due = std::find(tables.begin(), tables.end(), m_CsvPath);
    const bool queued = due != tables.end();
    if (queued) {
        tables.erase(tables.begin(), due + 1);
    } else if (!tables.empty()) {
        EndTablesAhead();
    }
    const cDecodeAheadScope decodeAhead(!queued || tables.empty());
    std::vector<NumberedRow> rows;
    if (!ReadRows(m_CsvPath, &rows)) {
        MessageBoxA(nullptr, "csvError\nCsv Access Failed.", kErrorCaption, MB_OK);
    } else {
        if (!queued) QueuePictures(rows);
        for (const NumberedRow& row : rows) LoadRow(row.row, row.lineNumber);
    }
    Registry& registry = MutableRegistry();
    for (const auto& entry : registry)
        if (entry.first == m_CsvPath) return;
    registry.emplace_back(m_CsvPath, this);
}

void cImgLibrary::LoadRow(const ImageTableRow& row, int lineNumber) {
    // A damaged row is named with its file and line and skipped; the rest of the table still
    // loads, so one bad line costs one sprite, not the game.
    auto report = [&](const char* what) {
        const std::string text = std::string("csvError\n") + what + "\n" + m_CsvPath + " line " +
                                 std::to_string(lineNumber);
        MessageBoxA(nullptr, text.c_str(), kErrorCaption, MB_OK);
    };
    const char* const kTooShort = "Row Too Short.";
    const char* const kNoKey = "Key Not Defined.";
    const char* const kBadNumber = "Number Invalid.";

    const std::vector<std::string>& f = row.fields;
    if (f.size() < 2) return report(kTooShort);
    int kind = 0;
    if (!ParseInt(f[1], &kind)) return report(kBadNumber);

    switch (kind) {
        case ImageRowImage: {
            if (f.size() < 4) return report(kTooShort);
            if (f[3].empty()) {
                FindOrCreate(f[0]).LoadImage(f[2].c_str());
                return;
            }
            if (f.size() < 12) return report(kTooShort);
            int v[9];
            if (!ParseInts(f, 3, 9, v) || v[0] < 0 || v[0] > kMaxCells) return report(kBadNumber);
            FindOrCreate(f[0]).LoadDivImage(f[2].c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                            v[7], v[8]);
            return;
        }
        case ImageRowHitSize: {
            if (f.size() < 4) return report(kTooShort);
            cImgData* entry = FindImgData(f[0]);
            if (!entry) return report(kNoKey);
            double sizeX = 0.0, sizeY = 0.0;
            if (!ParseReal(f[2], &sizeX)) return report(kBadNumber);
            if (!f[3].empty() && !ParseReal(f[3], &sizeY)) return report(kBadNumber);
            entry->hitSizeX = sizeX;
            entry->hitSizeY = sizeY;
            return;
        }
        case ImageRowSpin: {
            if (f.size() < 3) return report(kTooShort);
            cImgData* entry = FindImgData(f[0]);
            if (!entry) return report(kNoKey);
            double spin = 0.0;
            if (!ParseReal(f[2], &spin)) return report(kBadNumber);
            entry->spin = spin;
            return;
        }
        case ImageRowDamageImage: {
            if (f.size() < 4) return report(kTooShort);
            if (f[3].empty()) {
                FindOrCreate(f[0]).LoadDamageImage(f[2].c_str());
                return;
            }
            if (f.size() < 8) return report(kTooShort);
            cImgData* entry = FindImgData(f[0]);
            if (!entry) return report(kNoKey);
            int v[5];
            if (!ParseInts(f, 3, 5, v) || v[0] < 0 || v[0] > kMaxCells) return report(kBadNumber);
            entry->LoadDamageDivImage(f[2].c_str(), v[0], v[1], v[2], v[3], v[4]);
            return;
        }
        case ImageRowBlendImage: {
            if (f.size() < 3) return report(kTooShort);
            FindOrCreate(f[0]).LoadBlendImage(f[2].c_str());
            return;
        }
        default:
            MessageBoxA(nullptr, "csvError\nProcess Type Unknown.", kErrorCaption, MB_OK);
            return;
    }
}

cImgData& cImgLibrary::FindOrCreate(const std::string& key) {
    // An entry that exists keeps its values; the loaders only replace its cells.
    return m_Entries.try_emplace(key, key).first->second;
}

cImgData* cImgLibrary::FindImgData(std::string_view key) {
    const auto it = m_Entries.find(key);
    return it == m_Entries.end() ? nullptr : &it->second;
}

ImageHandle cImgLibrary::FindHandleAt(std::string_view key, int variant, int row, int frame) {
    const cImgData* entry = FindImgData(key);
    if (entry == nullptr) return 0;
    const long long index =
        (static_cast<long long>(row) * entry->variants + variant) * entry->frames + frame;
    if (index < 0 || index >= static_cast<long long>(entry->handles.size())) return 0;
    return entry->handles[static_cast<size_t>(index)];
}

cImgData* cImgLibrary::Lookup(Cache& cache, std::string_view key) {
    if (cache.entry && cache.key == key) return cache.entry;
    cImgData* entry = FindImgData(key);
    // The cache only takes a key that was found, so a failed lookup cannot leave it pairing the
    // asked key with the previous entry.
    if (!entry) throw std::out_of_range("invalid unordered_map<K, T> key");
    cache.key.assign(key);
    cache.entry = entry;
    return entry;
}

cImgData* cImgLibrary::GetImgData(std::string_view key) {
    return Lookup(m_DataCache, key);
}

ImageHandle cImgLibrary::GetHandle(std::string_view key) {
    const cImgData* entry = Lookup(m_HandleCache, key);
    if (entry->handles.empty()) throw std::out_of_range("invalid vector<T> subscript");
    return entry->handles[0];
}

ImageHandle cImgLibrary::GetHandleAt(std::string_view key, int variant, int row, int frame) {
    const cImgData* entry = Lookup(m_HandleAtCache, key);
    const long long index =
        (static_cast<long long>(row) * entry->variants + variant) * entry->frames + frame;
    if (index < 0 || index >= static_cast<long long>(entry->handles.size()))
        throw std::out_of_range("invalid vector<T> subscript");
    return entry->handles[static_cast<size_t>(index)];
}
