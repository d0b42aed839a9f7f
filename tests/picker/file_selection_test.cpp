// Choosing the document and the dictionary: prompts, masks, the stored paths and the way back.
#include "picker/file_selection.h"

#include <functional>

#include "picker/picker_navigation.h"
#include "picker_fixture.h"
#include "platform/pc/console.h"
#include "platform/pc/keys.h"
#include "support/screen_assertions.h"

namespace {

using picker_testing::PickerFixture;
using testing_support::RowHasAttr;
using testing_support::RowText;

class FileSelectionTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    StartInRootWithinTheFrame();
  }
};

TEST_F(FileSelectionTest, EscapeAtOnceLeavesThePathEmptyAndTheDirectoryAsItWas) {
  MakeDir("docs");
  backend->TypeKeys("\r\x1b");  // into docs, then give up there
  EXPECT_EQ(picker::SelectDocument(selection), std::nullopt);
  EXPECT_EQ(platform::GetCurrentDir() + "/", root);
  EXPECT_EQ(RowText(22, 26, 52), "Select the document to scan");
  EXPECT_TRUE(RowHasAttr(22, 26, 52, screen::AccentAttr));
  // The program's layout is left in the settings.
  EXPECT_EQ(settings.PickerColumns, 5);
  EXPECT_EQ(settings.PickerRows, 8);
  EXPECT_EQ(settings.PickerLeft, 7);
  EXPECT_EQ(settings.PickerTop, 5);
}

TEST_F(FileSelectionTest, TheStoredPathCarriesTheDirectoryOfTheChoice) {
  MakeDir("docs");
  MakeFile("docs/letter.txt");
  backend->TypeKeys("\r\r");
  EXPECT_EQ(picker::SelectDocument(selection), "docs/letter.txt");
  EXPECT_EQ(selection.PickerDir, root + "docs/");
  EXPECT_EQ(platform::GetCurrentDir() + "/", root);
  // A second run starts where the user was before the first.
  backend->TypeKeys("\x1b");
  picker::SelectDocument(selection);
  EXPECT_EQ(selection.PickerDir, root);
}

TEST_F(FileSelectionTest, TheDictionaryPickerListsOnlyDatFiles) {
  MakeFile("README");
  MakeFile("words.dat");
  backend->TypeKeys("\r");
  EXPECT_EQ(picker::SelectDictionary(selection), "words.dat");
  EXPECT_EQ(RowText(22, 23, 56), "Select the dictionary to scan with");
}

// The path is the one chosen, seen from the starting directory: the bare name there, the way
// down into a subdirectory, the full path elsewhere.
TEST_F(FileSelectionTest, TheStoredPathIsSeenFromTheStartingDirectory) {
  MakeDir("docs");
  MakeFile("docs/letter.txt");
  MakeFile("top.txt");
  MakeDir("start");
  std::vector<std::string> order = ListingOrder(root, "*.*");
  auto moveTo = [&](const char* name) {
    int k = static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin()) + 1;
    for (int i = 2; i < k; ++i) backend->TypeExtended(platform::ScanRight);
  };
  struct Case {
    const char* name;
    std::string startIn;
    std::function<void()> keys;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"here", root,
       [&] {
         moveTo("top.txt");
         backend->TypeKeys("\r");
       },
       "top.txt"},
      {"below", root,
       [&] {
         moveTo("docs");
         backend->TypeKeys("\r\r");
       },
       "docs/letter.txt"},
      {"the parent", root + "start",
       [&] {
         backend->TypeKeys("\r");  // "..", the only entry
         moveTo("top.txt");
         backend->TypeKeys("\r");
       },
       root + "top.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(platform::ChangeDir(c.startIn));
    c.keys();
    EXPECT_EQ(picker::SelectDocument(selection), c.path);
  }
}

}  // namespace
