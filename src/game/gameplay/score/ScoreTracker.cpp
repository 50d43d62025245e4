/*
 * Moves points from a buffer into the confirmed score. Changes to the buffer or multiplier pass
 * through BufferChanged, which restarts the flush timer and raises the event; UpdateScore runs
 * that timer and flushes.
 */
#include "game/gameplay/score/ScoreTracker.h"

namespace Velmora::Gameplay {

void ScoreTracker::BufferChanged() {
    currentScoreBufferFlushDelayTime = 0.0f;
    SafeFire(OnScoreBufferChanged, scoreBuffer);
}

void ScoreTracker::AddScore(int score) {
    scoreBuffer += score;
    BufferChanged();
}

void ScoreTracker::SetScore(int score, bool useScoreBuffer) {
    if (useScoreBuffer) {
        // Score() already counts the buffer, so only the difference is added: from 100 to 130 adds
        // 30.
        scoreBuffer += score - Score();
        BufferChanged();
        return;
    }
    scoreBuffer = 0;
    BufferChanged();
    scoreWithoutBuffer = score;
    SafeFire(OnScoreChanged, score);
}

void ScoreTracker::SetScoreBuffer(int score) {
    scoreBuffer = score;
    BufferChanged();
}

void ScoreTracker::SetMultiplier(int multiplier) {
    scoreMultiplier = multiplier;
    SafeFire(OnMultiplierChanged, multiplier);
    BufferChanged();
}

void ScoreTracker::UpdateScore(float deltaTime) {
    if (scoreBuffer == 0) return;
    currentScoreBufferFlushDelayTime += deltaTime;
    if (currentScoreBufferFlushDelayTime >= scoreBufferFlushDelay) FlushScoreBuffer();
}

void ScoreTracker::FlushScoreBuffer() {
    // Score() is read before SetScore empties the buffer: 100 confirmed and 40 buffered at x3
    // become 220.
    SetScore(Score(), false);
    scoreBuffer = 0;
    BufferChanged();
    if (ResetMultiplierAfterBufferFlush) SetMultiplier(0);
}

std::string ScoreTracker::GetScoreBufferText() const {
    if (scoreBuffer <= 0) return "";
    std::string text = "+" + std::to_string(scoreBuffer);
    if (scoreMultiplier >= 2) text += " x" + std::to_string(scoreMultiplier);
    return text;
}

}  // namespace Velmora::Gameplay
