#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "synth/SoundDescription.h"

namespace Velmora::Synth {

/// The length of the sound in seconds: its own, the sequence's, or where its last layer ends.
float SoundLength(const SoundDescription& sound);

/// Renders the sound to mono samples in -1..1, normalised so the loudest reaches the sound's peak. A loop comes out
/// exactly its length long, with its tail blended (layers) or wrapped (the sequence) into its head, so its last
/// sample runs on into its first; its steady frequencies are nudged to whole cycles of the loop.
std::vector<float> Render(const SoundDescription& sound);

/// Rounds to 16-bit samples.
std::vector<std::int16_t> ToPcm16(std::span<const float> samples);

/// Writes a 16-bit mono WAV file, making its folder if needed. False with the reason when it cannot.
bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int rate, std::string& error);

}  // namespace Velmora::Synth
