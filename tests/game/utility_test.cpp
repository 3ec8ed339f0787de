/*
 * Checks the string splitter against a table of inputs and the file helpers against real files.
 * The file case runs in a fixture that points the platform's folders at a temporary directory,
 * then puts the root back before deleting it. Contents are written and read back through the
 * platform's text file functions, so a copy is judged by its bytes as well as by its return value.
 */
#include "core/utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/util/TextFile.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(Split, PiecesBetweenSeparators) {
  struct Case {
    const char* text;
    Pieces pieces;
  };
  const Case cases[] = {
      {"ingredient_5", {"ingredient", "5"}},
      {"_ingredient_5", {"ingredient", "5"}},  // no empty first piece
      {"ingredient_5_", {"ingredient", "5"}},  // no empty last piece
      {"a__b", {"a", "", "b"}},                // two in a row: an empty piece between
      {"__a", {"", "a"}},
      {"coin_3_1", {"coin", "3", "1"}},
      {"plain", {"plain"}},
      {"_", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(utility::split(c.text, '_'), c.pieces) << '"' << c.text << '"';
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("brindosa-utility-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An interrupted run can leave this directory behind, and its files would upset the existence
    // checks.
    std::filesystem::remove_all(root_);
    platform::Folders::setRoot(root_.string());
  }
  void TearDown() override {
    platform::Folders::setRoot("");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(FilesTest, CopyReplacesTheDestinationAndFailsWithoutSource) {
  using platform::Folder;
  // The explicit length of 12 (5 + 1 + 6) keeps the zero byte; built from the bare literal, the
  // string would end after "first".
  ASSERT_TRUE(platform::saveTextFile("a.txt", std::string("first\0second", 12), Folder::Documents));
  // At 26 characters against 12, a copy that failed to truncate would leave a tail.
  ASSERT_TRUE(platform::saveTextFile("b.txt", "old content that is longer", Folder::Caches));

  EXPECT_TRUE(utility::copyFile("a.txt", Folder::Documents, "b.txt", Folder::Caches));
  EXPECT_EQ(platform::loadTextFile("b.txt", Folder::Caches), std::string("first\0second", 12));

  EXPECT_FALSE(utility::copyFile("missing.txt", Folder::Documents, "c.txt", Folder::Caches));
  EXPECT_FALSE(platform::textFileExists("c.txt", Folder::Caches));
  // A name that is not a plain file name never leaves its folder.
  EXPECT_FALSE(utility::copyFile("a.txt", Folder::Documents, "../escape.txt", Folder::Caches));
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.txt"));

  EXPECT_TRUE(utility::existsFile("a.txt"));
  EXPECT_FALSE(utility::existsFile("b.txt"));  // it lives in the caches folder
}

}  // namespace
