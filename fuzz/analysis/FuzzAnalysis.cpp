// The classifier, the syntax tests and the receive pipeline on arbitrary bytes. The first two
// bytes choose the current channel; the rest is the line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Analysis.h"
#include "core/ViewThread.h"

namespace {

using namespace corvel;

struct TNoViews : ITerminalViews {
  void TerminalViewerAddLines(const std::vector<std::string>&) override {}
  void LogViewerAddLines(const std::vector<std::string>&) override {}
  void MonitorViewerAddLines(const std::vector<std::string>&) override {}
  void EtcViewerAddLines(const std::vector<std::string>&, const std::vector<int>&) override {}
};

struct TJoiner : ILineDispatcher {
  std::string joined;
  void Dispatch(VIEWER& v) override {
    if (v.Line.empty()) std::abort();  // an empty piece is never dispatched
    joined += v.Line;
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int channel = static_cast<int>((data[0] << 8 | data[1]) % 1006) - 6;  // -6 .. 999
  // A buffer of exactly the line's size, so that any read past the line is caught.
  const std::vector<char> bytes(data + 2, data + size);
  const std::string_view line(bytes.data(), bytes.size());

  TAnalysis analysis;
  const TLineKind kind = analysis.SetString(line, channel);
  Check(LineKindName(kind) != nullptr && kind != lkProfileText);
  if (kind == lkNone)
    Check(analysis.ID().empty() && analysis.Text().empty() && analysis.Job().empty() &&
          analysis.Channel().empty());
  Check(analysis.SetString(line, channel) == kind);  // nothing kept from the call before

  Check(ToHalfWidthUpper(line).size() <= 2 * line.size());
  const int number = ChannelNumber(line);
  Check((number >= -5 && number <= -2) || (number >= 0 && number <= 999));
  if (IsUserID(line)) Check(line.size() >= 8);
  IsJobNumber(line);
  IsChannel(line);

  // The pipeline's pieces are the line, cut only where a host line follows.
  TNoViews views;
  TJoiner joiner;
  VIEWER viewer(views, [channel] { return channel; });
  viewer.SetDispatcher(&joiner);
  viewer.Process(line);
  Check(joiner.joined == line);
  return 0;
}
