// race/slidekit/TrackChainBuilder.h — builds a stored track from its build list: makes each piece
// with its mesh, places it at the end of the chain through its pivot (mirrored pieces get the
// mirrored mesh), cuts the nodes that overlap the chain's end, and gathers the world-space
// nodes, the cumulative distances, the placements, the finish pool and the scenery.
#pragma once

#include "race/slidekit/SlidePieceCatalog.h"
#include "race/slidekit/StoredTrack.h"
#include "race/slidekit/TrackBuildList.h"

#include <optional>
#include <string>

class TrackChainBuilder {
public:
    // A junction segment may be no shorter than this (world units): one physics step of a racer
    // at the default speed must never pass a whole segment.
    static constexpr float MinimumSegment = 1.0f;

    // Creates the pieces as objects in the active scene and destroys them again before
    // returning. Nothing, and one line naming the entry in `error`, when the list cannot be built.
    static std::optional<StoredTrack> Build(const TrackBuildList& list, const SlidePieceCatalog& catalog, std::string& error);
};
