#include "app/Splash.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

namespace corvel {
namespace {

TEST(Splash, ThePictureOfTheProgramFolderIsShownUnlessMissingOrSwitchedOff) {
  TTempDir dir;
  const TProgramFolder folder(dir.Path());
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine({}), folder), std::nullopt);
  std::ofstream(folder.File("Corvel.bmp")) << "BM";
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine({}), folder), folder.File("Corvel.bmp"));
  EXPECT_EQ(TSplash::PictureToShow(TCommandLine({"-NOSPLASH"}), folder), std::nullopt);
}

}  // namespace
}  // namespace corvel
