#pragma once

#include <string>

#include "platform/base/Event.h"

namespace Velmora::Gameplay {

/// A match score in two parts: the confirmed score and a buffer of fresh points, shown apart and confirmed a few
/// seconds after the last addition. The buffer counts times an integer multiplier. The HUD part that shows the
/// tracker calls UpdateScore once a frame.
class ScoreTracker {
public:
    bool ResetMultiplierAfterBufferFlush = false;  ///< after each confirmation the multiplier becomes 0

    Platform::Event<int> OnScoreChanged;
    Platform::Event<int> OnScoreBufferChanged;
    Platform::Event<int> OnMultiplierChanged;

    int ScoreWithoutBuffer() const { return scoreWithoutBuffer; }
    int ScoreBuffer() const { return scoreBuffer; }
    int ScoreMultiplier() const { return scoreMultiplier; }
    float ScoreBufferFlushDelay() const { return scoreBufferFlushDelay; }
    void SetScoreBufferFlushDelay(float seconds) { scoreBufferFlushDelay = seconds; }

    /// The confirmed score plus the buffer times the multiplier.
    int Score() const { return CalculateScore(); }
    int CalculateScore() const { return scoreWithoutBuffer + scoreBuffer * scoreMultiplier; }

    /// Into the buffer; restarts the flush timer.
    void AddScore(int score);
    /// Reaches the score through the buffer (exactly, with multiplier 1).
    void SetScore(int score) { SetScore(score, true); }
    /// Without the buffer: empties it and sets the confirmed score at once.
    void SetScore(int score, bool useScoreBuffer);
    void SetScoreBuffer(int score);
    void SetMultiplier(int multiplier);

    /// Confirms the buffer once it has stood the flush delay; the time is in seconds of scaled time.
    void UpdateScore(float deltaTime);
    void Update(float deltaTime) { UpdateScore(deltaTime); }
    void FlushScoreBuffer();

    /// "" for no fresh points, "+40", or "+40 x3" with a multiplier of 2 or more.
    std::string GetScoreBufferText() const;

private:
    static void SafeFire(Platform::Event<int>& handler, int value) { handler.Raise(value); }
    void BufferChanged();

    int scoreWithoutBuffer = 0;
    int scoreBuffer = 0;
    float currentScoreBufferFlushDelayTime = 0.0f;
    float scoreBufferFlushDelay = 2.0f;  ///< s
    int scoreMultiplier = 1;
};

}  // namespace Velmora::Gameplay
