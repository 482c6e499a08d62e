#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "EScene.h"

// A scene that a writer walks more than once without holding it: each call
// builds it anew into the sink (BuildScene with the same list and options
// gives the same items each time).
using ESceneSource = std::function<void(ESceneSink&)>;
// The same walk over a scene already held.
ESceneSource SceneSourceOf(const EScene& scene);

// Where a writer puts its text, piece by piece.
using ETextOut = std::function<void(std::string_view)>;

// Gathers a writer's text into pieces of about kPiece bytes before handing
// them on, so that a picture of a million items reaches its file in a few
// thousand writes and is never held whole.
class ETextBuffer {
public:
    explicit ETextBuffer(const ETextOut& out) : m_out(out) { m_text.reserve(kPiece + 1024); }
    ~ETextBuffer() { Flush(); }
    ETextBuffer(const ETextBuffer&) = delete;
    ETextBuffer& operator=(const ETextBuffer&) = delete;

    ETextBuffer& operator<<(std::string_view text)
    {
        m_text += text;
        if (m_text.size() >= kPiece)
            Flush();
        return *this;
    }
    void Flush()
    {
        if (!m_text.empty())
            m_out(m_text);
        m_text.clear();
    }

    static constexpr std::size_t kPiece = 64 * 1024;

private:
    const ETextOut& m_out;
    std::string m_text;
};

// Of marks written alike (the same text: the same shape, place, colours),
// only the last shows, since each covers the earlier ones wholly: which one
// that is, found without keeping the texts. Note every item's text in the
// order of the scene (empty for an item not drawn), then Finish; Keep(i)
// then says whether item i is written. Alike is told by a 64-bit hash of the
// text, so a million items cost 8 bytes each and a set of the distinct ones.
class ELastAlike {
public:
    void Note(std::string_view text);
    void Finish();
    bool Keep(std::size_t item) const { return item < m_keep.size() && m_keep[item]; }

private:
    std::vector<uint64_t> m_hashes;
    std::vector<bool> m_keep;
};
