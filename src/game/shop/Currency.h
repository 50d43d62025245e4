#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace Velmora::Shop {

enum class CurrencyType { Dollars = 0, VC = 1 };

}  // namespace Velmora::Shop

template <>
struct Platform::EnumNames<Velmora::Shop::CurrencyType> {
    static std::span<const std::pair<std::string_view, Velmora::Shop::CurrencyType>> Values() {
        using Velmora::Shop::CurrencyType;
        static constexpr std::pair<std::string_view, CurrencyType> values[] = {{"Dollars", CurrencyType::Dollars},
                                                                               {"VC", CurrencyType::VC}};
        return values;
    }
};

namespace Velmora::Shop {

/// An amount of one currency.
struct CurrencyAmount {
    Shop::CurrencyType CurrencyType = Shop::CurrencyType::Dollars;
    int Amount = 0;

    /// No coins.
    static const CurrencyAmount Empty;

    constexpr CurrencyAmount() = default;
    constexpr CurrencyAmount(Shop::CurrencyType type, int amount) : CurrencyType(type), Amount(amount) {}
    bool operator==(const CurrencyAmount&) const = default;

    static void Describe(Platform::Fields<CurrencyAmount>& fields);
};

inline constexpr CurrencyAmount CurrencyAmount::Empty{};

/// How one currency is named and drawn; the shop keeps one per type.
class Currency : public Platform::Object {
public:
    Shop::CurrencyType CurrencyType = Shop::CurrencyType::Dollars;
    std::string Name;                                      ///< singular
    std::string NamePlural;                                ///< shown where the player lacks it
    Platform::Color TextColor = Platform::Color::White();  ///< of the name in rich text
    Platform::Ref<Platform::Sprite> PlateSprite;           ///< background of currency boxes
    Platform::Ref<Platform::Sprite> SmallIcon;
    Platform::Ref<Platform::Sprite> MediumIcon;  ///< the one currency boxes show
    Platform::Ref<Platform::Sprite> LargeIcon;

    static void Describe(Platform::Fields<Currency>& fields);
};

}  // namespace Velmora::Shop
