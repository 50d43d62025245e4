/*
 * Tests the audio manager in a running game: the stored sound switch, the shared channels and the
 * manager's own source. The clips are generated silence, so a test decides when a sound ends by
 * weighing the clip's length against the frames it plays. Nothing is listened to: the checks read
 * volumes, clips, active flags and log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/graphics/ServicesFixture.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"

using Platform::LogLevel;
using TessaroEngine::Audio::AudioManager;

namespace Velmora::Testing {
namespace {

class AudioManagerTest : public ServicesFixture {
protected:
    /// A clip of silence this long, in seconds.
    static std::unique_ptr<Platform::AudioClip> Clip(float seconds) {
        // Mono at 8000 samples a second: 0.05 s makes 400 samples. The vector zero-fills them,
        // which is the silence.
        constexpr int Rate = 8000;
        return Platform::AudioClip::FromSamples(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * Rate)), 1,
                                                Rate);
    }
};

TEST_F(AudioManagerTest, TheSoundSwitchIsStoredAndSetsTheVolumeOfEveryScene) {
    EXPECT_TRUE(AudioManager::SoundEnabled()) << "on when nothing is stored";
    EXPECT_FLOAT_EQ(app->Audio().MasterVolume, 1.0f);

    AudioManager::SetSoundEnabled(false);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(app->Prefs().GetInt("SoundEnabled", -1), 0);
    EXPECT_FLOAT_EQ(AudioManager::Volume(), 0.0f);
    // Raises the volume without touching the switch, so the load that follows has something to put
    // back to 0.
    AudioManager::SetVolume(1.0f);  // a pause menu restoring the volume, say
    Load("Stage");
    EXPECT_FLOAT_EQ(app->Audio().MasterVolume, 0.0f) << "the next scene starts from the switch";

    AudioManager::SetSoundEnabled(true);
    EXPECT_EQ(app->Prefs().GetInt("SoundEnabled", -1), 1);
    EXPECT_FLOAT_EQ(app->Audio().MasterVolume, 1.0f);
    // Written past the manager, to store a value its own setter is not seen to write.
    app->Prefs().SetInt("SoundEnabled", 2);
    EXPECT_FALSE(AudioManager::SoundEnabled()) << "anything but 1 reads as off";

    // Volumes are clamped to 0..1: 1.5 becomes 1 and -0.2 becomes 0.
    AudioManager::SetVolume(1.5f);
    EXPECT_FLOAT_EQ(AudioManager::Volume(), 1.0f);
    AudioManager::SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(AudioManager::Volume(), 0.0f);
}

TEST_F(AudioManagerTest, TwentyChannelsAreSharedAndComeBackWhenTheirSoundEnds) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    std::unique_ptr<Platform::AudioClip> longClip = Clip(5.0f);
    std::unique_ptr<Platform::AudioClip> shortClip = Clip(0.05f);

    LogCapture capture;
    std::vector<Platform::AudioSource*> sources;
    // At 5 s these outlast the 0.32 s or so played in this test, so none of them frees its channel
    // by itself.
    for (int i = 0; i < 20; ++i) sources.push_back(audio->PlayAudioOnChannel(*longClip, false));
    // A set drops duplicates, so a size of 20 proves that no channel was handed out twice.
    EXPECT_EQ(std::set<Platform::AudioSource*>(sources.begin(), sources.end()).size(), 20u);

    // The twenty-first takes over the channel started first, and its sound replaces the first one's.
    Platform::AudioSource* taken = audio->PlayAudioOnChannel(*shortClip, false);
    EXPECT_EQ(taken, sources.front());
    EXPECT_EQ(taken->Clip.Get(), shortClip.get());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unable to stop dispose of"));
    EXPECT_EQ(audio->ChannelsInUse(), 21u) << "the taken-over channel is listed twice";

    // The short sound ends: its channel goes back to the pool (twice listed, so the pool's second-release warning).
    Frames(6, 0.02);
    EXPECT_FALSE(taken->Owner().ActiveSelf());
    // Both entries of the taken-over channel go: 21 - 2 = 19.
    EXPECT_EQ(audio->ChannelsInUse(), 19u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Trying to dispose of an object that is already disposed."));

    // A looping channel stays in use until its caller stops it.
    Platform::AudioSource* loop = audio->PlayAudioOnChannel(*shortClip, true);
    // 0.2 s is four lengths of the clip, so a sound that did not loop would have ended.
    Frames(10, 0.02);
    EXPECT_TRUE(loop->Owner().ActiveSelf());
    loop->Stop();
    // Stopping ends the sound; the channel is checked after a frame, when the manager has had its
    // turn to release it.
    Frames();
    EXPECT_FALSE(loop->Owner().ActiveSelf());
}

TEST_F(AudioManagerTest, ALoopOnTheManagersOwnSourceReplacesTheLastOne) {
    AudioManager* audio = AudioManager::Instance();
    std::unique_ptr<Platform::AudioClip> first = Clip(1.0f);
    std::unique_ptr<Platform::AudioClip> second = Clip(1.0f);
    audio->Play(*first, true);
    audio->Play(*second, true);
    EXPECT_EQ(audio->AudioSource()->Clip.Get(), second.get());
    EXPECT_TRUE(audio->AudioSource()->IsPlaying());
    // Without looping, the clip is laid over the running loop, so the source keeps the second clip
    // as its own.
    audio->Play(*first, false);
    EXPECT_EQ(audio->AudioSource()->OneShotCount(), 1) << "a one-shot plays over it";
    EXPECT_EQ(audio->AudioSource()->Clip.Get(), second.get());
}

}  // namespace
}  // namespace Velmora::Testing
