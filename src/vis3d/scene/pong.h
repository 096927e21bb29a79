#pragma once

#include "core/text/nq_string.h"
#include "vis3d/engine/object.h"
#include "vis3d/math/shapes.h"

class CDXBuffer;
class CDXMesh;
class CDXTextCannon;

// The listener against the playing track's artist. Both paddles play by themselves until 'W' or 'S' takes over the
// right one. Left and right mean -x and +x; the camera, at +z, sees them the other way round.
class CDXPong final : public CDXObject {
public:
    struct Player {
        CDXMesh* mesh = nullptr;  // A child, whose vertices follow the paddle.
        CPosition paddle;
        NQString name;
        int score = 0;
    };

    explicit CDXPong(CDXCore& core);

    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

    // Looks ahead to where the ball will cross the paddle's line, and pushes the paddle that way.
    static void SteerPaddle(const CPosition& ball, CPosition& paddle);

    [[nodiscard]] CPosition& GetBall() { return m_ball; }
    [[nodiscard]] const Player& GetLeftPlayer() const { return m_left; }
    [[nodiscard]] const Player& GetRightPlayer() const { return m_right; }
    [[nodiscard]] const CDXTextCannon& GetTextCannon() const { return *m_cannon; }

private:
    void SetUpPaddle(Player& player, float x);
    // The picture goes on the face that looks at the field; the others are grey.
    void SetPaddleFaces(CDXMesh& mesh, BoxFace face, CDXBuffer* picture, NQOwnership ownership);
    [[nodiscard]] NQString GetTrackArtist() const;

    void NewGame();
    void NewBall();
    void Announce(const NQString& message);
    bool ReturnBall(Player& player, float elapsedMs);
    void CheckForScore();
    void SteerRightPaddle(float elapsedMs);
    void DrawField();

    Player m_left;
    Player m_right;
    CDXMesh* m_ballMesh = nullptr;
    CPosition m_ball;
    CDXBuffer* m_picture = nullptr;
    CDXTextCannon* m_cannon = nullptr;
    bool m_gameStarted = false;
    float m_serveDelayMs = 0;
    float m_takeoverMs = 0;  // What is left of the keyboard's control of the right paddle.
};
