#pragma once

// Services of the system the game runs on, beyond the window: facts about the device (this file) and the phone's own
// bridge (PhoneBridge.h). A desktop answers with what it really is, never with made-up phone facts.

#include <string>
#include <string_view>

namespace Platform::Device {

/// The maker and model of the machine, as the system names it ("LENOVO 20XW"); "Desktop computer" when it says
/// nothing.
std::string Model();
/// The system and its version: "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
std::string OperatingSystem();
/// The user's first preferred language as its English name without spaces ("English", "German",
/// "ChineseSimplified"); "Unknown" when the system gives none that we know.
std::string SystemLanguage();
/// The English name of a language given as a locale code ("de", "de_AT", "zh-Hant", "pt_BR.UTF-8").
std::string LanguageName(std::string_view localeCode);
/// The game's version text (the content's "Version"); empty outside a running game.
std::string ApplicationVersion();
/// A new random identifier: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

}  // namespace Platform::Device
