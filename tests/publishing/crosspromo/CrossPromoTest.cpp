// Cross promotion against a real HTTPS server: the set is fetched, an app is prepared with its pictures, the widget
// shows it, slides it, rotates it, and impressions and clicks are reported with the right headers.
#include <gtest/gtest.h>

#include <set>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/content/ContentLibrary.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PhoneBridge.h"
#include "publishing/crosspromo/CrossPromoService.h"
#include "publishing/crosspromo/CrossPromoUi.h"
#include "publishing/crosspromo/HalvexFixture.h"
#include "support/LogCapture.h"

using Halvex::CrossPromoItem;
using Halvex::CrossPromoService;
using Halvex::CrossPromoSet;
using Halvex::CrossPromoUi;
using Platform::LogLevel;
using Velmora::Testing::Fault;
using Velmora::Testing::HalvexFixture;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PngBytes;

namespace {

/// A phone with some apps installed.
class InstalledApps : public Platform::PhoneBridge {
public:
    explicit InstalledApps(std::set<std::string> packages) : packages(std::move(packages)) {}
    // The set compares by std::string and cannot be searched with a view, so the name is copied
    // into a string for each lookup.
    bool IsPackageInstalled(std::string_view name) override { return packages.count(std::string(name)) > 0; }

private:
    std::set<std::string> packages;
};

/// The events a widget raised, in order.
struct Events {
    std::vector<std::string> Seen;
    // The handlers hold this object's address, so it must stay in place while the widget can raise
    // events. Assigning a fresh Events to it is fine: that empties Seen and leaves the
    // subscriptions working.
    void Listen(CrossPromoUi& widget) {
        widget.onLoading.Subscribe([this] { Seen.push_back("loading"); });
        widget.onLoadingComplete.Subscribe([this] { Seen.push_back("complete"); });
        widget.onLoadingFailed.Subscribe([this] { Seen.push_back("failed"); });
        widget.onTransition.Subscribe([this] { Seen.push_back("transition"); });
        widget.onDisplayAd.Subscribe([this] { Seen.push_back("display"); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(Seen.begin(), Seen.end(), name)); }
};

class CrossPromo : public HalvexFixture {
protected:
    // The base constructor has already started the server and the game, so pictures can be
    // registered here before a test starts the kit that will ask for them.
    CrossPromo() {
        server->SetPicture("/img/back.png", PngBytes(288, 138, {0.75f, 0.22f, 0.15f, 1.0f}));
        server->SetPicture("/img/front.png", PngBytes(88, 138, {0.96f, 0.72f, 0.0f, 1.0f}));
        server->SetPicture("/img/overlay.png", PngBytes(288, 138, {0.96f, 0.94f, 0.89f, 1.0f}));
    }

    /// An item of the set, with pictures on this server.
    std::string Item(const std::string& id, const std::string& extra = "") const {
        // The app id, store id, click link and creative are all built from the id, so any of them
        // tells which item arrived: "a" gives "com.example.a" and "c-a". The extra text is pasted
        // in before the closing brace, so it has to bring its own leading comma.
        return R"({"hxAppid": ")" + id + R"(", "storeAppId": "com.example.)" + id + R"(", "imageUrl": ")" +
               server->Url("/img/back.png") + R"(", "imageEffectUrl": ")" + server->Url("/img/front.png") +
               R"(", "imageOverlayUrl": ")" + server->Url("/img/overlay.png") +
               R"(", "clickUrl": "https://example.test/)" + id + R"(", "campaign": "spring", "creative": "c-)" + id +
               R"(", "cpm": 2.5, "duration": 20)" + extra + "}";
    }
    // Sets the reply to the set request, so it has to run before the kit asks. The tests call it
    // ahead of StartKit.
    void ServeSet(const std::vector<std::string>& items) {
        std::string list;
        for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
        server->Set("/cp/StartSession", R"({"appid": "velmora-derby", "items": [)" + list + "]}");
    }

    // The returned service sits on the kit's object in the current world, so the reference is good
    // only until the next StartGame.
    CrossPromoService& StartKit() {
        Halvex::Halvex& kit = MakeKit(true, true);
        auto* service = kit.Owner().GetComponent<CrossPromoService>();
        // Links are only recorded, and each is reported as opened, so a click in a test never
        // starts a browser.
        Platform::SetLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
        return *service;
    }

    /// The shipped widget on a canvas of 1280 x 720 units, at the given width.
    CrossPromoUi& MakeWidget(float width = 300.0f) {
        Platform::SceneObject& canvas = World().CreateObject("Canvas");
        canvas.AddComponent<Platform::Canvas>().ScaleMode = Platform::CanvasScaleMode::ConstantPixelSize;
        canvas.AddComponent<Platform::RectTransform>();
        Platform::SceneObject* widgetTemplate = app->Content().LoadTemplate("Ui/CrossPromo/CrossPromoWidget");
        if (!widgetTemplate) throw std::runtime_error("no widget template");
        Platform::SceneObject& made = World().Instantiate(*widgetTemplate, &canvas);
        // The height is half the width. At 300 units the scale is 1 and the front picture slides
        // 212 units; at 600 both double.
        made.GetComponent<Platform::RectTransform>()->SizeDelta = {width, width / 2.0f};
        auto* widget = made.GetComponent<CrossPromoUi>();
        // Listening starts before the next frame runs, which is early enough to catch the first
        // "loading" or "failed".
        events.Listen(*widget);
        return *widget;
    }

    Events events;
    std::vector<std::string> opened;
};

// A missing image, an inactive parent and an image without a sprite all count as not shown.
bool ShowsImage(const Platform::Image* image) { return image && image->Owner().ActiveInHierarchy() && image->Sprite; }

}  // namespace

TEST_F(CrossPromo, FetchesShowsRotatesAndTracksPromotions) {
    // The phone is swapped before the kit starts, because installed apps are filtered out when the
    // set is processed.
    Platform::PhoneBridge::Replace(std::make_unique<InstalledApps>(std::set<std::string>{"com.example.installed"}));
    // The game itself and an installed app are never shown.
    ServeSet({Item("wreckers", R"(, "instances": 3)"), Item("velmora-derby"), Item("installed")});
    CrossPromoService& service = StartKit();
    ASSERT_TRUE(RunUntil([&] { return service.IsPromoReady(); }));
    ASSERT_NE(service.Set(), nullptr);
    // Without the filter there would be five entries: three for "wreckers" and one each for the
    // other two.
    EXPECT_EQ(service.Set()->items.size(), 3u) << "one app, three instances";

    // The widget is made only once an app is ready, so neither "loading" nor "complete" is raised,
    // as the full event list further down confirms.
    CrossPromoUi& widget = MakeWidget();
    // "display" is raised while the fade may still run, so the wait also covers the transition.
    // The check that the fade colour has reached alpha 0 depends on it.
    ASSERT_TRUE(RunUntil([&] { return events.Count("display") == 1 && !widget.InTransition(); }));
    ASSERT_NE(widget.Item(), nullptr);
    EXPECT_EQ(widget.Item()->hxAppid, "wreckers");
    EXPECT_TRUE(ShowsImage(widget.imgBack.Get()));
    EXPECT_TRUE(ShowsImage(widget.imgFront.Get()));
    EXPECT_TRUE(ShowsImage(widget.imgOverlay.Get()));
    EXPECT_TRUE(widget.rootAdLabel->Owner().ActiveSelf());
    EXPECT_FALSE(widget.rootLoading->Owner().ActiveSelf());
    EXPECT_EQ(widget.imgFadeTransition->Color.a, 0.0f) << "the first app fades in from the transition colour";

    // Reporting is a request of its own that ends some frames after the display, so it is waited
    // for rather than checked at once.
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/TrackImpression") == 1; }));
    auto impression = server->Hits("/cp/TrackImpression")[0];
    EXPECT_EQ(impression.Header("x-functions-key"), "cp-key");
    EXPECT_EQ(impression.Header("campaign"), "spring");
    EXPECT_EQ(impression.Header("creative"), "c-wreckers");
    // The number has to go out in its short form, without trailing zeros.
    EXPECT_EQ(impression.Header("cpm"), "2.5");
    EXPECT_EQ(impression.Header("medium"), "cp");
    EXPECT_EQ(impression.Header("cp-appid"), "wreckers");
    EXPECT_EQ(impression.Header("cp-store-appid"), "com.example.wreckers");
    EXPECT_EQ(impression.Header("_appid"), "velmora-derby");
    EXPECT_FALSE(impression.Has("ad-devid")) << "an empty value is not sent";

    // The front picture slides 212 units over the display time of 20 s, on real time also while paused.
    World().Time.SetTimeScale(0.0f);
    // A hundred frames of 0.1 s make 10 of the 20 s, so the slide should stand at 212 / 2 = 106.
    // The slack of 3 units is about 0.28 s of sliding, for the frames that ran before this.
    Pass(10.0);
    float halfway = widget.imgFront->Rect()->AnchoredPosition.x;
    EXPECT_NEAR(halfway, 106.0f, 3.0f);
    EXPECT_EQ(events.Count("transition"), 0);

    // After the display time the next app (here the same one) comes in through a transition with a new impression.
    Pass(10.5);
    // Together with the 10 s above, 20.5 s have passed, just over the item's 20 s. The remaining
    // frames let the transition finish.
    ASSERT_TRUE(RunUntil([&] { return events.Count("display") == 2 && !widget.InTransition(); }));
    // The first display raises no "transition", so two displays give one.
    EXPECT_EQ(events.Count("transition"), 1);
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/TrackImpression") == 2; }));
    EXPECT_EQ(events.Seen, (std::vector<std::string>{"display", "transition", "display"}));

    // A click is reported, and the link opens a few frames later.
    widget.OnClick();
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/wreckers"});
    // The report and the opening of the link finish independently, so each has its own wait.
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/TrackClick") == 1; }));
    auto clicks = server->Hits("/cp/TrackClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Header("cp-appid"), "wreckers");
    EXPECT_EQ(clicks[0].Header("x-functions-key"), "cp-key");
}

TEST_F(CrossPromo, TheWidgetWaitsForTheFirstAppAndSlidesWithItsWidth) {
    ServeSet({Item("wreckers")});
    CrossPromoService& service = StartKit();
    // One frame lets the kit begin but not finish, so the widget is created while no app is ready
    // yet.
    Frame();
    CrossPromoUi& widget = MakeWidget(600.0f);
    Frames(2);
    EXPECT_EQ(events.Seen, std::vector<std::string>{"loading"});
    EXPECT_FALSE(widget.rootUnit->Owner().ActiveSelf()) << "hidden while the first app loads";
    EXPECT_TRUE(widget.rootLoading->Owner().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return events.Count("display") == 1; }));
    // "complete" comes before "display", and this first app again appears without a "transition".
    EXPECT_EQ(events.Seen, (std::vector<std::string>{"loading", "complete", "display"}));
    EXPECT_TRUE(widget.rootUnit->Owner().ActiveSelf());
    EXPECT_TRUE(service.IsPromoReady());
    EXPECT_FLOAT_EQ(widget.Scale(), 2.0f);
    Pass(10.0);
    // The full slide is 212 * 2 = 424 units, and 10 of 20 s is half of it. The slack doubles with
    // the scale, from 3 to 6.
    EXPECT_NEAR(widget.imgFront->Rect()->AnchoredPosition.x, 212.0f, 6.0f) << "212 units at a scale of 2, halfway";
}

TEST_F(CrossPromo, ReportsWhenNothingCanBeShown) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    // Each arrangement captures the fixture by reference and runs inside the loop, after the new
    // game has started and before the kit exists.
    const Case cases[] = {
        {"the set fails to load", [&] { server->Set("/cp/StartSession", "", Fault::Status500); }},
        {"the set is malformed", [&] { server->Set("/cp/StartSession", "", Fault::Malformed); }},
        {"every app is installed",
         [&] {
             // The set's only app has the store id "com.example.a", so nothing is left after
             // filtering.
             Platform::PhoneBridge::Replace(std::make_unique<InstalledApps>(std::set<std::string>{"com.example.a"}));
             ServeSet({Item("a")});
         }},
        {"every picture fails",
         [&] { ServeSet({R"({"hxAppid": "a", "imageUrl": ")" + server->Url("/img/missing.png") + R"("})"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new run drops the kit and widget of the previous case. A kit left over would make the
        // new one remove itself.
        StartGame();
        // Emptied after the restart, so that nothing the old widget raised while its game was
        // closing counts for this case.
        events = {};
        c.Arrange();
        CrossPromoService& service = StartKit();
        Frame();
        MakeWidget();
        // The count has to be exactly one: a widget that repeated the event could jump past it and
        // fail here.
        ASSERT_TRUE(RunUntil([&] { return events.Count("failed") == 1; }));
        EXPECT_FALSE(service.IsPromoReady());
        EXPECT_FALSE(service.IsLoading());
        EXPECT_EQ(events.Count("display"), 0);
    }

    // No service at all: the widget says so at once.
    StartGame();
    events = {};
    // This run has no kit and so no service. The widget raises "failed" without a "loading" before
    // it and leaves the loading picture off.
    CrossPromoUi& alone = MakeWidget();
    Frames(2);
    EXPECT_EQ(events.Seen, std::vector<std::string>{"failed"});
    EXPECT_FALSE(alone.rootLoading->Owner().ActiveSelf());
}

TEST_F(CrossPromo, ADynamicEntryIsFetchedForEachDisplayAndRetriedTwice) {
    ServeSet({R"({"hxAppid": "slot", "placementType": "@dynamic"})"});
    server->Set("/cp/DynamicAd", "", Fault::Status500);
    CrossPromoService& service = StartKit();
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/DynamicAd") == 1; }));
    // Three frames of 0.1 s stay below the half second between tries.
    Pass(0.3);
    EXPECT_EQ(server->Count("/cp/DynamicAd"), 1) << "the next try waits half a second";
    // Three requests are the first try and its two retries, after which the service stops loading.
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/DynamicAd") == 3 && !service.IsLoading(); }));
    // Two seconds are four times the wait between tries, so a fourth request would have shown up
    // by now.
    Pass(2.0);
    EXPECT_EQ(server->Count("/cp/DynamicAd"), 3);
    EXPECT_FALSE(service.IsPromoReady());

    // When it answers, the fetched app is the one prepared.
    server->Set("/cp/DynamicAd", Item("fetched", R"(, "adDevId": "advertiser")"));
    // Nothing is prepared yet, so this returns null, but the call also starts the next fetch: the
    // service had been idle for two seconds, and the wait below succeeds without any other
    // trigger. The good reply must be in place before it.
    EXPECT_EQ(service.DisplayCachedPromo(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return service.IsPromoReady(); }));
    std::shared_ptr<CrossPromoItem> shown = service.DisplayCachedPromo();
    ASSERT_NE(shown, nullptr);
    // The item handed out carries the id of the fetched app, not the "slot" of the entry in the
    // set.
    EXPECT_EQ(shown->hxAppid, "fetched");
    EXPECT_EQ(shown->adDevId, "advertiser");
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/TrackImpression") == 1; }));
    EXPECT_EQ(server->Hits("/cp/TrackImpression")[0].Header("ad-devid"), "advertiser");
}

TEST_F(CrossPromo, AnAppWhosePicturesAllFailDoesNotReplaceTheOneOnDisplay) {
    ServeSet({Item("wreckers")});
    CrossPromoService& service = StartKit();
    ASSERT_TRUE(RunUntil([&] { return service.IsPromoReady(); }));
    // Showing an app also starts preparing the next one. With a single app in the set that is
    // "wreckers" again, and its pictures are requested anew.
    std::shared_ptr<CrossPromoItem> first = service.DisplayCachedPromo();
    ASSERT_NE(first, nullptr);
    for (const char* path : {"/img/back.png", "/img/front.png", "/img/overlay.png"})
        server->Set(path, "", Fault::NotFound);
    // Taken with no frame in between, so the wait below sees the overlay request of the next
    // preparation and not an earlier one.
    int before = server->Count("/img/overlay.png");
    ASSERT_TRUE(RunUntil([&] { return server->Count("/img/overlay.png") == before + 1 && !service.IsLoading(); }));
    // After a failed preparation the service hands out the item already on display. It returns
    // null only when there is none, as in the dynamic test above.
    EXPECT_EQ(service.DisplayCachedPromo(), first);
}

TEST_F(CrossPromo, OpensOnlyAWebLinkAndNothingWithoutOne) {
    ServeSet({Item("wreckers")});
    CrossPromoService& service = StartKit();
    ASSERT_TRUE(RunUntil([&] { return service.IsPromoReady(); }));

    // The item is made by hand and has no click link at first, so the first click must neither
    // open nor report anything.
    auto item = std::make_shared<CrossPromoItem>();
    service.ClickPromo(item);
    Frames(10);
    EXPECT_EQ(server->Count("/cp/TrackClick"), 0);

    // Capturing starts after the kit is up, so the warnings counted at the end come from the
    // clicks alone.
    LogCapture log;
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "; rm -rf ~", "market://details?id=x"}) {
        item->clickUrl = link;
        service.ClickPromo(item);
        Frames(10);
    }
    // A refused link still counts as a click: all four are reported although none is opened.
    ASSERT_TRUE(RunUntil([&] { return server->Count("/cp/TrackClick") == 4; }));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST(CrossPromoItem, BoundsItsWeightAndItsDisplayTime) {
    struct Case {
        int Instances;
        int Weight;
        int Duration;
        float Seconds;
    };
    // The columns are instances, expected weight, duration and expected seconds. Weight is held to
    // 1 to 10, so 0 and -4 give 1 and two billion gives 10. A duration of zero or less becomes 60
    // s, and others are held to 5 to 3600 s, so 1 gives 5.
    const Case cases[] = {
        {1, 1, 60, 60.0f},   {3, 3, 20, 20.0f},         {0, 1, 0, 60.0f},
        {-4, 1, -30, 60.0f}, {2000000000, 10, 1, 5.0f}, {10, 10, 1000000, 3600.0f},
    };
    for (const Case& c : cases) {
        CrossPromoItem item;
        item.instances = c.Instances;
        item.duration = c.Duration;
        EXPECT_EQ(item.Weight(), c.Weight) << c.Instances;
        EXPECT_EQ(item.DisplayDuration(), c.Seconds) << c.Duration;
    }
}

TEST_F(CrossPromo, ProcessingWeightsTheSetWithinBounds) {
    Platform::PhoneBridge::Replace(std::make_unique<InstalledApps>(std::set<std::string>{"com.example.gone"}));
    // The service stands on a plain object without a kit, because ProcessResult is called directly
    // and needs no session.
    auto& service = World().CreateObject("Promotions").AddComponent<CrossPromoService>();
    auto make = [](const std::string& id, int instances) {
        auto item = std::make_shared<CrossPromoItem>();
        item->hxAppid = id;
        item->storeAppId = "com.example." + id;
        item->instances = instances;
        return item;
    };
    CrossPromoSet set;
    // "gone" is installed and drops out whatever its instances. The others leave 3, 1 and the
    // capped number of entries.
    set.items = {make("three", 3), make("gone", 5), make("one", 1), make("huge", 2000000000)};
    service.ProcessResult(set);
    std::map<std::string, int> counts;
    for (const auto& item : set.items) ++counts[item->hxAppid];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"three", 3}, {"one", 1}, {"huge", CrossPromoItem::MaxInstances}}));
    // This compares pointers, not contents: repeats share one object, so a change to it shows in
    // every repeat. The two positions depend on the order in which ProcessResult places repeats.
    EXPECT_EQ(set.items[0], set.items[4]) << "repeats are the same item";

    CrossPromoSet single;
    // Zero instances still weigh 1, so the app stays in the set once.
    single.items = {make("zero", 0)};
    service.ProcessResult(single);
    EXPECT_EQ(single.items.size(), 1u);

    CrossPromoSet crowded;
    for (int i = 0; i < 1000; ++i) crowded.items.push_back(make("app" + std::to_string(i), 1000));
    LogCapture log;
    service.ProcessResult(crowded);
    // A million entries are asked for, 1000 apps at 1000 instances each. The first 256 apps at 10
    // each leave 2560.
    EXPECT_EQ(crowded.items.size(), CrossPromoSet::MaxItems * CrossPromoItem::MaxInstances);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only the first 256"));
}
