// corvel-probe syntax [--utf8]
//   IsUserID<TAB>IsJobNumber<TAB>IsChannel<TAB>ChannelNumber of each input line.
#include <string>

#include "ProbeIo.h"
#include "core/Analysis.h"

namespace corvel::probe {

int Cmd_syntax(TProbeArgs& args) {
  if (!LineOptionsOnly(args)) return 2;
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  while (auto line = ReadLine(args)) {
    WriteRow({flag(IsUserID(*line)), flag(IsJobNumber(*line)), flag(IsChannel(*line)),
              std::to_string(ChannelNumber(*line))});
  }
  return 0;
}

}  // namespace corvel::probe
