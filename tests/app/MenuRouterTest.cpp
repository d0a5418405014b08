#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TempDir.h"
#include "app/MenuRouter.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"

namespace corvel {
namespace {
using V = std::vector<std::string>;

class MenuRouterTest : public ::testing::Test {
 protected:
  MenuRouterTest() { Open(); }
  void Open() {
    form.reset();
    form = std::make_unique<TMainForm>(settings, ui, loop, ids);
  }
  // The leaf items of the menu, in order.
  V Leaves() const {
    V out;
    for (const TMenuItem& item : form->Menu().Items())
      if (!item.submenu) out.push_back(item.name);
    return out;
  }
  // What reaches OnMenu when every leaf item is chosen, each made usable first, on a main
  // window of its own.
  V HandedOver() {
    V names;
    Open();
    form->OnMenu = [&](const std::string& name) { names.push_back(name); };
    for (const std::string& name : Leaves()) {
      form->Menu().SetEnabledByName(name, true);
      form->MenuClick(name);
    }
    Open();
    return names;
  }

  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  THive hive{dir.File("registry.reg")};
  TRegSettings settings{hive};
  TPickData ids{folder, ui, loop};
  std::unique_ptr<TMainForm> form;
};

TEST_F(MenuRouterTest, EveryItemHandedOverIsRoutedOrUnavailable) {
  const V handed = HandedOver();
  // The items the application must carry out are all among them.
  for (const char* name : {"ConnectMenu", "GetMyMenu", "Navigation", "UserCheck", "Exit1",
                           "DataCount", "FindData", "ConfigGeneral", "ConfigLog", "Help1",
                           "Version1", "SwitchWindow", "SavePosition", "Timer1", "IDMode"})
    EXPECT_NE(std::find(handed.begin(), handed.end(), name), handed.end()) << name;
  int exits = 0, helps = 0;
  TMenuRouter router(*form, {{"Exit1", [&] { ++exits; }}, {"Help1", [&] { ++helps; }}});
  EXPECT_EQ(router.RoutedItems(), handed);
  const TMainMenu& menu = form->Menu();
  for (const std::string& name : Leaves()) {
    const bool routed = std::find(handed.begin(), handed.end(), name) != handed.end();
    const bool bound = name == "Exit1" || name == "Help1";
    EXPECT_EQ(menu.Find(name)->available, !routed || bound) << name;
  }
  form->MenuClick("Exit1");
  form->MenuClick("Navigation");  // unbound: unavailable, nothing runs
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(helps, 0);

  // Binding later makes an item available; unbinding makes it unavailable again.
  V ran;
  for (const std::string& name : handed)
    EXPECT_TRUE(router.Bind(name, [&ran, name] { ran.push_back(name); })) << name;
  for (const std::string& name : handed) {
    EXPECT_TRUE(menu.Find(name)->available) << name;
    form->Menu().SetEnabledByName(name, true);
    form->MenuClick(name);
  }
  EXPECT_EQ(ran, handed);
  EXPECT_TRUE(router.Bind("Navigation", nullptr));
  EXPECT_FALSE(menu.Find("Navigation")->Usable());
  // The window's own items, submenus and unknown names are not routed.
  for (const char* name : {"MainFormVisible", "ForCR", "EditData", "File1", "Mode1", "Nothing"})
    EXPECT_FALSE(router.Bind(name, [] {})) << name;
  EXPECT_TRUE(menu.Find("MainFormVisible")->Usable());
}

TEST_F(MenuRouterTest, ARoutedShortcutRunsItsActionAndTheRouterLetsGo) {
  int switches = 0;
  {
    TMenuRouter router(*form, {{"SwitchWindow", [&] { ++switches; }}});
    EXPECT_TRUE(form->ShortCut("Ctrl+Tab"));
    EXPECT_FALSE(form->ShortCut("Ctrl+R"));  // ResendPage has no action
    EXPECT_FALSE(form->Menu().Find("ResendPage")->Usable());
  }
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(form->OnMenu);
}

TEST_F(MenuRouterTest, AnExceptionOfAnActionReachesTheCaller) {
  TMenuRouter router(*form, {{"Version1", [] { throw std::runtime_error("box"); }}});
  EXPECT_THROW(form->MenuClick("Version1"), std::runtime_error);
}

}  // namespace
}  // namespace corvel
