/*
 * Builds the pages of one topic as slides of the shared slider module and pages through them with
 * two arrow buttons. The topic is read in create() only; enter() ignores its parameters, so a view
 * that is kept goes on showing its first topic. The view holds on to the sprite it got from the
 * slider, which is how destroy() recognises its own.
 */
#include "scenes/singleTutorial.h"

#include "config/global.h"
#include "core/i18n.h"
#include "helpers/audiohelper.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"
#include "scenes/tutorials.h"
#include "vendors/slider.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// Page count and prefix together name the picture files, numbered from 1: "shopping" runs from
// tutorial2_1.png to tutorial2_6.png. The count must match the pictures there are.
constexpr singleTutorial::Topic kTopics[] = {
    {"makePizza", "howtomakepizza", 8, "media/tutorials/page/1_making_pizza/tutorial1_"},
    {"shopping", "howtoshop", 6, "media/tutorials/page/2_store_buy/tutorial2_"},
    {"tagFriends", "howtotagfriends", 5, "media/tutorials/page/3_fb_tag/tutorial3_"},
    {"getCoins", "howtogetfastcoins", 4, "media/tutorials/page/4_free_coins/tutorial4_"},
};

platform::SceneRegistrar<singleTutorial> registration("singleTutorial");

}  // namespace

// Needs the exact id. The result points into a constant table, so it stays valid for the whole
// run.
const singleTutorial::Topic* singleTutorial::topic(const std::string& id) {
  for (const auto& t : kTopics) {
    if (id == t.id) return &t;
  }
  return nullptr;
}

singleTutorial::~singleTutorial() = default;

void singleTutorial::create(const platform::ValueMap& params) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  tutId = params.text("tutId");
  const Topic* t = topic(tutId);

  buildTutorialFrame(v, i18n(t ? t->titleKey : "tutorials"), 25, [this] { back(true); });

  // init() has to come before getSprite() and addSlide(), which use the slider it sets up. The
  // sprite enters the view ahead of the arrows, so these lie on top of the pages.
  vendors::slider::init(W);
  slider = true;
  sliderSprite_ = vendors::slider::getSprite();
  v->insert(sliderSprite_);
  const int pages = t ? t->pages : 0;
  const double pw = W * 0.65, ph = H * 0.65;
  for (int i = 1; i <= pages; ++i) {
    auto page = platform::display::newGroup();
    page->name = "page" + std::to_string(i);
    // The white frame is 25 larger than the picture each way, a border of 12.5 per side: on 480 x
    // 320 the picture is 312 x 208 and the frame 337 x 233.
    auto frame = platform::display::newRect(page, W / 2, H / 2 + 20, pw + 25, ph + 25);
    frame->setFillColor(255, 255, 255);
    frame->name = "pageFrame";
    auto pic = platform::display::newImage(page, std::string(t->prefix) + std::to_string(i) + ".png", W / 2,
                                           H / 2 + 20, pw, ph);
    pic->name = "pagePicture";
    vendors::slider::addSlide(page);
  }

  auto arrow = [&](const char* id, const char* file, double x, void (*action)()) {
    platform::ButtonOptions o;
    o.id = id;
    o.defaultFile = std::string("media/store/ui/") + file + ".png";
    o.overFile = std::string("media/store/ui/") + file + "_pressed.png";
    o.width = 20;
    o.height = 65;
    // The handler outlives create(), so it copies the function pointer instead of referring to the
    // local one.
    o.onRelease = [action](platform::TouchEvent&) { action(); };
    auto b = platform::Button::create(o);
    b->x = x;
    b->y = H / 2;
    v->insert(b);
  };
  arrow("leftArrow", "arrow_left", 30, &vendors::slider::slidePrev);
  arrow("rightArrow", "arrow_right", W - 30, &vendors::slider::slideNext);
}

void singleTutorial::enter(const platform::ValueMap&) {
  listenForBack([this] { back(false); });
}

void singleTutorial::exit() {
  removeKeyListeners();
}

void singleTutorial::destroy() {
  removeKeyListeners();
  // The module holds one slider: leave it alone when another view has set up its own since.
  if (slider && vendors::slider::getSprite() == sliderSprite_) vendors::slider::dispose();
  slider = false;
  sliderSprite_.reset();
}

// The Return button passes true and the back key false, so only the button makes a sound. With no
// previous scene on record the way leads to the picker.
void singleTutorial::back(bool withSound) {
  if (withSound) {
    audiohelper::playButtonSound();
  }
  std::string prev = scenes().getPrevious();
  if (prev.empty()) prev = "tutorials";
  scenes().gotoScene(prev, "slideRight", 300);
}
