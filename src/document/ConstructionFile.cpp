#include "ConstructionFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "EList.h"

namespace {

constexpr char kLateGivenTag[4] = {'T', 'S', 'M', 'G'};
constexpr char kFirstGivenTag[4] = {'T', 'S', 'M', 'F'};
constexpr char kHiddenTag[4] = {'H', 'I', 'D', 'E'};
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

// Where replay puts the given point of record k without a block entry: (0,0)
// and (1,0) for the first two, nowhere for the others.
EPoint ReplayedGiven(int32_t k)
{
    return EPoint(k == 2 ? 1.0 : 0.0, 0.0);
}

// Whether step s needs an entry in a block: a given point at positions 3 and
// later always, at positions 1 and 2 only away from where replay puts it.
bool NeedsEntry(const EItem& s)
{
    if (!s.IsGivenPoint())
        return false;
    if (s.number >= 3)
        return true;
    // Compared bit for bit: a point at (-0.0, 0) must come back as it was.
    return !s.object.point->SameBits(ReplayedGiven(s.number));
}

struct BlockEntry {
    int32_t k;
    EPoint at;
};

// A block of given points, "TSMG" or "TSMF", at the start of `rest`: its
// entries and its size in bytes when it is complete and well formed (positions
// increasing within [lo, hi]); otherwise no entries and size 0.
struct Block {
    std::vector<BlockEntry> entries;
    std::size_t size = 0;
};

Block ReadBlock(std::span<const unsigned char> rest, const char (&tag)[4], int32_t lo, int32_t hi)
{
    if (rest.size() < 8 || std::memcmp(rest.data(), tag, 4) != 0 || hi < lo)
        return {};
    const uint64_t count = ReadU32(rest.data() + 4);
    if (count > static_cast<uint64_t>(hi - lo + 1) || (rest.size() - 8) / kTrailerEntrySize < count)
        return {};
    Block block;
    block.entries.reserve(static_cast<std::size_t>(count));
    int32_t previous = lo - 1;
    for (uint64_t i = 0; i < count; ++i) {
        const unsigned char* e = rest.data() + 8 + i * kTrailerEntrySize;
        const int32_t k = ReadI32(e);
        if (k <= previous || k > hi)
            return {};
        block.entries.push_back({k, EPoint(ReadF64(e + 4), ReadF64(e + 12))});
        previous = k;
    }
    block.size = 8 + static_cast<std::size_t>(count) * kTrailerEntrySize;
    return block;
}

void WriteBlock(std::vector<unsigned char>& out, const char (&tag)[4], const EList& list, int32_t lo, int32_t hi)
{
    int32_t count = 0;
    for (int32_t k = lo; k <= hi; ++k)
        count += NeedsEntry(*list.StepPtr(k));
    if (count == 0)
        return;
    out.insert(out.end(), tag, tag + 4);
    WriteU32(out, static_cast<uint32_t>(count));
    for (int32_t k = lo; k <= hi; ++k) {
        const EItem& s = *list.StepPtr(k);
        if (!NeedsEntry(s))
            continue;
        WriteU32(out, static_cast<uint32_t>(k));
        WriteF64(out, s.object.point->x.Value());
        WriteF64(out, s.object.point->y.Value());
    }
}

// The entry for position k, taken in order from a block's entries.
const BlockEntry* TakeEntry(const std::vector<BlockEntry>& entries, std::size_t& next, int32_t k)
{
    if (next < entries.size() && entries[next].k == k)
        return &entries[next++];
    return nullptr;
}

// The extension blocks after the given-point blocks: tag, byte length,
// payload, as many as there are. The walk stops at a length that runs past
// the end; what follows it cannot be found.
struct Extension {
    const unsigned char* tag;
    std::span<const unsigned char> payload;
};

std::vector<Extension> ReadExtensions(std::span<const unsigned char> rest)
{
    std::vector<Extension> blocks;
    while (rest.size() >= 8) {
        const uint64_t length = ReadU32(rest.data() + 4);
        if (length > rest.size() - 8)
            break;
        blocks.push_back({rest.data(), rest.subspan(8, static_cast<std::size_t>(length))});
        rest = rest.subspan(8 + static_cast<std::size_t>(length));
    }
    return blocks;
}

void WriteExtension(std::vector<unsigned char>& out, const char (&tag)[4], const std::vector<unsigned char>& payload)
{
    out.insert(out.end(), tag, tag + 4);
    WriteU32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

// "HIDE": H, then the H record positions of hidden steps, increasing within
// 1..n. Anything else is no hidden block at all.
std::vector<int32_t> ReadHidden(std::span<const unsigned char> payload, int32_t n)
{
    if (payload.size() < 4)
        return {};
    const uint64_t count = ReadU32(payload.data());
    if (count > static_cast<uint64_t>(n) || payload.size() != 4 + 4 * count)
        return {};
    std::vector<int32_t> positions;
    positions.reserve(static_cast<std::size_t>(count));
    int32_t previous = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const int32_t k = ReadI32(payload.data() + 4 + 4 * i);
        if (k <= previous || k > n)
            return {};
        positions.push_back(k);
        previous = k;
    }
    return positions;
}

std::vector<unsigned char> HiddenPayload(const EList& list)
{
    std::vector<unsigned char> payload(4);
    uint32_t count = 0;
    for (int32_t k = 1; k <= list.stepCount(); ++k) {
        if (list.StepPtr(k)->hidden) {
            WriteU32(payload, static_cast<uint32_t>(k));
            ++count;
        }
    }
    for (std::size_t i = 0; i < 4; ++i)
        payload[i] = static_cast<unsigned char>(count >> (8 * i));
    return payload;
}

// Upper bounds, in bytes, of what a reader looks at after the records: both
// given-point blocks at their largest, then the hidden block at its largest
// and some room for blocks of later versions before it.
uint64_t MaxGivenBlocksSize(int32_t n)
{
    return (8 + kTrailerEntrySize * uint64_t(n)) + (8 + 2 * kTrailerEntrySize);
}

uint64_t MaxExtensionsSize(int32_t n)
{
    constexpr uint64_t kUnknownBlocksAllowance = 1 << 20;
    return (8 + 4 + 4 * uint64_t(n)) + kUnknownBlocksAllowance;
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

    // The blocks of given points: "TSMG" right after the records, then "TSMF"
    // (or "TSMF" alone). A block that is not well formed is ignored, and a
    // "TSMF" after a broken "TSMG" cannot be found.
    const auto rest = bytes.subspan(static_cast<std::size_t>(needed));
    const bool hasLate = rest.size() >= 4 && std::memcmp(rest.data(), kLateGivenTag, 4) == 0;
    const Block late = ReadBlock(rest, kLateGivenTag, 3, n);
    const Block first =
        hasLate && late.size == 0 ? Block() : ReadBlock(rest.subspan(late.size), kFirstGivenTag, 1, std::min(2, n));
    // Then the extension blocks; those this reader does not know are skipped.
    // They cannot be found behind a broken given-point block.
    const auto afterLate = rest.subspan(late.size);
    const bool hasFirst = afterLate.size() >= 4 && std::memcmp(afterLate.data(), kFirstGivenTag, 4) == 0;
    std::vector<int32_t> hidden;
    if (!(hasLate && late.size == 0) && !(hasFirst && first.size == 0)) {
        for (const Extension& block : ReadExtensions(afterLate.subspan(first.size)))
            if (std::memcmp(block.tag, kHiddenTag, 4) == 0 && hidden.empty())
                hidden = ReadHidden(block.payload, n);
    }
    std::size_t nextHidden = 0;
    std::size_t nextLate = 0;
    std::size_t nextFirst = 0;
    list->Reserve(static_cast<std::size_t>(n));
    for (int32_t k = 1; k <= n; ++k) {
        const unsigned char* r = bytes.data() + 4 + kRecordSize * static_cast<std::size_t>(k - 1);
        const int32_t a = ReadI32(r), b = ReadI32(r + 4), code = ReadI32(r + 8);
        bool added = true;
        if (k <= 2) {
            // The first two records are the given points whatever they hold.
            const BlockEntry* e = TakeEntry(first.entries, nextFirst, k);
            list->AddGiven(EObject(e && e->at.IsFinite() ? e->at : ReplayedGiven(k)));
        } else if (const BlockEntry* e = TakeEntry(late.entries, nextLate, k);
                   e && a == 0 && b == 0 && code == kPoint && e->at.IsFinite()) {
            list->AddGiven(EObject(e->at));
        } else if (!list->AddStep(a, b, code)) {
            result.skipped.push_back(k);
            added = false;
        }
        // Hidden flags name record positions: a skipped record takes its flag
        // with it.
        if (nextHidden < hidden.size() && hidden[nextHidden] == k) {
            ++nextHidden;
            if (added)
                list->SetHidden(list->stepCount(), true);
        }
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
    // Read only what the header says can matter: the records, at most the two
    // full blocks of given points and a bounded stretch of extension blocks,
    // never the whole of an arbitrarily large file.
    std::vector<unsigned char> bytes(4);
    in.read(reinterpret_cast<char*>(bytes.data()), 4);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() == 4) {
        const int32_t n = ReadI32(bytes.data());
        if (n > 0) {
            const uint64_t want = kRecordSize * uint64_t(n) + MaxGivenBlocksSize(n) + MaxExtensionsSize(n);
            if (n > kMaxFileRecords) {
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
    for (int32_t k = 1; k <= n; ++k) {
        const EItem& s = *list.StepPtr(k);
        WriteU32(out, static_cast<uint32_t>(s.parentA));
        WriteU32(out, static_cast<uint32_t>(s.parentB));
        WriteU32(out, static_cast<uint32_t>(s.kind));
    }
    WriteBlock(out, kLateGivenTag, list, 3, n);
    WriteBlock(out, kFirstGivenTag, list, 1, std::min(2, n));
    if (list.HasHiddenSteps())
        WriteExtension(out, kHiddenTag, HiddenPayload(list));
    return out;
}
