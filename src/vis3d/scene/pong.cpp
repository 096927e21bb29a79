/*
 * Plays a game of table tennis between two paddles, the left one steered by the computer and the
 * right one too unless a key takes it over. Update runs the game: it serves again if the ball is
 * dead, returns the ball or scores, steers both paddles, and then moves everything. Draw starts a
 * new game at first and whenever the file changes, and shows the field in the main pass and the
 * announcements in the overlay pass. Paddles and ball are moved through the actions on their
 * positions, which SteerPaddle also copies to look ahead.
 */
#include "vis3d/scene/pong.h"

#include <cmath>

#include "core/convert/format.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/tools.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/engine/text_overlay.h"
#include "vis3d/math/geometry.h"
#include "vis3d/math/random.h"
#include "vis3d/scene/text_cannon.h"

namespace {

constexpr float kPaddleX = 5;
// Also the limit of the ball's bounds, which must reach this far: with narrower ones the ball
// would turn back before CheckForScore could count it.
constexpr float kGoalX = kPaddleX + 0.5f;
constexpr float kFieldBottom = -8;
constexpr float kFieldTop = 4;

constexpr NQVector3 kPaddleSize{0.3f, 3, 2};
constexpr D3DCOLOR kPaddleColor = 0xFF404040;
constexpr float kPaddleDrag = 4.5f;
constexpr float kPaddleBounce = 0.18f;

constexpr float kBallRadius = 0.15f;
constexpr int kBallSegments = 24;
constexpr float kBallDrag = 0.05f;
constexpr float kFastestBall = 20;
constexpr float kSlowestCrossing = 1;  // Any slower, and the ball is dead.
constexpr float kFastestSpin = 10;

constexpr float kServeDelayMs = 3000;
constexpr float kTakeoverMs = 8000;

// How hard a paddle is pushed, and how soon the push dies away.
struct Push {
    float acceleration;
    float decay;
};
constexpr Push kComputerPush{35, 20};
constexpr Push kKeyboardPush{120, 30};

enum class Direction { Up, Down };

void PushPaddle(CPosition& paddle, Direction direction, const Push& push) {
    constexpr float kFarAway = 1000;
    // The target keeps the paddle's own x and z, so the push is purely vertical.
    const NQVector3 target{paddle.position.x, direction == Direction::Up ? kFarAway : -kFarAway, paddle.position.z};
    paddle.SetAction(std::make_unique<CPositionActionAccelerateToPoint>(target, push.acceleration, push.decay));
}

void KeepInField(CPosition& mover, float halfWidth, float bounce) {
    mover.SetAction(std::make_unique<CPositionActionBounds>(NQVector3{-halfWidth, kFieldBottom, -1},
                                                            NQVector3{halfWidth, kFieldTop, 1}, bounce));
}

NQVector3 GetVelocity(CPosition& mover) {
    // With false, asking does not add a velocity action. A ball that has not been served yet thus
    // counts as standing still, and Update serves it.
    const CPositionActionVelocity* motion = mover.GetVelocityAction(false);
    return motion ? motion->velocity : NQVector3{};
}

NQString GetListenerName() {
    INQValues* values = GetToolsValues();
    return values ? TakeBstr(values->GetPlayerName()) : NQString();
}

}  // namespace

CDXPong::CDXPong(CDXCore& core) : CDXObject(core) {
    SetFlags(kObjectEveryPass);
    SetUpPaddle(m_left, -kPaddleX);
    SetUpPaddle(m_right, kPaddleX);
    m_ballMesh = AddNewChild<CDXMesh>();
    m_ballMesh->CreateSphere(kBallRadius, kBallSegments, kBallSegments);
    KeepInField(m_ball, kGoalX, 1);
    m_picture = AddNewChild<CDXBuffer>();
    m_cannon = AddNewChild<CDXTextCannon>();

    m_left.name = GetListenerName();
    const DXRef<CDXBuffer> logo = new CDXBuffer(core);
    logo->LoadLogo(1);
    // The mesh shares ownership of the logo, as the local reference ends with the constructor. The
    // right paddle borrows m_picture instead, which is a child of this object.
    SetPaddleFaces(*m_left.mesh, BoxFace::Right, logo.Get(), NQOwnership::Owned);
}

void CDXPong::SetUpPaddle(Player& player, float x) {
    player.mesh = AddNewChild<CDXMesh>();
    player.mesh->BuildBox(BoxShape::Centered(kPaddleSize));
    player.paddle.position.x = x;
    player.paddle.SetAction(std::make_unique<CPositionActionDrag>(kPaddleDrag));
    // The paddle's x lies exactly on the limit, so it cannot be pushed out behind its line. The
    // limits hold for its centre: at the top, half its height of 3 reaches beyond the field.
    KeepInField(player.paddle, kPaddleX, kPaddleBounce);
}

void CDXPong::SetPaddleFaces(CDXMesh& mesh, BoxFace face, CDXBuffer* picture, NQOwnership ownership) {
    const DXRef<CDXBuffer> grey = new CDXBuffer(m_core);
    grey->CreateSolid(kPaddleColor, CDXBuffer::kPictureSize);

    mesh.AssignFaceTextures();
    mesh.ClearTextures();
    for (int index = 0; index < kBoxFaceCount; ++index) {
        // The grey faces share one buffer, owned by entry 0 and borrowed by the others. The
        // picture therefore has to go on a face other than 0.
        if (index == static_cast<int>(face))
            mesh.AddTexture(picture, ownership);
        else
            mesh.AddTexture(grey.Get(), index == 0 ? NQOwnership::Owned : NQOwnership::Borrowed);
    }
}

NQString CDXPong::GetTrackArtist() const {
    return m_core.GetDataSource().GetTrackText(L"Artist");
}

void CDXPong::NewGame() {
    m_gameStarted = true;
    m_picture->PickPicture(1);
    SetPaddleFaces(*m_right.mesh, BoxFace::Left, m_picture, NQOwnership::Borrowed);
    m_ballMesh->BorrowTexture(m_picture);
    m_right.name = GetTrackArtist();
    m_left.score = m_right.score = 0;
    Announce(L"New Game");
    NewBall();
}

void CDXPong::NewBall() {
    constexpr float kSlowestServe = 6, kFastestServe = 10, kSteepestServe = 6.7f;
    constexpr int kServeLeftPercent = 50;
    // The velocity is set at once, though Update holds the ball until the delay has passed. The
    // waiting ball is thus not taken for a dead one, and the paddles can already get ready for it.
    m_serveDelayMs = kServeDelayMs;
    m_ball.position = {};

    const float across = RandomBetween(kSlowestServe, kFastestServe);
    CPositionActionVelocity& motion = *m_ball.GetVelocityAction();
    motion.velocity = {RandomIndex(100) < kServeLeftPercent ? -across : across,
                       RandomBetween(-kSteepestServe, kSteepestServe), 0};
    motion.secondVelocity = RandomVector(0, kFastestSpin);
    motion.maxSpeed = kFastestBall;
    m_ball.SetAction(std::make_unique<CPositionActionDrag>(kBallDrag));
}

void CDXPong::Announce(const NQString& message) {
    m_cannon->Fire({.text = message});
}

void CDXPong::Update(float elapsedMs) {
    if (std::abs(GetVelocity(m_ball).x) < kSlowestCrossing) {
        Announce(L"Dead Ball");
        NewBall();
    }
    // A ball that the left paddle returns is not tested against the right one, and a returned ball
    // cannot score in the same update.
    if (!ReturnBall(m_left, elapsedMs) && !ReturnBall(m_right, elapsedMs))
        CheckForScore();

    // Steering comes before the moves, so that the push already counts in this update.
    SteerPaddle(m_ball, m_left.paddle);
    SteerRightPaddle(elapsedMs);

    m_left.paddle.Advance(elapsedMs);
    m_right.paddle.Advance(elapsedMs);
    if (m_serveDelayMs > 0) {
        m_serveDelayMs -= elapsedMs;
    } else {
        m_ball.Advance(elapsedMs);
        m_ball.secondVector = WrapAngles(m_ball.secondVector);  // The ball spins from serve to serve, for ever.
    }
}

bool CDXPong::ReturnBall(Player& player, float elapsedMs) {
    constexpr float kLeastGain = 1.3f, kMostGain = 2.3f, kSlice = 2;
    if (!player.mesh->WillCollide(m_ball, elapsedMs))
        return false;
    CPositionActionVelocity& motion = *m_ball.GetVelocityAction();
    motion.secondVelocity = RandomVector(0, kFastestSpin);
    // The minus sign turns the ball round, and the factor speeds it up: -8 with a gain of 2
    // becomes 16. Rallies thus get faster until maxSpeed caps them at 20.
    motion.velocity.x *= -RandomBetween(kLeastGain, kMostGain);
    // A moving paddle drags the ball along: at a speed of 3 upwards it adds 6 to the ball's climb.
    motion.velocity.y += kSlice * GetVelocity(player.paddle).y;
    return true;
}

void CDXPong::CheckForScore() {
    if (std::abs(m_ball.position.x) < kGoalX)
        return;
    // The point goes to the player on the other side from where the ball went out. NewBall then
    // puts the ball back in the middle, or the next update would count it again.
    Player& scorer = m_ball.position.x < 0 ? m_right : m_left;
    ++scorer.score;
    Announce(scorer.name + L" Scored!");
    NewBall();
}

void CDXPong::SteerRightPaddle(float elapsedMs) {
    // W wins if both keys are down. Each update with a key down sets the full 8 seconds again, so
    // the computer returns 8 seconds after the last press.
    if (const bool up = NQIsKeyDown('W'); up || NQIsKeyDown('S')) {
        m_takeoverMs = kTakeoverMs;
        PushPaddle(m_right.paddle, up ? Direction::Up : Direction::Down, kKeyboardPush);
    }
    if (m_takeoverMs > 0)
        m_takeoverMs -= elapsedMs;
    else
        SteerPaddle(m_ball, m_right.paddle);
}

void CDXPong::SteerPaddle(const CPosition& ball, CPosition& paddle) {
    constexpr int kStepMs = 10, kHorizonMs = 5000;
    constexpr float kMeetingDistance = 0.05f;
    constexpr float kWaitingHeight = (kFieldBottom + kFieldTop) / 2;

    // Plays both motions forward on copies, in steps of 10 ms, until the ball is level with the
    // paddle's x. The ball keeps its bounds, so bounces off the top and bottom are foreseen. The
    // paddle's copy shows where its present speed and push would carry it.
    CPosition futureBall, futurePaddle;
    futureBall.Copy(ball);
    futurePaddle.Copy(paddle);
    futurePaddle.RemoveActions(PositionActionId::Bounds);

    int aheadMs = 0;
    for (; aheadMs < kHorizonMs && std::abs(futureBall.position.x - futurePaddle.position.x) > kMeetingDistance;
         aheadMs += kStepMs) {
        futureBall.Advance(kStepMs);
        futurePaddle.Advance(kStepMs);
    }
    // If the ball does not arrive within 5 seconds, the paddle heads for the middle height, (-8 +
    // 4) / 2 = -2.
    const float wantedHeight = aheadMs < kHorizonMs ? futureBall.position.y : kWaitingHeight;
    // Compares where the paddle would end up, not where it is, so that it is braked before it
    // overshoots. There is no neutral choice: a paddle at the right height still gets a push.
    PushPaddle(paddle, futurePaddle.position.y < wantedHeight ? Direction::Up : Direction::Down, kComputerPush);
}

bool CDXPong::Draw(DXPass pass) {
    if (pass == DXPass::Main)
        DrawField();
    else if (pass == DXPass::Overlay)
        m_cannon->DrawTree(pass);
    return true;
}

void CDXPong::DrawField() {
    // Also covers the very first frame, before which the names and pictures of a game are not
    // complete.
    if (!m_gameStarted || m_core.GetDataSource().HasFileChanged())
        NewGame();

    m_core.GetTextOverlay().SetLines({
        NQFormat(L"%s: %d", m_left.name, m_left.score),
        NQFormat(L"%s: %d", m_right.name, m_right.score),
        L"Takeover with 'W' / 'S'",
    });
    for (Player* player : {&m_left, &m_right}) {
        // ReturnBall gives the mesh no paddle position for its collision test, so this call
        // matters for the game as well as for the picture.
        player->mesh->CentreAt(player->paddle.position);
        player->mesh->DrawTree(DXPass::Main);
    }
    DrawAt(*m_ballMesh, m_ball, DXPass::Main);
}
