// The group-file reader: arbitrary bytes as CorvelGP.dat, loaded, used and written back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "data/Group.h"
#include "platform/ScriptedUiServices.h"

namespace {
std::string Folder() {
  static std::string path = [] {
    char tmpl[] = "/tmp/fuzz-groupfile-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string file = Folder() + "/CorvelGP.dat";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << std::string(reinterpret_cast<const char*>(data), size);
  corvel::TProgramFolder folder(Folder());
  corvel::TScriptedUiServices ui;
  {
    corvel::TGroupMgr groups(folder, ui);
    for (char c = 'A'; c <= 'Z'; ++c) {
      groups.GetGroupName(c);
      groups.GetGroupProperty(c);
    }
    groups.AddGroup('Q', "q", false);
    groups.DeleteGroup('Q');
  }
  unlink(file.c_str());
  return 0;
}
