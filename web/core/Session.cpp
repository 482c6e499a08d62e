/*
 * Puts a construction session within reach of the page: calls arrive as numbers, bytes and JSON
 * text, go to m_session, and come back as JSON, bytes or flat float arrays. Take keeps the outcome
 * of a change for LastChange, and changes that belong to the work are then written by Note as one
 * journal line each. StartOver sets the base that the journal starts from, and Restore opens that
 * base in a fresh Session, replays the lines through the same methods, and replaces this session
 * only when all of them succeed. The drawing methods read their options with ReadOptions, and the
 * scene and picture methods add the session's own state with AddSessionParts before BuildScene
 * feeds a sink. SceneFloats also leaves a record of circles it could not draw, which
 * ProspectiveShortfall reports, so the scene has to be asked for first.
 */
#include "Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "BuiltInToolTexts.h"
#include "ConstructionFile.h"
#include "EScene.h"
#include "ESceneView.h"
#include "ESvg.h"
#include "ETikz.h"
#include "JsonText.h"
#include "RelationRows.h"
#include "ToolFile.h"

using nlohmann::json;

namespace {

// A JSON text of a value that holds UTF-8 (exercise texts, texts already
// decoded for display); bytes that are not UTF-8 become U+FFFD.
std::string Dump(const json& value)
{
    // The replace handler matters: by default dump throws on bytes that are not UTF-8.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Hex(uint32_t rgb)
{
    // Eight bytes hold '#', six digits and the closing zero exactly. The mask keeps the number to
    // six digits, so 0x00FF80 gives "#00ff80" and a set top byte cannot lengthen the text.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", rgb & 0xFFFFFFu);
    return buffer;
}

// A double as text that reads back to the same bits.
std::string Exact(double v)
{
    // Hexadecimal floating point loses no bits: 1.5 is written as "0x1.8p+0", and strtod in Replay
    // reads back the same value. A rounded decimal could make a replayed press land elsewhere.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

// What the page asked for in one drawing call, as read by ReadOptions. The options here hold what
// the JSON said; what the session itself contributes is added later by AddSessionParts.
struct SceneRequest {
    ESceneOptions options;
    EObject giving;
    std::optional<ESceneView> view;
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
    // Refuses what is not finite or lies beyond a million either way. The output is written before
    // the range test, so a caller must not use it after a false answer.
    const auto number = [](const json& v, double& out) {
        if (!v.is_number())
            return false;
        out = v.get<double>();
        return std::isfinite(out) && out >= -1e6 && out <= 1e6;
    };
    // Demands an array of exactly the given length, so the fixed buffers passed in are neither
    // overrun nor left partly unset on success.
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
    // The order of the tests counts: each iterator is compared with the end before it is
    // dereferenced. Letters come in groups of six numbers, so a list of 12 describes two letters
    // and one of 13 is refused.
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
        // The first number of a group indexes the letters table, so it must be a whole byte value.
        // 65 is accepted, while 0, 65.5 and 256 spoil the whole cover.
        if (v[0] < 1 || v[0] > 255 || v[0] != std::floor(v[0]))
            return std::nullopt;
        // A byte listed twice keeps its last description. Bytes not listed keep the default entry,
        // since the leading true is set for listed ones alone.
        ECoverGeometry::Letter& letter = cover.letters[std::size_t(v[0])];
        letter = {true, v[1], v[2], v[3], v[4], v[5]};
    }
    return cover;
}

// Reads the part of the plane the page has in sight. All seven numbers are required, and one that
// is missing or not finite gives no view at all, in which case SceneFloats writes the scene
// without filtering it.
std::optional<ESceneView> ReadView(const json& options)
{
    const auto it = options.find("view");
    if (it == options.end() || !it->is_object())
        return std::nullopt;
    ESceneView view;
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
    // Width, height and scale must be positive; the margins and the centre may have any finite
    // value.
    if (view.width <= 0 || view.height <= 0 || view.scale <= 0)
        return std::nullopt;
    // A malformed cover does not spoil the view: the view stays usable, just without the cover.
    view.cover = ReadCover(*it);
    return view;
}

// The compact scene's numbers for each item: shape, role, layer, letter,
// given, step, a, b, r and the letter's place (see ESceneItem).
constexpr std::size_t kFloatsPerItem = 13;

// Appends one item as a fixed run of numbers. The reader finds fields by position, so their order
// and count are a contract with it: item k starts at index 13 * k, and its step stands at 13 * k +
// 5. The letter passes through unsigned char so that a byte above 127 stays positive where char is
// signed, 0xC4 giving 196 and not -60.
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
    // Stops the build when a field is added here without changing the stride that the reservations
    // rely on.
    static_assert(std::size(v) == kFloatsPerItem);
    out.insert(out.end(), std::begin(v), std::end(v));
}

// Reads the options of the drawing calls. Text that is no JSON object gives the default request,
// and a single malformed entry is passed over without affecting the others.
SceneRequest ReadOptions(const std::string& text)
{
    SceneRequest request;
    const json options = json::parse(text, nullptr, false);
    if (!options.is_object())
        return request;
    // Missing and non-boolean entries both count as false, so the page has to ask for points,
    // lines and circles by name to see them.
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
        // "base" gives bBase true and bChosen false, "chosen" the reverse, and another string such
        // as "all" leaves both true.
        request.options.bBase = *part != "chosen";
        request.options.bChosen = *part != "base";
    }
    // A negative limit becomes 0, which AddSessionParts takes as no limit given and replaces with
    // the playback position.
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

// An object (a hint, a tool's preview) as the page draws it: its shape and
// its points, or centre and radius.
json ObjectJson(const EObject& object)
{
    // The shape's name comes from the kind, but the coordinates from whichever geometry is
    // present. An object that has none yields its shape alone, so a reader must not count on the
    // coordinates.
    json out = {{"shape", object.kind == kPoint ? "point" : object.kind == kLine ? "line" : "circle"}};
    if (object.point) {
        out["ax"] = object.point->x.Value();
        out["ay"] = object.point->y.Value();
    } else if (object.line) {
        out["ax"] = object.line->P1().x.Value();
        out["ay"] = object.line->P1().y.Value();
        out["bx"] = object.line->P2().x.Value();
        out["by"] = object.line->P2().y.Value();
    } else if (object.circ) {
        out["ax"] = object.circ->CentreX().Value();
        out["ay"] = object.circ->CentreY().Value();
        out["r"] = object.circ->Radius().Value();
    }
    return out;
}

// Kinds other than line and circle are named "point".
const char* KindName(int32_t kind)
{
    return kind == kLine ? "line" : kind == kCirc ? "circle" : "point";
}

}  // namespace

Session::Session()
{
    // Goes through the same path as a new construction asked for by the page, so that the base and
    // the journal are set before the first operation is noted.
    NewConstruction();
}

// Keeps the outcome whether the change was done or refused, then tells which it was. Methods that
// change m_session pass their result through here so that LastChange speaks of the latest call.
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

// Sets the base and empties the journal together, since the journal's lines refer to step numbers
// and places in that base and mean nothing on another one. The bytes are copied, so the caller's
// span need not outlive the call.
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
    Take(m_session.New());
    StartOver(Base::kNew, {}, "", "");
}

std::string Session::Open(std::span<const unsigned char> bytes, const std::string& name)
{
    // A refused file returns before StartOver, so the base and journal of the construction already
    // open stay as they were.
    if (!Take(m_session.Open(bytes)))
        return Dump({{"ok", false}, {"error", m_change.refused}});
    StartOver(Base::kFile, bytes, name, "");
    return Dump({{"ok", true}, {"skipped", m_session.SkippedText(name.empty() ? "Untitled" : name)}});
}

// Saving is noted in the journal because it changes the session's state as well as giving bytes.
// Replay repeats the mark alone, through MarkSaved. FileBytes is const and notes nothing.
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

// Writes the steps from first on, counted from 1, and cuts the range to what the list holds. With
// 10 steps, first 9 and count 5 give steps 9 and 10.
std::string Session::StepsRange(int32_t first, int32_t count) const
{
    const EList& list = List();
    first = std::max(first, 1);
    // The sum is taken in 64 bits because first plus a large count could overflow 32. A count of
    // zero or less makes last fall before first, and the loop then leaves an empty array.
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
    // Step numbers start at 1, so 0 marks a place in the pair that is still free.
    if (p.first != 0)
        out += std::to_string(p.first);
    if (p.second != 0)
        out += "," + std::to_string(p.second);
    out += "],\"text\":";
    const bool pair = p.first != 0 && p.second != 0;
    AppendJsonString(out, pair ? p.Describe().View() : std::string_view());
    out += ",\"label\":";
    EString label;
    // The pending object is no step of the list yet, so a temporary one is made with its two
    // parents for Label to work from. Until both parents are chosen, the text and the label stay
    // empty.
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

// Playback is not written to the journal, here or in StepPlayback, so a restored session does not
// return to the position that was being viewed.
void Session::SetPlayback(int32_t k)
{
    Take(m_session.PlaybackTo(k));
}

bool Session::StepPlayback(const std::string& direction)
{
    using Move = ESession::PlaybackMove;
    const std::pair<const char*, Move> moves[] = {
        {"first", Move::kFirst}, {"back", Move::kBack}, {"forward", Move::kForward}, {"last", Move::kLast}};
    for (const auto& [name, move] : moves)
        if (direction == name)
            return Take(m_session.StepPlayback(move));
    // An unknown direction still replaces the last change with a default one, so LastChange does
    // not go on reporting an earlier operation.
    return Take({});
}

// Notes the choice only when it was done. The editing methods below keep to the same rule, because
// Replay answers false for an operation that is not done, and one such line would make Restore
// give up the whole journal.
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
    // Read before the press, which may change the pending pair. The number counts only while a
    // single step is chosen; with two chosen it is 0.
    const int32_t chosen = List().Pending().second == 0 ? List().Pending().first : 0;
    const bool done = Take(m_session.SecondPressAt(EPoint(x, y)));
    // Written as a deletion by step number, not as a press at a place, so that Replay goes
    // straight to DeleteStep and need not find the step from coordinates again.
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

// Notes the place to the last bit, as PressAt does, because later steps are computed from it.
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

// The journal holds the place pressed and not what the press led to: on replay the session decides
// again, which gives the same result only if the construction and the coordinates are exactly the
// same.
bool Session::PressAt(double x, double y)
{
    const bool done = Take(m_session.PressAt(EPoint(x, y)));
    if (done)
        Note("p " + Exact(x) + " " + Exact(y));
    return done;
}

// Answers a JSON pair [x, y], or the JSON text null when no place lies within reach.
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

// Neither the start of a drag nor its movements are noted. EndDrag writes the finished move as a
// single line, and a cancelled drag leaves no trace in the journal.
bool Session::BeginDrag(int32_t n)
{
    return Take(m_session.BeginDrag(n));
}

std::string Session::DragTo(double x, double y, double pixel)
{
    // Asked before the call so that "ok" tells whether a drag was under way when the pointer
    // moved. "ok" and "moved" differ: a movement that changes nothing and is not refused gives ok
    // true and moved false.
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

// Moves a given point in one go, without a drag. The nudge flag selects the saying handed to the
// session; the journal line has the same form either way.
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
    // The line reads: m, the step, the start x and y, the end x and y, then any swapped steps. "m
    // 4 0x0p+0 0x0p+0 0x1p+0 0x1p-1 7" takes step 4 from (0, 0) to (1, 0.5) with 7 swapped. Replay
    // expects at least the first six fields in this order.
    std::string op = "m " + std::to_string(move.step) + " " + Exact(move.from.x.Value()) + " " +
                     Exact(move.from.y.Value()) + " " + Exact(move.to.x.Value()) + " " + Exact(move.to.y.Value());
    for (const int32_t k : move.swapped)
        op += " " + std::to_string(k);
    Note(op);
}

// Undoing adds a line and does not strike out the one it undoes. Replaying "c 1" and then "u"
// passes through both states, so what can be redone comes back too.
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

// Answers from the memo, given the list, its generation and the options. The result may be null,
// which callers must allow for, and it points to data that is not the caller's to free.
const EProspective* Session::ProspectiveOf(const ESceneOptions& options) const
{
    return m_sceneMemo.Prospective(List(), m_session.Generation(), options);
}

const std::vector<ELetterPlace>* Session::LettersOf(const ESceneOptions& options) const
{
    return m_sceneMemo.Letters(List(), m_session.Generation(), options);
}

std::string Session::ProspectiveShortfall(const std::string& optionsJson) const
{
    const SceneRequest request = ReadOptions(optionsJson);
    const EProspective* prospective = ProspectiveOf(request.options);
    std::string out = prospective ? ::ProspectiveShortfall(prospective->plan) : std::string();
    // The record of circles left out belongs to one SceneFloats call and is matched by the exact
    // text of its options. The same options with their keys in another order or with different
    // spacing do not match, and nothing is then said about circles.
    if (!m_circlesCut.options.empty() && m_circlesCut.options == optionsJson)
        out += std::string(out.empty() ? "" : " ") +
               ESceneViewSink::CirclesShortfall(m_circlesCut.drawn, m_circlesCut.inSight);
    return out;
}

// Adds what the page does not send: the playback position, the hint, the exercise's segments and
// the tool in use. The options receive pointers into m_session and no copies, so they must be used
// up before the session changes.
void Session::AddSessionParts(ESceneOptions& options) const
{
    // Zero means the page set no limit, so the scene follows the playback position; an explicit
    // limit wins.
    if (options.nUpTo == 0)
        options.nUpTo = Playback();
    if (m_session.Exercise().HintShown())
        options.pHint = &m_session.Exercise().HintObject();
    if (m_session.Exercise().IsActive())
        options.pSegments = &m_session.Exercise().Exercise()->segments;
    if (m_session.ToolUse().IsActive()) {
        options.pToolInputs = &m_session.ToolUse().Inputs();
        options.pToolPreview = &m_session.ToolPreview();
    }
}

namespace {

// The view a picture shows: {width, height, scale (pixels per plane unit),
// cx, cy (the plane point at its middle)}; none when malformed.
struct PictureView {
    double width = 0, height = 0, scale = 0, cx = 0, cy = 0;
};
std::optional<PictureView> ReadPicture(const std::string& text)
{
    const json options = json::parse(text, nullptr, false);
    const auto it = options.is_object() ? options.find("picture") : options.end();
    if (!options.is_object() || it == options.end() || !it->is_object())
        return std::nullopt;
    PictureView view;
    // The two arrays run in parallel, so an entry added to one needs its partner at the same place
    // in the other, and the loop's bound must follow.
    double* fields[] = {&view.width, &view.height, &view.scale, &view.cx, &view.cy};
    const char* names[] = {"width", "height", "scale", "cx", "cy"};
    for (int i = 0; i < 5; ++i) {
        const auto field = it->find(names[i]);
        if (field == it->end() || !field->is_number() || !std::isfinite(field->get<double>()))
            return std::nullopt;
        *fields[i] = field->get<double>();
    }
    // Keeps a picture between 1 and 100,000 pixels a side, and the scale above zero, because Tikz
    // divides by it.
    if (view.width < 1 || view.height < 1 || view.width > 1e5 || view.height > 1e5 || view.scale <= 0)
        return std::nullopt;
    return view;
}

// True only for an explicit JSON true; broken text, a missing entry or another type gives false.
bool Standalone(const std::string& text)
{
    const json options = json::parse(text, nullptr, false);
    const auto it = options.is_object() ? options.find("standalone") : options.end();
    return options.is_object() && it != options.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Writes the scene as an SVG text, or the empty text when the options hold no well-formed picture.
std::string Session::Svg(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    const std::optional<PictureView> view = ReadPicture(optionsJson);
    if (!view)
        return {};
    AddSessionParts(request.options);
    // A picture shows the whole scene, whatever "part" said in the options.
    request.options.bBase = request.options.bChosen = true;
    ESvgOptions svg;
    svg.width = view->width;
    svg.height = view->height;
    // The page gives pixels per plane unit, while the writer's scale counts the scene's own units,
    // of which unitsPerPlaneUnit make one plane unit.
    svg.scale = view->scale / kSceneRules.unitsPerPlaneUnit;
    // Finds the pixel where the plane's origin falls, with y growing downwards in the picture and
    // upwards in the plane. At 800 by 600, scale 100 and centre (2, 1), that is 400 - 200 = 200
    // across and 300 + 100 = 400 down.
    svg.originX = view->width / 2 - view->cx * view->scale;
    svg.originY = view->height / 2 + view->cy * view->scale;
    svg.whiteBackground = request.paper;
    std::string out;
    const EList& list = List();
    WriteSvg([&list, &request](ESceneSink& sink) { BuildScene(list, request.options, sink); }, svg,
             [&out](std::string_view piece) { out += piece; });
    return out;
}

std::string Session::Tikz(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    const std::optional<PictureView> view = ReadPicture(optionsJson);
    if (!view)
        return {};
    AddSessionParts(request.options);
    request.options.bBase = request.options.bChosen = true;
    ETikzOptions tikz;
    // The TikZ frame is in plane units, so pixels are divided by the scale. A width of 800 at
    // scale 100 gives a half width of 4, and with cx 1 the frame runs from -3 to 5.
    const double halfWidth = view->width / 2 / view->scale;
    const double halfHeight = view->height / 2 / view->scale;
    tikz.frame = ETikzFrame{view->cx - halfWidth, view->cy - halfHeight, view->cx + halfWidth, view->cy + halfHeight};
    tikz.standalone = Standalone(optionsJson);
    tikz.whiteBackground = request.paper;
    std::string out;
    const EList& list = List();
    WriteTikz(
        list, [&list, &request](ESceneSink& sink) { BuildScene(list, request.options, sink); }, tikz,
        [&out](std::string_view piece) { out += piece; });
    return out;
}

// The scene as readable JSON, with the palette, where SceneFloats gives bare numbers. Fields that
// do not apply to a shape are left out, so a reader has to look at "shape" first.
std::string Session::Scene(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    AddSessionParts(request.options);
    // Prospective objects go with the base part; a request for the chosen part alone skips working
    // them out.
    if (request.options.bBase)
        request.options.pProspective = ProspectiveOf(request.options);
    EScene scene;
    BuildScene(List(), request.options, scene);
    // Indexed by the item's shape, so the names must stand in the order of the values in
    // ESceneItem.
    static constexpr const char* kShapes[] = {"point", "line", "circle", "segment"};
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
            // A point without a letter holds a zero byte, which is written as an empty string and
            // not as a character.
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
        if (item.shape == ESceneItem::kLine || item.shape == ESceneItem::kSegment) {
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
        {"background", Hex(p.background)},           {"givenFill", Hex(p.givenFill)}, {"pointFill", Hex(p.pointFill)},
        {"pendingFill", Hex(p.pendingFill)},         {"letter", Hex(p.letter)},       {"letterBox", p.letterBox},
        {"letterBoxColour", Hex(p.letterBoxColour)}, {"segment", Hex(p.segment)}};
    for (const auto& [key, colours] :
         {std::pair{"point", p.point}, std::pair{"line", p.line}, std::pair{"circle", p.circle}})
        palette[key] = {Hex(colours[0]), Hex(colours[1]), Hex(colours[2]), Hex(colours[3])};
    out += "],\"palette\":" + Dump(palette) + "}";
    return out;
}

// Gives the scene as one flat array of 13 floats an item. With a view, the items first pass
// through a sink that selects what to keep and then emits it; without one, they are written
// directly as BuildScene produces them.
std::vector<float> Session::SceneFloats(const std::string& optionsJson) const
{
    SceneRequest request = ReadOptions(optionsJson);
    AddSessionParts(request.options);
    if (request.options.bBase) {
        request.options.pProspective = ProspectiveOf(request.options);
        request.options.pLetters = LettersOf(request.options);
        // Cleared for base requests alone, so that drawing the chosen part afterwards does not
        // wipe out what the last base scene reported about its circles.
        m_circlesCut = {};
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
    if (request.view) {
        ESceneViewSink view(*request.view);
        // The view sink has to see the whole scene before Emit, since the numbers read below are
        // known only then. MostKept serves to reserve the array once.
        BuildScene(List(), request.options, view);
        out.reserve(view.MostKept() * kFloatsPerItem);
        FloatSink sink(out);
        view.Emit(sink);
        // Recorded only when some circles in sight were left out, together with the options text
        // that ProspectiveShortfall compares.
        if (view.CirclesDrawn() < view.CirclesInSight())
            m_circlesCut = {optionsJson, view.CirclesDrawn(), view.CirclesInSight()};
        return out;
    }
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
    // Unlike Open, this passes the outcome to Take only on success, so a refused exercise leaves
    // LastChange as it was; the reason is in the returned error.
    const EChange opened = m_session.OpenExercise(bytes, name, lang);
    if (!opened.done)
        return Dump({{"ok", false}, {"error", opened.refused}});
    Take(opened);
    StartOver(Base::kExercise, bytes, name, lang);
    // The exercise is present here because opening it has just succeeded. ExerciseState has no
    // such assurance and tests the pointer.
    const EExercise& exercise = *m_session.Exercise().Exercise();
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
    if (Take(m_session.LeaveExercise()))
        Note("l");
}

std::string Session::ExerciseState() const
{
    const EExerciseRun& run = m_session.Exercise();
    const EExercise* exercise = run.Exercise();
    if (!exercise)
        return Dump({{"active", false}});
    const ECheckResult& result = run.Result();
    return Dump({{"active", true},
                 {"title", exercise->title},
                 {"statement", exercise->statement},
                 {"solved", result.solved},
                 {"state", run.StateText()},
                 {"missing", run.MissingText()},
                 {"moves", result.moves},
                 {"lines", result.lines},
                 {"circles", result.circles},
                 {"movesText", run.MovesText()},
                 {"par", exercise->par},
                 {"parText", run.ParText()},
                 {"star", run.StarInCurves()},
                 {"starText", run.StarText()},
                 {"parMoves", exercise->parMoves},
                 {"parMovesText", run.ParMovesText()},
                 {"starMoves", run.StarInMoves()},
                 {"starMovesText", run.StarMovesText()},
                 {"hintsUsed", run.HintsUsed()},
                 {"hintsText", run.HintsText()},
                 {"hint", run.HintText()},
                 {"hintShown", run.HintShown()}});
}

std::string Session::Hint()
{
    if (!Take(m_session.Hint()))
        return Dump({{"ok", false}});
    // A hint is part of the journal since it changes the run's state, such as the number of hints
    // used. A refused one is not noted.
    Note("H");
    return Dump({{"ok", true},
                 {"text", m_session.Exercise().HintText()},
                 {"object", ObjectJson(m_session.Exercise().HintObject())}});
}

std::string Session::AddTool(std::span<const unsigned char> bytes)
{
    const EToolLoad load = ParseTool(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!load.ok())
        return Dump({{"ok", false}, {"error", load.error}});
    // The tool is added to a copy of the set, and the copy replaces the session's set only when
    // the name was free. No journal line is written: Restore hands the present tools over itself.
    EToolSet tools = m_session.Tools();
    if (!tools.Add(load.tool))
        return Dump({{"ok", false}, {"error", load.tool->name + ": a tool has that name"}});
    Take(m_session.SetTools(std::move(tools)));
    return Dump({{"ok", true}, {"error", ""}, {"name", load.tool->name}});
}

std::string Session::Tools() const
{
    const std::optional<std::set<std::string>> allowed = m_session.Exercise().AllowedTools();
    json tools = json::array();
    for (const ETool* tool : m_session.Tools().All()) {
        json inputs = json::array();
        for (const EToolInput& input : tool->inputs)
            inputs.push_back(KindName(input.kind));
        // An absent set means the exercise puts no limit on tools, so each one is allowed; an
        // empty set allows none.
        tools.push_back({{"name", tool->name},
                         {"title", ToolTitleText(*tool)},
                         {"inputs", inputs},
                         {"allowed", !allowed || allowed->contains(tool->name)}});
    }
    return Dump(tools);
}

void Session::SetLockedTools(const std::string& namesJson)
{
    const json names = json::parse(namesJson, nullptr, false);
    // Each call replaces the whole set of locks, so text that is not an array leaves nothing
    // locked. The names are also kept in m_locked, from which Restore gives the same locks to the
    // session it builds.
    m_locked.clear();
    if (names.is_array())
        for (const json& name : names)
            if (name.is_string())
                m_locked.insert(name.get<std::string>());
    // By value: the predicate outlives no session it is installed on.
    m_session.SetLockedTools([locked = m_locked](const std::string& tool) { return locked.contains(tool); });
}

bool Session::StartTool(const std::string& name)
{
    const ETool* tool = m_session.Tools().Find(name);
    // A name with no tool behind it gives a default change, as an unknown playback direction does,
    // and nothing is noted.
    if (!tool)
        return Take({});
    const bool done = Take(m_session.StartTool(*tool));
    if (done)
        Note("T " + name);
    return done;
}

bool Session::TakeToolInput(int32_t n)
{
    const bool done = Take(m_session.TakeToolInput(n));
    if (done)
        Note("i " + std::to_string(n));
    return done;
}

bool Session::ConstructToolUse()
{
    const bool done = Take(m_session.ConstructToolUse());
    if (done)
        Note("K");
    return done;
}

bool Session::CancelToolUse()
{
    const bool done = Take(m_session.CancelToolUse());
    if (done)
        Note("X");
    return done;
}

std::string Session::ToolUse() const
{
    const EToolUseState& use = m_session.ToolUse();
    if (!use.IsActive())
        return Dump({{"active", false}});
    json preview = json::array();
    for (const EObject& object : use.Preview())
        preview.push_back(ObjectJson(object));
    return Dump({{"active", true},
                 {"tool", use.Tool()->name},
                 {"title", ToolTitleText(*use.Tool())},
                 {"inputs", use.Inputs()},
                 {"complete", use.IsComplete()},
                 {"prompt", m_session.ToolPrompt()},
                 {"preview", preview}});
}

// The coordinates of a step as a JSON pair, or null when the number names no step, the step is not
// a point, or the point has no place.
std::string Session::PointOf(int32_t n) const
{
    const EItem* step = List().StepPtr(n);
    if (!step || step->kind != kPoint || !step->object.point)
        return "null";
    return Dump(json::array({step->object.point->x.Value(), step->object.point->y.Value()}));
}

// Builds a construction file of at most the given number of steps, or of three when there is no
// room for a round. Three steps start it and each full round adds six, so 3000 gives 3 + 6 * 499 =
// 2997.
std::vector<unsigned char> Session::PracticeFile(int32_t steps)
{
    EList list;
    list.Reserve(static_cast<std::size_t>(std::max(steps, 3)));
    list.Seed();                // 1 A, 2 B
    list.AddStep(1, 2, kCirc);  // 3: the unit circle about A through B
    constexpr int32_t kUnit = 3;
    int32_t p = 2;  // a point of the unit circle
    while (list.stepCount() + 6 <= steps) {
        // Taken once before the round, because stepCount grows with each AddStep while the numbers
        // below are offsets from the start. With n = 3 the round makes steps 4 to 9: circle 4, Q
        // as 5, PQ as 6, AQ as 7, and the two crossings 8 and 9. The next round then starts from p
        // = 9.
        const int32_t n = list.stepCount();
        // The chain stops at the first step refused, since the later ones would refer to numbers
        // that were not made.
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

// Runs opening, listing and a base scene with a view once on a local session and drops the
// results. This session's construction, journal and last change are not touched.
void Session::Prepare()
{
    Session practice;
    practice.Open(PracticeFile(3000), "");
    practice.StepsRange(1, 100);
    practice.SceneFloats(
        R"({"part":"base","view":{"width":800,"height":600,"scale":150,"cx":0,"cy":0,"margin":20,"labelMargin":60}})");
}

// Ends each operation with a line break, which is where Restore cuts, so an operation must not
// contain one itself.
void Session::Note(const std::string& op)
{
    m_journal += op;
    m_journal += '\n';
}

// Describes how to reach the present state: the base's kind, its name and language, and the
// operations since. The base's bytes are not included; Restore takes them as a separate argument.
std::string Session::Journal() const
{
    const char* base = m_base == Base::kNew ? "new" : m_base == Base::kFile ? "file" : "exercise";
    return Dump({{"base", base}, {"name", m_baseName}, {"lang", m_baseLang}, {"ops", m_journal}});
}

// One line of the journal, done again as it was first done; false when it
// cannot be read or does not do now what it did then.
bool Session::Replay(const std::string& op)
{
    // The input bar's text may hold blanks of its own.
    if (op.starts_with("L ") || op.starts_with("P "))
        return ReplayLine(op);
    std::vector<std::string> f;
    // Cuts at each blank and keeps empty fields, so "c 5" gives "c" and "5", and a trailing blank
    // adds an empty field that the size checks refuse. The test is <= so that an empty line still
    // yields one field and f[0] exists.
    for (std::size_t at = 0; at <= op.size();) {
        const std::size_t end = std::min(op.find(' ', at), op.size());
        f.push_back(op.substr(at, end - at));
        at = end + 1;
    }
    // strtod reads the hexadecimal form written by Exact. The whole field has to be used up, so
    // "1x" is refused, and so are infinities and NaN.
    const auto number = [&f](std::size_t i, double& out) {
        if (i >= f.size() || f[i].empty())
            return false;
        char* end = nullptr;
        out = std::strtod(f[i].c_str(), &end);
        return *end == '\0' && std::isfinite(out);
    };
    // Accepts digits alone, at most nine of them: 999,999,999 fits in 32 bits, so the conversion
    // can neither overflow nor throw.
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
    // The operations are repeated through the public methods, which note themselves again. A
    // replayed session thus grows its own journal and can be restored in turn.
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
        if (code == "K")
            return ConstructToolUse();
        if (code == "X")
            return CancelToolUse();
        // Counts as done without a check, since LeaveExercise gives no answer.
        if (code == "l") {
            LeaveExercise();
            return true;
        }
        // Marks the state as saved without building the file's bytes, and has to write its own
        // line because it does not pass through Save.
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
    if (code == "T" && f.size() == 2)
        return StartTool(f[1]);
    if (code == "i" && f.size() == 2 && step(1, n))
        return TakeToolInput(n);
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
        // The fields after the sixth are the swapped steps; there may be none, but one unreadable
        // number refuses the whole line.
        for (std::size_t i = 6; i < f.size(); ++i) {
            int32_t k = 0;
            if (!step(i, k))
                return false;
            swapped.push_back(k);
        }
        // Places the point directly from the noted start, end and swaps, with no drag. As it
        // bypasses MoveGiven and EndDrag, the line is noted here.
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
    // The null default makes a missing entry fail the same test as one of the wrong type. The base
    // and the operations are required; name and language may be missing and are then empty.
    if (!journal.is_object() || !journal.value("base", json()).is_string() || !journal.value("ops", json()).is_string())
        return fail();
    const std::string base = journal["base"];
    const std::string name = journal.value("name", json()).is_string() ? journal["name"].get<std::string>() : "";
    const std::string lang = journal.value("lang", json()).is_string() ? journal["lang"].get<std::string>() : "";
    // The work is rebuilt in a session of its own, so a failure at any line leaves this one as it
    // was.
    Session restored;
    // The tools and the locks are the page's, not the journal's: the same
    // ones the journal was written with.
    restored.m_session.SetTools(m_session.Tools());
    // Must come before the base is opened and the lines are replayed, because a line that starts a
    // tool looks it up in this set.
    restored.SetLockedTools(Dump(json(m_locked)));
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
    // The journal ends with a line break, and the strict < keeps that from producing an empty last
    // line, which Replay would refuse: "c 1\nt\n" gives just "c 1" and "t".
    for (std::size_t at = 0; at < ops.size();) {
        const std::size_t end = std::min(ops.find('\n', at), ops.size());
        if (!restored.Replay(ops.substr(at, end - at)))
            return fail();
        at = end + 1;
    }
    // Otherwise LastChange would report the last replayed operation as if it had just happened.
    restored.m_change = {};
    *this = std::move(restored);
    return Dump({{"ok", true}, {"error", ""}});
}

// The relations found among the steps, as rows with a note. Where they are not allowed the answer
// is empty with allowed false, and a construction that is too large gets a note and no rows, in
// both cases before the search is run.
std::string Session::Relations() const
{
    json out = {{"allowed", RelationsAllowed()}, {"rows", json::array()}, {"note", ""}};
    if (!RelationsAllowed())
        return Dump(out);
    const ERelationInput input = RelationInputOf(List());
    if (input.TooLarge()) {
        out["note"] = RelationsTooLargeText(input);
        return Dump(out);
    }
    const std::vector<ERelation> found = FindRelations(input.records, input.visible);
    for (const ERelationRow& row : RelationRows(found, List()))
        out["rows"].push_back({{"text", row.text}, {"always", row.always}, {"steps", row.steps}});
    out["note"] = found.empty() ? NoRelationsText() : MoreRelationsText(found.size());
    return Dump(out);
}

// The listed steps as floats in the layout of SceneFloats, for drawing over the scene. Text that
// is not an array highlights nothing, and entries that are not whole numbers are skipped.
std::vector<float> Session::HighlightFloats(const std::string& stepsJson) const
{
    const json steps = json::parse(stepsJson, nullptr, false);
    std::vector<int32_t> highlight;
    // The list is cut at the number of steps, so a long input cannot make the search in the sink
    // grow beyond that.
    if (steps.is_array())
        for (const json& n : steps)
            if (n.is_number_integer() && highlight.size() < static_cast<std::size_t>(List().stepCount()))
                highlight.push_back(n.get<int32_t>());
    ESceneOptions options;
    // Only the chosen part is built, up to the playback position. AddSessionParts is not called,
    // so hints and tool previews stay out.
    options.bBase = false;
    options.nUpTo = Playback();
    options.pHighlight = &highlight;
    // The chosen part holds the choice too: only the highlighted steps.
    class HighlightSink : public ESceneSink {
    public:
        explicit HighlightSink(const std::vector<int32_t>& steps) : m_steps(steps) {}
        void Add(const ESceneItem& item) override
        {
            // Step 0 is refused outright, so an item that carries no step number is not drawn even
            // if the page lists 0.
            if (item.step != 0 && std::find(m_steps.begin(), m_steps.end(), item.step) != m_steps.end())
                AppendFloats(floats, item);
        }
        std::vector<float> floats;

    private:
        const std::vector<int32_t>& m_steps;
    };
    HighlightSink sink(highlight);
    BuildScene(List(), options, sink);
    return sink.floats;
}
