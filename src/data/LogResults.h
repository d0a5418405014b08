// The result window's log search: a query (a text or an ID) searched across the daily logs a
// slice at a time on the event loop, so that the windows stay live; the lines found (file, date,
// line number, text), a status line, and a found line opened in the log viewer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/LogSearch.h"
#include "platform/Signal.h"

namespace corvel {

class TEventLoop;

// Where the daily log writes: its folder (the program folder when the setting is empty) and
// its file name prefix, as they stand when a search starts.
struct TLogPlace {
  std::string folder;
  std::string preName;
};

class TLogResults {
 public:
  // Bytes read between two returns to the loop.
  static constexpr std::uint64_t kSliceBytes = 16u << 20;
  std::uint64_t SliceBytes = kSliceBytes;

  TLogResults() = default;
  ~TLogResults();
  TLogResults(const TLogResults&) = delete;
  TLogResults& operator=(const TLogResults&) = delete;

  // Without a source the log search is unavailable.
  void SetSource(TEventLoop& loop, std::function<TLogPlace()> place);
  bool Available() const { return loop_ != nullptr; }

  std::string Query;
  bool SearchEnabled() const;
  // Searches the logs for Query; a search still running is abandoned.
  void Search();
  bool Running() const { return running_; }

  // The lines found, by date then line; none until the search has ended.
  int RowCount() const;
  const TLogHit& Row(int row) const;
  const std::string& StatusText() const { return status_; }
  // Opens the row's file in the log viewer at its line.
  void Open(int row);

  // The rows, the status or the running state changed.
  TSignal<> OnChange;
  std::function<void(const std::string& path, int line)> OnOpen;

 private:
  void Slice();
  void Finish();

  TEventLoop* loop_ = nullptr;
  std::function<TLogPlace()> place_;
  std::unique_ptr<TLogSearch> search_;
  bool running_ = false;
  std::string status_;
  // Posted slices hold it weakly: a slice of an abandoned search or of a window gone does
  // nothing.
  std::shared_ptr<int> token_;
};

}  // namespace corvel
