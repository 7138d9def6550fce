// scenes/look/HeadgearShape.cpp — names and material slots of the headgear shapes.
#include "scenes/look/HeadgearShape.h"

#include <array>

namespace {

// Ties each headgear shape to the name content uses for it and to its material slots, all in one
// constant table. Parsing searches the table by name, while the two lookups index it directly by
// the enum's value.
struct ShapeInfo {
    HeadgearShape shape;
    std::string_view name;
    std::span<const std::string_view> slots;
};

// Order matters here: a slot's position is its sub-mesh index, so "crown" is 0 and "brim" is 1.
constexpr std::string_view CapSlots[] = {"crown", "brim"};
constexpr std::string_view SnorkelSlots[] = {"strap", "lens", "snorkel"};
constexpr std::string_view AfroSlots[] = {"hair", "band"};
constexpr std::string_view BeanieSlots[] = {"beanie", "propeller", "glasses"};
constexpr std::string_view CaptainSlots[] = {"top", "band", "badge", "beard"};
constexpr std::string_view SharkSlots[] = {"hood", "fin", "teeth"};
constexpr std::string_view TiaraSlots[] = {"hair", "tiara", "gem"};
constexpr std::string_view WreathSlots[] = {"hair", "wreath", "flowers"};

// Rows must stay in the enum's order, because the lookups below use the enum value as the row
// number.
constexpr std::array<ShapeInfo, 8> Shapes{{
    {HeadgearShape::Cap, "Cap", CapSlots},
    {HeadgearShape::SnorkelMask, "SnorkelMask", SnorkelSlots},
    {HeadgearShape::AfroBand, "AfroBand", AfroSlots},
    {HeadgearShape::PropellerBeanie, "PropellerBeanie", BeanieSlots},
    {HeadgearShape::CaptainHat, "CaptainHat", CaptainSlots},
    {HeadgearShape::SharkHood, "SharkHood", SharkSlots},
    {HeadgearShape::Tiara, "Tiara", TiaraSlots},
    {HeadgearShape::FlowerWreath, "FlowerWreath", WreathSlots},
}};

}  // namespace

// The match is exact, case included, so "cap" gives nothing.
std::optional<HeadgearShape> ParseHeadgearShape(std::string_view name) {
    for (const ShapeInfo& info : Shapes) {
        if (info.name == name) return info.shape;
    }
    return std::nullopt;
}

// There is no range check, so the shape must be a declared enumerator.
std::string_view HeadgearShapeName(HeadgearShape shape) { return Shapes[static_cast<size_t>(shape)].name; }

std::span<const std::string_view> HeadgearSlots(HeadgearShape shape) { return Shapes[static_cast<size_t>(shape)].slots; }
