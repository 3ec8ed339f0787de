#pragma once
// Makes owned every recipe whose toppings the player all owns. Run after a topping becomes owned
// (a shop purchase, a daily reward).
class dbManager;

namespace pizzaUnlock {

// Every recipe not owned whose toppings are all owned (in use or not) is stored owned and out of
// use, and its catalogue row marked owned. When at least one was added, one animated toast with
// the text of "unlockedpizza" shows. Returns how many recipes were added.
int unlockPizzas(dbManager& store);

}  // namespace pizzaUnlock
