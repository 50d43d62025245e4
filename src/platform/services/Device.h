#pragma once

// Device facts are read from the system once asked, never guessed: the model and the system's name come from the
// machine, the language from the user's preferred locale. The phone bridge has nothing to report on a desktop: no
// advertising identifier and no installed packages.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Device {

/// The game's version, as built ("0.1.0").
std::string ApplicationVersion();
/// The machine's model as its firmware names it ("ThinkPad X13 Gen 2"), or "Desktop" when it says nothing.
std::string Model();
/// The operating system and its release ("Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))").
std::string OperatingSystem();
/// The user's first preferred language by its English name ("English", "German"), or "Unknown".
std::string SystemLanguage();
/// The English name of a language code ("de", "pt-BR" gives "Portuguese"); "Unknown" for codes it does not know.
std::string LanguageName(std::string_view code);
/// A new random identifier in the usual 8-4-4-4-12 form of lowercase hex digits (version 4).
std::string NewGuid();
/// The time now in UTC: the running world's wall clock (which a test may pin), else the system's.
std::chrono::system_clock::time_point UtcNow();
/// A time in UTC as ISO 8601 to the second: "2026-03-14T09:26:53Z".
std::string UtcText(std::chrono::system_clock::time_point time);

// ---- The phone bridge ------------------------------------------------------------------------------------------

/// The advertising identifier; a desktop has none, so this is empty.
std::string AdvertisingId();
/// The packages installed beside the game; a desktop reports none.
std::vector<std::string> InstalledPackages();

}  // namespace Platform::Device
