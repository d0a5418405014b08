// corvel-probe split [--channel N] [--utf8]
//   INPUT_LINE_NUMBER<TAB>PIECE for each piece the receive pipeline dispatches.
#include <string>

#include "ProbeIo.h"
#include "core/ViewThread.h"

namespace corvel::probe {
namespace {

struct TNoViews : ITerminalViews {
  void TerminalViewerAddLines(const std::vector<std::string>&) override {}
  void LogViewerAddLines(const std::vector<std::string>&) override {}
  void MonitorViewerAddLines(const std::vector<std::string>&) override {}
  void EtcViewerAddLines(const std::vector<std::string>&, const std::vector<int>&) override {}
};

// Writes each dispatched piece with the number of the input line it came from.
struct TPieceWriter : ILineDispatcher {
  const TProbeArgs& args;
  long lineNumber = 0;
  explicit TPieceWriter(const TProbeArgs& a) : args(a) {}
  void Dispatch(VIEWER& viewer) override {
    WriteRow({std::to_string(lineNumber), Field(args, viewer.Line)});
  }
};

}  // namespace

int Cmd_split(TProbeArgs& args) {
  if (!LineOptionsOnly(args)) return 2;
  TNoViews views;
  TPieceWriter writer(args);
  const int channel = args.channel;
  VIEWER viewer(views, [channel] { return channel; });
  viewer.SetDispatcher(&writer);
  while (auto line = ReadLine(args)) {
    ++writer.lineNumber;
    viewer.Process(*line);
  }
  return 0;
}

}  // namespace corvel::probe
