#include "ConstructionFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "CoreTexts.h"
#include "EList.h"

namespace {

constexpr char kLateGivenTag[4] = {'T', 'S', 'M', 'G'};
constexpr char kFirstGivenTag[4] = {'T', 'S', 'M', 'F'};
constexpr char kHiddenTag[4] = {'H', 'I', 'D', 'E'};
constexpr char kGroupTag[4] = {'G', 'R', 'U', 'P'};
constexpr char kPointOnTag[4] = {'P', 'T', 'O', 'N'};
constexpr std::size_t kPointOnEntrySize = 12;
// Bounds of a group's entry: a tool's name and its inputs.
constexpr uint32_t kMaxGroupNameBytes = 64;
constexpr uint32_t kMaxGroupInputs = 64;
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
    return __builtin_bit_cast(double, bits);
}

void WriteU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void WriteF64(std::vector<unsigned char>& out, double v)
{
    const uint64_t bits = __builtin_bit_cast(uint64_t, v);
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

// Where the bytes come from: the whole file in memory, or a file read in
// pieces. Read gives at most `length` bytes from `offset`, fewer at the end;
// the span stays valid until the next Read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    virtual std::span<const unsigned char> Read(uint64_t offset, std::size_t length) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    uint64_t Size() const override { return m_bytes.size(); }
    std::span<const unsigned char> Read(uint64_t offset, std::size_t length) override
    {
        if (offset >= m_bytes.size())
            return {};
        return m_bytes.subspan(static_cast<std::size_t>(offset),
                               static_cast<std::size_t>(std::min<uint64_t>(length, m_bytes.size() - offset)));
    }

private:
    std::span<const unsigned char> m_bytes;
};

// Entries and positions are read this many at a time, so what a header claims
// is never allocated before the bytes are there.
constexpr std::size_t kEntriesPerRead = 4096;

Block ReadBlockAt(ByteSource& source, uint64_t offset, const char (&tag)[4], int32_t lo, int32_t hi)
{
    const auto head = source.Read(offset, 8);
    if (head.size() < 8 || std::memcmp(head.data(), tag, 4) != 0 || hi < lo)
        return {};
    const uint64_t count = ReadU32(head.data() + 4);
    if (count > static_cast<uint64_t>(hi - lo + 1) || (source.Size() - offset - 8) / kTrailerEntrySize < count)
        return {};
    Block block;
    int32_t previous = lo - 1;
    for (uint64_t i = 0; i < count;) {
        const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kEntriesPerRead, count - i));
        const auto entries = source.Read(offset + 8 + i * kTrailerEntrySize, want * kTrailerEntrySize);
        if (entries.size() < want * kTrailerEntrySize)
            return {};
        for (std::size_t j = 0; j < want; ++j, ++i) {
            const unsigned char* e = entries.data() + j * kTrailerEntrySize;
            const int32_t k = ReadI32(e);
            if (k <= previous || k > hi)
                return {};
            block.entries.push_back({k, EPoint(ReadF64(e + 4), ReadF64(e + 12))});
            previous = k;
        }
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

// The payload of the first extension block with this tag after `offset`:
// tag, byte length, payload, as many blocks as there are. The walk stops at a
// length that runs past the end; what follows it cannot be found. Returns the
// payload's offset and length, or a length past the end when there is none.
struct Extension {
    uint64_t offset = 0;
    uint64_t length = 0;
    bool found = false;
};

Extension FindExtension(ByteSource& source, uint64_t offset, const char (&tag)[4])
{
    const uint64_t size = source.Size();
    while (offset + 8 <= size) {
        const auto head = source.Read(offset, 8);
        if (head.size() < 8)
            break;
        const uint64_t length = ReadU32(head.data() + 4);
        if (length > size - offset - 8)
            break;
        if (std::memcmp(head.data(), tag, 4) == 0)
            return {offset + 8, length, true};
        offset += 8 + length;
    }
    return {};
}

void WriteExtension(std::vector<unsigned char>& out, const char (&tag)[4], const std::vector<unsigned char>& payload)
{
    out.insert(out.end(), tag, tag + 4);
    WriteU32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

// A block of C, then C entries of `size` bytes, each opening with a record
// position, increasing within 1..n: `take(k, entry)` keeps one. False, with
// whatever was taken to be dropped, for anything else.
template <typename Take>
bool ReadPositionEntries(ByteSource& source, const Extension& block, int32_t n, std::size_t size, Take&& take)
{
    if (block.length < 4)
        return false;
    const auto head = source.Read(block.offset, 4);
    if (head.size() < 4)
        return false;
    const uint64_t count = ReadU32(head.data());
    if (count > static_cast<uint64_t>(n) || block.length != 4 + size * count)
        return false;
    int32_t previous = 0;
    for (uint64_t i = 0; i < count;) {
        const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kEntriesPerRead, count - i));
        const auto entries = source.Read(block.offset + 4 + size * i, size * want);
        if (entries.size() < size * want)
            return false;
        for (std::size_t j = 0; j < want; ++j, ++i) {
            const unsigned char* e = entries.data() + size * j;
            const int32_t k = ReadI32(e);
            if (k <= previous || k > n)
                return false;
            take(k, e);
            previous = k;
        }
    }
    return true;
}

// The payload of such a block for the steps `has` picks, each entry its
// position and what `write` appends.
template <typename Has, typename Write>
std::vector<unsigned char> PositionEntriesPayload(const EList& list, Has&& has, Write&& write)
{
    std::vector<unsigned char> payload(4);
    uint32_t count = 0;
    for (int32_t k = 1; k <= list.stepCount(); ++k) {
        const EItem& s = *list.StepPtr(k);
        if (!has(s))
            continue;
        WriteU32(payload, static_cast<uint32_t>(k));
        write(payload, s);
        ++count;
    }
    for (std::size_t i = 0; i < 4; ++i)
        payload[i] = static_cast<unsigned char>(count >> (8 * i));
    return payload;
}

// "HIDE": H, then the H record positions of hidden steps, increasing within
// 1..n. Anything else is no hidden block at all.
std::vector<int32_t> ReadHidden(ByteSource& source, const Extension& block, int32_t n)
{
    std::vector<int32_t> positions;
    if (!ReadPositionEntries(source, block, n, 4, [&](int32_t k, const unsigned char*) { positions.push_back(k); }))
        return {};
    return positions;
}

std::vector<unsigned char> HiddenPayload(const EList& list)
{
    return PositionEntriesPayload(
        list, [](const EItem& s) { return s.hidden; }, [](std::vector<unsigned char>&, const EItem&) {});
}

// "PTON": P, then P entries of (record position, parameter), positions
// increasing within 1..n. Anything else is no such block at all.
struct PointOnEntry {
    int32_t k = 0;
    double along = 0.0;
};

std::vector<PointOnEntry> ReadPointsOn(ByteSource& source, const Extension& block, int32_t n)
{
    std::vector<PointOnEntry> entries;
    if (!ReadPositionEntries(source, block, n, kPointOnEntrySize, [&](int32_t k, const unsigned char* e) {
            entries.push_back({k, ReadF64(e + 4)});
        }))
        return {};
    return entries;
}

bool HasPointsOn(const EList& list)
{
    for (int32_t k = 1; k <= list.stepCount(); ++k)
        if (list.StepPtr(k)->IsPointOn())
            return true;
    return false;
}

std::vector<unsigned char> PointsOnPayload(const EList& list)
{
    return PositionEntriesPayload(
        list, [](const EItem& s) { return s.IsPointOn(); },
        [](std::vector<unsigned char>& payload, const EItem& s) { WriteF64(payload, s.along); });
}

// "GRUP": G, then per group its first record position, its record count,
// its tool's name (length and bytes), its inputs (count and record
// positions) and its outputs (count and positions within the group, from 0).
// Groups lie in record order without overlapping. Anything else is no group
// block at all: the steps stay, as plain steps.
struct FileGroup {
    int32_t first = 0;
    int32_t count = 0;
    std::string tool;
    std::vector<int32_t> inputs;
    std::vector<int32_t> outputs;
};

std::vector<FileGroup> ReadGroups(ByteSource& source, const Extension& block, int32_t n)
{
    const auto payload = source.Read(block.offset, static_cast<std::size_t>(block.length));
    if (payload.size() != block.length)
        return {};
    std::size_t at = 0;
    const auto Next = [&](uint32_t& value) {
        if (payload.size() - at < 4)
            return false;
        value = ReadU32(payload.data() + at);
        at += 4;
        return true;
    };
    // A count of 32-bit entries, bounded by `most` and by the bytes left.
    const auto Count = [&](uint32_t& value, uint32_t most) {
        return Next(value) && value <= most && value <= (payload.size() - at) / 4;
    };
    uint32_t count = 0;
    if (!Count(count, static_cast<uint32_t>(n)))
        return {};
    std::vector<FileGroup> groups;
    int64_t end = 0;  // the last record of the group before
    for (uint32_t g = 0; g < count; ++g) {
        FileGroup group;
        uint32_t first = 0, records = 0, length = 0, inputs = 0, outputs = 0;
        if (!Next(first) || !Next(records) || first <= end || records < 1 || int64_t(first) + records - 1 > n)
            return {};
        group.first = static_cast<int32_t>(first);
        group.count = static_cast<int32_t>(records);
        end = int64_t(first) + records - 1;
        if (!Next(length) || length < 1 || length > kMaxGroupNameBytes || payload.size() - at < length)
            return {};
        group.tool.assign(reinterpret_cast<const char*>(payload.data() + at), length);
        at += length;
        if (!Count(inputs, kMaxGroupInputs))
            return {};
        for (uint32_t i = 0; i < inputs; ++i) {
            uint32_t input = 0;
            Next(input);
            if (input < 1 || input >= first)
                return {};
            group.inputs.push_back(static_cast<int32_t>(input));
        }
        if (!Count(outputs, records) || outputs < 1)
            return {};
        for (uint32_t i = 0; i < outputs; ++i) {
            uint32_t output = 0;
            Next(output);
            if (output >= records || (!group.outputs.empty() && int64_t(output) <= group.outputs.back()))
                return {};
            group.outputs.push_back(static_cast<int32_t>(output));
        }
        groups.push_back(std::move(group));
    }
    if (at != payload.size())
        return {};
    return groups;
}

std::vector<unsigned char> GroupsPayload(const EList& list)
{
    std::vector<unsigned char> payload;
    uint32_t count = 0;
    WriteU32(payload, 0);
    for (int32_t k = 1; k <= list.stepCount(); ++k) {
        const EItem& s = *list.StepPtr(k);
        if (!s.group || s.groupIndex != 0)
            continue;
        const EGroup& g = *s.group;
        const std::string name = g.tool.substr(0, kMaxGroupNameBytes);
        WriteU32(payload, static_cast<uint32_t>(k));
        WriteU32(payload, static_cast<uint32_t>(g.size));
        WriteU32(payload, static_cast<uint32_t>(name.size()));
        payload.insert(payload.end(), name.begin(), name.end());
        WriteU32(payload, static_cast<uint32_t>(g.inputs.size()));
        for (const int32_t input : g.inputs)
            WriteU32(payload, static_cast<uint32_t>(input));
        WriteU32(payload, static_cast<uint32_t>(g.outputs.size()));
        for (const int32_t output : g.outputs)
            WriteU32(payload, static_cast<uint32_t>(output));
        ++count;
    }
    for (std::size_t i = 0; i < 4; ++i)
        payload[i] = static_cast<unsigned char>(count >> (8 * i));
    return payload;
}

// Makes the file's groups groups of the list: `numberOf[k]` is the step that
// record k became, 0 for a skipped record. A group with a skipped record or
// input stays plain steps.
void ApplyGroups(EList& list, const std::vector<FileGroup>& groups, const std::vector<int32_t>& numberOf)
{
    for (const FileGroup& g : groups) {
        bool whole = true;
        for (int32_t k = g.first; k < g.first + g.count && whole; ++k)
            whole = numberOf[static_cast<std::size_t>(k)] != 0;
        auto group = std::make_shared<EGroup>();
        group->tool = g.tool;
        group->size = g.count;
        group->outputs = g.outputs;
        for (const int32_t input : g.inputs) {
            whole = whole && numberOf[static_cast<std::size_t>(input)] != 0;
            group->inputs.push_back(numberOf[static_cast<std::size_t>(input)]);
        }
        if (whole)
            list.MakeGroup(numberOf[static_cast<std::size_t>(g.first)], std::move(group));
    }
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
    constexpr uint64_t kGroupEntryMost = 5 * 4 + kMaxGroupNameBytes + 4 * kMaxGroupInputs;
    const uint64_t groups = 8 + 4 + (kGroupEntryMost + 4) * uint64_t(n);
    const uint64_t pointsOn = 8 + 4 + kPointOnEntrySize * uint64_t(n);
    return (8 + 4 + 4 * uint64_t(n)) + groups + pointsOn + kUnknownBlocksAllowance;
}

}  // namespace

const char* LoadErrorMessage(ELoadError error)
{
    switch (error) {
    case ELoadError::None: return "";
    case ELoadError::CannotOpen: return QT_TRANSLATE_NOOP("ConstructionFile", "Failed to open document.");
    case ELoadError::NotRegularFile: return QT_TRANSLATE_NOOP("ConstructionFile", "Not a regular file.");
    case ELoadError::UnexpectedFormat: return QT_TRANSLATE_NOOP("ConstructionFile", "Unexpected file format.");
    case ELoadError::TooLarge: return QT_TRANSLATE_NOOP("ConstructionFile", "The construction file is too large.");
    }
    return "";
}

std::string LoadErrorText(ELoadError error)
{
    return error == ELoadError::None ? std::string() : CoreText("ConstructionFile", LoadErrorMessage(error));
}

namespace {

// A file read through a window of at least 64 KiB, so that the walk over the
// blocks costs one read per window and each chunk of records one read. Its size
// is the file's, or less when the caller bounds what may be looked at.
class FileSource final : public ByteSource {
public:
    FileSource(std::ifstream& in, uint64_t size) : m_in(in), m_size(size) {}
    uint64_t Size() const override { return m_size; }
    std::span<const unsigned char> Read(uint64_t offset, std::size_t length) override
    {
        if (offset >= m_size)
            return {};
        length = static_cast<std::size_t>(std::min<uint64_t>(length, m_size - offset));
        if (offset < m_windowStart || offset + length > m_windowStart + m_window.size()) {
            constexpr std::size_t kWindow = 1 << 16;
            const std::size_t fill =
                static_cast<std::size_t>(std::min<uint64_t>(std::max(length, kWindow), m_size - offset));
            m_window.resize(fill);
            m_in.clear();
            m_in.seekg(static_cast<std::streamoff>(offset));
            m_in.read(reinterpret_cast<char*>(m_window.data()), static_cast<std::streamsize>(fill));
            m_window.resize(static_cast<std::size_t>(std::max<std::streamsize>(m_in.gcount(), 0)));
            m_windowStart = offset;
            if (m_window.size() < fill)
                m_bFailed = true;
        }
        const std::size_t from = static_cast<std::size_t>(offset - m_windowStart);
        return std::span<const unsigned char>(m_window).subspan(from, std::min(length, m_window.size() - from));
    }
    // Whether the file gave fewer bytes than its size promised (it shrank, or
    // could not be read).
    bool Failed() const { return m_bFailed; }

private:
    std::ifstream& m_in;
    uint64_t m_size;
    std::vector<unsigned char> m_window;
    uint64_t m_windowStart = 0;
    bool m_bFailed = false;
};

// Records are replayed this many at a time; the list grows with what the
// file really holds, never by the count its header claims. The first read is
// short: what it gives says what room the rest needs, so a long file of real
// steps is reserved whole early instead of a first chunk's room being copied
// into the whole.
constexpr std::size_t kRecordsPerRead = 1 << 16;
constexpr std::size_t kFirstRecordsRead = 1 << 12;

ELoadResult Load(ByteSource& source)
{
    ELoadResult result;
    auto list = std::make_unique<EList>();
    if (source.Size() == 0) {
        result.list = std::move(list);
        return result;
    }
    const auto header = source.Read(0, 4);
    if (header.size() < 4) {
        result.error = ELoadError::UnexpectedFormat;
        return result;
    }
    const int32_t n = ReadI32(header.data());
    result.records = n;
    // No program writes a negative count: such a header is not this format.
    if (n < 0) {
        result.error = ELoadError::UnexpectedFormat;
        return result;
    }
    if (n == 0) {
        result.list = std::move(list);
        return result;
    }
    const uint64_t needed = 4 + kRecordSize * static_cast<uint64_t>(n);
    if (source.Size() < needed) {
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
    const auto HasTag = [&source](uint64_t offset, const char(&tag)[4]) {
        const auto head = source.Read(offset, 4);
        return head.size() == 4 && std::memcmp(head.data(), tag, 4) == 0;
    };
    const bool hasLate = HasTag(needed, kLateGivenTag);
    const Block late = ReadBlockAt(source, needed, kLateGivenTag, 3, n);
    const uint64_t afterLate = needed + late.size;
    const Block first =
        hasLate && late.size == 0 ? Block() : ReadBlockAt(source, afterLate, kFirstGivenTag, 1, std::min(2, n));
    // Then the extension blocks; those this reader does not know are skipped.
    // They cannot be found behind a broken given-point block.
    const bool hasFirst = HasTag(afterLate, kFirstGivenTag);
    std::vector<int32_t> hidden;
    std::vector<FileGroup> groups;
    std::vector<PointOnEntry> pointsOn;
    if (!(hasLate && late.size == 0) && !(hasFirst && first.size == 0)) {
        const Extension block = FindExtension(source, afterLate + first.size, kHiddenTag);
        if (block.found)
            hidden = ReadHidden(source, block, n);
        const Extension grouped = FindExtension(source, afterLate + first.size, kGroupTag);
        if (grouped.found)
            groups = ReadGroups(source, grouped, n);
        const Extension on = FindExtension(source, afterLate + first.size, kPointOnTag);
        if (on.found)
            pointsOn = ReadPointsOn(source, on, n);
    }
    // The step each record became, kept only when there are groups to place.
    std::vector<int32_t> numberOf(groups.empty() ? 0 : static_cast<std::size_t>(n) + 1, 0);
    std::size_t nextHidden = 0;
    std::size_t nextLate = 0;
    std::size_t nextFirst = 0;
    std::size_t nextOn = 0;
    std::size_t reserved = 0;
    for (int32_t k = 1; k <= n;) {
        const std::size_t count =
            std::min<std::size_t>(k == 1 ? kFirstRecordsRead : kRecordsPerRead, static_cast<std::size_t>(n - k + 1));
        const auto records = source.Read(4 + kRecordSize * static_cast<uint64_t>(k - 1), count * kRecordSize);
        if (records.size() < count * kRecordSize) {
            result.error = ELoadError::CannotOpen;
            return result;
        }
        // Room grows by what the records read so far say the rest holds: a
        // file of real steps is reserved whole after its first chunk, one of
        // records that give nothing never is.
        const std::size_t read = static_cast<std::size_t>(k - 1);
        const std::size_t rest = static_cast<std::size_t>(n) - read;
        const auto Room = [&](std::size_t have, std::size_t reserved) {
            const std::size_t expected =
                read == 0 ? 0 : have + static_cast<std::size_t>(double(rest) * double(have) / double(read));
            return std::min(static_cast<std::size_t>(n), std::max({have + count, expected, reserved + reserved / 2}));
        };
        const std::size_t steps = static_cast<std::size_t>(list->stepCount());
        if (steps + count > reserved) {
            reserved = Room(steps, reserved);
            list->Reserve(reserved);
        }
        if (result.skipped.size() + count > result.skipped.capacity())
            result.skipped.reserve(Room(result.skipped.size(), result.skipped.capacity()));
        for (std::size_t i = 0; i < count; ++i, ++k) {
            const unsigned char* r = records.data() + kRecordSize * i;
            const int32_t a = ReadI32(r), b = ReadI32(r + 4), code = ReadI32(r + 8);
            bool added = true;
            if (k <= 2) {
                // The first two records are the given points whatever they hold.
                const BlockEntry* e = TakeEntry(first.entries, nextFirst, k);
                list->AddGiven(EObject(e && e->at.IsFinite() ? e->at : ReplayedGiven(k)));
            } else if (const BlockEntry* e = TakeEntry(late.entries, nextLate, k);
                       e && a == 0 && b == 0 && code == kPoint && e->at.IsFinite()) {
                list->AddGiven(EObject(e->at));
            } else if (nextOn < pointsOn.size() && pointsOn[nextOn].k == k) {
                // A point on a curve, or nothing: never read as a plain step.
                const double along = pointsOn[nextOn++].along;
                if (a < 1 || b != 0 || code != kPoint || !list->AddOn(a, along)) {
                    result.skipped.push_back(k);
                    added = false;
                }
            } else if (!list->AddStep(a, b, code)) {
                result.skipped.push_back(k);
                added = false;
            }
            if (added && !numberOf.empty())
                numberOf[static_cast<std::size_t>(k)] = list->stepCount();
            // Hidden flags name record positions: a skipped record takes its
            // flag with it.
            if (nextHidden < hidden.size() && hidden[nextHidden] == k) {
                ++nextHidden;
                if (added)
                    list->SetHidden(list->stepCount(), true);
            }
        }
    }
    ApplyGroups(*list, groups, numberOf);
    result.list = std::move(list);
    return result;
}

}  // namespace

ELoadResult LoadConstruction(std::span<const unsigned char> bytes)
{
    MemorySource source(bytes);
    return Load(source);
}

ELoadResult LoadConstructionFile(const std::filesystem::path& path)
{
    ELoadResult failed;
    failed.error = ELoadError::CannotOpen;
    // Opening a pipe waits for a writer, and a device or a file of /proc
    // reports no size: only regular files (and folders, which fail below)
    // are opened at all.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::fifo || status.type() == std::filesystem::file_type::socket) {
        failed.error = ELoadError::NotRegularFile;
        return failed;
    }
    if (status.type() == std::filesystem::file_type::character || status.type() == std::filesystem::file_type::block) {
        failed.error = ELoadError::UnexpectedFormat;
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failed;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    uint64_t size = in && end > 0 ? static_cast<uint64_t>(end) : 0;
    // A file that tells no size but gives bytes is generated as it is read
    // (/proc): it is not a construction, and not an empty one.
    if (size == 0) {
        in.clear();
        in.seekg(0);
        if (in.get() != std::ifstream::traits_type::eof()) {
            failed.error = ELoadError::UnexpectedFormat;
            return failed;
        }
        if (in.bad())
            return failed;
        in.clear();
    }
    // Look only at what the header says can matter: the records, at most the
    // two full blocks of given points and a bounded stretch of extension
    // blocks, never the rest of an arbitrarily large file. A header that
    // claims more than the file holds is judged by the file's size alone.
    unsigned char header[4] = {};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(header), 4);
    if (in.gcount() == 4) {
        const int32_t n = ReadI32(header);
        if (n > 0) {
            const uint64_t want = kRecordSize * uint64_t(n) + MaxGivenBlocksSize(n) + MaxExtensionsSize(n);
            size = std::min(size, 4 + want);
        }
    }
    FileSource source(in, size);
    ELoadResult result = Load(source);
    if (source.Failed() || in.bad())
        return failed;
    return result;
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
    if (list.HasGroups())
        WriteExtension(out, kGroupTag, GroupsPayload(list));
    if (HasPointsOn(list))
        WriteExtension(out, kPointOnTag, PointsOnPayload(list));
    return out;
}
