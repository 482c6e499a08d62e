#include "ConstructionFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "EList.h"

namespace {

constexpr char kTrailerTag[4] = {'T', 'S', 'M', 'G'};
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kTrailerEntrySize = 20;

uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t ReadI32(const unsigned char* p)
{
    return static_cast<int32_t>(ReadU32(p));
}

double ReadF64(const unsigned char* p)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    return std::bit_cast<double>(bits);
}

void WriteU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void WriteF64(std::vector<unsigned char>& out, double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

bool IsLateGiven(const EItem& s)
{
    return s.number >= 3 && s.parentA == 0 && s.parentB == 0 && s.kind == kPoint && s.object.point;
}

// The trailer's entries when it is complete and well formed; otherwise none.
struct TrailerEntry {
    int32_t k;
    double x, y;
};

std::vector<TrailerEntry> ReadTrailer(std::span<const unsigned char> rest, int32_t n)
{
    if (rest.size() < 8 || std::memcmp(rest.data(), kTrailerTag, 4) != 0)
        return {};
    const uint64_t count = ReadU32(rest.data() + 4);
    if (count > static_cast<uint64_t>(n) || (rest.size() - 8) / kTrailerEntrySize < count)
        return {};
    std::vector<TrailerEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    int32_t previous = 2;
    for (uint64_t i = 0; i < count; ++i) {
        const unsigned char* e = rest.data() + 8 + i * kTrailerEntrySize;
        const int32_t k = ReadI32(e);
        if (k <= previous || k > n)
            return {};
        entries.push_back({k, ReadF64(e + 4), ReadF64(e + 12)});
        previous = k;
    }
    return entries;
}

}  // namespace

const char* LoadErrorMessage(ELoadError error)
{
    switch (error) {
    case ELoadError::None: return "";
    case ELoadError::CannotOpen: return "Failed to open document.";
    case ELoadError::UnexpectedFormat: return "Unexpected file format.";
    case ELoadError::TooLarge: return "The construction file is too large.";
    }
    return "";
}

ELoadResult LoadConstruction(std::span<const unsigned char> bytes)
{
    ELoadResult result;
    auto list = std::make_unique<EList>();
    if (bytes.empty()) {
        result.list = std::move(list);
        return result;
    }
    if (bytes.size() < 4) {
        result.error = ELoadError::UnexpectedFormat;
        return result;
    }
    const int32_t n = ReadI32(bytes.data());
    result.records = n;
    if (n <= 0) {
        result.list = std::move(list);
        return result;
    }
    const uint64_t needed = 4 + kRecordSize * static_cast<uint64_t>(n);
    if (bytes.size() < needed) {
        result.error = ELoadError::UnexpectedFormat;
        return result;
    }
    if (n > kMaxFileRecords) {
        result.error = ELoadError::TooLarge;
        return result;
    }

    const std::vector<TrailerEntry> given = ReadTrailer(bytes.subspan(static_cast<std::size_t>(needed)), n);
    std::size_t nextGiven = 0;
    list->Reserve(static_cast<std::size_t>(n));
    for (int32_t k = 1; k <= n; ++k) {
        const unsigned char* r = bytes.data() + 4 + kRecordSize * static_cast<std::size_t>(k - 1);
        const int32_t a = ReadI32(r), b = ReadI32(r + 4), code = ReadI32(r + 8);
        if (k == 1) {
            list->AddGiven(EObject(EPoint(0.0, 0.0)));
            continue;
        }
        if (k == 2) {
            list->AddGiven(EObject(EPoint(1.0, 0.0)));
            continue;
        }
        if (nextGiven < given.size() && given[nextGiven].k == k) {
            const TrailerEntry& e = given[nextGiven++];
            if (a == 0 && b == 0 && code == kPoint && std::isfinite(e.x) && std::isfinite(e.y)) {
                list->AddGiven(EObject(EPoint(e.x, e.y)));
                continue;
            }
        }
        if (!list->AddStep(a, b, code))
            result.skipped.push_back(k);
    }
    result.list = std::move(list);
    return result;
}

ELoadResult LoadConstructionFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ELoadResult r;
        r.error = ELoadError::CannotOpen;
        return r;
    }
    // Read only what the header says can matter: the records and at most a
    // full trailer, never the whole of an arbitrarily large file.
    std::vector<unsigned char> bytes(4);
    in.read(reinterpret_cast<char*>(bytes.data()), 4);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() == 4) {
        const int32_t n = ReadI32(bytes.data());
        if (n > 0) {
            const uint64_t want = kRecordSize * uint64_t(n) + 8 + kTrailerEntrySize * uint64_t(n);
            const uint64_t cap = 4 + (kRecordSize + kTrailerEntrySize) * uint64_t(kMaxFileRecords) + 8;
            if (want + 4 > cap) {
                // Let the loader decide between a short file and a large one.
                in.seekg(0, std::ios::end);
                const uint64_t size = static_cast<uint64_t>(in.tellg());
                ELoadResult r;
                r.records = n;
                r.error = size < 4 + kRecordSize * uint64_t(n) ? ELoadError::UnexpectedFormat : ELoadError::TooLarge;
                return r;
            }
            std::size_t got = 4;
            const std::size_t chunk = 1 << 20;
            while (got < 4 + want && in) {
                const std::size_t step = static_cast<std::size_t>(std::min<uint64_t>(chunk, 4 + want - got));
                bytes.resize(got + step);
                in.read(reinterpret_cast<char*>(bytes.data() + got), static_cast<std::streamsize>(step));
                got += static_cast<std::size_t>(in.gcount());
                bytes.resize(got);
            }
        }
    }
    if (in.bad()) {
        ELoadResult r;
        r.error = ELoadError::CannotOpen;
        return r;
    }
    return LoadConstruction(bytes);
}

std::vector<unsigned char> StoreConstruction(const EList& list)
{
    const int32_t n = list.stepCount();
    std::vector<unsigned char> out;
    out.reserve(4 + kRecordSize * static_cast<std::size_t>(n));
    WriteU32(out, static_cast<uint32_t>(n));
    int32_t late = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const EItem& s = *list.StepPtr(k);
        WriteU32(out, static_cast<uint32_t>(s.parentA));
        WriteU32(out, static_cast<uint32_t>(s.parentB));
        WriteU32(out, static_cast<uint32_t>(s.kind));
        if (IsLateGiven(s))
            ++late;
    }
    if (late == 0)
        return out;
    out.insert(out.end(), kTrailerTag, kTrailerTag + 4);
    WriteU32(out, static_cast<uint32_t>(late));
    for (int32_t k = 3; k <= n; ++k) {
        const EItem& s = *list.StepPtr(k);
        if (!IsLateGiven(s))
            continue;
        WriteU32(out, static_cast<uint32_t>(k));
        WriteF64(out, s.object.point->x.Value());
        WriteF64(out, s.object.point->y.Value());
    }
    return out;
}
