/*
 * Puts the derby HUD through its paces on a staged match, from the lap time and the display modes
 * to the minimap, the health markers, the hit strip and the touch controls. The fixture stages the
 * derby and switches the HUD on; the tests then call the widgets directly and let time pass with
 * Frames or Seconds where a fade, a slide or a tracked position has to catch up. Texts and active
 * flags are mostly read straight after the call, which also checks that those changes do not wait
 * for a frame. Lap-time formatting needs no stage and is tested on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GuiComponent.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gui/MatchScreensFixture.h"
#include "game/gui/hud/CarHealthIndicator.h"
#include "game/gui/hud/CollisionFeedbackDisplay.h"
#include "game/gui/hud/Minimap.h"
#include "game/management/PlayerProfile.h"
#include "platform/render/Camera.h"

namespace Velmora::Testing {
namespace {

using Gui::DerbyHudPart;
using Platform::Vector3;

// Rounding has to happen before the split into fields: 59.9996 s rounds to 60.000 s and carries
// into 01:00.000, where splitting first would give 00:60.000. Minutes wrap at the hour, so 3725 s
// (62 min 5 s) reads 02:05.000. Negative times read as zero.
TEST(LapTime, AlwaysShowsMinutesSecondsAndThreeDigitsOfMilliseconds) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    for (Case c :
         {Case{75.05f, "01:15.050"}, Case{75.0f, "01:15.000"}, Case{75.5f, "01:15.500"}, Case{75.123f, "01:15.123"},
          Case{59.9996f, "01:00.000"}, Case{3725.0f, "02:05.000"}, Case{0.0f, "00:00.000"}, Case{-3.0f, "00:00.000"}}) {
        EXPECT_EQ(DerbyHudPart::FormatLapTime(c.Seconds), c.Text) << c.Seconds << " s";
    }
}

class HudTest : public MatchScreensFixture {
protected:
    // The base fixture is complete before the initialisers run, so the derby can be staged here.
    // derby has to stay declared before hud: members are initialised in declaration order, and hud
    // is taken from derby.
    HudTest() : derby(StageDerby()), hud(*derby.HudDerby()) { Hud().SetHudEnabled(true); }

    StagedDerby& derby;
    DerbyHudPart& hud;
};

TEST_F(HudTest, EachDisplayModeShowsItsOwnTexts) {
    using Mode = DerbyHudPart::DisplayMode;
    struct Case {
        Mode DisplayMode;
        bool Race, Destruction, Wave;
    };
    // The modes follow one another on the same part, so each switch must also hide what the mode
    // before it showed.
    for (Case c : {Case{Mode::Race, true, false, false}, Case{Mode::Destruction, false, true, false},
                   Case{Mode::Endless, false, false, true}}) {
        hud.SetDisplayMode(c.DisplayMode);
        EXPECT_EQ(hud.RaceDetailsRoot->ActiveSelf(), c.Race);
        EXPECT_EQ(hud.TextLapTime->Owner().ActiveSelf(), c.Race);
        EXPECT_EQ(hud.DestructionDetailsRoot->ActiveSelf(), c.Destruction);
        EXPECT_EQ(hud.TextWave->Owner().ActiveSelf(), c.Wave);
        EXPECT_FALSE(hud.ScoreRoot->ActiveSelf()) << "the score shows only once the endless mode asks";
        EXPECT_EQ(hud.TextLapTime->Color.a, 0.0f) << "the lap time waits for its fade";
    }
    // The loop ended in the endless mode, and it is in that mode that the score is asked for.
    hud.SetScoreEnabled(true);
    EXPECT_TRUE(hud.ScoreRoot->ActiveSelf());

    // The two numbers share one text and no frame runs before it is read, so it must be up to date
    // as soon as the second setter returns.
    hud.SetLap(2);
    hud.SetTotalLaps(3);
    EXPECT_EQ(hud.TextRaceLap->Text, "2   3");
}

TEST_F(HudTest, TheLapTimeFadesInOnlyWhileTheHudShowsAndOutAfterTheLap) {
    hud.SetDisplayMode(DerbyHudPart::DisplayMode::Race);
    Hud().SetHudEnabled(false);
    hud.FadeInLapTime(12.0f);
    Frames(30);
    EXPECT_EQ(hud.TextLapTime->Text, "00:00.000") << "a hidden HUD neither writes nor fades";
    EXPECT_EQ(hud.TextLapTime->Color.a, 0.0f);

    Hud().SetHudEnabled(true);
    // The call made while the HUD was hidden had no effect, so the fade is asked for again.
    hud.FadeInLapTime(12.0f);
    // Half a second must finish the fade, and it must land on exactly 1, as the alpha is compared
    // without a tolerance.
    Seconds(0.5);
    EXPECT_EQ(hud.TextLapTime->Text, "00:12.000");
    EXPECT_EQ(hud.TextLapTime->Color.a, 1.0f);
    // The final time is written at once, but the fade out waits: still opaque after 1 s, fully
    // gone after 2 s.
    hud.FadeOutLapTime(75.05f);
    EXPECT_EQ(hud.TextLapTime->Text, "01:15.050");
    Seconds(1.0);
    EXPECT_EQ(hud.TextLapTime->Color.a, 1.0f) << "the finished lap stays readable";
    Seconds(1.0);
    EXPECT_EQ(hud.TextLapTime->Color.a, 0.0f);
}

TEST_F(HudTest, TheMinimapPlacesTurnsAndColoursTheCars) {
    Gui::Minimap& map = *hud.Minimap;
    // The expected positions come from the bounds of the image renderer, so they do not depend on
    // what this picture shows.
    map.SetLevelImage(app->Content().Load<Platform::Sprite>("Ui/Game/Hud/Count1"));
    Vector3 centre = map.LevelBounds().Center;
    // The player stands at the level's centre, turned 90 degrees from +Z to +X. The other two are
    // 20 units off along one axis each, so a swapped or mirrored axis would show; world Z becomes
    // the map's y.
    Cars::DerbyCar& player = SpawnCar("Player", {centre.x, 0.05f, centre.z}, 90.0f);
    Cars::DerbyCar& east = SpawnCar("East", {centre.x + 20.0f, 0.05f, centre.z});
    Cars::DerbyCar& north = SpawnCar("North", {centre.x, 0.05f, centre.z + 20.0f});
    map.SetPlayerCar(&player);
    // The order of registration decides the colours checked below: east takes Colors[1], north
    // Colors[2]. The player is set by SetPlayerCar and is white.
    map.RegisterCar(east);
    map.RegisterCar(north);
    Frames(2);

    Platform::Bounds image = map.LevelImageRenderer()->Bounds();
    Vector3 at = map.ArrowOf(player)->Owner().Position();
    EXPECT_NEAR(at.x, image.Center.x, 0.02f) << "a car at the level's centre sits at the map's centre";
    EXPECT_NEAR(at.y, image.Center.y, 0.02f);
    // Turns the arrow's own up axis by its rotation to find where its tip points; 0.95 leaves room
    // for about 18 degrees of error.
    Vector3 nose = map.ArrowOf(player)->Owner().Rotation() * Vector3(0, 1, 0);
    EXPECT_GT(nose.x, 0.95f) << "heading along +X points the arrow to the right";
    EXPECT_GT(map.ArrowOf(east)->Owner().Position().x, at.x + 0.1f);
    EXPECT_NEAR(map.ArrowOf(east)->Owner().Position().y, at.y, 0.02f);
    EXPECT_GT(map.ArrowOf(north)->Owner().Position().y, at.y + 0.1f);

    EXPECT_EQ(map.ArrowOf(player)->Color, Platform::Color::White());
    EXPECT_EQ(map.ArrowOf(east)->Color, map.Colors[1]) << "the first opponent takes the second entry";
    EXPECT_EQ(map.ArrowOf(north)->Color, map.Colors[2]);
    for (int index = 1; index < 8; ++index) EXPECT_EQ(map.GetColor(index), map.Colors[index]);
    EXPECT_EQ(map.GetColor(8).a, 1.0f) << "past the table an opaque random colour";

    east.VehicleDamage()->Break();
    Frames();
    EXPECT_EQ(map.ArrowOf(east)->Color, map.BrokenColor);
    map.UnregisterCar(north);
    EXPECT_EQ(map.ArrowOf(north), nullptr);
    map.UnregisterCar(north);  // twice: nothing
}

TEST_F(HudTest, HealthMarkersAreRedToGreenAndHideBehindTheCameraOrWhenWrecked) {
    using Gui::CarHealthIndicator;
    // Red is 1 - health and green is health, so 0.25 gives (0.75, 0.25, 0). Health above 1 counts
    // as 1.
    EXPECT_EQ(CarHealthIndicator::HealthColor(0.0f), Platform::Color(1, 0, 0, 1));
    EXPECT_EQ(CarHealthIndicator::HealthColor(1.0f), Platform::Color(0, 1, 0, 1));
    EXPECT_EQ(CarHealthIndicator::HealthColor(0.25f), Platform::Color(0.75f, 0.25f, 0, 1));
    EXPECT_EQ(CarHealthIndicator::HealthColor(2.0f), Platform::Color(0, 1, 0, 1));

    Platform::Camera& camera = *Platform::Camera::Main(World());
    Platform::SceneObject& eye = camera.Owner();
    // One car goes 25 units along the view and one 25 units against it, both set down near the
    // ground. A point behind a camera can still project onto the screen, mirrored, so the marker
    // there has to be hidden explicitly.
    Vector3 ahead = eye.Position() + eye.Forward() * 25.0f;
    Vector3 behind = eye.Position() - eye.Forward() * 25.0f;
    Cars::DerbyCar& front = SpawnCar("Front", {ahead.x, 0.05f, ahead.z});
    Cars::DerbyCar& back = SpawnCar("Back", {behind.x, 0.05f, behind.z});
    using Driver = AI::Agents::Derby::Destruction::DestructionDerbyCarAI;
    // Markers are registered and looked up by driver, not by car, so both cars need one first.
    auto& frontDriver = front.Owner().AddComponent<Driver>();
    auto& backDriver = back.Owner().AddComponent<Driver>();
    CarHealthIndicator& markers = *hud.CarHealthIndicator;
    markers.RegisterCar(frontDriver);
    markers.RegisterCar(backDriver);
    auto* damage = front.VehicleDamage();
    damage->SetHealth(damage->MaxHealth() * 0.25f);
    Frames(2);

    EXPECT_TRUE(markers.MarkerOf(frontDriver)->Enabled());
    Platform::Color colour = markers.MarkerOf(frontDriver)->Color;
    EXPECT_NEAR(colour.r, 0.75f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-4f);
    EXPECT_FALSE(markers.MarkerOf(backDriver)->Enabled()) << "behind the camera";
    // A wreck hides the marker but keeps it registered; only UnregisterCar makes MarkerOf return
    // null.
    damage->Break();
    Frames();
    EXPECT_FALSE(markers.MarkerOf(frontDriver)->Enabled()) << "wrecked";
    markers.UnregisterCar(frontDriver);
    EXPECT_EQ(markers.MarkerOf(frontDriver), nullptr);
}

TEST_F(HudTest, TheHitStripShowsEveryNoticeInTurnAndANoticeDuringTheSlideOutAfterIt) {
    Gui::CollisionFeedbackDisplay& strip = *hud.CollisionFeedbackDisplay;
    Platform::SceneObject& object = strip.Owner();
    strip.EnqueueMessage("FRONT", 12, false);
    strip.EnqueueMessage("Rusty Vane", 100, true);
    strip.EnqueueMessage("REAR", 6, false);

    // The order, the badge of each notice and when it came up, frame by frame.
    std::vector<std::string> shown;
    std::vector<bool> badges;
    std::vector<double> times;
    double clock = 0.0;
    // The 12 s limit keeps a stuck strip from hanging the test. Otherwise the loop ends once three
    // notices were seen and the strip has no current one.
    while (clock < 12.0 && (shown.size() < 3 || strip.CurrentMessage())) {
        Frames();
        clock += 1.0 / 60.0;
        const auto& current = strip.CurrentMessage();
        // A notice counts as new when its text differs from the last one recorded, so neighbouring
        // notices must not share a text.
        if (current && (shown.empty() || shown.back() != current->Message)) {
            shown.push_back(current->Message);
            badges.push_back(strip.SpriteRendererWrecked->Owner().ActiveSelf());
            times.push_back(clock);
        }
        // Recognises the slide-out from its effects: the third notice has been up for over 1 s and
        // the strip is more than 0.2 above its resting place. The empty queue in the condition
        // makes sure LEFT is added only once.
        if (shown.size() == 3 && current && object.Position().y > strip.WorldEndPosition().y + 0.2f &&
            strip.PendingCount() == 0 && clock - times.back() > 1.0) {
            strip.EnqueueMessage("LEFT", 3, false);  // while it slides out
        }
    }
    ASSERT_EQ(shown, (std::vector<std::string>{"FRONT", "Rusty Vane", "REAR"}));
    EXPECT_EQ(badges, (std::vector<bool>{false, true, false}));
    EXPECT_GT(times[1] - times[0], 1.5) << "each notice idles 1.5 s, plus the slide in";
    EXPECT_NEAR(times[2] - times[1], 1.5 + 0.8, 0.2) << "1.5 s, and the flip: 0.4 s to widen and 0.4 s to narrow";

    // The notice that came during the slide-out: shown once the strip is out of sight, sliding in from above.
    EXPECT_EQ(strip.PendingCount(), 1u);
    // The loop stopped with no current notice and LEFT still waiting; one more frame must take it
    // up, with the strip starting again well above its resting place.
    Frames();
    ASSERT_TRUE(strip.CurrentMessage());
    EXPECT_EQ(strip.CurrentMessage()->Message, "LEFT");
    EXPECT_GT(object.Position().y, strip.WorldEndPosition().y + 0.5f);
    Seconds(2.0);
    EXPECT_NEAR(object.Position().y, strip.WorldEndPosition().y, 0.06f);
}

TEST_F(HudTest, PedalAndArrowHoldTogetherAndTheControlsFollowTheTouchMode) {
    Gui::CarHudPart& car = *derby.HudCar();
    auto* profile = Management::PlayerProfile::Instance();
    profile->SetInputTouchMode(Management::TouchInputMode::ArrowPedals);
    Frames();
    // The number is the finger: 1 holds the pedal while 2 holds the arrow, and each Release names
    // the finger it lifts.
    Press(1, *car.ButtonPedalAccel);
    Press(2, *car.ButtonArrowLeft);
    EXPECT_TRUE(car.ButtonPedalAccel->IsDown);
    EXPECT_TRUE(car.ButtonArrowLeft->IsDown);
    Release(2, *car.ButtonArrowLeft);
    EXPECT_TRUE(car.ButtonPedalAccel->IsDown) << "lifting one finger leaves the other";
    EXPECT_FALSE(car.ButtonArrowLeft->IsDown);
    Release(1, *car.ButtonPedalAccel);

    // No frame runs between the change and the checks, so the profile must switch the control
    // schemes at once.
    profile->SetInputTouchMode(Management::TouchInputMode::AccelerometerSliders);
    EXPECT_FALSE(car.DefaultSchemeRoot->ActiveSelf());
    EXPECT_TRUE(car.AccelerometerSchemeRoot->ActiveSelf());
    profile->SetInputTouchMode(Management::TouchInputMode::ArrowPedals);
    EXPECT_TRUE(car.DefaultSchemeRoot->ActiveSelf());
}

TEST_F(HudTest, TheRespawnButtonFadesInWhenShownAndGoesAtOnce) {
    Gui::CarHudPart& car = *derby.HudCar();
    auto alpha = [&] { return car.ButtonRespawn->Owner().GetComponent<Platform::CanvasGroup>()->Alpha; };
    EXPECT_FALSE(car.ButtonRespawn->Owner().ActiveSelf());
    car.SetRespawnButtonEnabled(true);
    // The fade must be under way after 0.25 s and complete after 0.65 s.
    Seconds(0.25);
    EXPECT_GT(alpha(), 0.05f);
    EXPECT_LT(alpha(), 0.95f);
    Seconds(0.4);
    EXPECT_EQ(alpha(), 1.0f);
    car.SetRespawnButtonEnabled(false);
    EXPECT_FALSE(car.ButtonRespawn->Owner().ActiveSelf());

    Hud().SetHudEnabled(false);
    // No frame follows this call, so the alpha cannot rely on a running fade.
    car.SetRespawnButtonEnabled(true);
    EXPECT_EQ(alpha(), 1.0f) << "shown while the HUD is hidden: opaque at once";
    EXPECT_TRUE(car.IsRespawnButtonEnabled());
}

}  // namespace
}  // namespace Velmora::Testing
