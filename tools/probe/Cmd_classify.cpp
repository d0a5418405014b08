// corvel-probe classify [--channel N] [--utf8]
//   KIND<TAB>ID<TAB>TEXT<TAB>JOB<TAB>CHANNEL for each input line.
#include "ProbeIo.h"
#include "core/Analysis.h"

namespace corvel::probe {

int Cmd_classify(TProbeArgs& args) {
  if (!LineOptionsOnly(args)) return 2;
  TAnalysis analysis;
  while (auto line = ReadLine(args)) {
    const TLineKind kind = analysis.SetString(*line, args.channel);
    WriteRow({LineKindName(kind), Field(args, analysis.ID()), Field(args, analysis.Text()),
              Field(args, analysis.Job()), Field(args, analysis.Channel())});
  }
  return 0;
}

}  // namespace corvel::probe
