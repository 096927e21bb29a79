/*
 * Turns the command line into an Options value and writes the help text, both from one table,
 * kOptions. ParseOptions walks the arguments once, looks up each one that starts with a dash, and
 * hands its value to the function in that row, which checks the value and stores it in Options.
 * When that function returns false, ParseOptions words the error from the same row and gives up.
 * Other arguments are files, kept in their order.
 */
#include "player/app/options.h"

#include <algorithm>
#include <charconv>

#include "common/text.h"

namespace {

constexpr LONG kLargestSide = 16384;
// 30 days are 2,592,000,000 ms, which an unsigned 32-bit number holds but a signed one does not.
constexpr double kLongestRunSeconds = 30 * 24 * 3600;  // In milliseconds it must fit a timer's 32 bits.

constexpr std::pair<std::wstring_view, const wchar_t*> kVisualizationNames[] = {
    {L"2d", kDefaultVisualization},
    {L"3d", L"3D Visualizations"},
    {L"info", L"Track Info"},
};

// The whole text must be a number above 0 and at most `greatest`.
template <typename Number>
std::optional<Number> ParsePositive(std::wstring_view text, Number greatest) {
    const std::string digits = ToUtf8(text);
    const char* end = digits.data() + digits.size();
    Number number{};
    // Parsing stops at the first character that does not fit, so "12x" fails the comparison with
    // the end. Empty or out-of-range text leaves the number at 0, which the second test refuses.
    if (std::from_chars(digits.data(), end, number).ptr == end && number > 0 && number <= greatest)
        return number;
    return std::nullopt;
}

bool SetVisualization(Options& options, std::wstring_view value) {
    for (const auto& [shortName, displayName] : kVisualizationNames) {
        if (EqualIgnoringCase(value, shortName)) {
            options.visualization = displayName;
            return true;
        }
    }
    return false;
}

bool AddCommand(Options& options, std::wstring_view value) {
    // The limit keeps an id within the positive range of a signed 32-bit number too.
    const auto id = ParsePositive<uint32_t>(value, INT32_MAX);
    if (id)
        options.commands.push_back(*id);
    return id.has_value();
}

bool SetSize(Options& options, std::wstring_view value) {
    const std::vector<std::wstring> sides = Split(value, L'x');
    // "1024x576" gives two sides; "1024" or "1x2x3" gives another count and is refused.
    if (sides.size() != 2)
        return false;
    const auto width = ParsePositive(sides[0], kLargestSide);
    const auto height = ParsePositive(sides[1], kLargestSide);
    if (width && height)
        options.size = SIZE{*width, *height};
    return width && height;
}

bool SetSeconds(Options& options, std::wstring_view value) {
    options.seconds = ParsePositive(value, kLongestRunSeconds);
    return options.seconds.has_value();
}

// The member is a template argument, so that each text option gets a plain function whose address
// fits in Option::apply.
template <std::optional<std::wstring> Options::*Text>
bool SetText(Options& options, std::wstring_view value) {
    // Stored before it is checked; an empty text still never gets out, as the false makes
    // ParseOptions drop all the options.
    options.*Text = value;
    return !value.empty();
}

template <bool Options::*Flag>
bool SetFlag(Options& options, std::wstring_view) {
    options.*Flag = true;
    return true;
}

struct Option {
    std::wstring_view name;
    std::wstring_view valueForm;  // Empty when it takes no value.
    std::wstring_view meaning;
    // False when the value is missing or unfit. A repeated option runs it again: --command adds to
    // its list, while the others overwrite.
    bool (*apply)(Options& options, std::wstring_view value);
};

constexpr Option kOptions[] = {
    {L"--vis", L"2d|3d|info", L"which visualization (default: the last one used, at first 2d)", SetVisualization},
    {L"--mode", L"NAME", L"choose one of its modes", SetText<&Options::mode>},
    {L"--list-modes", L"", L"print its modes and exit", SetFlag<&Options::listModes>},
    {L"--command", L"ID", L"send one of its menu commands; may be repeated", AddCommand},
    {L"--size", L"WxH", L"its size in pixels", SetSize},
    {L"--seconds", L"N",
     L"exit after N seconds, printing the frames per second and the longest wait for a frame, also without the first "
     L"second",
     SetSeconds},
    {L"--screenshot", L"FILE.png", L"save what is on the screen just before exiting",
     SetText<&Options::screenshotFile>},
    {L"--help", L"", L"print these options", SetFlag<&Options::help>},
};

}  // namespace

std::optional<Options> ParseOptions(std::span<const wchar_t* const> arguments, std::wstring& error) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring argument = arguments[i];
        if (!argument.starts_with(L'-')) {
            options.files.push_back(argument);
            continue;
        }
        const auto option = std::ranges::find(kOptions, argument, &Option::name);
        if (option == std::end(kOptions)) {
            error = L"Unknown option " + argument + L"; --help lists the options.";
            return std::nullopt;
        }
        // The index moves on only for an option that takes a value, and then whatever follows is
        // that value: "--mode --help" asks for a mode named "--help". At the end of the arguments
        // the value is empty, which these options refuse.
        const std::wstring value = !option->valueForm.empty() && ++i < arguments.size() ? arguments[i] : L"";
        if (!option->apply(options, value)) {
            // For example: --size needs WxH, not "big".
            error = argument + L" needs " + std::wstring(option->valueForm) +
                    (value.empty() ? L"." : L", not \"" + value + L"\".");
            return std::nullopt;
        }
    }
    return options;
}

std::wstring DescribeOptions() {
    constexpr size_t kMeaningColumn = 26;
    std::wstring text =
        L"Usage: player [OPTION...] [FILE.wav...]\n"
        L"Plays the files in turn, or some music of its own, and shows a visualization.\n";
    for (const Option& option : kOptions) {
        std::wstring usage = L"  " + std::wstring(option.name) + L' ' + std::wstring(option.valueForm);
        // Pads, but would also cut a longer usage. The longest, that of --screenshot, takes 23 of
        // the 26 columns; a longer one needs a wider column.
        usage.resize(kMeaningColumn, L' ');
        text.append(L"\n").append(usage).append(option.meaning);
    }
    return text;
}
