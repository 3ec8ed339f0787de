#pragma once
// The scene "singleTutorial": the page book of one picture-book topic, paged with two arrows or by
// swiping (the slider's own). Return and the back key lead back to the previous scene (the picker).
//
// Parameter: "tutId", one of "makePizza", "shopping", "tagFriends", "getCoins". An unknown topic
// keeps the title "tutorials" and has no pages.
//
// Display names: "background", "header", "returnButton", "title", "leftArrow", "rightArrow",
// and the pages "page1", "page2", ... (each a group of "pageFrame" and "pagePicture").
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/scene/Scene.h"

class singleTutorial : public platform::Scene {
 public:
  struct Topic {
    const char* id;
    const char* titleKey;
    int pages;
    const char* prefix;  // page i is prefix + i + ".png"
  };
  // The topic called `id`, or nullptr.
  static const Topic* topic(const std::string& id);

  ~singleTutorial() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  std::string tutId;
  bool slider = false;  // whether this view set up the page slider (vendors::slider holds it)

 private:
  void back(bool withSound);

  platform::GroupPtr sliderSprite_;
};
