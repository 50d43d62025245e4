#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "publishing/crosspromo/HxSession.h"

namespace Halvex {

class Halvex;

/// Why a call of an API client failed.
struct HxApiRequestError {
    std::int64_t responseCode = 0;  ///< the HTTP status; 0 when there is none
    std::int64_t errorCode = 0;
    std::string message;

    static constexpr std::int64_t ERR_TRANSPORT = -1;  ///< an HTTP or network error; the status is in responseCode
    static constexpr std::int64_t ERR_JSON_PARSE_ERROR = -1000;
    static constexpr std::int64_t ERR_INIT_FAILED = -1001;  ///< never raised
    static constexpr std::int64_t ERR_NOT_INITIALIZED = -1002;
    static constexpr std::int64_t ERR_SERVICE_NOT_AVAILABLE = -1003;
};

/// The base of the kit's web API clients. A client names one service of the session by its id; its calls wait for
/// the session (10 s of game time at most), take the service's address and key from it and send an HTTPS GET whose
/// parameters all travel as headers. Each call runs as its own routine on the client and ends with it. Failures
/// reach the caller's failure handler only, when one is given.
class HxApiClientBase : public Platform::Component {
public:
    std::string serviceId;         ///< the service in the session, for example "crosspromo"
    float requestTimeout = 20.0f;  ///< seconds for each call or picture, with its redirects

    using TextHandler = std::function<void(const std::string&)>;
    using FailureHandler = std::function<void(const HxApiRequestError&)>;
    using TextureHandler = std::function<void(std::shared_ptr<Platform::Texture>)>;
    using SpriteHandler = std::function<void(std::shared_ptr<Platform::Sprite>)>;

    static constexpr float SessionWait = 10.0f;                   ///< seconds of game time
    static constexpr std::size_t MaxReplySize = 1024 * 1024;      ///< bytes
    static constexpr std::size_t MaxImageSize = 4 * 1024 * 1024;  ///< bytes
    static constexpr std::int64_t MaxImagePixels = 2048LL * 2048LL;

    static void Describe(Platform::Fields<HxApiClientBase>& fields);

    /// The session owner arrived; the session service calls this for every client on its object.
    void OnInitialized(Halvex& owner);
    Halvex* SessionOwner() const;

    /// In test mode a call does not wait for a session and goes to this address with this key.
    void SetTestMode(std::string url, std::string key);
    void ClearTestMode();
    bool InTestMode() const { return !urlOverride.empty(); }

    /// A call to the service: url is appended to the service's address unless it begins with "http".
    void SendApiRequest(std::string url, TextHandler onSucceeded, FailureHandler onFailed = {});
    void SendApiRequest(std::string url, HxParameters parameters, TextHandler onSucceeded, FailureHandler onFailed);
    /// A call whose reply is read as a T (through ReadJson). An unreadable reply, or a failure that escapes the
    /// success handler, reaches onFailed with the code ERR_JSON_PARSE_ERROR.
    template <class T>
    void SendApiRequest(std::string url, std::function<void(T)> onSucceeded, FailureHandler onFailed = {}) {
        SendApiRequest<T>(std::move(url), HxParameters{}, std::move(onSucceeded), std::move(onFailed));
    }
    template <class T>
    void SendApiRequest(std::string url, HxParameters parameters, std::function<void(T)> onSucceeded,
                        FailureHandler onFailed) {
        TextHandler typed = [onSucceeded, onFailed](const std::string& text) {
            std::string error;
            try {
                T value{};
                if (ReadJson(text, value, error)) {
                    if (onSucceeded) onSucceeded(std::move(value));
                    return;
                }
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (onFailed) onFailed({0, HxApiRequestError::ERR_JSON_PARSE_ERROR, error});
        };
        SendApiRequest(std::move(url), std::move(parameters), std::move(typed), std::move(onFailed));
    }

    /// Downloads a PNG or JPEG picture, with no headers and without waiting for a session. Only http and https
    /// links are fetched, also where a redirect points; the reply and the picture have a size limit, and a
    /// picture that does not decode is a failure.
    void SendImageRequest(std::string url, TextureHandler onSucceeded, FailureHandler onFailed = {});
    /// The same, as a sprite over the whole picture with its pivot in the middle, at 100 pixels a unit. The sprite
    /// keeps its texture alive.
    void SendImageRequestAsSprite(std::string url, SpriteHandler onSucceeded, FailureHandler onFailed = {});

    std::string GetDevId() const;
    std::string GetAppId() const;
    /// The owner's stock parameters; nothing without an owner.
    void FillStockParameters(HxParameters& parameters) const;
    /// The service's address (or the test address); empty when there is none.
    std::string GetBaseUrl() const;
    std::string GetApiKey() const;

private:
    Platform::Routine SendApiRequestRoutine(std::string url, HxParameters parameters, TextHandler onSucceeded,
                                            FailureHandler onFailed);
    Platform::Routine SendImageRequestRoutine(std::string url, TextureHandler onSucceeded, FailureHandler onFailed);
    const HxServiceDefinition* Service() const;

    Platform::Ref<Halvex> owner;
    std::string urlOverride;
    std::string keyOverride;
};

}  // namespace Halvex
