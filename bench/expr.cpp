// The evaluator beside the same equations in compiled C++.

#include <cmath>

#include "expr/fast_trig.h"
#include "expr/math_evaluator.h"
#include "timing.h"

namespace {

constexpr int kRunsPerCall = 1000;

// Both contenders work on the same variables.
struct Variables {
    explicit Variables(CMathEvaluator& evaluator)
        : d(evaluator.Variable(L"d")),
          r(evaluator.Variable(L"r")),
          i(evaluator.Variable(L"i")),
          t(evaluator.Variable(L"t")),
          dt(evaluator.Variable(L"dt")),
          x(evaluator.Variable(L"x")),
          y(evaluator.Variable(L"y")) {}

    // References into the evaluator, which must outlive this struct. Being references, they can be
    // written through even where the struct itself is const.
    double &d, &r, &i, &t, &dt, &x, &y;
};

// `std::sin` is overloaded and cannot be deduced as an `auto` template argument; this names the
// one for double.
double LibrarySin(double x) {
    return std::sin(x);
}

double LibraryCos(double x) {
    return std::cos(x);
}

constexpr const wchar_t* kBubbleOut = L"d=d-(0.1*(0.5-abs(d-0.5)))";

// The attribute keeps the compiler from inlining the call into the timed loop and simplifying the
// two together. For d = 0.25 the result is 0.25 - 0.1 * 0.25 = 0.225.
[[gnu::noipa]] void BubbleOut(const Variables& v) {
    v.d = v.d - (0.1 * (0.5 - std::abs(v.d - 0.5)));
}

constexpr const wchar_t* kSquiggle = L"t=t+dt;dt=0.9*dt+0.001; t=if(above(t,3.14159*2),t-3.14159*2,t);";

[[gnu::noipa]] void Squiggle(const Variables& v) {
    // t moves by the old dt before dt changes, as in the text. dt settles at 0.01, where 0.9 *
    // 0.01 + 0.001 gives 0.01 again, so t wraps about every 628 runs.
    v.t = v.t + v.dt;
    v.dt = 0.9 * v.dt + 0.001;
    v.t = v.t > 3.14159 * 2 ? v.t - 3.14159 * 2 : v.t;
}

constexpr const wchar_t* kAtom = L"d=d-(cos(r*50)/10);r=r-(sin(d*50)/10)";

template <auto kSin, auto kCos>
[[gnu::noipa]] void Atom(const Variables& v) {
    v.d = v.d - (kCos(v.r * 50) / 10);
    // Uses the d just written: from d = r = 0, d becomes -0.1, and r is then worked out from
    // sin(-5).
    v.r = v.r - (kSin(v.d * 50) / 10);
}

constexpr const wchar_t* kFunkyBoxes = L"r=i*3.14159*128+t;x=cos(r/64)*0.7+sin(r)*0.3;y=sin(r/64)*0.7+cos(r)*0.3";

template <auto kSin, auto kCos>
[[gnu::noipa]] void FunkyBoxes(const Variables& v) {
    // r is overwritten first, and both lines below read it as their angle. r / 64 makes one full
    // turn while i goes from 0 to 1.
    v.r = v.i * 3.14159 * 128 + v.t;
    v.x = kCos(v.r / 64) * 0.7 + kSin(v.r) * 0.3;
    v.y = kSin(v.r / 64) * 0.7 + kCos(v.r) * 0.3;
}

// As the components do, sets the inputs before each run.
template <auto kCompiled>
void Race(const char* name, const wchar_t* text) {
    CMathEvaluator evaluator;
    const Variables variables(evaluator);
    evaluator.Compile(text);
    const auto sweep = [&](auto run) {
        return [&variables, run] {
            for (int step = 0; step < kRunsPerCall; ++step) {
                // Runs from 0 to 0.999. Without this each run would start from the results of the
                // last; t and dt are not set here and carry on, also from one contender to the
                // other.
                variables.d = variables.r = variables.i = step * (1.0 / kRunsPerCall);
                run();
            }
        };
    };
    const auto [evaluated, compiled] =
        SecondsPerCallInTurns(sweep([&] { evaluator.Evaluate(); }), sweep([&] { kCompiled(variables); }));
    std::printf("%-52s %6.2f ns   %.2f times compiled C++\n", name, evaluated * 1e9 / kRunsPerCall,
                evaluated / compiled);
}

}  // namespace

int wmain() {
    Race<BubbleOut>("Bubble Out", kBubbleOut);
    Race<Squiggle>("Spinning Squiggle, frame section", kSquiggle);
    Race<Atom<FastSin, FastCos>>("Atom, beside the same sine", kAtom);
    Race<FunkyBoxes<FastSin, FastCos>>("Funky Boxes, point section, beside the same sine", kFunkyBoxes);
    // The same texts again: only the compiled side changes its sine, so the ratios differ from
    // those above by what the sine costs there.
    Race<Atom<LibrarySin, LibraryCos>>("Atom, beside MinGW's sine", kAtom);
    Race<FunkyBoxes<LibrarySin, LibraryCos>>("Funky Boxes, point section, beside MinGW's sine", kFunkyBoxes);
    return 0;
}
