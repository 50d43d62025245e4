#pragma once

#include <functional>

#include "game/shop/Currency.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Shop {

/// The questions and notices the economy puts to the player. The game's menu manager fills them in with its
/// message boxes; where one is missing the economy logs a warning and takes the path of a "no".
struct ShopPrompts {
    /// Asks to pay the price; onYes runs only on a yes.
    std::function<void(CurrencyType type, int price, std::function<void()> onYes)> ShowPurchaseConfirmation;
    std::function<void(CurrencyType type)> ShowInsufficientCurrency;
    std::function<void()> ShowInsufficientCurrencyForFee;
    std::function<void(CurrencyType type, int amount)> ShowRewardReceived;

    static inline Platform::PerRun<ShopPrompts> Current;
};

}  // namespace Velmora::Shop
