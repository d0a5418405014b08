#include "app/Splash.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

namespace corvel {
namespace {

TEST(Splash, ThePictureOfTheProgramFolderIsShownUnlessMissingOrSwitchedOff) {
  test::TTempDir dir;
  const TProgramFolder folder(dir.Path());
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine(std::vector<std::string>{}), folder), std::nullopt);
  std::ofstream(folder.File("Corvel.bmp")) << "BM";
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine(std::vector<std::string>{}), folder), folder.File("Corvel.bmp"));
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine(std::vector<std::string>{"-NOSPLASH"}), folder), std::nullopt);
}

}  // namespace
}  // namespace corvel
