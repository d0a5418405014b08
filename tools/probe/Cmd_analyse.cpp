// corvel-probe analyse [--channel N] [--utf8]: for each typed line on standard input, what the
// command-line analyser makes of it, as CODE<TAB>PARAM1<TAB>PARAM2 (PARAM2 keeps its blank).
#include <string>

#include "ProbeIo.h"
#include "core/Analysis2.h"

namespace corvel::probe {

int Cmd_analyse(TProbeArgs& args) {
  if (!LineOptionsOnly(args)) return 2;
  TAnalysis2 analysis;
  while (auto line = ReadLine(args)) {
    int code = analysis.Analize(*line, args.channel);
    WriteRow(
        {std::to_string(code), Field(args, analysis.Param1()), Field(args, analysis.Param2())});
  }
  return 0;
}

}  // namespace corvel::probe
