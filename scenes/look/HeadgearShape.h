// scenes/look/HeadgearShape.h — the eight headgear shapes a skin can wear, each drawn from a few
// parts with one material each (its slots, in sub-mesh order).
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class HeadgearShape { Cap, SnorkelMask, AfroBand, PropellerBeanie, CaptainHat, SharkHood, Tiara, FlowerWreath };

// The shape's name as content writes it ("Cap", "SnorkelMask", ...); nothing for other text.
std::optional<HeadgearShape> ParseHeadgearShape(std::string_view name);
std::string_view HeadgearShapeName(HeadgearShape shape);
// The names of the shape's material slots, in sub-mesh order.
std::span<const std::string_view> HeadgearSlots(HeadgearShape shape);
