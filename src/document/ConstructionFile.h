#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class EList;

// The construction file (".tsm"). All integers are 32-bit little-endian:
//     N, then per step (parentA, parentB, kind): exactly 4 + 12*N bytes.
// Given points are written as (0, 0, 1). Opening replays the records through
// AddStep, so coordinates are never stored, except for one addition: given
// points at positions 3 and later (placed with the cross tool) would otherwise
// be lost, so when a construction holds any, a trailer follows the records:
//     "TSMG", G, then G entries of (k, x, y): k 32-bit, x and y IEEE doubles,
//     3 <= k <= N, k increasing.
// The record at such a position stays (0, 0, 1), so a reader without the
// trailer still opens the file. Likewise the first two records always reopen
// as (0,0) and (1,0); when the points at positions 1 and 2 lie elsewhere (A or
// B was deleted, and the next given point moved up), a second block follows:
//     "TSMF", F, then F entries of (k, x, y) as above, 1 <= k <= min(2, N).
// Readers that know only "TSMG" ignore it as trailing bytes.
//
// Every later addition is an extension block after those: a 4-byte tag, the
// payload's length L (32-bit) and L bytes of payload. A reader skips blocks
// whose tag it does not know, and treats a block that is not well formed as
// absent (a length past the end hides what follows it). Known blocks:
//     "HIDE": H, then H record positions (32-bit, increasing, 1..N) of the
//             steps that are hidden.
//     "GRUP": G, then per group (steps one use of a compound tool appended):
//             first record position, record count, the tool's name (byte
//             length 1..64, then the bytes), the inputs (count 0..64, then
//             record positions before the group) and the outputs (count
//             1..record count, then positions within the group from 0,
//             increasing). Groups in record order, none overlapping. A
//             group with a skipped record or input is left out; a block
//             not well formed leaves every step a plain step.
//     "PTON": P, then P entries of (k, t): k 32-bit, t an IEEE double,
//             k increasing within 1..N: record k, written (c, 0, 1), is a
//             point on the line or circle step c at the parameter t (along
//             a line the ratio from its first point to its second, on a
//             circle the angle in radians about the centre). A reader
//             without the block skips such records (no second parent),
//             and so says the skipped-records sentence; one with it skips
//             a record whose entry is missing, whose c is no line or circle
//             or whose t is not finite or beyond 1e6. A block not well
//             formed gives no entries.
// A construction that needs no block is written byte for byte in the plain
// format, and every block is trailing bytes to a reader of the plain format.
//
// Files are untrusted: any bytes give a construction or an error, and the size
// is checked against N before anything is allocated.

enum class ELoadError {
    None,
    CannotOpen,        // "Failed to open document."
    NotRegularFile,    // a pipe or a socket, which a reader would wait on
    UnexpectedFormat,  // "Unexpected file format."
    TooLarge,          // more records than a construction may hold
};

// The error's sentence as English (tesmar-cli prints it) and in the user's
// language (CoreText, context "ConstructionFile").
const char* LoadErrorMessage(ELoadError error);
std::string LoadErrorText(ELoadError error);

// The most step records a file may claim. A larger N fails before any
// allocation; real constructions stay far below it.
inline constexpr int32_t kMaxFileRecords = 10'000'000;

struct ELoadResult {
    ELoadError error = ELoadError::None;
    std::unique_ptr<EList> list;   // set exactly when error is None
    int32_t records = 0;           // the N read from the file
    std::vector<int32_t> skipped;  // 1-based positions of rejected records
    bool ok() const { return error == ELoadError::None; }
};

ELoadResult LoadConstruction(std::span<const unsigned char> bytes);
ELoadResult LoadConstructionFile(const std::filesystem::path& path);

std::vector<unsigned char> StoreConstruction(const EList& list);
