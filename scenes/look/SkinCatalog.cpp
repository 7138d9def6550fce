// scenes/look/SkinCatalog.cpp — reading the skins: headgear shape and its materials, body, shorts and
// chest gear, the icon, the tubes and their prices.
#include "scenes/look/SkinCatalog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/FieldReader.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "racers/CharacterController.h"
#include "scenes/look/CharacterMeshes.h"
#include "scenes/look/MaterialDescription.h"

#include <fmt/format.h>

namespace {

// Turns the skin catalogue's JSON into materials, headgear and prices, and gives up at the first
// part that cannot be read. Load runs FromJson once and keeps the result; FromJson checks the list
// as a whole and calls ReadSkin for its entries, which uses the smaller readers for headgear, icon
// and tubes. They all pass on the same error string, and a null, false or empty result means the
// caller must stop. AddCharacterController hands the loaded catalogue to a new roster component.
constexpr size_t TubeCount = 3;  // the shop shows three tube buttons per skin

// Null stands both for a missing key and for a material that could not be read, so callers need
// just one test.
std::shared_ptr<Material> MaterialField(FieldReader& f, std::string_view key, const std::string& name, std::string& error) {
    const nlohmann::json* value = f.Get(key, Required);
    if (!value) return nullptr;
    return ReadMaterial(*value, fmt::format("{}.{}", f.Where(), key), name, error);
}

std::shared_ptr<const HeadgearTemplate> ReadHeadgear(const nlohmann::json& json, const std::string& where,
                                                     const std::string& skin, std::string& error) {
    FieldReader f(json, where, error);
    f.OnlyKnown({"shape", "materials"});
    std::string shapeName;
    f.String("shape", shapeName);
    const std::optional<HeadgearShape> shape = ParseHeadgearShape(shapeName);
    // Ok() is tested first, so a missing shape keeps its own message and is not also reported as
    // an unknown one.
    if (f.Ok() && !shape) f.Fail("shape", "is not a headgear shape (Cap, SnorkelMask, AfroBand, PropellerBeanie, CaptainHat, SharkHood, Tiara, FlowerWreath)");
    const nlohmann::json* materials = f.Get("materials", Required);
    // Past this point both shape and materials are set, which the dereferences below rely on.
    if (!f.Ok()) return nullptr;
    FieldReader slots(*materials, where + ".materials", error);
    auto headgear = std::make_shared<HeadgearTemplate>();
    headgear->Name = std::string(HeadgearShapeName(*shape));
    headgear->Mesh = CharacterMeshes::Headgear(*shape);
    // Materials are added in the order HeadgearSlots lists them, not the order in the JSON, so an
    // index in Materials matches the slot at that index.
    for (const std::string_view slot : HeadgearSlots(*shape)) {
        headgear->Materials.push_back(MaterialField(slots, slot, fmt::format("{}.{}", skin, slot), error));
    }
    // The loop has required every slot of this shape, so a differing count here means the JSON has
    // extra ones.
    if (slots.Ok() && materials->size() != HeadgearSlots(*shape).size())
        slots.Fail({}, fmt::format("has slots the {} does not have", headgear->Name));
    if (!slots.Ok()) return nullptr;
    return headgear;
}

bool ReadIcon(const nlohmann::json& json, const std::string& where, PlayerSkin& skin, std::string& error) {
    FieldReader f(json, where, error);
    f.OnlyKnown({"emblem", "background", "accent", "description"});
    std::string background, accent;
    f.String("emblem", skin.SkinIcon.Emblem);
    f.String("background", background);
    f.String("accent", accent);
    f.String("description", skin.SkinIcon.Description);
    if (!f.Ok()) return false;
    // Both colours are parsed before either is judged, but if both are bad only the background is
    // reported.
    const std::optional<Color> b = Color::FromHex(background), a = Color::FromHex(accent);
    if (!b) f.Fail("background", "is not a colour written #RRGGBB");
    else if (!a) f.Fail("accent", "is not a colour written #RRGGBB");
    if (!f.Ok()) return false;
    skin.SkinIcon.Background = *b;
    skin.SkinIcon.Headgear = *a;
    // The face takes the skin material's colour, so SkinMaterial must already be set; ReadSkin
    // reads "skin" before it calls this.
    skin.SkinIcon.Face = skin.SkinMaterial->GetColor();
    return true;
}

bool ReadTubes(FieldReader& f, const std::string& skinName, PlayerSkin& skin, std::string& error) {
    const nlohmann::json* tubes = f.Array("tubes", Required.AtMost(TubeCount));
    const nlohmann::json* prices = f.Array("tubePrices", Required.AtMost(TubeCount));
    if (!f.Ok()) return false;
    // AtMost has already turned away longer lists, so this catches the shorter ones.
    if (tubes->size() != TubeCount) f.Fail("tubes", "must list three tubes");
    else if (prices->size() != TubeCount) f.Fail("tubePrices", "must list three prices");
    skin.TubePrices.clear();
    // Ok() in the condition keeps the loop from running after a wrong count, when indexing a short
    // array would go past its end.
    for (size_t t = 0; f.Ok() && t < TubeCount; ++t) {
        int price = 0;
        // A price of 0 is accepted; the upper bound is a million.
        f.Int("tubePrices", t, price, Required.In(0, 1000000));
        if (!f.Ok()) return false;
        // Price and material are added in the same pass, so index t refers to the same tube in
        // both lists.
        skin.TubePrices.push_back(price);
        auto material = ReadMaterial((*tubes)[t], fmt::format("{}.tubes[{}]", f.Where(), t), fmt::format("{}.tube{}", skinName, t), error);
        if (!material) return false;
        // The shop's tube buttons show the tube's pattern through this name.
        material->SetTexture("_TubeTexture", material->MainTexture());
        skin.TubeMaterials.push_back(std::move(material));
    }
    // False as well when a count was wrong and the loop never ran.
    return f.Ok();
}

std::optional<PlayerSkin> ReadSkin(const nlohmann::json& json, size_t index, std::string& error) {
    const std::string where = fmt::format("skins[{}]", index);
    FieldReader f(json, where, error);
    f.OnlyKnown({"name", "alwaysUnlocked", "isDailySkin", "headgear", "skin", "shorts", "chestgear", "icon", "tubes", "tubePrices"});
    PlayerSkin skin;
    std::string name;
    f.String("name", name);
    // The position in the list decides which roster name is expected, so the skins cannot be
    // reordered on their own. FromJson has made sure that index lies within skinNames.
    if (f.Ok() && name != CharacterController::skinNames[index])
        f.Fail("name", fmt::format("should be \"{}\", the roster's name for skin {}", CharacterController::skinNames[index], index));
    f.Bool("alwaysUnlocked", skin.AlwaysUnlocked);
    f.Bool("isDailySkin", skin.IsDailySkin);
    if (!f.Ok()) return std::nullopt;
    const nlohmann::json* headgear = f.Get("headgear", Required);
    if (headgear) skin.HeadgearTemplate = ReadHeadgear(*headgear, where + ".headgear", name, error);
    // Covers both a missing "headgear" and one that failed to read, as either leaves the pointer
    // null.
    if (!skin.HeadgearTemplate) return std::nullopt;
    skin.SkinMaterial = MaterialField(f, "skin", name + ".skin", error);
    // Each of these reads depends on the one before, so after a failure nothing further is read
    // and the null chest below ends the function.
    if (skin.SkinMaterial) skin.ShortsMaterial = MaterialField(f, "shorts", name + ".shorts", error);
    const nlohmann::json* chest = skin.ShortsMaterial ? f.Get("chestgear", Required) : nullptr;
    if (!chest) return std::nullopt;
    // The key has to be there, but its value may be null: that is how a skin without chest gear is
    // written, and ChestgearMaterial then stays unset.
    if (!chest->is_null()) {
        skin.ChestgearMaterial = ReadMaterial(*chest, where + ".chestgear", name + ".chestgear", error);
        if (!skin.ChestgearMaterial) return std::nullopt;
    }
    const nlohmann::json* icon = f.Get("icon", Required);
    // Evaluated left to right, stopping at the first failure: the icon is read before the tubes,
    // and the tubes not at all if the icon is faulty.
    if (!icon || !ReadIcon(*icon, where + ".icon", skin, error) || !ReadTubes(f, name, skin, error)) return std::nullopt;
    return skin;
}

}  // namespace

std::optional<SkinCatalog> SkinCatalog::FromJson(const nlohmann::json& json, std::string& error) {
    FieldReader f(json, "", error);
    f.OnlyKnown({"skinCost", "ironTube", "skins"});
    SkinCatalog catalog;
    f.Int("skinCost", catalog.SkinCost, Required.In(1, 1'000'000));  // in trophies
    const nlohmann::json* skins = f.Array("skins", Required.AtMost(CharacterController::skinNames.size()));
    const nlohmann::json* ironTube = f.Get("ironTube", Required);
    // Checked before skins is dereferenced, since a missing array leaves the pointer null.
    if (!f.Ok()) return std::nullopt;
    // Two is the lower limit; the upper one is the length of the roster's name list.
    if (skins->size() < 2 || skins->size() > CharacterController::skinNames.size())
        f.Fail("skins", "must list between two and eight skins");
    if (!f.Ok()) return std::nullopt;
    for (size_t s = 0; s < skins->size(); ++s) {
        std::optional<PlayerSkin> skin = ReadSkin((*skins)[s], s, error);
        // One faulty skin rejects the whole catalogue, so a caller never gets a partial list.
        if (!skin) return std::nullopt;
        catalog.Skins.push_back(std::move(*skin));
    }
    // The equipped skin is skin 0 until the player picks another, so it must be owned.
    if (!catalog.Skins.front().AlwaysUnlocked) f.Fail("skins", "skin 0 must be always unlocked");
    // Skipped when the skin 0 check has failed. The material is then null, and the next line
    // returns for both kinds of failure.
    catalog.IronTubeMaterial = f.Ok() ? ReadMaterial(*ironTube, "skins.ironTube", "IronTube", error) : nullptr;
    if (!catalog.IronTubeMaterial) return std::nullopt;
    // Published under the same texture name as the skins' tubes, so it can be shown the same way.
    catalog.IronTubeMaterial->SetTexture("_TubeTexture", catalog.IronTubeMaterial->MainTexture());
    return catalog;
}

const SkinCatalog* SkinCatalog::Load() {
    static std::optional<SkinCatalog> loaded;
    static bool tried = false;
    if (!tried) {
        // Set before reading, so a failed load is not tried again and its message is logged once;
        // later calls just return null.
        tried = true;
        ResourceResult<nlohmann::json> json = Resources::LoadJson("skins");
        std::string error;
        if (!json) Log::Error(json.Error);
        else if (!(loaded = FromJson(*json.Value, error))) Log::Error("{}: {}", Resources::PathOf("skins").string(), error);
    }
    // Points into the static, so it stays valid for the rest of the run and callers do not own it.
    return loaded ? &*loaded : nullptr;
}

CharacterController* AddCharacterController(GameObject& object) {
    const SkinCatalog* catalog = SkinCatalog::Load();
    // Checked before the component is added, so on failure the object is left without a roster
    // instead of with an unconfigured one.
    if (!catalog) return nullptr;
    auto* roster = object.AddComponent<CharacterController>();
    roster->SetPlayerSkins(catalog->Skins);
    roster->SetIronTubeMaterial(catalog->IronTubeMaterial);
    roster->SetSkinCost(catalog->SkinCost);
    return roster;
}
