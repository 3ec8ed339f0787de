#pragma once
// The rate-this-app question at start-up, driven by the stored counter `enterTime`: the first two
// starts of an installation count, the third asks "lovebrindosa" with three buttons. "loveit"
// opens the store's review page and "no" stops the question for good; "dontknow" puts the counter
// back to 1, so it comes again two starts later. Closing the alert without a choice asks again at
// the next start.
#include <string>

class dbManager;

namespace ratingHelper {

// The store identifiers put into the review link.
struct RatingIds {
  std::string android;
  std::string ios;
};

// This edition's store identifier in both fields: the entry of UNIQUEAPPID (the Japanese edition:
// UNIQUEAPPID_JAPAN) for the platform key. The Samsung edition sells the Android package, as its
// house ads do, so it has no entry of its own and takes the Android one.
RatingIds editionIds();

// Called once per start, before the first scene.
void rateThis(const RatingIds& ids, dbManager& store);

// The review link for a platform name: the market link on "Android", the iOS store's review link
// on every other platform. A missing identifier reads "NO_ANDROID_ID" or "NO_IOS_ID".
std::string reviewLink(const RatingIds& ids, const std::string& platformName);

}  // namespace ratingHelper
