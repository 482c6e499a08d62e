// The module's interface to JavaScript (embind): class Session and version().
// Bytes come in as Uint8Array and go out as fresh Uint8Array copies; every
// other answer is a JSON string or a plain value.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <exception>
#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "CoreTexts.h"
#include "EPlayback.h"
#include "ESceneRules.h"
#include "EString.h"
#include "Session.h"

using emscripten::val;

namespace {

// The playback interval's range and default, in milliseconds.
std::string PlaybackRulesJson()
{
    return nlohmann::json{{"intervalLeast", kPlaybackIntervalLeast},
                          {"intervalMost", kPlaybackIntervalMost},
                          {"intervalDefault", kPlaybackIntervalDefault}}
        .dump();
}

std::vector<unsigned char> BytesOf(const val& array)
{
    const auto length = array["length"].as<std::size_t>();
    std::vector<unsigned char> bytes(length);
    // One copy into the module's memory; the view is made after the
    // allocation, which may grow the memory.
    val(emscripten::typed_memory_view(length, bytes.data())).call<void>("set", array);
    return bytes;
}

template <typename T> val ArrayOf(const std::vector<T>& values)
{
    return val(emscripten::typed_memory_view(values.size(), values.data())).call<val>("slice");
}

std::string Open(Session& s, const val& bytes, const std::string& name)
{
    return s.Open(BytesOf(bytes), name);
}

val Save(Session& s)
{
    return ArrayOf(s.Save());
}

val FileBytes(const Session& s)
{
    return ArrayOf(s.FileBytes());
}

val BaseBytes(const Session& s)
{
    return ArrayOf(s.BaseBytes());
}

std::string Restore(Session& s, const val& bytes, const std::string& journal)
{
    return s.Restore(BytesOf(bytes), journal);
}

std::string OpenExercise(Session& s, const val& bytes, const std::string& name, const std::string& lang)
{
    return s.OpenExercise(BytesOf(bytes), name, lang);
}

std::string AddTool(Session& s, const val& bytes)
{
    return s.AddTool(BytesOf(bytes));
}

// A scene that cannot be made (memory) is drawn as nothing: no exception
// reaches the page's frame.
val SceneFloat32(const Session& s, const std::string& options)
{
    try {
        return ArrayOf(s.SceneFloats(options));
    } catch (const std::exception&) {
        return ArrayOf(std::vector<float>());
    }
}

std::string Scene(const Session& s, const std::string& options)
{
    try {
        return s.Scene(options);
    } catch (const std::exception&) {
        return "{\"items\":[],\"segments\":[]}";
    }
}

// A drag movement: followed to within a ten-thousandth of a unit (a pixel of
// 8e-4) unless the page says how fine a pixel is.
std::string DragTo(Session& s, double x, double y)
{
    return s.DragTo(x, y, 8e-4);
}

std::string SetTranslations(const std::string& json)
{
    return InstallCatalogue(json);
}

// Arrays of strings (the page filters them).
std::string ChooseLanguageOf(const val& preferred, const val& available)
{
    return ChooseLanguage(emscripten::vecFromJSArray<std::string>(preferred),
                          emscripten::vecFromJSArray<std::string>(available));
}

val HighlightFloat32(const Session& s, const std::string& steps)
{
    return ArrayOf(s.HighlightFloats(steps));
}

// One of the page's own texts, by the context and source it has in the
// translation files, in the installed catalogue's language.
std::string Translate(const std::string& context, const std::string& english, int count)
{
    return CoreText(context.c_str(), english.c_str(), count);
}

// Back to the English texts, as before any catalogue.
void ClearTranslations()
{
    SetCoreTranslation({});
}

// Each letter's text as a person reads it (index: the letter's byte; 0 is
// none), by the one rule every label is shown by.
std::string LetterTexts()
{
    nlohmann::json texts = nlohmann::json::array();
    texts.push_back("");
    for (int byte = 1; byte < 256; ++byte)
        texts.push_back(ToDisplayUtf8(std::string(1, char(byte))));
    return texts.dump();
}

std::string Version()
{
    return TESMAR_VERSION;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tesmar_core)
{
    emscripten::function("version", &Version);
    emscripten::function("sceneRules", &SceneRulesJson);
    emscripten::function("playbackRules", &PlaybackRulesJson);
    emscripten::function("letterTexts", &LetterTexts);
    emscripten::function("prepare", &Session::Prepare);
    // The core's sentences in the language of a catalogue (lang/XX.json);
    // answers why it was refused, or "".
    emscripten::function("setTranslations", &SetTranslations);
    // The catalogue to load of the browser's languages and those the site
    // has: "" for English.
    emscripten::function("chooseLanguage", &ChooseLanguageOf);
    emscripten::function("translate", &Translate);
    emscripten::function("clearTranslations", &ClearTranslations);
    emscripten::class_<Session>("Session")
        .constructor<>()
        .function("newConstruction", &Session::NewConstruction)
        .function("open", &Open)
        .function("save", &Save)
        .function("fileBytes", &FileBytes)
        .function("journal", &Session::Journal)
        .function("baseBytes", &BaseBytes)
        .function("restore", &Restore)
        .function("setPlayback", &Session::SetPlayback)
        .function("playback", &Session::Playback)
        .function("isPlaybackLimited", &Session::IsPlaybackLimited)
        .function("lockText", &Session::LockText)
        .function("steps", &Session::Steps)
        .function("stepsRange", &Session::StepsRange)
        .function("stepCount", &Session::StepCount)
        .function("lineCount", &Session::LineCount)
        .function("circleCount", &Session::CircleCount)
        .function("pending", &Session::Pending)
        .function("choose", &Session::Choose)
        .function("toggle", &Session::Toggle)
        .function("construct", &Session::Construct)
        .function("clearChoice", &Session::ClearChoice)
        .function("deleteStep", &Session::DeleteStep)
        .function("secondPressAt", &Session::SecondPressAt)
        .function("setHidden", &Session::SetHidden)
        .function("givePoint", &Session::GivePoint)
        .function("crossAt", &Session::CrossAt)
        .function("pickAt", &Session::PickAt)
        .function("pressAt", &Session::PressAt)
        .function("hoverText", &Session::HoverText)
        .function("reachedPlace", &Session::ReachedPlace)
        .function("stepsNear", &Session::StepsNear)
        .function("armedDrag", &Session::ArmedDrag)
        .function("beginDrag", &Session::BeginDrag)
        .function("dragTo", &DragTo)
        .function("dragToWithin", &Session::DragTo)
        .function("endDrag", &Session::EndDrag)
        .function("cancelDrag", &Session::CancelDrag)
        .function("moveGiven", &Session::MoveGiven)
        .function("typeLine", &Session::TypeLine)
        .function("enterLine", &Session::EnterLine)
        .function("completeLine", &Session::CompleteLine)
        .function("recallLine", &Session::RecallLine)
        .function("placeFields", &Session::PlaceFields)
        .function("placePoint", &Session::PlacePoint)
        .function("undo", &Session::Undo)
        .function("redo", &Session::Redo)
        .function("canUndo", &Session::CanUndo)
        .function("canRedo", &Session::CanRedo)
        .function("undoText", &Session::UndoText)
        .function("redoText", &Session::RedoText)
        .function("isModified", &Session::IsModified)
        .function("lastRefusal", &Session::LastRefusal)
        .function("lastChange", &Session::LastChange)
        .function("scene", &Scene)
        .function("sceneFloat32", &SceneFloat32)
        .function("svg", &Session::Svg)
        .function("tikz", &Session::Tikz)
        .function("stepListText", &Session::StepListText)
        .function("prospectiveShortfall", &Session::ProspectiveShortfall)
        .function("pointOf", &Session::PointOf)
        .function("openExercise", &OpenExercise)
        .function("exerciseState", &Session::ExerciseState)
        .function("hint", &Session::Hint)
        .function("leaveExercise", &Session::LeaveExercise)
        .function("relationsAllowed", &Session::RelationsAllowed)
        .function("relations", &Session::Relations)
        .function("highlightFloat32", &HighlightFloat32)

        .function("stepPlayback", &Session::StepPlayback)
        .function("addTool", &AddTool)
        .function("tools", &Session::Tools)
        .function("setLockedTools", &Session::SetLockedTools)
        .function("startTool", &Session::StartTool)
        .function("takeToolInput", &Session::TakeToolInput)
        .function("constructToolUse", &Session::ConstructToolUse)
        .function("cancelToolUse", &Session::CancelToolUse)
        .function("toolUse", &Session::ToolUse);
}
