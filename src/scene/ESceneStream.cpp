#include "ESceneStream.h"

#include <unordered_set>

namespace {

class ReplaySource {
public:
    explicit ReplaySource(const EScene& scene) : m_scene(scene) {}
    void operator()(ESceneSink& sink) const
    {
        for (const ESceneItem& item : m_scene.items)
            sink.Add(item);
    }

private:
    const EScene& m_scene;
};

// The empty text: an item that draws nothing, never alike another.
constexpr uint64_t kNothing = 0;

uint64_t HashOf(std::string_view text)
{
    // FNV-1a over the bytes, spread by the finaliser.
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    h = SplitMix(h);
    return h == kNothing ? 1 : h;
}

}  // namespace

ESceneSource SceneSourceOf(const EScene& scene)
{
    return ReplaySource(scene);
}

void ELastAlike::Note(std::string_view text)
{
    m_hashes.push_back(text.empty() ? kNothing : HashOf(text));
}

void ELastAlike::Finish()
{
    m_keep.assign(m_hashes.size(), false);
    std::unordered_set<uint64_t> seen;
    for (std::size_t i = m_hashes.size(); i-- > 0;)
        if (m_hashes[i] != kNothing && seen.insert(m_hashes[i]).second)
            m_keep[i] = true;
    m_hashes.clear();
    m_hashes.shrink_to_fit();
}
