#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "publishing/Publishing.h"
#include "publishing/crosspromo/CrossPromoService.h"
#include "publishing/crosspromo/Halvex.h"
#include "support/Certificates.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// What a test server does with a request to one of its paths.
enum class Fault {
    None,
    Status500,  ///< answers 500 with a body
    Hang,       ///< answers nothing until the client gives up
    CutOff,     ///< announces more bytes than it sends, then closes
    Malformed,  ///< 200 with a body that is not JSON
    NotFound,   ///< 404
};

/// One request as the server saw it.
struct Hit {
    std::string Path;
    std::string Host;
    std::multimap<std::string, std::string> Headers;  ///< names in lower case

    bool Has(const std::string& name) const { return Headers.count(name) > 0; }
    std::string Header(const std::string& name) const {
        auto found = Headers.find(name);
        return found == Headers.end() ? std::string() : found->second;
    }
};

/// An HTTPS server on 127.0.0.1 playing the kit's account service ("/api/StartSession"), the cross-promotion service
/// under "/cp/" and a picture host under "/img/". Its certificate is made for the test (for localhost and 127.0.0.1).
class PromoServer {
public:
    explicit PromoServer(const TempFolder& folder, const std::string& certificate = "localhost")
        : server(std::make_unique<httplib::SSLServer>((folder / (certificate + ".pem")).c_str(),
                                                      (folder / (certificate + ".key")).c_str())) {
        server->Get(R"(/.*)",
                    [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
        Port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SessionReply = DefaultSession();
    }
    ~PromoServer() {
        stopping = true;
        server->stop();
        thread.join();
    }

    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(Port) + path;
    }
    /// A session with the cross-promotion service on this server.
    std::string DefaultSession(const std::string& host = "127.0.0.1") const {
        return R"({"services": [{"id": "other", "url": "https://elsewhere.test/", "key": "k"},
                                {"id": "crosspromo", "url": ")" +
               Url("/cp/", host) + R"(", "key": "cp-key", "extra": 1}], "unknown": true})";
    }

    // What it answers; set before the client asks.
    void Set(const std::string& path, std::string body, Fault fault = Fault::None) {
        std::lock_guard lock(mutex);
        replies[path] = {std::move(body), fault};
    }
    void SetFault(const std::string& path, Fault fault) {
        std::lock_guard lock(mutex);
        replies[path].Fault = fault;
    }
    void SetPicture(const std::string& path, std::string bytes) { Set(path, std::move(bytes)); }
    std::string SessionReply;

    std::vector<Hit> Hits(const std::string& path = {}) const {
        std::lock_guard lock(mutex);
        std::vector<Hit> found;
        for (const Hit& hit : hits) {
            if (path.empty() || hit.Path == path) found.push_back(hit);
        }
        return found;
    }
    int Count(const std::string& path) const { return static_cast<int>(Hits(path).size()); }

    int Port = 0;

private:
    struct Reply {
        std::string Body;
        Testing::Fault Fault = Testing::Fault::None;
    };

    void Serve(const httplib::Request& request, httplib::Response& response) {
        Hit hit{request.path, request.get_header_value("Host"), {}};
        for (const auto& [name, value] : request.headers) {
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            hit.Headers.emplace(lower, value);
        }
        Reply reply;
        {
            std::lock_guard lock(mutex);
            hits.push_back(hit);
            auto found = replies.find(request.path);
            if (found != replies.end())
                reply = found->second;
            else if (request.path == "/api/StartSession")
                reply = {SessionReply, Fault::None};
            else if (request.path.rfind("/cp/Track", 0) == 0)
                reply = {"{}", Fault::None};
            else
                reply = {"no such page", Fault::NotFound};
        }
        if (request.path == "/redirect") {
            response.status = 302;
            response.set_header("Location", request.get_param_value("to"));
            return;
        }
        switch (reply.Fault) {
            case Fault::None:
                response.set_content(reply.Body, "application/octet-stream");
                break;
            case Fault::Status500:
                response.status = 500;
                response.set_content("{\"error\": \"server fault\"}", "application/json");
                break;
            case Fault::NotFound:
                response.status = 404;
                response.set_content("no such page", "text/plain");
                break;
            case Fault::Malformed:
                response.set_content("{\"services\": [{\"id\": \"crosspromo\",", "application/json");
                break;
            case Fault::Hang:
                for (int i = 0; i < 1000 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                response.set_content("{}", "application/json");
                break;
            case Fault::CutOff:
                response.set_content_provider(1000, "application/json",
                                              [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                  const std::string part = "{\"services\": [";
                                                  sink.write(part.data(), part.size());
                                                  return false;
                                              });
                break;
        }
    }

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<Hit> hits;
    std::map<std::string, Reply> replies;
};

/// The bytes of a PNG picture of one colour.
inline std::string PngBytes(int width, int height, Platform::Color color) {
    TempFolder folder;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(color.r * 255.0f);
        pixels[i + 1] = static_cast<std::uint8_t>(color.g * 255.0f);
        pixels[i + 2] = static_cast<std::uint8_t>(color.b * 255.0f);
        pixels[i + 3] = 255;
    }
    std::string error;
    std::string file = (folder / "picture.png").string();
    if (!Platform::Texture::SavePng(file, width, height, pixels, error)) throw std::runtime_error(error);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// A headless game on the shipped content, with a save of its own, an HTTPS test server it trusts, and the session
/// service's address and key in the environment (the kit reads them from there).
class HalvexFixture : public testing::Test {
protected:
    static constexpr const char* ApiKey = "dev7|fn-secret|dev7|tail";

    HalvexFixture() {
        // The real content is loaded, and the scenes after the splash use the whole game.
        Velmora::RegisterGameTypes();
        if (!MakeCertificate(certificates, "localhost", "DNS:localhost,IP:127.0.0.1"))
            throw std::runtime_error("cannot make a certificate");
        server = std::make_unique<PromoServer>(certificates);
        Configure(server->Url(""), ApiKey);
        StartGame();
    }
    ~HalvexFixture() override {
        app.reset();
        unsetenv("VELMORA_SESSION_URL");
        unsetenv("VELMORA_SESSION_KEY");
    }

    static void Configure(const std::string& url, const std::string& key) {
        if (url.empty())
            unsetenv("VELMORA_SESSION_URL");
        else
            setenv("VELMORA_SESSION_URL", url.c_str(), 1);
        if (key.empty())
            unsetenv("VELMORA_SESSION_KEY");
        else
            setenv("VELMORA_SESSION_KEY", key.c_str(), 1);
    }

    /// A new run of the game on the same save.
    void StartGame() {
        app.reset();
        Platform::ApplicationOptions options = GameOptions(data);
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        app->Http().CaBundle = (certificates / "localhost.pem").string();
    }

    Platform::World& World() { return app->GetWorld(); }

    /// The kit's object with the session component and the cross-promotion client, as the first scene has it.
    Halvex::Halvex& MakeKit(bool autoInitialize = true, bool withPromotions = false) {
        Platform::SceneObject& object = World().CreateObject("Halvex");
        object.SetActive(false);
        auto& kit = object.AddComponent<Halvex::Halvex>();
        kit.autoInitialize = autoInitialize;
        kit.requestTimeout = 1.0f;
        if (withPromotions) object.AddComponent<Halvex::CrossPromoService>().requestTimeout = 1.0f;
        object.SetActive(true);
        return kit;
    }

    /// One frame of the given game time, with a moment of real time for the network.
    void Frame(double seconds = 1.0 / 30.0) {
        app->Frame(seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    void Frames(int count, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    /// Frames until the condition holds, for at most ten seconds of real time; the condition's last answer.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 1.0 / 30.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < end) Frame(seconds);
        return condition();
    }
    /// Lets this much real (and game) time pass in frames of a tenth of a second.
    void Pass(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-6; passed += 0.1) Frame(0.1);
    }

    TempFolder certificates;
    TempFolder data;
    std::unique_ptr<PromoServer> server;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
