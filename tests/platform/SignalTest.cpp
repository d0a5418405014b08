#include "platform/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvel {
namespace {

TEST(Signal, ListenersRunInOrderAndOneDisconnectedMeanwhileIsSkipped) {
  TSignal<int> changed;
  std::vector<std::string> log;
  TSignal<int>::Connection second = 0;
  changed.Connect([&](int v) {
    log.push_back("a" + std::to_string(v));
    changed.Disconnect(second);
  });
  second = changed.Connect([&](int v) { log.push_back("b" + std::to_string(v)); });
  changed.Connect([&](int v) { log.push_back("c" + std::to_string(v)); });
  changed(1);
  changed(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
}

TEST(Signal, ScopedConnectionsEndWithTheirOwnerAndAListenerMayDestroyTheModel) {
  auto model = std::make_unique<TSignal<>>();
  int calls = 0;
  {
    TScopedConnection c(*model, [&] { ++calls; });
    (*model)();
  }
  (*model)();
  EXPECT_EQ(calls, 1);
  model->Connect([&] { model.reset(); });
  model->Connect([&] { ++calls; });
  (*model)();
  EXPECT_EQ(model, nullptr);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace corvel
