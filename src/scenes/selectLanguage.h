#pragma once
// The scene "selectLanguage": one flag per language of datatables::languages(); tapping a flag
// saves that language as the player's choice and makes it the language of every text looked up
// from then on (texts already on screen keep theirs). The current language's flag is drawn as it
// is, the others greyed. Its back button and the back key lead to the options scene. No scene
// opens it.
//
// Display names: "background", "header", "backButton", "title", "flag_<id>" ("flag_en", ...).
#include <memory>
#include <vector>

#include "datatables/catalog.h"
#include "platform/display/Image.h"
#include "platform/scene/Scene.h"

class selectLanguage : public platform::Scene {
 public:
  ~selectLanguage() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // The centre of flag `i` (from 1) of `n`, four to a line, on a content area of w x h.
  static platform::Vec2 flagPosition(int i, int n, double w, double h);

  struct Flag {
    platform::ImagePtr picture;
    const LanguageEntry* row = nullptr;
  };
  const std::vector<Flag>& flags() const { return flags_; }

 private:
  void choose(const Flag& flag);
  void back();

  std::vector<Flag> flags_;
};
