#pragma once
// helpers.couponhelper: the shop's coupon page. A text field takes a code; the check button
// redeems it: the fixed cash code, the daily cash codes (made from the time service's date, never
// the device clock), or a fixed topping code. Each code is accepted once; the record of used codes
// survives a game reset. The typed code reaches the database only as a bound value.
//
// Display names, for tests and the play bot: "couponBoard", "couponFieldFrame", the field itself
// "couponField" (in the native layer), "couponCheck", "couponDesc", "couponErrorTitle" and
// "couponErrorText" (the error line), "couponMore", "couponLike", "couponFollow"; after a grant
// "couponCongrats", "couponPrize", "couponRedeemed".
#include <functional>
#include <string>

#include "commonFunctions.h"
#include "platform/display/Group.h"
#include "platform/native/TextField.h"

class dbManager;

namespace couponhelper {

// The daily code of coupon row `id` on `date`: the first seven lower-case hexadecimal characters
// of MD5(<date number><salt>), where the date number is year, month and day times their
// configured weights, plus `id`.
std::string dailyCode(int id, const commonFunctions::DateTimeRecord& date, const std::string& salt);

// Builds the page for the caller to place. `callback` is called (without arguments) once a code
// was redeemed, also when the page was removed meanwhile. One page at a time: a new page replaces
// the old one.
platform::GroupPtr drawCouponBoard(dbManager& store, std::function<void()> callback);

// The text field's listener: "submitted" and "ended" take the keyboard away. It starts no check.
void onSubmit(const platform::TextInputEvent& event);

// What a tap on the check button does, with the field's text as typed.
void check(const std::string& code);

// The page's text field, or nullptr when no page is on show.
platform::TextFieldPtr field();

// Takes the page's text field out of the native layer; the shop calls it when the page goes. While
// the page is off the stage (the shop's view kept behind another scene) the field only hides.
void removeBoard();

}  // namespace couponhelper
