#pragma once

#include <string_view>

namespace Vandor::Core {

/// What a build fixes and the remote settings do not: whether real-money billing is available. Read once, at
/// start-up, from the XML text "BuildInfo" at the game's resource root:
///     <Drennic><UseBilling>1</UseBilling></Drennic>
/// 1 turns billing on, any other integer off. Whatever goes wrong leaves billing on.
class BuildInfo {
public:
    static constexpr std::string_view XmlNameRoot = "Drennic";  ///< the root's name; the reader does not compare it
    static constexpr std::string_view XmlNameUseBilling = "UseBilling";
    static constexpr std::string_view XmlFileName = "BuildInfo";

    /// The core's build information (creating the core on first use); null without a core.
    static BuildInfo* Instance();

    bool UseBilling() const { return useBilling; }
    void SetUseBilling(bool value) { useBilling = value; }

    /// Reads the resource into this object.
    void Read();
    /// Reads a document's text into this object, as Read does with the resource's.
    void ReadText(std::string_view text);

private:
    bool useBilling = true;
};

}  // namespace Vandor::Core
