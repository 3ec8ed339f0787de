// The Japanese edition's labels, wider than the English ones, stay on their pictures and clear of
// what the pictures show beside them; its recipe names wrap as Japanese text may. A suite of its
// own: the catalogue's texts are looked up once per run, in the language then in force.
#include <gtest/gtest.h>

#include "support/LayoutChecks.h"

namespace {

TEST(JapaneseLayout, LabelsStayClearOfTheirPictures) {
  layoutchecks::labelsStayClear("japan");
}

TEST(JapaneseLayout, RecipeBookNamesStayInTheirBoxes) {
  layoutchecks::recipeNamesWrapBetweenWords("japan");
}
}  // namespace
