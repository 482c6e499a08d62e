// tesmar-cli render: the picture a view of the given size, zoom, pan and
// switches shows, as PNG or PDF through the same renderer as the screen, or
// as an SVG or a TikZ picture written from the same scene (as the page
// writes them).
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "CPictureExport.h"
#include "ConstructionFile.h"
#include "EExercise.h"
#include "EList.h"
#include "Subcommands.h"

namespace {

// A picture larger than this on either side is refused rather than allocated.
constexpr int kMaxPictureSide = 16384;

// The whole text must be the number: "12px" fails because reading stops at the p, and an empty
// text, a leading space or plus sign, or a number too big for int fails as well. The value may
// have been overwritten even on false ("12px" leaves 12), so callers must not use it then.
bool ParseInt(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "A<sep>B" into two integers.
bool ParseIntPair(std::string_view text, char separator, int& a, int& b)
{
    // Splits at the first separator: "800x600" gives 800 and 600, while "1x2x3" leaves "2x3" for
    // the second number and is refused. a may be set already when b fails.
    const std::size_t at = text.find(separator);
    return at != std::string_view::npos && ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

// A positive number of centimetres, at most 1000.
bool ParseUnit(std::string_view text, double& value)
{
    // from_chars ignores the locale, so "2.5" is read and "2,5" refused. It also accepts "inf" and
    // "nan"; the upper limit turns away the first, and the comparison with 0 the second, as it is
    // false for NaN.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > 0.0 && value <= 1000.0;
}

}  // namespace

// Arguments are read completely before a file is opened, so a usage error leaves nothing written.
// After that come the output name, the exercise, the construction and the export, and the first
// failure ends the run.
int RunRender(std::span<char* const> args)
{
    CPictureSpec spec;
    const char* file = nullptr;
    const char* output = nullptr;
    const char* exerciseFile = nullptr;
    bool optionsEnded = false;
    // Counts by index because an option with a value also consumes the argument after it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            if (file)
                return UsageError("render", "only one FILE can be rendered");
            file = args[i];
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintCommandHelp("render");
            return kExitOk;
        } else if (arg == "--points") {
            spec.bShowPoints = true;
        } else if (arg == "--lines") {
            spec.bShowLines = true;
        } else if (arg == "--circles") {
            spec.bShowCircles = true;
        } else if (arg == "--show-hidden") {
            spec.bShowHidden = true;
        } else if (arg == "--standalone") {
            spec.bStandalone = true;
        } else if (arg == "-o" || arg == "--size" || arg == "--zoom" || arg == "--pan" || arg == "--upto" ||
                   arg == "--background" || arg == "--unit-cm" || arg == "--exercise") {
            // The next argument is taken as the value whatever it looks like, so "--pan -5,10"
            // works although the value starts with a dash.
            if (i + 1 >= args.size())
                return UsageError("render", (std::string(arg) + " needs a value").c_str());
            const std::string_view value = args[++i];
            if (arg == "-o") {
                output = args[i];
            } else if (arg == "--exercise") {
                exerciseFile = args[i];
            } else if (arg == "--size") {
                // The numbers go straight into spec, which is fine because a refused value ends
                // the command before spec is used. The limit in the message repeats
                // kMaxPictureSide and has to change with it.
                if (!ParseIntPair(value, 'x', spec.nWidth, spec.nHeight) || spec.nWidth < 1 || spec.nHeight < 1 ||
                    spec.nWidth > kMaxPictureSide || spec.nHeight > kMaxPictureSide)
                    return UsageError("render", "--size takes WxH, each from 1 to 16384");
            } else if (arg == "--upto") {
                // There is no check against the number of steps, as the construction has not been
                // read yet.
                if (!ParseInt(value, spec.nUpTo) || spec.nUpTo < 1)
                    return UsageError("render", "--upto takes a step number from 1 on");
            } else if (arg == "--background") {
                if (value == "white")
                    spec.eBackground = CPictureSpec::Background::kWhite;
                else if (value == "black")
                    spec.eBackground = CPictureSpec::Background::kBlack;
                else
                    return UsageError("render", "--background takes white or black");
            } else if (arg == "--unit-cm") {
                if (!ParseUnit(value, spec.dUnitCm))
                    return UsageError("render", "--unit-cm takes a length in centimetres above 0 and up to 1000");
            } else if (arg == "--zoom") {
                if (!ParseInt(value, spec.nZoom) || spec.nZoom < 1 || spec.nZoom > 1'000'000)
                    return UsageError("render", "--zoom takes a whole number from 1 to 1000000");
            } else {
                // What remains here is --pan. A new option with a value needs its name in the
                // condition above and its own branch before this one, or its value would be read
                // as a pan. Negative numbers are allowed.
                int x = 0, y = 0;
                if (!ParseIntPair(value, ',', x, y))
                    return UsageError("render", "--pan takes X,Y in logical units");
                spec.ptPan = QPoint(x, y);
            }
        } else {
            return UsageError("render", (std::string("unknown option '") + std::string(arg) + "'").c_str());
        }
    }
    if (!file)
        return UsageError("render", "no FILE given");
    if (!output)
        return UsageError("render", "no output given (-o OUT.png, OUT.svg, OUT.pdf or OUT.tex)");
    // Asked before any file is read, so a name that cannot be kept costs no work.
    if (!OutputNameWritable(output))
        return kExitFailure;
    // May be null, which does not end the command here; the code below then sets up Qt as for a
    // drawn picture and leaves the outcome to ExportPicture.
    const CPictureFormat* format = PictureFormatOf(QFile::decodeName(output));

    // An exercise's segments belong to the picture of its steps: drawn under
    // them.
    if (exerciseFile) {
        const EExerciseLoad load = LoadExerciseFile(exerciseFile);
        if (!load.ok()) {
            std::fprintf(stderr, "%s: %s\n", kProgramName,
                         EscapeControls(std::string(exerciseFile) + ": " + load.error).c_str());
            return kExitFailure;
        }
        // Copied into spec, because load ends with this block and the export comes later.
        spec.segments = load.exercise->segments;
    }

    ELoadResult result;
    if (!OpenConstruction(file, result))
        return kExitFailure;

    // Drawn pictures need fonts and a paint engine but no display; written
    // ones (SVG, TikZ) need no Qt application at all.
    std::optional<QGuiApplication> app;
    int argc = 1;
    // Qt expects argv as writable char pointers closed by a null one, so the name is an array and
    // not a string literal.
    char name[] = "tesmar-cli";
    char* argv[] = {name, nullptr};
    if (!format || format->needsQt) {
        // Has to be set before the application is created, since Qt chooses its platform plugin
        // then. It replaces a value from the environment, so the command also runs where there is
        // no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Created inside the optional so that it outlives this block: the application must still
        // exist while ExportPicture paints.
        app.emplace(argc, argv);
    }

    // An empty string means the picture was written; otherwise it holds the reason, which is
    // printed after the output name.
    const QString error = ExportPicture(QFile::decodeName(output), *result.list, spec);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName,
                     EscapeControls(std::string(output) + ": " + error.toLocal8Bit().toStdString()).c_str());
        return kExitFailure;
    }
    // The picture is written; what its prospective objects leave out is
    // said, as the window says it.
    const std::string shortfall = ProspectiveShortfall(PlanProspective(*result.list, PictureDrawOptions(spec)));
    if (!shortfall.empty())
        std::fprintf(stderr, "%s: %s\n", kProgramName, shortfall.c_str());
    return kExitOk;
}
