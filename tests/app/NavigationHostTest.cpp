// The navigation's scripts against the simulated host, in process on the fake clock: the
// auto-pilot logs on (or on again) and walks into a CB band channel, a forum conference and a chat
// room.
#include <gtest/gtest.h>

#include "HostLine.h"
#include "Sjis.h"
#include "TempDir.h"
#include "app/Config2.h"
#include "host/HostConfig.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

struct TPlaceCase {
  const char* forum;
  bool goChannel;
  int channel;
  bool createRoom;
  host::TPlaceKind kind;
  const char* name;
  int hostChannel;  // -1: any room number
};

TEST(NavigationHost, LogOnOrReLogOnAndEnterEachKindOfPlace) {
  const TPlaceCase cases[] = {
      {"BandA", true, 3, false, host::TPlaceKind::Cb, "BANDA", 3},
      {"FCHAT;chat forum", true, 2, false, host::TPlaceKind::Rt, "FCHAT", 2},
      {"CR", false, 1, true, host::TPlaceKind::Cr, "CR", -1},
  };
  for (const bool connect : {false, true})
    for (const TPlaceCase& c : cases) {
      SCOPED_TRACE(std::string(c.forum) + (connect ? " from the engine's start" : " with hello"));
      test::TTempDir dir;
      THive hive(dir.File("registry.reg"));
      TRegSettings settings(hive);
      FakeEventLoop loop;
      TScriptedUiServices ui;
      TAutoPilot pilot;
      host::THostConfig config;
      config.forums = host::DefaultForums();
      host::THostWorld world(loop, config);
      test::THostLine line(loop, world, pilot);
      test::TNavigationDataFake data;
      data.forums = {{c.forum, {}}};
      data.currentForum = c.forum;
      data.ids = {"ABC12345"};
      data.currentID = "ABC12345";

      // Either the engine starts and logs on, or it has logged on already and the navigation
      // logs on again with "hello".
      if (!connect) line.EnterDirectly("ABC12345", "");

      TConfig2Form form(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()),
                                         line, line, line, line, line, data, line});
      form.Show("ABCDE");
      form.ForumName = c.forum;
      form.ExeCuted = connect;
      form.Hello = !connect;
      form.MyID = "ABC12345";
      form.pass = "pw";
      form.GoChannel = c.goChannel;
      form.ChannelCode = c.channel;
      form.CreateRoom = c.createRoom;
      form.RoomTitle = test::Sj("夜/雑談");
      form.GoHandle = true;
      form.HandleName = "Corvel";
      form.Go();
      loop.Advance(30000);

      const std::string seen = line.Seen();
      EXPECT_FALSE(pilot.Enabled()) << seen;
      EXPECT_FALSE(form.Visible());
      const host::TPlace& place = line.Session().Place();
      EXPECT_EQ(place.kind, c.kind) << seen;
      EXPECT_EQ(place.name, c.name);
      if (c.hostChannel >= 0) {
        EXPECT_EQ(place.channel, c.hostChannel);
      }
      // The path carries the handle into bands and rooms; a conference takes it after entering.
      if (c.kind != host::TPlaceKind::Rt) {
        EXPECT_EQ(line.Session().Handle(), "Corvel");
      }
      EXPECT_TRUE(line.Session().LoggedOn());
      EXPECT_EQ(line.Only("SecretLine:"),
                connect ? std::vector<std::string>{} : std::vector<std::string>{"SecretLine:pw"});
    }
}

}  // namespace
}  // namespace corvel
