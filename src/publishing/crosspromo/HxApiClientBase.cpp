/*
 * Runs the web calls of an API client as routines and reports each result through handlers. A text
 * call waits until OnInitialized has supplied the session owner, takes address and key from the
 * session or the test override, and sends its parameters as headers. A picture call needs no
 * session: it downloads, decodes and, for sprites, wraps the texture before handing it on. The
 * public overloads all lead into one routine for text and one for pictures.
 */
#include "publishing/crosspromo/HxApiClientBase.h"

#include <span>

#include "platform/base/Log.h"
#include "platform/net/WebLink.h"
#include "platform/scene/Clock.h"
#include "publishing/crosspromo/Halvex.h"
#include "publishing/crosspromo/HxRequest.h"

namespace Halvex {

using Platform::Routine;

namespace {

// Keeps the HTTP status apart from the kit's own code: a failed request with status 404 gives
// responseCode 404 and errorCode -1.
HxApiRequestError TransportError(const Platform::HttpRequest& request) {
    return {request.Status(), HxApiRequestError::ERR_TRANSPORT, request.Error()};
}

/// A texture and the sprite over it, owned together.
struct OwnedSprite {
    // Declared before the sprite, so it is destroyed after it; the sprite refers to the texture
    // through a Ref, and this pointer is what owns it.
    std::shared_ptr<Platform::Texture> Texture;
    Platform::Sprite Sprite;
};

}  // namespace

void HxApiClientBase::Describe(Platform::Fields<HxApiClientBase>& fields) {
    fields.Add("serviceId", &HxApiClientBase::serviceId);
    fields.Add("requestTimeout", &HxApiClientBase::requestTimeout);
}

// Comes again with each renewed session. Only the owner is stored, and address and key are looked
// up for each call, so a renewal reaches the next call without further work.
void HxApiClientBase::OnInitialized(Halvex& sessionOwner) { owner = Platform::Ref<Halvex>(&sessionOwner); }

Halvex* HxApiClientBase::SessionOwner() const { return owner.Get(); }

// The address alone switches test mode on; a key given with an empty address has no effect.
void HxApiClientBase::SetTestMode(std::string url, std::string key) {
    urlOverride = std::move(url);
    keyOverride = std::move(key);
}

void HxApiClientBase::ClearTestMode() {
    urlOverride.clear();
    keyOverride.clear();
}

std::string HxApiClientBase::GetDevId() const { return owner ? owner->GetDevId() : std::string(); }
std::string HxApiClientBase::GetAppId() const { return owner ? owner->GetAppId() : std::string(); }

void HxApiClientBase::FillStockParameters(HxParameters& parameters) const {
    if (Halvex* kit = owner.Get()) kit->FillStockParameters(parameters);
}

const HxServiceDefinition* HxApiClientBase::Service() const {
    Halvex* kit = owner.Get();
    // IsInitialized ignores the age of the session, so an expired one still serves calls until a
    // new one replaces it.
    if (!kit || !kit->IsInitialized() || serviceId.empty()) return nullptr;
    for (const HxServiceDefinition& definition : kit->Settings().services) {
        // The first entry wins if an id occurs twice. The pointer leads into the kit's settings,
        // which a new session replaces, so callers copy what they need at once and do not keep it.
        if (definition.id == serviceId) return &definition;
    }
    return nullptr;
}

std::string HxApiClientBase::GetBaseUrl() const {
    if (!urlOverride.empty()) return urlOverride;
    const HxServiceDefinition* service = Service();
    return service ? service->url : std::string();
}

std::string HxApiClientBase::GetApiKey() const {
    // Tests the address, not the key, so that the two always come from the same source: the
    // session's key never goes to a test address, even if the test key is empty.
    if (!urlOverride.empty()) return keyOverride;
    const HxServiceDefinition* service = Service();
    return service ? service->key : std::string();
}

// ---- Calls -------------------------------------------------------------------------------------------------------

void HxApiClientBase::SendApiRequest(std::string url, TextHandler onSucceeded, FailureHandler onFailed) {
    SendApiRequest(std::move(url), HxParameters{}, std::move(onSucceeded), std::move(onFailed));
}

void HxApiClientBase::SendApiRequest(std::string url, HxParameters parameters, TextHandler onSucceeded,
                                     FailureHandler onFailed) {
    StartRoutine(
        SendApiRequestRoutine(std::move(url), std::move(parameters), std::move(onSucceeded), std::move(onFailed)));
}

Routine HxApiClientBase::SendApiRequestRoutine(std::string url, HxParameters parameters, TextHandler onSucceeded,
                                               FailureHandler onFailed) {
    if (!owner && !InTestMode()) {
        float budget = SessionWait;
        while (!owner && budget > 0.0f) {
            // A kit that found no service configured will not bring a session this run: fail now, not in 10 s.
            if (Halvex* kit = Halvex::Instance(); kit && kit->IsOffline()) break;
            // At 0.5 s a frame, the 10 s budget is used up after 20 rounds. The owner is checked
            // again on each round, so a call goes on soon after the session arrives.
            budget -= Time().DeltaTime();
            co_await Platform::EndOfFrame();
        }
        if (!owner) {
            if (onFailed) onFailed({0, HxApiRequestError::ERR_NOT_INITIALIZED, "Halvex not initialized."});
            co_return;
        }
    }

    // Read only after the wait, when the session is there, and held as copies, so a renewal during
    // the download does not touch this call.
    std::string base = GetBaseUrl();
    std::string key = GetApiKey();
    if (base.empty() || key.empty()) {
        if (onFailed) onFailed({0, HxApiRequestError::ERR_SERVICE_NOT_AVAILABLE, "Service not available."});
        co_return;
    }
    // A path such as "/list" is put straight after the base, with no slash added; a url that
    // begins with "http" replaces the base altogether.
    std::string address = url.rfind("http", 0) == 0 ? url : base + url;
    // Checked on the joined address, so it covers a full url from the caller and a test address as
    // well as the service's own.
    if (!IsSecureLink(address)) {
        // The key and the device's ids go nowhere but to an https address whose certificate is checked.
        Platform::Log::WarningFormat("Halvex: the service \"{0}\" has an address that is not https; nothing is sent.",
                                     serviceId);
        if (onFailed) onFailed({0, HxApiRequestError::ERR_SERVICE_NOT_AVAILABLE, "Service not available."});
        co_return;
    }

    HxParameters headers = {{"x-functions-key", key}};
    // The caller's and the stock parameters are gathered in one list before they join the key as
    // headers. A test call without an owner goes out without the stock ones.
    FillStockParameters(parameters);
    for (auto& entry : parameters) SetParameter(headers, entry.first, std::move(entry.second));

    Platform::HttpClient* http = WebClient();
    if (!http) {
        if (onFailed) onFailed({0, HxApiRequestError::ERR_TRANSPORT, "No network in this run."});
        co_return;
    }
    Platform::HttpRequest request = http->Get(address, RequestOptions(headers, MaxReplySize, requestTimeout));
    while (!request.IsDone()) co_await Platform::NextFrame();

    if (request.Succeeded()) {
        // The owner is looked up again because it may have been destroyed while the download ran.
        if (Halvex* kit = owner.Get()) kit->NotifyApiCall();
        if (onSucceeded) onSucceeded(request.Body());
    } else if (onFailed) {
        onFailed(TransportError(request));
    }
}

// ---- Images ------------------------------------------------------------------------------------------------------

void HxApiClientBase::SendImageRequest(std::string url, TextureHandler onSucceeded, FailureHandler onFailed) {
    StartRoutine(SendImageRequestRoutine(std::move(url), std::move(onSucceeded), std::move(onFailed)));
}

void HxApiClientBase::SendImageRequestAsSprite(std::string url, SpriteHandler onSucceeded, FailureHandler onFailed) {
    // Adapts the sprite handler to the texture path, so both kinds of picture call share one
    // download and decode. The texture is never null here, as the routine reports success only
    // after decoding.
    TextureHandler asSprite = [onSucceeded](std::shared_ptr<Platform::Texture> texture) {
        auto owned = std::make_shared<OwnedSprite>();
        owned->Texture = std::move(texture);
        owned->Sprite.Texture = Platform::Ref<Platform::Texture>(owned->Texture.get());
        owned->Sprite.Area = {0.0f, 0.0f, static_cast<float>(owned->Texture->Width()),
                              static_cast<float>(owned->Texture->Height())};
        owned->Sprite.Pivot = {0.5f, 0.5f};
        // A picture of 512 by 256 pixels thus measures 5.12 by 2.56 units.
        owned->Sprite.PixelsPerUnit = 100.0f;
        // The pointer given out leads to the sprite but shares ownership of the whole OwnedSprite,
        // so the texture lives until the last holder lets go of the sprite.
        if (onSucceeded) onSucceeded(std::shared_ptr<Platform::Sprite>(owned, &owned->Sprite));
    };
    SendImageRequest(std::move(url), std::move(asSprite), std::move(onFailed));
}

Routine HxApiClientBase::SendImageRequestRoutine(std::string url, TextureHandler onSucceeded, FailureHandler onFailed) {
    Platform::HttpClient* http = WebClient();
    if (!http) {
        if (onFailed) onFailed({0, HxApiRequestError::ERR_TRANSPORT, "No network in this run."});
        co_return;
    }
    Platform::HttpOptions options;
    // Only limits are set and no headers, so the service key and the device's ids do not reach the
    // host of the picture.
    options.MaxBodySize = MaxImageSize;
    options.Timeout = requestTimeout;
    // The client itself refuses anything but http and https, also after a redirect.
    Platform::HttpRequest request = http->Get(url, options);
    while (!request.IsDone()) co_await Platform::NextFrame();
    if (!request.Succeeded()) {
        if (onFailed) onFailed(TransportError(request));
        co_return;
    }
    const std::string& body = request.Body();
    std::string error;
    // A small compressed file can unpack into a huge picture, so the pixel count has its own limit
    // of 2048 x 2048 = 4,194,304 beside the byte limit. The span only views the body, which
    // request keeps alive through the decoding.
    std::unique_ptr<Platform::Texture> decoded = Platform::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), error, MaxImagePixels);
    if (!decoded) {
        // The download itself worked, so the handler may see a good status such as 200 together
        // with ERR_TRANSPORT.
        if (onFailed) onFailed({request.Status(), HxApiRequestError::ERR_TRANSPORT, "Not a usable picture: " + error});
        co_return;
    }
    decoded->Name = request.Url();
    // Ownership passes to the handler; without one, the texture is freed when the routine ends.
    if (onSucceeded) onSucceeded(std::shared_ptr<Platform::Texture>(std::move(decoded)));
}

}  // namespace Halvex
