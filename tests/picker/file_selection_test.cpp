// Choosing the document and the dictionary: prompts, masks, the stored paths and the way back.
#include "picker/file_selection.h"

#include "picker/picker_navigation.h"
#include "picker_fixture.h"
#include "platform/console.h"
#include "platform/keys.h"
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
  EXPECT_EQ(picker::SelectDocument(), std::nullopt);
  EXPECT_EQ(platform::GetCurrentDir() + "/", root);
  EXPECT_EQ(RowText(22, 26, 52), "Select the document to scan");
  EXPECT_TRUE(RowHasAttr(22, 26, 52, screen::AccentAttr));
  // The program's layout is left in the settings.
  EXPECT_EQ(picker::Settings.PickerColumns, 5);
  EXPECT_EQ(picker::Settings.PickerRows, 8);
  EXPECT_EQ(picker::Settings.PickerLeft, 7);
  EXPECT_EQ(picker::Settings.PickerTop, 5);
}

TEST_F(FileSelectionTest, TheStoredPathCarriesTheDirectoryOfTheChoice) {
  MakeDir("docs");
  MakeFile("docs/letter.txt");
  backend->TypeKeys("\r\r");
  EXPECT_EQ(picker::SelectDocument(), root + "docs/letter.txt");
  EXPECT_EQ(picker::Selection.PickerDir, root + "docs/");
  EXPECT_EQ(platform::GetCurrentDir() + "/", root);
  // A second run starts where the user was before the first.
  backend->TypeKeys("\x1b");
  picker::SelectDocument();
  EXPECT_EQ(picker::Selection.PickerDir, root);
}

TEST_F(FileSelectionTest, TheDictionaryPickerListsOnlyDatFiles) {
  MakeFile("README");
  MakeFile("words.dat");
  backend->TypeKeys("\r");
  EXPECT_EQ(picker::SelectDictionary(), root + "words.dat");
  EXPECT_EQ(RowText(22, 23, 56), "Select the dictionary to scan with");
}

}  // namespace
