#pragma once
// vendors.slider: the game's horizontal pager. A row of equally wide pages that follow the finger,
// snap to the nearest page, turn on a flick, and step with slideNext / slidePrev. The module holds
// one slider at a time: init starts a new one (dispose the old one first).
#include <memory>

#include "platform/display/Group.h"

namespace vendors::slider {

// Forgets the previous slider and makes a new, empty one whose pages are `pageWidth` apart.
void init(double pageWidth);
// Stops listening, cancels a running slide and removes the slider with all its pages.
void dispose();
// The group the caller places in its view.
platform::GroupPtr getSprite();
// Page n (from 1), or nullptr.
platform::DisplayObjectPtr getSlide(int n);
// Appends a page.
void addSlide(const platform::DisplayObjectPtr& page);
// Slides to the following page, or the preceding one, at 1000 units per second.
void slideNext();
void slidePrev();

// The page shown, from 1; it changes when a slide ends.
int currentPage();
int pageCount();

}  // namespace vendors::slider
