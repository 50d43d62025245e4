/*
 * Treats opening a web link as showing an ad. A show starts when the link is opened and ends
 * through EndShow, whichever comes first: a failed opening, a change of focus or the wait in
 * OnFrame.
 */
#include "publishing/ads/GetMoreGamesAdProvider.h"

#include "platform/services/LinkOpener.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Vandor::Ads {

void GetMoreGamesAdProvider::InitializeInternal() {
    Platform::Ref<GetMoreGamesAdProvider> self(this);
    Settings::RemoteSettingsManager::Settings().Subscribe(std::string(SettingsKeyUrl),
                                                          [self](const std::string&, const std::string& value) {
                                                              // The callback may run after the provider is gone,
                                                              // so it checks the reference before writing.
                                                              if (GetMoreGamesAdProvider* provider = self.Get())
                                                                  provider->Url = value;
                                                          });
    OnInitializedInternal(InitializationResult::Successful);
}

void GetMoreGamesAdProvider::ShowAdInternal(AdPlacement& placement) {
    if (!CanShowAdInternal(placement)) return;
    // The show is recorded before the link opens, because EndShow does nothing unless isShowing is
    // set.
    isShowing = true;
    lastAdPlacement = &placement;
    openedAt = Time().RealTime();
    // A link that is refused or does not open ends the show now: the game must not stay mute.
    if (!Platform::OpenLink(Url)) EndShow();
}

void GetMoreGamesAdProvider::EndShow() {
    if (!isShowing) return;
    // Clearing the state before the report makes a second trigger harmless: each show is reported
    // closed once.
    isShowing = false;
    AdPlacement* placement = lastAdPlacement;
    lastAdPlacement = nullptr;
    OnAdClosedInternal(placement);
}

void GetMoreGamesAdProvider::OnApplicationFocus(bool /*focused*/) { EndShow(); }

void GetMoreGamesAdProvider::OnFrame() {
    if (isShowing && Time().RealTime() - openedAt >= FocusWait) EndShow();
}

}  // namespace Vandor::Ads
