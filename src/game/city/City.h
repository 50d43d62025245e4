#pragma once

// The streamed city. The city is a raster of 100 m tiles ("chunks"), each a scene of its own, laid out by a text
// map (ChunkLevel) with per-tile metadata of where its roads leave (ChunkMetadataDB). From these come a connection
// map and a visibility map: how far one sees along the roads from every cell. The streaming manager keeps the
// visible tiles around the player loaded, loading them additively one at a time and hiding, then destroying, the
// ones left behind. Inside the tiles, roads carry lanes of nodes that meet at intersections; the traffic manager
// spawns cars on them, which civilian drivers steer along.

namespace Velmora::City {

void RegisterCityTypes();

}  // namespace Velmora::City
