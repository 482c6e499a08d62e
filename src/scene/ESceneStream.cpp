#include "ESceneStream.h"

#include <algorithm>
#include <utility>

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
    // Sorted by hash and place rather than looked up in a table: 16 bytes an
    // item, where a hash set of a million costs several times that.
    std::vector<std::pair<uint64_t, uint32_t>> order;
    order.reserve(m_hashes.size());
    for (std::size_t i = 0; i < m_hashes.size(); ++i)
        if (m_hashes[i] != kNothing)
            order.emplace_back(m_hashes[i], static_cast<uint32_t>(i));
    m_keep.assign(m_hashes.size(), false);
    m_hashes.clear();
    m_hashes.shrink_to_fit();
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        if (i + 1 == order.size() || order[i + 1].first != order[i].first)
            m_keep[order[i].second] = true;
}
