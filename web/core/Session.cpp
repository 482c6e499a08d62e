#include "Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <unordered_map>

#include "ConstructionFile.h"
#include "EScene.h"
#include "JsonText.h"

using nlohmann::json;

namespace {

// A JSON text of a value that holds UTF-8 (exercise texts, texts already
// decoded for display); bytes that are not UTF-8 become U+FFFD.
std::string Dump(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Hex(uint32_t rgb)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", rgb & 0xFFFFFFu);
    return buffer;
}

// A double as text that reads back to the same bits.
std::string Exact(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

// The view a scene is drawn in: the canvas's size in CSS pixels, its scale
// (pixels per plane unit) and the plane point at its middle, and how far past
// the canvas's edges a mark still shows: `margin` for curves (a pen and the
// pending point's ring), `labelMargin` for points (their letters too).
struct SceneView {
    double width = 0;
    double height = 0;
    double scale = 0;
    double cx = 0;
    double cy = 0;
    double margin = 0;
    double labelMargin = 0;
    // How a point paints, for leaving out the points a later one hides:
    // none when the page does not say.
    std::optional<ECoverGeometry> cover;
};

struct SceneRequest {
    ESceneOptions options;
    EObject giving;
    std::optional<SceneView> view;
    bool paper = false;  // the palette for white paper (printing, pictures)
};

// The view's "cover": {"pixel": a device pixel in CSS pixels, "point":
// [radius, pending radius] as painted (the pen's outer edge), "cell": [left,
// top, width, height] of a letter's cell from its point, "letterBox": whether
// letters sit in opaque boxes, "letters": [byte, width, left, right, above,
// below, ...] as drawn (the box's width; the ink from the cell's middle and
// top)}. Anything malformed gives none: then nothing is taken for hidden.
std::optional<ECoverGeometry> ReadCover(const json& view)
{
    const auto it = view.find("cover");
    if (it == view.end() || !it->is_object())
        return std::nullopt;
    const auto number = [](const json& v, double& out) {
        if (!v.is_number())
            return false;
        out = v.get<double>();
        return std::isfinite(out) && out >= -1e6 && out <= 1e6;
    };
    const auto numbers = [&number](const json& object, const char* key, double* out, std::size_t count) {
        const auto field = object.find(key);
        if (field == object.end() || !field->is_array() || field->size() != count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            if (!number((*field)[i], out[i]))
                return false;
        return true;
    };
    ECoverGeometry cover;
    double cell[4];
    const auto pixel = it->find("pixel");
    const auto box = it->find("letterBox");
    const auto letters = it->find("letters");
    if (pixel == it->end() || !number(*pixel, cover.pixel) || cover.pixel <= 0 ||
        !numbers(*it, "point", cover.pointRadius, 2) || !numbers(*it, "cell", cell, 4) || box == it->end() ||
        !box->is_boolean() || letters == it->end() || !letters->is_array() || letters->size() % 6 != 0)
        return std::nullopt;
    cover.cellLeft = cell[0];
    cover.cellTop = cell[1];
    cover.cellWidth = cell[2];
    cover.cellHeight = cell[3];
    cover.letterBox = box->get<bool>();
    for (std::size_t k = 0; k < letters->size(); k += 6) {
        double v[6];
        for (std::size_t i = 0; i < 6; ++i)
            if (!number((*letters)[k + i], v[i]))
                return std::nullopt;
        if (v[0] < 1 || v[0] > 255 || v[0] != std::floor(v[0]))
            return std::nullopt;
        ECoverGeometry::Letter& letter = cover.letters[std::size_t(v[0])];
        letter = {true, v[1], v[2], v[3], v[4], v[5]};
    }
    return cover;
}

std::optional<SceneView> ReadView(const json& options)
{
    const auto it = options.find("view");
    if (it == options.end() || !it->is_object())
        return std::nullopt;
    SceneView view;
    const std::pair<const char*, double*> fields[] = {{"width", &view.width},
                                                      {"height", &view.height},
                                                      {"scale", &view.scale},
                                                      {"cx", &view.cx},
                                                      {"cy", &view.cy},
                                                      {"margin", &view.margin},
                                                      {"labelMargin", &view.labelMargin}};
    for (const auto& [key, value] : fields) {
        const auto field = it->find(key);
        if (field == it->end() || !field->is_number())
            return std::nullopt;
        *value = field->get<double>();
        if (!std::isfinite(*value))
            return std::nullopt;
    }
    if (view.width <= 0 || view.height <= 0 || view.scale <= 0)
        return std::nullopt;
    view.cover = ReadCover(*it);
    return view;
}

// The compact scene's numbers for each item: shape, role, layer, letter,
// given, step, a, b, r and the letter's place (see ESceneItem).
constexpr std::size_t kFloatsPerItem = 13;

void AppendFloats(std::vector<float>& out, const ESceneItem& item)
{
    const float v[] = {float(item.shape),
                       float(item.role),
                       float(item.layer),
                       float(static_cast<unsigned char>(item.letter)),
                       item.given ? 1.0f : 0.0f,
                       float(item.step),
                       static_cast<float>(item.a.x.Value()),
                       static_cast<float>(item.a.y.Value()),
                       static_cast<float>(item.b.x.Value()),
                       static_cast<float>(item.b.y.Value()),
                       static_cast<float>(item.r.Value()),
                       static_cast<float>(item.letterX),
                       static_cast<float>(item.letterY)};
    out.insert(out.end(), std::begin(v), std::end(v));
}

// Which marks look alike on the canvas: the same shape and colours (and
// letter) at the same quarter pixels; a line by its direction and its
// distance from the canvas's corner, whatever points define it.
struct MarkKey {
    uint8_t shape = 0;
    int32_t style = 0;
    int64_t a = 0;
    int64_t b = 0;
    int64_t c = 0;
    int64_t d = 0;
    bool operator==(const MarkKey&) const = default;
};

struct MarkKeyHash {
    std::size_t operator()(const MarkKey& k) const
    {
        uint64_t h = SplitMix(uint64_t(k.shape) << 32 | uint32_t(k.style));
        h = SplitMix(h ^ uint64_t(k.a));
        h = SplitMix(h ^ uint64_t(k.b));
        h = SplitMix(h ^ uint64_t(k.c));
        return static_cast<std::size_t>(SplitMix(h ^ uint64_t(k.d)));
    }
};

// Keeps what a view shows of a scene: marks wholly outside the canvas are
// dropped, and since marks are opaque where they paint, of marks alike only
// the last, which covers the others, is kept, in its place in the order. A
// long chain that keeps coming back to the same places leaves a few hundred
// marks of its hundred thousand items.
class ViewSink final : public ESceneSink {
public:
    explicit ViewSink(const SceneView& view)
        : m_view(view), m_ox(view.width / 2 - view.cx * view.scale), m_oy(view.height / 2 + view.cy * view.scale)
    {}

    void Add(const ESceneItem& item) override
    {
        MarkKey key;
        if (!Shows(item, key))
            return;
        const auto [slot, fresh] = m_slots.try_emplace(key, m_marks.size());
        if (!fresh) {
            m_marks[slot->second].kept = false;
            slot->second = m_marks.size();
            ++m_dropped;
        }
        m_marks.push_back({item, key, true});
        if (m_dropped > 1024 && m_dropped > m_marks.size() / 2)
            Compact();
    }

    std::vector<float> Floats()
    {
        LimitCircles();
        if (m_view.cover)
            Uncover();
        std::vector<float> out;
        out.reserve((m_marks.size() - m_dropped) * kFloatsPerItem);
        for (const Mark& mark : m_marks)
            if (mark.kept)
                AppendFloats(out, mark.item);
        return out;
    }

    // The prospective circles in sight, and those drawn of them.
    std::size_t CirclesInSight() const { return m_circlesInSight; }
    std::size_t CirclesDrawn() const { return m_circlesDrawn; }

private:
    struct Mark {
        ESceneItem item;
        MarkKey key;
        bool kept;
    };

    static int64_t Quarter(double pixels) { return std::llround(std::clamp(pixels * 4, -4e18, 4e18)); }

    bool Shows(const ESceneItem& item, MarkKey& key) const
    {
        const double ax = item.a.x.Value();
        const double ay = item.a.y.Value();
        if (!std::isfinite(ax) || !std::isfinite(ay))
            return false;
        const double s = m_view.scale;
        const double w = m_view.width;
        const double h = m_view.height;
        const double px = m_ox + ax * s;
        const double py = m_oy - ay * s;
        const int32_t role = static_cast<int32_t>(item.role);
        key.shape = static_cast<uint8_t>(item.shape);
        switch (item.shape) {
        case ESceneItem::kLine: {
            const double bx = item.b.x.Value();
            const double by = item.b.y.Value();
            if (!std::isfinite(bx) || !std::isfinite(by))
                return false;
            const double dx = (bx - ax) * s;
            const double dy = (ay - by) * s;
            const double m = m_view.margin;
            double t0 = -INFINITY;
            double t1 = INFINITY;
            if ((dx == 0 && dy == 0) || !ClipToBox(px, py, dx, dy, -m, -m, w + m, h + m, t0, t1))
                return false;
            double angle = std::atan2(dy, dx);
            if (angle < 0)
                angle += std::numbers::pi;
            if (angle >= std::numbers::pi)
                angle -= std::numbers::pi;
            key.style = role;
            key.a = std::llround(angle * 1e4);
            key.b = Quarter(std::sin(angle) * px - std::cos(angle) * py);
            return true;
        }
        case ESceneItem::kCircle: {
            const double r = item.r.Value() * s;
            if (!std::isfinite(r))
                return false;
            if (!CircleShowsInBox(px, py, r, 0, 0, w, h, m_view.margin))
                return false;
            key.style = role;
            key.a = Quarter(px);
            key.b = Quarter(py);
            key.c = Quarter(r);
            return true;
        }
        case ESceneItem::kPoint: {
            const double m = m_view.labelMargin;
            if (px < -m || py < -m || px > w + m || py > h + m)
                return false;
            key.style = (role * 2 + (item.given ? 1 : 0)) * 256 + static_cast<unsigned char>(item.letter);
            key.a = Quarter(px);
            key.b = Quarter(py);
            // Where the letter stands beside the point.
            key.c = item.letter != 0 ? Quarter(item.letterX * s) : 0;
            key.d = item.letter != 0 ? Quarter(item.letterY * s) : 0;
            return true;
        }
        }
        return false;
    }

    // A canvas strokes a long arc at a cost of its length: of the prospective
    // circles in sight, the latest are kept while the length of them near
    // the canvas stays within kProspectiveCanvasPerimeters of its perimeter.
    static constexpr double kProspectiveCanvasPerimeters = 100;

    void LimitCircles()
    {
        const double w = m_view.width;
        const double h = m_view.height;
        const double reach = std::hypot(w / 2 + m_view.margin, h / 2 + m_view.margin);
        const double budget = kProspectiveCanvasPerimeters * 2 * (w + h);
        double length = 0;
        for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) {
            const ESceneItem& item = mark->item;
            if (!mark->kept || item.layer != ESceneLayer::kProspectiveCircles || item.shape != ESceneItem::kCircle)
                continue;
            ++m_circlesInSight;
            const double r = item.r.Value() * m_view.scale;
            const double d = std::hypot(m_ox + item.a.x.Value() * m_view.scale - w / 2,
                                        m_oy - item.a.y.Value() * m_view.scale - h / 2);
            // The arc within the circle round the canvas.
            const double cos = d > 0 && r > 0 ? (d * d + r * r - reach * reach) / (2 * d * r) : -1;
            length += r * 2 * std::acos(std::clamp(cos, -1.0, 1.0));
            if (length > budget && m_circlesDrawn > 0) {
                mark->kept = false;
                ++m_dropped;
            } else {
                ++m_circlesDrawn;
            }
        }
    }

    // Leaves out the points that later ones hide wholly (a cloud of given
    // points buries most of its letters under later letters' boxes), top
    // down, and the letters of the points left whose letters are hidden.
    void Uncover()
    {
        ECoverMask mask(m_view.width, m_view.height, *m_view.cover);
        for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) {
            ESceneItem& item = mark->item;
            if (!mark->kept || item.shape != ESceneItem::kPoint)
                continue;
            const double px = m_ox + item.a.x.Value() * m_view.scale;
            const double py = m_oy - item.a.y.Value() * m_view.scale;
            // The letter's cell from where the scene placed it: the middle
            // of the cell's top edge, which the view's cell is measured from.
            const double lx = px + item.letterX * m_view.scale;
            const double ly = py - item.letterY * m_view.scale;
            const ECoverMask::Shown shown =
                mask.Point(px, py, lx, ly, item.role == ESceneRole::kPending, static_cast<unsigned char>(item.letter));
            if (!shown.point && !shown.letter) {
                mark->kept = false;
                ++m_dropped;
            } else if (!shown.letter) {
                item.letter = 0;
            }
        }
    }

    void Compact()
    {
        std::vector<Mark> kept;
        kept.reserve(m_marks.size() - m_dropped);
        for (Mark& mark : m_marks)
            if (mark.kept) {
                m_slots[mark.key] = kept.size();
                kept.push_back(std::move(mark));
            }
        m_marks = std::move(kept);
        m_dropped = 0;
    }

    std::size_t m_circlesInSight = 0;
    std::size_t m_circlesDrawn = 0;
    SceneView m_view;
    double m_ox;
    double m_oy;
    std::vector<Mark> m_marks;
    std::unordered_map<MarkKey, std::size_t, MarkKeyHash> m_slots;
    std::size_t m_dropped = 0;
};

SceneRequest ReadOptions(const std::string& text)
{
    SceneRequest request;
    const json options = json::parse(text, nullptr, false);
    if (!options.is_object())
        return request;
    const auto flag = [&options](const char* key) {
        const auto it = options.find(key);
        return it != options.end() && it->is_boolean() && it->get<bool>();
    };
    request.options.bShowPoints = flag("points");
    request.options.bShowLines = flag("lines");
    request.options.bShowCircles = flag("circles");
    request.options.bShowHidden = flag("showHidden");
    request.paper = flag("paper");
    // "base": all but the chosen steps and the pending object; "chosen":
    // those alone; anything else: the whole scene.
    if (const auto part = options.find("part"); part != options.end() && part->is_string()) {
        request.options.bBase = *part != "chosen";
        request.options.bChosen = *part != "base";
    }
    if (const auto upTo = options.find("upTo"); upTo != options.end() && upTo->is_number_integer())
        request.options.nUpTo = std::max(0, upTo->get<int>());
    if (const auto at = options.find("givingAt");
        at != options.end() && at->is_array() && at->size() == 2 && (*at)[0].is_number() && (*at)[1].is_number()) {
        request.giving.SetPoint(EPoint((*at)[0].get<double>(), (*at)[1].get<double>()));
        request.options.bGiving = true;
        request.options.pGivenPoint = &request.giving;
    }
    request.view = ReadView(options);
    return request;
}

}  // namespace

Session::Session()
{
    Hook();
    NewConstruction();
}

void Session::Hook()
{
    // An open exercise keeps its start and takes no step twice, and is
    // checked again after every change of the steps.
    m_session.SetChangeCheck(m_exercise.ChangeCheck());
    // The recheck's news (just solved, the check's words) belong to the
    // report of the change that caused it.
    m_session.SetAfterChange([this](EChange& change) {
        const EChange checked = m_exercise.Recheck(List());
        change.justSolved = change.justSolved || checked.justSolved;
        change.exerciseChanged = change.exerciseChanged || checked.exerciseChanged;
    });
}

bool Session::Take(const EChange& change)
{
    m_change = change;
    return change.done;
}

std::string Session::LastChange() const
{
    return Dump({{"done", m_change.done},
                 {"stepsFrom", m_change.stepsFrom},
                 {"choiceChanged", m_change.choiceChanged},
                 {"replaced", m_change.replaced},
                 {"historyChanged", m_change.historyChanged},
                 {"refused", m_change.refused},
                 {"justSolved", m_change.justSolved},
                 {"exerciseChanged", m_change.exerciseChanged}});
}

void Session::StartOver(Base base, std::span<const unsigned char> bytes, const std::string& name,
                        const std::string& lang)
{
    m_base = base;
    m_baseBytes.assign(bytes.begin(), bytes.end());
    m_baseName = name;
    m_baseLang = lang;
    m_journal.clear();
}

void Session::NewConstruction()
{
    LeaveExercise();
    Take(m_session.New());
    StartOver(Base::kNew, {}, "", "");
}

std::string Session::Open(std::span<const unsigned char> bytes, const std::string& name)
{
    if (!Take(m_session.Open(bytes)))
        return Dump({{"ok", false}, {"error", m_change.refused}});
    LeaveExercise();
    StartOver(Base::kFile, bytes, name, "");
    return Dump({{"ok", true}, {"skipped", m_session.SkippedText(name.empty() ? "Untitled" : name)}});
}

std::vector<unsigned char> Session::Save()
{
    std::vector<unsigned char> bytes = m_session.Save();
    Note("s");
    return bytes;
}

std::vector<unsigned char> Session::FileBytes() const
{
    return m_session.FileBytes();
}

std::string Session::Steps() const
{
    return StepsRange(1, List().stepCount());
}

std::string Session::StepsRange(int32_t first, int32_t count) const
{
    const EList& list = List();
    first = std::max(first, 1);
    const int32_t last = std::min<int64_t>(list.stepCount(), int64_t{first} + std::max(count, 0) - 1);
    std::string out = "[";
    for (int32_t n = first; n <= last; ++n) {
        if (n > first)
            out += ",\n";
        AppendStepJson(out, list, n);
    }
    out += ']';
    return out;
}

std::string Session::Pending() const
{
    const EPending& p = List().Pending();
    std::string out = "{\"chosen\":[";
    if (p.first != 0)
        out += std::to_string(p.first);
    if (p.second != 0)
        out += "," + std::to_string(p.second);
    out += "],\"text\":";
    const bool pair = p.first != 0 && p.second != 0;
    AppendJsonString(out, pair ? p.Describe().View() : std::string_view());
    out += ",\"label\":";
    EString label;
    if (pair) {
        EItem step(p.Object());
        step.parentA = p.first;
        step.parentB = p.second;
        label = List().Label(step);
    }
    AppendJsonString(out, pair ? label.View() : std::string_view());
    out += ",\"variant\":" + std::to_string(p.variant) + "}";
    return out;
}

void Session::SetPlayback(int32_t k)
{
    Take(m_session.SetPlayback(k));
}

bool Session::Choose(int32_t n)
{
    const bool done = Take(m_session.Choose(n));
    if (done)
        Note("c " + std::to_string(n));
    return done;
}

bool Session::Toggle()
{
    const bool done = Take(m_session.Toggle());
    if (done)
        Note("t");
    return done;
}

bool Session::Construct()
{
    const bool done = Take(m_session.Construct());
    if (done)
        Note("k");
    return done;
}

bool Session::ClearChoice()
{
    const bool done = Take(m_session.ClearChoice());
    if (done)
        Note("x");
    return done;
}

bool Session::DeleteStep(int32_t n)
{
    const bool done = Take(m_session.DeleteStep(n));
    if (done)
        Note("d " + std::to_string(n));
    return done;
}

bool Session::SecondPressAt(double x, double y)
{
    const int32_t chosen = List().Pending().second == 0 ? List().Pending().first : 0;
    const bool done = Take(m_session.SecondPressAt(EPoint(x, y)));
    if (done)
        Note("d " + std::to_string(chosen));
    return done;
}

bool Session::SetHidden(int32_t n, bool hidden)
{
    const bool done = Take(m_session.SetHidden(n, hidden));
    if (done)
        Note("h " + std::to_string(n) + (hidden ? " 1" : " 0"));
    return done;
}

bool Session::GivePoint(double x, double y)
{
    const bool done = Take(m_session.GivePoint(EPoint(x, y)));
    if (done)
        Note("g " + Exact(x) + " " + Exact(y));
    return done;
}

int32_t Session::PickAt(double x, double y) const
{
    return m_session.StepAt(EPoint(x, y));
}

bool Session::PressAt(double x, double y)
{
    const bool done = Take(m_session.PressAt(EPoint(x, y)));
    if (done)
        Note("p " + Exact(x) + " " + Exact(y));
    return done;
}

std::string Session::ReachedPlace(double x, double y, double reach) const
{
    EPoint place;
    if (!m_session.ReachedPlace(EPoint(x, y), reach, place))
        return "null";
    return Dump(json::array({place.x.Value(), place.y.Value()}));
}

std::string Session::StepsNear(double x, double y, double reach) const
{
    return Dump(json(m_session.StepsNear(EPoint(x, y), reach)));
}

std::string Session::HoverText(double x, double y)
{
    return m_session.HoverText(EPoint(x, y));
}

bool Session::BeginDrag(int32_t n)
{
    return Take(m_session.BeginDrag(n));
}

std::string Session::DragTo(double x, double y, double pixel)
{
    const bool dragging = m_session.DragStep() != 0;
    Take(m_session.DragTo(EPoint(x, y), pixel));
    return Dump({{"ok", dragging && m_change.refused.empty()}, {"moved", m_change.done}, {"why", m_change.refused}});
}

bool Session::EndDrag()
{
    const bool recorded = Take(m_session.EndDrag());
    if (recorded)
        NoteMove();
    return recorded;
}

bool Session::CancelDrag()
{
    return Take(m_session.CancelDrag());
}

bool Session::MoveGiven(int32_t n, double x, double y, bool nudge)
{
    const auto saying = nudge ? ESession::MoveSaying::kNudge : ESession::MoveSaying::kPlace;
    const bool moved = Take(m_session.MoveGiven(n, EPoint(x, y), saying));
    if (moved)
        NoteMove();
    return moved;
}

// Where the move ended and which crossings it swapped on the way: the path
// itself need not be replayed.
void Session::NoteMove()
{
    const ESession::Move& move = m_session.LastMove();
    std::string op = "m " + std::to_string(move.step) + " " + Exact(move.from.x.Value()) + " " +
                     Exact(move.from.y.Value()) + " " + Exact(move.to.x.Value()) + " " + Exact(move.to.y.Value());
    for (const int32_t k : move.swapped)
        op += " " + std::to_string(k);
    Note(op);
}

bool Session::Undo()
{
    const bool done = Take(m_session.Undo());
    if (done)
        Note("u");
    return done;
}

bool Session::Redo()
{
    const bool done = Take(m_session.Redo());
    if (done)
        Note("r");
    return done;
}

const EProspective* Session::ProspectiveOf(const ESceneOptions& options) const
{
    if (!options.bShowPoints && !options.bShowLines && !options.bShowCircles)
        return nullptr;
    ProspectiveMemo& memo = m_prospective;
    const bool giving = options.bGiving && options.pGivenPoint && options.pGivenPoint->point;
    const double gx = giving ? options.pGivenPoint->point->x.Value() : 0.0;
    const double gy = giving ? options.pGivenPoint->point->y.Value() : 0.0;
    const int32_t upTo = options.nUpTo > 0 && options.nUpTo < List().stepCount() ? options.nUpTo : 0;
    if (!memo.valid || memo.generation != m_session.Generation() || memo.revision != List().Revision() ||
        memo.points != options.bShowPoints || memo.lines != options.bShowLines ||
        memo.circles != options.bShowCircles || memo.giving != giving || memo.upTo != upTo || memo.gx != gx ||
        memo.gy != gy) {
        memo.valid = false;
        BuildProspective(List(), options, memo.objects);
        memo.generation = m_session.Generation();
        memo.revision = List().Revision();
        memo.points = options.bShowPoints;
        memo.lines = options.bShowLines;
        memo.circles = options.bShowCircles;
        memo.giving = giving;
        memo.upTo = upTo;
        memo.gx = gx;
        memo.gy = gy;
        memo.valid = true;
        ++memo.derivations;
    }
    return &memo.objects;
}

const std::vector<ELetterPlace>* Session::LettersOf(const ESceneOptions& options) const
{
    LetterMemo& memo = m_letters;
    const int32_t upTo = options.nUpTo > 0 && options.nUpTo < List().stepCount() ? options.nUpTo : 0;
    if (!memo.valid || memo.generation != m_session.Generation() || memo.revision != List().Revision() ||
        memo.upTo != upTo || memo.hidden != options.bShowHidden) {
        memo.valid = false;
        memo.places = PlaceLetters(List(), options);
        memo.generation = m_session.Generation();
        memo.revision = List().Revision();
        memo.upTo = upTo;
        memo.hidden = options.bShowHidden;
        memo.valid = true;
        ++memo.placements;
    }
    return &memo.places;
}

std::string Session::ProspectiveShortfall(const std::string& optionsJson) const
{
    const SceneRequest request = ReadOptions(optionsJson);
    const EProspective* prospective = ProspectiveOf(request.options);
    std::string out = prospective ? ::ProspectiveShortfall(prospective->plan) : std::string();
    if (!m_circlesCut.options.empty() && m_circlesCut.options == optionsJson)
        out += std::string(out.empty() ? "" : " ") + "Prospective circles are drawn for the last " +
               std::to_string(m_circlesCut.drawn) + " of " + std::to_string(m_circlesCut.inSight) + " in sight only.";
    return out;
}

std::string Session::Scene(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    if (request.options.nUpTo == 0)
        request.options.nUpTo = Playback();
    if (m_exercise.HintShown())
        request.options.pHint = &m_exercise.HintObject();
    if (request.options.bBase)
        request.options.pProspective = ProspectiveOf(request.options);
    EScene scene;
    BuildScene(List(), request.options, scene);
    static constexpr const char* kShapes[] = {"point", "line", "circle"};
    std::string out = "{\"items\":[";
    bool first = true;
    for (const ESceneItem& item : scene.items) {
        out += first ? "\n{" : ",\n{";
        first = false;
        out += "\"shape\":\"";
        out += kShapes[item.shape];
        out += "\",\"role\":" + std::to_string(static_cast<int>(item.role));
        out += ",\"layer\":" + std::to_string(static_cast<int>(item.layer));
        out += ",\"step\":" + std::to_string(item.step);
        if (item.shape == ESceneItem::kPoint) {
            out += ",\"letter\":";
            AppendJsonString(out, item.letter ? std::string(1, item.letter) : std::string());
            out += ",\"letterX\":";
            AppendJsonNumber(out, item.letterX);
            out += ",\"letterY\":";
            AppendJsonNumber(out, item.letterY);
            out += item.given ? ",\"given\":true" : ",\"given\":false";
        }
        out += ",\"ax\":";
        AppendJsonNumber(out, item.a.x.Value());
        out += ",\"ay\":";
        AppendJsonNumber(out, item.a.y.Value());
        if (item.shape == ESceneItem::kLine) {
            out += ",\"bx\":";
            AppendJsonNumber(out, item.b.x.Value());
            out += ",\"by\":";
            AppendJsonNumber(out, item.b.y.Value());
        }
        if (item.shape == ESceneItem::kCircle) {
            out += ",\"r\":";
            AppendJsonNumber(out, item.r.Value());
        }
        out += '}';
    }
    const EScenePalette& p = PaletteFor(request.paper);
    json palette = {
        {"background", Hex(p.background)},          {"givenFill", Hex(p.givenFill)}, {"pointFill", Hex(p.pointFill)},
        {"pendingFill", Hex(p.pendingFill)},        {"letter", Hex(p.letter)},       {"letterBox", p.letterBox},
        {"letterBoxColour", Hex(p.letterBoxColour)}};
    for (const auto& [key, colours] :
         {std::pair{"point", p.point}, std::pair{"line", p.line}, std::pair{"circle", p.circle}})
        palette[key] = {Hex(colours[0]), Hex(colours[1]), Hex(colours[2]), Hex(colours[3])};
    out += "],\"palette\":" + Dump(palette);
    // An exercise's segments between points of its start, where they lie now:
    // a mark under the drawing, not a step.
    out += ",\"segments\":[";
    bool firstSegment = true;
    for (const auto& [a, b] :
         m_exercise.IsActive() ? m_exercise.Exercise()->segments : std::vector<std::pair<int32_t, int32_t>>{}) {
        const EItem* p = List().StepPtr(a);
        const EItem* q = List().StepPtr(b);
        if (!p || !q || !p->object.point || !q->object.point)
            continue;
        out += firstSegment ? "[" : ",[";
        firstSegment = false;
        for (const double v : {p->object.point->x.Value(), p->object.point->y.Value(), q->object.point->x.Value(),
                               q->object.point->y.Value()}) {
            AppendJsonNumber(out, v);
            out += ',';
        }
        out.back() = ']';
    }
    out += "]}";
    return out;
}

std::vector<float> Session::SceneFloats(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    if (request.options.nUpTo == 0)
        request.options.nUpTo = Playback();
    if (m_exercise.HintShown())
        request.options.pHint = &m_exercise.HintObject();
    if (request.options.bBase) {
        request.options.pProspective = ProspectiveOf(request.options);
        request.options.pLetters = LettersOf(request.options);
        m_circlesCut = {};
    }
    if (request.view) {
        ViewSink sink(*request.view);
        BuildScene(List(), request.options, sink);
        std::vector<float> floats = sink.Floats();
        if (sink.CirclesDrawn() < sink.CirclesInSight())
            m_circlesCut = {optionsJson, sink.CirclesDrawn(), sink.CirclesInSight()};
        return floats;
    }
    // Written as the items come, without holding them: a long list's scene
    // is a hundred thousand items.
    class FloatSink : public ESceneSink {
    public:
        explicit FloatSink(std::vector<float>& out) : m_out(out) {}
        void Add(const ESceneItem& item) override { AppendFloats(m_out, item); }

    private:
        std::vector<float>& m_out;
    };
    std::vector<float> out;
    // The base draws most steps once; the chosen part is a handful of items.
    if (request.options.bBase)
        out.reserve(std::size_t(List().stepCount()) * 11 + 64);
    FloatSink sink(out);
    BuildScene(List(), request.options, sink);
    return out;
}

std::string Session::OpenExercise(std::span<const unsigned char> bytes, const std::string& name,
                                  const std::string& lang)
{
    auto start = std::make_unique<EList>();
    const EChange opened = m_exercise.Open(bytes, name, lang, *start);
    if (!opened.done)
        return Dump({{"ok", false}, {"error", opened.refused}});
    Take(m_session.Replace(std::move(start)));
    StartOver(Base::kExercise, bytes, name, lang);
    Recheck();
    const EExercise& exercise = *m_exercise.Exercise();
    return Dump({{"ok", true},
                 {"error", ""},
                 {"title", exercise.title},
                 {"statement", exercise.statement},
                 {"par", exercise.par},
                 {"parMoves", exercise.parMoves},
                 {"hints", exercise.hints.size()}});
}

void Session::LeaveExercise()
{
    if (m_exercise.Leave().done)
        Note("l");
}

void Session::Recheck()
{
    m_exercise.Recheck(List());
}

std::string Session::ExerciseState() const
{
    const EExercise* exercise = m_exercise.Exercise();
    if (!exercise)
        return Dump({{"active", false}});
    const ECheckResult& result = m_exercise.Result();
    return Dump({{"active", true},
                 {"title", exercise->title},
                 {"statement", exercise->statement},
                 {"solved", result.solved},
                 {"state", m_exercise.StateText()},
                 {"missing", m_exercise.MissingText()},
                 {"moves", result.moves},
                 {"lines", result.lines},
                 {"circles", result.circles},
                 {"movesText", m_exercise.MovesText()},
                 {"par", exercise->par},
                 {"parText", m_exercise.ParText()},
                 {"star", m_exercise.StarInCurves()},
                 {"starText", m_exercise.StarText()},
                 {"parMoves", exercise->parMoves},
                 {"parMovesText", m_exercise.ParMovesText()},
                 {"starMoves", m_exercise.StarInMoves()},
                 {"starMovesText", m_exercise.StarMovesText()},
                 {"hintsUsed", m_exercise.HintsUsed()},
                 {"hintsText", m_exercise.HintsText()},
                 {"hint", m_exercise.HintText()},
                 {"hintShown", m_exercise.HintShown()}});
}

std::string Session::Hint()
{
    if (!m_exercise.ShowHint(List()).done)
        return Dump({{"ok", false}});
    Note("H");
    const EObject& hint = m_exercise.HintObject();
    json object = {{"shape", hint.kind == kPoint ? "point" : hint.kind == kLine ? "line" : "circle"}};
    if (hint.point) {
        object["ax"] = hint.point->x.Value();
        object["ay"] = hint.point->y.Value();
    } else if (hint.line) {
        object["ax"] = hint.line->P1().x.Value();
        object["ay"] = hint.line->P1().y.Value();
        object["bx"] = hint.line->P2().x.Value();
        object["by"] = hint.line->P2().y.Value();
    } else if (hint.circ) {
        object["ax"] = hint.circ->CentreX().Value();
        object["ay"] = hint.circ->CentreY().Value();
        object["r"] = hint.circ->Radius().Value();
    }
    return Dump({{"ok", true}, {"text", m_exercise.HintText()}, {"object", object}});
}

std::string Session::PointOf(int32_t n) const
{
    const EItem* step = List().StepPtr(n);
    if (!step || step->kind != kPoint || !step->object.point)
        return "null";
    return Dump(json::array({step->object.point->x.Value(), step->object.point->y.Value()}));
}

std::vector<unsigned char> Session::PracticeFile(int32_t steps)
{
    EList list;
    list.Reserve(static_cast<std::size_t>(std::max(steps, 3)));
    list.Seed();                // 1 A, 2 B
    list.AddStep(1, 2, kCirc);  // 3: the unit circle about A through B
    constexpr int32_t kUnit = 3;
    int32_t p = 2;  // a point of the unit circle
    while (list.stepCount() + 6 <= steps) {
        const int32_t n = list.stepCount();
        const bool made = list.AddStep(p, 1, kCirc)               // about P through A
                          && list.AddStep(n + 1, kUnit, kPoint)   // Q: P turned by 60 degrees
                          && list.AddStep(p, n + 2, kLine)        // PQ
                          && list.AddStep(1, n + 2, kLine)        // AQ
                          && list.AddStep(n + 3, n + 4, kPoint)   // where PQ meets AQ: Q again
                          && list.AddStep(n + 4, kUnit, kPoint);  // where AQ meets the unit circle
        if (!made)
            break;
        p = n + 6;
    }
    return StoreConstruction(list);
}

void Session::Prepare()
{
    Session practice;
    practice.Open(PracticeFile(3000), "");
    practice.StepsRange(1, 100);
    practice.SceneFloats(
        R"({"part":"base","view":{"width":800,"height":600,"scale":150,"cx":0,"cy":0,"margin":20,"labelMargin":60}})");
}

void Session::Note(const std::string& op)
{
    m_journal += op;
    m_journal += '\n';
}

std::string Session::Journal() const
{
    const char* base = m_base == Base::kNew ? "new" : m_base == Base::kFile ? "file" : "exercise";
    return Dump({{"base", base}, {"name", m_baseName}, {"lang", m_baseLang}, {"ops", m_journal}});
}

// One line of the journal, done again as it was first done; false when it
// cannot be read or does not do now what it did then.
bool Session::Replay(const std::string& op)
{
    std::vector<std::string> f;
    for (std::size_t at = 0; at <= op.size();) {
        const std::size_t end = std::min(op.find(' ', at), op.size());
        f.push_back(op.substr(at, end - at));
        at = end + 1;
    }
    const auto number = [&f](std::size_t i, double& out) {
        if (i >= f.size() || f[i].empty())
            return false;
        char* end = nullptr;
        out = std::strtod(f[i].c_str(), &end);
        return *end == '\0' && std::isfinite(out);
    };
    const auto step = [&f](std::size_t i, int32_t& out) {
        if (i >= f.size() || f[i].empty() || f[i].size() > 9 ||
            !std::all_of(f[i].begin(), f[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        out = static_cast<int32_t>(std::stol(f[i]));
        return true;
    };
    const std::string& code = f[0];
    int32_t n = 0;
    double x = 0;
    double y = 0;
    if (f.size() == 1) {
        if (code == "t")
            return Toggle();
        if (code == "k")
            return Construct();
        if (code == "x")
            return ClearChoice();
        if (code == "u")
            return Undo();
        if (code == "r")
            return Redo();
        if (code == "H")
            return json::parse(Hint(), nullptr, false).value("ok", false);
        if (code == "l") {
            LeaveExercise();
            return true;
        }
        if (code == "s") {
            Take(m_session.MarkSaved());
            Note("s");
            return true;
        }
        return false;
    }
    if (code == "c" && f.size() == 2 && step(1, n))
        return Choose(n);
    if (code == "d" && f.size() == 2 && step(1, n))
        return DeleteStep(n);
    if (code == "h" && f.size() == 3 && step(1, n) && (f[2] == "0" || f[2] == "1"))
        return SetHidden(n, f[2] == "1");
    if (code == "g" && f.size() == 3 && number(1, x) && number(2, y))
        return GivePoint(x, y);
    if (code == "p" && f.size() == 3 && number(1, x) && number(2, y))
        return PressAt(x, y);
    double tx = 0;
    double ty = 0;
    if (code == "m" && f.size() >= 6 && step(1, n) && number(2, x) && number(3, y) && number(4, tx) && number(5, ty)) {
        std::vector<int32_t> swapped;
        for (std::size_t i = 6; i < f.size(); ++i) {
            int32_t k = 0;
            if (!step(i, k))
                return false;
            swapped.push_back(k);
        }
        if (!Take(m_session.PlaceGiven(n, EPoint(x, y), EPoint(tx, ty), swapped)))
            return false;
        NoteMove();
        return true;
    }
    return false;
}

std::string Session::Restore(std::span<const unsigned char> baseBytes, const std::string& journalJson)
{
    const auto fail = [] { return Dump({{"ok", false}, {"error", "The kept work cannot be read."}}); };
    const json journal = json::parse(journalJson, nullptr, false);
    if (!journal.is_object() || !journal.value("base", json()).is_string() || !journal.value("ops", json()).is_string())
        return fail();
    const std::string base = journal["base"];
    const std::string name = journal.value("name", json()).is_string() ? journal["name"].get<std::string>() : "";
    const std::string lang = journal.value("lang", json()).is_string() ? journal["lang"].get<std::string>() : "";
    Session restored;
    if (base == "file") {
        if (!json::parse(restored.Open(baseBytes, name)).value("ok", false))
            return fail();
    } else if (base == "exercise") {
        if (!json::parse(restored.OpenExercise(baseBytes, name, lang)).value("ok", false))
            return fail();
    } else if (base != "new") {
        return fail();
    }
    const std::string& ops = journal["ops"].get_ref<const std::string&>();
    for (std::size_t at = 0; at < ops.size();) {
        const std::size_t end = std::min(ops.find('\n', at), ops.size());
        if (!restored.Replay(ops.substr(at, end - at)))
            return fail();
        at = end + 1;
    }
    restored.m_change = {};
    *this = std::move(restored);
    // The session's hooks speak of the session they were made for.
    Hook();
    return Dump({{"ok", true}, {"error", ""}});
}
