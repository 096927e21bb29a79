/*
 * Builds the preset lists of the three transform components at compile time. The literal tables
 * hold the equations, and Join puts entries such as "(none)" in front of them, so that the lists
 * of the Transform and of the other two can begin differently and share the rest. The joined
 * arrays have static storage, and the exported tables at the end are made from them. An equation
 * changed in a literal table therefore changes in each list built from it, and a named transform
 * changes in the Kitchen Sink text as well.
 */
#include "vis2d/components/warp/warp_presets.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Each equation turns a pixel's distance `d` and angle `r` into those of its source: Medium Zoom
// sends a pixel at distance 1 to 0.95, so the picture grows. The first four must stay in front and
// end with a ";", because kKitchenSink cuts off their last character whatever it is.
constexpr Preset kNamedTransforms[] = {
    {L"Sunburster", L"d=d*(1-abs((sin(r*100)/10)));"},
    {L"Slow Zoom", L"d=d*0.995;"},
    {L"Medium Zoom", L"d=d*0.95;"},
    {L"Fast Zoom", L"d=d*0.80;"},
    {L"Slow Spin Clockwise", L"r=r-0.01"},
    {L"Slow Spin Counter-Clockwise", L"r=r+0.01"},
    {L"Mellow Swirl Out", L"r=r+0.07*((1.0-d)^4);d=d*0.98"},
    {L"Lightning Ball", L"r=r+(sin(d*4)/5)"},
    {L"Vortex", L"r=r-(sin(d*20)/20)"},
    {L"Bubble Out", L"d=d-(0.1*(0.5-abs(d-0.5)))"},
    {L"Turbulence", L"r=r-(sin(d*25)*.01)"},
    {L"Ripple Out", L"d=d-(abs(sin(d*25))/40+0.01)"},
    {L"Particalize Inward", L"d=d+rand(.1)"},
    {L"Particalize Outward", L"d=d-rand(.1)"},
    {L"Rings", L"d=log(d*3)*.70"},
    {L"Exploder", L"d=d-.5"},
    {L"Glass Ripple", L"d=d-(abssin(d*10)/10)"},
    {L"Clover", L"d=d-(abssin(r*(3.14*5))/15)"},
    {L"Meltdown", L"d=d-(cos(r*50)/100)"},
    {L"Ray-gun", L"d=d-(cos(r*500)/100)"},
    {L"Atom", L"d=d-(cos(r*50)/10);r=r-(sin(d*50)/10)"},
    {L"Bubble Spinner", L"d=d-(.1*(.5-abs(d-.5)))"},
    {L"Ringification", L"d=.96*d;r=d*.01"},
    {L"Jet Stream", L"d=atan(d)"},
    {L"Circus Mirror", L"d=-log10(d)"},
    {L"Squished Star", L"d=d+0.01*(-1.0-sin(r*(3.14*10)))"},
    {L"The Abyss", L"d=sin(r*2*3.14)*d*1.1"},
    {L"Chunkify", L"t=d;d=abs(tan((d+0.04)*3.14159))*0.02;"},
    {L"Flipped Out", L"d=(d-1)*0.5"},
    {L"Brain growth", L"d=0.98*d-sin(r+3.14159/2)*0.03-y*0.1;"},
    {L"Peacock (tight)", L"r=r-(sin(d*55)*.01);d=d-(cos(r*50)/100);"},
    {L"Peacock (loose)", L"r=r-(sin(d*15)*.01);d=d-(cos(r*50)/100);"},
};

// The impact zooms set `x` and `y` before `v`, so an impact shows at the next evaluation. After
// that `v` loses a tenth each time: 0.05, 0.045, 0.0405.
constexpr Preset kNamedZooms[] = {
    {L"Periodic Zoom (small)", L"x=abssin(t)*.1;y=abssin(t)*.1;t=t+.05;"},
    {L"Periodic Zoom (large)", L"x=abssin(t)*.5;y=abssin(t)*.5;t=t+.05;"},
    {L"Impact Zoom (small)", L"x=v;y=v;v=if(impact,rand(.08),v*.9)"},
    {L"Impact Zoom (large)", L"x=v;y=v;v=if(impact,rand(.25),v*.9)"},
};

// Used twice: in front of the cycles for the Transform, and alone as the fades of the other two.
constexpr Preset kColorFades[] = {
    {L"Slow Fade", kSlowFadeEquation},
    {L"Medium Fade", L"r=.95;g=.95;b=.95;"},
    {L"Impact Colorize (some)", L"r=.99+(impact*rand(.3));b=.99+(impact*rand(.3));g=.99+(impact*rand(.3))"},
    {L"Impact Colorize (more)", L"r=.99+(impact*rand(.8));b=.99+(impact*rand(.8));g=.99+(impact*rand(.8))"},
    {L"Impact Colorize (lots)", L"r=.99+(impact*rand(.50));b=.99+(impact*rand(.50));g=.99+(impact*rand(.50))"},
    {L"Impact Colorize (insane)", L"r=.99+(impact*rand(1.50));b=.99+(impact*rand(1.50));g=.99+(impact*rand(1.50))"},
};

constexpr Preset kColorCycles[] = {
    {L"Color Cycle (colorize)", L"r=.95+abssin(t)/10;g=.95+abssin(t+2.1)/10;b=.95+abssin(t+4.2)/10;t=t+.02;"},
    {L"Color Cycle", L"r=.95+abssin(t)/20;g=.95+abssin(t+2.1)/20;b=.95+abssin(t+4.2)/20;t=t+.02;"},
};

// The white and black flashes go through `a` to give all three channels one value; the random
// flash calls rand for each channel, so its colour varies.
constexpr Preset kColorAdds[] = {
    {L"(none)", L""},
    {L"White Impact Flash", L"a=if(impact,1,0);r=a;g=a;b=a;"},
    {L"Black Impact Flash", L"a=if(impact,-1,0);r=a;g=a;b=a;"},
    {L"Red Impact Flash", L"r=if(impact,1,0);"},
    {L"Blue Impact Flash", L"b=if(impact,1,0);"},
    {L"Green Impact Flash", L"g=if(impact,1,0);"},
    {L"Random Impact Flash", L"r=if(impact,rand(1),0);b=if(impact,rand(1),0);g=if(impact,rand(1),0);"},
    {L"White Beat Flash", L"a=if(beat,1,0);r=a;g=a;b=a;"},
    {L"White-Black Cycle", L"r=abssin(t)-.9;g=abssin(t)-.9;b=abssin(t)-.9;t=t+.01;"},
    {L"Fruit Punch Sherbet", L"r=if(impact,randn(.05),r);g=if(impact,randn(.05),g);b=if(impact,randn(.05),b);"},
};

// All named transforms, separated by "|". Stored scripts hold this very text, in which the first four lack their ";".
constexpr auto kKitchenSink = [] {
    // Equations and separators may take at most 1023 of these, since a zero must remain to end the
    // string. A write past the array would not compile.
    constexpr size_t kCapacity = 1024;
    constexpr size_t kWithoutSemicolon = 4;
    std::array<wchar_t, kCapacity> text{};
    auto end = text.begin();
    for (size_t i = 0; i < std::size(kNamedTransforms); ++i) {
        std::wstring_view equation = kNamedTransforms[i].value;
        // Makes "d=d*0.95;" into "d=d*0.95". Later equations that end with a ";", such as
        // Chunkify, keep it.
        if (i < kWithoutSemicolon)
            equation.remove_suffix(1);
        // Written before each equation but the first, so the text neither starts nor ends with a
        // separator.
        if (i > 0)
            *end++ = L'|';
        end = std::ranges::copy(equation, end).out;
    }
    return text;
}();

// Arrays are taken by reference so that their sizes are deduced and a braced list can stand for
// `first`. One entry joined to the 32 named transforms gives 33, in that order.
template <size_t kFirst, size_t kSecond>
constexpr auto Join(const Preset (&first)[kFirst], const Preset (&second)[kSecond]) {
    std::array<Preset, kFirst + kSecond> joined{};
    std::ranges::copy(second, std::ranges::copy(first, joined.begin()).out);
    return joined;
}

constexpr auto kTransformMotions = Join({{L"(none)", L"d=d;r=r;"}}, kNamedTransforms);
constexpr auto kTransformZooms = Join({{L"(none)", kNoZoomEquation}}, kNamedZooms);
constexpr auto kTransformColors = Join(kColorFades, kColorCycles);
constexpr auto kRemapMotions = Join({{L"Kitchen Sink", kKitchenSink.data()}, {L"(none)", L""}}, kNamedTransforms);
constexpr auto kRemapZooms = Join({{L"(none)", L""}}, kNamedZooms);

}  // namespace

// Constant initialisation sets this pointer and the tables below before any dynamic initialiser
// runs, so other static objects can use them while they are being constructed.
constinit const wchar_t* const kKitchenSinkEquations = kKitchenSink.data();

constinit const PresetTable kTransformMotionPresets = kTransformMotions;
constinit const PresetTable kTransformZoomPresets = kTransformZooms;
constinit const PresetTable kTransformColorPresets = kTransformColors;

constinit const PresetTable kRemapMotionPresets = kRemapMotions;
constinit const PresetTable kRemapZoomPresets = kRemapZooms;
constinit const PresetTable kRemapFadePresets = kColorFades;
constinit const PresetTable kRemapAddPresets = kColorAdds;
