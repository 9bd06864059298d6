// padly-config preview: draws the screen as the program would show it with an options file, on the
// simulated platform's drawing: both pads at their places and sizes, with the skin, the overlays and the key
// labels (in a smooth bold face with a dark edge, as the program draws them), blended at the pads' opacity
// over a neutral background, the guard margins outlined. Without the pictures of sys/img it says so and
// outlines each button's place.
#include "app/app.h"
#include "app/options.h"
#include "app/pad_drawing.h"
#include "app/placement.h"
#include "config/options_file.h"
#include "label_face.h"
#include "layout/layout.h"
#include "layout_show.h"
#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_png.h"
#include "platform/win_constants.h"
#include "render/composition.h"
#include "render/skins.h"
#include "tool_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using padly::App;
using padly::Rect;
using padly::SimPlatform;

// Neither black nor white, so that both transparent and white parts of a pad are told apart from it.
constexpr std::uint32_t Background = 0x6E7479;
constexpr std::uint32_t GuardOutline = 0xE8B830;
// The outline of a button whose picture is missing.
constexpr std::uint32_t Placeholder = 0xF4F0E8;
// Larger screens would not make a picture anyone opens.
constexpr int MaxSide = 8192;

class PreviewPlatform : public SimPlatform {
public:
    explicit PreviewPlatform(std::string file) : file_(std::move(file)) {}
    bool readFile(const std::string& path, std::string& bytes) override
    {
        if (path == padly::OptionsPath)
            return SimPlatform::readFile(std::filesystem::absolute(file_).string(), bytes);
        return SimPlatform::readFile(path, bytes);
    }
    // A preview never writes the options file, nor a log into the folder it takes the art from.
    bool replaceFile(const std::string&, const std::string&) override { return false; }
    bool appendFile(const std::string&, const std::string&) override { return false; }

    // The key labels in the kind of face the program draws them with, when there is one.
    int measureTextWidth(const std::string& text, padly::FontHandle font) override
    {
        const auto height = fontHeights.find(font);
        if (!face_.ready() || height == fontHeights.end())
            return SimPlatform::measureTextWidth(text, font);
        return face_.textWidth(text, height->second);
    }
    void drawOutlinedText(padly::SurfaceHandle target, const std::string& text, const Rect& rect,
                          padly::FontHandle font, padly::Colour textColour, padly::Colour edgeColour,
                          int edgeWidth) override
    {
        const auto height = fontHeights.find(font);
        const auto surface = surfaces.find(target);
        if (!face_.ready() || height == fontHeights.end() || surface == surfaces.end()) {
            SimPlatform::drawOutlinedText(target, text, rect, font, textColour, edgeColour, edgeWidth);
            return;
        }
        padly::SimSurface& s = surface->second;
        s.texts.emplace_back(text, rect);
        face_.drawOutlined(s.pixels, s.width, s.height, text, rect, height->second, textColour, edgeColour, edgeWidth);
    }
    bool smoothLabels() const { return face_.ready(); }

private:
    std::string file_;
    padly::tool::LabelFace face_;
};

struct PreviewArguments {
    std::string file = padly::OptionsPath;
    std::string out;
    int width = 1920;
    int height = 1080;
    int skins = -1;
    int dpi = 96;
};

bool parseNumber(const std::string& text, int low, int high, int& out)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

// An empty answer when the arguments are good, else what is wrong with them.
std::string parse(int argc, char** argv, PreviewArguments& a)
{
    bool haveFile = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screen") {
            if (!hasValue)
                return "--screen needs the screen's size, WIDTHxHEIGHT";
            const std::string size = argv[++i];
            const std::size_t x = size.find('x');
            if (x == std::string::npos || !parseNumber(size.substr(0, x), 1, MaxSide, a.width) ||
                !parseNumber(size.substr(x + 1), 1, MaxSide, a.height))
                return "--screen takes WIDTHxHEIGHT, each 1 to " + std::to_string(MaxSide) + ", not '" + size + "'";
        } else if (arg == "--skins") {
            if (!hasValue)
                return "--skins needs the number of skin files";
            if (!parseNumber(argv[++i], 0, 100, a.skins))
                return std::string("--skins takes a count from 0 to 100, not '") + argv[i] + "'";
        } else if (arg == "--dpi") {
            if (!hasValue)
                return "--dpi needs the display's DPI";
            if (!parseNumber(argv[++i], 24, 2400, a.dpi))
                return std::string("--dpi takes a DPI from 24 to 2400, not '") + argv[i] + "'";
        } else if (arg == "--out") {
            if (!hasValue)
                return "--out needs the picture's file name";
            a.out = argv[++i];
            if (a.out.empty())
                return "--out needs the picture's file name";
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else if (haveFile) {
            return "one FILE at a time, not '" + a.file + "' and '" + arg + "'";
        } else {
            a.file = arg;
            haveFile = true;
        }
    }
    return a.out.empty() ? "--out PNG is missing: the picture's file name" : "";
}

// The folder that holds sys/: the art is taken from there. An options file inside a sys folder has it two
// levels up; any other file is drawn with the art of the current folder.
std::filesystem::path artRoot(const std::string& file)
{
    const std::filesystem::path parent = std::filesystem::absolute(file).parent_path();
    if (parent.filename() == "sys")
        return parent.parent_path();
    return std::filesystem::current_path();
}

std::uint32_t blend(std::uint32_t pad, std::uint32_t under, int alpha)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((pad >> shift) & 0xFF), b = static_cast<int>((under >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

void outline(padly::SimSurface& screen, const Rect& r, std::uint32_t colour)
{
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
            screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = colour;
    };
    for (int x = r.left; x < r.right; ++x) {
        put(x, r.top);
        put(x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        put(r.left, y);
        put(r.right - 1, y);
    }
}

// A pad window as the screen shows it: its pure black is transparent, the rest at the pads' opacity.
void paste(padly::SimSurface& screen, const padly::SimWindow& window, int alpha)
{
    for (int y = 0; y < window.presentedHeight; ++y)
        for (int x = 0; x < window.presentedWidth; ++x) {
            const int sx = window.rect.left + x, sy = window.rect.top + y;
            if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height)
                continue;
            const std::uint32_t pixel = window.presented[static_cast<std::size_t>(y) * window.presentedWidth + x];
            if (pixel == 0)
                continue;
            std::uint32_t& under = screen.pixels[static_cast<std::size_t>(sy) * screen.width + sx];
            under = blend(pixel, under, alpha);
        }
}

// Where the pictures of sys/img would show the buttons, when there are none: each button's place outlined.
void outlineButtons(padly::SimSurface& screen, const App& app, SimPlatform& sim)
{
    const double unit = app.settings().padSize / 200.0;
    for (const padly::Picture& spec : padly::classicLayout(app.settings(), app.windows.screenHeight).pictures) {
        // The overlays cover a whole pad: the pad's own outline stands for them.
        const bool overlay = spec.w > 200;
        const Rect window = sim.windows.at(app.windows.padWindow(spec.panel)).rect;
        const Rect place =
            overlay ? window
                    : Rect{window.left + static_cast<int>(spec.x * unit), window.top + static_cast<int>(spec.y * unit),
                           window.left + static_cast<int>((spec.x + spec.w) * unit),
                           window.top + static_cast<int>((spec.y + spec.h) * unit)};
        // Held to the pad's window, as what the window shows is.
        outline(screen,
                Rect{std::max(place.left, window.left), std::max(place.top, window.top),
                     std::min(place.right, window.right), std::min(place.bottom, window.bottom)},
                Placeholder);
    }
}

// The picture goes into a new file beside --out that takes the name only once it is whole, as the options
// file's rewrite does, so a write that fails leaves what stood there. Only a plain file at the name is
// replaced (a read-only one is refused); a link, a folder, a device or a pipe there is left alone.
// Returns the exit code.
int writePicture(SimPlatform& sim, padly::SurfaceHandle screen, const std::string& out)
{
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(out, ec);
    const std::filesystem::file_type there =
        ec ? std::filesystem::file_type::none : std::filesystem::symlink_status(path, ec).type();
    if (there != std::filesystem::file_type::not_found && there != std::filesystem::file_type::regular)
        return padly::tool::cannotWrite(out, "it is not a plain file (a link, a folder or a device), left as it is",
                                        "name a new file, or a picture written before");
    std::string png;
    // The platform's own rewrite: the preview's platform refuses to write the options file.
    if (!padly::encodeSurfacePng(sim, screen, png) || !sim.SimPlatform::replaceFile(path.string(), png))
        return padly::tool::cannotWrite(out, "the picture could not be written",
                                        "check that the folder exists and may be written");
    return padly::tool::ExitDone;
}

} // namespace

int runPreview(int argc, char** argv)
{
    PreviewArguments args;
    const std::string problem = parse(argc, argv, args);
    if (!problem.empty())
        return padly::tool::usageError(
            "preview: " + problem, "usage: padly-config preview [--screen WxH] [--dpi N] [--skins N] [FILE] --out PNG");

#if !PADLY_HAVE_PNG
    // The Windows build has no PNG writer.
    return padly::tool::cannotWrite(args.out, "this build of padly-config draws no pictures",
                                    "run padly-config preview on Linux; show, rewrite, which and table work here");
#endif
    PreviewPlatform sim(args.file);
    sim.root = artRoot(args.file);
    sim.keepActions = false;
    sim.screenWidth = args.width;
    sim.screenHeight = args.height;
    std::string bytes;
    if (!sim.readFile(padly::OptionsPath, bytes))
        return padly::tool::cannotRead(args.file);
    if (const char* encoding = padly::unreadEncoding(bytes))
        return padly::tool::cannotRead(args.file, encoding);
    // Without the pads' pictures the preview still shows the places and sizes, and says why it looks bare.
    const bool noPictures = sim.findFiles("sys/img/*.png").empty();
    if (noPictures)
        std::fprintf(stderr,
                     "padly-config preview: no pictures in %s: the pads are drawn without them, each button's "
                     "place outlined\n  run it in Padly's folder (the one that holds sys/img), or name an options "
                     "file inside a sys folder\n",
                     (sim.root / "sys" / "img").lexically_normal().string().c_str());
    if (!sim.smoothLabels())
        std::fprintf(stderr, "padly-config preview: no smooth bold face (DejaVu Sans Bold with FreeType): the key "
                             "labels are drawn in a pixel font\n");

    App app(sim);
    app.windows.screenWidth = args.width;
    app.windows.screenHeight = args.height;
    app.windows.displayDpi = args.dpi;
    sim.registerWindowClass([](padly::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
    auto window = [&](const char* title) {
        return sim.createWindow(padly::WindowSpec{0, padly::win::WsPopup, title, 0, 0, 1, 1});
    };
    app.windows.guardWindow(padly::Panel::Left) = window("Padly1");
    app.windows.guardWindow(padly::Panel::Right) = window("Padly1");
    app.windows.padWindow(padly::Panel::Left) = window("Padly2");
    app.windows.padWindow(padly::Panel::Right) = window("Padly2");
    app.windows.menuWindow = window("Padly3");

    padly::listSkins(app.platform, app.render);
    if (args.skins >= 0)
        app.render.skinCount = args.skins;
    padly::readOptions(app);
    padly::placePads(app, 0);
    padly::renderSetup(renderView(app));
    padly::rebuildPadBackgrounds(renderView(app));
    padly::composePads(app);

    const padly::SurfaceHandle screenHandle =
        sim.createSurface(app.windows.padWindow(padly::Panel::Left), args.width, args.height);
    padly::SimSurface& screen = sim.surfaces.at(screenHandle);
    screen.pixels.assign(screen.pixels.size(), Background);
    for (padly::WindowHandle guard :
         {app.windows.guardWindow(padly::Panel::Left), app.windows.guardWindow(padly::Panel::Right)})
        outline(screen, sim.windows.at(guard).rect, GuardOutline);
    for (padly::WindowHandle pad :
         {app.windows.padWindow(padly::Panel::Left), app.windows.padWindow(padly::Panel::Right)})
        paste(screen, sim.windows.at(pad), app.settings().padAlpha);
    if (noPictures)
        outlineButtons(screen, app, sim);
    // The layout file's controls, read with the options.
    padly::tool::drawLayout(sim, screenHandle, app.config,
                            padly::tool::layoutScreen(app.config, args.width, args.height, args.dpi));

    return writePicture(sim, screenHandle, args.out);
}
