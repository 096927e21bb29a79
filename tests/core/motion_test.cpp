#include <gmock/gmock.h>

#include <string>

#include "core/motion/position.h"
#include "core/object/critical_section.h"

namespace {

using std::make_unique;

MATCHER_P(IsAt, expected, "") {
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return (arg - expected).GetLength() < 1e-4f;
}

auto At(float x, float y, float z) {
    return IsAt(NQVector3{x, y, z});
}

// Logs its name at each pass. A blocking one finishes after its first step.
class Recorder final : public IPositionAction {
public:
    Recorder(std::string& log, char name, PositionRunMode mode)
        : IPositionAction(PositionActionId{name}, mode), m_log(log), m_name(name) {}

    void BeginStep(CPosition&, float) override { m_log += {'<', m_name}; }
    void Step(CPosition&, float) override { m_log += m_name; }
    void EndStep(CPosition&, float) override { m_log += {m_name, '>'}; }
    bool IsFinished() const override { return GetRunMode() == PositionRunMode::Blocking; }
    std::unique_ptr<IPositionAction> Clone() const override { return make_unique<Recorder>(*this); }

private:
    std::string& m_log;
    char m_name;
};

TEST(Motion, ABlockingActionHoldsBackLaterOnesUntilItFinishes) {
    using enum PositionRunMode;
    std::string log;
    CPosition state;
    for (const auto& [name, mode] :
         {std::pair{'a', Normal}, {'b', Blocking}, {'c', Blocking}, {'d', Always}, {'e', Normal}})
        state.SetAction(make_unique<Recorder>(log, name, mode));
    for (const char* expected : {"<a<b<dabda>b>d>", "<a<c<dacda>c>d>", "<a<d<eadea>d>e>"}) {
        log.clear();
        state.Advance(1);
        EXPECT_EQ(log, expected);
    }
}

TEST(Motion, VelocityIsLimitedThenAppliedThenDragged) {
    CPosition state;
    state.SetAction(make_unique<CPositionActionDrag>(2.0f, 5.0f));
    state.SetAction(make_unique<CPositionActionVelocity>(NQVector3{12, 16, 0}, NQVector3{0, 0, 100}, 10.0f));
    state.Advance(100);
    EXPECT_THAT(state.position, At(0.6f, 0.8f, 0));
    EXPECT_THAT(state.secondVector, At(0, 0, 10));
    EXPECT_THAT(state.GetVelocityAction()->velocity, At(4.8f, 6.4f, 0));
    EXPECT_THAT(state.GetVelocityAction()->secondVelocity, At(0, 0, 50));
}

TEST(Motion, BoundsBounceOnlyWhatHeadsOutward) {
    CPosition state;
    state.SetAction(make_unique<CPositionActionBounds>(NQVector3{-5, -5, -5}, NQVector3{5, 5, 5}, 0.5f));
    state.Advance(0);
    EXPECT_EQ(state.GetVelocityAction(false), nullptr);

    state.position = {6, 6, -6};
    state.GetVelocityAction()->velocity = {4, -4, -4};
    state.Advance(0);
    EXPECT_THAT(state.position, At(5, 5, -5));
    EXPECT_THAT(state.GetVelocityAction()->velocity, At(-2, -4, 2));
}

TEST(Motion, AnAccelerationBlocksTheVelocityThatItCreatesUntilItHasDecayed) {
    NQCriticalSection lock;
    CPosition state(&lock);
    state.SetAction(make_unique<CPositionActionAccelerateToPoint>(NQVector3{3, 0, 4}, 10.0f, 1.0f));
    state.Advance(500);
    EXPECT_THAT(state.GetVelocityAction()->velocity, At(3, 0, 4));
    state.Advance(1000);  // Takes the remaining acceleration of 5 away.
    EXPECT_THAT(state.position, At(0, 0, 0));
    EXPECT_EQ(state.FindAction(PositionActionId::AccelerateToPoint), nullptr);
    state.Advance(1000);
    EXPECT_THAT(state.position, At(6, 0, 8));
}

TEST(Motion, AVelocityCreatedDuringAStepWaitsForTheNext) {
    CPosition state;
    state.SetAction(make_unique<CPositionActionAccelerateToPoint>(NQVector3{9, 0, 0}, 1.0f, 0.0f,
                                                                  PositionVector::Second, PositionRunMode::Normal));
    state.Advance(1000);
    EXPECT_THAT(state.secondVector, At(0, 0, 0));
    state.Advance(1000);
    EXPECT_THAT(state.secondVector, At(2, 0, 0));

    CPosition copy;
    copy.Copy(state);
    EXPECT_EQ(copy.FindAction(PositionActionId::AccelerateToPoint)->GetRunMode(), PositionRunMode::Blocking);
}

TEST(Motion, ARubberBandClosesInSnapsAndEnds) {
    CPosition state;
    state.SetRubberBandTarget({50, 0, 0}, 1, 0.1f);
    state.SetRubberBandTarget({100, 0, 0}, 12, 0.1f);
    state.SetRubberBandTarget({0, 1, 0}, 12, 0, PositionVector::Second);
    state.SetRubberBandScale(3, 12);
    state.Advance(16);
    EXPECT_THAT(state.position, At(19.2f, 0, 0));
    EXPECT_THAT(state.secondVector, At(0, 0.192f, 0));
    EXPECT_FLOAT_EQ(state.scale, 1.384f);

    CPosition copy;
    copy.Copy(state);
    for (int frame = 0; frame < 100; ++frame)
        copy.Advance(16);
    EXPECT_EQ(copy.position, (NQVector3{100, 0, 0}));
    EXPECT_EQ(copy.scale, 3);
    EXPECT_EQ(copy.GetActionCount(), 1);  // The band without a snap distance never ends.

    EXPECT_EQ(state.GetActionCount(), 3);
    state.SetRubberBandTarget(state.position, 12, 0.1f);
    state.SetRubberBandScale(state.scale, 12);
    EXPECT_EQ(state.RemoveActions(PositionActionId::SecondRubberBand), 1);
    EXPECT_EQ(state.GetActionCount(), 0);
}

TEST(Motion, ARubberBandFollowsItsAnchorUntilItIsRedirected) {
    CPosition anchor;
    anchor.position = {10, 0, 0};
    CPosition state;
    state.SetAction(make_unique<CPositionActionRubberBand>(NQVector3{1, 0, 0}, 5.0f, 20.0f, false,
                                                           PositionVector::Position, &anchor));
    state.Advance(1);
    EXPECT_THAT(state.position, At(11, 0, 0));
    state.SetRubberBandTarget({-50, 0, 0}, 5, 0);
    state.Advance(1000);  // A long step does not overshoot.
    EXPECT_THAT(state.position, At(-50, 0, 0));
}

}  // namespace
