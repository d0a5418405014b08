// Every host form of the shared table, received in the plain state (no listing or capture
// running, CB mode, auto-pilot off, nobody registered): where its line ends up.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostForms.h"
#include "Sjis.h"
#include "Transcript.h"

namespace corvel {
namespace {
using test::TTranscript;
using test::Utf;

// The views and logs that hold a line of each kind, as prefixes of the recorded entries.
struct TRoute {
  std::vector<std::string> with;  // entries "<prefix><line>"
  bool nowhere = false;           // the line reaches no view and no log
};

TRoute RouteOf(TLineKind kind) {
  switch (kind) {
    case lkTalk:
    case lkTalkNoID:
      return {{"log.Main: ", "main: "}};
    case lkUserListRow:
    case lkUserListHeader:
      return {{"log.Etc: ", "etc1: "}};
    case lkWhoRow:
      return {{"etc1: "}};
    case lkWhoHeader:
      return {{"log.User: "}};  // shown with the column titles appended, checked below
    case lkPage:
      return {{}};  // replaced by the received-message notice, checked below
    case lkInputError:
    case lkRoomEnter:
    case lkRoomLeave:
    case lkConferenceListHeader:
    case lkConferenceListRow:
      return {{}, true};
    default:  // ordinary text and the kinds the dispatcher turns into it
      return {{"log.Etc: ", "etc0: "}};
  }
}

TEST(DispatchCorpus, EachKindReachesItsViewsAndLogs) {
  for (const test::THostForm& form : test::HostForms()) {
    SCOPED_TRACE(form.name);
    // An empty line never arrives (the engine sends it as "/Notification null"); a long one
    // may be split by the pipeline first.
    if (form.line.empty() || form.line.size() > 85) continue;
    TTranscript t;
    t.input.CurrentChannel = form.currentChannel;
    t.RecvBytes(form.line);
    const std::vector<std::string> got = t.Since();
    const std::string line = Utf(form.line);
    auto has = [&](const std::string& entry) {
      return std::find(got.begin(), got.end(), entry) != got.end();
    };
    const TRoute route = RouteOf(form.kind);
    for (const std::string& prefix : route.with)
      EXPECT_TRUE(has(prefix + line)) << prefix << "\n" << t.Dump();
    if (route.nowhere) {
      for (const std::string& entry : got)
        EXPECT_EQ(entry.find(line), std::string::npos) << t.Dump();
    }
    if (form.kind == lkWhoHeader) {
      EXPECT_TRUE(has("etc1: " + line + " Group 登録Handle")) << t.Dump();
    }
    if (form.kind == lkPage) {
      // The header itself is shown nowhere; its notice goes to the page log and the view.
      auto notice = std::find_if(got.begin(), got.end(), [](const std::string& e) {
        return e.rfind("etc2: ☆", 0) == 0 &&
               e.find("からのメッセージを受信しました[10:00:00]") != std::string::npos;
      });
      ASSERT_NE(notice, got.end()) << t.Dump();
      EXPECT_TRUE(has("log.Page: " + notice->substr(6))) << t.Dump();
      EXPECT_FALSE(has("etc0: " + line)) << t.Dump();
    }
    // Nothing is shown in the main view but talk.
    if (form.kind != lkTalk && form.kind != lkTalkNoID) {
      EXPECT_TRUE(t.HasNo("main: "));
    }
  }
}

}  // namespace
}  // namespace corvel
